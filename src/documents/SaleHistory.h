#pragma once
#include <QDate>
#include <QString>
#include <array>
#include <optional>

#include "documents/ItemLookup.h"

// What the sale windows (the invoice and the sale return) read of the sales
// already made to a customer, and the item panels they show for an item. No
// widgets; values are always bound.
namespace documents {

// The invoices of a customer holding an item, dated on or after `since`:
// how many lines, and the date of the newest invoice among them.
struct RepeatSales {
  int count = 0;
  QDate newest;
};
RepeatSales RecentSales(qint64 cid, const QString& code, const QDate& since);
// The days of the short-item warning (Info row 17), 0 when not set.
int ShortItemWindow();
// The question asked before a short item is sold again.
QString RepeatSaleQuestion(const RepeatSales& r);

// The newest SaleTrack row (by date) of a customer and an item: the rate and
// discount it was last sold at.
struct TrackRow {
  QVariant tp, disc;
  QDate dat;
  qint64 invno = 0;
};
std::optional<TrackRow> NewestTrack(qint64 cid, const QString& code);

// The seven panels of the item status bar (SB1) and the profit panel of the
// line (SB3 panel 1) for an item. A panel whose flag is off is empty; the
// cost and profit panels need the profit and cost right as well.
struct ItemPanels {
  std::array<QString, 7> sb1;
  QString lineProfit;
  bool trackSet = false;  // panel 7 was given a text (else it keeps its own)
};
using PanelFlags = std::array<bool, 7>;
// `selectedProfit` is the Profit cell of the grid's selected line (blank
// reads 0); `cid` the customer in the header (none: no track panel).
ItemPanels PanelsFor(const items::Item& item, const PanelFlags& flags, bool profitRight,
                     const QString& selectedProfit, std::optional<qint64> cid);

}  // namespace documents
