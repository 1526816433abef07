#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QSqlQuery>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "core/Rounding.h"
#include "core/StockProcs.h"
#include "documents/Posting.h"
#include "support/Builders.h"
#include "support/TestDb.h"
#include "support/Workers.h"

using namespace documents;

namespace {

const char* const kItems[] = {"A1", "A2", "A3", "A4", "A5", "A6"};

// Items with an opening quantity in two batches each, two customers and
// two suppliers, the user of the saves.
void fixture(qint64 opening) {
  build::User(1);
  for (const char* code : kItems) {
    build::Item(code).opening(2 * opening).openingBonus(0).add();
    for (const char* batch : {"B1", "B2"}) build::Batch(code, batch).opening(opening).openingBonus(0).add();
  }
  for (qint64 id : {1, 2}) {
    build::Customer(id).add();
    build::Supplier(id).add();
  }
}

Document document(Kind kind, std::vector<Line> lines, const QString& station = "PC1") {
  return build::Document(kind).lines(std::move(lines)).station(station).doc();
}

// One statement over everything a save keeps: stock and batch quantities
// against their movements, balances against their ledgers, no item below
// zero. The number of rows that disagree.
qint64 disagreements() {
  auto moves = [](const char* col, const char* where) {
    QString s;
    for (auto [table, sign] : {std::pair{"Purchase", "+"}, {"PReturn", "-"}, {"Invoice", "-"}, {"InvoiceR", "+"},
                               {"TransIn", "+"}, {"TransOut", "-"}})
      s += QString(" %1 (SELECT COALESCE(SUM(m.%2), 0) FROM %3 m WHERE %4)").arg(sign, col, table, where);
    return s;
  };
  const QString balance =
      "ROUND(CAST(COALESCE((SELECT SUM(CASE WHEN a.BillTot > 0 AND a.LOC = 2 THEN -a.Ret "
      "WHEN a.BillTot > 0 THEN a.BillTot - %1 ELSE %2 END) FROM %3 a WHERE a.%4 = p.%4), 0) AS NUMERIC))";
  const QString q =
      "SELECT (SELECT COUNT(*) FROM Stock s WHERE COALESCE(s.Qty, 0) <> COALESCE(s.OpQty, 0)" +
      moves("Qty", "m.Code = s.Code") + " OR COALESCE(s.Bonus, 0) <> COALESCE(s.OpBonus, 0)" +
      moves("Bon", "m.Code = s.Code") + " OR s.Qty < 0)" +
      " + (SELECT COUNT(*) FROM BatchExpiry b WHERE COALESCE(b.Qty, 0) <> COALESCE(b.OpQty, 0)" +
      moves("Qty", "m.Code = b.Code AND m.Batch = b.Batch") + " OR COALESCE(b.Bon, 0) <> 0" +
      moves("Bon", "m.Code = b.Code AND m.Batch = b.Batch") + ")" +
      " + (SELECT COUNT(*) FROM Customer p WHERE COALESCE(p.Balance, 0) <> " +
      balance.arg("a.Debit", "a.Credit - a.Debit", "CustAcc", "CID") + ")" +
      " + (SELECT COUNT(*) FROM Supplier p WHERE ROUND(CAST(COALESCE(p.Balance, 0) AS NUMERIC)) <> " +
      balance.arg("a.Credit", "a.Debit - a.Credit", "SuppAcc", "SID") + ")";
  QSqlQuery r = db::exec(Query::trusted(q));
  return r.next() ? r.value(0).toLongLong() : -1;
}

// Numbers drawn twice: a transfer number whose lines come from two
// stations, a ledger serial or posting number given to two rows.
qint64 duplicates() {
  qint64 n = 0;
  for (const char* q :
       {"SELECT COUNT(*) FROM (SELECT RefNo FROM TransIn GROUP BY RefNo HAVING COUNT(DISTINCT CompN) > 1) x",
        "SELECT COUNT(*) FROM (SELECT RefNo FROM TransOut GROUP BY RefNo HAVING COUNT(DISTINCT CompN) > 1) x",
        "SELECT COUNT(*) FROM (SELECT CID, SNO FROM CustAcc GROUP BY CID, SNO HAVING COUNT(*) > 1) x",
        "SELECT COUNT(*) FROM (SELECT Entry FROM CustAcc GROUP BY Entry HAVING COUNT(*) > 1) x",
        "SELECT COUNT(*) FROM (SELECT SID, SNO FROM SuppAcc GROUP BY SID, SNO HAVING COUNT(*) > 1) x"}) {
    QSqlQuery r = db::exec(Query::trusted(q));
    if (r.next()) n += r.value(0).toLongLong();
  }
  return n;
}

std::vector<Line> randomLines(QRandomGenerator& rng, int maxQty) {
  std::vector<Line> lines;
  const int n = 1 + rng.bounded(3);
  for (int i = 0; i < n; ++i)
    lines.push_back({kItems[rng.bounded(6)], rng.bounded(2) ? "B1" : "b2", 1 + rng.bounded(maxQty),
                     rng.bounded(3), {}, 0});
  return lines;
}

// The stored numbers of a kind.
QList<qint64> numbers(Kind kind) {
  const DocumentKind& k = Describe(kind);
  const char* table = *k.headerTable ? k.headerTable : k.linesTable;
  QList<qint64> out;
  QSqlQuery r = db::exec(Query::trusted(QString("SELECT DISTINCT %1 FROM %2").arg(k.numberColumn, table)));
  while (r.next()) out << r.value(0).toLongLong();
  return out;
}

class Posting : public DbTest {
 protected:
  void TearDown() override {
    afterLinesWritten = nullptr;
    DbTest::TearDown();
  }
};

}  // namespace

