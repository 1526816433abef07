/*
 * Does the housekeeping of a new day: empties work tables, offers a backup, then drops unnamed
 * stock rows and cleans the item names. The stored date decides whether this runs and is written
 * last, so an exception on the way leaves the work due again.
 */
#include "maintenance/StartOfDayCleanup.h"

#include <QSqlQuery>

#include "core/AppState.h"
#include "core/Backup.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/TextUtils.h"
#include "documents/DocumentKind.h"
#include "platform/clock.h"
#include "platform/db/transaction.h"
#include "platform/ui/ui.h"

QDate ParseDayCell(const QString& text) {
  const QString t = text.trimmed();
  QDate d = QDate::fromString(t, App().ShortDateFormat);
  if (!d.isValid()) d = QDate::fromString(t.left(10), Qt::ISODate);
  return d;
}

// For example "A-1/2 5%" becomes "A_1 2 5".
QString CleanItemName(const QString& name) {
  QString n = ReplaceText(name, "'", ",");
  n = ReplaceText(n, "-", "_");
  n = ReplaceText(n, "/", " ");
  return ReplaceText(n, "%", "");
}

void StartOfDayCleanup() {
  const QDate today = Clock::today();
  // An empty or unreadable cell gives an invalid date, which never equals today, so the cleanup
  // runs.
  if (ParseDayCell(ValText(InfoValue(InfoCell::LastCleanupDate))) != today) {
    {
      // Every station's rows go; the 15-second copies of the order and
      // dummy-invoice windows stay.
      db::Transaction tx;
      for (const char* t : documents::CleanedWorkTables()) db::exec(Query::trusted(QString("DELETE FROM ") + t));
      tx.commit();
    }
    // The first transaction has ended by now, so its locks are not held while the question waits
    // for an answer.
    if (ui::MsgBox("Do you want to backup database?", ui::YesNo | ui::Question, "Database Backup") == ui::Yes)
      BackupDatabase();
    db::Transaction tx;
    db::exec({"delete from Stock where Name is null"});
    QSqlQuery items = db::exec({"SELECT Code, Name FROM Stock"});
    QSqlQuery write = db::prepare({"UPDATE Stock SET Name = ? WHERE Code = ?"});
    while (items.next()) {
      const QString name = items.value(1).toString();
      const QString clean = CleanItemName(name);
      if (clean != name) db::execPrepared(write, {clean, items.value(0)});
    }
    tx.commit();
  }
  InfoSet(InfoCell::LastCleanupDate, today.toString(App().ShortDateFormat));
}
