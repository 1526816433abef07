/*
 * Tests the fixed-asset window and the database update of its quantity column. The window test
 * takes one asset through a refused save, a save, another save a day later and its deletion,
 * reading the stored row in between. The second test makes the column a whole-number one where the
 * engine allows, runs the update and checks that a fraction survives.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>

#include "accounts/RegisterAccounts.h"
#include "accounts/frmFAss.h"
#include "core/DataHelpers.h"
#include "core/DatabaseUpdate.h"
#include "core/InfoCells.h"
#include "core/Rights.h"
#include "core/SchemaCatalog.h"
#include "core/WindowRegistry.h"
#include "platform/clock.h"
#include "platform/db/dialect.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

using db::Query;

namespace {

class FixedAssetTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    for (Right r : {SectFixedAssets.SV, SectFixedAssets.Dlt, SectFixedAssets.Rpt}) SetRight(r, true);
  }
  void TearDown() override {
    // A failed ASSERT leaves the test body early but TearDown still runs, so the clock moved on by
    // the window test is put back here and not at the end of that test.
    Clock::setFixed(testsupport::kFixedNow);
    DbTest::TearDown();
  }
};

TEST_F(FixedAssetTest, WindowComputesTheTotalAgainAndKeepsFractions) {
  registerAccountsWindows();
  auto* w = qobject_cast<frmFAss*>(windows::open("frmFAss"));
  ASSERT_NE(w, nullptr);
  ui::Script s;
  auto box = [w](const char* name) { return w->findChild<QLineEdit*>(name); };
  auto click = [w](const char* name) { w->findChild<QPushButton*>(name)->click(); };
  EXPECT_EQ(box("Text1")->text(), "1");
  box("Text2")->setText("  Delivery van ");
  box("Text4")->setText("2.5");
  click("Command1");
  EXPECT_EQ(s.last()->text, "Enter Unit Cost of Assets Please");
  EXPECT_EQ(s.last()->title, "Cost");
  EXPECT_EQ(RecCount("FixAss"), 0);
  box("Text5")->setText("1000");
  box("Text6")->setText("7");  // a total never refreshed
  click("Command1");
  QSqlQuery r = db::exec(Query("SELECT Name, Details, Qty, Cost, Total, Dat FROM FixAss WHERE SNO = 1"));
  ASSERT_TRUE(r.next());
  EXPECT_EQ(r.value(0).toString(), "Delivery van");
  // Details left empty are stored as two blanks, not as an empty text.
  EXPECT_EQ(r.value(1).toString(), "  ");
  EXPECT_EQ(r.value(2).toDouble(), 2.5);
  // The total is quantity times cost, 2.5 x 1000, whatever stands in its box; the 7 typed there is
  // replaced by 2500 on the save.
  EXPECT_EQ(r.value(4).toDouble(), 2500);
  EXPECT_EQ(r.value(5).toDate(), testsupport::kFixedNow.date());
  EXPECT_EQ(box("Text6")->text(), "2500");

  // saved again a day later from the list: the same row, today's date
  Clock::setFixed(testsupport::kFixedNow.addDays(1));
  click("Command2");
  auto* grid = w->findChild<FlexGrid*>("AsGrd");
  ASSERT_EQ(grid->rows(), 2);
  w->LoadRow(1);
  EXPECT_EQ(box("Text1")->text(), "1");
  box("Text4")->setText("3");
  click("Command1");
  EXPECT_EQ(RecCount("FixAss"), 1);
  // The changed quantity is multiplied out again: 3 x 1000.
  EXPECT_EQ(ValNum(GetValue("FixAss", "Total", {"SNO = 1"})), 3000);
  EXPECT_EQ(GetValue("FixAss", "Dat", {"SNO = 1"}).toDate(), testsupport::kFixedNow.date().addDays(1));
  testsupport::grabToPng(w, "frmFAss");

  // a number not stored is deleted without a question
  click("Command2");
  s.clear();
  click("Command3");
  EXPECT_TRUE(s.shown().empty());
  w->LoadRow(1);
  s.answer(ui::Yes);
  click("Command3");
  EXPECT_EQ(s.last()->text, "Are you sure to delete this record?");
  EXPECT_EQ(RecCount("FixAss"), 0);
  ui::CloseWindow(w);
}

TEST_F(FixedAssetTest, UpdateTurnsAWholeNumberQuantityIntoAFraction) {
  // An older database kept quantities as whole numbers (on engines that
  // declare the column's type).
  const QString old = db::dialect::alterColumnType("FixAss", "Qty", schema::TypeOf(schema::Kind::Whole));
  if (!old.isEmpty()) db::exec(Query::trusted(old));
  RunDatabaseUpdate();
  db::exec(Query("INSERT INTO FixAss (SNO, Name, Details, Qty, Cost, Total) VALUES (1, 'Chair', '  ', ?, 10, 25)", {2.5}));
  // A column still limited to whole numbers could not give the half back.
  EXPECT_EQ(ValNum(GetValue("FixAss", "Qty", {"SNO = 1"})), 2.5);
}

}  // namespace
