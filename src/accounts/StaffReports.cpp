#include "accounts/StaffReports.h"

#include "core/ReportDisplay.h"

namespace {

struct Col {
  const char* heading;
  int left, width;
  bool number;
};

// Column captions over the page and the detail boxes under them, in query
// order.
template <std::size_t N>
void columns(report::Layout& r, const Col (&cols)[N], int firstLabel) {
  auto& ph = r.pageHeader();
  ph.name = "PageHeader";
  ph.height = 320;
  auto& d = r.detail();
  d.name = "Detail";
  d.height = 260;
  int n = 0;
  for (const Col& c : cols) {
    auto& l = ph.label(QString("Label%1").arg(firstLabel + n), {c.left, 20, c.width - 60, 260}, c.heading).bold();
    auto& t = d.text(QString("Text%1").arg(n + 1), {c.left, 0, c.width - 60, 240});
    if (c.number) {
      l.right();
      t.right().fmt("0.00");
    }
    ++n;
  }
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
  f.label(label, {0, 100, 3000, 260}, text).bold();
  return f;
}

}  // namespace

report::Layout rptEmp() {
  report::Layout r("rptEmp");
  r.caption = "Employee Report";
  header(r, 1900, "Employee List", "Label7", "Reporting Date : %D");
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
  const auto field = [&](int n, int top, const char* caption) -> report::Control& {
    h.label(QString("Label%1").arg(n + 30), {0, top, 1400, 240}, caption).bold();
    return h.label(QString("Label%1").arg(n), {1400, top, 8000, 240}, QString());
  };
  field(5, 1860, "Name:");
  field(6, 2110, "F. Name:");
  field(7, 2360, "DOA:");
  field(8, 2610, "Address:").grow();

  // One band per employee's structure row: the credits, then the deductions.
  auto& d = r.detail();
  d.name = "Detail";
  d.height = 2300;
  d.label("Label20", {0, 0, 4000, 260}, "Monthly Pay").bold().underline();
  const char* lines[] = {"Basic Pay", "Adj. Previous Credit", "Adj. other", nullptr,
                         "Advance",   "Over Payments",        "Other"};
  int top = 300, box = 0;
  for (const char* caption : lines) {
    if (!caption) {
      d.label("Label21", {0, top, 4000, 260}, "Deductions:").bold().underline();
    } else {
      d.label(QString("Label%1").arg(22 + box), {300, top, 3700, 260}, caption);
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
  constexpr Col cols[] = {{"SNO", 0, 700, false},       {"Month", 700, 1300, false},  {"Date", 2000, 1300, false},
                          {"Credit", 3300, 1600, true}, {"Debit", 4900, 1600, true},  {"Balance", 6500, 1700, true},
                          {"User", 8200, 800, false}};
  columns(r, cols, 10);
  auto& f = footer(r, 9000, "Label3", "Total:");
  f.sum("Function1", {cols[3].left, 100, cols[3].width - 60, 260}, "Credit").right().bold().fmt("0.00");
  f.sum("Function2", {cols[4].left, 100, cols[4].width - 60, 260}, "Debit").right().bold().fmt("0.00");
  return r;
}
