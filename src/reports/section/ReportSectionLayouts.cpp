/*
 * These functions build the printed form of the section's reports: a header, a table of columns
 * and a footer with totals. Criteria and range labels are created empty under fixed names, and the
 * pages fill them with setCaption() before showing the report, so a renamed label must be changed
 * in both places. Query fields reach their columns by position through each place[] table, while
 * the footer sums refer to fields by name.
 */
#include "reports/section/ReportSectionLayouts.h"

#include "core/ReportDisplay.h"
#include "documents/ReportColumns.h"

namespace {

const QColor kDarkBlue(0, 0, 128);
// The common right edge. Column positions and widths are chosen to end here, as in 9200 + 1200 in
// rptInvDet(); only the table of rptMonthRep() stops short, at 9400.
constexpr int kWidth = 10400;

// Company header, title and the reporting date; `lineName` (when given) the
// criteria line under them.
report::Section& header(report::Layout& r, const QString& title, const char* lineName, int height = 1950) {
  auto& h = r.reportHeader();
  h.height = height;
  AddCompanyHeader(h);
  h.label("Label1", {0, 1180, kWidth, 320}, title).size(12).bold().center();
  h.label("Label2", {5400, 1560, 5000, 240}, "Reporting Date : %D").right();
  if (lineName) h.label(lineName, {0, 1560, 6400, 240}, QString()).bold();
  return h;
}

// The line at the top of every page: the range line, a second text and
// "Page: %p /%P"; the second text's label is returned.
report::Control& pageLine(report::Layout& r, const char* range, const char* second, const QString& text) {
  // The three pieces share the line without overlap: 0 to 4300, 4300 to 7700, and 7700 to the
  // right edge at 10400.
  auto& ph = r.pageHeader();
  ph.label(range, {0, 0, 4300, 240}, QString()).bold();
  ph.pageNumber("LabelPage", {7700, 0, 2700, 240}, "Page: %p /%P").right();
  return ph.label(second, {4300, 0, 3400, 240}, text);
}

// The caller picks x so that the caption stays clear of the summed columns: at 7500 it ends at
// 9000, before a Total column that starts at 9200.
report::Section& footer(report::Layout& r, const char* caption, int x) {
  auto& f = r.reportFooter();
  f.height = 420;
  f.hline("LineTotal", 30, 0, kWidth);
  f.label("LabelTotal", {x, 80, 1500, 240}, caption).bold();
  return f;
}

}  // namespace

report::Layout rptInvDet() {
  report::Layout r("rptInvDet");
  r.caption = "Invoice Details";
  header(r, "Invoice Details", "Label7");
  static constexpr ReportColumn cols[] = {
      {"Date", 0, 900, "dd-MMM-yy"}, {"Inv #", 900, 600, "0"},       {"Customer", 1500, 1700, ""},
      {"Area Name", 3200, 1100, ""}, {"Product Details", 4300, 2000, ""}, {"Rate", 6300, 700, "0.00"},
      {"Qty", 7000, 550, "0"},       {"Bon", 7550, 500, "0"},         {"STax", 8050, 600, "0.00"},
      {"Disc", 8650, 550, "0.00"},   {"Total", 9200, 1200, "#,##0.00"}};
  // Entry i is the column in which the query's field i is printed. Field 3, the product name, goes
  // to column 4, and field 10, ArName, goes back to column 3. A change to the SELECT order in
  // InvoiceReportTab::QryDes() must be repeated here.
  static constexpr int place[] = {0, 1, 2, 4, 5, 6, 9, 10, 7, 8, 3};
  AddReportColumns(r, cols, place);
  // Passing cols[10] puts the sum under the column it adds up.
  AddColumnSum(footer(r, "Total:", 7500), "Function1", cols[10], "Total");
  return r;
}

report::Layout rptPurchDet() {
  report::Layout r("rptPurchDet");
  r.caption = "Purchase Details";
  header(r, "Invoice Details", "Label7");
  static constexpr ReportColumn cols[] = {
      {"Date", 0, 950, "dd-MMM-yy"}, {"Card #", 950, 650, "0"},   {"Supplier", 1600, 2000, ""},
      {"Product", 3600, 2300, ""},   {"Rate", 5900, 800, "0.00"}, {"Qty", 6700, 650, "0"},
      {"Bon", 7350, 550, "0"},       {"Stax", 7900, 700, "0.00"}, {"Disc", 8600, 600, "0.00"},
      {"Total", 9200, 1200, "#,##0.00"}};
  // Net is field 7 of the purchase query but is printed last, in column 9; Stax and Disc move up
  // to columns 7 and 8.
  static constexpr int place[] = {0, 1, 2, 3, 4, 5, 6, 9, 7, 8};
  AddReportColumns(r, cols, place);
  AddColumnSum(footer(r, "Total:", 7500), "Function1", cols[9], "Net");
  return r;
}

