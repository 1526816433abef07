/*
 * Lays out five printed reports: the employee list, the pay slip, the advances, the salary sheet
 * and the salary slip. The two plain lists come from the shared header, columns and footer
 * helpers, while the other three place more of their controls themselves. Detail boxes name no
 * column; they are numbered Text1, Text2 and on in the order of the query's columns, so a changed
 * SELECT list needs the same change here. Footer totals name their column instead.
 */
#include "accounts/StaffReports.h"

#include <map>
#include <utility>

#include "core/ReportDisplay.h"


namespace {

// One column of a plain list. `number` marks an amount, which is set to the right with two
// decimals, its caption to the right as well.
struct Col {
  const char* heading;
  int left, width;
  bool number;
};

// Column captions over the page and the detail boxes under them, in query
// order.
// The page header that carries the column captions and the detail band of
// one line under it.
std::pair<report::Section&, report::Section&> columnBands(report::Layout& r) {
  // The pair returned holds references into `r`, so callers add to the layout itself and must not
  // use the bands after it is gone.
  auto& ph = r.pageHeader();
  ph.name = "PageHeader";
  ph.height = 320;
  auto& d = r.detail();
  d.name = "Detail";
  d.height = 260;
  return {ph, d};
}

// Takes the array by reference so that its length is known and the last column can be found
// without passing a count.
template <std::size_t N>
void columns(report::Layout& r, const Col (&cols)[N], int firstLabel) {
  auto [ph, d] = columnBands(r);
  int n = 0;
  for (const Col& c : cols) {
    // Caption and box are 60 narrower than their column, which keeps neighbours apart: in rptEmp
    // the name starts at 700 with width 2600 and ends at 3240, before the father's name at 3300.
    auto& l = ph.label(QString("Label%1").arg(firstLabel + n), {c.left, 20, c.width - 60, 260}, c.heading).bold();
    // Box numbers start at 1 whatever `firstLabel` is, because they follow the query's columns and
    // not the captions.
    auto& t = d.text(QString("Text%1").arg(n + 1), {c.left, 0, c.width - 60, 240});
    if (c.number) {
      l.right();
      t.right().fmt("0.00");
    }
    ++n;
  }
  // The right edge of the last entry, so the columns have to be listed from left to right. In
  // rptAdv this is 8200 + 800 = 9000, the width its footer rule is given.
  const int right = cols[N - 1].left + cols[N - 1].width;
  ph.hline("Line1", 300, 0, right);
}

// The company header, the title, a caption at the left (none when null)
// and the date at the right.
report::Section& header(report::Layout& r, int height, const char* title, const char* caption, const char* date) {
  auto& h = r.reportHeader();
  h.name = "ReportHeader";
  h.height = height;
  AddCompanyHeader(h);
  h.label("Label1", {0, 1180, 10400, 320}, title).size(12).bold().center();
  // `caption` is the name of the label, not its text, which is left empty here; `title` and `date`
  // are texts.
  if (caption) h.label(caption, {0, 1560, 6400, 240}, QString()).bold();
  h.label("Label2", {6500, 1560, 3900, 240}, date).right();
  return h;
}

// A rule and the caption of the totals.
report::Section& footer(report::Layout& r, int width, const char* label, const char* text) {
  auto& f = r.reportFooter();
  f.name = "ReportFooter";
  f.height = 420;
  f.hline("Line2", 40, 0, width);
  // `label` names the control and `text` is what it prints. The band goes back to the caller,
  // which adds its totals beside this caption.
  f.label(label, {0, 100, 3000, 260}, text).bold();
  return f;
}

}  // namespace

report::Layout rptEmp() {
  report::Layout r("rptEmp");
  r.caption = "Employee Report";
  header(r, 1900, "Employee List", "Label7", "Reporting Date : %D");
  // In the column order of staff::EmpReportQuery.
  constexpr Col cols[] = {{"ID", 0, 700, false},       {"Name", 700, 2600, false},
                          {"F.Name", 3300, 2400, false}, {"Desg", 5700, 1600, false},
                          {"Ph No.", 7300, 1700, false}, {"Hiring Date", 9000, 1400, false}};
  columns(r, cols, 10);
  footer(r, 10400, "Label3", "Total Records:").count("Function1", {3000, 100, 1200, 260}, "EID").bold();
  return r;
}

