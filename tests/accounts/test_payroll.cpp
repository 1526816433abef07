/*
 * Checks that the advance ledger and the month salaries are rebalanced in serial order, with a
 * null amount counted as 0.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "accounts/Payroll.h"
#include "core/DataHelpers.h"
#include "support/TestDb.h"

namespace {
void sql(const QString& text, const QVariantList& args = {}) { db::exec(Query::trusted(text, args)); }
}  // namespace

using PayrollTest = DbTest;

TEST_F(PayrollTest, StaffRunningBalances) {
  // Bal is left out and filled by the recalculation: 500, then 500 - 200 = 300, then 300 + 100 =
  // 400.
  sql("INSERT INTO Advance (EID, SNO, Credit, Debit) VALUES (1, 1, 500, 0), (1, 2, 0, 200), (1, 3, 100, NULL)");
  ReCalcAdvance(1);
  QSqlQuery a = db::exec(Query("SELECT Bal FROM Advance ORDER BY SNO"));
  for (double want : {500.0, 300.0, 400.0}) {
    ASSERT_TRUE(a.next());
    EXPECT_EQ(a.value(0).toDouble(), want);
  }
  sql("INSERT INTO Emp (EID, Name) VALUES (1, 'e')");
  // The first month leaves 1000 - 600 = 400, which the second carries as PrevT: 400 + 1000 - 0 =
  // 1400.
  sql("INSERT INTO MonthSalary (EID, SNO, Total, Paid) VALUES (1, 1, 1000, 600), (1, 2, 1000, NULL)");
  ReCalcMonthSalary(1);
  QSqlQuery m = db::exec(Query("SELECT PrevT, Paid, Bal FROM MonthSalary ORDER BY SNO"));
  ASSERT_TRUE(m.next());
  EXPECT_EQ(m.value(0).toDouble(), 0);
  EXPECT_EQ(m.value(2).toDouble(), 400);
  ASSERT_TRUE(m.next());
  EXPECT_EQ(m.value(0).toDouble(), 400);
  EXPECT_EQ(m.value(1).toDouble(), 0);
  EXPECT_EQ(m.value(2).toDouble(), 1400);
}
