/*
 * Builds the tabs of a distribution reports window: each constructor makes the named input
 * controls, grids and progress bars, lays them out and only then hands over to the code that adds
 * the reports. The constructors run no queries. Dates, lists and invoice numbers come through the
 * separate Preset, Fill, Init and Load methods, which need a constructed tab and can be called
 * again to refresh it. Most lists pass through fill(), which turns a failed query into an empty
 * combo, and the search boxes refill the same combos as the user types.
 */
#include "reports/distribution/DistPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/KeyFilters.h"
#include "documents/ui/ReportFilters.h"
#include "platform/clock.h"
#include "platform/db/statement.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "reports/distribution/DistClaim.h"
#include "reports/distribution/DistControls.h"
#include "reports/distribution/DistSummary.h"

namespace {

// Makes the box without a layout, so that the caller can choose one and can nest boxes, as Frame3
// within Frame2. Qt deletes it together with its parent.
QGroupBox* frame(QWidget* parent, const char* name, const char* caption) {
  auto* f = new QGroupBox(QString::fromUtf8(caption), parent);
  f->setObjectName(QString::fromLatin1(name));
  return f;
}

// Only the area and salesman combos of SummaryTab ask for `enterMoves`.
QComboBox* listCombo(QWidget* parent, const char* name, bool enterMoves = false) {
  auto* c = named::widget<QComboBox>(parent, name);
  ListOnly(c, enterMoves);
  c->setMinimumWidth(200);
  // Sized by a fixed length, not by measuring every one of (perhaps
  // twenty thousand) customers' names at the first show.
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c->setMinimumContentsLength(24);
  return c;
}

// The combo of two columns that a query gives; a failing query leaves it
// empty (the load and the search boxes pass over failures).
void fill(const db::Query& q, QComboBox* combo, bool blank = false) {
  // Only db::Error is caught here; any other exception goes on to the caller. Clearing the combo
  // removes the rows of an earlier filling too, so after a failed search no stale choice is left.
  try {
    FillCombo(q, combo, true, blank);
  } catch (const db::Error&) {
    combo->clear();
  }
}

// A search box: every change refills `combo` with the rows whose name
// begins with the typed text. `sql` binds that beginning as its one value.
QLineEdit* searchBox(QWidget* parent, const char* name, QComboBox* combo, db::Sql sql, bool trimmed) {
  // The combo must exist before its search box, since the pointer is stored in the connection.
  // With `trimmed`, typing " Al" looks for names beginning with "Al"; without it the leading blank
  // is part of the search. In the queries ESCAPE '!' makes !% and !_ stand for a plain percent
  // sign and underscore.
  QLineEdit* box = named::lineEdit(parent, name);
  box->setPlaceholderText(QStringLiteral("Search"));
  // The captures are copies because the connection outlives this call. With `combo` as the context
  // object, Qt drops the connection when the combo is destroyed.
  QObject::connect(box, &QLineEdit::textChanged, combo, [combo, sql, trimmed](const QString& t) {
    fill(db::Query(sql, {LikeBeginning(trimmed ? t.trimmed() : t)}), combo);
  });
  return box;
}

QProgressBar* bar(QWidget* parent, const char* name) {
  auto* p = named::widget<QProgressBar>(parent, name);
  // A child hidden explicitly stays hidden when its parent is shown, and a layout gives it no
  // room, so the bar appears only once it is shown on purpose.
  p->hide();
  return p;
}

FlexGrid* listGrid(QWidget* parent, const char* name) {
  auto* g = named::widget<FlexGrid>(parent, name);
  // Stops editing by the user only; code can still fill the cells.
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return g;
}

void areas(QListWidget* list) {
  // Treats failures as fill() does, but for a list of areas: an error leaves it empty instead of
  // half filled.
  try {
    FillAreaList(list);
  } catch (const db::Error&) {
    list->clear();
  }
}

// Today's first and last sale invoice numbers, 0 when there is none.
std::pair<qint64, qint64> todaysInvoices() {
  // MIN and MAX without GROUP BY give one row even when no invoice matches, with both values NULL.
  // The zeros then come from toLongLong() on a null value, not from the early return. With
  // invoices 501 to 540 today the result is {501, 540}. There is no catch here, so a db::Error
  // passes through FillTodaysInvoices() and Init() to their callers.
  db::Statement r({"SELECT MIN(InvNo), MAX(InvNo) FROM InvM WHERE Dat = ?", {Clock::today()}});
  if (!r.next()) return {0, 0};
  return {r.value(0).toLongLong(), r.value(1).toLongLong()};
}

}  // namespace

