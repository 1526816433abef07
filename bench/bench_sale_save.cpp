// The sale invoice save on the generated large database, for a customer
// with a ledger of a given length (500 rows unless told; his balance is
// walked at every save): new invoices of 10 and 100 lines, each against
// durable commits measured in the same run, and the received-amount Enter.
// Median of the runs. Two commits stand beside each save:
//  - its rows: every row the save writes (header, lines, stock and batch
//    rows, last rates, the copy of the lines, the ledger row with its
//    balance, the customer's balance, the work rows it removes), each
//    written by a plain kept statement, with no read, check or lock;
//  - its rows, one statement per table: the same rows, each table's rows
//    by one statement (a multi-row insert, an update joined to a list of
//    values, one delete), the least a save of them can send;
//  - its lines: the lines alone (the figure given before).
// The two commits of all its rows plan their statements as the save does.
// Statements (and, on PostgreSQL, round trips) are counted per save; with
// KORVANI_BENCH_TRACE set, the statements of one 10-line save are listed.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then
// build/bench/bench_sale_save [runs] [ledger rows].
// The SQLite file is copied first, so the benchmark database stays as generated.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchDb.h"
#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "core/Options.h"
#include "core/Rights.h"
#include "platform/db/rows.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/ui.h"
#include "sales/ReceivedAmount.h"
#include "sales/SaveInvoice.h"

