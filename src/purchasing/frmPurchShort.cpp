/*
 * Sets up the short form of the purchase card: Config describes the entry strip and the grid, and
 * PurchaseCardWindow does the actual work with them. The overrides call the base first where they
 * extend it and mainly keep LbPqty, the present stock of the item being entered, in step with the
 * strip. Taking an item fills that label; writing the line or clearing the header empties it. F12
 * and Command5 both lead to dropWorkRows, which removes the unsaved work rows.
 */
#include "purchasing/frmPurchShort.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/Options.h"
#include "core/StockProcs.h"
#include "core/TextValues.h"
#include "platform/db/database.h"
#include "platform/ui/ColumnStrip.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "purchasing/PurchaseSave.h"

namespace {

// The window built last. The destructor resets it only if it still points to the window being
// destroyed, so closing an older window does not hide a newer one from current().
frmPurchShort* g_open = nullptr;

PurchaseLayout shortLayout() {
  PurchaseLayout l;
  l.kind = documents::Kind::ShortPurchase;
  l.costCaption = "CCost";
  l.termCaption = "Terms:";
  l.expiry = false;
  l.averagesLoadedCards = true;
  l.floorsNewLineCosts = false;
  return l;
}

}  // namespace

// The document defaults are assigned first because that assignment overwrites the whole
// DocumentConfig part; set later, it would undo the values given below.
EntryFrameConfig frmPurchShort::Config() {
  EntryFrameConfig c;
  static_cast<DocumentConfig&>(c) = ConfigFor(documents::Describe(documents::Kind::ShortPurchase));
  c.objectName = "frmPurchShort";
  c.caption = "Purchase Section";
  c.section = "PURCHASE";
  c.kind = documents::Describe(documents::Kind::ShortPurchase);
  c.editRight = SectPurchStock.Edt;
  using F = StripField;
  // txtBatch, txtRetail and txtCdisc only carry the item's values into the
  // line: out of sight, never focused.
  c.fields = {{"txtSno", "sno", "S.No", F::Whole, false, 660},
              {"txtCode", "code", "Code", F::Text, false, 1020},
              {"txtName", "Name", "Item Name", F::Text, true, 4000},
              {"txtBatch", "Batch", "Batch", F::Text, false, 0},
              {"txtRetail", "Retail", "Retail", F::Decimal, false, 0},
              {"txtCdisc", "Cdisc", "CDisc", F::Decimal, false, 0},
              {"txtTP", "TP", "TP", F::Decimal, false, 1100},
              {"txtQty", "Qty", "Qty", F::Whole, false, 1260},
              {"txtBonus", "Bon", "Bonus", F::Whole, false, 1020},
              {"txtStax", "Stax", "S.Tax", F::Decimal, false, 990},
              {"txtDisc", "Disc", "Disc", F::Decimal, false, 1000},
              {"txtSTP", "STP", "STP", F::Decimal, false, 1020},
              {"txtNet", "Net", "Net Amount", F::Decimal, true, 2000}};
  c.stripHeadings = false;
  c.newestOnTop = true;
  using C = FrameColumn;
  // The first 13 columns repeat the strip's fields in the same order and under the same field
  // names; PQty, PCost, CRD and CCost exist in the grid alone. A width of 0 hides a column whose
  // value is still carried. A new strip field needs its column here too.
  c.columns = {{"S.No", "sno", 630, 630},
               {"Code", "code", 1035, 1035},
               {"Item Name", "Name", 4000, 4000},
               {"Batch", "Batch", 0, 0},
               {"Retail", "Retail", 0, 0, C::Amount},
               {"CDisc", "Cdisc", 0, 0, C::Cents, true},
               {"TP", "TP", 1100, 1100, C::Amount},
               {"Qty", "Qty", 1260, 1260, C::Number},
               {"Bonus", "Bon", 1000, 1000, C::Number},
               {"S.Tax", "Stax", 1000, 1000, C::Cents},
               {"Disc", "Disc", 1000, 1000, C::Cents},
               {"STP", "STP", 1035, 1035, C::Amount},
               {"Net Amount", "Net", 2000, 2000, C::Amount},
               {"PQty", "PQty", 800, 800, C::Number},
               {"PCost", "PCost", 0, 0, C::Amount},
               {"CRD", "", 0, 0},
               {"CCost", "", 0, 0}};
  c.tiled = false;
  // These are box names, as is editFocus, while zeroWhenEmpty lists field names such as "Bon".
  // Renaming a box means changing this list and the box() calls in this class as well.
  c.chain = {"txtCode", "txtTP", "txtQty", "txtBonus", "txtDisc", "txtSTP"};
  c.zeroWhenEmpty = {"Disc", "Bon", "Stax", "Cdisc", "Batch"};
  c.editFocus = "txtTP";
  c.deleteByCode = "Do you want to delete this item from the invoice?";
  c.deleteInGrid = "Do you want to delete this item?";
  c.deleteInList = "Do you want to delete this item from the Purchase?";
  c.restoreQuestion = "The current Purchase is not saved. Do you want to load unsaved Purchase?";
  c.themeLoader = "LoadThemePurch2";
  return c;
}