TEST_F(Posting, StoredQuantitiesStayWhatARecomputationGives) {
  fixture(500);
  QRandomGenerator rng(17);
  const Kind kinds[] = {Kind::TransferIn, Kind::TransferOut,   Kind::SaleInvoice,   Kind::Purchase,
                        Kind::SaleReturn, Kind::PurchaseReturn, Kind::ShortPurchase, Kind::CustomerOrder};
  int edits = 0, emptied = 0;
  for (int i = 0; i < 150; ++i) {
    const Kind kind = kinds[rng.bounded(int(std::size(kinds)))];
    Document d = document(kind, randomLines(rng, 20));
    const QList<qint64> stored = numbers(kind);
    // (the short layout only adds: its lines carry no batch to take back)
    if (!stored.isEmpty() && kind != Kind::ShortPurchase && rng.bounded(3) == 0) {
      d.editing = stored[rng.bounded(int(stored.size()))];
      ++edits;
      if (rng.bounded(4) == 0) {  // every line taken away
        d.lines.clear();
        if (d.ledger) d.ledger->billTot = d.ledger->credit = 0;
        ++emptied;
      }
    }
    // the short layout keeps no batches: its lines name none that exists
    if (kind == Kind::ShortPurchase)
      for (Line& l : d.lines) l.batch = "S";
    Post(d);
  }
  EXPECT_GT(edits, 20);
  EXPECT_GT(emptied, 3);
  EXPECT_EQ(disagreements(), 0);
  // the recomputation over every movement gives what the saves left
  QSqlQuery before = db::exec({"SELECT Code, Qty, Bonus FROM Stock ORDER BY Code"});
  std::vector<std::tuple<QString, qint64, qint64>> moved;
  while (before.next())
    moved.emplace_back(before.value(0).toString(), before.value(1).toLongLong(), before.value(2).toLongLong());
  for (const char* code : kItems) UpdateQty(code);
  QSqlQuery after = db::exec({"SELECT Code, Qty, Bonus FROM Stock ORDER BY Code"});
  for (const auto& [code, qty, bon] : moved) {
    ASSERT_TRUE(after.next());
    EXPECT_EQ(after.value(1).toLongLong(), qty) << code.toStdString();
    EXPECT_EQ(after.value(2).toLongLong(), bon) << code.toStdString();
  }
}

TEST_F(Posting, AnItemWithoutAStoredQuantityIsRecomputedInFull) {
  fixture(50);
  db::exec({"UPDATE Stock SET Qty = NULL WHERE Code = 'A1'"});
  db::exec({"UPDATE BatchExpiry SET Bon = NULL WHERE Code = 'A1' AND Batch = 'B1'"});
  Post(document(Kind::TransferIn, {{"A1", "B1", 5, 1, {}, 0}}));
  EXPECT_EQ(ValNum(GetValue("Stock", "Qty", {"Code = 'A1'"})), 105);
  EXPECT_EQ(ValNum(GetValue("BatchExpiry", "Bon", {"Code = 'A1' AND Batch = 'B1'"})), 1);
  EXPECT_EQ(disagreements(), 0);
}

