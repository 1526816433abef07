// The import's full run on staging built in place: 20,000 customers, 5,000
// items, 100,000 invoices of 10 lines, a ledger row per invoice and per
// purchase, 10,000 purchases of 10 lines, returns, banks, expenses. The
// whole run and each step, in milliseconds, once.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_import_run.
// The SQLite file is copied first; on PostgreSQL use a database of your own.
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "maintenance/import/ImportRun.h"
#include "maintenance/import/Staging.h"

namespace {

// The tables below refer to each other through these numbers with a modulo, so a changed count
// carries through to the rows that use it. The product for the invoice lines, 1,000,000, still
// fits an int.
constexpr int kCustomers = 20000, kItems = 5000, kInvoices = 100000, kLinesPerInvoice = 10, kSuppliers = 200,
              kPurchases = 10000, kLinesPerPurchase = 10, kReturns = 2000;

using K = Staging::Kind;

// A staging table filled by `row(i)` for i in [0, n).
template <class Row>
void table(Staging& s, const QString& name, const std::vector<Staging::Column>& cols, int n, Row row) {
  // The query that createTable returns serves all the rows of the table. row(i) must give its
  // values in the order of cols.
  QSqlQuery ins = s.createTable(name, cols);
  for (int i = 0; i < n; ++i) s.insertRow(ins, row(i));
}

// Keeps any non-negative i inside 2015: 0 is the first of January, 364 the last of December, and
// 365 is the first of January again. Most callers divide i first, to put several documents on one
// date.
QString day(int i) { return Staging::dateText(QDateTime(QDate(2015, 1, 1).addDays(i % 365), QTime(0, 0))); }
// Callers may pass any non-negative running number, since it wraps at kItems: 7 and 5,007 both
// give I00007. Stock is filled through the same function, so each code used in a line exists
// there.
QString code(int i) { return QString("I%1").arg(i % kItems, 5, 10, QChar('0')); }

void build(Staging& s) {
  // All tables are filled between this call and the commit at the end; a new table belongs between
  // the two.
  s.begin();
  table(s, "Info", {{"Nbr", K::Whole}, {"Vallu", K::Text}, {"Vallu0", K::Text}}, 4, [](int i) {
    // These numbers have gaps, so they are looked up by row. The row count of 4 passed above must
    // match the length of this array.
    const int nbr[] = {1, 14, 15, 16};
    return QVariantList{nbr[i], "Value", "Value"};
  });
  // Numbers 1 to 40 are the ones that Stock's CMP cycles through with i % 40; change both counts
  // together.
  table(s, "Company", {{"SNO", K::Whole}, {"Name", K::Text}}, 40,
        [](int i) { return QVariantList{i + 1, QString("C%1 Pharma").arg(i + 1, 2, 10, QChar('0'))}; });
  table(s, "Stock",
        {{"Itemcode", K::Text}, {"ItemName", K::Text}, {"Batch", K::Text}, {"perpr", K::Real}, {"TradePrice", K::Real},
         {"Stax", K::Real}, {"Stock", K::Whole}, {"Bonus", K::Whole}, {"OpStock", K::Whole}, {"OPBonus", K::Whole},
         {"Disc", K::Real}, {"Retail", K::Real}, {"Grop", K::Text}, {"CMP", K::Whole}, {"Pack", K::Real},
         {"Cdisc", K::Real}, {"STP", K::Real}},
        kItems, [](int i) {
          return QVariantList{code(i), QString("Item %1").arg(i), "B1", 10.0, 12.0, 0.0, 500, 0, 500, 0, 0.0, 13.0,
                              "A", 1 + i % 40, 10.0, 0.0, 12.0};
        });
  // Customers and invoices both take their area with i % 50. As 50 divides the 20,000 customers
  // evenly, an invoice always carries the area of its own customer: invoice 20,001 is customer 1
  // again, in area 1 for both.
  table(s, "Terr", {{"SNO", K::Whole}, {"Area", K::Text}}, 50,
        [](int i) { return QVariantList{i + 1, QString("Area %1").arg(i + 1)}; });
  table(s, "Customer",
        {{"AccNo", K::Whole}, {"Name", K::Text}, {"Address", K::Text}, {"Terr", K::Whole}, {"Balance", K::Real}},
        kCustomers, [](int i) { return QVariantList{i + 1, QString("Customer %1").arg(i + 1), "Road", 1 + i % 50, 0.0}; });
  table(s, "Topay", {{"AccNo", K::Whole}, {"Name", K::Text}, {"AMT", K::Real}}, kSuppliers,
        [](int i) { return QVariantList{i + 1, QString("Supplier %1").arg(i + 1), 0.0}; });
  table(s, "Saleman", {{"SID", K::Whole}, {"Name", K::Text}, {"Address", K::Text}}, 20,
        [](int i) { return QVariantList{i + 1, "Salesman", "Town"}; });
  table(s, "InvPar",
        {{"Invno", K::Whole}, {"Dat", K::Date}, {"SID", K::Whole}, {"Accno", K::Whole}, {"Name", K::Text},
         {"InvTime", K::Text}, {"Terr", K::Whole}},
        kInvoices, [](int i) {
          // At 300 invoices a day the last one falls on day 333, so the dates don't wrap. Accdet
          // uses the same expressions for date and customer, which keeps each ledger row in step
          // with its invoice.
          return QVariantList{i + 1, day(i / 300), 1 + i % 20, 1 + i % kCustomers, "Customer", "10:00", 1 + i % 50};
        });
  table(s, "Invoice",
        {{"nbr", K::Whole}, {"Invno", K::Whole}, {"Itemcode", K::Text}, {"ItemName", K::Text}, {"Batch", K::Text},
         {"TradePrice", K::Real}, {"Qty", K::Whole}, {"Bonus", K::Whole}, {"Disc", K::Real}, {"Stax", K::Real},
         {"Per", K::Real}, {"Ret", K::Whole}, {"BonRet", K::Whole}},
        kInvoices * kLinesPerInvoice, [](int i) {
          const int inv = i / kLinesPerInvoice;
          // About one line in 97 has a returned unit. The quantity is at least 1, so a return
          // never exceeds what was sold.
          return QVariantList{1 + i % kLinesPerInvoice, inv + 1, code(inv * 7 + i), "Item", "B1", 12.0, 1 + i % 5, 0,
                              2.5, 0.0, 10.0, i % 97 == 0 ? 1 : 0, 0};
        });
  table(s, "Accdet",
        {{"nbr", K::Whole}, {"ACCNO", K::Whole}, {"Dat", K::Date}, {"Invno", K::Whole}, {"Detail", K::Text},
         {"Curramt", K::Real}, {"Credit", K::Real}, {"debit", K::Real}, {"Bal", K::Real}},
        kInvoices, [](int i) {
          // The first value numbers the entries within one customer: row 20,000 is customer 1
          // again, with entry 2. Each customer gets five.
          return QVariantList{i / kCustomers + 1, 1 + i % kCustomers, day(i / 300), i + 1, "Sale", 100.0, 0.0, 100.0,
                              100.0};
        });
  // Shared by purchases and returns, so a column added here needs its value in the one row
  // function below, and both tables get it.
  const std::vector<Staging::Column> lines = {
      {"Nbr", K::Whole},  {"SNO", K::Whole},   {"Dat", K::Date},   {"Party", K::Text},  {"Name", K::Text},
      {"Itemcode", K::Text}, {"ItemName", K::Text}, {"Batch", K::Text}, {"TP", K::Real}, {"STP", K::Real},
      {"Stock", K::Whole}, {"Bonus", K::Whole}, {"Disc", K::Real}, {"Stax", K::Real},   {"Per", K::Real},
      {"Total", K::Real}, {"FST", K::Whole},   {"FCST", K::Real}};
  auto line = [](int lines) {
    return [lines](int i) {
      const int doc = i / lines;
      return QVariantList{doc + 1, 1 + i % lines, day(doc / 30), QString::number(1 + doc % kSuppliers), "Supplier",
                          code(doc * 3 + i), "Item", "B1", 10.0, 12.0, 20, 0, 0.0, 0.0, 10.0, 200.0, 20, 10.0};
    };
  };
  // The row count and the argument of line() must use the same number of lines, or the number of
  // documents changes.
  table(s, "STCard", lines, kPurchases * kLinesPerPurchase, line(kLinesPerPurchase));
  table(s, "StockReturn", lines, kReturns * 2, line(2));
  table(s, "PartyDet",
        {{"nbr", K::Whole}, {"ACCNO", K::Whole}, {"Dat", K::Date}, {"Detail", K::Text}, {"Curramt", K::Real},
         {"Credit", K::Real}, {"debit", K::Real}, {"Bal", K::Real}},
        kPurchases, [](int i) {
          // One bill per purchase, with the supplier and date of the STCard document of the same
          // number. The 2000.0 is its 10 lines of 200.0 each and must follow kLinesPerPurchase.
          return QVariantList{i + 1, 1 + i % kSuppliers, day(i / 30), "Bill", 2000.0, 2000.0, 0.0, 2000.0};
        });
  table(s, "Bank", {{"SNO", K::Whole}, {"BSNO", K::Whole}, {"Name", K::Text}, {"Accno", K::Text}, {"PNo", K::Text}},
        5, [](int i) { return QVariantList{i + 1, i + 1, "Bank", "0001", "042"}; });
  table(s, "BStat",
        {{"nbr", K::Whole}, {"BSNO", K::Whole}, {"Dat", K::Date}, {"Amount", K::Real}, {"w_D", K::Text},
         {"Detail", K::Text}, {"Bal", K::Real}},
        5000, [](int i) {
          // Five accounts against two kinds of entry: row 0 is a withdrawal from account 1 and row
          // 5 a deposit to it, so every account gets both.
          return QVariantList{i + 1, 1 + i % 5, day(i / 20), 100.0, i % 2 ? "Deposite" : "Withdraw", "x", 0.0};
        });
  table(s, "Exp",
        {{"SNO", K::Whole}, {"code", K::Whole}, {"Expression", K::Text}, {"Detail", K::Text}, {"Dat", K::Date},
         {"Amount", K::Real}},
        5000, [](int i) { return QVariantList{i + 1, 1000 + i % 30, "Head", "x", day(i / 20), 50.0}; });
  // The only table whose dates wrap round the year, as i goes up to 19,999 undivided.
  table(s, "SaleTrack",
        {{"Accno", K::Whole}, {"Itemcode", K::Text}, {"TP", K::Real}, {"Disc", K::Real}, {"Dat", K::Date}}, 20000,
        [](int i) { return QVariantList{1 + i % kCustomers, code(i), 12.0, 0.0, day(i)}; });
  table(s, "YearRep",
        {{"Yr", K::Whole}, {"Mont", K::Text}, {"Sale", K::Real}, {"profit", K::Real}, {"CSale", K::Real},
         {"CProfit", K::Real}, {"Assets", K::Real}, {"Exp", K::Real}, {"Liab", K::Real}},
        12, [](int i) { return QVariantList{2015, QString::number(i + 1), 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}; });
  s.commit();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each step's line as it ends
  QApplication app(argc, argv);
  QTemporaryDir dir;
  if (!bench::openScratch(dir.path())) return 1;
  bench::prepareForSaves();

  Staging old;
  // Timed apart, so that filling the staging isn't counted in the import.
  const double built = bench::timedMs([&] { build(old); });
  std::printf("staging built: %.0f ms\n", built);

  // Each label starts a step; the time until the next is that step's.
  QElapsedTimer clock;
  QString current;
  qint64 since = 0;
  import::ImportDisplay display;
  // Called when a step begins, so it prints the step that has just ended: labels at 0 and 400 ms
  // print the first with 400 ms. It holds references to clock, current and since, which must live
  // until the import is over.
  display.label = [&](const QString& label) {
    const qint64 now = clock.elapsed();
    if (!current.isEmpty()) std::printf("  %-50s %8lld ms\n", qPrintable(current), now - since);
    current = label;
    since = now;
  };
  import::ImportOptions o;
  o.fullRun = true;
  // Started only now because the label function reads this clock during the run.
  clock.start();
  import::RunImport(old, o, display);
  // No further label would close the last step, so an empty one does; it prints that step and
  // leaves none open.
  display.label({});
  std::printf("full run: %lld ms (wall time on a shared machine: an upper bound)\n", clock.elapsed());
  return 0;
}
