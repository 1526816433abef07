#pragma once
#include <QDate>
#include <QString>

#include "core/RunningBalance.h"

// The common row of the customer ledger CustAcc and the supplier ledger
// SuppAcc (CID there, SID here; SMID only in CustAcc). LOC: 1 sale or
// purchase, 2 a return, 0 customer voucher or opening balance, -1 supplier
// voucher.
struct LedgerRow {
  qint64 SNO = 0, EntSNO = 0, Entry = 0, RefNo = 0, PartyID = 0, SMID = 0, UID = 0;
  QDate Dat;
  QString Details, RNDT, CompN;
  QString SaveStamp;  // the stamp of the save that wrote it (a voucher's)
  double BillTot = 0, Credit = 0, Debit = 0, Ret = 0, Balance = 0;
  int LOC = 0;
};

// Walks the customer's ledger in date, posting number, serial order,
// storing each row's running balance; Customer.Balance gets the final
// balance rounded to whole units (halves away from zero), which is
// returned. Throws db::Error.
double CustBalance(qint64 cid);
// The same for a supplier; Supplier.Balance keeps the unrounded balance,
// the result is rounded to three decimals.
double SuppBalance(qint64 sid);
// A ledger row's place in the walking order.
RegisterPoint LedgerPoint(const QDate& dat, qint64 entry, qint64 sno);
// The walks above from the first row a save changed (inserted, changed or
// deleted there) on: the rows before it keep their stored balances, so a
// posting at the end of the ledger writes its own row alone.
double CustBalanceFrom(qint64 cid, const RegisterPoint& from);
double SuppBalanceFrom(qint64 sid, const RegisterPoint& from);
// CustBalance for every customer and SuppBalance for every supplier: one
// statement walks every row of the ledger, one writes the parties'
// balances; only what differs is written. Rows of a party without a master
// row are left as they are.
void AllCustomerBalances();
void AllSupplierBalances();
// Those two statements, without bound values (they may run as plain text on
// a connection of another thread).
QList<db::Query> EveryBalanceWalked(bool customer);
// One value, 1 when a row's or a party's stored balance of the ledger is not
// what those statements would write, else 0; it writes nothing and holds no
// lock, so a refresh takes its locks only when there is something to mend.
db::Query EveryBalanceOff(bool customer);
// Customer.Balance := Bal of the view QcBal (0 without a row), unrounded.
void CustBalFromQCBal(qint64 cid);
// The Bal of QcBal as one aggregate over CustAcc rows, NULL without rows:
// a bill adds its total and takes off what was received, a return takes
// off what was returned, a voucher or opening row (BillTot 0) adds Credit
// and takes off Debit, other rows count nothing. For "SELECT ... FROM
// CustAcc WHERE CID = ?": the view's three parts, read together, do not
// let the CID index narrow them.
QString QcBalSum();

// The lock every writer of a ledger takes before it draws the ledger's
// numbers (Entry, and each party's SNO); it lasts until the caller's
// transaction ends.
inline constexpr const char* kCustomerLedgerLock = "CustAcc";
inline constexpr const char* kSupplierLedgerLock = "SuppAcc";
void LockLedger(bool customer);
// The party's next serial and the ledger's next posting number, drawn under
// the ledger's lock: call them inside the transaction that writes the row,
// so that no other station draws the same number before it lands.
qint64 NextCustAccSNO(qint64 cid);
qint64 NextSuppAccSNO(qint64 sid);
qint64 NextLedgerEntry(bool customer);
// Both numbers of a new row of the party, under one take of the lock.
struct LedgerNumbers {
  qint64 entry = 0, sno = 0;
};
LedgerNumbers NextLedgerNumbers(bool customer, qint64 party);
// Writes one row (CID or SID from PartyID; SMID in the customer ledger only).
void InsertLedgerRow(bool customer, const LedgerRow& r);

// A new document key: a capital letter, then characters that are digits or
// capitals with even odds, free in `firstTable` and, unless blank, in
// `secondTable` (column RNDT). Table names are the program's own.
QString GenRNDT(int length, const QString& firstTable, const QString& secondTable);
// The shape of such a key alone, checked against no table: for a caller that
// keeps the taken keys itself.
QString RandomRNDT(int length);
