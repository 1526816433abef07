/*
 * Builds the page layouts of four printed sale reports: places and names the labels, data fields,
 * lines and totals of their sections and returns each report::Layout by value, without reading any
 * data. Three are landscape and share frame() for the headings and spans() for the captions over
 * groups of columns. Two of these take their columns from statementColumns(), are laid out by
 * statementLayout() and then get footers of their own; the remaining landscape report and the
 * portrait one carry their own column tables. Many column indices are written as plain numbers, so
 * they must follow any change to those tables.
 */
#include "reports/distribution/DistLayouts.h"

#include <vector>

#include "core/ReportDisplay.h"
#include "documents/ReportColumns.h"

namespace {

constexpr int kWide = 15300;    // landscape A4 inside the margins
constexpr int kNarrow = 10400;  // portrait

// Company header, logo, title and reporting date; the page header's page
// number and the three heading lines, at the top of the page header.
void frame(report::Layout& r, const char* title, int width, bool landscape) {
  // Without `landscape` the layout keeps the orientation it was created with.
  if (landscape) r.orientation = QPageLayout::Landscape;
  auto& h = r.reportHeader();
  h.height = 1600;
  AddCompanyHeader(h);
  h.label("Label1", {0, 1180, width, 320}, QString::fromUtf8(title)).size(12).bold().center();
  // Boxes at the right edge are placed back from `width`: with kWide the date starts at 10300 and
  // the page number at 12800, and both end at 15300.
  h.label("Label2", {width - 5000, 1180, 5000, 240}, "Reporting Date :    %D").right();
  auto& ph = r.pageHeader();
  // The three heading lines start blank and have fixed names by which they can be found and
  // filled. They end at 490, above the captions that spans() gets at 520.
  ph.label("Label13", {0, 0, 4800, 240}, QString()).bold();
  ph.label("Label14", {4900, 0, 4800, 240}, QString()).bold();
  ph.label("Label6", {0, 250, 4800, 240}, QString()).bold();
  ph.pageNumber("LabelPage", {width - 2500, 0, 2500, 240}, "Page No: %p").right();
}

// Captions over pairs and triples of columns ("Opening" over Qty, Bon).
struct Span {
  const char* caption;
  // Indices into the column table, both inclusive.
  int first, last;  // columns under it
};
// Takes each caption's box from the columns themselves, from the left edge of `first` to the right
// edge of `last`. Net Sale over columns 14 to 16 of a statement starts at 9550 and is 560 + 820 +
// 560 = 1940 wide. Numbering restarts at Over1 with each call, so one call per layout keeps the
// names distinct.
void spans(report::Layout& r, std::span<const ReportColumn> cols, std::initializer_list<Span> over, int y) {
  int n = 0;
  for (const Span& s : over) {
    const int x = cols[size_t(s.first)].x;
    const int w = cols[size_t(s.last)].x + cols[size_t(s.last)].width - x;
    r.pageHeader().label(QString("Over%1").arg(++n), {x, y, w, 240}, QString::fromUtf8(s.caption)).bold().center();
  }
}

constexpr int kQ = 560;  // a quantity column
constexpr int kV = 820;  // a value column

// The statement columns in page order: code, group, name, price, then the
// movements; `closingBonus` adds the closing bonus between quantity and value.
std::vector<ReportColumn> statementColumns(bool closingBonus) {
  std::vector<ReportColumn> c = {{"Code", 0, 700, ""}, {"Grp", 700, 350, ""}, {"Product Name", 1050, 2300, ""},
                                 {"T.P.", 3350, 600, "0.00"}};
  int x = 3950;
  // Each column starts where the one before ended, so a changed width moves all that follow. The
  // ten columns of the first loop run from 3950 to 9550 and have indices 4 to 13.
  auto add = [&](const char* heading, int width, const char* format) {
    c.push_back({heading, x, width, format});
    x += width;
  };
  for (int i = 0; i < 5; ++i) {  // Opening, Purch, Pur.Ret, Sale, S.Ret
    add("Qty", kQ, "0");
    add("Bon", kQ, "0");
  }
  add("Qty", kQ, "0");  // Net Sale
  add("Value", kV, "#,##0.00");
  add("Bon", kQ, "0");
  for (int i = 0; i < 2; ++i) {  // Tr In, Tr Out
    add("Qty", kQ, "0");
    add("Bon", kQ, "0");
  }
  add("Qty", kQ, "0");  // Closing
  if (closingBonus) add("Bon", kQ, "0");
  add("Value", kV + 80, "#,##0.00");
  // Goes last, so its index is size() - 1 with or without the closing bonus: 24 or 23. It lies on
  // the same spot as the price column, which is why statementLayout() must hide it.
  c.push_back({"", 3350, 600, "0.00"});  // the hidden opening value
  return c;
}

// The "Summary:" box of statements 1 and 3.
void summary(report::Section& f, int y) {
  f.box("SummaryBox", {9800, y, 5500, 1150});
  f.label("LabelSummary", {9900, y + 40, 2000, 240}, "Summary:").bold().underline();
  const char* captions[] = {"Total Products:", "Opening Value:", "Net Sale Value:", "Closing Value"};
  // The captions step down by 210, at offsets 300, 510, 720 and 930. The count and sums below
  // repeat these offsets by hand, so their order must match the captions.
  for (int i = 0; i < 4; ++i)
    f.label(QString("LabelSum%1").arg(i + 1), {10000, y + 300 + i * 210, 2200, 220}, QString::fromUtf8(captions[i]));
  f.count("SumCount", {12300, y + 300, 2800, 220}, "Code").right().fmt("0");
  f.sum("SumOpVal", {12300, y + 510, 2800, 220}, "OpVal").right().fmt("#,##0.00");
  f.sum("SumNSaleVal", {12300, y + 720, 2800, 220}, "NSaleVal").right().fmt("#,##0.00");
  f.sum("SumClVal", {12300, y + 930, 2800, 220}, "ClVal").right().fmt("#,##0.00");
}

// Statements 1 and 3 share all but the closing columns and the footer.
report::Layout statementLayout(const char* name, const char* caption, bool closingBonus, const char* purchCaption) {
  report::Layout r(name);
  r.caption = QString::fromUtf8(caption);
  frame(r, "UNIT WISE SALE STATEMENT", kWide, true);
  const std::vector<ReportColumn> cols = statementColumns(closingBonus);
  const int hidden = int(cols.size()) - 1;
  // Gives, for each field in query order, the page column that shows it. The fourth field is the
  // opening value, so the hidden column comes fourth and the price and movements follow one later:
  // with the closing bonus 0, 1, 2, 24, 3, 4 and on to 23.
  std::vector<int> place = {0, 1, 2, hidden};
  for (int k = 3; k < hidden; ++k) place.push_back(k);
  AddReportColumns(r, cols, place, 760, 1020);
  // Headings are numbered by page column, detail boxes by field. So the price heading is Head4,
  // while the opening value has the last heading but the box Text4. Both are hidden rather than
  // left out, which keeps the field positions unbroken.
  r.pageHeader().find("Head4")->name = QStringLiteral("Label21");  // the price column's heading
  r.pageHeader().find(QString("Head%1").arg(hidden + 1))->visible = false;
  r.detail().find("Text4")->visible = false;
  // Equal to `hidden`, so closingLast - 1 is the closing value, 23 or 22, and the Closing caption
  // covers three columns or two.
  const int closingLast = closingBonus ? 24 : 23;
  spans(r, cols,
        {{"Opening", 4, 5}, {purchCaption, 6, 7}, {"Pur.Ret", 8, 9}, {"Sale", 10, 11}, {"S.Ret", 12, 13},
         {"Net Sale", 14, 16}, {"Tr In", 17, 18}, {"Tr Out", 19, 20}, {"Closing", 21, closingLast - 1}},
        520);
  return r;
}

}  // namespace

