#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSqlQuery>

#include "accounts/NumberedRegister.h"
#include "platform/db/database.h"
#include "platform/ui/FlexGrid.h"
#include "support/TestDb.h"

using accounts::NumberedRegister;
using NumberedRegisterTest = DbTest;

namespace {
QString rows() {
  QSqlQuery q = db::exec(db::Query("SELECT Nbr, BSNO, Detail, Deposite, Dat FROM BStat ORDER BY Nbr, BSNO"));
  QStringList out;
  while (q.next())
    out << QStringLiteral("%1/%2 %3 %4 %5").arg(q.value(0).toInt()).arg(q.value(1).toInt())
               .arg(q.value(2).toString()).arg(q.value(3).toDouble()).arg(q.value(4).toDate().day());
  return out.join("; ");
}
}  // namespace

TEST_F(NumberedRegisterTest, AddsMissingRowsUpdatesPresentOnesWithinScope) {
  NumberedRegister bank1("BStat", "Nbr", {{"BSNO", 1}});
  NumberedRegister bank2("BStat", "Nbr", {{"BSNO", 2}});
  EXPECT_EQ(bank1.proposeNumber(), 1);

  EXPECT_TRUE(bank1.save(1, {{"Detail", "first"}, {"Deposite", 500}}, {{"Dat", QDate(2026, 1, 5)}}));
  EXPECT_EQ(bank2.proposeNumber(), 2);  // numbers run over the whole table
  // An edit writes the fields and keeps what only an added row gets.
  EXPECT_FALSE(bank1.save(1, {{"Detail", "edited"}, {"Deposite", 400}}, {{"Dat", QDate(2026, 1, 9)}}));
  // The same number in another scope is another row.
  EXPECT_TRUE(bank2.save(1, {{"Detail", "other"}, {"Deposite", 7}}, {{"Dat", QDate(2026, 1, 6)}}));
  EXPECT_EQ(rows(), "1/1 edited 400 5; 1/2 other 7 6");

  EXPECT_TRUE(bank1.exists(1));
  bank1.remove(1);
  EXPECT_FALSE(bank1.exists(1));
  EXPECT_EQ(rows(), "1/2 other 7 6");
}

TEST_F(NumberedRegisterTest, FailedSaveWritesNothing) {
  NumberedRegister banks("Bank", "BSNO");
  // A value the column cannot hold fails the statement: nothing is kept.
  EXPECT_THROW(banks.save(3, {{"NoSuchColumn", 1}}), db::Error);
  EXPECT_FALSE(banks.exists(3));
}

TEST(NumberedRegisterGrid, CopiesTheChosenRowBack) {
  FlexGrid grid;
  grid.setRows(3);
  grid.setCols(3);
  grid.setFixedRows(1);
  grid.setTextMatrix(2, 1, "7");
  grid.setTextMatrix(2, 2, "Cash Bank");
  QLineEdit code, name;
  name.setText("typed");
  accounts::CopyRowBack(&grid, 0, {1, 2}, {&code, &name});  // the heading row copies nothing
  EXPECT_EQ(name.text(), "typed");
  accounts::CopyRowBack(&grid, 2, {1, 2}, {&code, &name});
  EXPECT_EQ(code.text(), "7");
  EXPECT_EQ(name.text(), "Cash Bank");
}
