/*
 * Lays out a printed list from one array of columns. Headings go into the page header in array
 * order, while the detail boxes follow the query's order and borrow position, width and format
 * from the column that `place` names.
 */
#include "documents/ReportColumns.h"

#include <algorithm>

namespace {
bool isNumber(const char* format) {
  const QString f = QString::fromLatin1(format);
  // An empty format means text and one with a d, such as dd-MMM-yyyy, a date; neither is
  // right-aligned.
  return !f.isEmpty() && !f.contains(QLatin1Char('d'), Qt::CaseInsensitive);
}
}  // namespace

void AddReportColumns(report::Layout& r, std::span<const ReportColumn> columns, std::span<const int> place,
                      int headingY, int ruleY) {
  auto& ph = r.pageHeader();
  int right = 0;
  for (size_t i = 0; i < columns.size(); ++i) {
    const ReportColumn& c = columns[i];
    auto& l = ph.label(QString("Head%1").arg(i + 1), {c.x, headingY, c.width, 240}, QString::fromUtf8(c.heading))
                  .bold();
    if (isNumber(c.format)) l.right();
    right = std::max(right, c.x + c.width);
  }
  ph.hline("HeadRule", ruleY, 0, right);
  ph.height = std::max(ph.height, ruleY + 30);
  auto& d = r.detail();
  d.height = std::max(d.height, 260);
  // With place = {0, 2, 1} the third query column becomes Text3 under the second heading.
  for (size_t k = 0; k < place.size(); ++k) {
    const ReportColumn& c = columns[size_t(place[k])];
    auto& t = d.text(QString("Text%1").arg(k + 1), {c.x, 0, c.width, 240});
    if (*c.format) t.fmt(QString::fromLatin1(c.format));
    if (isNumber(c.format)) t.right();
  }
}

report::Control& AddColumnSum(report::Section& s, const QString& name, const ReportColumn& column,
                              const QString& field, int y) {
  return s.sum(name, {column.x, y, column.width, 240}, field).right().bold().fmt(QStringLiteral("#,##0.00"));
}