report::Layout rptUnitWise() {
  report::Layout r = statementLayout("rptUnitWise", "Unit wise Sale Report", true, "Purch");
  // Needs the same flag as the layout above, or the totals would stand under the wrong columns.
  const std::vector<ReportColumn> cols = statementColumns(true);
  auto& f = r.reportFooter();
  f.height = 1500;
  f.hline("LineTotal", 30, 0, kWide);
  // The seven totals under the quantity column of their movement.
  const std::pair<const char*, int> totals[] = {{"OpVal", 4},  {"PurchVal", 6}, {"PRVal", 8}, {"SalVal", 10},
                                                {"SRVal", 12}, {"TRNVal", 17},  {"TROVal", 19}};
  for (const auto& [label, col] : totals) {
    const ReportColumn& c = cols[size_t(col)];
    // Each box is 1120 wide, as much as a quantity and bonus pair, and begins 300 left of its
    // column. OpVal runs from 3650 to 4770, where PurchVal starts, so neighbouring pairs meet
    // without overlapping.
    f.label(label, {c.x - 300, 80, c.width + 560, 240}, QString()).right().bold();
  }
  AddColumnSum(f, "SumNSaleValue", cols[15], "NSaleVal", 80);
  summary(f, 360);
  return r;
}

report::Layout rptUnitWiseB() {
  report::Layout r = statementLayout("rptUnitWiseB", "Report of Company Groups", false, "Purchase");
  const std::vector<ReportColumn> cols = statementColumns(false);
  auto& f = r.reportFooter();
  f.height = 1500;
  f.hline("LineTotal", 30, 0, kWide);
  f.label("LabelTotals", {0, 80, 1500, 240}, "Totals:").bold();
  // The query's columns 6 to 24 (OpQty .. ClVal) under their places.
  const char* fields[] = {"OpQty", "OpBon", "Pur",  "PurB",   "PRet",   "PRetB",  "Sale",   "SaleB",  "SRet", "SRetB",
                          "NSale", "NSaleVal", "NetB", "TranNQ", "TranNB", "TranOQ", "TranOB", "ClQty", "ClVal"};
  // The fields run in step with columns 4 to 22: i = 11 puts NSaleVal under column 15 and i = 18
  // puts ClVal under column 22. The hidden column 23 gets no total.
  for (int i = 0; i < 19; ++i) {
    const ReportColumn& c = cols[size_t(4 + i)];
    f.sum(QString("Total%1").arg(i + 1), {c.x, 80, c.width, 240}, fields[i])
        .right()
        .bold()
        .fmt(c.format[0] == '#' ? "#,##0.00" : "0");
  }
  summary(f, 360);
  return r;
}

