/*
 * Builds the SQL of the reporting views and brings the views in the database in line with it.
 * Helper functions write a sale or purchase half and a return half from one template, and the
 * halves are joined with UNION ALL. views() lists the views so that each comes after those it
 * reads. RecreateViews compares a marker of each view's text with what the database holds and,
 * when one differs, drops and creates them all in that order. ViewsFingerprint hashes the same
 * texts without asking the database.
 */
#include "core/Views.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSqlQuery>
#include <vector>

#include "core/CarriedBalance.h"
#include "core/DatabaseUpdate.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"

namespace {
namespace d = db::dialect;

// The name goes unquoted into CREATE VIEW and is compared in lower case, so it must be a plain
// identifier and differ from the others by more than case.
struct View {
  QString name;
  QString select;
};

// Sale and sale-return lines with their sign.
QString saleAndReturnPart(const QString& lines, const QString& head, bool ret) {
  // The sign is text put in front of a column, as in "-1 * InvoiceR.Qty", and empty for sales. One
  // template for both halves keeps their columns in the same order, which matters because UNION
  // ALL matches them by position.
  const QString n = ret ? "-1 * " : "";
  // Qty, Bon, Stax, NET and Profit carry the sign; STP, Disc and Cost come as stored. The joins
  // are inner, so a line whose item, customer, SRep, company or area row is missing drops out of
  // the view. A line without a UNT of its own takes the one of its Stock row.
  return QString(
             "SELECT %1.SNO, %2.InvNo, %2.Dat, %2.SMID, %2.CID, Customer.Name AS CName, Customer.Address AS CAddress, "
             "%2.SRID, SRep.Name AS SRepName, %1.Code, Stock.Name, %1.Batch, Stock.Retail, %1.STP, %3%1.Qty AS Qty, "
             "%3%1.Bon AS Bon, %1.Disc, %3%1.Stax AS Stax, %3%1.NET AS NET, %3%1.Profit AS Profit, Stock.cmp, "
             "Company.Name AS CompName, %4 AS categ, Stock.Grp, '%5' AS SaleType, Customer.AID, Stock.TP, Stock.CTID, "
             "Area.Name AS ArName, %1.Cost, %6 AS txt, COALESCE(%1.UNT, Stock.UNT) AS UNT "
             "FROM %1 INNER JOIN %2 ON %2.InvNo = %1.Invno INNER JOIN Stock ON %1.Code = Stock.Code "
             "INNER JOIN Customer ON %2.CID = Customer.CID INNER JOIN SRep ON %2.SRID = SRep.SRID "
             "INNER JOIN Company ON Stock.cmp = Company.ID INNER JOIN Area ON Customer.AID = Area.AID")
      .arg(lines, head, n, ret ? "-1" : "1", ret ? "R" : "S", ret ? "Customer.Name" : head + ".txt");
}

// The filter Bon > 0 tests the stored figure, before the sign is applied, so returns pass it too.
// A returned line with Bon 2 and TP 50 shows Bon -2 and TPVal -1 * 2 * 50 = -100.
QString bonClaimPart(const QString& head, const QString& lines, bool ret) {
  const QString n = ret ? "-1 * " : "";
  return QString(
             "SELECT %1.Dat, %1.InvNo, Customer.Name, %2.Name AS ItemName, %3%2.Qty AS Qty, %3%2.Bon AS Bon, %2.TP, "
             "%3%2.Bon * %2.TP AS TPVal FROM %1 INNER JOIN %2 ON %1.InvNo = %2.Invno "
             "INNER JOIN Customer ON %1.CID = Customer.CID INNER JOIN Stock ON %2.Code = Stock.Code WHERE %2.Bon > 0")
      .arg(head, lines, n);
}

// Only Qty, NET and Profit are negated for a return; Bon and Stax come as stored. A return has
// categ 2 here, where SaleAndReturn gives -1. Salesman is a left join, so an invoice without a
// matching salesman stays, with a null SMName.
QString stockSalePart(const QString& lines, const QString& head, bool ret) {
  const QString n = ret ? "-1 * " : "";
  return QString(
             "SELECT %2.InvNo, %2.Dat, %2.SMID, %2.CID, Customer.Name AS CName, Area.Name AS AreaName, %2.SRID, "
             "%1.Code, %1.Name, %1.Batch, %1.STP, Stock.Retail, %3%1.Qty AS Qty, %1.Bon, %1.Disc, %1.Stax, "
             "%3%1.NET AS NET, %3%1.Profit AS Profit, Stock.cmp, %4 AS categ, Salesman.Name AS SMName, Area.AID, "
             "%1.SNO, Stock.CTID, %1.Cost, %1.TP "
             "FROM %1 INNER JOIN %2 ON %2.InvNo = %1.Invno INNER JOIN Stock ON %1.Code = Stock.Code "
             "INNER JOIN Customer ON %2.CID = Customer.CID INNER JOIN Area ON Customer.AID = Area.AID "
             "LEFT JOIN Salesman ON %2.SMID = Salesman.SMID")
      .arg(lines, head, n, ret ? "2" : "1");
}

// Qty, Bon and Net are negated for a return, while TP, Disc and Stax come as stored. Only the
// return head supplies a TypID; purchases fill that column with -1 so that both halves have the
// same columns.
QString stockPurchasePart(const QString& lines, const QString& head, bool ret) {
  const QString n = ret ? "-1 * " : "";
  return QString(
             "SELECT Stock.cmp, %4 AS categ, %1.Code, %1.Name AS Name, %1.Batch, %1.TP, %1.Disc, %1.Stax, "
             "%3%1.Qty AS Qty, %3%1.Bon AS Bon, %3%1.Net AS Net, %2.CRD, %2.Dat, %2.SID, Supplier.Name AS SName, "
             "%5 AS TypID FROM Stock INNER JOIN %1 ON Stock.Code = %1.Code INNER JOIN %2 ON %1.CRD = %2.CRD "
             "INNER JOIN Supplier ON %2.SID = Supplier.SID")
      .arg(lines, head, n, ret ? "2" : "1", ret ? head + ".TypID" : "-1");
}

// A subquery tied to the outer row by s.Code, so it works only where Stock has the alias s. Each
// movement table is summed on its own: joining them all to Stock at once would multiply rows, 3
// sale lines and 2 purchase lines making 6. SUM over no rows is null, and COALESCE makes it 0 so
// that one kind of movement without lines does not turn the whole net quantity null.
QString sumOf(const QString& col, const QString& lines, const QString& head, const QString& key) {
  if (head.isEmpty())
    return QString("COALESCE((SELECT SUM(l.%1) FROM %2 l WHERE l.Code = s.Code), 0)").arg(col, lines);
  // The join to the head leaves out lines whose head row does not exist; the transfer tables are
  // summed without one.
  return QString(
             "COALESCE((SELECT SUM(l.%1) FROM %2 l INNER JOIN %3 h ON h.%4 = l.%4 WHERE l.Code = s.Code), 0)")
      .arg(col, lines, head, key);
}

// Lines without a batch, null or empty, belong to no batch row and are left out.
QString batchLines(const QString& table) {
  return QString("SELECT Code, Name, Batch, Qty, Bon FROM %1 WHERE Batch IS NOT NULL AND Batch <> ''").arg(table);
}

// Incoming movements fill Qn and Bn, outgoing ones Qot and Bot, with 0 in the other pair, so the
// parts can be united and QBatchNet can subtract one sum from the other: 100 bought and 30 sold
// give 100 - 30 = 70. Opening quantities are not part of these sums.
QString batchAllPart(const QString& source, bool in) {
  return in ? QString("SELECT Code, Batch, SUM(Qty) AS Qn, SUM(Bon) AS Bn, 0 AS Qot, 0 AS Bot FROM %1 GROUP BY "
                      "Code, Batch")
                  .arg(source)
            : QString("SELECT Code, Batch, 0 AS Qn, 0 AS Bn, SUM(Qty) AS Qot, SUM(Bon) AS Bot FROM %1 GROUP BY "
                      "Code, Batch")
                  .arg(source);
}

// One row per invoice. AdvTax belongs to the head and is repeated on each joined line, so it is
// grouped by and not summed: 50 on an invoice of three lines would otherwise count as 150. The
// line totals are summed, and the sign is put before the whole SUM. An invoice without lines does
// not appear.
QString advTaxPart(const QString& head, const QString& lines, bool ret) {
  return QString(
             "SELECT Customer.CID, Customer.Name, Customer.Address, Customer.AID, Customer.Contact, Customer.CNIC, "
             "Customer.NTN, Customer.Filer, %1.InvNo, %1.Dat, %1.FlrRatio, %3%1.AdvTax AS AdvT, "
             "%3SUM(%2.NET) AS InvTotal, '%4' AS SaleType FROM Customer INNER JOIN %1 ON Customer.CID = %1.CID "
             "INNER JOIN %2 ON %1.InvNo = %2.Invno GROUP BY Customer.CID, Customer.Name, Customer.Address, "
             "Customer.AID, Customer.Contact, Customer.CNIC, Customer.NTN, Customer.Filer, %1.InvNo, %1.Dat, "
             "%1.FlrRatio, %1.AdvTax")
      .arg(head, lines, ret ? "-1 * " : "", ret ? "R" : "S");
}

// Grouped by document as advTaxPart does, but no sign is applied: a return's AdvTax and TTL come
// as stored, and only PType, P or R, tells the two kinds apart.
QString purAdvTaxPart(const QString& head, const QString& lines, const char* type) {
  return QString(
             "SELECT Supplier.SID, Supplier.Name, Supplier.Contact, Supplier.Address, %1.CRD, %1.Dat, %1.FlrRatio, "
             "%1.AdvTax, SUM(%2.Net) AS TTL, '%3' AS PType FROM Supplier INNER JOIN %1 ON Supplier.SID = %1.SID "
             "INNER JOIN %2 ON %1.CRD = %2.CRD GROUP BY Supplier.SID, Supplier.Name, Supplier.Contact, "
             "Supplier.Address, %1.CRD, %1.Dat, %1.FlrRatio, %1.AdvTax")
      .arg(head, lines, type);
}

// The order is part of the contract: a view may read only those listed before it, because
// RecreateViews creates them from first to last. The parts are joined with UNION ALL and not
// UNION, which would merge two equal lines into one and lose a quantity or an amount.
std::vector<View> views() {
  // QModSaleMonth takes this text apart by position, so it must end in a hyphen and a four-digit
  // year. With "March-2024", ten characters, substr from 10 - 3 = 7 gives "2024" and the first 10
  // - 5 = 5 give "March".
  const QString monthYr = d::monthName("Dat") + " || '-' || " + d::toText(d::year("Dat"));
  // Stock_Qty keeps each kind of movement in its own column and QNetQty combines them: opening 10,
  // sale 4, sale return 1, purchase 20, purchase return 2, transfer in 3 and out 5 give 10 - 4 + 1
  // + 20 - 2 + 3 - 5 = 23. SaleAndReturn already holds returns as negatives, so QSandRSummary
  // multiplies them by -1 to show them positive, while QModSale leaves them and QGroupModSale
  // simply adds Sale and Ret for NSale. In the cash views AO is money out and AI money in.
  return {
      {"BonClaim", bonClaimPart("InvM", "Invoice", false) + " UNION ALL " + bonClaimPart("InvR", "InvoiceR", true)},
      {"SaleAndReturn",
       SaleAndReturnHalf(false) + " UNION ALL " + SaleAndReturnHalf(true)},
      {"QSandRSummary",
       "SELECT InvNo, Dat, SMID, AID, cmp, CID, Code, Name, TP, Qty, Bon, Qty + Bon AS TIssue, 0 AS Ret, 0 AS BRet, "
       "(Qty + Bon) * TP AS NetVal, SaleType FROM SaleAndReturn WHERE SaleType = 'S' UNION ALL "
       "SELECT InvNo, Dat, SMID, AID, cmp, CID, Code, Name, TP, 0, 0, 0, -1 * Qty, -1 * Bon, "
       "-1 * (Qty + Bon) * TP, SaleType FROM SaleAndReturn WHERE SaleType = 'R'"},
      {"QSRSM",
       "SELECT Code, Name, TP, SUM(Qty) AS Qt, SUM(Bon) AS Bn, SUM(Ret) AS RT, SUM(BRet) AS BRT, InvNo, Dat, AID, "
       "SMID, SaleType FROM QSandRSummary GROUP BY Code, Name, TP, InvNo, Dat, AID, SMID, SaleType"},
      {"CompanySale",
       "SELECT SaleAndReturn.cmp, SaleAndReturn.CompName, SaleAndReturn.Grp, SaleAndReturn.Code, Stock.Name, "
       "SUM(SaleAndReturn.Qty) AS NetSale, SUM(SaleAndReturn.NET) AS Net, Stock.Qty AS Closing, "
       "Stock.TP * Stock.Qty AS ClVal FROM SaleAndReturn INNER JOIN Stock ON SaleAndReturn.Code = Stock.Code "
       "GROUP BY SaleAndReturn.cmp, SaleAndReturn.CompName, SaleAndReturn.Grp, SaleAndReturn.Code, Stock.Name, "
       "Stock.Qty, Stock.TP * Stock.Qty"},
      {"DiscClaim",
       "SELECT InvM.Dat, Customer.Name, InvM.InvNo, Invoice.Code, Invoice.Name AS ItemName, Invoice.Qty, Invoice.TP, "
       "Invoice.Disc FROM InvM INNER JOIN Invoice ON InvM.InvNo = Invoice.Invno INNER JOIN Stock ON Invoice.Code = "
       "Stock.Code INNER JOIN Customer ON InvM.CID = Customer.CID"},
      {"InvLog",
       "SELECT InvM.InvNo, InvM.Dat, InvM.InvTime, Customer.CID, Customer.Name, Customer.Address, Customer.Contact, "
       "Area.AID, Area.Name AS Area, InvM.SRID, SRep.Name AS SRName, Salesman.SMID, Salesman.Name AS SMName, "
       "InvM.Txt, Salesman.Contact AS SMContact, SRep.Contact AS SRContact, Customer.Contact AS CustContact, "
       "InvM.RefNo, InvM.Advt, InvM.FLRTyp, InvM.FlrRatio, InvM.AdvTax, Customer.LicNo, Customer.LicExp, "
       "Customer.CNIC, Customer.NTN, Customer.Filer FROM InvM INNER JOIN Customer ON InvM.CID = Customer.CID "
       "INNER JOIN Area ON Customer.AID = Area.AID LEFT JOIN Salesman ON InvM.SMID = Salesman.SMID "
       "LEFT JOIN SRep ON InvM.SRID = SRep.SRID"},
      {"InvoiceDet",
       "SELECT InvM.InvNo, InvM.Dat, InvM.InvTime, InvM.SMID, Salesman.Name AS SMName, InvM.CID, "
       "Customer.Name AS CstName, Customer.Address, Customer.Contact, Customer.LicNo, Customer.LicExp, InvM.SRID, "
       "Invoice.SNO, Invoice.Code, Invoice.Name, Invoice.Batch, Invoice.STP, Invoice.Qty, "
       "Invoice.STP * Invoice.Qty AS Gross, Invoice.Bon, Invoice.Disc, "
       "(Invoice.STP * Invoice.Qty) * (Invoice.Disc / 100) AS DiscVal, Invoice.Stax, Invoice.NET, sc.cmp, "
       "sc.CompName, sc.Location FROM InvM INNER JOIN Invoice ON InvM.InvNo = Invoice.Invno "
       "INNER JOIN Customer ON InvM.CID = Customer.CID LEFT JOIN (SELECT Stock.Code, Stock.cmp, Stock.Location, "
       "Company.Name AS CompName FROM Stock INNER JOIN Company ON Company.ID = Stock.cmp) sc "
       "ON sc.Code = Invoice.Code LEFT JOIN Salesman ON InvM.SMID = Salesman.SMID"},
      {"MonthWiseSummary",
       QString("SELECT %1 AS mont, %2 AS year, SUM(Invoice.NET) AS Net, SUM(Invoice.Profit) AS Profit FROM InvM "
               "INNER JOIN Invoice ON InvM.InvNo = Invoice.Invno GROUP BY %1, %2")
           .arg(d::month("InvM.Dat"), d::year("InvM.Dat"))},
      {"Stock_Qty",
       "SELECT s.Code, s.Name, s.TP, COALESCE(s.OpQty, 0) AS OpQt, COALESCE(s.OpBonus, 0) AS OpBon, " +
           sumOf("Qty", "Invoice", "InvM", "InvNo") + " AS Sale, " + sumOf("Bon", "Invoice", "InvM", "InvNo") +
           " AS SaleB, " + sumOf("Qty", "InvoiceR", "InvR", "InvNo") + " AS SaleRet, " +
           sumOf("Bon", "InvoiceR", "InvR", "InvNo") + " AS SaleRetB, " + sumOf("Qty", "Purchase", "PurchM", "CRD") +
           " AS Pur, " + sumOf("Bon", "Purchase", "PurchM", "CRD") + " AS PurB, " +
           sumOf("Qty", "PReturn", "PRetM", "CRD") + " AS PRet, " + sumOf("Bon", "PReturn", "PRetM", "CRD") +
           " AS PRetB, " + sumOf("Qty", "TransIn", "", "") + " AS TrinQ, " + sumOf("Bon", "TransIn", "", "") +
           " AS TrinB, " + sumOf("Qty", "TransOut", "", "") + " AS TroQ, " + sumOf("Bon", "TransOut", "", "") +
           " AS RtoB FROM Stock s WHERE s.Code IS NOT NULL"},
      {"QNetQty",
       "SELECT Code, Name, OpQt - Sale + SaleRet + Pur - PRet + TrinQ - TroQ AS NetQty, "
       "OpBon - SaleB + SaleRetB + PurB - PRetB + TrinB - RtoB AS NetBon FROM Stock_Qty"},
      {"StockPurchase",
       StockPurchaseHalf(false) + " UNION ALL " + StockPurchaseHalf(true)},
      {"StockSale", StockSaleHalf(false) + " UNION ALL " + StockSaleHalf(true)},
      {"QModSale",
       "SELECT " + monthYr +
           " AS MonthYr, CTID, cmp, SaleType, CASE WHEN SaleType = 'S' THEN Qty + Bon ELSE 0 END AS Sale, "
           "CASE WHEN SaleType = 'R' THEN Qty + Bon ELSE 0 END AS Ret, Dat FROM SaleAndReturn"},
      {"QGroupModSale",
       "SELECT QModSale.MonthYr, QModSale.CTID, Category.CName, QModSale.cmp, SUM(QModSale.Sale) AS GSale, "
       "SUM(QModSale.Ret) AS GRet, SUM(QModSale.Sale) + SUM(QModSale.Ret) AS NSale, MIN(QModSale.Dat) AS EDate "
       "FROM QModSale INNER JOIN Category ON QModSale.CTID = Category.CTID WHERE QModSale.Dat IS NOT NULL "
       "GROUP BY QModSale.MonthYr, QModSale.CTID, QModSale.cmp, Category.CName"},
      {"QModSaleMonth",
       "SELECT substr(MonthYr, length(MonthYr) - 3) AS Yr, MonthYr, substr(MonthYr, 1, length(MonthYr) - 5) AS MNT, "
       "MIN(EDate) AS CDate FROM QGroupModSale GROUP BY substr(MonthYr, 1, length(MonthYr) - 5), MonthYr"},
      {"QGroupModSaleDet",
       "SELECT QModSaleMonth.Yr, QModSaleMonth.MonthYr, QModSaleMonth.MNT, QGroupModSale.CTID, QGroupModSale.CName, "
       "QGroupModSale.cmp, QGroupModSale.GSale, QGroupModSale.GRet, QGroupModSale.NSale FROM QGroupModSale "
       "INNER JOIN QModSaleMonth ON QGroupModSale.MonthYr = QModSaleMonth.MonthYr"},
      {"TPClaim",
       "SELECT InvM.Dat, Customer.Name, InvM.InvNo, Invoice.Name AS Product, Invoice.Qty, Invoice.TP, Invoice.STP, "
       "Invoice.TP - Invoice.STP AS Diff, (Invoice.TP - Invoice.STP) * Invoice.Qty AS Total FROM InvM "
       "INNER JOIN Invoice ON InvM.InvNo = Invoice.Invno INNER JOIN Stock ON Invoice.Code = Stock.Code "
       "INNER JOIN Customer ON InvM.CID = Customer.CID WHERE Invoice.TP - Invoice.STP > 0"},
      {"QC",
       "SELECT SNO, Details, RNDT, CID, BillTot AS A, Debit AS B FROM CustAcc WHERE BillTot > 0 AND LOC <> 2 "
       "UNION ALL SELECT SNO, Details, RNDT, CID, 0, Ret FROM CustAcc WHERE BillTot > 0 AND LOC = 2 "
       "UNION ALL SELECT SNO, Details, RNDT, CID, Credit, Debit FROM CustAcc WHERE BillTot = 0"},
      {"QcBal",
       "SELECT Customer.CID, COALESCE(SUM(QC.A) - SUM(QC.B), 0) AS Bal FROM Customer LEFT JOIN QC "
       "ON QC.CID = Customer.CID GROUP BY Customer.CID, Customer.Name, Customer.Address, Customer.Contact"},
      {"QAccBank", "SELECT NBR AS SNO, Dat, Detail AS Details, Deposite AS AO, Withdrawal AS AI FROM BStat"},
      {"QAccCash", "SELECT SNO, Dat, Details, AmtOut AS AO, AmtIn AS AI FROM Cash"},
      // Cash-book views: each movement of cash once, in its direction. What a
      // customer pays in is QCustRec's, a sale's paid part QAccCust2's, a
      // return's refund QCustReturn's; a purchase return paid back in cash
      // comes in through QAccSup1. A ledger row is one movement: the rows are
      // read one by one (no grouping), so a sum over a period reads the
      // ledger once. An advance is cash out when lent; its recovery through
      // the salary is no cash in (the net salary paid is the cash out). A
      // balance carried into the period is no movement of cash at all.
      {"QAccCust1",
       "SELECT SNO, Dat, Details, Credit AS AO, 0 AS AI FROM CustAcc WHERE (BillTot = 0 OR (BillTot > 0 AND LOC = 2)) "
       "AND Credit > 0 AND " + NotCarriedBalance()},
      {"QAccCust2",
       "SELECT SNO, Dat, Details, 0 AS AO, Debit AS AI FROM CustAcc WHERE BillTot > 0 AND COALESCE(LOC, 0) <> 2 "
       "AND Debit > 0"},
      {"QAccExp", "SELECT SNO, Dat, Details, Amount AS AO, 0 AS AI FROM Exp"},
      {"QAccSup1",
       "SELECT SNO, Dat, Details, CASE WHEN Loc = 2 AND BillTot > 0 THEN 0 ELSE Credit END AS AO, "
       "CASE WHEN Loc = 2 AND BillTot > 0 THEN Credit ELSE Debit END AS AI FROM SuppAcc WHERE "
       "(BillTot = 0 OR (Loc = 2 AND Credit > 0)) AND " + NotCarriedBalance()},
      {"QAccSup2",
       "SELECT SNO, Dat, Details, Credit AS AO, 0 AS AI FROM SuppAcc WHERE BillTot > 0 AND COALESCE(Loc, 0) <> 2 "
       "AND Credit > 0"},
      {"QCustReturn",
       "SELECT SNO, Dat, Details, BillTot - Ret AS AO, 0 AS AI, Loc FROM CustAcc WHERE LOC = 2 AND BillTot - Ret > 0"},
      {"QCustRec",
       "SELECT CustAcc.SNO, CustAcc.Dat, CustAcc.Details || '  ' || Customer.Name AS Detail, 0 AS AO, "
       "CustAcc.Debit AS AI, CustAcc.LOC, Customer.Name FROM CustAcc INNER JOIN Customer "
       "ON CustAcc.CID = Customer.CID WHERE CustAcc.BillTot = 0 AND CustAcc.Debit > 0 AND " +
           NotCarriedBalance("CustAcc")},
      {"QAccSummary",
       "SELECT SNO, Dat, Details, AO, AI FROM QAccCust1 UNION ALL SELECT SNO, Dat, Details, AO, AI FROM QAccCust2 "
       "UNION ALL SELECT SNO, Dat, Details, AO, AI FROM QAccSup1 UNION ALL SELECT SNO, Dat, Details, AO, AI FROM "
       "QAccSup2 UNION ALL SELECT SNO, Dat, Details, AO, AI FROM QAccExp UNION ALL SELECT SNO, Dat, Details, AO, AI "
       "FROM QAccCash UNION ALL SELECT SNO, Dat, Details, AO, AI FROM QAccBank UNION ALL SELECT SNO, Dat, Detail, "
       "AO, AI FROM QCustRec UNION ALL SELECT SNO, Dat, Details, Total, 0 FROM FixAss UNION ALL SELECT SNO, Dat, "
       "'Advance Amount ', Credit, 0 FROM Advance WHERE Credit <> 0 UNION ALL SELECT SNO, Dat, 'Salary Paid ', Paid, 0 FROM "
       "MonthSalary UNION ALL SELECT SNO, Dat, Details, AO, AI FROM QCustReturn"},
      {"QCashTran",
       "SELECT Dat, COALESCE(SUM(AI), 0) AS TIn, COALESCE(SUM(AO), 0) AS TOut, "
       "COALESCE(SUM(AI), 0) - COALESCE(SUM(AO), 0) AS Net FROM QAccSummary GROUP BY Dat"},
      {"QBatchPRet", batchLines("PReturn")},
      {"QBatchPur", batchLines("Purchase")},
      {"QBatchSale", batchLines("Invoice")},
      {"QBatchSaleRet", batchLines("InvoiceR")},
      {"QBatchTrIn", batchLines("TransIn")},
      {"QBatchTrOut", batchLines("TransOut")},
      {"QBatchAll",
       batchAllPart("QBatchPur", true) + " UNION ALL " + batchAllPart("QBatchSale", false) + " UNION ALL " +
           batchAllPart("QBatchSaleRet", true) + " UNION ALL " + batchAllPart("QBatchPRet", false) + " UNION ALL " +
           batchAllPart("TransIn", true) + " UNION ALL " + batchAllPart("TransOut", false)},
      {"QBatchNet",
       "SELECT Code, Batch, SUM(Qn) - SUM(Qot) AS NQty, SUM(Bn) - SUM(Bot) AS NBon FROM QBatchAll GROUP BY Code, "
       "Batch"},
      {"QAdvTax", advTaxPart("InvM", "Invoice", false) + " UNION ALL " + advTaxPart("InvR", "InvoiceR", true)},
      {"QPurAdvTax", purAdvTaxPart("PurchM", "Purchase", "P") + " UNION ALL " + purAdvTaxPart("PRetM", "PReturn", "R")},
      // Read by the salary windows and the distribution reports.
      {"QStaff",
       "SELECT Emp.EID, Emp.Name, Emp.FName, Emp.Gender, Emp.NIC, Emp.Address, Emp.DOB, Emp.DOA, Emp.BPS, Emp.Desg, "
       "Emp.PhNo, MonthSalary.GPay, MonthSalary.Mont, MonthSalary.Dys, MonthSalary.Pay, MonthSalary.PrevC, "
       "MonthSalary.PrevT, MonthSalary.Pother, MonthSalary.DAdv, MonthSalary.DOP, MonthSalary.Dother, "
       "MonthSalary.DSec, MonthSalary.Total, MonthSalary.Paid, MonthSalary.Bal, MonthSalary.MCNo AS Sno FROM Emp "
       "INNER JOIN MonthSalary ON Emp.EID = MonthSalary.EID"},
      {"QStockTransaction",
       "SELECT l.Code, h.Dat, l.Qty AS PQ, 0 AS SQ, 0 AS SB, 0 AS RQ, 0 AS RB, 0 AS PRt, 0 AS TRI, 0 AS TRO "
       "FROM Purchase l INNER JOIN PurchM h ON h.CRD = l.CRD UNION ALL "
       "SELECT l.Code, h.Dat, 0, l.Qty, l.Bon, 0, 0, 0, 0, 0 FROM Invoice l INNER JOIN InvM h ON h.InvNo = l.Invno "
       "UNION ALL SELECT l.Code, h.Dat, 0, 0, 0, l.Qty, l.Bon, 0, 0, 0 FROM InvoiceR l INNER JOIN InvR h "
       "ON h.InvNo = l.Invno UNION ALL SELECT l.Code, h.Dat, 0, 0, 0, 0, 0, l.Qty, 0, 0 FROM PReturn l "
       "INNER JOIN PRetM h ON h.CRD = l.CRD UNION ALL SELECT Code, Dat, 0, 0, 0, 0, 0, 0, Qty, 0 FROM TransIn "
       "UNION ALL SELECT Code, Dat, 0, 0, 0, 0, 0, 0, 0, Qty FROM TransOut"},
  };
}

// The old views that newer ones replaced.
const char* const kRetired[] = {"QP1", "QPRT1", "QS1", "QSRt1", "QTrIn", "QTrOut", "QStockTrSummary"};

// The one source of the statement for creating, marking and comparing; any change to a view's
// text, even a space, makes the stored view count as stale.
QString createSql(const View& v) { return "CREATE VIEW " + v.name + " AS " + v.select; }

// Hashes the statement after adaptation to the engine in use, giving 40 hex characters that stand
// for the whole text. The hash only detects a change; the statement cannot be read back from it.
QString marker(const QString& create) {
  return QString::fromLatin1(QCryptographicHash::hash(d::adaptStatement(create).toUtf8(),
                                                      QCryptographicHash::Sha1).toHex());
}

// Compares every listed view with what the database reports, using one query for all of them.
// Views outside the list are ignored, so a leftover retired view alone does not cause a rebuild. A
// failed read counts as stale.
bool allCurrent(const std::vector<View>& vs) {
  // Names are lowered on both sides, so the case in which the engine reports them does not matter.
  QHash<QString, QString> stored;
  try {
    QSqlQuery r = db::exec(d::viewMarkers());
    while (r.next()) stored.insert(r.value(0).toString().toLower(), r.value(1).toString());
  } catch (const db::Error&) {
    return false;
  }
  for (const View& v : vs) {
    // Where the engine's marker is the view's own text, the full adapted statement is compared;
    // otherwise the hash that RecreateViews stored through markView.
    const QString want = d::viewMarkerIsText() ? d::adaptStatement(createSql(v)) : marker(createSql(v));
    // A view missing from the database gives an empty text, which equals no marker, so it counts
    // as stale too.
    if (stored.value(v.name.toLower()) != want) return false;
  }
  return true;
}

}  // namespace

