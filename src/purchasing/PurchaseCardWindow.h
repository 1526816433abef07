#pragma once
#include <optional>

#include "documents/DocumentKind.h"
#include "documents/ui/EntryFrame.h"

class QRadioButton;
class QToolButton;
class SupplierSearchPanel;
namespace purchasing {
struct LoadedPurchase;
}

// How a layout of the purchase card differs in its rules: where its lines'
// unit cost stands, whether lines carry an expiry, and how the sale price
// is checked against cost.
struct PurchaseLayout {
  documents::Kind kind = documents::Kind::Purchase;
  const char* costCaption = "Cost";  // the grid column of the line's unit cost
  const char* termCaption = "Term:";
  bool expiry = true;                // lines carry an expiry date
  // The sale price is checked against the averaged cost on a loaded card
  // too (else against the line's own unit cost there).
  bool averagesLoadedCards = false;
  // A new line's PCost and unit cost cells not above 0 are written as
  // TP x (1 - Disc/100).
  bool floorsNewLineCosts = true;
};

// The purchase card shared by its two layouts: the supplier header, the
// payment terms and advance tax, the price and cost rules of a line, the
// pull of supplier orders, save, load and print of a card. A layout
// declares its grid and strip (EntryFrameConfig) and its rules
// (PurchaseLayout), and adds what only it has.
class PurchaseCardWindow : public EntryFrame {
  Q_OBJECT
 public:
  // The unit cost of the line last finished or checked.
  double LineUnitCost = 0;
  // The card number last used for a save or taken over by Restore Unsaved.
  qint64 LastCardNo = 0;
  // The loaded card's ledger row, kept by its save (0 without one).
  qint64 LedgerEntry = 0, LedgerSNO = 0;

  const PurchaseLayout& layout() const { return layout_; }

  // The card of the number in Text4 printed in a preview (rptPurch); a
  // failure is shown.
  void Print() override;

  // The number box's key: 13 (Enter) opens the stored card whose number
  // stands in Text4 for change; the focus goes to the item code. The view
  // windows open a card through it.
  void Text4_KeyPress(int keyAscii);
  // Card `crd` written into the number box and opened by its Enter.
  void OpenCard(qint64 crd);

  // "R": the supplier's statement; "A": the supplier accounts window.
  void ShowStatement();
  void OpenSupplierAccounts();

 protected:
  PurchaseCardWindow(EntryFrameConfig cfg, PurchaseLayout layout, QWidget* parent);
  // The opening both layouts share, after setUp and openFrame: the payment
  // and advance-tax defaults and the repairs of stored costs.
  void openingDefaults();
  // The card number the number box holds; 0 for one the series cannot hold.
  qint64 cardNumber() const;

  // ---- hooks of a layout ----
  // The item of a line is known (read by the lookup or the list), before
  // its values go into the boxes.
  virtual void itemKnown(const QString& /*code*/) {}
  // The focus once an item was chosen.
  virtual void afterItem() = 0;
  // The expiry of grid row `row` as saved (layouts with an expiry).
  virtual QDate lineExpiry(int /*row*/) const { return {}; }
  // The expiry a line pulled from a supplier order starts with.
  virtual QDate orderExpiry() const { return {}; }
  // A loaded card's stored lines, after they were placed in the grid.
  virtual void loadedLines(const purchasing::LoadedPurchase& card) = 0;

  // ---- the frame's hooks ----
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
  void fillImportList(QListWidget* list) override;
  void importChosen(const QStringList& items) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool saveCard() override;
  std::optional<int> loadCard(qint64 no) override;

  // The net of the boxes as the discount box shows it while it changes.
  void showDiscountedNet();
  // Net Amount widened once the grid outgrows its first rows.
  void widenNet();

  PurchaseLayout layout_;
  QLineEdit *Text2 = nullptr, *Text3 = nullptr, *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr,
            *Text10 = nullptr;
  QLabel* Label1_1 = nullptr;
  QRadioButton *Option1 = nullptr, *Option2 = nullptr;
  QToolButton* Image3 = nullptr;
  QPushButton *Command6 = nullptr, *Command7 = nullptr;
  SupplierSearchPanel* suppliers_ = nullptr;
};
