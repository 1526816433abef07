#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QStatusBar>

#include "core/DataHelpers.h"
#include "documents/ui/DataGridEntry.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ui.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

using gridwork::Col;

namespace {

using testsupport::press;

// A member configured as a customer order is: priced lines, the timed copy
// in AutoSaveCO. Its save and print do nothing of their own.
class TestOrders : public DataGridEntry {
 public:
  TestOrders() : DataGridEntry(config()) { setUp(); }
  static DataGridConfig config() {
    DataGridConfig c;
    c.kind = {"TempCO", "AutoSaveCO", true};
    c.objectName = "frmTestOrders";
    c.caption = "Orders";
    c.section = "Orders";
    for (int col = 0; col < gridwork::ColCount; ++col) c.columns << col;
    c.saveRight = SectInvoice.SV;
    c.reportRight = SectInvoice.Rpt;
    return c;
  }

 protected:
  void buildHeader(QGridLayout* h) override {
    h->addWidget(Text1, 0, 0);
    h->addWidget(Text4, 0, 1);
    h->addWidget(Text5, 0, 2);
    h->addWidget(Label6, 0, 3);
  }
  qint64 nextDocNo() override { return NewID("COM", "InvNo"); }
  std::optional<int> loadDocument(qint64) override { return std::nullopt; }
  bool saveDocument() override { return true; }
  void Print() override {}
  qint64 partyId() const override { return Text1->text().toLongLong(); }
};

class DataGridEntryTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    SetRight(SectInvoice.SV, true);
    for (auto [code, name] : {std::pair{"A1", "Aspirin"}, std::pair{"B2", "Brufen"}})
      build::Item(code).name(name).stp(10).cost(6).qty(50).add();
  }
  // Code, then Enter on every cell up to Disc, which finishes the line.
  static void typeLine(DataGrid* g, int row, const QString& code, int qty) {
    g->setCell(row, Col::Code);
    g->setText(row, Col::Code, code);
    press(g, Qt::Key_Return);
    ASSERT_EQ(g->col(), int(Col::Batch));
    press(g, Qt::Key_Return);  // Batch
    press(g, Qt::Key_Return);  // STP
    g->setText(row, Col::Qty, QString::number(qty));
    for (int c = Col::Qty; c < Col::Disc; ++c) press(g, Qt::Key_Return);
    ASSERT_EQ(g->col(), int(Col::Disc));
    press(g, Qt::Key_Return);
  }
};

}  // namespace

TEST_F(DataGridEntryTest, LinesAreFinishedDoublesRefusedAndDeletionsFillBack) {
  TestOrders w;
  w.show();
  auto* g = w.grid();
  ui::Script s;
  typeLine(g, 0, "A1", 2);
  EXPECT_EQ(g->row(), 1);
  EXPECT_EQ(g->text(0, Col::Net), "20");
  EXPECT_DOUBLE_EQ(w.NetTotal, 20);
  EXPECT_DOUBLE_EQ(w.ProfitTotal, 4);
  EXPECT_FALSE(w.IsSaved);
  // the same item again is a double
  g->setCell(1, Col::Code);
  g->setText(1, Col::Code, "a1");
  press(g, Qt::Key_Return);
  EXPECT_TRUE(s.sawText("This Item is already entered."));
  EXPECT_EQ(g->text(1, Col::Code), "");
  // Down leaves a row without a name only from Code... here it is swallowed
  press(g, Qt::Key_Down);
  EXPECT_EQ(g->row(), 1);
  typeLine(g, 1, "B2", 1);
  s.answer(ui::Yes);
  g->setCell(0, Col::Code);
  press(g, Qt::Key_F9);
  EXPECT_EQ(g->rows(), gridwork::kClearedRows);
  EXPECT_EQ(g->text(0, Col::Code), "B2");
  EXPECT_EQ(g->text(100, Col::SNO), "101");
  EXPECT_EQ(w.findChild<QLabel*>("Label3")->text(), "10.00");
}

// The program dies after a timed copy; the next window's first tick must
// not replace the copy before the user restores it.
TEST_F(DataGridEntryTest, RestoreUnsavedBringsBackTheLinesOfAWindowThatWasNeverSaved) {
  ui::Script s;
  {
    TestOrders crashed;
    crashed.findChild<QLineEdit*>("Text1")->setText("42");
    typeLine(crashed.grid(), 0, "A1", 2);
    typeLine(crashed.grid(), 1, "B2", 3);
    crashed.AutoSaveTimer();
  }  // dropped without a save
  TestOrders w;
  w.AutoSaveTimer();  // the first tick of the new window
  EXPECT_EQ(RecCount("AutoSaveCO"), 2);
  w.AutoSaveTimer();  // nor any tick while nothing is typed
  EXPECT_EQ(RecCount("AutoSaveCO", {"code = 'A1'"}), 1);
  w.RestoreUnsaved();
  auto* g = w.grid();
  EXPECT_EQ(g->text(0, Col::Code), "A1");
  EXPECT_EQ(g->text(1, Col::Code), "B2");
  EXPECT_EQ(w.findChild<QLineEdit*>("Text1")->text(), "42");
  EXPECT_DOUBLE_EQ(w.NetTotal, 50);
  EXPECT_FALSE(w.IsSaved);
  EXPECT_FALSE(w.IsEditing);
  // restored, the copy follows the window again
  w.AutoSaveTimer();
  EXPECT_EQ(RecCount("AutoSaveCO", {"CID = 42"}), 2);
  // a Clear by the user lets the next tick empty it
  press(g, Qt::Key_F12);
  w.AutoSaveTimer();
  EXPECT_EQ(RecCount("AutoSaveCO"), 0);
  w.RestoreUnsaved();
  EXPECT_TRUE(s.sawText("Record does not exist"));
}