// --- Claim

ClaimTab::ClaimTab(QWidget* parent) : ReportTab(QStringLiteral("Claim"), parent) {
  // Parents come before their children: Frame3 lies inside Frame2, and the date range and company
  // combo also belong to Frame2, so that box has to be made first.
  Frame2 = frame(this, "Frame2", "Criteria");
  Frame3 = frame(Frame2, "Frame3", "");
  dates = new DateRange(Frame2, "Check6", "DTB1", "DTB2");
  Combo6 = listCombo(Frame2, "Combo6");
  Text2 = named::lineEdit(Frame3, "Text2");
  Text15 = named::lineEdit(Frame3, "Text15");
  // Both boxes get the same amount filter and the same narrow width, so they fit side by side in
  // Frame3.
  for (QLineEdit* e : {Text2, Text15}) {
    AttachNumberBox(e, NumberBox::Amount);
    e->setMaximumWidth(90);
  }
  auto* f3 = new QGridLayout(Frame3);
  f3->addWidget(Text2, 0, 0);
  f3->addWidget(Text15, 0, 1);
  MSC = listGrid(this, "MSC");
  PG2 = bar(this, "PG2");
  Command21 = addExcelButton("Command21");
  // Starts disabled, while the grid MSC is still empty.
  Command21->setEnabled(false);
  auto* g = new QGridLayout(Frame2);
  g->addWidget(dates, 0, 0, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Company"), Frame2), 1, 0);
  g->addWidget(Combo6, 1, 1);
  g->addWidget(Frame3, 2, 0, 1, 2);
  g->addWidget(Command21, 3, 1, Qt::AlignLeft);
  g->setColumnStretch(2, 1);
  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame2);
  v->addWidget(PG2);
  v->addWidget(MSC, 1);
  // Comes last, because it receives the whole tab and by now the controls, the grid and the bar
  // exist. The pointer is not kept here.
  new ClaimReports(this);
}

void ClaimTab::PresetDates() { dates->Reset(); }
void ClaimTab::FillCompanies() { fill({"SELECT ID, Name FROM Company ORDER BY ID"}, Combo6); }

// --- Summary

SummaryTab::SummaryTab(QWidget* parent) : ReportTab(QStringLiteral("Summary"), parent) {
  Frame4 = frame(this, "Frame4", "Criteria");
  dates = new DateRange(Frame4, "Check20", "DtM1", "DTM2");
  Check4 = named::checkBox(Frame4, "Check4", "Area");
  Combo4 = listCombo(Frame4, "Combo4", true);
  Check7 = named::checkBox(Frame4, "Check7", "Salesman");
  Combo5 = listCombo(Frame4, "Combo5", true);
  // toggled is sent only when a tick changes, so the starting state has to be set by hand. From
  // then on each combo follows its own check box, and an unticked criterion cannot be changed.
  Combo4->setEnabled(false);
  Combo5->setEnabled(false);
  connect(Check4, &QCheckBox::toggled, Combo4, &QWidget::setEnabled);
  connect(Check7, &QCheckBox::toggled, Combo5, &QWidget::setEnabled);
  numbers = new NumberRange(Frame4, nullptr, "Text1", "Text3", "Invoice #", "From", "To");
  MSG = listGrid(this, "MSG");
  PG3 = bar(this, "PG3");
  auto* g = new QGridLayout(Frame4);
  g->addWidget(dates, 0, 0, 1, 2);
  g->addWidget(Check4, 1, 0);
  g->addWidget(Combo4, 1, 1);
  g->addWidget(Check7, 2, 0);
  g->addWidget(Combo5, 2, 1);
  g->addWidget(numbers, 3, 0, 1, 2);
  // This row layout has no parent at first. addLayout() below puts it into Frame4's grid, and Qt
  // then makes the buttons children of Frame4.
  auto* exports = new QHBoxLayout;
  // The list exports of the summaries; Command44 has no action.
  for (const char* name : {"Command22", "Command23", "Command24", "Command35", "Command36", "Command37", "Command40",
                           "Command44"})
    exports->addWidget(addExcelButton(name));
  exports->addStretch(1);
  g->addLayout(exports, 4, 0, 1, 3);
  g->setColumnStretch(2, 1);
  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame4);
  v->addWidget(PG3);
  v->addWidget(MSG, 1);
  // As in ClaimTab, the reports are attached after the last control has been made and placed.
  new SummaryReports(this);
}

