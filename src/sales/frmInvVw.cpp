/*
 * Shows stored sale invoices one at a time with their header, lines and totals, and leads on to
 * printing, export and editing. The base window takes its grid and buttons from viewConfig;
 * showHeader then fills the boxes from a joined query and adds up the totals from the grid, so the
 * lines must be loaded before it runs. Keys in the number box and clicks on the warranty labels
 * arrive through eventFilter. A one-second timer keeps LastDocNo current, and openForEdit passes
 * the number on to the sale window.
 */
#include "sales/frmInvVw.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "core/Options.h"
#include "core/Rounding.h"
#include "core/WindowRegistry.h"
#include "documents/FlexExcel.h"
#include "documents/PrintEntry.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "sales/SaleLookups.h"
#include "sales/WarrantyMarks.h"
#include "sales/frmContInv.h"
#include "sales/frmInv.h"

namespace {

// A QPointer turns null by itself when the window is destroyed, so current() cannot hand out a
// dangling pointer.
QPointer<frmInvVw> g_view;

// The grid's columns (after the hidden serial FillGrid puts first).
enum Col { cSNO = 1, cCode, cName, cBatch, cSTP, cQty, cBon, cUNT, cStax, cDisc, cNet, cCost, cProfit };

// The column list must keep the order of the Col enum: the enum is used both to adjust entries
// here and to read grid cells in showHeader. A column added to one alone would shift the figures.
// A width of 0 takes a column out of sight while its values can still be read, which is how Profit
// reaches the totals.
DocumentViewConfig viewConfig() {
  DocumentViewConfig c = ViewConfigFor(documents::Describe(documents::Kind::SaleInvoice));
  c.objectName = "frmInvVw";
  c.caption = "Invoice View";
  c.section = "Invoice View";
  c.entryWindow = "frmInv";
  c.buttons = {{{"Command3", "&Pint    (F4)"}, {"Command4", "&Edit  (F9)"}, {"Command19", ""}, {"Command1", "&Exit  (F8)"}}};
  c.gridName = "DG1";
  c.upToHigher = true;
  c.skipGaps = true;
  // the columns the lines do not supply stay empty
  c.columns = {{"SNO", "SNO", 600},      {"Code", "Code", 1200},  {"Name", "Name", 4500}, {"Batch", "Batch", 1500},
               {"STP", "STP", 1005},     {"Qty", "Qty", 1005},    {"Bon", "Bon", 795},    {"''", "UNT", 0},
               {"Stax", "STax", 1005},   {"Disc", "Disc", 1005},  {"Net", "Net", 1500},   {"''", "Cost", 0},
               {"Profit", "Profit", 0},  {"''", "TP", 0},         {"''", "USR", 0},       {"''", "CompN", 0}};
  auto& cols = c.columns;
  // The enum counts grid columns, where 0 is the hidden serial, while the list starts at 0. So
  // cQty, which is 6, finds entry 5, the Qty column.
  const auto at = [&](Col col) -> ViewColumn& { return cols[size_t(col - 1)]; };
  switch (Opt().softwareStyle()) {
    case SoftwareStyle::Retail:
      at(cSTP).heading = "Retail";
      at(cQty).heading = "Box";
      at(cUNT) = {"''", "Piece", 1000};
      at(cBon).width = 0;
      break;
    case SoftwareStyle::GeneralStore:
      at(cCode).width = 2500;
      at(cName).width = 5000;
      at(cBatch).width = 0;
      at(cSTP) = {"STP", "Sale Rate", 1500};
      at(cBon).width = 0;
      break;
    default:
      at(cBon).width = 800;
      break;
  }
  return c;
}


void grey(QLineEdit* e) { e->setStyleSheet(QString("background-color: %1").arg(sales::VbColour(0xE0E0E0).name())); }

}  // namespace

// A window whose object name has been emptied counts as closed even while the object still exists.
frmInvVw* frmInvVw::current() { return g_view && !g_view->objectName().isEmpty() ? g_view.data() : nullptr; }

