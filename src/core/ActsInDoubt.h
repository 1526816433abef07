#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db/database.h"

namespace db {
class Transaction;
}

// Saves whose COMMIT was cut off while the server could not say whether it
// landed. Each is kept in the station's own folder (readable by its owner
// only) until the clerk has been told what became of it, so that a restart
// of the station forgets none: the next login, or the next save of its
// kind, asks the server and tells, before the same document can be typed
// and stored a second time.
namespace indoubt {

struct Act {
  QString what;          // how the clerk is told of it: "purchase"
  QString table;         // its header table and number column, where
  QString numberColumn;  // its key (RNDT) finds it once stored
  QString key;
  db::Session session;   // the session that sent its COMMIT
  QString place;         // the database it was saved into (filled by Keep)
  // An edit: the number of the document it replaced. Its key is then the
  // stamp the save wrote on the header (schema::kSaveStamp), since the
  // document's own key was stored before.
  qint64 edited = 0;
  // A save without a document key (a transfer, a voucher, a register
  // entry): found by the stamp it wrote on its rows (`key`), in a table of
  // schema::kStampedTables.
  bool stamped = false;
};

// The station's file of acts in doubt, under its settings folder.
inline constexpr const char* kKeptFile = "VSS/InDoubt.mmc";

// Reads the station's acts in doubt from their file (at each login); the
// rest of the run works on what was read, which Keep and Forget keep
// current in memory and in the file. The first use reads the file when no
// login did. An entry that does not name one of the program's keyed
// document headers and its number column, or with a key, session or place
// that cannot be one, is dropped with a line in the log. A file there that
// cannot be read is told to the clerk (once a login).
void Load();
// Keeps an act in doubt (in place of one kept with the same key). When the
// file cannot be written the act is kept for the run only, and the clerk is
// told what that means (once a login).
void Keep(const Act& act);
// The acts kept for the open database, those of `table` only when it is
// given.
std::vector<Act> Kept(const QString& table = QString());
// No longer keeps the act of `key`; of each of `keys` (the file written
// once).
void Forget(const QString& key);
void Forget(const QStringList& keys);

// The read that finds the act's document once the act landed: by its key,
// or, for an edit, by its number and stamp.
db::Query Asked(const Act& act);
// The number the act is stored under, when it landed (a read: sure when it
// finds it, while a COMMIT still under way is not seen yet).
std::optional<qint64> StoredNumber(const Act& act);
// The same for many acts, in a statement or a few for each table and
// column they are found by, however many they are.
std::vector<std::optional<qint64>> StoredNumbers(const std::vector<Act>& acts);

// A fresh stamp: what a save writes into schema::kSaveStamp, or the key a
// window draws for a new document or voucher once, for every press of Save
// until it is stored.
QString NewStamp();
// The key a window keeps in `held` for the new entry it shows: drawn at the
// first press of Save, the same for every press after it, until the window
// empties `held` (the entry stored, the window cleared for another).
QString EntryKey(QString& held);
// A save outside the documents' one path, recognised after a cut by a stamp
// it writes on every row it stores of `table` (one of
// schema::kStampedTables): called inside the save's transaction, before
// its rows are written. Returns the stamp to write into their
// schema::kSaveStamp column: a new save's own `key` when it has one (the
// key its window keeps over every press of Save, so that a press after a
// cut finds the earlier one stored: SavedBefore), else a fresh one. When
// the COMMIT is cut off, the clerk is told "saved as No. `number`" when it
// landed (and `toldAtCommit` is set), the transaction throws that nothing
// was saved when it did not, or the act is kept in doubt (asked about at
// the next login, or before the next save to `table`). `edit`: the save
// replaces the rows stored under `number`.
QString StampSave(db::Transaction& tx, const QString& what, const QString& table, qint64 number, bool edit,
                  const QString& key = QString(), bool* toldAtCommit = nullptr);
// Before a save to `table` outside the documents' one path: the acts of
// it kept in doubt are asked about (a server that cannot answer leaves them
// kept). One that did not land, or an edit that did, is told; a new one
// that landed stops this save with a db::Error that says so, so that the
// clerk can see whether what is typed now is it again. This very save's
// own earlier act (a new one by its `ownKey`, an edit of the stored
// `editing`) stops nothing: not landed, it is stored now; landed, a new one
// is found by SavedBefore, and an edit is told and saved over.
void SettleBeforeSave(const QString& table, const QString& ownKey = QString(), qint64 editing = 0);
// Inside a new save's transaction, under the lock its earlier press of
// Save held to its end: whether that press, its COMMIT cut off, stored it
// under its own `key` in `table`. Then the clerk is told so once the
// transaction ends, it is no longer kept in doubt, and its number is
// returned: nothing more is to be stored.
std::optional<qint64> SavedBefore(db::Transaction& tx, const QString& what, const QString& table,
                                  const QString& key);
// Why a save stops when an earlier one of its kind, kept in doubt, is found
// stored as No. `number`.
QString LandedBeforeText(const QString& what, qint64 number);

enum class Outcome { Landed, NotLanded, InDoubt };
struct Settled {
  Act act;
  Outcome outcome = Outcome::InDoubt;
  qint64 number = 0;  // when it landed
};
// What became of a kept act. Sure only once the session that sent its
// COMMIT is gone: it is ended first, and while the server still shows it
// the act stays in doubt. An act that landed or did not is no longer kept.
// Throws db::ConnectionLost when no server answers, db::Error.
Settled Settle(const Act& act);
// The same for many acts at once, in a few statements however many they
// are (their sessions ended together, their documents asked for together,
// the file written once): what became of each, in their order.
std::vector<Settled> Settle(const std::vector<Act>& acts);

// "Before the connection to the Data Server was lost, the purchase was
// saved as No. 7." (atCommit: told at once, when the server was asked
// right after the cut).
QString SavedText(const QString& what, qint64 number, bool atCommit);
// An edit whose earlier save, in doubt, is found to have landed, saved
// again with what its window shows now.
QString EditSavedText(const QString& what, qint64 number);
// What the clerk reads of a save in doubt that did not land (`restorable`:
// a document whose lines its window brings back).
QString NotSavedText(const QString& what, bool restorable = true);
// What the clerk reads when the file of acts in doubt cannot be read, and
// when an act in doubt cannot be written to it (`reason`: the system's).
QString UnreadableText(const QString& reason);
QString UnwritableText(const QString& reason);
// Shows what became of a settled act (nothing while it is in doubt).
void Tell(const Settled& s);
// What the clerk reads of many acts settled together: how many were saved,
// with their numbers, and how many were not (those still in doubt are not
// counted).
QString SettledText(const std::vector<Settled>& settled);
// Reads the kept acts afresh (Load), settles them together and tells the
// clerk in one message what became of those that the server could answer
// for (at login, before anything is typed): one act as Tell does, more
// with SettledText. A server that does not answer leaves them kept for
// later.
void TellKept();

}  // namespace indoubt
