/*
 * Two report pages turn the choices in their filter widgets into a query and a criteria line, and
 * hand both to ShowReport with a layout from the section's layout functions. QryDes() is the step
 * that the invoice report and its export share, so both cover the same rows; an empty result from
 * it ends the action. The posting panel does not use QryDes(): it works from a run of invoice
 * numbers and, for the PRS sheet, one day. That sheet prints balances stored in CustAcc, so
 * PreparePrs() has them walked before its query is run.
 */
#include "reports/section/DocumentReportTabs.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <set>

#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "core/ReportDisplay.h"
#include "documents/FlexExcel.h"
#include "documents/ui/ReportFilters.h"
#include "platform/clock.h"
#include "platform/db/statement.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "reports/section/ReportSectionLayouts.h"

namespace {

// ESCAPE '!' names the character that makes a following % or _ literal, so this clause and the
// pattern from LikeContaining() have to agree on it. The same holds for the supplier query below.
db::Query customersContaining(const QString& text) {
  return {"SELECT CID AS ID, Name FROM Customer WHERE Name LIKE ? ESCAPE '!' ORDER BY CID", {LikeContaining(text)}};
}
db::Query suppliersContaining(const QString& text) {
  return {"SELECT SID AS ID, Name FROM Supplier WHERE Name LIKE ? ESCAPE '!' ORDER BY SID", {LikeContaining(text)}};
}

}  // namespace

// The bounds are inclusive and bound twice, first for the returns subquery and then for the
// invoice lines, so their order follows the question marks. For a line of 10 at STP 5 whose item
// has returns of 2 and 1, QR is 3, NQS 7 and NetAmt 35. An item with no return gets QR 0 through
// COALESCE; without it NQS and NetAmt would be null. The left join on Stock keeps a line whose
// item has no stock row.
db::Query PostingQuery(qint64 from, qint64 to) {
  // Returns name no invoice: an invoice line is matched with every return
  // of its item, summed, so that a line is printed once.
  return {"SELECT Invoice.Invno, Invoice.Code, Invoice.Name, Invoice.Qty, COALESCE(R.QR, 0) AS QR, "
          "Invoice.Qty - COALESCE(R.QR, 0) AS NQS, Stock.Qty AS CQty, "
          "Invoice.STP * (Invoice.Qty - COALESCE(R.QR, 0)) AS NetAmt "
          "FROM Invoice LEFT JOIN (SELECT Code, SUM(Qty) AS QR FROM InvoiceR WHERE Code IN "
          "(SELECT Code FROM Invoice WHERE Invno BETWEEN ? AND ?) GROUP BY Code) R ON R.Code = Invoice.Code "
          "LEFT JOIN Stock ON Stock.Code = Invoice.Code "
          "WHERE Invoice.Invno BETWEEN ? AND ? ORDER BY Invoice.Invno, Invoice.SNO",
          {from, to, from, to}};
}

// Only the walk leaves out customers with Typ 0; the sheet's own query has no such condition, so
// their invoices are still printed. An invoice without a matching CustAcc row also stays, with
// null amounts, because of the left joins. The previous balance is worked back from the row's
// running balance: with Balance 1200, BillTot 500 and Debit 300, prevBal is 1200 - 500 + 300 =
// 1000, CBal is 200, and the two add up to 1200 again.
db::Query PreparePrs(qint64 from, qint64 to, const QDate& day) {
  std::set<qint64> walked;
  {
    // The inner block ends the read before any balance is walked. The set drops repeats, so a
    // customer with three invoices that day is walked once.
    db::Statement r({"SELECT InvM.CID FROM InvM INNER JOIN Customer ON Customer.CID = InvM.CID "
                     "WHERE InvM.InvNo BETWEEN ? AND ? AND InvM.Dat = ? AND Customer.Typ <> 0 ORDER BY InvM.InvNo",
                     {from, to, day}});
    while (r.next()) walked.insert(r.value(0).toLongLong());
  }
  // This has to come before the returned query is run, since that query reads the Balance column
  // as it stands.
  for (qint64 cid : walked) CustBalance(cid);
  // Each invoice with its own ledger row: the sale's posting (LOC 1) under
  // its key, never a return that carries the same number.
  return {"SELECT InvM.InvNo, InvM.Txt, Customer.Address, InvM.CID, "
          "CustAcc.Balance - CustAcc.BillTot + CustAcc.Debit AS prevBal, CustAcc.BillTot AS invtotal, "
          "CustAcc.Debit AS Rec, CustAcc.BillTot - CustAcc.Debit AS CBal, CustAcc.Balance "
          "FROM InvM LEFT JOIN CustAcc ON CustAcc.RNDT = InvM.RNDT AND CustAcc.CID = InvM.CID AND CustAcc.LOC = 1 "
          "LEFT JOIN Customer ON Customer.CID = InvM.CID "
          "WHERE InvM.InvNo BETWEEN ? AND ? AND InvM.Dat = ? ORDER BY InvM.InvNo",
          {from, to, day}};
}

