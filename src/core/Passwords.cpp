#include "core/Passwords.h"

#include <openssl/evp.h>

#include <QRandomGenerator>
#include <QStringList>
#include <stdexcept>

namespace {
constexpr char kPrefix[] = "pbkdf2-sha256$";
constexpr int kIterations = 100000;
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;

QByteArray derive(const QString& plain, const QByteArray& salt, int iterations, int bytes) {
  const QByteArray pw = plain.toUtf8();
  QByteArray key(bytes, Qt::Uninitialized);
  if (PKCS5_PBKDF2_HMAC(pw.constData(), int(pw.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                        int(salt.size()), iterations, EVP_sha256(), bytes,
                        reinterpret_cast<unsigned char*>(key.data())) != 1)
    return QByteArray();
  return key;
}

// Equal length and content, in time that does not depend on where they differ.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}
}  // namespace

QString HashPassword(const QString& plain) {
  QByteArray salt(kSaltBytes, Qt::Uninitialized);
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
  const QByteArray key = derive(plain, salt, kIterations, kKeyBytes);
  if (key.isEmpty()) throw std::runtime_error("password hashing failed");
  return QString::fromLatin1(kPrefix) + QString::number(kIterations) + '$' +
         QString::fromLatin1(salt.toBase64()) + '$' + QString::fromLatin1(key.toBase64());
}

bool IsPasswordHash(const QString& stored) { return stored.startsWith(QLatin1String(kPrefix)); }

bool VerifyPassword(const QString& stored, const QString& typed) {
  if (!IsPasswordHash(stored)) return stored == typed;
  const QStringList parts = stored.mid(int(sizeof(kPrefix)) - 1).split('$');
  if (parts.size() != 3) return false;
  bool ok = false;
  const int iterations = parts[0].toInt(&ok);
  if (!ok || iterations <= 0) return false;
  const QByteArray salt = QByteArray::fromBase64(parts[1].toLatin1());
  const QByteArray key = QByteArray::fromBase64(parts[2].toLatin1());
  if (salt.isEmpty() || key.isEmpty()) return false;
  const QByteArray derived = derive(typed, salt, iterations, int(key.size()));
  return !derived.isEmpty() && sameBytes(derived, key);
}