TEST_F(Posting, LedgerRowPostedKeptOnEditAndMovedWithItsParty) {
  fixture(100);
  // a voucher row already stands in the ledger
  db::exec({"INSERT INTO CustAcc (CID, SNO, Entry, Dat, RefNo, BillTot, Credit, Debit, LOC) "
            "VALUES (1, 1, 7, ?, 0, 0, 30, 0, 0)",
            {QDate(2026, 12, 1)}});
  const Posted first = Post(document(Kind::SaleInvoice, {{"A1", "B1", 3, 0, {}, 0}}));
  EXPECT_EQ(first.entry, 8);
  EXPECT_EQ(first.sno, 2);
  const Posted second = Post(document(Kind::SaleInvoice, {{"A2", "B1", 1, 0, {}, 0}}));
  EXPECT_EQ(second.entry, 9);
  EXPECT_EQ(second.sno, 3);
  EXPECT_EQ(ValNum(GetValue("Customer", "Balance", {"CID = 1"})), 30 + 30 + 10);

  // an edit rewrites the row under its numbers and keeps its date
  Document edit = document(Kind::SaleInvoice, {{"A1", "B1", 5, 0, {}, 0}});
  edit.editing = first.number;
  edit.ledger->dat = QDate(2026, 12, 20);
  const Posted edited = Post(edit);
  EXPECT_EQ(edited.number, first.number);
  EXPECT_EQ(edited.entry, 8);
  EXPECT_EQ(edited.sno, 2);
  EXPECT_EQ(RecCount("CustAcc", {"RefNo = ? AND LOC = 1 AND BillTot = 50 AND Dat = ?",
                                 {first.number, QDate(2026, 12, 16)}}),
            1);
  EXPECT_EQ(ValNum(GetValue("Customer", "Balance", {"CID = 1"})), 30 + 50 + 10);

  // another customer: the row moves, takes his next serial, both walked
  Document moved = document(Kind::SaleInvoice, {{"A1", "B1", 5, 0, {}, 0}});
  moved.editing = first.number;
  moved.ledger->party = 2;
  const Posted m = Post(moved);
  EXPECT_EQ(m.entry, 8);
  EXPECT_EQ(m.sno, 1);
  EXPECT_EQ(RecCount("CustAcc", {"RefNo = ? AND LOC = 1", {first.number}}), 1);
  EXPECT_EQ(ValNum(GetValue("Customer", "Balance", {"CID = 1"})), 30 + 10);
  EXPECT_EQ(ValNum(GetValue("Customer", "Balance", {"CID = 2"})), 50);

  // a return of a supplier dated again at each save
  Document ret = document(Kind::PurchaseReturn, {{"A3", "B2", 2, 0, {}, 0}});
  const Posted r = Post(ret);
  ret.editing = r.number;
  ret.ledger->dat = QDate(2026, 12, 18);
  ret.ledger->redate = true;
  Post(ret);
  EXPECT_EQ(RecCount("SuppAcc", {"RefNo = ? AND Loc = 2 AND Dat = ?", {r.number, QDate(2026, 12, 18)}}), 1);
  EXPECT_EQ(disagreements(), 0);
}

namespace {

// One ledger as the walk test drives it.
struct LedgerSide {
  Kind kind;
  const char *table, *party;
  bool customer;
};

// A long ledger of voucher rows for party 1 (several a day, amounts with
// cents) and a few for party 2, their balances walked in full.
void longLedger(const LedgerSide& s) {
  for (qint64 party : {1, 2})
    for (int i = 0; i < (party == 1 ? 60 : 5); ++i)
      db::exec(Query::trusted(QString("INSERT INTO %1 (%2, SNO, Entry, Dat, RefNo, BillTot, Credit, Debit, Ret, LOC) "
                                      "VALUES (?, ?, ?, ?, 0, 0, ?, ?, 0, 0)")
                                  .arg(s.table, s.party),
                              {party, i + 1, 1000 + 100 * party + i, QDate(2026, 11, 1).addDays(i % 25),
                               (i * 37 % 1000) + 0.01 * (i % 100), i % 3 == 0 ? 150.35 : 0.0}));
  for (qint64 party : {1, 2}) s.customer ? CustBalance(party) : SuppBalance(party);
}

// The largest difference between what is stored (every row's running
// balance, every party's balance) and what a walk of the whole ledger from
// its first row gives; a row without a balance counts as far off.
double offFromFullWalk(const LedgerSide& s) {
  double worst = 0;
  std::map<qint64, double> finals;
  QSqlQuery r = db::exec(Query::trusted(QString("SELECT %1, BillTot, Credit, Debit, Ret, LOC, Balance FROM %2 "
                                                "ORDER BY %1, Dat, Entry, SNO")
                                            .arg(s.party, s.table)));
  while (r.next()) {
    const qint64 party = r.value(0).toLongLong();
    const double bill = ValNum(r.value(1)), credit = ValNum(r.value(2)), debit = ValNum(r.value(3)),
                 ret = ValNum(r.value(4));
    double& bal = finals[party];
    if (bill > 0 && ValNum(r.value(5)) == 2)
      bal -= ret;
    else if (bill > 0)
      bal += bill - (s.customer ? debit : credit);
    else
      bal += s.customer ? credit - debit : debit - credit;
    worst = std::max(worst, r.value(6).isNull() ? 1e9 : std::abs(r.value(6).toDouble() - bal));
  }
  for (qint64 party : {1, 2}) {
    const double walked = s.customer ? RoundHalfAway(finals[party]) : finals[party];
    const double stored = ValNum(s.customer ? GetValue("Customer", "Balance", {"CID = ?", {party}})
                                            : GetValue("Supplier", "Balance", {"SID = ?", {party}}));
    worst = std::max(worst, std::abs(stored - walked));
  }
  return worst;
}

}  // namespace

