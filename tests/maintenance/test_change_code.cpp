/*
 * Checks that changing the code of an item, customer or supplier carries along the rows that refer
 * to it, and that a refused change leaves the data as it was. KeyReferences lists the table and
 * column pairs that hold each key; one test compares that list with the schema catalogue, and the
 * others use it to count rows before and after a change. KeyValue turns typed text into a key and
 * ChangeCode takes that key and reports the outcome. The last test drives the same change through
 * the window.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/KeyReferences.h"
#include "core/SchemaCatalog.h"
#include "core/StockProcs.h"
#include "maintenance/ChangeCode.h"
#include "maintenance/frmChangeCode.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

// Gathers the columns that are listed as references, those listed as exceptions and the master
// tables' own keys, then requires each catalogue column named Code, CMP, CID or SID to be among
// them. A new table with such a column fails here until it is put in one of the lists. Names are
// lowered on both sides, since their case varies between tables.
TEST(KeyReferences, EveryKeyLikeColumnOfTheCatalogueIsListedOrExcluded) {
  QSet<QString> known;
  for (const KeyReference& r : KeyReferences()) {
    ASSERT_TRUE(schema::FindColumn(r.table, r.column)) << r.table << "." << r.column;
    known << QString("%1.%2").arg(r.table, r.column).toLower();
  }
  for (const char* c : KeyLikeColumnsNotReferences()) known << QString(c).toLower();
  for (MasterKey k : {MasterKey::Item, MasterKey::Company, MasterKey::Customer, MasterKey::Supplier})
    known << QString("%1.%2").arg(MasterTable(k), MasterColumn(k)).toLower();
  for (const schema::Table& t : schema::Tables())
    for (const schema::Column& c : t.columns)
      for (const char* name : {"Code", "CMP", "CID", "SID"})
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
          EXPECT_TRUE(known.contains((t.name + "." + c.name).toLower())) << (t.name + "." + c.name).toStdString();
}

namespace {
class ChangeCodes : public DbTest {
 protected:
  // The base SetUp runs first because the builders write to its database. The items, the customer
  // and the supplier are added before the documents that name them, so that the sale and the
  // purchase give each changed key rows to move.
  void SetUp() override {
    DbTest::SetUp();
    build::User(1);
    App().CurUID = 1;
    App().LocalPCName = "PC1";
    build::Item("A1").name("Panadol").cost(5).opening(50).add();
    build::Batch("A1", "B1").opening(50).add();
    build::Item("A2").name("Brufen").opening(5).add();
    build::Customer(7).name("Rehman").add();
    build::Supplier(3).name("Getz").add();
    build::Document(documents::Kind::SaleInvoice).line("A1", "B1", 4).party(7).post();
    build::Document(documents::Kind::Purchase).line("A1", "B1", 10).party(3).post();
  }
};

// Rows of the referencing tables that hold the key.
qint64 holding(MasterKey key, const QVariant& value) {
  qint64 n = 0;
  for (const KeyReference& r : KeyReferences())
    if (r.key == key) {
      // Table and column names cannot be bound as parameters, so they go into the text from the
      // KeyReferences list; only the key value is bound.
      QSqlQuery q = db::exec(Query::trusted(QString("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(r.table, r.column), {value}));
      if (q.next()) n += q.value(0).toLongLong();
    }
  return n;
}
}  // namespace

TEST_F(ChangeCodes, TheKeyAndEveryTableHoldingItMoveTogether) {
  db::exec({"INSERT INTO StockSummary (SNO, Code, CMP) VALUES (1, 'A1', 0)"});
  db::exec({"INSERT INTO TempAcc (SNO, CID, UID, CompN) VALUES (1, 7, 1, 'PC1')"});
  const qint64 itemRows = holding(MasterKey::Item, "A1");
  // Without this floor the comparison after the change could pass as 0 = 0.
  ASSERT_GE(itemRows, 4);  // batch, sale and purchase lines, summary
  // UpdateQty runs under the old code and again under the new one, so both quantities come from
  // the same routine and differ if stock movements were left behind.
  UpdateQty("A1");
  const double qty = ValNum(GetValue("Stock", "Qty", {"Code = 'A1'"}));

  EXPECT_EQ(ChangeCode(MasterKey::Item, "A1", "A9").result, CodeChange::Changed);
  EXPECT_EQ(holding(MasterKey::Item, "A1"), 0);
  EXPECT_EQ(holding(MasterKey::Item, "A9"), itemRows);
  UpdateQty("A9");
  EXPECT_EQ(ValNum(GetValue("Stock", "Qty", {"Code = 'A9'"})), qty);

  const qint64 custRows = holding(MasterKey::Customer, 7);
  EXPECT_EQ(ChangeCode(MasterKey::Customer, 7, 70).result, CodeChange::Changed);
  EXPECT_EQ(holding(MasterKey::Customer, 7), 0);
  EXPECT_EQ(holding(MasterKey::Customer, 70), custRows);
  EXPECT_EQ(ChangeCode(MasterKey::Supplier, 3, 30).result, CodeChange::Changed);
  EXPECT_EQ(holding(MasterKey::Supplier, 3), 0);
  EXPECT_EQ(RecCount("PurchM", {"SID = 30"}), 1);
}

TEST_F(ChangeCodes, AHeldOrMissingCodeChangesNothing) {
  const CodeChange held = ChangeCode(MasterKey::Item, "A1", "A2");
  EXPECT_EQ(held.result, CodeChange::InUse);
  EXPECT_EQ(held.holder, "Brufen");
  // The refusal must come before any row is moved: the sale line is still under A1.
  EXPECT_EQ(RecCount("Invoice", {"Code = 'A1'"}), 1);
  EXPECT_EQ(ChangeCode(MasterKey::Item, "ZZ", "A5").result, CodeChange::NotFound);
  // a blank item code is refused by the routine itself, whatever the caller
  for (const char* blank : {"", "   "})
    EXPECT_EQ(ChangeCode(MasterKey::Item, "A1", blank).result, CodeChange::Blank) << '"' << blank << '"';
  EXPECT_EQ(RecCount("Stock", {"Code = 'A1'"}), 1);
  EXPECT_EQ(RecCount("Stock", {"Code = ''"}), 0);
  // a blank number reads 0, which the General record holds
  const CodeChange general = ChangeCode(MasterKey::Customer, 7, KeyValue(MasterKey::Customer, " "));
  EXPECT_EQ(general.result, CodeChange::InUse);
  EXPECT_EQ(general.holder, "General");
  // Item codes lose their outer spaces, while text that is no number reads 0 for a numeric key,
  // even when digits follow, as in x12.
  EXPECT_EQ(KeyValue(MasterKey::Item, " A1 ").toString(), "A1");
  EXPECT_EQ(KeyValue(MasterKey::Supplier, "x12").toLongLong(), 0);
}

// A new code that is no whole number the key holds is refused as the code in
// use by the General record: the customer never becomes -5, 1 or a number
// wrapped around.
TEST_F(ChangeCodes, ANewCodeThatIsNoWholeNumberIsRefused) {
  for (const QString& typed :
       {QString("-5"), QString("+8"), QString("1e5"), QString("1.2.3"), QString(20, QLatin1Char('9'))}) {
    SCOPED_TRACE(typed.toStdString());
    // Each text has to reach ChangeCode as 0. A looser reading would turn +8 into 8 or 1e5 into
    // 100000, and twenty nines do not fit in 64 bits.
    const CodeChange c = ChangeCode(MasterKey::Customer, 7, KeyValue(MasterKey::Customer, typed));
    EXPECT_EQ(c.result, CodeChange::InUse);
    EXPECT_EQ(c.holder, "General");
    EXPECT_EQ(RecCount("Customer", {"CID = 7"}), 1);
  }
}

TEST_F(ChangeCodes, WindowLooksUpChecksWhileTypingAndChanges) {
  frmChangeCode w;
  // Keeps the messages the window raises; the text and title of the last one are read after the
  // clicks.
  ui::Script s;
  // Controls are found by object name, so renaming one in the window makes findChild return null
  // here.
  auto box = [&](const char* name) { return w.findChild<QLineEdit*>(name); };
  auto* change = w.findChild<QPushButton*>("CMD1");
  box("Text1")->setText("A1");
  testsupport::press(box("Text1"), Qt::Key_Return);
  EXPECT_EQ(box("Text2")->text(), "Panadol");
  // setText emits textChanged, so the check for a code in use runs without a key press.
  box("Text4")->setText("A2");
  EXPECT_EQ(w.findChild<QLabel*>("Label5")->text(),
            "This code is already in use for the item : Brufen. Please try another code");
  EXPECT_FALSE(change->isEnabled());
  box("Text4")->setText(" ");
  EXPECT_FALSE(change->isEnabled());  // a blank item code is never offered
  box("Text4")->setText("A9");
  EXPECT_TRUE(change->isEnabled());
  w.resize(760, 420);
  testsupport::grabToPng(&w, "frmChangeCode");
  change->click();
  EXPECT_EQ(s.last()->text, "Code Changed");
  // After a change the button is off again, so a second click cannot repeat it.
  EXPECT_FALSE(change->isEnabled());
  EXPECT_EQ(RecCount("Invoice", {"Code = 'A9'"}), 1);

  // several names beginning alike open the list; Esc fills nothing
  build::Customer(8).name("Rehan").add();
  box("Text11")->setText("Reh");
  testsupport::press(box("Text11"), Qt::Key_Return);
  auto* grid = w.findChild<FlexGrid*>("MSI");
  // isVisibleTo answers for the grid within the window, even when the window itself is not on
  // screen.
  EXPECT_TRUE(grid->isVisibleTo(&w));
  // Rehman and Rehan both begin with Reh; the grid has one row more than the matches.
  EXPECT_EQ(grid->rows(), 3);
  testsupport::press(grid, Qt::Key_Escape);
  EXPECT_FALSE(grid->isVisibleTo(&w));
  EXPECT_TRUE(box("Text10")->text().isEmpty());

  // A number in the same box is looked up as the code itself, so 7 fills in Rehman without opening
  // the list.
  box("Text11")->setText("7");
  testsupport::press(box("Text11"), Qt::Key_Return);
  EXPECT_EQ(box("Text10")->text(), "Rehman");
  w.findChild<QPushButton*>("Cmd3")->click();  // no new code: 0, the General customer's
  EXPECT_EQ(s.last()->text, "This code is already in use for the Customer : General. Please try another code");
  EXPECT_EQ(s.last()->title, "Code Exists");
}
