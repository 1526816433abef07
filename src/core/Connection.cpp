/*
 * Decides whether a station is a Server or a Client, turns the typed server name into connection
 * parameters and opens the main connection with them. SplitServerName separates host and port
 * first; the embedded test and ParamsFor both build on its result, so they agree on what a name
 * means. StationIsServer combines the station setting, the mount table and the machine's own
 * addresses, and its answer is of the kind ParamsFor takes as serverMode. A failed open leaves
 * OpenMainConnection as NotConnected, with the driver's text turned into advice by
 * ExplainConnectError.
 */
#include "core/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QRegularExpression>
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
    // An escape is a backslash and three octal digits: "\040" is read as 32, a blank, and i then
    // skips the digits. A backslash without such a number after it is kept as it stands.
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

// The slash is added before comparing so that "/mnt/shop" does not hold "/mnt/shop2". The root
// needs its own case, since "/" with another slash would match no clean path.
bool contains(const QString& mountPoint, const QString& path) {
  if (mountPoint == "/") return true;
  return path == mountPoint || path.startsWith(mountPoint + '/');
}

// The lambda runs during static initialization for its side effect, so both defaults are
// registered before ParamsFor asks for the login settings.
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
    // The fields used are the second, the mount point, and the third, the file system type; a
    // shorter line is skipped. With "/" as ext4 and "/mnt/shop" as cifs, the path "/mnt/shop/bin"
    // gives cifs. The result is empty when no mount holds the path.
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

// An empty or unlisted type counts as local, so a further network file system has to be added here
// before its stations are taken for Clients.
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
  // Without a readable mount table the folder counts as local.
  if (!f.open(QIODevice::ReadOnly)) return true;
  // Symbolic links are resolved first, so that a local link to a network folder is judged by its
  // target. canonicalPath is empty for a folder that does not exist; the path is then used as
  // given.
  const QString type = MountTypeFor(QDir(programFolder).canonicalPath().isEmpty()
                                        ? programFolder
                                        : QDir(programFolder).canonicalPath(),
                                    QString::fromLocal8Bit(f.readAll()));
  return !IsNetworkFileSystem(type);
}

ServerAddress SplitServerName(const QString& serverName) {
  const QString s = serverName.trimmed();
  auto portOf = [](const QString& text) {
    bool ok = false;
    const int port = text.toInt(&ok);
    // 0 stands for "no valid port", which lets the callers test the result as a condition. The
    // first character must be a digit because toInt would also take a sign, as in "+5432".
    return ok && !text.isEmpty() && text[0].isDigit() && port > 0 && port <= 65535 ? port : 0;
  };
  // "[::1]:5433" gives host "::1" and port 5433, and "[::1]" gives port 0. With anything else
  // after the bracket the whole text stays the host.
  if (s.startsWith('[')) {
    const int close = s.indexOf(']');
    if (close > 0) {
      const QString rest = s.mid(close + 1);
      if (rest.isEmpty()) return {s.mid(1, close - 1), 0};
      if (rest.startsWith(':') && portOf(rest.mid(1))) return {s.mid(1, close - 1), portOf(rest.mid(1))};
    }
    return {s, 0};
  }
  // one colon: host and port; several: an IPv6 address of its own
  const int colon = s.indexOf(':');
  // "shop:5433" is split, while ":5433" and "shop:abc" stay whole as the host with port 0.
  if (colon > 0 && colon == s.lastIndexOf(':')) {
    const int port = portOf(s.mid(colon + 1));
    if (port) return {s.left(colon).trimmed(), port};
  }
  return {s, 0};
}

bool IsEmbeddedServerName(const QString& serverName, const QString& computerName) {
  const ServerAddress a = SplitServerName(serverName);
  // A port always means the shared server, even after this computer's own name.
  if (a.port) return false;
  const QString& s = a.host;
  return s.isEmpty() || s == QLatin1String("(local)") || s == QLatin1String(".") ||
         s.compare(computerName.trimmed(), Qt::CaseInsensitive) == 0;
}

