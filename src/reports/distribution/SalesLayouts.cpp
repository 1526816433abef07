/*
 * Builds the printed layouts of the salesman, representative, debtor, recovery and company
 * reports; no data is read here. The helpers draw the shared frame: header() puts the company
 * block and title on top, headingLines() the empty labels of the page header, footer() the rule
 * above the totals. statement() joins them for the seven-column reports and debtorList() for the
 * two debtor lists, while the recovery, company sale and summary layouts are put together one by
 * one. Labels made with an empty text are filled later through their names, so a name is part of
 * the contract with the caller. Layouts are returned by value and hold positions, field names and
 * formats.
 */
#include "reports/distribution/SalesLayouts.h"

#include "core/ReportDisplay.h"
#include "documents/ReportColumns.h"

namespace {

// The right edge that the columns keep to. In personSale() the last column starts at 8700 and is
// 1700 wide, which ends exactly at 10400; in rptRecovery() 13850 + 1450 gives the 15300 of the
// wide page.
constexpr int kNarrow = 10400;  // portrait A4 inside the margins
constexpr int kWide = 15300;    // landscape

// Company header with the logo, the centred title under it.
report::Section& header(report::Layout& r, const char* title, int width, int height = 1550) {
  // The section belongs to the layout, so the returned reference is good only while `r` lives. The
  // title ends at 1180 + 320 = 1500, inside the default height of 1550. A caller that adds a line
  // at 1560 has to pass a greater height: 1560 + 240 needs at least 1800.
  auto& h = r.reportHeader();
  h.height = height;
  AddCompanyHeader(h);
  h.label("LabelTitle", {0, 1180, width, 320}, QString::fromUtf8(title)).size(12).bold().center();
  return h;
}

// Heading labels of the page header, one under another from y = 0, and the
// page number at the right of the first.
void headingLines(report::Layout& r, std::initializer_list<const char*> names, int width, const char* pages) {
  auto& ph = r.pageHeader();
  int y = 0;
  for (const char* n : names) {
    // The width stops short of the page number so that a long first line cannot run into it: on
    // the narrow page the labels end at 7800 and the number starts at 7900.
    ph.label(n, {0, y, width - 2600, 230}, QString()).bold();
    y += 230;
  }
  ph.pageNumber("LabelPage", {width - 2500, 0, 2500, 230}, pages).right();
}

// The rule lies at y = 20 and callers start their totals at 80, below it. Pass a greater height
// when more than one line of totals follows, as cmpDet() does.
report::Section& footer(report::Layout& r, int width, int height = 360) {
  auto& f = r.reportFooter();
  f.height = height;
  f.hline("LineTotal", 20, 0, width);
  return f;
}

// A statement of seven columns under its heading lines, with "TOTAL:",
// the number of rows (of `countField`) and the sum of the last column.
struct Statement {
  // `lines` does not own its names: the array behind it lives only as long as the braces it was
  // written in. A Statement is therefore passed straight to statement() and not kept for later.
  const char *name, *caption, *title;
  std::initializer_list<const char*> lines;
  const char *countField, *sumField;
};
// The span has a fixed extent of seven because the body uses `place` with seven entries and takes
// cols[6] as the amount; an array of another length does not compile.
report::Layout statement(const Statement& s, std::span<const ReportColumn, 7> cols) {
  report::Layout r(s.name);
  r.caption = s.caption;
  header(r, s.title, kNarrow);
  headingLines(r, s.lines, kNarrow, "Page: %p /%P");
  static constexpr int place[] = {0, 1, 2, 3, 4, 5, 6};
  // The columns move down with the number of heading lines, 230 for each plus a gap of 50: five
  // lines give 1200, the two lines of the cash report give 510.
  const int top = int(s.lines.size()) * 230 + 50;
  AddReportColumns(r, cols, place, top, top + 260);
  auto& f = footer(r, kNarrow);
  // The totals hang on the third column, so they shift with it. With cols[2].x = 1950 the label
  // covers 1950 to 3150 and the count starts at 3200.
  f.label("LabelTotal", {cols[2].x, 80, 1200, 240}, "TOTAL:").bold();
  f.count("FunctionCount", {cols[2].x + 1250, 80, 1000, 240}, s.countField).bold().fmt("0");
  AddColumnSum(f, "FunctionSum", cols[6], s.sumField);
  return r;
}

// The sale statements of a salesman or a representative.
report::Layout personSale(const char* name, const char* title, const char* valueField) {
  // The detail boxes take the query's columns by position, so this order has to follow Dat, InvNo,
  // CID, Cname, Name, Qty and the value. The fourth heading is blank because "Customer" stands
  // over both the id and the name.
  static constexpr ReportColumn cols[] = {{"Date", 0, 1100, "dd-MMM-yyyy"}, {"Inv #", 1100, 800, "0"},
                                          {"Customer", 1950, 600, ""},       {"", 2550, 2300, ""},
                                          {"Item Name", 4900, 2800, ""},     {"Quantity", 7700, 1000, "0"},
                                          {"Net Amount", 8700, 1700, "#,##0.00"}};
  return statement({name, "Saleman Sale", title, {"Label1", "Label13", "Label3", "Label4", "Label14"}, "InvNo",
                    valueField},
                   cols);
}

// The customers of the debtor lists, by position.
report::Layout debtorList(const char* name, std::span<const ReportColumn> cols, std::span<const int> place) {
  report::Layout r(name);
  r.caption = "Area Wise Debiters List";
  r.orientation = QPageLayout::Landscape;
  // The height of 1900 makes room for Label34 at 1560 to 1800. That label may grow, since the list
  // of selected areas can take more than one line.
  auto& h = header(r, "D E B I T E R ' S   L I S T ", kWide, 1900);
  h.label("LabelDate", {kWide - 5000, 1180, 5000, 240}, "Reporting Date: %D").right();
  h.label("Label34", {0, 1560, kWide, 240}, QString()).bold().grow();
  r.pageHeader().pageNumber("LabelPage", {kWide - 2500, 0, 2500, 230}, "Page: %p /%P").right();
  AddReportColumns(r, cols, place, 250, 510);
  return r;
}

}  // namespace

