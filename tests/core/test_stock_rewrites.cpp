// Rewrites of every item's quantity (the stock summary's first opening of
// the day, the stock card's "Refresh Quantity", Data > "Reset Quantity"
// with every batch's) on a shop with many items
// and lines, while a second station sells.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

#include "core/DataHelpers.h"
#include "core/DatabaseUpdate.h"
#include "core/InfoCells.h"
#include "core/StockProcs.h"
#include "maintenance/StockSummary.h"
#include "masters/StockLists.h"
#include "platform/db/transaction.h"
#include "support/Builders.h"
#include "support/TestDb.h"
#include "support/Workers.h"

namespace {

constexpr int kItems = 2000;
constexpr int kSaleLines = 200000;
constexpr int kPurchaseLines = 50000;
constexpr qint64 kSold = 3;

// The second station's sale: a unit of an item every rewrite finds stale
// ("I1", the first in key order) and one of an item it finds right ("I2").
int sellAtSecondStation(int) {
  try {
    build::Document(documents::Kind::SaleInvoice).line("I1", "B1", kSold).line("I2", "B1", kSold).party(1).post();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "second station: %s\n", e.what());
    return 2;
  }
}
const testsupport::RegisterWorker kSeller("stock-rewrite-seller", sellAtSecondStation);

// Another station trying to take an item's row at once: I1 (index 0, the
// first stale item in key order) or I999 (index 1, the last). 0: taken,
// 3: held by someone else.
const char* const kProbed[] = {"I1", "I999"};
int takeItemRowAtOnce(int index) {
  try {
    db::Transaction tx;
    db::exec({"SELECT Code FROM Stock WHERE Code = ? FOR UPDATE NOWAIT", {kProbed[index]}});
    return 0;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "probe of %s: %s\n", kProbed[index], e.what());
    return e.conflict() ? 3 : 2;
  }
}
const testsupport::RegisterWorker kProbe("stock-rewrite-probe", takeItemRowAtOnce);

// A station opening the stock summary: 0 when it went through.
int openTheStockSummary(int) {
  try {
    StockQTyCopy();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "stock summary: %s\n", e.what());
    return 2;
  }
}
const testsupport::RegisterWorker kOpener("stock-summary-opener", openTheStockSummary);

// The large shop, built by the server itself in a few statements: items
// I1..In with an opening, sale and purchase lines spread over them.
void buildShop() {
  db::Transaction tx;
  const char* numbers = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ";
  db::exec(Query::trusted(QString(numbers) +
                              "INSERT INTO Stock (SNO, Code, Name, Cost, OpQty, Qty, OpBonus, Bonus) "
                              "SELECT i, 'I' || i, 'Item ' || i, 5, 100000, 100000, 10, 10 FROM n",
                          {kItems}));
  db::exec(Query::trusted(QString(numbers) +
                              "INSERT INTO Invoice (SNO, Invno, Code, Name, Batch, Qty, Bon, Cost, STP) "
                              "SELECT i, 0, 'I' || (1 + i % ?), 'x', 'B1', 1 + i % 7, i % 2, 5, 9 FROM n",
                          {kSaleLines, kItems}));
  db::exec(Query::trusted(QString(numbers) +
                              "INSERT INTO Purchase (SNO, CRD, Code, Name, Batch, Qty, Bon, Cost) "
                              "SELECT i, 0, 'I' || (1 + i % ?), 'x', 'B1', 2 + i % 5, i % 3, 5 FROM n",
                          {kPurchaseLines, kItems}));
  tx.commit();
  build::Batch("I1", "B1").opening(100000).add();
  build::Batch("I2", "B1").opening(100000).add();
  build::User(1);
  build::Customer(1).add();
  db::exec({"ANALYZE"});
}

// Every item's and batch's stored figures but those of I2 no longer what
// the lines give.
void makeStale() {
  db::exec({"UPDATE Stock SET Qty = OpQty, Bonus = OpBonus WHERE Code <> 'I2'"});
  db::exec({"UPDATE BatchExpiry SET Qty = OpQty, Bon = 0 WHERE Code <> 'I2'"});
  UpdateQty("I2");
  UpdateBatchQty("I2", "B1");
}

// Quantity and bonus by item, or by item and batch.
using Figures = std::map<QString, std::pair<qint64, qint64>>;

