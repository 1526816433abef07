#pragma once
#include <QString>

namespace options {

// Makes a printer this computer's default printer: runs `lpoptions -d NAME`
// through the options' replaceable command runner (options::SetCommandRunner),
// the name one argument, never a shell string. Shows nothing; true when it
// succeeded. An empty name runs nothing. options::SetDefaultPrinter is the
// options window's form of it, which shows the result.
bool SetDefPrinter(const QString& name);

}  // namespace options
