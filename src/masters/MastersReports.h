#pragma once
#include <QString>

#include "masters/Masters.h"
#include "platform/report/Layout.h"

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
