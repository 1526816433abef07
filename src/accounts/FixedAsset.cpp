/*
 * Stores, deletes, lists and prints the rows of the FixAss table. Saving and deleting go through
 * the NumberedRegister of reg(), which settles the number and the transaction; the two list
 * functions only build queries. rptFixAss() is laid out for the rows of FixedAssetReportSql, one
 * detail box for each of its six columns.
 */
#include "accounts/FixedAsset.h"

#include "accounts/NumberedRegister.h"
#include "core/DataHelpers.h"
#include "core/ReportDisplay.h"
#include "platform/clock.h"

using accounts::NumberedRegister;

namespace fixedasset {
namespace {
NumberedRegister reg() { return NumberedRegister("FixAss", "SNO", {}, "fixed asset"); }
}  // namespace

qint64 ProposedNumber() { return reg().proposeNumber(); }

qint64 SaveFixedAsset(const Asset& a) {
  // Only details that are blank after trimming are replaced; other text keeps its own leading and
  // trailing blanks.
  const QString details = a.details.trimmed().isEmpty() ? QStringLiteral("  ") : a.details;
  // Total and date are among the fields written on a rewrite too, so editing an old asset moves
  // its date to today. A quantity of 2.5 at a cost of 100 stores a total of 250.
  return reg().saveNumber(a.sno, a.proposed,
                          {{"Name", a.name.trimmed()},
                           {"Details", details},
                           {"Qty", a.qty},
                           {"Cost", a.cost},
                           {"Total", a.qty * a.cost},
                           {"Dat", Clock::today()}},
                          {}, a.key);
}

bool DeleteFixedAsset(qint64 sno) {
  if (!reg().exists(sno)) return false;
  reg().remove(sno);
  return true;
}

Query FixedAssetList() { return Query("SELECT SNO, Name, Details, Qty, Cost, Total, Dat FROM FixAss ORDER BY SNO"); }

// The date is left out because the detail section has no box for it.
Query FixedAssetReportSql() { return Query("SELECT SNO, Name, Details, Qty, Cost, Total FROM FixAss ORDER BY SNO"); }

report::Layout rptFixAss() {
  report::Layout r("rptFixAss");
  r.caption = "Fixed Assets";
  auto& h = r.reportHeader();
  h.name = "Section4";
  h.height = 1560;
  AddCompanyHeader(h);
  h.label("Label1", {0, 1180, 10400, 320}, "FIXED ASSETTS").size(12).bold().center();

  auto& ph = r.pageHeader();
  ph.name = "Section2";
  ph.height = 600;
  ph.label("Label2", {0, 20, 4000, 240}, "Date: %D");
  ph.pageNumber("Label3", {6400, 20, 4000, 240}, "Page #:  %p of %P").right();
  ph.label("Label4", {0, 300, 700, 260}, "S.No.").bold();
  ph.label("Label5", {700, 300, 4900, 260}, "Name and Details").bold();
  ph.label("Label6", {5600, 300, 1400, 260}, "Quantity").bold().right();
  ph.label("Label7", {7000, 300, 1600, 260}, "Unit Cost").bold().right();
  ph.label("Label8", {8600, 300, 1800, 260}, "Total Cost").bold().right();
  ph.hline("Line1", 580, 0, 10400);

  auto& d = r.detail();
  d.name = "Section1";
  d.height = 260;
  d.text("Text1", {0, 0, 640, 240});
  // Name and details print in two boxes, from 700 to 2900 and from 2900 to 5540, under the one
  // caption that starts at 700.
  d.text("Text2", {700, 0, 2200, 240});
  d.text("Text3", {2900, 0, 2640, 240}).grow();
  d.text("Text4", {5600, 0, 1340, 240}).right();
  d.text("Text5", {7000, 0, 1540, 240}).right().fmt("0.00");
  d.text("Text6", {8600, 0, 1740, 240}).right().fmt("0.00");

  auto& f = r.reportFooter();
  f.name = "Section5";
  f.height = 400;
  f.hline("Line2", 40, 0, 10400);
  f.label("Label9", {0, 100, 1500, 260}, "TOTAL:").bold();
  // Counts the printed assets, while Function2 adds up their stored totals.
  f.count("Function1", {1500, 100, 1200, 260}, "SNO").bold();
  f.sum("Function2", {8600, 100, 1740, 260}, "Total").right().bold().fmt("0.00");
  return r;
}

}  // namespace fixedasset
