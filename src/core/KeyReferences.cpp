/*
 * Holds a fixed list of the columns that repeat a master's key, and names the table and key column
 * where each kind of master is defined. A caller changing a key takes the master's own place from
 * MasterTable and MasterColumn, then picks the entries of that kind out of KeyReferences.
 * Everything is constant data without shared state, so the calls may come in any order.
 */
#include "core/KeyReferences.h"

namespace {
using enum MasterKey;
// A table may stand under more than one kind, one entry per column: SaleTrack follows an item by
// Code and a customer by CID. Stock is the item master, yet is listed for Company because its CMP
// holds a company's id.
constexpr KeyReference kRefs[] = {
    // items (BatchExpiry, SaleTrack and InvTempSave also follow by their keys)
    {Item, "BatchExpiry", "Code"}, {Item, "SaleTrack", "Code"}, {Item, "InvTempSave", "Code"},
    {Item, "Invoice", "Code"}, {Item, "InvoiceR", "Code"}, {Item, "Purchase", "Code"}, {Item, "PReturn", "Code"},
    {Item, "TransIn", "Code"}, {Item, "TransOut", "Code"}, {Item, "InvoiceDM", "Code"},
    {Item, "CustomerOrder", "Code"}, {Item, "SuppOrder", "Code"}, {Item, "StockSummary", "Code"},
    {Item, "AutoSaveInv", "Code"}, {Item, "TempSR", "code"}, {Item, "TempPurch", "code"}, {Item, "TempPR", "code"},
    {Item, "TempDM", "code"}, {Item, "TempCO", "code"}, {Item, "TempSO", "code"}, {Item, "TempTrIn", "code"},
    {Item, "TempTrOut", "code"}, {Item, "AutoSaveDM", "code"}, {Item, "AutoSaveCO", "code"},
    {Item, "AutoSaveSO", "code"},
    // companies (SuppComp follows by its key)
    {Company, "SuppComp", "ID"}, {Company, "Stock", "CMP"}, {Company, "StockSummary", "CMP"},
    // customers
    {Customer, "InvM", "CID"}, {Customer, "InvR", "CID"}, {Customer, "InvDM", "CID"}, {Customer, "COM", "CID"},
    {Customer, "CustAcc", "CID"}, {Customer, "SaleTrack", "CID"}, {Customer, "AutoSaveInv", "CID"},
    {Customer, "InvTempSave", "CID"}, {Customer, "TempInv", "CID"}, {Customer, "TempSR", "CID"},
    {Customer, "TempAcc", "CID"}, {Customer, "AutoSaveDM", "CID"}, {Customer, "AutoSaveCO", "CID"},
    {Customer, "SaleSummary", "CID"},
    // suppliers (SuppComp follows by its key)
    {Supplier, "SuppComp", "SID"}, {Supplier, "PurchM", "SID"}, {Supplier, "PRetM", "SID"},
    {Supplier, "SuppOM", "SID"}, {Supplier, "SuppAcc", "SID"}, {Supplier, "TempPurch", "SID"},
    {Supplier, "TempPR", "SID"}, {Supplier, "TempSupp", "SID"}, {Supplier, "AutoSaveSO", "SID"},
};
constexpr const char* kNotRefs[] = {"Cash.Code", "AreaSale1.Code", "Arsale.Code"};
}  // namespace

// The switch has no default, so a compiler can warn when a new kind is not handled; the empty
// string is reached only by a value outside the enumeration.
const char* MasterTable(MasterKey key) {
  switch (key) {
    case Item: return "Stock";
    case Company: return "Company";
    case Customer: return "Customer";
    case Supplier: return "Supplier";
  }
  return "";
}

const char* MasterColumn(MasterKey key) {
  switch (key) {
    case Item: return "Code";
    case Company: return "ID";
    case Customer: return "CID";
    case Supplier: return "SID";
  }
  return "";
}

// The span views a constant array that lives as long as the program, so callers may keep it.
std::span<const KeyReference> KeyReferences() { return kRefs; }
std::span<const char* const> KeyLikeColumnsNotReferences() { return kNotRefs; }
