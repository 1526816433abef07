/*
 * Builds the barcode label layouts from tables of positions. Each public function starts from
 * labelLayout, which empties every band but the detail, then sets the paper or roll and passes its
 * boxes to addLabels, which creates the controls. Bands that need some height get it after
 * labelLayout, since that call sets them to 0. The order in which controls are added is the order
 * in which the data columns bind.
 */
#include "printing/LabelLayouts.h"

#include <vector>

#include "platform/report/Barcode.h"

namespace {

using report::Layout;

// One label's place: heading, barcode and caption boxes in twips.
struct LabelBoxes {
  // Each QRect is left, top, width, height, measured from the top left of the detail band.
  QRect heading, barcode, caption;
};

// Sizes in points, shared by all labels of a layout.
struct Fonts {
  double heading, barcode, caption;
};

// A layout whose bands other than the detail are empty.
Layout labelLayout(const char* name, const char* caption, int detailHeight) {
  Layout r(QString::fromLatin1(name));
  r.caption = QString::fromLatin1(caption);
  for (report::Section* s : {&r.reportHeader(), &r.pageHeader(), &r.pageFooter(), &r.reportFooter()}) s->height = 0;
  r.detail().height = detailHeight;
  return r;
}

void A4(Layout& r) {
  r.paper = QPageSize(QPageSize::A4);
  r.leftMargin = r.rightMargin = r.topMargin = r.bottomMargin = 400;
}

void roll(Layout& r, int width, int left, int bottom) {
  r.roll = width;
  r.leftMargin = left;
  r.rightMargin = 0;
  r.topMargin = 0;
  r.bottomMargin = bottom;
}

// Headings LbName1..n (LbName alone for a single label), each label's
// barcode and caption in that order.
void addLabels(Layout& r, const std::vector<LabelBoxes>& boxes, const Fonts& f, bool captionsGrow) {
  const QString narrow = QStringLiteral("Arial Narrow");
  int n = 0;
  for (const LabelBoxes& b : boxes) {
    ++n;
    // The name doubles as the placeholder caption. Both forms begin with LbName, the prefix by
    // which LabelLayout finds the headings to fill.
    const QString heading = boxes.size() == 1 ? QStringLiteral("LbName") : QStringLiteral("LbName%1").arg(n);
    r.detail().label(heading, b.heading, heading).family(narrow).bold().size(f.heading);
    // Barcode before caption, label by label: swapping these two lines, or the order of the boxes,
    // would bind the columns to the wrong boxes.
    r.detail().text(QStringLiteral("TxtBar%1").arg(n), b.barcode).family(QLatin1String(report::kCode39Font)).size(f.barcode);
    r.detail().text(QStringLiteral("TxtCap%1").arg(n), b.caption).family(narrow).bold().size(f.caption).grow(captionsGrow);
  }
}

}  // namespace

Layout rptBC() {
  Layout r = labelLayout("rptBC", "Barcode", 1140);
  A4(r);
  std::vector<LabelBoxes> boxes;
  for (int left : {36, 3528, 6948}) {
    // The third label's heading and caption are slightly narrower, ending at 6948 + 3342 = 10290;
    // its barcode keeps the full 3375.
    const int w = left == 6948 ? 3342 : 3375;
    boxes.push_back({{left, 0, w, 255}, {left, 252, 3375, 318}, {left, 612, w, 270}});
  }
  addLabels(r, boxes, {8.25, 12, 8.25}, false);
  return r;
}

Layout rptBarcode() {
  Layout r = labelLayout("rptBarcode", "Barcode", 1095);
  A4(r);
  const int lefts[] = {0, 2730, 5460, 8223};
  // Barcodes get far more width than the 1758 of heading and caption, nearly filling the step
  // between labels: the first ends at 2694 and the second starts at 2730.
  const int barWidths[] = {2694, 2694, 2691, 2742};
  const int barHeights[] = {354, 354, 366, 366};
  std::vector<LabelBoxes> boxes;
  for (int i = 0; i < 4; ++i)
    boxes.push_back({{lefts[i], 0, 1758, 219}, {lefts[i], 216, barWidths[i], barHeights[i]}, {lefts[i], 576, 1758, 234}});
  addLabels(r, boxes, {6.75, 11.25, 6.75}, false);
  return r;
}

Layout rptTBC3() {
  Layout r = labelLayout("rptTBC3", "Barcode", 1245);
  roll(r, 5715, 100, 100);
  // Set after labelLayout, which has just put this height to 0.
  r.pageHeader().height = 15;
  const int lefts[] = {108, 2016, 3960};
  const int widths[] = {1770, 1680, 1755};
  const int captionWidths[] = {1695, 1620, 1695};
  std::vector<LabelBoxes> boxes;
  for (int i = 0; i < 3; ++i)
    boxes.push_back({{lefts[i], 180, widths[i], 255}, {lefts[i], 468, widths[i], 375}, {lefts[i], 828, captionWidths[i], 195}});
  // The last argument lets captions grow, so a long name can take more height than its 195 twips.
  addLabels(r, boxes, {8.25, 14.25, 6.75}, true);
  return r;
}

Layout rptTBC2() {
  Layout r = labelLayout("rptTBC2", "Barcode", 1605);
  roll(r, 5826, 100, 100);
  r.pageHeader().height = 60;
  std::vector<LabelBoxes> boxes;
  for (auto [left, w] : {std::pair{108, 3030}, std::pair{3096, 2730}})
    boxes.push_back({{left, 72, w, 255}, {left, 324, w, 300}, {left, 612, w, 270}});
  addLabels(r, boxes, {8.25, 12, 8.25}, true);
  return r;
}

Layout rptBCThermal() {
  Layout r = labelLayout("rptBCThermal", "Barcode for thermal", 1665);
  roll(r, report::mm(80), 0, 0);
  r.pageFooter().height = 225;
  // A single box, so the heading is named LbName without a number. The parts stack without
  // touching: the barcode ends at 432 + 405 = 837 and the caption starts at 864.
  addLabels(r, {{{684, 144, 3495, 255}, {684, 432, 3495, 405}, {684, 864, 3495, 270}}}, {9, 18, 9}, false);
  return r;
}
