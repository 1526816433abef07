/*
 * Gathers the criteria of the stock and sale reports on one page and turns them into a grid list,
 * printed reports or an Excel sheet. criteria() reads the controls, and the unitwise builders make
 * the statements from the result. The list and the three unit wise reports first check the dates
 * and then call Prepare(), which recomputes the quantities before the statements are run; the
 * exports and the group sale build their queries straight from the criteria. The grid MSF is
 * shared: the list and two of the exports each refill it. The area-wise frame is only laid out and
 * filled here, its work being left to AreaPivot.
 */
#include "reports/distribution/StockSaleTab.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/DataHelpers.h"
#include "core/Options.h"
#include "core/ReportDisplay.h"
#include "core/StockProcs.h"
#include "core/TextUtils.h"
#include "documents/FlexExcel.h"
#include "documents/ScratchRows.h"
#include "documents/ui/ReportFilters.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "reports/distribution/AreaPivot.h"
#include "reports/distribution/DistControls.h"
#include "reports/distribution/DistLayouts.h"
#include "platform/numbers.h"

namespace {

// Rounds to two places first and then drops the decimals of a whole result: 1249.999 becomes 1250
// and gives "1250", while 1250.5 keeps two decimals. The cast to qint64 matters, as
// QString::number on a double would turn 12345678 into "1.23457e+07".
QString plain(double v) {
  const double r = RoundFigure(v, 2);
  return r == std::floor(r) ? QString::number(qint64(r)) : FixedFigure(r, 2);
}

// Binds a layout to rows already read and shows it as ShowReport does.
void showRows(report::Layout layout, report::Rowset rows, bool wrap) {
  // The rows are moved into the layout, so a caller must take its totals from them beforehand. The
  // detail boxes take the columns by position, which ties the column order of the query to the
  // order of the boxes.
  SetReportLogo(layout);
  SetReportHeader(layout);
  layout.setData(std::move(rows));
  layout.bindDetailByPosition();
  ShowReportSafe(std::move(layout), wrap);
}

// A layout passed here needs labels of these three names. GroupSale() does not use this function,
// as its Label13 and Label14 have the opposite meaning.
void headings(report::Layout& r, const unitwise::Statements& s) {
  r.setCaption("Label13", s.periodLine);
  r.setCaption("Label14", s.companyLine);
  r.setCaption("Label6", s.groupLine);
}

}  // namespace

