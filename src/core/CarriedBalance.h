#pragma once
#include <QString>

// A party's balance carried into a new period: the one "Opening Balance"
// row per party that the period closing (and the old-file import) writes
// into CustAcc or SuppAcc. It has no bill and, unlike a voucher line (whose
// RefNo is 0), a posting number in RefNo. It moves no cash, so every reader
// of cash leaves it out through this condition.
//
// An SQL condition over the ledger's columns that holds for every other row,
// never NULL (a row with a NULL column is no carried row); `table` qualifies
// the columns when the statement joins another table ("CustAcc").
QString NotCarriedBalance(const QString& table = QString());
