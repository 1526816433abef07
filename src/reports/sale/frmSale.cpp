#include "reports/sale/frmSale.h"

#include "core/Views.h"

#include <QCheckBox>
#include <QComboBox>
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
#include <QVBoxLayout>
#include <cmath>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/ReportDisplay.h"
#include "core/Rights.h"
#include "core/Views.h"
#include "documents/FlexExcel.h"
#include "documents/ReportQuery.h"
#include "documents/ui/ReportFilters.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/db/dialect.h"
#include "platform/db/statement.h"
#include "platform/rawport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "printing/DotMatrixText.h"
#include "reports/sale/SaleReportLayouts.h"
#include "platform/numbers.h"

namespace {

// Units of a line: a sale's bonus adds to them, a return's (kept positive
// by the view while its quantity is negated) takes away.
#define UNITS "(Qty + CASE WHEN categ = 2 THEN -Bon ELSE Bon END)"

db::Query rowsOf(db::Sql text) { return db::Query(text); }

// A sum over many rows that keeps the low digits a plain running total
// loses (compensated summation), so a year's total rounds to the same cent
// as the database's own SUM.
class ExactSum {
 public:
  void add(double v) {
    const double t = sum_ + v;
    carry_ += std::abs(sum_) >= std::abs(v) ? (sum_ - t) + v : (v - t) + sum_;
    sum_ = t;
  }
  double value() const { return sum_ + carry_; }

