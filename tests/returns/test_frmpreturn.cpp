/*
 * Drives the purchase return window through its boxes, buttons and keys, then checks the database
 * rows, the grid and the report pages that follow. PRet seeds suppliers, items and tax rates and
 * types single lines; PRetSave builds on it with a complete return and its saving. A typed line
 * waits in TempPR under user 3 and the computer name, and a save turns the waiting lines into a
 * PRetM header, PReturn lines, a SuppAcc ledger row and lower stock. The user and the computer
 * name live in App(), so a test that changes them changes which work rows it deals with. An answer
 * has to be given to the ui::Script before the key press that raises the question.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Ledger.h"
#include "core/Options.h"
#include "core/Startup.h"
#include "core/WindowRegistry.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "returns/frmPReturn.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

using testsupport::press;

namespace {

// Sends the press alone, without a release. sendEvent delivers it before returning, so the event
// can live on the stack and the caller can check the result on its next line.
void pressCtrl(QWidget* w, int key) {
  QKeyEvent e(QEvent::KeyPress, key, Qt::ControlModifier);
  QApplication::sendEvent(w, &e);
}

// Finds the previews among the application's top-level windows, so a test needs no pointer from
// the window that opened them. The order is whatever Qt gives; the tests therefore expect a size
// of 1 before they take the first.
QList<report::Preview*> previews() {
  QList<report::Preview*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<report::Preview*>(w)) out << p;
  return out;
}

// previews() returns a list of its own, so deleting a window here does not disturb the loop, as it
// could if the loop ran over Qt's live set of windows.
void closePreviews() {
  for (report::Preview* p : previews()) delete p;
}

class PRet : public DbTest {
 protected:
  // The order matters: the tax rates are stored before the options are loaded, and the user and
  // computer name are set last. Item A1 carries the figures most expected amounts rest on: TP 100,
  // discount 10, sales tax 5, and 20 in stock at cost 80. B2 and C3 are given neither discount nor
  // tax, so their net is simply quantity times TP.
  void SetUp() override {
    DbTest::SetUp();
    for (Right r : {SectPurchStock.SV, SectPurchStock.Rpt, SectOtherAccounts.Rpt}) SetRight(r, true);
    build::User(1, "admin");
    build::User(3, "asad");
    InfoSet(InfoCell::FilerTaxRate, "0.5");
    InfoSet(InfoCell::NonFilerTaxRate, "1");
    startup::LoadMachineFiles();
    {
      // The script lives only for this block, so whatever loading the options shows is not mixed
      // with the messages a test reads from its own script.
      ui::Script quiet;
      LoadOptionsHidden();
    }
    // after the machine files, which name this computer
    App().CurUID = 3;
    App().LocalPCName = "PC1";
    db::exec({"INSERT INTO ReturnType (TypID, TypeName) VALUES (3, 'Expired')"});
    build::Supplier(5).name("Getz Pharma").address("Karachi").add();
    build::Supplier(6).name("Searle").address("Lahore").add();
    build::Item("A1").name("Amoxil").tp(100).cost(80).stp(120).disc(10).stax(5).batch("B1").opening(20)
        .openingBonus(0).add();
    build::Batch("A1", "B1").opening(20).openingBonus(0).add();
    build::Item("B2").name("Brufen").tp(50).cost(40).stp(60).opening(30).openingBonus(0).add();
    build::Item("C3").name("Calpol").tp(30).cost(25).stp(36).opening(30).openingBonus(0).add();
  }
  // The previews go before the base class tears down, so no report window outlives the database of
  // its test.
  void TearDown() override {
    closePreviews();
    DbTest::TearDown();
  }
  static QLineEdit* box(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(name); }
  // Enter in Text1 is part of choosing the supplier; setting the text alone only changes the box,
  // which the refusal test relies on when it saves with a bad code.
  static void typeSupplier(frmPReturn& w, qint64 sid) {
    box(w, "Text1")->setText(QString::number(sid));
    press(box(w, "Text1"), Qt::Key_Return);
  }
  // A line as a user types it: the code and Enter, then the boxes and Enter
  // in the sale price.
  static void typeLine(frmPReturn& w, const QString& code, int qty, int bon, double stp) {
    // Enter in the code box has to come first, because it brings in the item; the quantity, bonus
    // and sale price typed after it then replace whatever it put there. TP, discount and tax are
    // left as the item gives them. A refused line leaves its values in the boxes, so a test can
    // correct one box and press Enter again.
    box(w, "txtCode")->setText(code);
    press(box(w, "txtCode"), Qt::Key_Return);
    box(w, "txtQty")->setText(QString::number(qty));
    box(w, "txtBonus")->setText(QString::number(bon));
    box(w, "txtSTP")->setText(QString::number(stp));
    press(box(w, "txtSTP"), Qt::Key_Return);
  }
  // Reads the waiting lines of user 3 on one computer as "sno:code:value", in serial order. The
  // column name becomes part of the SQL text, so pass only a fixed column name or expression; the
  // computer name is bound as a parameter.
  static QStringList work(const char* column, const QString& compN = "PC1") {
    QStringList out;
    QSqlQuery q = db::exec(db::Query::trusted(
        QString("SELECT sno, code, %1 FROM TempPR WHERE UID = 3 AND compN = ? ORDER BY sno").arg(column), {compN}));
    while (q.next())
      out << QString("%1:%2:%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return out;
  }
  // Row 0 holds the headings, so the search runs along it and the values start at row 1. Rows with
  // an empty first cell are skipped, which keeps blank filler rows out of the result. A caption
  // that is not found leaves c equal to cols(), one past the last column.
  static QStringList column(FlexGrid* g, const QString& caption) {
    int c = 0;
    while (c < g->cols() && g->textMatrix(0, c) != caption) ++c;
    QStringList out;
    for (int r = 1; r < g->rows(); ++r)
      if (!g->textMatrix(r, 0).isEmpty()) out << g->textMatrix(r, c);
    return out;
  }
  static double itemQty(const char* code) { return ValNum(GetValue("Stock", "Qty", db::Query("Code = ?", {code}))); }
  static double itemBonus(const char* code) {
    return ValNum(GetValue("Stock", "Bonus", db::Query("Code = ?", {code})));
  }
};

// Follows one line from its price check to its deletion. The limit for the sale price is the
// 78.333 read back below, which equals (20 x 80 + 10 x 75) / 30, where 75 is the discounted 900
// spread over 10 + 2 pieces. So 78 is refused and 79 goes through.
TEST_F(PRet, LineEntryWeighsTheCostWithTheStockAndRefusesAReturnOfBonusAlone) {
  frmPReturn w;
  ui::Script s;
  EXPECT_EQ(w.windowTitle(), "Purchase Return");
  EXPECT_EQ(w.findChild<QPushButton*>("Command9"), nullptr);  // no orders to load
  EXPECT_TRUE(box(w, "txtStax")->isReadOnly());
  EXPECT_EQ(w.findChild<QRadioButton*>("Option2")->isChecked(), true);  // "On Debit"
  EXPECT_TRUE(w.findChild<QRadioButton*>("Option4")->isChecked());      // "Non Filer"
  EXPECT_EQ(w.findChild<QComboBox*>("Combo1")->currentText(), "0      General");
  EXPECT_EQ(w.grid()->cols(), 16);

  // TP 100, Disc 10 (the item's), Qty 10, Bonus 2, S.Tax 5; 20 in stock at 80
  typeLine(w, "A1", 10, 2, 78);
  EXPECT_EQ(s.last()->text, "Sale TP should not be less than Cost Price");
  EXPECT_EQ(s.last()->title, ui::appTitle());
  EXPECT_EQ(RecCount("TempPR"), 0);
  // Only the price is retyped, as the refused line is still in the boxes. The net is 1000 less 10
  // % plus 5 % of 1000, so 1000 - 100 + 50 = 950; taxing the two bonus pieces as well would give
  // 960.
  box(w, "txtSTP")->setText("79");
  press(box(w, "txtSTP"), Qt::Key_Return);
  EXPECT_EQ(column(w.grid(), "Net Amount"), QStringList{"950.00"});  // no tax on the bonus
  EXPECT_EQ(column(w.grid(), "Batch"), QStringList{"B1"});
  // The work row keeps the stock position at the time of entry, 20 pieces at 80, beside the
  // weighed cost. CRD is 1, the first number, since no return has been saved yet.
  QSqlQuery q = db::exec({"SELECT Cost, PCost, PQty, Net, CRD FROM TempPR WHERE UID = 3"});
  ASSERT_TRUE(q.next());
  EXPECT_NEAR(q.value(0).toDouble(), 78.333, 5e-4);
  EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 80);
  EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 20);
  EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 950);
  EXPECT_EQ(q.value(4).toLongLong(), 1);

  // quantity 0: refused on Enter in its box and at the end, bonus or not
  box(w, "txtCode")->setText("B2");
  press(box(w, "txtCode"), Qt::Key_Return);
  box(w, "txtQty")->setText("0");
  press(box(w, "txtQty"), Qt::Key_Return);
  EXPECT_EQ(s.last()->text, "Enter Quantity Please");
  EXPECT_EQ(s.last()->title, "Quantity");
  // Counting the messages around the entry shows that the refusal comes exactly once. Comparing
  // the text alone could not tell a new message from the one before it, as both read the same.
  const int shown = int(s.shown().size());
  typeLine(w, "B2", 0, 5, 70);
  ASSERT_EQ(int(s.shown().size()), shown + 1);
  EXPECT_EQ(s.last()->text, "Enter Quantity Please");
  EXPECT_EQ(RecCount("TempPR"), 1);

  // Ctrl+F opens a line for change, F3 does nothing here; Ctrl+Del deletes
  typeLine(w, "B2", 3, 0, 60);
  typeLine(w, "C3", 2, 0, 36);
  box(w, "txtCode")->setText("A1");
  press(box(w, "txtCode"), Qt::Key_F3);
  EXPECT_FALSE(w.LineEditMode);
  pressCtrl(box(w, "txtCode"), Qt::Key_F);
  ASSERT_TRUE(w.LineEditMode);
  EXPECT_EQ(box(w, "txtQty")->text(), "10");
  // Enter in the price box writes the changed line back under its old serial: A1 stays 1 with
  // quantity 8 and no fourth row appears.
  box(w, "txtQty")->setText("8");
  press(box(w, "txtSTP"), Qt::Key_Return);
  EXPECT_EQ(work("Qty"), (QStringList{"1:A1:8", "2:B2:3", "3:C3:2"}));
  box(w, "txtCode")->setText("B2");
  press(box(w, "txtCode"), Qt::Key_F9);
  EXPECT_EQ(RecCount("TempPR"), 3);
  // The answer is given first because the delete key asks at once, inside the press. The F9 above
  // needed none, and the three rows were still there after it.
  s.answer(ui::Yes);
  pressCtrl(box(w, "txtCode"), Qt::Key_Delete);
  EXPECT_EQ(s.last()->text, "Do you want to delete this item from the invoice?");
  // The grid lists the newest line first, while the work table is read by serial. With B2 gone, C3
  // moves from 3 to 2 in both, and the next line to be typed gets 3.
  EXPECT_EQ(column(w.grid(), "Code"), (QStringList{"C3", "A1"}));
  EXPECT_EQ(column(w.grid(), "S.No"), (QStringList{"2", "1"}));
  EXPECT_EQ(work("Qty"), (QStringList{"1:A1:8", "2:C3:2"}));  // renumbered as shown
  EXPECT_EQ(box(w, "txtSno")->text(), "3");
}

// Closing a window does not delete its work rows, so a second window of the same user and computer
// can bring them back. The total of 340 is A1 at 2 x 100 less 10 % plus 5 %, which is 190, and B2
// at 3 x 50.
TEST_F(PRet, ClearDropsTheUnsavedLinesAndRestoreKeepsTheShownNumber) {
  {
    frmPReturn w;
    ui::Script s;
    typeSupplier(w, 5);
    typeLine(w, "A1", 2, 0, 120);
    typeLine(w, "B2", 3, 0, 60);
  }  // closed: the lines wait for Restore
  frmPReturn w;
  ui::Script s;
  EXPECT_EQ(box(w, "Text4")->text(), "1");
  w.findChild<QPushButton*>("Command8")->click();
  EXPECT_EQ(column(w.grid(), "Code"), (QStringList{"B2", "A1"}));
  EXPECT_EQ(column(w.grid(), "CRD"), (QStringList{"1", "1"}));
  EXPECT_EQ(box(w, "Text1")->text(), "5");
  EXPECT_EQ(box(w, "Text2")->text(), "Getz Pharma");
  EXPECT_EQ(box(w, "Text4")->text(), "1");
  EXPECT_EQ(w.findChild<QLabel*>("Label6")->text(), "N");
  EXPECT_EQ(w.findChild<QLabel*>("Label3")->text(), "340.00");

  // the Edit button keeps the lines, Clear and F12 in the code box drop them
  w.findChild<QPushButton*>("Command4")->click();
  EXPECT_EQ(RecCount("TempPR"), 2);
  // The Edit button left both rows in the table, so Restore can load them again and Clear then has
  // lines to drop. F12 is tried on a fresh line for the same reason: an empty table would prove
  // nothing.
  w.findChild<QPushButton*>("Command8")->click();
  w.findChild<QPushButton*>("Command5")->click();
  EXPECT_EQ(RecCount("TempPR"), 0);
  EXPECT_TRUE(column(w.grid(), "Code").isEmpty());
  typeLine(w, "C3", 1, 0, 36);
  press(box(w, "txtCode"), Qt::Key_F12);
  EXPECT_EQ(RecCount("TempPR"), 0);
  // With no work rows left, Restore has nothing to load and says so instead of showing an empty
  // return.
  w.findChild<QPushButton*>("Command8")->click();
  EXPECT_EQ(s.last()->text, "Record does not exist");
  EXPECT_EQ(s.last()->title, "Record?");
}

// Adds the steps up to a stored return. The static helpers take the window as a parameter, so that
// one test can work with two windows or with several in turn.
class PRetSave : public PRet {
 protected:
  // The acceptance return: one line of A1, Qty 10, Bonus 2, STP 79.
  static void typeReturn(frmPReturn& w, bool onCash, bool tax) {
    typeSupplier(w, 5);
    if (onCash) w.findChild<QRadioButton*>("Option1")->click();
    // click() toggles the box, so it is clicked only when its state differs from the one wanted;
    // an unconditional click would turn the tax off in a window that opens with it on.
    if (tax != w.findChild<QCheckBox*>("Check3")->isChecked()) w.findChild<QCheckBox*>("Check3")->click();
    typeLine(w, "A1", 10, 2, 79);
  }
  // Answers the question, saves with F5 and returns the number shown afterwards, which can differ
  // from the one shown before. The check does not stop the test on failure, because a fatal
  // assertion cannot be used in a function that returns a value; it adds the messages shown to the
  // failure text instead.
  static qint64 save(frmPReturn& w, ui::Script& s) {
    s.answer(ui::Yes);
    press(box(w, "txtCode"), Qt::Key_F5);
    EXPECT_TRUE(w.SavedState) << s.texts().join('|').toStdString();
    return box(w, "Text4")->text().toLongLong();
  }
  static double balance(qint64 sid) { return ValNum(GetValue("Supplier", "Balance", db::Query("SID = ?", {sid}))); }
};

// On debit the bill goes into Ret and lowers the balance by its full amount. On cash the same 950
// goes into Credit, Ret stays 0 and the balance does not move. With the tax ticked, 8.50 is added
// to the 950, so ledger and balance both use 958.50.
TEST_F(PRetSave, OnDebitLowersTheBalanceOnCashPaysItBackAndTheTaxJoinsTheBill) {
  struct Case {
    bool onCash, tax;
    double advTax, billTot, credit, ret, balanceMove;
  } cases[] = {
      {false, false, 0, 950, 0, 950, -950},
      {true, false, 0, 950, 950, 0, 0},
      {false, true, 8.50, 958.50, 0, 958.50, -958.50},  // 1 % of 79 x 10 + 5 x 12
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("cash %1 tax %2").arg(c.onCash).arg(c.tax).toStdString());
    // The three cases run against one database, so stock and balance are read anew before each
    // window. A1 goes 20, 10, 0, -10 over the loop, and fixed expected figures would hold for the
    // first case alone.
    const double qty = itemQty("A1"), bonus = itemBonus("A1"), before = balance(5);
    frmPReturn w;
    ui::Script s;
    typeReturn(w, c.onCash, c.tax);
    ASSERT_EQ(box(w, "Text19")->text(), QString::number(c.billTot, 'f', 2));
    const qint64 crd = save(w, s);
    // The question is still the last message, which shows that the save raised no error or notice
    // after it.
    EXPECT_EQ(s.last()->text, "Do you want to save these records?");  // and no message after
    EXPECT_EQ(s.last()->title, "Accounts");

    // The rate in FlrRatio is the 1 set as NonFilerTaxRate in SetUp, and it is stored only when
    // the tax is ticked; otherwise rate and amount are both 0.
    QSqlQuery m = db::exec({"SELECT SID, RefNo, TypID, AdvT, FLRTyp, FlrRatio, AdvTax FROM PRetM WHERE CRD = ?", {crd}});
    ASSERT_TRUE(m.next());
    EXPECT_EQ(m.value(0).toLongLong(), 5);
    EXPECT_EQ(m.value(1).toString(), "0");
    EXPECT_EQ(m.value(2).toLongLong(), 0);
    EXPECT_EQ(m.value(3).toLongLong(), c.tax ? 1 : 0);
    EXPECT_EQ(m.value(4).toLongLong(), 0);  // "Non Filer"
    EXPECT_DOUBLE_EQ(m.value(5).toDouble(), c.tax ? 1 : 0);
    EXPECT_DOUBLE_EQ(m.value(6).toDouble(), c.advTax);
    QSqlQuery l = db::exec({"SELECT SNO, Code, Batch, Cost, Net, Qty, Bon, PQty FROM PReturn WHERE CRD = ?", {crd}});
    ASSERT_TRUE(l.next());
    EXPECT_EQ(l.value(0).toLongLong(), 1);
    EXPECT_EQ(l.value(2).toString(), "B1");
    // The stored line costs 90, which is TP 100 less the 10 % discount. That is not the weighed
    // 78.333 that the work row holds for this same line with 20 in stock.
    EXPECT_DOUBLE_EQ(l.value(3).toDouble(), 90);
    EXPECT_DOUBLE_EQ(l.value(4).toDouble(), 950);
    EXPECT_EQ(l.value(5).toLongLong(), 10);
    EXPECT_EQ(l.value(6).toLongLong(), 2);
    EXPECT_FALSE(l.next());
    // Loc = 2 is needed beside RefNo, because the ledger also holds other kinds of document, whose
    // numbers may be the same.
    QSqlQuery a = db::exec(
        {"SELECT BillTot, Credit, Ret, Debit, Details, Loc, Entry, SNO FROM SuppAcc WHERE RefNo = ? AND Loc = 2", {crd}});
    ASSERT_TRUE(a.next());
    EXPECT_DOUBLE_EQ(a.value(0).toDouble(), c.billTot);
    EXPECT_DOUBLE_EQ(a.value(1).toDouble(), c.credit);
    EXPECT_DOUBLE_EQ(a.value(2).toDouble(), c.ret);
    EXPECT_DOUBLE_EQ(a.value(3).toDouble(), 0);
    EXPECT_EQ(a.value(4).toString(), QString::number(crd) + ": Stock PReturn from Getz Pharma");
    EXPECT_GT(a.value(6).toLongLong(), 0);
    EXPECT_GT(a.value(7).toLongLong(), 0);
    EXPECT_DOUBLE_EQ(balance(5), before + c.balanceMove);
    EXPECT_DOUBLE_EQ(itemQty("A1"), qty - 10);
    EXPECT_DOUBLE_EQ(itemBonus("A1"), bonus - 2);
    // A save empties the work table and disables Command2, yet the grid keeps its lines. From here
    // on the screen shows a stored return and no longer mirrors TempPR.
    EXPECT_EQ(RecCount("TempPR"), 0);
    EXPECT_FALSE(w.findChild<QPushButton*>("Command2")->isEnabled());
    EXPECT_EQ(w.findChild<QLabel*>("Label1(1)")->text(), "New Balance");
    EXPECT_EQ(box(w, "Text3")->text(), QString::number(balance(5), 'g', 15));
    EXPECT_EQ(column(w.grid(), "Code"), QStringList{"A1"});  // the lines stay on screen
  }
  // Three returns of 10 + 2 leave the batch at 20 - 30 = -10 and 0 - 6 = -6, so batch stock may go
  // below zero just as item stock does.
  EXPECT_DOUBLE_EQ(ValNum(GetValue("BatchExpiry", "Qty", {"Code = 'A1' AND Batch = 'B1'"})), -10);
  EXPECT_DOUBLE_EQ(ValNum(GetValue("BatchExpiry", "Bon", {"Code = 'A1' AND Batch = 'B1'"})), -6);
}

TEST_F(PRetSave, BadSuppliersAreRefusedAndNoWritesNothing) {
  frmPReturn w;
  ui::Script s;
  typeLine(w, "A1", 10, 2, 79);
  QLineEdit* t1 = box(w, "Text1");
  // The code is set without Enter, so these refusals come from the save itself and not from the
  // supplier box. The leading space in the second message is part of the expected text.
  for (auto [typed, text] : {std::pair{"", "Enter Supplier Code Please"},
                             std::pair{"99", " Supplier with code 99 does not exist."}}) {
    t1->setText(typed);
    press(box(w, "txtCode"), Qt::Key_F5);
    EXPECT_EQ(s.last()->text, text);
    EXPECT_EQ(s.last()->title, "Supplier");
  }
  t1->setText("5");
  s.answer(ui::No);
  press(box(w, "txtCode"), Qt::Key_F4);  // F4 saves, it does not print
  EXPECT_EQ(s.last()->text, "Do you want to save these records?");
  EXPECT_EQ(RecCount("PRetM"), 0);
  EXPECT_EQ(RecCount("TempPR"), 1);
  EXPECT_TRUE(previews().isEmpty());
  // the function keys act in the code box alone
  press(t1, Qt::Key_F5);
  press(box(w, "Text4"), Qt::Key_F5);
  EXPECT_EQ(s.last()->text, "Do you want to save these records?");
  EXPECT_EQ(RecCount("PRetM"), 0);
}

// The number in the box is only a forecast. Both windows show 1, but the number is settled at the
// save, so the second return becomes 2 and does not overwrite the first. The computer name is
// switched before each window is used, which keeps the two sets of work rows apart in the one
// process.
TEST_F(PRetSave, TwoWindowsShowingOneNumberSaveTwoReturns) {
  frmPReturn a, b;
  ui::Script s;
  EXPECT_EQ(box(a, "Text4")->text(), box(b, "Text4")->text());
  typeReturn(a, false, false);
  App().LocalPCName = "PC2";
  typeSupplier(b, 6);
  typeLine(b, "B2", 3, 0, 60);
  App().LocalPCName = "PC1";
  EXPECT_EQ(save(a, s), 1);
  App().LocalPCName = "PC2";
  EXPECT_EQ(save(b, s), 2);
  EXPECT_EQ(RecCount("PReturn", db::Query("CRD = 1 AND Code = 'A1'")), 1);
  EXPECT_EQ(RecCount("PReturn", db::Query("CRD = 2 AND Code = 'B2'")), 1);
  EXPECT_EQ(RecCount("SuppAcc", db::Query("RefNo = 1 AND Loc = 2 AND SID = 5")), 1);
  EXPECT_EQ(RecCount("SuppAcc", db::Query("RefNo = 2 AND Loc = 2 AND SID = 6")), 1);
  EXPECT_DOUBLE_EQ(balance(5), -950);
  EXPECT_DOUBLE_EQ(balance(6), -150);
}

// Loads a stored return, changes its supplier and lines, and checks what has to survive: its
// number, RNDT, date, posting entry and ledger serial. The first save lowers supplier 5 by 950 +
// 150 = 1100, and the edit has to give all of that back before it charges supplier 6.
TEST_F(PRetSave, AnEditKeepsItsNumbersAndMovesTheReturnToAnotherSupplier) {
  // supplier 5 has an earlier row, so the return's serial is 2
  build::Document(documents::Kind::Purchase).party(5).line("C3", "0", 1).amount(500).post();
  const double owed = SuppBalance(5);
  qint64 crd = 0;
  {
    frmPReturn w;
    ui::Script s;
    typeReturn(w, false, false);
    typeLine(w, "B2", 3, 0, 60);
    w.findChild<QComboBox*>("Combo1")->setCurrentIndex(1);
    box(w, "Text7")->setText("INV-77");
    crd = save(w, s);
  }
  // The date is set to one that a new return would not get here, so the later checks can tell a
  // kept date from one filled in by the save.
  db::exec({"UPDATE PRetM SET Dat = ? WHERE CRD = ?", {QDate(2026, 11, 30), crd}});
  QSqlQuery k = db::exec({"SELECT Entry, SNO, RNDT FROM SuppAcc WHERE RefNo = ? AND Loc = 2", {crd}});
  ASSERT_TRUE(k.next());
  const qint64 entry = k.value(0).toLongLong(), sno = k.value(1).toLongLong();
  const QString rndt = k.value(2).toString();
  EXPECT_EQ(sno, 2);
  EXPECT_DOUBLE_EQ(balance(5), owed - 1100);

  frmPReturn w;
  ui::Script s;
  box(w, "Text4")->setText(QString::number(crd));
  // 13 is the character code of Enter. The handler is called directly, so the load does not depend
  // on whether the number box accepts typing at this moment.
  w.Text4_KeyPress(13);
  ASSERT_TRUE(w.EditMode);
  EXPECT_EQ(w.findChild<QLabel*>("Label6")->text(), "N");
  EXPECT_EQ(box(w, "Text2")->text(), "Getz Pharma");
  EXPECT_EQ(box(w, "Text7")->text(), "INV-77");
  EXPECT_EQ(box(w, "Text5")->text(), "30-Nov-2026");
  EXPECT_EQ(w.findChild<QComboBox*>("Combo1")->currentText(), "3      Expired");
  EXPECT_EQ(column(w.grid(), "Code"), (QStringList{"B2", "A1"}));
  EXPECT_EQ(column(w.grid(), "Net Amount"), (QStringList{"150.00", "950.00"}));
  EXPECT_EQ(w.findChild<QLabel*>("Label3")->text(), "1100.00");
  // Loading copies the stored lines into the work table with the return's own number. From then on
  // an edit works on those rows just as entry does, and the next serial follows on at 3.
  EXPECT_EQ(work("CRD"), (QStringList{"1:A1:" + QString::number(crd), "2:B2:" + QString::number(crd)}));
  EXPECT_EQ(box(w, "txtSno")->text(), "3");

  // another supplier, B2 taken out of the return
  typeSupplier(w, 6);
  // The newest line is on top, so row 1 is B2. The cell has to be set before Delete, because the
  // key acts on the current row.
  w.grid()->setCell(1, 0);
  s.answer(ui::Yes);
  press(w.grid(), Qt::Key_Delete);
  // a number typed since does not change which return is saved
  box(w, "Text4")->setText("99");
  EXPECT_EQ(save(w, s), crd);
  QSqlQuery m = db::exec({"SELECT SID, RNDT, Dat FROM PRetM WHERE CRD = ?", {crd}});
  ASSERT_TRUE(m.next());
  EXPECT_EQ(m.value(0).toLongLong(), 6);
  EXPECT_EQ(m.value(1).toString(), rndt);
  EXPECT_EQ(m.value(2).toDate(), QDate(2026, 11, 30));
  EXPECT_EQ(RecCount("PReturn", db::Query("CRD = ?", {crd})), 1);
  QSqlQuery a = db::exec({"SELECT SID, Entry, SNO, RNDT, BillTot FROM SuppAcc WHERE RefNo = ? AND Loc = 2", {crd}});
  ASSERT_TRUE(a.next());
  EXPECT_EQ(a.value(0).toLongLong(), 6);
  EXPECT_EQ(a.value(1).toLongLong(), entry);
  EXPECT_EQ(a.value(2).toLongLong(), sno);
  EXPECT_EQ(a.value(3).toString(), rndt);
  EXPECT_DOUBLE_EQ(a.value(4).toDouble(), 950);
  EXPECT_FALSE(a.next());
  // The old lines are taken back before the new ones are posted. B2 returns to 30 - 3 + 3 = 30,
  // and A1 stands at 10; without the reversal A1 would have been taken off twice and stand at 0.
  EXPECT_DOUBLE_EQ(balance(5), owed);  // both balances walked
  EXPECT_DOUBLE_EQ(balance(6), -950);
  EXPECT_DOUBLE_EQ(itemQty("B2"), 30);  // B2 came back
  EXPECT_DOUBLE_EQ(itemQty("A1"), 10);

  // a loaded return whose ledger row is gone gets a new posting number
  db::exec({"DELETE FROM SuppAcc WHERE RefNo = ? AND Loc = 2", {crd}});
  box(w, "Text4")->setText(QString::number(crd));
  w.Text4_KeyPress(13);
  ASSERT_TRUE(w.EditMode);
  save(w, s);
  QSqlQuery n = db::exec({"SELECT Entry, SNO FROM SuppAcc WHERE RefNo = ? AND Loc = 2", {crd}});
  ASSERT_TRUE(n.next());
  EXPECT_GT(n.value(0).toLongLong(), 0);
  EXPECT_EQ(n.value(1).toLongLong(), 1);

  // a number without a return
  box(w, "Text4")->setText("42");
  w.Text4_KeyPress(13);
  EXPECT_EQ(s.last()->text, "Record does not exist");
  EXPECT_FALSE(w.EditMode);
  EXPECT_EQ(box(w, "Text4")->text(), "42");
  EXPECT_TRUE(column(w.grid(), "Code").isEmpty());
}

// Checks that a save is all or nothing. The index is unique on Loc, and the row inserted first
// already holds Loc 2, so the return's own ledger row is the one that is rejected. Header, lines,
// item stock and batch stock must then be as before, and the one SuppAcc row left is the inserted
// one.
TEST_F(PRetSave, AFailedLedgerPostWritesNothingAndKeepsTheLines) {
  // a second return row would break this index: the save fails at its
  // ledger row, after the header, the lines and the stock
  db::exec({"INSERT INTO SuppAcc (SNO, EntSNO, Dat, RefNo, SID, Entry, Details, BillTot, Debit, Credit, Balance, "
            "Loc, Ret) VALUES (1, 1, ?, 77, 6, 1, 'x', 0, 0, 0, 0, 2, 0)",
            {QDate(2026, 12, 1)}});
  db::exec({"CREATE UNIQUE INDEX UX_Test_OneReturn ON SuppAcc (Loc)"});
  frmPReturn w;
  ui::Script s;
  typeReturn(w, false, false);
  s.answer(ui::Yes);
  press(box(w, "txtCode"), Qt::Key_F5);
  EXPECT_EQ(s.last()->title, "Error");
  EXPECT_FALSE(w.SavedState);
  EXPECT_TRUE(w.findChild<QPushButton*>("Command2")->isEnabled());
  EXPECT_EQ(RecCount("PRetM"), 0);
  EXPECT_EQ(RecCount("PReturn"), 0);
  EXPECT_EQ(RecCount("SuppAcc"), 1);
  EXPECT_DOUBLE_EQ(itemQty("A1"), 20);
  EXPECT_DOUBLE_EQ(ValNum(GetValue("BatchExpiry", "Qty", {"Code = 'A1' AND Batch = 'B1'"})), 20);
  // The work row and the save button both survive the failure. That is what lets the same window
  // save later without the line being typed again.
  EXPECT_EQ(work("Qty"), QStringList{"1:A1:10"});

  // mended, the same window saves
  db::exec({"DROP INDEX UX_Test_OneReturn"});
  EXPECT_GT(save(w, s), 0);
  EXPECT_EQ(RecCount("PRetM"), 1);
  EXPECT_EQ(RecCount("PReturn"), 1);
}

// The tax base is 79 x 10 + 5 x 12 = 850 for A1 and 3 x 60 = 180 for B2, so 1 % of 1030 gives
// 10.30. With nets of 950 and 150 the bill is 1110.30.
TEST_F(PRetSave, ThePrintShowsTheStoredReturnAndTheStatementItsBalance) {
  frmPReturn w;
  ui::Script s;
  typeReturn(w, false, true);
  typeLine(w, "B2", 3, 0, 60);
  w.Print();  // not stored yet: nothing
  EXPECT_TRUE(previews().isEmpty());
  const qint64 crd = save(w, s);
  // F8 must print the return that was just saved, not the number now in the box, so the page is
  // expected to carry crd as its card number.
  box(w, "Text4")->setText("99");
  press(box(w, "txtCode"), Qt::Key_F8);
  ASSERT_EQ(previews().size(), 1);
  report::Preview* p = previews().first();
  EXPECT_EQ(p->windowTitle(), "Purchase Report");
  const QString page = report::pageTexts(p->document()).join('\n');
  for (const QString& want : {QString("PURCHASE RETURN REPORT"), QString("5 / Getz Pharma"),
                              QString("Card No:\t%1").arg(crd), QString("16-Dec-2026"), QString("Amoxil"),
                              QString("Brufen"), QString("1,100\t.00"), QString("10.30"), QString("1110.30")})
    EXPECT_TRUE(page.contains(want)) << want.toStdString() << "\n" << page.toStdString();
  testsupport::grabToPng(&w, "frmPReturn");
  testsupport::savePng(report::renderPage(p->document(), 0, 110), "rptPurchRet");
  // Closed here so that the next count of 1 can only be the statement. The statement shows the
  // balance in whole units, -1110.00 for -1110.30.
  closePreviews();

  // "R": the supplier's ledger, its closing balance without "Rs : "
  w.findChild<QPushButton*>("Command6")->click();
  ASSERT_EQ(previews().size(), 1);
  const QString statement = report::pageTexts(previews().first()->document()).join('\n');
  EXPECT_TRUE(statement.contains(QString::number(crd) + ": Stock PReturn from Getz Pharma")) << statement.toStdString();
  EXPECT_TRUE(statement.contains("-1110.00")) << statement.toStdString();
  EXPECT_FALSE(statement.contains("Rs :")) << statement.toStdString();

  w.findChild<QPushButton*>("Command7")->click();
  EXPECT_EQ(s.last()->text, "User Right Restrictions. Cannot proceed.");
  EXPECT_EQ(s.last()->title, "User Rights");
}

// Stores returns 1, 2 and 3 with the codes C3, B2 and C3, so the code in the grid tells number 2
// from its neighbours. The window opens on 4, the next free number, while HighestDocNo stays at 3
// and is the upper end for the arrow keys.
TEST_F(PRetSave, TheMainWindowOpensOneAndItsNumberKeysWalkTheReturns) {
  for (int i = 0; i < 3; ++i) {
    frmPReturn w;
    ui::Script s;
    typeSupplier(w, 5);
    typeLine(w, i == 1 ? "B2" : "C3", 1, 0, 100);
    save(w, s);
  }
  auto* w = qobject_cast<frmPReturn*>(windows::open("frmPReturn"));
  ASSERT_NE(w, nullptr);
  // A second open gives back the same window, so there is one entry window of this name and
  // pointers to it stay valid until it is unloaded.
  EXPECT_EQ(windows::open("frmPReturn"), w);
  ui::Script s;
  EXPECT_EQ(box(*w, "Text4")->text(), "4");
  EXPECT_EQ(w->HighestDocNo, 3);
  w->findChild<QPushButton*>("Command4")->click();  // Edit unlocks the number
  QLineEdit* t4 = box(*w, "Text4");
  EXPECT_FALSE(t4->isReadOnly());
  t4->setText("2");
  press(t4, Qt::Key_Return);
  EXPECT_EQ(column(w->grid(), "Code"), QStringList{"B2"});
  press(t4, Qt::Key_Up);  // the previous return
  EXPECT_EQ(t4->text(), "1");
  EXPECT_EQ(column(w->grid(), "Code"), QStringList{"C3"});
  press(t4, Qt::Key_Up);  // none before 1
  EXPECT_EQ(t4->text(), "1");
  press(t4, Qt::Key_Down);
  press(t4, Qt::Key_Down);
  EXPECT_EQ(t4->text(), "3");
  press(t4, Qt::Key_Down);  // none after the highest
  EXPECT_EQ(t4->text(), "3");
  // Reaching either end of the numbers is silent: the number stays and no message is shown.
  EXPECT_TRUE(s.texts().isEmpty());
  windows::unload(w);
}

}  // namespace
