/*
 * Reads one period of sales and purchases from the database and puts it into four grids, a set of
 * total labels and a printed list. Show() is the centre: it fills the grids through FillSales()
 * and FillPurchases(), then reads the gross sums in two further queries. All of these take their
 * dates from PeriodCondition(), so grids and totals cover the same days. The chosen period and
 * layout are not stored; period() and summary() read them from the radio buttons on each call.
 * Report() writes its own SQL and prints through the layout of rptDsale(). The constructor must
 * create all labels before its closing call of Show(), which writes to them.
 */
#include "reports/sale/DSale.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/DataHelpers.h"
#include "core/ReportDisplay.h"
#include "core/Rights.h"
#include "documents/ReportQuery.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/db/dialect.h"
#include "platform/db/statement.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "reports/sale/SaleReportLayouts.h"

namespace {

// Steps back by the days already gone: on the 17th it adds 1 - 17 = -16 days and lands on the 1st;
// on the 1st it adds 0.
QDate firstOfMonth(const QDate& d) { return d.addDays(1 - d.day()); }

// Names of the label array Label2(i).
QString lineName(int i) { return QStringLiteral("Label2(%1)").arg(i); }

// Sums of one grid's rows: net and profit.
struct Sums {
  double net = 0, profit = 0;
};

// Fills a grid of the window with its column widths; the name column reads
// from the left.
void Fill(const db::Query& query, FlexGrid* grid, bool summary) {
  // The grid must be filled first, because the widths and alignments below are set on the columns
  // and rows it then has.
  FillGrid(query, grid);
  static const std::vector<int> sumWidths = {1200, 800, 7800, 1000, 1500, 1500};
  static const std::vector<int> detWidths = {1000, 1000, 1200, 6500, 1000, 1500, 1500};
  const std::vector<int>& w = summary ? sumWidths : detWidths;
  // The query's first column stands in grid column 1, so width c goes to column c + 1. The second
  // test stops at the grid's last column when it has fewer columns than there are widths.
  for (int c = 0; c < int(w.size()) && c + 1 < grid->cols(); ++c) grid->setColWidth(c + 1, w[size_t(c)]);
  // These positions follow the SELECT lists of FillSales() and FillPurchases(): the summary has
  // date, id, name, the detail has number, date, code, name. A column added before the name shifts
  // them.
  const int name = summary ? 3 : 4;
  for (int r = 1; r < grid->rows(); ++r) grid->setCellAlignment(r, name, Qt::AlignLeft | Qt::AlignVCenter);
}

// The last two columns, both to the cent, and the view they come from:
// "<amount> AS <name>, <net> AS Net FROM <view>".
QString amountAndNet(const QString& amount, const QString& name, const QString& net, const QString& view) {
  // With "SUM(Profit)", "Profit", "SUM(NET)" and "SaleAndReturn" this gives the rounded sum AS
  // Profit, the rounded sum AS Net, then FROM SaleAndReturn. It closes the SELECT list, so callers
  // put their other columns in front and end them with a comma.
  return db::dialect::roundFigure(amount, 2) + " AS " + name + ", " + db::dialect::roundFigure(net, 2) +
         " AS Net FROM " + view;
}

}  // namespace

