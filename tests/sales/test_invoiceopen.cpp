#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Options.h"
#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "documents/PrintEntry.h"
#include "platform/paths.h"
#include "platform/rawport.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "printing/PrintInvoice.h"
#include "sales/InvoiceOpen.h"
#include "sales/RegisterSales.h"
#include "sales/frmContInv.h"
#include "sales/frmInv.h"
#include "sales/frmInvVw.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"
#include "support/Xlsx.h"

using testsupport::press;

namespace {

const QDate kToday = testsupport::kFixedNow.date();

class InvoiceOpen : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    ClearRights();
    for (Right r : {SectInvoice.SV, SectInvoice.Rpt, SectInvoice.Edt}) SetRight(r, true);
    build::User(3, "asad");
    build::User(5, "bilal");
    App().CurUID = 3;
    App().LocalPCName = "PC1";
    Opt().Load();
    Opt().setSoftwareStyle(SoftwareStyle::WholeSale);
    Opt().setUseSalesman(false);
    Opt().setUseMedRep(false);
    Opt().setCashRecovery(CashRecovery::AlwaysOnCredit);
    db::tryExec({"INSERT INTO Salesman (SMID, Name) VALUES (0, 'General')"});
    db::tryExec({"INSERT INTO SRep (SRID, Name) VALUES (0, 'General')"});
    db::exec({"INSERT INTO Salesman (SMID, Name) VALUES (4, 'Akram')"});
    for (const char* code : {"P1", "P2", "P3"}) build::Item(code).name(QString("Tab %1").arg(code)).opening(100).add();
    build::Customer(12).name("Rehman Medical").type(1).add();
  }
  void TearDown() override {
    delete v;
    delete w;
    documents::ClearPrintEntries();
    windows::clear();
    DbTest::TearDown();
  }
  frmInvVw* view() {
    delete v;
    v = new frmInvVw;
    v->resize(1200, 700);
    v->show();
    return v;
  }
  template <class T = QLineEdit>
  T* vc(const char* name) {
    T* x = v->findChild<T*>(name);
    EXPECT_TRUE(x) << name;
    return x;
  }
  // The print entry of the sale invoice, recording each call with the
  // direct-print option it ran under; it fails on `failOn`.
  void recordPrints(qint64 failOn = -1) {
    documents::RegisterPrintEntry("PrintInvoice", [this, failOn](const documents::PrintCall& call) {
      prints.push_back(call);
      directs.push_back(Opt().PrintDirect());
      if (call.number == failOn) throw std::runtime_error("Printer out of paper");
      return true;
    });
  }
  std::vector<qint64> printedNumbers() const {
    std::vector<qint64> out;
    for (const auto& p : prints) out.push_back(p.number);
    return out;
  }
  std::vector<documents::PrintCall> prints;
  std::vector<bool> directs;
  frmInvVw* v = nullptr;
  frmInv* open() {
    w = new frmInv;
    w->resize(1280, 760);
    w->show();
    QApplication::setActiveWindow(w);
    return w;
  }
  template <class T = QLineEdit>
  T* c(const char* name) {
    T* x = w->findChild<T*>(name);
    EXPECT_TRUE(x) << name;
    return x;
  }
  FlexGrid* grid() { return c<FlexGrid>("MSF"); }
  void openNumber(qint64 n) {
    c("Text4")->setText(QString::number(n));
    press(c("Text4"), Qt::Key_Return);
  }
  // A stored invoice: header, lines (code, qty, net) and its ledger row.
  static void invoice(qint64 no, qint64 cid, std::vector<std::tuple<QString, int, double>> lines, double received = 0,
                      const QString& ref = "0") {
    const QString key = QString("K%1").arg(no, 19, 10, QChar('0'));
    db::exec({"INSERT INTO InvM (InvNo, RNDT, Dat, CID, SMID, SRID, RefNo, Txt, AdvT, FLRTyp, UID) "
              "VALUES (?, ?, ?, ?, 4, 0, ?, 'Shop front', 0, 2, 3)",
              {no, key, kToday.addDays(-3), cid, ref}});
    double bill = 0;
    int sno = 0;
    for (auto& [code, qty, net] : lines) {
      db::exec({"INSERT INTO Invoice (SNO, Invno, RNDT, Code, Name, Batch, STP, Qty, Bon, Stax, Disc, Net, Cost, TP, "
                "Profit) VALUES (?, ?, ?, ?, ?, 'B1', ?, ?, 0, 0, 0, ?, 5, 6, ?)",
                {++sno, no, key, code, "Tab " + code, net / qty, qty, net, net - 5 * qty}});
      bill += net;
    }
    db::exec({"INSERT INTO CustAcc (SNO, Entry, Dat, RefNo, CID, BillTot, Credit, Debit, LOC, RNDT, UID) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, 3)",
              {no, 900 + no, kToday.addDays(-3), no, cid, bill, bill - received, received, key}});
  }
  // The stored invoices gone; invoice `no` of customer 12 stored afresh
  // (after an earlier bill of `owed` when not 0) and opened by its number
  // in a new window.
  void openStoredAfresh(qint64 no, std::vector<std::tuple<QString, int, double>> lines, double received,
                        double owed = 0) {
    for (const char* table : {"CustAcc", "Invoice", "InvM"})
      db::exec(db::Query::trusted(QString("DELETE FROM %1").arg(table)));
    if (owed != 0)
      db::exec({"INSERT INTO CustAcc (SNO, Entry, Dat, RefNo, CID, BillTot, Credit, Debit, Balance, LOC) "
                "VALUES (1, 1, ?, 0, 12, ?, ?, 0, ?, 1)",
                {kToday.addDays(-9), owed, owed, owed}});
    invoice(no, 12, std::move(lines), received);
    delete w;
    open();
    openNumber(no);
  }
  // An amount typed into the received box and Enter; nothing for nullptr.
  void receive(const char* amount) {
    if (!amount) return;
    c("Text13")->setText(amount);
    press(c("Text13"), Qt::Key_Return);
  }
  // The ledger row, the received box and customer 12's balance agree on
  // what invoice `no` of `bill` received.
  void expectReceived(qint64 no, double bill, double received) {
    QSqlQuery a = db::exec({"SELECT BillTot, Debit, Credit FROM CustAcc WHERE RefNo = ? AND LOC = 1", {no}});
    ASSERT_TRUE(a.next());
    EXPECT_DOUBLE_EQ(a.value(0).toDouble(), bill);
    EXPECT_DOUBLE_EQ(a.value(1).toDouble(), received);
    EXPECT_DOUBLE_EQ(a.value(2).toDouble(), bill - received);
    a.finish();
    EXPECT_EQ(c("Text13")->text(), QString::number(received));
    // each running balance and the customer's against a walk of his ledger:
    // a bill adds what was not paid on it
    double walked = 0, before = 0;
    QSqlQuery r = db::exec({"SELECT BillTot, Credit, Debit, Balance, RefNo FROM CustAcc WHERE CID = 12 "
                            "ORDER BY Dat, Entry, SNO"});
    while (r.next()) {
      if (r.value(4).toLongLong() != no) before += r.value(0).toDouble() - r.value(2).toDouble();
      walked += (r.value(0).toDouble() > 0 ? r.value(0).toDouble() : r.value(1).toDouble()) - r.value(2).toDouble();
      EXPECT_NEAR(r.value(3).toDouble(), walked, 0.005);
    }
    EXPECT_DOUBLE_EQ(walked, before + bill - received);
    EXPECT_NEAR(ValNum(GetValue("Customer", "Balance", {"CID = 12"})), walked, 0.005);
  }
  qint64 workRows(const QString& where, const QVariantList& args = {}) {
    QSqlQuery q = db::exec(db::Query::trusted("SELECT COUNT(*) FROM AutoSaveInv WHERE " + where, args));
    return q.next() ? q.value(0).toLongLong() : -1;
  }
  frmInv* w = nullptr;
};

}  // namespace

