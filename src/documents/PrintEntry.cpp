/*
 * Keeps one process-wide table from name to print callback, filled by registration and consulted
 * at the moment a document is to be printed.
 */
#include "documents/PrintEntry.h"

#include <QHash>

namespace documents {
namespace {
// The table is built on first use, so a registration made during static initialization of another
// source file finds it ready.
QHash<QString, PrintEntry>& entries() {
  static QHash<QString, PrintEntry> e;
  return e;
}
}  // namespace

void RegisterPrintEntry(const QString& name, PrintEntry entry) { entries().insert(name, std::move(entry)); }

bool HasPrintEntry(const QString& name) { return entries().contains(name); }

bool RunPrintEntry(const QString& name, const PrintCall& call) {
  auto it = entries().constFind(name);
  if (it == entries().constEnd() || !it.value()) return false;
  return it.value()(call);
}

bool PrintDocument(Kind kind, const PrintCall& call) {
  return RunPrintEntry(QString::fromLatin1(Describe(kind).printLayout), call);
}

void ClearPrintEntries() { entries().clear(); }

}  // namespace documents
