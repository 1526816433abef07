#pragma once
#include "documents/ui/EntryFrame.h"

class QComboBox;
class QRadioButton;
class QToolButton;
class SupplierSearchPanel;

// Goods sent back to a supplier, line by line, out of stock: the supplier,
// the return type, the supplier's reference and the terms ("On Cash" pays
// the return back, "On Debit" lowers what is owed). A line's sale price must
// stay above the cost its units have in stock, bonus units lowering it.
class frmPReturn : public EntryFrame {
  Q_OBJECT
 public:
  explicit frmPReturn(QWidget* parent = nullptr);
  ~frmPReturn() override;
  static frmPReturn* current();
  static EntryFrameConfig Config();

  // The unit cost of the line last finished, weighed with the stock.
  double LineUnitCost = 0;

  // With 13, loads the stored return whose number is in Text4 (the return
  // view writes the number and calls this).
  void Text4_KeyPress(int key);
  void Save() override;
  // The stored lines of the return last loaded or saved; nothing for one
  // that is not stored.
  void Print() override;
  // "R": the supplier's statement.
  void ShowStatement();

 protected:
  void buildHeader(QGridLayout* header) override;
  void buildLines(QVBoxLayout* v) override { framedLines(v); }
  void clearHeader() override;
  qint64 nextDocNo() override;

  void takeFound(const items::Item& item) override;
  bool takeListed(int row) override;
  bool lineChecks() override;
  void extraCells(int row, bool newLine) override;
  void extraWork(QStringList& columns, QVariantList& values, bool lineEdit) override;
  void stampWork() override;
  void takeLineState(int row) override;
  bool enterBox(QLineEdit* box) override;
  void restoreHeader() override;
  void restoredCells(int row) override;
  bool saveCard() override;
  std::optional<int> loadCard(qint64 no) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void openingDefaults();
  void afterItem();
  void showNet();
  void selectType(qint64 typId, const QString& name);
  void takeSupplier(qint64 sid);

  QLineEdit *Text2 = nullptr, *Text3 = nullptr, *Text7 = nullptr, *Text8 = nullptr;
  QLabel* Label1_1 = nullptr;
  QComboBox* Combo1 = nullptr;
  QRadioButton *Option1 = nullptr, *Option2 = nullptr;
  QToolButton* Image3 = nullptr;
  QPushButton *Command6 = nullptr, *Command7 = nullptr;
  SupplierSearchPanel* suppliers_ = nullptr;
  // The number of the return last loaded or saved (0: none), which the
  // print shows whatever is typed into Text4 since.
  qint64 storedNo_ = 0;
  // Text4 when the window was last cleared: Restore Unsaved keeps it.
  QString shownNo_;
};
