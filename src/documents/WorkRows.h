#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

// The work rows behind the data-grid document windows (customer orders,
// dummy invoices, transfers): one row per grid row, owned by a user on a
// computer (UID, CompN), keyed by RID. A row is a line of the document when
// its kind's line column is set (Net for the priced kinds, Name for the
// transfers). Callable without a window; values are always bound. Throw
// db::Error.
namespace gridwork {

// How a priced line comes to its Net.
enum class NetRule {
  SalePrice,   // money::LineNet: on the sale price, the tax on the bonus too
  TradePrice,  // money::OrderLineNet: on the trade price, the bonus left out
};

// What a kind of data-grid document keeps where.
struct Kind {
  QString workTable;      // TempCO, TempDM, TempSO, TempTrIn, TempTrOut
  QString autoSaveTable;  // AutoSaveCO, AutoSaveDM, AutoSaveSO; empty: no timed copy
  bool priced = true;     // STP, TP, Disc, Stax, Net are kept
  // Cost and profit kept (the sale kinds); otherwise the stock quantity and
  // cost of the item when the line took it (PQty, PCost: supplier orders).
  bool profit = true;
  NetRule net = NetRule::SalePrice;
  // The party column of the timed copy; a copy naming a customer also holds
  // the salesman and representative (0).
  QString copyParty = QStringLiteral("CID");
  // The column whose value makes a row a line.
  QString lineColumn() const { return priced ? QStringLiteral("Net") : QStringLiteral("Name"); }
  bool captured() const { return priced && !profit; }
};

struct Owner {
  qint64 uid = 0;
  QString compN;
};
// The user and computer of the run.
Owner CurrentOwner();

// The grid's columns, by index.
enum Col { SNO, Code, Name, Batch, STP, Qty, Bon, Stax, Disc, Net, Cost, Profit, TP, Crd, PQty, PCost, ColCount };
// The work-table column of each grid column.
const QStringList& ColumnNames();
// Rows a cleared document holds (GridRowCount is one less).
constexpr int kClearedRows = 101;

// Whether the kind's work table keeps the grid column (Crd is only shown).
bool Keeps(const Kind& k, int col);
// SELECT of the owner's rows in grid order, the grid columns then RID;
// columns a kind does not keep come as NULL.
QString SelectSql(const Kind& k);

// A line of the document as stored in a work row.
struct Line {
  qint64 sno = 0;
  QString code, name, batch;
  double stp = 0, qty = 0, bon = 0, tp = 0, disc = 0, stax = 0, net = 0, cost = 0, profit = 0;
  double pqty = 0, pcost = 0;
};

// The owner's rows deleted and kClearedRows blank rows (serials 1..101)
// written in their place.
void ResetRows(const Kind& k, const Owner& o);
// Deletes the owner's rows.
void DeleteRows(const Kind& k, const Owner& o);
// Appends one blank row with this serial; its RID.
qint64 AppendRow(const Kind& k, const Owner& o, qint64 serial);
// The owner's rows.
int RowCount(const Kind& k, const Owner& o);
// True when another row of the owner (another serial) holds the item code.
bool BD(const Kind& k, const Owner& o, const QString& code, qint64 serial);
// Deletes one row by its RID.
void DeleteRow(const Kind& k, qint64 rid);
// The rows renumbered 1, 2, 3... in grid order, then blank rows appended
// until a cleared document's capacity is reached again; the GridRowCount
// (rows - 1, at least 100).
int ReArrangeSerial(const Kind& k, const Owner& o);

struct Totals {
  double net = 0, profit = 0;
};
// Finishes the rows from the first, in grid order, down to the first row
// without a name (a gap stops the walk; the rows below it keep what they
// had): a blank Batch becomes " ", blank Qty and Bon (priced kinds also
// Stax, Disc) 0, and a priced row gets its Net and Profit (money::LineNet,
// money::LineProfit, to the cent; by the kind's NetRule). Returns the sums
// over the rows walked. One transaction.
Totals FinishLines(const Kind& k, const Owner& o);
// Sums of Net and Profit over the owner's lines.
Totals SumLines(const Kind& k, const Owner& o);

// The owner's lines in grid order.
std::vector<Line> ReadLines(const Kind& k, const Owner& o);
// Puts lines into the owner's rows from the first (serials 1..n unless
// keepSerials), appending rows past the cleared capacity; the GridRowCount
// (n + 1 for 100 lines or more, else 100). Expects freshly reset rows.
int LoadLines(const Kind& k, const Owner& o, const std::vector<Line>& lines, bool keepSerials = false);

// What the item panels of the priced kinds show for an item: from its stock
// row the quantity, discount and retail price (empty when not set) and its
// company's name; the last sale of it to the customer (empty when none).
struct ItemTrackTexts {
  QString qty, disc, retail, comp, track;
};
ItemTrackTexts ItemTrack(const QString& code, qint64 cid);

// The timed copy (kinds with an autosave table): the owner's copy replaced
// by the owner's lines, the party column set from the party code (0 when
// none). One transaction.
void AutoSaveCopy(const Kind& k, const Owner& o, qint64 party);
// The owner's copy in serial order, and its party. Another user's copy on
// the same computer is his own unsaved work, never taken over. A kind that
// captures the item's stock gets it as it stands now (PQty the quantity
// with the bonus, PCost the cost).
std::vector<Line> ReadAutoSave(const Kind& k, const Owner& o, qint64* party = nullptr);
// Whether the owner has a copy.
bool HasAutoSave(const Kind& k, const Owner& o);
// Deletes the owner's copy.
void DeleteAutoSave(const Kind& k, const Owner& o);

}  // namespace gridwork

