/*
 * Chooses, opens, fills and readies the database the benchmarks run against. The environment read
 * by params decides between an SQLite file and PostgreSQL, and open, openScratch and generate go
 * through it, so they agree on the place. generate writes master rows first, then invoices,
 * purchases and supplier orders, whose item, customer and supplier numbers are drawn from the
 * ranges just inserted. A benchmark that writes calls openScratch and then a prepare function,
 * which needs the database open. The timing helpers stand apart and touch no database.
 */
#include "BenchDb.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "core/AppState.h"
#include "core/DatabaseUpdate.h"
#include "core/Schema.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"

namespace bench {

// A non-empty host variable selects PostgreSQL, and KORVANI_BENCH_DB is then not read. The user
// falls back to the USER variable of the session.
db::ConnectParams params() {
  db::ConnectParams p;
  const QString host = qEnvironmentVariable("KORVANI_BENCH_PGHOST");
  if (!host.isEmpty()) {
    p.engine = db::Engine::PostgreSQL;
    p.host = host;
    p.database = qEnvironmentVariable("KORVANI_BENCH_PGDB", "korvani_bench");
    p.integrated = false;
    p.user = qEnvironmentVariable("KORVANI_BENCH_PGUSER", qEnvironmentVariable("USER"));
    return p;
  }
  p.sqliteFile = qEnvironmentVariable("KORVANI_BENCH_DB", "/tmp/korvani-bench.sqlite");
  return p;
}

bool open() {
  const db::ConnectParams p = params();
  // generate removes the file and then opens the same path, so opening creates a missing file.
  // Without this check a benchmark would start on an empty database instead of being told to run
  // the generator.
  if (p.engine == db::Engine::SQLite && !QFile::exists(p.sqliteFile)) {
    std::fprintf(stderr, "no benchmark database: run korvani_gen first\n");
    return false;
  }
  QString err;
  if (!db::Database::open(p, &err)) {
    std::fprintf(stderr, "cannot open the benchmark database: %s\n", qPrintable(err));
    return false;
  }
  return true;
}

// Only SQLite gets a private copy. On PostgreSQL the configured database itself is opened, so
// whatever the caller writes stays there.
bool openScratch(const QString& scratchDir, db::ConnectParams* used) {
  db::ConnectParams p = params();
  if (p.engine == db::Engine::SQLite) {
    const QString copy = scratchDir + "/bench.sqlite";
    // QFile::copy never overwrites, so this fails when the source is missing and also when the
    // scratch directory already holds a bench.sqlite.
    if (!QFile::copy(p.sqliteFile, copy)) {
      std::fprintf(stderr, "no benchmark database at %s: run korvani_gen first\n", qPrintable(p.sqliteFile));
      return false;
    }
    p.sqliteFile = copy;
  }
  // Filled before the open, so the caller gets the parameters even when opening fails.
  if (used) *used = p;
  return db::Database::open(p);
}

// Rewrites every stock and batch quantity and sets the application's global user and station, so
// it belongs on a scratch database.
void prepareForSaves() {
  using db::Query;
  RunDatabaseUpdate();
  db::exec(Query("INSERT INTO USR (UID, Name) SELECT 1, 'bench' WHERE NOT EXISTS (SELECT 1 FROM USR WHERE UID = 1)"));
  App().CurUID = 1;
  App().LocalPCName = QStringLiteral("BENCH");
  db::exec(Query("UPDATE Stock SET Qty = 1000000, Bonus = 0"));
  db::exec(Query("UPDATE BatchExpiry SET Qty = 1000, Bon = 0"));
  // The generator writes invoice numbers itself; new ones follow them.
  QSqlQuery r = db::exec(Query("SELECT COALESCE(MAX(InvNo), 0) + 1 FROM InvM"));
  // COALESCE turns the NULL maximum of an empty table into 0, so numbering starts at 1. With the
  // default 100,000 invoices the next number is 100001.
  const qint64 next = r.next() ? r.value(0).toLongLong() : 1;
  r.finish();
  db::dialect::continueNumbering("InvM", "InvNo", next);
  QSqlQuery o = db::exec(Query("SELECT COALESCE(MAX(CRD), 0) + 1 FROM SuppOM"));
  const qint64 nextOrder = o.next() ? o.value(0).toLongLong() : 1;
  o.finish();
  db::dialect::continueNumbering("SuppOM", "CRD", nextOrder);
}

// Includes all of prepareForSaves, so a purchase benchmark needs just this call. With the default
// 20,000 cards the next CRD is 20001.
void prepareForPurchases() {
  using db::Query;
  prepareForSaves();
  QSqlQuery r = db::exec(Query("SELECT COALESCE(MAX(CRD), 0) + 1 FROM PurchM"));
  const qint64 next = r.next() ? r.value(0).toLongLong() : 1;
  r.finish();
  db::dialect::continueNumbering("PurchM", "CRD", next);
}

double timedMs(const std::function<void()>& f) {
  QElapsedTimer t;
  t.start();
  f();
  return double(t.nsecsElapsed()) / 1e6;
}

// Takes its own copy, so sorting leaves the caller's run order alone. An even count gives the
// upper of the two middle values, not their mean: 1, 2, 3, 4 gives 3. No values give 0.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

namespace {
void progress(const char* what, qint64 done, qint64 total) {
  // The carriage return redraws the same terminal line. A run of 20,000 prints just once, at its
  // end.
  if (done % 100000 == 0 || done == total) std::fprintf(stderr, "\r%s %lld/%lld", what, done, total);
  if (done == total) std::fprintf(stderr, "\n");
}

// Documents 1..count written by `each`, 2000 to a transaction.
void inTransactions(const char* what, int count, const std::function<void(int n)>& each) {
  // A count of 4500 gives the ranges 1 to 2000, 2001 to 4000 and 4001 to 4500; a count of 0 opens
  // no transaction.
  for (int first = 1; first <= count; first += 2000) {
    db::Transaction tx;
    for (int n = first; n < first + 2000 && n <= count; ++n) {
      each(n);
      progress(what, n, count);
    }
    tx.commit();
  }
}

// Purchase cards with their lines and supplier ledger rows, one supplier of
// every eight being supplier 1; then supplier 1's ledger topped up with
// payments to `heavySupplierRows` rows.
void generatePurchases(const Volume& v, QRandomGenerator& rng, const QDate& start) {
  using db::Query;
  QSqlQuery head = db::prepare(Query(
      "INSERT INTO PurchM (CRD, RNDT, Dat, SID, RefNo, Transport, Buillty, AdvT, FLRTyp, FlrRatio, AdvTax, UID) "
      "VALUES (?, ?, ?, ?, '0', '0', '0', 0, 0, 0, 0, 1)"));
  QSqlQuery line = db::prepare(Query(
      "INSERT INTO Purchase (SNO, RNDT, Code, Name, Batch, Expiry, Retail, CDisc, TP, Disc, Stax, Cost, STP, Qty, "
      "Bon, Net, CRD, PQty, PCost) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, 0, 0, ?, ?, ?, 0, ?, ?, 100, ?)"));
  QSqlQuery ledger = db::prepare(Query(
      "INSERT INTO SuppAcc (SNO, EntSNO, Dat, RefNo, SID, Entry, Details, BillTot, Credit, Debit, Balance, UID, "
      "RNDT, CompN, LOC, Ret) VALUES (?, 1, ?, ?, ?, ?, ?, ?, 0, ?, 0, 1, ?, 'BENCH', ?, 0)"));
  // The last ledger serial of each supplier, indexed by SID; slot 0 is unused because SIDs start
  // at 1. There must be at least one supplier, since serial[1] is read below even without
  // purchases.
  std::vector<qint64> serial(size_t(v.suppliers) + 1, 0);
  qint64 entry = 0;
  inTransactions("purchases", v.purchases, [&](int n) {
    // The key shared by a card, its lines and its ledger row: the letter and 19 zero-padded
    // digits. Invoices use B and supplier orders S, so keys of different document kinds differ.
    const QString rndt = QString("P%1").arg(n, 19, 10, QChar('0'));
    const int sid = n % 8 == 0 ? 1 : 1 + int(rng.bounded(v.suppliers));
    // Spreads the cards evenly over 700 days in number order: of 20,000, card 10,000 falls on day
    // 350. Multiplying first matters, as n / v.purchases alone would be 0 until the last card.
    const QDate dat = start.addDays(n * 700 / v.purchases);
    db::execPrepared(head, {n, rndt, dat, sid});
    double total = 0;
    for (int l = 1; l <= v.linesPerPurchase; ++l) {
      const int item = 1 + int(rng.bounded(v.items));
      const int b = 1 + int(rng.bounded(v.batchesPerItem));
      const double tp = 10 + rng.bounded(5000) / 10.0;
      const int qty = 10 + int(rng.bounded(90));
      total += tp * qty;
      // Code and batch are built as generate builds them for Stock and BatchExpiry, so lines match
      // existing rows: item 12, batch 2 is code 100012 and B12-2.
      db::execPrepared(line, {l, rndt, QString::number(100000 + item), QString("Item %1").arg(item),
                              QString("B%1-%2").arg(item).arg(b), start.addDays(900), tp * 1.15, tp, tp,
                              tp * 1.1, qty, tp * qty, n, tp});
    }
    db::execPrepared(ledger, {++serial[size_t(sid)], dat, n, sid, ++entry,
                              QString("%1: Purchase from Supplier %2 (%2)").arg(n).arg(sid), total, total, rndt, 1});
  });
  db::Transaction tx;
  // Starts from the rows supplier 1 already has, and adds none if its purchases reach the target.
  // By default every eighth card gives it 2,500, plus its random share of the others. The added
  // rows carry zero amounts and serve only to lengthen the ledger.
  for (qint64 i = serial[1]; i < v.heavySupplierRows; ++i)
    db::execPrepared(ledger, {++serial[1], start.addDays(int(i % 700)), 0, 1, ++entry, QString("Paid"), 0, 0,
                              QString(), 0});
  tx.commit();
}

}  // namespace


void generate(const Volume& v) {
  using db::Query;
  const db::ConnectParams p = params();
  // Only the SQLite file is discarded here; a PostgreSQL database is opened as it stands.
  if (p.engine == db::Engine::SQLite) QFile::remove(p.sqliteFile);
  QString err;
  if (!db::Database::open(p, &err)) throw db::Error(err);
  schema::CreateSchema();

  // One generator runs through items, invoices, purchases and orders in turn, so adding, removing
  // or moving a draw changes the values generated after it.
  QRandomGenerator rng(42);  // the same volume gives the same database
  const QDate start(2024, 1, 1);
  {
    db::Transaction tx;
    db::exec(Query("INSERT INTO USR (UID, Name, PW, Details, Login) VALUES (1, 'Bench', '', 'bench', 'Bench')"));
    QSqlQuery stock = db::prepare(Query(
        "INSERT INTO Stock (SNO, Code, Name, Packing, Retail, TP, Cost, STP, CMP, OpQty, Qty, GID, CtID) "
        "VALUES (?, ?, ?, '10x10', ?, ?, ?, ?, 0, ?, 0, 0, 0)"));
    QSqlQuery batch = db::prepare(Query(
        "INSERT INTO BatchExpiry (SNO, Code, Batch, STP, Qty, Bon, Retail, TP, Cost, ExpDate, OpQty, OpBon) "
        "VALUES (?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, 0)"));
    // Numbers batches across all items: with three each, item 1 has 1 to 3 and item 2 has 4 to 6.
    qint64 bsno = 0;
    for (int i = 1; i <= v.items; ++i) {
      // From 10.0 to 509.9 in steps of 0.1; the item's other prices are fixed multiples of it.
      const double tp = 10 + rng.bounded(5000) / 10.0;
      const QString code = QString::number(100000 + i);
      db::execPrepared(stock, {i, code, QString("Item %1").arg(i), tp * 1.15, tp, tp, tp * 1.1, 500});
      for (int b = 1; b <= v.batchesPerItem; ++b)
        db::execPrepared(batch, {++bsno, code, QString("B%1-%2").arg(i).arg(b), tp * 1.1, tp * 1.15, tp, tp,
                                 start.addDays(400 + rng.bounded(900)), 100});
      progress("items", i, v.items);
    }
    QSqlQuery cust = db::prepare(Query(
        "INSERT INTO Customer (CID, Name, Address, Contact, RID, AID, Typ, Balance, Filer) "
        "VALUES (?, ?, 'Street', '03000000000', 0, 0, 1, 0, 0)"));
    for (int c = 1; c <= v.customers; ++c) db::execPrepared(cust, {c, QString("Customer %1").arg(c)});
    QSqlQuery supp = db::prepare(
        Query("INSERT INTO Supplier (SID, Name, Address, Contact, Balance) VALUES (?, ?, 'Street', '042', 0)"));
    for (int s = 1; s <= v.suppliers; ++s) db::execPrepared(supp, {s, QString("Supplier %1").arg(s)});
    tx.commit();
  }

  QSqlQuery head = db::prepare(Query(
      "INSERT INTO InvM (InvNo, RNDT, Dat, CID, Txt, SMID, SRID, RefNo, AdvT, FLRTyp, FlrRatio, AdvTax, UID, "
      "InvTime, Total, TAr) VALUES (?, ?, ?, ?, '...', 0, 0, '0', 0, 0, 0, 0, 1, '10.00.00', ?, 0)"));
  QSqlQuery line = db::prepare(Query(
      "INSERT INTO Invoice (SNO, RNDT, Code, Name, Batch, STP, Qty, Bon, Stax, Disc, Net, Invno, Cost, TP, Profit, "
      "Pack) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?, ?, ?, ?, 1)"));
  QSqlQuery ledger = db::prepare(Query(
      "INSERT INTO CustAcc (SNO, EntSNO, Dat, RefNo, CID, Entry, Details, BillTot, Credit, Debit, Balance, UID, "
      "RNDT, SMID, CompN, LOC, Ret) VALUES (?, 0, ?, ?, ?, ?, 'Sale', ?, 0, 0, 0, 1, ?, 0, 'BENCH', 1, 0)"));
  std::vector<qint64> custSerial(size_t(v.customers) + 1, 0);
  inTransactions("invoices", v.invoices, [&](int n) {
    const QString rndt = QString("B%1").arg(n, 19, 10, QChar('0'));
    const int cid = 1 + int(rng.bounded(v.customers));
    const QDate dat = start.addDays(n * 700 / v.invoices);
    // The Total column receives the number of lines here. The invoice's money sum goes to BillTot
    // in the ledger row, written after the lines because it adds them up.
    db::execPrepared(head, {n, rndt, dat, cid, v.linesPerInvoice});
    double total = 0;
    for (int l = 1; l <= v.linesPerInvoice; ++l) {
      const int item = 1 + int(rng.bounded(v.items));
      const int b = 1 + int(rng.bounded(v.batchesPerItem));
      const double stp = 20 + rng.bounded(3000) / 10.0;
      const int qty = 1 + int(rng.bounded(10));
      const double net = stp * qty;
      total += net;
      // Cost is 90% of the price, so profit is a tenth of net: 2 at 100 give net 200, cost 90 each
      // and profit 20.
      db::execPrepared(line, {l, rndt, QString::number(100000 + item), QString("Item %1").arg(item),
                              QString("B%1-%2").arg(item).arg(b), stp, qty, net, n, stp * 0.9, stp * 0.9,
                              net * 0.1});
    }
    // SNO counts within one customer, while RefNo and Entry both carry the invoice number. Credit,
    // debit and balance are stored as 0.
    db::execPrepared(ledger, {++custSerial[size_t(cid)], dat, n, cid, n, total, rndt});
  });
  generatePurchases(v, rng, start);

  // Orders to suppliers, the newest last.
  QSqlQuery orderHead =
      db::prepare(Query("INSERT INTO SuppOM (CRD, rndt, DAT, SID, RefNo, UID) VALUES (?, ?, ?, ?, '0', 1)"));
  QSqlQuery orderLine = db::prepare(Query(
      "INSERT INTO SuppOrder (SNO, RNDT, Code, Name, Batch, TP, Disc, Stax, Cost, STP, Qty, Bon, Net, CRD, PQty, "
      "PCost) VALUES (?, ?, ?, ?, ' ', ?, 0, 0, ?, ?, ?, 0, ?, ?, 0, ?)"));
  // Orders write a header and lines but no ledger row, so they leave the supplier ledgers at the
  // length set above.
  inTransactions("supplier orders", v.supplierOrders, [&](int n) {
    const QString rndt = QString("S%1").arg(n, 19, 10, QChar('0'));
    db::execPrepared(orderHead,
                     {n, rndt, start.addDays(n * 700 / v.supplierOrders), 1 + int(rng.bounded(v.suppliers))});
    for (int l = 1; l <= v.linesPerOrder; ++l) {
      const int item = 1 + int(rng.bounded(v.items));
      const double tp = 10 + rng.bounded(5000) / 10.0;
      const int qty = 1 + int(rng.bounded(50));
      db::execPrepared(orderLine, {l, rndt, QString::number(100000 + item), QString("Item %1").arg(item), tp, tp,
                                   tp * 1.1, qty, tp * qty, n, tp});
    }
  });
}

}  // namespace bench