// A save walks a party's ledger from the first row it changed; every row's
// balance and the party's must stay what a walk of the whole ledger gives,
// whether the document lands at the end, early, is edited, moved to another
// date or party, or a row is taken out.
TEST_F(Posting, BalancesWalkedFromTheChangeMatchAFullWalk) {
  const LedgerSide sides[] = {{Kind::SaleInvoice, "CustAcc", "CID", true},
                              {Kind::Purchase, "SuppAcc", "SID", false}};
  fixture(1000);
  for (const LedgerSide& side : sides) {
    SCOPED_TRACE(side.table);
    longLedger(side);
    ASSERT_LT(offFromFullWalk(side), 1e-6);
    // A bill that counts in either ledger (a purchase "on credit" would add
    // nothing to the supplier's).
    auto bill = [&](double amount, const QDate& dat) {
      build::Document d(side.kind);
      d.line("A1", "B1", 1).amount(amount);
      d.doc().ledger->dat = dat;
      d.doc().ledger->credit = d.doc().ledger->debit = 0;
      return d;
    };
    qint64 late = 0, early = 0;
    const struct {
      const char* what;
      std::function<void()> act;
    } cases[] = {
        {"posted at the end", [&] { late = bill(123.45, QDate(2026, 12, 31)).post().number; }},
        {"posted early", [&] { early = bill(77.7, QDate(2026, 11, 3)).post().number; }},
        {"edited in place", [&] { bill(50.05, QDate(2026, 11, 3)).editing(early).post(); }},
        {"redated earlier", [&] { bill(123.45, QDate()).editing(late).redate(QDate(2026, 11, 2)).post(); }},
        {"redated later", [&] { bill(99.99, QDate()).editing(late).redate(QDate(2026, 11, 20)).post(); }},
        {"moved to another party", [&] { bill(50.05, QDate(2026, 11, 3)).editing(early).party(2).post(); }},
        {"a row taken out",
         [&] {
           const RegisterPoint at = LedgerPoint(QDate(2026, 11, 6), 1105, 6);
           db::exec(Query::trusted(QString("DELETE FROM %1 WHERE %2 = 1 AND SNO = 6").arg(side.table, side.party)));
           side.customer ? CustBalanceFrom(1, at) : SuppBalanceFrom(1, at);
         }},
        {"the row before the change without a balance: walked from the start",
         [&] {
           // (19 Nov, 1143, 44) stands right before (20 Nov, 1119, 20)
           db::exec(Query::trusted(
               QString("UPDATE %1 SET Balance = NULL WHERE %2 = 1 AND SNO = 44").arg(side.table, side.party)));
           side.customer ? CustBalanceFrom(1, LedgerPoint(QDate(2026, 11, 20), 1119, 20))
                         : SuppBalanceFrom(1, LedgerPoint(QDate(2026, 11, 20), 1119, 20));
         }},
    };
    for (const auto& c : cases) {
      c.act();
      EXPECT_LT(offFromFullWalk(side), 1e-6) << c.what;
    }
    EXPECT_EQ(disagreements(), 0);
  }
}