TEST_F(InvoiceOpen, OpensAStoredInvoiceWithTheBalanceBeforeItAndSavesItAsAnEdit) {
  // the customer's ledger stands at 5000: 4000 before, this bill of 1200 less 200 received
  db::exec({"INSERT INTO CustAcc (SNO, Entry, Dat, RefNo, CID, BillTot, Credit, Debit, LOC) "
            "VALUES (1, 1, ?, 0, 12, 4000, 4000, 0, 1)",
            {kToday.addDays(-9)}});
  invoice(40, 12, {{"P1", 10, 700}, {"P2", 5, 500}}, 200, "R-7");
  open();
  // an unsaved line on screen is dropped without a question
  c("Text1")->setText("12");
  press(c("Text1"), Qt::Key_Return);
  c("txtCode")->setText("P3");
  press(c("txtCode"), Qt::Key_Return);
  c("txtQty")->setText("2");
  ui::Script s;
  press(c("txtQty"), Qt::Key_Return);
  press(c("txtBonus"), Qt::Key_Return);
  press(c("txtDisc"), Qt::Key_Return);
  ASSERT_EQ(workRows("Code = 'P3'"), 1);

  s.clear();
  openNumber(40);
  EXPECT_TRUE(s.texts().isEmpty()) << s.texts().join('|').toStdString();
  EXPECT_EQ(workRows("Code = 'P3'"), 0);
  EXPECT_TRUE(w->IsEditing);
  EXPECT_EQ(c<QLabel>("Label9")->text(), w->RNDT);
  EXPECT_EQ(w->RNDT, QString("K%1").arg(40, 19, 10, QChar('0')));
  EXPECT_EQ(c("Text3")->text(), "4000");
  EXPECT_EQ(c("Text13")->text(), "200");
  EXPECT_EQ(c("Text16")->text(), "5000");
  EXPECT_EQ(c("Text9")->text(), "R-7");
  EXPECT_EQ(c("Text15")->text(), "Shop front");
  EXPECT_EQ(c("Text7")->text(), "4");
  EXPECT_EQ(c("Text8")->text(), "Akram");
  EXPECT_EQ(c("Text5")->text(), "13-Dec-2026");
  EXPECT_EQ(c<QLabel>("Label6")->text(), "N");
  EXPECT_TRUE(c<QLabel>("Label6")->styleSheet().contains("#ff0000"));
  // the newest line on top
  EXPECT_EQ(grid()->textMatrix(1, 0), "2");
  EXPECT_EQ(grid()->textMatrix(1, 1), "P2");
  EXPECT_EQ(grid()->textMatrix(2, 1), "P1");
  EXPECT_EQ(grid()->textMatrix(2, 9), "700.00");
  EXPECT_EQ(c<QLabel>("Label3")->text(), "1200.00");
  EXPECT_EQ(workRows("InvNo = 40 AND RNDT = ? AND UID = 3 AND CompN = 'PC1' AND CID = 12 AND SMID = 4", {w->RNDT}), 2);
  auto* msedt = c<FlexGrid>("MSEdt");
  ASSERT_EQ(msedt->rows(), 3);
  EXPECT_EQ(msedt->textMatrix(1, 1), "P1");
  EXPECT_EQ(msedt->textMatrix(2, 2), "B1");
  EXPECT_EQ(w->LedgerEntry, 940);
  EXPECT_TRUE(c<QPushButton>("Command2")->isEnabled());

  // saving it replaces its lines under the same number and key
  s.clear();
  press(c("txtCode"), Qt::Key_F5);
  EXPECT_TRUE(s.sawText("Do you want to save these records?")) << s.texts().join('|').toStdString();
  EXPECT_EQ(RecCount("InvM", {}), 1);
  EXPECT_EQ(RecCount("Invoice", {"Invno = 40"}), 2);
  EXPECT_EQ(RecCount("CustAcc", {"RefNo = 40"}), 1);
  EXPECT_EQ(ValText(GetValue("InvM", "RefNo", {"InvNo = 40"})), "R-7");

  // a number without an invoice
  s.clear();
  openNumber(99);
  ASSERT_TRUE(s.last());
  EXPECT_EQ(s.last()->text, "Record does not exist");
  EXPECT_EQ(s.last()->title, "Record?");
  EXPECT_EQ(s.last()->icon(), unsigned(ui::Critical));
  EXPECT_EQ(c("Text4")->text(), "99");
  EXPECT_FALSE(w->IsEditing);
}

