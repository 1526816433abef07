/*
 * Tests stock transfers in and out: what SaveTransfer writes, what it refuses, and how item and
 * batch figures follow. The database tests set opening quantities for items and batches, save
 * through the fixture's save helper, and read the tables back. A refusal is thrown as Refused with
 * the message and the index of the line, while CheckLine returns a refusal for a single line
 * without saving. An edit passes the old transfer number, and what that transfer took counts as
 * available again.
 */
#include <gtest/gtest.h>

#include "core/DataHelpers.h"
#include "masters/Transfers.h"
#include "support/Builders.h"
#include "support/TestDb.h"

using namespace transfers;

namespace {

class Transfers : public DbTest {
 protected:
  const gridwork::Owner me{3, "PC1"};
  void SetUp() override {
    DbTest::SetUp();
    db::exec({"INSERT INTO USR (UID, Name) VALUES (3, 'asad')"});
  }
  // An item with an opening quantity in one batch.
  void item(const QString& code, qint64 qty, const QString& batch = "B1") {
    build::Item(code).opening(qty).openingBonus(0).add();
    build::Batch(code, batch).opening(qty).openingBonus(0).add();
  }
  static double stock(const QString& code) { return ValNum(GetValue("Stock", "Qty", {"Code = ?", {code}})); }
  static double batchQty(const QString& code, const QString& batch = "B1") {
    return ValNum(GetValue("BatchExpiry", "Qty", {"Code = ? AND Batch = ?", {code, batch}}));
  }
  // Leaving editing empty makes a new transfer, while a number rewrites that transfer. The number
  // used comes back, and the header is the same for all calls.
  qint64 save(Direction d, std::vector<Line> lines, std::optional<qint64> editing = std::nullopt) {
    return SaveTransfer(d, {"General", "Issue", QDate(2026, 12, 16)}, lines, editing, me);
  }
};

}  // namespace

TEST_F(Transfers, TransferInRaisesItemAndBatch) {
  item("A1", 5);
  gridwork::ResetRows(WorkKind(Direction::In), me);
  EXPECT_EQ(save(Direction::In, {{"A1", "Item A1", "B1", 10, 0}}), 1);
  EXPECT_EQ(RecCount("TransIn", {"RefNo = 1 AND Code = 'A1' AND Qty = 10 AND UID = 3 AND CompN = 'PC1'"}), 1);
  EXPECT_EQ(stock("A1"), 15);
  EXPECT_EQ(batchQty("A1"), 15);
  // the save takes the work rows with it
  EXPECT_EQ(gridwork::RowCount(WorkKind(Direction::In), me), 0);
}

TEST_F(Transfers, EveryLineIsCheckedAtSaveAndARefusalWritesNothing) {
  item("A1", 9);
  struct Case {
    Direction d;
    Line bad;
    QString text, title;
  } cases[] = {
      {Direction::Out, {"A1", "Item A1", "B1", 8, 2},
       "The item does not have sufficient stock. It has only : 9 quantity. You can not proceed.", "Less Quantity"},
      {Direction::In, {"ZZ", "Nothing", "B1", 1, 0}, "Item with code : ZZ does not exist", "No Item found"},
      {Direction::In, {"A1", "Item A1", "B9", 1, 0}, "Item with code : A1 and given batch does not exist",
       "No Item found"},
      {Direction::Out, {"A1", "Item A1", "B1", 0, 1}, "Enter Quantity please", "Qty"},
  };
  // In the first case 8 and a bonus of 2 are more than the 9 in the batch. The message names all
  // 9, though the good line already asks for one. In the last case the quantity is 0, and a bonus
  // alone is refused.
  for (const Case& c : cases) {
    try {
      // a good first line does not land either
      save(c.d, {{"A1", "Item A1", "B1", 1, 0}, c.bad});
      ADD_FAILURE() << c.text.toStdString();
    } catch (const Refused& r) {
      EXPECT_EQ(r.refusal.text, c.text);
      EXPECT_EQ(r.refusal.title, c.title);
      // Lines count from 0, so 1 is the second line, the bad one in each case.
      EXPECT_EQ(r.line, 1);
    }
  }
  EXPECT_EQ(RecCount("TransIn") + RecCount("TransOut"), 0);
  EXPECT_EQ(stock("A1"), 9);
  // 7 + 2 of 9 passes
  EXPECT_EQ(save(Direction::Out, {{"A1", "Item A1", "B1", 7, 2}}), 1);
  // Qty falls by the 7 only. The 2 bonus units are booked apart, so Qty shows 2 although nothing
  // is left on hand.
  EXPECT_EQ(stock("A1"), 2);
  EXPECT_EQ(batchQty("A1"), 2);
  EXPECT_EQ(ValText(GetValue("TransOut", "Typ", {"RefNo = 1"})), "Issue");
}

