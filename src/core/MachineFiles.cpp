/*
 * Reads and writes small text files of lines under the system path, and codes text as Base64.
 * Files are written with CRLF line ends and read with either CRLF or LF.
 */
#include "core/MachineFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

#include "platform/paths.h"

namespace machinefiles {

namespace {
// Only the one empty piece after the final line end is dropped: "a\r\n\r\n" gives "a" and a blank
// line. An empty file gives no lines.
QStringList linesOf(QFile& f) {
  QString all = QString::fromUtf8(f.readAll());
  all.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  QStringList lines = all.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}
}  // namespace

QStringList read(const QString& relative) {
  QFile f(paths::sysFile(relative));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return linesOf(f);
}

// Unlike read, this tells a missing file, which gives no lines, from one that can't be read, which
// throws.
QStringList readThere(const QString& relative) {
  QFile f(paths::sysFile(relative));
  if (!f.exists()) return {};
  if (QFileInfo(f).isDir()) throw std::runtime_error("It is a folder.");
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(f.errorString().toStdString());
  return linesOf(f);
}

void write(const QString& relative, const QStringList& lines, bool ownerOnly) {
  const QString path = paths::sysFile(relative);
  if (!paths::makeDir(QFileInfo(path).absolutePath()))
    throw std::runtime_error(QStringLiteral("Path not found: %1").arg(path).toStdString());
  // QSaveFile replaces the target only on commit, so a failed write leaves the old file whole.
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error(f.errorString().toStdString());
  // Set before the data goes in, so the contents are not open to other users meanwhile.
  if (ownerOnly) f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QByteArray data;
  for (const QString& l : lines) data += l.toUtf8() + "\r\n";
  f.write(data);
  if (!f.commit()) throw std::runtime_error(f.errorString().toStdString());
  if (ownerOnly) QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool ensure(const QString& relative, const QStringList& defaults, bool ownerOnly) {
  if (exists(relative)) return false;
  write(relative, defaults, ownerOnly);
  return true;
}

bool exists(const QString& relative) { return QFileInfo::exists(paths::sysFile(relative)); }

// A line that counts is returned untrimmed.
QString line(const QStringList& lines, int i, const QString& def) {
  if (i < 0 || i >= lines.size() || lines[i].trimmed().isEmpty()) return def;
  return lines[i];
}

}  // namespace machinefiles

// Each UTF-16 unit gives two bytes, low byte first: "A" becomes 41 00, coded "QQA=".
QString EncodeBase64Text(const QString& text) {
  if (text.isEmpty()) return QString();
  QByteArray bytes;
  bytes.reserve(text.size() * 2);
  for (QChar c : text) {
    bytes.append(char(c.unicode() & 0xFF));
    bytes.append(char(c.unicode() >> 8));
  }
  return QString::fromLatin1(bytes.toBase64());
}

QString DecodeBase64Text(const QString& code) {
  if (code.isEmpty()) return QString();
  const QByteArray bytes = QByteArray::fromBase64(code.toLatin1());
  QString out;
  out.reserve(bytes.size() / 2);
  // An odd last byte is left out.
  for (int i = 0; i + 1 < bytes.size(); i += 2)
    out.append(QChar(ushort(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8))));
  return out;
}
