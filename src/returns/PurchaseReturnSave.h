#pragma once
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "documents/Posting.h"
#include "documents/WorkRows.h"

// Goods sent back to a supplier, callable without a window: the save (header
// PRetM, lines PReturn, stock out, one supplier ledger row with LOC 2 and the
// balance walked, the work rows cleared; one transaction through
// documents::Post) and the reading of a stored return and of the work rows.
namespace returns {

// A line of a purchase return as its work row TempPR holds it.
struct PurchaseReturnLine {
  qint64 sno = 0;
  QString code, name, batch;
  double retail = 0, cdisc = 0, tp = 0, disc = 0, stax = 0, stp = 0, net = 0;
  qint64 qty = 0, bon = 0;
  double cost = 0;   // the unit cost weighed with the stock when it was typed
  double pqty = 0;   // the item's stock (with bonus) when it was typed
  double pcost = 0;  // and its cost
};

struct PurchaseReturn {
  std::optional<qint64> editing;  // the stored return being replaced
  QString rndt;                   // its key (an edit: the stored one)
  QDate dat;                      // a new return's date; an edit keeps its own
  qint64 sid = 0;
  QString supplierText;           // the supplier name box, for the ledger text
  QString refNo;                  // "0" when blank
  qint64 typId = 0;
  bool advanceTax = false, filer = false;
  double advTax = 0;
  double grandTotal = 0;
  bool onCash = false;            // "On Cash": Credit; "On Debit": Ret
  std::vector<PurchaseReturnLine> lines;  // in line order
  qint64 uid = 0;
  QString compN;
};

// The stored unit cost of a line: TP less its discount, to three decimals.
double StoredCost(double tp, double disc);

// Throws documents::Refused or db::Error (nothing written then).
documents::Posted SavePurchaseReturn(const PurchaseReturn& r);

// The owner's finished lines (a work row with a Net) in line order.
std::vector<PurchaseReturnLine> WorkLines(const gridwork::Owner& o);

// A stored return's header.
struct StoredReturn {
  qint64 crd = 0, sid = 0, typId = 0;
  QString rndt, refNo, typeName;
  QDate dat;
  bool advanceTax = false, filer = false;
};
std::optional<StoredReturn> FindPurchaseReturn(qint64 crd);
// Its lines in line order (sno is the stored SNO).
std::vector<PurchaseReturnLine> StoredLines(qint64 crd);
// The owner's work rows replaced by these lines, stamped with the card and
// the supplier; one transaction.
void WriteWorkLines(const gridwork::Owner& o, const std::vector<PurchaseReturnLine>& lines, qint64 crd, qint64 sid);

}  // namespace returns
