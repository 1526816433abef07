#include "printing/rptInvTherm.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using report::Align;
using report::Section;

constexpr int kRow = 220;
constexpr double kFont = 7;

// A caption and the label that shows its value.
struct Pair {
  const char* caption;
  const char* value;
};

// A column of the page: its caption and width.
struct Column {
  const char* caption;
  int width;
};

// A detail text box in stored order: the page column it sits in (-1: none,
// hidden), its format and alignment.
struct Box {
  int column;
  const char* format;
  Align align;
};

// Builds one receipt; names of the captions the filler never addresses are
// numbered from these.
class Receipt {
 public:
  // Margins the design does not set are 0: the roll is no wider than the
  // receipt and starts and ends with it.
  Receipt(const QString& name, int width, const char* caption, int left, int top, int bottom) : r(name), W(width) {
    r.caption = caption;
    r.roll = width;
    r.leftMargin = left;
    r.rightMargin = 0;
    r.topMargin = top;
    r.bottomMargin = bottom;
    for (Section* s : r.sections()) s->growPushesDown = true;
  }

  report::Layout r;
  const int W;

  QString next(const char* stem) { return QString("%1%2").arg(stem).arg(counter_++); }

  report::Control& label(Section& s, const QString& name, const QRect& rect, const QString& caption) {
    return s.label(name, rect, caption).size(kFont);
  }

  // Company labels, the hidden logo, the title and a rule; returns the
  // top of what follows.
  int companyHead(const char* add2 = "lbadd2", const char* tel = "LbTel") {
    Section& h = r.reportHeader();
    h.picture("mono", {0, 0, 700, 700}).hidden();
    label(h, "Lbcomp", {0, 0, W, 300}, QString()).size(10).bold().center();
    label(h, "lbadd1", {0, 300, W, kRow}, QString()).center();
    label(h, add2, {0, 300 + kRow, W, kRow}, QString()).center();
    label(h, tel, {0, 300 + 2 * kRow, W, kRow}, QString()).center();
    label(h, "Label3", {0, 1000, W, 280}, "I N V O I C E").size(9).bold().center();
    h.hline(next("Line"), 1300, 0, W);
    return 1340;
  }

  // Caption and value rows of one column of the heading from `y`.
  int pairs(int y, int x, int captionWidth, int valueWidth, const std::vector<Pair>& rows) {
    Section& h = r.reportHeader();
    for (const Pair& p : rows) {
      label(h, next("Label"), {x, y, captionWidth, kRow}, p.caption).bold();
      label(h, p.value, {x + captionWidth, y, valueWidth, kRow}, QString());
      y += kRow;
    }
    return y;
  }

  // Heading value labels the design does not print.
  void hiddenLabels(int y, const QStringList& names) {
    for (const QString& n : names) label(r.reportHeader(), n, {0, y, 10, kRow}, QString()).hidden();
  }

  // The page-header captions between two rules (or boxed one by one), and
  // the detail boxes in stored order under their columns.
  void columns(const std::vector<Column>& page, const std::vector<Box>& boxes, bool boxedCaptions = false) {
    Section& ph = r.pageHeader();
    ph.height = kRow + 80;
    std::vector<int> left;
    int x = 0;
    for (const Column& c : page) {
      auto& l = label(ph, next("Label"), {x, 40, c.width, kRow}, c.caption).bold();
      if (boxedCaptions) l.boxed();
      if (&c != &page.front()) l.right();
      left.push_back(x);
      x += c.width;
    }
    if (!boxedCaptions) {
      ph.hline(next("Line"), 20, 0, W);
      ph.hline(next("Line"), kRow + 60, 0, W);
    }
    Section& d = r.detail();
    d.height = kRow;
    // The widest column (the item name) wraps a long text.
    size_t widest = 0;
    for (size_t i = 1; i < page.size(); ++i)
      if (page[i].width > page[widest].width) widest = i;
    int k = 1;
    for (const Box& b : boxes) {
      const QRect rect = b.column < 0 ? QRect(0, 0, 10, kRow)
                                      : QRect(left[size_t(b.column)], 0, page[size_t(b.column)].width, kRow);
      auto& t = d.text(QString("Text%1").arg(k++), rect).size(kFont).fmt(b.format);
      t.alignment = b.align;
      if (b.column < 0) t.hidden();
      else if (size_t(b.column) == widest) t.grow();
    }
  }

