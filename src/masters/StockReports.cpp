/*
 * Builds the three printed stock lists and passes them, with the query and heading of a
 * ReportSpec, to ShowReport. The layouts fix the order, width and number format of the columns,
 * while the rows come from the spec's query, whose columns must stand in the same order. The
 * full-page and order lists are made by listLayout and take their heading in Label14; the receipt
 * list is put together section by section and takes it in Label5.
 */
#include "masters/StockReports.h"

#include "core/ReportDisplay.h"
#include "masters/MastersReports.h"

report::Layout rptStock() {
  report::Layout r = listLayout("rptStock", "Stock Report", "",
                                {{"Code", 800},
                                 {"Name", 2600},
                                 {"Pack", 500, true},
                                 {"Retail", 800, true, "0.00"},
                                 {"TP", 800, true, "0.00"},
                                 {"Disc", 550, true},
                                 {"Cost", 800, true, "0.00"},
                                 {"Qty", 700, true},
                                 {"Net", 1150, true, "#,##0.00"},
                                 {"Bonus", 700, true},
                                 {"TQty", 700, true}},
                                "Code", "Net", "TOTAL:", "Label14");
  // the sum of Net stands under its column
  report::Control& sum = r.control("Function2");
  sum.fmt("#,##0.00");
  // Head9 is the heading of the ninth column, Net. A column added or removed before Net shifts
  // that number, and the total would then stand under another column.
  sum.rect.setLeft(r.control("Head9").rect.left());
  sum.rect.setRight(r.control("Head9").rect.right());
  return r;
}

report::Layout rptStockOrder() {
  return listLayout("rptStockOrder", "Stock Report", "",
                    {{"Code", 1000}, {"Name", 4500}, {"Packing", 2000}, {"RQty", 1200, true}}, "Code", nullptr,
                    "TOTAL:", "Label14");
}

report::Layout rptStockTherm() {
  // an 80 mm receipt roll; the printable width is about 72 mm
  report::Layout r(QStringLiteral("rptStockTherm"));
  r.caption = QStringLiteral("Stock Report");
  r.paper = QPageSize(QSizeF(80, 297), QPageSize::Millimeter, QStringLiteral("Receipt 80 mm"));
  r.leftMargin = r.rightMargin = report::mm(4);
  r.topMargin = r.bottomMargin = report::mm(5);
  // The 80 mm roll less the 4 mm margin on either side.
  const int width = report::mm(72);

  auto& h = r.reportHeader();
  h.name = QStringLiteral("Section4");
  h.height = 1250;
  h.label("Lbcomp", {0, 0, width, 300}, QString()).size(10).bold().center();
  h.label("lbadd1", {0, 300, width, 200}, QString()).size(7).center();
  h.label("lbadd2", {0, 500, width, 200}, QString()).size(7).center();
  h.label("LbTel", {0, 700, width, 200}, QString()).size(7).center();
  h.label("Label5", {0, 920, width, 300}, QString()).size(8).bold().center().grow();

  auto& ph = r.pageHeader();
  ph.name = QStringLiteral("Section2");
  ph.height = 260;
  auto& d = r.detail();
  d.name = QStringLiteral("Section1");
  d.height = 200;
  // The widths add up to 4080 twips, and 72 mm is about 4082, so a wider column has to be paid for
  // by a narrower one.
  const int x = addListColumns(ph, d,
                               {{"Code", 560},
                                {"Name", 1420},
                                {"TP", 520, true, "0.00"},
                                {"Cost", 520, true, "0.00"},
                                {"Qty", 420, true},
                                {"Net", 640, true, "#,##0"}},
                               {.headTop = 20, .height = 190, .gap = 30, .points = 7, .grow = false});
  ph.hline("Line1", 0, 0, x);
  ph.hline("Line2", 240, 0, x);

  auto& f = r.reportFooter();
  f.height = 300;
  f.hline("Line3", 20, 0, x);
  f.label("Label6", {0, 60, 560, 200}, QStringLiteral("Items:")).size(7).bold();
  f.count("Function1", {560, 60, 800, 200}, QStringLiteral("Code")).size(7).bold();
  // Both sums are placed back from the right edge x: this one ends at x - 1090 + 420 = x - 670,
  // exactly where the Net sum begins. A change to the width of Qty or Net must be repeated here.
  f.sum("Function3", {x - 1090, 60, 420, 200}, QStringLiteral("Qty")).size(7).bold().right().fmt("#,##0");
  f.sum("Function2", {x - 670, 60, 640, 200}, QStringLiteral("Net")).size(7).bold().right().fmt("#,##0");
  return r;
}

void ShowStockReport(const stocklists::ReportSpec& spec, bool thermal, bool retailColumn) {
  if (thermal) {
    report::Layout r = rptStockTherm();
    r.setCaption("Label5", spec.heading);
    // Head3 is the heading of the third column, TP. Only the caption changes, so the query must
    // itself deliver the retail price in third place. The full page needs no such switch because
    // it has columns for both prices.
    if (retailColumn) r.setCaption("Head3", "Retail");
    ShowReport(std::move(r), spec.query, true, true);
  } else {
    report::Layout r = rptStock();
    r.setCaption("Label14", spec.heading);
    ShowReport(std::move(r), spec.query, true, false);
  }
}

void ShowStockOrderReport(const stocklists::ReportSpec& spec) {
  report::Layout r = rptStockOrder();
  r.setCaption("Label14", spec.heading);
  ShowReport(std::move(r), spec.query, true, false);
}
