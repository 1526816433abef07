/*
 * Computes line amounts, unit costs, bill totals and the advance tax from the numbers passed in;
 * only the tax rate is read from the program options. The line nets, profit and purchase costs
 * come back unrounded, so a caller that keeps them to the cent applies Cents itself, whereas the
 * order costs and the tax are rounded here. AdvanceTaxBase and AdvanceTaxRate give the inputs of
 * WithAdvanceTax.
 */
#include "documents/Money.h"

#include "core/Options.h"
#include "core/Rounding.h"

namespace money {

namespace {
// The price a unit is sold at after the discount.
double discounted(double stp, double disc) { return stp * (1 - disc / 100); }
}  // namespace

// STP 100, Disc 10, Qty 10, Bon 2 and Stax 1 give 90 x 10 + 1 x 12 = 912.
double LineNet(double stp, double disc, double qty, double bon, double stax) {
  return discounted(stp, disc) * qty + stax * (qty + bon);
}

// STP 100, Disc 10, Qty 10, Bon 2 and Cost 70 give 900 / 12 - 70 = 5 per unit.
double LineProfit(double stp, double disc, double qty, double bon, double cost) {
  if (qty + bon == 0) return 0;
  return discounted(stp, disc) * qty / (qty + bon) - cost;
}

double PurchaseUnitCost(double tp, double disc, double qty, double bon) {
  if (qty + bon == 0) return 0;
  return tp * (1 - disc / 100) * (qty / (qty + bon));
}

double PurchaseLineNet(double tp, double disc, double qty, double bon, double stax) {
  return (tp * (1 - disc / 100) + stax) * qty + bon * stax;
}

double ReturnLineNet(double tp, double disc, double qty, double stax) { return (tp * (1 - disc / 100) + stax) * qty; }

// 10 units at 90 joining 5 in stock at 60 cost (900 + 300) / 15 = 80. The second test prevents a
// division by zero when a negative qty cancels the stock.
double AveragedCost(double unitCost, double qty, double stockCost, double stockQty) {
  if (stockQty <= 0 || qty + stockQty == 0) return unitCost;
  return (unitCost * qty + stockCost * stockQty) / (qty + stockQty);
}

double OrderLineNet(double tp, double disc, double qty, double stax) {
  return qty * (tp * (1 - disc / 100) + stax);
}

double OrderUnitCost(double tp, double disc, double qty, double bon) {
  const double price = tp * (1 - disc / 100);
  return RoundHalfAway(qty + bon == 0 ? price : price * qty / (qty + bon), 3);
}

// stockQty only decides whether to average; the weights are pqty and qty. 10 at 8 and 5 at 11 give
// 135 / 15 = 9.
double OrderedCost(double unitCost, double qty, double pcost, double pqty, double stockQty) {
  if (stockQty <= 0 || pqty + qty <= 0) return unitCost;
  return RoundHalfAway((pqty * pcost + qty * unitCost) / (pqty + qty), 3);
}

double Cents(double amount) { return RoundHalfAway(amount, 2); }

// A kind not named here falls to None, so a new document kind keeps its total as summed until it
// gets a case.
BillRounding BillRoundingOf(documents::Kind kind) {
  using documents::Kind;
  switch (kind) {
    case Kind::SaleInvoice:
    case Kind::SaleReturn: return BillRounding::WholeHalfAway;
    case Kind::Purchase:
    case Kind::ShortPurchase: return BillRounding::WholeHalfEven;
    default: return BillRounding::None;
  }
}

double RoundBillTotal(documents::Kind kind, double total) {
  switch (BillRoundingOf(kind)) {
    case BillRounding::WholeHalfAway: return RoundHalfAway(total);
    case BillRounding::WholeHalfEven: return RoundHalfEven(total);
    case BillRounding::None: break;
  }
  return total;
}

double AdvanceTaxBase(std::span<const TaxLine> lines) {
  double base = 0;
  for (const TaxLine& l : lines) base += l.stp * l.qty + l.stax * (l.qty + l.bon);
  return base;
}

double AdvanceTaxRate(bool filer) {
  return RoundHalfAway(filer ? Opt().FilerTaxRate() : Opt().NonFilerTaxRate(), 6);
}

Bill WithAdvanceTax(double net, double taxBase, double ratePercent) {
  Bill b;
  b.net = net;
  // Comparing at six decimals lets a remainder of adding doubles, such as 0.0000001, count as a
  // net of 0.
  b.tax = RoundHalfAway(net, 6) == 0 ? 0 : Cents(taxBase * ratePercent / 100);
  b.grand = net + b.tax;
  return b;
}

}  // namespace money
