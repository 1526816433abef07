/*
 * Checks how typed text leads to stock items: codes matched by code or name, the list query, one
 * item read in full, and its batches. Both tests start from the same six stock rows, inserted by
 * the fixture after the base set-up. The second test then builds on its own changes: P1 gets a
 * batch and prices before it is looked up, and its batch rows are in place before they are listed.
 */
#include <gtest/gtest.h>

#include "core/DataHelpers.h"
#include "core/Options.h"
#include "documents/ItemLookup.h"
#include "support/TestDb.h"

using items::Match;

namespace {

class ItemLookup : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // "Syp. Panadol" holds the word without beginning with it, which tells Anywhere from
    // Beginning. The two Arinac names part only after "10", so a % taken as a wildcard would
    // return both.
    struct { const char* code; const char* name; } stock[] = {
        {"P1", "Panadol 500mg"}, {"P2", "Panadol Extra"}, {"A1", "Arinac 10%"},
        {"A2", "Arinac 10 mg"},  {"B_1", "Brufen"},       {"X1", "Syp. Panadol"},
    };
    for (const auto& s : stock)
      db::exec({"INSERT INTO Stock (SNO, Code, Name, Qty, Bonus) VALUES (?, ?, ?, 5, 1)",
                {NewID("Stock", "SNO"), s.code, s.name}});
  }
};

}  // namespace

TEST_F(ItemLookup, FindsByCodeOrByNameBeginningOrAnywhereWithWildcardsTakenLiterally) {
  struct Case {
    const char* typed;
    Match match;
    int limit;
    QStringList codes;  // in any order
  } cases[] = {
      {"panadol", Match::Beginning, 10, {"P1", "P2"}},
      {"panadol", Match::Anywhere, 10, {"P1", "P2", "X1"}},
      {"PANADOL E", Match::Beginning, 10, {"P2"}},        // case never matters
      {"P1", Match::Beginning, 10, {"P1"}},               // the code itself
      {"b_1", Match::Beginning, 10, {"B_1"}},             // a code with a wildcard in it
      {"Arinac 10%", Match::Beginning, 10, {"A1"}},        // % is a character, not "anything"
      {"Arinac 10_", Match::Anywhere, 10, {}},             // _ too
      {"%", Match::Anywhere, 10, {"A1"}},
      {"panadol", Match::Beginning, 1, {"P1", "P2"}},      // at most one of them
      {"  ", Match::Anywhere, 10, {}},
      {"Zz", Match::Anywhere, 10, {}},
  };
  for (const Case& c : cases) {
    QStringList found = items::FindCodes(c.typed, c.match, c.limit);
    // With a limit of 1 and two candidates, P1 or P2 will do: only the count and membership are
    // checked.
    if (c.limit < c.codes.size()) {
      EXPECT_EQ(found.size(), c.limit) << c.typed;
      for (const QString& f : found) EXPECT_TRUE(c.codes.contains(f)) << c.typed;
      continue;
    }
    found.sort();
    QStringList want = c.codes;
    want.sort();
    EXPECT_EQ(found, want) << c.typed << " " << int(c.match);
  }
  // The option chooses the match of the windows.
  Opt().setItemSearchAnywhere(true);
  EXPECT_EQ(items::OptionMatch(), Match::Anywhere);
  Opt().setItemSearchAnywhere(false);
  EXPECT_EQ(items::OptionMatch(), Match::Beginning);
}

TEST_F(ItemLookup, SearchListItemAndBatches) {
  // Columns are read by position, 1 the name and 5 the quantity, so reordering the query's columns
  // breaks this test.
  QSqlQuery q = db::exec(items::SearchQuery("syp", Match::Anywhere));
  QStringList names;
  while (q.next()) {
    names << q.value(1).toString();
    EXPECT_EQ(q.value(5).toLongLong(), 5);  // the quantity alone, without the bonus
  }
  EXPECT_EQ(names, QStringList{"Syp. Panadol"});

  db::exec({"UPDATE Stock SET Batch = 'K9', STP = 12.5, Cost = 9 WHERE Code = 'P1'"});
  const items::Item it = items::Find("p1");
  EXPECT_TRUE(it.found);
  EXPECT_EQ(it.name, "Panadol 500mg");
  EXPECT_EQ(it.batch, "K9");
  EXPECT_DOUBLE_EQ(it.stp, 12.5);
  EXPECT_FALSE(items::Find("nothing").found);

  // K9 has quantity only, C3 bonus only and A7 neither; only A7 is left out by default, so bonus
  // alone counts as stock.
  for (auto [batch, qty, bon] : {std::tuple{"K9", 4, 0}, std::tuple{"A7", 0, 0}, std::tuple{"C3", 0, 2}})
    db::exec({"INSERT INTO BatchExpiry (SNO, Code, Batch, Qty, Bon, ExpDate) VALUES (?, 'P1', ?, ?, ?, ?)",
              {NewID("BatchExpiry", "SNO"), batch, qty, bon, QDate(2027, 5, 1)}});
  QStringList withStock, all;
  for (const items::Batch& b : items::Batches("P1")) withStock << b.batch;
  for (const items::Batch& b : items::Batches("P1", true)) all << b.batch;
  // Not sorted here: batches must come back in this order, though they were inserted as K9, A7,
  // C3.
  EXPECT_EQ(withStock, (QStringList{"C3", "K9"}));
  EXPECT_EQ(all, (QStringList{"A7", "C3", "K9"}));
  EXPECT_EQ(items::Batches("P1").front().expiry, QDate(2027, 5, 1));
}
