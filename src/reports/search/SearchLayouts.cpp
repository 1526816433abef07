#include "reports/search/SearchLayouts.h"

#include "core/ReportDisplay.h"
#include "documents/ReportColumns.h"

namespace {

constexpr int kWidth = 10400;

// Company header, the title `titleName` and the print date.
report::Section& header(report::Layout& r, const char* titleName, const QString& title, int height) {
  auto& h = r.reportHeader();
  h.height = height;
  AddCompanyHeader(h);
  h.label(titleName, {0, 1180, kWidth, 320}, title).size(12).bold().center();
  return h;
}

// The search reports' heading: the party or item (Label1) and the period
// (Label3) under the title, the print date on the right.
void searchHeader(report::Layout& r, const QString& title) {
  auto& h = header(r, "Label9", title, 2150);
  h.label("Label1", {0, 1560, 7000, 240}, QString()).bold();
  h.label("Label3", {0, 1820, 7000, 240}, QString());
  h.label("LabelDate", {7000, 1820, 3400, 240}, "%D").right();
}

// The closing line: a rule and the caption at `x`.
report::Section& footer(report::Layout& r, const char* caption, int x) {
  auto& f = r.reportFooter();
  f.height = 420;
  f.hline("LineTotal", 30, 0, kWidth);
  f.label("LabelTotal", {x, 80, 1500, 240}, caption).bold();
  return f;
}

}  // namespace

report::Layout rptSaleSRCH() {
  report::Layout r("rptSaleSRCH");
  r.caption = "Sale Search";
  searchHeader(r, "S A L E   R E P O R T");
  static constexpr ReportColumn cols[] = {{"Date", 0, 1000, ""},          {"Inv #", 1000, 900, "0"},
                                          {"Customer details", 1900, 4600, ""}, {"Quantity", 6500, 1300, "0"},
                                          {"Bonus", 7800, 1200, "0"},     {"Total Qty", 9000, 1400, "0"}};
  static constexpr int place[] = {0, 1, 2, 2, 3, 4, 5};
  AddReportColumns(r, cols, place);
  // the party heading is renamed for the purchase lists
  r.pageHeader().find("Head3")->name = "Label7";
  // the party id and its name side by side under it
  auto& d = r.detail();
  d.find("Text3")->rect.setWidth(700);
  d.find("Text4")->rect.adjust(750, 0, 0, 0);
  AddColumnSum(footer(r, "Total:", 7500), "Function1", cols[5], "TQTY");
  return r;
}

report::Layout rptSRCHCust() {
  report::Layout r("rptSRCHCust");
  r.caption = "Sale Search";
  searchHeader(r, "S A L E");
  static constexpr ReportColumn cols[] = {{"Date", 0, 1000, ""},          {"Details", 1000, 4200, ""},
                                          {"SMID", 5200, 1000, "0"},      {"Inv#", 6200, 1000, "0"},
                                          {"Profit", 7200, 1500, "0.00"}, {"Net", 8700, 1700, "0.00"}};
  static constexpr int place[] = {0, 1, 2, 3, 4, 5};
  AddReportColumns(r, cols, place);
  return r;
}

report::Layout rptExpiry() {
  report::Layout r("rptExpiry");
  r.caption = "Expiry Report";
  auto& h = header(r, "LabelTitle", "EXPIRY REPORT", 1900);
  h.label("Label1", {0, 1560, 5400, 240}, QString()).bold();
  h.label("LabelDate", {5400, 1560, 5000, 240}, "Reporting Date :    %D").right();
  static constexpr ReportColumn cols[] = {{"Code", 0, 900, ""},        {"ITEM NAME", 900, 3300, ""},
                                          {"Company", 4200, 2000, ""}, {"BATCH", 6200, 1300, ""},
                                          {"QTY", 7500, 900, "0"},     {"Bon", 8400, 700, "0"},
                                          {"EXPIRY DATE", 9100, 1300, ""}};
  static constexpr int place[] = {0, 1, 2, 3, 4, 5, 6};
  AddReportColumns(r, cols, place);
  // the expiry is text; it stands right-aligned like the numbers
  r.pageHeader().find("Head7")->right();
  r.detail().find("Text7")->right();
  footer(r, "TOTAL:", 0).count("FunctionCount", {900, 80, 1500, 240}, "Code").bold();
  return r;
}

void LedgerColumns(report::Layout& r) {
  const char* captions[] = {"Bill Tot.", "Credit", "Debit", "Balance"};
  for (int i = 0; i < 4; ++i) {
    r.pageHeader().find(QString("Head%1").arg(i + 3))->caption = captions[i];
    r.detail().find(QString("Text%1").arg(i + 3))->fmt("0.00");
  }
}
