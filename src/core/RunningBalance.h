#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "platform/db/sql.h"

// A stored running balance (a party's ledger, a bank's register): each row
// of a party holds the party's balance after it, in the register's order.
// A save rewrites the balances from the first row it changed on, one
// statement for all of them (a running sum), so a posting at the end of a
// long register touches its own row alone.
//
// The walking order puts an empty value (NULL) of an order column before
// every other value, on both engines.
struct RunningRegister {
  QString table;       // CustAcc
  QString party;       // CID
  QString balance;     // Balance
  QStringList order;   // Dat, Entry, SNO: the walking order, an index after `party`
  QString change;      // what one row adds to the balance (an SQL expression over its columns)
};

// The values of `order` of the first row changed; empty: the whole register.
using RegisterPoint = QVariantList;

// Rewrites the party's balances from `from` on: each row's balance is the
// stored balance of the row before `from` plus the changes up to it. The
// walk starts at the first row instead when that stored balance cannot be
// trusted to be a walked one: the row before has no balance or an empty
// order value, the point has an empty value, or a row with an empty order
// value would fall between the two halves (an empty first order value
// anywhere, or an empty later one on the point's own date). Only rows whose
// balance changes are written. Returns the balance after the party's last
// row (0 without rows). Runs in the caller's transaction. Throws db::Error.
double WalkRegister(const RunningRegister& r, qint64 party, const RegisterPoint& from = {});

// The running balance of every row of every party that `masterTable`
// (keyed by the register's party column) lists, as a subquery with the
// columns rid (the row's identity) and bal. No bound values: it may run as
// plain text on another connection.
QString EveryPartyWalked(const RunningRegister& r, const QString& masterTable);
// The sum of the changes of each party's rows (its final balance), or 0, for
// every row of `masterTable`: "SELECT <party> AS K, <sum> AS Bal ...".
QString FinalBalances(const RunningRegister& r, const QString& masterTable);

// The earlier of two points in the register's order (an empty point is
// the start, so it is the earliest).
RegisterPoint EarlierPoint(const RegisterPoint& a, const RegisterPoint& b);