// The last argument matters only to the sum in the footer, which finds its field by name; the
// detail box gets the same value by position. It must match the column name of the query, NetVal
// here and Net for a representative.
report::Layout rptSalemanSale() { return personSale("rptSalemanSale", "SALESMAN REPORT", "NetVal"); }
report::Layout rptSaleRepSale() { return personSale("rptSaleRepSale", "SALE REPRESENTATIVE REPORT", "Net"); }

report::Layout rptSMCash() {
  static constexpr ReportColumn cols[] = {{"Date", 0, 1100, "dd-MMM-yyyy"}, {"Customer", 1150, 600, ""},
                                          {"", 1750, 2200, ""},              {"Area", 4000, 1500, ""},
                                          {"Details", 5550, 2300, ""},       {"User", 7900, 600, "0"},
                                          {"Amount", 8600, 1800, "#,##0.00"}};
  return statement({"rptSMCash", "Salesman Cash Details", "SALESMAN CASH DEPOSITE", {"Label3", "Label14"}, "CID", "Net"},
                   cols);
}

report::Layout rptAreaDebit() {
  static constexpr ReportColumn cols[] = {{"C.Code", 0, 900, "0"},        {"Name", 1000, 3600, ""},
                                          {"Address", 4700, 4600, ""},    {"Balance", 9400, 1600, "#,##0.00"},
                                          {"Recovery", 11200, 1800, ""}, {"Remarks", 13100, 2200, ""}};
  // Four places for six columns: Recovery and Remarks get their headings but no field, and so
  // print empty.
  static constexpr int place[] = {0, 1, 2, 3};
  report::Layout r = debtorList("rptAreaDebit", cols, place);
  auto& f = footer(r, kWide);
  f.label("LabelTotal", {1000, 80, 1600, 240}, "T O T A L :").bold();
  f.count("FunctionCount", {2700, 80, 800, 240}, "SNO").bold().fmt("0");
  f.label("LabelCustomers", {3550, 80, 1200, 240}, "Customers").bold();
  AddColumnSum(f, "FunctionSum", cols[3], "Balance");
  return r;
}

