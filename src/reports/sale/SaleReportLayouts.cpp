/*
 * Builds the printed pages as data: each function makes a layout, gives it a header, adds its
 * columns and ends with a footer. The helpers header() and footer() supply the parts the pages
 * share, and two further pairs of helpers serve the sale and advance tax pages. Labels created
 * with an empty text are slots that the calling window fills by name, so renaming one means
 * changing its caller too. Positions are plain numbers measured from the left and top of the
 * section, and the right edge is kWidth throughout.
 */
#include "reports/sale/SaleReportLayouts.h"

#include "core/ReportDisplay.h"
#include "documents/ReportColumns.h"

namespace {

// The columns are laid out to fit this width: in rptSale() the last one starts at 8800 and is 1600
// wide, ending at 10400. Widening a column means taking the same amount from another.
constexpr int kWidth = 10400;

// Company header, the centred title and "Reporting Date :    %D" at the
// right of the first line under it.
report::Section& header(report::Layout& r, const QString& title, int height) {
  // A reference into r, handed back so that callers can add their own labels to the same section.
  // The height comes from the caller because it depends on how many lines follow the title.
  auto& h = r.reportHeader();
  h.name = QStringLiteral("Section4");
  h.height = height;
  AddCompanyHeader(h);
  h.label("LabelTitle", {0, 1180, kWidth, 320}, title).size(12).bold().center();
  h.label("LabelDate", {5400, 1560, 5000, 240}, "Reporting Date :    %D").right();
  return h;
}

report::Section& footer(report::Layout& r, int height) {
  auto& f = r.reportFooter();
  f.name = QStringLiteral("Section5");
  f.height = height;
  // The rule lies at 30 from the top, which is why the footer texts below start at 80.
  f.hline("LineTotal", 30, 0, kWidth);
  return f;
}

// The criteria lines of the sale report: two columns of four, and the
// sale/return choice at the top right.
void saleHeader(report::Layout& r) {
  // The height leaves room for the four criteria lines: the last starts at 1800 + 3 * 220 = 2460
  // and ends at 2680, just inside 2700. A fifth line would need a taller header.
  auto& h = header(r, "S A L E   R E P O R T", 2700);
  h.label("Label6", {6400, 1180, 4000, 300}, QString()).bold().right();
  const char* left[] = {"Label10", "Label11", "Label12", "Label13"};
  const char* right[] = {"Label14", "Label15", "Label16", "Label17"};
  // The left column ends at 5100 and the right one starts at 5200, so long texts in a pair do not
  // run into each other.
  for (int i = 0; i < 4; ++i) {
    h.label(left[i], {0, 1800 + i * 220, 5100, 220}, QString());
    h.label(right[i], {5200, 1800 + i * 220, 5200, 220}, QString());
  }
  h.find("LabelDate")->visible = false;  // Label17 carries the reporting date
}



}  // namespace

// The detailed page, one column starting where the one before it ends. The footer amounts are
// captions to be filled by the caller, not sums worked out by the layout.
report::Layout rptSale() {
  report::Layout r("rptSale");
  r.caption = "Sale Report";
  saleHeader(r);
  static constexpr ReportColumn cols[] = {
      {"Dated", 0, 1000, "dd-mm-yy"},    {"Ref No", 1000, 900, ""},      {"Code", 1900, 1000, ""},
      {"Item Name", 2900, 3700, ""},     {"Qty", 6600, 900, "0"},        {"Profit", 7500, 1300, "0.00"},
      {"Net Amount", 8800, 1600, "0.00"}};
  static constexpr int place[] = {0, 1, 2, 3, 4, 5, 6};
  AddReportColumns(r, cols, place);
  auto& f = footer(r, 1300);
  f.label("LabelAmount", {4800, 80, 1700, 240}, "Amount Total :").bold();
  f.label("Label22", {0, 80, 3000, 240}, QString()).bold();
  // Label20 and Label18 share their right edges with the Profit and Net Amount columns, 8800 and
  // 10400, so that the totals stand under their figures.
  f.label("Label20", {7300, 80, 1500, 240}, QString()).bold().right();
  f.label("Label18", {8800, 80, 1600, 240}, QString()).bold().right();
  f.hline("LineExp", 400, 6000, kWidth);
  f.label("LabelExp", {6000, 480, 2800, 240}, "Total Expenses :").bold();
  f.label("Label23", {8800, 480, 1600, 240}, QString()).bold().right();
  f.label("LabelNet", {6000, 800, 2800, 240}, "Net Profit:").bold();
  f.label("Label24", {8800, 800, 1600, 240}, QString()).bold().right();
  return r;
}

