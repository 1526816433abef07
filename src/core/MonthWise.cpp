#include "core/MonthWise.h"

#include <QWidget>

#include "core/AppState.h"
#include "core/WindowRegistry.h"
#include "platform/db/dialect.h"

namespace dialect = db::dialect;

QString MonthWiseQuery() {
  const QString m = dialect::month("InvM.Dat"), y = dialect::year("InvM.Dat");
  return QStringLiteral(
             "SELECT %1 AS mont, %2 AS \"year\", SUM(Invoice.NET) AS Net, SUM(Invoice.Profit) AS Profit "
             "FROM InvM INNER JOIN Invoice ON InvM.InvNo = Invoice.Invno "
             "GROUP BY %1, %2 ORDER BY %2, %1")
      .arg(m, y);
}

bool MonthWiseAvailable() {
  return windows::has(QStringLiteral("frmGrid")) && procedures::has(QStringLiteral("rptMonthRep"));
}

void MonthWiseReport() {
  App().GridSql = MonthWiseQuery();
  QWidget* grid = windows::open(QStringLiteral("frmGrid"));
  if (!grid) return;
  // The list window turns the listed months into this computer's rows of
  // the scratch table General, which the month layout reads.
  QMetaObject::invokeMethod(grid, "YearRep", Qt::DirectConnection);
  windows::unload(grid);
  procedures::run(QStringLiteral("rptMonthRep"));
}
