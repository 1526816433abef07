#pragma once
#include <QString>
#include <memory>

#include "documents/PartyLookups.h"
#include "documents/ui/EntryFrame.h"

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

  void Print() override {}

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
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* e) override;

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
  void popSettings(const QPoint& at);
  qint64 customerId() const;

  QLineEdit *Text2 = nullptr, *Text3 = nullptr, *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr,
            *Text10 = nullptr, *Text11 = nullptr, *Text12 = nullptr, *Text13 = nullptr;
  QLabel *Label1_1 = nullptr, *Label12 = nullptr, *Label13 = nullptr, *Label16 = nullptr, *Label17 = nullptr;
  QFrame *Frame1 = nullptr, *Frame3 = nullptr, *Shape6 = nullptr;
  QGroupBox* Frame2 = nullptr;
  DataGrid* DG = nullptr;
  QListWidget* List1 = nullptr;
  std::unique_ptr<StaffPick> Staff;
  QCheckBox* Check1 = nullptr;
  QPushButton *Command6 = nullptr, *Command7 = nullptr;
  PanelBar *SB1 = nullptr, *SB2 = nullptr;
  QTimer* Timer3 = nullptr;
};
