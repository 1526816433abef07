#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "documents/WorkRows.h"

// What brings content into the sale window besides typing, callable
// without the window: a stored invoice opened into the work rows, the
// unsaved groups of AutoSaveInv brought back, and the lines of purchase
// cards, customer orders and sale returns pulled into a new invoice. The
// work table is the window's (AutoSaveInv scoped by its document key).
// Throw db::Error.
namespace sales {

// The header of a stored invoice as the window shows it.
struct StoredInvoice {
  qint64 number = 0;
  QString rndt;
  QDate dat;
  qint64 cid = 0, smid = 0, srid = 0;
  QString reference, displayName;
  bool advanceTax = false;
  bool filer = false;  // FLRTyp 1
  // Its ledger row (RefNo = number, LOC 1).
  double received = 0;  // Debit
  qint64 ledgerEntry = 0, ledgerSno = 0;
};
std::optional<StoredInvoice> ReadStoredInvoice(qint64 number);

// The invoice's lines into the owner's work rows of the table's key, with
// their stored serials, InvNo = its number and its customer, salesman,
// representative and date; the owner's earlier rows of that key, and of
// `dropKey` when given (the lines shown before), go first; stored lines
// without a batch get "0". One transaction; the number of lines.
int OpenIntoWorkRows(const StoredInvoice& inv, const linework::Table& t, const linework::Owner& o,
                     const QString& dropKey = {});

// The document keys of every unsaved group of AutoSaveInv, of any computer
// and user, in key order.
QStringList UnsavedGroups();

// A group's rows of one computer, taken over by the owner (their UID
// becomes the owner's, so that the save and the totals find every line).
struct UnsavedGroup {
  int lines = 0;
  qint64 invNo = 0;  // above 0: an edit of that stored invoice
  qint64 cid = 0, smid = 0, srid = 0;
};
// Nothing when the computer has no row of the group.
std::optional<UnsavedGroup> TakeUnsavedGroup(const QString& rndt, const linework::Owner& o);

// The documents whose lines can be pulled into a new invoice.
enum class PullKind { Cards = 1, Orders = 2, Returns = 3 };
// The entries of the pull list, each starting with the document's number:
// every purchase card, highest first ("CRD    supplier    address"); every
// customer order by number ("InvNo      customer    address"); the 200
// newest sale returns ("InvNo      customer    dd-MMM-yyyy").
QStringList PullEntries(PullKind kind);
// The number of a pull-list entry: everything before the first blank.
qint64 EntryNumber(const QString& entry);
// The lines of the chosen documents (by number, then serial) written as the
// owner's work rows 1, 2, 3... with InvNo 0 and a profit of Net - Qty x Cost.
// One transaction; the number of lines.
int PullIntoWorkRows(PullKind kind, const QList<qint64>& numbers, const linework::Table& t,
                     const linework::Owner& o);

}  // namespace sales
