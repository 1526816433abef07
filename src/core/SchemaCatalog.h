#pragma once
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db/dialect.h"

// Every table of the database, declared once: columns in their fixed order
// with their kind, keys, foreign keys and the indexes that lookups by id and
// code rely on. The new-database builder and the upgrade ladder both take
// their statements from here, so a table or column is never spelled twice.
namespace schema {

enum class Kind {
  Whole,     // ids, serials, counters, document numbers, quantities
  Real,      // prices, amounts, discounts, percentages (double precision)
  Text,      // text that compares without regard to case
  Date,
  Flag,      // yes/no and small whole numbers
  Blob,
  Identity,  // a document number the database gives out
};

struct Column {
  QString name;
  Kind kind = Kind::Text;
  bool primaryKey = false;
  bool notNull = false;
  bool unique = false;
  QString defaultSql;  // SQL literal, empty for none
  int addedAtStep = -1;  // the upgrade step that adds it to an older table; -1 if it always was there
};

struct Table {
  QString name;
  std::vector<Column> columns;
  int createdAtStep = -1;  // the upgrade step that creates it; -1 for a table every database has
};

struct ForeignKey {
  db::dialect::ForeignKey key;
  int addedAtStep = -1;  // the upgrade step that adds it to an existing table; -1: part of the table
  bool checkExisting = true;
};

struct Index {
  QString name, table, columns;  // columns: "Code, Batch"
  bool unique = false;
  QString where;  // a partial index: only the rows that meet it
};

const std::vector<Table>& Tables();
const Table* FindTable(const QString& name);
const Column* FindColumn(const QString& table, const QString& column);
const std::vector<ForeignKey>& ForeignKeys();
const ForeignKey* FindForeignKey(const QString& name);
const std::vector<Index>& Indexes();

// The line tables whose lines may have been saved without a batch, the
// condition that finds them (the button board's load sets them to "0"),
// and the name of the partial index on it.
inline constexpr const char* kBatchLineTables[] = {"Purchase", "Invoice", "PReturn", "InvoiceR", "TransIn",
                                                   "TransOut"};
inline constexpr const char* kBlankBatch = "COALESCE(Batch, '') = ''";
QString BlankBatchIndex(const QString& table);
// The partial indexes of the blank-batch lines as this version declares them,
// those of an older database (on another condition) dropped first. Safe to
// repeat.
void RenewBlankBatchIndexes();
// The ledgers' indexes on Entry, added to a database made before them.
void EnsureLedgerEntryIndexes();
// The indexes that let an item or customer be found by the beginning of its
// name on engines whose own name index cannot (see dialect::caselessLike).
void EnsureCaselessNameIndexes();
// The document headers that carry a document key (RNDT), and the unique
// index that keeps a key to one header: a save whose COMMIT was cut off and
// is tried again never stores a second copy. A database whose older rows
// repeat a key gets the index over the rows after the last of them, and
// keeps a plain index on the key beside it; elsewhere the unique index is
// the only one on the key.
inline constexpr const char* kKeyedHeaderTables[] = {"InvM", "InvR", "PurchM", "PRetM", "InvDM", "COM", "SuppOM"};
void EnsureUniqueDocumentKeys();
// The condition that finds a row by its document key (one bound value, the
// key). The unique index holds no blank key, and is walked only for a
// condition that says so.
inline constexpr char kByKey[] = "RNDT = ? AND RNDT <> ''";
// The column of a keyed header that each save writes a stamp of its own
// into: an edit, whose key is the stored document's, is recognised by it
// once its COMMIT was cut off.
inline constexpr char kSaveStamp[] = "SaveStamp";
// The tables of the saves without a document key (transfers, vouchers,
// registers, payroll) whose rows each save stamps (kSaveStamp) as well: a
// save whose COMMIT was cut off is recognised by its stamp on them, and
// told by the number in `numberColumn`.
struct StampedTable {
  const char* table;
  const char* numberColumn;
};
// clang-format off
inline constexpr StampedTable kStampedTables[] = {
    {"TransIn", "RefNo"},
    {"TransOut", "RefNo"},
    {"CustAcc", "Entry"},
    {"SuppAcc", "Entry"},
    {"BStat", "Nbr"},
    {"Bank", "BSNO"},
    {"Exp", "SNO"},
    {"FixAss", "SNO"},
    {"Emp", "EID"},
    {"Advance", "SNO"},
    {"Cash", "SNO"},
};
// clang-format on
// Room kept in the pages of the tables whose stored running balances a
// walk rewrites row by row, so that the rewritten rows stay where they are.
void KeepRoomForBalanceWalks();

// The engine's type for a column of this kind.
QString TypeOf(Kind kind);
QString ColumnDecl(const Column& c);
// CREATE TABLE with every column and the foreign keys that belong to the
// table. withLaterParts false leaves out the columns and keys the upgrade
// steps add (the layout of an older database).
QString CreateTableSql(const Table& t, bool withLaterParts = true);
QString CreateIndexSql(const Index& i);

// Every column and table name as the program spells it.
QStringList AllNames();

}  // namespace schema
