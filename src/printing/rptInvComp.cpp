/*
 * Builds the five company-wise invoice layouts from short Design descriptions. A Builder runs the
 * same steps for each: heading, columns, totals and page footer, with one design taking a boxed
 * form of the totals. The columns step must come before the totals, since it records where each
 * box lies and the totals are placed under those boxes. Captions get their names from a counter
 * that runs through all steps, so the order of calls also decides the names. A final lookup picks
 * a layout by its name.
 */
#include "printing/rptInvComp.h"

#include <utility>
#include <vector>

namespace {

using report::Section;

// Besides being the height of a text row, this is the line spacing in the heading, so changing it
// moves the customer and invoice rows too.
constexpr int kRow = 250;

// A column of the page: caption (null: a box without a column, hidden),
// width, the detail box under it, its format and alignment.
struct Column {
  const char* caption;
  int width;
  // Builder keeps this pointer as the key for finding a column again, so it must stay valid while
  // the layout is built; string literals do.
  const char* box;
  const char* format;
  report::Align align;
};

using A = report::Align;
// These columns have the same width in each design that uses them. The functions further down take
// a width where the designs differ.
const Column kNBR{"SNO", 450, "txtNBR", "", A::Left};
const Column kQty{"Qty", 550, "txtQty", "", A::Right};
const Column kBon{"Bon", 450, "txtBonus", "", A::Right};
const Column kPrice{"T. Price", 800, "txtTradePrice", "0.00", A::Right};
const Column kGross{"Gross", 900, "txtGross", "0.00", A::Right};
const Column kStax{"S.Tax", 650, "txtStax", "0.00", A::Right};
const Column kDisc{"Disc", 600, "txtDisc", "0.00", A::Right};
const Column kDisT{"D.Val", 750, "txtDisT", "0.00", A::Right};
Column code(int w) { return {"Code", w, "txtItemCode", "", A::Left}; }
Column name(int w) { return {"Description", w, "txtItemName", "", A::Left}; }
Column batch(int w) { return {"Batch", w, "txtBatch", "", A::Left}; }
Column expiry(const char* caption) { return {caption, 750, "txtExpDate", "mmm-yy", A::Left}; }
Column total(int w) { return {"Total", w, "txtNet", "0.00", A::Right}; }
// The null caption is what marks such an entry. It takes no room on the page, yet the detail still
// has a box of that name.
Column hiddenBox(const char* box) { return {nullptr, 0, box, "", A::Left}; }

struct Design {
  const char* name;
  // Must equal the sum of the captioned column widths, which nothing checks. For rptInvCompAdj the
  // twelve columns add up to 10611. Rules and right-hand blocks are measured from this number, the
  // columns from their own widths.
  int width;
  int left, right, top, bottom;
  bool logoRight;
  bool grid;  // captions and boxes ruled as a grid
  std::vector<Column> columns;
};

class Builder {
 public:
  explicit Builder(const Design& d) : d_(d), r(d.name), W(d.width) {
    r.caption = "Company wise Invoice Report";
    r.leftMargin = d.left;
    r.rightMargin = d.right;
    r.topMargin = d.top;
    r.bottomMargin = d.bottom;
  }

  // Only a reference is held, so the Design must outlive the Builder. The temporaries passed to
  // build last until that call is finished.
  const Design& d_;
  report::Layout r;
  const int W;

  // One counter serves every stem, so numbers do not restart: the heading takes Label50 to Label54
  // and the first column caption is Label55. An added call shifts all later names, so a control
  // that must be found by name needs a fixed one. The fixed numbered names stay below 50.
  QString next(const char* stem) { return QString("%1%2").arg(stem).arg(counter_++); }

