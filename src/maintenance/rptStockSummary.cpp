/*
 * Builds the layout of the landscape stock summary and returns it; no data is read here. Headings,
 * detail cells and footer sums all take their place from one function, left(), so a column's
 * number fixes where it stands in every section. A column added or moved has to be changed in the
 * captions, isNet and the footer's column list together.
 */
#include "maintenance/rptStockSummary.h"

#include "core/ReportDisplay.h"

report::Layout rptStockSummary() {
  report::Layout r("rptStockSummary");
  r.caption = "Stock Summary";
  r.orientation = QPageLayout::Landscape;
  constexpr int kWidth = 15400;
  auto& h = r.reportHeader();
  h.name = "Section4";
  h.height = 1600;
  AddCompanyHeader(h);
  h.label("Label1", {0, 1180, kWidth, 320}, "S T O C K   S U M M A R Y").size(12).bold().center();

  // Code, name, then 17 figures: Qty, Cost, Net, six pairs of Qty and Net,
  // F.Qty and S.Qty.
  constexpr int kCode = 700, kName = 2300, kFig = 730;
  // Left edge of a column: 0, 700, then 3000 + (col - 2) * 730. Column 5 starts at 5190 and column
  // 18 at 14680; less the gap of 40 it ends at 15370, inside kWidth.
  auto left = [&](int col) { return col == 0 ? 0 : col == 1 ? kCode : kCode + kName + (col - 2) * kFig; };
  auto& ph = r.pageHeader();
  ph.name = "Section2";
  ph.height = 560;
  const char* groups[] = {"Purchase (+)", "Purch. Ret (-)", "Sale (-)", "Sale Ret (+)", "TR In (+)", "TR Out (-)"};
  int n = 30;
  // Each group heading spans its Qty and Net columns: group 0 covers 5 and 6, group 5 covers 15
  // and 16.
  for (int g = 0; g < 6; ++g)
    ph.label(QString("Label%1").arg(n++), {left(5 + 2 * g), 20, 2 * kFig - 40, 240}, groups[g]).bold().center();
  QStringList captions = {"Code", "Item Name", "Qty", "Cost", "Net"};
  for (int g = 0; g < 6; ++g) captions << "Qty" << "Net";
  captions << "F.Qty" << "S.Qty";
  for (int c = 0; c < captions.size(); ++c) {
    auto& l = ph.label(QString("Label%1").arg(n++), {left(c), 280, (c == 1 ? kName : c == 0 ? kCode : kFig) - 40, 240},
                       captions[c]).bold();
    if (c >= 2) l.right();
  }
  ph.hline("Line1", 540, 0, kWidth);

  auto& d = r.detail();
  d.name = "Section1";
  d.height = 250;
  // True for 4 and the even columns 6 to 16. The bound at 16 keeps out 18, which is even but a
  // quantity.
  const auto isNet = [](int c) { return c == 4 || (c >= 6 && c <= 16 && c % 2 == 0); };
  for (int c = 0; c < 19; ++c) {
    auto& t = d.text(QString("Text%1").arg(c + 1), {left(c), 0, (c == 1 ? kName : c == 0 ? kCode : kFig) - 40, 240});
    if (c >= 2) t.right();
    if (isNet(c) || c == 3) t.fmt("0.00");
  }

  auto& f = r.reportFooter();
  f.name = "Section5";
  f.height = 700;
  f.hline("Line2", 30, 0, kWidth);
  const char* sums[] = {"Net", "PNet", "PRNet", "SNet", "SRNet", "TRNet", "TRONet"};
  const int cols[] = {4, 6, 8, 10, 12, 14, 16};
  // sums and cols run in step: each total stands under the column it adds up.
  for (int i = 0; i < 7; ++i)
    f.sum(QString("Function%1").arg(i + 1), {left(cols[i]), 80, kFig - 40, 240}, sums[i]).right().bold().fmt("0.00");
  f.label("Label25", {kWidth - 6000, 380, 6000, 260}, QString()).right().bold();
  return r;
}
