#pragma once
#include <QString>
#include <memory>

#include "documents/PartyLookups.h"
#include "documents/ui/EntryFrame.h"
#include "returns/SaleReturnSave.h"

class CustomerPick;
class PanelBar;
class StaffPick;
class QFrame;
class QGroupBox;
class QListWidget;
class QTimer;

// The sale return window ("Sale Return"): goods a customer brings back, typed
// line by line (item, batch, price, quantity, bonus, discount) under the
// customer, salesman and representative of the header. Lines are priced as
// sales are, from the last sale to the customer when "Use Track Rate" is
// ticked; a line below its cost asks first. A member of the entry frame: the
// descriptor below and the hooks where a sale return differs.
class frmInvR : public EntryFrame {
  Q_OBJECT
 public:
  explicit frmInvR(QWidget* parent = nullptr);
  ~frmInvR() override;
  // The open window, if any.
  static frmInvR* current();
  static EntryFrameConfig Config();

  // ---- the line being entered ----
  double LineCost = 0, LineTP = 0, LineProfit = 0;
  // ---- the open return ----
  qint64& ReturnNo = DocNo;
  QString SourceInvoiceList;
  bool PaidEntered = false, PrintWaiting = false;

  // ---- save, load, print, the amount paid back ----
  // F5 and the Save button: nothing without a line.
  void Save() override;
  void SaveReturn() { Save(); }
  // The return saved or loaded here: its stored lines when saved, else this
  // user's work rows; with "Optional" terms the print of a customer who is
  // not a counter sale waits for the amount paid back.
  void Print() override { PrintReturn(); }
  void PrintReturn();
  // Enter in Text13: the amount paid back posted to the return's ledger row.
  void EnterPaid();
  // With 13, loads the stored return whose number is in Text4 (the return
  // view writes the number and calls this).
  void Text4_KeyPress(int key);
  // The number of the return this window saved or loaded, 0 for none.
  qint64 storedNumber() const { return storedNo_; }
  // ---- lines of sale invoices ----
  void LoadInvoiceList();
  void FilterInvoiceList();
  void LoadInvoiceLines();

  // ---- the header ----
  void FindCustomer();
  void FindSalesman();
  void FindSaleRep();
  void CustomerLedger();
  void OpenCustomerAccounts();
  // ---- the line entry ----
  void FindItem();
  // Enter on row r of the search list; false keeps the list open.
  bool PickItem(int row);
  void ShowItemTrack(const QString& code);
  // Asks before a line takes more than the item's stock; false on No.
  bool CheckStockQty(const QString& code);
  void CalcTotals() override;
  bool QuantityGiven() override;

 protected:
  void buildHeader(QGridLayout* header) override;
  void buildLines(QVBoxLayout* panel) override;
  void addButtons(QHBoxLayout* buttons) override;
  QStringList keyHints() const override { return {}; }
  void clearHeader() override;
  void clearLines(bool byUser) override;
  qint64 nextDocNo() override;

  bool takeListed(int row) override { return PickItem(row); }
  bool lineChecks() override;
  void extraCells(int row, bool newLine) override;
  void extraWork(QStringList& columns, QVariantList& values, bool lineEdit) override;
  void stampWork() override;
  void takeLineState(int row) override;
  bool enterBox(QLineEdit* box) override;
  void refreshItemList() override;
  void restoreHeader() override;
  void fillImportList(QListWidget* list) override;
  void importChosen(const QStringList& items) override;
  bool saveCard() override;
  std::optional<int> loadCard(qint64 no) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void takeCustomer(const documents::CustomerRow& c);
  void closeCustomerList(QWidget* focus);
  // The item is on a line of the grid other than the one being changed, and
  // a second line of an item is not allowed.
  bool doubleItem(const QString& code) const;
  bool repeatSaleAllowed(const QString& code);
  // txtSTP and txtDisc from the last sale to the customer when "Use Track
  // Rate" is ticked and there is one, else txtSTP := `price`.
  void applyTrackRate(const QString& code, const QString& price);
  void showCostColumn();
  // F4, F5, F8, F12 and End in the line boxes.
  bool entryKey(QKeyEvent* e);
  // Enter in the customer, salesman and representative boxes, and the pick
  // list.
  bool headerKey(QObject* watched, QKeyEvent* e);
  bool codeKey(QKeyEvent* e);
  bool itemListKey(QKeyEvent* e);
  void editByCode(const QString& code);
  void clearButton();
  void paidColours(bool focused);
  // The customer code the box holds; none for a text that is no code.
  std::optional<qint64> customerId() const;
  qint64 salesmanId() const;
  qint64 srepId() const;
  // The salesman and representative boxes with their names.
  void showParties(qint64 smid, qint64 srid);
  // Lines into an empty grid, newest on top.
  void placeLines(const std::vector<returns::SaleReturnLine>& lines);
  void listInvoices(const QStringList& entries);

  QLineEdit *Text2 = nullptr, *Text3 = nullptr, *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr,
            *Text10 = nullptr, *Text11 = nullptr, *Text12 = nullptr, *Text13 = nullptr;
  QLabel *Label1_1 = nullptr, *Label12 = nullptr, *Label13 = nullptr, *Label16 = nullptr, *Label17 = nullptr;
  QFrame *Frame1 = nullptr, *Frame3 = nullptr, *Shape6 = nullptr;
  QGroupBox* Frame2 = nullptr;
  std::unique_ptr<CustomerPick> Customers;
  QListWidget* List1 = nullptr;
  std::unique_ptr<StaffPick> Staff;
  QCheckBox* Check1 = nullptr;
  QPushButton *Command6 = nullptr, *Command7 = nullptr;
  PanelBar *SB1 = nullptr, *SB2 = nullptr;
  QTimer* Timer3 = nullptr;
  QLineEdit* Text14 = nullptr;
  QLabel *Label5 = nullptr, *LBLd = nullptr;
  // The number of the return last loaded or saved (0: none), which save,
  // paid and print act on whatever is typed into Text4 since.
  qint64 storedNo_ = 0;
  // Text4 when the window was last cleared: Restore Unsaved keeps it.
  QString shownNo_;
};
