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
// Creates a folder with its parents. SysPath holds the database and the
// station's secrets, so when the folder is SysPath or lies inside it, SysPath
// is made (or taken back to) mode 0700 first.
bool makeDir(const QString& absolutePath);
// Makes `path` a file readable and writable by its owner only (0600): a
// missing file is created empty with that mode, so that nothing written into
// it afterwards is ever readable by others; an existing one is tightened
// by its name, never opened (so it may be a file SQLite holds open).
bool makePrivateFile(const QString& path);
// Folder for files the user opens afterwards (exports, order pages, saved
// PDF pages): the user's documents folder, or $KORVANI_DOCDIR when set.
// Created when missing.
QString documentsDir();
// Folder where the toolkit keeps its own per-user settings (the file
// dialogs' last folder and layout): "Qt/" inside SysPath.
QString toolkitSettingsDir();
// Points the toolkit's per-user settings at toolkitSettingsDir(), so that
// nothing is written into the home folder's ~/.config. Called once at
// start-up, before any dialog.
void keepToolkitSettingsInSysPath();
}  // namespace paths