// Builds the criteria bar and the five tabs, connects the signals, then sets the opening state and
// loads today's figures. Today and Summary are checked at creation, so the first Show() already
// finds a valid choice in both groups.
DSale::DSale(QWidget* parent) : ReportWindow(kName, QStringLiteral(" "), parent) {
  auto* top = new QWidget(this);
  auto* th = new QHBoxLayout(top);
  Label3 = named::label(top, "Label3", QString(), 12, true);
  auto* criteria = new QGroupBox(QStringLiteral("Criteria"), top);
  auto* cg = new QGridLayout(criteria);
  const char* periodNames[] = {"Option1(0)", "Option1(1)", "Option1(2)"};
  const char* periodCaptions[] = {"&Today", "This &Month", "&Date wise"};
  for (int i = 0; i < 3; ++i) {
    periods_[i] = named::radio(criteria, periodNames[i], periodCaptions[i], i == 0);
    cg->addWidget(periods_[i], 0, i);
  }
  DTP1 = named::widget<QDateEdit>(criteria, "DTP1");
  DtP2 = named::widget<QDateEdit>(criteria, "DtP2");
  for (QDateEdit* d : {DTP1, DtP2}) {
    d->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    d->setCalendarPopup(true);
  }
  cg->addWidget(new QLabel(QStringLiteral("From"), criteria), 1, 0);
  cg->addWidget(DTP1, 1, 1);
  cg->addWidget(new QLabel(QStringLiteral("To"), criteria), 1, 2);
  cg->addWidget(DtP2, 1, 3);
  layouts_[0] = named::radio(criteria, "Option2(0)", "Summary", true);
  layouts_[1] = named::radio(criteria, "Option2(1)", "Detail Report");
  // The period and the layout are two choices of their own.
  for (QRadioButton* const* options : {periods_, layouts_}) {
    // Qt treats radio buttons under one parent as a single exclusive set. Without a group for each
    // array, choosing "Detail Report" would uncheck the period. The arrays arrive here as plain
    // pointers without their length, so the pointer comparison below picks 3 or 2.
    auto* group = new QButtonGroup(criteria);
    for (int i = 0; i < (options == periods_ ? 3 : 2); ++i) group->addButton(options[i]);
  }
  cg->addWidget(layouts_[0], 2, 0);
  cg->addWidget(layouts_[1], 2, 1);
  QPushButton* show = named::button(criteria, "Command1", "Sho&w");
  cg->addWidget(show, 2, 3);
  cg->addWidget(new QLabel(QStringLiteral("Double Click the Table to make bold"), criteria), 3, 0, 1, 4);
  QPushButton* exitButton = named::button(top, "Command3", "E&xit");
  th->addWidget(Label3);
  th->addWidget(criteria, 1);
  th->addWidget(exitButton, 0, Qt::AlignBottom);
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, top);

  const auto grid = [](QWidget* page, const char* name) { return named::widget<FlexGrid>(page, name); };
  // Creates the label Label2(i) and keeps it in lines_[i], where line(i) finds it later. The
  // indexes in use have gaps, such as 6 to 10, and those slots stay null, so an index must be
  // created here before Show() or the constructor's end uses it.
  const auto totalLine = [this](QWidget* page, int i, const QString& text = QString()) {
    lines_[i] = named::label(page, lineName(i).toLatin1().constData(), text, 0, true);
    return lines_[i];
  };

  auto* sale = new ReportTab(QStringLiteral("&Sale"));
  DG = grid(sale, "DG");
  QPushButton* report = named::button(sale, "Command2", "&Report");
  Label9 = named::label(sale, "Label9", QStringLiteral("Hide"), 0, true);
  Label9->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so its mouse events are routed through eventFilter() of this
  // window.
  Label9->installEventFilter(this);
  auto* sv = new QGridLayout(sale);
  sv->addWidget(DG, 0, 0, 1, 4);
  sv->addWidget(report, 1, 0);
  sv->addWidget(totalLine(sale, 0), 1, 1);
  sv->addWidget(totalLine(sale, 1), 1, 2);
  sv->addWidget(Label9, 1, 3);
  addTab(sale);

  auto* ret = new ReportTab(QStringLiteral("Sale Retur&n"));
  GdRet = grid(ret, "GdRet");
  auto* rv = new QGridLayout(ret);
  rv->addWidget(GdRet, 0, 0, 1, 2);
  rv->addWidget(totalLine(ret, 2), 1, 0);
  rv->addWidget(totalLine(ret, 3), 1, 1);
  addTab(ret);

  auto* purch = new ReportTab(QStringLiteral("Purc&hase"));
  MSP = grid(purch, "MSP");
  LblPurch = named::label(purch, "LblPurch", QString(), 0, true);
  auto* pv = new QVBoxLayout(purch);
  pv->addWidget(MSP, 1);
  pv->addWidget(LblPurch);
  addTab(purch);

  auto* pret = new ReportTab(QStringLiteral("Purchase Return"));
  MSPR = grid(pret, "MSPR");
  Label10 = named::label(pret, "Label10", QString(), 0, true);
  auto* prv = new QVBoxLayout(pret);
  prv->addWidget(MSPR, 1);
  prv->addWidget(Label10);
  addTab(pret);

  auto* sum = new ReportTab(QStringLiteral("S&ummary"));
  auto* sg = new QGridLayout(sum);
  auto* saleBlock = new QGroupBox(QStringLiteral("Sale Report"), sum);
  auto* sb = new QGridLayout(saleBlock);
  sb->addWidget(new QLabel(QStringLiteral("Sale"), saleBlock), 0, 1);
  sb->addWidget(new QLabel(QStringLiteral("Profit"), saleBlock), 0, 2);
  const char* rowsCaptions[] = {"Gross", "Return", "Net"};
  // Each row holds the index of its amount label, then of its profit label: the Return row is
  // Label2(12) and Label2(13). Show() writes to the same indexes, so both places must change
  // together.
  const int saleLines[3][2] = {{4, 5}, {12, 13}, {14, 15}};
  for (int r = 0; r < 3; ++r) {
    sb->addWidget(new QLabel(QString::fromLatin1(rowsCaptions[r]), saleBlock), r + 1, 0);
    sb->addWidget(totalLine(saleBlock, saleLines[r][0]), r + 1, 1);
    sb->addWidget(totalLine(saleBlock, saleLines[r][1]), r + 1, 2);
  }
  auto* purchBlock = new QGroupBox(QStringLiteral("Purchase Report"), sum);
  auto* pb = new QGridLayout(purchBlock);
  pb->addWidget(new QLabel(QStringLiteral("Purchase"), purchBlock), 0, 1);
  // Label2(11) takes the gross purchase, 21 the return and 24 their net, in the order of the row
  // captions.
  const int purchLines[3] = {11, 21, 24};
  for (int r = 0; r < 3; ++r) {
    pb->addWidget(new QLabel(QString::fromLatin1(rowsCaptions[r]), purchBlock), r + 1, 0);
    pb->addWidget(totalLine(purchBlock, purchLines[r]), r + 1, 1);
  }
  sg->addWidget(saleBlock, 0, 0);
  sg->addWidget(purchBlock, 0, 1);
  sg->setRowStretch(1, 1);
  addTab(sum);

  connect(show, &QPushButton::clicked, this, [this] { Show(); });
  connect(report, &QPushButton::clicked, this, [this] { ReportWindow::Run([this] { Report(); }); });
  connect(exitButton, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
  for (QRadioButton* p : periods_)
    connect(p, &QRadioButton::clicked, this, [this] {
      // The date boxes are needed just for the date-wise choice. Editing a date does not reload by
      // itself; the user presses Show or clicks an option again.
      const bool dates = period() == DateWise;
      DTP1->setVisible(dates);
      DtP2->setVisible(dates);
      Show();
    });
  for (QRadioButton* l : layouts_) connect(l, &QRadioButton::clicked, this, [this] { Show(); });
  connect(DG, &FlexGrid::cellClicked, this, [this] { ToggleBold(DG); });
  connect(MSP, &FlexGrid::cellDoubleClicked, this, [this] { ToggleBold(MSP); });
  connect(MSPR, &FlexGrid::cellDoubleClicked, this, [this] { ToggleBold(MSPR); });

  // Opening
  const QDate today = Clock::today();
  // The dates are filled even while hidden, so that a switch to "Date wise" starts with the month
  // so far instead of the widget's default dates.
  DTP1->setDate(firstOfMonth(today));
  DtP2->setDate(today);
  DTP1->setVisible(false);
  DtP2->setVisible(false);
  Label3->setText(QLocale::c().toString(today, QStringLiteral("MMMM dd, yyyy")));
  const bool profit = HasRight(SectProfitCost.SV);
  // These five indexes are the profit labels: 1 and 3 under the grids, 5, 13 and 15 on the summary
  // tab. A new profit label has to join this list, or it is shown to users without the right.
  for (int i : {1, 3, 5, 13, 15}) lines_[i]->setVisible(profit);
  Show();
  resize(1100, 640);
}

