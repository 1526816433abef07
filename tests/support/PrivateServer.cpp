/*
 * Runs a throwaway PostgreSQL server in a temporary folder and prepares roles and databases on it
 * for tests. The first start creates the cluster and its access rules; later starts reuse both,
 * along with the port. Administration goes through the Unix socket as the superuser, while shop
 * clients connect over the loopback network with a password. Start the server before calling admin
 * or the makeShop methods, and create the shop logins before a shop database, which needs its
 * owner role.
 */
#include "support/PrivateServer.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {
namespace {

QString binFolder() {
  const QString given = qEnvironmentVariable("KORVANI_TEST_PGBIN");
  if (!given.isEmpty()) return given;
  QStringList versions = QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  // Compares as numbers, since as text "9" would sort after "10" and the older version would be
  // chosen.
  std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
  return versions.isEmpty() ? QString() : "/usr/lib/postgresql/" + versions.last() + "/bin";
}

bool asRoot() { return ::geteuid() == 0; }

// As root the server's files belong to the postgres user, who runs it.
void giveToServerUser(const QString& path) {
  if (!asRoot()) return;
  if (const passwd* pw = ::getpwnam("postgres")) (void)::chown(QFile::encodeName(path).constData(), pw->pw_uid, pw->pw_gid);
}

int freePort() {
  QTcpServer probe;
  // Port 0 lets the system pick an unused port. A failed listen returns 0.
  if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
  return probe.serverPort();
}

}  // namespace

PrivateServer::PrivateServer() : dir_(std::make_unique<QTemporaryDir>(QDir::tempPath() + "/korvani-pg-XXXXXX")) {
  superuser_ = asRoot() ? QStringLiteral("postgres") : qEnvironmentVariable("USER");
}

PrivateServer::~PrivateServer() {
  // The server must be down before dir_ goes and takes the data folder with it. An immediate stop
  // skips the shutdown checkpoint, which does not matter for data about to be deleted.
  if (running_) run(binFolder() + "/pg_ctl", {"-D", dir_->path() + "/data", "-m", "immediate", "-w", "stop"}, nullptr);
}

bool PrivateServer::run(const QString& program, const QStringList& args, QString* error) const {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  // PostgreSQL refuses to run as root, so the command is handed to the postgres user.
  if (asRoot())
    p.start("runuser", QStringList{"-u", "postgres", "--", program} + args);
  else
    p.start(program, args);
  // Success means a normal exit with code 0 within two minutes. Otherwise error, if given, gets
  // the output of both channels.
  const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  if (!ok && error) *error = program + ": " + QString::fromLocal8Bit(p.readAll());
  return ok;
}

QString PrivateServer::socketFolder() const { return dir_->path() + "/sock"; }

bool PrivateServer::start(QString* error) {
  if (running_) return true;
  const QString bin = binFolder(), base = dir_->path(), data = base + "/data";
  if (!dir_->isValid() || bin.isEmpty()) {
    if (error) *error = "no PostgreSQL server programs";
    return false;
  }
  // Done once per object. The temporary folder is created for its owner alone, so it is opened up
  // and handed over before initdb runs as the other user and makes the data folder inside.
  if (!made_) {
    ::chmod(QFile::encodeName(base).constData(), 0755);
    giveToServerUser(base);
    QDir().mkpath(socketFolder());
    giveToServerUser(socketFolder());
    if (!run(bin + "/initdb", {"-D", data, "-U", superuser_, "--auth=trust", "-E", "UTF8", "--locale=C.UTF-8"}, error))
      return false;
    // the socket: the operating-system user's own login; the network: a password
    if (!writeHba("all", error)) return false;
    made_ = true;
  }
  // A restart keeps the first port, so connection settings handed out earlier still fit.
  port_ = port_ ? port_ : freePort();
  // Turning off these disk guarantees gives speed at the price of crash recovery, which a
  // throwaway cluster can do without.
  const QString options = QString("-c listen_addresses='127.0.0.1' -c port=%1 -c unix_socket_directories='%2' "
                                  "-c fsync=off -c synchronous_commit=off -c full_page_writes=off")
                              .arg(port_)
                              .arg(socketFolder());
  if (!run(bin + "/pg_ctl", {"-D", data, "-l", base + "/pg.log", "-w", "-o", options, "start"}, error)) return false;
  running_ = true;
  return true;
}

