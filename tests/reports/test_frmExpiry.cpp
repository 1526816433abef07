/*
 * Drives the expiry window and its batch saving against a test database, through the boxes, ticks
 * and buttons a user works. The fixture stores two companies, two items and four batches and opens
 * the window; the tests then read the outcome back from the grid, the report previews or the
 * BatchExpiry table. One test calls SaveBatchExpiry directly, and the last has four workers call
 * it at once, to prove that serials stay unique within an item. The expected dates rest on a fixed
 * "today" of 16 December 2026.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/WindowRegistry.h"
#include "platform/db/database.h"
#include "platform/report/Preview.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "reports/search/ExpiryBatches.h"
#include "reports/search/frmExpiry.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"
#include "support/Workers.h"

using testsupport::press;

namespace {

void sql(const QString& text, const QVariantList& args = {}) { db::exec(db::Query::trusted(text, args)); }

// Previews are top-level windows that nothing hands back to the test, so they are looked up among
// the application's widgets. The list is a copy, which lets callers delete the previews while they
// loop over it.
QList<report::Preview*> previews() {
  QList<report::Preview*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<report::Preview*>(w)) out << p;
  return out;
}

// The batch column of a list, rows below the headings.
QStringList batches(FlexGrid* g) {
  QStringList out;
  for (int r = 1; r < g->rows(); ++r) out << g->textMatrix(r, 4);
  return out;
}

// A stored batch row: SNO, Qty, Bon, OpQty, Retail, TP, STP, Cost as
// numbers (Null 0), then ExpDate.
QVariantList batchRow(const QString& code, const QString& batch) {
  QSqlQuery q = db::exec({"SELECT SNO, Qty, Bon, OpQty, Retail, TP, STP, Cost, ExpDate FROM BatchExpiry "
                          "WHERE Code = ? AND Batch = ?",
                          {code, batch}});
  // Stays empty when no row fits, so a comparison with an expected row then fails; a caller that
  // indexes the result needs the row to be there.
  QVariantList out;
  if (q.next()) {
    for (int i = 0; i < 8; ++i) out << ValNum(q.value(i));
    out << q.value(8).toDate();
  }
  return out;
}

class ExpiryWindow : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    build::User(1, "admin");
    App().CurUID = 1;
    App().LocalPCName = "PC1";
    sql("INSERT INTO Company (ID, Name) VALUES (1, 'Getz'), (2, 'Searle')");
    build::Item("P1").name("Panadol").company(1).cost(6).add();
    build::Item("P2").name("Brufen").company(2).add();
    // The expiries lie on both sides of 30 June 2027, the last day of the picker's month: C2, C1
    // and B1 fall before it, B2 one day after.
    build::Batch("P1", "B1").sno(1).opening(20).expiry(QDate(2027, 6, 25)).add();
    build::Batch("P1", "B2").sno(2).opening(5).expiry(QDate(2027, 7, 1)).add();
    build::Batch("P2", "C1").sno(1).expiry(QDate(2027, 6, 10)).add();  // empty: listed all the same
    build::Batch("P2", "C2").sno(2).opening(3).expiry(QDate(2027, 5, 1)).add();
    w = qobject_cast<frmExpiry*>(windows::open({"frmExpiry", -1, {}}));
    ASSERT_TRUE(w);
  }
  void TearDown() override {
    for (report::Preview* p : previews()) delete p;
    windows::unload(QStringLiteral("frmExpiry"));
    // Deletions put off until an event loop runs would otherwise stay pending here; they are
    // carried out while the database is still up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DbTest::TearDown();
  }
  template <class T = QLineEdit>
  T* c(const char* name) {
    T* x = w->findChild<T*>(name);
    EXPECT_TRUE(x) << name;
    return x;
  }
  frmExpiry* w = nullptr;
};

TEST_F(ExpiryWindow, ListCountsToTheMonthsLastDayUnderEachCriterion) {
  EXPECT_EQ(w->windowTitle(), "Expiry Report");
  EXPECT_EQ(c<QDateEdit>("DTP1")->date(), QDate(2027, 6, 16));  // today and six months
  EXPECT_TRUE(c<QCheckBox>("Check1")->isChecked());
  QComboBox* combo = c<QComboBox>("Combo2");
  ASSERT_EQ(combo->count(), 3);  // with the General company 0
  EXPECT_EQ(combo->itemText(2), "2      Searle");
  EXPECT_EQ(c<QLabel>("Label1")->text(), "0");  // "00" is no item
  c("Text1")->setText("P2");
  EXPECT_EQ(c<QLabel>("Label1")->text(), "Brufen");

  // the picker on the 16th: the 25th of that month is still listed
  FlexGrid* msg = c<FlexGrid>("MSG");
  c<QPushButton>("Command1")->click();
  // Sorted by expiry: 1 May, 10 June, 25 June. B2 of 1 July is past the month's end.
  EXPECT_EQ(batches(msg), (QStringList{"C2", "C1", "B1"}));
  EXPECT_EQ(msg->rowTexts(3), (QStringList{"3", "P1", "Panadol", "Getz", "B1", "20", "0", "25-06-27"}));
  EXPECT_NEAR(msg->colWidth(2), 2000, 15);  // twips, kept in whole pixels
  testsupport::grabToPng(w, "frmExpiry-list");

  // Each case fills a box first and then ticks the check that makes it count. Check1 stays ticked
  // throughout, which is why item P1 gives B1 alone and not B2.
  struct Case {
    const char* check;
    std::function<void()> set;
    QStringList expected;
  };
  const std::vector<Case> cases = {
      {"Check4", [&] { combo->setCurrentIndex(2); }, {"C2", "C1"}},
      {"Check2", [&] { c("Text2")->setText("B1"); }, {"B1"}},
      {"Check7", [&] { c("Text1")->setText("P1"); }, {"B1"}},
  };
  for (const Case& k : cases) {
    k.set();
    c<QCheckBox>(k.check)->setChecked(true);
    c<QPushButton>("Command1")->click();
    EXPECT_EQ(batches(msg), k.expected) << k.check;
    // Unticked again so that the criteria do not add up: the combo still stands on Searle when
    // batch B1 of the other company is looked for.
    c<QCheckBox>(k.check)->setChecked(false);
  }
  c<QCheckBox>("Check1")->setChecked(false);
  c<QPushButton>("Command1")->click();
  EXPECT_EQ(batches(msg).size(), 4);

  c<QCheckBox>("Check1")->setChecked(true);
  c<QPushButton>("Command2")->click();
  ASSERT_EQ(previews().size(), 1);
  // Refers into the preview, so it must not be used once the previews are deleted below.
  const report::Layout& r = previews().first()->layout();
  EXPECT_EQ(r.name, "rptExpiry");
  EXPECT_EQ(r.find("Label1")->caption, "Company :  All");
  EXPECT_EQ(r.rows().rows.size(), 3u);
  for (report::Preview* p : previews()) delete p;
  // The combo was left on Searle by the cases above, so ticking the check is enough; the report
  // then holds C2 and C1.
  c<QCheckBox>("Check4")->setChecked(true);
  c<QPushButton>("Command2")->click();
  ASSERT_EQ(previews().size(), 1);
  EXPECT_EQ(previews().first()->layout().find("Label1")->caption, "Company :2      Searle");
  EXPECT_EQ(previews().first()->layout().rows().rows.size(), 2u);
}

TEST_F(ExpiryWindow, AddStoresANewBatchUnderTheNextSerialAndChangesOnlyPricesOfAStoredOne) {
  sql("UPDATE BatchExpiry SET Retail = 12, TP = 9, STP = 10, Cost = 4.5 WHERE Code = 'P1' AND Batch = 'B1'");
  build::Batch("P1", "B3").sno(3).opening(10).add();
  w->tabs()->setCurrentIndex(frmExpiry::EntryPage);
  EXPECT_EQ(c("Text3")->text(), "1");
  EXPECT_EQ(w->focusWidget(), c("Text3"));

  c("Text3")->setText("P1");
  EXPECT_EQ(c("Text4")->text(), "Panadol");
  EXPECT_EQ(c<QLabel>("Label9")->text(), "Items : 3");
  // a new batch starts with the prices of the item's first batch
  c("Text5")->setText("N7");
  EXPECT_EQ(c("Text6")->text(), "12");
  EXPECT_EQ(c("Text8")->text(), "10");
  EXPECT_EQ(c<QDateEdit>("DTPEx")->date(), QDate(2027, 6, 25));
  // The count follows the typed batch as well: no batch of P1 fits N7 until it is saved.
  EXPECT_EQ(c<QLabel>("Label9")->text(), "Items : 0");
  // Enter walks the boxes to "Add"
  press(c("Text5"), Qt::Key_Return);
  EXPECT_EQ(w->focusWidget(), c<QDateEdit>("DTPEx"));
  c("Text7")->clear();
  c<QDateEdit>("DTPEx")->setDate(QDate(2028, 3, 16));
  c<QPushButton>("Command4")->click();
  // Serial 4 follows B3's 3, and the quantities start at 0. Retail 12 and STP 10 came from B1, TP
  // is 0 because its box was emptied, and the cost 6 is the item's, not B1's 4.5.
  EXPECT_EQ(batchRow("P1", "N7"), (QVariantList{4.0, 0.0, 0.0, 0.0, 12.0, 0.0, 10.0, 6.0, QDate(2028, 3, 16)}));
  EXPECT_EQ(c<QLabel>("Label9")->text(), "Items : 1");
  c("Text5")->setText("B");
  testsupport::grabToPng(w, "frmExpiry-entry");

  // a stored batch with a cost keeps it and its quantities
  c("Text5")->setText("B3");
  c("Text6")->setText("15");
  c<QPushButton>("Command4")->click();
  const QVariantList b3 = batchRow("P1", "B3");
  EXPECT_EQ(b3.mid(0, 5), (QVariantList{3.0, 10.0, 0.0, 10.0, 15.0}));
  EXPECT_EQ(b3[7].toDouble(), 6.0);  // it had none: the item's
  // 4.5 stays though the item costs 6: the item's cost fills in only where the batch has none.
  c("Text5")->setText("B1");
  c<QPushButton>("Command4")->click();
  EXPECT_EQ(batchRow("P1", "B1")[7].toDouble(), 4.5);

  ui::Script script;
  c("Text3")->setText("ZZ");
  c("Text5")->setText("X");
  c<QPushButton>("Command4")->click();
  ASSERT_TRUE(script.last());
  EXPECT_EQ(script.last()->text, "Item with given code does not exist.");
  EXPECT_EQ(script.last()->title, "Item");
  EXPECT_EQ(RecCount("BatchExpiry", {"Code = 'ZZ'"}), 0);
  c("Text3")->setText("P2");
  c("Text5")->clear();
  EXPECT_TRUE(c("Text4")->text().isEmpty());
  c<QPushButton>("Command4")->click();
  EXPECT_EQ(script.last()->text, "Enter Item Batch Please.");
  EXPECT_EQ(script.last()->title, "Batch?");
  c<QPushButton>("Command5")->click();
  EXPECT_TRUE(c("Text3")->text().isEmpty());
  EXPECT_EQ(c("Text6")->text(), "0");
  c<QPushButton>("Command4")->click();
  EXPECT_EQ(script.last()->text, "Enter Item Code Please.");
  EXPECT_EQ(script.last()->title, "Code?");
  // The four of the set-up, B3 and N7: the three refused adds stored nothing.
  EXPECT_EQ(RecCount("BatchExpiry"), 6);
}

TEST_F(ExpiryWindow, FirstBatchOfAnItemTakesSerialOne) {
  build::Item("P3").cost(2).add();
  // The blanks round code and batch are dropped, so the second call, written without them, meets
  // the same row and updates it.
  EXPECT_EQ(expiry::SaveBatchExpiry({" P3 ", " A1 ", 3, 2, 2.5, QDate(2027, 1, 1)}), expiry::Saved::Added);
  EXPECT_EQ(batchRow("P3", "A1"), (QVariantList{1.0, 0.0, 0.0, 0.0, 3.0, 2.0, 2.5, 2.0, QDate(2027, 1, 1)}));
  EXPECT_EQ(expiry::SaveBatchExpiry({"P3", "A1", 4, 2, 2.5, QDate(2027, 1, 1)}), expiry::Saved::Updated);
  EXPECT_EQ(RecCount("BatchExpiry", {"Code = 'P3'"}), 1);
}

// A station adding the batches N1 to N20 of item P1, as every other station
// does at the same time: the stations start together once all four have
// said they are there.
int batchStation(int index) {
  try {
    db::exec({"INSERT INTO General (SNO, CompN) VALUES (?, 'batch-station')", {index}});
    // The guard bounds the number of polls, so a station whose partners never come gives up with
    // 2, apart from the 1 of an exception.
    for (int guard = 0; RecCount("General", {"CompN = 'batch-station'"}) < 4; ++guard)
      if (guard > 100000) return 2;
    for (int i = 1; i <= 20; ++i)
      expiry::SaveBatchExpiry({"P1", QString("N%1").arg(i), 12, 9, 10, QDate(2028, 1, 1)});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
const testsupport::RegisterWorker kBatchStation("batch-station", batchStation);

TEST_F(ExpiryWindow, StationsAddingTheSameBatchesStoreEachOnceWithItsOwnSerial) {
  // Four must match the count the stations wait for; with fewer, they would all give up.
  const std::vector<int> codes = testsupport::runWorkers("batch-station", 4);
  for (size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(codes[i], 0) << "station " << i;
  // B1 and B2 of the set-up plus N1 to N20 once each, not 2 + 4 x 20 = 82; as many distinct
  // serials means that none was given twice.
  EXPECT_EQ(RecCount("BatchExpiry", {"Code = 'P1'"}), 22);
  EXPECT_EQ(DistinctCount("BatchExpiry", "SNO", {"Code = 'P1'"}), 22);
}

}  // namespace