  // Company labels beside the logo, the boxed title, the customer on the
  // left and the invoice on the right.
  void heading() {
    Section& h = r.reportHeader();
    // With the logo on the right and a width of 10611, the logo starts at 9126 and the company
    // text ends at 9011; otherwise the text starts at 1600, past a logo at 0. The title follows
    // the same switch: at the left edge, or centred.
    const int logoX = d_.logoRight ? W - 1485 : 0;
    const int textX = d_.logoRight ? 0 : 1600;
    const int textW = W - 1600;
    h.picture("mono", {logoX, 0, 1485, 1440});
    h.label("Lbcomp", {textX, 60, textW, 460}, QString()).size(16).bold().center();
    h.label("lbadd1", {textX, 540, textW, kRow}, QString()).center();
    h.label("lbadd2", {textX, 800, textW, kRow}, QString()).center();
    h.label("LbTel", {textX, 1060, textW, kRow}, QString()).center();
    const int titleX = d_.logoRight ? 0 : (W - 2600) / 2;
    h.label(next("Label"), {titleX, 1500, 2600, 380}, "Sale Invoice").size(14).bold().center().boxed();
    int y = 2000;
    h.label(next("Label"), {0, y, 1100, kRow}, "Sold To :").bold();
    h.label("Label17", {1100, y, 1000, kRow}, QString()).bold();
    h.label("Label18", {1100, y + kRow, 6400, kRow}, QString()).bold();
    h.label("Label19", {1100, y + 2 * kRow, 6400, kRow}, QString());
    h.label("Label22", {1100, y + 3 * kRow, 6400, kRow}, QString());
    const int cx = W - 3300, vx = W - 1900;
    h.label(next("Label"), {cx, y, 1400, kRow}, "Invoice No :").bold();
    h.label("Label14", {vx, y, 1900, kRow}, QString()).bold();
    h.label(next("Label"), {cx, y + kRow, 1400, kRow}, "Invoice Date :").bold();
    h.label("Label20", {vx, y + kRow, 1900, kRow}, QString());
    h.label(next("Label"), {cx, y + 2 * kRow, 1400, kRow}, "Saleman :").bold();
    h.label("Label21", {vx, y + 2 * kRow, 1900, kRow}, QString());
    h.height = y + 4 * kRow + 120;
  }

  // Page-header captions and the detail boxes under them; the left edge of
  // each box by name.
  void columns() {
    Section& ph = r.pageHeader();
    ph.height = kRow + 100;
    Section& dt = r.detail();
    dt.height = kRow;
    int x = 0;
    for (const Column& c : d_.columns) {
      // Handled before x and left_ are touched, so a hidden box neither shifts the columns after
      // it nor can be found by under().
      if (!c.caption) {
        dt.text(c.box, {0, 0, 10, kRow}).hidden();
        continue;
      }
      auto& l = ph.label(next("Label"), {x, 50, c.width, kRow}, c.caption).bold();
      // A caption is aligned either right or left, so a centred column gets a left-aligned caption
      // over centred values.
      l.alignment = c.align == A::Right ? A::Right : A::Left;
      auto& t = dt.text(c.box, {x, 0, c.width, kRow}).fmt(c.format);
      t.alignment = c.align;
      if (d_.grid) {
        l.boxed();
        t.boxed();
      }
      left_.emplace_back(c.box, std::make_pair(x, c.width));
      x += c.width;
    }
    // Without a grid, one rule above and one below the captions take the place of the cell
    // borders.
    if (!d_.grid) {
      ph.hline(next("Line"), 30, 0, W);
      ph.hline(next("Line"), kRow + 80, 0, W);
    }
  }

  // Gives the place of a detail box moved to `y`, for lining a total up with its column. A box
  // that columns() did not record yields a strip 10 wide at the left edge instead of an error, so
  // this is only useful after columns().
  QRect under(const char* box, int y) const {
    for (const auto& [b, xw] : left_)
      if (QString::fromLatin1(b) == QLatin1String(box)) return {xw.first, y, xw.second, kRow};
    return {0, y, 10, kRow};
  }

  // The previous-balance block's four rows from `y` at [bx, W), captions
  // left of vx, each row `rowH` high with the rule of `rulesAfter` (when
  // named) under it; all hidden.
  int balanceRows(Section& f, int y, int bx, int vx, int rowH, const std::vector<const char*>& rulesAfter = {}) {
    const char* rows[][3] = {{"Label30", "Label29", "Previous Balance:"},
                             {"Label31", "Label32", "Grand Total:"},
                             {"Label33", "Label34", "Amount Received:"},
                             {"Label35", "Label36", "Net Balance:"}};
    for (size_t i = 0; i < 4; ++i) {
      f.label(rows[i][0], {bx, y, vx - bx, kRow}, rows[i][2]).bold(i == 3).hidden();
      f.label(rows[i][1], {vx, y, W - vx, kRow}, QString()).right().bold(i == 3).hidden();
      // The list may be shorter than the rows: three names put a rule under the first three rows,
      // and an empty list draws none.
      if (i < rulesAfter.size()) f.hline(rulesAfter[i], y + rowH - 20, bx, W).hidden();
      y += rowH;
    }
    // The first free position below the block, from which callers set the band's height.
    return y;
  }