StockSaleTab::StockSaleTab(QWidget* parent) : ReportTab(QStringLiteral("Stock and Sale Report"), parent) {
  Frame1 = new QGroupBox(QStringLiteral("Criteria"), this);
  Frame1->setObjectName("Frame1");
  dates_ = new DateRange(Frame1, "Check1", "DT1", "DT2");
  dates_->box()->setChecked(true);
  Check2 = named::checkBox(Frame1, "Check2", "Company", true);
  Combo1 = named::widget<QComboBox>(Frame1, "Combo1");
  Check3 = named::checkBox(Frame1, "Check3", "Group", false);
  Combo2 = named::widget<QComboBox>(Frame1, "Combo2");
  Combo3 = named::widget<QComboBox>(Frame1, "Combo3");
  for (QComboBox* c : {Combo1, Combo2, Combo3}) ListOnly(c);
  connect(Check2, &QCheckBox::toggled, Combo1, &QWidget::setEnabled);
  connect(Check3, &QCheckBox::toggled, this, [this](bool on) {
    Combo2->setEnabled(on);
    Combo3->setEnabled(on);
  });
  // Check3 starts unticked, and toggled comes only with a change, so the first state has to be set
  // by hand. Combo1 needs no such line because Check2 starts ticked.
  Combo2->setEnabled(false);
  Combo3->setEnabled(false);
  Option1 = named::radio(Frame1, "Option1", "Trade Price", true);
  Option2 = named::radio(Frame1, "Option2", "Sale Price");
  Option3 = named::radio(Frame1, "Option3", "Cost Price");

  QPushButton* list = addButton("Command1", "&Show List", std::nullopt, [this] { ShowList(); });
  Command19 = addExcelButton("Command19", [this] { ExportList(); });
  // There is nothing to export yet; ShowList() enables the button once the grid has rows.
  Command19->setEnabled(false);
  QPushButton* r1 = addButton("Command3", "&Unit Wise Sale Report 1", std::nullopt, [this] { UnitWiseReport1(); });
  QPushButton* x1 = addExcelButton("Command20", [this] { ExportUnitWise(); });
  QPushButton* r2 = addButton("Command42", "&Unit Wise Sale Report 2", std::nullopt, [this] { UnitWiseReport2(); });
  QPushButton* r3 = addButton("Command38", "Unit Wise Sale Report 3", std::nullopt, [this] { UnitWiseReport3(); });
  QPushButton* x3 = addExcelButton("Command39", [this] { ExportStatement(); });
  QPushButton* group = addButton("Command31", "Group Sale", std::nullopt, [this] { GroupSale(); });

  // The area-wise pivot's frame.
  Frame5 = new QGroupBox(QStringLiteral("Area Wise Sale Report"), Frame1);
  Frame5->setObjectName("Frame5");
  Combo17 = named::widget<QComboBox>(Frame5, "Combo17");
  ListOnly(Combo17);
  List4 = named::widget<QListWidget>(Frame5, "List4");
  List4->setMaximumHeight(140);  // the grid below keeps the room
  Frame26 = new QGroupBox(QStringLiteral("Products"), Frame5);
  Frame26->setObjectName("Frame26");
  Option33 = named::radio(Frame26, "Option33", "Sold Only", true);
  Option34 = named::radio(Frame26, "Option34", "All Products");
  Text4 = named::lineEdit(Frame5, "Text4");
  Text4->setReadOnly(true);  // set by its up-down control only
  Text4->setText("0");
  Text4->setMaximumWidth(50);
  UpD = named::widget<QSpinBox>(Frame5, "UpD");
  UpD->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  UpD->setFixedWidth(20);
  // With the range 0 to 0 the arrows have nowhere to go, so Text4 stays at "0" until the range is
  // widened.
  UpD->setRange(0, 0);
  // Text4 is the context object, so the connection ends when Text4 is destroyed.
  connect(UpD, &QSpinBox::valueChanged, Text4, [this](int v) { Text4->setText(QString::number(v)); });
  connect(Combo17, &QComboBox::currentIndexChanged, this, [this] { FillAreas(); });
  {
    auto* g = new QGridLayout(Frame5);
    g->addWidget(new QLabel(QStringLiteral("Region"), Frame5), 0, 0);
    g->addWidget(Combo17, 0, 1, 1, 3);
    g->addWidget(List4, 1, 0, 3, 2);
    auto* pv = new QVBoxLayout(Frame26);
    pv->addWidget(Option33);
    pv->addWidget(Option34);
    g->addWidget(Frame26, 1, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("List #"), Frame5), 2, 2);
    auto* h = new QHBoxLayout;
    h->addWidget(Text4);
    h->addWidget(UpD);
    g->addLayout(h, 2, 3);
  }

  // Adding the three options to this box's layout also makes them its children. Radio buttons
  // exclude one another among siblings, so they have to move together.
  auto* price = new QGroupBox(QStringLiteral("Price"), Frame1);
  auto* pr = new QHBoxLayout(price);
  for (QRadioButton* o : {Option1, Option2, Option3}) pr->addWidget(o);

  auto* f = new QGridLayout(Frame1);
  f->addWidget(dates_, 0, 0, 1, 4);
  f->addWidget(Check2, 1, 0);
  f->addWidget(Combo1, 1, 1, 1, 3);
  f->addWidget(Check3, 2, 0);
  f->addWidget(Combo2, 2, 1);
  f->addWidget(new QLabel(QStringLiteral("To"), Frame1), 2, 2);
  f->addWidget(Combo3, 2, 3);
  f->addWidget(price, 3, 0, 1, 4);
  auto* buttons = new QGridLayout;
  buttons->addWidget(list, 0, 0);
  buttons->addWidget(Command19, 0, 1);
  buttons->addWidget(r1, 1, 0);
  buttons->addWidget(x1, 1, 1);
  buttons->addWidget(r2, 2, 0);
  buttons->addWidget(r3, 3, 0);
  buttons->addWidget(x3, 3, 1);
  buttons->addWidget(group, 4, 0);
  f->addLayout(buttons, 4, 0, 1, 4);
  // The area frame stands to the right of the criteria over rows 0 to 5. Row 5 holds nothing else
  // and takes the spare height, which keeps the criteria and buttons together at the top.
  f->addWidget(Frame5, 0, 4, 6, 1);
  f->setRowStretch(5, 1);

  MSF = named::widget<FlexGrid>(this, "MSF");
  MSF->setEditTriggers(QAbstractItemView::NoEditTriggers);
  PG = named::widget<QProgressBar>(this, "PG");
  PG->hide();
  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame1);
  v->addWidget(PG);
  v->addWidget(MSF, 1);
  // Made last, when the controls of the tab exist, because it is handed the tab itself.
  pivot_ = new AreaPivot(this);
}

void StockSaleTab::LoadPivotState() { pivot_->LoadState(); }

void StockSaleTab::PresetDates() {
  dates_->Reset();
  // Sets the second picker from the tick directly, so it is right even when the reset changes
  // nothing and no signal is sent.
  dates_->toPicker()->setEnabled(dates_->on());
}

