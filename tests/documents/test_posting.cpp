#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "core/Rounding.h"
#include "core/StockProcs.h"
#include "accounts/Vouchers.h"
#include "core/AppState.h"
#include "core/Options.h"
#include "core/Rights.h"
#include "documents/Posting.h"
#include "masters/Transfers.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"
#include "platform/ui/ui.h"
#include "purchasing/PurchaseSave.h"
#include "returns/PurchaseReturnSave.h"
#include "returns/SaleReturnSave.h"
#include "sales/SaveInvoice.h"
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
// against their movements, balances against their ledgers. The number of
// rows that disagree.
qint64 disagreements() {
  auto moves = [](const char* col, const char* where) {
    QString s;
    for (auto [table, sign] : {std::pair{"Purchase", "+"}, {"PReturn", "-"}, {"Invoice", "-"}, {"InvoiceR", "+"},
                               {"TransIn", "+"}, {"TransOut", "-"}})
      s += QString(" %1 (SELECT COALESCE(SUM(m.%2), 0) FROM %3 m WHERE %4)").arg(sign, col, table, where);
    return s;
  };
  const QString balance = db::dialect::roundFigure(
      "COALESCE((SELECT SUM(CASE WHEN a.BillTot > 0 AND a.LOC = 2 THEN -a.Ret "
      "WHEN a.BillTot > 0 THEN a.BillTot - %1 ELSE %2 END) FROM %3 a WHERE a.%4 = p.%4), 0)");
  const QString q =
      "SELECT (SELECT COUNT(*) FROM Stock s WHERE COALESCE(s.Qty, 0) <> COALESCE(s.OpQty, 0)" +
      moves("Qty", "m.Code = s.Code") + " OR COALESCE(s.Bonus, 0) <> COALESCE(s.OpBonus, 0)" +
      moves("Bon", "m.Code = s.Code") + ")" +
      " + (SELECT COUNT(*) FROM BatchExpiry b WHERE COALESCE(b.Qty, 0) <> COALESCE(b.OpQty, 0)" +
      moves("Qty", "m.Code = b.Code AND m.Batch = b.Batch") + " OR COALESCE(b.Bon, 0) <> 0" +
      moves("Bon", "m.Code = b.Code AND m.Batch = b.Batch") + ")" +
      " + (SELECT COUNT(*) FROM Customer p WHERE COALESCE(p.Balance, 0) <> " +
      balance.arg("a.Debit", "a.Credit - a.Debit", "CustAcc", "CID") + ")" +
      " + (SELECT COUNT(*) FROM Supplier p WHERE " + db::dialect::roundFigure("COALESCE(p.Balance, 0)") + " <> " +
      balance.arg("a.Credit", "a.Debit - a.Credit", "SuppAcc", "SID") + ")";
  QSqlQuery r = db::exec(Query::trusted(q));
  return r.next() ? r.value(0).toLongLong() : -1;
}

// The items whose saves refuse to take more than they hold (all but N1
// and N2) never hold less than nothing, by item nor by batch (quantity and
// bonus together).
qint64 belowZero() {
  QSqlQuery r = db::exec(Query::trusted(
      "SELECT (SELECT COUNT(*) FROM Stock WHERE Code LIKE 'A%' AND COALESCE(Qty, 0) + COALESCE(Bonus, 0) < 0)"
      " + (SELECT COUNT(*) FROM BatchExpiry WHERE Code LIKE 'A%' AND COALESCE(Qty, 0) + COALESCE(Bon, 0) < 0)"));
  return r.next() ? r.value(0).toLongLong() : -1;
}