frmInvVw::frmInvVw(QWidget* parent) : DocumentViewWindow(viewConfig(), parent) {
  g_view = this;
  // A second name for the same button: enabling or disabling Command19 in showHeader acts on the
  // base window's Command3.
  Command19 = Command3;
  Command19->setToolTip("Export to Excel");
  Command19->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
  Text4->setToolTip(QString());

  // the header under the number and date
  const auto box = [this](const char* name) {
    QLineEdit* e = named::lineEdit(this, name);
    e->setReadOnly(true);
    return e;
  };
  Text1 = box("Text1");
  // The customer number alone among these boxes can be typed in. Leaving it looks up a name and
  // address for showing, in eventFilter; the invoice itself is not changed.
  Text1->setReadOnly(false);
  Text1->installEventFilter(this);
  Text2 = box("Text2");
  Text12 = box("Text12");
  Text7 = box("Text7");
  Text8 = box("Text8");
  Text6 = box("Text6");
  Text9 = box("Text9");
  Text3 = box("Text3");
  Text13 = box("Text13");
  Label7 = named::label(this, "Label7", "");
  auto* capSalesman = new QLabel("Salesman:", this);
  auto* capRep = new QLabel("S.Rep:", this);
  header_->addWidget(new QLabel("Ref. No", this), 0, 5);
  header_->addWidget(Text13, 0, 6);
  header_->addWidget(new QLabel("Customer:", this), 1, 0);
  header_->addWidget(Text1, 1, 1);
  header_->addWidget(Text2, 1, 2, 1, 3);
  header_->addWidget(new QLabel("Prev Balance:", this), 1, 5);
  header_->addWidget(Text3, 1, 6);
  header_->addWidget(new QLabel("Address:", this), 2, 0);
  header_->addWidget(Text12, 2, 1, 1, 4);
  header_->addWidget(new QLabel("D.Name", this), 2, 5);
  header_->addWidget(Label7, 2, 6);
  header_->addWidget(capSalesman, 3, 0);
  header_->addWidget(Text7, 3, 1);
  header_->addWidget(Text8, 3, 2, 1, 3);
  header_->addWidget(capRep, 4, 0);
  header_->addWidget(Text6, 4, 1);
  header_->addWidget(Text9, 4, 2, 1, 3);
  Text5->setMinimumWidth(210);

  // warranty marks: the note the next prints carry
  auto* w = new QHBoxLayout;
  sales::BuildWarrantyMarks(this, w, this, warranty_, markers_);
  w->addStretch(1);
  header_->addLayout(w, 0, 7, 2, 1);

  // totals under the lines
  auto* totals = new QGridLayout;
  Label4 = named::label(this, "Label4", "");
  Label5 = named::label(this, "Label5", "");
  Label6 = named::label(this, "Label6", "");
  Label2 = named::label(this, "Label2", "Total :   (Rs)");
  Label3 = named::label(this, "Label3", "0.00", 11, true);
  Label8 = named::label(this, "Label8", "Adv Tax : ( %)");
  Label8->setMinimumWidth(150);
  Label10 = named::label(this, "Label10", "0.00");
  Label9 = named::label(this, "Label9", "Grand Total", 0, true);
  Label11 = named::label(this, "Label11", "0.00", 11, true);
  totals->addWidget(Label4, 0, 0);
  totals->addWidget(Label5, 1, 0);
  totals->addWidget(Label6, 2, 0);
  totals->setColumnStretch(1, 1);
  totals->addWidget(Label2, 0, 2);
  totals->addWidget(Label3, 0, 3, Qt::AlignRight);
  totals->addWidget(Label8, 1, 2);
  totals->addWidget(Label10, 1, 3, Qt::AlignRight);
  totals->addWidget(Label9, 2, 2);
  totals->addWidget(Label11, 2, 3, Qt::AlignRight);
  // Placed by the grid's own position, so the totals stay right under the lines whatever the base
  // window puts above them.
  body_->insertLayout(body_->indexOf(MSF) + 1, totals);
  const bool profit = HasRight(SectProfitCost.SV);
  Label5->setVisible(profit);
  Label6->setVisible(profit);

  ContinuousButton = named::button(this, "Command2", "Continuous Invoices");
  buttons_->insertWidget(1, ContinuousButton);
  ContinuousButton->setEnabled(HasRight(SectInvoice.Rpt));
  connect(ContinuousButton, &QPushButton::clicked, this, &frmInvVw::OpenContinuous);

  // Two grids are easily confused here: the object named MSF is this hidden one for the export,
  // while the member MSF is the visible grid, whose object name is DG1.
  exportGrid_ = named::widget<FlexGrid>(this, "MSF");
  exportGrid_->hide();
  connect(MSF, &FlexGrid::currentCellChanged, this, [this] { showLineProfit(); });
  MSF->installEventFilter(this);

  // Load
  if (!Opt().UseSalesman())
    for (QLineEdit* e : {Text7, Text8}) grey(e);
  if (!Opt().UseMedRep())
    for (QLineEdit* e : {Text6, Text9}) grey(e);
  if (Opt().softwareStyle() == SoftwareStyle::GeneralStore)
    for (QWidget* e : std::initializer_list<QWidget*>{capRep, Text6, Text9}) e->hide();
  for (int i = 0; i < 3; ++i) markers_[size_t(i)]->setVisible(i == Opt().WarrantyNote());
  // ClearAll goes first because its Refresh brings LastDocNo up to date for the next line.
  ClearAll();
  ShowDocument(LastDocNo);  // 0 when there is none: the boxes cleared

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &frmInvVw::Timer1Tick);
  Timer1->start();
}