// Today is the fallback when neither of the other two buttons is checked, so a value is returned
// in every state.
DSale::Period DSale::period() const {
  return periods_[1]->isChecked() ? ThisMonth : periods_[2]->isChecked() ? DateWise : Today;
}
bool DSale::summary() const { return layouts_[0]->isChecked(); }
QLabel* DSale::line(int index) const { return lines_[index]; }

// The dates are bound as parameters and both ends are included. For "This Month" the range stops
// at today: on the 17th it runs from the 1st to the 17th. A date-wise range whose start lies after
// its end matches no rows.
db::Query DSale::PeriodCondition() const {
  const QDate today = Clock::today();
  switch (period()) {
    case Today:
      return {"Dat = ?", {today}};
    case ThisMonth:
      return {"Dat >= ? AND Dat <= ?", {firstOfMonth(today), today}};
    case DateWise:
      break;
  }
  return {"Dat >= ? AND Dat <= ?", {DTP1->date(), DtP2->date()}};
}

// Fills one grid with the rows of one sale type; the type arrives as a ready SQL condition and is
// joined with the period. In the summary the lines of a document are added up: two lines of
// invoice 7 with NET 100 and 50 become one row of 150. In the detail each line keeps its own row.
void DSale::FillSales(FlexGrid* grid, db::Sql type) {
  documents::ReportQuery q(db::Query::trusted(
      summary() ? "SELECT Dat, CID, txt AS CName, InvNo, " +
                      amountAndNet("SUM(Profit)", "Profit", "SUM(NET)", "SaleAndReturn")
                : "SELECT InvNo, Dat, Code, Name, Qty, " + amountAndNet("Profit", "Profit", "NET", "SaleAndReturn")));
  q.where(type).where(PeriodCondition());
  db::Query text = q.query();
  // GROUP BY and ORDER BY have to follow the WHERE conditions, so they are appended after both
  // where() calls have been turned into text. In the summary, the plain columns of the SELECT list
  // must all appear in the GROUP BY.
  text.append(summary() ? db::Sql(" GROUP BY InvNo, txt, CID, Dat ORDER BY InvNo, Dat") : db::Sql(" ORDER BY InvNo, Dat"));
  Fill(text, grid, summary());
  // Profit is shown only to those allowed to see it.
  if (!HasRight(SectProfitCost.SV)) grid->setColWidth(summary() ? 5 : 6, 0);
}

