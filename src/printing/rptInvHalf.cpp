#include "printing/rptInvHalf.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using report::Align;
using report::Section;

constexpr int kRow = 250;
// A left-aligned column after a right-aligned one starts this far into its
// place, so that the two texts do not meet.
constexpr int kGap = 90;

// A column of the page: caption (with a second caption line under it when
// `under` is set), width, the place of its text box in the detail's control
// order (the query column it shows), format and alignment. A hidden column
// keeps its caption and box, hidden and taking no room on the page.
struct Column {
  const char* caption;
  int width;
  int stored;
  const char* format;
  Align align;
  const char* under = nullptr;
  bool hidden = false;
};

// Where a detail box sits: its left edge and width.
struct Span {
  int x = 0, width = 10;
};

// One design under construction. The printed band runs from X0 to X1 of
// the report width; the half-page designs leave the left of the sheet empty.
class Sheet {
 public:
  Sheet(const char* name, const char* caption, int width, int left, int right, int top, int bottom, int x0 = 0)
      : r(QString::fromLatin1(name)), X0(x0), X1(width), W(width - x0) {
    r.caption = caption;
    r.leftMargin = left;
    r.rightMargin = right;
    r.topMargin = top;
    r.bottomMargin = bottom;
  }

  report::Layout r;
  const int X0, X1, W;
  double detailFont = 8;

  QString next(const char* stem) { return QString("%1%2").arg(stem).arg(counter_++); }
  Section& head() { return r.reportHeader(); }
  Section& foot() { return r.reportFooter(); }

  // The company labels, centred in [x, x + w) from `y`, in `size` points.
  void company(int x, int y, int w, double size = 14) {
    head().label("Lbcomp", {x, y, w, 400}, QString()).size(size).bold().center();
    head().label("lbadd1", {x, y + 420, w, kRow}, QString()).center();
    head().label("lbadd2", {x, y + 420 + kRow, w, kRow}, QString()).center();
    head().label("LbTel", {x, y + 420 + 2 * kRow, w, kRow}, QString()).center();
  }

  // The logo at the left of the band, the company labels centred beside it.
  void logoAndCompany(int logoWidth) {
    head().picture("mono", {X0, 0, logoWidth, 1440});
    company(X0 + logoWidth + 100, 60, W - logoWidth - 100);
  }

  // The boxed title "I N V O I C E" centred over the band at `y`.
  void title(int y, int width = 2400) {
    head().label(next("Label"), {X0 + (W - width) / 2, y, width, 360}, "I N V O I C E").size(12).bold().center().boxed();
  }

  // A caption and the label that shows its value, on one row.
  report::Control& pair(int x, int y, int captionWidth, const char* caption, const char* value, int valueWidth) {
    head().label(next("Label"), {x, y, captionWidth, kRow}, caption).bold();
    return head().label(value, {x + captionWidth, y, valueWidth, kRow}, QString());
  }

  // Caption and value rows from `y`: `left` from X0, `right` from `split`
  // to X1, captions `captionWidth` wide, the first row's values bold.
  // Returns the bottom of the last row.
  int rows(int y, int split, int captionWidth, const std::vector<std::pair<const char*, const char*>>& left,
           const std::vector<std::pair<const char*, const char*>>& right) {
    const auto column = [&](int x, int end, const std::vector<std::pair<const char*, const char*>>& list) {
      for (size_t i = 0; i < list.size(); ++i)
        pair(x, y + int(i) * kRow, captionWidth, list[i].first, list[i].second, end - x - captionWidth).bold(i == 0);
    };
    column(X0, split - 100, left);
    column(split, X1, right);
    return y + int(std::max(left.size(), right.size())) * kRow;
  }