// A line of an opened invoice is checked as its save will be: against the
// item's stock now plus what this invoice's stored line took (45 + 10), never
// against the quantity of the last lookup (none: 0).
TEST_F(InvoiceOpen, RaisingALineOfAnOpenedInvoiceCountsWhatTheInvoiceTook) {
  Opt().setSoftwareStyle(SoftwareStyle::Distribution);
  db::exec({"UPDATE Stock SET Qty = 45, Bonus = 0 WHERE Code = 'P1'"});
  invoice(40, 12, {{"P1", 10, 700}});
  open();
  openNumber(40);
  ASSERT_TRUE(w->IsEditing);
  ui::Script s;
  c("txtSno")->setText("1");
  press(c("txtSno"), Qt::Key_Return);
  ASSERT_TRUE(w->EditLineMode);
  EXPECT_EQ(c<QLabel>("Label13")->text(), "45");
  for (const char* refused : {"56", "60"}) {
    c("txtQty")->setText(refused);
    press(c("txtQty"), Qt::Key_Return);
    EXPECT_EQ(s.last() ? s.last()->text : QString(), "There are only 45 Items in this item.Cannot proceed.");
  }
  s.clear();
  for (const char* passes : {"55", "12"}) {
    c("txtQty")->setText(passes);
    press(c("txtQty"), Qt::Key_Return);
    EXPECT_TRUE(s.texts().isEmpty()) << passes << ": " << s.texts().join('|').toStdString();
  }
  s.answer(ui::Yes);  // the loss question, should the price ask it
  press(c("txtBonus"), Qt::Key_Return);
  press(c("txtDisc"), Qt::Key_Return);
  EXPECT_FALSE(w->EditLineMode) << s.texts().join('|').toStdString();
  EXPECT_EQ(workRows("Code = 'P1' AND Qty = 12"), 1);
}

// An invoice saved as cash and re-saved after the option turned to "Always on
// Credit" keeps what its ledger row holds as received, unless the clerk enters
// a new amount in the received box: window, ledger and balance agree.
TEST_F(InvoiceOpen, ReSavingAnOpenedInvoiceKeepsItsReceivedAmount) {
  struct Case {
    const char* entered;  // typed into Text13 and Enter, or nothing
    double received;
  } cases[] = {{nullptr, 5247}, {"3000", 3000}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.received);
    ASSERT_EQ(Opt().cashRecovery(), CashRecovery::AlwaysOnCredit);
    openStoredAfresh(40, {{"P1", 10, 5000}, {"P2", 1, 247}}, 5247);
    ASSERT_TRUE(w->IsEditing);
    EXPECT_EQ(c("Text13")->text(), "5247");
    receive(k.entered);
    ui::Script s;
    s.answer(ui::Yes);
    press(c("txtCode"), Qt::Key_F5);
    ASSERT_TRUE(s.sawText("Do you want to save these records?")) << s.texts().join('|').toStdString();
    expectReceived(40, 5247, k.received);
  }
}

// Invoice 1 stood paid: 1800 received of 1800, after an earlier bill of 4000
// still owed. Its line is raised to 11 so the bill is 1980 and it is saved
// again. Under "Always on Cash" it is paid
// in full again; under another rule it keeps the 1800 its ledger row holds;
// an amount typed into the received box after opening stands as typed.
TEST_F(InvoiceOpen, ReSavingARaisedInvoicePostsItsReceivedAmountByThePaymentRule) {
  struct Case {
    CashRecovery rule;
    const char* entered;  // typed into Text13 and Enter before the line is raised, or nothing
    double received;
  } cases[] = {{CashRecovery::AlwaysOnCash, nullptr, 1980},
               {CashRecovery::AlwaysOnCredit, nullptr, 1800},
               {CashRecovery::OnPermission, nullptr, 1800},
               {CashRecovery::AlwaysOnCash, "1500", 1500}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << int(k.rule) << " " << (k.entered ? k.entered : "-"));
    Opt().setCashRecovery(k.rule);
    openStoredAfresh(1, {{"P1", 10, 1800}}, 1800, 4000);
    ASSERT_TRUE(w->IsEditing);
    EXPECT_EQ(c("Text13")->text(), "1800");
    receive(k.entered);
    ui::Script s;
    c("txtSno")->setText("1");
    press(c("txtSno"), Qt::Key_Return);
    ASSERT_TRUE(w->EditLineMode);
    c("txtQty")->setText("11");
    for (const char* box : {"txtQty", "txtBonus", "txtDisc"}) press(c(box), Qt::Key_Return);
    ASSERT_FALSE(w->EditLineMode) << s.texts().join('|').toStdString();
    EXPECT_EQ(c("Text19")->text(), "1980.00");
    s.clear();
    s.answer(ui::Yes);
    press(c("txtCode"), Qt::Key_F5);
    EXPECT_EQ(s.texts(), QStringList{"Do you want to save these records?"});
    expectReceived(1, 1980, k.received);
  }
}

