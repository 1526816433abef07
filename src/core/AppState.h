#pragma once
#include <QString>
#include <array>

// The run-wide program state: copies of settings and values of the run that
// start-up, login and a few windows fill and every other part reads. Nothing
// here is written back at exit. The connection itself is db::Database
// (MainConn).
struct ProgramState {
  // where and who
  QString CatalogName;        // database name
  bool ServerMode = false;    // "Server" station (program on a local disk)
  QString SqlVersionTag;      // "SQL?" and the like, for backup file names
  double AppVersionNo = 0;    // 5.2.8 -> 5.28
  QString SysPath;            // per-machine folder, ends with '/'
  // This computer's name (column CompN); never null, which would bind as
  // NULL and match no row.
  QString LocalPCName = QStringLiteral("");
  int CurUID = 0;
  QString CurUserName;
  QString CurUserPW;
  // The administrator password is not held here: it is stored hashed, and
  // windows check a typed one with VerifyAdminPassword (core/Users.h).
  std::array<bool, 43> CurRights{};

  // company header
  QString BusinessName, BusinessAddress1, BusinessAddress2, BusinessContact, OwnerName;

  // printers
  int DefPrinterSNO = 0;
  QString DefPrinterName = QStringLiteral("No printer");
  QString CurrentPrinterName;  // the printer the program prints to
  QString PrinterKindCode = QStringLiteral("L");
  QString DotMatrixPortCode = QStringLiteral("L1");
  bool PrintRemote = false;
  QString InvoiceStyleNo = QStringLiteral("1");
  bool DotMatrixBold = false;
  int BlankLinesAfterInvoice = 7;

  // options copied into state
  int AllowBonusNoQty = 0;
  float FilerTaxRate = 0;
  float NonFilerTaxRate = 0;
  int DecLen = 2;                          // decimals of amounts in the entry windows
  QString DecFmt = QStringLiteral("0.00");
  int BackTileNo = 0;
  bool BatchMode = false;
  // Dates are shown in this short form inside the program; the machine's
  // own settings are left alone.
  QString ShortDateFormat = QStringLiteral("M/d/yyyy");

  // list window and view windows
  QString GridSql;
  qint64 MaxCardNo = 0;
  qint64 MaxInvNo = 0;
  int GridExitUp = 0;
  // The stock card's report size chosen in frmRepStyle: 0 full page,
  // 1 thermal, 9 closed without a choice. Kept for the rest of the run.
  int RepStyle = 0;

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
