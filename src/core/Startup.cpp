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
  QString n = QSysInfo::machineHostName();
  if (n.isEmpty()) n = QHostInfo::localHostName();
  return n.left(256);
}

bool IsAdministrator() { return paths::ensureWritable(); }

void ReadPrinterCodes() {
  const QStringList l = machinefiles::read(QStringLiteral("VSS/PrtSet.mmc"));
  const QStringList d = defaultPrtSet();
  auto boolAt = [&](int i) {
    bool ok = false;
    const int v = machinefiles::line(l, i, d[i]).trimmed().toInt(&ok);
    return ok ? v != 0 : d[i].toInt() != 0;
  };
  ProgramState& s = App();
  s.PrinterKindCode = machinefiles::line(l, 0, d[0]);
  s.DotMatrixPortCode = machinefiles::line(l, 1, d[1]);
  s.PrintRemote = boolAt(2);
  s.InvoiceStyleNo = machinefiles::line(l, 3, d[3]);
  s.DotMatrixBold = boolAt(4);
  bool ok = false;
  const int blank = machinefiles::line(l, 5, d[5]).trimmed().toInt(&ok);
  s.BlankLinesAfterInvoice = ok && blank >= 0 && blank <= 255 ? blank : d[5].toInt();
}

void LoadMachineFiles() {
  ProgramState& s = App();
  s.SysPath = paths::sysPath();
  s.LocalPCName = ComputerName();
  // The pre-login password is a secret: owner-only file.
  machinefiles::ensure(QStringLiteral("VSS/ADM.mmc"),
                       {QStringLiteral("Admin"), station::get(station::kPreLoginPassword)}, true);
  const QStringList adm = machinefiles::read(QStringLiteral("VSS/ADM.mmc"));
  s.CurUserName = machinefiles::line(adm, 0, QStringLiteral("Admin"));
  s.CurUserPW = adm.size() > 1 ? adm[1] : station::get(station::kPreLoginPassword);
  machinefiles::ensure(QStringLiteral("VSS/PrtSet.mmc"), defaultPrtSet());
  ReadPrinterCodes();
  machinefiles::ensure(QStringLiteral("VSS/OpGen.mmc"), defaultOpGen());
  machinefiles::ensure(QStringLiteral("VSS/OpMisc.mmc"), {QStringLiteral("0")});
}

}  // namespace startup