TEST_F(InvoiceOpen, UpAndDownStepOnlyWithTheEditRightWhichAlsoGatesTheSave) {
  for (qint64 n : {6, 7, 8}) invoice(n, 12, {{"P1", 1, 10.0 * double(n)}});
  open();
  ui::Script s;
  openNumber(7);
  press(c("Text4"), Qt::Key_Up);
  EXPECT_EQ(c("Text4")->text(), "6");
  EXPECT_EQ(grid()->textMatrix(1, 9), "60.00");
  EXPECT_TRUE(c("Text4")->hasFocus());
  press(c("Text4"), Qt::Key_Down);
  press(c("Text4"), Qt::Key_Down);
  EXPECT_EQ(c("Text4")->text(), "8");
  press(c("Text4"), Qt::Key_Down);  // the highest: stays
  EXPECT_EQ(c("Text4")->text(), "8");

  SetRight(SectInvoice.Edt, false);
  openNumber(7);
  EXPECT_EQ(grid()->textMatrix(1, 9), "70.00");  // Enter still opens it, to view and print
  EXPECT_FALSE(c<QPushButton>("Command2")->isEnabled());
  press(c("Text4"), Qt::Key_Up);
  EXPECT_EQ(c("Text4")->text(), "7");
  EXPECT_TRUE(s.texts().isEmpty()) << s.texts().join('|').toStdString();
  // a clearing gives the save back for a new invoice
  press(c("Text1"), Qt::Key_F12);
  EXPECT_TRUE(c<QPushButton>("Command2")->isEnabled());
}

TEST_F(InvoiceOpen, ClearAsksForAnUnsavedInvoiceAndDropsItsWorkRowsOnYes) {
  invoice(6, 12, {{"P1", 1, 10}});
  open();
  openNumber(6);
  const QString key = w->RNDT;
  ui::Script s;
  s.answer(ui::No);
  c<QPushButton>("Command5")->click();
  ASSERT_TRUE(s.last());
  EXPECT_EQ(s.last()->text, "The invoice is not saved. Do you want to refresh?");
  EXPECT_EQ(s.last()->style, ui::YesNo | ui::Question | ui::DefaultButton2);
  EXPECT_EQ(w->RNDT, key);
  EXPECT_EQ(workRows("RNDT = ?", {key}), 1);
  s.answer(ui::Yes);
  c<QPushButton>("Command5")->click();
  EXPECT_NE(w->RNDT, key);
  EXPECT_EQ(workRows("RNDT = ?", {key}), 0);
  EXPECT_TRUE(c("Text1")->hasFocus());
}

TEST_F(InvoiceOpen, RestoreCyclesThroughThisComputersGroupsAndSavesEveryLineOfAnotherUsersGroup) {
  invoice(55, 12, {{"P1", 2, 40}}, 0, "R-9");
  db::exec({"UPDATE InvM SET AdvT = 1, FLRTyp = 1, Txt = 'Front desk' WHERE InvNo = 55"});
  const auto row = [](const QString& key, qint64 uid, const QString& compN, qint64 sno, qint64 invNo,
                      const QString& code, double net) {
    db::exec({"INSERT INTO AutoSaveInv (SNO, Code, Name, Batch, STP, Qty, Bon, Stax, Disc, Net, Cost, Profit, TP, UID, "
              "CompN, CID, SMID, SRID, Dat, InvNo, RNDT) VALUES (?, ?, 'x', 'B1', ?, 1, 0, 0, 0, ?, 5, 0, 6, ?, ?, 12, "
              "4, 0, ?, ?, ?)",
              {sno, code, net, net, uid, compN, kToday, invNo, key}});
  };
  // a new invoice of another user and an edit of 55 (under 55's key)
  const QString key55 = QString("K%1").arg(55, 19, 10, QChar('0'));
  row("A0000000000000000001", 5, "PC1", 1, 0, "P1", 30);
  row("A0000000000000000001", 5, "PC1", 2, 0, "P2", 20);
  row(key55, 3, "PC1", 1, 55, "P3", 45);
  open();
  const qint64 next = c("Text4")->text().toLongLong();
  ui::Script s;
  c<QPushButton>("Command11")->click();
  EXPECT_EQ(w->RNDT, "A0000000000000000001");
  EXPECT_FALSE(w->IsEditing);
  EXPECT_EQ(c("Text4")->text(), QString::number(next));
  EXPECT_EQ(grid()->textMatrix(1, 1), "P2");
  EXPECT_EQ(grid()->textMatrix(2, 0), "1");
  EXPECT_EQ(c<QLabel>("Label3")->text(), "50.00");
  EXPECT_EQ(c("Text2")->text(), "Rehman Medical");
  EXPECT_EQ(c<QLabel>("Label6")->text(), "N");
  // the rows are now this user's
  EXPECT_EQ(workRows("RNDT = 'A0000000000000000001' AND UID = 3"), 2);

  s.answer(ui::Yes);
  c<QPushButton>("Command11")->click();
  EXPECT_EQ(s.last()->text, "The current invoice is not saved. Do you want to load unsaved invoice?");
  EXPECT_EQ(s.last()->title, "Not Saved");
  EXPECT_EQ(w->RNDT, key55);
  EXPECT_TRUE(w->IsEditing);
  EXPECT_EQ(c("Text4")->text(), "55");
  EXPECT_EQ(c("Text9")->text(), "R-9");
  EXPECT_EQ(c("Text15")->text(), "Front desk");
  EXPECT_TRUE(c<QCheckBox>("Check3")->isChecked());
  EXPECT_EQ(c("Text5")->text(), "13-Dec-2026");

  s.answer(ui::Yes);
  c<QPushButton>("Command11")->click();
  EXPECT_EQ(w->RNDT, "A0000000000000000001");

  // saved, the other user's group stores both lines
  s.clear();
  press(c("txtCode"), Qt::Key_F5);
  const qint64 saved = qint64(ValNum(GetValue("InvM", "InvNo", {"RNDT = 'A0000000000000000001'"})));
  ASSERT_GT(saved, 0) << s.texts().join('|').toStdString();
  EXPECT_EQ(RecCount("Invoice", {"Invno = ?", {saved}}), 2);

  // the save took this computer's work rows; the edit again, saved, keeps 55's header
  row(key55, 3, "PC1", 1, 55, "P3", 45);
  c<QPushButton>("Command11")->click();
  ASSERT_EQ(w->RNDT, key55);
  press(c("txtCode"), Qt::Key_F5);
  EXPECT_EQ(ValText(GetValue("InvM", "RefNo", {"InvNo = 55"})), "R-9");
  EXPECT_EQ(ValText(GetValue("InvM", "Txt", {"InvNo = 55"})), "Front desk");
  EXPECT_EQ(ValNum(GetValue("InvM", "AdvT", {"InvNo = 55"})), 1);
  EXPECT_EQ(ValText(GetValue("Invoice", "Code", {"Invno = 55"})), "P3");
  EXPECT_EQ(RecCount("InvM", {}), 2);

  // nothing left anywhere; a group of another computer is not this one's
  s.clear();
  c<QPushButton>("Command11")->click();
  EXPECT_EQ(s.last()->text, "No unsaved invoice found.");
  EXPECT_EQ(s.last()->title, "Invoice");
  row("C0000000000000000003", 3, "PC2", 1, 0, "P1", 10);
  s.clear();
  c<QPushButton>("Command11")->click();
  EXPECT_EQ(s.last()->text, "Record does not exist");
  EXPECT_EQ(workRows("RNDT = 'C0000000000000000003' AND CompN = 'PC2'"), 1);
}

