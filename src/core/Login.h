#pragma once
#include <QString>
#include <functional>

// The database steps of the login that need no window.
namespace login {

// The number at the start of a text, as the version stamp is read ("5.28"
// -> 5.28, "" or "x" -> 0).
double LeadingNumber(const QString& text);
// The version stamp of the database (Info row 19 Valu2, Base64 of its text);
// 0 when empty or unreadable.
double ReadVersionStamp();
// True when the database was stamped by a newer program.
bool IsNewerStamp();
// Stamps the database with this program's version.
void WriteVersionStamp();

// Brings three old column names up to date.
void RenameOldColumns();
// The engine's tag for backup file names: "SQLite", or "PG15" and the like.
QString GetSQLVersion();

// Adds the settings rows the login keeps: 16 (day of the last clean-up) and
// 18 (signature picture) when missing.
void EnsureLoginInfoRows();

// The start-of-day clean-up belongs to data maintenance, which registers it
// here; the login runs it on the Server station.
void setStartOfDayCleanup(std::function<void()> step);
void RunStartOfDayCleanup();

}  // namespace login
