/*
 * Builds the supplier account report and opens it in a preview. The layout is made with
 * placeholder captions, which the statement function taking a StatementText then fills by label
 * name before it hands over the ledger rows. The shorter one words those captions itself from the
 * supplier's last balance and passes two invalid dates, which leave the period open. Label names
 * and the order of the detail boxes are therefore shared knowledge: renaming or reordering them
 * here affects what is printed where.
 */
#include "documents/PartyDetail.h"

#include <QSqlQuery>

#include "platform/db/database.h"
#include "core/ReportDisplay.h"
#include "core/Rounding.h"
#include "documents/Statements.h"
#include "platform/numbers.h"

report::Layout PartyDetail() {
  report::Layout r("PartyDetail");
  r.caption = "Party Accounts Details";
  r.documentName = "Supplier Ledger";
  auto& h = r.reportHeader();
  h.name = "Section4";
  h.height = 2200;
  AddCompanyHeader(h);
  // The title, the supplier and the period on the left, the reporting date
  // and the opening balance on the right, as the customer statement has them.
  h.label("Label1", {0, 1180, 10400, 320}, "SUPPLIER ACCOUNT").size(12).bold().center();
  h.label("Label11", {0, 1560, 6400, 260}, QString()).bold();
  h.label("Label2", {5400, 1560, 5000, 260}, "Reporting Date :    %D").right();
  h.label("Label15", {0, 1860, 6400, 260}, QString());
  h.label("Label6", {6500, 1860, 3900, 260}, "Opening Balance :  0").bold().right().color = Qt::red;

  // Columns as printed, left to right: the headings, and where each query
  // column is shown.
  struct Col {
    const char* heading;
    int left, width;
    bool number;
  };
  // Each left is the previous left plus its width, ending at 9200 + 1200 = 10400, the length of
  // the ruled lines. Widening a column means shifting those to its right.
  constexpr Col cols[] = {{"Date", 0, 1100, false},       {"Entry", 1100, 700, true},
                          {"Detail", 1800, 3100, false},  {"Card Total", 4900, 1100, true},
                          {"Debit", 6000, 1100, true},    {"Credit", 7100, 1100, true},
                          {"Return", 8200, 1000, true},   {"Balance", 9200, 1200, true}};
  auto& ph = r.pageHeader();
  ph.height = 320;
  int n = 0;
  for (const Col& c : cols) {
    // The headings become Label20 to Label27, clear of the label names whose captions are set
    // later.
    auto& l = ph.label(QString("Label%1").arg(20 + n++), {c.left, 20, c.width, 260}, c.heading).bold();
    if (c.number) l.right();
  }
  ph.hline("Line1", 300, 0, 10400);
  auto& d = r.detail();
  d.name = "Section1";
  d.height = 260;
  // In the order of the query's columns: dat, Details, BillTot, Credit,
  // Balance, Debit, Entry, Ret.
  const auto box = [&](const char* name, const Col& c, const char* format) {
    auto& t = d.text(name, {c.left, 0, c.width, 240});
    if (c.number) t.right();
    if (*format) t.fmt(format);
  };
  // The order of these calls is the binding, while the cols index only picks the place on paper:
  // the third box takes BillTot and prints it under "Card Total". Swapping two calls would put
  // amounts under the wrong headings.
  box("Text1", cols[0], "dd-MMM-yy");
  box("Text2", cols[2], "");
  box("Text3", cols[3], "0.00");
  box("Text4", cols[5], "0.00");
  box("Text5", cols[7], "0.00");
  box("Text6", cols[4], "0.00");
  box("Text7", cols[1], "");
  box("Text8", cols[6], "0.00");
  auto& f = r.reportFooter();
  f.height = 400;
  f.hline("Line2", 40, 0, 10400);
  f.label("Label7", {6600, 100, 3800, 260}, QString()).right().bold().color = Qt::red;
  return r;
}

report::Preview* SupplierStatement(qint64 sid, const QString& name, const QString& closingPrefix) {
  QSqlQuery q = db::exec(
      db::Query("SELECT Balance FROM SuppAcc WHERE SID = ? ORDER BY Entry DESC, SNO DESC LIMIT 1", {sid}));
  // A supplier without ledger rows closes at 0.
  const double last = q.next() ? q.value(0).toDouble() : 0;
  documents::StatementText text;
  text.party = "Supplier : " + QString::number(sid) + " / " + name;
  text.second = " ";
  text.opening = "Opening Balance :  0";
  // The balance is formatted without decimals and the .00 is plain text, so the line shows whole
  // units even when the stored balance has a fraction.
  text.closing = closingPrefix + FixedFigure(last, 0) + ".00";
  return SupplierStatement(sid, text, QDate(), QDate());
}

report::Preview* SupplierStatement(qint64 sid, const documents::StatementText& text, const QDate& from,
                                   const QDate& to) {
  report::Layout r = PartyDetail();
  r.setCaption("Label6", text.opening);
  r.setCaption("Label11", text.party);
  r.setCaption("Label15", text.second);
  r.setCaption("Label7", text.closing);
  // The layout is moved away here, so its captions must be set before this call.
  return ShowReport(std::move(r), documents::LedgerRows(false, sid, from, to), true, false);
}
