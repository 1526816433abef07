/*
 * Checks the stored balances of the customer and supplier ledgers against a second calculation
 * made here from the rows themselves. compareLedger sorts one ledger into walking order and adds
 * it up, and offFromFullWalk gives the largest difference found in the two. The fixture prepares
 * documents and vouchers for the program's own posting functions, and the tests compare after
 * random postings, closings, deliberate damage, a refresh and an import. Apart from RoundHalfAway
 * the comparison does its own arithmetic, so a change to the posting rules has to be made here as
 * well.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "accounts/Vouchers.h"
#include "core/AppState.h"
#include "core/BoardLoad.h"
#include "core/CarriedBalance.h"
#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "core/Rights.h"
#include "core/Rounding.h"
#include "documents/Posting.h"
#include "maintenance/ChangeCode.h"
#include "maintenance/ClearData.h"
#include "maintenance/Closing.h"
#include "maintenance/import/ImportRun.h"
#include "maintenance/import/Staging.h"
#include "platform/clock.h"
#include "platform/ui/ui.h"
#include "returns/SaleReturnSave.h"
#include "sales/ReceivedAmount.h"
#include "sales/SaveInvoice.h"
#include "support/Builders.h"
#include "support/OldFile.h"
#include "support/TableCounts.h"
#include "support/TestDb.h"

using documents::Kind;

namespace {

// ---- the walk, computed here from the rows themselves ----------------------

struct WalkRow {
  qint64 party = 0;
  // These stay QVariants because an empty value has its own place in the order, ahead of the
  // filled ones.
  QVariant dat, entry, sno;
  double billTot = 0, credit = 0, debit = 0, ret = 0, loc = 0;
  // Kept as read, so that an empty balance is not mistaken for a correct 0.
  QVariant stored;
};

// Rows ordered by date, posting number, serial; an empty value first.
bool walksBefore(const WalkRow& a, const WalkRow& b) {
  if (a.party != b.party) return a.party < b.party;
  // A later pair decides only when the earlier ones are equal or empty in both rows. Of two rows
  // on the same day, one without a posting number therefore comes before one that has it.
  for (auto [x, y] : {std::pair{&a.dat, &b.dat}, {&a.entry, &b.entry}, {&a.sno, &b.sno}}) {
    if (x->isNull() != y->isNull()) return x->isNull();
    if (x->isNull()) continue;
    // Some database drivers, such as Qt's for SQLite, return a date as text, so text is treated as
    // a date here. The time of day is ignored.
    const bool isDate = x->typeId() == QMetaType::QDate || x->typeId() == QMetaType::QDateTime ||
                        x->typeId() == QMetaType::QString;
    if (isDate) {
      const QDate dx = x->toDate(), dy = y->toDate();
      if (dx != dy) return dx < dy;
    } else if (x->toDouble() != y->toDouble()) {
      return x->toDouble() < y->toDouble();
    }
  }
  // Rows that tie on everything must give false, because std::sort needs a strict order.
  return false;
}

// Remembers the largest difference and the place it was found. On a tie the first place stays, and
// a difference of 0 leaves the text empty.
struct Off {
  double worst = 0;
  QString where;
  void take(double d, const QString& what) {
    if (d > worst) {
      worst = d;
      where = what;
    }
  }
};

// An empty amount counts as 0 in the sums, unlike an empty stored balance, which compareLedger
// reports.
double num(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }

// Every stored balance of one ledger (its rows and its parties') against a
// walk of its rows: a bill adds its total less what was paid on it, a
// return (LOC 2 of a bill) takes off Ret, any other row adds its charge less
// its payment. A customer's balance is stored in whole units.
void compareLedger(bool customer, Off& off) {
  const QString table = customer ? "CustAcc" : "SuppAcc", party = customer ? "CID" : "SID";
  const QString master = customer ? "Customer" : "Supplier";
  std::vector<WalkRow> rows;
  // The placeholder %1 occurs several times and arg fills them all. Rows whose party has no master
  // record are left out of the walk.
  QSqlQuery q = db::exec(Query::trusted(
      QString("SELECT %1, Dat, Entry, SNO, BillTot, Credit, Debit, Ret, LOC, Balance FROM %2 WHERE %1 IN "
              "(SELECT %1 FROM %3)")
          .arg(party, table, master)));
  while (q.next())
    rows.push_back({q.value(0).toLongLong(), q.value(1), q.value(2), q.value(3), num(q.value(4)), num(q.value(5)),
                    num(q.value(6)), num(q.value(7)), num(q.value(8)), q.value(9)});
  std::sort(rows.begin(), rows.end(), walksBefore);
  std::map<qint64, double> finals;
  for (const WalkRow& r : rows) {
    // This is a reference into the map, so the sum goes on from the party's previous row, or from
    // 0 at its first. After the loop the map holds the final balances. For example, a customer
    // bill of 100 with 40 paid adds 60, and a return with Ret 15 then leaves 45.
    double& bal = finals[r.party];
    if (r.billTot > 0 && r.loc == 2)
      bal -= r.ret;
    else if (r.billTot > 0)
      bal += r.billTot - (customer ? r.debit : r.credit);
    else
      bal += customer ? r.credit - r.debit : r.debit - r.credit;
    // An empty stored balance counts as 1e9 off, far beyond the tolerances used in the tests.
    off.take(r.stored.isNull() ? 1e9 : std::abs(r.stored.toDouble() - bal),
             QString("%1 %2 row %3/%4/%5: stored %6, walked %7")
                 .arg(table)
                 .arg(r.party)
                 .arg(r.dat.toDate().toString(Qt::ISODate), r.entry.toString(), r.sno.toString(),
                      r.stored.toString())
                 .arg(bal));
  }
  QSqlQuery p = db::exec(Query::trusted(QString("SELECT %1, Balance FROM %2").arg(party, master)));
  while (p.next()) {
    // The map gives 0 for a party without rows, so such a party must have a stored balance of 0.
    const double walked = finals[p.value(0).toLongLong()];
    // Rounding applies to the customer's total alone. The row balances above are compared
    // unrounded, for customers too.
    const double want = customer ? RoundHalfAway(walked) : walked;
    off.take(p.value(1).isNull() ? 1e9 : std::abs(p.value(1).toDouble() - want),
             QString("%1 %2: stored %3, walked %4").arg(master).arg(p.value(0).toLongLong()).arg(p.value(1).toString()).arg(want));
  }
}

Off offFromFullWalk() {
  Off off;
  compareLedger(true, off);
  compareLedger(false, off);
  return off;
}

// ---- the writers -------------------------------------------------------------

const QDate kToday(2026, 12, 16);

class LedgerWalks : public DbTest {
 protected:
  // ClosePeriod gets this folder to work in. It is removed together with the fixture.
  QTemporaryDir closingDir;

  void SetUp() override {
    DbTest::SetUp();
    Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
    build::User(1);
    App().CurUID = 1;
    App().LocalPCName = "PC1";
    SetRight(SectInvoice.SV, true);
    // The random test sells or returns one piece at a time, so this opening stock is far more than
    // its 160 operations can use up.
    build::Item("A1").opening(100000).openingBonus(0).add();
    build::Batch("A1", "B1").opening(100000).openingBonus(0).add();
    for (qint64 id : {1, 2, 3}) {
      build::Customer(id).type(1).add();
      build::Supplier(id).add();
    }
  }
  void TearDown() override {
    Clock::reset();
    DbTest::TearDown();
  }

  // A document of `kind` for `party` whose ledger row moves the balance.
  static build::Document document(Kind kind, qint64 party, double amount, double paid, const QDate& dat) {
    build::Document d(kind);
    d.line("A1", "B1", 1).party(party);
    // The builder must have made a ledger part for this kind of document, since it is dereferenced
    // here.
    documents::LedgerPost& p = *d.doc().ledger;
    p.dat = dat;
    p.billTot = amount;
    p.credit = p.debit = p.ret = 0;
    const bool customer = kind == Kind::SaleInvoice || kind == Kind::SaleReturn;
    // The walk takes Ret off the balance, so Ret has to be the part not paid: 20 returned with 5
    // paid gives 15. The paid amount goes to Debit for a customer and to Credit for a supplier, as
    // on a bill.
    if (kind == Kind::SaleReturn || kind == Kind::PurchaseReturn) {
      p.ret = amount - paid;
      (customer ? p.debit : p.credit) = paid;
    } else {
      (customer ? p.debit : p.credit) = paid;
    }
    return d;
  }

  // An amount of 0 or more becomes the line's credit, a negative one its debit without the sign.
  // {3, -5} is thus a receipt of 5 that lowers customer 3's balance. An empty list gives a voucher
  // without lines, which is how the random test deletes one.
  static vouchers::Voucher voucher(const QDate& dat, std::vector<std::pair<qint64, double>> lines) {
    vouchers::Voucher v;
    v.date = dat;
    v.rndt = RandomRNDT(20);
    v.uid = 1;
    v.compN = "PC1";
    for (auto [party, amount] : lines) {
      vouchers::VoucherLine l;
      l.party = party;
      l.details = "Cash Transaction";
      (amount >= 0 ? l.credit : l.debit) = std::abs(amount);
      l.compN = "PC1";
      v.lines.push_back(l);
    }
    return v;
  }

  // The received box of the sale window on a stored invoice.
  static void receive(qint64 number, qint64 cid, double amount) {
    // The form has to carry the invoice's stored key along with its number, so the key is looked
    // up first.
    const QString key = ValText(GetValue("InvM", "RNDT", {"InvNo = ?", {number}}));
    sales::InvoiceForm f;
    f.customerCode = QString::number(cid);
    f.number = QString::number(number);
    f.rndt = key;
    f.salesmanCode = "0";
    f.balance = "0";
    sales::InvoiceState s;
    s.LineCount = 1;
    ui::Script script;
    // A failed ASSERT leaves this helper but not the test that called it, which goes on to its own
    // checks.
    ASSERT_TRUE(sales::ReceiveAmount(f, s, QString::number(amount)).posted);
  }
};

// A sale carries its document key in its header, as the sale window saves it
// (an edit keeps the stored one).
documents::Posted postSale(build::Document d) {
  // Here editing holds the number of the stored invoice being changed and is empty for a new one.
  // The document was passed by value, so the key set below does not reach the caller's copy.
  const std::optional<qint64> editing = d.doc().editing;
  const QString key = editing ? ValText(GetValue("InvM", "RNDT", {"InvNo = ?", {*editing}})) : RandomRNDT(20);
  d.doc().rndt = key;
  return d.post();
}

}  // namespace

// Every writer of the two ledgers, in a seeded random order on a few
// parties: after each, every row's stored balance and every party's equal a
// walk of the whole ledger computed here.
TEST_F(LedgerWalks, EveryWriterLeavesTheBalancesOfAFullWalk) {
  // The fixed seed repeats the same draws, so a failing sequence can be run again.
  QRandomGenerator rng(75);
  auto pick = [&](int n) { return int(rng.bounded(n)); };
  // Gives whole numbers from 1 up to most, so that no posting has an amount of 0.
  auto amount = [&](double most) { return double(1 + pick(int(most))); };
  // Goes back up to 19 days. A posting can therefore land in the middle of a ledger, and the
  // balances of the rows after it have to change as well.
  auto day = [&] { return kToday.addDays(-pick(20)); };  // earlier dates too
  std::vector<qint64> customers = {1, 2, 3}, suppliers = {1, 2, 3};
  auto customer = [&] { return customers[pick(int(customers.size()))]; };
  auto supplier = [&] { return suppliers[pick(int(suppliers.size()))]; };
  std::map<Kind, std::vector<qint64>> stored;  // document numbers by kind
  std::vector<qint64> custVouchers, suppVouchers;
  // New party codes start at 10, clear of the existing 1 to 3.
  qint64 nextId = 10;

  auto post = [&](Kind kind, bool edit) {
    const bool cust = kind == Kind::SaleInvoice || kind == Kind::SaleReturn;
    const double a = cust ? amount(90) : amount(9000) / 100;  // suppliers in cents
    build::Document d = document(kind, cust ? customer() : supplier(), a, pick(2) ? a / 2 : 0, day());
    std::vector<qint64>& numbers = stored[kind];
    if (edit) {
      if (numbers.empty()) return;
      // The edit brings a newly drawn party, amount and payment. The document can move from one
      // party's ledger to another, and then both have to come out right.
      d.editing(numbers[pick(int(numbers.size()))]);
      if (pick(2)) d.redate(day());
    }
    // Half of an odd amount is not whole: 45 gives 22.5, which is rounded to 23. Customer amounts
    // are kept in whole units this way, while suppliers keep their cents.
    if (cust) d.doc().ledger->debit = std::round(d.doc().ledger->debit);
    if (kind == Kind::SaleReturn) d.doc().ledger->ret = std::round(d.doc().ledger->ret);
    const documents::Posted p = kind == Kind::SaleInvoice ? postSale(d) : d.post();
    if (!edit) numbers.push_back(p.number);
  };
  auto postVoucher = [&](bool cust, int how) {  // 0 new, 1 edited, 2 deleted
    std::vector<qint64>& entries = cust ? custVouchers : suppVouchers;
    const vouchers::VoucherKind& k = cust ? vouchers::CustomerVouchers() : vouchers::SupplierVouchers();
    std::vector<std::pair<qint64, double>> lines;
    if (how != 2) {
      std::vector<qint64> ids = cust ? customers : suppliers;
      // Shuffling a copy of the codes and taking the first one or two gives different parties
      // within one voucher.
      std::shuffle(ids.begin(), ids.end(), rng);
      for (int i = 0, n = 1 + pick(2); i < n; ++i)
        lines.push_back({ids[i], (pick(2) ? 1 : -1) * (cust ? amount(60) : amount(6000) / 100)});
    }
    vouchers::Voucher v = voucher(day(), lines);
    if (how != 0) {
      if (entries.empty()) return;
      const size_t at = size_t(pick(int(entries.size())));
      // An edit and a deletion both name the stored voucher here; the deletion simply has no
      // lines. Its number is taken off the list at once, so no later operation picks it.
      v.editing = entries[at];
      if (how == 2) entries.erase(entries.begin() + qsizetype(at));
    }
    const vouchers::Saved s = vouchers::PostVoucher(k, v);
    if (how == 0) entries.push_back(s.entry);
  };
  auto forgetDocuments = [&] {
    stored.clear();
    custVouchers.clear();
    suppVouchers.clear();
  };

  // The weight is the relative chance of being drawn. The weights add up to 47, so a new sale
  // comes up about 6 times in 47 and a closing about once.
  const struct Writer {
    const char* name;
    int weight;
    std::function<void()> run;
  } writers[] = {
      {"sale", 6, [&] { post(Kind::SaleInvoice, false); }},
      {"sale edited", 3, [&] { post(Kind::SaleInvoice, true); }},
      {"sale return", 3, [&] { post(Kind::SaleReturn, false); }},
      {"sale return edited", 2, [&] { post(Kind::SaleReturn, true); }},
      {"purchase", 5, [&] { post(Kind::Purchase, false); }},
      {"purchase edited", 3, [&] { post(Kind::Purchase, true); }},
      {"purchase return", 3, [&] { post(Kind::PurchaseReturn, false); }},
      {"purchase return edited", 2, [&] { post(Kind::PurchaseReturn, true); }},
      {"customer voucher", 4, [&] { postVoucher(true, 0); }},
      {"customer voucher edited", 2, [&] { postVoucher(true, 1); }},
      {"customer voucher deleted", 1, [&] { postVoucher(true, 2); }},
      {"supplier voucher", 4, [&] { postVoucher(false, 0); }},
      {"supplier voucher edited", 2, [&] { postVoucher(false, 1); }},
      {"supplier voucher deleted", 1, [&] { postVoucher(false, 2); }},
      {"received", 2,
       [&] {
         const auto& sales = stored[Kind::SaleInvoice];
         if (sales.empty()) return;
         const qint64 n = sales[pick(int(sales.size()))];
         // The customer is read from the ledger because an edit or a changed code may have moved
         // the invoice to another party since it was posted.
         receive(n, qint64(ValNum(GetValue("CustAcc", "CID", {"RefNo = ? AND LOC = 1", {n}}))), amount(40));
       }},
      {"paid back", 2,
       [&] {
         const auto& returns = stored[Kind::SaleReturn];
         if (returns.empty()) return;
         const qint64 n = returns[pick(int(returns.size()))];
         // The total is read back from the stored row, since an edit may have changed it after the
         // return was first posted.
         const double total = ValNum(GetValue("CustAcc", "BillTot", {"RefNo = ? AND LOC = 2", {n}}));
         returns::PostPaidBack(n, total, amount(30), 0, 1, "PC1");
       }},
      {"closing", 1,
       [&] {
         // The document and voucher numbers collected so far are dropped after a closing, so that
         // later edits choose from what is posted afterwards.
         ASSERT_FALSE(ClosePeriod(closingDir.path(), false).folderMissing);
         forgetDocuments();
       }},
      {"party code changed", 1,
       [&] {
         const bool cust = pick(2) == 0;
         std::vector<qint64>& ids = cust ? customers : suppliers;
         // This is a reference into the list, so the assignment after the change makes later
         // operations use the new code. The remembered document numbers need no update.
         qint64& id = ids[pick(int(ids.size()))];
         ASSERT_EQ(ChangeCode(cust ? MasterKey::Customer : MasterKey::Supplier, id, nextId).result,
                   CodeChange::Changed);
         id = nextId++;
       }},
  };
  int total = 0;
  for (const Writer& w : writers) total += w.weight;
  std::map<QString, int> ran;
  for (int op = 0; op < 160; ++op) {
    // The draw is used up weight by weight. A draw of 10 passes "sale" (6) and "sale edited" (3),
    // leaving 1, which is below the 3 of "sale return". Since the draw is less than the total, the
    // loop ends inside the table.
    int at = pick(total);
    const Writer* w = writers;
    while (at >= w->weight) at -= (w++)->weight;
    w->run();
    ++ran[w->name];
    const Off off = offFromFullWalk();
    // Comparing after each operation stops the test at the first difference, so the message names
    // the writer that caused it. The tolerance leaves room for small errors in sums of doubles.
    ASSERT_LT(off.worst, 0.01) << "after operation " << op << " (" << w->name << "): " << off.where.toStdString();
  }
  for (const Writer& w : writers) EXPECT_GT(ran[w.name], 0) << w.name << " never ran: another seed or more operations";
  // Clear data ends every ledger: nothing is left to disagree.
  ClearData({});
  // The parties that remain have no rows and walk to 0, so their stored balances must be exactly 0
  // too.
  EXPECT_EQ(offFromFullWalk().worst, 0);
  EXPECT_EQ(RecCount("CustAcc") + RecCount("SuppAcc"), 0);
}

// The three reported cases, with the figures worked by hand.
TEST_F(LedgerWalks, ReportedCasesGiveTheHandFigures) {
  const QDate dec16 = kToday, dec11(2026, 12, 11);
  struct Case {
    const char* what;
    std::function<double()> run;  // the party's last balance as the program gives it
    double hand;
  } cases[] = {
      {"a sale after a closing: 3 x 20 carried, then 10",
       [&] {
         for (int i = 0; i < 3; ++i) postSale(document(Kind::SaleInvoice, 1, 20, 0, dec16));
         ClosePeriod(closingDir.path(), false);
         // -1 stands for a posting that returned no balance and matches none of the hand figures.
         return postSale(document(Kind::SaleInvoice, 1, 10, 0, dec16)).balance.value_or(-1);
       },
       70},
      {"a purchase after a closing, the supplier side",
       [&] {
         // The cases run one after another on the same database, so this one uses supplier 2 and
         // the others a customer of their own.
         for (int i = 0; i < 3; ++i) document(Kind::Purchase, 2, 20, 0, dec16).post();
         ClosePeriod(closingDir.path(), false);
         return document(Kind::Purchase, 2, 10, 0, dec16).post().balance.value_or(-1);
       },
       70},
      {"a sale after a receipt dated before two sales: 10 + 10 - 5 + 10",
       [&] {
         for (int i = 0; i < 2; ++i) postSale(document(Kind::SaleInvoice, 3, 10, 0, dec16));
         // The receipt is posted last but dated first. Its row walks to -5 and the two sales after
         // it to 5 and 15. The next sale must go on from 15, the last row by date, and not from
         // -5, the row posted last.
         vouchers::PostVoucher(vouchers::CustomerVouchers(), voucher(dec11, {{3, -5}}));
         return postSale(document(Kind::SaleInvoice, 3, 10, 0, dec16)).balance.value_or(-1);
       },
       25},
      {"a sale on the day of a row without a posting number: 100 + 50 + 10",
       [&] {
         build::Customer(4).type(1).add();
         postSale(document(Kind::SaleInvoice, 4, 100, 0, dec11));
         // Entry is not set, so this row sorts ahead of the numbered rows of its day. The sale
         // posted next on that day must still go on from its 150.
         db::exec({"INSERT INTO CustAcc (CID, SNO, Dat, Details, BillTot, Credit, Debit, Ret, LOC, Balance) "
                   "VALUES (4, 2, ?, 'Adjustment', 0, 50, 0, 0, 0, 150)",
                   {dec16}});
         return postSale(document(Kind::SaleInvoice, 4, 10, 0, dec16)).balance.value_or(-1);
       },
       160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(c.run(), c.hand);
    const Off off = offFromFullWalk();
    EXPECT_LT(off.worst, 0.01) << off.where.toStdString();
  }
}

// The login's refresh mends a wrong row balance as well as a wrong total,
// writes nothing where all is right, and says so when it fails.
TEST_F(LedgerWalks, LoginRefreshMendsRowsAndReportsAFailure) {
  // Three sales of 20 on the three days before today, which walk to 20, 40 and 60.
  for (int i = 0; i < 3; ++i) postSale(document(Kind::SaleInvoice, 1, 20, 0, kToday.addDays(i - 3)));
  document(Kind::Purchase, 1, 12.5, 0, kToday).post();
  // The damage takes three forms: a wrong balance inside a ledger, empty row balances, and a total
  // of 7 for customer 2, for whom this test posts nothing.
  db::exec({"UPDATE CustAcc SET Balance = 999 WHERE CID = 1 AND SNO = 2"});
  db::exec({"UPDATE SuppAcc SET Balance = NULL"});
  db::exec({"UPDATE Customer SET Balance = 7 WHERE CID = 2"});
  // Makes sure the damage is really there, as the checks after the refresh would otherwise prove
  // nothing.
  ASSERT_GT(offFromFullWalk().worst, 1);

  board::StartBalanceRefresh();
  // An empty result means that the refresh succeeded. A failure comes back as its text.
  EXPECT_EQ(board::FinishBalanceRefresh(), std::nullopt);
  const Off off = offFromFullWalk();
  EXPECT_LT(off.worst, 1e-6) << off.where.toStdString();

  // a refresh that fails tells why, in a message box on the board
  db::exec(testdb::isPostgres() ? db::Query("DROP TABLE SuppAcc CASCADE") : db::Query("DROP TABLE SuppAcc"));
  QObject shownOn;
  ui::Script script;
  // The SuppAcc table is gone by now, so nothing after this point can walk the ledgers.
  board::StartBalanceRefresh(&shownOn);
  const std::optional<QString> failed = board::FinishBalanceRefresh();
  ASSERT_TRUE(failed.has_value());
  EXPECT_TRUE(failed->contains("SuppAcc", Qt::CaseInsensitive)) << failed->toStdString();
  // Runs the waiting events, so that a message sent to shownOn is there before the boxes are
  // counted.
  QCoreApplication::processEvents();
  ASSERT_EQ(script.shown().size(), 1u);
  EXPECT_EQ(script.last()->title, "Balances");
  EXPECT_TRUE(script.last()->text.contains("could not be refreshed"));
}

// A customer whose ledger adds to a half (679.85 + 735.79 + 0.86, held as
// 1416.4999999999998) is stored in whole units alike by every walk: the
// voucher save, the all-customer walk and the login's refresh store 1417,
// and the refresh finds nothing to rewrite after a save.
TEST_F(LedgerWalks, AHalfUnitBalanceIsStoredAlikeByEveryWalk) {
  for (double amount : {679.85, 735.79, 0.86})
    vouchers::PostVoucher(vouchers::CustomerVouchers(), voucher(kToday, {{1, amount}}));
  // This is the half below zero. Rounded away from zero it is -3, where rounding up would give -2.
  vouchers::PostVoucher(vouchers::CustomerVouchers(), voucher(kToday, {{2, -2.5}}));
  const auto stored = [](qint64 cid) { return ValNum(GetValue("Customer", "Balance", {"CID = ?", {cid}})); };
  const auto anythingOff = [] {
    QSqlQuery off = db::exec(EveryBalanceOff(true));
    return off.next() && off.value(0).toInt() != 0;
  };
  EXPECT_EQ(stored(1), 1417);
  EXPECT_EQ(stored(2), -3);
  // CustBalance must give the same whole figure as the one the voucher save stored.
  EXPECT_EQ(CustBalance(1), 1417);
  EXPECT_FALSE(anythingOff());

  AllCustomerBalances();
  EXPECT_EQ(stored(1), 1417);
  EXPECT_EQ(stored(2), -3);
  EXPECT_FALSE(anythingOff());

  // The first call could have left the figures of the voucher saves in place. With the totals set
  // to 0 the walk has to write them itself.
  db::exec({"UPDATE Customer SET Balance = 0"});
  AllCustomerBalances();
  EXPECT_EQ(stored(1), 1417);
  EXPECT_EQ(stored(2), -3);

  // the refresh runs on a connection of its own
  db::exec({"UPDATE Customer SET Balance = 0"});
  // Shows that the query does notice wrong totals, which gives the checks for false their meaning.
  ASSERT_TRUE(anythingOff());
  board::StartBalanceRefresh();
  ASSERT_EQ(board::FinishBalanceRefresh(), std::nullopt);
  EXPECT_EQ(stored(1), 1417);
  EXPECT_EQ(stored(2), -3);
  EXPECT_FALSE(anythingOff());
  const Off off = offFromFullWalk();
  EXPECT_LT(off.worst, 1e-6) << off.where.toStdString();
}

// A masters run with balances: every balance owed either way becomes an
// opening row of whole units, recognised as carried, and the party keeps it
// through the walk after the copy, the login's refresh and later postings.
TEST_F(LedgerWalks, ImportedBalancesOwedEitherWayKeepTheirOpeningRows) {
  std::vector<jet::Table> file = oldfile_test::Sample();
  // Only the rows are replaced, so the values have to follow the column order of Sample, where the
  // third column comes before the address.
  oldfile_test::Find(file, "Customer")->rows = {{4, "Shifa Store", 1, "Mall Road", -700.0},
                                                {5, "City Pharmacy", 2, "Canal Road", 300.4},
                                                {6, "Cure Chemist", 2, "Jail Road", -0.4}};
  // -99.5 rounds away from zero to -100, and 250.6 to 251. Gamma's -0.4 rounds to 0, so supplier 3
  // gets no opening row, and neither does customer 6.
  oldfile_test::Find(file, "Topay")->rows = {
      {1, "Alpha Distributors", -500.0}, {2, "Beta Agency", 250.6}, {3, "Gamma", -0.4}, {4, "Delta", -99.5}};
  Staging old;
  oldfile_test::FillStaging(old, file);
  import::ImportOptions o;  // masters run, both balance boxes ticked
  o.stock = o.companies = false;
  ui::Script script;
  ASSERT_EQ(import::RunImport(old, o), import::Outcome::Completed);

  using testsupport::lines;
  const QString ledger = "SELECT %1, Details, BillTot, Credit, Debit, Balance FROM %2 ORDER BY %1";
  // Compares with the hand figures as well as with the walk. The walk alone would also agree if an
  // opening row and the total that belongs to it were both missing.
  auto expectFigures = [&](const char* when, const QStringList& customers, const QStringList& suppliers,
                           const QStringList& custRows, const QStringList& suppRows) {
    SCOPED_TRACE(when);
    EXPECT_EQ(lines({"SELECT CID, Balance FROM Customer WHERE CID > 0 ORDER BY CID"}), customers);
    EXPECT_EQ(lines({"SELECT SID, Balance FROM Supplier WHERE SID > 0 ORDER BY SID"}), suppliers);
    EXPECT_EQ(lines(Query::trusted(ledger.arg("CID", "CustAcc"))), custRows);
    EXPECT_EQ(lines(Query::trusted(ledger.arg("SID", "SuppAcc"))), suppRows);
    const Off off = offFromFullWalk();
    EXPECT_LT(off.worst, 1e-6) << off.where.toStdString();
  };
  // Customer amounts stand in Credit and supplier amounts in Debit, with their sign. A negative
  // balance is not moved to the opposite column.
  const QStringList custOpening = {"4|Opening Balance|0|-700|0|-700", "5|Opening Balance|0|300|0|300"};
  const QStringList suppOpening = {"1|Opening Balance|0|0|-500|-500", "2|Opening Balance|0|0|251|251",
                                   "4|Opening Balance|0|0|-100|-100"};
  expectFigures("after the import", {"4|-700", "5|300", "6|0"}, {"1|-500", "2|251", "3|0", "4|-100"}, custOpening,
                suppOpening);
  // the opening rows are carried balances, no cash
  for (const char* t : {"CustAcc", "SuppAcc"})
    EXPECT_EQ(lines(Query::trusted(QString("SELECT COUNT(*) FROM %1 WHERE %2").arg(t, NotCarriedBalance()))),
              QStringList{"0"})
        << t;

  // The expected figures are the same as before, because the refresh has to leave correct opening
  // rows and totals alone.
  board::StartBalanceRefresh();
  ASSERT_EQ(board::FinishBalanceRefresh(), std::nullopt);
  expectFigures("after the login's refresh", {"4|-700", "5|300", "6|0"}, {"1|-500", "2|251", "3|0", "4|-100"},
                custOpening, suppOpening);

  // later postings walk on from the opening rows
  build::Item("A1").opening(100).openingBonus(0).add();
  build::Batch("A1", "B1").opening(100).openingBonus(0).add();
  // The postings add to the carried figures: -500 + 100 = -400 for supplier 1 and -700 + 50 = -650
  // for customer 4. Supplier 4's voucher has no hand figure and is covered by the final walk.
  document(Kind::Purchase, 1, 100, 0, kToday).post();
  postSale(document(Kind::SaleInvoice, 4, 50, 0, kToday));
  vouchers::PostVoucher(vouchers::SupplierVouchers(), voucher(kToday, {{4, -30}}));
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Supplier", "Balance", {"SID = 1"})), -400);
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Customer", "Balance", {"CID = 4"})), -650);
  const Off off = offFromFullWalk();
  EXPECT_LT(off.worst, 1e-6) << off.where.toStdString();
}