  // The page-header captions left to right from X0 between two rules, and
  // the detail text boxes in stored order under their columns.
  std::vector<Span> columns(const std::vector<Column>& page) {
    Section& ph = r.pageHeader();
    const bool twoLines = std::any_of(page.begin(), page.end(), [](const Column& c) { return c.under != nullptr; });
    ph.height = (twoLines ? 2 * kRow : kRow) + 100;
    std::vector<Span> at(page.size());
    int x = X0;
    bool afterRight = false;
    for (const Column& c : page) {
      const int in = !c.hidden && c.align == Align::Left && afterRight ? kGap : 0;
      const int w = (c.hidden ? 10 : c.width) - in;
      auto& l = ph.label(next("Label"), {x + in, 50, w, kRow}, c.caption).bold().hidden(c.hidden);
      l.alignment = c.align;
      if (c.under) ph.label(next("Label"), {x + in, 50 + kRow, w, kRow}, c.under).bold().alignment = c.align;
      at[size_t(c.stored)] = {x + in, w};
      if (!c.hidden) {
        x += c.width;
        afterRight = c.align == Align::Right;
      }
    }
    ph.hline(next("Line"), 20, X0, X1);
    ph.hline(next("Line"), ph.height - 30, X0, X1);
    Section& d = r.detail();
    d.height = kRow + 30;
    for (size_t k = 0; k < page.size(); ++k) {
      const Column* c = nullptr;
      for (const Column& p : page)
        if (size_t(p.stored) == k) c = &p;
      auto& t = d.text(QString("Text%1").arg(k + 1), {at[k].x, 0, at[k].width, kRow}).fmt(c->format).size(detailFont);
      t.alignment = c->align;
      t.hidden(c->hidden);
    }
    return at;
  }

  // The four caption and value rows of BalanceBlock from `y`, captions in
  // [bx, vx), values in [vx, X1), each `step` lower; all hidden. Returns the
  // bottom of the last row.
  int balanceRows(int y, int bx, int vx, int step) {
    const char* rows[][3] = {{"Label30", "Label29", "Previous Balance:"},
                             {"Label31", "Label32", "Grand Total:"},
                             {"Label33", "Label34", "Amount Received:"},
                             {"Label35", "Label36", "Net Balance:"}};
    for (int i = 0; i < 4; ++i) {
      foot().label(rows[i][0], {bx, y, vx - bx, kRow}, rows[i][2]).bold(i == 3).hidden();
      foot().label(rows[i][1], {vx, y, X1 - vx - 60, kRow}, QString()).right().bold(i == 3).hidden();
      y += step;
    }
    return y - step + kRow;
  }

  // "Advance Tax" and "Grand Total:" right-aligned over [X1 - width, X1)
  // from `y`; returns the top of what follows.
  int taxAndTotal(int y, int width) {
    const int vx = X1 - 1500;
    foot().label("AdvLb", {X1 - width, y, width - 1500, kRow}, "Advance Tax :").right();
    foot().label("AdvAmt", {vx, y, 1500, kRow}, "0.00").right();
    y += kRow + 30;
    foot().hline(next("Line"), y, X1 - width / 2 - 800, X1);
    foot().label(next("Label"), {X1 - width, y + 30, width - 1500, 300}, "Grand Total:").bold().size(10).right();
    foot().label("GTotal", {vx, y + 30, 1500, 300}, "0.00").bold().size(10).right();
    return y + 400;
  }

  // The sum of Net "#,##0" ending at X1 with the fixed ".00" after it.
  void netTotal(int y, int width) {
    foot().sum(next("Function"), {X1 - width, y, width - 400, kRow}, "Net").fmt("#,##0").right().bold();
    foot().label(next("Label"), {X1 - 400, y, 400, kRow}, ".00").bold();
  }

  // The warranty block of the report footer from `y`: heading, the note in
  // its frame, the signature over its rule, the "For" line.
  int warranty(int y, const char* frame, bool frameAndRuleHidden) {
    const int sig = std::min(2400, W / 3), noteW = W - sig - 200;
    foot().label("LbWH", {X0, y, 1500, kRow}, "Warranty:").bold().hidden();
    foot().box(frame, {X0, y + kRow + 30, noteW, 700}).hidden(frameAndRuleHidden);
    foot().label("LbWR", {X0 + 60, y + kRow + 60, noteW - 120, kRow}, QString()).grow().hidden();
    foot().picture("imgSig", {X1 - sig, y + 200, sig, 760});
    foot().hline("Line1", y + 990, X1 - sig, X1).hidden(frameAndRuleHidden);
    const int forWidth = std::min(W, sig + 2400);
    foot().label("LBWF", {X1 - forWidth, y + 1010, forWidth, kRow}, QString()).right().hidden();
    return y + 1010 + kRow + 60;
  }

 private:
  int counter_ = 100;
};

using A = Align;

