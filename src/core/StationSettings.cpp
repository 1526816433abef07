#include "core/StationSettings.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSettings>

#include "platform/paths.h"

namespace station {
namespace {
QHash<QString, QString>& defaults() {
  static QHash<QString, QString> d{{kPreLoginPassword, QStringLiteral("7351")},
                                   {kAccessCode, QStringLiteral("586")}};
  return d;
}
QString filePath() { return paths::sysFile(QStringLiteral("VSS/Station.ini")); }
}  // namespace

void setDefault(const QString& key, const QString& value) { defaults().insert(key, value); }

QString get(const QString& key) {
  QSettings s(filePath(), QSettings::IniFormat);
  return s.value(key, defaults().value(key)).toString();
}

void set(const QString& key, const QString& value) {
  paths::makeDir(paths::sysFile(QStringLiteral("VSS")));
  // The file exists with mode 0600 before its first byte is written: the
  // save keeps the mode of the file it replaces.
  paths::makePrivateFile(filePath());
  {
    QSettings s(filePath(), QSettings::IniFormat);
    s.setValue(key, value);
    s.sync();
  }
  QFile::setPermissions(filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
}  // namespace station