// Works like FillSales() on the purchase view. The column named TP carries an amount, not a price:
// quantity 4 at a TP of 25 shows 100. No rights check is made here, as these rows hold no profit.
void DSale::FillPurchases(FlexGrid* grid, db::Sql categ) {
  documents::ReportQuery q(db::Query::trusted(
      summary() ? "SELECT Dat, SID, SName, CRD, " + amountAndNet("SUM(Qty * TP)", "TP", "SUM(Net)", "StockPurchase")
                : "SELECT CRD, Dat, Code, Name, Qty, " + amountAndNet("Qty * TP", "TP", "Net", "StockPurchase")));
  q.where(categ).where(PeriodCondition());
  db::Query text = q.query();
  text.append(summary() ? db::Sql(" GROUP BY CRD, SName, SID, Dat ORDER BY CRD, Dat") : db::Sql(" ORDER BY CRD, Dat"));
  Fill(text, grid, summary());
}

// Runs all the reads anew for the options as they stand now, so it can be called after any change
// of them. The layout affects the grids alone; the totals are the same for summary and detail.
void DSale::Show() {
  FillSales(DG, "SaleType = 'S'");
  FillSales(GdRet, "SaleType = 'R'");
  FillPurchases(MSP, "categ = 1");
  FillPurchases(MSPR, "categ = 2");
  // One read for the four gross figures of each side.
  Sums sale, ret, purch, pret;
  try {
    // The CASE expressions split the types within one pass over the period: rows S 100, S 50 and R
    // -20 give a sale net of 150 and a return net of -20. For a period without rows SUM yields
    // null, which is why the values pass through ValNum().
    db::Statement s(documents::ReportQuery(
                        {"SELECT SUM(CASE WHEN SaleType = 'S' THEN NET ELSE 0 END), "
                         "SUM(CASE WHEN SaleType = 'S' THEN Profit ELSE 0 END), "
                         "SUM(CASE WHEN SaleType = 'R' THEN NET ELSE 0 END), "
                         "SUM(CASE WHEN SaleType = 'R' THEN Profit ELSE 0 END) FROM SaleAndReturn"})
                        .where(PeriodCondition())
                        .query());
    if (s.next()) {
      sale = {ValNum(s.value(0)), ValNum(s.value(1))};
      ret = {ValNum(s.value(2)), ValNum(s.value(3))};
    }
    // If this second read fails, the sale and return figures above are already stored and are
    // still shown; just the purchase figures stay at 0.
    db::Statement p(documents::ReportQuery({"SELECT SUM(CASE WHEN categ = 1 THEN Net ELSE 0 END), "
                                            "SUM(CASE WHEN categ = 2 THEN Net ELSE 0 END) FROM StockPurchase"})
                        .where(PeriodCondition())
                        .query());
    if (p.next()) {
      purch.net = ValNum(p.value(0));
      pret.net = ValNum(p.value(1));
    }
  } catch (const db::Error&) {
    // nothing is reported: the totals stay at 0
  }
  line(0)->setText("Gross Slae :     " + WholeUnits(sale.net));
  line(1)->setText("Gross Profit : :     " + WholeUnits(sale.profit));
  line(4)->setText(PlainFigure(sale.net));
  line(5)->setText(PlainFigure(sale.profit));
  line(2)->setText("Gross Sale Return :     " + WholeUnits(ret.net));
  line(3)->setText("Gross Profit Return :     " + WholeUnits(ret.profit));
  line(12)->setText(PlainFigure(ret.net));
  line(13)->setText(PlainFigure(ret.profit));
  // The nets are plain additions, so a return lowers them when its rows carry negative amounts:
  // 150 and -20 give 130. The same holds for the profit and purchase nets below.
  line(14)->setText(PlainFigure(sale.net + ret.net));
  line(15)->setText(PlainFigure(sale.profit + ret.profit));
  LblPurch->setText("Gross Purchase :     " + WholeUnits(purch.net));
  line(11)->setText(PlainFigure(purch.net));
  Label10->setText("Gross Purchase Return:  " + WholeUnits(pret.net));
  line(21)->setText(PlainFigure(pret.net));
  line(24)->setText(PlainFigure(purch.net + pret.net));
}

