#pragma once
#include <QDate>
#include <array>
#include <memory>

#include "documents/SaleHistory.h"
#include "documents/ui/LineStripEntry.h"
#include "sales/SaveInvoice.h"

class CustomerPick;
class SaleItemLists;
class PanelBar;
class StaffPick;
class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QRadioButton;
class QTimer;
namespace documents {
struct CustomerRow;
}

// The sale invoice window ("Invoice Section"): the customer, salesman and
// representative of the header, a line strip whose newest line stands on
// top of the grid, the item lookup by code, the item panels and the day's
// figures. Its pop-ups are rooms it owns: the customer list (CustomerPick,
// shared with the sale return), the salesman list (StaffPick), and the item
// search and batch lists (SaleItemLists), whose picks fill its line here.
class frmInv : public LineStripEntry {
  Q_OBJECT
 public:
  explicit frmInv(QWidget* parent = nullptr);
  ~frmInv() override;
  // The open sale window, if any.
  static frmInv* current();

  // ---- window state ----
  qint64 NextSNo = 1;
  // What the save, the received amount and the print share (line count,
  // customer type, the waiting print...); the window keeps no copy of these.
  sales::InvoiceState State;
  QString RNDT;
  documents::PanelFlags ItemPanelFlags{true, true, true, true, true, true, true};
  QString ExpiryText;
  bool ManualQty = false, QtyConfirmed = false, EditLineMode = false;
  QString EditOldQty = "0";
  qint64 AvailableQty = 0;
  double ItemCost = 0, ItemTP = 0;

  // ---- procedures ----
  void SetGrid();
  void CalcTotals();
  void CustomerLookup();
  void SalesmanLookup();
  void RepLookup();
  void CodeLookup();
  // The item's panels; a failed read is shown.
  void ShowItemInfo(const QString& code);
  // The same, a failed read thrown to the caller.
  void ShowItemPanels(const QString& code);
  void ListNearExpiry(const QString& code);
  bool ItemInGrid(const QString& code) const;
  // Enter on a row of the batch list, of the search list: the line takes it.
  void TakeBatch(int row);
  void PickSearchItem(int row);
  // Timer3's second (the clock, the invoice time, the expiry blink).
  void Timer3Tick();
  // The profit panels (1, 2, 4, 7 of SB1) shown until the window closes.
  void ShowProfitPanels();
  void ChooseWarranty(int note);

  // ---- line entry ----
  double ProfitTotal = 0;
  void txtSno_Enter();
  void txtSTP_Enter();
  void txtQty_Enter();
  void txtBonus_Enter();
  void txtStax_Enter();
  // The discount Enter: finishes the line; true when it entered the grid.
  bool txtDisc_Enter();
  // Writes the line's work row (new or edited) and stamps the header on
  // every row of the invoice, in one transaction; false after "Try again.".
  bool SaveRowTemp(qint64 sno, bool edited, const QVariantList& values);
  // Opens the line of a grid row for editing.
  void OpenLine(int gridRow);
  void EditLineByCode(const QString& code);
  void DeleteLineByCode(const QString& code);
  // Del or F9 on a grid row.
  void DeleteGridLine(int gridRow);
  // The grid from the work rows, S.No from LineCount at the top down to 1.
  void ReNumberGrid();
  void CalcAdvTax();

  // ---- handlers the save, print and received amount fill in ----
  // Command2 and F5: the save of the invoice. True when it saved.
  bool SaveInvoice();
  // Command2, F5 and F4 all come here, so the window has one save path.
  void Save() override { SaveInvoice(); }
  // F4: the save, then the print of the stored invoice.
  void SaveAndPrint() override;
  // Enter in the received amount Text13.
  void Text13_Enter();
  // Esc or F9 in Text13: the grand total received in full.
  void Text13_InFull();
  // Command3 and F8: the print hand-off.
  void Print() override;
  // Timer1's second: the payment rule of the live options.
  void Timer1Tick();

  // ---- opening, restoring, pulling ----
  // The number box's keys as typed: digits and Backspace pass, Enter (13)
  // opens the invoice whose number is in the box.
  void Text4_KeyPress(int keyAscii);
  // The invoice view's Edit: the number into the box, then its Enter.
  void OpenInvoice(qint64 number);
  // Command5: asks when unsaved, then drops the work rows and clears.
  void ClearInvoice();
  // Command11: the next group of unsaved work rows.
  void RestoreUnsaved();
  // Command8, Command12, Command13: the pull panel with its kind's list.
  void ListPullSources(int kind);
  // Command10: the selected documents' lines into a new invoice.
  void PullSelected();
  // Command9: the pull panel emptied and hidden.
  void ClosePull();
  // Which group Restore Unsaved shows next (0 until the first click).
  int RestoreCycle = 0;
  // The opened invoice's ledger row.
  qint64 LedgerEntry = 0, LedgerSNO = 0;

