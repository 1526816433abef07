/*
 * Finds customers, salesmen and representatives for a typed text, matching its leading number
 * against the id and the text against the beginning of the name. Customers come with their ledger
 * balance, summed inside the query; the others are just an id and a name. Such a pair can be
 * turned into one list line and back.
 */
#include "documents/PartyLookups.h"

#include <QSqlQuery>

#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "core/TextValues.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"

namespace documents {

// The name pattern is bound before the number, the reverse of FindParty, so the values must follow
// the question marks of each statement.
db::Query CustomerQuery(const QString& typed) {
  // The balance of the matched customers only, each summed from its own
  // ledger rows by the ledger's CID index.
  return db::Query::trusted(
      "SELECT Customer.CID, Customer.Name, Customer.Address, "
      "COALESCE((SELECT " + QcBalSum() + " FROM CustAcc WHERE CustAcc.CID = Customer.CID), 0) AS Balance, "
      "Customer.Contact, Customer.Typ, Customer.Filer, Customer.CNIC, Customer.NTN FROM Customer "
      "WHERE " + db::dialect::caselessLike("Customer.Name") + " OR Customer.CID = ? ORDER BY Customer.CID",
      {LikeBeginning(typed), CodeOf(typed)});
}

// Reads by position; a column added to CustomerQuery before the last one shifts these indexes.
std::vector<CustomerRow> FindCustomers(const QString& typed) {
  std::vector<CustomerRow> out;
  QSqlQuery q = db::exec(CustomerQuery(typed));
  while (q.next()) {
    CustomerRow c;
    c.cid = q.value(0).toLongLong();
    c.name = q.value(1).toString();
    c.address = q.value(2).toString();
    c.balance = q.value(3).toDouble();
    c.contact = q.value(4).toString();
    c.typ = q.value(5).toInt();
    c.filer = q.value(6).toInt();
    c.cnic = q.value(7).toString();
    c.ntn = q.value(8).toString();
    out.push_back(c);
  }
  return out;
}

// A table or column name cannot be a bound value, hence two fixed statements. ESCAPE '!' has to
// agree with the escape character LikeBeginning uses.
std::vector<PartyRow> FindParty(Party p, const QString& typed) {
  std::vector<PartyRow> out;
  const QString sql = p == Party::Salesman
                          ? "SELECT SMID, Name FROM Salesman WHERE SMID = ? OR Name LIKE ? ESCAPE '!' ORDER BY Name"
                          : "SELECT SRID, Name FROM SRep WHERE SRID = ? OR Name LIKE ? ESCAPE '!' ORDER BY Name";
  QSqlQuery q = db::exec(db::Query::trusted(sql, {CodeOf(typed), LikeBeginning(typed)}));
  while (q.next()) out.push_back({q.value(0).toLongLong(), q.value(1).toString()});
  return out;
}

QString ListEntry(const PartyRow& r) { return QString::number(r.id) + "    " + r.name; }

// Cuts the id off by its length: "12    Akram" gives 12, and what follows the two characters is
// trimmed to Akram. Blanks inside a name survive; an id that is not a number becomes 0.
PartyRow FromListEntry(const QString& entry) {
  const QString id = ItemId(entry);
  return {id.toLongLong(), entry.trimmed().mid(id.size()).trimmed()};
}

}  // namespace documents
