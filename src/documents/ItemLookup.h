#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "platform/db/sql.h"

// Finding an item for a document line, shared by both families of document
// windows: by its code, or by its name beginning with the typed text or (with
// the ItemSearchAnywhere option) containing it anywhere. The typed text is
// always a bound parameter with its LIKE wildcards escaped. No widgets.
namespace items {

enum class Match { Beginning, Anywhere };
// The program's option: Anywhere when ItemSearchAnywhere is set.
Match OptionMatch();

// Codes of the items whose code equals the text or whose name matches it,
// at most `limit` of them (Enter on a code cell asks for two: one means
// found, two means the search list). Blank text finds nothing.
QStringList FindCodes(const QString& typed, Match m, int limit = 2);

// The search list's query: Code, Name, TP, Cost, Stax, Qty (without the
// bonus, unless qtyWithBonus), STP, and with withBatch Batch, by name.
db::Query SearchQuery(const QString& typed, Match m, bool qtyWithBonus = false, bool withBatch = false);

// An item's stock row as a line takes it; found false for an unknown code.
struct Item {
  bool found = false;
  QString code, name, batch;
  double stp = 0, tp = 0, cost = 0, stax = 0, retail = 0;
  qint64 qty = 0, bonus = 0;
  // What the item panels and the sale lookup read besides.
  QVariant disc, retailStored;  // as stored (Null when not set)
  double cdisc = 0;             // company discount, percent
  qint64 pack = 0, gid = 0;
  bool isShort = false;
};
Item Find(const QString& code);

// ---- the entry windows' lookups (items not marked ISNA only) -------------
// The items whose code equals the trimmed text or whose name matches it, at
// most `limit`, as read before any recomputation. A blank text matches every
// item (the search on an empty code).
std::vector<Item> OfferedMatches(const QString& typed, Match m, int limit = 2);
// The sale's search list: Code, Name, Retail, Cost, Stax, Qty (with the
// bonus), STP, Batch, Pack, Location, by name.
db::Query SaleSearchQuery(const QString& typed, Match m);
// The same columns (Qty without the bonus) for the items of the generic
// group of `code`.
db::Query GenericGroupQuery(const QString& code);
// The purchase and return entry's search list over the same items: Code,
// Name, Retail, CDisc, Cost, TP, Stax, Qty (with the bonus), STP, Batch, by
// name.
db::Query OfferedSearchQuery(const QString& typed, Match m);
// The sale return's search list over the same items: Code, Name, TP, Cost,
// Stax, Qty (with the bonus), STP, Batch, Pack, by name.
db::Query ReturnSearchQuery(const QString& typed, Match m);
// The code as Stock stores it ("" when there is no such item).
QString StoredCode(const QString& code);
// The item's name, "" when there is none.
QString NameOf(const QString& code);

// The batches of an item (BatchExpiry) in batch order: those with stock
// only, unless all.
struct Batch {
  qint64 sno = 0;
  QString batch;
  QDate expiry;
  qint64 qty = 0, bon = 0;
  double stp = 0, tp = 0, cost = 0, retail = 0;
};
std::vector<Batch> Batches(const QString& code, bool all = false);
// The batches with stock (quantity plus bonus above 0) in serial order, as
// the sale's batch list shows them.
std::vector<Batch> BatchesBySerial(const QString& code);
// Batches with quantity that expire on or before `until`, in serial order.
std::vector<Batch> NearExpiry(const QString& code, const QDate& until);
// "(B1 : 10 : Jan-2027) , " for each of them; empty for none.
QString NearExpiryText(const std::vector<Batch>& batches);
// One stored batch of an item, with or without stock.
std::optional<Batch> FindBatch(const QString& code, const QString& batch);

}  // namespace items
