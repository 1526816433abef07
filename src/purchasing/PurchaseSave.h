#pragma once
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "documents/Posting.h"
#include "documents/WorkRows.h"

// The save of a purchase card, callable without a window: header, lines,
// the batches and item prices the purchase sets, stock in, the supplier's
// ledger row and balance, the work rows cleared; all in one transaction.
namespace purchasing {

struct PurchaseLine {
  QString code, name, batch;
  QDate expiry;
  double retail = 0, cdisc = 0, tp = 0, disc = 0, stax = 0, stp = 0, net = 0;
  qint64 qty = 0, bon = 0;
  double cost = 0;   // the line's unit cost; 0 or less: TP x (1 - Disc/100)
  double pqty = 0;   // the item's stock before the purchase
  double pcost = 0;  // and its cost; 0 or less: TP x (1 - Disc/100)
};

struct PurchaseCard {
  // Purchase: the detailed layout, lines in batches with an expiry.
  // ShortPurchase: no batch rows, no expiry, and a saved card sets each
  // item's cost to its line's (a new card still averages with the stock).
  documents::Kind kind = documents::Kind::Purchase;
  std::optional<qint64> editing;  // the stored card being replaced
  QString rndt;                   // a new card's key
  QDate dat;                      // a new card's date
  qint64 sid = 0;
  QString supplierText;           // the supplier name box, for the ledger text
  QString refNo, transport, builty;  // "0" when blank
  bool advanceTax = false, filer = true;
  double rate = 0, advTax = 0;
  double grandTotal = 0;
  bool onCash = true;
  std::vector<PurchaseLine> lines;  // oldest first
  int decimals = 2;                 // of the averaged stock cost
  qint64 uid = 0;
  QString compN;
};

// Throws documents::Refused or db::Error (nothing written). The card number.
qint64 SavePurchase(const PurchaseCard& card);

// The columns of a purchase line in the work table, beyond the serial and
// the owner, as the loader writes them; the grid shows them by the same
// names.
linework::Table PurchaseLineTable();

// A stored card opened for change.
struct LoadedPurchase {
  qint64 sid = 0;
  QString rndt, refNo, transport, builty;
  QDate dat;
  bool advanceTax = false;
  bool filer = false;                // stored as a filer; any other type reads non-filer
  std::vector<linework::Row> lines;  // serials 1..n in SNO order, values by PurchaseLineTable
  qint64 ledgerEntry = 0, ledgerSno = 0;  // of its ledger row; 0 without one
};

// Opens card `crd`: its lines with gaps filled (no company discount 0, no
// expiry today + 36 months, no retail price the sale price, no previous
// stock 0), each with the item's present sale price, written as the owner's
// work rows in place of the ones there, stamped with the card's header; one
// transaction. Nothing when there is no such card. Throws db::Error.
std::optional<LoadedPurchase> LoadPurchase(qint64 crd, const linework::Owner& owner);

}  // namespace purchasing
