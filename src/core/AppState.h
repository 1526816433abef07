#pragma once
#include <QString>
#include <array>

// The run-wide program state: who is logged in, where, and the settings of
// the run that start-up and login fill and every other part reads. Nothing
// here is written back at exit. The connection itself is db::Database
// (MainConn). Options live in Options (core/Options.h) and nowhere else; a
// value one window hands to another is passed or returned, not left here.
struct ProgramState {
  // where and who
  QString CatalogName;        // database name
  bool ServerMode = false;    // "Server" station (program on a local disk)
  QString SqlVersionTag;      // "SQLite", "PG15": the engine in backup file names
  double AppVersionNo = 0;    // 5.2.8 -> 5.28
  QString SysPath;            // per-machine folder, ends with '/'
  // This computer's name (column CompN); never null, which would bind as
  // NULL and match no row.
  QString LocalPCName = QStringLiteral("");
  int CurUID = 0;
  QString CurUserName;
  // No password is held here: they are stored hashed, and windows check a
  // typed one against the stored hash (core/Users.h).
  std::array<bool, 43> CurRights{};

  // company header
  QString BusinessName, BusinessAddress1, BusinessAddress2, BusinessContact, OwnerName;

  // printers
  int DefPrinterSNO = 0;
  QString DefPrinterName = QStringLiteral("No printer");
  QString CurrentPrinterName;  // the printer the program prints to

  // Dates are shown in this short form inside the program; the machine's
  // own settings are left alone.
  QString ShortDateFormat = QStringLiteral("M/d/yyyy");

  // view windows
  qint64 MaxCardNo = 0;
  qint64 MaxInvNo = 0;
  int GridExitUp = 0;

  // SMS
  int SmsMode = 0;
  QString SmsUser, SmsPass, SmsKey, SmsUrl;
};

ProgramState& App();
// Back to a fresh state (tests, and a new login after a database change).
void ResetAppState();

// The program's version: major, minor, revision written as "5.28".
QString VersionText();
double VersionNumber();