TEST_F(InvoiceOpen, PullsCardsAndOrdersByTheirWholeNumbers) {
  build::Supplier(2).name("Getz").address("Karachi").add();
  const auto card = [](qint64 crd, int lines) {
    db::exec({"INSERT INTO PurchM (CRD, RNDT, Dat, SID) VALUES (?, ?, ?, 2)", {crd, QString("C%1").arg(crd), kToday}});
    for (int i = 1; i <= lines; ++i)
      db::exec({"INSERT INTO Purchase (SNO, CRD, Code, Name, Batch, STP, TP, Qty, Bon, Stax, Disc, Net, Cost) "
                "VALUES (?, ?, ?, 'x', 'B1', 12, 8, ?, 0, 0, 2.5, ?, 7)",
                {i, crd, QString("P%1").arg(i > 3 ? 3 : i), i, 10.0 * i}});
  };
  card(1234567, 3);
  card(1234568, 4);
  const auto order = [](qint64 no, const QString& code) {
    db::exec({"INSERT INTO COM (InvNo, Dat, CID, SMID, SRID) VALUES (?, ?, 12, 0, 0)", {no, kToday}});
    db::exec({"INSERT INTO CustomerOrder (SNO, Invno, Code, Name, Batch, STP, Qty, Bon, Stax, Disc, Net, Cost, TP) "
              "VALUES (1, ?, ?, 'x', 'B1', 20, 3, 0, 0, 5, 57, 7, 8)",
              {no, code}});
  };
  order(1234, "P1");
  order(12345, "P2");
  open();
  ui::Script s;
  c<QPushButton>("Command8")->click();
  auto* list = c<QListWidget>("List2");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), "1234568    Getz    Karachi");
  EXPECT_FALSE(c<QFrame>("Frame8")->isHidden());
  list->item(0)->setSelected(true);
  list->item(1)->setSelected(true);
  c<QPushButton>("Command10")->click();
  EXPECT_TRUE(c<QFrame>("Frame8")->isHidden());
  EXPECT_EQ(list->count(), 0);
  // seven lines numbered 1 to 7, the first card's first line at the bottom
  EXPECT_EQ(workRows("RNDT = ? AND InvNo = 0 AND UID = 3", {w->RNDT}), 7);
  EXPECT_EQ(grid()->textMatrix(7, 0), "1");
  EXPECT_EQ(grid()->textMatrix(7, 9), "10.00");
  EXPECT_EQ(grid()->textMatrix(1, 0), "7");
  EXPECT_EQ(grid()->textMatrix(1, 9), "40.00");
  EXPECT_EQ(grid()->textMatrix(7, 8), "0");
  QSqlQuery first = db::exec({"SELECT Disc, Profit FROM AutoSaveInv WHERE RNDT = ? AND SNO = 4", {w->RNDT}});
  ASSERT_TRUE(first.next());
  EXPECT_DOUBLE_EQ(first.value(0).toDouble(), 2.5);     // the source's discount is kept
  EXPECT_DOUBLE_EQ(first.value(1).toDouble(), 10 - 7);  // Net - Qty x Cost
  EXPECT_EQ(c<QLabel>("Label3")->text(), "160.00");
  EXPECT_EQ(c<QLabel>("Label6")->text(), "N");
  EXPECT_FALSE(w->IsEditing);

  // OK with nothing chosen changes nothing
  c<QPushButton>("Command12")->click();
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), "1234      Rehman Medical    ");
  c<QPushButton>("Command10")->click();
  EXPECT_EQ(s.last()->text, "No Order is selected");
  EXPECT_EQ(s.last()->title, "Order No.");
  EXPECT_EQ(workRows("RNDT = ?", {w->RNDT}), 7);
  c<QPushButton>("Command8")->click();
  c<QPushButton>("Command10")->click();
  EXPECT_EQ(s.last()->text, "No Crad is selected");
  EXPECT_EQ(s.last()->title, "Card No.");
  EXPECT_EQ(grid()->textMatrix(1, 0), "7");

  // order 12345 is taken whole, not as order 1234
  c<QPushButton>("Command12")->click();
  list->item(1)->setSelected(true);
  c<QPushButton>("Command10")->click();
  EXPECT_EQ(workRows("RNDT = ?", {w->RNDT}), 1);
  EXPECT_EQ(grid()->textMatrix(1, 1), "P2");
  EXPECT_EQ(grid()->textMatrix(1, 9), "57.00");
}