void frmInvVw::ClearAll() {
  for (QLineEdit* e : {Text1, Text2, Text3, Text5, Text6, Text7, Text8, Text9, Text12, Text13}) e->clear();
  Label7->clear();
  Text3->setText("0");
  Text5->setText(QLocale::c().toString(Clock::today(), QStringLiteral("dd-MMM-yyyy")));
  // Must precede the last line, which puts LastDocNo in the number box.
  Refresh();
  Text4->setText(QString::number(LastDocNo));
}

void frmInvVw::ShowRecord(qint64 no) {
  // Without this test a missing number would reach showHeader as not found, and that empties the
  // boxes.
  if (RecCount("InvM", {"InvNo = ?", {no}}) == 0) return;
  ShowDocument(no);
}

// Expects the grid to hold the lines of invoice `no` already. When the invoice is not found the
// boxes are emptied, and the totals below still run over whatever rows the grid has.
void frmInvVw::showHeader(qint64 no, bool found) {
  // the older invoice buffer of this user goes at every showing
  db::tryExec({"DELETE FROM TempInv WHERE UID = ?", {App().CurUID}});
  if (!found) {
    ClearAll();
    // ClearAll has just put the highest number in the box; the number that was asked for goes back
    // in.
    Text4->setText(QString::number(no));
  } else {
    try {
      // The left joins keep the header on screen when the customer, salesman or representative no
      // longer has a record; just the name boxes stay empty then. A missing SRID is read as 0.
      QSqlQuery h = db::exec(
          {"SELECT m.CID, c.Name, c.Address, m.SMID, s.Name, COALESCE(m.SRID, 0), r.Name, m.Txt, c.Balance, m.Dat, "
           "m.InvTime, COALESCE(m.RefNo, '0'), m.FlrRatio, m.AdvTax FROM InvM m "
           "LEFT JOIN Customer c ON c.CID = m.CID LEFT JOIN Salesman s ON s.SMID = m.SMID "
           "LEFT JOIN SRep r ON r.SRID = COALESCE(m.SRID, 0) WHERE m.InvNo = ?",
           {no}});
      if (h.next()) {
        Text1->setText(h.value(0).toString());
        Text2->setText(h.value(1).toString());
        Text12->setText(h.value(2).toString());
        Text7->setText(h.value(3).toString());
        Text8->setText(h.value(4).toString());
        Text6->setText(h.value(5).toString());
        Text9->setText(h.value(6).toString());
        Label7->setText(h.value(7).toString());
        Text3->setText(PlainFigure(ValNum(h.value(8))));
        Text5->setText(QLocale::c().toString(h.value(9).toDate(), QStringLiteral("dd-MMM-yyyy")) + "   " +
                       h.value(10).toString());
        Text13->setText(h.value(11).toString());
        Label8->setText("Adv Tax : (" + PlainFigure(ValNum(h.value(12))) + " %)");
        Label10->setText(Cents(ValNum(h.value(13))));
      }
    } catch (const db::Error&) {
      // a failed read leaves the boxes as they are
    }
  }
  // the lines: money with its two decimals at any size, the totals from the
  // stored values, never from a text rounded for showing
  for (int c : {cSTP, cStax, cDisc, cNet, cProfit}) MSF->setColumnFigures(c, 2);
  double net = 0, profit = 0;
  // Row 0 holds the headings, so a grid of one row has no lines.
  const int lines = std::max(0, MSF->rows() - 1);
  for (int r = 1; r <= lines; ++r) {
    // a figure held as a number, so that an empty one shows 0.00 too
    for (int c : {cSTP, cStax, cDisc, cNet, cProfit}) MSF->setValue(r, c, ValNum(MSF->value(r, c)));
    net += ValNum(MSF->value(r, cNet));
    profit += ValNum(MSF->value(r, cProfit));
  }
  // ClearAll does not touch the total labels, so the tax of the invoice shown before would
  // otherwise be added to the grand total.
  if (!found) Label10->setText("0.00");
  Label4->setText("Total Items : " + QString::number(lines));
  // in whole units, halves to the even unit
  Label3->setText(Cents(RoundHalfEven(net)));
  Label11->setText(Cents(Label3->text().toDouble() + Label10->text().toDouble()));
  Label5->setText("Inv                : " + Cents(profit));
  if (lines > 0) MSF->setCell(1, cSNO);
  // The grid's signal covers a move to another cell; this call also covers an empty grid, where no
  // cell is chosen and the label must lose its old figure.
  showLineProfit();
  Command19->setEnabled(lines > 0);
}

void frmInvVw::showLineProfit() {
  const int r = MSF->row();
  Label6->setText("Item             : " + (r > 0 && r < MSF->rows() ? MSF->textMatrix(r, cProfit) : QString()));
}

