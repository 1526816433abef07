#pragma once
#include <span>

#include "documents/DocumentKind.h"

// The money rules of the trade documents, in one place: what a line comes
// to, how a bill total is taken to whole units, and the advance tax. Plain
// arithmetic in double precision; no window and no database reaches here.
namespace money {

// ---- a line -------------------------------------------------------------
// Disc is a percent of the sale price; the sales tax Stax is charged per
// unit on the bonus too:
//   Net    = STP x (1 - Disc/100) x Qty + Stax x (Qty + Bon)
//   Profit = STP x (1 - Disc/100) x Qty / (Qty + Bon) - Cost   (per unit
//            handed over; 0 when Qty + Bon is 0)
double LineNet(double stp, double disc, double qty, double bon, double stax);
double LineProfit(double stp, double disc, double qty, double bon, double cost);
// An amount to the cent, halves away from zero: how a line's Net and Profit
// are kept and how the advance tax is shown ("0.00").
double Cents(double amount);

// ---- a purchase line ---------------------------------------------------
// Disc is a percent of the trade price TP; the bonus units come free, so
// they lower the unit cost, and the sales tax Stax is paid on them too:
//   unit cost u = TP x (1 - Disc/100) x Qty / (Qty + Bon)   (0 for no units)
//   Net         = (TP x (1 - Disc/100) + Stax) x Qty + Stax x Bon
double PurchaseUnitCost(double tp, double disc, double qty, double bon);
double PurchaseLineNet(double tp, double disc, double qty, double bon, double stax);
// A purchase return line is worth what its quantity cost, without the tax
// of the bonus units: Net = (TP x (1 - Disc/100) + Stax) x Qty.
double ReturnLineNet(double tp, double disc, double qty, double stax);
// The cost the goods have in stock after the purchase: the average of the
// line's unit cost over its quantity and the stock's cost over the stock's
// quantity, while there is stock; else the line's unit cost.
double AveragedCost(double unitCost, double qty, double stockCost, double stockQty);

// ---- a line of an order to a supplier -----------------------------------
// Priced on the trade price; the bonus neither costs nor carries tax:
//   Net = Qty x (TP x (1 - Disc/100) + Stax)
//   unit cost u = TP x (1 - Disc/100) x Qty / (Qty + Bon), to three decimals
//                 (TP x (1 - Disc/100) when Qty + Bon is 0)
double OrderLineNet(double tp, double disc, double qty, double stax);
double OrderUnitCost(double tp, double disc, double qty, double bon);
// The item's cost once ordered: while the item holds stock, the average of
// the stock captured with the line (pqty at pcost) and the ordered qty at
// the unit cost, to three decimals; the unit cost without stock, or when
// pqty + qty is not above 0.
double OrderedCost(double unitCost, double qty, double pcost, double pqty, double stockQty);

// ---- a bill total -------------------------------------------------------
enum class BillRounding {
  None,              // kept as summed
  WholeHalfAway,     // sale invoice, sale return: 987.50 -> 988, -2.50 -> -3
  WholeHalfEven,     // purchase (both layouts): 960.50 -> 960, 961.50 -> 962
};
BillRounding BillRoundingOf(documents::Kind kind);
double RoundBillTotal(documents::Kind kind, double total);

// ---- advance tax --------------------------------------------------------
// What the tax is reckoned on, per line.
struct TaxLine {
  double stp = 0, qty = 0, bon = 0, stax = 0;
};
// Sum over the lines of STP x Qty + Stax x (Qty + Bon): the gross before
// discount plus the sales tax, bonus included.
double AdvanceTaxBase(std::span<const TaxLine> lines);

// The rate of a filer or a non-filer, in percent, as the options put it into
// the program state (options FilerTaxRate, default 0.5, and
// NonFilerTaxRate, default 1.0); cleaned of the single precision it is held
// in (0.1 stays 0.1).
double AdvanceTaxRate(bool filer);

struct Bill {
  double net = 0;    // the lines' net total
  double tax = 0;    // advance tax, to the cent
  double grand = 0;  // net + tax
};
// The advance tax at `ratePercent` of `taxBase`, to the cent (halves away
// from zero), and the grand total. No tax when the net total is 0 (nothing
// sold); a document that does not apply the tax passes rate 0.
Bill WithAdvanceTax(double net, double taxBase, double ratePercent);

}  // namespace money