// --- Invoice page

InvoiceReportTab::InvoiceReportTab(QWidget* parent) : ReportTab(QStringLiteral("Invoice"), parent) {
  dates_ = new DateRange(this, "Check1", "DTN1", "DTN2");
  customers_ = new PartyList(this, {"Check2", "Customer", "MSN", "Text5", "Select a customer Please.", "Customer?"},
                             customersContaining, {500, 3500});
  QPushButton* report = addButton("Command3", "Report", SectInvoice.Rpt, [this] { Report(); });
  QPushButton* excel = addButton("Command19", "Excel", SectInvoice.Rpt, [this] { Export(); });
  PG = named::widget<QProgressBar>(this, "PG");
  // The bar and the grid serve Export() only. The grid is not placed in the layout at all: it
  // holds the rows that FlexExcel() reads.
  PG->hide();
  MsExl = named::widget<FlexGrid>(this, "MsExl");
  MsExl->hide();

  numbers_ = new NumberRange(this, nullptr, "Text11", "Text10", "Invoice #", "From", "To");
  PRSDt = named::widget<QDateEdit>(this, "PRSDt");
  PRSDt->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
  PRSDt->setCalendarPopup(true);
  QPushButton* posting = addButton("Command5", "Posting on Invoice and Return", SectInvoice.Rpt, [this] { Posting(); });
  QPushButton* prs = addButton("Command6", "PRS Report", SectInvoice.Rpt, [this] { PrsReport(); });

  auto* g = new QGridLayout(this);
  auto* criteria = new QGroupBox(QStringLiteral("Invoice Details"), this);
  auto* cv = new QGridLayout(criteria);
  cv->addWidget(dates_, 0, 0, 1, 3);
  cv->addWidget(customers_, 1, 0, 1, 3);
  cv->addWidget(report, 2, 0);
  cv->addWidget(excel, 2, 1);
  cv->addWidget(PG, 3, 0, 1, 3);
  auto* post = new QGroupBox(QStringLiteral("Posting of Invoice and Return"), this);
  auto* pv = new QGridLayout(post);
  pv->addWidget(numbers_, 0, 0, 1, 2);
  pv->addWidget(new QLabel(QStringLiteral("PRS For the Date"), post), 1, 0);
  pv->addWidget(PRSDt, 1, 1);
  pv->addWidget(posting, 2, 0, 1, 2);
  pv->addWidget(prs, 3, 0, 1, 2);
  pv->setRowStretch(4, 1);
  g->addWidget(criteria, 0, 0);
  // The stretch factors 3 and 2 share the width between the criteria and the posting panel.
  g->addWidget(post, 0, 1);
  g->setColumnStretch(0, 3);
  g->setColumnStretch(1, 2);
}

// MIN and MAX over no rows still return one row, holding nulls, which toLongLong() turns into 0.
// Invoices 118, 120 and 125 give the run 118 to 125; PostingQuery() takes every number in between,
// whatever its date.
void SetTodaysInvoiceNumbers(NumberRange* range) {
  db::Statement r({"SELECT MIN(InvNo), MAX(InvNo) FROM InvM WHERE Dat = ?", {Clock::today()}});
  qint64 first = 0, last = 0;
  if (r.next()) {
    first = r.value(0).toLongLong();
    last = r.value(1).toLongLong();
  }
  range->set(first, last);
}

void InvoiceReportTab::Init() {
  dates_->Reset();
  // The inner join lists only customers whose AID is found in Area.
  customers_->FillQuery(db::Query("SELECT Customer.CID, Customer.Name, Area.Name AS ArName FROM Customer "
                                  "INNER JOIN Area ON Customer.AID = Area.AID ORDER BY Customer.CID"),
                        {500, 3000, 1800});
  SetTodaysInvoiceNumbers(numbers_);
  PRSDt->setDate(Clock::today());
}