void frmInvVw::printDocument(qint64 no) {
  // An invoice that is not stored gives no customer and so a null type, and the balance step is
  // skipped. Where it applies, it comes before the print.
  const QVariant typ = GetValue("Customer", "Typ", {"CID = (SELECT CID FROM InvM WHERE InvNo = ?)", {no}});
  // a counter sale's balance is never walked
  if (!typ.isNull() && ValNum(typ) != 0) CustBalance(qint64(ValNum(GetValue("InvM", "CID", {"InvNo = ?", {no}}))));
  documents::PrintDocument(documents::Kind::SaleInvoice, {QStringLiteral("INV"), no, true, 2, 0, false});
}

void frmInvVw::exportDocument() {
  // the lines as stored, the profit only for a user who may see it
  const bool profit = HasRight(SectProfitCost.SV);
  // Profit is added as the last column, so the column numbers formatted below hold with and
  // without it: STP is 5, Stax 8 and Net 10.
  FillGrid(db::Query::trusted(QString("SELECT SNO, Code, Name, Batch, STP, Qty, Bon, Stax, Disc, Net") +
                                  (profit ? ", Profit" : "") + " FROM Invoice WHERE Invno = ? ORDER BY SNO",
                              {DocNo}),
           exportGrid_);
  // after FillGrid's serial: the price and amount with their two decimals,
  // the tax to at most two, each cell the stored figure
  exportGrid_->setColumnFigures(5, 2);
  exportGrid_->setColumnFigures(8, 2, FigureDigits::UpTo);
  exportGrid_->setColumnFigures(10, 2);
  FlexExcel(exportGrid_, PG);
}

QWidget* frmInvVw::openForEdit(qint64 no) {
  windows::unload(QStringLiteral("frmCustAcc"));
  QWidget* w = windows::open(QStringLiteral("frmInv"));
  frmInv* inv = frmInv::current();
  // When no sale window came up there is nothing to load the invoice into, and the result of the
  // open call goes back as it is.
  if (!inv) return w;
  inv->OpenInvoice(no);
  inv->raise();
  inv->activateWindow();
  return w;
}

// Shows the marker of the chosen note and hides the other two, then stores the choice, which the
// constructor reads back the next time the view is built. Notes run from 0 to 2; another value
// would hide the three markers.
void frmInvVw::ChooseWarranty(int note) {
  for (int i = 0; i < 3; ++i) markers_[size_t(i)]->setVisible(i == note);
  Opt().setWarrantyNote(note);
}

void frmInvVw::Timer1Tick() {
  Refresh();
  // The flag limits the painting to the first tick, about a second after the window is built.
  if (!backgroundPainted_) {
    procedures::run(QStringLiteral("TileBackground"), this);
    backgroundPainted_ = true;
  }
}

void frmInvVw::OpenContinuous() {
  // Tested here as well as on the button, so that a call from code cannot get round the report
  // right that set its state.
  if (!ContinuousButton->isEnabled()) return;
  auto* d = new frmContInv(this);
  // The window deletes itself when closed, so its pointer is not kept.
  d->setAttribute(Qt::WA_DeleteOnClose);
  d->show();
  d->raise();
}

// Handles the keys pressed in the number box. True means the key is used up; false passes it on to
// the base window's filter.
bool frmInvVw::viewKey(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // a number without an invoice is ignored
      const qint64 n = typedNumber();
      Refresh();
      ShowRecord(n);
      return true;
    }
    case Qt::Key_F4:
      PrintDocument();
      return true;
    case Qt::Key_F9:
      EditDocument();
      return true;
    case Qt::Key_F8:
      ui::CloseWindow(this);
      return true;
    case Qt::Key_Escape:
      MSF->setFocus();
      if (MSF->rows() > 1) MSF->setCell(1, 1);
      return true;
    default:
      return false;
  }
}

// Keys and warranty clicks that are handled stop here. The rest, with the loss of focus from the
// customer box, goes on to the base class, as the box itself must still see that its focus has
// gone.
bool frmInvVw::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched == Text4 && viewKey(static_cast<QKeyEvent*>(event))) return true;
  if (event->type() == QEvent::MouseButtonPress)
    for (int i = 0; i < 3; ++i)
      if (watched == warranty_[size_t(i)]) {
        ChooseWarranty(i);
        return true;
      }
  if (event->type() == QEvent::FocusOut && watched == Text1) {
    // An entry that is no customer code leaves the name box as it was, and so does a code without
    // a record.
    if (const std::optional<qint64> cid = BoxCode(Text1->text())) {
      QSqlQuery c = db::exec({"SELECT Name, Address FROM Customer WHERE CID = ?", {*cid}});
      if (c.next()) Text2->setText(c.value(0).toString() + "  " + c.value(1).toString());
    }
  }
  return DocumentViewWindow::eventFilter(watched, event);
}
