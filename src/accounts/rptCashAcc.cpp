/*
 * Builds the layout of a customer money list with a row per record and sums of Paid and Rec at the
 * end. The table cols places headings, detail boxes and sums alike, so a column moved there moves
 * in all three.
 */
#include "accounts/rptCashAcc.h"

#include "core/ReportDisplay.h"

report::Layout rptCashAcc() {
  report::Layout r("rptCashAcc");
  r.caption = "Cash Account";
  auto& h = r.reportHeader();
  h.name = "Section4";
  h.height = 1900;
  AddCompanyHeader(h);
  h.label("Label3", {0, 1180, 10400, 320}, "CASH ACCOUNT").size(12).bold().center();
  h.label("Label1", {0, 1560, 6400, 240}, QString()).bold();
  h.label("Label2", {6500, 1560, 3900, 240}, "Reporting Date :    %D").right();

  struct Col {
    const char* heading;
    int left, width;
    bool number;
  };
  // Each column starts where the one before it ends, and the last ends at 8900 + 1500 = 10400, the
  // length of the rules.
  constexpr Col cols[] = {{"Code", 0, 700, false},       {"Customer Name", 700, 3300, false},
                          {"Details", 4000, 2300, false}, {"Paid", 6300, 1300, true},
                          {"Received", 7600, 1300, true}, {"Balance", 8900, 1500, true}};
  auto& ph = r.pageHeader();
  ph.name = "Section2";
  ph.height = 320;
  // Numbering from 10 keeps the headings, Label10 to Label15, clear of Label1 to Label4.
  int n = 0;
  for (const Col& c : cols) {
    auto& l = ph.label(QString("Label%1").arg(10 + n++), {c.left, 20, c.width - 60, 260}, c.heading).bold();
    if (c.number) l.right();
  }
  ph.hline("Line1", 300, 0, 10400);

  auto& d = r.detail();
  d.name = "Section1";
  d.height = 260;
  // In the order of the query's columns: id, name, Paid, Rec, balance,
  // details.
  const auto box = [&](const char* name, const Col& c) {
    auto& t = d.text(name, {c.left, 0, c.width - 60, 240});
    if (c.number) t.right().fmt("0.00");
  };
  box("Text1", cols[0]);
  box("Text2", cols[1]);
  box("Text3", cols[3]);
  box("Text4", cols[4]);
  box("Text5", cols[5]);
  // Sixth field of the query, printed third, between the name and Paid.
  box("Text6", cols[2]);

  auto& f = r.reportFooter();
  f.name = "Section5";
  f.height = 420;
  f.hline("Line2", 40, 0, 10400);
  f.label("Label4", {0, 100, 1500, 260}, "TOTAL").bold();
  f.sum("Function1", {cols[3].left, 100, cols[3].width - 60, 260}, "Paid").right().bold().fmt("0.00");
  f.sum("Function2", {cols[4].left, 100, cols[4].width - 60, 260}, "Rec").right().bold().fmt("0.00");
  return r;
}