// Has the same header slots as rptSale(), but its footer names differ in use: Label20 is a text at
// the left here, while the profit total goes to Label2. A caller that fills both layouts has to
// tell them apart.
report::Layout rptSale2() {
  report::Layout r("rptSale2");
  r.caption = "Sale Report";
  saleHeader(r);
  static constexpr ReportColumn cols[] = {{"Code", 0, 1200, ""},          {"Item Name", 1200, 4600, ""},
                                          {"Sale Qty", 5800, 1200, "0"},  {"Profit", 7000, 1600, "0.00"},
                                          {"Net Amount", 8600, 1800, "0.00"}};
  static constexpr int place[] = {0, 1, 2, 3, 4};
  AddReportColumns(r, cols, place);
  auto& f = footer(r, 420);
  f.label("Label20", {0, 80, 3000, 240}, QString()).bold();
  f.label("LabelAmount", {4200, 80, 1700, 240}, "Amount Total :").bold();
  f.label("Label2", {7000, 80, 1600, 240}, QString()).bold().right();
  f.label("Label18", {8600, 80, 1800, 240}, QString()).bold().right();
  return r;
}

namespace {
// The advance-tax header: the date, number and party headings on the left,
// the type heading on the right.
void advTaxHeader(report::Layout& r, const QString& title) {
  auto& h = header(r, title, 2450);
  // Moved from 1560 down to 1800, because Label13 takes the right half of the first line and would
  // be printed over it.
  h.find("LabelDate")->rect = {5400, 1800, 5000, 240};
  h.label("Label1", {0, 1560, 5300, 240}, QString()).bold();
  h.label("Label14", {0, 1800, 5300, 240}, QString()).bold();
  h.label("Label15", {0, 2040, 5300, 240}, QString()).bold();
  h.label("Label13", {6400, 1560, 4000, 240}, QString()).bold().right();
}

// Columns between two rules, the party id centred, and "TOTAL" with the
// sums of the last two columns.
void advTaxColumns(report::Layout& r, std::span<const ReportColumn> cols, std::span<const int> place,
                   const QString& total, const QString& tax) {
  // The columns must be added first, since this creates the detail fields that find() looks up
  // below. At least two columns are required: the last two are taken as total and tax by counting
  // back from the end.
  AddReportColumns(r, cols, place);
  r.pageHeader().hline("HeadTopRule", 10, 0, kWidth);
  r.detail().find("Text2")->center();
  auto& f = footer(r, 420);
  f.label("LabelTotal", {5300, 80, 1500, 240}, "TOTAL").bold();
  // The column gives the sum its position, while total and tax name the fields to add up. They
  // have to match the names in the caller's query, such as InvTotal and AdvT for sales.
  AddColumnSum(f, "Function1", cols[cols.size() - 2], total).fmt("0.00");
  AddColumnSum(f, "Function2", cols[cols.size() - 1], tax).fmt("0.00");
}
}  // namespace

