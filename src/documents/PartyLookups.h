#pragma once
#include <QString>
#include <vector>

#include "platform/db/sql.h"

// The header lookups of the sale windows (the invoice and the sale return):
// the customer, the salesman and the sale representative by code or by the
// beginning of the name. Callable without a window; typed texts reach SQL
// only as bound values, their wildcards taken literally.
namespace documents {

// A customer as a sale header takes it; the balance is that of the customer
// ledger (QcBal), 0 without rows.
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

}  // namespace documents
