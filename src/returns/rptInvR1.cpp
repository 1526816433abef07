/*
 * Prints a sale return in two steps: one function builds the layout with empty labels, the other
 * fills those labels by name and binds the lines to the detail boxes by position. The lines come
 * from the stored return or from the owner's work rows, through two queries with the same column
 * order. Captions and boxes have separate tables because two query columns stand in a different
 * order on paper, so a change to either query must be matched in the box table.
 */
#include "returns/rptInvR1.h"

#include "core/ReportDisplay.h"
#include "returns/ReturnTotals.h"

namespace {

// The sum of the caption widths: 600 + 1000 + 3600 + 1000 + 800 + 700 + 900 + 900 + 1411 = 10911.
// A changed column width needs this changed too, or the rules and the columns no longer end
// together.
constexpr int kWidth = 10911;
constexpr int kRow = 240;

struct Column {
  const char* caption;
  int width;
  bool right;
};

// The captions left to right.
constexpr Column kCaptions[] = {
    {"S.No.", 600, false}, {"Code", 1000, false}, {"Item Description", 3600, false},
    {"STP", 1000, true},   {"Qty", 800, true},    {"Bon", 700, true},
    {"STax", 900, true},   {"Disc", 900, true},   {"Net Amount", 1411, true},
};
// The query's columns in order, each under the caption it belongs to.
struct Box {
  // An index into kCaptions, which gives the box its left edge, width and alignment; it is not the
  // position in the query.
  int caption;
  // An empty string means that no format is set on the box.
  const char* format;
};
// The queries give Disc before Stax, but the captions run STax, then Disc. The seventh box
// therefore points at caption 7 and the eighth at caption 6; in plain order each figure would
// stand under the other's caption.
constexpr Box kBoxes[] = {{0, ""},        {1, ""},         {2, ""},         {3, "#,##0.00"}, {4, "#,##0"},
                          {5, "#,##0"},   {7, "#,##0.00"}, {6, "#,##0.00"}, {8, "#,##0.00"}};

// Adds up the widths before the given caption: index 3 (STP) gives 600 + 1000 + 3600 = 5200, index
// 0 gives 0.
int captionLeft(int index) {
  int x = 0;
  for (int i = 0; i < index; ++i) x += kCaptions[i].width;
  return x;
}

}  // namespace

report::Layout rptInvR1() {
  report::Layout r("rptInvR1");
  r.caption = "Purchase Report";
  r.leftMargin = 300;
  r.rightMargin = 200;
  r.topMargin = 200;
  r.bottomMargin = 500;

  auto& h = r.reportHeader();
  h.name = "Section4";
  h.height = 2300;
  AddCompanyHeader(h);
  // These four labels are looked up by name and used at once, so AddCompanyHeader has to run first
  // and keep these names.
  for (const char* name : {"Lbcomp", "lbadd1", "lbadd2", "LbTel"}) h.find(name)->rect.setRight(kWidth - 1);
  h.label("Label3", {0, 1100, kWidth, 320}, "I N V O I C E  R E T U R N").size(12).bold().center();
  h.label("Label4", {0, 1500, 1100, kRow}, "Customer:").bold();
  // The labels made with an empty text are slots that PrintSaleReturn fills through setCaption; a
  // renamed label must be renamed there as well.
  h.label("Label7", {1100, 1500, 5000, kRow}, QString()).bold();
  h.label("Label16", {0, 1740, 1100, kRow}, "S.Man:").bold();
  h.label("Label8", {1100, 1740, 5000, kRow}, QString());
  h.label("Label25", {0, 1980, 6100, kRow}, QString());
  h.label("Label5", {7400, 1500, 1100, kRow}, "Inv No:").bold();
  h.label("Label14", {8500, 1500, kWidth - 8500, kRow}, QString()).bold();
  h.label("Label6", {7400, 1740, 1100, kRow}, "Date:").bold();
  h.label("Label15", {8500, 1740, kWidth - 8500, kRow}, QString());

  auto& ph = r.pageHeader();
  ph.name = "Section2";
  ph.height = 360;
  ph.hline("Line1", 20, 0, kWidth);
  int n = 0;
  for (const Column& c : kCaptions) {
    // The captions become Label30 to Label38, clear of the names used in the report header and
    // footer.
    auto& l = ph.label(QString("Label%1").arg(30 + n), {captionLeft(n), 60, c.width, kRow}, c.caption).bold();
    if (c.right) l.right();
    ++n;
  }
  ph.hline("Line2", 330, 0, kWidth);

  auto& d = r.detail();
  d.name = "Section1";
  d.height = 260;
  // Numbering starts again for the boxes: Text1 to Text9 follow the order of kBoxes, which is that
  // of the query columns, not the order on paper.
  n = 0;
  for (const Box& b : kBoxes) {
    const Column& c = kCaptions[b.caption];
    auto& t = d.text(QString("Text%1").arg(++n), {captionLeft(b.caption), 0, c.width, kRow});
    if (*b.format) t.fmt(b.format);
    if (c.right) t.right();
  }

  // The total of the lines in whole units, ".00" after it.
  AddReturnTotals(r.reportFooter(), kWidth, 5000, kWidth - 2811, {"Label23", "Label22", "Label26", "Label24"});
  return r;
}

report::Preview* PrintSaleReturn(const SaleReturnPrint& p) {
  report::Layout r = rptInvR1();
  r.documentName = QStringLiteral("Sale Return %1").arg(p.number);
  r.setCaption("Label7", p.customer);
  r.setCaption("Label14", QString::number(p.number));
  r.setCaption("Label15", p.date);
  r.setCaption("Label8", p.salesman);
  r.setCaption("Label25", p.cnicNtn);
  r.setCaption("Label22", p.advTax);
  r.setCaption("Label24", p.grandTotal);
  // Either select must give the nine columns in the order of kBoxes. The work rows are narrowed to
  // one user and computer, and those with a null Name are left out of the print.
  const db::Query lines =
      p.stored ? db::Query("SELECT SNO, Code, Name, STP, Qty, Bon, Disc, Stax, Net FROM InvoiceR WHERE Invno = ? "
                           "ORDER BY SNO",
                           {p.number})
               : db::Query("SELECT sno, code, Name, STP, Qty, Bon, Disc, Stax, Net FROM TempSR WHERE UID = ? AND "
                           "compN = ? AND Name IS NOT NULL ORDER BY sno",
                           {p.owner.uid, p.owner.compN});
  // The layout is moved into the preview, so every caption has to be set before this.
  return ShowReport(std::move(r), lines, true, false);
}
