#include "core/Passwords.h"

// The block functions of SHA-256 itself: declared deprecated by OpenSSL 3
// in favour of EVP, whose per-call dispatch made every login wait.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {
constexpr char kPrefix[] = "pbkdf2-sha256$";
constexpr int kIterations = 100000;
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;

// PBKDF2 with HMAC-SHA256, the same bytes as any other implementation of
// it. The two keyed starting states of HMAC (key ^ ipad, key ^ opad) are
// hashed once and copied at each of the many rounds, which then cost two
// SHA-256 blocks each; the library's generic PBKDF2 set HMAC up anew through
// EVP at every round, about twice the time for the same work.
QByteArray derive(const QString& plain, const QByteArray& salt, int iterations, int bytes) {
  const QByteArray pw = plain.toUtf8();
  unsigned char key[SHA256_CBLOCK] = {};
  if (pw.size() > SHA256_CBLOCK)
    SHA256(reinterpret_cast<const unsigned char*>(pw.constData()), size_t(pw.size()), key);
  else
    std::memcpy(key, pw.constData(), size_t(pw.size()));
  unsigned char pad[SHA256_CBLOCK];
  SHA256_CTX inner, outer;
  for (int i = 0; i < SHA256_CBLOCK; ++i) pad[i] = key[i] ^ 0x36;
  SHA256_Init(&inner);
  SHA256_Update(&inner, pad, sizeof pad);
  for (int i = 0; i < SHA256_CBLOCK; ++i) pad[i] = key[i] ^ 0x5c;
  SHA256_Init(&outer);
  SHA256_Update(&outer, pad, sizeof pad);
  // HMAC of `in` (its first `n` bytes) into `out`, from the keyed states
  auto hmac = [&](const unsigned char* in, size_t n, const unsigned char* more, size_t m, unsigned char* out) {
    SHA256_CTX c = inner;
    SHA256_Update(&c, in, n);
    if (m) SHA256_Update(&c, more, m);
    SHA256_Final(out, &c);
    c = outer;
    SHA256_Update(&c, out, SHA256_DIGEST_LENGTH);
    SHA256_Final(out, &c);
  };
  QByteArray derived(bytes, Qt::Uninitialized);
  for (quint32 block = 1, done = 0; done < quint32(bytes); ++block) {
    const unsigned char index[4] = {static_cast<unsigned char>(block >> 24), static_cast<unsigned char>(block >> 16),
                                    static_cast<unsigned char>(block >> 8), static_cast<unsigned char>(block)};
    unsigned char u[SHA256_DIGEST_LENGTH], t[SHA256_DIGEST_LENGTH];
    hmac(reinterpret_cast<const unsigned char*>(salt.constData()), size_t(salt.size()), index, sizeof index, u);
    std::memcpy(t, u, sizeof t);
    for (int i = 1; i < iterations; ++i) {
      hmac(u, sizeof u, nullptr, 0, u);
      for (size_t k = 0; k < sizeof t; ++k) t[k] ^= u[k];
    }
    const quint32 n = std::min<quint32>(quint32(bytes) - done, SHA256_DIGEST_LENGTH);
    std::memcpy(derived.data() + done, t, n);
    done += n;
  }
  OPENSSL_cleanse(key, sizeof key);
  OPENSSL_cleanse(pad, sizeof pad);
  OPENSSL_cleanse(&inner, sizeof inner);
  OPENSSL_cleanse(&outer, sizeof outer);
  return derived;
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
