#pragma once
#include <QDateTime>
#include <QString>

// The full backup of the program's database into the backup folder of the
// settings (Info row 8 Valu2).

// <folder>/Korvani_Backup(dd_MMM_yyyy)H_M.bak, hour and minute without
// leading zeros.
QString BackupFileName(const QString& folder, const QDateTime& at);
// The name every backup is written under: BackupFileName, or when a file of
// that name exists, the same name with _2, _3 ... before ".bak".
QString FreeBackupFileName(const QString& folder, const QDateTime& at);

// Checks the folder ("Distination Folder does not exist." when it is empty
// or missing), writes the backup under a free name (an existing file is
// never replaced) and says so. A backup that fails throws
// db::Error with the engine's message, and no success is shown.
void BackupDatabase();