// criteria() gets the id back out of the item's text with ItemId, so the ID has to stay in the
// query and in the text shown.
void StockSaleTab::FillCompanies() { FillCombo({"SELECT ID, Name FROM Company ORDER BY ID"}, Combo1, true, false); }

void StockSaleTab::FillRegions() {
  ::FillRegions(Combo17);
  // The combo reports only a change of its index. If there are no regions it stays at -1 and no
  // signal comes, so the areas are filled here as well.
  FillAreas();
}

void StockSaleTab::FillGroups() {
  FillCombo({"SELECT DISTINCT GRP FROM Stock WHERE GRP IS NOT NULL ORDER BY GRP"}, Combo2, false, false);
  FillCombo({"SELECT DISTINCT GRP FROM Stock WHERE GRP IS NOT NULL ORDER BY GRP"}, Combo3, false, false);
  // The "To" end starts at the last group in sort order, so that a ticked range reaches to the end
  // of the list. Without groups the index is left alone.
  if (Combo3->count()) Combo3->setCurrentIndex(Combo3->count() - 1);
}

void StockSaleTab::FillAreas() { FillAreasOfRegion(Combo17, List4); }

// Takes a snapshot of the controls. The company is set only when its box is ticked and an item is
// chosen; otherwise both company fields keep their defaults. The group texts are copied even when
// Check3 is off, so readers must look at byGroup first. Trade price is the fallback when neither
// Option2 nor Option3 is checked.
unitwise::Criteria StockSaleTab::criteria() const {
  unitwise::Criteria c;
  c.byDate = dates_->on();
  c.from = dates_->from();
  c.to = dates_->to();
  if (Check2->isChecked() && Combo1->currentIndex() >= 0) {
    c.company = ItemId(Combo1->currentText()).toLongLong();
    c.companyText = Combo1->currentText();
  }
  c.byGroup = Check3->isChecked();
  c.groupFrom = Combo2->currentText();
  c.groupTo = Combo3->currentText();
  c.price = Option2->isChecked() ? unitwise::Price::Sale
            : Option3->isChecked() ? unitwise::Price::Cost
                                   : unitwise::Price::Trade;
  return c;
}

// True when the dates are not used or are in order; the same day twice is a valid range of one
// day. Otherwise it shows the message itself, so callers simply return.
bool StockSaleTab::DatesInOrder() const {
  if (!dates_->on() || dates_->from() <= dates_->to()) return true;
  ui::MsgBox(QStringLiteral("Enter Correct date Range Please"), ui::Critical, QStringLiteral("Date"));
  return false;
}

// One snapshot serves both steps, so the items recomputed are the items reported. The statements
// are only built here; the callers run them afterwards and thus read the new quantities. Do not
// move the update behind the reading of rows.
unitwise::Statements StockSaleTab::Prepare() {
  const unitwise::Criteria c = criteria();
  UpdateQtyWhere(unitwise::ItemCondition(c));
  return unitwise::BuildUnitWiseSql(c);
}

void StockSaleTab::ShowList() {
  if (!DatesInOrder()) return;
  const unitwise::Statements s = Prepare();
  // Kept in a variable so that the text put on the clipboard is that of the query that fills the
  // grid. Whatever the user had on the clipboard is replaced.
  const db::Query list = s.list.query();
  CopyToClipboard(list.text());
  FillGridRows(list, MSF);
  for (int col = 4; col <= 13; ++col) MSF->setColWidth(col, 600);
  MSF->setColWidth(2, 500);
  MSF->setColWidth(14, 800);
  // The first row is the heading, so one row alone means an empty list and nothing to export.
  Command19->setEnabled(MSF->rows() > 1);
}

void StockSaleTab::UnitWiseReport1() {
  if (!DatesInOrder()) return;
  const unitwise::Statements s = Prepare();
  // Read once and used for both the totals and the detail, so the two cannot differ.
  report::Rowset rows = report::Rowset::fromQuery(s.unitWise.query());
  // Totals at the price column of the rows as listed, after the recompute.
  const int price = rows.column("TP");
  const char* fields[] = {"OpQty", "Pur", "PRet", "Sale", "SRet", "TranNQ", "TranOQ"};
  const char* labels[] = {"OpVal", "PurchVal", "PRVal", "SalVal", "SRVal", "TRNVal", "TROVal"};
  report::Layout r = rptUnitWise();
  for (int i = 0; i < 7; ++i) {
    const int col = rows.column(fields[i]);
    double total = 0;
    // Sums price times quantity over the rows: prices 10 and 12.5 with sales of 4 and 2 give 40 +
    // 25 = 65, shown as "65". A null quantity converts to 0 and adds nothing. `fields` and
    // `labels` are parallel, so SalVal gets the total for Sale.
    for (const QVariantList& row : rows.rows) total += row[price].toDouble() * row[col].toDouble();
    r.setCaption(labels[i], plain(total));
  }
  headings(r, s);
  r.setCaption("Label21", s.priceHeading);
  showRows(std::move(r), std::move(rows), false);
}

