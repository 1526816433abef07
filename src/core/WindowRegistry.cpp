#include "core/WindowRegistry.h"

#include <QApplication>
#include <QHash>
#include <QMdiSubWindow>
#include <QWidget>

namespace {
QHash<QString, WindowOpener>& table() {
  static QHash<QString, WindowOpener> t;
  return t;
}
QHash<QString, std::function<void(QWidget*)>>& procs() {
  static QHash<QString, std::function<void(QWidget*)>> t;
  return t;
}

// Windows that are never open together: opening the first unloads the second.
struct Exclusion {
  const char* opening;
  const char* unloads;
};
constexpr Exclusion kNeverTogether[] = {{"frmInv", "frmCustAcc"}, {"frmCustAcc", "frmInv"}};

QMdiSubWindow* subWindowOf(QWidget* w) {
  return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
}
}  // namespace

namespace windows {
void add(const QString& name, WindowOpener opener) { table().insert(name, std::move(opener)); }
bool has(const QString& name) { return table().contains(name); }

QStringList names() {
  QStringList out = table().keys();
  out.sort();
  return out;
}

QWidget* open(const OpenRequest& r) {
  auto it = table().constFind(r.name);
  if (it == table().constEnd()) return nullptr;
  for (const Exclusion& e : kNeverTogether)
    if (r.name == QLatin1String(e.opening)) unload(QString::fromLatin1(e.unloads));
  return it.value()(r);
}

QWidget* find(const QString& name) {
  if (name.isEmpty()) return nullptr;
  for (QWidget* w : QApplication::allWidgets())
    if (w->objectName() == name && (w->isWindow() || subWindowOf(w))) return w;
  return nullptr;
}

bool unload(QWidget* w) {
  if (!w) return true;
  QMdiSubWindow* sub = subWindowOf(w);
  const bool closed = sub ? sub->close() : w->close();
  if (!closed) return false;
  // Unloading takes the window out of every lookup at once, so the next open
  // builds it afresh; the object itself goes when control is back in the
  // event loop, as the caller may be one of its own handlers.
  w->setObjectName(QString());
  w->hide();
  if (sub) sub->deleteLater();
  else w->deleteLater();
  return true;
}

bool unload(const QString& name) {
  while (QWidget* w = find(name))
    if (!unload(w)) return false;
  return true;
}

void clear() { table().clear(); }
}  // namespace windows

namespace procedures {
void add(const QString& name, std::function<void()> fn) {
  procs().insert(name, [fn = std::move(fn)](QWidget*) { fn(); });
}
void add(const QString& name, std::function<void(QWidget*)> fn) { procs().insert(name, std::move(fn)); }
bool has(const QString& name) { return procs().contains(name); }
bool run(const QString& name) { return run(name, nullptr); }
bool run(const QString& name, QWidget* caller) {
  auto it = procs().constFind(name);
  if (it == procs().constEnd()) return false;
  // a copy: the procedure may register or clear procedures while it runs
  const std::function<void(QWidget*)> fn = it.value();
  fn(caller);
  return true;
}
void clear() { procs().clear(); }
}  // namespace procedures
