#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace paths {

QString sysPath() {
  QString p = qEnvironmentVariable("KORVANI_SYSPATH");
  if (p.isEmpty()) {
    p = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (p.isEmpty()) p = QDir::homePath() + "/.local/share";
    p += "/Korvani";
  }
  p = QDir::cleanPath(p);
  if (!p.endsWith('/')) p += '/';
  return p;
}

QString sysFile(const QString& relative) { return sysPath() + relative; }

QString programDir() { return sysPath(); }

QString toolkitSettingsDir() { return sysPath() + QStringLiteral("Qt/"); }

void keepToolkitSettingsInSysPath() {
  const QString dir = toolkitSettingsDir();
  for (QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(f, QSettings::UserScope, dir);
}

bool makeDir(const QString& absolutePath) {
  const QString sys = QDir::cleanPath(sysPath());
  const QString target = QDir::cleanPath(absolutePath);
  if (target == sys || target.startsWith(sys + '/')) {
    if (!QDir().mkpath(QFileInfo(sys).absolutePath())) return false;
    const QByteArray native = QFile::encodeName(sys);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (::stat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    if ((st.st_mode & 07777) != 0700 && st.st_uid == ::geteuid()) ::chmod(native.constData(), 0700);
  }
  return QDir().mkpath(target);
}

bool makePrivateFile(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  // Only a file made here is opened: closing a descriptor of a file that
  // this process also holds elsewhere (the database, which SQLite keeps
  // open and locked) drops every lock the process has on it.
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
  }
  if (errno != EEXIST) return false;
  struct stat st {};
  if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return (st.st_mode & 07777) == 0600 || ::chmod(native.constData(), 0600) == 0;
}

bool ensureWritable(QString* error) {
  const QString p = sysPath();
  if (!makeDir(p)) {
    if (error) *error = QStringLiteral("Cannot create %1").arg(p);
    return false;
  }
  QTemporaryFile probe(p + ".probe-XXXXXX");
  if (!probe.open()) {
    if (error) *error = probe.errorString();
    return false;
  }
  return true;
}

QString documentsDir() {
  // The user's own documents folder (~/Documents), where a desktop user
  // looks for what a program wrote; $KORVANI_DOCDIR overrides it.
  QString d = qEnvironmentVariable("KORVANI_DOCDIR");
  if (d.isEmpty()) d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (d.isEmpty()) d = QDir::homePath() + "/Documents";
  QDir().mkpath(d);
  return QDir::cleanPath(d) + '/';
}

}  // namespace paths