// The strip must exist before LbPqty can be placed beside it, so the label follows setUp and
// openFrame, and openingDefaults comes after the label.
frmPurchShort::frmPurchShort(QWidget* parent) : PurchaseCardWindow(Config(), shortLayout(), parent) {
  g_open = this;
  setUp();
  openFrame();
  // the item's present quantity, right of the strip
  LbPqty = named::label(box("txtNet")->parentWidget(), "LbPqty", QString(), 0, true);
  // 800 / 15 gives 53 pixels; 800 is also the width of the PQty column in the grid.
  LbPqty->setMinimumWidth(800 / 15);
  strip_->addAfter(LbPqty);
  // Lets eventFilter see the focus entering the discount box.
  box("txtDisc")->installEventFilter(this);
  connect(Command5, &QPushButton::clicked, this, &frmPurchShort::dropWorkRows);
  openingDefaults();
  Text5->setMinimumWidth(110);
  resize(1200, 720);
}

frmPurchShort::~frmPurchShort() {
  if (g_open == this) g_open = nullptr;
}

frmPurchShort* frmPurchShort::current() { return g_open; }

void frmPurchShort::clearHeader() {
  PurchaseCardWindow::clearHeader();
  // The header may be cleared before the constructor has made the label, hence the check.
  if (LbPqty) LbPqty->clear();
}

// Deletes the rows of this owner from the work table. A failure is shown and not passed on, and
// the focus goes to Text1 either way.
void frmPurchShort::dropWorkRows() {
  try {
    linework::Clear(frameTable(), owner());
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
  }
  Text1->setFocus();
}

// ---- the item ---------------------------------------------------------------

void frmPurchShort::itemKnown(const QString& code) {
  // The quantity shown stays the one read before: the recomputation only
  // brings the stored figure up to date for what follows.
  try {
    // An error is shown but goes no further, so the entry of the item continues.
    UpdateQty(code);
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
  }
}

void frmPurchShort::takeFound(const items::Item& item) {
  PurchaseCardWindow::takeFound(item);
  // PrevStockQty is read after the base call, once the base has taken the item.
  LbPqty->setText(PlainNumber(PrevStockQty));
}

bool frmPurchShort::takeListed(int row) {
  // The code and pack are read before the base takes the row. If the base refuses it, the method
  // returns at once and the labels keep their texts.
  const QString code = DGp2->text(row, DGp2->column("Code"));
  const qint64 pack = items::Find(code).pack;
  if (!PurchaseCardWindow::takeListed(row)) return false;
  Label8->setText("Retail : " + box("txtRetail")->text());
  Label11->setText("Pack : " + QString::number(pack));
  LbPqty->setText(PlainNumber(PrevStockQty));
  return true;
}

// An option decides whether the entry goes on at the quantity or at the price.
void frmPurchShort::afterItem() { focusBox(Opt().FocusQty() ? "txtQty" : "txtTP"); }

void frmPurchShort::extraCells(int row, bool newLine) {
  PurchaseCardWindow::extraCells(row, newLine);
  // The quantity belonged to the item just written to the grid, so it must not stand beside the
  // next one.
  LbPqty->clear();
}

// Keeps the first value of each loaded line in column 0 of MSEdt, starting at row 1: three lines
// make four rows, with row 0 left empty.
void frmPurchShort::loadedLines(const purchasing::LoadedPurchase& c) {
  MSEdt->clear();
  MSEdt->setRows(int(c.lines.size()) + 1);
  MSEdt->setCols(1);
  for (size_t k = 0; k < c.lines.size(); ++k) MSEdt->setTextMatrix(int(k) + 1, 0, c.lines[k].values.value(0).toString());
}

// ---- keys -------------------------------------------------------------------

bool frmPurchShort::eventFilter(QObject* watched, QEvent* event) {
  // In these places F12 acts as a click on Command5. It is used up even while the button is
  // disabled, so the base class never sees it there; from other widgets it passes on.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12) {
    const bool clears = watched == box("txtCode") || watched == Text1 || watched == Command3 || watched == Command4 ||
                        watched == Command5;
    if (clears) {
      if (Command5->isEnabled()) Command5->click();
      return true;
    }
  }
  // Selects the old discount, so typing replaces it, and refreshes the discounted net. The event
  // is not used up, as the box still needs it to take the focus.
  if (event->type() == QEvent::FocusIn && watched == box("txtDisc")) {
    box("txtDisc")->selectAll();
    showDiscountedNet();
  }
  return PurchaseCardWindow::eventFilter(watched, event);
}