  // The totals of the lines, the advance tax, the grand total and the
  // balance block.
  void totals(const char* firstCaption, bool itemCount) {
    Section& f = r.reportFooter();
    f.hline(next("Line"), 30, 0, W);
    f.hline(next("Line"), 70, 0, W);
    int y = 110;
    f.label(next("Label"), {0, y, 1500, kRow}, firstCaption).bold();
    const QRect net = under("txtNet", y);
    // The sum starts 200 further left for long amounts and stops 300 short to leave room for the
    // ".00" label. In rptInvComp the box at 10150, 938 wide, gives a sum at 9950, 838 wide, with
    // the label at 10787.
    f.sum(next("Function"), net.adjusted(-200, 0, -300, 0), "Net").fmt("#,##0").right().bold();
    f.label(next("Label"), {net.right() - 300, y, 300, kRow}, ".00").bold();
    f.sum(next("Function"), under("txtDisT", y), "DiscVal").fmt("#,##0.00").right().bold();
    if (itemCount) {
      f.label(next("Label"), {1500, y, 1300, kRow}, "Total Items: ").bold();
      f.count(next("Function"), {2800, y, 900, kRow}).fmt("#,##0.00").bold();
    }
    y += kRow + 80;
    const int bx = W - 4200, vx = W - 1500;
    f.label("AdvLb", {bx, y, vx - bx, kRow}, "Advance Tax :").right();
    f.label("AdvAmt", {vx, y, W - vx, kRow}, "0.00").right();
    y += kRow + 40;
    f.hline(next("Line"), y, bx, W);
    f.label(next("Label"), {bx, y + 30, vx - bx, 300}, "Grand Total:").bold().size(10).right();
    f.label("GTotal", {vx, y + 30, W - vx, 300}, "0.00").bold().size(10).right();
    y += 380;
    f.hline("Line32", y, bx, W).hidden();
    f.hline("Line9", y + 20, bx, W).hidden();
    // The block starts at 1160 and its four rows of 280 end at 2280, so the band becomes 2340
    // high.
    f.height = balanceRows(f, y + 50, bx, vx, kRow + 30) + 60;
  }

  // The totals of rptInvCmpNew as a boxed table on the right: the frame
  // Shape2, a rule under each row, the column rule Line34.
  void boxedTotals() {
    Section& f = r.reportFooter();
    f.hline(next("Line"), 30, 0, W);
    int y = 90;
    f.label(next("Label"), {0, y, 1500, kRow}, "Grand Total :").bold();
    f.count(next("Function"), {1500, y, 800, kRow}).bold();
    // Seven rows share this height: invoice total, advance tax, grand total and the four balance
    // rows. From y 90, at 290 each, they end at 2120, which is also the bottom of the frame.
    // Another row means raising the 7 in both the frame and the column rule.
    const int bx = W - 4000, vx = W - 1700, rowH = kRow + 40;
    f.box("Shape2", {bx, y - 20, W - bx, 7 * rowH + 20}).hidden();
    f.line("Line34", {vx, y - 20}, {vx, y + 7 * rowH}).hidden();
    f.label(next("Label"), {bx, y, vx - bx, kRow}, "Invoice Total:").bold();
    f.sum(next("Function"), {vx, y, W - vx - 300, kRow}, "Net").fmt("#,##0").right().bold();
    f.label(next("Label"), {W - 300, y, 300, kRow}, ".00").bold();
    // This rule and Line32 are visible from the start, while the frame, the column rule and Line36
    // begin hidden.
    f.hline("Line35", y + rowH - 20, bx, W);
    y += rowH;
    f.label("AdvLb", {bx, y, vx - bx, kRow}, "Advance Tax:").bold();
    f.label("AdvAmt", {vx, y, W - vx, kRow}, "0.00").right();
    f.hline("Line36", y + rowH - 20, bx, W).hidden();
    y += rowH;
    f.label(next("Label"), {bx, y, vx - bx, kRow}, "Grand Total:").bold();
    f.label("GTotal", {vx, y, W - vx, kRow}, "0.00").right().bold();
    f.hline("Line32", y + rowH - 20, bx, W);
    y += rowH;
    // Only three rules are passed, as the bottom edge of the frame closes the last row.
    f.height = balanceRows(f, y, bx, vx, rowH, {"Line22", "Line33", "Line9"}) + 80;
  }

  // The warranty block, the end-note picture and the end note.
  void pageFooter() {
    Section& pf = r.pageFooter();
    pf.hline("Line1", 20, 0, W);
    pf.label("LbWH", {0, 60, 1500, kRow}, "Warranty:").bold().hidden();
    pf.box("Shape10", {0, 330, 7000, 660});
    pf.label("LbWR", {60, 360, 6880, 600}, QString()).grow().hidden();
    pf.picture("imgSig", {W - 2700, 60, 2400, 760});
    pf.hline("Line31", 860, W - 3000, W);
    pf.label("LBWF", {W - 3000, 890, 3000, kRow}, QString()).center().hidden();
    pf.picture("ImgNote", {0, 1060, 6843, 861});
    pf.label("lblNote", {0, 1960, W, kRow}, QString()).center();
    pf.height = 2260;
  }

