#pragma once
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "platform/db/database.h"

// A PostgreSQL server of a test's own, for what the shared test server must
// not be put through: being stopped and started, or its log read. It lives
// in a temporary folder, takes connections on its own socket folder and on
// 127.0.0.1 at a free port, and is stopped when the object goes. As a shop
// sets it up: the socket lets in every login without a password (where a
// shop has the operating-system user's own login), the network only with a
// password. The server programs are those of KORVANI_TEST_PGBIN, else the
// newest installed; as root they run as the postgres user.
namespace testsupport {

class PrivateServer {
 public:
  PrivateServer();
  ~PrivateServer();
  PrivateServer(const PrivateServer&) = delete;
  PrivateServer& operator=(const PrivateServer&) = delete;

  // Makes the cluster and starts it; false (with the reason) when it cannot.
  bool start(QString* error = nullptr);
  bool stop();
  bool restart() { return stop() && start(); }
  // As a shop's pg_hba.conf has it: the network lets in one database only
  // (the socket still every one); restarts the server to read it.
  bool letNetworkInOnlyTo(const QString& database, QString* error = nullptr);

  QString socketFolder() const;
  int port() const { return port_; }
  // The superuser, which the socket lets in.
  QString superuser() const { return superuser_; }
  // Runs statements as the superuser on one of its databases; throws
  // std::runtime_error with the server's message.
  void admin(const QStringList& statements, const QString& database = QStringLiteral("postgres")) const;
  // The logins a shop makes as the README shows: `shop` (kShopOwner), the
  // operating-system user's login on the server computer, which owns the
  // shop's databases; and `counter` (kShopClient), the Client stations'
  // login with `password`, a member of shop set to act as shop. Made once
  // for the server (later calls do nothing).
  static constexpr const char* kShopOwner = "shop";
  static constexpr const char* kShopClient = "counter";
  void makeShopLogins(const QString& password);
  // A database owned by shop with the citext extension, as the README makes
  // it (a copy of `copyOf` when given).
  void makeShopDatabase(const QString& name, const QString& copyOf = QString()) const;
  // Where a Client station logs in as counter (network: 127.0.0.1, or a
  // relay's port in front of it) with the password given to makeShopLogins.
  db::ConnectParams shopClient(const QString& database, int port) const;
  // What the server wrote into its log so far.
  QString log() const;
  // The log lines that report an error (ERROR, FATAL, PANIC).
  QStringList errorLines() const;

 private:
  bool run(const QString& program, const QStringList& args, QString* error) const;
  // The socket lets in every database; the network those named (a
  // pg_hba.conf database field).
  bool writeHba(const QString& networkDatabases, QString* error) const;
  std::unique_ptr<QTemporaryDir> dir_;
  int port_ = 0;
  QString superuser_;
  QString clientPassword_;
  bool made_ = false, running_ = false;
};

}  // namespace testsupport