  // "Advance Tax:" and "Grand Total:" rows from `y`; returns the top of
  // what follows.
  int taxAndTotal(int y, bool hidden = false) {
    Section& f = r.reportFooter();
    label(f, "AdvLb", {0, y, W - 1000, kRow}, "Advance Tax:").right().hidden(hidden);
    label(f, "AdvAmt", {W - 1000, y, 1000, kRow}, "0.00").right().hidden(hidden);
    y += kRow;
    if (!hidden) label(f, next("Label"), {0, y, W - 1000, kRow + 20}, "Grand Total:").bold().right().size(8);
    label(f, "GTotal", {W - 1000, y, 1000, kRow + 20}, "0.00").bold().right().size(8).hidden(hidden);
    return y + kRow + 40;
  }

  // BalanceBlock: the rule Line2 over it, four caption and value rows with
  // the rule Line4 over the net balance, all hidden until a print shows them.
  int balanceBlock(int y) {
    Section& f = r.reportFooter();
    f.hline("Line2", y + 20, 0, W).hidden();
    y += 40;
    const char* rows[][3] = {{"Label30", "Label29", "Previous Balance:"},
                             {"Label31", "Label32", "Grand Total:"},
                             {"Label33", "Label34", "Amount Received:"},
                             {"Label35", "Label36", "Net Balance:"}};
    for (int i = 0; i < 4; ++i) {
      if (i == 3) {
        f.hline("Line4", y + 10, W / 3, W).hidden();
        y += 30;
      }
      label(f, rows[i][0], {0, y, W - 1100, kRow}, rows[i][2]).bold(i == 3).right().hidden();
      label(f, rows[i][1], {W - 1100, y, 1100, kRow}, QString()).bold(i == 3).right().hidden();
      y += kRow;
    }
    return y + 40;
  }

  // The warranty block: heading, rule, the note (grows), the signature over
  // its rule, the "For" line. `line3` adds the closing rule Line3.
  int warrantyBlock(int y, bool line3, bool line1Hidden = false) {
    Section& f = r.reportFooter();
    label(f, "LbWH", {0, y, W, kRow}, "Note:").bold().hidden();
    f.box("Shape4", {0, y + kRow + 10, W, 15});
    label(f, "LbWR", {0, y + kRow + 40, W, kRow}, QString()).grow().hidden();
    y += 2 * kRow + 60;
    f.picture("imgSig", {W - 1500, y, 1400, 450});
    y += 460;
    f.hline("Line1", y, W - 1800, W).hidden(line1Hidden);
    label(f, "LBWF", {0, y + 20, W, kRow}, QString()).right().hidden();
    y += kRow + 40;
    if (line3) {
      f.hline("Line3", y, 0, W);
      y += 40;
    }
    return y;
  }

  // The rule Line3 over the balance block, then the warranty block; the
  // report footer ends under them.
  void closing(int y) {
    r.reportFooter().hline("Line3", y, 0, W);
    y = balanceBlock(y + 20);
    r.reportFooter().height = warrantyBlock(y, false);
  }

  // A rule pair closing the lines.
  int doubleRule(int y) {
    r.reportFooter().hline(next("Line"), y + 20, 0, W);
    r.reportFooter().hline(next("Line"), y + 60, 0, W);
    return y + 90;
  }