void SummaryTab::PresetDates() { dates->Reset(); }

// Each fill() catches its own error, so a failure in the areas does not keep the salesmen from
// loading.
void SummaryTab::FillAreasAndSalesmen() {
  fill({"SELECT AID, Name FROM Area ORDER BY Name"}, Combo4);
  fill({"SELECT SMID, Name FROM Salesman ORDER BY Name"}, Combo5);
}

// Presets the invoice range to today's invoices, or to 0 and 0 on a day without any.
void SummaryTab::FillTodaysInvoices() {
  const auto [first, last] = todaysInvoices();
  numbers->set(first, last);
}

// --- Salesman

SalesmanTab::SalesmanTab(QWidget* parent) : ReportTab(QStringLiteral("Salesman"), parent) {
  // Frame25, Frame8 and Frame7 are children of Frame6, so it is made before them; Frame9 and
  // Frame10 stand beside it on the tab.
  Frame6 = frame(this, "Frame6", "Sale Criteria");
  Frame25 = frame(Frame6, "Frame25", "Price");
  Frame8 = frame(Frame6, "Frame8", "Area Selection");
  Frame7 = frame(Frame6, "Frame7", "");
  Frame9 = frame(this, "Frame9", "Cash Received Criteria");
  Frame10 = frame(this, "Frame10", "Select Salesman");
  saleDates = new DateRange(Frame6, "Check8", "DTSM1", "DTSM2");
  cashDates = new DateRange(Frame9, nullptr, "DTs1", "DTs2");
  // Combo8 is made before Text5, which refills it on each change of its text.
  Combo8 = listCombo(Frame10, "Combo8");
  Text5 = searchBox(Frame10, "Text5", Combo8,
                    "SELECT SMID, Name FROM Salesman WHERE Name LIKE ? ESCAPE '!' ORDER BY SMID", false);
  Combo7 = listCombo(Frame6, "Combo7");
  List1 = named::widget<QListWidget>(Frame8, "List1");
  // In this mode a click toggles one row and leaves the others as they are, so several areas can
  // be picked without holding a key.
  List1->setSelectionMode(QAbstractItemView::MultiSelection);
  PG4 = bar(Frame6, "PG4");
  PG5 = bar(Frame9, "PG5");
  auto* f10 = new QGridLayout(Frame10);
  f10->addWidget(Text5, 0, 0);
  f10->addWidget(Combo8, 1, 0);
  (new QVBoxLayout(Frame8))->addWidget(List1);
  // Frame25 and Frame7 get only an empty layout here; no control goes into them before
  // AddReports() runs.
  new QVBoxLayout(Frame25);
  new QVBoxLayout(Frame7);
  auto* f6 = new QGridLayout(Frame6);
  f6->addWidget(saleDates, 0, 0, 1, 2);
  // Check9 is created inside this call, so code placed above this line must not use it.
  f6->addWidget(Check9 = named::checkBox(Frame6, "Check9", "Company", true), 1, 0);
  f6->addWidget(Combo7, 1, 1);
  f6->addWidget(Frame25, 2, 0);
  f6->addWidget(Frame7, 2, 1);
  f6->addWidget(Frame8, 3, 0, 1, 2);
  f6->addWidget(addExcelButton("Command25"), 4, 0, Qt::AlignLeft);
  f6->addWidget(PG4, 5, 0, 1, 2);
  auto* f9 = new QGridLayout(Frame9);
  f9->addWidget(cashDates, 0, 0);
  f9->addWidget(addExcelButton("Command26"), 1, 0, Qt::AlignLeft);
  f9->addWidget(PG5, 2, 0);
  f9->setRowStretch(3, 1);
  // the salesman above the cash criteria, so that the sale criteria have the
  // whole height of a 768-line screen for their area list
  auto* g = new QGridLayout(this);
  g->addWidget(Frame10, 0, 1);
  g->addWidget(Frame6, 0, 0, 2, 1);
  g->addWidget(Frame9, 1, 1);
  // The second row takes the spare height, so Frame10 keeps to its own height and Frame9 fills the
  // rest of the right column.
  g->setRowStretch(1, 1);
  AddReports();
}

