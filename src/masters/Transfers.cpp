#include "masters/Transfers.h"

#include <QSet>
#include <QSqlQuery>

#include "core/DataHelpers.h"
#include "core/StockProcs.h"
#include "platform/db/transaction.h"

namespace transfers {
namespace {

using db::Query;

bool out(Direction d) { return d == Direction::Out; }

// Item codes and batches compare without regard to case, as the database
// compares them.
QString key(const QString& s) { return s.toLower(); }

}  // namespace

QString LinesTable(Direction d) { return out(d) ? QStringLiteral("TransOut") : QStringLiteral("TransIn"); }

gridwork::Kind WorkKind(Direction d) {
  gridwork::Kind k;
  k.workTable = out(d) ? "TempTrOut" : "TempTrIn";
  k.priced = false;
  return k;
}

const std::vector<TransferType>& OutTypes() {
  static const std::vector<TransferType> types = {{"Option1", "Issue", "Issue"},
                                                  {"Option2", "Leakage", "Leakage"},
                                                  {"Option3", "Breakage", "Breakage"},
                                                  {"Option4", "Short Expiry", "Short Exp"},
                                                  {"Option5", "Sample Issue", "Sample Issue"}};
  return types;
}

int OutTypeIndex(const QString& stored) {
  for (int i = 0; i < 4; ++i)
    if (stored == QLatin1String(OutTypes()[size_t(i)].stored)) return i;
  return 4;
}

std::optional<Refusal> CheckQty(const Line& l) {
  if (l.qty == 0) return Refusal{"Enter Quantity please", "Qty"};
  return std::nullopt;
}

std::optional<Refusal> CheckLine(Direction d, const Line& l, qint64 givenBack) {
  if (auto r = CheckQty(l)) return r;
  QSqlQuery s = db::exec(Query("SELECT Qty FROM Stock WHERE Code = ?", {l.code}));
  if (!s.next())
    return Refusal{"Item with code : " + l.code + " does not exist", "No Item found", true};
  const qint64 stock = qint64(ValNum(s.value(0)));
  QSqlQuery b = db::exec(Query("SELECT 1 FROM BatchExpiry WHERE Code = ? AND Batch = ? LIMIT 1", {l.code, l.batch}));
  if (!b.next())
    return Refusal{"Item with code : " + l.code + " and given batch does not exist", "No Item found", true};
  const qint64 have = stock + givenBack;
  if (out(d) && l.qty + l.bon > have)
    return Refusal{"The item does not have sufficient stock. It has only : " + QString::number(have) +
                       " quantity. You can not proceed.",
                   "Less Quantity"};
  return std::nullopt;
}

qint64 NextNumber(Direction d) { return out(d) ? NewID("TransOut", "RefNo") : NewID("TransIn", "RefNo"); }

std::vector<Line> LoadTransfer(Direction d, qint64 refNo, Header* h) {
  std::vector<Line> lines;
  QSqlQuery r = db::exec(Query::trusted(
      "SELECT Code, Name, Batch, Qty, Bon, ORG, Dat" + QString(out(d) ? ", Typ" : "") + " FROM " + LinesTable(d) +
          " WHERE RefNo = ? ORDER BY SNO",
      {refNo}));
  while (r.next()) {
    if (lines.empty() && h) {
      h->org = r.value(5).toString();
      h->dat = r.value(6).toDate();
      h->typ = out(d) ? r.value(7).toString() : QString();
    }
    lines.push_back({r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                     qint64(ValNum(r.value(3))), qint64(ValNum(r.value(4)))});
  }
  return lines;
}

qint64 SaveTransfer(Direction d, const Header& h, const std::vector<Line>& lines, std::optional<qint64> editing,
                    const gridwork::Owner& owner) {
  const QString table = LinesTable(d);
  db::Transaction tx;
  // What the edited transfer took already comes back before the new lines
  // are checked against the stock.
  std::vector<Line> old;
  if (editing) old = LoadTransfer(d, *editing);
  QHash<QString, qint64> givenBack;
  if (out(d))
    for (const Line& l : old) givenBack[key(l.code)] += l.qty + l.bon;
  for (size_t i = 0; i < lines.size(); ++i)
    if (auto r = CheckLine(d, lines[i], givenBack.value(key(lines[i].code))))
      throw Refused(*r, int(i));

  qint64 number = 0;
  if (editing) {
    tx.lockSeries(table + ".RefNo");
    number = *editing;
    db::exec(Query::trusted("DELETE FROM " + table + " WHERE RefNo = ?", {number}));
  } else {
    number = out(d) ? tx.drawNext("TransOut", "RefNo") : tx.drawNext("TransIn", "RefNo");
  }

  const QString cols = "SNO, Code, Name, Batch, Qty, Bon, RefNo, ORG, UID, CompN, Dat";
  QSqlQuery ins = db::prepare(Query::trusted("INSERT INTO " + table + " (" + cols + (out(d) ? ", Typ" : "") +
                                             ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?" + (out(d) ? ", ?" : "") + ")"));
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    QVariantList v = {qint64(i + 1), l.code, l.name, l.batch, l.qty, l.bon, number, h.org, owner.uid, owner.compN,
                      h.dat};
    if (out(d)) v << h.typ;
    db::execPrepared(ins, v);
  }

  // Each item and each batch once, those of the replaced lines included.
  QSet<QString> items, batches;
  auto recompute = [&](const Line& l) {
    if (!items.contains(key(l.code))) {
      items.insert(key(l.code));
      UpdateQty(l.code);
    }
    const QString b = key(l.code) + QChar(0) + key(l.batch);
    if (!batches.contains(b)) {
      batches.insert(b);
      UpdateBatchQty(l.code, l.batch);
    }
  };
  for (const Line& l : lines) recompute(l);
  for (const Line& l : old) recompute(l);

  gridwork::DeleteRows(WorkKind(d), owner);
  tx.commit();
  return number;
}

}  // namespace transfers