report::Layout rptAreaDebitGen() {
  static constexpr ReportColumn cols[] = {{"Code", 0, 800, "0"},           {"Name", 850, 3000, ""},
                                          {"Address", 3900, 3600, ""},     {"CurrInv", 7550, 1300, "#,##0.00"},
                                          {"Rec", 8900, 1300, "#,##0.00"}, {"Prev", 10250, 1300, "#,##0.00"},
                                          {"Balance", 11600, 1400, "#,##0.00"}, {"Remarks", 13100, 2200, ""}};
  // Seven places for eight columns, which leaves Remarks empty. The headings differ from the
  // fields: "Balance" shows TotB, and the sum below therefore asks for TotB.
  static constexpr int place[] = {0, 1, 2, 3, 4, 5, 6};
  report::Layout r = debtorList("rptAreaDebitGen", cols, place);
  auto& f = footer(r, kWide);
  f.label("LabelTotal", {850, 80, 1600, 240}, "T O T A L :").bold();
  f.count("FunctionCount", {2500, 80, 800, 240}, "CID").bold().fmt("0");
  f.label("LabelCustomers", {3350, 80, 1200, 240}, "Customers").bold();
  AddColumnSum(f, "FunctionRec", cols[4], "Rec");
  AddColumnSum(f, "FunctionTotB", cols[6], "TotB");
  return r;
}

report::Layout rptRecovery() {
  report::Layout r("rptRecovery");
  r.caption = "Recovery";
  r.orientation = QPageLayout::Landscape;
  auto& h = header(r, "DAILY RECOVERY SLIP", kWide, 1850);
  h.label("Label2", {0, 1560, 8000, 240}, QString()).bold();
  h.label("Label3", {kWide - 5000, 1560, 5000, 240}, QString()).bold().right();
  // Twelve columns but only nine fields below: Recovery, Return and Net Balance are headed and
  // stay blank in the detail.
  static constexpr ReportColumn cols[] = {
      {"SNo.", 0, 600, "0"},          {"Area", 650, 600, "0"},          {"CNo", 1300, 700, "0"},
      {"Name", 2050, 3000, ""},       {"Inv #", 5100, 800, "0"},        {"Curr.Amt.", 5950, 1200, "#,##0.00"},
      {"Rec", 7200, 1200, "#,##0.00"}, {"Prev.Bal", 8450, 1300, "#,##0.00"}, {"Total Bal.", 9800, 1300, "#,##0.00"},
      {"Recovery", 11150, 1300, ""},  {"Return", 12500, 1300, ""},      {"Net Balance", 13850, 1450, ""}};
  // These are bound by name, and entry i goes under cols[i], so a new field must be inserted at
  // the same index in both arrays. "Profit" serves as the area here: it is the group key, the
  // TextAID box and the column headed "Area".
  const char* fields[] = {"SNO", "Profit", "CID", "Name", "Invno", "BillTot", "Rec", "PrevB", "TotB"};
  report::Group& g = r.addGroup({"Profit"});
  g.header.height = 620;
  g.header.label("LabelArea", {0, 30, 900, 240}, "Area :").bold();
  g.header.text("TextAID", {950, 30, 700, 240}, "Profit").bold();
  g.header.text("TextArea", {1700, 30, 5000, 240}, "AreaName").bold();
  // The column headings are in the group header, not the page header, so they come with each area,
  // under its name. The header's 620 hold the area line at 30, the headings at 320 to 560 and the
  // rule at 590.
  for (size_t i = 0; i < std::size(cols); ++i) {
    auto& l = g.header.label(QString("Head%1").arg(i + 1), {cols[i].x, 320, cols[i].width, 240},
                             QString::fromUtf8(cols[i].heading))
                  .bold();
    // A format marks a column of numbers, which is set to the right. The test reads the first
    // character, so a column without a format needs "" and not a null pointer.
    if (*cols[i].format) l.right();
  }
  g.header.hline("HeadRule", 590, 0, kWide);
  r.detail().height = 260;
  // The bound is the number of fields, not of columns; running to twelve would read past the end
  // of `fields`.
  for (size_t i = 0; i < std::size(fields); ++i) {
    auto& t = r.detail().text(QString("Text%1").arg(i + 1), {cols[i].x, 0, cols[i].width, 240}, fields[i]);
    if (*cols[i].format) t.right().fmt(cols[i].format);
  }
  // Fills both the area footer and the report footer. The prefix keeps the control names apart, as
  // in AreaRec and ReportRec, and the 60 passed to the sums puts them level with the labels. Only
  // Rec, PrevB and TotB are totalled, under cols[6] to cols[8].
  auto totals = [&](report::Section& s, const char* prefix, bool area) {
    s.height = 340;
    s.hline(QString("%1Line").arg(prefix), 20, 0, kWide);
    if (area) {
      s.label("LabelTotalFor", {2050, 60, 1000, 240}, "Total for ").bold();
      s.text("TextTotalFor", {3050, 60, 2000, 240}, "AreaName").bold();
    } else {
      s.label("LabelGrand", {2050, 60, 2000, 240}, "Grand Total").bold();
    }
    AddColumnSum(s, QString("%1Rec").arg(prefix), cols[6], "Rec", 60);
    AddColumnSum(s, QString("%1PrevB").arg(prefix), cols[7], "PrevB", 60);
    AddColumnSum(s, QString("%1TotB").arg(prefix), cols[8], "TotB", 60);
  };
  totals(g.footer, "Area", true);
  totals(r.reportFooter(), "Report", false);
  return r;
}