namespace {

constexpr qint64 kCustomer = 1;
int kLedgerRows = 500;

struct BenchLine {
  QString code, batch;
  double stp;
};

std::vector<BenchLine> lines(int firstItem, int count) {
  std::vector<BenchLine> out;
  for (int i = firstItem; i < firstItem + count; ++i) {
    const int item = 1 + (i % 4990);
    out.push_back({QString::number(100000 + item), QString("B%1-1").arg(item), 10.0 + item % 7});
  }
  return out;
}

// The work rows the line entry leaves for the invoice.
void writeWorkRows(const std::vector<BenchLine>& ls, const QString& key) {
  db::Transaction tx;
  QSqlQuery ins = db::prepare(
      Query("INSERT INTO AutoSaveInv (SNO, Code, Name, Batch, STP, Qty, Bon, Stax, Disc, Net, Cost, Profit, TP, UID, "
            "CompN, CID, SMID, SRID, Dat, InvNo, RNDT) VALUES (?, ?, 'Item', ?, ?, 2, 0, 0, 0, ?, 5, ?, 6, 1, "
            "'BENCH', ?, 0, 0, ?, 0, ?)"));
  for (size_t i = 0; i < ls.size(); ++i)
    db::execPrepared(ins, {qint64(i + 1), ls[i].code, ls[i].batch, ls[i].stp, 2 * ls[i].stp, 2 * ls[i].stp - 10,
                           kCustomer, QDate(2026, 12, 16), key});
  tx.commit();
}

double netOf(const std::vector<BenchLine>& ls) {
  double t = 0;
  for (const BenchLine& l : ls) t += 2 * l.stp;
  return t;
}

// The same lines written and committed alone: what any save of them costs.
void plainCommit(const std::vector<BenchLine>& ls) {
  db::Transaction tx;
  QSqlQuery ins = db::prepare(Query("INSERT INTO Invoice (SNO, RNDT, Code, Name, Batch, STP, Qty, Bon, Stax, Disc, "
                                    "Net, Invno, Cost, TP, Profit) VALUES (?, 'BENCH', ?, 'Item', ?, ?, 2, 0, 0, 0, "
                                    "?, -1, 5, 6, ?)"));
  for (size_t i = 0; i < ls.size(); ++i)
    db::execPrepared(ins, {qint64(i + 1), ls[i].code, ls[i].batch, ls[i].stp, 2 * ls[i].stp, 2 * ls[i].stp - 10});
  tx.commit();
}

// Every row a new invoice of these lines writes, each by a plain kept
// statement: the rows go to scratch numbers and a second customer (removed
// after, untimed) so that the saves of the run find the tables as before.
// The work rows it deletes are written beforehand by `writeBaselineWorkRows`.
constexpr qint64 kScratch = -1;
constexpr qint64 kOtherCustomer = 2;
const char* const kBaselineStation = "BASELINE";

void writeBaselineWorkRows(const std::vector<BenchLine>& ls) {
  db::Transaction tx;
  for (size_t i = 0; i < ls.size(); ++i)
    db::Statement ins(Query("INSERT INTO AutoSaveInv (SNO, Code, Name, Batch, STP, Qty, Bon, Stax, Disc, Net, Cost, "
                            "Profit, TP, UID, CompN, CID, SMID, SRID, Dat, InvNo, RNDT) VALUES (?, ?, 'Item', ?, ?, 2, "
                            "0, 0, 0, ?, 5, ?, 6, 1, ?, ?, 0, 0, ?, 0, 'BASE')",
                            {qint64(i + 1), ls[i].code, ls[i].batch, ls[i].stp, 2 * ls[i].stp, 2 * ls[i].stp - 10,
                             kBaselineStation, kCustomer, QDate(2026, 12, 16)}));
  tx.commit();
}

// The commits of all its rows plan as the save does (kept plans where the
// engine allows), so that the save gains nothing on them from planning.
void keepPlans() {
  if (const Query q = db::dialect::keptPlansForTransaction(); !q.isEmpty()) db::Statement kept(q);
}

void rowsCommit(const std::vector<BenchLine>& ls, double balance) {
  db::Transaction tx;
  keepPlans();
  const QDate dat(2026, 12, 16);
  {
    db::Statement header(Query("INSERT INTO InvM (InvNo, Dat, CID, Txt, SMID, SRID, RefNo, AdvT, FLRTyp, FlrRatio, "
                               "AdvTax, UID, InvTime, Total, RNDT) VALUES (?, ?, ?, '', 0, 0, '0', 0, 0, 0, 0, 1, "
                               "'1:00:00 PM', ?, 'BASE')",
                               {kScratch, dat, kCustomer, qint64(ls.size())}));
  }
  double total = 0;
  for (size_t i = 0; i < ls.size(); ++i) {
    const BenchLine& l = ls[i];
    const qint64 sno = qint64(i + 1);
    total += 2 * l.stp;
    db::Statement line(Query("INSERT INTO Invoice (SNO, Code, Batch, Qty, Bon, Invno, RNDT, Name, STP, Stax, Disc, "
                             "Net, Cost, TP, Profit) VALUES (?, ?, ?, 2, 0, ?, 'BASE', 'Item', ?, 0, 0, ?, 5, 6, ?)",
                             {sno, l.code, l.batch, kScratch, l.stp, 2 * l.stp, 2 * l.stp - 10}));
    db::Statement item(Query("UPDATE Stock SET Qty = Qty + ?, Bonus = Bonus + ? WHERE Code = ?", {-2, 0, l.code}));
    db::Statement batch(Query("UPDATE BatchExpiry SET Qty = Qty + ?, Bon = Bon + ? WHERE Code = ? AND Batch = ?",
                              {-2, 0, l.code, l.batch}));
    db::Statement rate(Query("INSERT INTO SaleTrack (CID, Code, TP, Disc, Dat, Invno) VALUES (?, ?, ?, 0, ?, ?)",
                             {kScratch, l.code, l.stp, dat, kScratch}));
    db::Statement copy(Query("INSERT INTO InvTempSave (SNO, InvNo, RNDT, Code, Name, Batch, TP, STP, Qty, Bon, Disc, "
                             "Stax, Cost, Profit, Net, CID, SMID, SRID, Dat, CompN) VALUES (?, ?, 'BASE', ?, 'Item', "
                             "?, 6, ?, 2, 0, 0, 0, 5, ?, ?, ?, 0, 0, ?, ?)",
                             {sno, kScratch, l.code, l.batch, l.stp, 2 * l.stp - 10, 2 * l.stp, kCustomer, dat,
                              kBaselineStation}));
    db::Statement work(Query("DELETE FROM AutoSaveInv WHERE UID = ? AND CompN = ? AND SNO = ?",
                             {1, kBaselineStation, sno}));
  }
  {
    db::Statement ledger(Query("INSERT INTO CustAcc (CID, SNO, EntSNO, Entry, Dat, RefNo, Details, BillTot, Credit, "
                               "Debit, Ret, Balance, LOC, RNDT, UID, CompN, SMID) VALUES (?, ?, 1, ?, ?, ?, "
                               "'Inv #-1. Sale Invoice to Customer 2', ?, ?, 0, 0, ?, 1, 'BASE', 1, ?, 0)",
                               {kOtherCustomer, kScratch, kScratch, dat, kScratch, total, total, total,
                                kBaselineStation}));
    db::Statement customer(Query("UPDATE Customer SET Balance = ? WHERE CID = ?", {balance, kCustomer}));
  }
  tx.commit();
}

void rowsCommitSet(const std::vector<BenchLine>& ls, double balance) {
  using db::dialect::ListValue;
  db::Transaction tx;
  keepPlans();
  const QDate dat(2026, 12, 16);
  const qsizetype n = qsizetype(ls.size());
  {
    db::Statement header(Query("INSERT INTO InvM (InvNo, Dat, CID, Txt, SMID, SRID, RefNo, AdvT, FLRTyp, FlrRatio, "
                               "AdvTax, UID, InvTime, Total, RNDT) VALUES (?, ?, ?, '', 0, 0, '0', 0, 0, 0, 0, 1, "
                               "'1:00:00 PM', ?, 'BASE')",
                               {kScratch, dat, kCustomer, qint64(ls.size())}));
  }
  QVariantList lines, items, batches, rates, copies;
  double total = 0;
  for (size_t i = 0; i < ls.size(); ++i) {
    const BenchLine& l = ls[i];
    const qint64 sno = qint64(i + 1);
    total += 2 * l.stp;
    lines << sno << l.code << l.batch << kScratch << l.stp << 2 * l.stp << 2 * l.stp - 10;
    items << l.code << -2 << 0;
    batches << l.code << l.batch << -2 << 0;
    rates << kScratch << l.code << l.stp << dat << kScratch;
    copies << sno << kScratch << l.code << l.batch << l.stp << 2 * l.stp - 10 << 2 * l.stp << kCustomer << dat
           << kBaselineStation;
  }
  const auto run = [](const QString& text, const QVariantList& v) { db::Statement done(Query::trusted(text, v)); };
  run("INSERT INTO Invoice (SNO, Code, Batch, Qty, Bon, Invno, RNDT, Name, STP, Stax, Disc, Net, Cost, TP, Profit) "
      "VALUES " + db::tuples(n, "?, ?, ?, 2, 0, ?, 'BASE', 'Item', ?, 0, 0, ?, 5, 6, ?"), lines);
  run("WITH v(k, dq, db) AS (VALUES " +
          db::tuples(n, db::listTuple({ListValue::Caseless, ListValue::Whole, ListValue::Whole})) +
          ") UPDATE Stock SET Qty = Stock.Qty + v.dq, Bonus = Stock.Bonus + v.db FROM v WHERE Stock.Code = v.k",
      items);
  run("WITH v(k, b, dq, db) AS (VALUES " +
          db::tuples(n, db::listTuple({ListValue::Caseless, ListValue::Caseless, ListValue::Whole,
                                          ListValue::Whole})) +
          ") UPDATE BatchExpiry SET Qty = BatchExpiry.Qty + v.dq, Bon = BatchExpiry.Bon + v.db FROM v "
          "WHERE BatchExpiry.Code = v.k AND BatchExpiry.Batch = v.b",
      batches);
  run("INSERT INTO SaleTrack (CID, Code, TP, Disc, Dat, Invno) VALUES " + db::tuples(n, "?, ?, ?, 0, ?, ?"), rates);
  run("INSERT INTO InvTempSave (SNO, InvNo, RNDT, Code, Name, Batch, TP, STP, Qty, Bon, Disc, Stax, Cost, Profit, "
      "Net, CID, SMID, SRID, Dat, CompN) VALUES " +
          db::tuples(n, "?, ?, 'BASE', ?, 'Item', ?, 6, ?, 2, 0, 0, 0, 5, ?, ?, ?, 0, 0, ?, ?"),
      copies);
  run("INSERT INTO CustAcc (CID, SNO, EntSNO, Entry, Dat, RefNo, Details, BillTot, Credit, Debit, Ret, Balance, LOC, "
      "RNDT, UID, CompN, SMID) VALUES (?, ?, 1, ?, ?, ?, 'Inv #-1. Sale Invoice to Customer 2', ?, ?, 0, 0, ?, 1, "
      "'BASE', 1, ?, 0)",
      {kOtherCustomer, kScratch, kScratch, dat, kScratch, total, total, total, kBaselineStation});
  run("UPDATE Customer SET Balance = ? WHERE CID = ?", {balance, kCustomer});
  run("DELETE FROM AutoSaveInv WHERE UID = ? AND CompN = ?", {1, kBaselineStation});
  tx.commit();
}

void removeBaselineRows() {
  db::Transaction tx;
  db::exec(Query("DELETE FROM Invoice WHERE Invno = ?", {kScratch}));
  db::exec(Query("DELETE FROM InvM WHERE InvNo = ?", {kScratch}));
  db::exec(Query("DELETE FROM SaleTrack WHERE CID = ?", {kScratch}));
  db::exec(Query("DELETE FROM InvTempSave WHERE InvNo = ?", {kScratch}));
  db::exec(Query("DELETE FROM CustAcc WHERE CID = ? AND RefNo = ?", {kOtherCustomer, kScratch}));
  db::exec(Query("DELETE FROM AutoSaveInv WHERE CompN = ?", {kBaselineStation}));
  tx.commit();
}

// What one call sends: statements executed, and server round trips
// (prepares, executions, releases of one-use statements).
struct Sent {
  qint64 statements = 0, trips = 0;
};
Sent sentBy(const std::function<void()>& f) {
  const db::StatementCounts a = db::statementCounts();
  f();
  const db::StatementCounts b = db::statementCounts();
  return {b.executed - a.executed, (b.executed - a.executed) + (b.prepared - a.prepared) + (b.released - a.released)};
}

sales::InvoiceForm form(const QString& key, double total) {
  sales::InvoiceForm f;
  f.customerCode = QString::number(kCustomer);
  f.customerName = "Customer 1";
  f.balance = "0";
  f.date = QDate(2026, 12, 16);
  f.salesmanCode = "0";
  f.srepCode = "0";
  f.reference = "0";
  f.grandTotal = f.netTotal = QString::number(total, 'f', 2);
  f.rndt = key;
  return f;
}

}  // namespace

