#pragma once
#include <QColor>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "documents/PartyLookups.h"
#include "platform/db/sql.h"

// The header lookups of the sale invoice and the day's figures it shows,
// callable without the window. Typed texts reach SQL only as bound values.
namespace sales {

// The customer, salesman and representative lookups are shared with the
// sale return.
using documents::CustomerQuery;
using documents::CustomerRow;
using documents::FindCustomers;
using documents::FindParty;
using documents::FromListEntry;
using documents::ListEntry;
using documents::Party;
using documents::PartyRow;

// Net counter sales of a day: the lines of its invoices to customers of
// type 0, less the lines of its sale returns of such customers.
double CounterSaleToday(const QDate& day);
// The day's profit of sales and returns (view SaleAndReturn).
double ProfitOfDay(const QDate& day);

// "Filer: 0.5 %": the rate as the shortest text of its single-precision
// value.
QString RateCaption(const QString& prefix, double rate);

// The colour the phone box takes while it is typed: 2 to 10 characters
// white when starting "03"; 11 light green when starting "03"; otherwise
// &HC0E0FF for those lengths; other lengths keep their colour (nullopt).
std::optional<QColor> PhoneColour(const QString& text);

// A colour written as the program's &HBBGGRR values.
QColor VbColour(unsigned bgr);

}  // namespace sales