Figures stored(const char* sql) {
  Figures out;
  QSqlQuery r = db::exec(Query::trusted(sql));
  while (r.next()) out[r.value(0).toString()] = {r.value(1).toLongLong(), r.value(2).toLongLong()};
  return out;
}
const char* const kItemFigures = "SELECT Code, Qty, Bonus FROM Stock";
const char* const kCopiedFigures = "SELECT Code, Qty, Bonus FROM StockSummary";
const char* const kBatchFigures = "SELECT Code || '/' || Batch, Qty, Bon FROM BatchExpiry";

// What UpdateQty and UpdateBatchQty give every item and batch, one by one.
std::pair<Figures, Figures> recomputedOneByOne() {
  std::vector<std::pair<QString, QString>> batches;
  QSqlQuery b = db::exec({"SELECT Code, Batch FROM BatchExpiry"});
  while (b.next()) batches.emplace_back(b.value(0).toString(), b.value(1).toString());
  db::Transaction tx;
  for (const auto& item : stored(kItemFigures)) UpdateQty(item.first);
  for (const auto& [code, batch] : batches) UpdateBatchQty(code, batch);
  tx.commit();
  return {stored(kItemFigures), stored(kBatchFigures)};
}

// Waits until another session waits for a lock this one holds (the second
// station for a row the rewrite holds); false after 60 s.
bool anotherSessionWaitsForALock() {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 60000) {
    QSqlQuery r =
        db::exec({"SELECT COUNT(*) FROM pg_locks WHERE NOT granted AND pg_backend_pid() = ANY(pg_blocking_pids(pid))"});
    if (r.next() && r.value(0).toInt() > 0) return true;
    r.finish();
    QThread::msleep(5);
  }
  return false;
}

// Waits until `n` sessions of this database wait for a lock; false after 60
// s. (Within a transaction the server shows its sessions as they were at
// the first look unless told to look again.)
bool sessionsWaitForLocks(int n) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 60000) {
    db::exec({"SELECT pg_stat_clear_snapshot()"});
    QSqlQuery r = db::exec(
        {"SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'"});
    if (r.next() && r.value(0).toInt() >= n) return true;
    r.finish();
    QThread::msleep(5);
  }
  return false;
}

class StockRewrites : public DbTest {
 protected:
  void SetUp() override {
    if (!testdb::isPostgres()) GTEST_SKIP() << "two stations on a shared server";
    DbTest::SetUp();
  }
  void TearDown() override {
    afterStaleItemsRead = nullptr;
    whileStaleItemsLocked = nullptr;
    DbTest::TearDown();
  }
};

}  // namespace