// Prints one row per invoice, whatever layout is chosen on screen. Sales and returns are read
// together, without a type condition. The selected columns stand in the order of the columns in
// rptDsale(), so the two must be changed together.
void DSale::Report() {
  const QDate today = Clock::today();
  report::Layout r = rptDsale();
  db::Query q;
  switch (period()) {
    case Today:
      r.setCaption("Label1", "Today :" + QLocale::c().toString(today, QStringLiteral("dd-MMM-yyyy")));
      q = {"SELECT Dat, CID, txt AS CName, InvNo, SUM(NET) AS Total FROM SaleAndReturn WHERE Dat = ? "
           "GROUP BY Dat, CID, txt, InvNo ORDER BY InvNo",
           {today}};
      break;
    case ThisMonth:
      // the whole calendar month, days after today included
      r.setCaption("Label1", "This Month : " + QLocale::c().toString(today, QStringLiteral("MMM-yyyy")));
      // The last day is found by going to the 1st, one month ahead and one day back: from 17 April
      // to 1 April, 1 May and 30 April. This suits months of every length.
      q = {"SELECT Dat, CID, txt AS CName, InvNo, SUM(NET) AS Total FROM SaleAndReturn WHERE Dat >= ? AND Dat <= ? "
           "GROUP BY Dat, CID, txt, InvNo ORDER BY InvNo",
           {firstOfMonth(today), firstOfMonth(today).addMonths(1).addDays(-1)}};
      break;
    case DateWise:
      r.setCaption("Label1", "From : " + DTP1->date().toString(QStringLiteral("dd/MM/yyyy")) + "  To : " +
                                 DtP2->date().toString(QStringLiteral("dd/MM/yyyy")));
      q = {"SELECT Dat, CID, txt AS CName, InvNo, SUM(NET) AS Total FROM SaleAndReturn WHERE Dat >= ? AND Dat <= ? "
           "GROUP BY Dat, CID, txt, InvNo, SaleType ORDER BY InvNo",
           {DTP1->date(), DtP2->date()}};
      break;
  }
  // Captions and header must be set before the next call, which moves the layout away; r must not
  // be used after it.
  SetReportHeader(r);
  ShowReport(std::move(r), q, false);
}

// Flips the weight for the whole grid, not for the clicked cell, and a second call restores it.
// The state lives in the grid's own font, so each grid keeps its own.
void DSale::ToggleBold(FlexGrid* grid) {
  QFont f = grid->font();
  f.setBold(!f.bold());
  grid->setFont(f);
}

// Switches the gross sale line and the gross return line, which sit on two different tabs, with
// one click on Label9. The profit lines are left out, so their visibility still follows the user's
// right. Returning true ends the handling of that release; other events go on to the base class.
bool DSale::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label9 && event->type() == QEvent::MouseButtonRelease) {
    grossShown_ = !grossShown_;
    line(0)->setVisible(grossShown_);
    line(2)->setVisible(grossShown_);
    Label9->setText(grossShown_ ? QStringLiteral("Hide") : QStringLiteral("Show"));
    return true;
  }
  return ReportWindow::eventFilter(watched, event);
}
