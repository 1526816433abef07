#pragma once
#include <QString>

#include "platform/db/database.h"

// Where the program runs and which database it talks to.
namespace connection {

// The file system type of the mount that holds `path`, read from a mount
// table in the /proc/mounts form (the longest mount point that contains the
// path wins; "\040" and the like in mount points are decoded).
QString MountTypeFor(const QString& path, const QString& mountTable);
// Network file systems (NFS, CIFS/SMB, SSHFS and the like).
bool IsNetworkFileSystem(const QString& fsType);
// False when the program's folder is on a network file system (a Client
// station, whatever its Server box says). Reads /proc/self/mounts.
bool IsServerStation(const QString& programFolder);

// A server name as typed in the Server box: a host name, an address or a
// socket folder, optionally followed by ":port" ("[v6 address]:port" for an
// IPv6 address). Port 0 means the server's usual port.
struct ServerAddress {
  QString host;
  int port = 0;
};
ServerAddress SplitServerName(const QString& serverName);

// A server name that names this machine's own default instance (empty,
// "(local)", "." or the computer's own name, without a port) means the
// embedded database; any other name (a host, an address, "localhost", a
// socket folder, a port) means the shared PostgreSQL server there.
bool IsEmbeddedServerName(const QString& serverName, const QString& computerName);

// Whether a server host is this machine: a socket folder, "localhost", a
// loopback address, the computer's own name or one of its addresses.
bool NamesThisMachine(const QString& host, const QString& computerName);

// The station's kind at login. The station setting StationKind ("Server" or
// "Client") decides when set; otherwise the embedded database is a Server
// station, a program run from a network folder a Client, and a shared
// server the station is a Server station of only when its Server box names
// this machine. A Server station logs in as the operating-system user and
// runs the start-of-day clean-up; a Client uses the station's SQL login.
bool StationIsServer(const QString& serverName, const QString& computerName, const QString& programFolder);

// The embedded database file: <SysPath>/<catalog>.sqlite.
QString EmbeddedDatabaseFile(const QString& catalog);

// Connection parameters for a server name and catalog. The Server station
// logs in as the operating system user; a Client station with the SQL login
// of its station settings (passed through the driver, never in a string).
db::ConnectParams ParamsFor(const QString& serverName, const QString& catalog, bool serverMode,
                            const QString& computerName);

// What went wrong when the connection did not open: its text says which
// of the usual faults it is and what to check (never the password).
class NotConnected : public db::Error {
 public:
  using db::Error::Error;
};

// The reason a connection to the shared server did not open, from the
// driver's text: an unknown server name, a refused connection, a server
// that does not answer, a missing database, a missing login, a wrong or
// missing password, a login the server does not let in from here.
QString ExplainConnectError(const QString& driverText, const db::ConnectParams& params);

// Closes MainConn and opens it for these parameters. A new embedded file,
// and a database that holds no table yet, gets the program's schema.
// Throws NotConnected when the server does not answer (or the file cannot be
// opened), db::Error when preparing a new database fails.
void OpenMainConnection(const db::ConnectParams& params);

}  // namespace connection