report::Layout rptEmpSal() {
  report::Layout r("rptEmpSal");
  r.caption = "Employee Pay Slip";
  auto& h = header(r, 2900, "Monthly Salary Details", nullptr, "Date: %D");
  // Adds a caption and an empty value label beside it, the caption numbered 30 higher: field(5,
  // ...) makes Label35 with "Name:" and Label5 for the name itself.
  const auto field = [&](int n, int top, const char* caption) -> report::Control& {
    h.label(QString("Label%1").arg(n + 30), {0, top, 1400, 240}, caption).bold();
    return h.label(QString("Label%1").arg(n), {1400, top, 8000, 240}, QString());
  };
  field(5, 1860, "Name:");
  field(6, 2110, "F. Name:");
  field(7, 2360, "DOA:");
  // The one field that may grow; it stands last, so no other field lies below it.
  field(8, 2610, "Address:").grow();

  // One band per employee's structure row: the credits, then the deductions.
  auto& d = r.detail();
  d.name = "Detail";
  d.height = 2300;
  d.label("Label20", {0, 0, 4000, 260}, "Monthly Pay").bold().underline();
  // The null marks the "Deductions:" heading. It takes up a line but no box number, so the six
  // captions stay in step with the six columns of staff::PaySlipQuery, and "Advance" gets Text4,
  // its DAdv.
  const char* lines[] = {"Basic Pay", "Adj. Previous Credit", "Adj. other", nullptr,
                         "Advance",   "Over Payments",        "Other"};
  int top = 300, box = 0;
  for (const char* caption : lines) {
    if (!caption) {
      d.label("Label21", {0, top, 4000, 260}, "Deductions:").bold().underline();
    } else {
      d.label(QString("Label%1").arg(22 + box), {300, top, 3700, 260}, caption);
      // `box` goes up here, after the caption has used it, so Label22 pairs with Text1 and Label27
      // with Text6.
      d.text(QString("Text%1").arg(++box), {4000, top, 2000, 260}).right().fmt("0.00");
    }
    top += 300;
  }
  auto& f = footer(r, 6000, "Label19", "Net Amount Payable:");
  f.label("Label17", {4000, 100, 2000, 260}, "0.00").bold().right();
  return r;
}

report::Layout rptAdv() {
  report::Layout r("rptAdv");
  r.caption = "Report of Advance";
  header(r, 1900, "Advance Payments", "Label15", "Reporting Date :    %D");
  // In the column order of staff::AdvanceRowsQuery, whose amounts are the fourth to sixth columns.
  constexpr Col cols[] = {{"SNO", 0, 700, false},       {"Month", 700, 1300, false},  {"Date", 2000, 1300, false},
                          {"Credit", 3300, 1600, true}, {"Debit", 4900, 1600, true},  {"Balance", 6500, 1700, true},
                          {"User", 8200, 800, false}};
  columns(r, cols, 10);
  auto& f = footer(r, 9000, "Label3", "Total:");
  // Placed by index under its own column, so a column inserted before Credit or Debit means
  // changing the 3 and the 4 as well.
  f.sum("Function1", {cols[3].left, 100, cols[3].width - 60, 260}, "Credit").right().bold().fmt("0.00");
  f.sum("Function2", {cols[4].left, 100, cols[4].width - 60, 260}, "Debit").right().bold().fmt("0.00");
  return r;
}

