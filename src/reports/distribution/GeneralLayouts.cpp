/*
 * Builds four page designs as report::Layout values and reads no data itself. In each, header()
 * lays out the shared heading and returns that section so that the party labels can be added to
 * it, AddReportColumns places the headings and detail boxes, and totals() starts the footer that
 * takes the sums. Captions left empty have to be set by label name, and the sums find their values
 * by field name, so label and field names tie these designs to their callers and statements.
 * Positions are absolute, so changing a column's width means moving everything to its right and
 * the group headings above it.
 */
#include "reports/distribution/GeneralLayouts.h"

#include "core/ReportDisplay.h"
#include "documents/ReportColumns.h"

namespace {

// The widths are the right edges of the column sets: the last ledger column ends at 8300 + 2100 =
// 10400, and the last company statement column at 13200 + 2100 = 15300.
constexpr int kPortrait = 10400;
constexpr int kLandscape = 15300;

// Company lines, logo, title, and the heading labels of the period and the
// printing date under the party lines. The heading block starts at 1560.
report::Section& header(report::Layout& r, const char* title, int width, int height) {
  auto& h = r.reportHeader();
  // The lowest label ends at 2040 + 240 = 2280, so the 2350 passed by the callers leaves a small
  // margin.
  h.height = height;
  AddCompanyHeader(h);
  h.label("Label1", {0, 1180, width, 320}, QString::fromUtf8(title)).size(12).bold().center();
  // The block is 1400 + 2200 = 3600 wide and ends at the right edge. In portrait it starts at
  // 6800, so party labels on the same rows have to end before that; the ledger's Label3 ends at
  // 6300.
  const int x = width - 3600;
  h.label("Label8", {x, 1560, 1400, 240}, "Date From :").bold();
  h.label("Label4", {x + 1400, 1560, 2200, 240}, QString());
  h.label("Label9", {x, 1800, 1400, 240}, "Date To     :").bold();
  h.label("Label5", {x + 1400, 1800, 2200, 240}, QString());
  h.label("Label10", {x, 2040, 1400, 240}, "Printing Date :").bold();
  h.label("Label7", {x + 1400, 2040, 2200, 240}, QString());
  r.pageHeader().pageNumber("LabelPage", {width - 2500, 0, 2500, 240}, "Page: %p/%P").right();
  return h;
}

// "Total:" and the number of rows at the left of the report footer.
report::Section& totals(report::Layout& r, int width, const QString& countField) {
  auto& f = r.reportFooter();
  // Enough for one row of totals, which ends at 80 + 240 = 320. A caller with more to show raises
  // the height on the returned section.
  f.height = 420;
  f.hline("LineTotal", 30, 0, width);
  f.label("LabelTotal", {0, 80, 900, 240}, "Total:").bold();
  f.count("FunctionCount", {900, 80, 900, 240}, countField).bold().fmt("0");
  return f;
}

}  // namespace

report::Layout rptLedger() {
  report::Layout r("rptLedger");
  r.caption = "Ledger";
  auto& h = header(r, "CASH LEDGER", kPortrait, 2350);
  h.label("Label15", {0, 1560, 1500, 240}, "Area          :").bold();
  h.label("Label3", {1500, 1560, 4800, 240}, QString()).bold().grow();
  static constexpr ReportColumn cols[] = {{"Entry #", 0, 1000, "0"},
                                          {"Date", 1000, 1300, "dd-MMM-yyyy"},
                                          {"Details", 2300, 6000, ""},
                                          {"Amount", 8300, 2100, "#,##0.00"}};
  // Entry i gives the index in cols that describes field i of the statement; here the two orders
  // are the same.
  static constexpr int place[] = {0, 1, 2, 3};
  AddReportColumns(r, cols, place, 300, 560);
  AddColumnSum(totals(r, kPortrait, "Entry"), "Function1", cols[3], "Debit");
  return r;
}