report::Layout rptCompSale() {
  report::Layout r("rptCompSale");
  r.caption = "Company Sale";
  auto& h = header(r, "COMPANY WAISE SALE", kNarrow, 2000);
  h.label("Label2", {0, 1560, 6000, 240}, QString()).bold();
  h.label("Label4", {6100, 1560, 4300, 240}, QString()).bold().right();
  r.pageHeader().pageNumber("LabelPage", {kNarrow - 2500, 0, 2500, 230}, "Page #:  %p of %P").right();
  static constexpr ReportColumn cols[] = {{"Type", 0, 450, ""},          {"Date", 500, 1000, "dd-MM-yyyy"},
                                          {"Inv #", 1550, 700, "0"},     {"Code", 2300, 800, ""},
                                          {"Item Name", 3150, 2900, ""}, {"STP", 6100, 900, "#,##0.00"},
                                          {"Qty", 7050, 700, "0"},       {"Bon", 7800, 600, "0"},
                                          {"Net", 8450, 1950, "#,##0.00"}};
  // `fields`, `cols` and `names` run in parallel, nine entries each, and the detail loop is
  // bounded by `cols` alone. A column added there needs an entry in the other two.
  const char* fields[] = {"SaleType", "Dat", "InvNo", "Code", "Name", "STP", "Qty", "Bon", "NET"};
  report::Group& g = r.addGroup({"CID"});
  g.header.height = 620;
  g.header.label("LabelCustomer", {0, 30, 1000, 240}, "Customer:").bold();
  g.header.text("txtCID", {1050, 30, 700, 240}, "CID").bold();
  g.header.text("txtCName", {1800, 30, 3500, 240}, "CName").bold();
  g.header.text("txtAdd", {5400, 30, 5000, 240}, "Address");
  for (size_t i = 0; i < std::size(cols); ++i) {
    auto& l = g.header.label(QString("Head%1").arg(i + 1), {cols[i].x, 320, cols[i].width, 240},
                             QString::fromUtf8(cols[i].heading))
                  .bold();
    // The date, column 1, has a format too but is kept at the left like text; the detail loop
    // makes the same exception so that heading and values line up.
    if (*cols[i].format && i != 1) l.right();
  }
  g.header.hline("HeadRule", 590, 0, kNarrow);
  r.detail().height = 260;
  const char* names[] = {"Text1", "Text2", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10", "Text11"};
  for (size_t i = 0; i < std::size(cols); ++i) {
    auto& t = r.detail().text(names[i], {cols[i].x, 0, cols[i].width, 240}, fields[i]);
    if (*cols[i].format) t.fmt(cols[i].format);
    if (*cols[i].format && i != 1) t.right();
  }
  // Totals are given for each customer in the group footer; this layout has no grand total.
  g.footer.height = 340;
  g.footer.hline("GroupLine", 20, 0, kNarrow);
  g.footer.label("LabelTotal", {3150, 60, 900, 240}, "TOTAL:").bold();
  g.footer.count("FunctionCount", {4100, 60, 800, 240}, "InvNo").bold().fmt("0");
  AddColumnSum(g.footer, "Function2", cols[8], "NET", 60);
  return r;
}

report::Layout cmpDet() {
  report::Layout r("cmpDet");
  r.caption = "Summary Report";
  r.orientation = QPageLayout::Landscape;
  auto& h = header(r, "Company wise Summary :", kWide, 1850);
  h.label("Label21", {0, 1560, 8000, 240}, QString()).bold();
  r.pageHeader().pageNumber("LabelPage", {kWide - 2500, 0, 2500, 230}, "Page: %p /%P").right();
  // The profit box stands under "Profit", the closing box under "Closing":
  // the detail boxes in control order take SNO .. closing.
  static constexpr ReportColumn cols[] = {{"C.No", 0, 700, "0"},
                                          {"Comapny Name", 750, 3700, ""},
                                          {"Purchase", 4500, 1650, "#,##0.00"},
                                          {"Return", 6200, 1550, "#,##0.00"},
                                          {"Net Purch", 7800, 1650, "#,##0.00"},
                                          {"Net. Sale", 9500, 1650, "#,##0.00"},
                                          {"Closing", 11200, 1950, "#,##0"},
                                          {"Profit", 13200, 1600, "#,##0"}};
  // Entries 6 and 7 are swapped: the seventh box, profit, goes to cols[7] at 13200, and the
  // eighth, closing, to cols[6] at 11200.
  static constexpr int place[] = {0, 1, 2, 3, 4, 5, 7, 6};
  AddReportColumns(r, cols, place, 250, 510);
  // The footer must hold the summary box below the totals, which ends at 450 + 1150 = 1600.
  auto& f = footer(r, kWide, 1900);
  f.label("LabelTotals", {750, 80, 1500, 240}, "Totals:").bold();
  AddColumnSum(f, "SumPrch", cols[2], "prch");
  AddColumnSum(f, "SumPR", cols[3], "PR");
  AddColumnSum(f, "SumNP", cols[4], "NP");
  AddColumnSum(f, "SumNS", cols[5], "NS");
  // The last two sums are given the whole-number format of their columns in this table. Gross
  // Profit below sums the same profit field but shows two decimals.
  AddColumnSum(f, "SumClosing", cols[6], "closing").fmt("#,##0");
  AddColumnSum(f, "SumProfit", cols[7], "profit").fmt("#,##0");
  f.box("SummaryBox", {9800, 450, 5500, 1150});
  f.label("LabelSummary", {9900, 490, 2000, 240}, "Summary:").bold().underline();
  f.label("LabelGross", {10000, 780, 2200, 240}, "Gross Profit:");
  f.sum("SumGross", {12300, 780, 2800, 240}, "profit").right().fmt("#,##0.00");
  f.label("LabelExp", {10000, 1020, 2200, 240}, "Expences:");
  // Label2 and Label3 print 0.00 unless the caller sets them. The layout does not work out the net
  // profit itself, so both must be supplied together to agree.
  f.label("Label2", {12300, 1020, 2800, 240}, "0.00").right();
  f.label("LabelNet", {10000, 1260, 2200, 240}, "Net Profit:").bold();
  f.label("Label3", {12300, 1260, 2800, 240}, "0.00").right().bold();
  return r;
}
