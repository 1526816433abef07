/*
 * Checks cash vouchers for customers and suppliers, first through PostVoucher and its neighbours,
 * then through the windows with typed keys, and last with several workers posting at once. A
 * voucher's lines wait in a staging table per user and computer, are written to the party's ledger
 * under one Entry number, and the party's stored balance is then worked out again. The expected
 * figures rest on the opening rows the fixture posts, so changing those shifts entry numbers and
 * balances throughout. Failing saves are held to leave the ledgers and balances as they were. The
 * hook and the SMS settings are globals, which is why the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QUrl>
#include <cstdio>

#include "accounts/RegisterAccounts.h"
#include "accounts/VoucherWindow.h"
#include "accounts/Vouchers.h"
#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Ledger.h"
#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ui.h"
#include "printing/InvoiceParts.h"
#include "support/Builders.h"
#include "support/EntryWays.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"
#include "support/TinyHttp.h"
#include "support/Workers.h"

using namespace vouchers;
using db::Query;
using testsupport::press;

namespace {

// Taken from the fixed test clock, so the dates do not depend on the day the tests run.
const QDate kToday = testsupport::kFixedNow.date();

// A ledger row that gives the party its opening balance.
void opening(bool customer, qint64 party, double amount, qint64 entry) {
  // A customer opens with a plain credit, a supplier with a bill carrying RefNo 40 and LOC 1. That
  // RefNo lets the supplier test pick out voucher rows by RefNo = 0. The party must exist already,
  // since its stored balance is worked out at the end.
  LedgerRow r;
  r.PartyID = party;
  r.SNO = 1;
  r.EntSNO = 1;
  r.Entry = entry;
  r.Dat = kToday.addDays(-30);
  r.Details = "Opening Balance";
  r.UID = 1;
  r.CompN = "PC9";
  if (customer) {
    r.Credit = amount;
  } else {
    // a purchase on credit
    r.BillTot = amount;
    r.RefNo = 40;
    r.LOC = 1;
  }
  r.Balance = amount;
  InsertLedgerRow(customer, r);
  if (customer)
    CustBalance(party);
  else
    SuppBalance(party);
}

// A sale's ledger row (LOC 1, invoice refNo) on credit.
void salePosting(qint64 cid, qint64 sno, qint64 entry, qint64 refNo, double billTot) {
  // The RefNo and LOC 1 set this row apart from a voucher's, which has 0 in both. The customer's
  // balance is not worked out here, so the amount shows in Customer only after a later
  // recalculation.
  LedgerRow sale;
  sale.PartyID = cid;
  sale.SNO = sno;
  sale.EntSNO = 1;
  sale.Entry = entry;
  sale.RefNo = refNo;
  sale.LOC = 1;
  sale.Dat = kToday;
  sale.BillTot = billTot;
  sale.UID = 1;
  InsertLedgerRow(true, sale);
}

// Gives -1 when no row matches, so a missing row is not taken for a balance of 0. The table and
// column names are joined into the text, and only the values of the condition are bound.
double num(const QString& table, const QString& column, const Query& where) {
  QSqlQuery r = db::exec(Query::trusted("SELECT " + column + " FROM " + table + " WHERE " + where.text(), where.args()));
  return r.next() ? ValNum(r.value(0)) : -1;
}

// Sets up customers 5 and 7 owing 1000 and 500, and supplier 4 with 5000. The customer openings
// use Entry 1 and 2, so a test's first customer voucher is number 3; the supplier ledger has only
// Entry 1, so its first is 2.
class Vouchers : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    for (Right r : {SectOtherAccounts.SV, SectOtherAccounts.Rpt, SectCreditDebit.SV, SectCreditDebit.Rpt})
      SetRight(r, true);
    build::User(1);
    App().CurUID = 1;
    App().LocalPCName = "PC1";
    db::exec(Query("INSERT INTO Salesman (SMID, Name) VALUES (3, 'Akram Khan'), (12, 'Bashir')"));
    build::Customer(5).name("Rehman Medical").address("Saddar").contact("03001234567").add();
    build::Customer(7).name("Zafar Store").address("Mall Road").contact("03217654321").add();
    build::Supplier(4).name("Getz Pharma").address("Karachi").add();
    // The openings come after the parties, because each one updates its party's stored balance.
    opening(true, 5, 1000, 1);
    opening(true, 7, 500, 2);
    opening(false, 4, 5000, 1);
  }
  void TearDown() override {
    // Runs even when a test stopped half way with the hook set; a hook left behind would make the
    // next test's save throw.
    afterVoucherLine = nullptr;
    App().SmsMode = 0;
    App().SmsKey.clear();
    DbTest::TearDown();
  }
  // The balance uses the customer's sign: 1000 + 0 - 300 = 700. A supplier's balance falls with
  // the paid amount instead, and the supplier lines built here go only into saves that are
  // expected to fail.
  static VoucherLine line(qint64 party, double prev, double credit, double debit) {
    VoucherLine l;
    l.party = party;
    l.details = "Cash Transaction";
    l.prevB = prev;
    l.credit = credit;
    l.debit = debit;
    l.bal = prev + credit - debit;
    l.compN = "PC1";
    return l;
  }
  // The editing field is left unset, which makes this a new voucher; a test sets it to an Entry
  // number to replace a stored one.
  static Voucher voucher(std::vector<VoucherLine> lines) {
    Voucher v;
    v.date = kToday;
    v.rndt = "K0000000000000000001";
    v.smid = 3;
    v.uid = 1;
    v.compN = "PC1";
    v.lines = std::move(lines);
    return v;
  }
};

// ---- typing into the window as a user does ----

void typeText(QWidget* w, const QString& text) {
  // Each character goes as a key press that carries only its text. sendEvent delivers at once and
  // takes no ownership, so an event on the stack will do, and the widget does not need the focus.
  for (QChar ch : text) {
    QKeyEvent ev(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &ev);
  }
}

// Types into a cell of the grid and presses Enter there.
void typeCell(DataGrid* g, int row, int col, const QString& text) {
  // An empty text means Enter alone. The cell is not emptied first, so a test that wants to retype
  // a filled cell clears it with setText beforehand.
  g->setCell(row, col);
  if (!text.isEmpty()) typeText(g, text);
  press(g, Qt::Key_Return);
}

// A customer line: the id, Enter through Details and Cash Paid, the
// received amount and Enter.
void typeLine(DataGrid* g, int row, qint64 party, const QString& paid, const QString& received) {
  // The order matters: Enter on the id fills in the name and the previous balance that the later
  // cells work with, and Enter on the last cell completes the line and moves to the next row.
  typeCell(g, row, Party, QString::number(party));
  typeCell(g, row, Details, QString());
  typeCell(g, row, Credit, paid);
  typeCell(g, row, Debit, received);
}

// The report preview a button showed.
report::Preview* shownPreview() {
  for (QWidget* w : QApplication::allWidgets())
    if (auto* p = qobject_cast<report::Preview*>(w)) return p;
  return nullptr;
}

// The class may also be the common VoucherWindow, which lets one test drive both windows. A name
// that opens something else gives null, and the callers stop on that.
template <class W>
W* openWindow(const char* name) {
  registerAccountsWindows();
  auto* w = qobject_cast<W*>(windows::open(QString::fromLatin1(name)));
  return w;
}

// ---- the save, without a window ----

TEST_F(Vouchers, CustomerSaveWritesOneRowPerLineWithBalancesAndClearsTheStagedRows) {
  // Puts blank staged rows under two computers, to show that the save clears those of its own
  // computer only.
  ResetStaged(CustomerVouchers(), {1, "PC1"});
  ResetStaged(CustomerVouchers(), {1, "PC2"});  // another computer's lines stay
  const Saved s = PostVoucher(CustomerVouchers(), voucher({line(5, 1000, 0, 300), line(7, 500, 0, 100)}));
  EXPECT_EQ(s.entry, 3);
  ASSERT_EQ(s.lines.size(), 2u);
  EXPECT_EQ(s.lines[0].balance, 700);
  EXPECT_EQ(s.lines[1].balance, 400);
  QSqlQuery r = db::exec(Query("SELECT CID, EntSNO, RefNo, LOC, SMID, Debit, Balance, Ret, SNO, RNDT FROM CustAcc "
                               "WHERE Entry = 3 ORDER BY EntSNO"));
  // EntSNO numbers the lines within the voucher, 1 and 2, while SNO runs on per customer, so it is
  // 2 for both after their opening rows.
  const double expected[][7] = {{5, 1, 0, 0, 3, 300, 700}, {7, 2, 0, 0, 3, 100, 400}};
  for (const auto& e : expected) {
    ASSERT_TRUE(r.next());
    for (int c = 0; c < 7; ++c) EXPECT_EQ(ValNum(r.value(c)), e[c]) << "column " << c;
    EXPECT_EQ(ValNum(r.value(7)), 0);  // Ret
    EXPECT_EQ(ValNum(r.value(8)), 2);  // the customer's second row
    EXPECT_EQ(r.value(9).toString(), "K0000000000000000001");
  }
  // Two lines make two rows and no more.
  EXPECT_FALSE(r.next());
  EXPECT_EQ(num("Customer", "Balance", {"CID = 5"}), 700);
  EXPECT_EQ(num("Customer", "Balance", {"CID = 7"}), 400);
  EXPECT_EQ(RecCount("TempAcc", {"CompN = 'PC1'"}), 0);
  EXPECT_EQ(RecCount("TempAcc", {"CompN = 'PC2'"}), kStagedRows);
}

TEST_F(Vouchers, EditReplacesOnlyTheVoucherRowsAndRecomputesThePartyThatLeft) {
  const qint64 entry = PostVoucher(CustomerVouchers(), voucher({line(5, 1000, 0, 300), line(7, 500, 0, 100)})).entry;
  // a sale posting that shares the number in old data stays
  salePosting(7, 9, entry, 77, 50);
  Voucher v = voucher({line(5, 1000, 0, 200)});
  // Set, it makes the save replace the stored rows under the same number instead of drawing a new
  // one.
  v.editing = entry;
  PostVoucher(CustomerVouchers(), v);
  EXPECT_EQ(RecCount("CustAcc", {"Entry = ? AND RefNo = 0", {entry}}), 1);
  EXPECT_EQ(num("CustAcc", "Debit", {"Entry = ? AND RefNo = 0", {entry}}), 200);
  EXPECT_EQ(RecCount("CustAcc", {"Entry = ? AND RefNo = 77", {entry}}), 1);
  EXPECT_EQ(num("Customer", "Balance", {"CID = 5"}), 800);
  // Customer 7 has no line in the edited voucher, so his balance comes right only if the save also
  // works out the parties of the rows it removed.
  EXPECT_EQ(num("Customer", "Balance", {"CID = 7"}), 550);  // 500 + the sale's 50
}

TEST_F(Vouchers, RefusedSavesWriteNothing) {
  // Cases two and four begin with a good line, so they also show that nothing of that line is left
  // behind when a later one is refused.
  struct Case {
    const char* what;
    std::vector<VoucherLine> lines;
    std::optional<qint64> editing;
    const char* text;
    const char* title;
  } cases[] = {
      {"a new voucher without a line", {}, std::nullopt, "Save some transactions please", "Invalid"},
      {"a party that does not exist", {line(5, 1000, 0, 10), line(99, 0, 0, 5)}, std::nullopt,
       " Customer with code 99 does not exist.", "Customer"},
      {"an edited voucher no longer stored", {line(5, 1000, 0, 10)}, 55, "Record does not exist", "Record?"},
      // an amount changed in its cell after the line was confirmed
      {"a received amount past the limit", {line(5, 1000, 0, 10), line(5, 990, 0, 1e20)}, std::nullopt,
       "Amount can not be more than 9,999,999,999.", "Number"},
      {"a paid amount past the limit", {line(5, 1000, 10000000000.0, 0)}, std::nullopt,
       "Amount can not be more than 9,999,999,999.", "Number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Voucher v = voucher(c.lines);
    v.editing = c.editing;
    try {
      PostVoucher(CustomerVouchers(), v);
      // Reached only when nothing was thrown. Another kind of exception is not caught here and
      // fails the test on its own.
      ADD_FAILURE() << "saved";
    } catch (const documents::Refused& r) {
      EXPECT_EQ(r.refusal.text, c.text);
      EXPECT_EQ(r.refusal.title, c.title);
    }
    // The two rows are the fixture's openings.
    EXPECT_EQ(RecCount("CustAcc"), 2);
    EXPECT_EQ(num("Customer", "Balance", {"CID = 5"}), 1000);
  }
  try {
    // The fixture adds supplier 4 only, so code 8 is unknown.
    PostVoucher(SupplierVouchers(), voucher({line(8, 0, 10, 0)}));
    ADD_FAILURE() << "saved";
  } catch (const documents::Refused& r) {
    EXPECT_EQ(r.refusal.text, " Supplier with code 8 does not exist.");
    EXPECT_EQ(r.refusal.title, "Supplier");
  }
}

// The hook throws once the first line is through, when the save is half done. The ledger row
// counts and both balances must come back as they were, which holds only if the whole save is
// undone together.
TEST_F(Vouchers, AFailureAfterOneLineLeavesNothingWritten) {
  for (const VoucherKind* k : {&CustomerVouchers(), &SupplierVouchers()}) {
    SCOPED_TRACE(k->ledgerTable);
    // Staged afresh for each kind, so the last check can tell that a failed save keeps the waiting
    // lines for another try.
    ResetStaged(*k, {1, "PC1"});
    const qint64 rows = RecCount(db::Sql("CustAcc")) + RecCount(db::Sql("SuppAcc"));
    afterVoucherLine = [](int line) {
      if (line == 0) throw db::Error("disk full");
    };
    const qint64 party = k->customer ? 5 : 4;
    // The second line names a party that exists too, so the only reason to fail is the hook.
    EXPECT_THROW(PostVoucher(*k, voucher({line(party, 1000, 0, 300), line(k->customer ? 7 : 4, 0, 0, 1)})),
                 db::Error);
    // Cleared before the next kind is tried, and before the counts are read.
    afterVoucherLine = nullptr;
    EXPECT_EQ(RecCount(db::Sql("CustAcc")) + RecCount(db::Sql("SuppAcc")), rows);
    EXPECT_EQ(num("Customer", "Balance", {"CID = 5"}), 1000);
    EXPECT_EQ(num("Supplier", "Balance", {"SID = 4"}), 5000);
    EXPECT_EQ(RecCount(k->customer ? db::Sql("TempAcc") : db::Sql("TempSupp")), kStagedRows);
  }
}

// Compared to the letter, line ends and blanks included. The window test looks for parts of the
// same wording in what reaches the gateway.
TEST_F(Vouchers, ReceiptSmsText) {
  EXPECT_EQ(ReceiptSmsText("Rehman", QDate(2026, 12, 16), 1000, 300, 700),
            "Dear :Rehman\r\n Dated :16-12-2026\r\n Prev Balace: 1000,\r\n You Paid : 300,\r\n Net Balance: 700\r\n "
            "\r\n Thanks");
}

// ---- the customer window ----

TEST_F(Vouchers, CustomerWindowTypesSavesSendsReceiptsReloadsAndEdits) {
  // Stands in for the SMS service within the test. SmsKey is given its address, so the messages
  // arrive here and can be read back.
  TinyHttp gateway;
  App().SmsMode = 1;
  App().SmsUser = "admin";
  App().SmsKey = gateway.base();
  // This and the SMS mode are set before the window opens, since Check2 is expected to be ticked
  // from the start.
  InfoSet(InfoCell::SendSmsToCustomers, "1");
  auto* w = openWindow<frmCustAcc>("frmCustAcc");
  ASSERT_NE(w, nullptr);
  auto* g = w->grid();
  auto* combo = w->findChild<QComboBox*>("Combo1");
  auto* number = w->findChild<QLineEdit*>("Text1");
  EXPECT_EQ(number->text(), "3");  // the expected number
  EXPECT_TRUE(w->findChild<QCheckBox*>("Check2")->isChecked());
  ASSERT_EQ(combo->count(), 3);
  // The list holds one entry more than the two salesmen added, so Akram Khan is at index 1 and not
  // 0.
  combo->setCurrentIndex(1);  // 3      Akram Khan
  EXPECT_EQ(g->rows(), kStagedRows);

  ui::Script s;
  typeLine(g, 0, 5, "", "300");
  typeLine(g, 1, 7, "", "100");
  // Two ordinary lines must raise no message; the texts are printed if one did.
  EXPECT_TRUE(s.shown().empty()) << s.texts().join('|').toStdString();
  EXPECT_EQ(g->text(0, Name), "Rehman Medical (Saddar)");
  // Only Enter was pressed in this cell: the wording comes from the chosen salesman and the
  // received amount.
  EXPECT_EQ(g->text(0, Details), "Cash Rcvd by : Akram Khan");
  EXPECT_EQ(g->text(0, PrevB), "1000");
  EXPECT_EQ(g->text(0, Bal), "700");
  EXPECT_EQ(g->text(1, Bal), "400");
  // The received total, 300 + 100.
  EXPECT_EQ(w->findChild<QLabel*>("Label2")->text(), "400");
  EXPECT_EQ(g->row(), 2);
  EXPECT_EQ(g->col(), int(Party));

  // the same customer again, and a received amount of nothing
  typeCell(g, 2, Party, "5");
  EXPECT_TRUE(s.sawText("The Code is already entered."));
  EXPECT_EQ(g->text(2, Name), "");
  // Takes the refused code out again, so that the row stays empty and adds no line to the voucher.
  g->setText(2, Party, "");
  typeCell(g, 2, Debit, "");
  EXPECT_TRUE(s.sawText("Enter Amount   please"));
  // With neither amount given, the cursor goes back to the paid cell so that one can be entered.
  EXPECT_EQ(g->col(), int(Credit));
  w->resize(1200, 620);
  testsupport::grabToPng(w, "frmCustAcc");

  s.clear();
  s.answer(ui::Yes);
  w->findChild<QPushButton*>("Command2")->click();
  EXPECT_EQ(s.texts(), (QStringList{"Do you want to save these records?", "Record Saved"}));
  EXPECT_EQ(number->text(), "3");
  // Save is disabled after a save, so a second click cannot store the voucher twice.
  EXPECT_FALSE(w->findChild<QPushButton*>("Command2")->isEnabled());
  EXPECT_EQ(RecCount("CustAcc", {"Entry = 3 AND LOC = 0 AND RefNo = 0 AND SMID = 3"}), 2);
  EXPECT_EQ(num("Customer", "Balance", {"CID = 5"}), 700);
  EXPECT_EQ(num("Customer", "Balance", {"CID = 7"}), 400);
  EXPECT_EQ(RecCount("TempAcc"), 0);
  // One message for each customer line.
  ASSERT_EQ(gateway.requests().size(), 2);
  const QString first = QString::fromUtf8(gateway.requests()[0].query + gateway.requests()[0].body);
  // The query and the body are joined above, so the check holds wherever the text travels. A blank
  // may be sent as a plus sign, which percent decoding leaves alone.
  const QString sent = QUrl::fromPercentEncoding(first.toUtf8()).replace('+', ' ');
  for (const char* part : {"Prev Balace: 1000", "You Paid : 300", "Net Balance: 700"})
    EXPECT_TRUE(sent.contains(part)) << sent.toStdString();

  // reloaded: 300 becomes 200, customer 7's line leaves
  w->findChild<QPushButton*>("Command3")->click();
  number->setText("3");
  press(number, Qt::Key_Return);
  EXPECT_TRUE(w->findChild<QPushButton*>("Command2")->isEnabled());
  EXPECT_EQ(combo->currentText(), "3      Akram Khan");
  // The balance before the voucher, not the customer's present 700; otherwise the 300 would be
  // taken off twice.
  EXPECT_EQ(g->text(0, PrevB), "1000");
  EXPECT_EQ(g->text(1, PrevB), "500");
  EXPECT_EQ(w->findChild<QLabel*>("Label2")->text(), "400");
  g->setCell(0, Debit);
  // Emptied first, since typeCell does not clear what the cell holds.
  g->setText(0, Debit, "");
  typeCell(g, 0, Debit, "200");
  EXPECT_EQ(g->text(0, Bal), "800");
  // A row without a party counts as no line, so customer 7 drops out of the voucher and goes back
  // to 500.
  g->setText(1, Party, "");
  s.clear();
  s.answer(ui::Yes);
  w->findChild<QPushButton*>("Command2")->click();
  EXPECT_EQ(s.texts(), (QStringList{"Do you want to save these records?", "Record Saved"}));
  // The same number is kept, now with one row.
  EXPECT_EQ(RecCount("CustAcc", {"Entry = 3"}), 1);
  EXPECT_EQ(num("CustAcc", "Debit", {"Entry = 3"}), 200);
  EXPECT_EQ(num("Customer", "Balance", {"CID = 5"}), 800);
  EXPECT_EQ(num("Customer", "Balance", {"CID = 7"}), 500);

  // a sale's posting loads with Save disabled; Previous on 1 and Next past
  // the last do nothing
  salePosting(7, 5, 4, 12, 90);
  w->findChild<QPushButton*>("Command3")->click();
  w->findChild<QPushButton*>("Command7")->click();
  EXPECT_EQ(number->text(), "4");
  EXPECT_FALSE(w->findChild<QPushButton*>("Command2")->isEnabled());
  w->findChild<QPushButton*>("Command7")->click();
  EXPECT_EQ(number->text(), "4");
  number->setText("1");
  w->findChild<QPushButton*>("Command6")->click();
  EXPECT_EQ(number->text(), "1");
  s.clear();
  // The box is unlocked by hand, so that Enter looks up the unknown number 40.
  number->setReadOnly(false);
  number->setText("40");
  press(number, Qt::Key_Return);
  EXPECT_EQ(s.texts(), QStringList{"Record does not exist"});
  ui::CloseWindow(w);
}

// A Received cell reads a pasted text whole (taken as copied, or refused
// with the cell as it was), and an amount past the limit never reaches its cell: the cell stays as it was, so
// no later Enter takes the refused amount into the voucher.
TEST_F(Vouchers, CustomerCellsStoreWhatTheyShowAndKeepNoRefusedAmount) {
  auto* w = openWindow<frmCustAcc>("frmCustAcc");
  ASSERT_NE(w, nullptr);
  auto* g = w->grid();
  ui::Script s;
  typeCell(g, 0, Party, "5");
  typeCell(g, 0, Details, "");
  typeCell(g, 0, Credit, "");
  // Typing opens an editor in the cell; the paste below needs that editor and not the grid.
  g->setCell(0, Debit);
  typeText(g, "5");
  // the editor of the cell: the newest of the grid's editors, the earlier
  // cells' ones not yet deleted
  const QList<QLineEdit*> editors = g->findChildren<QLineEdit*>();
  ASSERT_FALSE(editors.isEmpty());
  QLineEdit* editor = editors.last();
  ASSERT_EQ(editor->text(), "5");
  // a paste is read whole: refused as no whole amount, taken as copied
  testsupport::pasteFromMenu(editor, "1e5");
  EXPECT_EQ(editor->text(), "5");
  EXPECT_EQ(s.texts(), QStringList{"\"1e5\" is not a whole number."});
  testsupport::pasteFromMenu(editor, "15");
  // The pasted 15 is added behind the typed 5.
  EXPECT_EQ(editor->text(), "515");
  press(g, Qt::Key_Return);
  EXPECT_EQ(g->text(0, Debit), "515");
  // 1000 - 515 = 485.
  EXPECT_EQ(g->text(0, Bal), "485");

  typeCell(g, 1, Party, "7");
  typeCell(g, 1, Details, "");
  typeCell(g, 1, Credit, "");
  s.clear();
  // Twenty nines are far past the limit of 9,999,999,999.
  typeCell(g, 1, Debit, QString(20, '9'));
  EXPECT_EQ(s.texts(), QStringList{"Amount can not be more than 9,999,999,999."});
  EXPECT_EQ(g->text(1, Debit), "");
  // The cursor stays on the refused cell, ready for another amount.
  EXPECT_EQ(g->row(), 1);
  EXPECT_EQ(g->col(), int(Debit));
  // the next line's Enter finds nothing of it
  typeCell(g, 1, Debit, "100");
  EXPECT_EQ(g->text(1, Bal), "400");
  // 515 + 100; the refused amount is not part of the total.
  EXPECT_EQ(w->findChild<QLabel*>("Label2")->text(), "615");
  s.clear();
  s.answer(ui::Yes);
  w->findChild<QPushButton*>("Command2")->click();
  EXPECT_EQ(s.texts(), (QStringList{"Do you want to save these records?", "Record Saved"}));
  EXPECT_EQ(num("CustAcc", "Debit", {"Entry = 3 AND CID = 5"}), 515);
  EXPECT_EQ(num("CustAcc", "Debit", {"Entry = 3 AND CID = 7"}), 100);
  ui::CloseWindow(w);
}

TEST_F(Vouchers, CustomerSearchPanelTakesACustomerOnceAndReportListsTheVoucher) {
  auto* w = openWindow<frmCustAcc>("frmCustAcc");
  ASSERT_NE(w, nullptr);
  auto* g = w->grid();
  ui::Script s;
  // F1 on the party cell opens the search panel, and the customer taken there goes into this row.
  g->setCell(0, Party);
  press(g, Qt::Key_F1);
  auto* text = w->findChild<QLineEdit*>("Text4");
  auto* list = w->findChild<DataGrid*>("DGp2");
  typeText(text, "Zaf");
  ASSERT_EQ(list->rows(), 1);
  // Column 3 of the list is the customer's balance.
  EXPECT_EQ(list->text(0, 3), "500");
  // The first Enter leaves the search box for the list, the second takes the selected row.
  press(text, Qt::Key_Return);
  press(list, Qt::Key_Return);
  EXPECT_EQ(g->text(0, Party), "7");
  EXPECT_EQ(g->text(0, Name), "Zafar Store");
  EXPECT_EQ(g->text(0, Details), "Cash Transaction");
  EXPECT_EQ(g->col(), int(Details));
  // the same customer on the next row is refused from the list too
  g->setCell(1, Party);
  press(g, Qt::Key_F1);
  // Searches by id this time. The "Zaf" of the first search must be gone by now, as "Zaf7" would
  // find nobody.
  typeText(text, "7");
  press(text, Qt::Key_Return);
  press(list, Qt::Key_Return);
  EXPECT_TRUE(s.sawText("The Code is already entered."));
  // The refusal leaves the panel open, so it is closed here without taking anybody.
  press(list, Qt::Key_Escape);
  EXPECT_EQ(g->text(1, Party), "");

  // Report with nothing received or paid refuses; after the line it lists it
  w->findChild<QPushButton*>("Command5")->click();
  EXPECT_TRUE(s.sawText("Save some transactions please"));
  typeCell(g, 0, Credit, "50");
  // An empty received cell is accepted because the line already has a paid amount.
  typeCell(g, 0, Debit, "");
  s.clear();
  w->findChild<QPushButton*>("Command5")->click();
  EXPECT_TRUE(s.shown().empty()) << s.texts().join('|').toStdString();
  report::Preview* p = shownPreview();
  ASSERT_NE(p, nullptr);
  const QString page = report::pageTexts(p->document()).join('\n');
  // Customer 7 goes from 500 to 550 with the 50 paid to him. Entry 3 is the number expected next,
  // as this voucher has not been saved.
  for (const char* part : {"CASH ACCOUNT", "Salesman: 0      General,   Entry # 3", "Zafar Store", "550.00", "TOTAL"})
    EXPECT_TRUE(page.contains(part)) << part << "\n" << page.toStdString();
  p->close();
  ui::CloseWindow(w);
}

// ---- the supplier window ----

TEST_F(Vouchers, SupplierWindowPaysSavesAndShowsTheStatement) {
  auto* w = openWindow<frmSuppAcc>("frmSuppAcc");
  ASSERT_NE(w, nullptr);
  auto* g = w->grid();
  ui::Script s;
  // the search lists every supplier but the General one, balances whole
  g->setCell(0, Party);
  press(g, Qt::Key_F1);
  auto* list = w->findChild<DataGrid*>("DGp2");
  ASSERT_EQ(list->rows(), 1);
  EXPECT_EQ(list->text(0, 0), "4");
  EXPECT_EQ(list->text(0, 3), "5000");
  // Enter with an empty search text still goes on to the list.
  press(w->findChild<QLineEdit*>("Text4"), Qt::Key_Return);
  press(list, Qt::Key_Return);
  EXPECT_EQ(g->text(0, PrevB), "5000");
  EXPECT_EQ(g->text(0, Details), "Cash Transaction");
  typeLine(g, 0, 4, "2000", "");
  EXPECT_TRUE(s.shown().empty()) << s.texts().join('|').toStdString();
  EXPECT_EQ(g->text(0, Name), "Getz Pharma");
  EXPECT_EQ(g->text(0, Details), "Cash Paid");
  EXPECT_EQ(g->text(0, PrevB), "5000");
  // Paying a supplier lowers what is owed: 5000 - 2000.
  EXPECT_EQ(g->text(0, Bal), "3000");
  EXPECT_EQ(w->findChild<QLabel*>("Label7")->text(), "2000");
  w->resize(1200, 620);
  testsupport::grabToPng(w, "frmSuppAcc");

  // Report on an empty row refuses
  g->setCell(1, Party);
  w->findChild<QPushButton*>("Command5")->click();
  EXPECT_EQ(s.texts(), QStringList{"Select a valid ID please"});

  s.clear();
  s.answer(ui::Yes);
  w->findChild<QPushButton*>("Command2")->click();
  EXPECT_EQ(s.texts(), (QStringList{"Do you want to save these records?", "Record Saved"}));
  // The opening row has RefNo 40, so RefNo = 0 leaves only the voucher's row, which a supplier
  // voucher stores with Loc -1 where a customer's has 0.
  QSqlQuery r = db::exec(Query("SELECT Loc, Credit, Debit, Balance, Entry FROM SuppAcc WHERE RefNo = 0"));
  ASSERT_TRUE(r.next());
  EXPECT_EQ(r.value(0).toInt(), -1);
  EXPECT_EQ(ValNum(r.value(1)), 2000);
  EXPECT_EQ(ValNum(r.value(2)), 0);
  EXPECT_EQ(ValNum(r.value(3)), 3000);
  EXPECT_EQ(r.value(4).toInt(), 2);
  EXPECT_EQ(num("Supplier", "Balance", {"SID = 4"}), 3000);
  EXPECT_EQ(RecCount("TempSupp"), 0);

  // Back on the paid line, so the statement is for supplier 4.
  g->setCell(0, Party);
  s.clear();
  w->findChild<QPushButton*>("Command5")->click();
  EXPECT_TRUE(s.shown().empty()) << s.texts().join('|').toStdString();
  report::Preview* p = shownPreview();
  ASSERT_NE(p, nullptr);
  const QString page = report::pageTexts(p->document()).join('\n');
  EXPECT_TRUE(page.contains("Supplier : 4 / Getz Pharma")) << page.toStdString();
  EXPECT_TRUE(page.contains("Rs : 3000.00")) << page.toStdString();
  p->close();

  // reloaded, the line shows its previous balance and the totals
  w->findChild<QPushButton*>("Command3")->click();
  auto* number = w->findChild<QLineEdit*>("Text1");
  number->setText("2");
  press(number, Qt::Key_Return);
  // As with customers, a reload shows the balance from before the payment.
  EXPECT_EQ(g->text(0, PrevB), "5000");
  EXPECT_EQ(g->text(0, Bal), "3000");
  EXPECT_EQ(w->findChild<QLabel*>("Label1")->text(), "2000");
  EXPECT_EQ(w->findChild<QLabel*>("Label2")->text(), "0");
  ui::CloseWindow(w);
}

// The supplier search lists the stored balance as a whole number of the
// figure as written, halves away from zero, on both engines.
TEST_F(Vouchers, SupplierSearchListsBalancesInWholeUnitsHalvesAway) {
  // The last two cases add up to -4.5 and 1416.5 on paper, but a sum of binary fractions can fall
  // just short of the half. Rounding that raw value would list -4 where -5 is expected.
  struct Case {
    double a, b, c;  // the stored balance, summed by the engine
    qint64 listed;
  } cases[] = {{2.5, 0, 0, 3},   {-2.5, 0, 0, -3},     {3.5, 0, 0, 4},
               {2.4, 0, 0, 2},   {-0.1, -4.1, -0.3, -5}, {679.85, 735.79, 0.86, 1417}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.a << " + " << k.b << " + " << k.c);
    // The engine does the adding in double precision, so the stored balance carries whatever error
    // the sum has there.
    db::exec(Query("UPDATE Supplier SET Balance = CAST(? AS DOUBLE PRECISION) + CAST(? AS DOUBLE PRECISION) + "
                   "CAST(? AS DOUBLE PRECISION) WHERE SID = 4",
                   {k.a, k.b, k.c}));
    QSqlQuery r = db::exec(SearchQuery(SupplierVouchers(), "Getz"));
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(3).toLongLong(), k.listed);
  }
}

// A voucher of more than 100 lines reloads whole, its grid grown past 100.
TEST_F(Vouchers, LongVoucherReloadsWhole) {
  std::vector<VoucherLine> lines;
  // Customers 100 to 204 are clear of the fixture's 5 and 7. Amounts run from 1 to 105, so a lost
  // or doubled line changes the total of 5565.
  for (int i = 0; i < 105; ++i) {
    build::Customer(100 + i).add();
    lines.push_back(line(100 + i, 0, 0, i + 1));
  }
  const qint64 entry = PostVoucher(CustomerVouchers(), voucher(lines)).entry;
  const std::optional<LoadedEntry> e = LoadEntry(CustomerVouchers(), {1, "PC1"}, entry);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->rows, 105);
  EXPECT_TRUE(e->isVoucher);
  EXPECT_EQ(e->totals.received, 105 * 106 / 2);
  // The 105 lines and one blank row after them, which StagedLines leaves out.
  EXPECT_EQ(RecCount("TempAcc"), 106);
  EXPECT_EQ(StagedLines(CustomerVouchers(), {1, "PC1"}).size(), 105u);
}

// A voucher of older data whose rows hold no date loads into either window
// on both engines, as any other: its line shown, the date box left at the
// day it showed; saved again, it takes that day.
TEST_F(Vouchers, AVoucherWithoutADateLoadsIntoItsWindowAndSaves) {
  struct Case {
    const char* window;
    const char* insert;
    qint64 party;
    Col amount;
    const char* ledger;
    double balance;  // the party's, walked, after the save
  };
  // Neither insert names Dat, so it stays NULL. The amount is 150 both times, received from the
  // customer and paid to the supplier, so the balances fall from 1000 to 850 and from 5000 to
  // 4850.
  const Case cases[] = {
      {"frmCustAcc",
       "INSERT INTO CustAcc (CID, SNO, EntSNO, Entry, RefNo, Details, BillTot, Credit, Debit, Balance, LOC, UID) "
       "VALUES (5, 2, 1, 20, 0, 'Cash Transaction', 0, 0, 150, 850, 0, 1)",
       5, Debit, "CustAcc", 850},
      {"frmSuppAcc",
       "INSERT INTO SuppAcc (SID, SNO, EntSNO, Entry, RefNo, Details, BillTot, Credit, Debit, Balance, Loc, UID) "
       "VALUES (4, 2, 1, 20, 0, 'Cash Paid', 0, 150, 0, 4850, -1, 1)",
       4, Credit, "SuppAcc", 4850},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    db::exec(Query::trusted(c.insert));
    auto* w = openWindow<VoucherWindow>(c.window);
    ASSERT_NE(w, nullptr);
    auto* number = w->findChild<QLineEdit*>("Text1");
    auto* dt = w->findChild<QDateEdit*>("DT");
    // Read before the voucher is loaded, since this is the day that must stay in the box and be
    // stored by the save.
    const QDate shown = dt->date();
    ui::Script s;
    w->findChild<QPushButton*>("Command3")->click();  // Edit
    number->setText("20");
    press(number, Qt::Key_Return);
    EXPECT_TRUE(s.shown().empty()) << s.texts().join('|').toStdString();
    EXPECT_EQ(w->grid()->text(0, Party), QString::number(c.party));
    EXPECT_EQ(w->grid()->text(0, c.amount), "150");
    EXPECT_EQ(dt->date(), shown);
    EXPECT_TRUE(w->findChild<QPushButton*>("Command2")->isEnabled());

    s.answer(ui::Yes);
    w->findChild<QPushButton*>("Command2")->click();
    EXPECT_EQ(s.texts(), (QStringList{"Do you want to save these records?", "Record Saved"}));
    // The table name comes from the case list and cannot be bound as a value, so it is put into
    // the text.
    QSqlQuery r = db::exec(Query::trusted(QString("SELECT Dat, Balance FROM %1 WHERE Entry = 20").arg(c.ledger)));
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toDate(), shown);
    EXPECT_EQ(ValNum(r.value(1)), c.balance);
    // Saving again replaced the old row instead of adding a second.
    EXPECT_FALSE(r.next());
    ui::CloseWindow(w);
  }
}

// ---- stations at once ----

constexpr int kRounds = 25;

// Even stations save customer vouchers, odd ones sale invoices, all for
// customer 5.
int voucherStation(int index) {
  // The body of one worker, which takes a computer name of its own. The returned code is the only
  // thing the test reads back, so an exception is printed and turned into 1.
  App().CurUID = 1;
  App().LocalPCName = QString("ST%1").arg(index);
  for (int i = 0; i < kRounds; ++i) {
    try {
      if (index % 2 == 0) {
        Voucher v;
        v.date = kToday;
        // Makes twenty characters that differ for each save: worker 2 in round 7 gives 2007,
        // padded to V0000000000000002007. With 25 rounds, i never reaches the next worker's
        // thousand.
        v.rndt = QString("V%1").arg(index * 1000 + i, 19, 10, QChar('0'));
        v.uid = 1;
        v.compN = App().LocalPCName;
        // The previous balance and the new one are not filled in: with others posting for the same
        // customer, figures taken beforehand would be out of date.
        VoucherLine l;
        l.party = 5;
        l.debit = 10;
        l.details = "Cash Transaction";
        v.lines = {l};
        PostVoucher(CustomerVouchers(), v);
      } else {
        build::Document(documents::Kind::SaleInvoice).line("P1", "B1", 1).party(5).station(App().LocalPCName).post();
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "station %d: %s\n", index, e.what());
      return 1;
    }
  }
  return 0;
}
// Registered while the program starts, before a test can ask for it; the name has to match the one
// given to runWorkers.
const testsupport::RegisterWorker kVoucherStation("voucher-station", voucherStation);

TEST_F(Vouchers, VouchersAndSalesAtOnceDrawDistinctNumbers) {
  // The two selling workers take 50 pieces in all, so the stock of 1000 cannot be what stops a
  // sale.
  build::Item("P1").opening(1000).add();
  build::Batch("P1", "B1").opening(1000).add();
  const int stations = 4;
  const std::vector<int> codes = testsupport::runWorkers("voucher-station", stations);
  for (int i = 0; i < stations; ++i) EXPECT_EQ(codes[size_t(i)], 0) << "station " << i;
  // The opening row and 4 * 25 postings make 101.
  EXPECT_EQ(RecCount("CustAcc", {"CID = 5"}), 1 + stations * kRounds);
  // Lists serials used more than once for customer 5. Two savers that read the same last number at
  // the same moment would show up here.
  QSqlQuery r = db::exec(Query("SELECT COUNT(*) FROM (SELECT SNO FROM CustAcc WHERE CID = 5 GROUP BY SNO "
                               "HAVING COUNT(*) > 1) d"));
  ASSERT_TRUE(r.next());
  EXPECT_EQ(r.value(0).toInt(), 0);
  QSqlQuery e = db::exec(Query("SELECT COUNT(DISTINCT Entry) FROM CustAcc"));
  ASSERT_TRUE(e.next());
  // The two openings and 100 postings make 102, which also shows that sales and vouchers draw from
  // one row of numbers in the customer ledger.
  EXPECT_EQ(e.value(0).toInt(), 2 + stations * kRounds);
  // the stored balance is the ledger's
  EXPECT_EQ(num("Customer", "Balance", {"CID = 5"}), invoiceprint::QcBalOf(5));
}

}  // namespace
