#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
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
// bonus), STP, by name.
db::Query SearchQuery(const QString& typed, Match m);

// An item's stock row as a line takes it; found false for an unknown code.
struct Item {
  bool found = false;
  QString code, name, batch;
  double stp = 0, tp = 0, cost = 0, stax = 0, retail = 0;
  qint64 qty = 0, bonus = 0;
  double cdisc = 0, disc = 0;  // company discount and discount, percent
  QString pack;
};
Item Find(const QString& code);

// The same searches over the items still offered (isNA not set), for the
// entry frame of purchases and returns. An empty text matches every name.
QStringList FindOfferedCodes(const QString& typed, Match m, int limit = 2);
// Its search list: Code, Name, Retail, CDisc, Cost, TP, Stax, Qty (stock
// quantity plus bonus), STP, Batch, by name.
db::Query OfferedSearchQuery(const QString& typed, Match m);
// The offered items of the same generic name as `code`: Code, Name, Retail,
// Cost, Stax, Qty, STP, Batch, Pack, Location, by name.
db::Query SameGenericQuery(const QString& code);

// The batches of an item (BatchExpiry) in batch order: those with stock
// only, unless all.
struct Batch {
  QString batch;
  QDate expiry;
  qint64 qty = 0, bon = 0;
  double stp = 0, tp = 0, cost = 0, retail = 0;
};
std::vector<Batch> Batches(const QString& code, bool all = false);
// One stored batch of an item, with or without stock.
std::optional<Batch> FindBatch(const QString& code, const QString& batch);

}  // namespace items