// The sale lands whenever it comes: as the rewrite starts, while its
// progress strip advances, between its read and its write, or while it
// holds the stale rows (it waits for them); and every item (and batch) then
// holds what UpdateQty (UpdateBatchQty) gives it, the day's copy what the
// stock held when it was taken.
TEST_F(StockRewrites, ASaleAtAnotherStationDuringTheRewriteWaitsAndIsCounted) {
  buildShop();
  enum class When { AsItStarts, AsTheStripAdvances, BetweenReadAndWrite, WhileRowsLocked };
  using Progress = std::function<void(int, int)>;
  using Rewrite = std::function<void(const Progress&)>;
  const Rewrite firstOpening = [](const Progress& p) { StockQTyCopy(p); };
  const Rewrite refresh = [](const Progress&) { stocklists::RefreshAllQuantities(); };
  const Rewrite reset = [](const Progress& p) { ResetAllQuantities(p); };
  struct Case {
    const char* name;
    const Rewrite& rewrite;
    When when;
    int at;        // at (after) the rewrite's first read, or second (the batches')
    bool copies;   // the day's copy taken
    bool batches;  // the batches recomputed too
  };
  const Case cases[] = {
      {"stock summary's first opening", firstOpening, When::AsTheStripAdvances, 1, true, false},
      {"stock summary's first opening", firstOpening, When::WhileRowsLocked, 1, true, false},
      {"Refresh Quantity", refresh, When::AsItStarts, 1, false, false},
      {"Refresh Quantity", refresh, When::BetweenReadAndWrite, 1, false, false},
      {"Reset Quantity", reset, When::AsTheStripAdvances, 1, false, true},
      {"Reset Quantity", reset, When::BetweenReadAndWrite, 2, false, true},
      {"Reset Quantity", reset, When::WhileRowsLocked, 2, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", moment " + std::to_string(int(c.when)));
    makeStale();
    InfoSet(InfoCell::StockCopyDate, "");
    const qint64 sales = RecCount("InvM");
    std::optional<testsupport::StartedWorker> seller;
    int sellerCode = -1, reads = 0, locks = 0;
    const auto sellNow = [&] { sellerCode = testsupport::runWorkers("stock-rewrite-seller", 1)[0]; };
    Progress strip;
    if (c.when == When::AsItStarts) seller.emplace("stock-rewrite-seller", 0);
    // past the strip's first step: the rewrite is under way
    if (c.when == When::AsTheStripAdvances)
      strip = [&](int step, int) {
        if (step >= 1 && sellerCode < 0) sellNow();
      };
    if (c.when == When::BetweenReadAndWrite)
      afterStaleItemsRead = [&] {
        if (++reads == c.at) sellNow();
      };
    if (c.when == When::WhileRowsLocked) {
      // the first group locked after the rewrite's first (second) read
      afterStaleItemsRead = [&] { ++reads; };
      whileStaleItemsLocked = [&] {
        if (reads != c.at || locks++ > 0) return;
        // the rewrite holds the rows of its first items only: the last
        // stale item is free for another station meanwhile
        EXPECT_EQ(testsupport::runWorkers("stock-rewrite-probe", 2), (std::vector<int>{3, 0}));
        seller.emplace("stock-rewrite-seller", 0);
        EXPECT_TRUE(anotherSessionWaitsForALock());
      };
    }
    QElapsedTimer took;
    took.start();
    c.rewrite(strip);
    const qint64 ms = took.elapsed();
    afterStaleItemsRead = nullptr;
    whileStaleItemsLocked = nullptr;
    if (seller) sellerCode = seller->wait();
    std::printf("[ timing   ] %s, moment %d: %lld ms\n", c.name, int(c.when), static_cast<long long>(ms));

    EXPECT_EQ(sellerCode, 0);
    EXPECT_EQ(RecCount("InvM"), sales + 1);
    const Figures after = stored(kItemFigures);
    const Figures afterBatches = stored(kBatchFigures);
    const Figures copy = stored(kCopiedFigures);
    const auto [expected, expectedBatches] = recomputedOneByOne();
    EXPECT_EQ(after, expected);
    if (c.batches) {
      EXPECT_EQ(afterBatches, expectedBatches);
    }
    if (!c.copies) continue;
    // The copy holds the stock as it stood when it was taken: the sale
    // counted in it, or, where the sale waited for the rewrite's rows and may
    // have landed after the copy, of both its items not at all.
    Figures before = expected;
    for (const char* sold : {"I1", "I2"}) before[sold].first += kSold;
    if (c.when == When::WhileRowsLocked && copy != expected) {
      EXPECT_EQ(copy, before);
    } else {
      EXPECT_EQ(copy, expected);
    }
  }
}

// Two stations opening the stock summary first at the same moment: one
// takes the day's copy, the other finds it taken; every item is in it once.
TEST_F(StockRewrites, TwoStationsOpeningTheSummaryAtOnceTakeOneCopy) {
  for (const char* code : {"A1", "A2", "A3"}) build::Item(code).opening(10).add();
  InfoSet(InfoCell::StockCopyDate, "");
  db::exec({"DELETE FROM StockSummary"});
  std::optional<testsupport::StartedWorker> first, second;
  {
    // the stored date held still: the first station stops as it writes it,
    // its copy made; the second then comes
    db::Transaction hold;
    db::exec({"LOCK TABLE Info IN SHARE MODE"});
    first.emplace("stock-summary-opener", 0);
    ASSERT_TRUE(sessionsWaitForLocks(1));
    second.emplace("stock-summary-opener", 1);
    ASSERT_TRUE(sessionsWaitForLocks(2));
    hold.rollback();
  }
  EXPECT_EQ(first->wait(), 0);
  EXPECT_EQ(second->wait(), 0);
  EXPECT_EQ(RecCount("StockSummary"), 3);
  QSqlQuery once = db::exec({"SELECT COUNT(DISTINCT Code) FROM StockSummary"});
  ASSERT_TRUE(once.next());
  EXPECT_EQ(once.value(0).toInt(), 3);
}