// Numbers drawn twice: a transfer number whose lines come from two
// stations, a ledger serial or posting number (with its line: a voucher's
// lines share one) given to two rows.
qint64 duplicates() {
  qint64 n = 0;
  for (const char* q :
       {"SELECT COUNT(*) FROM (SELECT RefNo FROM TransIn GROUP BY RefNo HAVING COUNT(DISTINCT CompN) > 1) x",
        "SELECT COUNT(*) FROM (SELECT RefNo FROM TransOut GROUP BY RefNo HAVING COUNT(DISTINCT CompN) > 1) x",
        "SELECT COUNT(*) FROM (SELECT CID, SNO FROM CustAcc GROUP BY CID, SNO HAVING COUNT(*) > 1) x",
        "SELECT COUNT(*) FROM (SELECT Entry, EntSNO FROM CustAcc GROUP BY Entry, EntSNO HAVING COUNT(*) > 1) x",
        "SELECT COUNT(*) FROM (SELECT Entry, EntSNO FROM SuppAcc GROUP BY Entry, EntSNO HAVING COUNT(*) > 1) x",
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
  EXPECT_EQ(belowZero(), 0);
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

// A document that moves more stock rows than one statement takes values
// for (a purchase of 260 items, each in a batch of its own) moves every one
// of them, once, and so does its edit down to one line.
TEST_F(Posting, MoreRowsThanOneStatementTakesAreEachMovedOnce) {
  fixture(100);
  std::vector<Line> lines;
  for (int i = 0; i < 260; ++i) {
    const QString code = QString("M%1").arg(i);
    build::Item(code).opening(50).openingBonus(0).add();
    build::Batch(code, "B1").opening(50).openingBonus(0).add();
    lines.push_back({code, i % 2 ? "b1" : "B1", 1 + i % 5, i % 3, {}, 0});
  }
  const Posted p = Post(document(Kind::Purchase, lines));
  EXPECT_EQ(RecCount("Purchase", {"CRD = ?", {p.number}}), 260);
  EXPECT_EQ(ValNum(GetValue("Stock", "Qty", {"Code = 'M259'"})), 50 + 5);
  EXPECT_EQ(ValNum(GetValue("BatchExpiry", "Bon", {"Code = 'M259' AND Batch = 'B1'"})), 1);
  EXPECT_EQ(disagreements(), 0);
  Document edit = document(Kind::Purchase, {lines[7]});
  edit.editing = p.number;
  Post(edit);
  EXPECT_EQ(ValNum(GetValue("Stock", "Qty", {"Code = 'M259'"})), 50);
  EXPECT_EQ(ValNum(GetValue("BatchExpiry", "Qty", {"Code = 'M7' AND Batch = 'B1'"})), 50 + 3);
  EXPECT_EQ(disagreements(), 0);
}

TEST_F(Posting, ANewBatchIsWrittenInsideTheSaveAfterItsItemIsLocked) {
  fixture(10);
  Document d = document(Kind::Purchase, {{"A1", "N9", 6, 1, {}, 0}, {"A1", "B1", 2, 0, {}, 0}});
  std::vector<size_t> added;
  d.addBatch = [&added](size_t i) {
    // the item's row is locked by now: nothing else may add to it meanwhile
    added.push_back(i);
    db::exec({"INSERT INTO BatchExpiry (SNO, Code, Batch, Qty, Bon, OpQty, OpBon) VALUES (9, 'A1', 'N9', 0, 0, 0, 0)"});
  };
  afterLinesWritten = [] { throw db::Error("forced"); };
  EXPECT_THROW(Post(d), db::Error);
  EXPECT_EQ(RecCount("BatchExpiry", {"Batch = 'N9'"}), 0);  // went with the save
  afterLinesWritten = nullptr;
  Post(d);
  EXPECT_EQ(added, (std::vector<size_t>{0, 0}));  // the new batch only, once a run
  EXPECT_EQ(ValNum(GetValue("BatchExpiry", "Qty", {"Code = 'A1' AND Batch = 'N9'"})), 6);
  EXPECT_EQ(ValNum(GetValue("BatchExpiry", "Bon", {"Code = 'A1' AND Batch = 'N9'"})), 1);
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

// Items that refuse to go below zero (sales in the Distribution style and
// transfers out take from them) and items that may (purchase returns).
const char* const kShortItems[] = {"A1", "A2", "A3", "A4"};
const char* const kFreeItems[] = {"N1", "N2"};

// What one station did, summed by the test over every station.
struct Figures {
  int saves = 0, refusals = 0, retries = 0, conflicts = 0, serverTexts = 0;
};

// A station's run is sized by KORVANI_STATION_SAVES (the default keeps the
// test within half a minute on PostgreSQL).
int savesPerStation() {
  const int n = qEnvironmentVariableIntValue("KORVANI_STATION_SAVES");
  return n > 0 ? n : 200;
}

class Station {
 public:
  explicit Station(int index) : rng_(1000 + quint32(index)), index_(index), me_(QString("ST%1").arg(index)) {
    App().CurUID = 1;
    App().LocalPCName = me_;
    for (Right r : {SectInvoice.SV, SectInvoice.Edt}) SetRight(r, true);
    Opt().setSoftwareStyle(SoftwareStyle::Distribution);
    Opt().setCashRecovery(CashRecovery::AlwaysOnCredit);
  }

  // One save of a kind picked at random; false when the database no longer
  // agrees with itself (or a failure was shown).
  bool saveOne(int i) {
    const int pick = int(rng_.bounded(20));
    try {
      if (pick < 6) sale(i, false);
      else if (pick < 8) sale(i, true);
      else if (pick < 10) purchase(i);
      else if (pick < 12) saleReturn(i);
      else if (pick < 13) purchaseReturn(i);
      else if (pick < 17) transfer(pick < 15 ? transfers::Direction::Out : transfers::Direction::In);
      else voucher(pick < 19);
    } catch (const documents::Refused&) {
      ++f_.refusals;
    } catch (const db::Error& e) {
      if (e.conflict()) {
        ++f_.conflicts;
      } else {
        ++f_.serverTexts;
        std::fprintf(stderr, "%s: save %d failed: %s\n", qPrintable(me_), i, qPrintable(e.message()));
      }
    }
    tallyShown();
    if (const qint64 n = disagreements() + belowZero(); n != 0) {
      std::fprintf(stderr, "%s: after save %d (kind %d), %lld rows disagree\n", qPrintable(me_), i, pick,
                   (long long)n);
      return false;
    }
    return f_.serverTexts == 0;
  }

  Figures figures() const {
    Figures f = f_;
    f.retries = db::conflictRetries();
    return f;
  }

 private:
  const char* shortItem() { return kShortItems[rng_.bounded(4)]; }
  QString batch() { return rng_.bounded(2) ? "B1" : "b2"; }
  qint64 qty(int most) { return 1 + rng_.bounded(most); }

  // The messages the sale window would have shown: refusals of short stock,
  // and what a failed save showed (never the server's text).
  void tallyShown() {
    for (const ui::Shown& s : script_.shown()) {
      if (s.title == "Less Quantity") ++f_.refusals;
      if (s.title != "Error") continue;
      if (s.text == db::kConflictMessage) {
        ++f_.conflicts;
      } else {
        ++f_.serverTexts;
        std::fprintf(stderr, "%s: shown: %s\n", qPrintable(me_), qPrintable(s.text));
      }
    }
    script_.clear();
  }

  // A sale through the sale save, new or an edit of any station's invoice,
  // its lines written as the line entry writes them.
  void sale(int i, bool edit) {
    sales::InvoiceForm f;
    sales::InvoiceState s;
    s.IsSaved = false;
    s.InvDate = QDate(2026, 12, 16);
    f.customerCode = QString::number(1 + rng_.bounded(2));
    f.rndt = QString("%1-%2").arg(me_).arg(i);
    f.number = "0";
    if (edit) {
      QSqlQuery r = db::exec({"SELECT InvNo, RNDT, CID FROM InvM ORDER BY InvNo"});
      std::vector<std::tuple<qint64, QString, QString>> stored;
      while (r.next()) stored.emplace_back(r.value(0).toLongLong(), r.value(1).toString(), r.value(2).toString());
      if (stored.empty()) return;
      const auto& [n, rndt, cid] = stored[rng_.bounded(quint32(stored.size()))];
      s.IsEditing = true;
      f.number = QString::number(n);
      f.rndt = rndt;
      f.customerCode = cid;
    }
    f.customerName = "Customer " + f.customerCode;
    f.date = s.InvDate;
    f.salesmanCode = "5";
    double total = 0;
    const int lines = 1 + int(rng_.bounded(3));
    db::exec({"DELETE FROM AutoSaveInv WHERE CompN = ?", {me_}});
    for (int l = 1; l <= lines; ++l) {
      const qint64 q = qty(8), b = rng_.bounded(2);
      db::exec({"INSERT INTO AutoSaveInv (SNO, Code, Name, Batch, STP, Qty, Bon, Stax, Disc, Net, Cost, Profit, TP, "
                "UID, CompN, CID, SMID, SRID, Dat, InvNo, RNDT) VALUES (?, ?, 'Item', ?, 10, ?, ?, 0, 0, ?, 4, 1, 5, 1, "
                "?, ?, 5, 0, ?, ?, ?)",
                {l, shortItem(), batch(), q, b, 10.0 * double(q), me_, f.customerCode, s.InvDate,
                 edit ? f.number.toLongLong() : 0, f.rndt}});
      total += 10.0 * double(q);
    }
    s.LineCount = lines;
    f.grandTotal = f.netTotal = QString::number(total);
    f.advanceTax = "0";
    f.balance = "0";
    if (sales::SaveInvoice(f, s).saved) ++f_.saves;
    db::exec({"DELETE FROM AutoSaveInv WHERE CompN = ?", {me_}});
  }

  // The key, date and owner of the station's i-th document.
  template <class D>
  void own(D& d, int i) const {
    d.rndt = QString("%1-%2").arg(me_).arg(i);
    d.dat = QDate(2026, 12, 16);
    d.uid = 1;
    d.compN = me_;
  }

  // A return's one line: `q` of `code` at `price` a unit, all its amount.
  template <class D, class L>
  void oneLine(D& d, L l, const char* code, double price, qint64 q) {
    l.sno = 1;
    l.code = code;
    l.batch = batch();
    l.qty = q;
    l.net = price * double(q);
    d.grandTotal = l.net;
    d.lines.push_back(l);
  }

  // A purchase that brings a new batch of its own, and more of a stored one.
  void purchase(int i) {
    purchasing::PurchaseCard c;
    own(c, i);
    c.sid = 1 + rng_.bounded(2);
    c.supplierText = "Supplier";
    for (const QString& b : {QString("P%1-%2").arg(me_).arg(i), batch()}) {
      purchasing::PurchaseLine l;
      l.code = shortItem();
      l.batch = b;
      l.expiry = QDate(2028, 1, 1);
      l.tp = 5;
      l.qty = qty(10);
      l.bon = rng_.bounded(2);
      l.net = 5.0 * double(l.qty);
      c.grandTotal += l.net;
      c.lines.push_back(l);
    }
    purchasing::SavePurchase(c);
    ++f_.saves;
  }

  void saleReturn(int i) {
    returns::SaleReturn r;
    own(r, i);
    r.cid = 1 + rng_.bounded(2);
    r.smid = 5;
    returns::SaleReturnLine l;
    l.stp = 10;
    oneLine(r, l, shortItem(), l.stp, qty(4));
    returns::SaveSaleReturn(r);
    ++f_.saves;
  }

  // Goods sent back may take an item below zero: only the items that may.
  void purchaseReturn(int i) {
    returns::PurchaseReturn r;
    own(r, i);
    r.sid = 1 + rng_.bounded(2);
    r.supplierText = "Supplier";
    returns::PurchaseReturnLine l;
    l.tp = 5;
    oneLine(r, l, kFreeItems[rng_.bounded(2)], l.tp, qty(6));
    returns::SavePurchaseReturn(r);
    ++f_.saves;
  }

  // A transfer, now and then an edit of any station's transfer out (an
  // edit of a transfer in may take back more than is left, as the edits of
  // the other incoming kinds may).
  void transfer(transfers::Direction d) {
    std::optional<qint64> editing;
    if (d == transfers::Direction::Out && rng_.bounded(4) == 0) {
      const QList<qint64> stored = numbers(transfers::DocKind(d));
      if (!stored.isEmpty()) editing = stored[rng_.bounded(quint32(stored.size()))];
    }
    std::vector<transfers::Line> lines;
    for (int l = 0, n = 1 + int(rng_.bounded(3)); l < n; ++l)
      lines.push_back({shortItem(), "Item", batch(), qty(8), qint64(rng_.bounded(3))});
    transfers::SaveTransfer(d, {"General", d == transfers::Direction::Out ? "Issue" : "", QDate(2026, 12, 16)}, lines,
                            editing, {1, me_});
    ++f_.saves;
  }

  void voucher(bool customers) {
    vouchers::Voucher v;
    v.date = QDate(2026, 12, 16);
    v.smid = customers ? 5 : 0;
    v.uid = 1;
    v.compN = me_;
    for (qint64 party : {1, 2}) {
      vouchers::VoucherLine l;
      l.party = party;
      l.details = "Cash";
      l.debit = double(qty(50));
      l.compN = me_;
      v.lines.push_back(l);
    }
    vouchers::PostVoucher(customers ? vouchers::CustomerVouchers() : vouchers::SupplierVouchers(), v);
    ++f_.saves;
  }

  QRandomGenerator rng_;
  int index_;
  QString me_;
  ui::Script script_;  // every question answered Yes, every message recorded
  Figures f_;
};

QString figuresFile(int index) {
  return qEnvironmentVariable("KORVANI_STATION_FIGURES") + QString("/station%1.txt").arg(index);
}

int station(int index) {
  Station st(index);
  const int saves = savesPerStation();
  bool ok = true;
  for (int i = 0; i < saves && ok; ++i) ok = st.saveOne(i);
  const Figures f = st.figures();
  QFile out(figuresFile(index));
  if (out.open(QIODevice::WriteOnly))
    out.write(QString("%1 %2 %3 %4 %5").arg(f.saves).arg(f.refusals).arg(f.retries).arg(f.conflicts)
                  .arg(f.serverTexts).toUtf8());
  return ok ? 0 : 2;
}

const testsupport::RegisterWorker kStation("posting-station", station);

}  // namespace

TEST_F(Posting, StationsSavingEveryKindAtOnceKeepEveryFigureAndNeverOversell) {
  // few items with little stock in two batches, so that stations often
  // want the last of a batch at the same moment
  build::User(1);
  for (const char* code : kShortItems) {
    build::Item(code).opening(40).openingBonus(0).add();
    for (const char* batch : {"B1", "B2"}) build::Batch(code, batch).opening(20).openingBonus(0).add();
  }
  for (const char* code : kFreeItems) {
    build::Item(code).opening(20).openingBonus(0).add();
    for (const char* batch : {"B1", "B2"}) build::Batch(code, batch).opening(10).openingBonus(0).add();
  }
  for (qint64 id : {1, 2}) {
    build::Customer(id).add();
    build::Supplier(id).add();
  }
  db::exec({"INSERT INTO Salesman (SMID, Name) VALUES (5, 'Bilal')"});
  db::tryExec({"INSERT INTO SRep (SRID, Name) VALUES (0, 'General')"});  // a fresh database may hold it
  QTemporaryDir figures;
  qputenv("KORVANI_STATION_FIGURES", figures.path().toUtf8());

  const int stations = testdb::isPostgres() ? 8 : 4;
  const std::vector<int> codes = testsupport::runWorkers("posting-station", stations);
  Figures sum;
  for (int i = 0; i < stations; ++i) {
    EXPECT_EQ(codes[size_t(i)], 0) << "station " << i;
    QFile in(figuresFile(i));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << "station " << i;
    const QStringList n = QString::fromUtf8(in.readAll()).split(' ');
    ASSERT_EQ(n.size(), 5);
    sum.saves += n[0].toInt();
    sum.refusals += n[1].toInt();
    sum.retries += n[2].toInt();
    sum.conflicts += n[3].toInt();
    sum.serverTexts += n[4].toInt();
  }
  qunsetenv("KORVANI_STATION_FIGURES");
  std::printf("[ figures  ] %s, %d stations x %d: %d saves, %d refusals, %d retries, %d conflicts shown, %d server "
              "texts\n",
              testdb::isPostgres() ? "PostgreSQL" : "SQLite", stations, savesPerStation(), sum.saves, sum.refusals,
              sum.retries, sum.conflicts, sum.serverTexts);
  // no save lost to another (a deadlock, retried or shown), nothing shown
  // of the server's own text
  EXPECT_EQ(sum.retries, 0);
  EXPECT_EQ(sum.conflicts, 0);
  EXPECT_EQ(sum.serverTexts, 0);
  // the stations met: some saves were refused for short stock, most landed
  EXPECT_GT(sum.refusals, 0);
  EXPECT_GT(sum.saves, stations * savesPerStation() / 2);
  EXPECT_EQ(duplicates(), 0);
  EXPECT_EQ(disagreements(), 0);
  EXPECT_EQ(belowZero(), 0);
  // new batches came with purchases, every one stored once
  EXPECT_GT(RecCount("BatchExpiry", {"Batch LIKE 'PST%'"}), 0);
  EXPECT_EQ(HasRecords({"SELECT Code, Batch FROM BatchExpiry GROUP BY Code, Batch HAVING COUNT(*) > 1"}), false);
}
