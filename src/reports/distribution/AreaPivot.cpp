/*
 * Turns sale and sale-return lines into one row per item with a quantity and bonus column pair per
 * area, then prints that table ten areas at a time. Generate fills AreaSale1, RT and Arsale in
 * that order, each from the one before, and PrintList later reads the stored rows back without
 * touching the sale documents. An area is known in Arsale only by its position in the sorted
 * result of areas(), so RT and Arsale must come from the same generation. Rows carry the computer
 * name in CompN, which keeps each computer's pivot apart. The AreaPivot class ties these steps to
 * the controls of the tab.
 */
#include "reports/distribution/AreaPivot.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>
#include <vector>

#include "core/AppState.h"
#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/ReportDisplay.h"
#include "platform/db/database.h"
#include "platform/db/rows.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "reports/distribution/StockSaleTab.h"
#include "platform/numbers.h"

namespace areapivot {
namespace {

QString pc() { return App().LocalPCName; }

// The result goes into SQL text as a column name, so it has to stay one of these fixed words. A
// basis other than Sale or Cost prices at TP.
QString priceColumn(unitwise::Price p) {
  return p == unitwise::Price::Sale ? "STP" : p == unitwise::Price::Cost ? "Cost" : "TP";
}

// The areas of this computer's pivot, by short name (in upper case, which
// is how they print and how they are told apart).
QStringList areas() {
  QStringList out;
  db::Statement r({"SELECT DISTINCT Area FROM RT WHERE CompN = ?", {pc()}});
  while (r.next()) {
    const QString a = r.value(0).toString().toUpper();
    // DISTINCT may still return spellings that differ only in case, so names are compared again
    // after upper-casing: "North" and "NORTH" become one area.
    if (!out.contains(a)) out << a;
  }
  // The sorted position is the area's number: the first name owns columns A1 and B1. Generate and
  // PrintList both rely on this order, so changing it would put headings over the wrong figures of
  // a pivot already stored.
  std::sort(out.begin(), out.end());
  return out;
}

// Division rounded up: 23 areas give (23 + 9) / 10 = 3 lists, 20 give 2 and none gives 0.
int listsOf(qsizetype areaCount) { return int((areaCount + kAreasPerList - 1) / kAreasPerList); }

// The criteria on the document (its date) and the customer's area.
void headConditions(db::Query& q, const Criteria& c) {
  // Both ends of the period count. The aliases h and a must exist in the statement being extended,
  // and it must already have a WHERE, as each condition starts with AND.
  if (c.base.byDate) q.append(" AND h.Dat >= ? AND h.Dat <= ?", {c.base.from, c.base.to});
  if (c.region) q.append(" AND a.RID = ?", {*c.region});
}

// The criteria on the line's item.
void itemConditions(db::Query& q, const Criteria& c) {
  const unitwise::Criteria& b = c.base;
  if (b.company) q.append(" AND s.CMP = ?", {*b.company});
  if (b.byGroup) q.append(" AND s.GRP >= ? AND s.GRP <= ?", {b.groupFrom, b.groupTo});
}

// How many areas (by short name, in upper case) the lines of the criteria
// fall in: the documents are counted by their customer's area, each with
// the first line that would be read, not with all of its lines.
qint64 areaCount(const Criteria& c) {
  db::Query q = db::Query::trusted("SELECT COUNT(DISTINCT UPPER(Area)) FROM (");
  for (const bool returns : {false, true}) {
    if (returns) q.appendTrusted(" UNION ALL ");
    // The joins repeat those of BuildAreaSaleSql, so a line dropped there for want of a customer,
    // area, region, item or company is not counted here either. Change both together, or the limit
    // is tested against a different set of areas.
    q.appendTrusted(QString("SELECT COALESCE(a.ShortName, '') AS Area FROM %2 h INNER JOIN Customer cu "
                            "ON cu.CID = h.CID INNER JOIN Area a ON a.AID = cu.AID INNER JOIN Regn rg "
                            "ON rg.RID = a.RID WHERE EXISTS (SELECT 1 FROM %1 l INNER JOIN Stock s "
                            "ON s.Code = l.Code INNER JOIN Company co ON co.ID = s.CMP WHERE l.Invno = h.InvNo")
                        .arg(returns ? "InvoiceR" : "Invoice", returns ? "InvR" : "InvM"));
    // Item conditions go in before the bracket closes because they name s, which exists only
    // inside the subquery. The head conditions name h and a and belong outside it.
    itemConditions(q, c);
    q.appendTrusted(")");
    headConditions(q, c);
  }
  q.appendTrusted(") x");
  db::Statement r(q);
  return r.next() ? r.value(0).toLongLong() : 0;
}

}  // namespace

// WHERE 1 = 1 lets the optional conditions all begin with AND. The joins are inner, so a line
// without a matching customer, area, region, item or company does not appear. STP comes from the
// line itself, while Cost and TP are the item's present ones.
db::Query BuildAreaSaleSql(const Criteria& c, bool returns) {
  const QString l = returns ? "InvoiceR" : "Invoice", h = returns ? "InvR" : "InvM";
  db::Query q = db::Query::trusted(
      QString("SELECT COALESCE(a.ShortName, '') AS Area, l.Code, s.Name, COALESCE(l.Qty, 0) AS Qty, "
              "COALESCE(l.Bon, 0) AS Bon, co.Name AS CompName, h.InvNo, s.Cost, s.TP, l.STP, rg.RID, "
              "rg.Name AS RegionName FROM %1 l INNER JOIN %2 h ON h.InvNo = l.Invno "
              "INNER JOIN Customer cu ON cu.CID = h.CID INNER JOIN Area a ON a.AID = cu.AID "
              "INNER JOIN Regn rg ON rg.RID = a.RID INNER JOIN Stock s ON s.Code = l.Code "
              "INNER JOIN Company co ON co.ID = s.CMP WHERE 1 = 1")
          .arg(l, h));
  headConditions(q, c);
  itemConditions(q, c);
  return q;
}

Headings HeadingsOf(const unitwise::Criteria& c) {
  Headings h;
  if (c.company) h.company = "Company : " + c.companyText;
  const auto day = [](const QDate& d) { return d.toString(QStringLiteral("dd/MMM/yyyy")); };
  if (c.byDate) h.date = "From Date : " + day(c.from) + "   To : " + day(c.to);
  if (c.byGroup) h.group = "Group : " + c.groupFrom + "  To " + c.groupTo;
  return h;
}

Outcome Generate(const Criteria& c) {
  const db::Query sales = BuildAreaSaleSql(c, false), returns = BuildAreaSaleSql(c, true);
  // Tested before the first DELETE, so a refusal leaves the former pivot as it was.
  if (areaCount(c) > kMaxAreas) return Outcome::TooManyAreas;
  db::Transaction t;
  for (const char* table : {"AreaSale1", "RT", "Arsale"})
    db::exec(db::Query::trusted(QString("DELETE FROM %1 WHERE CompN = ?").arg(table), {pc()}));
  // The lines in document order, sales first; SNO counts on over both.
  qint64 written = 0;
  // The returns continue the numbering: after 120 sale lines the first return gets SNO 121.
  for (const bool ret : {false, true}) {
    // Sales fill QTy and Bon with zeros in Ret and BRet, returns the other way round, so the next
    // step can net them by subtraction. The two values bound here stand before the ones the
    // appended subquery brings, matching the order of the placeholders.
    db::Query ins = db::Query::trusted(
        QString("INSERT INTO AreaSale1 (SNO, Area, Code, Name, QTy, Bon, Ret, BRet, Cost, TP, STP, CompN) "
                "SELECT ? + ROW_NUMBER() OVER (ORDER BY InvNo), Area, Code, Name, %1, Cost, TP, STP, ? FROM (")
            .arg(ret ? "0, 0, Qty, Bon" : "Qty, Bon, 0, 0"),
        {written, pc()});
    ins.append(ret ? returns : sales);
    ins.appendTrusted(") x");
    // A negative row count is taken as 0, so it can't pull the numbering back.
    written += std::max(0, db::exec(ins).numRowsAffected());
  }
  if (written == 0) {
    // Committing here keeps the deletes: a generation that finds no lines leaves this computer
    // with no pivot, not with the former one.
    t.commit();
    return Outcome::NoLines;
  }
  // Nets returns against sales per area and item: 10 sold and 3 returned give NetQty 7. The
  // computer name is bound twice, first as the stamp on the new rows and then as the filter on
  // AreaSale1.
  db::exec({"INSERT INTO RT (SNO, Area, ICode, IName, NetQty, NetBon, Cost, TP, STP, CompN) "
            "SELECT ROW_NUMBER() OVER (ORDER BY Area, Code), Area, Code, Name, SUM(QTy - Ret), SUM(Bon - BRet), "
            "SUM((QTy - Ret) * Cost), SUM((QTy - Ret) * TP), SUM((QTy - Ret) * STP), ? FROM AreaSale1 "
            "WHERE CompN = ? GROUP BY Area, Code, Name",
            {pc(), pc()}});
  // The heading lines are stored with the pivot, in CrtA of the rows numbered 1 to 3, so a later
  // print shows the criteria the figures were made with and not what the boxes say by then.
  const Headings h = HeadingsOf(c.base);
  const QString lines[] = {h.company, h.date, h.group};
  for (int i = 0; i < 3; ++i)
    db::exec({"UPDATE RT SET CrtA = ? WHERE CompN = ? AND SNO = ?", {lines[i], pc(), i + 1}});

  // One grouped read of the pivot, turned here: items by code, areas by
  // short name.
  struct Item {
    QString code, name;
    double tp = 0, stp = 0, cost = 0;
    QMap<int, std::pair<double, double>> cells;  // area number -> net quantity, net bonus
  };
  // Has to be read after RT is filled, because areas() takes its names from there.
  const QStringList areaNames = areas();
  QMap<QString, Item> items;  // by code in upper case: codes compare without case
  {
    // RT holds one row per area and item already.
    db::Statement r({"SELECT r.Area, r.ICode, r.IName, r.NetQty, r.NetBon, s.TP, s.STP, s.Cost FROM RT r "
                     "LEFT JOIN Stock s ON s.Code = r.ICode WHERE r.CompN = ?",
                     {pc()}});
    while (r.next()) {
      const QString code = r.value(1).toString();
      // A new key starts with an empty code and no cells, which is how the test below recognises
      // an item's first row. An item missing from Stock still gets a row through the LEFT JOIN,
      // with prices of 0.
      Item& it = items[code.toUpper()];
      if (it.code.isEmpty()) {
        it.code = code;
        it.name = r.value(2).toString();
        it.tp = r.value(5).toDouble();
        it.stp = r.value(6).toDouble();
        it.cost = r.value(7).toDouble();
      }
      // The name is upper-cased as in areas() so that it is found, and the index is raised by one
      // because area numbers start at 1. Figures are added, not assigned, since spellings
      // differing in case share a cell.
      auto& cell = it.cells[int(areaNames.indexOf(r.value(0).toString().toUpper())) + 1];
      cell.first += r.value(3).toDouble();
      cell.second += r.value(4).toDouble();
    }
  }
  const int n = int(areaNames.size());
  QStringList cols = {"Code", "Name"};
  // Two areas give A1, B1, A2, B2. The values below must be pushed in exactly this order.
  for (int k = 1; k <= n; ++k) cols << QString("A%1").arg(k) << QString("B%1").arg(k);
  cols << "TPTotal" << "STPTotal" << "costTotal" << "TP" << "STP" << "Cost" << "CompN";
  std::vector<QVariantList> rows;
  rows.reserve(size_t(items.size()));
  for (const Item& it : items) {
    QVariantList v = {it.code, it.name};
    double total = 0;
    for (int k = 1; k <= n; ++k) {
      // An area where the item had no lines yields 0 and 0, so each row has as many values as
      // there are columns.
      const auto cell = it.cells.value(k, {0.0, 0.0});
      v << cell.first << cell.second;
      total += cell.first;
    }
    // The totals take the net quantity over all areas at the item's present prices: 7 in one area
    // and 5 in another at TP 10 give a TPTotal of 120.
    v << it.tp * total << it.stp * total << it.cost * total << it.tp << it.stp << it.cost << pc();
    rows.push_back(std::move(v));
  }
  db::insertRows(QStringLiteral("Arsale"), cols, rows);
  t.commit();
  return Outcome::Done;
}

int ListCount() {
  if (!HasRecords({"SELECT 1 FROM Arsale WHERE CompN = ?", {pc()}})) return 0;
  return listsOf(areas().size());
}

ListReport PrintList(int k, unitwise::Price basis, bool soldOnly, const QString& regionText) {
  const QStringList names = areas();
  // List 2 starts at area 11 and covers areas 11 to 20.
  const int first = (k - 1) * kAreasPerList + 1;
  QStringList listSum;
  // All ten columns are summed even when the last list has fewer areas. Generate writes no value
  // to columns beyond its last area, and COALESCE keeps an empty one from making the whole sum
  // null.
  for (int a = first; a < first + kAreasPerList; ++a) listSum << QString("COALESCE(A%1, 0)").arg(a);
  const QString sum = "(" + listSum.join(" + ") + ")";
  // These three columns hold the totals of one list at a time and are overwritten for the next.
  // The returned query reads them, so it must run before PrintList is called for another list.
  db::exec(db::Query::trusted(QString("UPDATE Arsale SET TPTotalP = %1 * TP, STPTotalP = %1 * STP, "
                                      "costTotalP = %1 * Cost WHERE CompN = ?")
                                  .arg(sum),
                              {pc()}));

  ListReport out{rptAreaSale1(), {}};
  report::Layout& r = out.layout;
  QString crta[3];
  {
    db::Statement h({"SELECT SNO, CrtA FROM RT WHERE CompN = ? AND SNO <= 3", {pc()}});
    while (h.next())
      if (const int sno = h.value(0).toInt(); sno >= 1 && sno <= 3) crta[sno - 1] = h.value(1).toString();
  }
  r.setCaption("Label41", "Region : " + regionText + ", " + crta[0]);
  r.setCaption("Label34", crta[1] + ", " + crta[2]);
  r.setCaption("Label37", "List " + QString::number(k));

  const QString price = priceColumn(basis);
  QStringList footer, select = {"Code", "Name"};
  for (int i = 0; i < kAreasPerList; ++i) {
    const int a = first + i;
    footer << QString("SUM(COALESCE(A%1, 0) * %2)").arg(a).arg(price);
    select << QString("A%1").arg(a) << QString("B%1").arg(a);
  }
  db::Statement totals(db::Query::trusted("SELECT " + footer.join(", ") + " FROM Arsale WHERE CompN = ?", {pc()}));
  // An aggregate without GROUP BY gives exactly one row, so the result is not tested.
  totals.next();
  for (int i = 0; i < kAreasPerList; ++i) {
    const int a = first + i;
    // Places past the last area print blank instead of 0: with 23 areas, list 3 shows three names
    // and leaves seven places empty.
    const bool shown = a <= names.size();
    r.setCaption(QString("Area%1").arg(i + 1), shown ? names[a - 1] : QString());
    r.setCaption(QString("AT%1").arg(i + 1), shown ? FixedFigure(totals.value(i).toDouble(), 0) : QString());
  }
  const QString total = basis == unitwise::Price::Sale   ? "STPTotal"
                        : basis == unitwise::Price::Cost ? "costTotal"
                                                         : "TPTotal";
  // The P suffix turns the grand total's column into that of the list total, such as TPTotal into
  // TPTotalP. The two follow the twenty area columns as 23rd and 24th, where Text23 and Text24
  // expect them.
  select << total + " AS TotalVal" << total + "P AS TotalValP";
  // soldOnly looks at the list total at TP, whichever price basis is printed.
  out.query = db::Query::trusted("SELECT " + select.join(", ") + " FROM Arsale WHERE CompN = ?" +
                                     (soldOnly ? " AND TPTotalP > 0" : "") + " ORDER BY Name, Code",
                                 {pc()});
  return out;
}

report::Layout rptAreaSale1() {
  report::Layout r("rptAreaSale1");
  r.caption = "Area Sale Report";
  r.orientation = QPageLayout::Landscape;
  // The columns fill the width exactly: 800 + 2600 + 10 * 2 * 480 + 1100 + 1200 = 15300. Widening
  // one means narrowing another.
  constexpr int kWidth = 15300, kCode = 800, kName = 2600, kQ = 480, kP = 1100, kG = 1200;
  auto& h = r.reportHeader();
  h.height = 1750;
  AddCompanyHeader(h);
  h.label("Label41", {0, 1180, 10000, 240}, QString()).bold();
  h.label("Label34", {0, 1430, 10000, 240}, QString()).bold();
  h.label("LabelDate", {kWidth - 4000, 1180, 4000, 240}, "Reporting Date: %D").right();
  h.label("Label37", {kWidth - 4000, 1430, 4000, 240}, "List:1").bold().right();
  auto& ph = r.pageHeader();
  ph.height = 900;
  ph.label("Label1", {0, 0, kWidth, 320}, "Area Wise Sale Report").size(12).bold().center();
  ph.pageNumber("LabelPage", {kWidth - 2500, 0, 2500, 240}, "Page: %p /%P").right();
  ph.label("HeadCode", {0, 600, kCode, 240}, "Code").bold();
  ph.label("HeadName", {kCode, 600, kName, 240}, "Item Name").bold();
  auto& d = r.detail();
  d.height = 250;
  d.text("Text1", {0, 0, kCode, 240});
  d.text("Text2", {kCode, 0, kName, 240});
  int x = kCode + kName;
  auto& f = r.reportFooter();
  f.height = 400;
  f.hline("FootLine", 20, 0, kWidth);
  f.label("LabelTotal", {0, 80, kCode + kName, 240}, "Total  Sale Value").bold();
  for (int i = 1; i <= kAreasPerList; ++i) {
    // These captions are placeholders; PrintList finds the labels by name and puts in the area
    // names, or blanks.
    ph.label(QString("Area%1").arg(i), {x, 340, 2 * kQ, 240}, i < 10 ? QString("Area %1").arg(i) : "Area10")
        .bold()
        .center()
        .size(7);
    ph.label(QString("HeadQ%1").arg(i), {x, 600, kQ, 240}, "Q").bold().right();
    ph.label(QString("HeadB%1").arg(i), {x + kQ, 600, kQ, 240}, "B").bold().right();
    // Pair 1 becomes Text3 and Text4, pair 10 Text21 and Text22, in step with the column order of
    // PrintList's query.
    d.text(QString("Text%1").arg(2 * i + 1), {x, 0, kQ, 240}).right().fmt("0");
    d.text(QString("Text%1").arg(2 * i + 2), {x + kQ, 0, kQ, 240}).right().fmt("0");
    // Three quantity widths, starting one to the left, give a money total more room while its
    // right edge stays on that of the pair.
    f.label(QString("AT%1").arg(i), {x - kQ, 80, 3 * kQ, 240}, QString()).right().size(7);
    x += 2 * kQ;
  }
  // The grand total is the 23rd column and prints right of the list total.
  ph.label("HeadP", {x, 600, kP, 240}, "P.Total").bold().right();
  ph.label("HeadG", {x + kP, 600, kG, 240}, "G.Total").bold().right();
  ph.hline("HeadRule", 870, 0, kWidth);
  d.text("Text23", {x + kP, 0, kG, 240}).right().fmt("#,##0.00");
  d.text("Text24", {x, 0, kP, 240}).right().fmt("#,##0.00");
  f.sum("SumP", {x - 200, 80, kP + 200, 240}, "TotalValP").right().bold().fmt("#,##0.00");
  f.sum("SumG", {x + kP, 80, kG, 240}, "TotalVal").right().bold().fmt("#,##0.00");
  return r;
}

}  // namespace areapivot

