/*
 * Runs the detailed purchase card, whose lines carry a batch and an expiry month. Config lays out
 * the entry boxes and grid. A typed batch sets the date picker, leaving the picker fills the
 * expiry box and expiry_, and workValue turns both into the date for the work row. The box and
 * grid show only month and year, while expiry_ can hold a full date. The picker is created after
 * the frame, so code that may run earlier tests DTP for null.
 */
#include "purchasing/frmPurch.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>
#include <functional>

#include "core/Options.h"
#include "core/TextValues.h"
#include "documents/ItemLookup.h"
#include "platform/clock.h"
#include "platform/ui/ColumnStrip.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "purchasing/PurchaseSave.h"

namespace {

// The window constructed last, until it is destroyed; null before the first one.
frmPurch* g_open = nullptr;

// Fixed to the C locale, because this text is parsed back into dates with the same locale and
// pattern.
QString monthText(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("MMM-yyyy")); }
QDate defaultExpiry() { return Clock::today().addMonths(36); }

// The widest month the expiry shows ("May-2029" or "Jun-2029", by the font).
int widestMonth(const std::function<int(const QString&)>& width) {
  int w = 0;
  for (int m = 1; m <= 12; ++m) w = std::max(w, width(monthText(QDate(2029, m, 1))));
  return w;
}

PurchaseLayout detailedLayout() { return {}; }

}  // namespace

EntryFrameConfig frmPurch::Config() {
  EntryFrameConfig c;
  // Fills just the base part of the configuration, so it has to come before the assignments that
  // override it.
  static_cast<DocumentConfig&>(c) = ConfigFor(documents::Describe(documents::Kind::Purchase));
  c.objectName = "frmPurch";
  c.caption = "Purchase Section";
  c.section = "PURCHASE";
  c.kind = documents::Describe(documents::Kind::Purchase);
  c.editRight = SectPurchStock.Edt;
  using F = StripField;
  c.fields = {{"txtSno", "sno", "S.No", F::Whole},
              {"txtCode", "code", "Code"},
              {"txtName", "Name", "Item Name", F::Text, true},
              {"txtBatch", "Batch", "Batch"},
              {"txtExpDate", "ExpDate", "ExpDate", F::Text, true},
              {"txtRetail", "Retail", "Retail", F::Decimal},
              {"txtCdisc", "Cdisc", "CDisc", F::Decimal},
              {"txtTP", "TP", "TP", F::Decimal},
              {"txtQty", "Qty", "Qty", F::Whole},
              {"txtBonus", "Bon", "Bonus", F::Whole},
              {"txtStax", "Stax", "S.Tax", F::Decimal},
              {"txtDisc", "Disc", "Disc", F::Decimal},
              {"txtSTP", "STP", "STP", F::Decimal},
              {"txtNet", "Net", "Net Amount", F::Decimal, true}};
  c.stripHeadings = false;
  c.newestOnTop = true;
  using C = FrameColumn;
  c.columns = {{"S.No", "sno", 570, 630},
               {"Code", "code", 840, 1000},
               {"Item Name", "Name", 3000, 3500},
               {"Batch", "Batch", 990, 1100},
               {"ExpDate", "ExpDate", 855, 0, C::Month, true},
               {"Retail", "Retail", 945, 1000, C::Amount},
               {"CDisc", "Cdisc", 650, 630, C::Cents, true},
               {"TP", "TP", 1070, 1060, C::Amount},
               {"Qty", "Qty", 960, 960, C::Number},
               {"Bonus", "Bon", 765, 810, C::Number},
               {"S.Tax", "Stax", 690, 690, C::Cents},
               {"Disc", "Disc", 750, 750, C::Cents},
               {"STP", "STP", 1000, 1035, C::Amount},
               {"Net Amount", "Net", 1400, 1450, C::Amount},
               {"PQty", "PQty", 0, 0, C::Number},
               {"PCost", "PCost", 0, 0, C::Amount},
               {"CRD", "", 0, 0},
               {"Cost", "", 0, 0}};
  // The expiry box is not in this chain; enterBox and leftBox bring the picker in between batch
  // and retail price.
  c.chain = {"txtCode", "txtBatch", "txtRetail", "txtCdisc", "txtTP", "txtQty", "txtBonus", "txtDisc", "txtSTP"};
  c.zeroWhenEmpty = {"Disc", "Bon", "Stax", "Cdisc", "Batch"};
  c.editFocus = "txtRetail";
  c.deleteByCode = "Do you want to delete this item from the invoice?";
  c.deleteInGrid = "Do you want to delete this item?";
  c.deleteInList = "Do you want to delete this item from the Purchase?";
  c.restoreQuestion = "The current Purchase is not saved. Do you want to load unsaved Purchase?";
  c.themeLoader = "LoadThemePurch1";
  return c;
}