 private:
  double sum_ = 0, carry_ = 0;
};

QString dmy(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd-MMM-yyyy")); }

// The quick search lists: rows whose name begins with the typed text.
db::Query searchRows(const QString& target, const QString& text) {
  const QVariant like = LikeBeginning(text);
  if (target == "Combo1")
    return {"SELECT AID, Name, ShortName FROM Area WHERE Name LIKE ? ESCAPE '!' ORDER BY Name", {like}};
  if (target == "Combo2")
    return {"SELECT ID, Name, Address FROM Company WHERE Name LIKE ? ESCAPE '!' ORDER BY Name", {like}};
  if (target == "Combo3")
    return {"SELECT CID, Name, Address FROM Customer WHERE Name LIKE ? ESCAPE '!' ORDER BY Name", {like}};
  if (target == "Combo4")
    return {"SELECT SMID, Name, Contact FROM Salesman WHERE Name LIKE ? ESCAPE '!' ORDER BY Name", {like}};
  if (target == "Combo5")
    return {"SELECT SRID, Name, Contact FROM SRep WHERE Name LIKE ? ESCAPE '!' ORDER BY Name", {like}};
  return {"SELECT Code, Name, Qty FROM Stock WHERE Name LIKE ? ESCAPE '!' ORDER BY Name", {like}};
}

}  // namespace

frmSale::frmSale(QWidget* parent) : ReportWindow(kName, QStringLiteral("Sale Report"), parent) {
  auto* page = new ReportTab(QStringLiteral("Sale Report"));
  addTab(page);

  panel_ = new QWidget(page);
  auto* pv = new QVBoxLayout(panel_);
  pv->setContentsMargins(0, 0, 0, 0);
  dates_ = new DateRange(panel_, "chkDate", "DTP1", "DTP2", "Date");
  invoices_ = new NumberRange(panel_, "chkInvoice", "Text4", "Text5", "Invoice", "Invoice Range  From", "To");
  areas_ = new MasterCombo(panel_, "chkArea", "Area", "Combo1", nullptr,
                           [](const QString&) { return rowsOf("SELECT AID, Name FROM Area ORDER BY AID"); });
  companies_ = new MasterCombo(panel_, "chkCompany", "Company", "Combo2", nullptr,
                               [](const QString&) { return rowsOf("SELECT ID, Name FROM Company ORDER BY ID"); });
  customers_ = new MasterCombo(panel_, "chkCustomer", "Customer", "Combo3", nullptr,
                               [](const QString&) { return rowsOf("SELECT CID, Name FROM Customer ORDER BY Name"); });
  salesmen_ = new MasterCombo(panel_, "chkSalesman", "Salesman", "Combo4", nullptr,
                              [](const QString&) { return rowsOf("SELECT SMID, Name FROM Salesman ORDER BY SMID"); });
  auto* item = new QWidget(panel_);
  auto* ih = new QHBoxLayout(item);
  ih->setContentsMargins(0, 0, 0, 0);
  itemCheck_ = named::checkBox(item, "chkItem", "Item");
  Text1 = named::lineEdit(item, "Text1");
  Text1->setMaximumWidth(110);
  Label1 = named::label(item, "Label1", QString());
  ih->addWidget(itemCheck_);
  ih->addWidget(new QLabel(QStringLiteral("Item Code"), item));
  ih->addWidget(Text1);
  ih->addWidget(Label1, 1);
  reps_ = new MasterCombo(panel_, "chkRep", "M.Rep", "Combo5", nullptr,
                          [](const QString&) { return rowsOf("SELECT SRID, Name FROM SRep ORDER BY Name"); });
  categories_ = new MasterCombo(panel_, "chkCategory", "Category", "Combo6", nullptr,
                                [](const QString&) { return rowsOf("SELECT CTID, CName FROM Category ORDER BY CTID"); });
  for (QWidget* w : std::initializer_list<QWidget*>{dates_, invoices_, areas_, companies_, customers_, salesmen_,
                                                    item, reps_, categories_})
    pv->addWidget(w);

  auto* options = new QGroupBox(panel_);
  auto* og = new QGridLayout(options);
  auto* layoutBox = new QWidget(options);
  auto* lh = new QHBoxLayout(layoutBox);
  lh->setContentsMargins(0, 0, 0, 0);
  optDetailed_ = named::radio(layoutBox, "Option1", "Detailed", true);
  optSummarized_ = named::radio(layoutBox, "Option2", "Summarized");
  lh->addWidget(optDetailed_);
  lh->addWidget(optSummarized_);
  auto* kindBox = new QWidget(options);
  auto* kh = new QHBoxLayout(kindBox);
  kh->setContentsMargins(0, 0, 0, 0);
  optSale_ = named::radio(kindBox, "Option3", "Sale");
  optReturn_ = named::radio(kindBox, "Option4", "Return");
  optAll_ = named::radio(kindBox, "Option5", "All", true);
  for (QRadioButton* r : {optSale_, optReturn_, optAll_}) kh->addWidget(r);
  chkProfit_ = named::checkBox(options, "Check10", "With Profit");
  og->addWidget(layoutBox, 0, 0);
  og->addWidget(kindBox, 0, 1);
  og->addWidget(chkProfit_, 1, 0);
  pv->addWidget(options);
  pv->addStretch(1);

  // Item box: its check enables it; its name label follows the code.
  const auto itemOn = [this](bool on) { Text1->setEnabled(on); };
  itemOn(false);
  connect(itemCheck_, &QCheckBox::toggled, this, itemOn);
  connect(Text1, &QLineEdit::textChanged, this, [this] { ShowItemName(); });
  connect(Text1, &QLineEdit::editingFinished, this, [this] { ShowItemName(); });

  MSG = named::widget<FlexGrid>(page, "MSG");
  connect(MSG, &FlexGrid::cellDoubleClicked, this, [this] { ToggleWide(); });
  auto* totals = new QWidget(page);
  auto* tg = new QGridLayout(totals);
  tg->setContentsMargins(0, 0, 0, 0);
  tg->addWidget(named::label(totals, "lblNet", QStringLiteral("Net Amount Total :"), 0, true), 0, 0);
  tg->addWidget(lblNetV_ = named::label(totals, "lblNetV", QStringLiteral("0.00"), 0, true), 0, 1);
  tg->addWidget(named::label(totals, "lblQty", QStringLiteral("Qty:"), 0, true), 0, 2);
  tg->addWidget(lblQtyV_ = named::label(totals, "lblQtyV", QStringLiteral("0"), 0, true), 0, 3);
  tg->addWidget(lblPD_ = named::label(totals, "lblPD", QStringLiteral("Total Disc:"), 0, true), 1, 0);
  tg->addWidget(lblPDV_ = named::label(totals, "lblPDV", QStringLiteral("0.00"), 0, true), 1, 1);
  tg->addWidget(lblUnits_ = named::label(totals, "lblUnits", QStringLiteral("Units : "), 0, true), 1, 2, 1, 2);

  Text3 = named::lineEdit(page, "Text3");
  MSF = named::widget<FlexGrid>(page, "MSF");
  Text3->hide();
  MSF->hide();
  connect(Text3, &QLineEdit::textChanged, this, [this](const QString& t) { FillSearch(t); });
  Text3->installEventFilter(this);
  MSF->installEventFilter(this);
  connect(MSF, &FlexGrid::cellClicked, this, [this](int r, int) { PickSearch(r); });
  for (QWidget* w : std::initializer_list<QWidget*>{areas_->combo(), companies_->combo(), customers_->combo(),
                                                    salesmen_->combo(), reps_->combo(), Text1})
    w->installEventFilter(this);

  PG = named::widget<QProgressBar>(page, "PG");
  PG->hide();
  auto* buttons = new QWidget(page);
  auto* bh = new QHBoxLayout(buttons);
  bh->setContentsMargins(0, 0, 0, 0);
  QPushButton* show = named::button(buttons, "Command1", "&Show List");
  QPushButton* report = named::button(buttons, "Command2", "&Report");
  excel_ = named::button(buttons, "Command3", "To &Excell");
  invoices_btn_ = named::button(buttons, "Command5", "Customer Invoices");
  QPushButton* exitButton = named::button(buttons, "Command4", "E&xit");
  for (QPushButton* b : {show, report, excel_, invoices_btn_, exitButton}) bh->addWidget(b);
  connect(show, &QPushButton::clicked, this, [this] { ReportWindow::Run([this] { ShowList(); }); });
  connect(report, &QPushButton::clicked, this, [this] { ReportWindow::Run([this] { Report(); }); });
  connect(excel_, &QPushButton::clicked, this, [this] { FlexExcel(MSG, PG); });
  connect(invoices_btn_, &QPushButton::clicked, this, [this] { ReportWindow::Run([this] { CustomerInvoices(); }); });
  connect(exitButton, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
  excel_->setEnabled(false);
  const auto invoicesOn = [this] { invoices_btn_->setEnabled(customers_->on() && dates_->on()); };
  connect(customers_->box(), &QCheckBox::toggled, this, invoicesOn);
  connect(dates_->box(), &QCheckBox::toggled, this, invoicesOn);
  invoicesOn();

  auto* g = new QGridLayout(page);
  g->addWidget(panel_, 0, 0, 3, 1);
  g->addWidget(MSG, 0, 1);
  g->addWidget(Text3, 1, 1);
  g->addWidget(MSF, 2, 1);
  g->addWidget(totals, 3, 1);
  g->addWidget(PG, 4, 0, 1, 2);
  g->addWidget(buttons, 5, 0, 1, 2);
  g->setColumnStretch(1, 1);
  g->setRowStretch(0, 1);

  // Load
  dates_->Reset();
  qint64 last = 0;
  try {
    last = NewID("InvM", "InvNo") - 1;
  } catch (const db::Error&) {
  }
  invoices_->set(1, last);
  const bool profit = HasRight(SectProfitCost.SV);
  chkProfit_->setChecked(profit);
  chkProfit_->setEnabled(profit);
  for (MasterCombo* m : {areas_, companies_, customers_, salesmen_, reps_, categories_}) m->Fill();
  resize(1100, 640);
}

bool frmSale::detailed() const { return optDetailed_->isChecked(); }
bool frmSale::withProfit() const { return chkProfit_->isChecked(); }

QString frmSale::detailedColumns(bool withSums) const {
  const QString sums = !withSums       ? QString()
                       : withProfit() ? QStringLiteral(", Profit AS SumThird, NET AS SumNet")
                                      : QStringLiteral(", STP * Qty * Disc / 100 AS SumThird, NET AS SumNet");
  using db::dialect::roundFigure;
  return QStringLiteral("SELECT Dat AS Dated, InvNo, Code, Name, " UNITS " AS Sale, ") +
         (withProfit() ? roundFigure("Profit", 2) + " AS profit, " : QStringLiteral("Disc, ")) +
         roundFigure("NET", 2) + " AS NetAmt" + sums;
}

void frmSale::BuildRepQry(bool withSums) {
  filter_.clear();
  filter_.push_back(dates_->condition("Dat"));
  filter_.push_back(invoices_->condition("InvNo"));
  filter_.push_back(companies_->condition("cmp"));
  filter_.push_back(areas_->condition("AID"));
  filter_.push_back(customers_->condition("CID"));
  filter_.push_back(salesmen_->condition("SMID"));
  if (itemCheck_->isChecked()) filter_.push_back({"Code = ?", {Text1->text().trimmed()}});
  filter_.push_back(reps_->condition("SRID"));
  if (optSale_->isChecked()) filter_.push_back({"categ = 1"});
  if (optReturn_->isChecked()) filter_.push_back({"categ = 2"});
  filter_.push_back(categories_->condition("CTID"));

  // The list covers the rows the totals sum, items without a company
  // included.
  // A report adds its totals up from the rows it reads: the unrounded
  // amounts ride along after the columns it shows (SumThird, SumNet), so the
  // range is read once instead of once more for the sums.
  if (detailed()) {
    const QString columns = detailedColumns(withSums);
    if (!withSums) {
      list_ = Filtered(db::Query::trusted(columns + " FROM StockSale"));
      list_.append(" ORDER BY Dat, InvNo, SNO");
    } else {
      list_ = DetailedReport(columns, db::Query());
    }
  } else {
    list_ = Summarized(db::Query(), withSums);
  }
}

db::Query frmSale::DetailedReport(const QString& columns, const db::Query& more) const {
  // The report pages its rows as they come, so they must come in order
  // from the first: each half (sales, returns) is read in date and number
  // order from the headers' date index and the merge of the two keeps it,
  // where the view is sorted whole before its first row. The line number
  // rides along last for the order.
  db::Query q;
  for (const bool returns : {false, true}) {
    if (returns) q.appendTrusted(QStringLiteral(" UNION ALL "));
    q.append(Filtered(db::Query::trusted(columns + ", SNO FROM (" + StockSaleHalf(returns) + ") s"), more));
  }
  q.append(" ORDER BY Dated, InvNo, SNO");
  return q;
}

db::Query frmSale::Summarized(const db::Query& codes, bool withSums) const {
  // Each half of the view (sales, returns) is filtered and summed on its
  // own, then the two are added: a union view is built row by row before
  // it is grouped, which over a year of lines costs twice the grouping.
  const QString third = withProfit() ? QStringLiteral("Profit") : QStringLiteral("Disc");
  const QString thirdSum = withProfit() ? QStringLiteral("SUM(Profit)") : QStringLiteral("SUM(Qty * STP * Disc / 100)");
  db::Query q = db::Query::trusted(
      "SELECT Code, Name, SUM(Sale) AS Sale, " + db::dialect::roundFigure("SUM(" + third + ")", 2) + " AS " + third +
      ", " + db::dialect::roundFigure("SUM(NET)", 2) + " AS NetAmt" +
      (withSums ? ", SUM(" + third + ") AS SumThird, SUM(NET) AS SumNet" : QString()) + " FROM (");
  for (const bool returns : {false, true}) {
    if (returns) q.appendTrusted(QStringLiteral(" UNION ALL "));
    q.append(Filtered(db::Query::trusted("SELECT Code, Name, SUM(" UNITS ") AS Sale, " + thirdSum + " AS " + third +
                                         ", SUM(NET) AS NET FROM (" + StockSaleHalf(returns) + ") s"),
                      codes));
    q.appendTrusted(QStringLiteral(" GROUP BY Code, Name"));
  }
  q.appendTrusted(QStringLiteral(") h GROUP BY Code, Name ORDER BY Code"));
  return q;
}

std::vector<db::Query> frmSale::ReportParts() const {
  // The report's rows come in order, but a server that sorts or sums the
  // whole range gives none before it is through with all: the first few
  // pages' rows alone, as a part of their own, give page 1 at once, and the
  // rest follows. The parts split the range at an invoice date (detailed)
  // or at an item code (summarized), so the rows of the two follow in the
  // report's order.
  if (detailed()) {
    // The split is a dated invoice's date: an invoice without a date (a
    // damaged old file) sorts first on one engine and last on the other, and
    // no date compares with it. Such invoices come in a part of their own,
    // last on both engines.
    db::Query first("SELECT Dat FROM InvM WHERE Dat IS NOT NULL");
    if (dates_->on()) first.append(" AND Dat >= ?", {dates_->from()});
    first.append(" ORDER BY Dat LIMIT 1 OFFSET ?", {kFirstPartInvoices - 1});
    db::Statement r(first);
    const bool split = r.next();
    if (!split && dates_->on()) return {list_};
    const QString columns = detailedColumns(true);
    std::vector<db::Query> parts;
    if (split) {
      const QVariant last = r.value(0);
      parts = {DetailedReport(columns, {"Dat <= ?", {last}}), DetailedReport(columns, {"Dat > ?", {last}})};
    } else {
      parts = {DetailedReport(columns, {"Dat IS NOT NULL"})};
    }
    if (!dates_->on()) parts.push_back(DetailedReport(columns, {"Dat IS NULL"}));
    return parts;
  }
  // Codes from the first on, so that the lines of the first items are found
  // through the lines' item index.
  db::Statement r({"SELECT Code FROM Stock ORDER BY Code LIMIT ?", {kFirstPartItems}});
  QVariant first, last;
  int n = 0;
  for (; r.next(); ++n) {
    if (n == 0) first = r.value(0);
    last = r.value(0);
  }
  if (n < kFirstPartItems) return {list_};
  return {Summarized({"Code >= ? AND Code <= ?", {first, last}}, true), Summarized({"Code > ?", {last}}, true)};
}

db::Query frmSale::Filtered(db::Query base, const db::Query& more) const {
  documents::ReportQuery q(std::move(base));
  for (const db::Query& c : filter_) q.where(c);
  q.where(more);
  return q.query();
}

frmSale::Totals frmSale::ReadTotals() const {
  db::Statement r(Filtered({"SELECT SUM(NET), SUM(" UNITS "), SUM(Profit), SUM(STP * Qty * Disc / 100) "
                            "FROM StockSale"}));
  Totals t;
  if (r.next()) {
    t.net = ValNum(r.value(0));
    t.units = ValNum(r.value(1));
    t.profit = ValNum(r.value(2));
    t.disc = ValNum(r.value(3));
  }
  return t;
}

void frmSale::SetWidths() {
  MSG->setColWidth(0, 0);
  // normal and wide view, detailed and summarized
  static const std::vector<int> widths[2][2] = {
      {{1000, 1000, 1000, 2000, 1000, 1000, 1200}, {1000, 3500, 1000, 1000, 1500}},
      {{1300, 1100, 1300, 4200, 1200, 1400, 1700}, {1500, 5500, 1400, 1500, 1900}}};
  const std::vector<int>& w = widths[wide_ ? 1 : 0][detailed() ? 0 : 1];
  for (int c = 0; c < int(w.size()) && c + 1 < MSG->cols(); ++c) MSG->setColWidth(c + 1, w[size_t(c)]);
}

void frmSale::ShowList() {
  BuildRepQry();
  FillGrid(list_, MSG);
  // A summarized list holds every sum the totals need (units, profit or
  // discount, net): adding up its rows spares a second pass over the year.
  Totals fromRows;
  if (!detailed())
    for (int r = 1; r < MSG->rows(); ++r) {
      fromRows.units += ValNum(MSG->value(r, 3));
      (withProfit() ? fromRows.profit : fromRows.disc) += ValNum(MSG->value(r, 4));
      fromRows.net += ValNum(MSG->value(r, 5));
    }
  // amounts with two decimals whichever engine gave them (a line's
  // discount is a rate and stays as it is)
  const int first = !detailed() ? 4 : withProfit() ? 6 : 7;
  for (int r = 1; r < MSG->rows(); ++r) {
    if (detailed()) {
      const QDate d = QDate::fromString(MSG->textMatrix(r, 1).left(10), Qt::ISODate);
      if (d.isValid()) MSG->setTextMatrix(r, 1, d.toString(QStringLiteral("dd-MM-yy")));
    }
    for (int c = first; c < MSG->cols(); ++c) MSG->setTextMatrix(r, c, Cents(ValNum(MSG->value(r, c))));
  }
  SetWidths();
  Totals t = fromRows;
  if (detailed()) try {
      t = ReadTotals();
    } catch (const db::Error&) {
      // the list is empty already: a failing sum leaves the totals at zero
    }
  lblNetV_->setText(Cents(t.net));
  lblQtyV_->setText(WholeUnits(t.units));
  lblPD_->setText(withProfit() ? QStringLiteral("Net Profit :") : QStringLiteral("Total Disc:"));
  lblPDV_->setText(Cents(withProfit() ? t.profit : t.disc));
  lblUnits_->setText("Units : " + PlainFigure(t.units));
  excel_->setEnabled(true);
}

frmSale::Totals frmSale::TotalsOf(const report::Rowset& rows, bool profit) {
  const int units = rows.column(QStringLiteral("Sale"));
  const int third = rows.column(QStringLiteral("SumThird"));
  const int net = rows.column(QStringLiteral("SumNet"));
  ExactSum u, th, n;
  for (const QVariantList& row : rows.rows) {
    u.add(ValNum(row[units]));
    th.add(ValNum(row[third]));
    n.add(ValNum(row[net]));
  }
  Totals t;
  t.units = u.value();
  t.net = n.value();
  (profit ? t.profit : t.disc) = th.value();
  return t;
}

void frmSale::Report() {
  BuildRepQry(true);
  // Page 1 shows once its rows are read; the rest comes in while it is
  // shown, and the totals, summed from the rows, once the last is in.
  report::Rowset rows = report::Rowset::stream(ReportParts());
  const bool detailedReport = detailed(), profit = withProfit();
  report::Layout r = detailedReport ? rptSale() : rptSale2();
  r.setCaption("Label10", dates_->on() ? "From Date : " + dmy(dates_->from()) + "   To Date : " + dmy(dates_->to())
                                       : QStringLiteral("Date:  All"));
  r.setCaption("Label11", invoices_->on() ? "From Inv No # " + invoices_->fromBox()->text() + "  To Inv No # " +
                                                invoices_->toBox()->text()
                                          : QStringLiteral("Inv No #   All "));
  r.setCaption("Label12", areas_->on() ? "Area : " + areas_->name().toUpper() : QStringLiteral("Area : All"));
  r.setCaption("Label13", (companies_->on() ? "Company : " + companies_->name().toUpper()
                                            : QStringLiteral("Company : All")) +
                              ",   Supplier : " + (reps_->on() ? reps_->name() : QStringLiteral("All")));
  r.setCaption("Label14", (customers_->on() ? "Customer : " + customers_->name().toUpper()
                                            : QStringLiteral("Customer : All")) +
                              ",   Category : " + (categories_->on() ? categories_->name() : QStringLiteral("All")));
  r.setCaption("Label15", salesmen_->on() ? "Salesman  : " + salesmen_->name().toUpper()
                                          : QStringLiteral("Salesman : All"));
  r.setCaption("Label16", itemCheck_->isChecked() ? "Item Name : " + Text1->text().trimmed() + ": " + Label1->text()
                                                  : QStringLiteral("Name : All"));
  r.setCaption("Label17", "Reporting Date : " + QLocale::c().toString(Clock::today(), QStringLiteral("MMMM dd, yyyy")));
  r.setCaption("Label6", optSale_->isChecked()     ? QStringLiteral("Sale Only")
                         : optReturn_->isChecked() ? QStringLiteral("Return Only")
                                                   : QStringLiteral("Sale + Return"));
  if (!profit) r.setCaption(detailedReport ? "Head6" : "Head4", QStringLiteral("Disc"));
  double expenses = 0;
  if (detailedReport && profit) {
    db::Statement e(dates_->on() ? db::Query("SELECT SUM(Amount) FROM Exp WHERE Dat >= ? AND Dat <= ?",
                                             {dates_->from(), dates_->to()})
                                 : db::Query("SELECT SUM(Amount) FROM Exp"));
    expenses = e.next() ? ValNum(e.value(0)) : 0;
  } else if (detailedReport) {
    for (const char* c : {"LineExp", "LabelExp", "Label23", "LabelNet", "Label24"}) r.setVisible(c, false);
  }
  // bound as ShowReport binds a query; the sums and the line number after
  // the shown columns are left unbound
  SetReportLogo(r);
  SetReportHeader(r);
  r.setData(std::move(rows));
  r.bindDetailByPosition();
  // The window may be closed or its options changed before the last row
  // comes: the totals take what this report was made with.
  r.whenRowsRead([detailedReport, profit, expenses](report::Layout& l) {
    const Totals t = TotalsOf(l.rows(), profit);
    const QString units = "Units : " + PlainFigure(t.units);
    const QString profitOrDisc = Cents(profit ? t.profit : t.disc);
    l.setCaption("Label18", Cents(t.net));
    if (detailedReport) {
      l.setCaption("Label22", units);
      l.setCaption("Label20", profitOrDisc);
      if (profit) {
        l.setCaption("Label23", Cents(expenses));
        l.setCaption("Label24", Cents(t.profit - expenses));
      }
    } else {
      l.setCaption("Label2", profitOrDisc);
      l.setCaption("Label20", units);
    }
  });
  ShowReportSafe(std::move(r));
}

void frmSale::CustomerInvoices() {
  const auto cid = customers_->id();
  if (!cid) return;
  db::Statement r({"SELECT InvM.InvNo, InvM.Dat, SUM(Invoice.NET) FROM InvM INNER JOIN Invoice "
                   "ON Invoice.Invno = InvM.InvNo WHERE InvM.CID = ? AND InvM.Dat >= ? AND InvM.Dat <= ? "
                   "GROUP BY InvM.InvNo, InvM.Dat ORDER BY InvM.InvNo",
                   {*cid, dates_->from(), dates_->to()}});
  const QString rule(66, QLatin1Char('-'));
  dotmatrix::TextWriter w;
  int n = 0;
  double total = 0;
  while (r.next()) {
    if (n == 0) {
      w.control(15).control(14).text(QString(20, QLatin1Char(' ')) + "INVOICE RECORD").endLine();
      w.line("CUSTOMER  : " + customers_->name());
      w.line("From Date  : " + dmy(dates_->from()) + "   To Date  : " + dmy(dates_->to()));
      w.line("Reporting Date  : " + dmy(Clock::today()));
      w.line(rule);
      w.text("S.No").tab(7).text("Date").tab(27).text("Inv #").tab(44).text("Amount").endLine();
      w.line(rule);
    }
    const double amount = ValNum(r.value(2));
    total += amount;
    w.text(QString::number(++n)).tab(7).text(dmy(r.value(1).toDate())).tab(27).text(r.value(0).toString());
    w.endingBefore(51, Cents(amount)).endLine();
  }
  if (n == 0) {
    ui::MsgBox(QStringLiteral("No Invoice Recoreded for the customer"), ui::Information, QStringLiteral("Invoice"));
    return;
  }
  w.line(rule);
  w.text("Totals :").tab(27).text(QString::number(n)).endingBefore(51, Cents(total)).endLine();
  w.line(rule);
  rawport::write(QStringLiteral("LPT1"), w.bytes());
}

void frmSale::ToggleWide() {
  wide_ = !wide_;
  panel_->setVisible(!wide_);
  QFont f = MSG->font();
  f.setBold(wide_);
  MSG->setFont(f);
  SetWidths();
}

void frmSale::ShowItemName() {
  const QString code = Text1->text().trimmed();
  Label1->setText(code.isEmpty() ? QString() : ValText(GetValue("Stock", "Name", {"Code = ?", {code}})));
}

// --- quick search

bool frmSale::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return ReportWindow::eventFilter(watched, event);
  auto* k = static_cast<QKeyEvent*>(event);
  const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  if (watched == Text3) {
    if (k->key() == Qt::Key_Down && !MSF->isHidden()) {
      MSF->setFocus();
      return true;
    }
    if (enter) {
      if (!MSF->isHidden() && MSF->rows() > 1) {
        MSF->setFocus();
        MSF->setCurrentCell(1, 1);
      } else if (searchTarget_) {
        searchTarget_->setFocus();
      }
      return true;
    }
    if (k->key() == Qt::Key_Escape) {
      CloseSearch();
      return true;
    }
    return false;
  }
  if (watched == MSF) {
    if (enter) {
      PickSearch(MSF->currentRow());
      return true;
    }
    if (k->key() == Qt::Key_Escape) {
      CloseSearch();
      return true;
    }
    return false;
  }
  auto* w = qobject_cast<QWidget*>(watched);
  if (qobject_cast<QComboBox*>(w) && enter) {
    focusNextChild();
    return true;
  }
  const QString typed = k->text();
  if (w && typed.size() == 1 && typed.at(0).isPrint()) {
    OpenSearch(w, typed);
    return true;  // the character goes to the search box, not the combo
  }
  return false;
}

void frmSale::OpenSearch(QWidget* target, const QString& typed) {
  searchTarget_ = target;
  Text3->show();
  MSF->show();
  Text3->setFocus();
  if (Text3->text() == typed) FillSearch(typed);
  Text3->setText(typed);
}

void frmSale::FillSearch(const QString& text) {
  if (!searchTarget_) return;
  FillGrid(searchRows(searchTarget_->objectName(), text), MSF);
  MSF->setColWidth(0, 0);
  for (int c = 1; c < MSF->cols(); ++c) MSF->setColWidth(c, c == 1 ? 800 : 2000);
}

void frmSale::PickSearch(int row) {
  if (!searchTarget_ || row < 1 || row >= MSF->rows()) return;
  const QString id = MSF->textMatrix(row, 1).trimmed();
  if (searchTarget_ == Text1) {
    Text1->setText(id);
  } else if (auto* combo = qobject_cast<QComboBox*>(searchTarget_)) {
    const int i = combo->findData(id.toLongLong());
    if (i >= 0) combo->setCurrentIndex(i);
  }
  QWidget* back = searchTarget_;
  CloseSearch();
  back->setFocus();
}

void frmSale::CloseSearch() {
  Text3->blockSignals(true);
  Text3->clear();
  Text3->blockSignals(false);
  Text3->hide();
  MSF->hide();
  searchTarget_ = nullptr;
}
