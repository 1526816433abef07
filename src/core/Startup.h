#pragma once
#include <QString>

// The start-up steps that need no window: the per-machine files and the
// program state read from them.
namespace startup {

// Default lines of the files written when missing.
QStringList defaultPrtSet();
QStringList defaultOpGen();

// Creates VSS and the missing files (ADM.mmc, PrtSet.mmc, OpGen.mmc,
// OpMisc.mmc), then reads the pre-login user name into the program state
// (its password is not kept). Throws std::runtime_error with the system's
// error text when a file or folder cannot be written.
void LoadMachineFiles();

// The computer's name (LocalPCName).
QString ComputerName();

// Linux form of the administrator test: SysPath can be created and written.
bool IsAdministrator();

}  // namespace startup
