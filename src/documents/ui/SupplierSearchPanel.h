#pragma once
#include <QGroupBox>
#include <optional>

class DataGrid;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;

// The header boxes of a supplier, as the purchase and purchase return windows
// have them.
struct SupplierBoxes {
  QLineEdit* code = nullptr;     // Text1
  QLineEdit* name = nullptr;     // Text2
  // Text10; without one the name box holds Name + " (" + Address + " )"
  QLineEdit* address = nullptr;
  QLineEdit* balance = nullptr;  // Text3
  QLabel* balanceLabel = nullptr;
  QWidget* afterLookup = nullptr;  // the focus after one supplier was found
  QWidget* afterList = nullptr;    // the focus after one was chosen in the list
};

// The supplier lookup of the entry windows and its list (Frame2 "Search",
// the list DG: SID, Name, Address, Balance). Enter in the code box finds the
// suppliers whose name begins with the typed text or whose code is the typed
// number (a text that is no number reads 0: the General supplier): one is
// taken with its balance walked anew (SuppBalance), several are listed in
// the panel, shown over the window under the code box.
class SupplierSearchPanel : public QGroupBox {
  Q_OBJECT
 public:
  SupplierSearchPanel(SupplierBoxes boxes, QWidget* parent);

  DataGrid* list() const { return DG; }
  // The strip's boxes come after the header's: where a choice in the list
  // sends the focus.
  void setFocusAfterList(QWidget* w) { b_.afterList = w; }
  // Enter in the code box.
  void LookUp();
  // Leaving the code box: a number there puts the supplier's name and
  // address into the name box.
  void NameFromCode();
  // The supplier `sid` into the boxes, its balance walked anew.
  void Take(qint64 sid, const QString& name, const QString& address);
  // The "..." button beside the code box: the code cleared, every supplier
  // listed.
  void ListAllOn(QToolButton* button);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool listKey(int key);
  void closeList(QWidget* focus);
  SupplierBoxes b_;
  DataGrid* DG = nullptr;
};

// The header rows the purchase and purchase return windows share: the
// supplier, its "..." list, "A" and "R" and the card number on the first
// row, the address, the balance and the date on the second, the terms and
// the advance tax on the fourth. The third row is the window's own.
struct SupplierHeaderWidgets {
  QLineEdit *code, *name, *address, *balance, *number, *date;
  QLabel *balanceLabel, *numberMark;
  QWidget *all, *accounts, *statement, *terms, *advanceTax;
};
void PlaceSupplierHeader(QGridLayout* h, const SupplierHeaderWidgets& w);

// The supplier of a save from its code box: none typed gives "Enter Supplier
// Code Please", an unknown code " Supplier with code N does not exist.";
// the focus then goes back to the box and nothing is returned.
std::optional<qint64> CheckedSupplier(QLineEdit* code);

// "A" of the supplier entry windows: the supplier accounts window in front,
// for a user holding both the Reports and the Save right of the credit and
// debit section; else "User Right Restrictions. Cannot proceed.".
void OpenSupplierAccounts();

// The supplier's ledger statement (the "Report" or "R" button); nothing
// while the code box is blank.
void ShowSupplierStatement(QLineEdit* code, QLineEdit* name);