// Saves a new invoice of these lines as the window does: its work rows
// written, then the save timed. The saved form and state.
struct Saved {
  sales::InvoiceForm form;
  sales::InvoiceState state;
};
Saved saveTimed(const std::vector<BenchLine>& ls, const QString& key, std::vector<double>& times,
                Sent* sent = nullptr, bool trace = false) {
  writeWorkRows(ls, key);
  // each statement with the time since the one before it began (so what
  // the statement before took, with the work between)
  QElapsedTimer since;
  since.start();
  if (trace)
    db::traceStatements([&since](const QString& text) {
      std::printf("    %6.2f ms | %s\n", double(since.nsecsElapsed()) / 1e6, qPrintable(text.left(110)));
      since.restart();
    });
  Saved s{form(key, netOf(ls)), {}};
  s.state.IsSaved = false;
  s.state.LineCount = int(ls.size());
  s.state.InvDate = s.form.date;
  Sent counted;
  times.push_back(bench::timedMs([&] { counted = sentBy([&] { sales::SaveInvoice(s.form, s.state); }); }));
  db::traceStatements(nullptr);
  if (sent) *sent = counted;
  return s;
}

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  if (argc > 2) kLedgerRows = QString(argv[2]).toInt();
  if (!bench::openScratch(dir.path(), &p)) return 1;
  bench::prepareForSaves();
  // The customer's ledger brought to its length (vouchers before the invoices).
  {
    db::Transaction tx;
    db::exec(Query("DELETE FROM CustAcc WHERE CID = ? AND LOC = 0", {kCustomer}));
    const qint64 have = RecCount("CustAcc", {"CID = ?", {kCustomer}});
    QSqlQuery ins = db::prepare(
        Query("INSERT INTO CustAcc (SNO, EntSNO, Dat, RefNo, CID, Entry, Details, BillTot, Credit, Debit, Balance, "
              "UID, LOC, Ret) VALUES (?, 1, ?, 0, ?, ?, 'Received', 0, 0, 100, 0, 1, 0, 0)"));
    const qint64 entry = NextLedgerEntry(true);
    for (qint64 i = have; i < kLedgerRows; ++i)
      db::execPrepared(ins, {100000 + i, QDate(2023, 12, 1).addDays(int(i % 30)), kCustomer, entry + i});
    tx.commit();
  }
  CustBalance(kCustomer);
  for (Right r : {SectInvoice.SV, SectInvoice.Edt}) SetRight(r, true);
  Opt().setCashRecovery(CashRecovery::AlwaysOnCredit);
  ui::Script yes;  // "Do you want to save these records?" answered Yes

  const int runs = argc > 1 ? QString(argv[1]).toInt() : 20;
  std::vector<double> save10, commit10, save100, commit100, received, rows10, rows100, set10, set100;
  Sent sent10, sent100, sentRows10, sentRows100, sentSet10, sentSet100;
  const bool trace = qEnvironmentVariableIsSet("KORVANI_BENCH_TRACE");
  int next = 1;
  for (int run = 0; run < runs; ++run) {
    const auto l10 = lines(next, 10), l100 = lines(next + 10, 100);
    next += 110;
    const double balance = ValNum(GetValue("Customer", "Balance", {"CID = ?", {kCustomer}}));
    commit10.push_back(bench::timedMs([&] { plainCommit(l10); }));
    commit100.push_back(bench::timedMs([&] { plainCommit(l100); }));
    db::exec(Query("DELETE FROM Invoice WHERE Invno = -1"));
    writeBaselineWorkRows(l10);
    rows10.push_back(bench::timedMs([&] { sentRows10 = sentBy([&] { rowsCommit(l10, balance); }); }));
    removeBaselineRows();
    writeBaselineWorkRows(l100);
    rows100.push_back(bench::timedMs([&] { sentRows100 = sentBy([&] { rowsCommit(l100, balance); }); }));
    removeBaselineRows();
    writeBaselineWorkRows(l10);
    set10.push_back(bench::timedMs([&] { sentSet10 = sentBy([&] { rowsCommitSet(l10, balance); }); }));
    removeBaselineRows();
    writeBaselineWorkRows(l100);
    set100.push_back(bench::timedMs([&] { sentSet100 = sentBy([&] { rowsCommitSet(l100, balance); }); }));
    removeBaselineRows();
    Saved s10 = saveTimed(l10, QString("BS10-%1").arg(run), save10, &sent10, trace && run == 1);
    received.push_back(bench::timedMs([&] { sales::ReceiveAmount(s10.form, s10.state, "50"); }));
    const Saved s100 = saveTimed(l100, QString("BS100-%1").arg(run), save100, &sent100);
    if (!s10.state.IsSaved || !s100.state.IsSaved) {
      std::fprintf(stderr, "a save failed: %s\n", qPrintable(yes.texts().join(" / ")));
      return 2;
    }
    // the customer keeps the length of his ledger
    db::exec(Query("DELETE FROM CustAcc WHERE LOC = 1 AND RefNo IN (?, ?)",
                   {s10.form.number.toLongLong(), s100.form.number.toLongLong()}));
  }
  const double c10 = bench::median(commit10), c100 = bench::median(commit100);
  const double r10 = bench::median(rows10), r100 = bench::median(rows100);
  const double t10 = bench::median(set10), t100 = bench::median(set100);
  const double m10 = bench::median(save10), m100 = bench::median(save100);
  std::printf("%s, %lld items, %lld invoice lines, customer with %lld ledger rows, median of %d:\n",
              p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL", RecCount("Stock"), RecCount("Invoice"),
              RecCount("CustAcc", {"CID = ?", {kCustomer}}) + 1, runs);
  // SQLite keeps every statement prepared: a round trip is a server's.
  const bool server = p.engine != db::Engine::SQLite;
  const auto line = [server](const char* what, double save, double rows, double set, double lines, const Sent& s,
                             const Sent& b, const Sent& t) {
    std::printf("  %-19s %7.2f ms   commit of its rows %.2f ms: %.2fx   one statement per table %.2f ms: %.2fx   "
                "its lines %.2f ms: %.2fx\n",
                what, save, rows, save / rows, set, save / set, lines, save / lines);
    if (server)
      std::printf("  %-19s %lld statements, %lld round trips   (its rows: %lld, %lld; per table: %lld, %lld)\n", "",
                  s.statements, s.trips, b.statements, b.trips, t.statements, t.trips);
    else
      std::printf("  %-19s %lld statements   (its rows: %lld; per table: %lld)\n", "", s.statements, b.statements,
                  t.statements);
  };
  line("10-line sale save", m10, r10, t10, c10, sent10, sentRows10, sentSet10);
  line("100-line sale save", m100, r100, t100, c100, sent100, sentRows100, sentSet100);
  std::printf("  received-amount Enter    %7.2f ms\n", bench::median(received));
  return 0;
}
