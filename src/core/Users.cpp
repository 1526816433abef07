/*
 * Checks and writes users, their rights and two shared passwords. FindUser identifies a user by
 * login id and password, and UserRights puts the rights of a uid into the application state.
 * Rights are one flat array in memory but one row per section in UsrRight; rightIndex translates
 * between the two for loading and saving alike. A password still stored in an older form is
 * replaced by its hash on a match, so a check can also write to the database.
 */
#include "core/Users.h"

#include <QSqlQuery>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/MachineFiles.h"
#include "core/Passwords.h"
#include "core/StationSettings.h"
#include "platform/db/transaction.h"

namespace {
// Runs during static initialization, so the default is registered before VerifyAdminPassword or
// EnsureAdminPassword asks for it.
const bool registered = [] {
  station::setDefault(station::kDefaultAdminPassword, QStringLiteral("Torvu"));
  return true;
}();

// Position in a RightsSet of a section's flag: 0 Edt, 1 Dlt, 2 Rpt, 3 SV.
int rightIndex(int sect, int flag) {
  // Sections 1 to 9 take four places each, later ones a single place for SV: section 3, flag 2 is
  // (3 - 1) * 4 + 2 = 10; section 12, flag 3 is 36 + 2 = 38. -1 means the section has no such
  // flag.
  if (sect <= 9) return (sect - 1) * 4 + flag;
  return flag == 3 ? 36 + sect - 10 : -1;
}

bool flag(const QVariant& v) { return !v.isNull() && v.isValid() && v.toInt() != 0; }


void replaceUserHash(int uid, const QString& plain) {
  db::exec({"UPDATE USR SET PW = ? WHERE UID = ?", {HashPassword(plain), uid}});
}
}  // namespace

std::optional<UserRow> FindUser(const QString& loginId, const QString& typed) {
  QSqlQuery q = db::exec({"SELECT UID, Name, PW FROM USR WHERE Name = ? ORDER BY UID", {loginId.trimmed()}});
  while (q.next()) {
    const QString stored = q.value(2).toString();
    if (!VerifyPassword(stored, typed)) continue;
    UserRow u{q.value(0).toInt(), q.value(1).toString()};
    // Done only after the match, while the plain text is at hand; later checks then take the hash.
    if (!IsPasswordHash(stored)) replaceUserHash(u.uid, typed);
    return u;
  }
  return std::nullopt;
}

RightsSet LoadRights(int uid) {
  RightsSet r{};
  try {
    QSqlQuery q = db::exec({"SELECT Sect, Edt, Dlt, Rpt, SV FROM UsrRight WHERE UID = ? ORDER BY Sect", {uid}});
    while (q.next()) {
      const int sect = q.value(0).toInt();
      if (sect < 1 || sect > kSectionCount) continue;
      for (int f = 0; f < 4; ++f) {
        const int i = rightIndex(sect, f);
        if (i >= 0) r[size_t(i)] = flag(q.value(1 + f));
      }
    }
  } catch (const db::Error&) {
    // An empty set and not r, so rows read before the error grant nothing.
    return RightsSet{};
  }
  return r;
}

void UserRights(int uid) { App().CurRights = LoadRights(uid); }

void SaveUserRights(int uid, const RightsSet& rights) {
  db::Transaction tx;
  // The old rows go in the same transaction as the new ones come, so sections do not pile up
  // twice.
  db::exec({"DELETE FROM UsrRight WHERE UID = ?", {uid}});
  QSqlQuery ins = db::prepare({"INSERT INTO UsrRight (UID, Sect, Edt, Dlt, Rpt, SV) VALUES (?, ?, ?, ?, ?, ?)"});
  for (int sect = 1; sect <= kSectionCount; ++sect) {
    QVariantList v{uid, sect};
    for (int f = 0; f < 4; ++f) {
      const int i = rightIndex(sect, f);
      v << (i >= 0 && rights[size_t(i)] ? 1 : 0);
    }
    db::execPrepared(ins, v);
  }
  tx.commit();
}

