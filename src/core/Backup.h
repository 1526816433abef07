#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

// The full backup of the program's database into the backup folder of the
// settings (Info row 8 Valu2).

// A file name that FAT, exFAT and NTFS accept, so that a backup can be copied
// to a USB stick: ? * : < > | " \ / and control characters become "_".
QString PortableFileName(QString name);
// "Korvani Backups" in the documents folder: where backups go while the
// settings name no folder.
QString DefaultBackupFolder();
// The backup folder of the settings, or the default while none is set.
QString BackupFolder();
// BackupFolder when it exists; the default one is created here on first use,
// a chosen one that has gone is not (nullopt).
std::optional<QString> ReadyBackupFolder();

// One name for the backups of the start of the day and of the backup
// window, so that a shop finds both and knows which engine restores them:
// <folder>/Korvani_Backup_<engine>(dd_MMM_yyyy)H_M.bak, `engineTag` the
// database's version tag (SQLite, PG15), hour and minute without leading
// zeros.
QString BackupFileName(const QString& folder, const QString& engineTag, const QDateTime& at);
// The name every backup is written under: BackupFileName of the open
// database, or when a file of that name exists, the same name with _2, _3
// ... before ".bak".
QString FreeBackupFileName(const QString& folder, const QDateTime& at);

// <folder>/Korvani_Closing(dd_MMM_yyyy).bak: the copy a period closing
// writes of the database on the day of the closing.
QString ClosingBackupFileName(const QString& folder, const QDate& day);
// `name` when no file has it, else the same name with _2, _3 ... before
// ".bak": a backup never replaces a file.
QString FreeFileName(const QString& name);
// Writes the backup of the open database to `file` (which must be free),
// with this station's login. Throws db::Error with the engine's message.
void WriteBackup(const QString& file);

// Checks the folder ("Distination Folder does not exist." when a chosen
// folder is missing), writes the backup under a free name (an existing file is
// never replaced) and says so. A backup that fails throws
// db::Error with the engine's message, and no success is shown.
void BackupDatabase();