bool NamesThisMachine(const QString& host, const QString& computerName) {
  const QString h = host.trimmed();
  if (h.startsWith('/') || h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
      h.compare(computerName.trimmed(), Qt::CaseInsensitive) == 0)
    return true;
  // Only a literal address passes here; no name is looked up, so another host name of this machine
  // gives false.
  const QHostAddress address(h);
  if (address.isNull()) return false;
  if (address.isLoopback()) return true;
  // The tolerant comparison also matches an IPv4 address with its IPv6-mapped form.
  for (const QHostAddress& own : QNetworkInterface::allAddresses())
    if (own.isEqual(address, QHostAddress::TolerantConversion)) return true;
  return false;
}

bool StationIsServer(const QString& serverName, const QString& computerName, const QString& programFolder) {
  // The setting wins over everything below it; a text other than the two kinds counts as unset.
  // The embedded test comes before the folder test, so a station with the embedded database is a
  // Server even when the program runs from a network folder.
  const QString kind = station::get(station::kStationKind).trimmed();
  if (kind.compare(QLatin1String("Server"), Qt::CaseInsensitive) == 0) return true;
  if (kind.compare(QLatin1String("Client"), Qt::CaseInsensitive) == 0) return false;
  if (IsEmbeddedServerName(serverName, computerName)) return true;
  if (!IsServerStation(programFolder)) return false;
  return NamesThisMachine(SplitServerName(serverName).host, computerName);
}

QString EmbeddedDatabaseFile(const QString& catalog) { return paths::sysFile(catalog + ".sqlite"); }

db::ConnectParams ParamsFor(const QString& serverName, const QString& catalog, bool serverMode,
                            const QString& computerName) {
  db::ConnectParams p;
  // The embedded database takes only a file: serverMode and the login settings play no part.
  if (IsEmbeddedServerName(serverName, computerName)) {
    p.engine = db::Engine::SQLite;
    p.sqliteFile = EmbeddedDatabaseFile(catalog);
    return p;
  }
  p.engine = db::Engine::PostgreSQL;
  const ServerAddress a = SplitServerName(serverName);
  p.host = a.host;
  p.port = a.port;
  p.database = catalog;
  // A Server station leaves user and password empty and relies on the integrated login.
  p.integrated = serverMode;
  if (!serverMode) {
    p.user = station::get(station::kSqlLoginName);
    p.password = station::get(station::kSqlLoginPassword);
  }
  return p;
}

