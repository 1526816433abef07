#pragma once
#include <QByteArray>
#include <QString>
#include <stdexcept>

// Printer ports for dot-matrix text. A port name of the printer options
// ("LPT1", "LPT3", "USB001") stands for a device or a file on this computer:
// the path set for it in VSS/Ports.ini under SysPath, else the port's usual
// Linux device (LPTn -> /dev/lp<n-1>, USBnnn -> /dev/usb/lp<nnn-1>).
//
//   rawport::write("LPT1", text);   // throws rawport::Error when it cannot
namespace rawport {

// what() is the message for the user, UTF-8.
struct Error : std::runtime_error {
  explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The device or file the port writes to; empty for a name that is no port.
QString portPath(const QString& port);
// Keeps the path for the port on this computer (an empty path forgets it).
void setPortPath(const QString& port, const QString& path);
// Opens the port, writes the bytes whole and closes it. A file is
// overwritten; a device path that does not exist is not created.
void write(const QString& port, const QByteArray& bytes);

}  // namespace rawport
