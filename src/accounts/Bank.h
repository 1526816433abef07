#pragma once
#include <QDate>
#include <QList>
#include <QString>

#include "platform/db/sql.h"

// The bank register: banks (`Bank`) and their statement rows (`BStat`) with
// a stored running balance per bank. Every act here is one transaction and
// needs no window.
namespace bank {

struct Entry {
  qint64 nbr = 0;
  bool proposed = false;  // the number came from Clear, not loaded or typed
  QString key;            // drawn by Clear, kept until the entry is stored
  qint64 bank = 0;
  QDate date;             // kept on an edit
  QString detail;
  double amount = 0;
  bool withdrawal = false;
  int uid = 0;
};

// Adds the entry or rewrites the bank's row of that number, then walks the
// bank's balances. Throws documents::Refused for a bank without its `Bank` row and for
// a typed number of another bank's entry; the number saved comes back.
qint64 SaveEntry(const Entry& e);                 // throws documents::Refused, db::Error
// Deletes the bank's row of that number and walks the bank's balances.
void DeleteEntry(qint64 bank, qint64 nbr);        // throws db::Error

// Balances walked anew in number order (not date order): every bank, or
// only these. Only rows whose stored balance is wrong are written; the
// rows rewritten come back.
int RecalcBankBalances(const QList<qint64>& banks = {});  // throws db::Error

// The Bal of the bank's highest-numbered row, 0 without rows.
double LastBalance(qint64 bank);                  // throws db::Error

// Adds or rewrites the bank of that code (a proposed code taken meanwhile
// by another station is drawn anew); the code saved. `key`: the window's for
// a new bank, drawn by Clear and kept until the bank is stored.
qint64 SaveBank(qint64 code, bool proposed, const QString& name, const QString& accNo, const QString& contact,
                const QString& key = QString());
enum class BankRemoval { Missing, HasEntries, Removed };
// A bank is removed only while no statement row names it.
BankRemoval DeleteBank(qint64 code);              // throws db::Error

// Every bank with its balance (0 without rows), by code.
db::Query BankBalanceList();
// The bank's deposits (or withdrawals) for the entry grids, by number.
db::Query BankLdg(qint64 bank, bool withdrawal);

enum class TransType { All, Deposits, Withdrawals };
// The statement rows of a bank over a period, by number.
db::Query QryDes(qint64 bank, const QDate& from, const QDate& to, TransType type);
// The Bal of the bank's highest-numbered row dated before `from`; false
// when there is none.
bool OpeningBalance(qint64 bank, const QDate& from, double* balance);  // throws db::Error

}  // namespace bank