// The work rows behind the line-strip windows (purchases, returns, the sale
// invoice: TempPurch, TempPR, TempSR, AutoSaveInv): one row per finished
// line, written when the line is finished, owned by a user on a computer and
// told apart by its serial (sno, 1..n in the order the lines were entered).
// No blank rows. Values are always bound. Throw db::Error.
namespace linework {

using gridwork::Owner;

// A work table and the line columns a kind keeps in it, beyond the serial
// and the owner.
struct Table {
  QString name;
  QStringList columns;
  // The document key (column RNDT) that scopes the rows further, so that two
  // unsaved documents of one user on one computer keep their own lines (the
  // sale invoice); empty: the owner's rows are the document's.
  QString rndt = {};
};
// The columns of the list the table does not have (by the schema
// catalogue); empty when it holds them all.
QStringList MissingColumns(const Table& t);

struct Row {
  qint64 sno = 0;
  QVariantList values;  // one per Table::columns
};

// The owner's lines in serial order.
std::vector<Row> Read(const Table& t, const Owner& o);
std::optional<Row> ReadOne(const Table& t, const Owner& o, qint64 sno);
int Count(const Table& t, const Owner& o);
// A finished line written with the next serial; its serial.
qint64 Append(const Table& t, const Owner& o, const QVariantList& values);
// A line edited in place: its values replaced, its serial kept.
void Replace(const Table& t, const Owner& o, qint64 sno, const QVariantList& values);
// Deletes a line; the lines after it move up one serial (one transaction).
void Remove(const Table& t, const Owner& o, qint64 sno);
// Deletes the owner's lines.
void Clear(const Table& t, const Owner& o);
// Sets the same values into every line of the owner (the header stamps of
// the sale's work rows: customer, salesman, date...).
void Stamp(const Table& t, const Owner& o, const QStringList& columns, const QVariantList& values);
// Deletes every row of the table written on a computer, whoever wrote it.
void ClearComputer(const Table& t, const QString& compN);

// For windows that number their lines themselves (the entry frame, whose
// grid and work rows carry the same S.No):
// a line written under the given serial;
void Insert(const Table& t, const Owner& o, qint64 sno, const QVariantList& values);
// one line deleted, the others keeping their serials;
void Delete(const Table& t, const Owner& o, qint64 sno);
// serials changed from first to second, all in one transaction (a serial
// may take one another line gives up).
void Renumber(const Table& t, const Owner& o, const std::vector<std::pair<qint64, qint64>>& moves);

}  // namespace linework
