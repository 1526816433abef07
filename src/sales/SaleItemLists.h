#pragma once
#include <QString>
#include <functional>

class DataGrid;
class FlexGrid;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTimer;
class QWidget;

// The two item pop-ups of the sale window, over the window until used: the
// search list (Frame4: the text Text6, the list DGp2 and its count Label8)
// that a code matching several items opens, and the batch list DGExp of the
// Distribution style. They keep the window's control names. The window says
// what a chosen item or batch does to its line, and handles the keys of the
// search text and the batch list through searchBoxKey and batchKey (it is
// their event filter, so its own keys come first).
class SaleItemLists {
 public:
  // The line boxes the lists move the focus to or fill.
  struct Boxes {
    QLineEdit* code;
    QLineEdit* batch;
    QLineEdit* qty;
  };
  struct Hooks {
    std::function<int()> lineCount;
    std::function<void(const QString&)> editLine;
    std::function<void(const QString&)> deleteLine;
    // Enter on a row of the search list, on a row of the batch list.
    std::function<void(int)> pickItem;
    std::function<void(int)> takeBatch;
  };
  SaleItemLists(QWidget* window, const Boxes& boxes, Hooks hooks);

  // ---- the search list ----
  // The list of what the typed code matches, the text box focused.
  void openSearch(const QString& typed);
  void RunSearch();
  // The list closed and the code box focused.
  void closeSearch();
  // The list emptied and hidden after a pick; the focus is the window's.
  void hideSearch();
  bool searchBoxKey(QKeyEvent* e);

  // ---- the batch list ----
  // The batch box takes the focus and its choice runs once.
  void focusBatch();
  void BatchChoice();
  // The batch box took the focus: the choice, unless focusBatch runs it.
  void batchFocused();
  bool batchKey(QKeyEvent* e);

  QFrame* Frame4 = nullptr;
  QLineEdit* Text6 = nullptr;
  DataGrid* DGp2 = nullptr;
  QLabel* Label8 = nullptr;
  FlexGrid* DGExp = nullptr;
  QTimer* Timer2 = nullptr;

 private:
  bool searchKey(QKeyEvent* e);

  QWidget* window_;
  Boxes b_;
  Hooks hooks_;
  bool batchByCode_ = false;
};
