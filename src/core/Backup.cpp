/*
 * Chooses where a backup goes, gives it a name and has the database layer write it. BackupDatabase
 * runs the whole path: a folder that exists, a name from the engine tag and the time, a step past
 * names already taken, then the write and the message to the clerk. WriteBackup uses the path
 * exactly as given, so a caller that must keep older files gets it from FreeBackupFileName first.
 */
#include "core/Backup.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Login.h"
#include "core/StationSettings.h"
#include "platform/clock.h"
#include "platform/db/dialect.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "platform/db/database.h"

namespace {
// <folder>/<name>, the name made portable.
QString inFolder(const QString& folder, const QString& name) {
  QString f = folder;
  if (!f.endsWith('/')) f += '/';
  return f + PortableFileName(name);
}

// <folder>/<prefix>(dd_MMM_yyyy)H_M.bak
QString stampedName(const QString& folder, const QString& prefix, const QDateTime& at) {
  // The C locale keeps month names English on every machine. Hour and minute are not padded: 09:05
  // gives "9_5".
  return inFolder(folder, prefix + '(' + QLocale::c().toString(at.date(), "dd_MMM_yyyy") + ')' +
                              QString::number(at.time().hour()) + '_' + QString::number(at.time().minute()) +
                              ".bak");
}

// The version tag of the open database: the one the login read, else asked
// of the connection.
QString openDatabaseTag() {
  const QString& known = App().SqlVersionTag;
  return known.isEmpty() ? login::GetSQLVersion() : known;
}
}  // namespace

QString PortableFileName(QString name) {
  // Slashes are replaced too, so pass a bare name, never a path: "a/b:c" becomes "a_b_c".
  for (QChar& c : name)
    if (QStringLiteral("?*:<>|\"\\/").contains(c) || c.unicode() < 32) c = QLatin1Char('_');
  return name;
}

QString DefaultBackupFolder() { return paths::documentsDir() + QStringLiteral("Korvani Backups/"); }

QString BackupFolder() {
  const QString stored = ValText(InfoValue(InfoCell::BackupFolder)).trimmed();
  return stored.isEmpty() ? DefaultBackupFolder() : stored;
}

std::optional<QString> ReadyBackupFolder() {
  const QString folder = BackupFolder();
  // Only the default folder is created; a chosen one that is absent yields nullopt.
  if (folder == DefaultBackupFolder()) QDir().mkpath(folder);
  if (!QFileInfo(folder).isDir()) return std::nullopt;
  return folder;
}

QString BackupFileName(const QString& folder, const QString& engineTag, const QDateTime& at) {
  return stampedName(folder, QStringLiteral("Korvani_Backup_") + engineTag, at);
}

// Holds the day alone, so a second call for that day returns the same name.
QString ClosingBackupFileName(const QString& folder, const QDate& day) {
  return inFolder(folder, QStringLiteral("Korvani_Closing(") + QLocale::c().toString(day, "dd_MMM_yyyy") +
                              QStringLiteral(").bak"));
}

QString FreeFileName(const QString& first) {
  const QString stem = first.endsWith(".bak") ? first.chopped(4) : first;
  QString name = first;
  // exists() follows links and is false for a dangling one, hence the second test. With x.bak
  // taken, x_2.bak is tried next.
  for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
    name = stem + '_' + QString::number(n) + QStringLiteral(".bak");
  return name;
}

QString FreeBackupFileName(const QString& folder, const QDateTime& at) {
  return FreeFileName(BackupFileName(folder, openDatabaseTag(), at));
}

void WriteBackup(const QString& file) {
  // Named so that it lives until the backup returns.
  const db::LongAct backup;
  // A station that logs in with a password hands it to the backup program.
  const QString password =
      db::Database::params().integrated ? QString() : station::get(station::kSqlLoginPassword);
  db::dialect::backupDatabase(file, password);
}

void BackupDatabase() {
  const std::optional<QString> folder = ReadyBackupFolder();
  if (!folder) {
    ui::MsgBox("Distination Folder does not exist.", ui::Critical, "Distination");
    return;
  }
  WriteBackup(FreeBackupFileName(*folder, Clock::now()));
  ui::MsgBox("Data Backup completed successfully.", ui::Information, "Backup");
}
