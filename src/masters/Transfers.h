#pragma once
#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

#include "documents/Posting.h"
#include "documents/WorkRows.h"

// Stock transfers in and out: numbered lists of lines (item, batch,
// quantity, bonus) that move stock without money. Callable without a window.
namespace transfers {

enum class Direction { In, Out };

// TransIn / TransOut, and the work table of its window.
QString LinesTable(Direction d);
gridwork::Kind WorkKind(Direction d);

// The out window's types: button caption and the text stored.
struct TransferType {
  const char* control;
  const char* caption;
  const char* stored;
};
const std::vector<TransferType>& OutTypes();
// The button index (0..4) a stored type chooses: any text but the first
// four chooses the last.
int OutTypeIndex(const QString& stored);

struct Line {
  QString code, name, batch;
  qint64 qty = 0, bon = 0;
};

struct Header {
  QString org;   // details
  QString typ;   // out only
  QDate dat;
  // A new transfer's key, drawn by its window once for every press of Save
  // until it is stored: a press after a cut finds it stored by it and does
  // not store it twice ("" none).
  QString key;
};

// A refusal shown to the user (critical icon): text and title. After an
// unknown item or batch the cell goes back to Code.
using Refusal = documents::Refusal;
using Refused = documents::Refused;

// The kind of each direction in the document catalogue.
documents::Kind DocKind(Direction d);

// The checks of a finished line: quantity, item, batch, and (out) stock.
// `givenBack` and `batchGivenBack` are the quantities the transfer being
// edited already took of the item (quantity) and of the line's batch
// (quantity and bonus) by its stored lines, which the save hands back
// before taking again.
std::optional<Refusal> CheckQty(const Line& l);
std::optional<Refusal> CheckLine(Direction d, const Line& l, qint64 givenBack = 0, qint64 batchGivenBack = 0);
// The same checks on what the save found in the locked stock rows.
std::optional<Refusal> CheckFacts(Direction d, const Line& l, const documents::StockFacts& f);

// Saves a transfer through the document save path: every line checked as a
// finished line is (Refused, nothing written); an edited transfer
// (`editing`) replaces its stored lines under its own number, a new one
// draws the highest number plus one; the stock of every item and batch of
// the new and the replaced lines moves once; the owner's work rows are
// deleted. Returns the number. Throws Refused or db::Error. A new transfer
// found stored under its key by an earlier press whose COMMIT was cut off
// is told and not stored again (its number is returned).
qint64 SaveTransfer(Direction d, const Header& h, const std::vector<Line>& lines, std::optional<qint64> editing,
                    const gridwork::Owner& owner);

// The stored lines of a number in line order (empty when none), and the
// header values of its first line.
std::vector<Line> LoadTransfer(Direction d, qint64 refNo, Header* h = nullptr);
// Next number: highest stored plus one, 1 for none.
qint64 NextNumber(Direction d);

}  // namespace transfers
