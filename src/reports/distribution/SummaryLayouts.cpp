/*
 * Builds the page layouts of the summary reports as plain data: every public function returns a
 * finished report::Layout by value and reads no rows itself. Most of them run the same chain of
 * helpers: header() lays the report header and the page number, columns() the column headings and
 * detail fields, totalOf() or productCount() the report footer, and signatures() the signature
 * lines. The order counts, because later helpers look up controls by name that earlier ones
 * created. Positions share one scale, with kWidth as the right edge, and the field names must
 * match the columns of the rows that are printed.
 */
#include "reports/distribution/SummaryLayouts.h"

#include <vector>

#include "core/ReportDisplay.h"
#include "documents/ReportColumns.h"

namespace {

constexpr int kWidth = 10400;  // portrait A4 inside the margins
constexpr char kMoney[] = "#,##0.00";

// Company header, title, printing date and the three heading labels.
void header(report::Layout& r, const char* caption, const char* title, const char* titleLabel,
            std::initializer_list<const char*> headings) {
  r.caption = QString::fromUtf8(caption);
  auto& h = r.reportHeader();
  // The height grows by one 250 step per heading: three headings give 1500 + 750 = 2250, with
  // their tops at 1520, 1770 and 2020.
  h.height = 1500 + 250 * int(headings.size());
  AddCompanyHeader(h);
  h.label(titleLabel, {0, 1180, kWidth, 320}, QString::fromUtf8(title)).size(12).bold().center();
  h.label("LabelDate", {kWidth - 3500, 1180, 3500, 240}, "Date:  %D").right();
  int y = 1520;
  for (const char* name : headings) {
    // The headings start out empty and are told apart only by name, so a renamed label is no
    // longer found by code that fills it.
    h.label(name, {0, y, kWidth, 240}, QString()).bold();
    y += 250;
  }
  r.pageFooter().height = 300;
  r.pageFooter().pageNumber("LabelPage", {kWidth - 2500, 30, 2500, 240}, "Page %p of %P").right();
}

// The three signature lines that end every page of the stock and invoice
// summaries.
void signatures(report::Layout& r) {
  auto& f = r.pageFooter();
  // Replaces the height of 300 that header() set, to make room for the signatures above the page
  // number.
  f.height = 900;
  const char* who[] = {"Computer Operater", "Store Incharge", "Salesman"};
  for (int i = 0; i < 3; ++i) {
    // The lines start at 0, 3600 and 7200 and are 2800 long, so the last one ends at 10000, inside
    // kWidth.
    const int x = i * 3600;
    f.hline(QString("SignLine%1").arg(i + 1), 420, x, x + 2800);
    f.label(QString("Sign%1").arg(i + 1), {x, 450, 2800, 240}, QString::fromUtf8(who[i])).center();
  }
  // The page number moves from 30 down to 660, below the signature lines. The result of find is
  // used untested, so header() must have created LabelPage before this runs.
  f.find("LabelPage")->rect.moveTop(660);
}

// Gives every column the place of its own index, so seven columns get 0 to 6. The layout is passed
// in and handed back by value, which is why callers move it in and assign the result to the same
// variable.
report::Layout columns(report::Layout r, const std::vector<ReportColumn>& cols) {
  std::vector<int> place;
  for (size_t i = 0; i < cols.size(); ++i) place.push_back(int(i));
  AddReportColumns(r, cols, place);
  return r;
}

// Sums one field under its column and puts the caption to the left of it, ending 100 before the
// column starts: a column at 8400 gets its caption from 6400 to 8300. The column must start at
// 2000 or later, or the caption would begin left of the page.
void totalOf(report::Layout& r, const char* caption, const ReportColumn& under, const char* field) {
  auto& f = r.reportFooter();
  f.height = 380;
  f.hline("TotalLine", 20, 0, kWidth);
  f.label("LabelTotal", {under.x - 2000, 80, 1900, 240}, QString::fromUtf8(caption)).bold().right();
  AddColumnSum(f, "SumTotal", under, field);
}

// Shared by the sale and the return version, which differ only in layout name and title. The
// columns adjoin and fill the width exactly, the last running from 8400 to 10400. The total takes
// its column by index, so inserting a column before T.P.Value means changing cols[6] as well.
report::Layout stockSummary(const char* name, const char* caption, const char* title) {
  report::Layout r(name);
  header(r, caption, title, "Label1", {"Label3", "Label4", "Label5"});
  const std::vector<ReportColumn> cols = {{"Code", 0, 1000, ""},          {"Item Name", 1000, 3700, ""},
                                          {"T.P.", 4700, 900, "0.00"},     {"Qty", 5600, 900, "0"},
                                          {"Bon", 6500, 900, "0"},         {"Total", 7400, 1000, "0"},
                                          {"T.P.Value", 8400, 2000, kMoney}};
  r = columns(std::move(r), cols);
  totalOf(r, "Total:", cols[6], "TPVal");
  signatures(r);
  return r;
}

// The customer takes two columns, a narrow one under the heading and a wide one with an empty
// heading for the name, so that six columns serve the six fields of a row.
report::Layout invoiceSummary(const char* name, const char* title) {
  report::Layout r(name);
  header(r, "Sale Stock Summary", title, "Label1", {"Label3", "Label4", "Label5"});
  const std::vector<ReportColumn> cols = {{"Inv#", 0, 900, "0"},          {"Date", 1000, 1100, "d-MMM-yy"},
                                          {"C u s t o m e r", 2200, 600, ""}, {"", 2800, 3100, ""},
                                          {"Area", 6000, 2300, ""},          {"Net Value", 8300, 2100, kMoney}};
  r = columns(std::move(r), cols);
  // Head1 and Text1 are the heading and the field of the first column. They exist only once
  // columns() has run, so these two lines cannot move above it.
  r.pageHeader().find("Head1")->alignment = report::Align::Left;
  r.detail().find("Text1")->alignment = report::Align::Left;
  totalOf(r, "Total:", cols[5], "Net");
  signatures(r);
  return r;
}

// "T O T A L :", the number of rows with "Products", and optional sums.
void productCount(report::Layout& r, const char* countField) {
  // Uses the footer from 0 to 3600 and leaves the rest to the sums that callers add afterwards,
  // which start at 5000 or further right. The number counts printed rows, so it equals the number
  // of products only where each product has one row.
  auto& f = r.reportFooter();
  f.height = 380;
  f.hline("TotalLine", 20, 0, kWidth);
  f.label("LabelTotal", {0, 80, 1500, 240}, "T O T A L :").bold();
  f.count("CountRows", {1500, 80, 800, 240}, countField).bold().right().fmt("0");
  f.label("LabelProducts", {2400, 80, 1200, 240}, "Products").bold();
}

}  // namespace

