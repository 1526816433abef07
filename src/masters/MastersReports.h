#pragma once
#include <QString>

#include "masters/Masters.h"
#include "platform/report/Layout.h"

// One column of a printed list.
struct ListColumn {
  const char* caption;
  int width;  // twips
  bool right = false;
  const char* format = nullptr;
};
// Where the columns of a list stand: headings `headTop` twips down the page
// header, fields `height` high with `gap` twips between neighbours, in
// `points` (0: the layout's size); `grow` lets a field take more lines.
struct ListColumnStyle {
  int headTop = 320;
  int height = 240;
  int gap = 60;
  int points = 0;
  bool grow = true;
};
// The columns' headings (Head1..) and fields (Text1..), left to right; the
// width they take.
int addListColumns(report::Section& head, report::Section& detail, std::initializer_list<ListColumn> columns,
                   const ListColumnStyle& style = {});

// A list: company header (Section4) with the heading label `headingName`,
// column captions with page and date, one detail line per record, "TOTAL"
// with the count of `countField` (Function1) and the sum of `sumField`
// (Function2) at the end.
report::Layout listLayout(const char* name, const char* caption, const char* heading,
                          std::initializer_list<ListColumn> columns, const char* countField,
                          const char* sumField = nullptr, const char* totalCaption = "TOTAL:",
                          const char* headingName = "Label1");

// The printed lists of the masters window, with the company header; the
// detail shows the print query's columns by position.
report::Layout rptCompany();
report::Layout rptSupp();
report::Layout rptArea();  // regions with their areas
report::Layout rptCust();
report::Layout rptSalesman();

// Shows the list of a tab in a preview window. `areas` is the area line of
// the customer list. Throws what the query or the report layer throws.
void ShowMastersReport(masters::Tab t, const db::Query& query, const QString& areas);
