/*
 * Builds the printed purchase card and shows it for one stored card. rptPurch lays out the header,
 * a table of eleven columns and the totals; PrintPurchase then fills the captions by label name
 * and hands the layout over together with the lines query. The table and the query are tied by
 * position alone, so a change to one needs the same change in the other.
 */
#include "purchasing/rptPurch.h"

#include <QLocale>

#include "core/ReportDisplay.h"
#include "platform/numbers.h"

namespace {

constexpr int kWidth = 9900;
constexpr int kRow = 240;

// A column of the card: caption, left edge and width, format, alignment.
struct Column {
  const char* caption;
  int left, width;
  const char* format;
  bool right;
};

// In the order the query binds them.
constexpr Column kColumns[] = {
    {"S.No", 0, 504, "", false},          {"Code", 504, 648, "", false},
    {"Item Name", 1152, 2724, "", false}, {"TP", 5733, 711, "0.00", true},
    {"Qty", 6444, 648, "#,##0", true},    {"Bon", 7092, 504, "#,##0", true},
    {"Disc", 7596, 576, "0.00", true},    {"STax", 8172, 648, "0.00", true},
    {"Net", 8820, kWidth - 8820, "#,##0.00", true},
    {"Batch", 3924, 864, "", false},      {"Expiry", 4788, 945, "MMM-yyyy", false},
};

// Labels given an empty QString() get their text later by name. PrintPurchase sets Label7,
// Label14, Label15, Label19 and Label21, so renaming one here breaks it there.
void heading(report::Layout& r) {
  auto& h = r.reportHeader();
  h.height = 2900;
  h.picture("mono", {0, 0, 1000, 1000});
  h.label("Lbcomp", {0, 0, kWidth, 420}, QString()).size(16).bold().center();
  h.label("lbadd1", {0, 460, kWidth, kRow}, QString()).center();
  h.label("lbadd2", {0, 720, kWidth, kRow}, QString()).center();
  h.label("LbTel", {0, 980, kWidth, kRow}, QString()).center();
  h.label("Label1", {0, 1548, kWidth, 340}, "PURCHASE REPORT").size(13).bold().center();

  // rx is the left edge of the right-hand captions and vx that of their values, which run to the
  // page edge: 9900 - 7700 leaves 2200.
  constexpr int y = 2016, rx = 6600, vx = 7700;
  h.label("Label2", {0, y, 1400, kRow}, "SUPPLIER:").bold();
  h.label("Label7", {0, y + 260, 6200, 2 * kRow}, QString()).bold().grow();
  h.label("Label3", {rx, y, 1100, kRow}, "Card No:").bold();
  h.label("Label14", {vx, y, kWidth - vx, kRow}, QString());
  h.label("Label4", {rx, y + 260, 1100, kRow}, "Date:").bold();
  h.label("Label15", {vx, y + 260, kWidth - vx, kRow}, QString());
  h.label("Label18", {0, y + 620, 1100, kRow}, "Builty No:").bold();
  h.label("Label19", {1100, y + 620, 3000, kRow}, QString());
  h.label("Label20", {rx, y + 620, 1100, kRow}, "Pur. #:").bold();
  h.label("Label21", {vx, y + 620, kWidth - vx, kRow}, QString());
}

}  // namespace

report::Layout rptPurch() {
  report::Layout r("rptPurch");
  r.caption = "Purchase Report";
  r.leftMargin = 800;
  r.rightMargin = 200;
  r.topMargin = 200;
  r.bottomMargin = 500;
  heading(r);

  auto& ph = r.pageHeader();
  ph.height = 380;
  ph.hline("Line1", 20, 0, kWidth);
  auto& det = r.detail();
  det.height = 300;
  int n = 0;
  // Entry n makes Head n and Text n, while its place on paper comes from its left edge. Batch is
  // the tenth entry, yet prints at 3924, between Item Name, which ends at 3876, and TP at 5733.
  for (const Column& c : kColumns) {
    ++n;
    auto& l = ph.label(QString("Head%1").arg(n), {c.left, 70, c.width, kRow}, c.caption).bold();
    auto& t = det.text(QString("Text%1").arg(n), {c.left, 20, c.width, kRow}).fmt(c.format);
    if (c.right) {
      l.right();
      t.right();
    }
  }
  ph.hline("Line2", 350, 0, kWidth);
  det.hline("Line3", 285, 0, kWidth);

  auto& f = r.reportFooter();
  f.height = 1300;
  f.hline("Line4", 40, 0, kWidth);
  f.hline("Line5", 80, 0, kWidth);
  // vw works out to 8820 + 1080 - 8100 = 1800, so the totals end at 9900, flush with the Net
  // column.
  constexpr int lx = 5733, vx = 8100, vw = 8820 + (kWidth - 8820) - vx;
  f.label("Label22", {lx, 160, 2300, kRow}, "T O T A L :").bold();
  // Sums the Net column of the printed lines without decimals. The box stops 360 short of the
  // right edge, at 9540, to leave room for the separate ".00" label.
  f.sum("Function1", {vx, 160, vw - 360, kRow}, "Net").right().bold().fmt("#,##0");
  // the label sits close against the sum, over the boxes' inner margins
  f.label("Label23", {vx + vw - 430, 160, 430, kRow}, ".00").bold();
  f.label("Label25", {lx, 460, 2300, kRow}, "Advance Tax:").bold();
  f.label("Label24", {vx, 460, vw, kRow}, QString()).right();
  f.hline("Line6", 760, lx, kWidth);
  f.label("Label27", {lx, 840, 2300, kRow}, "G R A N D   T O T A L :").bold();
  f.label("Label26", {vx, 840, vw, kRow}, QString()).right().bold();
  return r;
}

namespace purchasing {

// Must select in the order of kColumns, with Batch and Expiry last. SNO gives the line order; a
// card without lines yields no rows.
db::Query PurchasePrintQuery(qint64 crd) {
  return {"SELECT SNO, Code, Name, TP, Qty, Bon, Disc, Stax, Net, Batch, Expiry FROM Purchase WHERE CRD = ? "
          "ORDER BY SNO",
          {crd}};
}

report::Preview* PrintPurchase(const PurchasePrint& p) {
  report::Layout r = rptPurch();
  r.setCaption("Label7", p.supplier);
  r.setCaption("Label14", QString::number(p.crd));
  // The C locale keeps English month names whatever the computer's language.
  r.setCaption("Label15", QLocale::c().toString(p.date, QStringLiteral("dd-MMM-yyyy")));
  r.setCaption("Label19", p.builty);
  r.setCaption("Label21", p.refNo);
  r.setCaption("Label24", FixedFigure(p.advTax, 2));
  // The grand total is the caller's figure, not one added up from the printed lines, whereas the
  // footer's sum is taken from the stored rows.
  r.setCaption("Label26", FixedFigure(p.grandTotal, 2));
  // The layout is moved away here, so every caption has to be set before this call.
  return ShowReport(std::move(r), PurchasePrintQuery(p.crd), true, false);
}

}  // namespace purchasing
