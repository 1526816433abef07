#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>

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

bool ensureWritable(QString* error) {
  const QString p = sysPath();
  if (!QDir().mkpath(p)) {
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
  QString d = qEnvironmentVariable("KORVANI_DOCDIR");
  if (d.isEmpty()) d = sysPath() + "Documents";
  QDir().mkpath(d);
  return QDir::cleanPath(d) + '/';
}

}  // namespace paths
