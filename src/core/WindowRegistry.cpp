#include "core/WindowRegistry.h"

#include <QHash>

namespace {
QHash<QString, WindowOpener>& table() {
  static QHash<QString, WindowOpener> t;
  return t;
}
}  // namespace

namespace windows {
void add(const QString& name, WindowOpener opener) { table().insert(name, std::move(opener)); }
bool has(const QString& name) { return table().contains(name); }
QWidget* open(const OpenRequest& r) {
  auto it = table().constFind(r.name);
  return it == table().constEnd() ? nullptr : it.value()(r);
}
void clear() { table().clear(); }
}  // namespace windows
