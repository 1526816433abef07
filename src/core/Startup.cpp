/*
 * Prepares the station's own files and the program state that depends on them. LoadMachineFiles
 * sets the system path and computer name, ensures each file with its default lines, then takes the
 * user name from the first one.
 */
#include "core/Startup.h"

#include <QHostInfo>
#include <QSysInfo>

#include "core/AppState.h"
#include "core/MachineFiles.h"
#include "core/StationSettings.h"
#include "platform/paths.h"

namespace startup {

QStringList defaultPrtSet() { return {"L", "L1", "0", "1", "0", "7", "0"}; }
QStringList defaultOpGen() { return {"Y", "N", "N", "Y", "Y", "Y", "Y", "0", "2", "N", "Y", "2", "Y"}; }

QString ComputerName() {
  // The network lookup is asked only when the system gives no name; a longer name is cut to 256
  // characters.
  QString n = QSysInfo::machineHostName();
  if (n.isEmpty()) n = QHostInfo::localHostName();
  return n.left(256);
}

bool IsAdministrator() { return paths::ensureWritable(); }

void LoadMachineFiles() {
  ProgramState& s = App();
  s.SysPath = paths::sysPath();
  s.LocalPCName = ComputerName();
  // The pre-login password is a secret: owner-only file.
  machinefiles::ensure(QStringLiteral("VSS/ADM.mmc"),
                       {QStringLiteral("Admin"), station::get(station::kPreLoginPassword)}, true);
  // Read only after ensure, so a first run finds the lines just written and starts as "Admin".
  const QStringList adm = machinefiles::read(QStringLiteral("VSS/ADM.mmc"));
  s.CurUserName = machinefiles::line(adm, 0, QStringLiteral("Admin"));
  // The printer settings of VSS/PrtSet.mmc are read by the options.
  machinefiles::ensure(QStringLiteral("VSS/PrtSet.mmc"), defaultPrtSet());
  machinefiles::ensure(QStringLiteral("VSS/OpGen.mmc"), defaultOpGen());
  machinefiles::ensure(QStringLiteral("VSS/OpMisc.mmc"), {QStringLiteral("0")});
}

}  // namespace startup
