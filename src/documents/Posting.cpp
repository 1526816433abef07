#include "documents/Posting.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <optional>

#include "core/ActsInDoubt.h"
#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "core/SchemaCatalog.h"
#include "core/StockProcs.h"
#include "core/TextValues.h"
#include "documents/BatchRows.h"
#include "platform/db/rows.h"
#include "platform/db/dialect.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/ui.h"

namespace documents {

std::function<void()> afterLinesWritten;

namespace {

// Item codes and batches compare without regard to case, as the database
// compares them.
QString itemKey(const QString& code) { return code.toLower(); }
QString batchKey(const QString& code, const QString& batch) { return code.toLower() + QChar(0) + batch.toLower(); }

// Every statement of a save runs through the connection's kept statements:
// a save of the same shape as the one before prepares nothing.
void run(const Query& q) { db::Statement done(q); }

// What one item or one (item, batch) holds now and how far the save moves it.
struct Row {
  QString code, batch;
  bool exists = false;
  bool stale = false;  // a NULL quantity: recomputed in full instead of moved
  qint64 qty = 0, bon = 0;
  qint64 back = 0, backBon = 0;  // what the replaced lines took (signed as stock moves)
  qint64 claimed = 0;  // what earlier new lines take, during the checks
  qint64 dQty = 0, dBon = 0;
};

struct Touched {
  std::map<QString, Row> items;    // by itemKey, so in key order
  std::map<QString, Row> batches;  // by batchKey
};

Touched touchedRows(const std::vector<Line>& lines, const std::vector<Line>& old) {
  Touched t;
  auto add = [&](const Line& l) {
    Row& i = t.items[itemKey(l.code)];
    if (i.code.isNull()) i.code = l.code;
    Row& b = t.batches[batchKey(l.code, l.batch)];
    if (b.code.isNull()) {
      b.code = l.code;
      b.batch = l.batch;
    }
  };
  for (const Line& l : lines) add(l);
  for (const Line& l : old) add(l);
  return t;
}

// Locks the touched stock rows, item rows in key order (every save takes
// them in this order, so two saves never wait on each other in a circle),
// and reads what they hold. The batch rows of an item are only written by a
// save that holds its item row, so they need no lock of their own.
void lockStock(Touched& t, bool batches) {
  if (t.items.empty()) return;
  QVariantList codes;
  for (const auto& [k, r] : t.items) codes << r.code;
  db::Statement s(Query::trusted("SELECT Code, Qty, Bonus FROM Stock WHERE Code IN (" +
                                     db::placeholders(codes.size()) + ") ORDER BY Code" + db::dialect::forUpdate(),
                                 codes));
  while (s.next()) {
    auto it = t.items.find(itemKey(s.value(0).toString()));
    if (it == t.items.end()) continue;
    it->second.exists = true;
    it->second.stale = it->second.stale || s.value(1).isNull() || s.value(2).isNull();
    it->second.qty = qint64(ValNum(s.value(1)));
    it->second.bon = qint64(ValNum(s.value(2)));
  }
  if (!batches) return;
  db::Statement b(Query::trusted(
      "SELECT Code, Batch, Qty, Bon FROM BatchExpiry WHERE Code IN (" + db::placeholders(codes.size()) + ")", codes));
  while (b.next()) {
    auto it = t.batches.find(batchKey(b.value(0).toString(), b.value(1).toString()));
    if (it == t.batches.end()) continue;
    it->second.exists = true;
    it->second.stale = it->second.stale || b.value(2).isNull() || b.value(3).isNull();
    it->second.qty = qint64(ValNum(b.value(2)));
    it->second.bon = qint64(ValNum(b.value(3)));
  }
}

void lockParties(const DocumentKind& k, QList<qint64> parties) {
  std::sort(parties.begin(), parties.end());
  parties.erase(std::unique(parties.begin(), parties.end()), parties.end());
  for (qint64 p : parties)
    run(Query::trusted(
        QString("SELECT 1 FROM %1 WHERE %2 = ?").arg(k.partyTable(), k.partyColumn()) + db::dialect::forUpdate(), {p}));
}

// A number that no entry window takes (beyond its limit, or not a finite
// number) is never stored: quantities and bonus of the lines, and every
// decimal value of the lines, the header and the ledger row.
void checkNumbers(const Document& doc) {
  const auto refuse = [](const QString& text, size_t line) {
    if (!text.isEmpty()) throw Refused({text, kEntryNumberTitle}, int(line));
  };
  const auto amounts = [&refuse](const QVariantList& values, size_t line) {
    for (const QVariant& v : values)
      if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        refuse(EntryNumberRefusal(v.toDouble(), false), line);
  };
  for (size_t i = 0; i < doc.lines.size(); ++i) {
    const Line& l = doc.lines[i];
    refuse(EntryNumberRefusal(double(std::max(l.qty, l.bon)), true), i);
    amounts(l.values, i);
  }
  amounts(doc.headerValues, 0);
  if (doc.ledger) amounts({doc.ledger->billTot, doc.ledger->credit, doc.ledger->debit, doc.ledger->ret}, 0);
}

void checkLines(const Document& doc, Touched& t) {
  for (size_t i = 0; i < doc.lines.size(); ++i) {
    const Line& l = doc.lines[i];
    if (l.qty < 0 || l.bon < 0)
      throw Refused({"Quantity and bonus can not be less than zero.", "Qty"}, int(i));
    Row& item = t.items[itemKey(l.code)];
    Row& batch = t.batches[batchKey(l.code, l.batch)];
    if (doc.check) {
      StockFacts f;
      f.itemExists = item.exists;
      f.batchExists = batch.exists;
      f.itemQty = item.qty;
      f.batchQty = batch.qty;
      f.itemBon = item.bon;
      f.batchBon = batch.bon;
      f.itemBack = item.back;
      f.batchBack = batch.back;
      f.itemBackBon = item.backBon;
      f.batchBackBon = batch.backBon;
      f.itemClaimed = item.claimed;
      f.batchClaimed = batch.claimed;
      if (auto r = doc.check(l, f)) throw Refused(*r, int(i));
    }
    item.claimed += l.qty + l.bon;
    batch.claimed += l.qty + l.bon;
  }
}

QStringList lineColumnsOf(const DocumentKind& k, const Document& doc) {
  QStringList cols = {"SNO", "Code", "Batch", "Qty", "Bon", k.lineNumberColumn};
  if (!doc.rndt.isEmpty() && *k.headerTable) cols << "RNDT";
  cols += doc.lineColumns;
  // a kind without a header writes the header's columns, and the save's
  // stamp, on every line
  if (!*k.headerTable) cols += doc.headerColumns + QStringList{schema::kSaveStamp};
  return cols;
}

// Drawn under the document series' lock, which the save holds.
qint64 highestPlusOne(const char* table, const char* column) {
  db::Statement r(Query::trusted(QString("SELECT MAX(%1) FROM %2").arg(column, table)));
  return r.next() && !r.value(0).isNull() ? r.value(0).toLongLong() + 1 : 1;
}

qint64 writeHeader(const DocumentKind& k, const Document& doc, const QString& stamp) {
  if (!*k.headerTable) {
    if (doc.editing) {
      run(Query::trusted(QString("DELETE FROM %1 WHERE %2 = ?").arg(k.linesTable, k.lineNumberColumn),
                         {*doc.editing}));
      return *doc.editing;
    }
    return highestPlusOne(k.linesTable, k.numberColumn);
  }
  QStringList cols = doc.headerColumns;
  QVariantList vals = doc.headerValues;
  if (!doc.rndt.isEmpty()) {
    cols << "RNDT";
    vals << doc.rndt;
  }
  cols << schema::kSaveStamp;
  vals << stamp;
  if (doc.editing) {
    QStringList sets;
    for (const QString& c : cols) sets << c + " = ?";
    db::Statement u(Query::trusted(
        QString("UPDATE %1 SET %2 WHERE %3 = ?").arg(k.headerTable, sets.join(", "), k.numberColumn),
        vals + QVariantList{*doc.editing}));
    if (u.query().numRowsAffected() == 0)
      throw db::Error(QString("%1 No. %2 no longer exists.").arg(k.name).arg(*doc.editing));
    run(Query::trusted(QString("DELETE FROM %1 WHERE %2 = ?").arg(k.linesTable, k.lineNumberColumn),
                       {*doc.editing}));
    return *doc.editing;
  }
  if (k.identityNumber) {
    db::Statement r(Query::trusted(QString("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                                       .arg(k.headerTable, cols.join(", "), db::placeholders(cols.size()), k.numberColumn),
                                   vals));
    if (!r.next()) throw db::Error(QString("%1: no number was given.").arg(k.name));
    return r.value(0).toLongLong();
  }
  const qint64 n = highestPlusOne(k.headerTable, k.numberColumn);
  run(Query::trusted(QString("INSERT INTO %1 (%2, %3) VALUES (%4)")
                         .arg(k.headerTable, k.numberColumn, cols.join(", "), db::placeholders(cols.size() + 1)),
                     QVariantList{n} + vals));
  return n;
}

// The header an edit replaces must still be there, under its key when the
// document gives one: an edit never lands on another document's number.
void checkStoredHeader(const DocumentKind& k, const Document& doc) {
  QString where = QString("%1 = ?").arg(k.numberColumn);
  QVariantList v = {*doc.editing};
  if (!doc.rndt.isEmpty()) {
    where += " AND RNDT = ?";
    v << doc.rndt;
  }
  if (!HasRecords(Query::trusted(QString("SELECT 1 FROM %1 WHERE %2").arg(k.headerTable, where), v)))
    throw Refused({"Record does not exist", "Record?"}, 0);
}

// The lines go in many to a statement (a server is asked once for a
// document's lines, not once a line), each statement kept for the next save
// of as many lines.
void writeLines(const DocumentKind& k, const Document& doc, qint64 number, const QString& stamp) {
  if (doc.lines.empty()) return;
  const QStringList cols = lineColumnsOf(k, doc);
  QVariantList v;
  for (size_t i = 0; i < doc.lines.size(); ++i) {
    const Line& l = doc.lines[i];
    v << (l.sno ? l.sno : qint64(i + 1)) << l.code << l.batch << l.qty << l.bon << number;
    if (!doc.rndt.isEmpty() && *k.headerTable) v << doc.rndt;
    v += l.values;
    if (!*k.headerTable) v += doc.headerValues + QVariantList{stamp};
  }
  db::runInRows(
      [&](qsizetype rows) {
        return QString("INSERT INTO %1 (%2) VALUES %3")
            .arg(k.linesTable, cols.join(", "), db::tuples(rows, db::placeholders(cols.size())));
      },
      v, cols.size());
}

// How far the save moves each item and each (item, batch): the new lines
// less the replaced ones.
void computeMoves(const DocumentKind& k, const Document& doc, const std::vector<Line>& old, Touched& t) {
  auto add = [&](const Line& l, int sign) {
    Row& i = t.items[itemKey(l.code)];
    i.dQty += sign * l.qty;
    i.dBon += sign * l.bon;
    Row& b = t.batches[batchKey(l.code, l.batch)];
    b.dQty += sign * l.qty;
    b.dBon += sign * l.bon;
  };
  for (const Line& l : doc.lines) add(l, k.stockSign);
  for (const Line& l : old) add(l, -k.stockSign);
}

// An edit of a transfer in that takes back more of an item than the item
// still holds (it was issued since) would leave it below zero. A purchase or
// a sale return is corrected whatever was issued since: the card and the
// party's ledger must come right, and the stock may go below zero there as
// it may on a new purchase return.
void checkTakenBack(const DocumentKind& k, const Document& doc, const Touched& t) {
  if (k.stockSign <= 0 || !doc.editing) return;
  if (k.kind == Kind::Purchase || k.kind == Kind::ShortPurchase || k.kind == Kind::SaleReturn) return;
  for (const auto& [key, r] : t.items) {
    if (!r.exists || r.stale || r.dQty >= 0 || r.qty + r.dQty >= 0) continue;
    int line = 0;
    for (size_t i = 0; i < doc.lines.size(); ++i)
      if (itemKey(doc.lines[i].code) == key) {
        line = int(i);
        break;
      }
    throw Refused({"The item does not have sufficient stock. It has only : " + QString::number(r.qty) +
                       " quantity. You can not proceed.",
                   "Less Quantity"},
                  line);
  }
}

// Moves rows by their differences, all of one table in one statement: the
// differences as a list of values joined to the rows by key (the `keys`
// columns, then the quantity and bonus differences, per row).
void moveBy(const QString& table, const QStringList& keys, const QString& qty, const QString& bon,
            const QVariantList& values) {
  using db::dialect::ListValue;
  QStringList tuple, names, joined;
  for (qsizetype i = 0; i < keys.size(); ++i) {
    tuple << db::dialect::listValue(ListValue::Caseless);
    names << QString("k%1").arg(i);
    joined << QString("%1.%2 = v.k%3").arg(table, keys[i]).arg(i);
  }
  tuple << db::listTuple({ListValue::Whole, ListValue::Whole});
  db::runInRows(
      [&](qsizetype rows) {
        return QString("WITH v(%1, dq, db) AS (VALUES %2) UPDATE %3 SET %4 = COALESCE(%3.%4, 0) + v.dq, "
                       "%5 = COALESCE(%3.%5, 0) + v.db FROM v WHERE %6")
            .arg(names.join(", "), db::tuples(rows, tuple.join(", ")), table, qty, bon, joined.join(" AND "));
      },
      values, keys.size() + 2);
}

// Each item and each (item, batch) once, by its difference, one statement
// for the items and one for the batches; a row whose quantity was never
// set is recomputed from every movement instead, which gives the same
// figure a correct row holds.
void moveStock(const DocumentKind& k, Touched& t) {
  QVariantList items;
  for (auto& [key, r] : t.items) {
    if (!r.exists) continue;
    if (r.stale) {
      UpdateQty(r.code);
      continue;
    }
    if (r.dQty != 0 || r.dBon != 0) items << r.code << r.dQty << r.dBon;
  }
  moveBy("Stock", {"Code"}, "Qty", "Bonus", items);
  if (!k.batches) return;
  QVariantList batches;
  for (auto& [key, r] : t.batches) {
    if (!r.exists) continue;
    if (r.stale) {
      UpdateBatchQty(r.code, r.batch);
      continue;
    }
    if (r.dQty != 0 || r.dBon != 0) batches << r.code << r.batch << r.dQty << r.dBon;
  }
  moveBy("BatchExpiry", {"Code", "Batch"}, "Qty", "Bon", batches);
}

struct StoredLedgerRow {
  bool found = false;
  qint64 party = 0, sno = 0, entry = 0;
  RegisterPoint point;  // its place in the walking order (incomplete: walked from the start)
};

StoredLedgerRow storedLedgerRow(const DocumentKind& k, qint64 number) {
  StoredLedgerRow s;
  db::Statement r(Query::trusted(
      QString("SELECT %1, SNO, Entry, Dat FROM %2 WHERE RefNo = ? AND LOC = ?").arg(k.partyColumn(), k.ledgerTable()),
      {number, k.loc}));
  if (r.next()) {
    s.found = true;
    s.party = r.value(0).toLongLong();
    s.sno = r.value(1).toLongLong();
    s.entry = r.value(2).toLongLong();
    const QDate dat = r.value(3).toDate();
    if (!r.value(1).isNull() && !r.value(2).isNull() && dat.isValid()) s.point = LedgerPoint(dat, s.entry, s.sno);
  }
  return s;
}

// Gives the place of the first row of the party's ledger that changed.
RegisterPoint postLedger(const DocumentKind& k, const Document& doc, qint64 number, const StoredLedgerRow& stored,
                         Posted& out) {
  const LedgerPost& p = *doc.ledger;
  const QString details = p.detailsFor ? p.detailsFor(number) : p.details;
  // The numbers below are drawn under the ledger's lock; an update keeps
  // its own.
  const bool customer = k.ledger == Ledger::Customer;
  const QString table = k.ledgerTable(), party = k.partyColumn();
  if (stored.found && stored.party == p.party) {
    QString sets = "Details = ?, BillTot = ?, Credit = ?, Debit = ?, Ret = ?, UID = ?, CompN = ?, RNDT = ?";
    QVariantList v = {details, p.billTot, p.credit, p.debit, p.ret, doc.ownerUid, doc.ownerCompN, doc.rndt};
    if (customer) {
      sets += ", SMID = ?";
      v << p.smid;
    }
    if (p.redate) {
      sets += ", Dat = ?";
      v << p.dat;
    }
    v << p.party << number << k.loc;
    run(Query::trusted(QString("UPDATE %1 SET %2 WHERE %3 = ? AND RefNo = ? AND LOC = ?").arg(table, sets, party),
                       v));
    out.entry = stored.entry;
    out.sno = stored.sno;
    // a row moved to another date changes the ledger from the earlier one on
    return p.redate ? EarlierPoint(stored.point, LedgerPoint(p.dat, out.entry, out.sno)) : stored.point;
  }
  // A new row, or the row of an edit that changed its party: the number of
  // the posting stays, the serial is the new party's next unless kept.
  if (stored.found)
    run(Query::trusted(QString("DELETE FROM %1 WHERE RefNo = ? AND LOC = ?").arg(table), {number, k.loc}));
  LedgerRow row;
  row.PartyID = p.party;
  row.SMID = customer ? p.smid : 0;
  if (stored.found) {
    row.Entry = stored.entry;
    row.SNO = p.keepSerial ? stored.sno : customer ? NextCustAccSNO(p.party) : NextSuppAccSNO(p.party);
  } else {
    const LedgerNumbers drawn = NextLedgerNumbers(customer, p.party);
    row.Entry = drawn.entry;
    row.SNO = drawn.sno;
  }
  row.EntSNO = 1;
  row.Dat = p.dat;
  row.RefNo = number;
  row.Details = details;
  row.BillTot = p.billTot;
  row.Credit = p.credit;
  row.Debit = p.debit;
  row.Ret = p.ret;
  row.LOC = k.loc;
  row.RNDT = doc.rndt;
  row.UID = doc.ownerUid;
  row.CompN = doc.ownerCompN;
  InsertLedgerRow(customer, row);
  out.entry = row.Entry;
  out.sno = row.SNO;
  return LedgerPoint(row.Dat, row.Entry, row.SNO);
}

// The party's running balance from the first row the save changed on.
double walkBalance(const DocumentKind& k, qint64 party, const RegisterPoint& from) {
  return k.ledger == Ledger::Customer ? CustBalanceFrom(party, from) : SuppBalanceFrom(party, from);
}

// New batch rows, written under the batch series and the ordered locks; a
// new row holds nothing until the stock moves.
void addMissingBatches(const Document& doc, Touched& t) {
  for (size_t i = 0; i < doc.lines.size(); ++i) {
    Row& b = t.batches[batchKey(doc.lines[i].code, doc.lines[i].batch)];
    if (b.exists) continue;
    doc.addBatch(i);
    b.exists = true;
  }
}

}  // namespace

std::vector<Line> LoadLines(Kind kind, qint64 number, const QStringList& columns) {
  const DocumentKind& k = Describe(kind);
  QStringList cols = {"Code", "Batch", "Qty", "Bon"};
  cols += columns;
  db::Statement r(Query::trusted(
      QString("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY SNO").arg(cols.join(", "), k.linesTable, k.lineNumberColumn),
      {number}));
  std::vector<Line> lines;
  while (r.next()) {
    Line l{r.value(0).toString(), r.value(1).toString(), qint64(ValNum(r.value(2))), qint64(ValNum(r.value(3))), {},
           0};
    for (int c = 4; c < cols.size(); ++c) l.values << r.value(c);
    lines.push_back(std::move(l));
  }
  return lines;
}

namespace {

QString noun(const DocumentKind& k) { return QString(k.name).toLower(); }

// The header stored under a document's key.
Query byKey(const DocumentKind& k, const QString& rndt) {
  return Query::trusted(QString("SELECT %1 FROM %2 WHERE %3").arg(k.numberColumn, k.headerTable, schema::kByKey),
                        {rndt});
}

// A new document with a key and a header: its key tells whether it is stored.
bool keyed(const DocumentKind& k, const Document& doc) {
  return !doc.editing && !doc.rndt.isEmpty() && *k.headerTable;
}

// A save that can be asked about once its COMMIT was cut off: a new keyed
// document by its key, an edit of a document with a header by the stamp
// this save writes on it, a kind without a header (a transfer) by the stamp
// it writes on its lines.
std::optional<indoubt::Act> askable(const DocumentKind& k, const Document& doc, const QString& stamp) {
  if (keyed(k, doc)) return indoubt::Act{noun(k), k.headerTable, k.numberColumn, doc.rndt, {}, QString(), 0};
  if (doc.editing && *k.headerTable)
    return indoubt::Act{noun(k), k.headerTable, k.numberColumn, stamp, {}, QString(), *doc.editing};
  if (!*k.headerTable)
    return indoubt::Act{noun(k), k.linesTable, k.lineNumberColumn, stamp, {}, QString(), doc.editing.value_or(0), true};
  return std::nullopt;
}

// The table a kind's acts in doubt are kept under.
QString askedTable(const DocumentKind& k) { return *k.headerTable ? k.headerTable : k.linesTable; }

// A new document of a kind without a header, given a key by its window:
// its lines carry the key as their stamp, so that a second press of Save
// after a cut finds them.
bool keyedLines(const DocumentKind& k, const Document& doc) {
  return !doc.editing && !doc.rndt.isEmpty() && !*k.headerTable;
}

// This document's own earlier save: the same new document (its key), or an
// edit of the same stored one.
bool ownAct(const DocumentKind& k, const Document& doc, const indoubt::Act& act) {
  if (act.edited) return doc.editing && *doc.editing == act.edited;
  return (keyed(k, doc) || keyedLines(k, doc)) && act.key == doc.rndt;
}

void tellStored(const DocumentKind& k, qint64 number, bool atCommit) {
  ui::MsgBox(indoubt::SavedText(noun(k), number, atCommit), ui::OkOnly | ui::Information, "Saved");
}

// An edit whose earlier save landed before the cut: what is typed now is
// stored over it.
void tellEditStored(const DocumentKind& k, qint64 number) {
  ui::MsgBox(indoubt::EditSavedText(noun(k), number), ui::OkOnly | ui::Information, "Saved");
}

// Shows a message once no transaction holds locks any more: at once, or
// when the caller's outer transaction has committed.
void tellWhenDone(std::function<void()> tell) {
  if (!db::Transaction::active()) return tell();
  db::Transaction joined;
  joined.afterCommit(std::move(tell));
  joined.commit();
}

// Earlier saves of this kind left in doubt, asked about before this one is
// stored: this very new document (its key) stored then is not stored again
// (its number is returned); an earlier edit of the document being edited is
// replaced by this save, which stores what is typed now (the same edit
// again, or one made after the document was opened anew); another document
// stored then stops this save, so that the clerk can see whether it was
// typed a second time; one that did not land is told. `ownInDoubt`: this
// document's own earlier save, still in doubt.
std::optional<Posted> settleEarlier(const DocumentKind& k, const Document& doc,
                                    std::optional<indoubt::Act>* ownInDoubt) {
  for (const indoubt::Act& act : indoubt::Kept(askedTable(k))) {
    const indoubt::Settled s = indoubt::Settle(act);
    const bool same = ownAct(k, doc, act);
    switch (s.outcome) {
      case indoubt::Outcome::InDoubt:
        if (same) *ownInDoubt = act;
        break;
      case indoubt::Outcome::NotLanded:
        if (!same) tellWhenDone([s] { indoubt::Tell(s); });
        break;
      case indoubt::Outcome::Landed:
        if (same && act.edited) {
          tellWhenDone([&k, n = s.number] { tellEditStored(k, n); });
          break;
        }
        if (same) {
          tellWhenDone([&k, n = s.number] { tellStored(k, n, false); });
          return Posted{s.number, 0, 0, std::nullopt};
        }
        throw db::Error(indoubt::LandedBeforeText(noun(k), s.number));
    }
  }
  return std::nullopt;
}

Posted postOnce(const Document& doc, std::optional<indoubt::Act> ownInDoubt) {
  const DocumentKind& k = Describe(doc.kind);
  // A new transfer's key is never stored twice, whether or not its earlier
  // press of Save is still kept in doubt (as a header's key is kept unique).
  if (!ownInDoubt && keyedLines(k, doc)) ownInDoubt = askable(k, doc, doc.rndt);
  checkNumbers(doc);
  db::Transaction tx;
  // Every statement below finds its rows by key: its plan is kept.
  if (const Query plans = db::dialect::keptPlansForTransaction(); !plans.isEmpty()) run(plans);
  // One save of a series at a time: the replaced lines read below stay
  // what they are until this save ends.
  tx.lockSeries(SeriesName(k.series));
  // Its earlier save whose COMMIT was cut off landed (its session, not seen
  // ended before, completed it meanwhile); else, under the series lock that
  // save held to its end, it surely did not, and this one replaces it. An
  // edit replaces it either way.
  if (ownInDoubt) {
    const QString key = ownInDoubt->key;
    const std::optional<qint64> stored = indoubt::StoredNumber(*ownInDoubt);
    if (stored && !ownInDoubt->edited) {
      tx.afterCommit([&k, n = *stored, key] {
        indoubt::Forget(key);
        tellStored(k, n, false);
      });
      tx.commit();
      return Posted{*stored, 0, 0, std::nullopt};
    }
    tx.afterCommit([&k, stored, key] {
      indoubt::Forget(key);
      if (stored) tellEditStored(k, *stored);
    });
  }
  // Every writer of batch rows takes the batch series before it locks or
  // references a stock row, so the order stays one.
  const bool addsBatches = k.batches && doc.addBatch;
  if (addsBatches) items::LockBatchSeries(tx);
  if (doc.editing && *k.headerTable) checkStoredHeader(k, doc);
  std::vector<Line> old;
  if (doc.editing) old = LoadLines(doc.kind, *doc.editing);

  Touched t = touchedRows(doc.lines, old);
  lockStock(t, k.batches);
  // What the replaced lines took from (or gave to) the quantity comes back
  // before the new lines are checked; their bonus was never in it.
  for (const Line& l : old) {
    Row& i = t.items[itemKey(l.code)];
    Row& b = t.batches[batchKey(l.code, l.batch)];
    i.back -= k.stockSign * l.qty;
    b.back -= k.stockSign * l.qty;
    i.backBon -= k.stockSign * l.bon;
    b.backBon -= k.stockSign * l.bon;
  }

  StoredLedgerRow stored;
  const bool posts = k.posts() && doc.ledger;
  if (posts) {
    if (doc.editing) stored = storedLedgerRow(k, *doc.editing);
    QList<qint64> parties = {doc.ledger->party};
    if (stored.found) parties << stored.party;
    lockParties(k, parties);
  }
  if (addsBatches) addMissingBatches(doc, t);

  checkLines(doc, t);
  if (k.moves()) {
    computeMoves(k, doc, old, t);
    checkTakenBack(k, doc, t);
  }

  Posted out;
  // Each save's own: an edit is told from the stored document by it.
  const QString stamp = keyedLines(k, doc) ? doc.rndt : indoubt::NewStamp();
  out.number = writeHeader(k, doc, stamp);
  if (std::optional<indoubt::Act> act = askable(k, doc, stamp)) {
    // kept where a restart of the station finds it
    tx.recognisedBy(
        indoubt::Asked(*act), [&k, number = out.number] { tellStored(k, number, true); },
        [act = *act](const db::Session& sent) mutable {
          act.session = sent;
          indoubt::Keep(act);
        });
  }
  writeLines(k, doc, out.number, stamp);
  if (afterLinesWritten) afterLinesWritten();
  if (k.moves()) moveStock(k, t);
  if (doc.writeOwnRows) doc.writeOwnRows(out.number);

  if (posts) {
    const RegisterPoint changed = postLedger(k, doc, out.number, stored, out);
    out.balance = walkBalance(k, doc.ledger->party, changed);
    // the party the document left lost a row of its ledger
    if (stored.found && stored.party != doc.ledger->party) walkBalance(k, stored.party, stored.point);
  }

  if (*k.workTable) {
    if (doc.clearComputerWorkRows)
      run(Query::trusted(QString("DELETE FROM %1 WHERE compN = ?").arg(k.workTable), {doc.ownerCompN}));
    else
      run(Query::trusted(QString("DELETE FROM %1 WHERE UID = ? AND compN = ?").arg(k.workTable),
                         {doc.ownerUid, doc.ownerCompN}));
  }
  if (*k.autoSaveTable)
    run(Query::trusted(QString("DELETE FROM %1 WHERE UID = ? AND compN = ?").arg(k.autoSaveTable),
                       {doc.ownerUid, doc.ownerCompN}));
  tx.commit();
  return out;
}

}  // namespace

std::optional<qint64> StoredByKey(Kind kind, const QString& rndt) {
  const DocumentKind& k = Describe(kind);
  if (rndt.isEmpty() || !*k.headerTable) return std::nullopt;
  db::Statement r(byKey(k, rndt));
  if (!r.next()) return std::nullopt;
  return r.value(0).toLongLong();
}

std::optional<qint64> SavedBeforeTheCut(Kind kind, const QString& rndt, std::optional<qint64> editing) {
  const DocumentKind& k = Describe(kind);
  std::optional<qint64> stored;
  QString key = rndt;
  if (!editing) {
    stored = StoredByKey(kind, rndt);
  } else if (*k.headerTable) {
    for (const indoubt::Act& a : indoubt::Kept(k.headerTable))
      if (a.edited == *editing && (stored = indoubt::StoredNumber(a))) {
        key = a.key;
        break;
      }
  }
  if (stored) {
    indoubt::Forget(key);
    tellStored(k, *stored, false);
  }
  return stored;
}

Posted Post(const Document& doc) {
  const DocumentKind& k = Describe(doc.kind);
  std::optional<indoubt::Act> ownInDoubt;
  if (const std::optional<Posted> told = settleEarlier(k, doc, &ownInDoubt)) return *told;
  return db::Retried([&doc, &ownInDoubt] { return postOnce(doc, ownInDoubt); });
}

}  // namespace documents