void StockSaleTab::UnitWiseReport2() {
  if (!DatesInOrder()) return;
  const unitwise::Statements s = Prepare();
  // This computer's rows of General, one per item, in the statement's order.
  documents::ScratchRows general("General",
                                 "A2, B2, C2, U1, A1, B1, C1, H1, J1, K1, L1, M1, N1, O1, P1, Q1, R1, S1, T1, V1, H2, "
                                 "J2, K2, L2",
                                 {"H1", "J1", "K1", "L1", "M1", "N1", "O1", "P1", "Q1", "R1", "S1", "T1", "H2", "J2",
                                  "K2", "L2"});
  {
    // The block ends the reading statement before replace() writes to the database.
    db::Statement r(s.unitWise.query());
    const QSqlRecord rec = r.record();
    auto at = [&](const char* name) { return rec.indexOf(QString::fromLatin1(name)); };
    // Positions are looked up once, ahead of the loop. The 24 entries must follow the column list
    // given to `general`: Code goes to A2, Grp to B2, Name to C2, TP to U1 and so on. A change in
    // one list has to be made in the other.
    const int cols[] = {at("Code"),   at("Grp"),    at("Name"),   at("TP"),    at("OpQty"),  at("OpBon"),
                        at("Pur"),    at("PurB"),   at("PRet"),   at("PRetB"), at("Sale"),   at("SaleB"),
                        at("SRet"),   at("SRetB"),  at("ClQty"),  at("NSale"), at("NetB"),   at("NSaleVal"),
                        at("ClBon"),  at("ClVal"),  at("TranNQ"), at("TranNB"), at("TranOQ"), at("TranOB")};
    while (r.next()) {
      QVariantList v;
      for (int c : cols) v << r.value(c);
      general.add(std::move(v));
    }
  }
  // The rows have to be stored before the two selects below read them back from General.
  general.replace();
  report::Layout r = rptUnitWiseGr();
  headings(r, s);
  SetReportLogo(r);
  SetReportHeader(r);
  // The parent has one row for each group and the child the items by group, then name, joined on
  // B2. Items of two groups thus give two parent rows. Because of this second rowset the report
  // cannot go through showRows() and sets its logo and header itself.
  r.setData(report::Rowset::fromQuery(general.select("DISTINCT B2", "B2")),
            report::Rowset::fromQuery(general.select("A2, B2, C2, U1, A1, B1, C1, H1, J1, K1, L1, M1, N1, O1, P1, "
                                                     "Q1, R1, S1, T1, V1, H2, J2, K2, L2",
                                                     "B2, C2")),
            {{"B2", "B2"}});
  ShowReportSafe(std::move(r), false);
}

void StockSaleTab::UnitWiseReport3() {
  if (!DatesInOrder()) return;
  const unitwise::Statements s = Prepare();
  report::Layout r = rptUnitWiseB();
  headings(r, s);
  r.setCaption("Label21", s.priceHeading);
  // Uses the `current` statement, not `unitWise`, and is the one report of this page shown with
  // wrap on.
  showRows(std::move(r), report::Rowset::fromQuery(s.current.query()), true);
}

// Exports the grid as it stands, without running a query again.
void StockSaleTab::ExportList() { FlexExcel(MSF, PG); }

void StockSaleTab::ExportUnitWise() {
  // The grid serves as the source for the sheet, so a list shown before is overwritten.
  FillGridRows(unitwise::BuildUnitWiseSql(criteria()).unitWise.query(), MSF);
  FlexExcel(MSF, PG);
}

void StockSaleTab::ExportStatement() {
  FillGridRows(unitwise::BuildUnitWiseExportSql(criteria()).query(), MSF);
  FlexExcel(MSF, PG);
}

void StockSaleTab::GroupSale() {
  const unitwise::Criteria c = criteria();
  const unitwise::GroupSaleQueries q = unitwise::BuildGroupSaleSql(c);
  report::Layout r = Groupsale();
  // The logo and shop heading depend on the user's option here, whereas the unit wise reports set
  // them regardless.
  if (Opt().PrintShopHeading()) {
    SetReportLogo(r);
    SetReportHeader(r);
  }
  r.setCaption("Label13", q.companyLine);
  r.setCaption("Label14", q.periodLine);
  r.setCaption("Label15", q.groupLine);
  // Joined on company and group together, so a group name found in two companies keeps its rows
  // apart.
  r.setData(report::Rowset::fromQuery(q.parent), report::Rowset::fromQuery(q.child), {{"cmp", "cmp"}, {"Grp", "Grp"}});
  ShowReportSafe(std::move(r), false);
}
