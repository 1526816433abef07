#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class QWidget;

// Menus, toolbar keys and board buttons open windows by name through this
// registry, so the core never includes the headers of later subsystems.
// Each subsystem registers its windows at start (see app/RegisterAll).
//
// A window registered here sets its objectName() to its registered name, so
// that it can be found and unloaded by name (CloseAllForms, the rule that the
// sale window and the customer voucher window are never open together).
struct OpenRequest {
  QString name;       // "frmStockCard"
  int tab = -1;       // tab to select after showing, -1 leaves it
  QVariantMap args;   // anything else a window takes when opened
};

// Keys of OpenRequest::args the main window's commands pass:
//   "front" (bool, default true): bring the window in front after showing;
//   "tabClick" (bool): after setting the tab, run the window's tab handler
//                      with the previous tab 0;
//   "modal" (bool): show as a modal dialog.
// The list window takes its query under a key of its own (core/ListWindow.h).
using WindowOpener = std::function<QWidget*(const OpenRequest&)>;

namespace windows {
void add(const QString& name, WindowOpener opener);
bool has(const QString& name);
// Every registered name, sorted.
QStringList names();
// Opens (or brings forward) the window; nullptr when none is registered.
// Opening the sale window first unloads the customer voucher window, and the
// other way round: the two are never open together.
QWidget* open(const OpenRequest& request);
inline QWidget* open(const QString& name, int tab = -1) { return open(OpenRequest{name, tab, {}}); }
// The loaded window of that name (shown or hidden), or nullptr.
QWidget* find(const QString& name);
// Unloads the window: closes it (the window may refuse) and destroys it.
// True when it is gone.
bool unload(QWidget* w);
bool unload(const QString& name);
void clear();  // tests
}  // namespace windows

// Named procedures of other subsystems that a menu item runs (the default
// printer switch, the database update...). Like windows, a menu item whose
// procedure is not registered stays disabled.
//
// Some procedures work on the window that runs them (a window's theme
// loader, its background picture): they are added in the form that takes the
// calling window, and the window passes itself. Run without a caller, they
// get nullptr.
namespace procedures {
void add(const QString& name, std::function<void()> fn);
void add(const QString& name, std::function<void(QWidget* caller)> fn);
bool has(const QString& name);
// Runs it; false when none is registered.
bool run(const QString& name);
bool run(const QString& name, QWidget* caller);
void clear();  // tests
}  // namespace procedures
