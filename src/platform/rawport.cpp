/*
 * Turns a printer port name into a device or file path and sends raw bytes to it. The name must
 * match a port pattern first; only then is the ini file asked for a path that replaces the usual
 * device. The path is looked up again for each write, so a changed setting counts from the next
 * one.
 */
#include "platform/rawport.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>

#include "platform/paths.h"

namespace rawport {
namespace {

QString settingsFile() { return paths::sysFile(QStringLiteral("VSS/Ports.ini")); }

// Trimmed and upper-cased as in usualDevice, so " lpt1 " and "LPT1" share one entry.
QString key(const QString& port) { return QStringLiteral("Ports/") + port.trimmed().toUpper(); }

QString usualDevice(const QString& port) {
  static const QRegularExpression re(QStringLiteral("^(LPT|USB)0*([1-9][0-9]*)$"));
  // Leading zeros are skipped: "usb001" captures 1 and gives /dev/usb/lp0, while "LPT0" does not
  // match and gives an empty string.
  const auto m = re.match(port.trimmed().toUpper());
  if (!m.hasMatch()) return QString();
  const int n = m.captured(2).toInt() - 1;
  return m.captured(1) == QLatin1String("LPT") ? QStringLiteral("/dev/lp%1").arg(n)
                                               : QStringLiteral("/dev/usb/lp%1").arg(n);
}

}  // namespace

QString portPath(const QString& port) {
  const QString usual = usualDevice(port);
  if (usual.isEmpty()) return QString();
  const QSettings s(settingsFile(), QSettings::IniFormat);
  const QString set = s.value(key(port)).toString().trimmed();
  return set.isEmpty() ? usual : set;
}

void setPortPath(const QString& port, const QString& path) {
  // makeDir also brings SysPath to mode 0700 before the ini file is written below it.
  paths::makeDir(QFileInfo(settingsFile()).path());
  QSettings s(settingsFile(), QSettings::IniFormat);
  if (path.trimmed().isEmpty())
    s.remove(key(port));
  else
    s.setValue(key(port), path.trimmed());
  s.sync();
}

void write(const QString& port, const QByteArray& bytes) {
  const QString path = portPath(port);
  if (path.isEmpty()) throw Error(QStringLiteral("\"%1\" is not a printer port.").arg(port));
  QFile f(path);
  // A missing device means no printer there; creating a file in /dev would
  // only hide that.
  QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered;
  if (path.startsWith(QLatin1String("/dev/"))) mode |= QIODevice::ExistingOnly;
  if (!f.open(mode))
    throw Error(QStringLiteral("The printer port %1 (%2) cannot be opened: %3").arg(port, path, f.errorString()));
  // A short count is a failure too; the port may already have taken part of the bytes.
  if (f.write(bytes) != bytes.size() || !f.flush())
    throw Error(QStringLiteral("Writing to the printer port %1 (%2) failed: %3").arg(port, path, f.errorString()));
  f.close();
}

}  // namespace rawport
