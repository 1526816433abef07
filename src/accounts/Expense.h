#pragma once
#include <QDate>
#include <QString>

#include "platform/db/sql.h"
#include "platform/report/Layout.h"

// The expense register (`Exp`) under the heads of `ExpHead`.
namespace expense {

// A head item of a box ("7      Rent"): the code is read up to the first
// blank, the name is the text after the blanks. `ok` is false when the item
// holds no whole-number code.
struct Head {
  bool ok = false;
  qint64 code = 0;
  QString name;
};
Head HeadOfItem(const QString& item);

struct Row {
  qint64 sno = 0;
  bool proposed = false;  // the number came from Clear, not from the list
  QString key;            // drawn by Clear, kept until the row is stored
  QDate date;
  Head head;
  QString details;
  double amount = 0;
  int uid = 0;
};

// The number a cleared window proposes: the highest stored plus one.
qint64 ProposedNumber();                 // throws db::Error

// Adds the expense or rewrites the one of that number; the number saved.
qint64 SaveExpense(const Row& r);          // throws db::Error
// False (nothing done) when no expense has that number.
bool DeleteExpense(qint64 sno);            // throws db::Error

// The list of the first tab: expenses dated on or after `from`, and its sum.
db::Query ExpenseList(const QDate& from);
db::Query ExpenseListSum(const QDate& from);

// The search: each ticked criterion narrows it.
struct Criteria {
  bool byDate = false;
  QDate from, to;
  bool byHead = false;
  qint64 head = 0;
  bool byUser = false;
  qint64 uid = 0;
};
db::Query BuildExpenseSql(const Criteria& c);
db::Query ExpenseSum(const Criteria& c);

// While an expense names the head, its code stays and it is not deleted.
bool HeadInUse(qint64 code);               // throws db::Error

// "Expense Report" over BuildExpenseSql, with the captions Label1 (date),
// Label2 (head) and Label3 (user) set by the caller.
report::Layout rptExp();

}  // namespace expense
