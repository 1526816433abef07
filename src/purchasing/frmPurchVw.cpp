/*
 * Sets up the view of stored purchase cards with twelve grid columns and three header fields, and
 * leaves the rest to PurchaseView, which takes them all as one Config. On construction the window
 * registers itself in g_open, clears, fills missing header fields in PurchM and then calls open().
 */
#include "purchasing/frmPurchVw.h"

#include "core/WindowRegistry.h"
#include "platform/db/database.h"

namespace {

// Not an owner: the constructor sets it and the destructor of the same window resets it, so
// current() is null before the first window.
frmPurchVw* g_open = nullptr;

constexpr int kLeftMiddle = Qt::AlignLeft | Qt::AlignVCenter, kCentreTop = Qt::AlignHCenter | Qt::AlignTop,
              kCentreMiddle = Qt::AlignCenter, kRightTop = Qt::AlignRight | Qt::AlignTop;

std::vector<ViewColumn> columns() {
  using V = ViewColumn;
  return {{"SNO", "SNO", 600, V::AsStored, kLeftMiddle},   {"Code", "Code", 1200, V::AsStored, kLeftMiddle},
          {"Name", "Name", 3000},                          {"Retail", "Retail", 1000},
          {"CDisc", "CDisc", 1000, V::AsStored, kCentreTop}, {"TP", "TP", 1000, V::Money, kRightTop},
          {"Qty", "Qty", 1000, V::AsStored, kCentreTop},   {"Bon", "Bon", 1000, V::AsStored, kCentreMiddle},
          {"Stax", "Stax", 1000, V::TwoDecimals, kRightTop}, {"STP", "STP", 1000, V::Money, kRightTop},
          {"Disc", "Disc", 1000, V::AsStored, kCentreTop}, {"Net", "Net", 1500, V::Whole, kRightTop}};
}

}  // namespace

frmPurchVw::frmPurchVw(QWidget* parent)
    : PurchaseView(Config("frmPurchVw", "frmPurch", columns(),
                          {{"Text6", "Buillty", "Builty No."}, {"Text7", "RefNo", "Inv No."},
                           {"Text8", "Transport", "Transport:"}}),
                   parent) {
  g_open = this;
  ClearAll();
  // Cards stored without these header fields get them, so that they show
  // and print whole.
  db::tryExec({"UPDATE PurchM SET Buillty = '0' WHERE Buillty IS NULL"});
  // Touches NULL only, so an empty RefNo already stored stays as it is.
  db::tryExec({"UPDATE PurchM SET RefNo = '0' WHERE RefNo IS NULL"});
  db::tryExec({"UPDATE PurchM SET Transport = '---' WHERE Transport IS NULL"});
  open();
}

frmPurchVw::~frmPurchVw() {
  // A window opened later may have taken the pointer over; it must not be cleared then.
  if (g_open == this) g_open = nullptr;
}

frmPurchVw* frmPurchVw::current() { return g_open; }

void frmPurchVw::firstTick() { procedures::run(QStringLiteral("TileBackground"), this); }
