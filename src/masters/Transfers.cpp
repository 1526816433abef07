/*
 * Holds the rules and storage of stock transfers, independent of any window. The direction selects
 * a catalogue kind, which in turn gives the tables for lines and work rows. CheckFacts is the one
 * place where a line is judged: CheckLine feeds it figures read for a line being typed, and
 * SaveTransfer passes it to the posting as a callback. LoadTransfer reads the stored lines back,
 * with the header repeated on each of them.
 */
#include "masters/Transfers.h"

#include <QSqlQuery>

#include "core/DataHelpers.h"

namespace transfers {
namespace {

using db::Query;

bool out(Direction d) { return d == Direction::Out; }

}  // namespace

documents::Kind DocKind(Direction d) {
  return out(d) ? documents::Kind::TransferOut : documents::Kind::TransferIn;
}

QString LinesTable(Direction d) { return documents::Describe(DocKind(d)).linesTable; }

gridwork::Kind WorkKind(Direction d) {
  gridwork::Kind k;
  k.workTable = documents::Describe(DocKind(d)).workTable;
  k.priced = false;
  return k;
}

// The position in this list is the index that OutTypeIndex returns and the window's buttons
// follow, so reordering means changing both. Caption and stored text differ for "Short Exp".
const std::vector<TransferType>& OutTypes() {
  static const std::vector<TransferType> types = {{"Option1", "Issue", "Issue"},
                                                  {"Option2", "Leakage", "Leakage"},
                                                  {"Option3", "Breakage", "Breakage"},
                                                  {"Option4", "Short Expiry", "Short Exp"},
                                                  {"Option5", "Sample Issue", "Sample Issue"}};
  return types;
}

// The comparison is exact, including case: "Short Exp" gives 3, while "short exp" falls through to
// 4.
int OutTypeIndex(const QString& stored) {
  for (int i = 0; i < 4; ++i)
    if (stored == QLatin1String(OutTypes()[size_t(i)].stored)) return i;
  return 4;
}

std::optional<Refusal> CheckQty(const Line& l) {
  if (l.qty == 0) return Refusal{"Enter Quantity please", "Qty"};
  return std::nullopt;
}

// The tests run from cheap to specific, and the first failure is the one reported. The item is
// tested before the batch so that an unknown code is not blamed on the batch. The third value of
// those two refusals sends the cursor back to Code.
std::optional<Refusal> CheckFacts(Direction d, const Line& l, const documents::StockFacts& f) {
  if (auto r = CheckQty(l)) return r;
  if (!f.itemExists) return Refusal{"Item with code : " + l.code + " does not exist", "No Item found", true};
  if (!f.batchExists)
    return Refusal{"Item with code : " + l.code + " and given batch does not exist", "No Item found", true};
  // The message names what the item holds; the document's earlier lines of
  // the item count against it too.
  const qint64 have = f.itemQty + f.itemBack;
  auto shortOf = [](qint64 has) {
    return Refusal{"The item does not have sufficient stock. It has only : " + QString::number(has) +
                       " quantity. You can not proceed.",
                   "Less Quantity"};
  };
  // Example: the item holds 20 and the edited transfer gives back 10, so 30 can be taken. With 15
  // claimed by earlier lines, 14 plus bonus 1 just fits; one more is refused with 30 in the
  // message.
  if (out(d) && f.itemClaimed + l.qty + l.bon > have) return shortOf(have);
  // The batch is taken from too: it may not give more than it holds, its
  // quantity and its bonus together (the line's bonus leaves from its Bon).
  const qint64 batchHas = f.batchQty + f.batchBon + f.batchBack + f.batchBackBon;
  if (out(d) && f.batchClaimed + l.qty + l.bon > batchHas) return shortOf(batchHas);
  return std::nullopt;
}

// Judges one line on its own: claims of other lines in the grid are not filled in here, so the
// save's check can still refuse a line that passed.
std::optional<Refusal> CheckLine(Direction d, const Line& l, qint64 givenBack, qint64 batchGivenBack) {
  if (auto r = CheckQty(l)) return r;
  documents::StockFacts f;
  QSqlQuery s = db::exec(Query("SELECT Qty FROM Stock WHERE Code = ?", {l.code}));
  f.itemExists = s.next();
  if (f.itemExists) f.itemQty = qint64(ValNum(s.value(0)));
  QSqlQuery b = db::exec(Query("SELECT Qty, Bon FROM BatchExpiry WHERE Code = ? AND Batch = ?", {l.code, l.batch}));
  f.batchExists = b.next();
  if (f.batchExists) {
    f.batchQty = qint64(ValNum(b.value(0)));
    f.batchBon = qint64(ValNum(b.value(1)));
  }
  f.itemBack = givenBack;
  // The caller's figure already joins quantity and bonus, so batchBackBon is left at its default;
  // CheckFacts adds the two anyway.
  f.batchBack = batchGivenBack;
  return CheckFacts(d, l, f);
}

qint64 NextNumber(Direction d) { return out(d) ? NewID("TransOut", "RefNo") : NewID("TransIn", "RefNo"); }

std::vector<Line> LoadTransfer(Direction d, qint64 refNo, Header* h) {
  std::vector<Line> lines;
  QSqlQuery r = db::exec(Query::trusted(
      "SELECT Code, Name, Batch, Qty, Bon, ORG, Dat" + QString(out(d) ? ", Typ" : "") + " FROM " + LinesTable(d) +
          " WHERE RefNo = ? ORDER BY SNO",
      {refNo}));
  while (r.next()) {
    // Each line carries the header, so the first one is enough. With no lines the caller's header
    // is left untouched. Typ is selected last, which keeps the other positions equal for both
    // directions.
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
  documents::Document doc;
  doc.kind = DocKind(d);
  doc.editing = editing;
  // Only a new transfer carries the key; an edited one is identified by its number.
  if (!editing) doc.rndt = h.key;
  // Columns and values are matched by position, so both lists have to grow together, as they do
  // for Typ below.
  doc.headerColumns = {"ORG", "UID", "CompN", "Dat"};
  doc.headerValues = {h.org, owner.uid, owner.compN, h.dat};
  if (out(d)) {
    doc.headerColumns << "Typ";
    doc.headerValues << h.typ;
  }
  doc.lineColumns = {"Name"};
  doc.lines.reserve(lines.size());
  for (const Line& l : lines) doc.lines.push_back({l.code, l.batch, l.qty, l.bon, {l.name}, 0});
  doc.ownerUid = owner.uid;
  doc.ownerCompN = owner.compN;
  // Captures by reference, which holds because the posting finishes before this function returns.
  // The name stays empty since CheckFacts does not read it.
  doc.check = [&](const documents::Line& l, const documents::StockFacts& f) {
    return CheckFacts(d, Line{l.code, QString(), l.batch, l.qty, l.bon}, f);
  };
  return documents::Post(doc).number;
}

}  // namespace transfers