bool PrivateServer::writeHba(const QString& networkDatabases, QString* error) const {
  const QString path = dir_->path() + "/data/pg_hba.conf";
  QFile hba(path);
  if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    if (error) *error = path + ": " + hba.errorString();
    return false;
  }
  hba.write(QString("local all all trust\nhost %1 all 127.0.0.1/32 scram-sha-256\nhost %1 all ::1/128 scram-sha-256\n")
                .arg(networkDatabases)
                .toUtf8());
  hba.close();
  giveToServerUser(path);
  return true;
}

// Each step runs only if the one before succeeded. start leaves the new rules alone because made_
// is already set.
bool PrivateServer::letNetworkInOnlyTo(const QString& database, QString* error) {
  return stop() && writeHba('"' + database + '"', error) && start(error);
}

bool PrivateServer::stop() {
  if (!running_) return true;
  // If pg_ctl fails, running_ stays true, so a later stop or the destructor tries again.
  running_ = !run(binFolder() + "/pg_ctl", {"-D", dir_->path() + "/data", "-m", "fast", "-w", "stop"}, nullptr);
  return !running_;
}

void PrivateServer::admin(const QStringList& statements, const QString& database) const {
  // Gives each call its own connection name, as Qt would replace an existing connection of the
  // same name.
  static int n = 0;
  const QString name = QString("kt_private_%1").arg(++n);
  QString failure;
  {
    // The inner block ends the life of the connection and its queries before removeDatabase, which
    // needs them gone. The failure text is kept outside so that the throw comes after the cleanup.
    QSqlDatabase a = QSqlDatabase::addDatabase("QPSQL", name);
    a.setHostName(socketFolder());
    a.setPort(port_);
    a.setDatabaseName(database);
    a.setUserName(superuser_);
    if (!a.open()) {
      failure = a.lastError().text();
    } else {
      // Statements go out one at a time and stop at the first failure; those already run stay in
      // effect.
      for (const QString& s : statements) {
        QSqlQuery q(a);
        if (!q.exec(s)) {
          failure = q.lastError().text();
          break;
        }
      }
      a.close();
    }
  }
  QSqlDatabase::removeDatabase(name);
  if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
}

void PrivateServer::makeShopLogins(const QString& password) {
  // A stored password means the roles exist, so later calls do nothing, even with another
  // password. It is stored only after admin returns without throwing.
  if (!clientPassword_.isEmpty()) return;
  // The client is a member of the owner role and switches to it at login, so what it creates
  // belongs to the owner.
  admin({QString("CREATE ROLE %1 LOGIN").arg(kShopOwner),
         QString("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE %3").arg(kShopClient, password, kShopOwner),
         QString("ALTER ROLE %1 SET role = '%2'").arg(kShopClient, kShopOwner)});
  clientPassword_ = password;
}

void PrivateServer::makeShopDatabase(const QString& name, const QString& copyOf) const {
  admin({QString("CREATE DATABASE %1 OWNER %2").arg(name, kShopOwner) +
         (copyOf.isEmpty() ? QString() : " TEMPLATE " + copyOf)});
  // Extensions belong to a single database, so this needs a second connection, to the new one. A
  // copy may already have it, hence IF NOT EXISTS.
  admin({"CREATE EXTENSION IF NOT EXISTS citext"}, name);
}

db::ConnectParams PrivateServer::shopClient(const QString& database, int port) const {
  db::ConnectParams p;
  p.engine = db::Engine::PostgreSQL;
  p.host = "127.0.0.1";
  p.port = port;
  p.database = database;
  p.integrated = false;
  p.user = kShopClient;
  p.password = clientPassword_;
  return p;
}

// Gives an empty text when the log cannot be opened, for instance before the first start, so
// errorLines is then empty too.
QString PrivateServer::log() const {
  QFile f(dir_->path() + "/pg.log");
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList PrivateServer::errorLines() const {
  QStringList out;
  for (const QString& line : log().split('\n'))
    if (line.contains("ERROR:") || line.contains("FATAL:") || line.contains("PANIC:")) out << line;
  return out;
}

}  // namespace testsupport