// The tab must already have built Frame5, with a grid layout, and the named controls, since they
// are looked up here and used without a test. Being a child of the tab, this object is deleted
// with it.
AreaPivot::AreaPivot(StockSaleTab* tab) : QObject(tab), tab_(tab) {
  auto* frame = tab->findChild<QGroupBox*>("Frame5");
  Combo17 = tab->findChild<QComboBox*>("Combo17");
  Option33 = tab->findChild<QRadioButton*>("Option33");
  Text4 = tab->findChild<QLineEdit*>("Text4");
  UpD = tab->findChild<QSpinBox*>("UpD");
  Label5 = named::label(frame, "Label5", "Total Lists : 0");
  // Without this the label would not paint its background, and the yellow set by GenerateData
  // would not show.
  Label5->setAutoFillBackground(true);
  Command7 = named::button(frame, "Command7", "&Generate  Data");
  Command8 = named::button(frame, "Command8", "&Print Report");
  connect(Command7, &QPushButton::clicked, this, [this] { ReportWindow::Run([this] { GenerateData(); }); });
  connect(Command8, &QPushButton::clicked, this, [this] { ReportWindow::Run([this] { PrintReport(); }); });
  auto* g = static_cast<QGridLayout*>(frame->layout());
  g->addWidget(Label5, 3, 2, 1, 2);
  g->addWidget(Command7, 4, 0, 1, 2);
  g->addWidget(Command8, 4, 2, 1, 2);
}