report::Layout rptSaleStockSumm() {
  return stockSummary("rptSaleStockSumm", "Sale Stock Summary", "Sale Stock Summary");
}

report::Layout rptReturnStockSumm() {
  return stockSummary("rptReturnStockSumm", "Sale Stock Summary", "Rturn Stock Summary");
}

report::Layout rptSaleSmry() {
  report::Layout r("rptSaleSmry");
  header(r, "Sale Summary", "S A L E   S U M M A R Y", "Label9", {"Label10", "Label11", "Label12"});
  const std::vector<ReportColumn> cols = {{"Code", 0, 1200, ""},
                                          {"Item Name", 1200, 4600, ""},
                                          {"Quantity", 5800, 1400, "0"},
                                          {"Remarks", 7400, 3000, ""}};
  // Only three places are given for four columns: the rows carry Code, Name and Qty, and Remarks
  // has no field among them.
  AddReportColumns(r, cols, std::vector<int>{0, 1, 2});
  productCount(r, "Code");
  AddColumnSum(r.reportFooter(), "SumQty", cols[2], "Qty").fmt("0");
  return r;
}

report::Layout rptSaleSmryBatch() {
  report::Layout r("rptSaleSmryBatch");
  header(r, "Sale Summary", "S A L E   S U M M A R Y (BATCH WISE)", "Label9", {"Label10", "Label11", "Label12"});
  // Must follow header(), since the result of find is used untested.
  r.reportHeader().find("mono")->visible = false;  // this one prints without the logo
  auto& ph = r.pageHeader();
  ph.height = 330;
  ph.label("Head1", {0, 40, 1200, 240}, "Code").bold();
  ph.label("Head2", {1200, 40, 4600, 240}, "Item Name").bold();
  ph.label("Head3", {5800, 40, 1400, 240}, "Quantity").bold().right();
  ph.hline("HeadRule", 300, 0, kWidth);
  // The item's code, name and quantity print in the group header, and the detail band below
  // repeats once per batch. Headings and fields are placed by hand here, so the x positions 0,
  // 1200 and 5800 have to be kept equal in the page header, the group header and the detail.
  report::Group& g = r.addGroup();  // one per item
  g.header.height = 280;
  g.header.text("Text1", {0, 20, 1200, 240}, "Code").bold();
  g.header.text("Text2", {1200, 20, 4600, 240}, "Name").bold();
  g.header.text("Text3", {5800, 20, 1400, 240}, "Qty").bold().right().fmt("0");
  r.detail().height = 250;
  r.detail().label("LabelBatch", {1500, 0, 800, 240}, "Batch:");
  r.detail().text("Text4", {2300, 0, 2500, 240}, "Batch");
  r.detail().text("Text5", {5800, 0, 1400, 240}, "Qty").right().fmt("0");
  auto& f = r.reportFooter();
  f.height = 380;
  f.hline("TotalLine", 20, 0, kWidth);
  f.label("LabelTotal", {0, 80, 1500, 240}, "T O T A L :").bold();
  // A plain empty label in place of the count that productCount() uses: detail rows are batches
  // here, so an item with three batches would count as three. It prints blank unless a text is set
  // by name.
  f.label("CountItems", {1500, 80, 800, 240}, QString()).bold().right();
  f.label("LabelProducts", {2400, 80, 1200, 240}, "Products").bold();
  return r;
}