 private:
  // Box name, then left edge and width, for captioned columns only.
  std::vector<std::pair<const char*, std::pair<int, int>>> left_;
  int counter_ = 50;
};

report::Layout build(const Design& d) {
  Builder b(d);
  b.heading();
  b.columns();
  // The name selects the form of the totals as well as naming the layout, so renaming a design
  // means changing these tests too. QLatin1String compares the characters; comparing the bare
  // pointers would not.
  if (QLatin1String(d.name) == QLatin1String("rptInvCmpNew")) b.boxedTotals();
  else b.totals(QLatin1String(d.name) == QLatin1String("rptInvCompAdj3") ? "Total :" : "Grand Total :",
                QLatin1String(d.name) != QLatin1String("rptInvComp"));
  b.pageFooter();
  // A member of a local object is not moved on return by itself, so without std::move the layout
  // would be copied.
  return std::move(b.r);
}

}  // namespace

report::Layout rptInvComp() {
  report::Layout r = build({"rptInvComp", 11088, 400, 400, 500, 400, false, true,
                            {kNBR, code(700), name(2650), batch(900), expiry("Exp.Date"), kQty, kBon, kPrice, kGross,
                             kStax, kDisc, kDisT, total(938)}});
  // One group per company: its name over its lines, its totals under them.
  report::Group& g = r.addGroup();
  // The group is added to the finished layout, and its fixed names, such as Label45 and
  // Function40, stay below the counter's start at 50.
  g.header.height = 320;
  g.header.text("Text1", {0, 40, 6000, kRow}).bold().size(9);
  g.footer.height = 330;
  g.footer.label("Label45", {0, 40, 1200, kRow}, "Total  for").bold();
  g.footer.text("Text12", {1200, 40, 4500, kRow}).bold();
  // The widths of the columns before D.Val, 9400 in all, repeated by hand because the Builder and
  // its recorded positions are gone by now. A width changed in the list above must be changed here
  // as well, or the company totals no longer stand under their columns.
  const int disT = 450 + 700 + 2650 + 900 + 750 + 550 + 450 + 800 + 900 + 650 + 600;
  g.footer.sum("Function40", {disT, 40, 750, kRow}, "DiscVal").fmt("#,##0.00").right().bold();
  g.footer.sum("Function41", {disT + 750, 40, 938, kRow}, "NET").fmt("#,##0.00").right().bold();
  g.footer.hline("Line40", 310, 0, 11088);
  return r;
}

report::Layout rptInvCompAdj() {
  return build({"rptInvCompAdj", 10611, 500, 500, 500, 400, true, false,
                {code(700), name(2700), batch(900), expiry("ExpDate"), kQty, kBon, kPrice, kGross, kStax, kDisc, kDisT,
                 total(861)}});
}

// Quantities come first and there is no expiry column; the description takes up the width this
// frees.
report::Layout rptInvCompAdj2() {
  return build({"rptInvCompAdj2", 10611, 500, 500, 500, 400, true, false,
                {kQty, kBon, code(700), name(3450), batch(900), kPrice, kGross, kStax, kDisc, kDisT, total(861)}});
}

// Code and batch are hidden, and the description takes their room: 700 + 3450 + 900 = 5050. The
// columns after it therefore stand where they do in rptInvCompAdj2.
report::Layout rptInvCompAdj3() {
  return build({"rptInvCompAdj3", 10611, 500, 500, 500, 400, true, false,
                {kQty, kBon, hiddenBox("txtItemCode"), name(5050), hiddenBox("txtBatch"), kPrice, kGross, kStax, kDisc,
                 kDisT, total(861)}});
}

report::Layout rptInvCmpNew() {
  // Copies are changed because the shared columns are constants used by the other designs too.
  Column qty = kQty, bon = kBon;
  qty.align = bon.align = A::Center;
  return build({"rptInvCmpNew", 10590, 500, 500, 500, 400, true, false,
                {qty, bon, hiddenBox("txtItemCode"), name(3400), batch(900), expiry("ExpDate"), kPrice, kGross, kStax,
                 kDisc, kDisT, total(840)}});
}

report::Layout rptInvCompanyWise(const QString& name) {
  // The table holds functions, not layouts, so only the design that matches gets built.
  const std::pair<const char*, report::Layout (*)()> layouts[] = {{"rptInvComp", rptInvComp},
                                                                  {"rptInvCompAdj", rptInvCompAdj},
                                                                  {"rptInvCompAdj2", rptInvCompAdj2},
                                                                  {"rptInvCompAdj3", rptInvCompAdj3},
                                                                  {"rptInvCmpNew", rptInvCmpNew}};
  for (const auto& [n, make] : layouts)
    if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return make();
  // Reached for an empty name too. The whole name has to match apart from case: "rptinvcompadj"
  // finds rptInvCompAdj, but a partial name finds nothing.
  throw report::Error("No company-wise invoice design is named " + name + ".");
}
