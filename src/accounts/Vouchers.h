#pragma once
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "documents/WorkRows.h"
#include "platform/db/sql.h"

// Cash vouchers of customers and suppliers: lines staged per user and
// computer in a work table (TempAcc, TempSupp), one ledger row per line at
// the save. Callable without a window; values are always bound. The staged
// row functions throw db::Error.
namespace vouchers {

using gridwork::Owner;

// What tells the customer vouchers from the supplier vouchers.
struct VoucherKind {
  bool customer;
  const char* workTable;    // TempAcc, TempSupp
  const char* ledgerTable;  // CustAcc, SuppAcc
  const char* partyTable;   // Customer, Supplier
  const char* partyColumn;  // CID, SID
  const char* partyWord;    // "Customer", "Supplier"
  int loc;                  // LOC of a new voucher's rows
  // Bal = PrevB + sign * (Credit - Debit): a customer owes what he was paid,
  // a supplier is owed less for what he was paid.
  int sign;
  const char* secondKeyTable;  // the other table whose RNDT a new key avoids
  const char* objectName;      // frmCustAcc, frmSuppAcc
  const char* caption;         // "Customer Accounts"
  const char* captions[9];     // grid headings, SNO to Bal
  int widths[9];               // twips
};
const VoucherKind& CustomerVouchers();
const VoucherKind& SupplierVouchers();

// The staged columns, by grid column (RID, the row's key, last).
enum Col { SNO, Party, Name, Details, Dat, PrevB, Credit, Debit, Bal, UID, CompN, Loc, RID, ColCount };
// Rows a cleared voucher holds.
constexpr int kStagedRows = 100;

// SELECT of the owner's staged rows in SNO order, the columns of Col.
db::Query StagedSelect(const VoucherKind& k, const Owner& o);
// The owner's rows deleted and kStagedRows blank rows (SNO 1..100) written.
void ResetStaged(const VoucherKind& k, const Owner& o);
void DeleteStaged(const VoucherKind& k, const Owner& o);
// One blank row with this serial appended.
void AppendStaged(const VoucherKind& k, const Owner& o, qint64 sno);
// Whether another staged row of the owner (another serial) holds the party.
bool IsDoubleCode(const VoucherKind& k, const Owner& o, qint64 party, qint64 sno);

struct Totals {
  double paid = 0, received = 0;  // sums of Credit and Debit
};
// Confirms the rows from the first down to the first without a party: an
// empty Details becomes "Opening Bal Adjustment" (no previous balance) or
// "Cash Transaction", empty amounts 0, Bal from PrevB and the amounts, Dat
// the voucher date. The sums over those rows. One transaction.
Totals ConfirmStaged(const VoucherKind& k, const Owner& o, const QDate& date);

// A voucher line as the save takes it.
struct VoucherLine {
  qint64 party = 0;
  QString details;
  double prevB = 0, credit = 0, debit = 0, bal = 0;
  std::optional<int> loc;  // the stored LOC of a reloaded line
  QString compN;
};
// The owner's staged lines that count: party and Bal set, in SNO order.
std::vector<VoucherLine> StagedLines(const VoucherKind& k, const Owner& o);

// A stored entry put into the owner's freshly reset staged rows.
struct LoadedEntry {
  bool isVoucher = false;  // its first row has RefNo 0
  qint64 smid = 0;
  QString smName;          // the salesman's name (customer ledger)
  QString rndt;
  QDate date;
  int rows = 0;
  Totals totals;
};
// Nothing when the ledger holds no row under that Entry.
std::optional<LoadedEntry> LoadEntry(const VoucherKind& k, const Owner& o, qint64 entry);
bool EntryExists(const VoucherKind& k, qint64 entry);
// The number a new voucher is expected to get (drawn anew at the save).
qint64 ExpectedEntry(const VoucherKind& k);

// A party's name and address, when it exists.
struct PartyFacts {
  QString name, address, contact;
};
std::optional<PartyFacts> FindParty(const VoucherKind& k, qint64 id);
// The search list: parties whose name begins with the text (customers also
// by an id equal to the text's number above 0; supplier 0 never): id, Name,
// Address, Balance (customers QcBal, suppliers the stored balance in whole
// units).
db::Query SearchQuery(const VoucherKind& k, const QString& text);

struct Voucher {
  std::optional<qint64> editing;  // the stored Entry replaced
  QDate date;
  QString rndt;
  qint64 smid = 0;  // customer ledger only
  qint64 uid = 0;
  QString compN;    // whose staged rows are cleared (with uid)
  std::vector<VoucherLine> lines;
};
struct SavedLine {
  qint64 party = 0;
  double prevB = 0, received = 0;
  double balance = 0;  // the party's stored balance after the line
};
struct Saved {
  qint64 entry = 0;
  std::vector<SavedLine> lines;
  // The clerk was told already how it was stored: its COMMIT was cut off
  // and it was found stored (then, or by this press of Save).
  bool told = false;
};

// Posts the voucher in one transaction: the parties' rows locked in key
// order, then the ledger's lock; a new voucher's Entry drawn (an edit keeps
// its number and deletes its stored voucher rows, RefNo 0, alone); one
// ledger row per line, each SNO the party's next; each party's balance set
// (customers: row and whole-unit Customer.Balance from the QcBal sums;
// suppliers: the balance walk), also of a party that lost its line; Ret 0
// where Null; the owner's staged rows deleted. Throws documents::Refused
// (nothing written): a new voucher without a line, a party that does not
// exist, an edited voucher no longer stored; or db::Error (rolled back).
//
// Every row it writes carries the save's stamp (a new voucher's: its key,
// `rndt`), so that a save whose COMMIT is cut off is recognised: the clerk
// is told it was saved with its number (Saved::told), or it throws that
// nothing was saved, or db::CommitInDoubt (kept, asked about before the
// next voucher of the kind is saved). A new voucher that an earlier press
// of Save stored so is not stored again: the clerk is told so and its
// number is returned (no lines).
Saved PostVoucher(const VoucherKind& k, const Voucher& v);

// Hook for tests: runs inside the save after each ledger row is written,
// with the line's index (a test throws from it).
extern std::function<void(int line)> afterVoucherLine;

// The receipt message of one saved line.
QString ReceiptSmsText(const QString& name, const QDate& today, double previous, double paid, double balance);
// Sends it to the customer's contact number (SendSMS decides whether the
// number is usable).
void SendReceiptSms(qint64 cid, double previous, double paid, double balance);
}  // namespace vouchers
