#pragma once
#include <QString>

#include "masters/Masters.h"

// The printed lists of the masters window: rptCompany, rptSupp, rptArea
// (regions and areas), rptCust and rptSalesman, shown in a preview window
// with the company header. `areas` is the area line of the customer list.
// Throws what the query or the report layer throws.
void ShowMastersReport(masters::Tab t, const db::Query& query, const QString& areas);
