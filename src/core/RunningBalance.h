#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// A stored running balance (a party's ledger, a bank's register): each row
// of a party holds the party's balance after it, in the register's order.
// A save rewrites the balances from the first row it changed on, one
// statement for all of them (a running sum), so a posting at the end of a
// long register touches its own row alone.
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
// stored balance of the row before `from` plus the changes up to it. A row
// before `from` without a stored balance, or a point with an empty value,
// makes it a walk of the whole register. Only rows whose balance changes
// are written. Returns the balance after the party's last row (0 without
// rows). Runs in the caller's transaction. Throws db::Error.
double WalkRegister(const RunningRegister& r, qint64 party, const RegisterPoint& from = {});

// The earlier of two points in the register's order (an empty point is
// the start, so it is the earliest).
RegisterPoint EarlierPoint(const RegisterPoint& a, const RegisterPoint& b);
