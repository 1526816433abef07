#pragma once
#include <QString>
#include <QVariant>
#include <vector>

#include "platform/db/sql.h"

// The party masters: companies, suppliers, regions, areas, customers,
// salesmen and sale representatives. Each is a table keyed by a number that
// the window draws as the highest plus one; these functions are the writes
// and checks the masters window runs, callable without it.
namespace masters {

enum Tab { TabCompany = 0, TabSupplier, TabRegion, TabArea, TabCustomer, TabSalesman, TabSRep, TabCount };

struct Kind {
  db::Sql table;
  db::Sql key;
  bool hasBalance;          // Balance is 0 on insert and never replaced
  const char* noun;         // "Company" of "Company exists with the name "
  const char* existsTitle;  // "Company Exists"
};
const Kind& kind(Tab t);

// A column and the value to write.
struct Field {
  db::Sql column;
  QVariant value;
};
using Fields = std::vector<Field>;

// The next code of a master (highest plus one, 1 for none).
qint64 NextCode(Tab t);
bool Exists(Tab t, qint64 id);
// "Company exists with the name GETZ PHARMA Karachi. Do you want to replace?"
QString ReplaceQuestion(Tab t, qint64 id);
// A new record with every given column (and Balance 0 where the master has one).
void InsertMaster(Tab t, qint64 id, const Fields& fields);
// Replaces the given columns of a stored record; the key and Balance stay.
void UpdateMaster(Tab t, qint64 id, const Fields& fields);

// Why a record cannot be deleted ("There are some ... Can not delete"), or
// empty when nothing refers to it.
QString DeleteRefusal(Tab t, qint64 id);
// Deletes a record that nothing refers to; the check is repeated with the
// delete in one transaction. Returns the refusal instead when something
// came to refer to it meanwhile.
QString DeleteMaster(Tab t, qint64 id);

// Companies whose short name equals `shortName`, other than company `id`.
qint64 ShortNameUsers(const QString& shortName, qint64 id);
// The region of an area (0 for none).
qint64 RegionOfArea(qint64 aid);

// Adds a supplier for every company whose name (in capitals) no supplier
// had before, and the "General" supplier 0 when missing; one transaction.
// Returns the number of suppliers added.
int CopyCompaniesToSuppliers();

// True for an 11-digit number that begins with "03".
bool IsMobileForSMS(const QString& text);

// The stored CNIC of a typed one: 4 characters or fewer is "no CNIC" and
// stored as kNoCnic; 5 to 14 is incomplete (refused); 15 or more as typed.
inline const char* const kNoCnic = "00000-0000000-0";
enum class Cnic { None, Incomplete, Complete };
Cnic CheckCnic(const QString& trimmed);

// The customer types of the type list, by number.
inline constexpr const char* kCustomerTypes[] = {"Counter Sale", "Retailer",    "Whole Seller",
                                                 "Distributor",  "Doctor",      "H/Pharmacy"};

// List queries of the window.
enum class CompanyOrder { Name, ID };
enum class CustomerOrder { Name, CID, Typ };
db::Query CompanyList(const QString& nameStart, CompanyOrder order);
db::Query SupplierList(const QString& nameStart);
db::Query CustomerList(const QString& nameStart, qint64 areaOrAll, CustomerOrder order);
db::Query PlainList(Tab t);  // region, area, salesman, representative
inline constexpr qint64 kAllAreas = -1;

// The print query of a tab (empty for the representatives).
db::Query PrintQuery(Tab t, qint64 areaOrAll);

}  // namespace masters
