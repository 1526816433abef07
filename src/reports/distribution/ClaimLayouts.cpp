/*
 * Builds the page layouts of three claim reports from column tables. claimLayout makes the parts
 * they share, namely header, heading labels, columns, page number and footer rule, and each public
 * function passes in its own columns and then adds its sums to the report footer. No data is read
 * here: the caller fills the heading labels by name and supplies the rows.
 */
#include "reports/distribution/ClaimLayouts.h"

#include <vector>

#include "core/ReportDisplay.h"
#include "documents/ReportColumns.h"

namespace {

constexpr int kWidth = 10400;  // portrait A4 inside the margins
constexpr char kMoney[] = "#,##0.00";

// The headings are label names, not texts: each label is made empty for the caller to fill.
report::Layout claimLayout(const char* name, const char* caption, const char* title,
                           std::initializer_list<const char*> headings, const std::vector<ReportColumn>& cols) {
  report::Layout r(name);
  r.caption = QString::fromUtf8(caption);
  auto& h = r.reportHeader();
  // Each heading takes 250 of height, the same step as y below, so the two must change together.
  h.height = 1500 + 250 * int(headings.size());
  AddCompanyHeader(h);
  h.label("Label1", {0, 1180, kWidth, 320}, QString::fromUtf8(title)).size(12).bold().center();
  h.label("LabelDate", {kWidth - 3500, 1180, 3500, 240}, "Reporting Date : %D").right();
  int y = 1520;
  for (const char* heading : headings) {
    h.label(heading, {0, y, kWidth, 240}, QString()).bold();
    y += 250;
  }
  // Column i takes field i of the data, so the order of the table is also the order the claim's
  // statement must select in.
  std::vector<int> place;
  for (size_t i = 0; i < cols.size(); ++i) place.push_back(int(i));
  AddReportColumns(r, cols, place);
  r.pageFooter().height = 300;
  r.pageFooter().pageNumber("LabelPage", {kWidth - 2500, 30, 2500, 240}, "Page %p of %P").right();
  auto& f = r.reportFooter();
  f.height = 380;
  f.hline("TotalLine", 20, 0, kWidth);
  return r;
}

}  // namespace

report::Layout rptDiscClaim() {
  // The numbers are left edge and width. The last column ends at 9100 + 1300 = 10400, which is
  // kWidth.
  const std::vector<ReportColumn> cols = {
      {"Date", 0, 950, "dd-MM-yy"}, {"Customer", 950, 1900, ""}, {"Invoice", 2850, 650, "0"},
      {"Itm Code", 3550, 750, ""},  {"Item Name", 4300, 2200, ""}, {"Qty", 6500, 600, "0"},
      {"TP", 7100, 700, "0.00"},    {"Disc", 7800, 600, "0.00"},  {"% Extra", 8400, 700, "0.00"},
      {"Total", 9100, 1300, kMoney}};
  report::Layout r = claimLayout("rptDiscClaim", "Percentage Claim Report", "DISCOUNT CLAIM REPORT",
                                 {"Label11", "Label15", "Label16"}, cols);
  r.reportFooter().label("LabelTotal", {6500, 80, 2500, 240}, "Claim Total :").bold().right();
  // Index 9 is the Total column, which places the sum beneath it. Adding or removing a column
  // before it means changing the index.
  AddColumnSum(r.reportFooter(), "SumTotal", cols[9], "Total");
  return r;
}

report::Layout rptBonClaim() {
  const std::vector<ReportColumn> cols = {
      {"Date", 0, 950, "dd-MM-yy"},   {"Inv #", 950, 700, "0"},    {"Name", 1700, 2300, ""},
      {"Product Name", 4000, 2500, ""}, {"Qty", 6500, 700, "0"},   {"Bon", 7200, 700, "0"},
      {"TP", 7900, 900, "0.00"},      {"TP Total", 8800, 1600, kMoney}};
  report::Layout r =
      claimLayout("rptBonClaim", "Bonus Claim Report", "BONUS SALE REPORT", {"Label12", "Label13"}, cols);
  AddColumnSum(r.reportFooter(), "SumQty", cols[4], "Qty").fmt("0");
  AddColumnSum(r.reportFooter(), "SumBon", cols[5], "Bon").fmt("0");
  // The column is headed TP Total, but the sum reads the field TPVal, so the statement must use
  // that name.
  AddColumnSum(r.reportFooter(), "SumTPVal", cols[7], "TPVal");
  return r;
}

report::Layout rptTPS() {
  const std::vector<ReportColumn> cols = {
      {"Date", 0, 950, "dd-MM-yy"}, {"Customer", 950, 2000, ""}, {"Inv#", 2950, 650, "0"},
      {"Item Name", 3600, 2500, ""}, {"Qty", 6100, 600, "0"},     {"T.P.", 6700, 800, "0.00"},
      {"S.T.P.", 7500, 800, "0.00"}, {"Diff", 8300, 700, "0.00"}, {"Total", 9000, 1400, kMoney}};
  report::Layout r =
      claimLayout("rptTPS", "TP Claim Report", "T P  C L A I M S U M M A R Y", {"Label12", "Label13"}, cols);
  r.reportFooter().label("LabelTotal", {6500, 80, 2400, 240}, "Total:").bold().right();
  // Here Total is the ninth column, hence index 8.
  AddColumnSum(r.reportFooter(), "SumTotal", cols[8], "Total");
  return r;
}