report::Layout rptSaleStatement() {
  report::Layout r("rptSaleStatement");
  r.caption = "Sale Statement";
  auto& h = header(r, "SALE STATEMENT", kPortrait, 2350);
  h.label("Label15", {0, 1560, 1300, 240}, "Area          :").bold();
  h.label("Label3", {1300, 1560, 5000, 240}, QString()).bold();
  h.label("Label13", {0, 1800, 1300, 240}, "Company  :").bold();
  h.label("Label26", {1300, 1800, 5000, 240}, QString()).bold();
  static constexpr ReportColumn cols[] = {
      {"Product Name", 0, 2700, ""},  {"Trade Price", 2700, 900, "0.00"}, {"Qty", 3600, 650, "0"},
      {"Bon", 4250, 550, "0"},        {"Value", 4800, 1000, "#,##0.00"},  {"Qty", 5800, 650, "0"},
      {"Bon", 6450, 550, "0"},        {"Value", 7000, 1000, "#,##0.00"},  {"Qty", 8000, 700, "0"},
      {"Value", 8700, 1700, "#,##0.00"}};
  static constexpr int place[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  AddReportColumns(r, cols, place, 300, 560);
  auto& ph = r.pageHeader();
  // Each group heading spans its own columns: "Sale" covers 650 + 550 + 1000 = 2200 from 3600,
  // where the first Qty starts.
  ph.label("Over1", {3600, 40, 2200, 240}, "Sale").bold().center();
  ph.label("Over2", {5800, 40, 2200, 240}, "Return").bold().center();
  ph.label("Over3", {8000, 40, 2400, 240}, "Net Sale").bold().center();
  // Three columns are headed "Value"; index 9 picks the one under "Net Sale".
  AddColumnSum(totals(r, kPortrait, "Name"), "Function1", cols[9], "NetSV");
  return r;
}

report::Layout rptCompSaleState() {
  report::Layout r("rptCompSaleState");
  r.caption = "Sale Statement";
  r.orientation = QPageLayout::Landscape;
  auto& h = header(r, "SALE STATEMENT", kLandscape, 2350);
  h.label("Label15", {0, 1560, 1600, 240}, "Company          :").bold();
  h.label("Label3", {1600, 1560, 6000, 240}, QString()).bold();
  // Name, OpQty1, PQ, SQ, SB, RQ, RB, NetSQ, NetSVal, PRt, TRi, TRO, Qty,
  // ClVal, then the seven values on hidden boxes under the name.
  static constexpr ReportColumn cols[] = {
      {"Product Name", 0, 3000, ""},     {"Opening Stock", 3000, 1400, "0"}, {"Purch", 4400, 800, "0"},
      {"Qty", 5200, 800, "0"},           {"Bon", 6000, 700, "0"},            {"Qty", 6700, 800, "0"},
      {"Bon", 7500, 700, "0"},           {"Qty", 8200, 800, "0"},            {"Value", 9000, 1200, "#,##0.00"},
      {"P.Ret", 10200, 700, "0"},        {"Tr.In", 10900, 700, "0"},         {"Tr.out", 11600, 700, "0"},
      {"Qty", 12300, 900, "0"},          {"Value", 13200, 2100, "#,##0.00"}, {"", 0, 10, "0.00"}};
  // There are 21 fields but 15 descriptions. Fields 15 to 21 share index 14, so their boxes lie on
  // top of each other at the left edge.
  static constexpr int place[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 14, 14, 14, 14, 14, 14};
  AddReportColumns(r, cols, place, 300, 560);
  // Heads and boxes are numbered from one, so index 14 is Head15 and the stacked boxes are Text15
  // to Text21. They exist only after AddReportColumns, and the results of find() are used without
  // a null check.
  r.pageHeader().find("Head15")->visible = false;
  for (int k = 15; k <= 21; ++k) r.detail().find(QString("Text%1").arg(k))->visible = false;
  auto& ph = r.pageHeader();
  ph.label("Over1", {5200, 40, 1500, 240}, "Sale").bold().center();
  ph.label("Over2", {6700, 40, 1500, 240}, "Return").bold().center();
  ph.label("Over3", {8200, 40, 2000, 240}, "Net Sale").bold().center();
  ph.label("Over4", {12300, 40, 3000, 240}, "Net Stock").bold().center();
  auto& f = totals(r, kLandscape, "Name");
  // Replaces the one-row height from totals(), since the box below reaches 380 + 2040 = 2420.
  f.height = 2500;
  const std::pair<const char*, const char*> sums[] = {
      {"Opening Value", "OPVal"},        {"Purchase Value", "PVal"},          {"Sale Value", "SalV"},
      {"Return Value", "RetVal"},        {"Net Sale Value", "NetSVal"},       {"Purchase Return Value", "PRVal"},
      {"Transfer In Value", "TRiVal"},   {"Transfer Out Value", "TRoVal"},    {"Closing Value", "ClVal"}};
  f.box("SumBox", {9800, 380, 5500, 2040});
  // The count has to match the entries of sums. The last row starts at 440 + 8 * 215 = 2160 and
  // ends at 2375, inside the box; a tenth would end at 2590, beyond both the box and the footer.
  for (int i = 0; i < 9; ++i) {
    const int y = 440 + i * 215;
    f.label(QString("LabelSum%1").arg(i + 1), {9900, y, 2600, 215}, QString::fromUtf8(sums[i].first)).bold();
    f.sum(QString("FunctionSum%1").arg(i + 1), {12500, y, 2700, 215}, QString::fromUtf8(sums[i].second))
        .right()
        .fmt("#,##0.00");
  }
  return r;
}

report::Layout rptAreaItemSale() {
  report::Layout r("rptAreaItemSale");
  r.caption = "Area Item Sale";
  auto& h = header(r, "Item Area Sale", kPortrait, 2350);
  h.label("Label15", {0, 1560, 1300, 240}, "Area          :").bold();
  h.label("Label3", {1300, 1560, 5000, 240}, QString()).bold();
  h.label("Label16", {0, 1800, 1300, 240}, "Item:").bold();
  h.label("Label17", {1300, 1800, 5000, 240}, QString()).bold();
  // Dat, InvNo, then the customer's id, name and area under one heading.
  static constexpr ReportColumn cols[] = {{"Date", 0, 1000, "dd-MMM-yy"},  {"Inv#", 1000, 800, "0"},
                                          {"Customer Details", 1800, 600, "0"}, {"", 2400, 2600, ""},
                                          {"", 5000, 1800, ""},            {"Qty", 6800, 800, "0"},
                                          {"Bon", 7600, 700, "0"},         {"Net Amount", 8300, 2100, "#,##0.00"}};
  static constexpr int place[] = {0, 1, 2, 3, 4, 5, 6, 7};
  AddReportColumns(r, cols, place, 300, 560);
  // Widened over the id, name and area columns, 600 + 2600 + 1800 = 5000, whose last two headings
  // are empty. It ends at 6800, where "Qty" begins.
  r.pageHeader().find("Head3")->rect.setWidth(5000);
  r.pageHeader().find("Head3")->alignment = report::Align::Left;
  AddColumnSum(totals(r, kPortrait, "InvNo"), "Function1", cols[7], "NET");
  return r;
}