void ADDRights(int uid) {
  db::Transaction tx;
  QSqlQuery ins = db::prepare({"INSERT INTO UsrRight (UID, Sect, Edt, Dlt, Rpt, SV) VALUES (?, ?, ?, 0, 0, 0)"});
  // Edt is 1 from section 10 up, but rightIndex gives that flag no place there, so LoadRights
  // still reads no right.
  for (int sect = 1; sect <= kSectionCount; ++sect) db::execPrepared(ins, {uid, sect, sect >= 10 ? 1 : 0});
  tx.commit();
}

bool SaveUser(int uid, const QString& loginId, const QString& details, const QString& displayName,
              const QString& password) {
  db::Transaction tx;
  const bool isNew = !HasRecords({"SELECT UID FROM USR WHERE UID = ?", {uid}});
  if (isNew) {
    db::exec({"INSERT INTO USR (UID, Name, Details, Login, PW) VALUES (?, ?, ?, ?, ?)",
              {uid, loginId, details, displayName, HashPassword(password)}});
    ADDRights(uid);
  } else if (password.isEmpty()) {
    db::exec({"UPDATE USR SET Name = ?, Details = ?, Login = ? WHERE UID = ?", {loginId, details, displayName, uid}});
  } else {
    db::exec({"UPDATE USR SET Name = ?, Details = ?, Login = ?, PW = ? WHERE UID = ?",
              {loginId, details, displayName, HashPassword(password), uid}});
  }
  tx.commit();
  return isNew;
}

void DeleteUser(int uid) {
  db::Transaction tx;
  db::exec({"DELETE FROM UsrRight WHERE UID = ?", {uid}});
  db::exec({"DELETE FROM USR WHERE UID = ?", {uid}});
  tx.commit();
}

bool ChangeUserPassword(const QString& loginId, const QString& previous, const QString& newPassword) {
  QSqlQuery q = db::exec({"SELECT UID, PW FROM USR WHERE Name = ? ORDER BY UID", {loginId}});
  // Several users may share a login id; the first by UID whose password matches is changed.
  while (q.next()) {
    if (!VerifyPassword(q.value(1).toString(), previous)) continue;
    replaceUserHash(q.value(0).toInt(), newPassword);
    return true;
  }
  return false;
}

bool VerifyAdminPassword(const QString& typed) {
  const QVariant cell = InfoValue(InfoCell::AdminPassword);
  if (IsEmptyValue(cell)) return false;  // the settings could not be read
  const QString stored = ValText(cell).trimmed();
  const QString t = typed.trimmed();
  bool ok = false;
  if (stored.isEmpty())
    ok = t == station::get(station::kDefaultAdminPassword).trimmed();
  else if (IsPasswordHash(stored))
    return VerifyPassword(stored, t);
  else
    ok = DecodeBase64Text(stored).trimmed() == t;
  // Reached only with an empty or older cell; a stored hash has already returned its answer.
  if (ok) SetAdminPassword(t);
  return ok;
}

void SetAdminPassword(const QString& newPassword) {
  InfoSet(InfoCell::AdminPassword, HashPassword(newPassword.trimmed()));
}

void EnsureAdminPassword() {
  const QVariant cell = InfoValue(InfoCell::AdminPassword);
  // A cell that could not be read is left alone, so a read failure does not put the default over
  // an existing password.
  if (!IsEmptyValue(cell) && ValText(cell).trimmed().isEmpty())
    SetAdminPassword(station::get(station::kDefaultAdminPassword));
}

bool VerifyProfitPassword(const QString& typed) {
  const QVariant cell = InfoValue(InfoCell::ProfitPassword);
  if (IsEmptyValue(cell)) return false;
  const QString stored = ValText(cell);
  if (!VerifyPassword(stored, typed)) return false;
  if (!IsPasswordHash(stored))
    InfoSet(InfoCell::ProfitPassword, HashPassword(typed));
  return true;
}