TEST_F(Transfers, AnEditedTransferKeepsItsNumberAndRecomputesDroppedItems) {
  item("A1", 50);
  item("B2", 50);
  for (int n = 1; n <= 7; ++n) save(Direction::Out, {{"A1", "Item A1", "B1", 1, 0}});
  // transfer 5 takes B2 as well
  save(Direction::Out, {{"A1", "Item A1", "B1", 1, 0}, {"B2", "Item B2", "B1", 4, 0}}, 5);
  EXPECT_EQ(stock("B2"), 46);
  // B2 is dropped from 5 again: its stock comes back
  EXPECT_EQ(save(Direction::Out, {{"A1", "Item A1", "B1", 3, 0}}, 5), 5);
  EXPECT_EQ(RecCount("TransOut", {"RefNo = 5"}), 1);
  // Six untouched transfers of one line and the rewritten fifth, so the edit replaced its old
  // rows.
  EXPECT_EQ(RecCount("TransOut"), 7);
  EXPECT_EQ(stock("B2"), 50);
  EXPECT_EQ(batchQty("B2"), 50);
  EXPECT_EQ(stock("A1"), 50 - 6 - 3);
  // the stock check counts what the edited transfer gives back: 41 + 3
  EXPECT_EQ(save(Direction::Out, {{"A1", "Item A1", "B1", 44, 0}}, 5), 5);
  EXPECT_EQ(stock("A1"), 0);
  Header h;
  const auto lines = LoadTransfer(Direction::Out, 5, &h);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].qty, 44);
  EXPECT_EQ(h.typ, "Issue");
  EXPECT_EQ(h.dat, QDate(2026, 12, 16));
  EXPECT_EQ(NextNumber(Direction::Out), 8);
}

// Needs no database, hence no fixture. A text that matches no listed type, the empty one included,
// falls to index 4, the same as Sample Issue.
TEST(TransferTypes, AStoredTypeChoosesItsButton) {
  const std::pair<const char*, int> cases[] = {{"Issue", 0}, {"Leakage", 1}, {"Breakage", 2}, {"Short Exp", 3},
                                               {"Sample Issue", 4}, {"Other", 4}, {"", 4}};
  for (auto [stored, index] : cases) EXPECT_EQ(OutTypeIndex(stored), index) << stored;
}

TEST_F(Transfers, AnIssueTakesNoMoreFromABatchThanTheBatchHolds) {
  build::Item("K1").opening(124).openingBonus(0).add();
  build::Batch("K1", "B1").opening(24).add();
  build::Batch("K1", "B2").opening(100).add();
  const QString refused = "The item does not have sufficient stock. It has only : 24 quantity. You can not proceed.";
  // the line alone, and as the second of two lines of the batch
  for (const std::vector<Line>& lines : {std::vector<Line>{{"K1", "Item K1", "B1", 100, 0}},
                                         std::vector<Line>{{"K1", "Item K1", "B1", 20, 0}, {"K1", "Item K1", "B1", 4, 1}}}) {
    // The item as a whole has 124, so 100 would fit there, but B1 holds only 24. The two lines add
    // up to 20 + 4 + 1 = 25, one too many, and the last line is the one refused.
    try {
      save(Direction::Out, lines);
      ADD_FAILURE() << "saved";
    } catch (const Refused& r) {
      EXPECT_EQ(r.refusal.text, refused);
      EXPECT_EQ(r.line, int(lines.size()) - 1);
    }
    // the check of a finished line says the same
    if (lines.size() == 1) EXPECT_EQ(CheckLine(Direction::Out, lines[0]).value_or(Refusal{}).text, refused);
  }
  EXPECT_EQ(RecCount("TransOut"), 0);
  EXPECT_EQ(batchQty("K1"), 24);
  EXPECT_EQ(stock("K1"), 124);
  // what the edited transfer took of the batch comes back first
  const qint64 no = save(Direction::Out, {{"K1", "Item K1", "B1", 20, 0}});
  EXPECT_EQ(save(Direction::Out, {{"K1", "Item K1", "B1", 24, 0}}, no), no);
  // 20 were out and 4 left, so the edit could take 4 + 20 = 24.
  EXPECT_EQ(batchQty("K1"), 0);
  EXPECT_FALSE(CheckLine(Direction::Out, {"K1", "Item K1", "B1", 24, 0}, 24, 24));
}

TEST_F(Transfers, AnIssueComparesWithWhatTheBatchHoldsBonusIncluded) {
  build::Item("K2").opening(100).openingBonus(0).add();
  build::Batch("K2", "B1").opening(20).add();
  build::Batch("K2", "B2").opening(80).add();
  // 10 and a bonus of 5 leave the batch 10 in quantity, -5 in bonus: 5 on hand
  const qint64 first = save(Direction::Out, {{"K2", "Item K2", "B1", 10, 5}});
  const QString onlyFive = "The item does not have sufficient stock. It has only : 5 quantity. You can not proceed.";
  // 6 would fit the batch quantity of 10, but not the 5 on hand.
  const Line more{"K2", "Item K2", "B1", 6, 0};
  EXPECT_EQ(CheckLine(Direction::Out, more).value_or(Refusal{}).text, onlyFive);
  EXPECT_THROW(save(Direction::Out, {more}), Refused);
  // exactly what is left passes, at the line and at the save
  const Line rest{"K2", "Item K2", "B1", 4, 1};
  EXPECT_FALSE(CheckLine(Direction::Out, rest));
  const qint64 second = save(Direction::Out, {rest});
  // Quantity is 20 - 10 - 4 = 6 and bonus is -5 - 1 = -6, so the batch is used up.
  EXPECT_EQ(batchQty("K2") + ValNum(GetValue("BatchExpiry", "Bon", {"Code = 'K2' AND Batch = 'B1'"})), 0);
  // an edit gets back what its lines took, bonus included, and no more
  EXPECT_FALSE(CheckLine(Direction::Out, {"K2", "Item K2", "B1", 15, 0}, 15, 15));
  EXPECT_EQ(save(Direction::Out, {{"K2", "Item K2", "B1", 15, 0}}, first), first);
  // The first transfer still takes 15 and the second gets back 4 + 1 = 5, so 6 is refused.
  EXPECT_THROW(save(Direction::Out, {{"K2", "Item K2", "B1", 6, 0}}, second), Refused);
  EXPECT_EQ(RecCount("TransOut"), 2);
}
