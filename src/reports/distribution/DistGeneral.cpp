// The "General" page of the distribution reports: nine statements on one
// "Report" button, each taking a condition from every criteria frame it
// shows.
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "core/DataHelpers.h"
#include "core/ReportDisplay.h"
#include "documents/ReportQuery.h"
#include "documents/ui/ReportFilters.h"
#include "documents/ui/ReportWindow.h"
#include "platform/clock.h"
#include "platform/ui/NamedWidgets.h"
#include "reports/distribution/DistPages.h"
#include "reports/distribution/GeneralLayouts.h"

namespace {

// The C locale keeps the month names English whatever the computer's settings, as in 05-Mar-2024.
QString day(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd-MMM-yyyy")); }

// A master's name in its combo item: the text after the id, trimmed.
QString nameOf(const QComboBox* c) {
  // For "12   NORTH" the first space is at 2 and the rest trims to "NORTH"; a text without a space
  // gives an empty name.
  const QString t = c->currentText().trimmed();
  const qsizetype gap = t.indexOf(QLatin1Char(' '));
  return gap < 0 ? QString() : t.mid(gap).trimmed();
}
// Text that is no number gives 0, so a condition from an empty combo still binds a value.
qint64 idOf(const QComboBox* c) { return ItemId(c->currentText().trimmed()).toLongLong(); }
// Kept as text, so an item code with letters or leading zeros is compared as it stands.
QString codeOf(const QComboBox* c) { return ItemId(c->currentText().trimmed()); }

// isHidden tells only whether the frame itself was hidden. isVisible would also be false while the
// page around it is not on screen, and the frame's condition would be lost.
bool shown(const QGroupBox* f) { return !f->isHidden(); }

}  // namespace

// Needs the two type frames to have box layouts already. The grid is kept because ShowFrames moves
// the criteria frames in it later.
void GeneralTab::BuildTypes(QGridLayout* grid, QPushButton* report) {
  grid_ = grid;
  auto* types = static_cast<QVBoxLayout*>(Frame17->layout());
  auto option = [&](const char* name, const char* caption) {
    QRadioButton* o = named::radio(Frame17, name, caption);
    // Goes in before the layout's last item, so the first six options keep their order above it;
    // the other three are added after it.
    types->insertWidget(types->count() - 1, o);
    return o;
  };
  Option18 = option("Option18", "Area Cash Ledger");
  Option19 = option("Option19", "Area/Company Sales Statement");
  Option20 = option("Option20", "Company Sales Statement");
  Option21 = option("Option21", "Customer Cash Ledger");
  Option22 = option("Option22", "Customer Sales Statement");
  Option23 = option("Option23", "Daily Sales Reports");
  auto* daily = static_cast<QVBoxLayout*>(Frame18->layout());
  Option24 = named::radio(Frame18, "Option24", "Sale");
  Option25 = named::radio(Frame18, "Option25", "Return");
  Option26 = named::radio(Frame18, "Option26", "Expenses");
  // The daily kinds sit inside the type frame: each set gets a group of its
  // own, else Qt makes the nested buttons one exclusive set and a type
  // stays checked beside the next one chosen.
  auto* kinds = new QButtonGroup(Frame18);
  for (QRadioButton* o : {Option24, Option25, Option26}) {
    daily->addWidget(o);
    kinds->addButton(o);
  }
  Option24->setChecked(true);
  // Stays disabled until the daily type is chosen for the first time.
  Frame18->setEnabled(false);
  types->addWidget(Option27 = named::radio(Frame17, "Option27", "Salesman Cash Ledger"));
  types->addWidget(Option28 = named::radio(Frame17, "Option28", "Salesman Sales Statement"));
  types->addWidget(Option29 = named::radio(Frame17, "Option29", "Item Area Customer Sale"));
  types->addStretch(1);
  // The position here is converted straight to Type, so this order must match the enum and the
  // same array in type().
  QRadioButton* order[] = {Option18, Option19, Option20, Option21, Option22, Option23, Option27, Option28, Option29};
  auto* typeGroup = new QButtonGroup(Frame17);
  for (QRadioButton* o : order) typeGroup->addButton(o);
  for (int t = 0; t < 9; ++t)
    connect(order[t], &QRadioButton::toggled, this, [this, t](bool on) {
      // A change of choice signals twice, once for the button going off; only the one going on
      // sets the frames.
      if (on) ShowFrames(Type(t));
    });
  Option18->setChecked(true);
  ShowFrames(AreaCash);
  connect(report, &QPushButton::clicked, this, [this] { ReportWindow::Run([this] { Report(); }); });
}

GeneralTab::Type GeneralTab::type() const {
  const QRadioButton* order[] = {Option18, Option19, Option20, Option21, Option22,
                                 Option23, Option27, Option28, Option29};
  for (int t = 0; t < 9; ++t)
    if (order[t]->isChecked()) return Type(t);
  return AreaCash;
}

// Decides more than the look of the page: BuildGeneralReportSql takes a condition from each frame
// that is not hidden, so showing or hiding a frame here changes the rows of the report.
void GeneralTab::ShowFrames(Type t) {
  QGroupBox* first = nullptr;
  QGroupBox* second = nullptr;
  QList<QGroupBox*> hide;
  switch (t) {
    case AreaCash: first = Frame21; hide = {Frame20, Frame22, Frame23, Frame24}; break;
    case AreaCompany: first = Frame21; second = Frame20; hide = {Frame22, Frame23, Frame24}; break;
    case CompanySales: first = Frame20; hide = {Frame21, Frame22, Frame23, Frame24}; break;
    case CustomerCash:
    case CustomerSales: first = Frame22; hide = {Frame20, Frame21, Frame23, Frame24}; break;
    case Daily: hide = {Frame20, Frame21, Frame22, Frame23, Frame24}; break;
    case SalesmanCash:
    case SalesmanSales: first = Frame23; hide = {Frame20, Frame21, Frame22, Frame24}; break;
    // Frame21 is in neither list, so it depends on the type chosen before: coming from the area
    // ledger it stays and limits the areas, coming from the company statement it stays hidden and
    // all areas count.
    case ItemArea: second = Frame24; hide = {Frame20, Frame22, Frame23}; break;  // the area as it was
  }
  // Once enabled, the daily kinds stay enabled.
  if (t == Daily) Frame18->setEnabled(true);
  for (QGroupBox* f : hide) f->hide();
  for (auto [slot, f] : {std::pair{1, first}, std::pair{2, second}}) {
    if (!f) continue;
    // The same frame can change its row: Frame20 is in row 2 for the area and company statement
    // but in row 1 for the company statement.
    grid_->removeWidget(f);
    grid_->addWidget(f, slot, 1);
    f->show();
  }
}

// Turns the chosen type and the visible frames into one statement with its bound values. Hidden
// frames contribute an empty query, which stands for no condition.
std::optional<db::Query> GeneralTab::BuildGeneralReportSql() const {
  // The plain column name suits the sources read alone; the statements with joins ask for their
  // own condition with a table name.
  const db::Query period = dates->condition("Dat");
  auto when = [](const QGroupBox* f, db::Query q) { return shown(f) ? q : db::Query(); };
  const db::Query company = when(Frame20, db::Query("cmp = ?", {idOf(Combo12)}));
  const db::Query area = when(Frame21, db::Query("AID = ?", {idOf(Combo13)}));
  const db::Query customer = when(Frame22, db::Query("CID = ?", {idOf(Combo14)}));
  const db::Query salesman = when(Frame23, db::Query("SMID = ?", {idOf(Combo15)}));
  const db::Query item = when(Frame24, db::Query("Code = ?", {codeOf(Combo16)}));
  switch (type()) {
    case AreaCash:
    case CustomerCash:
    case SalesmanCash: {
      // The three ledgers share one statement and differ in the row condition and the visible
      // party frame; the salesman's also selects the customer id.
      const Type t = type();
      documents::ReportQuery q(t == SalesmanCash
                                   ? db::Query("SELECT CustAcc.Entry, CustAcc.Dat, CustAcc.Details, CustAcc.Debit, "
                                               "CustAcc.CID FROM CustAcc INNER JOIN Customer ON Customer.CID = "
                                               "CustAcc.CID")
                                   : db::Query("SELECT CustAcc.Entry, CustAcc.Dat, CustAcc.Details, CustAcc.Debit "
                                               "FROM CustAcc INNER JOIN Customer ON Customer.CID = CustAcc.CID"));
      q.where(dates->condition("CustAcc.Dat"));
      // The area's voucher and opening rows whatever their amounts; the
      // party ledgers every row with a received amount.
      if (t == AreaCash) q.where({"CustAcc.LOC = 0"});
      else q.where({"CustAcc.Debit > 0"});
      // ShowFrames leaves just one of these three frames visible for a cash ledger, so only that
      // party's condition takes effect.
      q.where(when(Frame21, db::Query("Customer.AID = ?", {idOf(Combo13)})))
          .where(when(Frame22, db::Query("CustAcc.CID = ?", {idOf(Combo14)})))
          .where(when(Frame23, db::Query("CustAcc.SMID = ?", {idOf(Combo15)})))
          .orderBy("CustAcc.Entry, CustAcc.Dat");
      return q.query();
    }
    case AreaCompany:
    case CustomerSales:
    case SalesmanSales: {
      // Returns have columns of their own and are taken off in the net ones: sold 10, returned 2
      // at a price of 50 give SalVal 500, RetVal 100, NetQty 8 and NetSV 400.
      documents::ReportQuery q({"SELECT Name, TP, SUM(Qty) AS Qt, SUM(Bon) AS Bn, SUM(Qty * TP) AS SalVal, "
                                "SUM(Ret) AS RT, SUM(BRet) AS Brt, SUM(Ret * TP) AS RetVal, "
                                "SUM(Qty) - SUM(Ret) AS NetQty, (SUM(Qty) - SUM(Ret)) * TP AS NetSV "
                                "FROM QSandRSummary"});
      q.where(period).where(area).where(company).where(customer).where(salesman);
      // Grouping by price as well gives an item sold at two trade prices two lines, each valued at
      // its own price.
      q.groupBy("Code, Name, TP").orderBy("Name, Code");
      return q.query();
    }
    case CompanySales: {
      // Sums the movements per item; the outer levels work on these sums, because SQL cannot use
      // an alias within the select list that defines it. With a current quantity of 100, PQ 30, SQ
      // 50, RQ 5 and the rest 0, the opening is 100 - 30 + 50 - 5 = 115.
      documents::ReportQuery inner(
          {"SELECT Stock.Code, Stock.Name, Stock.TP, Stock.Qty, SUM(m.PQ) AS PQ, SUM(m.SQ) AS SQ, SUM(m.SB) AS SB, "
           "SUM(m.RQ) AS RQ, SUM(m.RB) AS RB, SUM(m.PRt) AS PRt, SUM(m.TRI) AS TRI, SUM(m.TRO) AS TRO "
           "FROM QStockTransaction m INNER JOIN Stock ON Stock.Code = m.Code"});
      // The inner join and these conditions leave only items with a matching movement row; an item
      // without one does not appear, whatever its stock.
      inner.where(dates->condition("m.Dat"))
          .where(when(Frame20, db::Query("Stock.CMP = ?", {idOf(Combo12)})))
          .groupBy("Stock.Code, Stock.Name, Stock.TP, Stock.Qty");
      // The opening is the current quantity less the period's movements.
      db::Query q("SELECT Name, OpQty1, PQ, SQ, SB, RQ, RB, SQ - RQ AS NetSQ, (SQ - RQ) * TP AS NetSVal, PRt, "
                  "TRI AS TRi, TRO, Qty, Qty * TP AS ClVal, OpQty1 * TP AS OPVal, PQ * TP AS PVal, SQ * TP AS SalV, "
                  "RQ * TP AS RetVal, PRt * TP AS PRVal, TRI * TP AS TRiVal, TRO * TP AS TRoVal FROM ("
                  "SELECT s.*, COALESCE(Qty, 0) - PQ + SQ - RQ + PRt - TRI + TRO AS OpQty1 FROM (");
      // Appending the inner query as a query, not as text, brings its bound dates and company
      // along.
      q.append(inner.query()).append(") s) t ORDER BY Name, Code");
      return q;
    }
    case Daily:
      return std::nullopt;
    case ItemArea: {
      documents::ReportQuery q({"SELECT Dat, InvNo, CID, CName, ArName, Qty, Bon, NET FROM SaleAndReturn"});
      // The area condition takes part only if its frame was still showing when this type was
      // chosen.
      q.where({"SaleType = 'S'"}).where(period).where(item).where(area).orderBy("Dat, CName");
      return q.query();
    }
  }
  return std::nullopt;
}

void GeneralTab::Report() {
  const Type t = type();
  const std::optional<db::Query> q = BuildGeneralReportSql();
  if (!q) return;
  // The default covers the three sales statements that share one query, so they share a layout
  // too.
  report::Layout r = [t] {
    switch (t) {
      case AreaCash:
      case CustomerCash:
      case SalesmanCash: return rptLedger();
      case CompanySales: return rptCompSaleState();
      case ItemArea: return rptAreaItemSale();
      default: return rptSaleStatement();
    }
  }();
  switch (t) {
    case AreaCash: r.setCaption("Label3", nameOf(Combo13)); break;
    // The ledger layout serves three types, so the customer and salesman cases replace the Label15
    // text, while the area case leaves it as the layout has it.
    case CustomerCash:
      r.setCaption("Label15", "Customer : ");
      r.setCaption("Label3", Combo14->currentText());
      break;
    case SalesmanCash:
      r.setCaption("Label15", "Salesman : ");
      r.setCaption("Label3", nameOf(Combo15));
      break;
    case AreaCompany:
      r.setCaption("Label3", nameOf(Combo13));
      r.setCaption("Label26", nameOf(Combo12));
      break;
    case CustomerSales:
    case SalesmanSales:
      // A customer is printed with the whole combo text, id included, a salesman by name only.
      r.setCaption("Label3", t == CustomerSales ? Combo14->currentText() : nameOf(Combo15));
      r.setCaption("Label15", t == CustomerSales ? "Customer  :" : "Salesman  :");
      // These two captions are emptied because the layout is shared with the area and company
      // statement, which puts the company name in Label26.
      r.setCaption("Label13", QString());
      r.setCaption("Label26", QString());
      break;
    case CompanySales: r.setCaption("Label3", nameOf(Combo12)); break;
    case ItemArea:
      r.setCaption("Label17", Combo16->currentText());
      r.setCaption("Label3", Combo13->currentText());
      break;
    case Daily: return;
  }
  r.setCaption("Label4", day(dates->from()));
  r.setCaption("Label5", day(dates->to()));
  r.setCaption("Label7", day(Clock::today()));
  ShowReport(std::move(r), *q, true, false, false);
}
