/*
 * Holds the unsaved lines of documents in database tables, keyed by user and computer. The
 * gridwork half serves grids with one fixed column order: rows are reset or loaded, FinishLines
 * completes them, ReadLines returns them, and AutoSaveCopy and ReadAutoSave carry them to and from
 * a second table. The linework half serves tables whose columns the caller lists, and finds a row
 * by its serial. Both halves build the SQL text from the table's description and bind the values,
 * and a change that takes several statements runs in one transaction.
 */
#include "documents/WorkRows.h"

#include <QLocale>
#include <QSqlQuery>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/SchemaCatalog.h"
#include "documents/Money.h"
#include "platform/db/transaction.h"
#include "platform/numbers.h"

namespace gridwork {
namespace {

using db::Query;

// Table names come from the kind (program constants), values are bound.
Query q(const QString& text, const QVariantList& args = {}) { return Query::trusted(text, args); }

// The two marks take the values of own() in this order, and conditions appended to the text bind
// theirs after them.
const QString kOwner = QStringLiteral(" WHERE UID = ? AND compN = ?");
QVariantList own(const Owner& o) { return {o.uid, o.compN}; }


// A cleared row is inserted with just its serial and owner, so its other cells may be NULL; they
// count as 0 here.
double num(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }

// Reads by column number, so the query must list its columns in grid order, as SelectSql and
// ReadAutoSave do.
Line lineFrom(const QSqlQuery& r) {
  Line l;
  l.sno = r.value(SNO).toLongLong();
  l.code = r.value(Code).toString();
  l.name = r.value(Name).toString();
  l.batch = r.value(Batch).toString();
  l.stp = num(r.value(STP));
  l.qty = num(r.value(Qty));
  l.bon = num(r.value(Bon));
  l.stax = num(r.value(Stax));
  l.disc = num(r.value(Disc));
  l.net = num(r.value(Net));
  l.cost = num(r.value(Cost));
  l.profit = num(r.value(Profit));
  l.tp = num(r.value(TP));
  l.pqty = num(r.value(PQty));
  l.pcost = num(r.value(PCost));
  return l;
}

// The line columns of a kind, in grid order, with their values of a line.
QStringList lineColumns(const Kind& k) {
  QStringList out;
  for (int c = SNO; c < ColCount; ++c)
    if (Keeps(k, c)) out << ColumnNames()[c];
  return out;
}
QVariantList lineValues(const Kind& k, const Line& l, qint64 sno) {
  // The order must match ColumnNames(), since `c` indexes both. The empty QVariant holds the place
  // of Crd, which Keeps() refuses for every kind, so that PQty and PCost stay at their own index.
  const QVariantList all = {sno,    l.code, l.name,  l.batch, l.stp,    l.qty, l.bon, l.stax,
                            l.disc, l.net,  l.cost,  l.profit, l.tp, QVariant(), l.pqty, l.pcost};
  QVariantList out;
  for (int c = SNO; c < ColCount; ++c)
    if (Keeps(k, c)) out << all[c];
  return out;
}

// The line columns the timed copy holds: the kept ones but what a line
// captured of the item's stock.
QStringList copyColumns(const Kind& k) {
  QStringList out;
  for (int c = SNO; c < ColCount; ++c)
    if (Keeps(k, c) && c != PQty && c != PCost) out << ColumnNames()[c];
  return out;
}

QString marks(int n) { return QStringList(n, QStringLiteral("?")).join(", "); }

}  // namespace

Owner CurrentOwner() {
  return {App().CurUID, App().LocalPCName};
}

const QStringList& ColumnNames() {
  // A name's position here is its column number, and also its position in the result of SelectSql.
  static const QStringList names = {"SNO",  "code", "Name", "Batch",  "STP", "Qty", "Bon",  "Stax",
                                    "Disc", "Net",  "Cost", "profit", "TP",  "Crd", "PQty", "PCost"};
  return names;
}

// Decides which grid columns a kind reads and writes; the select, the load and the timed copy all
// build on it. The default case covers STP, Stax, Disc, Net and TP, which need a priced kind,
// while Cost and Profit need its profit flag as well.
bool Keeps(const Kind& k, int col) {
  switch (col) {
    case SNO: case Code: case Name: case Batch: case Qty: case Bon: return true;
    case Cost: case Profit: return k.priced && k.profit;
    case PQty: case PCost: return k.captured();
    case Crd: return false;
    default: return k.priced;
  }
}

QString SelectSql(const Kind& k) {
  QStringList cols;
  for (int c = SNO; c < ColCount; ++c)
    cols << (Keeps(k, c) ? ColumnNames()[c] : "NULL AS " + ColumnNames()[c]);
  return "SELECT " + cols.join(", ") + ", RID FROM " + k.workTable + kOwner + " ORDER BY SNO, RID";
}

void DeleteRows(const Kind& k, const Owner& o) { db::exec(q("DELETE FROM " + k.workTable + kOwner, own(o))); }

// Replaces the owner's rows with kClearedRows blank ones numbered from 1. In one transaction, a
// failure part way leaves the old rows in place.
void ResetRows(const Kind& k, const Owner& o) {
  db::Transaction tx;
  DeleteRows(k, o);
  QSqlQuery ins = db::prepare(q("INSERT INTO " + k.workTable + " (SNO, UID, compN) VALUES (?, ?, ?)"));
  for (int s = 1; s <= kClearedRows; ++s) db::execPrepared(ins, {s, o.uid, o.compN});
  tx.commit();
}

// RETURNING yields the new RID from the insert itself; 0 means that no row came back.
qint64 AppendRow(const Kind& k, const Owner& o, qint64 serial) {
  QSqlQuery r = db::exec(q("INSERT INTO " + k.workTable + " (SNO, UID, compN) VALUES (?, ?, ?) RETURNING RID",
                           {serial, o.uid, o.compN}));
  return r.next() ? r.value(0).toLongLong() : 0;
}

int RowCount(const Kind& k, const Owner& o) {
  QSqlQuery r = db::exec(q("SELECT COUNT(*) FROM " + k.workTable + kOwner, own(o)));
  return r.next() ? r.value(0).toInt() : 0;
}

// True when another of the owner's rows holds `code`. The row numbered `serial` is left out, so a
// line does not clash with itself.
bool BD(const Kind& k, const Owner& o, const QString& code, qint64 serial) {
  QSqlQuery r = db::exec(
      q("SELECT COUNT(*) FROM " + k.workTable + kOwner + " AND code = ? AND SNO <> ?", {o.uid, o.compN, code, serial}));
  return r.next() && r.value(0).toLongLong() > 0;
}

// Leaves a gap in the serials, which ReArrangeSerial closes.
void DeleteRow(const Kind& k, qint64 rid) { db::exec(q("DELETE FROM " + k.workTable + " WHERE RID = ?", {rid})); }

// Numbers the owner's rows 1, 2, 3 and so on in their present order, then appends blank ones up to
// kClearedRows. Returns the resulting number of rows less one: with kClearedRows + 5 rows nothing
// is appended and the result is kClearedRows + 4.
int ReArrangeSerial(const Kind& k, const Owner& o) {
  db::Transaction tx;
  std::vector<qint64> rids;
  {
    // The RIDs are gathered first and the query goes out of scope, so no cursor is open over the
    // rows while they are renumbered.
    QSqlQuery r = db::exec(q("SELECT RID FROM " + k.workTable + kOwner + " ORDER BY SNO, RID", own(o)));
    while (r.next()) rids.push_back(r.value(0).toLongLong());
  }
  QSqlQuery upd = db::prepare(q("UPDATE " + k.workTable + " SET SNO = ? WHERE RID = ?"));
  qint64 serial = 0;
  for (qint64 rid : rids) {
    ++serial;
    db::execPrepared(upd, {serial, rid});
  }
  // Deleted rows are given back, so that lines can still be added below.
  for (int n = int(rids.size()); n < kClearedRows; ++n) AppendRow(k, o, ++serial);
  tx.commit();
  return std::max(kClearedRows, int(rids.size())) - 1;
}

// Completes the typed lines: fills blank batches and NULL numbers first, then, for a priced kind,
// computes and stores each line's net, and its profit where the kind keeps one, and returns the
// sums. For an unpriced kind the totals stay at their initial values.
Totals FinishLines(const Kind& k, const Owner& o) {
  db::Transaction tx;
  // The walk runs in grid order down to the first row without a name: a row
  // below such a gap is neither finished nor counted here.
  QString walked = kOwner + " AND Name IS NOT NULL AND Name <> ''";
  QVariantList args = own(o);
  {
    QSqlQuery gap = db::exec(q("SELECT SNO, RID FROM " + k.workTable + kOwner +
                                   " AND (Name IS NULL OR Name = '') ORDER BY SNO, RID LIMIT 1",
                               own(o)));
    if (gap.next()) {
      // Matches the ORDER BY: a row precedes the gap when its serial is smaller, or equal with a
      // smaller RID. For a gap at SNO 4, RID 90, the row with SNO 4, RID 89 is still included. The
      // gap's serial is bound twice, once for each comparison.
      walked += " AND (SNO < ? OR (SNO = ? AND RID < ?))";
      args << gap.value(0) << gap.value(0) << gap.value(1);
    }
  }
  db::exec(q("UPDATE " + k.workTable + " SET Batch = ' '" + walked + " AND (Batch IS NULL OR Batch = '')", args));
  QStringList zeros = {"Qty", "Bon"};
  if (k.priced) zeros << "Stax" << "Disc";
  // Runs before the lines are read below, so the arithmetic and the stored cells start from the
  // same zeros.
  for (const QString& c : zeros)
    db::exec(q("UPDATE " + k.workTable + " SET " + c + " = 0" + walked + " AND " + c + " IS NULL", args));
  Totals t;
  if (k.priced) {
    std::vector<std::pair<qint64, Line>> rows;
    {
      QSqlQuery r = db::exec(q(SelectSql(k), own(o)));
      while (r.next()) {
        // Stops at the same row as `walked` does, since both use the order SNO, RID.
        if (r.value(Name).toString().isEmpty()) break;
        rows.push_back({r.value(ColCount).toLongLong(), lineFrom(r)});
      }
    }
    QSqlQuery upd = db::prepare(
        q("UPDATE " + k.workTable + (k.profit ? " SET Net = ?, profit = ? WHERE RID = ?" : " SET Net = ? WHERE RID = ?")));
    for (const auto& [rid, l] : rows) {
      // Kept as the grid shows them, to the cent.
      const double net = money::Cents(k.net == NetRule::TradePrice
                                          ? money::OrderLineNet(l.tp, l.disc, l.qty, l.stax)
                                          : money::LineNet(l.stp, l.disc, l.qty, l.bon, l.stax));
      // Adds the rounded net, so the total agrees with the stored lines: three lines of 0.333 give
      // 0.99, not 1.00.
      t.net += net;
      if (k.profit) {
        const double profit = money::Cents(money::LineProfit(l.stp, l.disc, l.qty, l.bon, l.cost));
        t.profit += profit;
        db::execPrepared(upd, {net, profit, rid});
      } else {
        db::execPrepared(upd, {net, rid});
      }
    }
  }
  tx.commit();
  return t;
}

// Adds up the stored figures without computing them again. Unlike FinishLines it does not stop at
// a row without a name, so a Net stored below such a gap is included. For a kind without profit a
// literal 0 keeps the second result column in place.
Totals SumLines(const Kind& k, const Owner& o) {
  Totals t;
  if (!k.priced) return t;
  QSqlQuery r = db::exec(q("SELECT COALESCE(SUM(Net), 0), " +
                               QString(k.profit ? "COALESCE(SUM(profit), 0)" : "0") + " FROM " + k.workTable +
                               kOwner + " AND Net IS NOT NULL",
                           own(o)));
  if (r.next()) t = {r.value(0).toDouble(), r.value(1).toDouble()};
  return t;
}

std::vector<Line> ReadLines(const Kind& k, const Owner& o) {
  std::vector<Line> out;
  QSqlQuery r = db::exec(q(SelectSql(k), own(o)));
  // A priced row counts as a line once it has a Net, which FinishLines or LoadLines writes, so a
  // freshly typed line is passed over until then. An unpriced row counts by its name. Blank rows
  // are skipped and do not end the reading.
  const int lineCol = k.priced ? Net : Name;
  while (r.next()) {
    const QVariant v = r.value(lineCol);
    if (v.isNull() || v.toString().isEmpty()) continue;
    out.push_back(lineFrom(r));
  }
  return out;
}

// Writes the lines over the owner's existing rows in order and inserts only those that reach
// beyond them: 3 lines over 50 rows make 3 updates and no insert. Rows below the last line are not
// touched, so old lines there have to be cleared beforehand.
int LoadLines(const Kind& k, const Owner& o, const std::vector<Line>& lines, bool keepSerials) {
  db::Transaction tx;
  std::vector<qint64> rids;
  {
    QSqlQuery r = db::exec(q("SELECT RID FROM " + k.workTable + kOwner + " ORDER BY SNO, RID", own(o)));
    while (r.next()) rids.push_back(r.value(0).toLongLong());
  }
  QStringList sets;
  for (const QString& c : lineColumns(k)) sets << c + " = ?";
  QSqlQuery upd = db::prepare(q("UPDATE " + k.workTable + " SET " + sets.join(", ") + " WHERE RID = ?"));
  // The two extra marks are for UID and compN; the update needs neither, as it finds its row by
  // RID.
  QSqlQuery ins = db::prepare(q("INSERT INTO " + k.workTable + " (" + lineColumns(k).join(", ") +
                                ", UID, compN) VALUES (" + marks(int(lineColumns(k).size()) + 2) + ")"));
  for (size_t i = 0; i < lines.size(); ++i) {
    const qint64 sno = keepSerials ? lines[i].sno : qint64(i + 1);
    QVariantList v = lineValues(k, lines[i], sno);
    if (i < rids.size()) {
      v << rids[i];
      db::execPrepared(upd, v);
    } else {
      v << o.uid << o.compN;
      db::execPrepared(ins, v);
    }
  }
  // One blank row below the last line, wherever the lines end.
  if (lines.size() >= rids.size()) AppendRow(k, o, qint64(lines.size()) + 1);
  tx.commit();
  const int n = int(lines.size());
  // At least 100, and from there one more than the lines, for the blank row: 99 lines give 100,
  // and 100 give 101.
  return n >= 100 ? n + 1 : 100;
}

// Replaces the owner's timed copy inside one transaction, so a failure keeps the previous copy.
// The rows are copied within the database by INSERT with SELECT.
void AutoSaveCopy(const Kind& k, const Owner& o, qint64 party) {
  if (k.autoSaveTable.isEmpty()) return;
  db::Transaction tx;
  DeleteAutoSave(k, o);
  const QStringList lines = copyColumns(k);
  // The two lists run in parallel: a column added to one needs its source at the same position in
  // the other.
  QStringList cols = lines, from = lines;
  cols << "compN" << "UID" << k.copyParty;
  // The party is not taken from the work table but bound in the select list. Its mark precedes
  // those of the WHERE, which is why `party` comes first among the bound values.
  from << "compN" << "UID" << "?";
  if (k.copyParty == QLatin1String("CID")) {
    cols << "SMID" << "SRID";
    from << "0" << "0";
  }
  db::exec(q("INSERT INTO " + k.autoSaveTable + " (" + cols.join(", ") + ") SELECT " + from.join(", ") + " FROM " +
                 k.workTable + kOwner + " AND " + k.lineColumn() + " IS NOT NULL ORDER BY SNO, RID",
             {party, o.uid, o.compN}));
  tx.commit();
}

// Returns the copied lines in serial order. `party` may be null, and it is left unchanged when no
// row is found.
std::vector<Line> ReadAutoSave(const Kind& k, const Owner& o, qint64* party) {
  std::vector<Line> out;
  if (k.autoSaveTable.isEmpty()) return out;
  // The copy's columns in grid order, so that its lines read as work rows.
  QStringList cols;
  for (int c = SNO; c < ColCount; ++c) {
    const QString name = ColumnNames()[c];
    // The copy leaves out the stock figures a line captured, so they are taken from Stock as it
    // stands now, the quantity including the bonus.
    if (c == PQty && k.captured())
      cols << "COALESCE(s.Qty, 0) + COALESCE(s.Bonus, 0)";
    else if (c == PCost && k.captured())
      cols << "s.Cost";
    else if (Keeps(k, c))
      cols << "a." + name;
    else
      cols << "NULL";
  }
  cols << "a." + k.copyParty;
  // The left join keeps a line whose code has no Stock row; its captured quantity and cost then
  // read 0.
  QSqlQuery r = db::exec(q("SELECT " + cols.join(", ") + " FROM " + k.autoSaveTable +
                               " a LEFT JOIN Stock s ON s.Code = a.code WHERE a.UID = ? AND a.compN = ? ORDER BY a.sno",
                           own(o)));
  while (r.next()) {
    // AutoSaveCopy writes the same party into every row, so the first row is enough.
    if (out.empty() && party) *party = r.value(ColCount).toLongLong();
    out.push_back(lineFrom(r));
  }
  return out;
}

bool HasAutoSave(const Kind& k, const Owner& o) {
  return !k.autoSaveTable.isEmpty() && HasRecords(q("SELECT 1 FROM " + k.autoSaveTable + kOwner, own(o)));
}

void DeleteAutoSave(const Kind& k, const Owner& o) {
  if (k.autoSaveTable.isEmpty()) return;
  db::exec(q("DELETE FROM " + k.autoSaveTable + kOwner, own(o)));
}

// Makes two independent lookups: an unknown code leaves the stock texts empty, a customer without
// a track row leaves `track` empty, and NULL figures show as blank.
ItemTrackTexts ItemTrack(const QString& code, qint64 cid) {
  ItemTrackTexts t;
  const auto text = [](const QVariant& v) { return v.isNull() ? QString() : PlainNumber(v.toDouble()); };
  QSqlQuery s = db::exec(db::Query("SELECT s.Qty, s.Disc, s.Retail, c.Name FROM Stock s "
                                   "LEFT JOIN Company c ON c.ID = s.CMP WHERE s.Code = ?",
                                   {code}));
  if (s.next()) {
    t.qty = text(s.value(0));
    t.disc = text(s.value(1));
    t.retail = text(s.value(2));
    t.comp = s.value(3).toString();
  }
  QSqlQuery last = db::exec(
      db::Query("SELECT TP, Disc, Dat, Invno FROM SaleTrack WHERE CID = ? AND Code = ? LIMIT 1", {cid, code}));
  if (last.next())
    t.track = QStringLiteral("%1 (%2) - %3 : Inv # %4")
                  .arg(text(last.value(0)), text(last.value(1)),
                       QLocale::c().toString(last.value(2).toDate(), QStringLiteral("dd-MMM-yy")),
                       text(last.value(3)));
  return t;
}

}  // namespace gridwork

