/*
 * Reads and writes the master tables behind the tabs, such as companies, suppliers and customers,
 * with one set of functions for all of them. A Tab value picks the table, key and rules from
 * constant arrays, and the statements are put together from those names while the values are
 * bound. Deleting first asks DeleteRefusal whether other tables still refer to the record. The
 * list and print functions only build queries and leave running them to the caller.
 */
#include "masters/Masters.h"

#include <QSet>
#include <QSqlQuery>

#include "core/DataHelpers.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace masters {
namespace {

using db::Query;
using db::Sql;

// Indexed by the Tab value, as are kQuestionExtra and the delete rules: the rows of all three must
// keep the order of the tabs. The flag marks the tables with a Balance column, which InsertMaster
// fills.
const Kind kKinds[TabCount] = {
    {"Company", "ID", false, "Company", "Company Exists"},
    {"Supplier", "SID", true, "Supplier", "Supplier Exists"},
    {"Regn", "RID", false, "Region", "Region Exists"},
    {"Area", "AID", false, "Area", "Area Exists"},
    {"Customer", "CID", true, "Customer", "Customer Exists"},
    {"Salesman", "SMID", false, "Salesman", "Salesman Exists"},
    {"SRep", "SRID", false, "Sale Rep", "Sale Rep Exists"},
};

// The stored column shown after the name in the replace question.
const char* const kQuestionExtra[TabCount] = {"Address", nullptr, "Details", nullptr, nullptr, "Contact", "Contact"};

// A column of another table that holds this master's key; one row with the key there is enough to
// refuse the delete.
struct Reference {
  Sql table;
  Sql column;
};
struct DeleteRule {
  std::vector<Reference> refs;
  const char* refusal;
};

// Built at the first call and kept from then on, so the returned reference stays valid.
const DeleteRule& deleteRule(Tab t) {
  static const DeleteRule rules[TabCount] = {
      {{{"Stock", "CMP"}}, "There are some records attached to the company. Can not delete"},
      {{{"PRetM", "SID"}, {"SuppAcc", "SID"}},
       "There are some purchase invoices attached to the Supplier. Can not delete"},
      {{{"Area", "RID"}}, "There are some Areas attached to the Region. Can not delete"},
      {{{"Customer", "AID"}}, "There are some Customers attached to the Area. Can not delete"},
      {{{"InvM", "CID"}, {"CustAcc", "CID"}}, "There are some records attached to the customer. Can not delete"},
      {{{"InvM", "SMID"}, {"InvR", "SMID"}}, "There are some records attached to the Salesman. Can not delete"},
      {{{"InvM", "SRID"}, {"InvR", "SRID"}}, "There are some records attached to the SaleRep. Can not delete"},
  };
  return rules[t];
}

// Only the program's own column name goes into the text; the caller binds the key's value.
QString keyIs(const Kind& k) { return k.key.str() + QStringLiteral(" = ?"); }

// "Name LIKE ?" for a name that begins with the typed text (its "%" and "_"
// taken as characters), or nothing for none.
void whereNameStarts(Query& q, const QString& start, bool* haveWhere) {
  // An empty start adds nothing and leaves haveWhere as it was, so the next condition still knows
  // whether to open with WHERE or AND.
  if (start.isEmpty()) return;
  q.appendTrusted(*haveWhere ? " AND " : " WHERE ");
  q.append("Name LIKE ? ESCAPE '!'", {LikeBeginning(start)});
  *haveWhere = true;
}

}  // namespace

const Kind& kind(Tab t) { return kKinds[t]; }

qint64 NextCode(Tab t) { return NewID(kKinds[t].table, kKinds[t].key); }

bool Exists(Tab t, qint64 id) {
  const Kind& k = kKinds[t];
  return RecExists(k.table, k.key, Query::trusted(keyIs(k), {id}));
}

// Only the name is put in capitals. A company "Alpha" with the address "Main Road" gives "Company
// exists with the name ALPHA Main Road. Do you want to replace?". If no record has the id, the
// name part stays empty, so call it after Exists.
QString ReplaceQuestion(Tab t, qint64 id) {
  const Kind& k = kKinds[t];
  QString cols = QStringLiteral("Name");
  if (kQuestionExtra[t]) cols += QStringLiteral(", ") + kQuestionExtra[t];
  QSqlQuery r = db::exec(Query::trusted(
      QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(cols, k.table.str(), keyIs(k)), {id}));
  QString shown;
  if (r.next()) {
    shown = ValText(r.value(0)).toUpper();
    if (kQuestionExtra[t]) shown += QLatin1Char(' ') + ValText(r.value(1));
  }
  return QString::fromUtf8(k.noun) + QStringLiteral(" exists with the name ") + shown +
         QStringLiteral(". Do you want to replace?");
}