report::Layout rptInvSummary() { return invoiceSummary("rptInvSummary", "Invoice Summary"); }

report::Layout rptRetInvSummary() {
  return invoiceSummary("rptRetInvSummary", "Return Customer Invoice Summary");
}

report::Layout rptSaleReturnSumm() {
  report::Layout r("rptSaleReturnSumm");
  header(r, "Sale Return Summary", "Sale and Return Summary", "Label1", {"Label3", "Label4", "Label5"});
  // Nine columns that again end at 10400; the total below refers to the last one as cols[8].
  const std::vector<ReportColumn> cols = {
      {"Code", 0, 900, ""},        {"Item Name", 900, 3000, ""}, {"T.P.", 3900, 800, "0.00"},
      {"Qty", 4700, 700, "0"},     {"Bon", 5400, 700, "0"},      {"T. Issue", 6100, 800, "0"},
      {"Ret", 6900, 700, "0"},     {"Net Qty", 7600, 800, "0"},  {"T.P.Value", 8400, 2000, kMoney}};
  r = columns(std::move(r), cols);
  totalOf(r, "Total:", cols[8], "TPVal");
  signatures(r);
  return r;
}

report::Layout rptSaleSmryLoc() {
  report::Layout r("rptSaleSmryLoc");
  r.caption = "Sale Summary";
  auto& h = r.reportHeader();
  // This layout does not call header(), so the caption, the heading labels and the page footer are
  // all set up in this function.
  h.height = 1050;
  h.label("Lbcomp", {0, 0, kWidth, 400}, "Company").size(14).bold().center();
  // Hidden and empty, these labels print nothing, but a lookup by their names still finds a
  // control.
  for (const char* other : {"lbadd1", "lbadd2", "LbTel"}) h.label(other, {0, 0, 100, 100}, QString()).hidden();
  h.label("Label1", {0, 450, kWidth, 320}, "L O C A T I O N   W S I E    S A L E   S U M M A R Y").size(11).bold()
      .center();
  h.label("Label12", {0, 780, 6000, 240}, QString()).bold();
  h.label("LabelDate", {kWidth - 3500, 780, 3500, 240}, "Reporting Date : %D").right();
  const std::vector<ReportColumn> cols = {{"SN#", 0, 600, "0"},          {"PRODUCT NAME", 700, 4300, ""},
                                          {"Qty", 5000, 1000, "0"},       {"Net Rate", 6000, 1600, kMoney},
                                          {"Location", 7800, 2600, ""}};
  r = columns(std::move(r), cols);
  // Comes before the two sums because it sets the footer's height and draws the total line they
  // stand under.
  productCount(r, "Des");
  AddColumnSum(r.reportFooter(), "SumQty", cols[2], "Qty").fmt("0");
  AddColumnSum(r.reportFooter(), "SumNt", cols[3], "NT");
  r.pageFooter().height = 300;
  r.pageFooter().pageNumber("LabelPage", {kWidth - 2500, 30, 2500, 240}, "Page %p of %P").right();
  return r;
}
