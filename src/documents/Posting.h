#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "documents/DocumentKind.h"

// The one save path of every trade document. Post() runs, in one
// transaction: the document series locked; the lines checked; the stock rows
// of every touched item and batch (those of the replaced lines included) and
// the party's row locked in key order; the number kept (an edit) or drawn;
// header and lines replaced; each item and each (item, batch) moved once by
// the difference of the new and the replaced lines; the ledger row posted or
// replaced under the ledger's lock; the party's balance walked; the owner's
// work rows cleared. What lies outside the database (printing, SMS) comes
// after Post() returns and can never undo it.
namespace documents {

// A line as stored. The columns every kind has are named; the others follow
// the document's lineColumns.
struct Line {
  QString code, batch;
  qint64 qty = 0, bon = 0;
  QVariantList values;  // one per Document::lineColumns
  qint64 sno = 0;       // its SNO; 0: its place in the document (1, 2, ...)
};

// What a line's check sees of the locked stock rows.
struct StockFacts {
  bool itemExists = false, batchExists = false;
  qint64 itemQty = 0, batchQty = 0;   // stored quantity (Qty)
  qint64 itemBon = 0, batchBon = 0;   // stored bonus (Stock.Bonus, BatchExpiry.Bon)
  qint64 itemBack = 0, batchBack = 0; // quantity the replaced lines took (out kinds, > 0) or gave (in kinds, < 0)
  qint64 itemBackBon = 0, batchBackBon = 0;  // and their bonus
  qint64 itemClaimed = 0, batchClaimed = 0;  // what earlier lines of the document take
  // What the item or batch has on hand for this line: quantity and bonus,
  // with what the replaced lines took given back and what earlier lines
  // take counted off.
  qint64 itemHolds() const { return itemQty + itemBon + itemBack + itemBackBon - itemClaimed; }
  qint64 batchHolds() const { return batchQty + batchBon + batchBack + batchBackBon - batchClaimed; }
};

// A line refused at save: the text and title of its message, and the line.
struct Refusal {
  QString text, title;
  bool backToCode = false;
  // A question rather than a refusal (Yes/No): the caller asks it after the
  // save rolled back, and saves again when the answer is Yes.
  bool question = false;
};
class Refused : public std::runtime_error {
 public:
  Refused(Refusal r, int line) : std::runtime_error(r.text.toStdString()), refusal(std::move(r)), line(line) {}
  Refusal refusal;
  int line;  // index into Document::lines (0 when the refusal concerns a replaced line only)
};

// The ledger row of a document that posts one.
struct LedgerPost {
  qint64 party = 0;
  qint64 smid = 0;         // customer ledger only
  QDate dat;               // kept from the stored row on an edit unless redate
  bool redate = false;     // an edit takes this date too
  QString details;
  // The details of a kind that names the document's number in them, given
  // the number (drawn inside the save for a new document); used instead of
  // `details` when set.
  std::function<QString(qint64 number)> detailsFor;
  double billTot = 0, credit = 0, debit = 0, ret = 0;
  // An edit that moves the row to another party keeps its serial as well
  // as its posting number (else the serial is the new party's next).
  bool keepSerial = false;
};

struct Document {
  Kind kind;
  std::optional<qint64> editing;   // the stored number being replaced
  // Header row (the number and its key are added by the save). For a kind
  // without a header these columns are written on every line.
  QStringList headerColumns;
  QVariantList headerValues;
  // Document key of header, lines and ledger row ("" none). A new document
  // of a kind without a header (a transfer) has no key column: its key,
  // drawn by its window, is written as the stamp of its lines.
  QString rndt;
  QStringList lineColumns;         // beyond SNO, Code, Batch, Qty, Bon and the number
  std::vector<Line> lines;
  std::optional<LedgerPost> ledger;
  qint64 ownerUid = 0;             // whose work rows are cleared
  QString ownerCompN;
  // Every user's work rows on the owner's computer are cleared, not the
  // owner's alone (the sale invoice: a computer holds one open invoice).
  bool clearComputerWorkRows = false;
  // Rows of the kind's own that land with the document (a copy of its
  // lines, a memory of the last rates): written in the save's transaction,
  // given the number, after the stock is moved and before the ledger row.
  std::function<void(qint64 number)> writeOwnRows;
  // The kind's own check of a line, given the locked stock facts; nothing
  // means accepted. A quantity or bonus below zero is refused before it
  // runs, and so is an edit of a transfer in that takes back more of an item
  // than the item still holds (purchases and sale returns are not refused).
  std::function<std::optional<Refusal>(const Line&, const StockFacts&)> check;
  // Writes the batch row of line `index` (a kind that brings new batches):
  // called inside the save, once the stock and party rows are locked, for
  // the first line of each (item, batch) that has no row yet. The new row's
  // foreign key locks its item, so it may not be written before.
  std::function<void(size_t index)> addBatch;
};

struct Posted {
  qint64 number = 0;
  qint64 entry = 0, sno = 0;  // the ledger row's, 0 without one
  // The party's balance after the walk (a customer's as stored); every
  // posting walks it, a counter sale's too, so that its row holds the
  // walked balance the next posting starts from.
  std::optional<double> balance;
};

// Throws Refused (nothing written) or db::Error (rolled back). A save that
// loses to another station's (a deadlock) is run again once, whole, unless
// it runs inside an outer transaction (whose owner retries). An edit
// whose stored header is gone (by its number, and by its key when `rndt`
// is given) is refused with "Record does not exist".
//
// When the connection goes during the COMMIT, the server is asked on a new
// connection by the document's key (`rndt`) whether a new document landed,
// or by the stamp the save wrote on its header whether an edit did,
// once the session that sent the COMMIT is seen gone: the clerk is told it
// was saved (with its number) and Post returns; or it throws db::Error
// saying nothing was saved; or, with no server (or that session still
// shown), db::CommitInDoubt, and the act is kept in the station's folder
// (indoubt::Keep). Before a save, the kept acts of its kind are asked
// about: a new document whose key is stored already, or an edit whose
// earlier save's stamp is (such a save that landed), is not stored again, the clerk is told so and its number is
// returned; another document of the kind stored then stops this save with
// a db::Error that says so; one that did not land is told.
Posted Post(const Document& doc);

// The number of the stored document with this key, if any (kinds with a
// header).
std::optional<qint64> StoredByKey(Kind kind, const QString& rndt);
// Asked by a window whose work rows hold no line of the document it shows:
// a save of it whose COMMIT was cut off landed (and took them with it) when
// its key is stored (a new document) or the stamp of that save is (an edit
// of `editing`, kept in doubt). The clerk is then told it was saved, with
// its number.
std::optional<qint64> SavedBeforeTheCut(Kind kind, const QString& rndt,
                                        std::optional<qint64> editing = std::nullopt);

// The stored lines of a document in line order: code, batch, qty, bon and
// the given extra columns.
std::vector<Line> LoadLines(Kind kind, qint64 number, const QStringList& columns = {});

// Hook for tests: runs inside the transaction after the lines are written
// (a test throws from it to prove that nothing lands).
extern std::function<void()> afterLinesWritten;

}  // namespace documents
