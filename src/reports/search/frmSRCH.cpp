/*
 * Runs a search window whose three pages share one code box and one period. Enter in the code box
 * looks the text up and fills in a single match or opens a pick list; choosing an option or
 * pressing Show then goes to ShowKind, which fills either the page's grid and totals or its
 * summary. The pages are built from the table kPages, while the queries and total texts come from
 * the search functions. Positions tie these together: labels, grid columns and query columns are
 * matched by index, so a change of order on one side needs the same change on the other.
 */
#include "reports/search/frmSRCH.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <vector>

#include "accounts/NumberedRegister.h"
#include "core/DataHelpers.h"
#include "core/ReportDisplay.h"
#include "core/Rights.h"
#include "documents/ui/ReportFilters.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "reports/search/SearchLayouts.h"

using namespace search;

namespace {

struct OptionSpec {
  // The kind goes to ShowKind, and through it decides the query, the page and the column widths.
  const char *name, *caption;
  int kind;
  bool waits;  // lists only at "Show"
};

// totals must follow the order of the texts from ListTotals, and lines the order of those from
// NetPosition, because both are filled by index.
struct PageSpec {
  const char* caption;
  Page page;
  std::vector<OptionSpec> options;
  const char* grid;
  std::vector<const char*> totals;
  const char* summary;
  std::vector<const char*> lines;
  const char* valuePrefix;  // value labels: prefix + 1..n
};

// The pages stand in the order of the Page enum, since ShowKind uses the enum value as an index.
// Within a page the first option is the one ticked at the start.
const PageSpec kPages[] = {
    {"&Item",
     Page::Item,
     {{"Option1", "Sale", ItemSale, false},
      {"Option2", "Sale Return", ItemReturn, false},
      {"Option3", "Purchase", ItemPurchase, false},
      {"Option4", "Purch Return", ItemPurchReturn, false},
      {"Option5", "Net Position", ItemNet, false}},
     "MSG",
     {"Label7", "Label8"},
     "Summary (Over all after Closing)",
     {"Opening Balance :", "Purchase Total :", "Purchase Return", "Sale Total :", "Sale Return :", "Net Position :",
      "Transfer Out:", "Transfer In:"},
     "NetItem"},
    {"&Customer",
     Page::Customer,
     {{"Option6", "Sale", CustSale, false},
      {"Option7", "Return", CustReturn, false},
      {"Option8", "Ledger", CustLedger, false},
      {"Option9", "Net Position", CustNet, false}},
     "MSC",
     {"Label10"},
     "Summary",
     {"Sale :", "Return :", "Cash Received :", "Net Balance :"},
     "NetCust"},
    {"&Supplier",
     Page::Supplier,
     {{"Option10", "Purchase", SuppPurchase, true},
      {"Option11", "Return", SuppReturn, true},
      {"Option12", "Payments", SuppPayments, true},
      {"Option13", "Net Position", SuppNet, false}},
     "MSP",
     {"Label14"},
     "Summary",
     {"Purchase :", "Purchase Return :", "Cash Paid:", "Net Balance :"},
     "NetSupp"},
};

bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// A list column's numbers as text with two decimals.
void twoDecimals(FlexGrid* g, int col) {
  // Starts below the heading rows, which hold no numbers.
  for (int r = g->fixedRows(); r < g->rows(); ++r)
    g->setTextMatrix(r, col, Cents(ValNum(g->value(r, col))));
}

// The C locale keeps the digits the same on all machines: 5 March 2024 gives "05/03/2024".
QString periodDate(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MM/yyyy")); }

}  // namespace

// One page of the window: its options, list grid, total labels and summary.
class SearchPage : public ReportTab {
 public:
  // Builds the page from its spec. selected runs when the page is selected, and clicked receives
  // the kind of an option that lists at once.
  SearchPage(const PageSpec& spec, std::function<void()> selected, std::function<void(int)> clicked)
      : ReportTab(QString::fromUtf8(spec.caption)), spec_(spec), selected_(std::move(selected)) {
    auto* v = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    for (size_t i = 0; i < spec.options.size(); ++i) {
      const OptionSpec& o = spec.options[i];
      auto* b = named::radio(this, o.name, o.caption, i == 0);
      row->addWidget(b);
      options_.push_back(b);
      // clicked follows the user's action and not setChecked, so ticking an option in code lists
      // nothing. An option that waits gets no connection and is read by kind() when Show is
      // pressed.
      if (!o.waits) connect(b, &QRadioButton::clicked, this, [clicked, k = o.kind] { clicked(k); });
    }
    row->addStretch(1);
    v->addLayout(row);
    grid = named::widget<FlexGrid>(this, spec.grid);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->addWidget(grid, 1);
    auto* totalRow = new QHBoxLayout;
    for (const char* name : spec.totals) {
      auto* l = named::label(this, name, QString(), 10, true);
      l->setMinimumWidth(260);
      totals.push_back(l);
      totalRow->addWidget(l);
    }
    totalRow->addStretch(1);
    v->addLayout(totalRow);
    auto* frame = new QGroupBox(QString::fromUtf8(spec.summary), this);
    auto* g = new QGridLayout(frame);
    // Rounds up to split the lines over two columns: eight lines give (8 + 1) / 2 = 4 for each.
    const int perColumn = int(spec.lines.size() + 1) / 2;
    for (size_t i = 0; i < spec.lines.size(); ++i) {
      // Each column takes two grid columns, caption and value. With four lines per column, the
      // fifth (i = 4) lands in row 0, column 2, and its value in column 3.
      const int r = int(i) % perColumn, c = int(i) / perColumn * 2;
      g->addWidget(new QLabel(QString::fromUtf8(spec.lines[i]), frame), r, c);
      // Value names count from 1, so the first item line is "NetItem1".
      auto* value = named::label(frame, (spec.valuePrefix + std::to_string(i + 1)).c_str(), QString(), 0, true);
      value->setMinimumWidth(120);
      values.push_back(value);
      g->addWidget(value, r, c + 1);
    }
    g->setColumnStretch(4, 1);
    v->addWidget(frame);
  }

