#pragma once
#include <QString>
#include <span>

#include "core/Rights.h"

// Every trade document is one kind in this catalogue: where its header and
// lines are stored, how it is numbered, which way it moves stock, which
// ledger it posts to, where its unsaved lines wait and who may save it. The
// save path (Posting), the work rows and the windows read it from here, so a
// new kind is a row of the table, not a copy of another window.
namespace documents {

enum class Kind {
  TransferIn,
  TransferOut,
  SaleInvoice,
  DummyInvoice,
  CustomerOrder,
  Purchase,
  ShortPurchase,
  SupplierOrder,
  SaleReturn,
  PurchaseReturn,
};

// The number series of the documents. Each is one lock, never held together
// with another; a save takes its series first, then stock rows, party rows
// and the ledger's lock (core/Ledger), in that order.
enum class Series {
  TransIn,
  TransOut,
  SaleInvoice,
  DummyInvoice,
  CustomerOrder,
  Purchase,  // both purchase layouts share PurchM
  SupplierOrder,
  SaleReturn,
  PurchaseReturn,
};
// The lock name of a series ("CustAcc"): the one place that spells them.
const char* SeriesName(Series s);

enum class Ledger { None, Customer, Supplier };

struct DocumentKind {
  Kind kind;
  const char* name;            // "Sale Invoice"
  const char* headerTable;     // "" when the lines carry the header (transfers)
  const char* linesTable;
  const char* numberColumn;    // of the header (of the lines when no header)
  const char* lineNumberColumn;  // the lines' column holding the document number
  Series series;
  bool identityNumber;         // the header number is the database's identity
  int stockSign;               // +1 stock in, -1 stock out, 0 no movement
  bool batches;                // batch quantities move too
  Ledger ledger;
  int loc;                     // LOC of its ledger row
  const char* workTable;       // unsaved lines of a user on a computer
  const char* autoSaveTable;   // the 15-second copy, "" for none
  FullSection section;         // rights
  const char* printLayout;     // report procedure name, "" for none

  bool moves() const { return stockSign != 0; }
  bool posts() const { return ledger != Ledger::None; }
  const char* ledgerTable() const {
    return ledger == Ledger::Customer ? "CustAcc" : ledger == Ledger::Supplier ? "SuppAcc" : "";
  }
  const char* partyColumn() const {
    return ledger == Ledger::Customer ? "CID" : ledger == Ledger::Supplier ? "SID" : "";
  }
  const char* partyTable() const {
    return ledger == Ledger::Customer ? "Customer" : ledger == Ledger::Supplier ? "Supplier" : "";
  }
};

const DocumentKind& Describe(Kind k);
std::span<const DocumentKind> AllKinds();

// The work tables the start-of-day clean-up empties: every kind's work
// table, and the voucher rows, the invoice scratch rows and the report
// scratch table. The 15-second copies are not among them.
std::span<const char* const> CleanedWorkTables();

}  // namespace documents