report::Layout postingReturn() {
  report::Layout r("postingReturn");
  r.caption = "Posting and Return";
  header(r, "POSTING OF INVOICE AND RETURN", nullptr, 1550);
  // "%D" fills the second text, so the caller sets only Label1, the range of invoice numbers.
  pageLine(r, "Label1", "LabelDate", "%D");
  static constexpr ReportColumn cols[] = {
      {"Inv #", 0, 800, "0"},        {"Code", 800, 1000, ""},      {"Item Name", 1800, 3300, ""},
      {"TQS", 5100, 850, "0"},       {"Qty.Ret", 5950, 850, "0"},  {"NQS", 6800, 850, "0"},
      {"Cls.Qty", 7650, 950, "0"},   {"Net Amount", 8600, 1800, "#,##0.00"}};
  static constexpr int place[] = {0, 1, 2, 3, 4, 5, 6, 7};
  // The page line takes the top 240 of the page header, so the two layouts that have one pass
  // their own measures, 320 and 580, for the columns.
  AddReportColumns(r, cols, place, 320, 580);
  auto& f = footer(r, "TOTAL:", 0);
  f.count("FunctionCount", {1800, 80, 1500, 240}, "Invno").bold();
  AddColumnSum(f, "Function1", cols[7], "NetAmt");
  return r;
}

report::Layout PRS() {
  report::Layout r("PRS");
  r.caption = "PRS";
  header(r, "P-R-S", nullptr, 1550);
  // Both texts are empty here; PrsReport() sets the invoice range in Label11 and the day in
  // Label13.
  pageLine(r, "Label11", "Label13", QString()).bold();
  static constexpr ReportColumn cols[] = {
      {"InvNo:", 0, 700, "0"},            {"Name:", 700, 2600, ""},          {"C.Code", 3300, 650, "0"},
      {"Prev Bal", 3950, 1050, "#,##0.00"}, {"Inv Tot", 5000, 1050, "#,##0.00"}, {"Rec", 6050, 950, "#,##0.00"},
      {"Bal", 7000, 1000, "#,##0.00"},      {"Total Bal", 8000, 1100, "#,##0.00"}, {"Remarks", 9150, 1250, ""}};
  // InvNo, txt, Address (under the name), CID, prevBal, invtotal, Rec, CBal, Balance
  static constexpr int place[] = {0, 1, 1, 2, 3, 4, 5, 6, 7};
  AddReportColumns(r, cols, place, 320, 580);
  auto& d = r.detail();
  // Name and address share column 1, so the row is made taller and Text3, the third field, is
  // moved below the name in smaller type. This must follow AddReportColumns(), which creates the
  // control.
  d.height = 540;
  d.find("Text3")->rect.moveTop(250);
  d.find("Text3")->font.setPointSize(7);
  d.hline("LineRemarks", 480, 9150, kWidth);  // a rule to write the remark on
  auto& f = footer(r, "Total :", 700);
  const char* sums[] = {"PrevBal", "InvTotal", "Rec", "Cbal", "Balance"};
  // The sums start at column 3: Function1 stands under Prev Bal and Function5 under Total Bal, so
  // sums[] must keep the order of the columns.
  for (int i = 0; i < 5; ++i) AddColumnSum(f, QString("Function%1").arg(i + 1), cols[3 + i], sums[i]);
  return r;
}

report::Layout rptMonthRep() {
  report::Layout r("rptMonthRep");
  r.caption = "Month wise Sale ";
  auto& h = header(r, "M O N T H   W I S E   S A L E  S U M M A R Y", nullptr, 1900);
  h.hline("LineHead", 1850, 0, kWidth);
  static constexpr ReportColumn cols[] = {
      {"S.No", 0, 600, "0"},                {"Month", 600, 1300, ""},             {"Year", 1900, 700, "0"},
      {"G.Sale", 2600, 1100, "#,##0.00"},   {"G. Profit", 3700, 1100, "#,##0.00"}, {"Ret. Sale", 4800, 1100, "#,##0.00"},
      {"Ret. Profit", 5900, 1100, "#,##0.00"}, {"Net Sale", 7000, 1200, "#,##0.00"}, {"Net Profit", 8200, 1200, "#,##0.00"}};
  // Fields and columns run in the same order here. The colouring below relies on it, because it
  // uses one number for both the heading and the text of a column.
  static constexpr int place[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  AddReportColumns(r, cols, place);
  auto& f = footer(r, "Total:", 1000);
  const char* fields[] = {"A1", "B1", "C1", "D1", "E1", "F1"};
  // A1 to F1 are summed under columns 3 to 8, G.Sale to Net Profit.
  for (int i = 0; i < 6; ++i) AddColumnSum(f, QString("Function%1").arg(i + 1), cols[3 + i], fields[i]);
  // the profit columns in dark blue
  for (int i : {4, 6, 8}) {
    // Control names count from 1, so column 4, G. Profit, is Head5 and Text5.
    r.pageHeader().find(QString("Head%1").arg(i + 1))->color = kDarkBlue;
    r.detail().find(QString("Text%1").arg(i + 1))->color = kDarkBlue;
  }
  // The sums are numbered from the first summed column, so the profit columns 4, 6 and 8 have
  // Function2, Function4 and Function6.
  for (int i : {2, 4, 6}) r.reportFooter().find(QString("Function%1").arg(i))->color = kDarkBlue;
  return r;
}
