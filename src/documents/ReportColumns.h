#pragma once
#include <span>

#include "platform/report/Layout.h"

// The columns of a printed list: headings left to right in the page header,
// and the detail text boxes, which bind to the query's columns by position,
// each placed under its heading.
//
//   constexpr ReportColumn cols[] = {{"Date", 0, 1000, "dd-MMM-yyyy"}, {"Total", 1000, 1200, "#,##0.00"}};
//   constexpr int place[] = {0, 1};   // query column k is shown under heading place[k]
//   AddReportColumns(r, cols, place);
struct ReportColumn {
  const char* heading;
  int x, width;        // twips
  const char* format;  // "" for text; a number or date format right-aligns numbers
};

// Headings Head1..n at the top of the page header (with a rule under them
// at `ruleY`), detail boxes Text1..m: Text(k+1) under heading place[k].
// Numbers (a format without "d") are right-aligned.
void AddReportColumns(report::Layout& r, std::span<const ReportColumn> columns, std::span<const int> place,
                      int headingY = 40, int ruleY = 300);
// A footer sum under column `column`, of the query field `field`.
report::Control& AddColumnSum(report::Section& s, const QString& name, const ReportColumn& column,
                              const QString& field, int y = 80);
