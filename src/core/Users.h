#pragma once
#include <QString>
#include <array>
#include <optional>

#include "core/Rights.h"

// Users (USR), their rights (UsrRight) and the passwords of the settings
// table: the checks of the login and the writes of the users and rights
// window, callable without a window.
using RightsSet = std::array<bool, kRightCount>;

struct UserRow {
  int uid = 0;
  QString name;
};

// The user of this login id whose password matches `typed` (a hash verified,
// an older plain value compared exactly). A plain value that matched is
// replaced by its hash at once.
std::optional<UserRow> FindUser(const QString& loginId, const QString& typed);

// The rights of a user by section (the Sect value, never the row position);
// a section without a row, and a Null flag, give no right. Errors give none.
RightsSet LoadRights(int uid);
// Loads the user's rights into CurRights.
void UserRights(int uid);

// Rewrites the user's sixteen rows, sections 1 to 16, from `rights`
// (sections 10 to 16 keep only SV), in one transaction. Throws db::Error.
void SaveUserRights(int uid, const RightsSet& rights);
// The rows of a new user: no right at all.
void ADDRights(int uid);

// Adds or changes a user. An existing user keeps his password when
// `password` is empty; a new one gets the hash of what was typed (even an
// empty text) and the new-user rights. True when the user was new.
bool SaveUser(int uid, const QString& loginId, const QString& details, const QString& displayName,
              const QString& password);
void DeleteUser(int uid);
// Sets the password of the user with this login id whose stored password
// matches `previous`. False when no such user was changed.
bool ChangeUserPassword(const QString& loginId, const QString& previous, const QString& newPassword);

// Administrator password (Info row 9 Valu2). Compared trimmed. An empty cell
// stands for the station's default administrator password; an older Base64
// value is accepted once and replaced by its hash.
bool VerifyAdminPassword(const QString& typed);
void SetAdminPassword(const QString& newPassword);
// Stores the hashed default when the cell is empty.
void EnsureAdminPassword();

// Profit password (Info row 23 Vallu), compared exactly; an older plain
// value is accepted once and replaced by its hash.
bool VerifyProfitPassword(const QString& typed);
