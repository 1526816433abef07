#pragma once
#include <QString>

// Station settings that stand in for values the old program had built in
// (the Client station's SQL login, the pre-login password, the access code
// of the renumbering buttons, the first administrator password). They live in
// VSS/Station.ini under SysPath, readable by its owner only, and are never
// logged or shown.
namespace station {
QString get(const QString& key);      // the stored value, or the key's default
void set(const QString& key, const QString& value);

inline const char* const kSqlLoginName = "SqlLoginName";
inline const char* const kSqlLoginPassword = "SqlLoginPassword";
inline const char* const kPreLoginPassword = "PreLoginPassword";
inline const char* const kAccessCode = "AccessCode";
inline const char* const kDefaultAdminPassword = "DefaultAdminPassword";
// "Server" or "Client" fixes the station's kind; anything else leaves it to
// the login window (Client when its Server box names another machine).
inline const char* const kStationKind = "StationKind";
// The maker's web address shown as the third item of the Tavin menu.
inline const char* const kMakerWebAddress = "MakerWebAddress";

// Registers a key's default (each owner registers its own).
void setDefault(const QString& key, const QString& value);
}  // namespace station
