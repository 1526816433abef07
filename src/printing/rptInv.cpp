/*
 * Builds the three full-page invoice layouts through one routine, build, which branches on the
 * design number. It places the heading, lays out a table of columns, then adds the totals, the
 * balance block and the warranty. The order of columns on the page is kept apart from the order in
 * which the detail boxes are created, because the boxes are bound to the query by position.
 * Vertical positions in the footer build on one another, so its height has to be settled before
 * the warranty is placed under it.
 */
#include "printing/rptInv.h"

#include <vector>

namespace {

// The column widths of each design add up to exactly this, so widening one column means narrowing
// another.
constexpr int kWidth = 10980;
constexpr int kRow = 260;
// A left-aligned column after a right-aligned one starts this far into its
// place, so that the two texts do not meet.
constexpr int kGap = 90;

// A column on the page: caption, width, the place of its text box in the
// detail's control order (the query column it shows), format, alignment.
struct Column {
  const char* caption;
  int width;
  // Within one design these must be the numbers 0 to n-1, each used once: addColumns uses them as
  // vector indexes and expects to find a column for every one.
  int stored;
  const char* format;
  bool right;
};

// Page-header captions left to right, and the detail text boxes created in
// their stored order at the place of their column. Returns the left edge of
// each stored box.
std::vector<int> addColumns(report::Section& head, report::Section& detail, const std::vector<Column>& page) {
  // Both are indexed by stored place, not by page position, so the second loop can look them up in
  // creation order.
  std::vector<int> left(page.size(), 0), indent(page.size(), 0);
  int x = 0;
  int label = 50;
  bool afterRight = false;
  for (const Column& c : page) {
    // In design 3 Item Description follows the right-aligned Bon at x 2100, so its caption and box
    // start at 2190 and are 4290 wide instead of 4380. The next column's position is unaffected.
    const int in = !c.right && afterRight ? kGap : 0;
    // Numbering starts at 50 to stay clear of the fixed label names used elsewhere in the layout,
    // which end at Label43.
    auto& l = head.label(QString("Label%1").arg(label++), {x + in, 50, c.width - in, kRow}, c.caption).bold();
    if (c.right) l.right();
    left[size_t(c.stored)] = x;
    indent[size_t(c.stored)] = in;
    x += c.width;
    afterRight = c.right;
  }
  // A second pass is needed because creation order decides the binding. In design 1 Batch is
  // fourth on the page but stored as 9, so it becomes Text10, placed at x 4280.
  for (size_t k = 0; k < page.size(); ++k) {
    const Column* c = nullptr;
    for (const Column& p : page)
      if (size_t(p.stored) == k) c = &p;
    auto& t = detail.text(QString("Text%1").arg(k + 1), {left[k] + indent[k], 0, c->width - indent[k], kRow})
                  .fmt(c->format);
    if (c->right) t.right();
  }
  // These edges leave out the indent, so a footer total placed with them lines up with the full
  // column.
  return left;
}

// The report header of all three designs: company labels beside the logo,
// the title, the customer on the left and the invoice on the right.
void heading(report::Layout& r, int design) {
  auto& h = r.reportHeader();
  h.height = 3200;
  h.picture("mono", {0, 0, 1485, 1440});
  h.label("Lbcomp", {1600, 60, 8000, 460}, QString()).size(16).bold().center();
  h.label("lbadd1", {1600, 540, 8000, kRow}, QString()).center();
  h.label("lbadd2", {1600, 800, 8000, kRow}, QString()).center();
  h.label("LbTel", {1600, 1060, 8000, kRow}, QString()).center();
  h.label("Label1", {3990, 1520, 3000, 380}, "I N V O I C E").size(14).bold().center().boxed();

  const int y = 2040;
  h.label("Label2", {0, y, 1300, kRow}, "Customer :").bold();
  h.label("Label7", {1300, y, 5300, kRow}, QString()).bold();
  h.label("Label3", {0, y + 280, 1300, kRow}, "Address: :").bold();
  h.label("Label25", {1300, y + 280, 5300, kRow}, QString());
  h.label("Label4", {0, y + 560, 1300, kRow}, "Salesman :").bold();
  h.label("Label8", {1300, y + 560, 5300, kRow}, QString());
  h.label("Label5", {0, y + 840, 1300, kRow}, "CNIC/NTN:").bold();
  h.label("Label26", {1300, y + 840, 5300, kRow}, QString());

  const int cx = 6900, vx = 8400, vw = kWidth - vx;
  h.label("Label9", {cx, y, 1500, kRow}, "Inv No:").bold();
  h.label("Label14", {vx, y, vw, kRow}, QString()).bold();
  h.label("Label10", {cx, y + 280, 1500, kRow}, "Invoice Date:").bold();
  h.label("Label15", {vx, y + 280, vw, kRow}, QString());
  // Design 3 has no time row, so Area moves up into its place: y 2600 instead of 2880.
  int areaY = y + 560;
  if (design != 3) {
    h.label("Label11", {cx, y + 560, 1500, kRow}, "Invoice Time:").bold();
    h.label("Label43", {vx, y + 560, vw, kRow}, QString());
    areaY = y + 840;
  }
  h.label("Label12", {cx, areaY, 1500, kRow}, "Area :").bold();
  h.label("Label16", {vx, areaY, vw, kRow}, QString());
}

// The warranty block at `y` of a band: heading, the note in its frame, the
// signature over its rule and the "For" line.
void warrantyBlock(report::Section& s, int y) {
  // The three labels start hidden, but the frame, the signature picture and the rule do not. The
  // block reaches y + 1140, which callers must leave room for.
  s.label("LbWH", {0, y, 1500, kRow}, "Warranty:").bold().hidden();
  s.box("Shape4", {0, y + 280, 7400, 760});
  s.label("LbWR", {60, y + 320, 7280, kRow}, QString()).grow().hidden();
  s.picture("imgSig", {8200, y, 2400, 820});
  s.hline("Line1", y + 860, 8000, kWidth);
  s.label("LBWF", {8000, y + 880, kWidth - 8000, kRow}, QString()).center().hidden();
}

report::Layout build(int design) {
  report::Layout r(QString("rptInv%1").arg(design));
  r.caption = "Purchase Report";
  r.leftMargin = 300;
  r.rightMargin = 200;
  r.topMargin = 200;
  r.bottomMargin = 500;
  heading(r, design);

  std::vector<Column> page;
  // Each table is listed in page order, while the second number gives the place in the query's
  // order. Moving a column on the page must not change that number.
  switch (design) {
    case 1:
      page = {{"S.No.", 600, 0, "", false},      {"Code", 900, 1, "", false},      {"Item Description", 2780, 2, "", false},
              {"Batch", 1100, 9, "", false},     {"STP", 900, 3, "0.00", true},    {"Qty", 650, 4, "", true},
              {"Bon", 600, 5, "", true},         {"UNTs", 650, 10, "", true},      {"STax", 800, 7, "0.00", true},
              {"Disc", 750, 6, "0.00", true},    {"Net Amount", 1250, 8, "#,##0.00", true}};
      break;
    case 2:
      page = {{"S.No.", 600, 0, "", false},      {"Code", 1000, 1, "", false},     {"Item Description", 3480, 2, "", false},
              {"STP", 1000, 3, "0.00", true},    {"Qty", 700, 4, "", true},        {"Bon", 650, 5, "", true},
              {"UNTs", 700, 9, "", true},        {"STax", 850, 7, "0.00", true},   {"Disc", 750, 6, "0.00", true},
              {"Net Amount", 1250, 8, "#,##0.00", true}};
      break;
    default:
      page = {{"Qty", 700, 2, "", true},         {"Unts", 700, 7, "", true},       {"Bon", 700, 3, "", true},
              {"Item Description", 4380, 0, "", false}, {"STP", 1100, 1, "0.00", true}, {"STax", 1000, 5, "0.00", true},
              {"Disc", 1000, 4, "0.00", true},   {"Net Amount", 1400, 6, "#,##0.00", true}};
      break;
  }
  auto& ph = r.pageHeader();
  ph.height = 380;
  ph.hline("Line10", 20, 0, kWidth);
  ph.hline("Line11", 350, 0, kWidth);
  r.detail().height = 280;
  const std::vector<int> left = addColumns(ph, r.detail(), page);
  // Place 3 is STP in designs 1 and 2 but Bon in design 3, which is why the STP total below is
  // left out there. In design 1 the total sits at x 5380 and is 900 wide.
  int stpWidth = 0;
  for (const Column& c : page)
    if (c.stored == 3) stpWidth = c.width;

  auto& f = r.reportFooter();
  f.hline("Line4", 30, 0, kWidth);
  f.hline("Line5", 80, 0, kWidth);
  f.label("Label17", {0, 130, 700, kRow}, "Items:").bold();
  f.count("Function1", {700, 130, 700, kRow}).bold();
  if (design != 3) f.sum("Function2", {left[3], 130, stpWidth, kRow}, "STP").fmt("0.00").right().bold();
  f.label("Label18", {7200, 130, 1500, kRow}, "T O T A L :").bold();
  f.sum("Function3", {8700, 130, 1940, kRow}, "Net").fmt("#,##0").right().bold();
  f.label("Label19", {10580, 130, 400, kRow}, ".00").bold();
  // Design 3 does not have these four labels at all, rather than having them hidden.
  if (design != 3) {
    f.label("Label39", {0, 440, 1500, kRow}, "Gross Amount :").bold().hidden();
    f.label("Label41", {1500, 440, 1300, kRow}, QString()).right().hidden();
    f.label("Label40", {3000, 440, 1200, kRow}, "Discount :").bold().hidden();
    f.label("Label42", {4200, 440, 1200, kRow}, QString()).right().hidden();
  }
  f.label("AdvLb", {6000, 440, 3400, kRow}, "Advance Tax :").right();
  f.label("AdvAmt", {9400, 440, kWidth - 9400, kRow}, "0.00").right();
  f.hline("Line6", 730, 7200, kWidth);
  f.label("Label20", {7200, 770, 1700, 300}, "Grand Total:").bold().size(10);
  f.label("GTotal", {8900, 770, kWidth - 8900, 300}, "0.00").right().bold().size(10);

  // The previous-balance block, hidden until a filler shows it.
  const int b = 1160, bx = 6600, vx = 8700;
  f.hline("Line2", b, bx, kWidth).hidden();
  const char* captions[][3] = {{"Label30", "Label29", "Previous Balance:"},
                               {"Label31", "Label32", "Grand Total:"},
                               {"Label33", "Label34", "Amount Received:"},
                               {"Label35", "Label36", "Net Balance:"}};
  for (int i = 0; i < 4; ++i) {
    // The last row drops a further 40 to make room for Line3: the rows start at 1200, 1480, 1760
    // and 2080, with the rule at 2050.
    const int y = b + 40 + i * 280 + (i == 3 ? 40 : 0);
    f.label(captions[i][0], {bx, y, vx - bx, kRow}, captions[i][2]).bold(i == 3).hidden();
    f.label(captions[i][1], {vx, y, kWidth - vx, kRow}, QString()).right().bold(i == 3).hidden();
  }
  f.hline("Line3", b + 40 + 3 * 280 + 10, bx, kWidth).hidden();
  // Comes to 2400, just past the last balance row, which ends at 2340.
  f.height = b + 40 + 4 * 280 + 80;

  auto& pf = r.pageFooter();
  if (design == 2) {
    // The warranty closes every page, the end note under it.
    warrantyBlock(pf, 40);
    pf.label("lblNote", {0, 1240, kWidth, kRow}, QString()).center();
    pf.height = 1540;
  } else {
    // The current height serves as the block's top edge, so it must be read before the next line
    // extends it from 2400 to 3600.
    warrantyBlock(f, f.height);
    f.height += 1200;
    pf.label("lblNote", {0, 60, kWidth, kRow}, QString()).center();
    pf.height = 360;
  }
  return r;
}

}  // namespace

report::Layout rptInv1() { return build(1); }
report::Layout rptInv2() { return build(2); }
report::Layout rptInv3() { return build(3); }
// Any other number is turned into 3 before the call, because build puts the number into the
// layout's name and tests for 3 to leave controls out.
report::Layout rptInv(int design) { return build(design == 1 || design == 2 ? design : 3); }
