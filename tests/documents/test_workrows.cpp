/*
 * Checks the work rows an owner keeps, using a test database: a test clears the rows, fills some
 * by plain SQL, runs a routine and reads the table back. An owner is a user number together with a
 * computer name, and a second owner's rows show that work on one leaves the other alone. Grid rows
 * are numbered from 1, and the first blank one ends the lines that are finished or read. Later
 * tests cover adding the row key to older tables, and the linework tables, which hold a row only
 * for each line present.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/DataHelpers.h"
#include "core/DatabaseUpdate.h"
#include "core/SchemaCatalog.h"
#include "documents/Money.h"
#include "documents/WorkRows.h"
#include "platform/db/dialect.h"
#include "support/TestDb.h"

using namespace gridwork;

namespace {

const Kind kOrders{"TempCO", "AutoSaveCO", true};

class GridWork : public DbTest {
 protected:
  const Owner me{3, "PC1"};
  // Returns the serials in the order SelectSql yields them, without sorting, so comparing them
  // with 1, 2, 3 and so on checks the order too.
  std::vector<qint64> serials(const Owner& o) {
    std::vector<qint64> out;
    QSqlQuery r = db::exec(Query::trusted(SelectSql(kOrders), {o.uid, o.compN}));
    while (r.next()) out.push_back(r.value(SNO).toLongLong());
    return out;
  }
  static Line line(const QString& code, double stp, double qty, double bon, double cost, double disc = 0) {
    Line l;
    l.code = code;
    l.name = "Item " + code;
    l.stp = stp;
    l.qty = qty;
    l.bon = bon;
    l.cost = cost;
    l.disc = disc;
    return l;
  }
  // Updates a row that must already be there, so ResetRows has to come first; for a missing serial
  // the UPDATE silently changes nothing. The owner is written out as 3 and PC1 and must stay equal
  // to me. Net, profit and Batch are left alone, which lets the finish test see which rows
  // FinishLines wrote.
  void setName(qint64 serial, const Line& l) {
    db::exec({"UPDATE TempCO SET code = ?, Name = ?, STP = ?, Qty = ?, Bon = ?, Cost = ?, Disc = ? "
              "WHERE UID = 3 AND compN = 'PC1' AND SNO = ?",
              {l.code, l.name, l.stp, l.qty, l.bon, l.cost, l.disc, serial}});
  }
};

}  // namespace

TEST_F(GridWork, ClearedRowsAreTheOwnersAndDeletionsFillBackToCapacity) {
  const Owner other{3, "PC2"};
  ResetRows(kOrders, other);
  ResetRows(kOrders, me);
  // A repeated reset must leave one set of rows, not a second set beside the first.
  ResetRows(kOrders, me);
  std::vector<qint64> want(kClearedRows);
  for (int i = 0; i < kClearedRows; ++i) want[size_t(i)] = i + 1;
  EXPECT_EQ(serials(me), want);
  EXPECT_EQ(RowCount(kOrders, other), kClearedRows);

  setName(1, line("A", 10, 1, 0, 5));
  setName(3, line("C", 10, 1, 0, 5));
  setName(4, line("D", 10, 1, 0, 5));
  EXPECT_TRUE(BD(kOrders, me, "a", 2));    // codes compare without regard to case
  EXPECT_FALSE(BD(kOrders, me, "A", 1));   // its own row
  // delete rows 2 and 3 by their keys
  QSqlQuery r = db::exec({"SELECT RID FROM TempCO WHERE UID = 3 AND compN = 'PC1' AND SNO IN (2, 3)"});
  std::vector<qint64> rids;
  while (r.next()) rids.push_back(r.value(0).toLongLong());
  for (qint64 rid : rids) DeleteRow(kOrders, rid);
  // Deleting 2 and 3 leaves A at 1 and D at 4. Renumbering closes the gap, so D becomes 2, and the
  // rows are made up to kClearedRows again.
  EXPECT_EQ(ReArrangeSerial(kOrders, me), 100);
  EXPECT_EQ(serials(me), want);
  EXPECT_EQ(ValText(GetValue("TempCO", "code", {"UID = 3 AND compN = 'PC1' AND SNO = 2"})), "D");
  EXPECT_EQ(RowCount(kOrders, other), kClearedRows);
}

TEST_F(GridWork, TheFinishWalkStopsAtTheFirstBlankRow) {
  ResetRows(kOrders, me);
  setName(1, line("A", 100, 2, 0, 80, 10));  // net 180, profit 90 - 80 = 10
  setName(2, line("C", 50, 0, 0, 20));       // nothing sold: profit 0, not a division by zero
  setName(4, line("B", 50, 1, 1, 20));       // below the blank row 3: not walked
  Totals t = FinishLines(kOrders, me);
  EXPECT_DOUBLE_EQ(t.net, 180);
  EXPECT_DOUBLE_EQ(t.profit, 10 + 0);
  EXPECT_EQ(ValText(GetValue("TempCO", "Batch", {"UID = 3 AND SNO = 2"})), " ");
  EXPECT_EQ(ValNum(GetValue("TempCO", "profit", {"UID = 3 AND SNO = 2"})), 0);
  // A null Net marks a row the walk did not reach; row 2, which was walked, has a profit of 0 and
  // a Batch of one space.
  EXPECT_TRUE(GetValue("TempCO", "Net", {"UID = 3 AND SNO = 3"}).isNull());
  EXPECT_TRUE(GetValue("TempCO", "Net", {"UID = 3 AND SNO = 4"}).isNull());
  EXPECT_TRUE(GetValue("TempCO", "Batch", {"UID = 3 AND SNO = 4"}).isNull());
  EXPECT_EQ(ReadLines(kOrders, me).size(), 2u);
  // the gap filled, the next finish walks on to the row below it
  setName(3, line("D", 10, 1, 0, 5));
  t = FinishLines(kOrders, me);
  EXPECT_DOUBLE_EQ(t.net, 180 + 0 + 10 + 50);
  // Profit is counted per unit, bonus units included. B brings 50 for 1 sold and 1 bonus, so 50 /
  // 2 = 25, less the cost of 20, gives 5; D gives 10 - 5 = 5.
  EXPECT_DOUBLE_EQ(t.profit, 10 + 0 + 5 + 5);
  EXPECT_EQ(ReadLines(kOrders, me).size(), 4u);
  EXPECT_DOUBLE_EQ(money::LineProfit(10, 0, 0, 0, 4), 0);
}

TEST_F(GridWork, LinesPastTheCapacityGetRowsOfTheirOwnWithABlankRowBelow) {
  // In these cases LoadLines returns lines + 1 but at least 100, and the table holds lines + 1
  // rows but at least 101: 3 lines give 100 and 101, 150 lines give 151 for both.
  struct Case {
    int lines, gridRowCount, rows;
  } cases[] = {{3, 100, 101}, {100, 101, 101}, {101, 102, 102}, {150, 151, 151}};
  for (const Case& c : cases) {
    ResetRows(kOrders, me);
    std::vector<Line> lines;
    for (int i = 0; i < c.lines; ++i) {
      lines.push_back(line(QString::number(i), 1, 1, 0, 1));
      // line() does not set net, so it is given here as price 1 times quantity 1.
      lines.back().net = 1;
    }
    EXPECT_EQ(LoadLines(kOrders, me, lines), c.gridRowCount) << c.lines;
    EXPECT_EQ(RowCount(kOrders, me), c.rows) << c.lines;
    EXPECT_EQ(ReadLines(kOrders, me).size(), size_t(c.lines));
  }
}

TEST_F(GridWork, TheTimedCopyHoldsTheOwnersLinesAndIsReadByOwner) {
  ResetRows(kOrders, me);
  setName(1, line("A", 10, 1, 0, 5));
  setName(2, line("B", 10, 2, 0, 5));
  // Finishing comes before the copy because it writes Net; the copy then carries 10 * 2 = 20 for
  // B.
  FinishLines(kOrders, me);
  AutoSaveCopy(kOrders, me, 42);
  AutoSaveCopy(kOrders, me, 42);  // each copy replaces the last
  qint64 cid = 0;
  const auto copy = ReadAutoSave(kOrders, me, &cid);
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(cid, 42);
  EXPECT_EQ(copy[1].code, "B");
  EXPECT_DOUBLE_EQ(copy[1].net, 20);
  EXPECT_TRUE(ReadAutoSave(kOrders, {me.uid, "PC2"}).empty());
  EXPECT_TRUE(ReadAutoSave(kOrders, {me.uid + 1, me.compN}).empty());  // another user of this computer
  DeleteAutoSave(kOrders, me);
  EXPECT_TRUE(ReadAutoSave(kOrders, me).empty());
}

using OldWorkTables = EmptyDbTest;

// A database made before the work rows had their key gets it, its rows
// numbered, and a second run changes nothing.
TEST_F(OldWorkTables, GetTheirRowKey) {
  for (const QString& s : db::dialect::databaseSetup()) db::exec(Query::trusted(s));
  for (const char* t : {"TempTrIn", "TempCO", "TempAcc", "TempSO"}) {
    // Passing false builds the table without its RID column, as the check after this loop
    // confirms.
    db::exec(Query::trusted(schema::CreateTableSql(*schema::FindTable(t), false)));
    db::exec(Query::trusted(QString("INSERT INTO %1 (SNO, compN) VALUES (1, 'PC1'), (2, 'PC1')").arg(t)));
  }
  EXPECT_FALSE(ColumnExists("TempCO", "RID"));
  AddWorkRowKeys();
  AddWorkRowKeys();
  for (const char* t : {"TempTrIn", "TempCO", "TempAcc", "TempSO"}) {
    EXPECT_TRUE(ColumnExists(t, "RID")) << t;
    db::exec(Query::trusted(QString("INSERT INTO %1 (SNO, compN) VALUES (3, 'PC1')").arg(t)));
    // COUNT(DISTINCT) skips nulls, so 3 means the two old rows and the new one each have their own
    // key. A maximum of 3 shows that the insert, which names no RID, carried on the numbering.
    QSqlQuery r = db::exec(Query::trusted(QString("SELECT COUNT(DISTINCT RID), MAX(RID) FROM %1").arg(t)));
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toInt(), 3) << t;
    EXPECT_EQ(r.value(1).toInt(), 3) << t;
  }
}

namespace {

// Line-strip work tables, each with the columns one of its kinds keeps.
const linework::Table kStripTables[] = {
    {"TempSR", {"code", "Name", "Batch", "Qty", "Bon", "STP", "Net"}},
    {"TempPR", {"code", "Name", "Batch", "Qty", "Bon", "TP", "PCost", "CRD"}},
    {"TempPurch", {"code", "Name", "Batch", "Qty", "Bon", "ExpDate", "Retail"}},
    {"AutoSaveInv", {"Code", "Name", "Batch", "Qty", "Bon", "URT", "Pack"}},
};

}  // namespace

TEST_F(GridWork, LineStripTablesKeepOneRowPerLineInSerialOrder) {
  db::exec({"INSERT INTO USR (UID, Name) VALUES (3, 'asad')"});  // purchases' rows name their user
  for (const linework::Table& t : kStripTables) {
    SCOPED_TRACE(t.name.toStdString());
    EXPECT_TRUE(linework::MissingColumns(t).isEmpty()) << linework::MissingColumns(t).join(",").toStdString();
    const Owner other{3, "PC2"};
    // Each strip table lists code, Name, Batch, Qty and Bon first, so one list serves them all.
    // Later columns are padded with nulls to match the column count, two of them for TempSR.
    const auto values = [&](const QString& code, int qty) {
      QVariantList v{code, "Item " + code, "B1", qty, 0};
      while (v.size() < t.columns.size()) v << QVariant();
      return v;
    };
    linework::Append(t, other, values("Z", 1));
    for (auto [code, qty] : {std::pair{"A", 1}, std::pair{"B", 2}, std::pair{"C", 3}, std::pair{"D", 4}})
      linework::Append(t, me, values(code, qty));
    linework::Replace(t, me, 2, values("B", 20));
    // The lines below move up: B becomes 1, C 2 and D 3, so the next call removes D and not C.
    linework::Remove(t, me, 1);
    linework::Remove(t, me, 3);  // D, once 4th
    const auto rows = linework::Read(t, me);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].sno, 1);
    EXPECT_EQ(rows[0].values[0].toString(), "B");
    EXPECT_EQ(rows[0].values[3].toLongLong(), 20);
    EXPECT_EQ(rows[1].sno, 2);
    EXPECT_EQ(rows[1].values[0].toString(), "C");
    // Append returns the serial it gave. B and C hold 1 and 2, so E gets 3.
    EXPECT_EQ(linework::Append(t, me, values("E", 5)), 3);
    ASSERT_TRUE(linework::ReadOne(t, me, 3));
    EXPECT_EQ(linework::ReadOne(t, me, 3)->values[0].toString(), "E");
    EXPECT_FALSE(linework::ReadOne(t, me, 4));
    linework::Clear(t, me);
    EXPECT_EQ(linework::Count(t, me), 0);
    EXPECT_EQ(linework::Count(t, other), 1);  // another computer's line is left alone
  }
  EXPECT_EQ(linework::MissingColumns({"TempSR", {"code", "Expiry"}}), QStringList{"Expiry"});
}
