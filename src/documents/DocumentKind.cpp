/*
 * Keeps the catalogue of document kinds as a constant table in the order of the enum, so that
 * Describe is a plain array index. A compile-time check guards that order. The list of work tables
 * to clean is derived from the same rows, so a new kind's work table joins it without further
 * code.
 */
#include "documents/DocumentKind.h"

#include <array>
#include <vector>

namespace documents {
namespace {

using enum Kind;
using S = Series;
using L = Ledger;

// clang-format off
constexpr std::array<DocumentKind, 10> kKinds = {{
  //  kind           name               header   lines            number   line no   series            ident  stock batch ledger       LOC work          autosave      rights           print
  {TransferIn,     "Transfer In",     "",      "TransIn",       "RefNo", "RefNo",  S::TransIn,       false, +1, true,  L::None,     0, "TempTrIn",   "",           SectPurchStock, "rptTransIn"},
  {TransferOut,    "Transfer Out",    "",      "TransOut",      "RefNo", "RefNo",  S::TransOut,      false, -1, true,  L::None,     0, "TempTrOut",  "",           SectPurchStock, "rptTransOut"},
  {SaleInvoice,    "Sale Invoice",    "InvM",  "Invoice",       "InvNo", "Invno",  S::SaleInvoice,   true,  -1, true,  L::Customer, 1, "AutoSaveInv", "",          SectInvoice,    "PrintInvoice"},
  {DummyInvoice,   "Dummy Invoice",   "InvDM", "InvoiceDM",     "InvNo", "Invno",  S::DummyInvoice,  true,   0, false, L::None,     0, "TempDM",     "AutoSaveDM", SectPurchStock, "rptInvDM"},
  {CustomerOrder,  "Customer Order",  "COM",   "CustomerOrder", "InvNo", "Invno",  S::CustomerOrder, true,   0, false, L::None,     0, "TempCO",     "AutoSaveCO", SectPurchStock, "rptInvDM"},
  {Purchase,       "Purchase",        "PurchM","Purchase",      "CRD",   "CRD",    S::Purchase,      true,  +1, true,  L::Supplier, 1, "TempPurch",  "",           SectPurchStock, "rptPurch"},
  {ShortPurchase,  "Purchase",        "PurchM","Purchase",      "CRD",   "CRD",    S::Purchase,      true,  +1, false, L::Supplier, 1, "TempPurch",  "",           SectPurchStock, "rptPurch"},
  {SupplierOrder,  "Supplier Order",  "SuppOM","SuppOrder",     "CRD",   "CRD",    S::SupplierOrder, true,   0, false, L::None,     0, "TempSO",     "AutoSaveSO", SectPurchStock, "rptSuppO"},
  {SaleReturn,     "Sale Return",     "InvR",  "InvoiceR",      "InvNo", "Invno",  S::SaleReturn,    true,  +1, true,  L::Customer, 2, "TempSR",     "",           SectInvoice,    "rptInvR1"},
  {PurchaseReturn, "Purchase Return", "PRetM", "PReturn",       "CRD",   "CRD",    S::PurchaseReturn,true,  -1, true,  L::Supplier, 2, "TempPR",     "",           SectPurchStock, "rptPurchRet"},
}};
// clang-format on

// Kinds are looked up by their enum value.
constexpr bool ordered() {
  // Row i must hold the kind whose value is i; with two rows swapped, Describe would hand a
  // document another kind's tables and stock sign.
  for (size_t i = 0; i < kKinds.size(); ++i)
    if (size_t(kKinds[i].kind) != i) return false;
  return true;
}
// A row left out also stops the build: the array's unfilled last element has kind 0, which does
// not match index 9.
static_assert(ordered());

// Work tables that no kind names, so the catalogue cannot supply them.
constexpr const char* kOtherWorkTables[] = {"TempAcc", "TempSupp", "TempInv", "General"};

}  // namespace

// The names match the kinds' header tables, or the lines table for the two transfers, which have
// no header.
const char* SeriesName(Series s) {
  // Without a default branch, compilers can warn when a new series has no name here.
  switch (s) {
    case S::TransIn: return "TransIn";
    case S::TransOut: return "TransOut";
    case S::SaleInvoice: return "InvM";
    case S::DummyInvoice: return "InvDM";
    case S::CustomerOrder: return "COM";
    case S::Purchase: return "PurchM";
    case S::SupplierOrder: return "SuppOM";
    case S::SaleReturn: return "InvR";
    case S::PurchaseReturn: return "PRetM";
  }
  // Reached only by a value outside the enum.
  return "";
}

// The index is not range-checked, so each Kind needs its row, and the array's size must grow with
// the enum.
const DocumentKind& Describe(Kind k) { return kKinds[size_t(k)]; }
std::span<const DocumentKind> AllKinds() { return kKinds; }

std::span<const char* const> CleanedWorkTables() {
  // Distinct work tables of the kinds (the two purchase layouts share one),
  // then the others.
  static const std::vector<const char*> tables = [] {
    // Built on the first call and unchanged afterwards, so the returned span stays valid until the
    // program ends.
    std::vector<const char*> t;
    for (const DocumentKind& k : kKinds) {
      bool seen = false;
      // Compares the text, not the pointers, as equal literals need not share an address.
      for (const char* s : t) seen = seen || QLatin1String(s) == QLatin1String(k.workTable);
      // The ten kinds give nine names, TempPurch being added once, and the four others bring the
      // list to thirteen.
      if (!seen) t.push_back(k.workTable);
    }
    for (const char* o : kOtherWorkTables) t.push_back(o);
    return t;
  }();
  return tables;
}

}  // namespace documents