frmPurch::frmPurch(QWidget* parent) : PurchaseCardWindow(Config(), detailedLayout(), parent) {
  g_open = this;
  setUp();
  openFrame();
  // The picker of the expiry lies over its box while a date is chosen.
  QLineEdit* exp = box("txtExpDate");
  // Shares the parent of the expiry box, so showPicker can copy the box's geometry without
  // converting coordinates.
  DTP = named::widget<QDateEdit>(exp->parentWidget(), "DTP");
  DTP->setDisplayFormat("MMM-yyyy");
  DTP->hide();
  DTP->installEventFilter(this);
  fitColumns();
  // Connected once the picker exists, since lookUpBatch uses it without a test. The signal also
  // fires when code sets the batch text.
  connect(box("txtBatch"), &QLineEdit::textChanged, this, [this] { lookUpBatch(); });
  openingDefaults();
  Text5->setMinimumWidth(110);
  resize(1200, 720);
}

frmPurch::~frmPurch() {
  // An older window that closes after a newer one opened must not clear the newer one's pointer.
  if (g_open == this) g_open = nullptr;
}

frmPurch* frmPurch::current() { return g_open; }

void frmPurch::fitColumns() {
  // The expiry column, and so its box and the picker over the box, wide
  // enough for every month whole in their fonts.
  const int c = gridColumn("ExpDate");
  QLineEdit* exp = box("txtExpDate");
  if (c < 0 || MSF->isColumnHidden(c) || !exp) return;
  int need = widestMonth([this](const QString& t) { return ui::CellWidthFor(MSF, t); });
  need = std::max(need, widestMonth([exp](const QString& t) { return ui::BoxWidthFor(exp, t); }));
  if (DTP) need = std::max(need, widestMonth([this](const QString& t) { return ui::SpinWidthFor(DTP, t); }));
  // The column is widened but never narrowed: a need of 92 raises 85 to 92 and leaves 100 alone.
  if (MSF->columnWidth(c) < need) MSF->setColumnWidth(c, need);
}

void frmPurch::clearHeader() {
  PurchaseCardWindow::clearHeader();
  // Dropped so that the last card's date cannot pass for the expiry of a line on the next one.
  expiry_ = QDate();
  if (DTP) DTP->hide();
}

// ---- batch and expiry -------------------------------------------------------

void frmPurch::afterItem() {
  if (Opt().BatchMode()) {
    focusBox("txtBatch");
    return;
  }
  // Without batches the picker is not visited on the way, so the line gets its expiry here.
  setExpiry(defaultExpiry());
  focusBox(Opt().FocusQty() ? "txtQty" : "txtRetail");
}

// Runs at each change of the batch text. It moves only the picker's date; the box and expiry_
// follow when the picker is left. A known batch also brings its retail and sale price, while an
// unknown one leaves those boxes as they are.
void frmPurch::lookUpBatch() {
  const auto batch = items::FindBatch(box("txtCode")->text().trimmed(), box("txtBatch")->text());
  if (batch) {
    DTP->setDate(batch->expiry.isValid() ? batch->expiry : defaultExpiry());
    box("txtRetail")->setText(PlainNumber(batch->retail));
    box("txtSTP")->setText(PlainNumber(batch->stp));
  } else {
    DTP->setDate(defaultExpiry());
  }
}

// Sets the date and its text together, because workValue relies on expiry_ only while the box
// still shows its month.
void frmPurch::setExpiry(const QDate& d) {
  expiry_ = d;
  box("txtExpDate")->setText(monthText(d));
}

void frmPurch::showPicker() {
  QLineEdit* exp = box("txtExpDate");
  DTP->setGeometry(exp->geometry());
  DTP->show();
  DTP->raise();
  DTP->setFocus();
}

void frmPurch::leavePicker(bool toRetail) {
  // Hiding the picker or moving the focus can lead back here through FocusOut; an already hidden
  // picker has nothing more to take over.
  if (!DTP->isVisible()) return;
  DTP->hide();
  const QDate d = DTP->date();
  // A picked expiry is brought to the first of its month: 17 May 2029 becomes 1 May 2029.
  setExpiry(QDate(d.year(), d.month(), 1));
  if (toRetail) focusBox("txtRetail");
}