// Columns and values are added in step, so each mark meets its own value: a company with Name and
// Address gives "INSERT INTO Company (ID, Name, Address) VALUES (?, ?, ?)". Suppliers and
// customers start with balance 0; the fields must not name Balance as well, or the column would
// stand there twice.
void InsertMaster(Tab t, qint64 id, const Fields& fields) {
  const Kind& k = kKinds[t];
  QStringList cols{k.key.str()};
  QVariantList args{id};
  for (const Field& f : fields) {
    cols << f.column.str();
    args << f.value;
  }
  if (k.hasBalance) {
    cols << QStringLiteral("Balance");
    args << 0;
  }
  const QString marks = QStringList(qsizetype(cols.size()), QStringLiteral("?")).join(", ");
  db::exec(Query::trusted(
      QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(k.table.str(), cols.join(", "), marks), args));
}

// Needs at least one field, since an empty SET list is not valid SQL. Columns not among the
// fields, a balance for one, keep their values.
void UpdateMaster(Tab t, qint64 id, const Fields& fields) {
  const Kind& k = kKinds[t];
  QStringList sets;
  QVariantList args;
  for (const Field& f : fields) {
    sets << f.column.str() + QStringLiteral(" = ?");
    args << f.value;
  }
  // Bound last, because the key's mark stands in the WHERE after those of the SET list.
  args << id;
  db::exec(Query::trusted(
      QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(k.table.str(), sets.join(", "), keyIs(k)), args));
}

// Stops at the first table that refers to the record; an empty string means nothing does.
QString DeleteRefusal(Tab t, qint64 id) {
  const DeleteRule& rule = deleteRule(t);
  for (const Reference& ref : rule.refs)
    if (RecExists(ref.table, ref.column, Query::trusted(ref.column.str() + QStringLiteral(" = ?"), {id})))
      return QString::fromUtf8(rule.refusal);
  return QString();
}

// Asks for the refusal inside the same transaction as the delete, and returns it before anything
// is changed. An empty result means the delete went through, also when no record had the id.
QString DeleteMaster(Tab t, qint64 id) {
  const Kind& k = kKinds[t];
  db::Transaction tx;
  const QString refusal = DeleteRefusal(t, id);
  if (!refusal.isEmpty()) return refusal;
  db::exec(Query::trusted(QStringLiteral("DELETE FROM %1 WHERE %2").arg(k.table.str(), keyIs(k)), {id}));
  tx.commit();
  return QString();
}

// Leaves the company itself out, so saving it with its short name unchanged counts 0.
qint64 ShortNameUsers(const QString& shortName, qint64 id) {
  return RecCount("Company", {"SHTName = ? AND ID <> ?", {shortName, id}});
}

qint64 RegionOfArea(qint64 aid) {
  return qint64(ValNum(GetValue("Area", "RID", {"AID = ?", {aid}})));
}

// Adds a supplier for each company whose name no supplier had at the start, in the order of the
// company numbers. All of it is one transaction: if an insert throws, the commit is not reached.
int CopyCompaniesToSuppliers() {
  db::Transaction tx;
  // Taken before the next number is read, so that two stations copying at once do not hand out the
  // same numbers.
  tx.lockSeries(QStringLiteral("Supplier.SID"));
  QSet<QString> known;
  {
    // Names are compared in capitals here and in the loop below, so "Alpha" and "ALPHA" count as
    // the same supplier.
    QSqlQuery r = db::exec(Query("SELECT Name FROM Supplier"));
    while (r.next()) known.insert(ValText(r.value(0)).toUpper());
  }
  // One less than the next free number, as the loop raises it before each insert: with 8 free,
  // next starts at 7 and the first new supplier gets 8. Skipped companies use up no number.
  qint64 next = NextCode(TabSupplier) - 1;
  int added = 0;
  // The companies are read whole first: a connection runs one statement at a time.
  std::vector<QVariantList> companies;
  {
    QSqlQuery r = db::exec(Query("SELECT Name, Address, Contact FROM Company ORDER BY ID"));
    while (r.next()) companies.push_back({r.value(0), r.value(1), r.value(2)});
  }
  QSqlQuery insert = db::prepare(Query("INSERT INTO Supplier (SID, Name, Address, Contact, Balance) VALUES (?, ?, ?, ?, 0)"));
  for (const QVariantList& c : companies) {
    if (known.contains(ValText(c[0]).toUpper())) continue;
    ++next;
    db::execPrepared(insert, {next, c[0], c[1], c[2]});
    ++added;
  }
  // Makes sure a supplier numbered 0 exists. It counts in the result, so 1 can come back with no
  // company copied.
  if (!Exists(TabSupplier, 0)) {
    db::exec(Query("INSERT INTO Supplier (SID, Name, Address, Contact, Balance) VALUES (?, ?, ?, ?, 0)",
                   {0, "General", "Local", "000"}));
    ++added;
  }
  tx.commit();
  return added;
}

