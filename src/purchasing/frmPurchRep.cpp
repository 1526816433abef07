/*
 * Turns the filter boxes of the purchase report into SQL conditions and runs them for the screen
 * list, the printed report and the totals. Init fills the ranges and combos; ShowList then fills
 * the grid MSG and enables the Excel button, because the export reads that grid. Report builds its
 * own queries and needs no list on the screen. The searches for company, supplier and item share
 * one pop-up grid, MSF, and search_ tells where a picked row goes: it is set while a search opens
 * and reset by closeSearch. Keys reach the searches through eventFilter and searchKey.
 */
#include "purchasing/frmPurchRep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <span>

#include "core/DataHelpers.h"
#include "core/KeyFilters.h"
#include "core/ReportDisplay.h"
#include "core/Views.h"
#include "core/WindowRegistry.h"
#include "documents/FlexExcel.h"
#include "documents/ui/ReportFilters.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/statement.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "purchasing/rptPurchRep.h"
#include "platform/numbers.h"

namespace {

// The list's columns in each place of the grid (after its hidden serial).
constexpr int kDetailedShown[] = {1000, 800, 1000, 2500, 1000, 800, 1500};
// Entry i sets grid column i + 1, so these four stand for Code, Name, Purch and NetAmt, and the
// seven detailed ones for Dated, Crd, Code, Name, Purch, Disc and NetAmt. A column added to a
// select in BuildRepQry needs an entry at the same place in the three arrays of that shape.
constexpr int kSummarizedShown[] = {1000, 3500, 1000, 1500};
constexpr int kDetailedEnlarged[] = {1500, 800, 1000, 3000, 1000, 800, 1000};
constexpr int kSummarizedEnlarged[] = {1200, 3000, 1000, 1000};
// The list takes these narrower widths when ToggleList brings it back from the enlarged place; the
// next ShowList applies the Shown widths again.
constexpr int kDetailedSmaller[] = {800, 500, 700, 1500, 500, 400, 500};
constexpr int kSummarizedSmaller[] = {700, 2000, 600, 600};

// Net to the cent as a plain number: a large amount lists as it is. The
// quoted names keep their spelling on both engines.
QString netAmt(const QString& net) { return db::dialect::roundFigure(net, 2); }

// The text becomes SQL as it stands, with no bound values, so it must be a fixed literal and never
// contain what a user typed.
db::Query masterRows(const char* sql) { return db::Query::trusted(QString::fromLatin1(sql)); }

// The C locale keeps the month names English whatever the language of the machine.
QString dmy(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd-MMM-yyyy")); }

}  // namespace

// Builds the filters on the left and the list on the right, then the floating search widgets, and
// sets the opening state last. The signals are connected before those defaults are set, so the
// handlers already react to them.
PurchRepPage::PurchRepPage(QWidget* parent) : ReportTab(QStringLiteral("Purchase Report"), parent) {
  filters_ = new QWidget(this);
  auto* f = new QVBoxLayout(filters_);
  f->setContentsMargins(0, 0, 0, 0);

  auto* kind = new QHBoxLayout;
  Option3 = named::radio(this, "Option3", "Purchase");
  Option4 = named::radio(this, "Option4", "Purch.Return");
  Option5 = named::radio(this, "Option5", "All");
  for (QRadioButton* o : {Option3, Option4, Option5}) kind->addWidget(o);
  kind->addStretch(1);
  f->addLayout(kind);

  dates_ = new DateRange(this, "Check1", "DTP1", "DTP2", "Date");
  cards_ = new NumberRange(this, "Check2", "Text4", "Text5", "Card", "From:", "To:");
  company_ = new MasterCombo(this, "Check4", "Company", "Combo2", nullptr,
                             [](const QString&) { return masterRows("SELECT ID, Name FROM Company ORDER BY ID"); });
  supplier_ = new MasterCombo(this, "Check5", "Supplier", "Combo3", nullptr,
                              [](const QString&) { return masterRows("SELECT SID, Name FROM Supplier ORDER BY Name"); });
  returnType_ = new MasterCombo(this, "Check3", "Return Type", "Combo1", nullptr, [](const QString&) {
    return masterRows("SELECT TypID, TypeName FROM ReturnType ORDER BY TypID");
  });
  auto* item = new QWidget(this);
  auto* ih = new QHBoxLayout(item);
  ih->setContentsMargins(0, 0, 0, 0);
  Check7 = named::checkBox(item, "Check7", "Item");
  Text1 = named::lineEdit(item, "Text1");
  Text1->setMaximumWidth(120);
  Label1 = named::label(item, "Label1", "");
  ih->addWidget(Check7);
  ih->addWidget(Text1);
  ih->addWidget(Label1, 1);
  const auto itemOn = [this](bool on) {
    Text1->setEnabled(on);
    Label1->setEnabled(on);
  };
  // The toggled signal comes only with a change, so the unticked opening state has to be applied
  // by hand.
  itemOn(false);
  connect(Check7, &QCheckBox::toggled, this, itemOn);

  f->addWidget(frame("Frame3", "Date Range", dates_));
  f->addWidget(frame("Frame4", "Card Range", cards_));
  f->addWidget(frame("Frame6", "Company", company_));
  f->addWidget(frame("Frame7", "Supplier", supplier_));
  f->addWidget(frame("Frame1", "Return Type", returnType_));
  f->addWidget(frame("Frame8", "Item Code", item));

  auto* shape = new QHBoxLayout;
  Option1 = named::radio(this, "Option1", "Detailed");
  Option2 = named::radio(this, "Option2", "Summarized");
  shape->addWidget(Option1);
  shape->addWidget(Option2);
  shape->addStretch(1);
  f->addLayout(shape);
  // The kinds and the shapes are two groups of options.
  for (QRadioButton* o : {Option1, Option2}) o->setAutoExclusive(false);
  // With automatic exclusion off, these two connections keep one shape ticked and the other not.
  // They do not loop: setChecked emits toggled only when the state really changes, so the
  // answering call ends the exchange.
  connect(Option1, &QRadioButton::toggled, this, [this](bool on) { Option2->setChecked(!on); });
  connect(Option2, &QRadioButton::toggled, this, [this](bool on) { Option1->setChecked(!on); });

  auto* buttons = new QGridLayout;
  buttons->addWidget(addButton("Command1", "&Show List", std::nullopt, [this] { ShowList(); }), 0, 0);
  buttons->addWidget(addButton("Command2", "&Report", std::nullopt, [this] { Report(); }), 0, 1);
  Command4 = addButton("Command4", "To &Excell", std::nullopt, [this] { ToExcel(); });
  buttons->addWidget(Command4, 1, 0);
  QPushButton* exit = named::button(this, "Command3", "E&xit");
  // The page sits somewhere below its window, so the handler climbs the parents until it meets the
  // ReportWindow. Without one above it the click does nothing.
  connect(exit, &QPushButton::clicked, this, [this] {
    QWidget* w = parentWidget();
    while (w && !qobject_cast<ReportWindow*>(w)) w = w->parentWidget();
    if (w) ui::CloseWindow(w);
  });
  buttons->addWidget(exit, 1, 1);
  f->addLayout(buttons);
  PG = named::widget<QProgressBar>(this, "PG");
  PG->hide();
  f->addWidget(PG);
  f->addStretch(1);

  MSG = named::widget<FlexGrid>(this, "MSG");
  MSG->setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(MSG, &FlexGrid::cellDoubleClicked, this, [this] { ToggleList(); });
  auto* totals = new QHBoxLayout;
  Label8 = named::label(this, "Label8", "Units : ", 0, true);
  Label2 = named::label(this, "Label2", "0.00", 0, true);
  totals->addWidget(Label8);
  totals->addStretch(1);
  totals->addWidget(named::label(this, "Label3", "Net Amount Total :"));
  totals->addWidget(Label2);

  auto* g = new QGridLayout(this);
  // The filters span both rows of column 0. When ToggleList hides them that column collapses and
  // the list, in the stretching column 1, takes the width.
  g->addWidget(filters_, 0, 0, 2, 1);
  g->addWidget(MSG, 0, 1);
  g->addLayout(totals, 1, 1);
  g->setColumnStretch(1, 1);

  // The search pop-ups float over the page.
  Text3 = named::lineEdit(this, "Text3");
  MSF = named::widget<FlexGrid>(this, "MSF");
  MSF->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MSF->setSelectionBehavior(QAbstractItemView::SelectRows);
  Text3->hide();
  MSF->hide();
  // textEdited reports typing only, not setText or clear. So closeSearch can empty the box without
  // starting a query, and openSearch has to call fillSearch itself.
  connect(Text3, &QLineEdit::textEdited, this, [this](const QString& t) { fillSearch(t); });
  connect(MSF, &FlexGrid::cellClicked, this, [this](int row) { takeSearchRow(row); });
  // textChanged also covers codes set by the program, so the name follows a picked item as well as
  // a typed one.
  connect(Text1, &QLineEdit::textChanged, this, [this] { showItemName(); });
  // These are the widgets that eventFilter and searchKey tell apart by pointer; a new search field
  // must be added here or its keys never arrive there.
  for (QWidget* w : std::initializer_list<QWidget*>{company_->combo(), supplier_->combo(), returnType_->combo(), Text3,
                                                    MSF, Text1})
    w->installEventFilter(this);

  // Purchases carry no return type.
  connect(Option3, &QRadioButton::toggled, this, [this](bool purchase) {
    // The tick is removed before the box is disabled, since disabling alone would leave it ticked.
    // Going back to another kind enables the box but does not restore the tick.
    if (purchase) returnType_->box()->setChecked(false);
    returnType_->box()->setEnabled(!purchase);
  });
  Option5->setChecked(true);
  Option1->setChecked(true);
  // This already runs showItemName, so the Stock table is queried while the page is being built; a
  // database error there just leaves the name empty.
  Text1->setText("00");
  Command4->setEnabled(false);
  MSG->setFixedRows(1);
  // An empty list is one heading row and two columns, the first of them the hidden serial.
  MSG->setContents(1, 2, {});
  MSG->setColWidth(0, 0);
}

// The content was created with the page as its parent; adding it to the layout moves it under the
// group box, which owns it from then on. Positions inside it therefore need mapTo before they can
// be used on the page.
QGroupBox* PurchRepPage::frame(const char* name, const char* title, QWidget* content) {
  auto* box = named::widget<QGroupBox>(this, name);
  box->setTitle(QString::fromLatin1(title));
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(6, 2, 6, 2);
  v->addWidget(content);
  return box;
}

// The highest card is taken as the next free number less one: if NewID gives 121, the range runs
// from 1 to 120. When the lookup fails, last stays 0 and the page still opens, with 0 in the upper
// box.
void PurchRepPage::Init() {
  dates_->Reset();
  qint64 last = 0;
  try {
    last = NewID("PurchM", "CRD") - 1;
  } catch (const db::Error&) {
  }
  cards_->fromBox()->setText("1");
  cards_->toBox()->setText(QString::number(last));
  for (MasterCombo* m : {returnType_, company_, supplier_}) m->Fill();
}

// Option1 and Option2 are kept opposite by their handlers, so asking one of them is enough.
bool PurchRepPage::summarized() const { return Option2->isChecked(); }

// Adds the filters to the given select. The column names are unqualified, so the source of the
// base must offer Dat, CRD, cmp, SID, Code, categ and TypID. With company 7 and "Purchase" ticked,
// for instance, the conditions are cmp = ? with 7 bound, and categ = 1. The choice "All" adds no
// condition on categ.
documents::ReportQuery PurchRepPage::BuildRepQry(db::Query base) const {
  documents::ReportQuery q(std::move(base));
  // A ticked combo without a chosen row stands for id 0.
  const auto chosen = [](const MasterCombo* m, const char* column) {
    // An unticked filter gives an empty query, which stands for no condition.
    return m->on() ? db::Query::trusted(QString::fromLatin1(column) + " = ?", {m->id().value_or(0)}) : db::Query();
  };
  q.where(dates_->condition("Dat"));
  q.where(cards_->condition("CRD"));
  q.where(chosen(company_, "cmp"));
  q.where(chosen(supplier_, "SID"));
  if (Check7->isChecked()) q.where(db::Query("Code = ?", {Text1->text()}));
  if (Option3->isChecked()) q.where(db::Query("categ = 1"));
  if (Option4->isChecked()) q.where(db::Query("categ = 2"));
  q.where(chosen(returnType_, "TypID"));
  return q;
}

documents::ReportQuery PurchRepPage::BuildRepQry() const {
  if (!summarized()) {
    documents::ReportQuery q = BuildRepQry(db::Query::trusted(
        "SELECT " + db::dialect::dayMonthYear2("Dat") + " AS \"Dated\", CRD AS \"Crd\", Code, Name, Qty + Bon AS \"Purch\", Disc, " +
        netAmt("Net") + " AS \"NetAmt\" FROM StockPurchase"));
    // Sorts by the stored date, not by the formatted text "Dated", which would put the days of
    // different months together.
    q.orderBy("Dat, CRD");
    return q;
  }
  // Each half of the view (purchases, returns) is filtered and summed on
  // its own, then the two are added: a union view is built row by row
  // before it is grouped.
  db::Query both = db::Query::trusted("SELECT Code, Name, SUM(Purch) AS \"Purch\", " + netAmt("SUM(Net)") +
                                      " AS \"NetAmt\" FROM (");
  // The filters are built anew for both halves, so their values are bound twice, in the order of
  // the question marks: company 7 gives 7 and 7. An item found in both halves arrives as two rows,
  // and the outer grouping joins them, for example 60 and 40 units into one row of 100.
  for (const bool returns : {false, true}) {
    if (returns) both.appendTrusted(QStringLiteral(" UNION ALL "));
    // The net is summed unrounded here and rounded once in the outer select, so that no cents are
    // lost between the halves. Purch and Net stay unquoted because the outer SUMs name them that
    // way.
    documents::ReportQuery half = BuildRepQry(db::Query::trusted(
        "SELECT Code, Name, SUM(Qty + Bon) AS Purch, SUM(Net) AS Net FROM (" + StockPurchaseHalf(returns) + ") s"));
    half.groupBy("Code, Name");
    both.append(half.query());
  }
  both.appendTrusted(QStringLiteral(") h"));
  documents::ReportQuery q(std::move(both));
  q.groupBy("Code, Name").orderBy("Name, Code");
  return q;
}

std::pair<QString, QString> PurchRepPage::totals() const {
  db::Statement r(BuildRepQry(db::Query("SELECT SUM(Net), SUM(Qty + Bon) FROM StockPurchase")).query());
  double net = 0, units = 0;
  if (r.next()) {
    net = r.value(0).toDouble();
    units = r.value(1).toDouble();
  }
  return totalsText(net, units);
}

// Shared by the list and the printed report so that both write their totals alike: the net with
// two decimals, the units as a plain number.
std::pair<QString, QString> PurchRepPage::totalsText(double net, double units) {
  return {FixedFigure(net, 2), PlainNumber(units)};
}

// Fills the grid, then derives the totals, number texts and column widths from it. On a database
// error the half-filled grid is reduced to its empty form before the error goes on to the caller.
void PurchRepPage::ShowList() {
  const documents::ReportQuery q = BuildRepQry();
  try {
    FillGridRows(q.query(), MSG);
  } catch (const db::Error&) {
    // the list emptied, the error said
    MSG->setFixedRows(1);
    MSG->setContents(1, 2, {});
    MSG->setColWidth(0, 0);
    throw;
  }
  // The list holds the units and net of the very rows the totals cover:
  // adding them up spares a second pass over the view.
  const int netCol = MSG->cols() - 1;
  // Columns are counted from the right. Detailed, the grid has 8 columns with the serial, so the
  // net is in 7 and the units in 5; summarized it has 5, with the net in 4 and the units in 3. A
  // change of the select lists must keep these distances.
  const int unitsCol = netCol - (summarized() ? 1 : 2);  // the detailed list has Disc between
  double net = 0, units = 0;
  // Row 0 holds the headings. The sums are taken before the next loop rewrites the net cells as
  // text.
  for (int r = 1; r < MSG->rows(); ++r) {
    units += ValNum(MSG->value(r, unitsCol));
    net += ValNum(MSG->value(r, netCol));
  }
  // the amounts as numbers, never in exponent form
  for (int r = 1; r < MSG->rows(); ++r)
    MSG->setTextMatrix(r, netCol, FigureText(ValNum(MSG->value(r, netCol)), 2, FigureDigits::UpTo));
  const std::span<const int> widths = summarized() ? std::span<const int>(kSummarizedShown)
                                                   : std::span<const int>(kDetailedShown);
  // The second test keeps the loop inside the grid when it has fewer columns than there are
  // widths.
  for (size_t i = 0; i < widths.size() && int(i) + 1 < MSG->cols(); ++i) MSG->setColWidth(int(i) + 1, widths[i]);
  const auto [netText, unitsText] = totalsText(net, units);
  Label2->setText(netText);
  Label8->setText("Units : " + unitsText);
  Command4->setEnabled(true);
}

// Prints the current selection, read fresh from the database. The captions spell out the filters
// in words, with an "All" text for most of those left unticked.
void PurchRepPage::Report() {
  const documents::ReportQuery q = BuildRepQry();
  report::Layout r = summarized() ? rptPurchRep2() : rptPurchRep();
  // Takes the text as it is shown in the combo, so the caption follows the chosen row and not its
  // id.
  const auto upper = [](const MasterCombo* m) { return m->combo()->currentText().toUpper(); };
  r.setCaption("Label10", dates_->on() ? "From Date : " + dmy(dates_->from()) + "   To Date : " + dmy(dates_->to())
                                       : QStringLiteral("Date:  All"));
  r.setCaption("Label11", cards_->on() ? "From Card No # " + cards_->fromBox()->text() + "  To Card No # " +
                                             cards_->toBox()->text()
                                       : QStringLiteral("Card No #   All "));
  r.setCaption("Label13", company_->on() ? "Company : " + upper(company_) : QStringLiteral("Company : All"));
  const QString returnType = returnType_->on() ? ",  Return Type : " + upper(returnType_) : QStringLiteral(" ");
  r.setCaption("Label14",
               (supplier_->on() ? "Supplier : " + upper(supplier_) : QStringLiteral("Supplier : All")) + returnType);
  r.setCaption("Label16", Check7->isChecked() ? "Item Name : " + Text1->text() + ": " + Label1->text()
                                              : QStringLiteral("Name : All"));
  r.setCaption("Label17", "Reporting Date : " + QLocale::c().toString(Clock::today(), QStringLiteral("MMMM dd, yyyy")));
  r.setCaption("Label6", Option3->isChecked()   ? QStringLiteral("Purchase Only")
                         : Option4->isChecked() ? QStringLiteral("P.Return Only")
                                                : QStringLiteral("Purchase + P.Return"));
  const auto [net, units] = totals();
  r.setCaption("Label18", net);
  // The units caption has a different name in the two layouts, so the choice here must match the
  // layout picked above.
  r.setCaption(summarized() ? "Label20" : "Label22", "Units : " + units);
  ShowReport(std::move(r), q.query(), true, false, false);
}

void PurchRepPage::ToExcel() { FlexExcel(MSG, PG); }

void PurchRepPage::ToggleList() {
  enlarged_ = !enlarged_;
  // Enlarged, the list takes the filters' place too.
  filters_->setVisible(!enlarged_);
  QFont font = MSG->font();
  font.setBold(enlarged_);
  MSG->setFont(font);
  std::span<const int> widths;
  if (summarized())
    widths = enlarged_ ? std::span<const int>(kSummarizedEnlarged) : std::span<const int>(kSummarizedSmaller);
  else
    widths = enlarged_ ? std::span<const int>(kDetailedEnlarged) : std::span<const int>(kDetailedSmaller);
  MSG->setColWidth(0, 0);
  // The same shift by one as in ShowList: column 0 is the serial, hidden just before. An empty
  // list has two columns, so only the first width is applied to it.
  for (size_t i = 0; i < widths.size() && int(i) + 1 < MSG->cols(); ++i) MSG->setColWidth(int(i) + 1, widths[i]);
}

// ---- search pop-ups ----------------------------------------------------------

void PurchRepPage::openSearch(Search what, const QString& first) {
  // Must be set before fillSearch runs, which picks the table by it.
  search_ = what;
  QComboBox* combo = what == Search::Company ? company_->combo() : supplier_->combo();
  // The combo lies inside nested frames while Text3 is a direct child of the page, so the corner
  // is translated to page coordinates to cover the combo exactly.
  Text3->setGeometry(QRect(combo->mapTo(this, QPoint(0, 0)), combo->size()));
  Text3->setText(first);
  Text3->show();
  Text3->raise();
  Text3->setFocus();
  // The first character was typed into the combo; with the cursor behind it, typing simply goes
  // on.
  Text3->setCursorPosition(int(first.size()));
  fillSearch(first);
}

void PurchRepPage::fillSearch(const QString& text) {
  // the typed text matches literally, at the beginning of the name
  const QString sql = search_ == Search::Company
                          ? QStringLiteral("SELECT ID, Name, Address FROM Company WHERE Name LIKE ? ESCAPE '!' ORDER BY Name")
                          : QStringLiteral("SELECT SID, Name, Address FROM Supplier WHERE Name LIKE ? ESCAPE '!' ORDER BY Name");
  FillGrid(db::Query::trusted(sql, {LikeBeginning(text.trimmed())}), MSF);
  constexpr int widths[] = {0, 800, 2000, 2000};
  for (int c = 0; c < 4 && c < MSF->cols(); ++c) MSF->setColWidth(c, widths[c]);
  // Placed just below the search box, in pixels: 5000 / 15 is 333 wide and 3000 / 15 is 200 high.
  MSF->setGeometry(2, Text3->geometry().bottom() + 2, 5000 / 15, 3000 / 15);
  // A grid with one row has headings but no match, so it stays hidden.
  MSF->setVisible(MSF->rows() > 1);
  MSF->raise();
}

// Looks for the text of the item box at the beginning of names and codes; spaces around it are
// dropped for the name but kept for the code. Without a match search_ is left as it was and the
// focus returns to the box.
void PurchRepPage::searchItems() {
  const QString t = Text1->text();
  FillGrid(db::Query("SELECT Code, Name, TP, Cost, Qty FROM Stock WHERE Name LIKE ? ESCAPE '!' OR Code LIKE ? "
                     "ESCAPE '!' ORDER BY Name, Code",
                     {LikeBeginning(t.trimmed()), LikeBeginning(t)}),
           MSF);
  if (MSF->rows() < 2) {
    MSF->hide();
    Text1->setFocus();
    return;
  }
  search_ = Search::Item;
  MSF->setGeometry(2, Text1->mapTo(this, QPoint(0, Text1->height())).y() + 2, 7000 / 15, 3000 / 15);
  MSF->show();
  MSF->raise();
  MSF->setFocus();
  // Selects the first match, so that Enter takes it at once.
  MSF->setCell(1, 1);
}

// Puts the picked row into the field the search was opened for. Id and name are copied out first
// because closeSearch empties the grid and resets search_. The headings and rows out of range are
// ignored.
void PurchRepPage::takeSearchRow(int row) {
  if (row < 1 || row >= MSF->rows()) return;
  const QString id = MSF->textMatrix(row, 1).trimmed(), name = MSF->textMatrix(row, 2).trimmed();
  if (search_ == Search::Item) {
    Text1->setText(id);
    // Comes after setText, whose change signal has just looked the name up and written the label
    // itself.
    Label1->setText(name);
    closeSearch();
    Text1->setFocus();
    return;
  }
  QComboBox* combo = search_ == Search::Company ? company_->combo() : supplier_->combo();
  int at = combo->findData(id.toLongLong());
  if (at < 0) {
    // saved since the combo was filled
    combo->addItem(id + QStringLiteral("      ") + name, id.toLongLong());
    at = combo->count() - 1;
  }
  combo->setCurrentIndex(at);
  closeSearch();
  combo->setFocus();
}

// Resets the pop-ups for the next search. Callers that still need to know which search was open
// must read search_ beforehand.
void PurchRepPage::closeSearch() {
  Text3->clear();
  Text3->hide();
  MSF->hide();
  MSF->setContents(1, 1, {});
  search_ = Search::None;
}

// An unknown code clears the name. Errors are swallowed because this runs at each change of the
// text, where a message would interrupt the typing.
void PurchRepPage::showItemName() {
  try {
    db::Statement r({"SELECT Name FROM Stock WHERE Code = ?", {Text1->text()}});
    Label1->setText(r.next() ? r.value(0).toString() : QString());
  } catch (const db::Error&) {
    Label1->clear();
  }
}

// Returns true when the key was used up. The combo is chosen at the top, while search_ still names
// the open search, since closeSearch resets it before the focus is given back.
bool PurchRepPage::searchKey(QObject* watched, int key) {
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  QComboBox* combo = search_ == Search::Supplier ? supplier_->combo() : company_->combo();
  if (watched == Text3) {
    if (key == Qt::Key_Escape) {
      closeSearch();
      combo->setFocus();
    } else if (key == Qt::Key_Down || enter) {
      // Down or Enter moves into the matches when there are some. With none, Enter returns to the
      // combo and Down is swallowed.
      if (MSF->isVisible()) {
        MSF->setFocus();
        MSF->setCell(1, 1);
      } else if (enter) {
        combo->setFocus();
      }
    } else {
      return false;
    }
    return true;
  }
  if (watched == MSF) {
    if (enter) {
      takeSearchRow(MSF->row());
    } else if (key == Qt::Key_Escape) {
      const Search was = search_;
      closeSearch();
      (was == Search::Item ? static_cast<QWidget*>(Text1) : combo)->setFocus();
    } else {
      return false;
    }
    return true;
  }
  if (watched == Text1 && enter) {
    searchItems();
    return true;
  }
  return false;
}

bool PurchRepPage::eventFilter(QObject* watched, QEvent* event) {
  // Leaving the item box reads the name again; the event itself still goes on to the base class
  // below.
  if (event->type() == QEvent::FocusOut && watched == Text1) showItemName();
  if (event->type() != QEvent::KeyPress) return ReportTab::eventFilter(watched, event);
  auto* e = static_cast<QKeyEvent*>(event);
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  // Enter, Escape and the arrows bring no printable text, so they never open a search.
  const bool typed = !e->text().isEmpty() && e->text().at(0).isPrint();
  if (watched == company_->combo() || watched == supplier_->combo()) {
    if (enter) {
      focusNextChild();
      return true;
    }
    if (!typed) return false;
    // The typed character becomes the start of the search text, and the key is used up so that the
    // combo does not also jump to an entry.
    openSearch(watched == company_->combo() ? Search::Company : Search::Supplier, e->text());
    return true;
  }
  if (watched == returnType_->combo()) return typed;  // chosen from the list only
  return searchKey(watched, e->key()) || ReportTab::eventFilter(watched, event);
}

// ---- the window --------------------------------------------------------------

frmPurchRep::frmPurchRep(QWidget* parent) : ReportWindow(kName, QStringLiteral("Purchase Report"), parent) {
  // The page is added first, so that its buttons exist when ApplyRights runs.
  addTab(new PurchRepPage(this));
  ApplyRights();
}

PurchRepPage* frmPurchRep::page() const { return qobject_cast<PurchRepPage*>(tab(0)); }
