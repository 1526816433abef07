/*
 * Builds the printed lists of the party masters and opens them in a preview. ShowMastersReport
 * picks a layout by tab; the rpt functions describe their columns to listLayout, which sets up the
 * sections and leaves the columns to addListColumns. Controls are found by name afterwards, so
 * rptCust can rearrange a finished layout and the area line can be filled in last.
 */
#include "masters/MastersReports.h"

#include "core/ReportDisplay.h"

int addListColumns(report::Section& head, report::Section& detail, std::initializer_list<ListColumn> columns,
                   const ListColumnStyle& style) {
  // x is the left edge of the column and k its number from 1, which makes the names Head1, Text1
  // and so on that rptCust looks up.
  int x = 0, k = 1;
  for (const ListColumn& c : columns) {
    // The gap is cut from the field, not added to the step: with the default style a 900 wide
    // column gives an 840 wide cell and the next starts at 900.
    const QRect cell{x, 0, c.width - style.gap, style.height};
    auto& caption =
        head.label(QStringLiteral("Head%1").arg(k), cell.translated(0, style.headTop), QString::fromUtf8(c.caption)).bold();
    auto& box = detail.text(QStringLiteral("Text%1").arg(k), cell);
    if (style.points) {
      caption.size(style.points);
      box.size(style.points);
    }
    if (style.grow) box.grow();
    if (c.right) {
      caption.right();
      box.right();
    }
    if (c.format) box.fmt(QString::fromLatin1(c.format));
    x += c.width;
    ++k;
  }
  return x;
}

report::Layout listLayout(const char* name, const char* caption, const char* heading,
                          std::initializer_list<ListColumn> columns, const char* countField, const char* sumField,
                          const char* totalCaption, const char* headingName) {
  report::Layout r(QString::fromLatin1(name));
  r.caption = QString::fromUtf8(caption);
  auto& h = r.reportHeader();
  h.name = QStringLiteral("Section4");
  h.height = 1560;
  AddCompanyHeader(h);
  h.label(QString::fromLatin1(headingName), {0, 1180, 10400, 320}, QString::fromUtf8(heading)).size(12).bold().center();

  auto& ph = r.pageHeader();
  ph.name = QStringLiteral("Section2");
  ph.height = 620;
  ph.label("Label3", {0, 0, 5000, 240}, QStringLiteral("Page #:  %p of %P"));
  ph.label("Label4", {5400, 0, 5000, 240}, QStringLiteral("Date: %D")).right();
  auto& d = r.detail();
  d.name = QStringLiteral("Section1");
  d.height = 260;
  const int x = addListColumns(ph, d, columns);
  ph.hline("Line1", 300, 0, x);
  ph.hline("Line2", 600, 0, x);

  auto& f = r.reportFooter();
  f.height = 420;
  f.hline("Line3", 40, 0, x);
  f.label("Label5", {0, 100, 1500, 260}, QString::fromUtf8(totalCaption)).bold();
  f.count("Function1", {1500, 100, 1500, 260}, QString::fromLatin1(countField)).bold();
  if (sumField) {
    // Ends 60 before x, as a last column with the default gap does: for rptSupp x is 10000, so the
    // sum spans 7000 to 9940, the right edge of Balance.
    f.sum("Function2", {x - 3000, 100, 2940, 260}, QString::fromLatin1(sumField)).right().bold().fmt("#,##0");
  }
  return r;
}


report::Layout rptCompany() {
  return listLayout("rptCompany", "Company List", "COMPANIES  LIST",
                    {{"Code", 900}, {"Name", 3300}, {"Address", 3000}, {"Contact", 1800}, {"Short Nm", 1000}}, "ID");
}

report::Layout rptSupp() {
  return listLayout("rptSupp", "Supplier List", "SUPPLIERS  LIST",
                    {{"Code", 900}, {"Name", 3200}, {"Address", 3000}, {"Contact", 1600}, {"Balance", 1300, true, "#,##0"}},
                    "SID", "Balance", "TOTAL");
}

report::Layout rptArea() {
  return listLayout("rptArea", "Area and Regions", "AREAS AND REGION  LIST",
                    {{"Code", 900}, {"Name", 3200}, {"Region", 2800}, {"Details", 3100}}, "AID");
}

report::Layout rptCust() {
  report::Layout r = listLayout(
      "rptCust", "Customer Report", "CUSTOMER LIST",
      {{"Code", 800}, {"Name", 2800}, {"Address", 2800}, {"Contact", 1500}, {"Balance", 1300, true, "#,##0"}, {"Type", 700, true}},
      "CID", "Balance", "TOTAL");
  // The type (the sixth column of the query) stands between the address and
  // the contact: it takes the contact's place, contact and balance move right.
  const int typeLeft = r.control("Head4").rect.left();
  // Contact moves from 6400 to 7100 and balance from 7900 to 8600, so balance ends at 9840 like
  // the sum in the footer; type goes from 9200 to 6400. Only rectangles move, so Text6 still shows
  // the sixth column.
  const int typeWidth = 700;
  for (const char* name : {"Head4", "Text4", "Head5", "Text5"}) r.control(name).rect.translate(typeWidth, 0);
  for (const char* name : {"Head6", "Text6"}) r.control(name).rect.moveLeft(typeLeft);
  // Makes room for the area line: 280 more height, with captions and rules moved down by 280. The
  // page and date labels stay on top, as their names begin with Label.
  r.pageHeader().height = 900;
  for (report::Control& c : r.pageHeader().controls) {
    if (c.name.startsWith(QLatin1String("Head"))) c.rect.translate(0, 280);
    if (c.kind == report::Kind::Line) c.line.translate(0, 280);
  }
  r.pageHeader().label("Label2", {0, 280, 8000, 260}, QStringLiteral("Areas: All")).bold();
  return r;
}

report::Layout rptSalesman() {
  return listLayout("rptSalesman", "Salesman Report", "SALESMEN  LIST",
                    {{"Code", 900}, {"Name", 4500}, {"Contact", 2500}}, "SMID");
}

void ShowMastersReport(masters::Tab t, const db::Query& query, const QString& areas) {
  report::Layout r;
  switch (t) {
    case masters::TabCompany: r = rptCompany(); break;
    case masters::TabSupplier: r = rptSupp(); break;
    case masters::TabRegion:
    case masters::TabArea: r = rptArea(); break;
    case masters::TabCustomer:
      r = rptCust();
      // Label2 exists only in this layout; the text replaces "Areas: All".
      r.setCaption("Label2", areas);
      break;
    case masters::TabSalesman: r = rptSalesman(); break;
    // A tab without a printed list, such as the representatives, opens nothing.
    default: return;
  }
  ShowReport(std::move(r), query, true, false, false);
}
