#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

#include "platform/db/sql.h"

// The papers of a recovery round: the customers of chosen areas who owe
// and were not invoiced in a run of invoice numbers (debtors), the
// invoices of the run with their ledger rows (recovery rows), and the two
// texts for the dot-matrix printer. Headless: the page gathers the areas
// and the run, these read, write and print.
namespace recovery {

struct Debtor {
  qint64 cid = 0;
  QString name, address;
  double balance = 0;
};
// Customers of `areas` with a balance above 0 who bought on none of the
// invoices first..last, by customer id, area, name. Throws db::Error.
std::vector<Debtor> Debtors(const QList<qint64>& areas, qint64 first, qint64 last);
// This computer's General rows replaced by the debtors (SNO, Des, Detail,
// A1), in one transaction. Throws db::Error.
void WriteDebtorRows(const std::vector<Debtor>& debtors);
// This computer's debtor rows: SNO, Des, Detail, A1 AS Balance.
db::Query DebtorRows(db::Sql order);

struct Invoice {
  int count = 0;  // place in the run, from 1
  qint64 invNo = 0, cid = 0, aid = 0;
  QString name, address;
  bool ledger = false;  // has its own ledger row with a balance above 0
  double billTot = 0, credit = 0, debit = 0, balance = 0;
};
// The sale invoices first..last of customers in `areas`, in number order,
// each with its own ledger row (LOC 1, its RNDT, Balance above 0).
// Throws db::Error.
std::vector<Invoice> Invoices(const QList<qint64>& areas, qint64 first, qint64 last);
// This computer's SaleSummary rows replaced, in one transaction: one row
// per invoice with a ledger row (the previous and the total balance on
// each customer's last row only), then the customers of `areas` without a
// row who are not counter-sale customers (for the slip only those owing
// above 5). Throws db::Error.
void WriteRecoveryRows(const std::vector<Invoice>& invoices, const QList<qint64>& areas, bool slip);

// Dot-matrix texts, LPT1's bytes.
QByteArray DebtorText(const std::vector<Debtor>& debtors, const QString& areas, int blankLines);
QByteArray RecoveryText(const std::vector<Invoice>& invoices, qint64 first, qint64 last, const QString& areas,
                        int blankLines);

}  // namespace recovery