  // The net sum "#,##0" in [x, x+w) and, with `cents`, the label ".00" after it.
  void netSum(int y, int x, int w, bool cents) {
    Section& f = r.reportFooter();
    f.sum(next("Function"), {x, y, cents ? w - 300 : w, kRow}, "Net").fmt("#,##0").right().bold().size(kFont);
    if (cents) label(f, next("Label"), {x + w - 300, y, 300, kRow}, ".00").bold();
  }

 private:
  int counter_ = 50;
};

}  // namespace

report::Layout rptInvThermGS() {
  Receipt b("rptInvThermGS", 4011, "Purchase Report", 50, 100, 100);
  report::Layout& r = b.r;
  int y = b.companyHead();
  const int left = b.pairs(y, 0, 750, 1550, {{"Customer :", "Label7"}, {"Address: :", "Label25"}, {"CNIC:", "LbCNIC"}});
  const int right = b.pairs(y, 2350, 600, b.W - 2950, {{"Inv No:", "Label14"}, {"Date:", "Label15"}, {"Time:", "Label2"}});
  b.hiddenLabels(y, {"Label8", "Label26", "Label16"});
  r.reportHeader().height = std::max(left, right) + 60;

  b.columns({{"SN", 300}, {"Name", 1450}, {"Rate", 700}, {"Qty", 450}, {"Net Amount", 1100}},
            {{0, "", Align::Left},
             {1, "", Align::Left},
             {2, "0.00", Align::Right},
             {3, "", Align::Right},
             {4, "0.00", Align::Right},
             {-1, "", Align::Left}});

  report::Section& f = r.reportFooter();
  y = b.doubleRule(0);
  b.label(f, b.next("Label"), {0, y, 1750, kRow}, "T O T A L :").bold();
  f.sum(b.next("Function"), {2450, y, 450, kRow}, "Qty").right().bold().size(kFont);
  b.netSum(y, 2900, 1100, true);
  y += kRow + 40;
  // No advance tax, grand total or balance on this design.
  b.taxAndTotal(y, true);
  f.hline("Line2", y + 20, 0, b.W).hidden();
  y = b.warrantyBlock(y + 60, false, true);
  f.height = y;
  return r;
}

report::Layout rptInvThermGS15() {
  Receipt b("rptInvThermGS15", 2838, "Purchase Report", 0, 200, 500);
  report::Layout& r = b.r;
  int y = b.companyHead();
  const int left = b.pairs(y, 0, 400, 1200, {{"Cust:", "Label7"}, {"Add:", "Label25"}, {"CNIC:", "LbCNIC"}});
  const int right = b.pairs(y, 1650, 350, b.W - 2000, {{"Inv:", "Label14"}, {"Date:", "Label15"}});
  b.hiddenLabels(y, {"Label2", "Label8", "Label26", "Label16"});
  r.reportHeader().height = std::max(left, right) + 60;

  b.columns({{"Item Name", 1100}, {"Rate", 600}, {"Qty", 400}, {"Net Amount", 730}},
            {{0, "", Align::Left}, {1, "0.00", Align::Right}, {2, "", Align::Center}, {3, "0.00", Align::Right}});

  report::Section& f = r.reportFooter();
  y = b.doubleRule(0);
  b.label(f, b.next("Label"), {0, y, 500, kRow}, "Items:").bold();
  f.count(b.next("Function"), {500, y, 500, kRow}).bold().size(kFont);
  b.netSum(y, 1300, 1530, true);
  y += kRow + 20;
  f.hline(b.next("Line"), y, 0, b.W);
  y = b.taxAndTotal(y + 20);
  y = b.balanceBlock(y);
  y = b.warrantyBlock(y, true);
  f.height = y;
  return r;
}

