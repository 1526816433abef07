#pragma once
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

// Menus, toolbar keys and board buttons open windows by name through this
// registry, so the core never includes the headers of later subsystems.
// Each subsystem registers its windows at start (see app/RegisterAll).
struct OpenRequest {
  QString name;       // "frmStockCard"
  int tab = -1;       // tab to select after showing, -1 leaves it
  QVariantMap args;   // anything else a window takes when opened
};

using WindowOpener = std::function<QWidget*(const OpenRequest&)>;

namespace windows {
void add(const QString& name, WindowOpener opener);
bool has(const QString& name);
// Opens (or brings forward) the window; nullptr when none is registered.
QWidget* open(const OpenRequest& request);
inline QWidget* open(const QString& name, int tab = -1) { return open(OpenRequest{name, tab, {}}); }
void clear();  // tests
}  // namespace windows