report::Layout rptSalary() {
  report::Layout r("rptSalary");
  r.caption = "Salary Report";
  r.orientation = QPageLayout::Landscape;
  // The sum of the column widths below: 500 + 1900 + 900 = 3300 for the first three and 13 x 930 =
  // 12090 for the rest. A changed width has to be made up elsewhere or here.
  constexpr int kWidth = 15390;
  auto& h = r.reportHeader();
  h.name = "ReportHeader";
  h.height = 1900;
  AddCompanyHeader(h);
  h.label("Label1", {0, 1180, kWidth, 320}, "S ALARY SHEET").size(12).bold().center();
  h.label("Label2", {0, 1560, 10000, 240}, QString()).bold();
  h.label("Label3", {10200, 1560, kWidth - 10200, 240}, "Reporting Date : %D").right();

  // The captions from left to right, each with the query column shown
  // under it and whether the footer sums it.
  struct Col {
    // Within this function this Col hides the one at the top. It names the query column because
    // the page order differs from the query's.
    const char* heading;
    const char* column;
    int width;
    bool summed;
  };
  constexpr Col cols[] = {{"EID", "EID", 500, false},         {"Name", "Name", 1900, false},
                          {"Month", "Mont", 900, false},      {"Gr. Pay", "GPay", 930, true},
                          {"Days", "Dys", 930, false},        {"Pay", "Pay", 930, true},
                          {"P.Crd", "PrevC", 930, true},      {"Other", "Pother", 930, true},
                          {"Sec. Adv", "Dsec", 930, true},    {"D.Adv", "DAdv", 930, true},
                          {"D.O.Pay", "DOP", 930, true},      {"D.Other", "Dother", 930, true},
                          {"Total", "Total", 930, true},      {"Previous", "PrevT", 930, true},
                          {"Paid", "Paid", 930, true},        {"Balance", "Bal", 930, true}};
  // The detail boxes go in the order of the query's columns.
  constexpr const char* queryOrder[] = {"EID",   "Name", "Pay",  "PrevC", "Pother", "Dsec", "DAdv", "DOP",
                                        "Dother", "Total", "Dys", "GPay", "PrevT",  "Paid", "Bal",  "Mont"};
  auto [ph, d] = columnBands(r);
  auto& f = footer(r, kWidth, "Label4", "Total");
  // Remembers where each query column belongs on the page. The captions are laid out in page order
  // first, then the boxes in query order look up their place here.
  std::map<QString, QRect> place;
  int left = 0, n = 0;
  for (const Col& c : cols) {
    // The first three columns (EID, Name, Month) end at 3300, so from there on a column is a
    // number. Widening one of them moves this limit, here and in the box loop below.
    const bool number = left >= 3300;
    auto& l = ph.label(QString("Label%1").arg(10 + n), {left, 20, c.width - 40, 260}, c.heading).bold();
    if (number) l.right();
    place[c.column] = {left, 0, c.width - 40, 240};
    // Days is the one number column without a total.
    if (c.summed)
      f.sum(QString("Function%1").arg(n + 1), {left, 100, c.width - 40, 260}, c.column).right().bold().fmt("0");
    left += c.width;
    ++n;
  }
  ph.hline("Line1", 300, 0, kWidth);
  n = 0;
  for (const char* column : queryOrder) {
    // Pay is the third query column but the sixth on the page, so Text3 lands at 3300 + 2 x 930 =
    // 5160. A name missing from `cols` would get an empty rectangle, as the map's [] adds one.
    auto& t = d.text(QString("Text%1").arg(++n), place[column]);
    if (place[column].left() >= 3300) t.right().fmt("0");
  }
  return r;
}

