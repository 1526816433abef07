#include "core/MonthWise.h"

#include <QWidget>

#include "core/ListWindow.h"
#include "core/WindowRegistry.h"
#include "platform/db/dialect.h"

namespace dialect = db::dialect;

db::Query MonthWiseQuery() {
  const QString m = dialect::month("InvM.Dat"), y = dialect::year("InvM.Dat");
  // Dialect fragments only: no value is part of the text.
  return db::Query::trusted(QStringLiteral(
             "SELECT %1 AS mont, %2 AS \"year\", SUM(Invoice.NET) AS Net, SUM(Invoice.Profit) AS Profit "
             "FROM InvM INNER JOIN Invoice ON InvM.InvNo = Invoice.Invno "
             "GROUP BY %1, %2 ORDER BY %2, %1")
      .arg(m, y));
}

bool MonthWiseAvailable() {
  return windows::has(listwindow::kName) && procedures::has(QStringLiteral("rptMonthRep"));
}

void MonthWiseReport() {
  QWidget* grid = listwindow::Show(MonthWiseQuery());
  if (!grid) return;
  // The list window turns the listed months into this computer's rows of
  // the scratch table General, which the month layout reads. A run that
  // fails has said so; no report then.
  bool done = false;
  QMetaObject::invokeMethod(grid, "YearRep", Qt::DirectConnection, Q_RETURN_ARG(bool, done));
  windows::unload(grid);
  if (done) procedures::run(QStringLiteral("rptMonthRep"));
}