  void Init() override { selected_(); }

  Page page() const { return spec_.page; }
  // options_ runs parallel to the spec's options, so the index of the ticked button finds its
  // kind. The first kind serves if none is ticked.
  int kind() const {
    for (size_t i = 0; i < options_.size(); ++i)
      if (options_[i]->isChecked()) return spec_.options[i].kind;
    return spec_.options.front().kind;
  }
  // The list and its totals hide while the net position is shown.
  void showList(bool on) {
    grid->setVisible(on);
    for (QLabel* l : totals) l->setVisible(on);
  }

  FlexGrid* grid;
  std::vector<QLabel*> totals, values;

 private:
  // Kept as a reference, so the spec must outlive the page; the entries of kPages last as long as
  // the program.
  const PageSpec& spec_;
  std::function<void()> selected_;
  std::vector<QRadioButton*> options_;
};

// The code box is created before the pages, whose start action puts the focus in it.
frmSRCH::frmSRCH(QWidget* parent) : ReportWindow(kName, QStringLiteral("Search Record"), parent) {
  auto* criteria = new QGroupBox(QStringLiteral("Criteria"), this);
  criteria->setObjectName("Frame1");
  auto* g = new QGridLayout(criteria);
  Text1 = named::lineEdit(criteria, "Text1");
  Text1->setText(QStringLiteral("0"));
  Text1->setMaximumWidth(160);
  Label4 = named::label(criteria, "Label4", QString(), 0, true);
  Label4->setMinimumWidth(300);
  DT1 = DatePicker(criteria, "DT1", Clock::today().addDays(-30));
  DT2 = DatePicker(criteria, "DT2", Clock::today());
  Command1 = named::button(criteria, "Command1", "Show");
  g->addWidget(new QLabel(QStringLiteral("Code"), criteria), 0, 0);
  g->addWidget(Text1, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Name:"), criteria), 0, 2);
  g->addWidget(Label4, 0, 3, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("From:"), criteria), 1, 0);
  g->addWidget(DT1, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("To :"), criteria), 1, 2);
  g->addWidget(DT2, 1, 3);
  g->addWidget(Command1, 1, 4);
  g->setColumnStretch(5, 1);