// The sale and cash ranges are independent controls, so both have to be reset.
void SalesmanTab::PresetDates() {
  saleDates->Reset();
  cashDates->Reset();
}
void SalesmanTab::FillAreas() { areas(List1); }
void SalesmanTab::FillSalesmenAndCompanies() {
  // Sorted by SMID like the query of Text5, so the order stays the same when a search refills the
  // list.
  fill({"SELECT SMID, Name FROM Salesman ORDER BY SMID"}, Combo8);
  fill({"SELECT ID, Name FROM Company ORDER BY Name"}, Combo7);
}

// --- Sale representative

RepTab::RepTab(QWidget* parent) : ReportTab(QStringLiteral("S. Representative"), parent) {
  // Frame15 and Frame14 lie inside Frame13, and the search boxes take their combos as arguments,
  // which fixes the order of these lines.
  Frame11 = frame(this, "Frame11", "Select Representative");
  Frame13 = frame(this, "Frame13", "Sale Criteria");
  Frame15 = frame(Frame13, "Frame15", "");
  Frame14 = frame(Frame13, "Frame14", "Area Selection");
  dates = new DateRange(Frame13, "Check17", "DTSR1", "DTSR2");
  Combo9 = listCombo(Frame11, "Combo9");
  Text6 = searchBox(Frame11, "Text6", Combo9,
                    "SELECT SRID, Name FROM SRep WHERE Name LIKE ? ESCAPE '!' ORDER BY SRID", false);
  Combo10 = listCombo(Frame13, "Combo10");
  Text7 = searchBox(Frame13, "Text7", Combo10,
                    "SELECT ID, Name FROM Company WHERE Name LIKE ? ESCAPE '!' ORDER BY Name", false);
  List2 = named::widget<QListWidget>(Frame14, "List2");
  List2->setSelectionMode(QAbstractItemView::MultiSelection);
  PG6 = bar(Frame13, "PG6");
  auto* f11 = new QGridLayout(Frame11);
  f11->addWidget(Text6, 0, 0);
  f11->addWidget(Combo9, 1, 0);
  (new QVBoxLayout(Frame14))->addWidget(List2);
  // Left empty here; AddReports() runs after the layout of the tab is complete.
  new QVBoxLayout(Frame15);
  auto* f13 = new QGridLayout(Frame13);
  f13->addWidget(dates, 0, 0, 1, 2);
  f13->addWidget(Text7, 1, 0);
  f13->addWidget(Combo10, 1, 1);
  f13->addWidget(Frame15, 2, 0);
  f13->addWidget(Frame14, 2, 1);
  f13->addWidget(addExcelButton("Command27"), 3, 0, Qt::AlignLeft);
  f13->addWidget(PG6, 4, 0, 1, 2);
  auto* g = new QVBoxLayout(this);
  g->addWidget(Frame11);
  g->addWidget(Frame13, 1);
  AddReports();
}

