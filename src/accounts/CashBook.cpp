#include "accounts/CashBook.h"

#include <QLocale>
#include <QSqlQuery>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/ActsInDoubt.h"
#include "core/CarriedBalance.h"
#include "core/DataHelpers.h"
#include "core/ReportDisplay.h"
#include "core/Rounding.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"

namespace cashbook {

namespace {
namespace d = db::dialect;

// The series lock of the Cash table (opening capital and adjustments) and
// the cash book's own lock, held while CashTransaction is rewritten.
constexpr const char* kCashSeries = "Cash.SNO";
constexpr const char* kCashBookLock = "CashTransaction";

double num(const QVariant& v) { return ValNum(v); }

QDate monthStart(const QDate& today) { return QDate(today.year(), today.month(), 1); }

// One source of the rebuild: the rows of `from`, numbered in `order` after
// the rows already inserted; `columns` gives Dat, Details, Type, AmtIn and
// AmtOut; the user is the row's own UID, or the rebuild's user for a source
// that keeps none.
struct Source {
  QString from;
  QString order;
  QString columns;
  bool ownUser = true;
};

// Rows of CashTransaction, oldest first; ties keep the order they were
// inserted in.
constexpr const char* kBookOrder =
    "CASE WHEN Dat IS NULL THEN 0 ELSE 1 END, Dat, COALESCE(SNO, 0), Type, AmtOut, AmtIn, Details";

QString runningWindow() {
  return QString(" WINDOW w AS (ORDER BY %1)").arg(kBookOrder);
}

}  // namespace

Range ListPeriod(Period p, const QDate& today, const QDate& from, const QDate& to) {
  switch (p) {
    case Period::Today: return {today, today};
    case Period::ThisMonth: return {monthStart(today), monthStart(today).addMonths(1).addDays(-1)};
    case Period::Duration: return {from, to};
  }
  return {today, today};
}

Range SummaryPeriod(Period p, const QDate& today, const QDate& from, const QDate& to) {
  switch (p) {
    case Period::Today: return {today, today};
    case Period::ThisMonth: return {monthStart(today), today};
    case Period::Duration: return {from, to};
  }
  return {today, today};
}

db::Query ListQuery(const Range& r) {
  return {"SELECT SNO, Dat, Details, AI AS AmtIn, AO AS AmtOut FROM QAccSummary WHERE Dat >= ? AND Dat <= ? "
          "ORDER BY Dat, SNO",
          {r.from, r.to}};
}

db::Query ReportQuery(const Range& r) {
  return {"SELECT Dat, Details, AI AS AmtIn, AO AS AmtOut FROM QAccSummary WHERE Dat >= ? AND Dat <= ? "
          "ORDER BY Dat, SNO",
          {r.from, r.to}};
}

Ends EndPoints(const QDate& from, const QDate& to) {
  // The sum of QCashTran's daily nets, read without grouping by day.
  QSqlQuery q = db::exec({"SELECT SUM(CASE WHEN Dat < ? THEN COALESCE(AI, 0) - COALESCE(AO, 0) ELSE 0 END), "
                          "SUM(COALESCE(AI, 0) - COALESCE(AO, 0)) FROM QAccSummary WHERE Dat <= ?",
                          {from, to}});
  Ends e;
  if (q.next()) {
    e.opening = num(q.value(0));
    e.closing = num(q.value(1));
  }
  return e;
}

double Summary::cashIn() const { return sale + customers + bankWithdrawal + suppliers + loanReceived + adjustmentIn; }

double Summary::cashOut() const {
  return paidSuppliers + bankDeposit + paidCustomers + expenses + employeeLoan + salaries + assets + adjustmentOut;
}

Summary CashSummary(const QDate& from, const QDate& to) {
  // One round trip: each value a sum over its source's rows of the period.
  struct Part {
    double Summary::*field;
    QString sum;
  };
  static const Part parts[] = {
      {&Summary::sale, "SELECT SUM(AI) FROM QAccCust2"},
      {&Summary::customers, "SELECT SUM(AI) FROM QCustRec"},
      {&Summary::bankWithdrawal, "SELECT SUM(AI) FROM QAccBank"},
      // What suppliers hand over in cash: the receipts of supplier vouchers
      // (Loc -1) and the cash paid back for purchase returns. Other rows
      // without a bill, such as a closing's "Opening Balance", move no cash.
      {&Summary::suppliers, "SELECT SUM(Debit) FROM SuppAcc WHERE Loc = -1 AND Debit <> 0 AND"},
      {&Summary::suppliers, "SELECT SUM(Credit) FROM SuppAcc WHERE Loc = 2 AND BillTot > 0 AND Credit > 0 AND"},
      // "Loan Received" counts advances repaid in cash only. The advance
      // ledger's Debit rows are the generation's recoveries through the
      // salary, which the net salary paid already leaves out of cash, so none
      // of them comes in here (nor in the cash book's rows).
      {&Summary::adjustmentIn, "SELECT SUM(AI) FROM QAccCash"},
      {&Summary::paidSuppliers, "SELECT SUM(AO) FROM QAccSup1"},
      {&Summary::paidSuppliers, "SELECT SUM(AO) FROM QAccSup2"},
      {&Summary::bankDeposit, "SELECT SUM(AO) FROM QAccBank WHERE AO > 0 AND"},
      // Cash paid out on customer vouchers; a balance carried into the period
      // (LOC 0 as well) was never paid.
      {&Summary::paidCustomers,
       "SELECT SUM(Credit) FROM CustAcc WHERE LOC = 0 AND Credit <> 0 AND " + NotCarriedBalance() + " AND"},
      {&Summary::paidCustomers, "SELECT SUM(AO) FROM QCustReturn"},
      {&Summary::expenses, "SELECT SUM(AO) FROM QAccExp"},
      {&Summary::employeeLoan, "SELECT SUM(Credit) FROM Advance"},
      {&Summary::salaries, "SELECT SUM(Paid) FROM MonthSalary"},
      {&Summary::assets, "SELECT SUM(Total) FROM FixAss"},
      {&Summary::adjustmentOut, "SELECT SUM(AO) FROM QAccCash"},
  };
  QStringList cols;
  QVariantList args;
  for (const Part& p : parts) {
    QString s = p.sum;
    s += s.endsWith(" AND") ? " Dat >= ? AND Dat <= ?" : " WHERE Dat >= ? AND Dat <= ?";
    cols << "(" + s + ")";
    args << from << to;
  }
  QSqlQuery q = db::exec(Query::trusted("SELECT " + cols.join(", "), args));
  Summary out;
  if (q.next())
    for (int i = 0; i < int(std::size(parts)); ++i) out.*(parts[i].field) += num(q.value(i));
  return out;
}

bool HasOpeningCapital() { return HasRecords(Query("SELECT 1 FROM Cash WHERE Code = 0")); }

CapitalSave SaveOpeningCapital(double amount, const QDate& today, qint64 uid) {
  db::Transaction tx;
  tx.lockSeries(kCashSeries);
  if (HasOpeningCapital()) return CapitalSave::AlreadySaved;
  const qint64 sno = NewID("Cash", "SNO");
  db::exec({"INSERT INTO Cash (SNO, Code, Details, Dat, AmtIn, AmtOut, UID) VALUES (?, 0, 'Opening Capital', ?, ?, 0, ?)",
            {sno, today, amount, uid}});
  tx.commit();
  return CapitalSave::Saved;
}

void SaveAdjustment(double plus, double minus, const QDate& today, qint64 uid, const QString& key) {
  // Each press adds a row: the adjustment is told after a cut, and an
  // earlier press found stored under its key stores nothing more.
  indoubt::SettleBeforeSave("Cash", key);
  db::Transaction tx;
  tx.lockSeries(kCashSeries);
  if (indoubt::SavedBefore(tx, "cash adjustment", "Cash", key)) {
    tx.commit();
    return;
  }
  const qint64 sno = NewID("Cash", "SNO");
  const QString stamp = indoubt::StampSave(tx, "cash adjustment", "Cash", sno, false, key);
  db::exec({"INSERT INTO Cash (SNO, Code, Details, Dat, AmtIn, AmtOut, UID, SaveStamp) "
            "VALUES (?, 1, 'Cash Adjustment', ?, ?, ?, ?, ?)",
            {sno, today, plus, minus, uid, stamp}});
  tx.commit();
}

db::Query AdjustmentsQuery(Period p, const QDate& today, const QDate& from, const QDate& to) {
  const Range r = p == Period::ThisMonth ? ListPeriod(p, today, from, to) : SummaryPeriod(p, today, from, to);
  return {"SELECT SNO, Dat AS Dated, Details, AmtIn, AmtOut FROM Cash WHERE Dat >= ? AND Dat <= ? ORDER BY SNO",
          {r.from, r.to}};
}

namespace {

// The sources of the cash book, in the order they are inserted. Cash in
// hand follows the cash book of QAccSummary: each movement once, in its
// direction.
std::vector<Source> sources() {
  const QString advance = "Dat, COALESCE(Mont, '') || ' ' || COALESCE(Name, ''), ";
  const QString notCarried = NotCarriedBalance();
  return {
      {"Cash", "SNO", "Dat, Details, CASE WHEN Code = 0 THEN 'Opening' ELSE 'Adjustment' END, AmtIn, AmtOut"},
      // Cash purchases; a purchase return paid back in cash comes in.
      {"SuppAcc WHERE BillTot > 0 AND Credit > 0 AND Loc <> 2", "Dat, Entry, SNO",
       "Dat, Details, 'Stock Purchase', 0, Credit"},
      {"SuppAcc WHERE BillTot > 0 AND Credit > 0 AND Loc = 2", "Dat, Entry, SNO",
       "Dat, Details, 'Purchase Return', Credit, 0"},
      // A voucher row with both amounts gives both rows; a balance carried
      // into the period (no bill either) gives none.
      {"SuppAcc WHERE BillTot = 0 AND Credit > 0 AND " + notCarried, "Dat, Entry, SNO",
       "Dat, Details, 'Supp Payments', 0, Credit"},
      {"SuppAcc WHERE BillTot = 0 AND Debit > 0 AND " + notCarried, "Dat, Entry, SNO",
       "Dat, Details, 'Supp Adjustment', Debit, 0"},
      // Paid sales; what a sale return refunds goes out at the end.
      {"CustAcc WHERE BillTot > 0 AND Debit > 0 AND LOC <> 2", "Dat, Entry, SNO",
       "Dat, Details, 'Stock Sale', Debit, 0"},
      {"CustAcc WHERE BillTot = 0 AND Debit > 0 AND " + notCarried, "Dat, Entry, SNO",
       "Dat, Details, 'Cust Rec', Debit, 0"},
      {"CustAcc WHERE BillTot = 0 AND Credit > 0 AND " + notCarried, "Dat, Entry, SNO",
       "Dat, Details, 'Cash Adjustment', 0, Credit"},
      {"Exp WHERE Amount > 0", "SNO", "Dat, COALESCE(HName, '') || ' ' || COALESCE(Details, ''), 'Expense', 0, Amount"},
      {"FixAss", "SNO", "Dat, " + d::toText("Qty") + " || ' ' || COALESCE(Name, ''), 'Assets', 0, Total", false},
      // An advance lent is cash out; its recovery through the salary moves no
      // cash of its own (the net salary paid is what goes out).
      {"Advance WHERE Credit > 0", "Dat, SNO", advance + "'Loan Granted', 0, Credit"},
      {"MonthSalary WHERE Paid > 0", "Dat, SNO", "Dat, 'Salary Paid ' || COALESCE(Name, ''), 'Salary Paid', 0, Paid",
       false},
      {"CustAcc WHERE LOC = 2 AND BillTot - Ret > 0", "Dat, Entry, SNO",
       "Dat, Details, 'Return Refund', 0, BillTot - Ret"},
  };
}

constexpr const char* kInsert = "INSERT INTO CashTransaction (SNO, Dat, Details, Type, AmtIn, AmtOut, Balance, UID) ";

qint64 lastNumber() {
  QSqlQuery q = db::exec(Query("SELECT COALESCE(MAX(SNO), 0) FROM CashTransaction"));
  return q.next() ? qint64(num(q.value(0))) : 0;
}

QString numbered(const QString& order) { return "? + ROW_NUMBER() OVER (ORDER BY " + order + ")"; }

void insertSource(const Source& s, qint64 uid) {
  QVariantList args{lastNumber()};
  if (!s.ownUser) args << uid;
  db::exec(Query::trusted(QString(kInsert) + "SELECT " + numbered(s.order) + ", " + s.columns + ", 0, " +
                              (s.ownUser ? "UID" : "?") + " FROM " + s.from,
                          args));
}

// Bank statement rows, in number order: a deposit goes out, a withdrawal
// comes in; both rows of one statement row share its number.
void insertBank() {
  const qint64 after = lastNumber();
  for (bool deposit : {true, false}) {
    const QString type = deposit ? "'Deposite', 0, Deposite" : "'Withdrawal', Withdrawal, 0";
    db::exec(Query::trusted(QString(kInsert) + "SELECT n, Dat, Detail, " + type + ", 0, UID FROM (SELECT " +
                                numbered("Nbr") + " AS n, Dat, Detail, Deposite, Withdrawal, UID FROM BStat "
                                "WHERE Deposite > 0 OR Withdrawal > 0) b WHERE " +
                                (deposit ? "Deposite > 0" : "Withdrawal > 0"),
                            {after}));
  }
}

// CashTransaction renumbered by date with its running balance, when any row
// is out of order: the rows are copied renumbered above the highest number,
// the old rows deleted and the copies moved down.
void renumber() {
  const QString ordered =
      "SELECT COUNT(*) FROM (SELECT SNO, Balance, ROW_NUMBER() OVER w AS rn, "
      "SUM(COALESCE(AmtIn, 0) - COALESCE(AmtOut, 0)) OVER (w ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) "
      "AS bal FROM CashTransaction" +
      runningWindow() +
      ") x WHERE SNO IS NULL OR SNO <> rn OR Balance IS NULL OR ABS(Balance - bal) > 0.000001";
  QSqlQuery stale = db::exec(Query::trusted(ordered));
  if (!stale.next() || num(stale.value(0)) == 0) return;
  const qint64 top = lastNumber();
  db::exec(Query::trusted(QString(kInsert) +
                              "SELECT ? + ROW_NUMBER() OVER w, Dat, Details, Type, AmtIn, AmtOut, "
                              "SUM(COALESCE(AmtIn, 0) - COALESCE(AmtOut, 0)) OVER (w ROWS BETWEEN UNBOUNDED "
                              "PRECEDING AND CURRENT ROW), UID FROM CashTransaction" +
                              runningWindow(),
                          {top}));
  db::exec({"DELETE FROM CashTransaction WHERE SNO <= ? OR SNO IS NULL", {top}});
  db::exec({"UPDATE CashTransaction SET SNO = SNO - ?", {top}});
}

}  // namespace

void RebuildCashBook(qint64 uid) {
  db::Transaction tx;
  tx.lockSeries(kCashBookLock);
  db::exec(Query("DELETE FROM CashTransaction"));
  const std::vector<Source> all = sources();
  for (size_t i = 0; i < all.size(); ++i) {
    insertSource(all[i], uid);
    if (all[i].from == "FixAss") insertBank();
  }
  renumber();
  tx.commit();
}

void BalanceSheetFigures(const QString& compN) {
  db::Transaction tx;
  tx.lockSeries(kCashBookLock);
  renumber();
  QSqlQuery f = db::exec(Query::trusted(
      "SELECT (SELECT Balance FROM CashTransaction WHERE SNO = (SELECT MAX(SNO) FROM CashTransaction)), "
      "(SELECT SUM(Qty * Cost) FROM Stock), "
      "(SELECT SUM(Deposite) FROM BStat), (SELECT SUM(Withdrawal) FROM BStat), "
      "(SELECT SUM(Balance) FROM Customer WHERE Balance <> 0), "
      "(SELECT SUM(Balance) FROM Supplier WHERE Balance < 0), "
      "(SELECT SUM(Total) FROM FixAss), "
      "(SELECT SUM(Balance) FROM Supplier WHERE Balance > 0)"));
  double v[8] = {};
  if (f.next())
    for (int i = 0; i < 8; ++i) v[i] = num(f.value(i));
  db::exec({"DELETE FROM General WHERE CompN = ?", {compN}});
  struct Line {
    const char* detail;
    double assets, liabilities;
  };
  const Line lines[] = {
      {"Cash in Hand", RoundHalfAway(v[0]), 0},
      {"Inventory", v[1], 0},
      {"Cash in Bank", v[2] - v[3], 0},
      {"Account Receivable", v[4], 0},
      {"Paid in Advance", std::abs(v[5]), 0},
      {"Fixed Assetts", v[6], 0},
      {"Account Payable", 0, v[7]},
  };
  QStringList rows;
  QVariantList args;
  int sno = 0;
  for (const Line& l : lines) {
    rows << "(?, ?, ?, ?, ?)";
    args << ++sno << QString::fromLatin1(l.detail) << l.assets << l.liabilities << compN;
  }
  db::exec(Query::trusted("INSERT INTO General (SNO, Detail, A1, B1, CompN) VALUES " + rows.join(", "), args));
  tx.commit();
}

db::Query BalanceSheetRows(const QString& compN) {
  return {"SELECT SNO, Detail, A1 AS Assetts, B1 AS Liabilitie FROM General WHERE CompN = ? ORDER BY SNO", {compN}};
}

Totals BalanceSheetTotals(const QString& compN) {
  QSqlQuery q = db::exec({"SELECT SUM(A1), SUM(B1) FROM General WHERE CompN = ?", {compN}});
  Totals t;
  if (q.next()) {
    t.assets = num(q.value(0));
    t.liabilities = num(q.value(1));
  }
  return t;
}

QString ReportPeriodText(Period p, const QDate& today, const QDate& from, const QDate& to) {
  const QLocale c = QLocale::c();
  switch (p) {
    case Period::Today: return "Today (" + c.toString(today, "dd-MMM-yyyy") + ")";
    case Period::ThisMonth: return "This Month (" + c.toString(today, "MMMM-yyyy") + ")";
    case Period::Duration:
      return "From:  " + c.toString(from, "dd-MMM-yyyy") + "  To:" + c.toString(to, "dd-MMM-yyyy");
  }
  return {};
}

namespace {

// One column of the two printed lists: heading and field side by side.
struct Column {
  const char* heading;
  int left, width;
  const char* format;  // null: text
};

// A printed list: the company header with the title, the label Label7 under
// it on the left and `dated` on the right; the headings; one detail line
// (Text1.. bound to the query's columns by position); the report footer
// with the sums of `sums` (Function1..) under their columns.
report::Layout cashList(const char* name, const char* caption, const char* title, const QString& dated,
                        std::initializer_list<Column> columns, std::initializer_list<std::pair<int, const char*>> sums,
                        const char* totalCaption) {
  report::Layout r(name);
  r.caption = caption;
  auto& h = r.reportHeader();
  h.name = "Section4";
  h.height = 1900;
  AddCompanyHeader(h);
  h.label("Label1", {0, 1180, 10400, 340}, title).size(13).bold().center();
  h.label("Label2", {6500, 1560, 3900, 240}, dated).right();
  auto& ph = r.pageHeader();
  ph.name = "Section2";
  ph.height = 320;
  auto& dt = r.detail();
  dt.name = "Section1";
  dt.height = 280;
  dt.growPushesDown = true;
  int n = 0;
  for (const Column& c : columns) {
    ++n;
    auto& head = ph.label(QString("Label%1").arg(2 + n), {c.left, 20, c.width - 60, 260}, c.heading).bold();
    auto& text = dt.text(QString("Text%1").arg(n), {c.left, 0, c.width - 60, 260});
    if (c.format) {
      head.right();
      text.right().fmt(c.format);
    } else {
      text.grow();
    }
  }
  ph.hline("Line1", 300, 0, 10400);
  auto& f = r.reportFooter();
  f.name = "Section5";
  f.height = 800;
  f.hline("Line2", 40, 0, 10400);
  f.label("Label8", {0, 100, 2000, 260}, totalCaption).bold();
  n = 0;
  for (const auto& [col, field] : sums) {
    const Column& c = *(columns.begin() + col);
    f.sum(QString("Function%1").arg(++n), {c.left, 100, c.width - 60, 260}, field).right().bold().fmt(c.format);
  }
  return r;
}

}  // namespace

report::Layout rptCashTransaction() {
  report::Layout r = cashList("rptCashTransaction", "Cash Transaction", "Cash Transactions", "Reporting Date : %D",
                              {{"Date", 0, 1450, nullptr},
                               {"Details", 1450, 6000, nullptr},
                               {"Amount In", 7450, 1500, "#,##0"},
                               {"Amount Out", 8950, 1450, "#,##0"}},
                              {{2, "AmtIn"}, {3, "AmtOut"}}, "TOTAL:");
  r.control("Text1").fmt("dd MMM yyyy").grow(false);
  r.reportHeader().label("Label7", {0, 1560, 6400, 240}, QString()).bold();
  return r;
}

report::Layout rptBalanceSheet() {
  report::Layout r = cashList("rptBalanceSheet", "Balance Sheet", "B A L A N C E   S H E E T", "%D",
                              {{"S.No.", 0, 850, nullptr},
                               {"Details", 850, 5550, nullptr},
                               {"Assets", 6400, 2000, "#,##0.00"},
                               {"Liabilities", 8400, 2000, "#,##0.00"}},
                              {{2, "Assetts"}, {3, "Liabilitie"}}, "");
  r.reportFooter().label("Label9", {0, 460, 2000, 260}, "Net Business:").bold();
  r.reportFooter().label("Label7", {2050, 460, 5000, 260}, QString()).bold();
  return r;
}

}  // namespace cashbook
