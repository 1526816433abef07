/*
 * Turns a list kind and the search criteria into SQL with bound values, and runs the sums behind
 * the totals and net positions. ListQuery, PrintQuery and LookupQuery hand back a query for the
 * caller to run, while ListTotals and NetPosition execute theirs through numbers() and return
 * finished label texts. A list and its totals share a FROM and WHERE piece or repeat the same
 * conditions, so both must change together or the sum stops matching the rows. Nothing is kept
 * between calls. Kinds are sorted and indexed by their numbers, so the values of the Kind enum
 * matter here.
 */
#include "reports/search/SearchQueries.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

#include "accounts/NumberedRegister.h"
#include "core/DataHelpers.h"
#include "core/TextValues.h"
#include "platform/db/dialect.h"
#include "platform/numbers.h"

namespace search {
namespace {

using db::Query;


// A party id as the criteria compare it: the code the text holds; a text
// that holds none ("1e5", "x7") is a null, which matches no party.
QVariant partyId(const QString& text) { return CodeOf(text); }

// The document lists of an item: lines joined to their header and party.
struct ItemSource {
  // number is the key column in the header table and lineNumber the column of the lines that
  // points to it. party is the header's column holding the party, matched to partyId in
  // partyTable.
  const char *lines, *head, *number, *party, *partyId, *partyTable, *lineNumber;
};
// The rows stand in the order of the item kinds, because itemSource() finds them by position:
// ItemPurchase is 13, and 13 - 11 = 2 gives the Purchase row.
const ItemSource kItemSources[] = {
    {"Invoice", "InvM", "InvNo", "CID", "CID", "Customer", "Invno"},
    {"InvoiceR", "InvR", "InvNo", "CID", "CID", "Customer", "Invno"},
    {"Purchase", "PurchM", "CRD", "SID", "SID", "Supplier", "CRD"},
    {"PReturn", "PRetM", "CRD", "SID", "SID", "Supplier", "CRD"},
};

// Takes the four document kinds 11 to 14 only. ItemNet (15) has no row and must be handled before
// coming here.
const ItemSource& itemSource(int kind) { return kItemSources[kind - ItemSale]; }

// Leaves three placeholders to bind in this order: item code, first day, last day. The inner joins
// drop a line whose header or party is missing, and since the list and its totals both use this
// text, they drop the same lines.
QString itemFrom(const ItemSource& s) {
  return QString(" FROM %1 INNER JOIN %2 ON %2.%3 = %1.%4 INNER JOIN %5 ON %5.%6 = %2.%7 "
                 "WHERE %1.Code = ? AND %2.Dat >= ? AND %2.Dat <= ?")
      .arg(s.lines, s.head, s.number, s.lineNumber, s.partyTable, s.partyId, s.party);
}

// Builds the item page's list, one row per document line, from the table names of the kind's
// ItemSource.
Query itemList(int kind, const Criteria& c) {
  const ItemSource& s = itemSource(kind);
  // A sale names the customer, and beside it the invoice's own customer
  // text when that says something else.
  const QString party =
      kind == ItemSale
          ? "CASE WHEN InvM.Txt IS NULL OR TRIM(InvM.Txt) = '' OR InvM.Txt = Customer.Name THEN Customer.Name "
            "ELSE Customer.Name || '(' || InvM.Txt || ')' END AS Customer"
          : QString("%1.Name AS %2").arg(s.partyTable, kind == ItemReturn ? "Customer" : "Name");
  // The six inserts are made in one pass, so a percent sign inside an inserted expression is not
  // taken for another placeholder. COALESCE keeps a missing bonus from making the sum null: Qty 10
  // with a null Bon gives TQty 10.
  return Query::trusted(
      QString("SELECT %1 AS Dated, %2.%3, %2.%4, %5, %6.Qty, %6.Bon, "
              "COALESCE(%6.Qty, 0) + COALESCE(%6.Bon, 0) AS TQty")
              .arg(accounts::ListDateText(QString(s.head) + ".Dat"), s.head, s.number, s.party, party, s.lines) +
          itemFrom(s) + QString(" ORDER BY %1.Dat, %1.%2, %1.%3, %4.SNO").arg(s.head, s.number, s.party, s.lines),
      {c.code.trimmed(), c.from, c.to});
}

// The customer's invoices or returns from the view StockSale, one row each.
Query customerDocuments(int kind, const Criteria& c, const QString& columns) {
  // categ tells the view's sales (1) from its returns (2). The columns text becomes part of the
  // statement, so it must be fixed SQL naming grouped columns or aggregates, never something
  // typed.
  return Query::trusted("SELECT " + columns +
                            " FROM StockSale WHERE categ = ? AND CID = ? AND Dat >= ? AND Dat <= ? "
                            "GROUP BY InvNo, CID, SMID, SMName, Dat, categ ORDER BY InvNo",
                        {kind == CustSale ? 1 : 2, partyId(c.code), c.from, c.to});
}

// Binds party id, first day and last day, in that order. The leading space lets it follow a column
// list directly, and ListTotals adds a further condition after it.
const char* const kLedgerWhere = " FROM CustAcc WHERE CID = ? AND Dat >= ? AND Dat <= ?";

// Sums the Net of purchase or return lines for one supplier. SNO is part of the grouping, so lines
// of one document with different SNO values come out as separate rows.
Query supplierDocuments(int kind, const Criteria& c) {
  const bool ret = kind == SuppReturn;
  const QString head = ret ? "PRetM" : "PurchM", lines = ret ? "PReturn" : "Purchase";
  return Query::trusted(QString("SELECT %1.Dat, %1.CRD, %1.SID, SUM(%2.Net) AS Net FROM %1 INNER JOIN %2 "
                                "ON %2.CRD = %1.CRD WHERE %1.SID = ? AND %1.Dat >= ? AND %1.Dat <= ? "
                                "GROUP BY %1.Dat, %1.CRD, %1.SID, %2.SNO ORDER BY %2.SNO, %1.Dat, %1.CRD")
                            .arg(head, lines),
                        {partyId(c.code), c.from, c.to});
}

// The first row of a query as numbers (Null as 0).
std::vector<double> numbers(const Query& q) {
  // The result is empty if the query gives no row. Callers read it with at(), which holds because
  // they send aggregates without GROUP BY or a SELECT of subqueries, and these give one row even
  // when nothing matches; the null sum then reads as 0.
  QSqlQuery r = db::exec(q);
  std::vector<double> out;
  if (r.next())
    for (int i = 0; i < r.record().count(); ++i) out.push_back(ValNum(r.value(i)));
  return out;
}

}  // namespace

// Compares against the first kind of the next page, so the net kinds fall on their own page too:
// ItemNet is 15, below 21, and CustNet is 24, below 25. A new kind needs a number inside its
// page's range.
Page PageOf(int kind) { return kind < CustSale ? Page::Item : kind < SuppPurchase ? Page::Customer : Page::Supplier; }
bool IsNet(int kind) { return kind == ItemNet || kind == CustNet || kind == SuppNet; }

// Finds an exact code or a name that begins with the typed text. The search window reads the code
// from the first column and the name from the second, so these two must stay in front.
db::Query LookupQuery(Page page, const QString& typed) {
  const QString t = typed.trimmed();
  switch (page) {
    case Page::Item:
      // An item code is compared as text, unlike the party ids below, which go through CodeOf.
      return Query::trusted("SELECT Code, Name, Cost, STP, COALESCE(Qty, 0) + COALESCE(Bonus, 0) AS Qty FROM Stock "
                            "WHERE Code = ? OR " + db::dialect::caselessLike("Name") + " ORDER BY Name",
                            {t, LikeBeginning(t)});
    case Page::Customer: {
      // When a name is typed, CodeOf gives a null, the comparison with CID is never true, and the
      // name condition alone decides.
      return Query::trusted("SELECT CID, Name, Address, AID, Balance FROM Customer WHERE CID = ? OR " +
                                db::dialect::caselessLike("Name") + " ORDER BY Name, CID",
                            {CodeOf(t), LikeBeginning(t)});
    }
    case Page::Supplier:
      return Query::trusted("SELECT SID, Name, Address, Balance FROM Supplier WHERE SID = ? OR " +
                                db::dialect::caselessLike("Name") + " ORDER BY Name",
                            {CodeOf(t), LikeBeginning(t)});
  }
  return {};
}

// Net position kinds fall through the switch and give an empty query, since they have no list.
db::Query ListQuery(int kind, const Criteria& c) {
  switch (kind) {
    case ItemSale:
    case ItemReturn:
    case ItemPurchase:
    case ItemPurchReturn:
      return itemList(kind, c);
    case CustSale:
    case CustReturn:
      // Prof and Net must stay fifth and sixth: the search window formats grid columns 5 and 6 by
      // number and hides the profit by setting the width of column 5.
      return customerDocuments(kind, c,
                               accounts::ListDateText("Dat") +
                                   " AS Dated, InvNo, SMID, SMName AS Salesman, SUM(Profit) AS Prof, SUM(NET) AS Net");
    // Entry and SNO settle the order within a day, so that the Balance column can be read
    // downwards.
    case CustLedger:
      return Query::trusted("SELECT " + accounts::ListDateText("Dat") +
                                " AS Dated, RefNo, Details, BillTot, Credit, Debit, Balance" + kLedgerWhere +
                                " ORDER BY Dat, Entry, SNO",
                            {partyId(c.code), c.from, c.to});
    // The supplier lists return Dat unformatted as their first column; the search window turns it
    // into text after filling the grid.
    case SuppPurchase:
    case SuppReturn:
      return supplierDocuments(kind, c);
    case SuppPayments:
      // the money paid to the supplier: vouchers and cash purchases
      return Query("SELECT Dat, RefNo, Details, BillTot, Credit, Debit FROM SuppAcc WHERE SID = ? AND Dat >= ? "
                   "AND Dat <= ? AND Credit > 0 ORDER BY Dat, RefNo",
                   {partyId(c.code), c.from, c.to});
  }
  return {};
}

// Differs from ListQuery in the column list only; the conditions and the sort order are the same,
// so paper and screen hold the same rows.
db::Query PrintQuery(int kind, const Criteria& c) {
  switch (kind) {
    case CustSale:
    case CustReturn:
      return customerDocuments(kind, c,
                               accounts::ListDateText("Dat") +
                                   " AS Dated, SMName AS Salesman, SMID, InvNo, SUM(Profit) AS Prof, SUM(NET) AS Net");
    case CustLedger:
      // The printed ledger leaves out RefNo, which the list shows.
      return Query::trusted("SELECT " + accounts::ListDateText("Dat") +
                                " AS Dated, Details, BillTot, Credit, Debit, Balance" + kLedgerWhere +
                                " ORDER BY Dat, Entry, SNO",
                            {partyId(c.code), c.from, c.to});
    default:
      return ListQuery(kind, c);
  }
}

// The texts come back in the order of the page's total labels, which are filled by position. Kinds
// without a list give an empty result.
QStringList ListTotals(int kind, const Criteria& c) {
  const QString amount = QStringLiteral("Amount  :     ");
  const QVariant id = partyId(c.code);
  switch (kind) {
    case ItemSale:
    case ItemReturn:
    case ItemPurchase:
    case ItemPurchReturn: {
      const ItemSource& s = itemSource(kind);
      // Ends in the same itemFrom() text as the list, so the sums cover exactly the listed lines.
      // Both sums come from one row: v[0] is the quantity with bonus, v[1] the amount.
      const auto v = numbers(Query::trusted(
          QString("SELECT SUM(COALESCE(%1.Qty, 0) + COALESCE(%1.Bon, 0)), SUM(%1.Net)").arg(s.lines) + itemFrom(s),
          {c.code.trimmed(), c.from, c.to}));
      return {"Quantity : " + WholeUnits(v.at(0)), amount + Cents(v.at(1))};
    }
    case CustSale:
    case CustReturn:
      return {amount + Cents(numbers({"SELECT SUM(NET) FROM StockSale WHERE categ = ? AND CID = ? AND Dat >= ? "
                                    "AND Dat <= ?",
                                    {kind == CustSale ? 1 : 2, id, c.from, c.to}})
                               .at(0)),
              QString()};
    case CustLedger:
      // A ledger is summed by its positive debits alone, so this total is not the balance.
      return {"Debit  : " + Cents(numbers(Query::trusted(QString("SELECT SUM(Debit)") + kLedgerWhere + " AND Debit > 0",
                                                       {id, c.from, c.to}))
                                    .at(0)),
              QString()};
    case SuppPurchase:
    case SuppReturn: {
      const bool ret = kind == SuppReturn;
      return {amount + Cents(numbers(Query::trusted(QString("SELECT SUM(%2.Net) FROM %1 INNER JOIN %2 ON %2.CRD = "
                                                          "%1.CRD WHERE %1.SID = ? AND %1.Dat >= ? AND %1.Dat <= ?")
                                                      .arg(ret ? "PRetM" : "PurchM", ret ? "PReturn" : "Purchase"),
                                                  {id, c.from, c.to}))
                               .at(0)),
              QString()};
    }
    case SuppPayments:
      return {amount + Cents(numbers({"SELECT SUM(Credit) FROM SuppAcc WHERE SID = ? AND Dat >= ? AND Dat <= ? "
                                    "AND Credit > 0",
                                    {id, c.from, c.to}})
                               .at(0)),
              QString()};
  }
  return {};
}

// Gathers the figures as independent subqueries in one SELECT. Joining the tables directly would
// repeat lines and inflate the sums. An unknown code gives zeros, not an empty list.
QStringList NetPosition(Page page, const QString& code) {
  const QString c = code.trimmed();
  switch (page) {
    case Page::Item: {
      // movements since the last closing, each over its lines joined to
      // their headers; transfers have none
      const auto moved = [](const char* lines, const char* head, const char* key, const char* lineKey) {
        return QString("(SELECT SUM(COALESCE(l.Qty, 0) + COALESCE(l.Bon, 0)) FROM %1 l INNER JOIN %2 h ON h.%3 = "
                       "l.%4 WHERE l.Code = ?)")
            .arg(lines, head, key, lineKey);
      };
      // There are eight placeholders, one for each subquery, all bound to the same code. Adding a
      // subquery needs another bound value, and its place in the SELECT decides which label shows
      // it. The sixth figure is the quantity stored in Stock, not a result worked out from the
      // others.
      const auto v = numbers(Query::trusted(
          "SELECT (SELECT COALESCE(OpQty, 0) + COALESCE(OpBonus, 0) FROM Stock WHERE Code = ?), " +
              moved("Purchase", "PurchM", "CRD", "CRD") + ", " + moved("PReturn", "PRetM", "CRD", "CRD") + ", " +
              moved("Invoice", "InvM", "InvNo", "Invno") + ", " + moved("InvoiceR", "InvR", "InvNo", "Invno") +
              ", (SELECT COALESCE(Qty, 0) + COALESCE(Bonus, 0) FROM Stock WHERE Code = ?), "
              "(SELECT SUM(COALESCE(Qty, 0) + COALESCE(Bon, 0)) FROM TransOut WHERE Code = ?), "
              "(SELECT SUM(COALESCE(Qty, 0) + COALESCE(Bon, 0)) FROM TransIn WHERE Code = ?)",
          {c, c, c, c, c, c, c, c}));
      QStringList out;
      for (double x : v) out << WholeUnits(x);
      return out;
    }
    case Page::Customer: {
      const QVariant id = partyId(c);
      // A code that holds no id is bound as null, which matches nothing in the four subqueries, so
      // all the figures become 0.
      const auto v = numbers(
          {"SELECT (SELECT SUM(Invoice.NET) FROM Invoice INNER JOIN InvM ON InvM.InvNo = Invoice.Invno "
           "WHERE InvM.CID = ?), (SELECT SUM(InvoiceR.NET) FROM InvoiceR INNER JOIN InvR ON InvR.InvNo = "
           "InvoiceR.Invno WHERE InvR.CID = ?), (SELECT SUM(Debit) FROM CustAcc WHERE CID = ? AND Debit > 0), "
           "(SELECT Balance FROM Customer WHERE CID = ?)",
           {id, id, id, id}});
      // the customer's stored balance is kept in whole units
      return {Cents(v.at(0)), Cents(v.at(1)), Cents(v.at(2)), WholeUnits(v.at(3)) + ".00"};
    }
    case Page::Supplier: {
      const QVariant id = partyId(c);
      const auto v = numbers(
          {"SELECT (SELECT SUM(Purchase.NET) FROM Purchase INNER JOIN PurchM ON PurchM.CRD = Purchase.CRD "
           "WHERE PurchM.SID = ?), (SELECT SUM(PReturn.NET) FROM PReturn INNER JOIN PRetM ON PRetM.CRD = "
           "PReturn.CRD WHERE PRetM.SID = ?), (SELECT SUM(Credit) FROM SuppAcc WHERE SID = ? AND Credit > 0), "
           "(SELECT Balance FROM Supplier WHERE SID = ?)",
           {id, id, id, id}});
      // the supplier's balance is not rounded: two decimals, never "1234.5.00"
      return {Cents(v.at(0)), Cents(v.at(1)), Cents(v.at(2)), Cents(v.at(3))};
    }
  }
  return {};
}

// Net positions and supplier kinds have no title and give a null string.
QString PrintTitle(int kind) {
  switch (kind) {
    case ItemSale:
    case CustSale:
      return QStringLiteral("S A L E");
    case ItemReturn:
    case CustReturn:
      return QStringLiteral("S A L E  R E T U R N");
    case ItemPurchase:
      return QStringLiteral("P U R C H A S E");
    case ItemPurchReturn:
      return QStringLiteral("PURCHASE RETURN");
    case CustLedger:
      return QStringLiteral("L E D G E R");
  }
  return QString();
}

}  // namespace search