void RepTab::PresetDates() { dates->Reset(); }
void RepTab::FillAreas() { areas(List2); }
void RepTab::FillRepsAndCompanies() {
  // Both lists have the same order as their search queries in the constructor, SRID for Combo9 and
  // Name for Combo10, so searching narrows a list without rearranging it.
  fill({"SELECT SRID, Name FROM SRep ORDER BY SRID"}, Combo9);
  fill({"SELECT ID, Name FROM Company ORDER BY Name"}, Combo10);
}

// --- Area-wise debtor list

DebtorTab::DebtorTab(QWidget* parent) : ReportTab(QStringLiteral("Area Wise Debiter List"), parent) {
  Frame12 = frame(this, "Frame12", "Area Wise Recovery");
  Text8 = named::lineEdit(Frame12, "Text8");
  Text9 = named::lineEdit(Frame12, "Text9");
  Combo11 = listCombo(Frame12, "Combo11");
  List3 = named::widget<QListWidget>(Frame12, "List3");
  List3->setSelectionMode(QAbstractItemView::MultiSelection);
  // A new region reloads the areas, and with them the old selection in List3 is replaced. The
  // index passed by the signal is not needed, since FillAreas() works from the combo itself.
  connect(Combo11, &QComboBox::currentIndexChanged, this, [this] { FillAreas(); });
  // The buttons of the debtor lists and recovery slips.
  QPushButton* debtors = named::button(Frame12, "Command14", "Debiter List");
  // These button pointers are locals, so after the constructor the buttons can be reached by
  // object name but not through a member of the tab.
  QPushButton* slips = named::button(Frame12, "Command18", "Recovery Slip");
  QPushButton* general = named::button(Frame12, "Command28", "Recovery Gereal Report");
  QPushButton* excel = addExcelButton("Command29");
  auto* g = new QGridLayout(Frame12);
  g->addWidget(new QLabel(QStringLiteral("Starting Inv No:"), Frame12), 0, 0);
  g->addWidget(Text8, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Ending Inv No:"), Frame12), 1, 0);
  g->addWidget(Text9, 1, 1);
  g->addWidget(Combo11, 2, 0, 1, 2);
  g->addWidget(List3, 3, 0, 1, 2);
  g->addWidget(debtors, 0, 2);
  g->addWidget(excel, 0, 3);
  g->addWidget(new QLabel(QStringLiteral("Prints complete List of the Selected Areas"), Frame12), 1, 2, 1, 2);
  g->addWidget(slips, 2, 2);
  g->addWidget(general, 3, 2, Qt::AlignTop);
  g->addWidget(new QLabel(QStringLiteral("Prints the balance amount of the areas to whome invoice are not issued."),
                          Frame12),
               4, 2, 1, 2);
  g->setRowStretch(3, 1);
  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame12, 1);
  AddReports();
}

// The regions come before the areas, because the areas depend on the region chosen in Combo11. The
// closing FillAreas() is needed although the combo is connected to it: the signal comes only when
// the current index changes, and the list must be filled in any case.
void DebtorTab::Init() {
  const auto [first, last] = todaysInvoices();
  // Without an invoice today both boxes show 0.
  Text8->setText(QString::number(first));
  Text9->setText(QString::number(last));
  FillRegions(Combo11);
  FillAreas();
}

void DebtorTab::FillAreas() { FillAreasOfRegion(Combo11, List3); }

// --- Company wise

CompanyTab::CompanyTab(QWidget* parent) : ReportTab(QStringLiteral("Company wise"), parent) {
  Frame16 = frame(this, "Frame16", "Critera");
  // Two separate periods: saleDates is reset by PresetSaleDates() and dates by
  // PresetClosingDates(), so one can be preset without touching the other.
  saleDates = new DateRange(Frame16, nullptr, "DTCs1", "DTCs2");
  dates = new DateRange(Frame16, nullptr, "DTC1", "DTC2");
  Combo18 = listCombo(Frame16, "Combo18");
  auto* g = new QGridLayout(Frame16);
  g->addWidget(saleDates, 0, 0, 1, 2);
  g->addWidget(dates, 1, 0, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Company"), Frame16), 2, 0);
  g->addWidget(Combo18, 2, 1);
  g->setRowStretch(3, 1);
  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame16, 1);
  AddReports();
}