 protected:
  void buildHeader(QGridLayout* header) override;
  QWidget* buildBody(QWidget* entryPanel) override;
  void buildLines(QVBoxLayout* panel) override;
  void addButtons(QHBoxLayout* row) override;
  QStringList keyHints() const override { return {}; }
  void clearHeader() override;
  void clearLines(bool byUser) override;
  qint64 nextDocNo() override;
  bool saveDocument() override { return SaveInvoice(); }
  std::optional<int> loadDocument(qint64 no) override;
  void afterOpen(int lines) override;
  // The boxes as the headless save reads them, and back.
  sales::InvoiceForm formFromBoxes() const;
  void boxesFromForm(const sales::InvoiceForm& f);
  // formFromBoxes after the base window's saved and editing flags are taken.
  sales::InvoiceForm formForSave();
  void focusOn(sales::Focus f);
  // The received-amount box's colours as it takes or leaves the focus.
  void received(bool focused);
  // What a save that went through shows.
  void showSaved(const sales::SaveResult& r);
  void fillDocument(documents::Document&) override {}
  bool lookupCode() override;
  QString workKey() const override { return RNDT; }
  QString cellText(int field, const QVariant& value) const override;
  void computeTotals() override { CalcTotals(); }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool headerKey(QObject* box, QKeyEvent* e);
  bool lineKey(QLineEdit* box, QKeyEvent* e);
  bool gridKey(QKeyEvent* e);
  bool listKey(QKeyEvent* e);
  bool numberBoxKey(QKeyEvent* e);
  // While a number is opened: the key of the lines shown before.
  QString openingFrom_;
  void buildPullPanel();
  // The header boxes of a restored or opened invoice's parties.
  void showParties(qint64 smid, qint64 srid);
  void takeCustomer(const documents::CustomerRow& c);
  void fillItem(const items::Item& item, const QString& code);
  bool repeatSaleAllowed(const QString& code);
  void applyTrackRate(const QString& code, const QString& fallbackStp);
  void focusByStyle();
  std::optional<qint64> customerId() const;
  // The customer, salesman and representative codes stamped on the work rows.
  QVariantList headerCodes() const;
  void refreshPanels();
  void clearFailed(const QString& error);
  // The stock check of a step: refused in the Distribution style, asked with
  // AlertNegativeStock in the others (not again once the quantity step was
  // confirmed, when `onceConfirmed`). False stops the step.
  bool stockPasses(bool onceConfirmed);
  // The limit of a line opened for editing: AvailableQty the stock on hand
  // now, EditOldQty what this invoice's stored lines of the item took.
  void editLimit(const QString& code, const QString& batch);
  // The open line's boxes emptied and any edit closed.
  void closeLine();
  // AvailableQty and Label13: what the item (the batch, when one is named)
  // has on hand; showOnHandAgain reads it anew, as after a save.
  void showOnHand(qint64 qty, const QString& code, const QString& batch = {});
  void showOnHandAgain();
  QString onHandCode_, onHandBatch_;
  double boxValue(const char* column) const;

  QLineEdit *Text2, *Text3, *Text7, *Text8, *Text9, *Text10, *Text11, *Text12, *Text13, *Text14, *Text15, *Text16,
      *Text17, *Text18, *Text19;
  QLabel *Label1_1, *Label1_5, *Label1_6, *Label2, *Label3, *Label9, *Label12, *Label13, *Label14, *Label17;
  QFrame* Shape6;
  std::array<QLabel*, 3> warranty_{};   // LbW0, Lbw1, Lbw2
  std::array<QFrame*, 3> markers_{};    // Shape2, Shape3, Shape4
  QRadioButton *Option1, *Option2;
  QCheckBox *Check1, *Check2, *Check3;
  QFrame *Frame1 = nullptr, *Frame3 = nullptr, *Frame2 = nullptr;
  // The customer list (Frame2), the item search list and the batch list.
  std::unique_ptr<CustomerPick> Customers;
  std::unique_ptr<SaleItemLists> Lists;
  QListWidget* List1 = nullptr;
  std::unique_ptr<StaffPick> Staff;
  PanelBar *SB1 = nullptr, *SB2 = nullptr, *SB3 = nullptr;
  QTimer *Timer1 = nullptr, *Timer3 = nullptr;
  QPushButton *Command6 = nullptr, *Command7 = nullptr, *Command8 = nullptr, *Command11 = nullptr,
              *Command12 = nullptr, *Command13 = nullptr;
  // The pull panel: the listed documents, their kind, OK and Close.
  QFrame* Frame8 = nullptr;
  QListWidget* List2 = nullptr;
  QLabel* LBLd = nullptr;
  QPushButton *Command9 = nullptr, *Command10 = nullptr;
  bool clearFailed_ = false;
  bool backgroundPainted_ = false;  // the tile is drawn once, at the first tick
  bool advTaxFailed_ = false;  // the last advance-tax sum failed (shown once)

  QString clearError_;
};
