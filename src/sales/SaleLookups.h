#pragma once
#include <QColor>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "platform/db/sql.h"

// The header lookups of the sale invoice and the day's figures it shows,
// callable without the window. Typed texts reach SQL only as bound values.
namespace sales {

// A customer as the invoice header takes it; the balance is that of the
// customer ledger (QcBal), 0 without rows.
struct CustomerRow {
  qint64 cid = 0;
  QString name, address, contact, cnic, ntn;
  double balance = 0;
  int typ = 0;
  int filer = 0;
};
// Customers whose name begins with the text or whose CID is its leading
// number (0 for a text without one): CID, Name, Address, Balance, then
// Contact, Typ, Filer, CNIC, NTN. The list DG shows the first four.
db::Query CustomerQuery(const QString& typed);
std::vector<CustomerRow> FindCustomers(const QString& typed);

// Salesmen (or sale representatives) whose id is the text's leading number
// or whose name begins with it, by name.
struct PartyRow {
  qint64 id = 0;
  QString name;
};
enum class Party { Salesman, Representative };
std::vector<PartyRow> FindParty(Party p, const QString& typed);
// A List1 entry ("12    Akram") and the row it stands for: the id is
// everything before the first blank, the name the rest, trimmed.
QString ListEntry(const PartyRow& r);
PartyRow FromListEntry(const QString& entry);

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