// rptInv6 and rptInv4inch: the same lines and footer on a band from x0.
void halfPageLines(Sheet& s) {
  s.detailFont = 7;
  // Qty, Unts, Bon, Item Description, STP, STax, Disc, Net Amount.
  const int w = s.W;
  const int q = w * 8 / 100, b = w * 7 / 100, stp = w * 11 / 100, tax = w * 10 / 100, net = w * 20 / 100;
  s.columns({{"Qty", q, 2, "", A::Right},
             {"Unts", q, 7, "", A::Right},
             {"Bon", b, 3, "", A::Right},
             {"Item Description", w - 2 * q - b - stp - 2 * tax - net, 0, "", A::Left},
             {"STP", stp, 1, "0.00", A::Right},
             {"STax", tax, 5, "0.00", A::Right},
             {"Disc", tax, 4, "0.00", A::Right},
             {"Net Amount", net, 6, "#,##0.00", A::Right}});
}

// Items, total, advance tax, grand total, the block between Line2 and
// Line3, and the warranty block.
void halfPageFooter(Sheet& s, bool warrantyRulesHidden) {
  Section& f = s.foot();
  f.hline(s.next("Line"), 30, s.X0, s.X1);
  f.hline(s.next("Line"), 80, s.X0, s.X1);
  f.label(s.next("Label"), {s.X0, 130, 700, kRow}, "Items:").bold();
  f.count(s.next("Function"), {s.X0 + 700, 130, 500, kRow}).bold();
  f.label(s.next("Label"), {s.X1 - 2900, 130, 1200, kRow}, "T O T A L :").bold();
  s.netTotal(130, 1700);
  int y = s.taxAndTotal(440, 3400);
  const int bx = s.X1 - 3400, vx = s.X1 - 1500;
  f.hline("Line2", y, bx, s.X1).hidden();
  f.hline("Line3", y + 40 + 3 * 270 - 20, vx - 300, s.X1).hidden();
  y = s.balanceRows(y + 40, bx, vx, 270) + 80;
  f.height = s.warranty(y, "Shape4", warrantyRulesHidden);
}

// The boxed "TOTAL:" line of the VR family and rptInvNMR at the top of the
// report footer; returns the top of what follows.
int boxedTotal(Sheet& s, bool items) {
  Section& f = s.foot();
  f.box(s.next("Shape"), {s.X0, 40, s.W, 340});
  if (items) {
    f.label(s.next("Label"), {s.X0 + 100, 90, 700, kRow}, "Items:").bold();
    f.count(s.next("Function"), {s.X0 + 800, 90, 600, kRow}).bold();
  }
  f.label(s.next("Label"), {s.X1 - 3700, 90, 1300, kRow}, "TOTAL:").bold();
  s.netTotal(90, 2300);
  return 460;
}

// rptInvVR and the two shaded-header designs: the lines, the boxed total,
// advance tax, grand total and the block under Line1; returns the bottom.
int vrFooter(Sheet& s) {
  int y = s.taxAndTotal(boxedTotal(s, false), 3600);
  const int bx = s.X1 - 3600, vx = s.X1 - 1500;
  s.foot().hline("Line1", y, bx, s.X1).hidden();
  return s.balanceRows(y + 40, bx, vx, 270) + 80;
}

// The header of rptInvVR2 and rptInvVR3: the company and the invoice in two
// shaded boxes, then the customer, the salesman with their contacts, the
// carton count to write by hand and CNIC/NTN.
void shadedHeading(Sheet& s) {
  Section& h = s.head();
  const QColor shade(225, 225, 225);
  const int split = s.X1 - 3300;
  h.box(s.next("Shape"), {0, 0, split - 100, 1500}).back(shade);
  h.box(s.next("Shape"), {split, 0, s.X1 - split, 1500}).back(shade);
  h.picture("mono", {60, 30, 1440, 1440});
  s.company(1560, 80, split - 1760, 12);
  h.label(s.next("Label"), {split + 150, 100, s.X1 - split - 300, 360}, "I N V O I C E").size(12).bold().center().boxed();
  s.pair(split + 100, 620, 900, "Inv No:", "Label14", s.X1 - split - 1100).bold();
  s.pair(split + 100, 620 + kRow + 30, 900, "Date:", "Label15", s.X1 - split - 1100);
  s.pair(split + 100, 620 + 2 * (kRow + 30), 900, "Time:", "Label23", s.X1 - split - 1100);

  int y = 1600;
  const int vw = split - 1300 - 200, cw = 1500, rx = split;
  s.pair(0, y, 1200, "Customer:", "Label7", vw).bold();
  s.pair(rx, y, cw, "Contact #", "Label17", s.X1 - rx - cw);
  y += kRow + 30;
  s.pair(0, y, 1200, "Address:", "Label25", s.X1 - 1200);
  y += kRow + 30;
  s.pair(0, y, 1200, "Salesman:", "Label18", vw);
  s.pair(rx, y, cw, "Mob #", "Label26", s.X1 - rx - cw);
  y += kRow + 30;
  h.label(s.next("Label"), {0, y, 1700, kRow}, "Carton/Bags Qty:").bold();
  h.hline(s.next("Line"), y + kRow - 20, 1700, 4200);
  // the caption as wide as it needs, so the CNIC and the NTN after it fit
  s.pair(rx, y, 1000, "CNIC/NTN:", "Label39", s.X1 - rx - 1000);
  h.height = y + kRow + 120;
}