report::Layout rptEmpSSlip() {
  report::Layout r("rptEmpSSlip");
  r.caption = "Salary Slip";
  auto& h = r.reportHeader();
  h.name = "ReportHeader";
  h.height = 1900;
  AddCompanyHeader(h);
  h.picture("image2", {8800, 0, 1500, 1800});
  h.label("Label2", {0, 1180, 8600, 320}, "Salary Slip ").size(12).bold().center();
  h.label("Label3", {0, 1560, 5400, 240}, "Reporting Date :    %D");
  h.label("Label1", {5600, 1560, 3000, 240}, QString()).bold();

  // The 26 boxes in the query's order, each under its caption; the
  // second father's name shows as the category.
  auto& d = r.detail();
  d.name = "Detail";
  // Goes with the address box below, which may grow and has further rows under it.
  d.growPushesDown = true;
  struct Line {
    const char* caption;  // null: a box without a caption of its own
    int column;           // 0 left, 1 right
  };
  constexpr Line basic[] = {{"ID:", 0},       {"Name:", 0},    {"Father Name:", 0}, {"Gender:", 0},
                            {"CNIC No.", 0},  {"Address:", 0}, {"D.O.B.", 1},       {"D.O.A.", 1},
                            {"BPS:", 1},      {"Category:", 1}, {"Designation:", 1}, {"Contact #", 1}};
  constexpr const char* salary[] = {"Month:", "Gross Pay:", "Working Days:", "Pay:", "Previous Credit:",
                                    "Previous Other:", "Previous Balance:", "Deduction in Advance:",
                                    "Ded. in Over Payments:", "Other", "Security:", "Total:", "Paid:", "Balance:"};
  int label = 10, box = 0;
  d.label("Label5", {0, 0, 10300, 280}, "Basin Information").size(10).bold().underline();
  // The next free height of each half of the page, so the order of `basic` sets the box numbers
  // while `column` picks the side.
  int rows[2] = {340, 340};
  for (const Line& l : basic) {
    const int x = l.column * 5200, y = rows[l.column];
    d.label(QString("Label%1").arg(label++), {x, y, 1500, 240}, l.caption).bold();
    auto& t = d.text(QString("Text%1").arg(++box), {x + 1500, y, 3600, 240});
    if (QLatin1String(l.caption) == QLatin1String("Address:")) t.grow();
    // Matches both dates, "D.O.B." and "D.O.A.", and no other caption, so a reworded caption would
    // lose its date format.
    if (QLatin1String(l.caption).startsWith(QLatin1String("D.O."))) t.fmt("dd/mm/yyyy");
    rows[l.column] += 280;
  }
  // Continues below the longer half. With six lines on each side both end at 340 + 6 x 280 = 2020,
  // and the heading comes at 2220.
  int y = std::max(rows[0], rows[1]) + 200;
  d.label("Label6", {0, y, 10300, 280}, "Salary Information").size(10).bold().underline();
  y += 340;
  int n = 0;
  for (const char* caption : salary) {
    // Fills row by row, even entries left and odd ones right: "Pay:" is entry 3, so it stands on
    // the right of the second row.
    const int col = n % 2, at = y + (n / 2) * 280;
    d.label(QString("Label%1").arg(label++), {col * 5200, at, 2300, 240}, caption).bold();
    ++n;
  }
  // The query gives the gross pay before the month; every other box sits
  // beside the caption of its own place.
  for (int k = 0; k < 14; ++k) {
    // Swaps the first two: box Text13 (k = 0, gross pay) goes to place 1 and Text14 (k = 1, month)
    // to place 0. From k = 2 on, box and caption share the same place.
    const int place = k < 2 ? 1 - k : k, col = place % 2, at = y + (place / 2) * 280;
    auto& t = d.text(QString("Text%1").arg(++box), {col * 5200 + 2300, at, 2700, 240}).right();
    // The box with k = 1 holds the month's text, so it gets no number format.
    if (k != 1) t.fmt("0");
  }
  // Fourteen boxes in two columns make seven rows; another caption in `salary` changes this 7 and
  // the 14 of the loop above.
  y += 7 * 280 + 200;
  d.label("Label7", {0, y, 10300, 280}, "Totaling").size(10).bold().underline();
  y += 340;
  constexpr std::pair<const char*, const char*> sums[] = {
      {"Previous Credit:", "LbPrc"}, {"Previous Other:", "LbPOth"}, {"Deduction in Advance:", "LbDAd"},
      {"Ded. in Over Payments:", "LbDOP"}, {"Other", "LbOth"}, {"Security:", "LbSec"}};
  n = 0;
  for (const auto& [caption, name] : sums) {
    const int col = n % 2, at = y + (n / 2) * 280;
    d.label(QString("Label%1").arg(label++), {col * 5200, at, 2300, 240}, caption).bold();
    // Labels with names of their own instead of numbered boxes, since the sums over all his months
    // are not among the query's 26 columns.
    d.label(name, {col * 5200 + 2300, at, 2700, 240}, "0").right();
    ++n;
  }
  // Three rows of sums and a margin: 5060 + 840 + 100 = 6000 with the present entries.
  d.height = y + 3 * 280 + 100;
  return r;
}