// The cases are told apart by the English wording of the PostgreSQL client library and server; a
// text that matches none of them reaches the general message at the end, which quotes it.
QString ExplainConnectError(const QString& driverText, const db::ConnectParams& p) {
  if (p.engine != db::Engine::PostgreSQL) return driverText;
  const QString server = p.host.isEmpty() ? QStringLiteral("localhost") : p.host;
  const QString port = p.port > 0 ? QString::number(p.port) : QStringLiteral("5432");
  // Gives the name captured from the driver's text, or an empty string without a match, so each
  // condition below both recognizes the fault and gets the name to show.
  auto quoted = [&driverText](const char* pattern) {
    const QRegularExpressionMatch m = QRegularExpression(QString::fromLatin1(pattern)).match(driverText);
    return m.hasMatch() ? m.captured(1) : QString();
  };
  const bool socket = server.startsWith('/');
  const QString settings = QStringLiteral("this station's settings (VSS/Station.ini in the settings folder)");
  if (driverText.contains(QLatin1String("could not translate host name")))
    return QStringLiteral("The server name \"%1\" is not known on the network. Check the name in the Server box "
                          "(double-click the box to change it), or type the server computer's address.")
        .arg(server);
  // A missing socket file means that no server listens in that folder, so this text counts as a
  // refusal only when the host is a folder.
  if (driverText.contains(QLatin1String("Connection refused")) ||
      (socket && driverText.contains(QLatin1String("No such file or directory"))))
    return socket ? QStringLiteral("No database server answers in the folder \"%1\" (port %2). Check that "
                                   "PostgreSQL is running on this computer and that the folder and port are right.")
                        .arg(server, port)
                  : QStringLiteral("The server computer \"%1\" refused the connection on port %2. Check that "
                                   "PostgreSQL is running there, that its listen_addresses lets in the network and "
                                   "that the port is right (type it as name:port in the Server box).")
                        .arg(server, port);
  if (driverText.contains(QLatin1String("timeout expired")) || driverText.contains(QLatin1String("No route to host")) ||
      driverText.contains(QLatin1String("Network is unreachable")))
    return QStringLiteral("The server computer \"%1\" does not answer. Check that it is on, that this computer "
                          "reaches it on the network and that no firewall closes port %2.")
        .arg(server, port);
  if (const QString db = quoted("database \"([^\"]*)\" does not exist"); !db.isEmpty())
    return QStringLiteral("The server \"%1\" has no database \"%2\". Create it there (see \"Several "
                          "stations\" in the README), or check the database name the login window shows.")
        .arg(server, db);
  if (const QString role = quoted("role \"([^\"]*)\" does not exist"); !role.isEmpty())
    return p.integrated
               ? QStringLiteral("The server \"%1\" has no login \"%2\" for this computer's user. Create that "
                                "login (role) on the server, or make this station a Client (StationKind=Client in "
                                "%3) that logs in with SqlLoginName and SqlLoginPassword.")
                     .arg(server, role, settings)
               : QStringLiteral("The server \"%1\" has no login \"%2\". Create that login (role) on the server, "
                                "or set SqlLoginName in %3 to a login it has.")
                     .arg(server, role, settings);
  if (const QString user = quoted("password authentication failed for user \"([^\"]*)\""); !user.isEmpty())
    return QStringLiteral("The server \"%1\" refused the password of the login \"%2\". Check SqlLoginPassword "
                          "in %3, and that the login exists on the server.")
        .arg(server, user, settings);
  if (driverText.contains(QLatin1String("no password supplied")))
    return QStringLiteral("The server \"%1\" asks for a password, and this Server station logs in without one. "
                          "Make this station a Client (StationKind=Client in %2) with SqlLoginName and "
                          "SqlLoginPassword, or let the server take this computer's user over its socket.")
        .arg(server, settings);
  if (driverText.contains(QLatin1String("no pg_hba.conf entry")))
    return QStringLiteral("The server \"%1\" does not let this computer in to the database \"%2\": that "
                          "database may be missing there, or not allowed for this computer. Check the database "
                          "name the login window shows after \"Database : \"; on the server, check that the "
                          "database exists and that pg_hba.conf has a line for it and for this computer's network "
                          "(see \"Several stations\" in the README), then reload the server.")
        .arg(server, p.database);
  // Both values go into one arg call, so a "%2" inside the server name is not taken for a
  // placeholder.
  return QStringLiteral("The database server \"%1\" could not be reached (%2).").arg(server, driverText.trimmed());
}

void OpenMainConnection(const db::ConnectParams& params) {
  // The old connection goes first, so after a failed open the program is not left working on the
  // previous database.
  db::Database::close();
  // Opening an SQLite file creates the file but not its folder, so the folder is made beforehand.
  const bool newFile = params.engine == db::Engine::SQLite && !QFile::exists(params.sqliteFile);
  if (newFile) paths::makeDir(QFileInfo(params.sqliteFile).absolutePath());
  QString error;
  if (!db::Database::open(params, &error)) throw NotConnected(ExplainConnectError(error, params));
  // Reached only with an open connection, and for every database, not just a new file: one on the
  // PostgreSQL server can be without tables too.
  schema::RegisterSchemaNames();
  schema::EnsureSchema();
}

}  // namespace connection
