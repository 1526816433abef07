#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QSqlQuery>
#include <cstdio>

#include "core/DataHelpers.h"
#include "core/Ledger.h"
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

// An edit of a purchase (either layout) or of a sale return that lowers a
// quantity after the goods were issued is saved: the card and the party's
// ledger come right and the stock goes below zero. A transfer in still
// refuses.
TEST_F(Posting, EditsOfPurchasesAndSaleReturnsAreNotRefusedForStock) {
  fixture(0);
  struct Case {
    Kind kind;
    const char* code;
    bool refused;
  } cases[] = {{Kind::Purchase, "A1", false},
               {Kind::ShortPurchase, "A2", false},
               {Kind::SaleReturn, "A3", false},
               {Kind::TransferIn, "A4", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.kind).name);
    const QString batch = c.kind == Kind::ShortPurchase ? "S" : "B1";
    const qint64 no = build::Document(c.kind).line(c.code, batch, 10).post().number;
    build::Document(Kind::TransferOut).line(c.code, "B1", 8).post();
    const auto stock = [&] { return ValNum(GetValue("Stock", "Qty", {"Code = ?", {c.code}})); };
    ASSERT_EQ(stock(), 2);
    try {
      build::Document(c.kind).line(c.code, batch, 5).editing(no).post();
      EXPECT_FALSE(c.refused) << "saved";
      EXPECT_EQ(stock(), -3);
      EXPECT_EQ(LoadLines(c.kind, no).at(0).qty, 5);
      const DocumentKind& k = Describe(c.kind);
      if (k.posts()) {
        QSqlQuery l = db::exec(Query::trusted(
            QString("SELECT BillTot FROM %1 WHERE RefNo = ? AND LOC = ?").arg(k.ledgerTable()), {no, k.loc}));
        ASSERT_TRUE(l.next());
        EXPECT_EQ(l.value(0).toDouble(), 50);
      }
    } catch (const Refused& r) {
      EXPECT_TRUE(c.refused) << r.refusal.text.toStdString();
      EXPECT_EQ(r.refusal.title, "Less Quantity");
      EXPECT_EQ(stock(), 2);
    }
  }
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