report::Layout rptUnitWiseGr() {
  report::Layout r("rptUnitWiseGr");
  r.caption = "Report of Company Groups";
  frame(r, "UNIT WISE SALE STATEMENT", kWide, true);
  // Captions and the General columns the detail shows, in page order.
  struct Col {
    const char* box;
    const char* field;
    const char* heading;
    int width;
    const char* format;
  };
  // The place in this list counts, not the number in a box name: spans() and the totals below
  // refer to it by index, such as 14 for S1 and 21 for V1. A column inserted before them shifts
  // those indices.
  static constexpr Col cols[] = {
      {"text1", "A2", "Code", 800, ""},       {"text3", "C2", "Product Name", 1900, ""},
      {"text4", "U1", "T.P.", 650, "0.00"},   {"text5", "A1", "Qty", kQ, "0"},
      {"text22", "B1", "Bon", kQ, "0"},       {"text6", "C1", "Qty", kQ, "0"},
      {"text7", "H1", "Bon", kQ, "0"},        {"text8", "J1", "Qty", kQ, "0"},
      {"text9", "K1", "Bon", kQ, "0"},        {"text10", "L1", "Qty", kQ, "0"},
      {"text11", "M1", "Bon", kQ, "0"},       {"text12", "N1", "Qty", kQ, "0"},
      {"text13", "O1", "Bon", kQ, "0"},       {"text14", "Q1", "Qty", kQ, "0"},
      {"text19", "S1", "Value", kV, "#,##0"}, {"text15", "R1", "Bon", kQ, "0"},
      {"text18", "H2", "Qty", kQ, "0"},       {"text21", "J2", "Bon", kQ, "0"},
      {"text23", "K2", "Qty", kQ, "0"},       {"text24", "L2", "Bon", kQ, "0"},
      {"text16", "P1", "Qty", kQ, "0"},       {"text17", "V1", "Value", kV + 200, "#,##0.00"},
      {"text20", "T1", "Bonus", kQ + 100, "0"}};
  std::vector<ReportColumn> placed;
  int x = 0;
  auto& ph = r.pageHeader();
  auto& d = r.detail();
  d.height = 260;
  for (const Col& c : cols) {
    // Added first, so that size() already counts this column and the headings begin at Head1.
    placed.push_back({c.heading, x, c.width, c.format});
    auto& h = ph.label(QString("Head%1").arg(placed.size()), {x, 760, c.width, 240}, QString::fromUtf8(c.heading))
                  .bold();
    auto& t = d.text(c.box, {x, 0, c.width, 240}, c.field);
    if (*c.format) {
      h.right();
      t.right().fmt(c.format);
    }
    x += c.width;
  }
  // After the loop x is the right edge of the last column, so this rule and the lines of the
  // totals, which capture x by reference, are as wide as the table.
  ph.hline("HeadRule", 1020, 0, x);
  ph.height = 1060;
  spans(r, placed,
        {{"Opening", 3, 4}, {"Purchase", 5, 6}, {"Pur.Ret", 7, 8}, {"Sale", 9, 10}, {"S.Ret", 11, 12},
         {"Net Sale", 13, 15}, {"Trn N", 16, 17}, {"Trn Out", 18, 19}, {"Closing", 20, 21}},
        520);

  report::Group& g = r.addGroup();  // one per parent row: a group
  g.header.height = 300;
  g.header.label("Label20", {0, 30, 800, 240}, "Group:").bold();
  g.header.text("Text2", {800, 30, 2000, 240}, "B2").bold();
  // One footer for both levels; `prefix` keeps their names apart, as in GroupS1 and ReportS1.
  auto totals = [&](report::Section& s, const char* prefix) {
    s.height = 320;
    s.hline(QString("%1Line").arg(prefix), 20, 0, x);
    s.label(QString("%1Count").arg(prefix), {0, 50, 800, 240}, "Count:").bold();
    s.count(QString("%1Rows").arg(prefix), {800, 50, 800, 240}, "A2").bold().fmt("0");
    // Widened to the left only, to give a sum more room: the S1 column runs from 9510 to 10330 and
    // its total from 9110 to 10330, so the right edges agree.
    s.sum(QString("%1S1").arg(prefix), {placed[14].x - 400, 50, placed[14].width + 400, 240}, "S1")
        .right()
        .bold()
        .fmt("#,##0.00");
    s.sum(QString("%1V1").arg(prefix), {placed[21].x - 400, 50, placed[21].width + 400, 240}, "V1")
        .right()
        .bold()
        .fmt("#,##0.00");
  };
  totals(g.footer, "Group");
  totals(r.reportFooter(), "Report");
  return r;
}

