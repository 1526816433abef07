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
  for (const Case& c : cases) {
    try {
      // a good first line does not land either
      save(c.d, {{"A1", "Item A1", "B1", 1, 0}, c.bad});
      ADD_FAILURE() << c.text.toStdString();
    } catch (const Refused& r) {
      EXPECT_EQ(r.refusal.text, c.text);
      EXPECT_EQ(r.refusal.title, c.title);
      EXPECT_EQ(r.line, 1);
    }
  }
  EXPECT_EQ(RecCount("TransIn") + RecCount("TransOut"), 0);
  EXPECT_EQ(stock("A1"), 9);
  // 7 + 2 of 9 passes
  EXPECT_EQ(save(Direction::Out, {{"A1", "Item A1", "B1", 7, 2}}), 1);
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

TEST(TransferTypes, AStoredTypeChoosesItsButton) {
  const std::pair<const char*, int> cases[] = {{"Issue", 0}, {"Leakage", 1}, {"Breakage", 2}, {"Short Exp", 3},
                                               {"Sample Issue", 4}, {"Other", 4}, {"", 4}};
  for (auto [stored, index] : cases) EXPECT_EQ(OutTypeIndex(stored), index) << stored;
}