// Ready() is asked first, so that no query is built while the customer choice is incomplete.
std::optional<documents::ReportQuery> InvoiceReportTab::QryDes() {
  if (!customers_->Ready()) return std::nullopt;
  // The order of these columns is a contract with rptInvDet(), whose place[] assigns them to
  // printed columns by position. A column added or moved here needs the same change there.
  documents::ReportQuery q({"SELECT Dat, InvNo, CName, Name, STP, Qty, Disc, NET AS Total, Bon, Stax, ArName "
                            "FROM SaleAndReturn"});
  q.where({"categ = 1"}).where(dates_->condition("Dat")).where(customers_->condition("CID")).orderBy("InvNo, Dat");
  // The spaces before "Customer" set it apart from the date text on the one criteria line.
  q.say(dates_->heading()).say(customers_->heading(QStringLiteral("   Customer : ")));
  return q;
}

void InvoiceReportTab::Report() {
  const auto q = QryDes();
  if (!q) return;
  report::Layout r = rptInvDet();
  // rptInvDet() creates Label7 empty; the criteria text goes in here, before the layout is moved
  // into ShowReport().
  r.setCaption("Label7", q->criteria());
  ShowReport(std::move(r), q->query());
}

void InvoiceReportTab::Export() {
  const auto q = QryDes();
  if (!q) return;
  FillGridRows(q->query(), MsExl);  // a query that fails says why
  FlexExcel(MsExl, PG);
}

void InvoiceReportTab::Posting() {
  // Caption and query read the same two boxes, so the printed range is the one selected.
  report::Layout r = postingReturn();
  r.setCaption("Label1", "From Inv # " + QString::number(numbers_->from()) + "  To:" +
                             QString::number(numbers_->to()));
  ShowReport(std::move(r), PostingQuery(numbers_->from(), numbers_->to()));
}

void InvoiceReportTab::PrsReport() {
  // The date is read once and used for the walk, the query and the caption, so the three agree.
  const QDate day = PRSDt->date();
  const db::Query q = PreparePrs(numbers_->from(), numbers_->to(), day);
  report::Layout r = PRS();
  r.setCaption("Label11", "From Inv # " + QString::number(numbers_->from()) + "  To : " +
                              QString::number(numbers_->to()));
  // The C locale gives English month names whatever the system's language, as in 05-March-2024.
  r.setCaption("Label13", "Date : " + QLocale::c().toString(day, QStringLiteral("dd-MMMM-yyyy")));
  ShowReport(std::move(r), q);
}

// --- Purchase page

PurchaseReportTab::PurchaseReportTab(QWidget* parent) : ReportTab(QStringLiteral("Purchase"), parent) {
  dates_ = new DateRange(this, "Check3", "DTPr1", "DTPr2");
  suppliers_ = new PartyList(this, {"Check4", "Supplier", "MSP", "Text6", "Select a supplier Please.", "Supplier?"},
                             suppliersContaining, {500, 3900});
  // The right SectPurchStock.Rpt goes with the button. The handler calls QryDes() at each click,
  // so it works from the criteria as they are then.
  QPushButton* report = addButton("Command4", "Report", SectPurchStock.Rpt, [this] {
    const auto q = QryDes();
    if (!q) return;
    report::Layout r = rptPurchDet();
    r.setCaption("Label7", q->criteria());
    ShowReport(std::move(r), q->query());
  });
  auto* g = new QGridLayout(this);
  auto* criteria = new QGroupBox(QStringLiteral("Purchase Details"), this);
  auto* cv = new QVBoxLayout(criteria);
  cv->addWidget(dates_);
  cv->addWidget(suppliers_, 1);
  cv->addWidget(report, 0, Qt::AlignLeft);
  g->addWidget(criteria, 0, 0);
  // The empty second column takes the spare width, which keeps the group box at the left.
  g->setColumnStretch(1, 1);
}

void PurchaseReportTab::Init() {
  dates_->Reset();
  suppliers_->Fill();
}

// The date and supplier conditions apply to the card (PurchM) and its supplier, not to the
// purchase line. With inner joins, a line is listed only if both its card and that card's supplier
// exist. The column order is tied to place[] in rptPurchDet().
std::optional<documents::ReportQuery> PurchaseReportTab::QryDes() {
  if (!suppliers_->Ready()) return std::nullopt;
  documents::ReportQuery q({"SELECT PurchM.Dat, PurchM.CRD, Supplier.Name, Purchase.Name AS Product, Purchase.TP, "
                            "Purchase.Qty, Purchase.Bon, Purchase.Net, Purchase.Stax, Purchase.Disc FROM Purchase "
                            "INNER JOIN PurchM ON Purchase.Crd = PurchM.CRD "
                            "INNER JOIN Supplier ON PurchM.SID = Supplier.SID"});
  q.where(dates_->condition("PurchM.Dat")).where(suppliers_->condition("Supplier.SID")).orderBy("PurchM.Dat, PurchM.CRD");
  q.say(dates_->heading()).say(suppliers_->heading(QStringLiteral("   Supplier : ")));
  return q;
}