// A copy left by a crash does not hold up the copies of what is typed since:
// once a line of the new window is finished, the ticks copy it, so a second
// crash loses at most 15 seconds of work.
TEST_F(DataGridEntryTest, LinesTypedAfterAnUnrestoredCrashCopyAreCopiedEveryTick) {
  {
    TestOrders crashed;
    typeLine(crashed.grid(), 0, "A1", 2);
    crashed.AutoSaveTimer();
  }
  TestOrders w;
  w.findChild<QLineEdit*>("Text1")->setText("7");
  w.AutoSaveTimer();
  EXPECT_EQ(RecCount("AutoSaveCO", {"code = 'A1'"}), 1);
  typeLine(w.grid(), 0, "B2", 1);
  typeLine(w.grid(), 1, "A1", 4);
  w.AutoSaveTimer();
  QSqlQuery q = db::exec({"SELECT code, Qty, CID FROM AutoSaveCO ORDER BY sno"});
  QStringList copy;
  while (q.next()) copy << q.value(0).toString() + ":" + q.value(1).toString() + ":" + q.value(2).toString();
  EXPECT_EQ(copy, (QStringList{"B2:1:7", "A1:4:7"}));
}

// The walk of a finished line stops at the first blank row: a line typed
// below a gap is neither counted nor finished until the gap is filled.
TEST_F(DataGridEntryTest, TotalsStopAtTheFirstBlankRow) {
  TestOrders w;
  w.show();
  auto* g = w.grid();
  typeLine(g, 0, "A1", 2);  // 20
  typeLine(g, 2, "B2", 3);  // below the blank row 2
  EXPECT_EQ(w.findChild<QLabel*>("Label3")->text(), "20.00");
  EXPECT_DOUBLE_EQ(w.NetTotal, 20);
  EXPECT_EQ(g->text(2, Col::Net), "");
}

TEST_F(DataGridEntryTest, ItemPanelsShowTheStockAndTheLastSaleToTheParty) {
  db::exec({"INSERT INTO Company (ID, Name) VALUES (3, 'Getz Pharma')"});
  db::exec({"UPDATE Stock SET OpQty = 50, CMP = 3, Disc = 5, Retail = 12, TP = 8 WHERE Code = 'A1'"});
  db::exec({"INSERT INTO SaleTrack (CID, Code, TP, Disc, Dat, Invno) VALUES (42, 'A1', 9.5, 2, ?, 77)",
            {QDate(2026, 11, 30)}});
  TestOrders w;
  w.show();
  auto* g = w.grid();
  const auto panel = [&](int i) { return w.findChild<QStatusBar*>("SB1")->findChildren<QLabel*>().at(i)->text(); };
  auto* code = w.findChild<QLineEdit*>("Text1");
  code->setText("42");
  g->setCell(0, Col::Code);
  g->setText(0, Col::Code, "A1");
  press(g, Qt::Key_Return);
  EXPECT_EQ(g->text(0, Col::TP), "8") << "an item found by its code brings its trade price";
  EXPECT_EQ(panel(2), "Qty : 50");
  EXPECT_EQ(panel(3), "Disc : 5");
  EXPECT_EQ(panel(4), "Retail : 12");
  EXPECT_EQ(panel(5), "Comp : Getz Pharma");
  EXPECT_EQ(panel(6), "S.Track : 9.5 (2) - 30-Nov-26 : Inv # 77");

  // Picked from the search: prices as "0.00" and no trade price.
  g->setCell(1, Col::Code);
  w.ShowItemSearch("Bru");
  auto* found = w.findChild<DataGrid*>("DGp2");
  ASSERT_EQ(found->rows(), 1);
  press(found, Qt::Key_Return);
  EXPECT_EQ(g->text(1, Col::Name), "Brufen");
  EXPECT_EQ(g->text(1, Col::STP), "10.00");
  EXPECT_EQ(g->text(1, Col::TP), "");
  EXPECT_EQ(g->col(), int(Col::Batch));

  // Back on a Code cell with the party box blank: the row's own figures only.
  code->clear();
  g->setCell(0, Col::Code);
  EXPECT_EQ(panel(0), "Cst : 6");
  EXPECT_EQ(panel(2), "Qty : ");
  EXPECT_EQ(panel(6), "S.Track : ");
}