QString StockSaleHalf(bool returns) {
  return returns ? stockSalePart("InvoiceR", "InvR", true) : stockSalePart("Invoice", "InvM", false);
}

QString StockPurchaseHalf(bool returns) {
  return returns ? stockPurchasePart("PReturn", "PRetM", true) : stockPurchasePart("Purchase", "PurchM", false);
}

// The bool picks the tables and the sign together, so a half cannot pair return lines with the
// sale head or the wrong sign.
QString SaleAndReturnHalf(bool returns) {
  return returns ? saleAndReturnPart("InvoiceR", "InvR", true) : saleAndReturnPart("Invoice", "InvM", false);
}

QStringList ViewNames() {
  QStringList out;
  for (const View& v : views()) out << v.name;
  return out;
}

// The texts run into one hash in list order, so moving a view changes the result although its own
// marker stays the same. The texts are adapted first, so the result also depends on the engine.
QString ViewsFingerprint() {
  QCryptographicHash h(QCryptographicHash::Sha1);
  for (const View& v : views()) h.addData(d::adaptStatement(createSql(v)).toUtf8());
  return QString::fromLatin1(h.result().toHex());
}

void RecreateViews(bool force) {
  const std::vector<View> vs = views();
  // One stale view rebuilds them all, since views read one another. When all are current nothing
  // is written, not even the drops of the retired views.
  if (!force && allCurrent(vs)) return;
  // The result is not looked at: a retired view that is already gone is the normal case.
  for (const char* old : kRetired) db::tryExecIsolated(db::Query::trusted(d::dropView(old)));
  for (const View& v : vs) {
    // CREATE VIEW fails on a name already taken, so the old view goes first.
    db::tryExecIsolated(db::Query::trusted(d::dropView(v.name)));
    const QString create = createSql(v);
    if (db::tryExecIsolated(db::Query::trusted(create))) {
      // Marked only once the view was created. A view that failed is left without a fresh mark, so
      // the next unforced call finds it stale and tries again, and the loop goes on to the
      // remaining views. An empty mark means there is nothing to run.
      const QString mark = d::markView(v.name, marker(create));
      if (!mark.isEmpty()) db::tryExecIsolated(db::Query::trusted(mark));
    }
  }
}

void mnuViewUpdate_Click() {
  InfoDefaults();
  // Forced, so the views are dropped and created again even when every marker matches.
  RecreateViews(true);
}
