/*
 * Builds two purchase report layouts, one with a row for each line and one summed per item. Both
 * pass their own width to the same header and footer helpers and differ in their columns. The
 * criteria and total labels are left empty for the caller to fill by name.
 */
#include "purchasing/rptPurchRep.h"

#include "core/ReportDisplay.h"
#include "documents/ReportColumns.h"

namespace {

constexpr int kRow = 240;

// The header both layouts share, `width` twips wide.
void header(report::Layout& r, int width, const QString& title) {
  r.caption = "Sale Report";
  r.leftMargin = r.rightMargin = r.topMargin = 600;
  auto& h = r.reportHeader();
  h.name = "Section4";
  h.height = 2250;
  AddCompanyHeader(h);
  // The four company labels must already have been added by AddCompanyHeader, as find looks them
  // up by name. Their right edge is moved to fit this layout's width.
  for (const char* name : {"Lbcomp", "lbadd1", "lbadd2", "LbTel"}) h.find(name)->rect.setRight(width - 1);
  // For a width of 10584, half is 5292: the title box ends at 6792 and Label6 takes the remaining
  // 3792.
  const int half = width / 2;
  h.label("Label1", {0, 1100, half + 1500, 320}, title).size(12).bold();
  h.label("Label6", {half + 1500, 1100, width - half - 1500, 320}, QString()).bold().right();
  int y = 1500;
  static constexpr const char* kLeft[] = {"Label10", "Label14", "Label16"};
  static constexpr const char* kRight[] = {"Label11", "Label13", "Label17"};
  // Three rows start at 1500, 1740 and 1980 and end at 2220, just inside the header height of
  // 2250.
  for (int i = 0; i < 3; ++i) {
    h.label(kLeft[i], {0, y, half + 600, kRow}, QString());
    h.label(kRight[i], {half + 600, y, width - half - 600, kRow}, QString()).right();
    y += kRow;
  }
}

// The name of the units label is a parameter because the two layouts use different ones, and a
// caller must set the matching name.
void footer(report::Layout& r, int width, const char* unitsLabel) {
  auto& f = r.reportFooter();
  f.name = "Section5";
  f.height = 420;
  f.hline("Line9", 30, 0, width);
  f.label("Label19", {width - 4200, 80, 1800, kRow}, "Amount Total :").bold();
  f.label("Label18", {width - 2400, 80, 2400, kRow}, QString()).bold().right();
  f.label(unitsLabel, {0, 80, 3000, kRow}, QString()).bold();
}

}  // namespace

report::Layout rptPurchRep() {
  constexpr int kWidth = 10584;
  report::Layout r("rptPurchRep");
  header(r, kWidth, "P U R C H A S E    R E P O R T");
  r.bottomMargin = 800;
  // Each column starts where the one before ends, and the last closes the width: 8800 + 1784 =
  // 10584.
  static constexpr ReportColumn cols[] = {
      {"Dated", 0, 1000, ""},         {"Ref No", 1000, 800, ""},     {"Code", 1800, 1100, ""},
      {"Item Name", 2900, 3800, ""},  {"Qty", 6700, 1100, "0"},      {"Disc", 7800, 1000, "0.00"},
      {"Net Amount", 8800, 1784, "0.00"}};
  static constexpr int place[] = {0, 1, 2, 3, 4, 5, 6};
  AddReportColumns(r, cols, place);
  footer(r, kWidth, "Label22");
  return r;
}

report::Layout rptPurchRep2() {
  constexpr int kWidth = 9990;
  report::Layout r("rptPurchRep2");
  header(r, kWidth, "P U R C H A S E   R E P O R T");
  // The same rule for the narrower page: 7800 + 2190 = 9990.
  static constexpr ReportColumn cols[] = {{"Code", 0, 1400, ""},
                                          {"Item Name", 1400, 4800, ""},
                                          {"Quantity", 6200, 1600, "0"},
                                          {"Net Amount", 7800, 2190, "0.00"}};
  static constexpr int place[] = {0, 1, 2, 3};
  AddReportColumns(r, cols, place);
  footer(r, kWidth, "Label20");
  return r;
}
