#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace db {
class Transaction;
}

// The period closing, without its window: the backup, then in one
// transaction the period row, the balances carried forward as one "Opening
// Balance" row per party, current stock made opening stock (or zero), the
// period's documents, ledgers, cash and payroll months emptied and the
// document numbers restarted at 1.

// The closing's steps of 26 as its window shows them ("Accounts............").
QString ClosingStepText(int step);
inline constexpr int kClosingSteps = 26;
using ClosingProgress = std::function<void(int step, const QString& text)>;

// The folder of the closing backups (ClosingFolder): the stored one, or
// "Closing/" under SysPath, which is stored when the cell is empty.
QString ClosingFolderOrDefault();

// The period table and its open row: when no row is numbered, the first
// period starts at the date of invoice 1 (when exactly one invoice has that
// number), else of invoice 2 likewise, else today. Creates the table on a
// database without it. Throws db::Error.
void EnsureOpenPeriod();

struct CarriedBalance {
  qint64 party = 0;
  double balance = 0;
};

struct ClosingOutcome {
  bool folderMissing = false;   // nothing was done
  QString backupFile;
  qint64 closedPeriod = 0;      // SNO of the period closed
  // Every party with a stored balance other than 0, by id (the window's
  // list); only those above 1 in absolute value get an opening row.
  std::vector<CarriedBalance> customers, suppliers;
};

// Takes every document series, the customer and supplier tables and then
// both ledgers' locks, in their fixed order: the saves under way end first,
// the next ones (and a balance refresh) wait for `tx`.
void LockAllWriters(db::Transaction& tx);

// Runs the closing into `folder`. A missing folder gives folderMissing and
// changes nothing; a failing backup or statement throws db::Error and
// leaves the database as it was.
ClosingOutcome ClosePeriod(const QString& folder, bool zeroStock, const ClosingProgress& progress = {});
