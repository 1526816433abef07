#include "core/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include "core/Schema.h"
#include "core/StationSettings.h"
#include "platform/db/dialect.h"
#include "platform/paths.h"

namespace connection {
namespace {
// Octal escapes of the mount table ("\040" is a blank).
QString decodeMountField(const QString& f) {
  QString out;
  for (int i = 0; i < f.size(); ++i) {
    if (f[i] == '\\' && i + 3 < f.size()) {
      bool ok = false;
      const int code = f.mid(i + 1, 3).toInt(&ok, 8);
      if (ok) {
        out += QChar(code);
        i += 3;
        continue;
      }
    }
    out += f[i];
  }
  return out;
}

bool contains(const QString& mountPoint, const QString& path) {
  if (mountPoint == "/") return true;
  return path == mountPoint || path.startsWith(mountPoint + '/');
}

const bool registered = [] {
  station::setDefault(station::kSqlLoginName, QStringLiteral("sa"));
  station::setDefault(station::kSqlLoginPassword, QStringLiteral("pindu"));
  return true;
}();
}  // namespace

QString MountTypeFor(const QString& path, const QString& mountTable) {
  const QString clean = QDir::cleanPath(path);
  QString bestPoint, bestType;
  for (const QString& line : mountTable.split('\n', Qt::SkipEmptyParts)) {
    const QStringList f = line.split(' ', Qt::SkipEmptyParts);
    if (f.size() < 3) continue;
    const QString point = QDir::cleanPath(decodeMountField(f[1]));
    // a later mount on the same point hides the earlier one
    if (contains(point, clean) && point.size() >= bestPoint.size()) {
      bestPoint = point;
      bestType = f[2];
    }
  }
  return bestType;
}

bool IsNetworkFileSystem(const QString& fsType) {
  static const QStringList kNetwork = {"nfs",   "nfs4",      "cifs",  "smb3",  "smbfs",  "ncpfs", "afs",
                                       "coda",  "ceph",      "9p",    "lustre", "gfs2",  "ocfs2", "davfs",
                                       "glusterfs", "orangefs", "beegfs", "gpfs"};
  const QString t = fsType.toLower();
  if (kNetwork.contains(t)) return true;
  // FUSE mounts of remote folders: fuse.sshfs, fuse.davfs2, fuse.rclone ...
  if (t.startsWith("fuse.")) {
    const QString sub = t.mid(5);
    return sub == "sshfs" || sub.startsWith("davfs") || sub == "rclone" || sub == "s3fs" ||
           sub == "glusterfs" || sub == "cephfs" || sub == "smbnetfs" || sub == "curlftpfs";
  }
  return false;
}

bool IsServerStation(const QString& programFolder) {
  QFile f(QStringLiteral("/proc/self/mounts"));
  if (!f.open(QIODevice::ReadOnly)) return true;
  const QString type = MountTypeFor(QDir(programFolder).canonicalPath().isEmpty()
                                        ? programFolder
                                        : QDir(programFolder).canonicalPath(),
                                    QString::fromLocal8Bit(f.readAll()));
  return !IsNetworkFileSystem(type);
}

bool IsEmbeddedServerName(const QString& serverName, const QString& computerName) {
  const QString s = serverName.trimmed();
  return s.isEmpty() || s == QLatin1String("(local)") || s == QLatin1String(".") ||
         s.compare(computerName.trimmed(), Qt::CaseInsensitive) == 0;
}

QString EmbeddedDatabaseFile(const QString& catalog) { return paths::sysFile(catalog + ".sqlite"); }

db::ConnectParams ParamsFor(const QString& serverName, const QString& catalog, bool serverMode,
                            const QString& computerName) {
  db::ConnectParams p;
  if (IsEmbeddedServerName(serverName, computerName)) {
    p.engine = db::Engine::SQLite;
    p.sqliteFile = EmbeddedDatabaseFile(catalog);
    return p;
  }
  p.engine = db::Engine::PostgreSQL;
  p.host = serverName.trimmed();
  p.database = catalog;
  p.integrated = serverMode;
  if (!serverMode) {
    p.user = station::get(station::kSqlLoginName);
    p.password = station::get(station::kSqlLoginPassword);
  }
  return p;
}

void OpenMainConnection(const db::ConnectParams& params) {
  db::Database::close();
  const bool newFile = params.engine == db::Engine::SQLite && !QFile::exists(params.sqliteFile);
  if (newFile) paths::makeDir(QFileInfo(params.sqliteFile).absolutePath());
  QString error;
  if (!db::Database::open(params, &error)) throw NotConnected(error);
  schema::RegisterSchemaNames();
  schema::EnsureSchema();
}

}  // namespace connection