// "Checked By:" with its line to sign, at `y` of the report footer.
int checkedBy(Sheet& s, int y) {
  s.foot().label(s.next("Label"), {s.X0, y, 4200, kRow}, "Checked By: ______________________").bold();
  return y + kRow + 80;
}

// The VR designs: rptInvVR (design 2) with its code column, VR2 with it
// hidden, VR3 full width with quantity before price.
std::vector<Column> vrColumns(int width, bool codeShown, bool qtyFirst) {
  const int sno = 500, code = codeShown ? 950 : 0, price = 1000, qty = 800, disc = 1000, amount = 1500;
  std::vector<Column> page = {{"S#", sno, 6, "0", A::Left}};
  page.push_back({"Code", 950, 3, "", A::Left, nullptr, !codeShown});
  page.push_back({"Product Description", width - sno - code - price - qty - disc - amount, 0, "", A::Left});
  const Column p{"Price", price, 1, "0.00", A::Right}, q{"Qty", qty, 2, "0", A::Right};
  if (qtyFirst) page.insert(page.end(), {q, p});
  else page.insert(page.end(), {p, q});
  page.push_back({"Disc", disc, 4, "0.00", A::Right});
  page.push_back({"Amount", amount, 5, "0.00", A::Right});
  return page;
}

// The customer, address and salesman rows from `y` with the invoice on the
// right, and, with `contacts`, the customer's and the salesman's contact
// beside the address and the salesman; returns the bottom.
int customerRows(Sheet& s, int y, bool contacts) {
  const int rx = s.X1 - 3000, vw = contacts ? rx - 1300 - 2300 : rx - 1300;
  s.pair(0, y, 1200, "Customer:", "Label7", rx - 1300).bold();
  s.pair(rx, y, 1000, "Inv No:", "Label14", 2000).bold();
  y += kRow + 30;
  s.pair(0, y, 1200, "Address:", "Label25", vw);
  if (contacts) s.head().label("Label17", {1200 + vw + 100, y, 2200, kRow}, QString());
  s.pair(rx, y, 1000, "Date:", "Label15", 2000);
  y += kRow + 30;
  s.pair(0, y, 1200, "Salesman:", "Label18", vw);
  if (contacts) s.head().label("Label26", {1200 + vw + 100, y, 2200, kRow}, QString());
  s.pair(rx, y, 1000, "Time:", "Label23", 2000);
  return y + kRow + 30;
}

}  // namespace

report::Layout rptInv6() {
  // The invoice takes the right 3.9 inches of the sheet.
  Sheet s("rptInv6", "Sale Report", 8571, 300, 200, 200, 500, 2916);
  Section& h = s.head();
  h.picture("mono", {s.X0, 0, 1000, 1000}).hidden();
  s.company(s.X0, 0, s.W, 12);
  s.title(1170, 2200);
  h.height = s.rows(1620, s.X0 + 3500, 650,
                    {{"Cust:", "Label7"}, {"Add: :", "Label25"}, {"S.man :", "Label8"}, {"S.Rep :", "Label26"}},
                    {{"Inv No:", "Label14"}, {"Date:", "Label15"}, {"Area :", "Label16"}, {"CNIC:", "Label28"}}) +
             80;
  halfPageLines(s);
  halfPageFooter(s, false);
  return std::move(s.r);
}

report::Layout rptInv4inch() {
  Sheet s("rptInv4inch", "Purchase Report", 10095, 700, 700, 600, 500, 2484);
  Section& h = s.head();
  s.logoAndCompany(1365);
  s.title(1380);
  h.height = s.rows(1860, s.X0 + 4800, 1000, {{"Cust:", "Label7"}, {"Add: :", "Label25"}, {"CNIC/NTN:", "Label8"}},
                    {{"Inv No:", "Label14"}, {"Date:", "Label15"}}) +
             80;
  halfPageLines(s);
  // The warranty frame and the signature rule show only with a note.
  halfPageFooter(s, true);
  return std::move(s.r);
}