report::Layout Groupsale() {
  report::Layout r("Groupsale");
  r.caption = "Group Sale";
  auto& h = r.reportHeader();
  h.height = 1550;
  AddCompanyHeader(h);
  h.label("Label1", {0, 1180, kNarrow, 320}, "UNIT WISE SALE REPORT").size(12).bold().center();
  auto& ph = r.pageHeader();
  ph.height = 780;
  ph.label("Label13", {0, 0, 6000, 240}, QString()).bold();
  ph.label("Label14", {0, 250, 7500, 240}, QString()).bold();
  ph.label("Label15", {0, 500, 6000, 240}, QString()).bold();
  ph.pageNumber("LabelPage", {7900, 0, 2500, 240}, "Page No: %p").right();

  // The widths add up to 10400, which is kNarrow. `fields` below must stay in step with this
  // table.
  static constexpr ReportColumn cols[] = {{"Code", 0, 1000, ""},         {"Product Name", 1000, 3800, ""},
                                          {"Sale", 4800, 1000, "0"},      {"Sale Value", 5800, 1500, "0.00"},
                                          {"Closing", 7300, 1300, "0"},   {"Value", 8600, 1800, "0.00"}};
  const char* fields[] = {"Code", "Name", "NetSale", "Net", "Closing", "ClVal"};
  report::Group& g = r.addGroup();
  // The column headings sit in the group header, so they come again with each group; they end at
  // 560, within its 600.
  g.header.height = 600;
  g.header.label("Label20", {0, 30, 1000, 240}, " Group :").bold();
  g.header.text("Text7", {1000, 30, 1500, 240}, "Grp").bold();
  g.header.text("Text8", {2600, 30, 5000, 240}, "CompName");
  for (int i = 0; i < 6; ++i) {
    auto& l = g.header.label(QString("Head%1").arg(i + 1), {cols[i].x, 320, cols[i].width, 240},
                             QString::fromUtf8(cols[i].heading))
                  .bold();
    auto& t = r.detail().text(QString("Text%1").arg(i + 1), {cols[i].x, 0, cols[i].width, 240}, fields[i]);
    if (*cols[i].format) {
      l.right();
      t.right().fmt(cols[i].format);
    }
  }
  r.detail().height = 260;
  auto totals = [&](report::Section& s, const char* caption, const char* prefix) {
    s.height = 320;
    s.hline(QString("%1Line").arg(prefix), 20, 0, kNarrow);
    s.label(QString("%1Label").arg(prefix), {1000, 50, 3500, 240}, QString::fromUtf8(caption)).bold();
    s.sum(QString("%1Net").arg(prefix), {cols[3].x - 500, 50, cols[3].width + 500, 240}, "Net")
        .right()
        .bold()
        .fmt("0.00");
    s.sum(QString("%1ClVal").arg(prefix), {cols[5].x - 500, 50, cols[5].width + 500, 240}, "ClVal")
        .right()
        .bold()
        .fmt("0.00");
  };
  totals(g.footer, "Total Group Values Rs.", "Group");
  totals(r.reportFooter(), "Grand Totals", "Report");
  return r;
}