  DG = named::widget<DataGrid>(this, "DG");
  DG->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Returning true marks the key as handled here; other keys keep their usual effect in the grid.
  DG->keyHook = [this](QKeyEvent* e) {
    if (isEnter(e)) {
      const int r = DG->row();
      // With no row chosen, Enter closes the list and leaves the code as it was.
      if (r >= 0 && r < DG->rows()) {
        Text1->setText(DG->text(r, 0));
        Label4->setText(DG->text(r, 1));
      }
      // The row is read before this call, because CloseList unbinds the grid.
      CloseList(false);
      return true;
    }
    if (e->key() == Qt::Key_Escape) {
      CloseList(true);
      return true;
    }
    return false;
  };
  DG->hide();

  for (int i = 0; i < 3; ++i) {
    // The tabs are added in array order, so a tab's index is also its index in pages_.
    pages_[i] = new SearchPage(
        kPages[i], [this] { Text1->setFocus(); }, [this](int kind) { ShowKind(kind); });
    addTab(pages_[i]);
  }
  tabs()->setTabBarAutoHide(false);

  Command3 = named::button(this, "Command3", "&Print");
  Command2 = named::button(this, "Command2", "Close");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command3);
  buttons->addWidget(Command2);
  auto* v = static_cast<QVBoxLayout*>(layout());
  // The criteria go to the top and the pick list below them, above the tabs.
  v->insertWidget(0, criteria);
  v->insertWidget(1, DG, 1);
  v->addLayout(buttons);

  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
  Text1->installEventFilter(this);
  resize(1000, 680);
}

Page frmSRCH::page() const { return current()->page(); }
// currentIndex is -1 when there is no current tab; the first page then stands in.
SearchPage* frmSRCH::current() const { return pages_[std::max(0, tabs()->currentIndex())]; }

Criteria frmSRCH::QFR() const { return {Text1->text(), DT1->date(), DT2->date()}; }

// The old name is cleared first, so a failed lookup does not leave it beside a new code.
void frmSRCH::LookUp() {
  Label4->clear();
  Run([this] {
    const db::Query q = LookupQuery(page(), Text1->text());
    QString code, name;
    int found = 0;
    {
      // The query lives in its own block, so it is finished before the message box opens or the
      // grid binds the same query.
      QSqlQuery r = db::exec(q);
      // Two rows are enough to tell none, one and several apart, so reading stops there even if
      // thousands match. The values are taken from the first row alone.
      while (found < 2 && r.next()) {
        if (found++ == 0) {
          code = r.value(0).toString();
          name = r.value(1).toString();
        }
      }
    }
    if (found == 0) {
      ui::MsgBox(QStringLiteral("Record does not exist"), ui::Critical, QStringLiteral("Search"));
      return;
    }
    if (found == 1) {
      Text1->setText(code);
      Label4->setText(name);
      // On the supplier page the focus stays in the code box; on the others it moves on to Show.
      if (page() != Page::Supplier) Command1->setFocus();
      return;
    }
    DG->bind(QString(), QString(), q);
    DG->show();
    DG->setFocus();
    // Puts the cursor on the first row, so that Enter can take it straight away.
    DG->setCell(0, 0);
  });
}

// True returns to the code box for another try, as Escape does; false goes on to Show after a
// choice.
void frmSRCH::CloseList(bool toBox) {
  DG->hide();
  DG->unbind();
  if (toBox)
    Text1->setFocus();
  else
    Command1->setFocus();
}

void frmSRCH::Command1_Click() { ShowKind(current()->kind()); }

