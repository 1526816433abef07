#pragma once
#include <QDate>
#include <QString>

#include "platform/db/sql.h"
#include "platform/report/Layout.h"

namespace report {
class Preview;
}

// The customer ledger statement: the layout AccDetail and the one way it is
// shown, used by the sale window, the sale return window and the report
// section alike. The callers word the labels; the statement lists the rows.
namespace documents {

// "Customer Account Details": company header, the customer line Label11,
// the second line Label15, the opening balance Label6; the ledger rows
// (Dat, Details, BillTot, Credit, Balance, Debit, Entry, Ret, bound by
// position); the closing balance Label12 in the report footer.
report::Layout AccDetail();

struct StatementText {
  QString party;    // Label11: "Customer : 7 / Rehman"
  QString second;   // Label15: the address, or the period
  QString opening;  // Label6: "Opening Balance :  0"
  QString closing;  // Label12: "Rs : 1200.00", or "1200.00"
};

// Shows the customer's CustAcc rows in walking order (Dat, Entry, SNO),
// those dated from `from` to `to` inclusive (an invalid date leaves that
// side open), through ShowReport with the company header. The caller walks
// the balances first when they must be current. Throws db::Error or
// report::Error; nothing is shown then.
report::Preview* CustomerStatement(qint64 cid, const StatementText& text, const QDate& from = QDate(),
                                   const QDate& to = QDate());

// The customer's ledger of an entry window's "R" button: the customer of
// the code box, his balance walked first, under "Customer : code / name",
// the second line " " and "Opening Balance :  0", the stored balance in
// whole units after `closingPrefix` and before ".00". Nothing (nullptr) for
// a blank code. Throws db::Error or report::Error.
report::Preview* ShowCustomerLedger(const QString& code, const QString& name, const QString& closingPrefix);

// The customer accounts window (frmCustAcc) opened from a sale header: true
// when the user holds both the reports and the save right of
// SectCreditDebit; else shows "User Right Restrictions. Cannot proceed."
// and returns false.
bool CustomerAccountsAllowed();

// One party's ledger rows for a statement (Dat, Details, BillTot, Credit,
// Balance, Debit, Entry, Ret) in walking order, those dated from `from` to
// `to` inclusive (an invalid date leaves that side open).
db::Query LedgerRows(bool customer, qint64 id, const QDate& from, const QDate& to);

}  // namespace documents
