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
// "Server" when the program's folder lies on a local disk, "Client" when it
// is on a network file system. Reads /proc/self/mounts.
bool IsServerStation(const QString& programFolder);

// A server name that names this machine's own default instance (empty,
// "(local)", "." or the computer's own name) means the embedded database;
// any other name (a host, an address, "localhost", a socket folder) means
// the shared PostgreSQL server there.
bool IsEmbeddedServerName(const QString& serverName, const QString& computerName);

// The embedded database file: <SysPath>/<catalog>.sqlite.
QString EmbeddedDatabaseFile(const QString& catalog);

// Connection parameters for a server name and catalog. The Server station
// logs in as the operating system user; a Client station with the SQL login
// of its station settings (passed through the driver, never in a string).
db::ConnectParams ParamsFor(const QString& serverName, const QString& catalog, bool serverMode,
                            const QString& computerName);

// What went wrong when the connection did not open.
class NotConnected : public db::Error {
 public:
  using db::Error::Error;
};

// Closes MainConn and opens it for these parameters. A new embedded file,
// and a database that holds no table yet, gets the program's schema.
// Throws NotConnected when the server does not answer (or the file cannot be
// opened), db::Error when preparing a new database fails.
void OpenMainConnection(const db::ConnectParams& params);

}  // namespace connection
