/*
 * Prints one stock transfer, in or out, from a single layout that differs by direction in its
 * name, its titles and the extra "Type :" pair of the outgoing form. PrintTransfer fills the empty
 * header labels from its arguments, while the lines come from TransferPrintQuery by reference
 * number. Layout and query must be changed together, since the seven columns stand in the same
 * order in both and the total refers to the query's TQty.
 */
#include "masters/TransferReports.h"

#include "core/ReportDisplay.h"
#include "masters/MastersReports.h"

using transfers::Direction;

namespace {

report::Layout transferLayout(Direction d) {
  const bool out = d == Direction::Out;
  report::Layout r(out ? "rptTransOut" : "rptTransIn");
  r.caption = out ? "Transfer Out" : "Transfer In";
  auto& h = r.reportHeader();
  h.name = "section4";
  h.height = 2300;
  AddCompanyHeader(h);
  h.label("Label1", {0, 1180, 10400, 320}, out ? "TRANSFER OUT" : "TRANSFER IN").size(12).bold().center();
  h.label("Label2", {0, 1560, 900, 240}, "Ref No:").bold();
  h.label("Label14", {900, 1560, 1500, 240}, QString());
  h.label("Label3", {2600, 1560, 700, 240}, "Date:").bold();
  h.label("Label15", {3300, 1560, 1800, 240}, QString());
  // Label7 exists only on the outgoing form, so PrintTransfer sets it only for that direction and
  // leaves type unused for a transfer in.
  if (out) {
    h.label("Label6", {5400, 1560, 800, 240}, "Type :").bold();
    h.label("Label7", {6200, 1560, 2000, 240}, QString());
  }
  h.label("Label4", {0, 1880, 900, 240}, "Details:").bold();
  h.label("Label25", {900, 1880, 9500, 240}, QString()).grow();

  auto& ph = r.pageHeader();
  ph.height = 340;
  auto& det = r.detail();
  det.height = 260;
  const int x = addListColumns(ph, det,
                               {{"S.No.", 700},
                                {"Code", 1200},
                                {"Item Name", 3400},
                                {"Quantity", 1100, true},
                                {"Bonus", 1000, true},
                                {"T.Quantity", 1200, true},
                                {"Batch No.", 1600}},
                               {.headTop = 40, .grow = false});
  ph.hline("Line1", 320, 0, x);
  auto& f = r.reportFooter();
  f.height = 400;
  f.hline("Line2", 40, 0, x);
  f.label("Label5", {0, 100, 1500, 260}, "Total").bold();
  // The left edge is the sum of the five widths before T.Quantity, 7400, which puts the total
  // under that column; 1140 is its width of 1200 less 60. A change to the column widths above must
  // be repeated here.
  f.sum("Function1", {700 + 1200 + 3400 + 1100 + 1000, 100, 1140, 260}, "TQty").right().bold();
  return r;
}

}  // namespace

report::Layout rptTransIn() { return transferLayout(Direction::In); }
report::Layout rptTransOut() { return transferLayout(Direction::Out); }

db::Query TransferPrintQuery(Direction d, qint64 refNo) {
  // A table name cannot be bound as a parameter, so it is joined into the text from LinesTable(d),
  // while refNo is bound.
  return db::Query::trusted("SELECT SNO, Code, Name, Qty, Bon, Qty + Bon AS TQty, Batch FROM " +
                                transfers::LinesTable(d) + " WHERE RefNo = ? ORDER BY SNO",
                            {refNo});
}

void PrintTransfer(Direction d, qint64 refNo, const QString& details, const QString& date, const QString& type) {
  report::Layout r = d == Direction::Out ? rptTransOut() : rptTransIn();
  r.setCaption("Label25", details);
  r.setCaption("Label14", QString::number(refNo));
  r.setCaption("Label15", date);
  if (d == Direction::Out) r.setCaption("Label7", type);
  ShowReport(std::move(r), TransferPrintQuery(d, refNo), true, false);
}