namespace linework {
namespace {

using db::Query;
Query q(const QString& text, const QVariantList& args = {}) { return Query::trusted(text, args); }
// The owner's rows (and the document key's, when the table has one).
QString owner(const Table& t) {
  return t.rndt.isEmpty() ? QStringLiteral(" WHERE UID = ? AND compN = ?")
                          : QStringLiteral(" WHERE UID = ? AND compN = ? AND RNDT = ?");
}

// The bound values of the owner and a serial.
QVariantList own(const Table& t, const Owner& o, std::optional<qint64> sno = std::nullopt) {
  // Follows the marks of owner(), with the serial last for an added condition on sno. With a
  // document key and serial 3 the values are uid, compN, key, 3.
  QVariantList v{o.uid, o.compN};
  if (!t.rndt.isEmpty()) v << t.rndt;
  if (sno) v << *sno;
  return v;
}

// Expects the shape selectSql gives: the serial at 0 and the table's own columns from 1.
Row rowFrom(const QSqlQuery& r, int columns) {
  Row row;
  row.sno = r.value(0).toLongLong();
  for (int i = 1; i <= columns; ++i) row.values << r.value(i);
  return row;
}

QString selectSql(const Table& t) {
  QStringList cols{"sno"};
  cols << t.columns;
  return "SELECT " + cols.join(", ") + " FROM " + t.name + owner(t);
}

// `values` must hold one value for each of t.columns, in that order, because the marks are counted
// from the column names.
void insertAt(const Table& t, const Owner& o, qint64 sno, const QVariantList& values) {
  QStringList cols{"sno", "UID", "compN"};
  QVariantList v{sno, o.uid, o.compN};
  if (!t.rndt.isEmpty()) {
    cols << "RNDT";
    v << t.rndt;
  }
  cols << t.columns;
  v << values;
  db::exec(q("INSERT INTO " + t.name + " (" + cols.join(", ") + ") VALUES (" +
                 QStringList(cols.size(), QStringLiteral("?")).join(", ") + ")",
             v));
}

}  // namespace

// Names the columns of `t` that the schema catalog lacks, ignoring case. For a table the catalog
// does not know, all of them are returned.
QStringList MissingColumns(const Table& t) {
  QStringList missing;
  const schema::Table* table = schema::FindTable(t.name);
  for (const QString& c : t.columns) {
    bool found = false;
    if (table)
      for (const schema::Column& col : table->columns) found = found || col.name.compare(c, Qt::CaseInsensitive) == 0;
    if (!found) missing << c;
  }
  return missing;
}

std::vector<Row> Read(const Table& t, const Owner& o) {
  std::vector<Row> out;
  QSqlQuery r = db::exec(q(selectSql(t) + " ORDER BY sno", own(t, o)));
  while (r.next()) out.push_back(rowFrom(r, int(t.columns.size())));
  return out;
}

std::optional<Row> ReadOne(const Table& t, const Owner& o, qint64 sno) {
  QSqlQuery r = db::exec(q(selectSql(t) + " AND sno = ?", own(t, o, sno)));
  if (!r.next()) return std::nullopt;
  return rowFrom(r, int(t.columns.size()));
}

int Count(const Table& t, const Owner& o) {
  QSqlQuery r = db::exec(q("SELECT COUNT(*) FROM " + t.name + owner(t), own(t, o)));
  return r.next() ? r.value(0).toInt() : 0;
}

qint64 Append(const Table& t, const Owner& o, const QVariantList& values) {
  db::Transaction tx;
  // Goes by the highest serial, not the number of lines: serials 1, 2 and 5 give 6, and an empty
  // table gives 1.
  QSqlQuery r = db::exec(q("SELECT COALESCE(MAX(sno), 0) + 1 FROM " + t.name + owner(t), own(t, o)));
  const qint64 sno = r.next() ? r.value(0).toLongLong() : 1;
  insertAt(t, o, sno, values);
  tx.commit();
  return sno;
}

// Makes no room for the line: the others keep their serials, so `sno` should be free.
void Insert(const Table& t, const Owner& o, qint64 sno, const QVariantList& values) { insertAt(t, o, sno, values); }

// Leaves a gap at `sno`; Remove is the one that closes it.
void Delete(const Table& t, const Owner& o, qint64 sno) {
  db::exec(q("DELETE FROM " + t.name + owner(t) + " AND sno = ?", own(t, o, sno)));
}

void Renumber(const Table& t, const Owner& o, const std::vector<std::pair<qint64, qint64>>& moves) {
  db::Transaction tx;
  // Through negative serials, so that no two lines share one on the way.
  QSqlQuery park = db::prepare(q("UPDATE " + t.name + " SET sno = ?" + owner(t) + " AND sno = ?"));
  for (const auto& [from, to] : moves) {
    if (from == to) continue;
    // To swap 1 and 2, the lines are parked at -2 and -1, and the update after the loop turns
    // these into 2 and 1. Written directly, 1 to 2 would leave two lines at 2, and the next move
    // would catch both. Serials must be positive for this to work.
    QVariantList v{-to};
    v << own(t, o, from);
    db::execPrepared(park, v);
  }
  db::exec(q("UPDATE " + t.name + " SET sno = -sno" + owner(t) + " AND sno < 0", own(t, o)));
  tx.commit();
}

void Replace(const Table& t, const Owner& o, qint64 sno, const QVariantList& values) {
  QStringList sets;
  for (const QString& c : t.columns) sets << c + " = ?";
  QVariantList v = values;
  // The SET marks come before those of the WHERE, so the owner and serial are bound after the
  // values.
  v << own(t, o, sno);
  db::exec(q("UPDATE " + t.name + " SET " + sets.join(", ") + owner(t) + " AND sno = ?", v));
}

void Remove(const Table& t, const Owner& o, qint64 sno) {
  db::Transaction tx;
  db::exec(q("DELETE FROM " + t.name + owner(t) + " AND sno = ?", own(t, o, sno)));
  // Closes the gap: removing 2 from 1, 2, 3, 4 turns 3 and 4 into 2 and 3. The delete has to come
  // first, or two lines would share serial 2.
  db::exec(q("UPDATE " + t.name + " SET sno = sno - 1" + owner(t) + " AND sno > ?", own(t, o, sno)));
  tx.commit();
}

void Clear(const Table& t, const Owner& o) { db::exec(q("DELETE FROM " + t.name + owner(t), own(t, o))); }

// Writes the same values into all of the owner's lines. The caller names the columns, which need
// not be among t.columns.
void Stamp(const Table& t, const Owner& o, const QStringList& columns, const QVariantList& values) {
  QStringList sets;
  for (const QString& c : columns) sets << c + " = ?";
  QVariantList v = values;
  v << own(t, o);
  db::exec(q("UPDATE " + t.name + " SET " + sets.join(", ") + owner(t), v));
}

// Goes by computer alone, so rows of every user and every document key on it are deleted.
void ClearComputer(const Table& t, const QString& compN) {
  db::exec(q("DELETE FROM " + t.name + " WHERE compN = ?", {compN}));
}

}  // namespace linework