void CompanyTab::PresetSaleDates() { saleDates->Reset(); }
void CompanyTab::PresetClosingDates() { dates->Reset(); }
void CompanyTab::FillCompanies() { fill({"SELECT ID, Name FROM Company ORDER BY ID"}, Combo18); }

// --- General

GeneralTab::GeneralTab(QWidget* parent) : ReportTab(QStringLiteral("General"), parent) {
  Frame17 = frame(this, "Frame17", "Report Type");
  Frame18 = frame(Frame17, "Frame18", "");
  Frame19 = frame(this, "Frame19", "Date");
  Frame20 = frame(this, "Frame20", "Company");
  Frame21 = frame(this, "Frame21", "Area");
  Frame22 = frame(this, "Frame22", "Customer");
  Frame23 = frame(this, "Frame23", "Salesman");
  Frame24 = frame(this, "Frame24", "Stock Item");
  dates = new DateRange(Frame19, nullptr, "DTG1", "DTG2");
  (new QVBoxLayout(Frame19))->addWidget(dates);
  (new QVBoxLayout(Frame17))->addWidget(Frame18);
  new QVBoxLayout(Frame18);
  // One row for each box with a search field and a combo. `combo` and `search` are the addresses
  // of the tab's own pointers, which the loop fills in; `box` is copied, so the frames must exist
  // before the table is built.
  struct Master {
    QGroupBox* box;
    QComboBox** combo;
    const char* comboName;
    QLineEdit** search;
    const char* searchName;
    db::Sql sql;
  };
  const Master masters[] = {
      {Frame20, &Combo12, "Combo12", &Text10, "Text10",
       "SELECT ID, Name FROM Company WHERE Name LIKE ? ESCAPE '!' ORDER BY Name"},
      {Frame21, &Combo13, "Combo13", &Text11, "Text11",
       "SELECT AID, Name FROM Area WHERE Name LIKE ? ESCAPE '!' ORDER BY Name"},
      {Frame22, &Combo14, "Combo14", &Text12, "Text12",
       "SELECT CID, Name FROM Customer WHERE Name LIKE ? ESCAPE '!' ORDER BY Name"},
      {Frame23, &Combo15, "Combo15", &Text13, "Text13",
       "SELECT SMID, Name FROM Salesman WHERE Name LIKE ? ESCAPE '!' ORDER BY Name"},
      {Frame24, &Combo16, "Combo16", &Text14, "Text14",
       "SELECT Code, Name FROM Stock WHERE Name LIKE ? ESCAPE '!' ORDER BY Name"}};
  // The combo is assigned before the search box is made, as searchBox() stores the pointer it is
  // given. For the first row Combo12 is created in Frame20, then Text10 is tied to it. All five
  // searches ignore blanks around the typed text.
  for (const Master& m : masters) {
    *m.combo = listCombo(m.box, m.comboName);
    *m.search = searchBox(m.box, m.searchName, *m.combo, m.sql, true);
    auto* h = new QHBoxLayout(m.box);
    h->addWidget(*m.search);
    h->addWidget(*m.combo, 1);
  }
  QPushButton* report = named::button(this, "LaVolpeButton9", "Report");
  LaVolpeButton1 = named::button(this, "LaVolpeButton1", "Close");
  auto* g = new QGridLayout(this);
  g->addWidget(Frame17, 0, 0, 3, 1);
  g->addWidget(Frame19, 0, 1);
  g->addWidget(Frame20, 1, 1);
  g->addWidget(Frame21, 2, 1);
  g->addWidget(Frame22, 3, 1);
  g->addWidget(Frame23, 4, 1);
  g->addWidget(Frame24, 5, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(report);
  buttons->addWidget(LaVolpeButton1);
  g->addLayout(buttons, 6, 0, 1, 2);
  // The empty row below the buttons takes the spare height, so the boxes above are not stretched.
  g->setRowStretch(7, 1);
  g->setColumnStretch(1, 1);
  // Receives the finished grid and the Report button, which is a local and would otherwise have to
  // be found by name.
  BuildTypes(g, report);
}

void GeneralTab::PresetDates() { dates->Reset(); }

// Stock items are not loaded here; typing in Text14 fills Combo16. The companies start in ID
// order, while the search in Text10 lists them by name.
void GeneralTab::FillMasters() {
  fill({"SELECT ID, Name FROM Company ORDER BY ID"}, Combo12);
  fill({"SELECT AID, Name FROM Area ORDER BY Name"}, Combo13);
  fill({"SELECT SMID, Name FROM Salesman ORDER BY Name"}, Combo15);
  fill({"SELECT CID, Name FROM Customer ORDER BY Name"}, Combo14);
}

// --- SAS reports

SasTab::SasTab(QWidget* parent) : ReportTab(QStringLiteral("SAS Reports"), parent) {
  Frame28 = frame(this, "Frame28", "Orvel Pharma");
  Frame27 = frame(this, "Frame27", "Report Selection Criteria");
  dates = new DateRange(Frame27, nullptr, "DTPS1", "DTPS2");
  Combo21 = listCombo(Frame27, "Combo21");
  Combo19 = listCombo(Frame27, "Combo19");
  Combo20 = listCombo(Frame27, "Combo20");
  Text16 = named::lineEdit(Frame28, "Text16");
  // Limits typing to digits, as the box holds a code.
  AttachKeyFilter(Text16, KeyFilterKind::Digit);
  Text16->setMaximumWidth(90);
  auto* f28 = new QGridLayout(Frame28);
  f28->addWidget(new QLabel(QStringLiteral("Distributor Code"), Frame28), 0, 0);
  f28->addWidget(Text16, 0, 1);
  // Gets the grid with the first two cells of row 0 already taken by the label and the code box.
  // The dates and combos exist by now as well.
  BuildExports(f28);
  f28->setColumnStretch(4, 1);
  auto* g = new QGridLayout(Frame27);
  g->addWidget(dates, 0, 0, 1, 4);
  g->addWidget(new QLabel(QStringLiteral("Company"), Frame27), 1, 0);
  g->addWidget(Combo21, 1, 1, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Group"), Frame27), 2, 0);
  g->addWidget(Combo19, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("To"), Frame27), 2, 2);
  g->addWidget(Combo20, 2, 3);
  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame28);
  v->addWidget(Frame27);
  v->addStretch(1);
}

void SasTab::PresetDates() { dates->Reset(); }

void SasTab::FillCompaniesAndLetters() {
  // The one list here that is filled with `blank` set.
  fill({"SELECT ID, Name FROM Company ORDER BY ID"}, Combo21, true);
  for (QComboBox* c : {Combo19, Combo20}) {
    // Cleared first, so that a second call does not add the alphabet twice.
    c->clear();
    for (char ch = 'A'; ch <= 'Z'; ++ch) c->addItem(QString(QChar(ch)));
  }
  // The range starts as wide as it can be: index 0 is A and index 25, the last of 26 letters, is
  // Z.
  Combo19->setCurrentIndex(0);
  Combo20->setCurrentIndex(Combo20->count() - 1);
}

// The update has to come before the read, so that the box shows the default at once. Only a NULL
// is replaced; a code already stored is left as it is.
void SasTab::LoadDistributorCode() {
  // An empty distributor code becomes "000".
  db::exec(db::Query("UPDATE Info SET Valu3 = '000' WHERE NBR = 4 AND Valu3 IS NULL"));
  Text16->setText(InfoGet(InfoCell::DistributorCode));
}