// The nine columns follow the order of the SELECT list in AdvTaxTab::kSale. Together they fill the
// full width, 9150 + 1250 = 10400.
report::Layout rptAdvTax() {
  report::Layout r("rptAdvTax");
  r.caption = "Advance Tax";
  advTaxHeader(r, "Advance Tax on Sale");
  static constexpr ReportColumn cols[] = {
      {"Date", 0, 1150, "dd-MMM-yyyy"}, {"Code", 1150, 800, ""},  {"Customer Name", 1950, 2000, ""},
      {"CNIC", 3950, 1500, ""},         {"NTN #", 5450, 900, ""}, {"Status", 6350, 800, ""},
      {"Inv#", 7150, 700, "0"},         {"InvTotal", 7850, 1300, "0.00"}, {"Adv Tax", 9150, 1250, "0.00"}};
  static constexpr int place[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  advTaxColumns(r, cols, place, "InvTotal", "AdvT");
  // Text7 is the seventh column, Inv#, and is set to the left here after the shared helper has
  // created it.
  r.detail().find("Text7")->alignment = report::Align::Left;
  return r;
}

// The seven columns follow the SELECT list of AdvTaxTab::kPurchase, and TTL and AdvTax are the
// names its footer adds up.
report::Layout rptAdvTaxPurch() {
  report::Layout r("rptAdvTaxPurch");
  r.caption = "Advance Tax on Purchase";
  advTaxHeader(r, "Advance Tax on Purchase");
  static constexpr ReportColumn cols[] = {
      {"Date", 0, 1150, "dd-MMM-yyyy"}, {"Code", 1150, 700, ""},         {"Supplier Name", 1850, 2500, ""},
      {"Address", 4350, 2250, ""},      {"Card#", 6600, 900, "0"},       {"Total", 7500, 1600, "0.00"},
      {"Adv Tax", 9100, 1300, "0.00"}};
  static constexpr int place[] = {0, 1, 2, 3, 4, 5, 6};
  advTaxColumns(r, cols, place, "TTL", "AdvTax");
  return r;
}

report::Layout rptSaleMod() {
  report::Layout r("rptSaleMod");
  r.caption = "Sale Mod";
  auto& h = header(r, "Sale Mod Report", 2100);
  h.label("Label1", {0, 1560, 5300, 240}, QString()).bold();
  h.label("Label2", {0, 1800, kWidth, 240}, QString()).bold();
  // The columns leave gaps of 100 between them, as from 4100 to 4200, and stay within the box
  // drawn around the headings, which spans the full width.
  static constexpr ReportColumn cols[] = {{"Category Name", 100, 4000, ""},
                                          {"Sale", 4200, 1800, "0"},
                                          {"Return", 6100, 1800, "0"},
                                          {"Net Sale", 8000, 2300, "0"}};
  static constexpr int place[] = {0, 1, 2, 3};
  AddReportColumns(r, cols, place);
  r.pageHeader().box("HeadBox", {0, 0, kWidth, 320});
  // The tall footer is there for the picture, which ends at 150 + 3030 = 3180, inside the 3300.
  auto& f = footer(r, 3300);
  f.picture("Image1", {0, 150, 8022, 3030});
  return r;
}

// Used by DSale::Report(), which writes the period into Label1 and supplies five fields in the
// order of these columns.
report::Layout rptDsale() {
  report::Layout r("rptDsale");
  r.caption = "Sale summary";
  auto& h = header(r, "SALES REPORT", 1900);
  h.label("Label1", {0, 1560, 5300, 240}, QString()).bold();
  static constexpr ReportColumn cols[] = {{"Date", 0, 1300, "dd-MMM-yyyy"}, {"Acc #", 1300, 800, "0"},
                                          {"Customer Name", 2100, 4600, ""},  {"Inv #", 6700, 1000, "0"},
                                          {"Net Total", 7700, 2700, "0.00"}};
  static constexpr int place[] = {0, 1, 2, 3, 4};
  AddReportColumns(r, cols, place);
  auto& f = footer(r, 420);
  f.label("LabelTotal", {4800, 80, 1800, 240}, "T O T A L :").bold();
  // Adds up the invoice amounts under the last column; the field name belongs to the alias Total
  // in the queries of DSale::Report().
  AddColumnSum(f, "Function1", cols[4], "total").fmt("0.00");
  return r;
}