areapivot::Criteria AreaPivot::criteria() const {
  areapivot::Criteria c;
  c.base = tab_->criteria();
  const QString id = ItemId(Combo17->currentText());
  // An id of -1 leaves the region unset, which means all regions.
  if (id != "-1") c.region = id.toLongLong();
  c.regionText = Combo17->currentText();
  return c;
}

void AreaPivot::ShowLists(int lists) {
  Label5->setText("Total Lists : " + QString::number(lists));
  Command8->setEnabled(lists > 0);
  UpD->setEnabled(lists > 0);
  // The range is set before the value because a spin box clamps its value to the range. Five lists
  // give 1 to 5 with 5 chosen; none gives 0, which PrintReport refuses.
  UpD->setRange(lists > 0 ? 1 : 0, lists);
  UpD->setValue(lists);
  Text4->setText(QString::number(lists));
}

void AreaPivot::LoadState() { ShowLists(areapivot::ListCount()); }

void AreaPivot::GenerateData() {
  // The colour is cleared first, so yellow appears only after a generation that ran to its end.
  Label5->setPalette(QPalette());
  Label5->setText("Total Lists: ");
  if (Combo17->currentText().isEmpty()) {
    ui::MsgBox("Manage areas and its regions please.", ui::Critical, "Area/Region");
    return;
  }
  switch (areapivot::Generate(criteria())) {
    case areapivot::Outcome::TooManyAreas:
      ui::MsgBox("The pivot holds at most 60 areas.", ui::Critical, "Area/Region");
      // The former pivot still stands, so its list count is shown again over the text cleared
      // above.
      LoadState();
      return;
    case areapivot::Outcome::NoLines:
      ShowLists(0);
      Label5->setText("Total Pages : 0");
      ui::MsgBox("No Sale Record found. Please Change the criteria", ui::Information, "No Record");
      return;
    case areapivot::Outcome::Done:
      break;
  }
  ShowLists(areapivot::ListCount());
  QPalette yellow = Label5->palette();
  yellow.setColor(QPalette::Window, Qt::yellow);
  Label5->setPalette(yellow);
}

void AreaPivot::PrintReport() {
  const int k = int(BoxCode(Text4->text(), CodeColumn::Number).value_or(0));
  if (k == 0) {
    ui::MsgBox("No Page to disply", ui::Exclamation, "No Page");
    return;
  }
  // Sixty areas at ten to a list make six lists at most.
  if (k > 6) return;
  const unitwise::Criteria c = tab_->criteria();
  // The price basis is read at print time, so the same pivot can be printed at another price
  // without generating it again.
  areapivot::ListReport r = areapivot::PrintList(k, c.price, Option33->isChecked(), Combo17->currentText());
  SetReportLogo(r.layout);
  ShowReport(std::move(r.layout), r.query);
}
