#pragma once
#include <QString>

// Where the per-machine files live. SysPath stands for the folder that held
// the station settings on the old platform: $KORVANI_SYSPATH when set, else
// the per-user data folder. It always ends with '/', and relative names use
// '/' ("VSS/PrtSet.mmc").
namespace paths {
QString sysPath();
// Absolute path of a name relative to SysPath.
QString sysFile(const QString& relative);
// Folder of the files that lived beside the program. The program folder is
// not writable by users on Linux, so these live in SysPath too.
QString programDir();
// Create SysPath and check that a file can be written there.
bool ensureWritable(QString* error = nullptr);
// Folder for files the user opens afterwards (exports, order pages).
QString documentsDir();
}  // namespace paths
