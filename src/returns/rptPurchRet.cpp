/*
 * Prints a stored purchase return: one function builds the layout with empty labels, the other
 * fills them by name and binds the stored lines. A single column table drives both the captions
 * and the detail boxes, since the query gives its columns in the order they stand on paper. Adding
 * or moving a column therefore means changing that table and the query together.
 */
#include "returns/rptPurchRet.h"

#include "core/ReportDisplay.h"
#include "returns/ReturnTotals.h"

namespace {

constexpr int kWidth = 9255;
constexpr int kRow = 240;

struct Column {
  const char* caption;
  int width;
  // Used for the detail box alone; an empty string sets no format.
  const char* format;
  bool right;
};

// Left to right, in the order of the lines query.
constexpr Column kColumns[] = {
    {"S.No", 500, "", false},        {"Code", 900, "", false},         {"Item Name", 2900, "", false},
    {"TP", 900, "#,##0.00", true},   {"Qty", 700, "#,##0", true},      {"Bon", 600, "#,##0", true},
    {"Disc", 700, "#,##0.00", true}, {"STax", 700, "#,##0.00", true},  {"Net", 1155, "#,##0.00", true},
};

}  // namespace

report::Layout rptPurchRet() {
  report::Layout r("rptPurchRet");
  r.caption = "Purchase Report";
  r.leftMargin = 1400;
  r.rightMargin = 400;
  r.topMargin = 200;
  r.bottomMargin = 500;

  auto& h = r.reportHeader();
  h.name = "Section4";
  h.height = 2000;
  AddCompanyHeader(h);
  for (const char* name : {"Lbcomp", "lbadd1", "lbadd2", "LbTel"}) {
    // The result is used without a test, so the four names must be ones that AddCompanyHeader has
    // created.
    report::Control* c = h.find(name);
    c->rect.setRight(kWidth - 1);
  }
  h.label("Label3", {0, 1100, kWidth, 320}, "PURCHASE RETURN REPORT").size(12).bold().center();
  h.label("Label4", {0, 1500, 1100, kRow}, "SUPPLIER:").bold();
  h.label("Label7", {1100, 1500, 4600, kRow}, QString()).bold();
  h.label("Label5", {5800, 1500, 1000, kRow}, "Card No:").bold();
  h.label("Label14", {6800, 1500, 2455, kRow}, QString());
  h.label("Label6", {5800, 1740, 1000, kRow}, "Date:").bold();
  h.label("Label15", {6800, 1740, 2455, kRow}, QString());

  auto& ph = r.pageHeader();
  ph.name = "Section2";
  ph.height = 360;
  ph.hline("Line1", 20, 0, kWidth);
  auto& d = r.detail();
  d.name = "Section1";
  d.height = 280;
  // x is the running left edge shared by a caption and its box: S.No starts at 0, Code at 500,
  // Item Name at 1400. n numbers the pairs from 1, giving Label31 with Text1 up to Label39 with
  // Text9.
  int x = 0, n = 0;
  for (const Column& c : kColumns) {
    ++n;
    auto& l = ph.label(QString("Label%1").arg(30 + n), {x, 60, c.width, kRow}, c.caption).bold();
    auto& t = d.text(QString("Text%1").arg(n), {x, 0, c.width, kRow});
    if (*c.format) t.fmt(c.format);
    if (c.right) {
      l.right();
      t.right();
    }
    x += c.width;
  }
  ph.hline("Line2", 330, 0, kWidth);
  // Belongs to the detail section, so it is repeated under each printed line; at 260 it lies below
  // the 240 high boxes and within the section's height of 280.
  d.hline("Line3", 260, 0, kWidth);

  // The total of the lines is shown in whole units with ".00" after it.
  AddReturnTotals(r.reportFooter(), kWidth, 3500, kWidth - 1155 - 1400, {"Label22", "Label24", "Label25", "Label26"});
  return r;
}

report::Preview* PrintPurchaseReturn(const PurchaseReturnPrint& p) {
  report::Layout r = rptPurchRet();
  r.documentName = QStringLiteral("Purchase Return %1").arg(p.crd);
  r.setCaption("Label7", p.supplier);
  r.setCaption("Label14", QString::number(p.crd));
  r.setCaption("Label15", p.date);
  // Label24 and Label26 are among the names handed to AddReturnTotals, so they are filled after
  // the layout is built.
  r.setCaption("Label24", p.advTax);
  r.setCaption("Label26", p.grandTotal);
  return ShowReport(std::move(r),
                    db::Query("SELECT SNO, Code, Name, TP, Qty, Bon, Disc, Stax, Net FROM PReturn WHERE CRD = ? "
                              "ORDER BY SNO",
                              {p.crd}),
                    true, false);
}
