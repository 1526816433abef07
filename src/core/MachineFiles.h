#pragma once
#include <QString>
#include <QStringList>

// The per-machine text files under SysPath: one value a line, CR LF, UTF-8,
// written whole and read from the start.
namespace machinefiles {

// Lines of the file; an empty list when it is missing or unreadable.
QStringList read(const QString& relative);
// Lines of the file; an empty list when it is missing. Throws
// std::runtime_error with the system's error text when it is there and
// cannot be read.
QStringList readThere(const QString& relative);
// Writes the file whole, creating its folder. `ownerOnly` makes it readable
// by its owner alone (files holding a secret). Throws std::runtime_error with
// the system's error text on failure.
void write(const QString& relative, const QStringList& lines, bool ownerOnly = false);
// Writes `defaults` when the file is missing; true when it was written.
bool ensure(const QString& relative, const QStringList& defaults, bool ownerOnly = false);
bool exists(const QString& relative);
// Line i (0-based) or the default when missing or blank.
QString line(const QStringList& lines, int i, const QString& def);

}  // namespace machinefiles

// Base64 of the UTF-16LE bytes of a text: the form of the version stamp and
// the administrator password in the settings table.
QString EncodeBase64Text(const QString& text);
QString DecodeBase64Text(const QString& code);
