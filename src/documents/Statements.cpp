/*
 * Builds the customer ledger statement and opens it. AccDetail lays out the page with provisional
 * captions, CustomerStatement overwrites four of them and pairs the layout with the query from
 * LedgerRows, and ShowCustomerLedger does the whole job from the text of a code box. Detail boxes
 * bind by position, so the SELECT lists in LedgerRows and the entries of kPlace must agree.
 */
#include "documents/Statements.h"

#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "core/ReportDisplay.h"
#include "core/Rights.h"
#include "core/Rounding.h"
#include "core/TextValues.h"
#include "platform/ui/ui.h"
#include "platform/numbers.h"

namespace documents {
namespace {

const QColor kDarkBlue(0, 0, 128);

// Headings left to right, and where each column of the query stands.
struct Column {
  const char* heading;
  int x, width;
  bool right;
};
// kPlace refers to these entries by index, and both loops in AccDetail run to 8. A column added
// here therefore needs the loop bounds, kPlace and both SELECT lists changed with it.
constexpr Column kColumns[] = {
    {"Date", 0, 1150, false},          {"Entry #", 1200, 750, true},     {"Detail", 2050, 2850, false},
    {"Invoice Total", 4950, 1300, true}, {"Credit", 6300, 1000, true},   {"Debit", 7350, 1000, true},
    {"Ret", 8400, 800, true},          {"Balance", 9250, 1150, true},
};
// The query's columns (Dat, Details, BillTot, Credit, Balance, Debit, Entry,
// Ret) under their headings.
constexpr int kPlace[] = {0, 2, 3, 4, 7, 5, 1, 6};

}  // namespace

report::Layout AccDetail() {
  report::Layout r("AccDetail");
  r.caption = "Customer Account Details";
  r.documentName = "Customer Ledger";
  auto& h = r.reportHeader();
  h.name = "Section4";
  h.height = 2300;
  AddCompanyHeader(h);
  h.label("Label1", {0, 1180, 10400, 320}, "CUSTOMER ACCOUNT DETAILS").size(12).bold().center();
  h.label("Label11", {0, 1560, 6400, 260}, "Customer : ").bold();
  h.label("Label2", {5400, 1560, 5000, 260}, "Reporting Date :    %D").right();
  h.label("Label15", {0, 1860, 6400, 260}, "");
  h.label("Label6", {6500, 1860, 3900, 260}, "Opening Bal =  0.00").bold().right().color = kDarkBlue;

  auto& ph = r.pageHeader();
  ph.name = "Section2";
  ph.height = 340;
  ph.hline("Line1", 10, 0, 10400);
  auto& d = r.detail();
  d.name = "Section1";
  d.height = 260;
  for (int i = 0; i < 8; ++i) {
    const Column& c = kColumns[i];
    auto& l = ph.label(QString("Head%1").arg(i + 1), {c.x, 50, c.width, 240}, c.heading).bold();
    if (c.right) l.right();
  }
  ph.hline("Line2", 320, 0, 10400);
  for (int k = 0; k < 8; ++k) {
    // Query column 4, Balance, has kPlace[4] = 7, so Text5 stands under the last heading.
    const Column& c = kColumns[kPlace[k]];
    auto& t = d.text(QString("Text%1").arg(k + 1), {c.x, 0, c.width, 240});
    if (c.right) t.right().fmt("#,##0.00");
  }
  d.find("Text1")->fmt("dd-MMM-yyyy");
  d.find("Text2")->grow();
  // Must come after the loop, which gave this right-aligned box the money format: it holds Entry,
  // shown without decimals.
  d.find("Text7")->fmt("0");

  auto& f = r.reportFooter();
  f.name = "Section5";
  f.height = 420;
  f.hline("Line3", 40, 0, 10400);
  f.label("Label13", {5100, 100, 2200, 260}, "Closing Balance ").bold().color = kDarkBlue;
  f.label("Label12", {7350, 100, 3050, 260}, "").bold().right();
  return r;
}

report::Preview* CustomerStatement(qint64 cid, const StatementText& text, const QDate& from, const QDate& to) {
  report::Layout r = AccDetail();
  r.setCaption("Label11", text.party);
  r.setCaption("Label15", text.second);
  r.setCaption("Label6", text.opening);
  r.setCaption("Label12", text.closing);
  return ShowReport(std::move(r), LedgerRows(true, cid, from, to));
}

db::Query LedgerRows(bool customer, qint64 id, const QDate& from, const QDate& to) {
  // Both tables are read through the same eight columns in the same order, so either result fits
  // the same detail boxes.
  db::Query q = customer ? db::Query("SELECT Dat, Details, BillTot, Credit, Balance, Debit, Entry, Ret FROM CustAcc "
                                     "WHERE CID = ?", {id})
                         : db::Query("SELECT Dat, Details, BillTot, Credit, Balance, Debit, Entry, Ret FROM SuppAcc "
                                     "WHERE SID = ?", {id});
  if (from.isValid()) q.append(" AND Dat >= ?", {from});
  if (to.isValid()) q.append(" AND Dat <= ?", {to});
  return q.append(" ORDER BY Dat, Entry, SNO");
}

report::Preview* ShowCustomerLedger(const QString& code, const QString& name, const QString& closingPrefix) {
  const std::optional<qint64> found = BoxCode(code);
  if (!found) return nullptr;
  const qint64 cid = *found;
  // Must run before the stored balance is read below and before the statement queries its rows, or
  // both could show figures from before the walk.
  CustBalance(cid);
  StatementText t;
  t.party = "Customer : " + code + " / " + name;
  t.second = " ";
  t.opening = "Opening Balance :  0";
  const double balance = ValNum(GetValue("Customer", "Balance", db::Query("CID = ?", {cid})));
  // The balance is rounded to whole units and the decimals are plain text: 1234.60 prints as
  // 1235.00.
  t.closing = closingPrefix + FixedFigure(balance, 0) + ".00";
  return CustomerStatement(cid, t);
}

bool CustomerAccountsAllowed() {
  if (HasRight(SectCreditDebit.Rpt) && HasRight(SectCreditDebit.SV)) return true;
  ui::MsgBox("User Right Restrictions. Cannot proceed.", ui::OkOnly | ui::Critical, "User Rights");
  return false;
}

}  // namespace documents