void frmSRCH::ShowKind(int kind) {
  // The page follows from the kind and not from the current tab, so the result lands on the page
  // the kind belongs to.
  SearchPage* p = pages_[int(PageOf(kind))];
  Run([&] {
    searchKind_ = kind;
    const bool net = IsNet(kind);
    p->showList(!net);
    if (net) {
      const QStringList v = NetPosition(p->page(), Text1->text());
      // Stops at the shorter of the two lists, so a missing text leaves its label unchanged.
      for (size_t i = 0; i < p->values.size() && int(i) < v.size(); ++i) p->values[i]->setText(v[int(i)]);
      return;
    }
    const Criteria c = QFR();
    FillGridRows(ListQuery(kind, c), p->grid);
    // These columns are counted in the grid, where column 0 comes before the query's first column:
    // Prof and Net of a customer list are 5 and 6, and a supplier's Net is 4. The formatting must
    // follow the fill, which writes the cells.
    if (kind == CustSale || kind == CustReturn) {
      twoDecimals(p->grid, 5);
      twoDecimals(p->grid, 6);
    } else if (kind == SuppPurchase || kind == SuppReturn) {
      twoDecimals(p->grid, 4);
    }
    // Supplier queries return plain dates in their first column; the other lists get theirs as
    // text from the SQL.
    if (PageOf(kind) == Page::Supplier) accounts::ShowDates(p->grid, 1, QStringLiteral("dd-MMM-yyyy"));
    const QStringList t = ListTotals(kind, c);
    for (size_t i = 0; i < p->totals.size() && int(i) < t.size(); ++i) p->totals[i]->setText(t[int(i)]);
    SetWidths(p, kind);
  });
}

// Gives widths from column 0 on. It runs after the fill, because the loop below stops at the
// number of columns the grid has then.
void frmSRCH::SetWidths(SearchPage* p, int kind) {
  std::vector<int> w;
  if (PageOf(kind) == Page::Item) {
    w = {500, 1000, 1000, 1000, 6000, 800, 800, 800};
  } else if (kind == CustSale || kind == CustReturn) {
    // Without the right, a width of 0 takes the profit column out of view.
    const bool profit = HasRight(SectProfitCost.SV);
    w = {800, 1000, 800, 800, 4000, profit ? 2000 : 0, profit ? 4000 : 2000};
  } else if (kind == CustLedger) {
    w = {800, 1000, 800, 4400, 800, 1000};
  } else {
    w = {800, 1200, 1200, 1000, 1200};
  }
  for (int c = 0; c < int(w.size()) && c < p->grid->cols(); ++c) p->grid->setColWidth(c, w[size_t(c)]);
}

// Prints from the boxes as they stand now, with a query of its own, so the list need not have been
// shown first.
void frmSRCH::Command3_Click() {
  const int kind = current()->kind();
  // nothing to print for the supplier page or a net position
  if (page() == Page::Supplier || IsNet(kind)) return;
  Run([&] {
    const Criteria c = QFR();
    // The item page has one layout and the customer page another; the captions set below exist
    // under the same names in both.
    report::Layout r = page() == Page::Item ? rptSaleSRCH() : rptSRCHCust();
    r.setCaption("Label1", Text1->text() + "--" + Label4->text());
    r.setCaption("Label3", "From : " + periodDate(DT1->date()) + "  To :" + periodDate(DT2->date()));
    r.setCaption("Label9", PrintTitle(kind));
    if (kind == ItemPurchase || kind == ItemPurchReturn) r.setCaption("Label7", QStringLiteral("Supplier Details"));
    // A ledger has no profit column, so its layout is changed by LedgerColumns and the right is
    // not asked for.
    if (kind == CustLedger) {
      LedgerColumns(r);
    } else if (page() == Page::Customer && !HasRight(SectProfitCost.SV)) {
      // the profit stays hidden on paper as it does in the list
      r.setVisible("Head5", false);
      r.setVisible("Text5", false);
    }
    ShowReport(std::move(r), PrintQuery(kind, c), true, false, false);
  });
}

bool frmSRCH::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text1) {
    // Selecting waits until the focus event is over, because a mouse click that gives the focus
    // would then place the cursor and undo the selection. With Text1 as the timer's context,
    // nothing runs if the box is gone by then. The event itself still goes on to the base class.
    if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, Text1, [b = Text1] { b->selectAll(); });
    // Enter is used up by the lookup and does not reach the box.
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
      LookUp();
      return true;
    }
  }
  return ReportWindow::eventFilter(watched, event);
}
