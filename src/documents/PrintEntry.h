#pragma once
#include <QString>
#include <functional>

#include "documents/DocumentKind.h"

// The print entries of the documents ("PrintInvoice"...) live in printing/,
// which the document layer and the entry windows do not include. Printing
// registers each entry by the name its kind carries (DocumentKind::
// printLayout); a window hands a saved document over by that name. Tests
// register their own entry under the same name to observe the hand-off.
namespace documents {

// What a window hands to a print entry: the document kind text ("INV"),
// the number, whether it is saved, the balance shown beside it, and the mode
// and flag that choose the balance block of the printed design.
struct PrintCall {
  QString docType;
  qint64 number = 0;
  bool stored = false;
  qint64 balance = 0;
  int mode = 0;
  bool flag = false;
};

// The entry returns false when it printed or queued nothing (no such saved
// document, a kind it does not print). Printer and layout errors are thrown
// to the caller, which shows them.
using PrintEntry = std::function<bool(const PrintCall&)>;

void RegisterPrintEntry(const QString& name, PrintEntry entry);
bool HasPrintEntry(const QString& name);
// False when no entry of that name is registered.
bool RunPrintEntry(const QString& name, const PrintCall& call);
// The entry the kind names.
bool PrintDocument(Kind kind, const PrintCall& call);
void ClearPrintEntries();  // tests

}  // namespace documents
