// The sale invoice save on the generated large database, for a customer
// with a ledger of a given length (500 rows unless told; his balance is
// walked at every save): new invoices of 10 and 100 lines, each against one
// durable commit of the same lines measured in the same run, and the
// received-amount Enter. Median of the runs.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then
// build/bench/bench_sale_save [runs] [ledger rows].
// The SQLite file is copied first, so the benchmark database stays as generated.
#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "core/Options.h"
#include "core/Rights.h"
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
Saved saveTimed(const std::vector<BenchLine>& ls, const QString& key, std::vector<double>& times) {
  writeWorkRows(ls, key);
  Saved s{form(key, netOf(ls)), {}};
  s.state.IsSaved = false;
  s.state.LineCount = int(ls.size());
  s.state.InvDate = s.form.date;
  times.push_back(bench::timedMs([&] { sales::SaveInvoice(s.form, s.state); }));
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
  std::vector<double> save10, commit10, save100, commit100, received;
  int next = 1;
  for (int run = 0; run < runs; ++run) {
    const auto l10 = lines(next, 10), l100 = lines(next + 10, 100);
    next += 110;
    commit10.push_back(bench::timedMs([&] { plainCommit(l10); }));
    commit100.push_back(bench::timedMs([&] { plainCommit(l100); }));
    db::exec(Query("DELETE FROM Invoice WHERE Invno = -1"));
    Saved s10 = saveTimed(l10, QString("BS10-%1").arg(run), save10);
    received.push_back(bench::timedMs([&] { sales::ReceiveAmount(s10.form, s10.state, "50"); }));
    const Saved s100 = saveTimed(l100, QString("BS100-%1").arg(run), save100);
    if (!s10.state.IsSaved || !s100.state.IsSaved) {
      std::fprintf(stderr, "a save failed: %s\n", qPrintable(yes.texts().join(" / ")));
      return 2;
    }
    // the customer keeps the length of his ledger
    db::exec(Query("DELETE FROM CustAcc WHERE LOC = 1 AND RefNo IN (?, ?)",
                   {s10.form.number.toLongLong(), s100.form.number.toLongLong()}));
  }
  const double c10 = bench::median(commit10), c100 = bench::median(commit100);
  const double m10 = bench::median(save10), m100 = bench::median(save100);
  std::printf("%s, %lld items, %lld invoice lines, customer with %lld ledger rows, median of %d:\n",
              p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL", RecCount("Stock"), RecCount("Invoice"),
              RecCount("CustAcc", {"CID = ?", {kCustomer}}) + 1, runs);
  std::printf("  10-line sale save        %7.2f ms   (plain commit of its lines %.2f ms, %.1fx)\n", m10, c10, m10 / c10);
  std::printf("  100-line sale save       %7.2f ms   (plain commit of its lines %.2f ms, %.1fx)\n", m100, c100,
              m100 / c100);
  std::printf("  received-amount Enter    %7.2f ms\n", bench::median(received));
  return 0;
}
