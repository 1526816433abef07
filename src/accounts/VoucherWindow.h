#pragma once
#include <QDate>
#include <QWidget>

#include "accounts/Vouchers.h"

class DataGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class TitleBand;

// The cash voucher window of a party kind (frmCustAcc, frmSuppAcc): the
// voucher date DT, the number box Text1 with Edit, Previous and Next, the
// line grid DG1 bound to this user's and computer's staged rows, the party
// search panel (F1), the totals, Save, Report, Clear and Exit. The customer
// kind adds the salesman (Text2, Combo1) and the receipt SMS box Check2.
class VoucherWindow : public QWidget {
  Q_OBJECT
 public:
  bool IsEditing = false;
  qint64 EntryNo = 0;   // the number in Text1
  QString Rndt;         // the voucher's key
  int GridRowCount = vouchers::kStagedRows;

  const vouchers::VoucherKind& kind() const { return k_; }
  DataGrid* grid() const { return DG1; }
  QDate voucherDate() const;

  // The staged lines emptied and the boxes reset (opening, Clear, loading).
  void ClearAll();
  // A new voucher: key, today's date, the expected number.
  void NewVoucher();
  // "&Clear".
  void ClearClicked();
  // "&Edit": the number box unlocked, Previous and Next enabled.
  void EditClicked();
  // Enter in the number box: the stored entry of that number.
  void LoadNumber();
  void Previous();
  void Next();
  void Save();
  void Report();
  // Enter on the grid's current cell.
  void EnterInGrid();
  // F1 on the party column.
  void ShowSearch();
  void CloseSearch();

 protected:
  VoucherWindow(const vouchers::VoucherKind& kind, QWidget* parent);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void rebind();
  void moveTo(int row, int col);
  QString cell(int row, int col) const;
  void setCell(int row, int col, const QString& text);
  vouchers::Owner owner() const;
  void showTotals(const vouchers::Totals& t);
  // The party code the row's code cell holds, none for a text that is no code.
  std::optional<qint64> partyIn(int row) const;
  // The completion of a party cell: name, previous balance, date.
  void completeParty(int row);
  void enterParty(int row);
  void enterReceived(int row);
  // Supplier lines: the previous balance walked anew on each Enter.
  void refreshSupplierBalance(int row);
  bool gridKey(QKeyEvent* e);
  bool searchKey(QWidget* from, QKeyEvent* e);
  void runSearch(const QString& text);
  void takeFromSearch();
  void fillSalesmen(const QString& beginning);
  void showSalesman(qint64 smid, const QString& name);
  qint64 salesmanId() const;
  QString salesmanName() const;

  const vouchers::VoucherKind& k_;
  TitleBand* band_ = nullptr;
  QDateEdit* DT = nullptr;
  QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text4 = nullptr;
  QComboBox* Combo1 = nullptr;
  QCheckBox* Check2 = nullptr;
  DataGrid *DG1 = nullptr, *DGp2 = nullptr;
  QFrame* Frame2 = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label7 = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
              *Command5 = nullptr, *Command6 = nullptr, *Command7 = nullptr;
  int searchRow_ = 0;  // the grid row the search panel was opened on
};

class frmCustAcc : public VoucherWindow {
  Q_OBJECT
 public:
  explicit frmCustAcc(QWidget* parent = nullptr);
  static frmCustAcc* current();
};

class frmSuppAcc : public VoucherWindow {
  Q_OBJECT
 public:
  explicit frmSuppAcc(QWidget* parent = nullptr);
  static frmSuppAcc* current();
};
