#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "maintenance/StockSummary.h"
#include "maintenance/frmStockSummary.h"
#include "core/WindowRegistry.h"
#include "platform/clock.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "platform/ui/FlexGrid.h"
#include "reports/RegisterReports.h"
#include "reports/frmGrid.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

namespace {

class DailyStockSummary : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    build::User(1);
    App().CurUID = 1;
    App().LocalPCName = "PC1";
    build::Item("A1").cost(6).opening(20).add();
    build::Batch("A1", "B1").opening(20).add();
    build::Item("A2").cost(4).opening(7).add();
    build::Customer(1).add();
    build::Supplier(1).add();
  }
  static QVariant summary(Sql column, const QString& code) { return GetValue("StockSummary", column, {"Code = ?", {code}}); }
};

std::vector<QString> listed(const Query& q) {
  std::vector<QString> out;
  QSqlQuery r = db::exec(q);
  while (r.next()) out.push_back(r.value(0).toString());
  return out;
}

}  // namespace

TEST_F(DailyStockSummary, SnapshotOnceADayThenTheDaysMovementsAgainstTheCard) {
  db::exec({"DELETE FROM Salesman WHERE SMID = 0"});
  InfoSet(InfoCell::StockCopyDate, "");  // an empty cell counts as another day
  int steps = 0;
  EXPECT_TRUE(StockQTyCopy([&](int, int) { ++steps; }));
  EXPECT_GE(steps, 2);
  EXPECT_EQ(ValNum(summary("Qty", "A1")), 20);
  EXPECT_EQ(InfoGet(InfoCell::StockCopyDate), Clock::today().toString(App().ShortDateFormat));
  EXPECT_EQ(GetValue("Salesman", "Name", {"SMID = 0"}).toString(), "General");

  build::Document(documents::Kind::Purchase).line("A1", "B1", 10).party(1).post();
  build::Document(documents::Kind::SaleInvoice).line("A1", "B1", 5).party(1).post();
  // a sale of bonus units alone
  db::exec({"INSERT INTO Invoice (SNO, Invno, Code, Name, Batch, Qty, Bon, Cost, STP) VALUES (2, 1, 'A2', 'x', "
            "'B1', 0, 3, 4, 9)"});
  db::exec({"UPDATE Stock SET Qty = 24 WHERE Code = 'A1'"});  // the card disagrees by one

  EXPECT_FALSE(StockQTyCopy());  // the day's snapshot stays
  EXPECT_EQ(ValNum(summary("Qty", "A1")), 20);

  RefreshStockSummary(Clock::today());
  EXPECT_EQ(ValNum(summary("Pqty", "A1")), 10);
  EXPECT_EQ(ValNum(summary("Sqty", "A1")), 5);
  EXPECT_DOUBLE_EQ(ValNum(summary("PNet", "A1")), 60);
  EXPECT_DOUBLE_EQ(ValNum(summary("SNet", "A1")), 30);
  EXPECT_EQ(ValNum(summary("FQty", "A1")), 25);
  EXPECT_EQ(ValNum(summary("STKQty", "A1")), 24);
  EXPECT_EQ(ValNum(summary("FQty", "A2")), 7);
  EXPECT_EQ(ValNum(summary("Sqty", "A2")), 0);
  EXPECT_EQ(ValNum(summary("PRqty", "A2")), 0);
  EXPECT_EQ(listed(StockSummarySql(true, false)), std::vector<QString>{"A1"});
  EXPECT_EQ(listed(StockSummarySql(false, true)), (std::vector<QString>{"A1", "A2"}));

  // a second refresh the same day gives the same figures
  RefreshStockSummary(Clock::today());
  EXPECT_EQ(ValNum(summary("FQty", "A1")), 25);

  frmStockSummary w;  // opening again takes no snapshot
  EXPECT_EQ(ValNum(summary("Qty", "A1")), 20);
  w.resize(500, 160);
  testsupport::grabToPng(&w, "frmStockSummary");

  // "Quantity Difference": the report and the list hold A1 alone
  w.findChild<QRadioButton*>("Option2")->setChecked(true);
  w.findChild<QPushButton*>("Command1")->click();
  report::Preview* preview = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<report::Preview*>(top)) preview = p;
  ASSERT_NE(preview, nullptr);
  const QString page = report::pageTexts(preview->document()).join('\n');
  EXPECT_TRUE(page.contains("S T O C K   S U M M A R Y"));
  EXPECT_TRUE(page.contains("Present Stock : ")) << page.toStdString();
  EXPECT_TRUE(page.contains("A1"));
  EXPECT_FALSE(page.contains("A2")) << page.toStdString();
  delete preview;

  registerReportsWindows();
  w.findChild<QPushButton*>("Command2")->click();
  auto* list = qobject_cast<frmGrid*>(windows::find("frmGrid"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->grid()->rows(), 2);
  EXPECT_EQ(list->grid()->textMatrix(1, 1), "A1");
  EXPECT_EQ(list->grid()->textMatrix(1, 18), "25");
  delete list;
}