TEST_F(Posting, AFailureAfterTheLinesAreWrittenLeavesNothing) {
  fixture(100);
  const Posted kept = Post(document(Kind::SaleInvoice, {{"A1", "B1", 4, 0, {}, 0}}));
  const qint64 lines = RecCount("Invoice"), rows = RecCount("CustAcc");
  afterLinesWritten = [] { throw db::Error("forced"); };
  for (bool editing : {false, true}) {
    Document d = document(Kind::SaleInvoice, {{"A1", "B1", 9, 0, {}, 0}, {"A2", "B2", 1, 0, {}, 0}});
    if (editing) d.editing = kept.number;
    EXPECT_THROW(Post(d), db::Error);
    EXPECT_EQ(RecCount("InvM"), 1);
    EXPECT_EQ(RecCount("Invoice"), lines);
    EXPECT_EQ(RecCount("CustAcc"), rows);
    EXPECT_EQ(ValNum(GetValue("Stock", "Qty", {"Code = 'A1'"})), 196);
    EXPECT_EQ(ValNum(GetValue("Customer", "Balance", {"CID = 1"})), 40);
  }
  afterLinesWritten = nullptr;
  EXPECT_EQ(disagreements(), 0);
}

TEST_F(Posting, RefusedLinesWriteNothing) {
  fixture(10);
  struct Case {
    Kind kind;
    Line line;
    QString title;
  } cases[] = {
      {Kind::TransferIn, {"A1", "B1", 5, -1, {}, 0}, "Qty"},
      {Kind::Purchase, {"A1", "B1", -2, 0, {}, 0}, "Qty"},
      {Kind::CustomerOrder, {"A1", "B1", -1, 0, {}, 0}, "Qty"},
      {Kind::TransferOut, {"A1", "B1", 15, 6, {}, 0}, "Less Quantity"},
      {Kind::SaleInvoice, {"ZZ", "B1", 1, 0, {}, 0}, "No Item found"},
  };
  for (const Case& c : cases) {
    try {
      // the refused line is the second
      Post(document(c.kind, {{"A2", "B1", 1, 0, {}, 0}, c.line}));
      ADD_FAILURE() << "accepted " << c.line.qty << " / " << c.line.bon;
    } catch (const Refused& r) {
      EXPECT_EQ(r.refusal.title, c.title);
      EXPECT_EQ(r.line, 1);
    }
  }
  EXPECT_EQ(RecCount("TransIn") + RecCount("TransOut") + RecCount("Invoice") + RecCount("Purchase") +
                RecCount("CustomerOrder") + RecCount("InvM") + RecCount("PurchM") + RecCount("CustAcc"),
            0);
  EXPECT_EQ(ValNum(GetValue("Stock", "Qty", {"Code = 'A2'"})), 20);
}

// ---- many stations at once ----

namespace {

constexpr int kSavesPerStation = 200;

// One station: transfers in and out of overlapping items, edits of any
// station's transfers, and invoices to one customer; after every save the
// whole database must agree with itself.
int station(int index) {
  QRandomGenerator rng(1000 + index);
  const QString me = QString("ST%1").arg(index);
  int saved = 0;
  for (int i = 0; i < kSavesPerStation; ++i) {
    const int pick = rng.bounded(10);
    const Kind kind = pick < 4 ? Kind::TransferIn : pick < 7 ? Kind::TransferOut : Kind::SaleInvoice;
    Document d = document(kind, randomLines(rng, 12), me);
    if (rng.bounded(5) == 0) {
      const QList<qint64> stored = numbers(kind);
      if (!stored.isEmpty()) d.editing = stored[rng.bounded(int(stored.size()))];
    }
    try {
      Post(d);
      ++saved;
    } catch (const Refused&) {
    } catch (const db::Error& e) {
      std::fprintf(stderr, "%s: save %d failed: %s\n", qPrintable(me), i, qPrintable(e.message()));
      return 1;
    }
    if (const qint64 n = disagreements(); n != 0) {
      std::fprintf(stderr, "%s: after save %d, %lld rows disagree\n", qPrintable(me), i, (long long)n);
      return 2;
    }
  }
  return saved > kSavesPerStation / 10 ? 0 : 3;
}

const testsupport::RegisterWorker kStation("posting-station", station);

}  // namespace

TEST_F(Posting, StationsSavingAtOnceDrawDistinctNumbersAndKeepEveryFigure) {
  // little stock, so that stations often take the last of an item
  fixture(20);
  const int stations = testdb::isPostgres() ? 8 : 4;
  const std::vector<int> codes = testsupport::runWorkers("posting-station", stations);
  for (int i = 0; i < stations; ++i) EXPECT_EQ(codes[size_t(i)], 0) << "station " << i;
  EXPECT_EQ(duplicates(), 0);
  EXPECT_EQ(disagreements(), 0);
  EXPECT_GT(RecCount("CustAcc"), 30);
}
