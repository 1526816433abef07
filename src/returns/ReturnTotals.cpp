/*
 * Lays out the shared footer of the printed returns from the widths, left edges and label names
 * the caller passes in.
 */
#include "returns/ReturnTotals.h"

void AddReturnTotals(report::Section& f, int width, int captionLeft, int valueLeft, const ReturnTotalsNames& n) {
  constexpr int kRow = 240, kCents = 420;
  f.name = "Section5";
  f.height = 1100;
  f.label("Label20", {captionLeft, 80, 2200, kRow}, "T O T A L :").bold();
  // The sum stops where the cents label begins: width 11000 and valueLeft 8000 give a box of 2580
  // that ends at 10580.
  f.sum("Function1", {valueLeft, 80, width - kCents - valueLeft, kRow}, "Net").right().bold().fmt("#,##0");
  f.label("Label21", {width - kCents, 80, kCents, kRow}, ".00").bold();
  f.label(n.advCaption, {captionLeft, 360, 2200, kRow}, "Advance Tax:").bold();
  f.label(n.advValue, {valueLeft, 360, width - valueLeft, kRow}, QString()).right().bold();
  f.hline("Line4", 660, captionLeft, width);
  f.label(n.grandCaption, {captionLeft, 740, 3000, kRow}, "G R A N D   T O T A L :").bold();
  f.label(n.grandValue, {valueLeft, 740, width - valueLeft, kRow}, QString()).right().bold();
}
