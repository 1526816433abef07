/*
 * Brings an old SQLite database to one fixed layout by running a list of short change codes, then
 * a few updates that draw on other tables. DataUpdate walks kChanges in order and hands each table
 * and change to apply, which turns the code into one statement, or two where a table may have to
 * be created. The updates and numberEntries come last because they use columns the list adds. It
 * all shares one transaction, and failed statements are passed over, since a column may exist
 * already or a table may be absent.
 */
#include "maintenance/import/DataUpdate.h"

#include <QSqlQuery>

#include "maintenance/import/Staging.h"
#include "platform/clock.h"
#include "platform/db/database.h"

namespace import {

namespace {

// One change of the layout table: on `tables`, `change`.
//  "+Col type[=default]": add a column; "*Col type": create the table with
//  that first column; "=Col value": fill the column where Null; "!sql": run
//  the statement as written ("%t" the table). Types: text (n), long,
//  integer, byte, single, number, date, counter.
struct Change {
  // Names parted by exactly one space, since DataUpdate splits on it.
  const char* tables;
  const char* change;
};

// clang-format off
const Change kChanges[] = {
    {"cashInHand", "+RefNo long"}, {"cashInHand", "!UPDATE %t SET RefNo = Inv_Card WHERE RefNo IS NULL"},
    {"NWLog", "*SNO counter"}, {"NWLog", "+InvNo long"}, {"NWLog", "+compN text"},
    {"Info", "+Vallu text"}, {"Info", "!UPDATE %t SET Vallu = Valu"},
    {"PrintInv PrintInv2 PrintInv3", "+compN text"},
    {"RemPrint", "*Sno long"}, {"RemPrint", "+LC long"}, {"RemPrint", "+NBR long"}, {"RemPrint", "+CRT text"},
    {"sTOCK", "+chk byte"}, {"sTOCK", "=chk 1"},
    {"Invpar", "+SID long"}, {"Invpar", "=sid 0"},
    {"SaleTrack", "+Dat date"}, {"SaleTrack", "=dat today"},
    {"Batch", "+CST single"}, {"Batch", "+STP single"},
    {"Return", "+Batch text='0'"},
    {"customer", "+Type text='W'"}, {"customer", "+PHNO text='00'"}, {"customer", "+LIC text='00'"},
    {"Arsale", "+T21 long=0"}, {"Arsale", "+T22 long=0"}, {"Arsale", "+T23 long=0"}, {"Arsale", "+T24 long=0"},
    {"Arsale", "+T25 long=0"}, {"Arsale", "+T26 long=0"}, {"Arsale", "+T27 long=0"}, {"Arsale", "+T28 long=0"},
    {"Arsale", "+T29 long=0"}, {"Arsale", "+T30 long=0"}, {"Arsale", "+T31 long=0"}, {"Arsale", "+T32 long=0"},
    {"Arsale", "+T33 long=0"}, {"Arsale", "+T34 long=0"}, {"Arsale", "+T35 long=0"}, {"Arsale", "+T36 long=0"},
    {"Arsale", "+T37 long=0"}, {"Arsale", "+T38 long=0"}, {"Arsale", "+T39 long=0"}, {"Arsale", "+T40 long=0"},
    {"chngstock chngstock2 chngstock3", "+Exp_Date date"},
    {"Expiry", "+CST single"}, {"Expiry", "+STP single"}, {"Expiry", "+TP single"},
    {"invoice", "+Batch text"},
    {"Accdet", "+InvBal single"},
    {"GRP", "+prret long"},
    {"INVOICE STOCK", "+DISC1 single"},
    {"Invoice PrintInv PrintInv2 PrintInv3 LastInv LastInv2 LastInv3", "+Expiry date"},
    {"Lastinv Lastinv2 Lastinv3", "+Batch text"},
    {"invoice", "=Batch '  '"},
    {"chngstock chngstock2 chngstock3", "+cmp number"},
    {"Accdet Partydet", "+Entry long"},
    {"Topay", "+Address text"}, {"Topay", "=Address 'ABC'"},
    {"STOCK", "+cmp number"}, {"STOCK", "+Pack number"},
    {"STCARD STOCKRETURN YESTERDAY", "+cmp number"},
    {"Accdet", "+Loc number"},
    {"Stcard", "+FCST single"}, {"Stcard", "+FST single"},
    {"Rec", "*Sno long"}, {"Rec", "+NBR long"}, {"Rec", "+AccNo long"}, {"Rec", "+Name text"},
    {"Rec", "+Address text"}, {"Rec", "+Detail text"}, {"Rec", "+Dat date"}, {"Rec", "+Invno long"},
    {"Rec", "+Prev long"}, {"Rec", "+Paid long"}, {"Rec", "+Rec long"}, {"Rec", "+Balance long"},
    {"Stcard", "+Exp_Date date"},
    {"invoice lastInv lastInv2 lastInv3 PrintInv PrintInv2 PrintInv3", "+Disc1 number"},
    {"Invpar", "+Balance single"}, {"Invpar", "+Rec single"},
    {"LastInv ChngStock", "+CompN text"},
    {"SaleSummary", "*Invno number"}, {"SaleSummary", "+SNO number"}, {"SaleSummary", "+AccNO number"},
    {"SaleSummary", "+Name text"}, {"SaleSummary", "+TotB number"}, {"SaleSummary", "+Rec number"},
    {"SaleSummary", "+Bal number"}, {"SaleSummary", "+Disc number"}, {"SaleSummary", "+PrevB number"},
    {"SaleSummary", "+PrevRec number"}, {"SaleSummary", "+Profit number"}, {"SaleSummary", "+CurrBalt number"},
    {"ShareHold", "*Sno number"}, {"ShareHold", "+Name text"}, {"ShareHold", "+Detail text"},
    {"ShareHold", "+Invest number"}, {"ShareHold", "+Salary number"}, {"ShareHold", "+Sale number"},
    {"ShareHold", "+Profit number"},
    {"Expiry", "*Code text"}, {"Expiry", "+Batch text"}, {"Expiry", "+Qty long"}, {"Expiry", "+Exp_Date date"},
    {"Expiry", "+Card long"}, {"Expiry", "+BSno integer"},
    {"Category", "*SNO number"}, {"Category", "+Name text"},
    {"Invpar", "+Terr number"},
    {"Invoice", "+cmp number"}, {"Invoice", "=cmp 0"},
    {"invpar", "=Terr 0"},
    {"GRP", "!ALTER TABLE %t DROP COLUMN opbal"}, {"GRP", "!ALTER TABLE %t DROP COLUMN RecS"},
    {"GRP", "!ALTER TABLE %t DROP COLUMN SaleU"}, {"GRP", "!ALTER TABLE %t DROP COLUMN CBal"},
    {"GRP", "!ALTER TABLE %t DROP COLUMN Ret"}, {"GRP", "!ALTER TABLE %t DROP COLUMN NetS"},
    {"GRP", "+opbal text"}, {"GRP", "+RecS text"}, {"GRP", "+SaleU text"}, {"GRP", "+CBal text"},
    {"GRP", "+Ret text"}, {"GRP", "+NetS text"},
    {"GRP", "+opval number"}, {"GRP", "+RecVal number"}, {"GRP", "+NSalVal number"}, {"GRP", "+BalVal number"},
    {"Stock", "+Supp long"}, {"Stock", "=supp 0"},
    {"customer", "=Type 'W'"},
    {"invpar", "=balance 0.45"}, {"invpar", "=Rec 0.45"},
    {"invoice", "=disc1 15"},
    {"CHNGSTOCK CHNGSTOCK2 CHNGSTOCK3 STOCK STCARD STOCKRETURN YESTERDAY",
     "!UPDATE %t SET CMP = COMP WHERE CMP IS NULL"},
    {"STOCK", "=pack 10"},
    {"Accdet", "=Loc 0"},
};
// clang-format on

QString sqlType(const QString& jet) {
  if (jet == "text") return "TEXT COLLATE NOCASE";
  if (jet == "single" || jet == "number") return "REAL";
  if (jet == "date") return "DATETIME";
  // Takes in long, integer and byte, and also any word not listed above, so a misspelt type gives
  // an INTEGER column without an error.
  return "INTEGER";
}

// For customer, the change +PHNO text='00' splits into the column PHNO, the type text and the
// default '00', and runs as ALTER TABLE customer ADD COLUMN PHNO TEXT COLLATE NOCASE DEFAULT '00',
// with the names quoted. SQLite gives that default to the rows already there as well.
void apply(Staging& old, const QString& table, const QString& change) {
  const QString t = Staging::quoted(table);
  const QChar op = change.at(0);
  const QString rest = change.mid(1);
  if (op == '!') {
    old.tryExec(QString(rest).replace("%t", t));
    return;
  }
  const QString column = rest.section(' ', 0, 0);
  const QString c = Staging::quoted(column);
  const QString spec = rest.section(' ', 1);
  if (op == '=') {
    // The word today is bound as midnight of the current day. Any other value is pasted in as SQL,
    // so text in the list needs its own quotes, as in 'ABC'. Only Null cells are filled, so values
    // already there survive.
    if (spec == "today")
      old.tryExec("UPDATE " + t + " SET " + c + " = ? WHERE " + c + " IS NULL",
                  {Staging::dateText(QDateTime(Clock::today(), QTime(0, 0)))});
    else
      old.tryExec("UPDATE " + t + " SET " + c + " = " + spec + " WHERE " + c + " IS NULL");
    return;
  }
  const QString type = spec.section('=', 0, 0);
  const QString def = spec.contains('=') ? " DEFAULT " + spec.section('=', 1) : QString();
  if (op == '*') {
    // A table is created with its first column (SQLite has no table of
    // none); the column is then added like any other, which fails when the
    // table had it already.
    old.tryExec("CREATE TABLE " + t + " (" + c + ' ' +
                (type == "counter" ? QString("INTEGER PRIMARY KEY AUTOINCREMENT") : sqlType(type)) + ")");
    // SQLite cannot add a primary key column to an existing table, so a counter skips the ADD
    // COLUMN below.
    if (type == "counter") return;
  }
  old.tryExec("ALTER TABLE " + t + " ADD COLUMN " + c + ' ' + sqlType(type) + def);
}

// Posting numbers of a ledger's unnumbered rows: rows of one date and
// document share a number, the first gets 1.
void numberEntries(Staging& old, const QString& table, const QString& document) {
  try {
    QSqlQuery q = old.exec("SELECT rowid, Dat, " + document + " FROM " + table +
                           " WHERE Entry IS NULL ORDER BY Dat, " + document + ", rowid");
    // Numbers are gathered before the first update, because the updates change Entry, which the
    // query selects on.
    std::vector<std::pair<qint64, qint64>> numbers;
    QVariant lastDat, lastDoc;
    qint64 n = 0;
    while (q.next()) {
      const QVariant dat = q.value(1), doc = q.value(2);
      // A Null date or document never matches, so such a row gets a number of its own. SQLite
      // sorts Null first: rows dated Null, 1 May, 1 May, 1 May with documents 6, 5, 5, 6 get 1, 2,
      // 2, 3.
      const bool same = n > 0 && !dat.isNull() && !doc.isNull() && dat == lastDat && doc == lastDoc;
      n = same ? n : n + 1;
      numbers.emplace_back(q.value(0).toLongLong(), n);
      lastDat = dat;
      lastDoc = doc;
    }
    q.finish();
    for (const auto& [row, entry] : numbers)
      old.tryExec("UPDATE " + table + " SET Entry = ? WHERE rowid = ?", {entry, row});
  } catch (const db::Error&) {
    // a table or column the file lacks: nothing to number
  }
}

}  // namespace

void DataUpdate(Staging& old) {
  old.begin();
  // The order of the list counts: a column has to be added before a later entry fills it, as with
  // cmp, which is copied from COMP near the end. The GRP columns that are dropped and added again
  // come back empty on each run where the drop succeeds.
  for (const Change& ch : kChanges)
    for (const QString& table : QString::fromLatin1(ch.tables).split(' '))
      apply(old, table, QString::fromLatin1(ch.change));
  // Puts the stock item's cmp over the 0 filled in by the list. Without EXISTS, lines whose item
  // is not in stock would be set to Null by the empty subquery.
  old.tryExec("UPDATE invoice SET cmp = (SELECT s.cmp FROM stock s WHERE s.Code = invoice.Code) "
              "WHERE EXISTS (SELECT 1 FROM stock s WHERE s.Code = invoice.Code)");
  // Rows that have an FCST are skipped, so a later run does not replace a first cost with what
  // Stock holds by then.
  old.tryExec("UPDATE STCard SET FCST = (SELECT s.Perpr FROM Stock s WHERE s.Code = STCard.Code), "
              "FST = (SELECT s.Stock FROM Stock s WHERE s.Code = STCard.Code) "
              "WHERE FCST IS NULL AND EXISTS (SELECT 1 FROM Stock s WHERE s.Code = STCard.Code)");
  numberEntries(old, "Accdet", "INVno");
  numberEntries(old, "Partydet", "NBR");
  old.tryExec("UPDATE CashinHand SET LOC = 7 WHERE detail LIKE 'Cash deposited in%' OR "
              "detail LIKE 'Cash withdrawal from%'");
  // An invoice whose customer is missing keeps the terr it has, such as the 0 from the list.
  old.tryExec("UPDATE invpar SET terr = (SELECT c.terr FROM customer c WHERE c.Accno = invpar.Accno) "
              "WHERE EXISTS (SELECT 1 FROM customer c WHERE c.Accno = invpar.Accno)");
  // A perpr of 17 gives 17 * 100 / 85 = 20. Multiplying first matters for whole numbers: SQLite
  // divides integers without a fraction, so 17 / 85 would be 0.
  old.tryExec("UPDATE invoice SET retail = perpr * 100 / 85 WHERE retail IS NULL");
  old.commit();
}

}  // namespace import
