#pragma once
#include <QString>

// One form for every stored password (users, administrator, profit
// password): PBKDF2-SHA256 with a salt of its own, written as
//   pbkdf2-sha256$<iterations>$<salt, Base64>$<key, Base64>
// A stored value without that prefix was written by an older version in
// plain text; it is still accepted (compared exactly) so that the caller can
// replace it by its hash at that successful check.
QString HashPassword(const QString& plain);
bool IsPasswordHash(const QString& stored);
// True when `typed` matches `stored`: a hash is verified, a plain value must
// be equal, character for character.
bool VerifyPassword(const QString& stored, const QString& typed);
