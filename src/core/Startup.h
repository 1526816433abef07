#pragma once
#include <QString>

// The start-up steps that need no window: the per-machine files and the
// program state read from them.
namespace startup {

// Default lines of the files written when missing.
QStringList defaultPrtSet();
QStringList defaultOpGen();

// Creates VSS and the missing files (ADM.mmc, PrtSet.mmc, OpGen.mmc,
// OpMisc.mmc), then reads the pre-login user and the printer codes into the
// program state. Throws std::runtime_error with the system's error text when
// a file or folder cannot be written.
void LoadMachineFiles();

// Reads lines 1 to 6 of VSS/PrtSet.mmc into the program state, a missing or
// unreadable line taking its default.
void ReadPrinterCodes();

// The computer's name (LocalPCName).
QString ComputerName();

// Linux form of the administrator test: SysPath can be created and written.
bool IsAdministrator();

}  // namespace startup