// rptInvTherm1 and rptInvTherm3 share the heading: the salesman and the
// reference number, the representative hidden.
static int fullHeading(Receipt& b, const char* add2, const char* tel) {
  const int y = b.companyHead(add2, tel);
  const int left = b.pairs(y, 0, 750, 1550,
                           {{"Cust :", "Label7"}, {"Address: :", "Label25"}, {"Salesman :", "Label8"}, {"CNIC:", "LbCNIC"}});
  const int right =
      b.pairs(y, 2350, 600, b.W - 2950, {{"Inv No:", "Label14"}, {"Date:", "Label15"}, {"Time:", "Label2"}, {"Ref #", "Label18"}});
  report::Section& h = b.r.reportHeader();
  b.label(h, b.next("Label"), {0, right, 750, kRow}, "S.Rep :").bold().hidden();
  b.label(h, "Label26", {750, right, 1550, kRow}, QString()).hidden();
  b.hiddenLabels(y, {"Label16"});
  return std::max(left, right) + 60;
}

report::Layout rptInvTherm1() {
  Receipt b("rptInvTherm1", 4107, "Sale Invoice", 0, 0, 500);
  report::Layout& r = b.r;
  r.reportHeader().height = fullHeading(b, "lbadd2", "LbTel");

  b.columns({{"Item Name", 1600}, {"Rate", 550}, {"Qty", 450}, {"Dsc", 600}, {"Amount", 900}},
            {{-1, "", Align::Left},
             {0, "", Align::Left},
             {1, "0", Align::Right},
             {2, "", Align::Center},
             {-1, "", Align::Left},
             {3, "0.00", Align::Right},
             {4, "0", Align::Right}},
            true);

  report::Section& f = r.reportFooter();
  int y = b.doubleRule(0);
  b.label(f, b.next("Label"), {0, y, 1100, kRow}, "T O T A L :").bold();
  f.count(b.next("Function"), {1100, y, 500, kRow}).bold().size(kFont);
  f.sum(b.next("Function"), {2150, y, 450, kRow}, "Qty").fmt("#,##0").center().bold().size(kFont);
  b.netSum(y, 2700, 1400, true);
  b.closing(b.taxAndTotal(y + kRow + 40));
  return r;
}

report::Layout rptInvTherm3() {
  Receipt b("rptInvTherm3", 4047, "Sale Invoice", 0, 200, 500);
  report::Layout& r = b.r;
  r.reportHeader().height = fullHeading(b, "LbAdd2", "lbTel");

  b.columns({{"Name", 1500}, {"STP", 650}, {"Qty", 450}, {"Disc", 550}, {"Net Amount", 890}},
            {{0, "", Align::Left},
             {1, "0.0", Align::Right},
             {2, "", Align::Center},
             {4, "0.00", Align::Right},
             {3, "0.0", Align::Right}});
  r.pageHeader().box(b.next("Shape"), {0, 20, b.W, kRow + 60});

  report::Section& f = r.reportFooter();
  int y = 40;
  f.hline(b.next("Line"), 20, 0, b.W);
  b.label(f, b.next("Label"), {0, y, 1100, kRow}, "TOTAL:   Items:").bold();
  f.count(b.next("Function"), {1100, y, 400, kRow}).bold().size(kFont);
  f.sum(b.next("Function"), {2150, y, 450, kRow}, "Qty").fmt("#,##0").center().bold().size(kFont);
  b.netSum(y, 3150, 890, false);
  y += kRow + 20;
  f.hline(b.next("Line"), y, 0, b.W);
  b.closing(b.taxAndTotal(y + 20));
  return r;
}

report::Layout rptInvTherm(const QString& name) {
  const std::pair<const char*, report::Layout (*)()> layouts[] = {{"rptInvThermGS", rptInvThermGS},
                                                                  {"rptInvThermGS15", rptInvThermGS15},
                                                                  {"rptInvTherm1", rptInvTherm1},
                                                                  {"rptInvTherm3", rptInvTherm3}};
  for (const auto& [n, make] : layouts)
    if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return make();
  throw report::Error("No thermal receipt design is named " + name + ".");
}