report::Layout rptInvSK() {
  Sheet s("rptInvSK", "Invoice Report", 9825, 200, 200, 200, 600);
  Section& h = s.head();
  h.picture("mono", {0, 0, 1440, 1440}).hidden();
  // Only the business name shows of the company labels.
  s.company(0, 0, s.W, 16);
  for (const char* name : {"lbadd1", "lbadd2", "LbTel"}) s.r.setVisible(name, false);
  s.title(500);
  h.height = customerRows(s, 1000, true) + 80;
  s.columns({{"S#", 500, 6, "0", A::Left},
             {"Product", 4125, 0, "", A::Left},
             {"Price", 1000, 1, "0.00", A::Right},
             {"Qty", 800, 2, "0", A::Right, "Pcs"},
             {"Bon", 800, 3, "0", A::Right, "Pcs"},
             {"Disc%", 1000, 4, "0.00", A::Right},
             {"Amount", 1600, 5, "0.00", A::Right}});
  // The notice the design printed under the total is not available: its
  // place stays, empty. No advance tax, grand total or balance here.
  const int y = boxedTotal(s, false);
  s.foot().picture("imgNotice", {0, y, 6345, 1005});
  s.foot().height = y + 1005 + 80;
  return std::move(s.r);
}

report::Layout rptInvVR() {
  Sheet s("rptInvVR", "Invoice Report", 9366, 200, 200, 200, 600);
  s.logoAndCompany(1650);
  s.title(1500);
  const int y = customerRows(s, 2000, true);
  s.pair(0, y, 1200, "CNIC / NTN", "Label24", 5000);
  s.head().height = y + kRow + 80;
  s.columns(vrColumns(s.W, true, false));
  s.foot().height = vrFooter(s);
  return std::move(s.r);
}

report::Layout rptInvVR2() {
  Sheet s("rptInvVR2", "Invoice Report", 9366, 200, 200, 800, 600);
  shadedHeading(s);
  s.columns(vrColumns(s.W, false, false));
  int y = vrFooter(s);
  // The notice the design printed here is not available: its place stays.
  s.foot().picture("imgNotice", {0, 460, 3597, 1080});
  y = std::max(y, 460 + 1080 + 60);
  s.foot().height = checkedBy(s, y);
  return std::move(s.r);
}

report::Layout rptInvVR3() {
  Sheet s("rptInvVR3", "Invoice Report", 10158, 800, 200, 800, 600);
  shadedHeading(s);
  s.columns(vrColumns(s.W, true, true));
  s.foot().height = checkedBy(s, vrFooter(s));
  return std::move(s.r);
}

report::Layout rptInvNMR() {
  Sheet s("rptInvNMR", "Invoice Report", 10983, 200, 200, 200, 600);
  Section& h = s.head();
  s.logoAndCompany(1485);
  s.title(1500);
  int y = customerRows(s, 2000, false);
  // The previous balance, shown with the block.
  h.label("Label24", {0, y, s.W, kRow}, QString()).bold().center().hidden();
  h.height = y + kRow + 80;
  s.columns({{"S#", 500, 0, "0", A::Left},
             {"Qty", 650, 1, "0", A::Right},
             {"Bon", 550, 2, "0", A::Right},
             {"Code", 0, 3, "", A::Left, nullptr, true},
             {"Product Description", 3683, 4, "0", A::Left},
             {"Batch#", 1100, 5, "", A::Left},
             {"Price", 1000, 6, "0.00", A::Right},
             {"Disc", 900, 7, "0.00", A::Right},
             {"S.Tax", 900, 8, "0.00", A::Right},
             {"Amount", 1700, 9, "0.00", A::Right}});

  Section& f = s.foot();
  y = s.taxAndTotal(boxedTotal(s, true), 3800);
  // The block as a ruled table: a frame, the caption column shaded, the
  // rows ruled, the net balance boxed and underlined twice.
  const int bx = s.X1 - 3800, vx = s.X1 - 1500, step = 300, top = y;
  f.box("Shape13", {bx, top, s.X1 - bx, 4 * step}).hidden();
  f.box("Shape14", {bx, top, vx - bx, 4 * step}).back(QColor(235, 235, 235)).hidden();
  f.box("Shape15", {bx, top + 3 * step, s.X1 - bx, step}).hidden();
  for (int i = 1; i <= 3; ++i) f.hline(QString("Line%1").arg(i + 2), top + i * step, bx, s.X1).hidden();
  f.line("Line6", {vx, top}, {vx, top + 4 * step}).hidden();
  f.hline("Line7", top + 4 * step + 30, vx, s.X1).hidden();
  f.hline("Line8", top + 4 * step + 60, vx, s.X1).hidden();
  s.balanceRows(top + 25, bx + 60, vx + 60, step);
  y = top + 4 * step + 140;
  f.height = s.warranty(y, "Shape16", false);
  return std::move(s.r);
}