TEST_F(InvoiceOpen, ReturnsListTheNewestTwoHundred) {
  for (int n = 1; n <= 205; ++n)
    db::exec({"INSERT INTO InvR (InvNo, Dat, CID, SMID, SRID) VALUES (?, ?, 12, 0, 0)", {n, kToday}});
  const QStringList entries = sales::PullEntries(sales::PullKind::Returns);
  ASSERT_EQ(entries.size(), 200);
  EXPECT_EQ(entries.first(), "205      Rehman Medical    16-Dec-2026");
  EXPECT_EQ(entries.last().left(2), "6 ");
  EXPECT_EQ(sales::EntryNumber("1234567      Rehman"), 1234567);
}

TEST_F(InvoiceOpen, ViewStepsToTheNeighbouringStoredInvoiceAndShowsItWhole) {
  // nothing saved yet: number 0, no lines, Up does nothing
  view();
  EXPECT_EQ(vc("Text4")->text(), "0");
  EXPECT_EQ(vc<FlexGrid>("DG1")->rows(), 1);
  EXPECT_FALSE(vc<QPushButton>("Command19")->isEnabled());
  press(vc("Text4"), Qt::Key_Up);
  EXPECT_EQ(vc("Text4")->text(), "0");

  db::exec({"UPDATE Customer SET Balance = 3000 WHERE CID = 12"});
  invoice(16, 12, {{"P1", 1, 12.5}, {"P2", 1, 7.25}, {"P3", 1, 0.75}});
  db::exec({"UPDATE InvM SET AdvTax = 0.41, FlrRatio = 0.5, InvTime = '10:00:00 AM' WHERE InvNo = 16"});
  invoice(18, 12, {{"P1", 1, 1234.56}, {"P2", 1, 12345670}});
  db::exec({"INSERT INTO TempInv (UID, InvNo) VALUES (3, 4)"});
  view();
  auto* g = vc<FlexGrid>("DG1");
  EXPECT_EQ(v->windowTitle(), "Invoice View");
  EXPECT_EQ(vc("Text4")->text(), "18");
  EXPECT_EQ(g->textMatrix(1, 5), "1234.56");
  EXPECT_EQ(g->textMatrix(1, 11), "1234.56");
  // every figure with its two decimals at any size
  EXPECT_EQ(g->textMatrix(2, 5), "12345670.00");
  EXPECT_EQ(g->textMatrix(2, 11), "12345670.00");
  EXPECT_EQ(RecCount("TempInv", {}), 0);

  ui::Script s;
  press(vc("Text4"), Qt::Key_Down);  // 17 is missing
  EXPECT_EQ(vc("Text4")->text(), "16");
  EXPECT_EQ(vc("Text2")->text(), "Rehman Medical");
  EXPECT_EQ(vc("Text8")->text(), "Akram");
  EXPECT_EQ(vc("Text3")->text(), "3000");
  EXPECT_EQ(vc("Text5")->text(), "13-Dec-2026   10:00:00 AM");
  EXPECT_EQ(vc<QLabel>("Label7")->text(), "Shop front");
  EXPECT_EQ(vc<QLabel>("Label4")->text(), "Total Items : 3");
  EXPECT_EQ(vc<QLabel>("Label3")->text(), "20.00");  // 20.5, the half to the even unit
  EXPECT_EQ(vc<QLabel>("Label8")->text(), "Adv Tax : (0.5 %)");
  EXPECT_EQ(vc<QLabel>("Label11")->text(), "20.41");
  EXPECT_EQ(g->textMatrix(3, 11), "0.75");
  EXPECT_TRUE(vc<QLabel>("Label5")->isHidden());  // no profit right
  press(vc("Text4"), Qt::Key_Up);
  EXPECT_EQ(vc("Text4")->text(), "18");
  EXPECT_EQ(g->rows(), 3);
  EXPECT_EQ(vc<QLabel>("Label4")->text(), "Total Items : 2");
  EXPECT_EQ(vc<QLabel>("Label11")->text(), "12346905.00");  // 12,346,904.56 in whole units
  press(vc("Text4"), Qt::Key_Up);  // the highest: stays
  EXPECT_EQ(vc("Text4")->text(), "18");
  vc("Text4")->setText("17");
  press(vc("Text4"), Qt::Key_Return);  // no such invoice: nothing changes
  EXPECT_EQ(g->textMatrix(1, 5), "1234.56");
  EXPECT_TRUE(s.texts().isEmpty()) << s.texts().join('|').toStdString();
  press(vc("Text4"), Qt::Key_Down);
  testsupport::grabToPng(v, "invoice_view");
}

// A line's profit is shown with the window's two decimals, however finely
// it was stored.
TEST_F(InvoiceOpen, ViewShowsEveryLinesProfitWithTwoDecimals) {
  invoice(16, 12, {{"P1", 1, 200}, {"P2", 1, 50}});
  // a profit worked out in single precision, and a whole one
  db::exec({"UPDATE Invoice SET Profit = ? WHERE Invno = 16 AND Code = 'P1'", {double(120.24f)}});
  db::exec({"UPDATE Invoice SET Profit = 7 WHERE Invno = 16 AND Code = 'P2'"});
  view();
  auto* g = vc<FlexGrid>("DG1");
  ASSERT_EQ(g->rows(), 3);
  EXPECT_EQ(vc<QLabel>("Label6")->text(), "Item             : 120.24");
  EXPECT_EQ(vc<QLabel>("Label5")->text(), "Inv                : 127.24");
  g->setCell(2, 1);
  EXPECT_EQ(vc<QLabel>("Label6")->text(), "Item             : 7.00");
}

