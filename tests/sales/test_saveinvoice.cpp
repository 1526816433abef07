/*
 * Exercises saving a sale invoice end to end against a test database, together with what follows a
 * save: posting the payment, printing, the SMS and the customer ledger. A test writes work rows
 * into AutoSaveInv under a key, builds an InvoiceForm with the same key and an InvoiceState marked
 * unsaved, and calls SaveInvoice or SaveAndPrint. It then reads the stored tables back and checks
 * what the save changed in the form and state. Rights, options, the clock, the print entries and
 * the afterLinesWritten hook are shared by the process, so the fixture sets or clears them around
 * each test. Message boxes are answered and recorded by a ui::Script, which has to exist before
 * the call that shows them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QSqlQuery>
#include <cstdio>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Options.h"
#include "core/Rights.h"
#include "documents/Posting.h"
#include "documents/PrintEntry.h"
#include "platform/db/database.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "platform/ui/ui.h"
#include "sales/ReceivedAmount.h"
#include "sales/SaveInvoice.h"
#include "platform/clock.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"
#include "support/TinyHttp.h"

using namespace sales;

namespace {

// Shared by the work rows, the form and the state, so expected dates do not depend on the day of
// the run. Tests about dates move one of these away from it to show which one a stored date comes
// from.
const QDate kToday(2026, 12, 16);
// Ties the form to its work rows: a save looks for the lines under the form's key, and a key with
// no rows is refused with "There is no line to save."
const QString kKey = QStringLiteral("K7Q2M");

// One finished line as the line entry writes it into the work table.
struct WorkLine {
  QString code, batch;
  // Rate, charged quantity and bonus. The bonus leaves the stock and costs money but is not
  // charged, so it counts in the profit and not in the net.
  double stp, qty, bon;
};

class SaleSave : public DbTest {
 protected:
  // The base set-up comes first, because the builders and inserts below need its database. User 1
  // on PC1 is also the default owner of the rows writeWorkRows adds.
  void SetUp() override {
    DbTest::SetUp();
    build::User(1);
    App().CurUID = 1;
    App().LocalPCName = "PC1";
    // the rights and the clock an earlier test of the process set are not
    // this test's
    ClearRights();
    Clock::setFixed(testsupport::kFixedNow);
    // Only these rights are granted. A test that needs another one, or a refusal, sets it itself
    // after this.
    for (Right r : {SectInvoice.SV, SectInvoice.Edt, SectInvoice.Rpt, SectProfitCost.SV}) SetRight(r, true);
    for (const char* code : {"X", "Y", "Z"}) {
      // Item and batch start with equal figures, 100 and a bonus of 10, so one sale must lower
      // both tables by the same amounts.
      build::Item(code).name(QString("Item %1").arg(code)).company(0).opening(100).openingBonus(10).add();
      build::Batch(code, "B1").opening(100).openingBonus(10).add();
    }
    // The three customers differ by type, which decides the payment: type 0 is the counter
    // customer, paid in full under whichever rule is tested. Customer 9 also starts with a balance
    // of 123 that no ledger row backs, so a save that walks the ledger has to replace it.
    build::Customer(7).name("Rehman").type(1).add();
    build::Customer(8).name("Aslam").type(2).add();
    build::Customer(9).name("Counter").type(0).balance(123).add();
    db::exec({"INSERT INTO Salesman (SMID, Name) VALUES (5, 'Bilal')"});
    // The starting rule for each test; those about cash or "On Permission" replace it before they
    // save.
    Opt().setCashRecovery(CashRecovery::AlwaysOnCredit);
  }
  void TearDown() override {
    // The hook and the print entries hold lambdas that point at locals of the test body, such as a
    // run counter or a PrintSpy. Those are gone by now, so both are dropped before anything else
    // can call them.
    documents::afterLinesWritten = nullptr;
    documents::ClearPrintEntries();
    DbTest::TearDown();
  }

  // X/B1 twice and Y: 500 + 200 + 287.50 = 987.50.
  static std::vector<WorkLine> threeLines() {
    // Two lines share X/B1 so that a save must add them up: 7 sold and 1 bonus leave 93 and 9 of
    // the opening 100 and 10. The half in Y's net makes the total need rounding, 987.50 to 988.
    return {{"X", "B1", 100, 5, 1}, {"X", "B1", 100, 2, 0}, {"Y", "B1", 57.5, 5, 0}};
  }

  // The work rows of the window's invoice, as the line entry leaves them.
  static void writeWorkRows(const std::vector<WorkLine>& lines, const QString& key = kKey, qint64 invNo = 0,
                            qint64 cid = 7, qint64 uid = 1, const QString& compN = "PC1") {
    // Numbering restarts at 1 on each call, so the lines of one invoice must be written in a
    // single call.
    qint64 sno = 0;
    for (const WorkLine& l : lines) {
      // The bonus is left out here and taken in by the profit below. With a cost of 40, the first
      // line of threeLines has a net of 500 and a profit of 500 - 40 * 6 = 260.
      const double net = l.stp * l.qty;
      // Salesman 5 and representative 0 are fixed in the statement and agree with form(). The
      // arguments are bound by position, so a change to the columns must keep the question marks
      // and the list below in step.
      db::exec({"INSERT INTO AutoSaveInv (SNO, Code, Name, Batch, STP, Qty, Bon, Stax, Disc, Net, Cost, Profit, TP, "
                "UID, CompN, CID, SMID, SRID, Dat, InvNo, RNDT) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, ?, 40, ?, 45, ?, ?, "
                "?, 5, 0, ?, ?, ?)",
                {++sno, l.code, "Item " + l.code, l.batch, l.stp, l.qty, l.bon, net, net - 40 * (l.qty + l.bon), uid,
                 compN, cid, kToday, invNo, key}});
    }
  }

  // A form that passes every check as long as work rows exist under kKey. Values are texts, as in
  // the window's boxes, and tests spoil or replace single fields.
  static InvoiceForm form(const QString& customer = "7", const QString& name = "Rehman") {
    InvoiceForm f;
    f.customerCode = customer;
    f.customerName = name;
    f.balance = "0";
    // Only the number a window would show; the save draws its own and writes it back here.
    f.number = "1";
    f.date = kToday;
    f.salesmanCode = "5";
    f.srepCode = "";
    f.srepName = "";
    f.displayName = " " + name + " ";
    // Fits threeLines only. A test with other lines must set both totals itself, because the form
    // does not add up the work rows.
    f.grandTotal = "987.50";
    f.netTotal = "987.50";
    f.advanceTax = "0.00";
    f.rndt = kKey;
    return f;
  }
  // The three lines sold "On Permission" to a customer with a phone, SMS
  // sent through the phone gateway `gateway`.
  static InvoiceForm smsSale(const TinyHttp& gateway, qint64 cid, const QString& name, const QString& phone) {
    // Mode, user and key together point the SMS at the local gateway. The gateway must outlive the
    // save and the receiving of the amount, since either may send the message.
    App().SmsMode = 1;
    App().SmsUser = "admin";
    App().SmsKey = gateway.base();
    Opt().setCashRecovery(CashRecovery::OnPermission);
    // The rows carry the same customer as the form, as they would after line entry for that
    // customer.
    writeWorkRows(threeLines(), kKey, 0, cid);
    InvoiceForm f = form(QString::number(cid), name);
    f.phone = phone;
    f.sendSms = true;
    return f;
  }
  // A default InvoiceState counts as already saved, and one without lines is refused without a
  // message. Both fields must therefore be set before a save gets as far as its other checks.
  static InvoiceState unsaved(int lines = 3) {
    InvoiceState s;
    s.IsSaved = false;
    s.LineCount = lines;
    s.InvDate = kToday;
    return s;
  }

  // A value read back: the first column of the first row, 0 for none.
  static QVariant read(const QString& select, const QString& table, const Query& where) {
    // Column, table and condition texts are joined into the statement, so they must come from the
    // tests' own literals. Values travel apart from it as bound arguments.
    QSqlQuery r = db::exec(Query::trusted("SELECT " + select + " FROM " + table +
                                              (where.isEmpty() ? QString() : " WHERE " + where.text()),
                                          where.args()));
    return r.next() ? r.value(0) : QVariant(0);
  }
  static qint64 count(const QString& table, const Query& where = Query()) {
    return read("COUNT(*)", table, where).toLongLong();
  }
  // A row that does not exist reads as 0, just like a stored zero. Where 0 is expected, another
  // check on the same row, such as a debit of 988, should show that the row is there.
  static double cell(const QString& table, const QString& column, const Query& where) {
    return ValNum(read(column, table, where));
  }
  // Every row a save writes.
  static qint64 written() {
    // Counts only tables in which a save adds rows. Stock, BatchExpiry and Customer are changed in
    // place, so a test of a refused or failed save has to look at their figures separately.
    return count("InvM") + count("Invoice") + count("InvTempSave") + count("SaleTrack") + count("CustAcc");
  }
};

// The print entry of the sale invoice, as printing registers it: records
// what it is handed.
struct PrintSpy {
  std::vector<documents::PrintCall> calls;
  // Makes the entry throw before it records, so calls holds only prints that went through.
  bool fail = false;
  PrintSpy() {
    // The lambda keeps the address of this object, so a spy must not be copied or moved. The entry
    // stays registered after the spy is gone, until TearDown clears it, and nothing may print in
    // between.
    documents::RegisterPrintEntry("PrintInvoice", [this](const documents::PrintCall& c) {
      if (fail) throw std::runtime_error("Printer is out of paper.");
      calls.push_back(c);
      return true;
    });
  }
};

}  // namespace

TEST_F(SaleSave, OnCreditTheInvoiceLandsWholeAndTheComputersWorkRowsGo) {
  writeWorkRows(threeLines());
  // another user's row on this computer, and a row of another computer
  writeWorkRows({{"Z", "B1", 10, 1, 0}}, "OTHER", 0, 7, 2, "PC1");
  // The two extra rows tell apart what the clean-up goes by: the first has another user on this
  // computer and must go, the second has this user on another computer and must stay.
  writeWorkRows({{"Z", "B1", 10, 1, 0}}, "THIRD", 0, 7, 1, "PC2");
  // a pair sold twice already keeps its rows
  for (int i = 0; i < 2; ++i)
    db::exec({"INSERT INTO SaleTrack (CID, Code, TP, Disc, Dat, Invno) VALUES (7, 'Y', 50, 0, ?, 0)",
              {QDate(2026, 1, 1)}});
  InvoiceForm f = form();
  // Deliberately not the number the save will give, so the check below shows that the form's
  // number is replaced and not used.
  f.number = "41";  // the next number the window showed
  InvoiceState s = unsaved();
  // No answer is queued, and the save question is then taken as agreed. The texts recorded
  // afterwards also prove that no other box appeared.
  ui::Script script;
  const SaveResult r = SaveInvoice(f, s);
  ASSERT_TRUE(r.saved);
  EXPECT_EQ(script.texts(), QStringList({"Do you want to save these records?"}));

  const qint64 n = qint64(cell("InvM", "MAX(InvNo)", Query()));
  EXPECT_EQ(f.number, QString::number(n));
  EXPECT_EQ(count("InvM"), 1);
  // Total holds the number of lines, 3, not an amount.
  EXPECT_EQ(cell("InvM", "Total", {"InvNo = ?", {n}}), 3);
  EXPECT_EQ(ValText(GetValue("InvM", "Txt", {"InvNo = ?", {n}})), "Rehman");
  EXPECT_EQ(ValText(GetValue("InvM", "RNDT", {"InvNo = ?", {n}})), kKey);
  // An empty representative code is accepted, stored as 0 and shown back as "General". An empty
  // customer or salesman code is refused instead.
  EXPECT_EQ(cell("InvM", "SRID", {"InvNo = ?", {n}}), 0);
  EXPECT_EQ(f.srepCode, "0");
  EXPECT_EQ(f.srepName, "General");
  EXPECT_EQ(ValText(GetValue("InvM", "RefNo", {"InvNo = ?", {n}})), "0");
  QSqlQuery lines = db::exec({"SELECT SNO, Code, Qty, Net, RNDT FROM Invoice WHERE Invno = ? ORDER BY SNO", {n}});
  QStringList got;
  while (lines.next())
    got << QString("%1 %2 %3 %4 %5")
               .arg(lines.value(0).toInt())
               .arg(lines.value(1).toString())
               .arg(lines.value(2).toInt())
               .arg(lines.value(3).toDouble())
               .arg(lines.value(4).toString());
  EXPECT_EQ(got, QStringList({"1 X 5 500 K7Q2M", "2 X 2 200 K7Q2M", "3 Y 5 287.5 K7Q2M"}));
  // The lines are stored a second time in InvTempSave, with customer, salesman and computer on
  // each row.
  EXPECT_EQ(count("InvTempSave", {"InvNo = ? AND CID = 7 AND SMID = 5 AND CompN = 'PC1'", {n}}), 3);

  // stock and batch lower by what was sold, bonus included
  EXPECT_EQ(cell("Stock", "Qty", {"Code = 'X'"}), 93);
  EXPECT_EQ(cell("Stock", "Bonus", {"Code = 'X'"}), 9);
  EXPECT_EQ(cell("BatchExpiry", "Qty", {"Code = 'X' AND Batch = 'B1'"}), 93);
  EXPECT_EQ(cell("BatchExpiry", "Bon", {"Code = 'X' AND Batch = 'B1'"}), 9);
  EXPECT_EQ(cell("Stock", "Qty", {"Code = 'Y'"}), 95);

  // the last rate: X once (its second line rewrote the first), Y untouched
  EXPECT_EQ(count("SaleTrack", {"CID = 7 AND Code = 'X' AND TP = 100 AND Invno = ?", {n}}), 1);
  // The remembered rate depends on how many rows the pair has: none adds one, exactly one is
  // rewritten, and two are left alone. Y therefore keeps its two rows at 50 although it was now
  // sold at 57.50.
  EXPECT_EQ(count("SaleTrack", {"CID = 7 AND Code = 'Y' AND TP = 50"}), 2);

  QSqlQuery acc = db::exec(
      {"SELECT LOC, BillTot, Credit, Debit, Details, Balance, SNO, Entry, Dat FROM CustAcc WHERE RefNo = ?", {n}});
  ASSERT_TRUE(acc.next());
  EXPECT_EQ(acc.value(0).toInt(), 1);
  // The ledger takes the bill in whole units, 987.50 becoming 988, and the form's totals are
  // changed to match.
  EXPECT_EQ(acc.value(1).toDouble(), 988);
  EXPECT_EQ(acc.value(2).toDouble(), 988);
  EXPECT_EQ(acc.value(3).toDouble(), 0);
  EXPECT_EQ(acc.value(4).toString(), QString("Inv #%1. Sale Invoice to Rehman").arg(n));
  EXPECT_EQ(acc.value(5).toDouble(), 988);
  EXPECT_EQ(acc.value(8).toDate(), kToday);
  EXPECT_FALSE(acc.next());
  EXPECT_EQ(cell("Customer", "Balance", {"CID = 7"}), 988);

  EXPECT_EQ(f.grandTotal, "988.00");
  EXPECT_EQ(f.netTotal, "988.00");
  EXPECT_EQ(f.balance, "988");
  EXPECT_TRUE(f.newBalanceCaption);
  // An empty phone box is filled with "00" by the save.
  EXPECT_EQ(f.phone, "00");
  EXPECT_TRUE(s.IsSaved);
  EXPECT_EQ(s.LastInvNo, n);
  // unsaved() leaves the type unset, so the save itself must have looked it up from the customer.
  EXPECT_EQ(s.CustTyp, 1);
  EXPECT_EQ(r.focus, Focus::None);
  EXPECT_EQ(r.dayProfit, "467.50");  // 987.50 less 40 a unit handed over (13 units)
  // Zero also covers user 2's row, which had another key: the clean-up goes by computer, not by
  // user or invoice key.
  EXPECT_EQ(count("AutoSaveInv", {"CompN = 'PC1'"}), 0);
  EXPECT_EQ(count("AutoSaveInv", {"CompN = 'PC2'"}), 1);
}

// Runs the same 988 bill through pairs of rule and customer type and checks the ledger row, the
// balance and where the focus goes. Customer 9 shows that a counter sale is paid even under
// AlwaysOnCredit.
TEST_F(SaleSave, PaymentFollowsTheRuleAndTheCustomersType) {
  struct Case {
    CashRecovery rule;
    qint64 cid;
    // Expected on the invoice's ledger row: credit is what stays owed, debit what was paid.
    double credit, debit;
    double balance;  // Customer.Balance after the save
    Focus focus;
  } cases[] = {
      // counter sale: paid; its row walked like any other, so the stale 123
      // becomes its ledger's balance
      {CashRecovery::AlwaysOnCredit, 9, 0, 988, 0, Focus::None},
      {CashRecovery::AlwaysOnCash, 7, 0, 988, 0, Focus::None},
      {CashRecovery::OnPermission, 8, 0, 988, 0, Focus::Received},
      {CashRecovery::OnPermission, 9, 0, 988, 0, Focus::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.rule) * 100 + c.cid);
    // Without this, customer 9's second sale would be balanced on top of his first, and the
    // balance could not be checked for one invoice alone.
    db::exec({"DELETE FROM CustAcc"});
    Opt().setCashRecovery(c.rule);
    // each invoice under a key of its own, as the window draws one for each
    const QString key = kKey + QString::number(int(c.rule) * 100 + c.cid);
    writeWorkRows(threeLines(), key, 0, c.cid);
    InvoiceForm f = form(QString::number(c.cid), "Someone");
    f.rndt = key;
    InvoiceState s = unsaved();
    ui::Script script;
    const SaveResult r = SaveInvoice(f, s);
    ASSERT_TRUE(r.saved);
    const qint64 n = f.number.toLongLong();
    EXPECT_EQ(cell("CustAcc", "Credit", {"RefNo = ? AND LOC = 1", {n}}), c.credit);
    EXPECT_EQ(cell("CustAcc", "Debit", {"RefNo = ? AND LOC = 1", {n}}), c.debit);
    EXPECT_EQ(cell("CustAcc", "BillTot", {"RefNo = ? AND LOC = 1", {n}}), 988);
    EXPECT_EQ(cell("Customer", "Balance", {"CID = ?", {c.cid}}), c.balance);
    EXPECT_EQ(r.focus, c.focus);
    // Where the cursor goes to the received box the payment is still open, so PaidAmount stays 0
    // although the ledger row already has a debit of 988.
    EXPECT_EQ(s.PaidAmount, c.focus == Focus::Received ? 0 : 988);
    // with the payment left open the balance box keeps the previous balance
    EXPECT_EQ(f.newBalanceCaption, c.rule != CashRecovery::OnPermission);
  }
}

// The two-step sale: SaveAndPrint stores the invoice but holds back print and SMS, and
// ReceiveAmount then splits the payment and releases both.
TEST_F(SaleSave, OnPermissionF4WaitsThenTheReceivedAmountSplitsPrintsAndSendsTheSms) {
  TinyHttp gateway;
  PrintSpy printer;
  InvoiceForm f = smsSale(gateway, 8, "Aslam", "03001234567");
  // Set in the form only; customer 8 has no ledger rows. That keeps two balances apart below: 738
  // worked out from the form and 488 walked from the ledger.
  f.balance = "250";  // the balance before the invoice, as the lookup showed it
  InvoiceState s = unsaved();
  s.CustTyp = 2;
  ui::Script script;
  const SaveAndPrintResult r = SaveAndPrint(f, s);
  ASSERT_TRUE(r.save.saved);
  const qint64 n = f.number.toLongLong();
  EXPECT_EQ(r.print, PrintOutcome::Waiting);
  EXPECT_EQ(r.save.focus, Focus::Received);
  EXPECT_TRUE(s.PrintWaiting);
  EXPECT_TRUE(printer.calls.empty());
  EXPECT_TRUE(gateway.requests().isEmpty());
  // Until an amount is received the whole bill is posted as paid, so an invoice left at this point
  // counts as settled.
  EXPECT_EQ(cell("CustAcc", "Debit", {"RefNo = ?", {n}}), 988);
  EXPECT_EQ(f.balance, "250");

  // Worked out from the form without posting: 250 before, plus 988 billed, less 500 paid, gives
  // 738.
  EXPECT_EQ(BalanceAfterPayment(f, "500"), "738");
  const ReceivedResult got = ReceiveAmount(f, s, "500");
  EXPECT_TRUE(got.posted);
  EXPECT_TRUE(got.printed);
  EXPECT_EQ(got.focus, Focus::ItemCode);
  // The invoice's ledger row is rewritten, not joined by a second one: 500 paid and 988 - 500 =
  // 488 still owed.
  EXPECT_EQ(cell("CustAcc", "Debit", {"RefNo = ?", {n}}), 500);
  EXPECT_EQ(cell("CustAcc", "Credit", {"RefNo = ?", {n}}), 488);
  EXPECT_EQ(cell("Customer", "Balance", {"CID = 8"}), 488);
  EXPECT_EQ(f.balance, "488");
  ASSERT_EQ(printer.calls.size(), 1u);
  const documents::PrintCall& c = printer.calls[0];
  EXPECT_EQ(c.docType, "INV");
  EXPECT_EQ(c.number, n);
  EXPECT_TRUE(c.stored);
  EXPECT_EQ(c.balance, 488);
  EXPECT_EQ(c.mode, 1);
  // True for the print that had waited for the amount; the later direct print carries False.
  EXPECT_TRUE(c.flag);
  EXPECT_FALSE(s.PrintWaiting);
  EXPECT_TRUE(s.ReceivedEntered);
  ASSERT_EQ(gateway.requests().size(), 1);
  const auto& sms = gateway.requests()[0];
  EXPECT_EQ(sms.field(sms.query, "phone"), "03001234567");
  // Compared letter by letter, including spelling, blanks and line ends, so a change to the
  // message's wording must be made here too. The figures follow the form's balance: 250 + 988 =
  // 1238, less 500 is 738.
  EXPECT_EQ(sms.field(sms.query, "message"),
            QString("Dear :Aslam\r\n On Dated :16-12-2026\r\n Your Inv:(%1) Net Total : 988,\r\n Prev Balace: 250,\r\n"
                    " G.Total : 1238,\r\n You Paid : 500,\r\n Net Balance: 738\r\n \r\n Thank You for visiting us.")
                .arg(n));

  // once received, a print goes straight out with the flag False
  EXPECT_EQ(PrintSaleInvoice(f, s), PrintOutcome::Printed);
  ASSERT_EQ(printer.calls.size(), 2u);
  EXPECT_FALSE(printer.calls[1].flag);
  // Esc on an empty box posts the bill as paid in full
  QString box;
  // Receiving again replaces the earlier split: the empty box is filled with the bill, the credit
  // of 488 returns to 0 and the debit to 988.
  EXPECT_TRUE(ReceiveAmountInFull(f, s, box).posted);
  EXPECT_EQ(box, "988.00");
  EXPECT_EQ(cell("CustAcc", "Credit", {"RefNo = ?", {n}}), 0);
  EXPECT_EQ(cell("CustAcc", "Debit", {"RefNo = ?", {n}}), 988);
}

// Under the same "On Permission" rule a type 0 customer has no waiting step, so print and SMS have
// both gone out before ReceiveAmount is called.
TEST_F(SaleSave, CounterSaleSendsItsSmsAtTheSaveAndReceivesInFull) {
  TinyHttp gateway;
  PrintSpy printer;
  InvoiceForm f = smsSale(gateway, 9, "Counter", "03007654321");
  InvoiceState s = unsaved();
  s.CustTyp = 0;
  ui::Script script;
  const SaveAndPrintResult r = SaveAndPrint(f, s);
  ASSERT_TRUE(r.save.saved);
  const qint64 n = f.number.toLongLong();
  EXPECT_EQ(r.print, PrintOutcome::Printed);  // a counter sale prints at once
  ASSERT_EQ(printer.calls.size(), 1u);
  EXPECT_FALSE(printer.calls[0].flag);  // the label reads "Optional"
  // Checked before the amount is received, which shows that the message left during SaveAndPrint.
  // Its text also differs from the credit customer's, with no name and no balances.
  ASSERT_EQ(gateway.requests().size(), 1);
  EXPECT_EQ(gateway.requests()[0].field(gateway.requests()[0].query, "message"),
            QString("Dear Customer: \r\n On Dated :16-12-2026\r\nYou purchased Inv:(%1) of Net Total : 988\r\n \r\n"
                    " Thank You for visiting us.")
                .arg(n));
  // whatever is typed, a counter sale is paid in full
  EXPECT_TRUE(ReceiveAmount(f, s, "100").posted);
  EXPECT_EQ(cell("CustAcc", "Debit", {"RefNo = ?", {n}}), 988);
  EXPECT_EQ(cell("CustAcc", "Credit", {"RefNo = ?", {n}}), 0);
}

// Everything a save writes must stand or fall together. The error is raised when the lines are
// already written, so only a rollback can bring the tables back.
TEST_F(SaleSave, AFailureAfterTheLinesAreWrittenLeavesEverythingAsItWas) {
  writeWorkRows(threeLines());
  InvoiceForm f = form();
  InvoiceState s = unsaved();
  // The hook runs inside the save, between the writing of the lines and the point where they
  // become lasting.
  documents::afterLinesWritten = [] { throw db::Error("The connection was lost."); };
  {
    ui::Script script;
    EXPECT_FALSE(SaveInvoice(f, s).saved);
    ASSERT_TRUE(script.last());
    EXPECT_EQ(script.last()->text, "The connection was lost.");
    EXPECT_EQ(script.last()->title, "Error");
    EXPECT_EQ(script.last()->icon(), unsigned(ui::Critical));
  }
  EXPECT_EQ(written(), 0);
  EXPECT_EQ(cell("Stock", "Qty", {"Code = 'X'"}), 100);
  EXPECT_EQ(cell("BatchExpiry", "Qty", {"Code = 'Y' AND Batch = 'B1'"}), 100);
  // The work rows survive too, so the user can save again without entering the lines anew.
  EXPECT_EQ(count("AutoSaveInv"), 3);
  EXPECT_FALSE(s.IsSaved);
  // Form and state must not change before the save has succeeded; otherwise the window would show
  // a number and a rounded total that were never stored.
  EXPECT_EQ(f.number, "1");
  EXPECT_EQ(f.grandTotal, "987.50");

  // The same form and state are used again on purpose: a failed save must leave them fit for a
  // second try.
  documents::afterLinesWritten = nullptr;
  ui::Script script;
  ASSERT_TRUE(SaveInvoice(f, s).saved);
  EXPECT_EQ(count("InvM"), 1);
  EXPECT_EQ(count("Invoice"), 3);
  EXPECT_EQ(count("CustAcc"), 1);
  EXPECT_EQ(cell("Stock", "Qty", {"Code = 'X'"}), 93);
}

// A conflict error makes the save run again from the start, one time only. A second conflict is
// shown to the user like any other error.
TEST_F(SaleSave, ALostRaceWithAnotherStationIsTriedAgainOnceThenShownPlainly) {
  writeWorkRows(threeLines());
  InvoiceForm f = form();
  InvoiceState s = unsaved();
  // the server picked this save as a deadlock's victim every time
  int runs = 0;
  documents::afterLinesWritten = [&runs] {
    ++runs;
    // The second argument marks the error as a conflict. The failure test above throws without it
    // and gets no second run.
    throw db::Error(db::kConflictMessage, true);
  };
  {
    ui::Script script;
    EXPECT_FALSE(SaveInvoice(f, s).saved);
    EXPECT_EQ(runs, 2);
    ASSERT_TRUE(script.last());
    EXPECT_EQ(script.last()->text, db::kConflictMessage);
    EXPECT_EQ(script.last()->title, "Error");
  }
  EXPECT_EQ(written(), 0);
  EXPECT_EQ(cell("Stock", "Qty", {"Code = 'X'"}), 100);
  // once only: the second run lands, whole and once
  runs = 0;
  documents::afterLinesWritten = [&runs] {
    // Only the first run fails, so the second has to start from clean tables. If the first run's
    // work stayed, X would stand at 86 instead of 93 and the headers would be doubled.
    if (++runs == 1) throw db::Error(db::kConflictMessage, true);
  };
  ui::Script script;
  ASSERT_TRUE(SaveInvoice(f, s).saved);
  EXPECT_EQ(runs, 2);
  // The question is asked once although the save ran twice, so it lies outside the part that is
  // repeated.
  EXPECT_EQ(script.texts(), QStringList({"Do you want to save these records?"}));
  EXPECT_EQ(count("InvM"), 1);
  EXPECT_EQ(count("Invoice"), 3);
  EXPECT_EQ(count("CustAcc"), 1);
  EXPECT_EQ(cell("Stock", "Qty", {"Code = 'X'"}), 93);
}

// The batch was enough when the lines were entered but no longer is at the save. The Distribution
// style refuses outright; WholeSale asks when the alert is on and says nothing when it is off.
TEST_F(SaleSave, StockSoldMeanwhileIsCheckedAgainAtSaveByTheLineEntryRule) {
  const QString refused = "Item X: There are only 4 Items in this item.Cannot proceed.";
  const QString asked = "Item X: There are only 4 Items in this item. Do you want to proceed?";
  struct Case {
    SoftwareStyle style;
    // Matters under WholeSale only: the Distribution cases expect the same refusal with and
    // without it.
    bool alert;
    ui::Answer answer;  // to the stock question
    QStringList shown;  // after the save question
    bool saved;
  } cases[] = {
      {SoftwareStyle::Distribution, false, ui::Yes, {refused}, false},
      {SoftwareStyle::Distribution, true, ui::Yes, {refused}, false},
      {SoftwareStyle::WholeSale, true, ui::No, {asked}, false},
      {SoftwareStyle::WholeSale, true, ui::Yes, {asked}, true},
      {SoftwareStyle::WholeSale, false, ui::Yes, {}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.style) * 10 + int(k.alert));
    // A refused case leaves its rows behind, and writing the three lines again on top would double
    // the quantities asked for.
    db::exec({"DELETE FROM AutoSaveInv"});
    // 7 of X in two lines (one with a bonus of 1); another station left
    // the batch 3 and a bonus of 1
    writeWorkRows(threeLines());
    // What counts is quantity and bonus together: 3 + 1 = 4 are there, the figure in the message,
    // against 5 + 1 + 2 = 8 wanted by the two lines.
    db::exec({"UPDATE BatchExpiry SET Qty = 3, Bon = 1 WHERE Code = 'X'"});
    db::exec({"UPDATE Stock SET Qty = 3, Bonus = 1 WHERE Code = 'X'"});
    Opt().setSoftwareStyle(k.style);
    Opt().setAlertNegativeStock(k.alert);
    InvoiceForm f = form();
    InvoiceState s = unsaved();
    ui::Script script;
    // Answers are used in order, the first for the save question and the second for the stock
    // question. A case that shows no stock question leaves the second unused.
    script.answer(ui::Yes).answer(k.answer);
    EXPECT_EQ(SaveInvoice(f, s).saved, k.saved);
    EXPECT_EQ(script.texts(), QStringList{"Do you want to save these records?"} + k.shown);
    if (!k.saved) {
      // nothing stored, the lines still there to change
      EXPECT_EQ(written(), 0);
      EXPECT_EQ(count("AutoSaveInv"), 3);
      EXPECT_EQ(cell("BatchExpiry", "Qty", {"Code = 'X'"}), 3);
      continue;
    }
    // the stock may go below zero where the style allows it
    EXPECT_EQ(cell("BatchExpiry", "Qty", {"Code = 'X'"}) + cell("BatchExpiry", "Bon", {"Code = 'X'"}), 4 - 8);
    // Other cases expect written() to be 0 and save under the same key, so what this one stored
    // must go before the next.
    db::exec({"DELETE FROM InvM"});
    db::exec({"DELETE FROM Invoice"});
    db::exec({"DELETE FROM InvTempSave"});
    db::exec({"DELETE FROM SaleTrack"});
    db::exec({"DELETE FROM CustAcc"});
  }
}

// Each case spoils one thing in an otherwise valid save and expects its own message, title and
// focus, with nothing written.
TEST_F(SaleSave, ChecksRefuseWithTheirMessagesAndWriteNothing) {
  writeWorkRows(threeLines());
  struct Case {
    const char* what;
    // Applied to a fresh form and state just before the save; it may also change the rights.
    std::function<void(InvoiceForm&, InvoiceState&)> set;
    QString text, title;
    Focus focus;
  } cases[] = {
      {"fresh window", [](InvoiceForm&, InvoiceState& s) { s = InvoiceState(); }, "Invoice is already saved.",
       "Already Saved", Focus::None},
      {"no line", [](InvoiceForm&, InvoiceState& s) { s.LineCount = 0; }, "", "", Focus::None},
      {"no save right", [](InvoiceForm&, InvoiceState&) { SetRight(SectInvoice.SV, false); },
       "User Right Restrictions. Cannot proceed.", "User Rights", Focus::None},
      {"opened, no edit right",
       [](InvoiceForm&, InvoiceState& s) {
         // The save right stays granted here, so this shows that an opened invoice needs the edit
         // right as well.
         SetRight(SectInvoice.Edt, false);
         s.IsEditing = true;
       },
       "User Right Restrictions. Cannot proceed.", "User Rights", Focus::None},
      {"no customer", [](InvoiceForm& f, InvoiceState&) { f.customerCode = "  "; }, "Enter Customer Code Please",
       "Customer", Focus::CustomerCode},
      {"unknown customer", [](InvoiceForm& f, InvoiceState&) { f.customerCode = "99"; },
       " Customer with code 99 does not exist.", "Customer", Focus::CustomerCode},
      {"no salesman", [](InvoiceForm& f, InvoiceState&) { f.salesmanCode = ""; }, "Enter Salesman Code Please",
       "Salesman", Focus::SalesmanCode},
      {"unknown salesman", [](InvoiceForm& f, InvoiceState&) { f.salesmanCode = "77"; },
       " Salesman with code 77 does not exist.", "Salesman", Focus::SalesmanCode},
      {"unknown representative", [](InvoiceForm& f, InvoiceState&) { f.srepCode = "55"; },
       " Sale Rep with code 55 does not exist.", "SalesRep", Focus::SrepCode},
      // a name left in a code box is no code, never the walk-in party 0
      {"a customer's name in the code box", [](InvoiceForm& f, InvoiceState&) { f.customerCode = "Shifa"; },
       " Customer with code Shifa does not exist.", "Customer", Focus::CustomerCode},
      {"a salesman's name in the code box", [](InvoiceForm& f, InvoiceState&) { f.salesmanCode = "Ali"; },
       " Salesman with code Ali does not exist.", "Salesman", Focus::SalesmanCode},
      {"a representative's name in the code box", [](InvoiceForm& f, InvoiceState&) { f.srepCode = "Zafar"; },
       " Sale Rep with code Zafar does not exist.", "SalesRep", Focus::SrepCode},
      {"answered No", [](InvoiceForm&, InvoiceState&) {}, "Do you want to save these records?", "Accounts",
       Focus::None},
      {"no work rows", [](InvoiceForm& f, InvoiceState&) { f.rndt = "NOROWS"; }, "There is no line to save.", "Empty",
       Focus::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Earlier cases take these rights away, and they would otherwise stay lost for all the cases
    // that follow.
    for (Right r : {SectInvoice.SV, SectInvoice.Edt}) SetRight(r, true);
    InvoiceForm f = form();
    InvoiceState s = unsaved();
    c.set(f, s);
    ui::Script script;
    // No is queued for every case, but only "answered No" gets as far as the question. "no work
    // rows" ends with its own message, so the lines are looked for before the user is asked.
    script.answer(ui::No);
    const SaveResult r = SaveInvoice(f, s);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.focus, c.focus);
    // An empty text stands for a silent refusal, as with a window that has no lines: no box may
    // appear at all.
    if (c.text.isEmpty()) {
      EXPECT_TRUE(script.shown().empty());
    } else {
      ASSERT_TRUE(script.last());
      EXPECT_EQ(script.last()->text, c.text);
      EXPECT_EQ(script.last()->title, c.title);
    }
    EXPECT_EQ(written(), 0);
  }
  EXPECT_EQ(count("AutoSaveInv"), 3);
  EXPECT_EQ(cell("Stock", "Qty", {"Code = 'X'"}), 100);
}

// Follows one invoice through a first save, an edit with changed lines, a move to another customer
// and a refused save under a wrong key. The steps build on each other's rows, so their order
// matters.
TEST_F(SaleSave, AnEditKeepsDateKeyAndLedgerNumbersAndGivesBackDroppedStock) {
  writeWorkRows(threeLines());
  InvoiceForm f = form();
  InvoiceState s = unsaved();
  ui::Script script;
  ASSERT_TRUE(SaveInvoice(f, s).saved);
  const qint64 n = f.number.toLongLong();
  QSqlQuery before = db::exec({"SELECT SNO, Entry FROM CustAcc WHERE RefNo = ?", {n}});
  ASSERT_TRUE(before.next());
  // Kept to compare after the edits: the ledger row must hold on to both numbers, so its place in
  // the account does not change.
  const qint64 sno = before.value(0).toLongLong(), entry = before.value(1).toLongLong();
  before.finish();
  // a sale of the customer's in between, so a redrawn number would differ
  writeWorkRows({{"Z", "B1", 10, 1, 0}}, "OTHER");
  InvoiceForm other = form();
  other.rndt = "OTHER";
  // Customer 7 now owes 988 + 10 = 998, and Z is down to 99; both figures enter the sums further
  // down.
  other.grandTotal = other.netTotal = "10";
  InvoiceState os = unsaved(1);
  ASSERT_TRUE(SaveInvoice(other, os).saved);

  // opened again: its lines back in the work table, Y dropped, Z added,
  // another date typed
  writeWorkRows({{"X", "B1", 100, 5, 1}, {"X", "B1", 100, 2, 0}, {"Z", "B1", 50, 2, 0}}, kKey, n);
  // Typed but expected to be ignored. With the stored date moved to the 14th and today being the
  // 16th, each possible source of the date gives a different day.
  f.date = QDate(2026, 12, 20);
  f.grandTotal = f.netTotal = "800";
  s = unsaved();
  s.IsEditing = true;
  s.InvDate = QDate(2026, 12, 14);  // the stored date as the opening reads it
  // Header and ledger are dated back by hand, because the save above stored them under the 16th.
  db::exec({"UPDATE InvM SET Dat = ? WHERE InvNo = ?", {QDate(2026, 12, 14), n}});
  db::exec({"UPDATE CustAcc SET Dat = ? WHERE RefNo = ?", {QDate(2026, 12, 14), n}});
  ASSERT_TRUE(SaveInvoice(f, s).saved);
  EXPECT_EQ(f.number, QString::number(n));
  EXPECT_EQ(count("InvM"), 2);
  EXPECT_EQ(count("Invoice", {"Invno = ? AND Code = 'Y'", {n}}), 0);
  EXPECT_EQ(count("Invoice", {"Invno = ?", {n}}), 3);
  EXPECT_EQ(count("InvTempSave", {"InvNo = ?", {n}}), 3);
  EXPECT_EQ(ValText(GetValue("InvM", "RNDT", {"InvNo = ?", {n}})), kKey);
  EXPECT_EQ(GetValue("InvM", "Dat", {"InvNo = ?", {n}}).toDate(), QDate(2026, 12, 14));
  // Y's item and batch have their quantity back
  EXPECT_EQ(cell("Stock", "Qty", {"Code = 'Y'"}), 100);
  EXPECT_EQ(cell("BatchExpiry", "Qty", {"Code = 'Y' AND Batch = 'B1'"}), 100);
  // The other sale took 1 and this edit 2, so 97 are left. Y went from 95 back to 100, because the
  // old lines are given back before the new ones count.
  EXPECT_EQ(cell("Stock", "Qty", {"Code = 'Z'"}), 97);
  QSqlQuery after = db::exec({"SELECT SNO, Entry, Dat, BillTot FROM CustAcc WHERE RefNo = ? AND LOC = 1", {n}});
  ASSERT_TRUE(after.next());
  EXPECT_EQ(after.value(0).toLongLong(), sno);
  EXPECT_EQ(after.value(1).toLongLong(), entry);
  EXPECT_EQ(after.value(2).toDate(), QDate(2026, 12, 14));
  EXPECT_EQ(after.value(3).toDouble(), 800);
  after.finish();
  // The edited bill of 800 replaces the 988, and the sale in between adds its 10.
  EXPECT_EQ(cell("Customer", "Balance", {"CID = 7"}), 810);
  // the pairs sold before have their one row rewritten, dated today
  EXPECT_EQ(GetValue("SaleTrack", "Dat", {"CID = 7 AND Code = 'Z'"}).toDate(), kToday);
  // The sale in between remembered 10 for this pair; the edit rewrites that row to 50 instead of
  // adding another.
  EXPECT_EQ(cell("SaleTrack", "TP", {"CID = 7 AND Code = 'Z'"}), 50);
  EXPECT_EQ(count("SaleTrack", {"CID = 7"}), 3);  // X, Y and Z

  // moved to another customer: the former one's balance is walked too
  writeWorkRows({{"X", "B1", 100, 1, 0}}, kKey, n, 8);
  InvoiceForm moved = form("8", "Aslam");
  moved.number = f.number;
  moved.grandTotal = moved.netTotal = "100";
  s = unsaved(1);
  s.IsEditing = true;
  ASSERT_TRUE(SaveInvoice(moved, s).saved);
  // Only the sale of 10 is left with the former customer. If just the new customer's balance were
  // walked, this would still read 810.
  EXPECT_EQ(cell("Customer", "Balance", {"CID = 7"}), 10);
  EXPECT_EQ(cell("Customer", "Balance", {"CID = 8"}), 100);
  EXPECT_EQ(cell("CustAcc", "Entry", {"RefNo = ? AND LOC = 1", {n}}), entry);

  // an opened invoice whose stored header is gone (another key) is refused
  writeWorkRows({{"X", "B1", 100, 1, 0}}, "GONE", n, 8);
  InvoiceForm gone = moved;
  // The number still belongs to a stored invoice, but the key does not match, so the number alone
  // does not identify a header.
  gone.rndt = "GONE";
  s = unsaved(1);
  s.IsEditing = true;
  script.clear();
  EXPECT_FALSE(SaveInvoice(gone, s).saved);
  ASSERT_TRUE(script.last());
  EXPECT_EQ(script.last()->text, "Record does not exist");
  EXPECT_EQ(script.last()->title, "Record?");
  // The line from the move to customer 8 is still there, so the refusal came without the stored
  // lines being lost.
  EXPECT_EQ(count("Invoice", {"Invno = ?", {n}}), 1);
}

TEST_F(SaleSave, ANewRowOfAPairRememberedOnceIsDatedByTheInvoiceDate) {
  // The pair X starts with exactly one remembered row, the case that is rewritten, while Z has
  // none and gets a new one.
  db::exec({"INSERT INTO SaleTrack (CID, Code, TP, Disc, Dat, Invno) VALUES (7, 'X', 80, 0, ?, 0)",
            {QDate(2026, 1, 1)}});
  writeWorkRows({{"X", "B1", 100, 1, 0}, {"Z", "B1", 30, 1, 0}});
  InvoiceForm f = form();
  f.grandTotal = f.netTotal = "130";
  InvoiceState s = unsaved(2);
  // Set apart from today so the two dates can be told from each other: the new row for Z takes the
  // 10th, the rewritten row for X takes the 16th.
  s.InvDate = QDate(2026, 12, 10);
  ui::Script script;
  ASSERT_TRUE(SaveInvoice(f, s).saved);
  EXPECT_EQ(GetValue("SaleTrack", "Dat", {"CID = 7 AND Code = 'Z'"}).toDate(), QDate(2026, 12, 10));
  EXPECT_EQ(GetValue("SaleTrack", "Dat", {"CID = 7 AND Code = 'X'"}).toDate(), kToday);
  EXPECT_EQ(cell("SaleTrack", "TP", {"CID = 7 AND Code = 'X'"}), 100);
}

// Lines that name their item and batch in other letters than the stored
// rows move those rows, and rewrite or add the remembered rates of their
// pairs, as the database compares codes.
TEST_F(SaleSave, LinesInOtherLettersMoveTheirRowsAndRememberTheirRates) {
  db::exec({"INSERT INTO SaleTrack (CID, Code, TP, Disc, Dat, Invno) VALUES (7, 'X', 80, 0, ?, 0)",
            {QDate(2026, 1, 1)}});
  // Both the item and its batch are in small letters in the first line, only the item in the
  // second. The nets are 200 and 90, which makes the 290 set below.
  writeWorkRows({{"x", "b1", 100, 2, 1}, {"y", "B1", 30, 3, 0}});
  InvoiceForm f = form();
  f.grandTotal = f.netTotal = "290";
  InvoiceState s = unsaved(2);
  ui::Script script;
  ASSERT_TRUE(SaveInvoice(f, s).saved);
  EXPECT_EQ(cell("Stock", "Qty", {"Code = 'X'"}), 98);
  EXPECT_EQ(cell("Stock", "Bonus", {"Code = 'X'"}), 9);
  EXPECT_EQ(cell("BatchExpiry", "Qty", {"Code = 'X' AND Batch = 'B1'"}), 98);
  EXPECT_EQ(cell("BatchExpiry", "Bon", {"Code = 'X' AND Batch = 'B1'"}), 9);
  EXPECT_EQ(cell("Stock", "Qty", {"Code = 'Y'"}), 97);
  EXPECT_EQ(cell("BatchExpiry", "Qty", {"Code = 'Y' AND Batch = 'B1'"}), 97);
  // X's row is rewritten and Y's added. A comparison that told small from capital letters would
  // add a row for "x" as well and give 3.
  EXPECT_EQ(count("SaleTrack", {"CID = 7"}), 2);
  EXPECT_EQ(cell("SaleTrack", "TP", {"CID = 7 AND Code = 'X'"}), 100);
  EXPECT_EQ(GetValue("SaleTrack", "Dat", {"CID = 7 AND Code = 'X'"}).toDate(), kToday);
  EXPECT_EQ(cell("SaleTrack", "TP", {"CID = 7 AND Code = 'Y'"}), 30);
}

TEST_F(SaleSave, PrintAndReceivedAmountActOnlyOnAStoredInvoiceOfThisWindow) {
  PrintSpy printer;
  Opt().setCashRecovery(CashRecovery::OnPermission);
  // another station's invoice 1
  writeWorkRows(threeLines(), "ELSEWHERE", 0, 8, 1, "PC2");
  // The save clears the work rows of the computer named here, so the other station's sale has to
  // run under its name, and PC1 is put back afterwards.
  App().LocalPCName = "PC2";
  InvoiceForm theirs = form("8", "Aslam");
  theirs.rndt = "ELSEWHERE";
  InvoiceState ts = unsaved();
  ui::Script script;
  ASSERT_TRUE(SaveInvoice(theirs, ts).saved);
  App().LocalPCName = "PC1";
  // Remembered so that a payment posted by mistake to the other station's invoice would show.
  const double debit = cell("CustAcc", "Debit", {"RefNo = 1"});

  // this window shows the number 1 for its unsaved invoice
  writeWorkRows(threeLines(), kKey, 0, 8);
  InvoiceForm f = form("8", "Aslam");
  InvoiceState s = unsaved();
  s.CustTyp = 2;
  // Invoice 1 exists in the database but is not this window's, so the matching number must not be
  // enough to print it.
  EXPECT_EQ(PrintSaleInvoice(f, s), PrintOutcome::NotStored);
  EXPECT_FALSE(s.PrintWaiting);
  EXPECT_FALSE(ReceiveAmount(f, s, "500").posted);
  EXPECT_EQ(cell("CustAcc", "Debit", {"RefNo = 1"}), debit);
  // a refused save (salesman 77) prints nothing either
  f.salesmanCode = "77";
  const SaveAndPrintResult r = SaveAndPrint(f, s);
  EXPECT_FALSE(r.save.saved);
  EXPECT_EQ(r.print, PrintOutcome::NotStored);
  EXPECT_FALSE(s.PrintWaiting);
  EXPECT_TRUE(printer.calls.empty());

  // saved, but the user lacks the save right: the amount is not posted
  f.salesmanCode = "5";
  ASSERT_TRUE(SaveInvoice(f, s).saved);
  // Receiving an amount checks the save right by itself, even though the invoice was stored while
  // the right was held.
  SetRight(SectInvoice.SV, false);
  EXPECT_FALSE(ReceiveAmount(f, s, "500").posted);
  SetRight(SectInvoice.SV, true);
  // a print error is shown and the print keeps waiting
  s.ReceivedEntered = true;
  printer.fail = true;
  script.clear();
  EXPECT_EQ(PrintSaleInvoice(f, s), PrintOutcome::Failed);
  ASSERT_TRUE(script.last());
  EXPECT_EQ(script.last()->text, "Printer is out of paper.");
  EXPECT_EQ(script.last()->title, "Error");
  // Still waiting after the failure, so the print can be tried again.
  EXPECT_TRUE(s.PrintWaiting);
}

TEST_F(SaleSave, PaymentLabelFollowsTheLiveOption) {
  const std::pair<CashRecovery, const char*> cases[] = {{CashRecovery::AlwaysOnCredit, "Credit"},
                                                        {CashRecovery::AlwaysOnCash, "Cash"},
                                                        {CashRecovery::OnPermission, "Optional"}};
  for (const auto& [rule, label] : cases) {
    // The label is asked for right after each change, so a value remembered from the first call
    // would fail here.
    Opt().setCashRecovery(rule);
    EXPECT_EQ(PaymentLabel(), label);
  }
}

TEST_F(SaleSave, CustomerLedgerShowsAccDetailWithTheWalkedBalance) {
  // a voucher row from before, with a balance out of date
  db::exec({"INSERT INTO CustAcc (CID, SNO, Entry, Dat, RefNo, Details, BillTot, Credit, Debit, Balance, LOC) "
            "VALUES (7, 1, 1, ?, 0, 'Opening', 0, 200, 0, 0, 0)",
            {QDate(2026, 12, 1)}});
  writeWorkRows(threeLines());
  InvoiceForm f = form();
  // Appears in the report's heading, which is thus filled from the form's own fields.
  f.address = "12 Circular Road";
  InvoiceState s = unsaved();
  ui::Script script;
  ASSERT_TRUE(SaveInvoice(f, s).saved);
  // With all stored balances at 0, the 1188 on the page can only come from walking the ledger
  // again: 200 from the voucher plus 988 from the invoice.
  db::exec({"UPDATE CustAcc SET Balance = 0"});
  report::Preview* p = nullptr;
  ShowCustomerLedger(f);
  // The ledger call hands back no window, so the preview is looked for among the application's
  // top-level widgets.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* pv = qobject_cast<report::Preview*>(w)) p = pv;
  ASSERT_TRUE(p);
  EXPECT_EQ(p->windowTitle(), "Customer Account Details");
  const QString page = report::pageTexts(p->document()).join('\n');
  EXPECT_TRUE(page.contains("Customer : 7 / Rehman")) << page.toStdString();
  EXPECT_TRUE(page.contains("Address : 12 Circular Road"));
  EXPECT_TRUE(page.contains("Opening Balance :  0"));
  EXPECT_TRUE(page.contains("Rs : 1188.00"));
  EXPECT_TRUE(page.contains(QString("Inv #%1. Sale Invoice to Rehman").arg(f.number)));
  EXPECT_TRUE(page.contains("1,188.00"));  // the walked balance of the invoice's row
  testsupport::savePng(report::renderPage(p->document(), 0, 110), "sale-customer-ledger");
  // The preview must be gone before the last check, which expects to find none open.
  delete p;

  // no customer: nothing shown
  f.customerCode = " ";
  ShowCustomerLedger(f);
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<report::Preview*>(w));
}

// Both credit and debit rights, reports and save, are needed. SetUp grants neither, so the first
// call is refused, and so is the second with reports alone.
TEST_F(SaleSave, CustomerAccountsNeedReportsAndSaveRights) {
  ui::Script script;
  EXPECT_FALSE(CustomerAccountsAllowed());
  EXPECT_EQ(script.last()->text, "User Right Restrictions. Cannot proceed.");
  EXPECT_EQ(script.last()->title, "User Rights");
  SetRight(SectCreditDebit.Rpt, true);
  EXPECT_FALSE(CustomerAccountsAllowed());
  SetRight(SectCreditDebit.SV, true);
  script.clear();
  EXPECT_TRUE(CustomerAccountsAllowed());
  EXPECT_TRUE(script.shown().empty());
}

// What a save costs on the wire: every statement of a ten-line sale, once
// the statements a save uses are kept, is sent once. A statement prepared
// for one use costs two round trips more (its preparing and its release).
TEST_F(SaleSave, ATenLineSaveSendsEachStatementOnce) {
  std::vector<WorkLine> ten;
  // Five lines each of Y and X at 10 make the total of 100. Three such saves take 15 of each item,
  // well within the opening 100, so no stock question arises.
  for (int i = 0; i < 10; ++i) ten.push_back({i % 2 ? "X" : "Y", "B1", 10, 1, 0});
  auto save = [&](const QString& key) {
    writeWorkRows(ten, key);
    InvoiceForm f = form();
    f.rndt = key;
    f.grandTotal = f.netTotal = "100.00";
    InvoiceState s = unsaved(10);
    ui::Script script;
    // Read after the work rows are written, so their inserts do not count as part of the save.
    const db::StatementCounts a = db::statementCounts();
    EXPECT_TRUE(SaveInvoice(f, s).saved);
    const db::StatementCounts b = db::statementCounts();
    // The counters run on for the whole process, so only the difference is the cost of this save.
    return db::StatementCounts{b.prepared - a.prepared, b.executed - a.executed, b.released - a.released};
  };
  // the first save of the run and the first after another keep what they use
  save("WARM1");
  save("WARM2");
  const db::StatementCounts sent = save("THIRD");
  // Preparing, executing and releasing each cost one trip, so with nothing prepared or released
  // the trips equal the statements executed.
  const qint64 trips = sent.executed + sent.prepared + sent.released;
  std::printf("a ten-line save: %lld statements, %lld round trips\n", static_cast<long long>(sent.executed),
              static_cast<long long>(trips));
  // Only these two counts are held to a value; the number of statements is printed and may change
  // without failing the test.
  EXPECT_EQ(sent.prepared, 0);
  EXPECT_EQ(sent.released, 0);
}