report::Layout rptInvRef() {
  Sheet s("rptInvRef", "Purchase Report", 10920, 800, 200, 200, 500);
  Section& h = s.head();
  s.logoAndCompany(1440);
  h.height = s.rows(1560, s.X1 - 3400, 1450, {{"Account Code:", "Label7"}, {"Name:", "Label25"}, {"Address:", "Label16"}},
                    {{"Inv No:", "Label14"}, {"Invoice Date:", "Label15"}, {"P.O:", "Label8"}}) +
             100;

  const std::vector<Span> at = s.columns({{"S.No.", 500, 0, "", A::Center},
                                          {"Item", 2920, 1, "", A::Left},
                                          {"Batch", 900, 2, "", A::Left},
                                          {"Exp.", 700, 3, "MMM yy", A::Left},
                                          {"Qty", 600, 4, "0", A::Right},
                                          {"Pack", 800, 5, "", A::Left},
                                          {"Rate", 900, 6, "0.00", A::Right},
                                          {"Amount", 1000, 7, "0.00", A::Right},
                                          {"Disc %", 700, 8, "0.00", A::Right},
                                          {"", 800, 9, "0.00", A::Right},
                                          {"Total", 1100, 10, "#,##0.00", A::Right}});
  // The discount box leaves room for its "%".
  report::Control& disc = s.r.control("Text9");
  disc.rect.setWidth(at[8].width - 180);
  s.r.detail().label(s.next("Label"), {at[8].x + at[8].width - 170, 0, 170, kRow}, "%").size(s.detailFont);

  Section& f = s.foot();
  f.hline(s.next("Line"), 30, 0, s.X1);
  f.label(s.next("Label"), {0, 80, 2000, kRow}, "Total Amount:").bold();
  const std::pair<int, const char*> sums[] = {{7, "AMT"}, {9, "DVal"}, {10, "NET"}};
  for (const auto& [k, field] : sums)
    f.sum(s.next("Function"), {at[size_t(k)].x, 80, at[size_t(k)].width, kRow}, field).fmt("0.00").right().bold();
  f.label(s.next("Label"), {s.X1 - 4000, 400, 1700, 280}, "FINAL TOTAL:").bold().size(9);
  s.netTotal(400, 2300);
  const int y = s.taxAndTotal(740, 4000);
  const int bx = s.X1 - 4000, vx = s.X1 - 1500;
  f.hline("Line37", y, bx, s.X1).hidden();
  f.hline("Line38", y + 40 + 3 * 270 - 20, vx - 300, s.X1).hidden();
  f.height = s.balanceRows(y + 40, bx, vx, 270) + 80;

  // The warranty note closes every page: the note and the "For" line under
  // the signature rule, without heading or signature.
  Section& pf = s.r.pageFooter();
  pf.label("LbWR", {0, 60, s.W - 3400, kRow}, QString()).grow().hidden();
  pf.hline("Line1", 700, s.X1 - 3000, s.X1);
  pf.label("LBWF", {s.X1 - 3000, 730, 3000, kRow}, QString()).center().hidden();
  pf.height = 1060;
  return std::move(s.r);
}

report::Layout rptInvHalf(const QString& name) {
  const std::pair<const char*, report::Layout (*)()> layouts[] = {
      {"rptInv6", rptInv6},     {"rptInv4inch", rptInv4inch}, {"rptInvSK", rptInvSK},   {"rptInvVR", rptInvVR},
      {"rptInvVR2", rptInvVR2}, {"rptInvVR3", rptInvVR3},     {"rptInvNMR", rptInvNMR}, {"rptInvRef", rptInvRef}};
  for (const auto& [n, make] : layouts)
    if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return make();
  throw report::Error("No half-page or special invoice design is named " + name + ".");
}