TEST_F(InvoiceOpen, ViewPrintsEditsAndExportsTheShownInvoice) {
  registerSalesWindows();
  recordPrints();
  db::exec({"UPDATE Customer SET Balance = 0 WHERE CID = 12"});
  invoice(16, 12, {{"P1", 2, 30}});
  if (RecCount("Customer", {"CID = 0"}) == 0) build::Customer(0).type(0).add();
  db::exec({"UPDATE Customer SET Typ = 0, Balance = 0 WHERE CID = 0"});
  invoice(18, 0, {{"P2", 1, 50}});
  view();
  ui::Script s;
  // a counter sale prints without a balance walk
  press(vc("Text4"), Qt::Key_F4);
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].docType, "INV");
  EXPECT_EQ(prints[0].number, 18);
  EXPECT_TRUE(prints[0].stored);
  EXPECT_EQ(prints[0].balance, 2);
  EXPECT_EQ(prints[0].mode, 0);
  EXPECT_FALSE(prints[0].flag);
  EXPECT_EQ(ValNum(GetValue("Customer", "Balance", {"CID = 0"})), 0);
  press(vc("Text4"), Qt::Key_Down);
  vc<QPushButton>("Command3")->click();
  EXPECT_EQ(ValNum(GetValue("Customer", "Balance", {"CID = 12"})), 30);
  ASSERT_EQ(prints.size(), 2u);

  // the export leaves the profit out without its right
  QStringList files;
  ui::setFileOpener([&](const QString& path) {
    files << path;
    return true;
  });
  const auto headings = [&] {
    const testsupport::Sheet sheet = testsupport::readFirstSheet(files.last());
    QStringList row;
    for (char col = 'A'; col <= 'M'; ++col) row << sheet.at(QString(col) + "1").value;
    return row;
  };
  vc<QPushButton>("Command19")->click();
  ASSERT_EQ(files.size(), 1) << s.texts().join('|').toStdString();
  EXPECT_TRUE(headings().contains("Net"));
  EXPECT_FALSE(headings().contains("Profit"));
  SetRight(SectProfitCost.SV, true);
  vc<QPushButton>("Command19")->click();
  ui::setFileOpener({});
  ASSERT_EQ(files.size(), 2);
  EXPECT_TRUE(headings().contains("Profit"));

  // F9: the sale window on the number, as an edit
  press(vc("Text4"), Qt::Key_F9);
  w = frmInv::current();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->findChild<QLineEdit*>("Text4")->text(), "16");
  EXPECT_TRUE(w->IsEditing);
  EXPECT_EQ(workRows("InvNo = 16"), 1);

  // without the rights F4 and F9 do nothing
  SetRight(SectInvoice.Rpt, false);
  SetRight(SectInvoice.Edt, false);
  view();
  EXPECT_FALSE(vc<QPushButton>("Command2")->isEnabled());  // Continuous Invoices
  press(vc("Text4"), Qt::Key_F4);
  EXPECT_EQ(prints.size(), 2u);
  EXPECT_FALSE(vc<QPushButton>("Command4")->isEnabled());
}

