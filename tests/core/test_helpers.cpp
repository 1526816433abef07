/*
 * Checks the shared data helpers against a small Company table, then the key filters and the
 * rights flags, which need no table. Each Helpers test starts with Company empty, puts in its
 * rows, mostly through add, and reads them back through the helper under test. Many checks fix how
 * a failure comes back: some helpers throw db::Error, while others hand back zero, an empty value
 * or a grid with only its heading row. The rights flags live in the shared App() state, so their
 * test clears them before and after use.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include "core/DataHelpers.h"
#include "core/AppState.h"
#include "core/KeyFilters.h"
#include "core/Rights.h"
#include "platform/db/dialect.h"
#include "platform/ui/FlexGrid.h"
#include "support/TestDb.h"

namespace {
// Company has no key and no NOT NULL rule, so a test can store one CompID twice or leave a name
// Null.
class Helpers : public EmptyDbTest {
 protected:
  void SetUp() override {
    // The base goes first, since the table is created in the database it prepares.
    EmptyDbTest::SetUp();
    // The dialect names the column types, so the statement is not tied to one engine's type names.
    const QString t = db::dialect::textType();
    db::exec(Query::trusted("CREATE TABLE Company (CompID INTEGER, CompName " + t + ", Disc " +
                            db::dialect::realType() + ")"));
  }
  // Without a disc the default QVariant is bound, which stores Null and not 0. The grid test needs
  // that for its Null cell.
  void add(int id, const QVariant& name, const QVariant& disc = QVariant()) {
    db::exec(Query("INSERT INTO Company (CompID, CompName, Disc) VALUES (?, ?, ?)", {id, name, disc}));
  }
};
}  // namespace

TEST_F(Helpers, GetValueOnValueNullNoRowAndBadTable) {
  add(12, "Getz Pharma", 2.5);
  add(13, QVariant(QMetaType::fromType<QString>()));
  EXPECT_EQ(GetValue("Company", "CompName", {"CompID = ?", {12}}).toString(), "Getz Pharma");
  const QVariant null = GetValue("Company", "CompName", {"CompID = ?", {13}});
  EXPECT_TRUE(null.isValid());
  EXPECT_TRUE(null.isNull());
  // A filter that matches no row gives a real 0, while row 13, which exists without a name, gives
  // a valid variant holding Null.
  const QVariant none = GetValue("Company", "CompName", {"CompID = ?", {99}});
  EXPECT_EQ(none.toInt(), 0);
  EXPECT_FALSE(IsEmptyValue(none));
  // An unknown table raises no error here. The result is an empty value, which ValNum reads as 0
  // and ValText as an empty text.
  const QVariant bad = GetValue("Compny", "CompName");
  EXPECT_TRUE(IsEmptyValue(bad));
  EXPECT_EQ(ValNum(bad), 0);
  EXPECT_EQ(ValText(bad), "");
}

TEST_F(Helpers, CountsAndNumbers) {
  EXPECT_EQ(NewID("Company", "CompID"), 1);
  for (int id : {1, 2, 7}) add(id, QString("C%1").arg(id));
  add(7, "C7 again");
  // One above the highest id, not the row count plus one: the ids are 1, 2, 7 and 7, so the answer
  // is 8 and not 5.
  EXPECT_EQ(NewID("Company", "CompID"), 8);
  // Only ids 1 and 2 pass the filter, so the next one is 3 although 7 is in the table.
  EXPECT_EQ(NewIDWhere("Company", "CompID", {"CompID < ?", {5}}), 3);
  EXPECT_EQ(RecCount("Company"), 4);
  EXPECT_EQ(RecCount("Company", {"CompID = ?", {7}}), 2);
  EXPECT_EQ(RecCount("Nope"), 0);
  EXPECT_EQ(DistinctCount("Company", "CompID"), 3);
  // The last row in the given order is taken: 1, 2 gives 2. With CompID DESC the order is 7, 7, 2,
  // 1 and the answer 1. No match gives 0.
  EXPECT_EQ(GetLastValue("Company", "CompID", {"CompID < ?", {7}}, "CompID"), 2);
  EXPECT_EQ(GetLastValue("Company", "CompID", {"CompID > ?", {100}}, "CompID"), 0);
  EXPECT_EQ(GetLastValue("Company", "CompID", Query(), "CompID DESC"), 1);
  EXPECT_TRUE(RecExists("Company", "CompID", {"CompName = ?", {"c2"}}));  // case-insensitive
  EXPECT_FALSE(HasRecords({"SELECT 1 FROM Company WHERE CompID = ?", {5}}));
  EXPECT_THROW(NewID("Nope", "X"), db::Error);
}

TEST_F(Helpers, SumQryRules) {
  // disc holds one value for each row to insert: an empty list means no row at all, a default
  // QVariant a row with Null.
  struct Case { std::vector<QVariant> disc; QString sum; };
  const std::vector<Case> cases = {
      {{}, "0.00"},
      {{QVariant()}, "0.00"},
      {{5.0, QVariant(), QVariant()}, "5.00"},
      {{1.25, 2.5}, "3.75"},
  };
  for (const Case& c : cases) {
    db::exec(Query("DELETE FROM Company"));
    int id = 0;
    for (const QVariant& v : c.disc) add(++id, "x", v);
    EXPECT_EQ(SumQry({"SELECT Disc FROM Company ORDER BY CompID"}), c.sum) << c.disc.size();
  }
  // several rows: non-numeric text counts 0; one such row is an error
  db::exec(Query("DELETE FROM Company"));
  add(1, "5");
  add(2, "x");
  EXPECT_EQ(SumQry({"SELECT CompName FROM Company ORDER BY CompID"}), "5.00");
  db::exec(Query("DELETE FROM Company WHERE CompID = 1"));
  EXPECT_THROW(SumQry({"SELECT CompName FROM Company"}), db::Error);
  EXPECT_FLOAT_EQ(SumQrySingle({"SELECT CompID FROM Company"}), 2.0f);
}

TEST_F(Helpers, FillComboAndItemId) {
  QComboBox box;
  FillCombo({"SELECT CompID, CompName FROM Company"}, &box, true, true);
  EXPECT_EQ(box.count(), 0);  // no row: empty, no blank item

  add(12, " Getz ");
  add(1234, "Abbott");
  FillCombo({"SELECT CompID, CompName FROM Company ORDER BY CompID"}, &box, true, true);
  ASSERT_EQ(box.count(), 3);
  EXPECT_EQ(box.itemText(0), " ");
  // An item is the id, six spaces and the trimmed name. ItemId gets the id back from that text, so
  // it must cope with ids of any length used here, from two to eight digits.
  EXPECT_EQ(box.itemText(1), "12      Getz");
  EXPECT_EQ(box.currentIndex(), 0);
  EXPECT_EQ(ItemId(box.itemText(2)), "1234");
  EXPECT_EQ(ItemId("12345678      Long id"), "12345678");
  FillCombo({"SELECT CompName FROM Company ORDER BY CompID"}, &box, false, false);
  EXPECT_EQ(box.itemText(0), " Getz ");  // one column: untrimmed
  EXPECT_THROW(FillCombo({"SELECT X FROM Nope"}, &box, false, false), db::Error);
}

TEST_F(Helpers, FillGridShapesHeadingsAndNulls) {
  db::registerNames({"CompID", "CompName", "Disc"});  // as the schema does for every column
  FlexGrid g;
  // Three fields give four columns, because column 0 holds the running row number and is hidden by
  // its zero width.
  FillGrid({"SELECT CompID, CompName, Disc FROM Company"}, &g);
  EXPECT_EQ(g.rows(), 1);  // heading row only
  EXPECT_EQ(g.cols(), 4);
  EXPECT_EQ(g.colWidth(0), 0);

  add(1, "A", 2.5);
  add(2, "B");
  FillGrid({"SELECT CompID, CompName, Disc FROM Company ORDER BY CompID"}, &g);
  EXPECT_EQ(g.rows(), 3);
  EXPECT_EQ(g.rowTexts(0), QStringList({"S.NO", "CompID", "CompName", "Disc"}));
  EXPECT_EQ(g.textMatrix(2, 0), "2");
  EXPECT_EQ(g.textMatrix(2, 3), "0");  // Null shown as 0
  // A fetched number is shown and read as the same text, and a text set over
  // it replaces it.
  EXPECT_EQ(g.textMatrix(1, 3), "2.5");
  const QVariant shown = g.model()->index(1, 3).data();
  EXPECT_EQ(shown.typeId(), QMetaType::QString);
  EXPECT_EQ(shown.toString(), "2.5");
  g.setTextMatrix(1, 3, "2.50");
  EXPECT_EQ(g.textMatrix(1, 3), "2.50");
  EXPECT_EQ(g.model()->index(1, 3).data().toString(), "2.50");

  // Filling again keeps the current cell where the new rows have it.
  g.setCurrentCell(2, 2);
  FillGrid({"SELECT CompID, CompName, Disc FROM Company ORDER BY CompID"}, &g);
  EXPECT_EQ(g.currentRow(), 2);
  EXPECT_EQ(g.currentColumn(), 2);
  // The fill writes the fetched value again, so the 2.50 set by hand is gone although the current
  // cell was kept.
  EXPECT_EQ(g.textMatrix(1, 3), "2.5");
  EXPECT_EQ(g.colWidth(1), 600);
  EXPECT_EQ(g.colWidth(2), 1500);

  // A fetched text is read as the QString it was (any script), a text set
  // over it replaces it, and it stays when the grid grows a column.
  add(3, QString::fromUtf8("Ünïcødé – ✓ O'Brien"));
  FillGrid({"SELECT CompID, CompName, Disc FROM Company ORDER BY CompID"}, &g);
  EXPECT_EQ(g.value(1, 2).typeId(), QMetaType::QString);
  EXPECT_EQ(g.value(1, 2).toString(), "A");
  EXPECT_EQ(g.model()->index(3, 2).data().toString(), QString::fromUtf8("Ünïcødé – ✓ O'Brien"));
  g.setTextMatrix(2, 2, "Bee");
  g.setCols(5);
  EXPECT_EQ(g.rowTexts(1), QStringList({"1", "1", "A", "2.5", ""}));
  EXPECT_EQ(g.textMatrix(2, 2), "Bee");
  EXPECT_EQ(g.textMatrix(3, 2), QString::fromUtf8("Ünïcødé – ✓ O'Brien"));

  FillGrid({"SELECT * FROM Nope"}, &g);  // failure: emptied heading row, no message
  EXPECT_EQ(g.rows(), 1);
}

TEST_F(Helpers, SchemaProbes) {
  // The answers are 1 for a table, 2 for a view and 0 for neither. Names match in any case, as
  // QCOMPANY and COMPNAME show.
  db::exec(Query("CREATE VIEW QCompany AS SELECT CompID FROM Company"));
  EXPECT_EQ(ObjectType("Company"), 1);
  EXPECT_EQ(ObjectType("QCOMPANY"), 2);
  EXPECT_EQ(ObjectType("Missing"), 0);
  EXPECT_TRUE(ColumnExists("company", "COMPNAME"));
  EXPECT_FALSE(ColumnExists("Company", "Nope"));
}

TEST_F(Helpers, SaveThemeInsertsThenUpdates) {
  db::exec(Query::trusted("CREATE TABLE CThemes (SNO INTEGER, UID INTEGER, Frm " + db::dialect::textType() +
                          ", Itm " + db::dialect::textType() + ", Styl " + db::dialect::textType() + ")"));
  // The first and third calls name the same user, form and item, so the third replaces 255 with
  // 128. Two rows remain, and BC2 keeps SNO 2.
  SaveTheme(3, "InvM", "BC1", "255");
  SaveTheme(3, "InvM", "BC2", "0");
  SaveTheme(3, "InvM", "BC1", "128");
  EXPECT_EQ(RecCount("CThemes"), 2);
  EXPECT_EQ(GetValue("CThemes", "Styl", {"UID = ? AND Itm = ?", {3, "BC1"}}).toString(), "128");
  EXPECT_EQ(GetValue("CThemes", "SNO", {"Itm = ?", {"BC2"}}).toInt(), 2);
}

TEST(KeyFilters, TableOfKeys) {
  // Each column holds the filter's answer for a character code: the code itself when the key
  // passes, 0 when it is swallowed. ValidKey answers in text, and refuses the slash (47) that
  // NumDashKey lets through.
  struct K { int key; int digit; int decimal; int numDash; QString valid; };
  const K keys[] = {
      {8, 8, 8, 8, "8"},       {13, 13, 13, 13, "13"},  {48, 48, 48, 48, "48"}, {57, 57, 57, 57, "57"},
      {46, 0, 46, 46, "46"},   {45, 0, 0, 45, "45"},    {47, 0, 0, 47, "0"},    {65, 0, 0, 0, "65"},
      {39, 0, 0, 0, "0"},      {42, 0, 0, 0, "0"},      {59, 0, 0, 0, "0"},     {62, 0, 0, 0, "0"},
      {32, 0, 0, 0, "32"},
  };
  for (const K& k : keys) {
    EXPECT_EQ(DigitKey(k.key), k.digit) << k.key;
    EXPECT_EQ(DecimalKey(k.key), k.decimal) << k.key;
    EXPECT_EQ(NumDashKey(k.key), k.numDash) << k.key;
    EXPECT_EQ(ValidKey(k.key), k.valid) << k.key;
  }
}

TEST(Rights, CatalogueOrderMatchesTheLoadedFlags) {
  EXPECT_EQ(SectInvoice.Edt.index, 0);
  EXPECT_EQ(SectInvoice.SV.index, 3);
  // Indexes run on from one section to the next, 35 then 36. A right added in the middle would
  // shift all later ones away from their flags.
  EXPECT_EQ(SectMasterTables.SV.index, 35);
  EXPECT_EQ(SectProfitCost.SV.index, 36);
  EXPECT_EQ(SectDataMenu.sect, 15);
  ClearRights();
  EXPECT_FALSE(HasRight(SectOptions.SV));
  SetRight(SectOptions.SV, true);
  EXPECT_TRUE(HasRight(SectOptions.SV));
  // The index of a right is its place in CurRights, so setting SectOptions.SV must turn on flag
  // 42.
  EXPECT_TRUE(App().CurRights[42]);
  ClearRights();
}