// With batches the expiry is picked between the batch and the retail price.
void frmPurch::pickerOr(const char* box) {
  if (Opt().BatchMode())
    showPicker();
  else
    focusBox(box);
}

bool frmPurch::enterBox(QLineEdit* b) {
  if (b == box("txtBatch")) {
    pickerOr("txtRetail");
    return true;
  }
  if (b == box("txtCdisc")) {
    // TP follows from the retail price less the company discount: 200 at 15 percent gives 170. It
    // is worked out on Enter, so a TP typed afterwards stays.
    box("txtTP")->setText(Amount(Val(box("txtRetail")->text()) * (1 - Val(b->text()) / 100)));
    focusBox("txtTP");
    return true;
  }
  return PurchaseCardWindow::enterBox(b);
}

// The way back from the retail price mirrors enterBox: to the picker with batches, otherwise
// straight to the batch box.
bool frmPurch::leftBox(QLineEdit* b) {
  if (b == box("txtRetail")) {
    pickerOr("txtBatch");
    return true;
  }
  return false;
}

QVariant frmPurch::workValue(int field) const {
  if (QLatin1String(cfg_.fields[size_t(field)].name) != QLatin1String("txtExpDate"))
    return EntryFrame::workValue(field);
  const QString text = box("txtExpDate")->text().trimmed();
  // Keeps the day the text cannot show: a default of 10 March 2028 appears as "Mar-2028" and is
  // still stored as the 10th. Changed text is parsed to the first of its month, and unreadable
  // text falls back to the default expiry.
  if (expiry_.isValid() && text == monthText(expiry_)) return expiry_;
  const QDate d = QLocale::c().toDate(text, QStringLiteral("MMM-yyyy"));
  return d.isValid() ? d : defaultExpiry();
}

void frmPurch::takeLineState(int row) {
  PurchaseCardWindow::takeLineState(row);
  // The grid cell holds only the month, so a line taken back for editing gets day 1. A blank cell
  // leaves expiry_ invalid, and workValue then goes by the box.
  expiry_ = QLocale::c().toDate(cell(row, "ExpDate"), QStringLiteral("MMM-yyyy"));
}

QDate frmPurch::lineExpiry(int row) const {
  const QDate month = QLocale::c().toDate(cell(row, "ExpDate"), QStringLiteral("MMM-yyyy"));
  return month.isValid() ? month : defaultExpiry();
}

QDate frmPurch::orderExpiry() const { return defaultExpiry(); }

// Remembers the lines as they were stored, in OldLines and in the MSEdt grid. The value indexes
// follow PurchaseLineTable, so a change of its column order must be repeated here.
void frmPurch::loadedLines(const purchasing::LoadedPurchase& c) {
  const int count = int(c.lines.size());
  OldLines.clear();
  MSEdt->clear();
  MSEdt->setRows(count + 1);
  MSEdt->setCols(2);
  for (int k = 0; k < count; ++k) {
    const linework::Row& r = c.lines[size_t(k)];
    const QString code = r.values.value(0).toString(), batch = r.values.value(2).toString();
    OldLines.push_back({r.sno, code, batch, qint64(r.values.value(7).toDouble()), qint64(r.values.value(8).toDouble())});
    // Grid rows start at 1, with row 0 left out, so line k goes to row k + 1.
    MSEdt->setTextMatrix(k + 1, 0, code);
    MSEdt->setTextMatrix(k + 1, 1, batch);
  }
}

// ---- keys -------------------------------------------------------------------

bool frmPurch::eventFilter(QObject* watched, QEvent* event) {
  // a theme's font makes the months wider or narrower
  if (event->type() == QEvent::FontChange && (watched == MSF || watched == DTP || watched == box("txtExpDate")))
    fitColumns();
  if (watched == DTP && DTP) {
    if (event->type() == QEvent::KeyPress) {
      auto* e = static_cast<QKeyEvent*>(event);
      if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter takes the date and moves on to the retail price; returning true keeps the key from
        // the picker itself.
        leavePicker(true);
        return true;
      }
      if (e->key() == Qt::Key_Left) {
        // Hidden before the focus moves, so the FocusOut that follows finds no visible picker and
        // the chosen date is dropped.
        DTP->hide();
        focusBox("txtBatch");
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      // Leaving by mouse or Tab still takes the date, but the focus stays where the user put it.
      leavePicker(false);
    }
  }
  return PurchaseCardWindow::eventFilter(watched, event);
}
