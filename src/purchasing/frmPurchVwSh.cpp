/*
 * Sets up the short-layout purchase view with nine grid columns and two header fields, over the
 * same PurchaseView base. It fills a missing Buillty for one card at a time in beforeHeader, not
 * for the whole table on construction.
 */
#include "purchasing/frmPurchVwSh.h"

#include "platform/db/database.h"

namespace {

frmPurchVwSh* g_open = nullptr;

constexpr int kLeftMiddle = Qt::AlignLeft | Qt::AlignVCenter, kCentreTop = Qt::AlignHCenter | Qt::AlignTop,
              kRightTop = Qt::AlignRight | Qt::AlignTop;

std::vector<ViewColumn> columns() {
  using V = ViewColumn;
  return {{"SNO", "SNO", 600, V::AsStored, kLeftMiddle},  {"Code", "Code", 1200, V::AsStored, kLeftMiddle},
          {"Name", "Name", 4500, V::AsStored, kLeftMiddle}, {"TP", "TP", 1500, V::Money, kRightTop},
          {"Qty", "Qty", 1200, V::AsStored, kCentreTop},  {"Bon", "Bon", 1200, V::AsStored, kCentreTop},
          {"Disc", "Disc", 1000, V::Money, kRightTop},    {"STP", "STP", 1500, V::Money, kRightTop},
          {"Net", "Net", 1500, V::Money, kRightTop}};
}

}  // namespace

frmPurchVwSh::frmPurchVwSh(QWidget* parent)
    : PurchaseView(Config("frmPurchVwSh", "frmPurchShort", columns(),
                          {{"Text6", "Buillty", "Builty#:"}, {"Text7", "RefNo", "Purch.#:"}}),
                   parent) {
  g_open = this;
  ClearAll();
  open();
}

frmPurchVwSh::~frmPurchVwSh() {
  // Clears the pointer only while it still names this window, so closing an older one does not
  // hide a newer one from current().
  if (g_open == this) g_open = nullptr;
}

frmPurchVwSh* frmPurchVwSh::current() { return g_open; }

void frmPurchVwSh::beforeHeader(qint64 n) {
  // The CRD condition keeps the write to card n, and a card that already has a Buillty is left
  // alone.
  db::tryExec({"UPDATE PurchM SET Buillty = '00' WHERE CRD = ? AND Buillty IS NULL", {n}});
}
