#include "accounts/Bank.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

#include "accounts/NumberedRegister.h"
#include "core/DataHelpers.h"
#include "core/RunningBalance.h"
#include "documents/Posting.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using accounts::NumberedRegister;

namespace bank {
namespace {

NumberedRegister entries(qint64 bank) { return NumberedRegister("BStat", "Nbr", {{"BSNO", bank}}, "bank entry"); }
NumberedRegister banks() { return NumberedRegister("Bank", "BSNO", {}, "bank"); }

// The bank's row, locked until the transaction ends, so that two stations
// walking the same bank's balances take turns. False when there is none.
bool lockBank(qint64 bank) {
  QSqlQuery q = db::exec(Query::trusted("SELECT BSNO FROM Bank WHERE BSNO = ?" + db::dialect::forUpdate(), {bank}));
  return q.next();
}

// The bank's rows as a running register in number order.
const RunningRegister kRegister{"BStat", "BSNO", "Bal", {"Nbr"},
                                "COALESCE(Deposite, 0) - COALESCE(Withdrawal, 0)"};

// A save or a removal changes the balances from its entry's number on: one
// statement rewrites those, the rows before it keep theirs.
void walkFrom(qint64 bank, qint64 nbr) { WalkRegister(kRegister, bank, {nbr}); }

// One walk of a bank's rows in number order, counting the balances it
// mends; inside the caller's transaction, the bank locked.
int walk(qint64 bank) {
  struct Fix {
    qint64 nbr;
    double bal;
  };
  QList<Fix> fixes;
  {
    db::Statement r(Query("SELECT Nbr, Deposite, Withdrawal, Bal FROM BStat WHERE BSNO = ? ORDER BY Nbr", {bank}));
    double run = 0;
    while (r.next()) {
      run += ValNum(r.value(1)) - ValNum(r.value(2));
      const QVariant stored = r.value(3);
      if (stored.isNull() || std::abs(stored.toDouble() - run) > 1e-9) fixes.append({r.value(0).toLongLong(), run});
    }
  }
  if (fixes.isEmpty()) return 0;
  QSqlQuery upd = db::prepare(Query("UPDATE BStat SET Bal = ? WHERE BSNO = ? AND Nbr = ?"));
  for (const Fix& f : fixes) db::execPrepared(upd, {f.bal, bank, f.nbr});
  return int(fixes.size());
}

}  // namespace

double LastBalance(qint64 bank) {
  QSqlQuery q = db::exec(Query("SELECT Bal FROM BStat WHERE BSNO = ? ORDER BY Nbr DESC LIMIT 1", {bank}));
  return q.next() ? ValNum(q.value(0)) : 0;
}

qint64 SaveEntry(const Entry& e) {
  const NumberedRegister reg = entries(e.bank);
  const QString own = e.proposed ? e.key : QString();
  reg.settleKept(own);
  db::Transaction tx;
  // The series first, then the bank: every writer of entries locks in this
  // order.
  tx.lockSeries("BStat.Nbr");
  if (const std::optional<qint64> stored = reg.savedBefore(tx, own)) {
    tx.commit();
    return *stored;
  }
  if (!lockBank(e.bank)) throw documents::Refused({"Bank does not exist. Enter the Bank Name, please", "Bank ?"}, 0);
  qint64 nbr = e.nbr;
  if (e.proposed)
    nbr = reg.claimProposed(nbr);
  else if (reg.takenElsewhere(nbr))
    throw documents::Refused({"This entry number belongs to another bank.", "SNO"}, 0);
  const double last = LastBalance(e.bank);
  const double deposit = e.withdrawal ? 0 : e.amount, withdrawal = e.withdrawal ? e.amount : 0;
  reg.save(nbr, {{"Detail", e.detail}, {"Deposite", deposit}, {"Withdrawal", withdrawal}, {"UID", e.uid}},
           {{"Dat", e.date}, {"Bal", last + deposit - withdrawal}}, own);
  // A number typed below the bank's highest changes the rows after it.
  walkFrom(e.bank, nbr);
  tx.commit();
  return nbr;
}

void DeleteEntry(qint64 bank, qint64 nbr) {
  db::Transaction tx;
  lockBank(bank);
  entries(bank).remove(nbr);
  walkFrom(bank, nbr);
  tx.commit();
}

int RecalcBankBalances(const QList<qint64>& banks) {
  db::Transaction tx;
  QList<qint64> codes;
  // Locked in code order, as the saves lock them one at a time.
  if (banks.isEmpty()) {
    QSqlQuery q = db::exec(Query::trusted("SELECT BSNO FROM Bank ORDER BY BSNO" + db::dialect::forUpdate()));
    while (q.next()) codes << q.value(0).toLongLong();
    // Rows of a bank code without its Bank row are walked as well.
    QSqlQuery o = db::exec(Query("SELECT DISTINCT BSNO FROM BStat WHERE BSNO NOT IN (SELECT BSNO FROM Bank)"));
    while (o.next()) codes << o.value(0).toLongLong();
  } else {
    codes = banks;
    std::sort(codes.begin(), codes.end());
    for (qint64 b : codes) lockBank(b);
  }
  int written = 0;
  for (qint64 b : codes) written += walk(b);
  tx.commit();
  return written;
}

qint64 SaveBank(qint64 code, bool proposed, const QString& name, const QString& accNo, const QString& contact,
                const QString& key) {
  return banks().saveNumber(code, proposed, {{"Name", name}, {"AccNo", accNo}, {"Contact", contact}}, {}, key);
}

BankRemoval DeleteBank(qint64 code) {
  db::Transaction tx;
  // An entry save locks the bank too, so no row can arrive in between.
  if (!lockBank(code)) return BankRemoval::Missing;
  if (HasRecords(Query("SELECT 1 FROM BStat WHERE BSNO = ?", {code}))) return BankRemoval::HasEntries;
  banks().remove(code);
  tx.commit();
  return BankRemoval::Removed;
}

Query BankBalanceList() {
  return Query(
      "SELECT Bank.BSNO, Bank.Name, Bank.AccNo, Bank.Contact, "
      "COALESCE(SUM(BStat.Deposite), 0) - COALESCE(SUM(BStat.Withdrawal), 0) AS bal "
      "FROM Bank LEFT JOIN BStat ON BStat.BSNO = Bank.BSNO "
      "GROUP BY Bank.BSNO, Bank.Name, Bank.AccNo, Bank.Contact ORDER BY Bank.BSNO");
}

Query BankLdg(qint64 bank, bool withdrawal) {
  Query q("SELECT Nbr, Dat AS Dated, Detail, ");
  q.append(withdrawal ? Sql("Withdrawal") : Sql("Deposite"));
  q.append(" , Bal AS Balance FROM BStat WHERE BSNO = ? AND ", {bank});
  q.append(withdrawal ? Sql("Withdrawal > 0") : Sql("Deposite > 0"));
  q.append(" ORDER BY Nbr");
  return q;
}

Query QryDes(qint64 bank, const QDate& from, const QDate& to, TransType type) {
  Query q(
      "SELECT Nbr AS SNO, Dat AS Dated, Detail, Deposite, Withdrawal, Bal AS Balance, UID FROM BStat "
      "WHERE BSNO = ? AND Dat >= ? AND Dat <= ?",
      {bank, from, to});
  if (type == TransType::Deposits) q.append(" AND Deposite > 0");
  if (type == TransType::Withdrawals) q.append(" AND Withdrawal > 0");
  q.append(" ORDER BY Nbr");
  return q;
}

bool OpeningBalance(qint64 bank, const QDate& from, double* balance) {
  QSqlQuery q =
      db::exec(Query("SELECT Bal FROM BStat WHERE BSNO = ? AND Dat < ? ORDER BY Nbr DESC LIMIT 1", {bank, from}));
  if (!q.next()) return false;
  *balance = ValNum(q.value(0));
  return true;
}

}  // namespace bank
