/*
 * Turns the chosen criteria into SQL text with bound arguments for the unit-wise statements and
 * the group sale. For the former, windows() gives the date tests, joinSource() adds one grouped
 * subquery per movement table, columns() derives the price, opening and closing expressions from
 * them, and statement() puts the parts together with the item condition. Placeholders are
 * positional, so arguments must be appended in the order in which their question marks appear in
 * the text. Nothing is executed here: callers get the queries together with the heading lines that
 * describe the criteria.
 */
#include "reports/distribution/UnitWise.h"

#include <QLocale>
#include <QStringList>
#include "platform/db/dialect.h"

namespace unitwise {
namespace {

// The movement tables: alias, lines, header and the line's key to it (none:
// the row carries its own date).
struct Source {
  const char* alias;
  const char* lines;
  const char* head;
  const char* lineKey;
  const char* headKey;
};
// The alias is also the prefix by which sum() reaches the subquery's columns, so S.pQ is the
// quantity sold in the period.
constexpr Source kSale{"S", "Invoice", "InvM", "Invno", "InvNo"};
constexpr Source kSaleRet{"R", "InvoiceR", "InvR", "InvNo", "InvNo"};
constexpr Source kPur{"P", "Purchase", "PurchM", "CRD", "CRD"};
constexpr Source kPurRet{"Q", "PReturn", "PRetM", "CRD", "CRD"};
constexpr Source kTrIn{"I", "TransIn", nullptr, nullptr, nullptr};
constexpr Source kTrOut{"O", "TransOut", nullptr, nullptr, nullptr};
// Each statement joins every source listed here. moved() names all six aliases, so dropping one
// from this list would leave the SQL with an unknown alias.
constexpr Source kSources[] = {kSale, kSaleRet, kPur, kPurRet, kTrIn, kTrOut};

// The windows of time: since the start (s), in the period (p), after it (a).
struct Window {
  // Becomes the first letter of the column names: key s gives sQ and sB.
  char key;
  bool byDate;
  QString test;  // %1: the row's date
  QVariantList args;
};

std::vector<Window> windows(const Criteria& c) {
  // Without a period the first two windows take every row and the last takes none. The opening
  // then has all movements backed out, and the closing is the current stock unchanged.
  if (!c.byDate) return {{'s', false, "1 = 1", {}}, {'p', false, "1 = 1", {}}, {'a', false, "1 = 0", {}}};
  // The widest window must stay first, because joinSource() uses it as the filter for the whole
  // subquery. For a period of 1 to 31 March, a sale on 10 March counts in s and p, and one on 5
  // April in s and a. Both ends of the period belong to it.
  return {{'s', true, "%1 >= ?", {c.from}},
          {'p', true, "%1 >= ? AND %1 <= ?", {c.from, c.to}},
          {'a', true, "%1 > ?", {c.to}}};
}

// One source grouped by item, a quantity and a bonus sum per window
// (sQ, sB, pQ, pB, aQ, aB), joined to Stock.
void joinSource(const Source& s, const std::vector<Window>& ws, QString& text, QVariantList& args) {
  // Sources with a header table take the date from the header; the transfers carry it on the row
  // itself.
  const QString date = s.head ? QStringLiteral("h.Dat") : QStringLiteral("l.Dat");
  QStringList sums;
  for (const Window& w : ws) {
    // Tests without a date have no %1, and QString::arg would warn about the missing marker. Where
    // the marker occurs twice, arg replaces both.
    const QString test = w.byDate ? w.test.arg(date) : w.test;
    for (const char* col : {"Qty", "Bon"}) {
      sums << QString("SUM(CASE WHEN %1 THEN l.%2 ELSE 0 END) AS %3%4").arg(test, col).arg(w.key).arg(col[0]);
      // The test is written out once for Qty and once for Bon, so its arguments are added both
      // times. With a period that makes 2 x (1 + 2 + 1) = 8 arguments, plus one for the WHERE
      // below: 9 per source.
      args += w.args;
    }
  }
  QString from = QString("%1 l").arg(s.lines);
  if (s.head) from += QString(" INNER JOIN %1 h ON h.%2 = l.%3").arg(s.head, s.headKey, s.lineKey);
  // Every window starts at the period's first day, so rows before it
  // count nowhere: leaving them out lets the date index skip the history.
  // Grouped without the item index, so the date index narrows the rows.
  QString code = QStringLiteral("l.Code");
  if (!ws.empty() && ws.front().byDate) {
    from += " WHERE " + ws.front().test.arg(date);
    // Added after those of the sums, since the WHERE follows the select list in the text.
    args += ws.front().args;
    code = db::dialect::unindexed(code);
  }
  // The left join keeps items that had no movement; their sums come back null, which sum() turns
  // into 0. The code expression is used twice, so the selected and the grouped value stay the
  // same.
  text += QString(" LEFT JOIN (SELECT %4 AS Code, %1 FROM %2 GROUP BY %4) %3 ON %3.Code = Stock.Code")
              .arg(sums.join(QStringLiteral(", ")), from, s.alias, code);
}

QString sum(const Source& s, char window, char kind) {
  return QString("COALESCE(%1.%2%3, 0)").arg(s.alias).arg(window).arg(kind);
}

// What the documents of a window did to stock (a purchase adds, a sale
// takes), in quantity (Q) or bonus (B).
QString moved(char window, char kind) {
  // With 10 bought, 1 sent back, 4 sold, 2 returned by customers, 3 transferred in and 5 out, the
  // result is 10 - 1 - 4 + 2 + 3 - 5 = 5.
  return "(" + sum(kPur, window, kind) + " - " + sum(kPurRet, window, kind) + " - " + sum(kSale, window, kind) +
         " + " + sum(kSaleRet, window, kind) + " + " + sum(kTrIn, window, kind) + " - " + sum(kTrOut, window, kind) +
         ")";
}

QString priceOf(Price p) {
  switch (p) {
    case Price::Sale: return QStringLiteral("COALESCE(Stock.STP, 0)");
    case Price::Cost: return QStringLiteral("COALESCE(Stock.Cost, 0)");
    // Trade leaves the switch for the final return, which thus also serves as the default. An item
    // without a price counts as 0, so its values become 0 and not null.
    case Price::Trade: break;
  }
  return QStringLiteral("COALESCE(Stock.TP, 0)");
}

// The column expressions every statement picks from.
struct Columns {
  QString price, opQty, opBon, clQty, clBon;
};

Columns columns(const Criteria& c) {
  Columns k;
  k.price = priceOf(c.price);
  // Opening and closing are worked back from the current stock. With 50 in stock, a net 20 moved
  // since the start and 5 of them after the period, the opening is 30, the closing 45, and the 15
  // between them is the movement of the period.
  k.opQty = "(COALESCE(Stock.Qty, 0) - " + moved('s', 'Q') + ")";
  k.opBon = "(COALESCE(Stock.Bonus, 0) - " + moved('s', 'B') + ")";
  k.clQty = "(COALESCE(Stock.Qty, 0) - " + moved('a', 'Q') + ")";
  k.clBon = "(COALESCE(Stock.Bonus, 0) - " + moved('a', 'B') + ")";
  return k;
}

documents::ReportQuery statement(const Criteria& c, const QStringList& selected) {
  // The selected columns must not contain placeholders: the arguments begin with those of the
  // joins, and the ones of the item condition follow last.
  QString text = "SELECT " + selected.join(QStringLiteral(", ")) + " FROM Stock";
  QVariantList args;
  const std::vector<Window> ws = windows(c);
  for (const Source& s : kSources) joinSource(s, ws, text, args);
  documents::ReportQuery q(db::Query::trusted(text, args));
  q.where(ItemCondition(c)).orderBy("Stock.CMP, Stock.GRP, Stock.Code");
  return q;
}

QStringList itemColumns() {
  return {"Stock.Code", "Stock.GRP AS Grp", "Stock.Name"};
}

// The movements of the period, from Pur to SRetB in the unit-wise order.
QStringList periodColumns() {
  // The order is relied on by position: BuildUnitWiseSql() cuts this list after the sixth entry to
  // put the transfers between the sales and the sale returns.
  return {sum(kPur, 'p', 'Q') + " AS Pur",      sum(kPur, 'p', 'B') + " AS PurB",
          sum(kPurRet, 'p', 'Q') + " AS PRet",  sum(kPurRet, 'p', 'B') + " AS PRetB",
          sum(kSale, 'p', 'Q') + " AS Sale",    sum(kSale, 'p', 'B') + " AS SaleB",
          sum(kSaleRet, 'p', 'Q') + " AS SRet", sum(kSaleRet, 'p', 'B') + " AS SRetB"};
}

QString netSale() { return "(" + sum(kSale, 'p', 'Q') + " - " + sum(kSaleRet, 'p', 'Q') + ")"; }
QString netBonus() { return "(" + sum(kSale, 'p', 'B') + " - " + sum(kSaleRet, 'p', 'B') + ")"; }

QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

// The conditions are joined by AND, and the group range includes both ends. With neither chosen
// the result is an empty query, which stands for every item.
db::Query ItemCondition(const Criteria& c) {
  QStringList parts;
  QVariantList args;
  if (c.company) {
    parts << QStringLiteral("Stock.CMP = ?");
    args << *c.company;
  }
  if (c.byGroup) {
    parts << QStringLiteral("Stock.GRP >= ? AND Stock.GRP <= ?");
    args << c.groupFrom << c.groupTo;
  }
  if (parts.isEmpty()) return {};
  return db::Query::trusted(parts.join(QStringLiteral(" AND ")), args);
}

Statements BuildUnitWiseSql(const Criteria& c) {
  const Columns k = columns(c);
  const QString price = k.price + " AS TP";
  const QStringList period = periodColumns();

  QStringList list = itemColumns();
  list << price << k.opQty + " AS OpQty" << k.opBon + " AS OpBon" << period.mid(0, 6)
       << sum(kTrIn, 'p', 'Q') + " AS TrnNQ" << sum(kTrIn, 'p', 'B') + " AS TrnNB"
       << sum(kTrOut, 'p', 'Q') + " AS TrnOQ" << sum(kTrOut, 'p', 'B') + " AS TrnOB" << period.mid(6, 2)
       << k.clQty + " AS ClQty" << k.clQty + " * " + k.price + " AS ClVal";

  // Columns 1 to 22 shared by statements 1 and 3.
  QStringList head = itemColumns();
  head << k.opQty + " * " + k.price + " AS OpVal" << price << k.opQty + " AS OpQty" << k.opBon + " AS OpBon"
       << period << netSale() + " AS NSale" << netSale() + " * " + k.price + " AS NSaleVal"
       << netBonus() + " AS NetB" << sum(kTrIn, 'p', 'Q') + " AS TranNQ" << sum(kTrIn, 'p', 'B') + " AS TranNB"
       << sum(kTrOut, 'p', 'Q') + " AS TranOQ" << sum(kTrOut, 'p', 'B') + " AS TranOB";
  // Appending changes the list on its left, so a copy of head is extended here; head itself is
  // needed again for the closing statement.
  const QStringList unitWise = QStringList(head) << k.clQty + " AS ClQty" << k.clBon + " AS ClBon"
                                                 << k.clQty + " * " + k.price + " AS ClVal";
  // Takes the stock as it is now, bonus included, whatever the period. With 45 in stock, 3 bonus
  // and a price of 10, ClQty is 48 and ClVal 480.
  const QString current = "(COALESCE(Stock.Qty, 0) + COALESCE(Stock.Bonus, 0))";
  const QStringList closing = QStringList(head) << current + " AS ClQty" << current + " * " + k.price + " AS ClVal";

  // The initialisers follow the order of the members in Statements; the four strings start empty
  // and are set below.
  Statements out{statement(c, list), statement(c, unitWise), statement(c, closing), {}, {}, {}, {}};
  out.periodLine = c.byDate ? "From : " + dmy(c.from) + "  To : " + dmy(c.to) : QStringLiteral(" ");
  out.companyLine = "Company : " + (c.company ? c.companyText : QString());
  out.groupLine = c.byGroup ? "From Group : " + c.groupFrom + "  To : " + c.groupTo : QStringLiteral("Group : ");
  out.priceHeading = c.price == Price::Trade ? "TP" : c.price == Price::Sale ? "STP" : "Cost";
  return out;
}

documents::ReportQuery BuildUnitWiseExportSql(const Criteria& c) {
  const Columns k = columns(c);
  // Here the closing quantity and its value include the bonus, while the opening keeps it apart in
  // OpBon.
  const QString closing = "(" + k.clQty + " + " + k.clBon + ")";
  QStringList cols = itemColumns();
  cols << k.price + " AS TP" << k.opQty + " AS OpQty" << periodColumns() << netSale() + " AS NSale"
       << netBonus() + " AS NetB" << closing + " AS ClQty" << closing + " * " + k.price + " AS ClVal"
       << k.opQty + " * " + k.price + " AS OpVal" << netSale() + " * " + k.price + " AS NSaleVal"
       << k.opBon + " AS OpBon";
  return statement(c, cols);
}

GroupSaleQueries BuildGroupSaleSql(const Criteria& c) {
  documents::ReportQuery parent({"SELECT DISTINCT SaleAndReturn.cmp, SaleAndReturn.CompName, SaleAndReturn.Grp "
                                 "FROM SaleAndReturn"});
  // Closing and ClVal use the current stock and its trade price; the period and the price choice
  // in the criteria do not affect them.
  documents::ReportQuery child(
      {"SELECT SaleAndReturn.cmp, SaleAndReturn.Grp, SaleAndReturn.Code, Stock.Name, SUM(SaleAndReturn.Qty) AS NetSale, "
       "SUM(SaleAndReturn.NET) AS Net, Stock.Qty AS Closing, Stock.TP * Stock.Qty AS ClVal, SaleAndReturn.CompName "
       "FROM SaleAndReturn INNER JOIN Stock ON SaleAndReturn.Code = Stock.Code"});
  db::Query conditions;
  QStringList parts;
  QVariantList args;
  if (c.byDate) {
    parts << QStringLiteral("SaleAndReturn.Dat >= ? AND SaleAndReturn.Dat <= ?");
    args << c.from << c.to;
  }
  if (c.company) {
    parts << QStringLiteral("SaleAndReturn.cmp = ?");
    args << *c.company;
  }
  if (c.byGroup) {
    parts << QStringLiteral("SaleAndReturn.Grp >= ? AND SaleAndReturn.Grp <= ?");
    args << c.groupFrom << c.groupTo;
  }
  if (!parts.isEmpty()) conditions = db::Query::trusted(parts.join(QStringLiteral(" AND ")), args);
  // Parent and child get the same conditions, so a child row's company and group also appear among
  // the parent rows.
  parent.where(conditions).orderBy("SaleAndReturn.CompName, SaleAndReturn.cmp, SaleAndReturn.Grp");
  child.where(conditions);
  GroupSaleQueries out;
  out.parent = parent.query();
  out.child = child.query();
  // The grouping has to stand after the WHERE and before the ORDER BY, so both are appended as
  // text once the conditions are in. Every column selected without a SUM must be listed in the
  // GROUP BY.
  out.child.appendTrusted(QStringLiteral(
      " GROUP BY SaleAndReturn.cmp, SaleAndReturn.CompName, SaleAndReturn.Grp, SaleAndReturn.Code, Stock.Name, "
      "Stock.Qty, Stock.TP ORDER BY SaleAndReturn.CompName, SaleAndReturn.cmp, SaleAndReturn.Grp, Stock.Name, "
      "SaleAndReturn.Code"));
  // Formatted with the C locale, so month names are English on any system. Headings of conditions
  // that are not ticked stay empty.
  const QString dmmmy = QStringLiteral("dd - MMM - yyyy");
  if (c.company) out.companyLine = "Company : " + c.companyText;
  if (c.byDate)
    out.periodLine = "From Date : " + QLocale::c().toString(c.from, dmmmy) + "   To Date : " +
                     QLocale::c().toString(c.to, dmmmy);
  if (c.byGroup) out.groupLine = "Group : " + c.groupFrom + "  To " + c.groupTo;
  return out;
}

}  // namespace unitwise