TEST_F(InvoiceOpen, ReprintRunPrintsTheRangeDirectlyAndPutsTheOptionBack) {
  db::exec({"INSERT INTO Area (AID, RID, Name) VALUES (123, 0, 'Saddar'), (1234, 0, 'Gulberg')"});
  build::Customer(13).name("Zafar").area(123).add();
  db::exec({"UPDATE Customer SET AID = 1234 WHERE CID = 12"});
  // on a day without invoices both boxes show the next number
  EXPECT_EQ(sales::TodaysInvoices().from, 1);
  invoice(10, 12, {{"P1", 1, 10}});
  invoice(11, 13, {{"P1", 1, 10}});
  invoice(12, 12, {{"P1", 1, 10}});
  invoice(13, 13, {{"P1", 1, 10}});
  db::exec({"UPDATE InvM SET Dat = ? WHERE InvNo IN (11, 12)", {kToday}});
  Opt().setPrintDirect(false);
  recordPrints(-1);
  frmContInv d;
  d.show();
  auto* from = d.findChild<QLineEdit*>("Text1");
  auto* to = d.findChild<QLineEdit*>("Text2");
  auto* area = d.findChild<QComboBox*>("Combo1");
  EXPECT_EQ(d.windowTitle(), "Continuous Invoice Printing");
  EXPECT_EQ(from->text(), "11");
  EXPECT_EQ(to->text(), "12");
  EXPECT_EQ(area->currentIndex(), 0);
  EXPECT_EQ(area->currentText().trimmed(), "");

  ui::Script s;
  from->setText("5");
  to->setText("3");
  d.StartPrinting();
  EXPECT_EQ(s.last()->text, "Please correct the order.");
  EXPECT_EQ(s.last()->title, "Order");
  EXPECT_TRUE(prints.empty());

  // area 1234 (not area 123): its customers' invoices, the window stays open
  from->setText("10");
  to->setText("13");
  area->setCurrentIndex(area->findText("1234      Gulberg"));
  ASSERT_TRUE(area->currentText().startsWith("1234 "));
  s.answer(ui::No);
  d.StartPrinting();
  EXPECT_TRUE(prints.empty());
  d.StartPrinting();
  EXPECT_EQ(printedNumbers(), (std::vector<qint64>{10, 12}));
  EXPECT_TRUE(d.isVisible());

  // every number of the range, direct, the option back off afterwards
  prints.clear();
  directs.clear();
  area->setCurrentIndex(0);
  to->setText("12");
  d.StartPrinting();
  EXPECT_EQ(printedNumbers(), (std::vector<qint64>{10, 11, 12}));
  EXPECT_EQ(directs, (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(Opt().PrintDirect());
  EXPECT_FALSE(d.isVisible());

  // a failing print ends the run, shows its error and still puts it back
  prints.clear();
  recordPrints(11);
  s.clear();
  frmContInv again;
  again.findChild<QLineEdit*>("Text1")->setText("10");
  again.findChild<QLineEdit*>("Text2")->setText("12");
  again.StartPrinting();
  EXPECT_EQ(printedNumbers(), (std::vector<qint64>{10, 11}));
  ASSERT_TRUE(s.last());
  EXPECT_EQ(s.last()->text, "Printer out of paper");
  EXPECT_EQ(s.last()->title, "Error");
  EXPECT_FALSE(Opt().PrintDirect());
  // ticked before, it stays ticked
  Opt().setPrintDirect(true);
  sales::InvoiceNumbers ten(10, 10);
  sales::PrintRun(ten);
  EXPECT_TRUE(Opt().PrintDirect());
}

namespace {

// A run over a range far past the stored invoices walks the invoices that
// exist, a page at a time: it neither builds the range in memory nor asks
// for every number, and numbers without an invoice are passed over.
TEST_F(InvoiceOpen, ReprintRunWalksOnlyTheStoredInvoicesOfAHugeRange) {
  db::exec({"INSERT INTO Area (AID, RID, Name) VALUES (7, 0, 'Saddar')"});
  build::Customer(13).name("Zafar").area(7).add();
  // 250 invoices, every fourth number, more than one page of the walk;
  // the customer of every tenth one is in the area
  std::vector<qint64> all, ofArea;
  for (qint64 n = 4; n <= 1000; n += 4) {
    const qint64 cid = n % 40 == 0 ? 13 : 12;
    invoice(n, cid, {});
    all.push_back(n);
    if (cid == 13) ofArea.push_back(n);
  }
  recordPrints(-1);
  struct Case {
    const char* what;
    qint64 from, to;
    std::optional<qint64> area;
    std::vector<qint64> printed;
  };
  const std::vector<qint64> middle(all.begin() + 1, all.begin() + 3);  // 8 and 12 of 6..14
  const Case cases[] = {
      {"every number up to ten digits", 1, 9999999999LL, std::nullopt, all},
      {"the area's, up to ten digits", 1, 9999999999LL, 7, ofArea},
      {"a range inside the stored ones", 6, 14, std::nullopt, middle},
      {"a range past the last invoice", 1001, 9999999999LL, std::nullopt, {}},
      {"a range of one stored number", 1000, 1000, std::nullopt, {1000}},
  };
  for (const Case& c : cases) {
    prints.clear();
    const qint64 before = db::statementCounts().executed;
    sales::InvoiceNumbers numbers(c.from, c.to, c.area);
    EXPECT_EQ(sales::PrintRun(numbers), c.printed.size()) << c.what;
    EXPECT_EQ(printedNumbers(), c.printed) << c.what;
    // one page of 200 numbers per read: the statements follow the invoices
    // printed, not the width of the range
    EXPECT_LE(db::statementCounts().executed - before, 4) << c.what;
  }

  // through the window: From 1 To 9999999999 prints the stored invoices
  prints.clear();
  frmContInv d;
  d.show();
  d.findChild<QLineEdit*>("Text1")->setText("1");
  d.findChild<QLineEdit*>("Text2")->setText("9999999999");
  ui::Script s;
  d.StartPrinting();
  EXPECT_EQ(printedNumbers(), all);
  ASSERT_EQ(s.shown().size(), 1u) << s.texts().join('|').toStdString();
  EXPECT_EQ(s.last()->text, "Do you want to print these invoices?");
}

// The sale invoice's own print entry on a printer port that cannot be
// opened: the first invoice fails, one box says why, and the run ends there.
TEST_F(InvoiceOpen, ReprintRunEndsAtTheFirstFailedPrint) {
  for (qint64 n : {10, 11, 12}) invoice(n, 12, {{"P1", 1, 10}});
  int calls = 0;
  documents::RegisterPrintEntry("PrintInvoice", [&calls](const documents::PrintCall& call) {
    ++calls;
    return PrintInvoice(call);
  });
  Opt().setPrinterKind(PrinterKind::DotMatrix);
  Opt().setDotMatrixPort(DotMatrixPort::LPT1);
  rawport::setPortPath("LPT1", paths::sysFile("no-such-folder/lpt1.prn"));
  struct Case {
    int style;
    const char* title;  // style 1 shows its own error, the others the run
  };
  for (const Case& c : {Case{1, "Printing Error"}, Case{2, "Error"}, Case{4, "Error"}}) {
    Opt().setInvoiceStyle(c.style);
    calls = 0;
    frmContInv d;
    d.show();
    d.findChild<QLineEdit*>("Text1")->setText("10");
    d.findChild<QLineEdit*>("Text2")->setText("12");
    ui::Script s;
    d.StartPrinting();
    EXPECT_EQ(calls, 1) << "style " << c.style;
    int failures = 0;
    for (const auto& shown : s.shown())
      if (shown.icon() == unsigned(ui::Critical)) ++failures;
    EXPECT_EQ(failures, 1) << "style " << c.style << ": " << s.texts().join('|').toStdString();
    ASSERT_TRUE(s.last()) << "style " << c.style;
    EXPECT_EQ(s.last()->title, c.title) << "style " << c.style;
    EXPECT_TRUE(s.last()->text.contains("cannot be opened")) << s.last()->text.toStdString();
  }
}

}  // namespace
