#pragma once
#include <QtGlobal>

// Running balances of an employee's advances and monthly salaries, each
// walked in serial order in one transaction. Throw db::Error.
void ReCalcAdvance(qint64 eid);
void ReCalcMonthSalary(qint64 eid);