// Exactly 11 characters, all digits, starting with 03; a dash or space within the number fails it.
bool IsMobileForSMS(const QString& text) {
  if (text.size() != 11 || !text.startsWith(QLatin1String("03"))) return false;
  for (QChar c : text)
    if (!c.isDigit()) return false;
  return true;
}

// Judges by length alone: up to 4 characters is None, 5 to 14 Incomplete, 15 or more Complete.
// Spaces at the ends would count, so the text must come trimmed.
Cnic CheckCnic(const QString& trimmed) {
  if (trimmed.size() <= 4) return Cnic::None;
  if (trimmed.size() < 15) return Cnic::Incomplete;
  return Cnic::Complete;
}

Query CompanyList(const QString& nameStart, CompanyOrder order) {
  Query q("SELECT ID, Name, SHTName, Address, Contact FROM Company");
  bool where = false;
  whereNameStarts(q, nameStart, &where);
  q.append(order == CompanyOrder::Name ? Sql(" ORDER BY Name") : Sql(" ORDER BY ID"));
  return q;
}

Query SupplierList(const QString& nameStart) {
  Query q("SELECT SID, Name, Address, Contact, Balance FROM Supplier");
  bool where = false;
  whereNameStarts(q, nameStart, &where);
  q.append(" ORDER BY SID");
  return q;
}

Query CustomerList(const QString& nameStart, qint64 areaOrAll, CustomerOrder order) {
  Query q("SELECT CID, Name, Address, Contact, RID, AID, Typ, Balance, SMS, LicNo, LicExp, CNIC, NTN, Filer "
          "FROM Customer");
  bool where = false;
  whereNameStarts(q, nameStart, &where);
  // With both filters the text reads "WHERE Name LIKE ? AND AID = ?", with the area alone "WHERE
  // AID = ?"; the values are bound in that same order.
  if (areaOrAll != kAllAreas) {
    q.appendTrusted(where ? " AND " : " WHERE ");
    q.append("AID = ?", {areaOrAll});
  }
  switch (order) {
    case CustomerOrder::Name: q.append(" ORDER BY Name"); break;
    case CustomerOrder::CID: q.append(" ORDER BY CID"); break;
    case CustomerOrder::Typ: q.append(" ORDER BY Typ"); break;
  }
  return q;
}

// Only for the tabs without a list function of their own; companies, suppliers and customers get
// an empty query.
Query PlainList(Tab t) {
  switch (t) {
    case TabRegion: return Query("SELECT RID, Name, Details FROM Regn ORDER BY RID");
    case TabArea: return Query("SELECT AID, Name, ShortName, RID FROM Area ORDER BY AID");
    case TabSalesman: return Query("SELECT SMID, Name, Address, Contact FROM Salesman ORDER BY SMID");
    case TabSRep: return Query("SELECT SRID, Name, Contact FROM SRep ORDER BY SRID");
    default: return Query();
  }
}

// The area filter counts for customers only. Tabs without a printed list get an empty query.
Query PrintQuery(Tab t, qint64 areaOrAll) {
  switch (t) {
    case TabCompany: return Query("SELECT ID, Name, Address, Contact, ShtName FROM Company ORDER BY ID");
    case TabSupplier: return Query("SELECT SID, Name, Address, Contact, Balance FROM Supplier ORDER BY SID");
    case TabRegion:
    case TabArea:
      // Regions and areas share one list. The inner join leaves out a region without areas and an
      // area whose region is missing.
      return Query("SELECT Area.AID, Area.Name, Regn.Name AS Expr1, Regn.Details "
                   "FROM Area INNER JOIN Regn ON Area.RID = Regn.RID ORDER BY Area.AID");
    case TabCustomer: {
      Query q("SELECT CID, Name, Address, Contact, Balance, Typ FROM Customer");
      if (areaOrAll != kAllAreas) q.append(" WHERE AID = ?", {areaOrAll});
      q.append(" ORDER BY CID");
      return q;
    }
    case TabSalesman: return Query("SELECT SMID, Name, Contact FROM Salesman ORDER BY SMID");
    default: return Query();
  }
}

}  // namespace masters
