/*
 * Drives the customer order and dummy invoice windows through key presses and checks what they
 * show, store and print, after one table-driven test of the dot-matrix text writer. A fixture
 * seeds two customers, two items, rights and options, and points the USB printer port at a
 * temporary file, so printed bytes can be read back. Typed lines pass through work and autosave
 * tables keyed by user and PC before a save turns them into a header and numbered lines. The tests
 * also compare stock and ledger before and after, because these drafts must leave both unchanged.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <memory>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Options.h"
#include "core/Rights.h"
#include "app/RegisterAll.h"
#include "core/TextValues.h"
#include "core/WindowRegistry.h"
#include "documents/ui/DataGridEntry.h"
#include "platform/rawport.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ui.h"
#include "printing/DotMatrixText.h"
#include "sales/SaleDrafts.h"
#include "sales/frmCO.h"
#include "sales/frmInvDM.h"
#include "platform/clock.h"
#include "support/Builders.h"
#include "support/EntryWays.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

using namespace gridwork;
using testsupport::press;

namespace {

// Columns count from 1: after "AB" the head stands at column 3, so tab(5) adds two spaces and "C"
// lands in column 5. endingBefore(8, "12.50") adds two spaces so that the five characters fill
// columns 3 to 7 and the bar takes column 8. The emoji is two UTF-16 units in a QString yet must
// yield one question mark. The control-byte literal is split because a hex escape would otherwise
// take the following "A" as another digit.
TEST(DotMatrixTextWriter, TabsControlBytesAndLatin1) {
  struct Case {
    const char* what;
    std::function<void(dotmatrix::TextWriter&)> write;
    QByteArray bytes;
  } cases[] = {
      {"a tab pads to the column", [](auto& w) { w.text("AB").tab(5).text("C").endLine(); }, "AB  C\r\n"},
      {"a tab to the head's own column moves nothing", [](auto& w) { w.text("ABC").tab(4).text("D"); }, "ABCD"},
      {"a head past the column goes to it on the next line", [](auto& w) { w.text("ABCDE").tab(3).text("F"); },
       "ABCDE\r\n  F"},
      {"text ending before a column", [](auto& w) { w.endingBefore(8, "12.50").text("|"); }, "  12.50|"},
      {"control bytes take no column", [](auto& w) { w.control(15).control(14).text("A").tab(3).text("B"); },
       "\x0f\x0e" "A B"},
      {"a line feed moves the paper, not the head", [](auto& w) { w.text("A\n").tab(3).text("B"); }, "A\n B"},
      {"Latin-1 kept, anything else a question mark",
       [](auto& w) { w.text(QString::fromUtf8("é€✓")).text(QString::fromUtf8("\U0001F600")).text("x"); },
       "\xe9??" "?x"},
  };
  // A fresh writer per case keeps the head position of one case from shifting the columns of the
  // next.
  for (const Case& c : cases) {
    dotmatrix::TextWriter w;
    c.write(w);
    EXPECT_EQ(w.bytes(), c.bytes) << c.what;
  }
}

// Shared ground for the window tests. Expected figures further down are worked out from the
// prices, stock and balances seeded here, so changing a seed means recalculating them.
class SaleDrafts : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // an earlier test of the process may have emptied the window registry,
    // left rights of its own or set the clock to another day
    registerAllWindows();
    ClearRights();
    Clock::setFixed(testsupport::kFixedNow);
    // SectCreditDebit.SV is left out on purpose: the customer buttons test first expects a refusal
    // without it, then grants it.
    for (Right r : {SectPurchStock.SV, SectPurchStock.Rpt, SectPurchStock.Edt, SectCreditDebit.Rpt}) SetRight(r, true);
    build::User(3, "asad");
    // User 3 and "PC1" together mark this session's rows in the work tables; ownRows and the
    // headless print test repeat the same pair and must change with it.
    App().CurUID = 3;
    App().LocalPCName = "PC1";
    App().BusinessName = "Al-Noor Medicine Distributors";
    App().BusinessAddress1 = "14 Mall Road";
    App().BusinessAddress2 = "Lahore";
    App().BusinessContact = "042-111-222-333";
    db::exec({"INSERT INTO Area (AID, RID, Name, SMID) VALUES (3, 0, 'Okara City', 0)"});
    // The stored balance of 700 has no ledger row behind it. A lookup that recalculates from the
    // ledger therefore gives a different figure, which is how the tests tell a walked balance from
    // a stored one.
    build::Customer(12)
        .name("Rehman Medical Store")
        .address("Main Bazar, Okara")
        .contact("0300-1234567")
        .area(3)
        .balance(700)
        .add();
    // Shares the beginning "Rehma" with customer 12, so typing that much matches two names and
    // brings up the choice list.
    build::Customer(120).name("Rehmat Pharmacy").balance(45.5).add();
    // The stock of 9 is what the dummy invoice's quantity question is measured against: 8 plus a
    // bonus of 2 exceeds it.
    build::Item("A1").name("Amoxil 250mg Capsules Long").cost(80).stp(120).tp(110).batch("B7").opening(9).add();
    build::Batch("A1", "B7").opening(9).add();
    build::Item("B2").name("Brufen").cost(40).stp(55.5).opening(30).add();
    Options& o = Opt();
    // These options steer the tests directly: with double items off a repeated code is reported,
    // and with StopBonusSale off Enter on Qty stops at Bon, which typeLine relies on.
    o.setAllowDoubleItem(false);
    o.setStopBonusSale(false);
    o.setPrinterKind(PrinterKind::DotMatrix);
    o.setDotMatrixPort(DotMatrixPort::USB);
    o.setPrintShopHeading(true);
    // Selects the warranty text by number; the row with SNO 1 inserted below supplies the sentence
    // looked for in the report.
    o.setWarrantyNote(1);
    o.setBlankLinesAfterInvoice(2);
    db::exec({"INSERT INTO Warranty (SNO, Txt) VALUES (1, 'Goods once sold will not be taken back.')"});
    // The file does not exist until something is printed, so its absence proves that a refused
    // print sent nothing.
    port_ = dir_.filePath("usb001.txt");
    rawport::setPortPath("USB001", port_);
  }
  void TearDown() override {
    // The temporary directory goes away with the fixture, so the port must not stay pointed into
    // it for later tests.
    rawport::setPortPath("USB001", "");
    // Report printing leaves its preview open as a top-level window. The cast gives null for other
    // widgets, and deleting null does nothing, so the remaining windows are left alone.
    for (QWidget* w : QApplication::topLevelWidgets()) delete qobject_cast<report::Preview*>(w);
    DbTest::TearDown();
  }

  // Gives null when no line edit has that name, and callers use the result unchecked, so a renamed
  // box crashes the test instead of failing an expectation. The template keyword is needed because
  // the type of w depends on W.
  template <class W>
  static QLineEdit* box(W& w, const char* name) {
    return w.template findChild<QLineEdit*>(name);
  }
  // Setting the text alone does not go through the Enter key; the key press is what starts the
  // lookup by code or by name.
  template <class W>
  static void customer(W& w, const QString& code) {
    box(w, "Text1")->setText(code);
    press(box(w, "Text1"), Qt::Key_Return);
  }
  // Code and Enter on every cell to Disc, which finishes the line; the
  // order's lookup lands on Batch, the dummy invoice's on STP.
  static void typeLine(DataGrid* g, int row, const QString& code, int qty, int bon, double disc, int landsOn) {
    // Qty is reached by setting the cell, which skips the price and keeps the looked-up one. From
    // there Enter must lead through Bon and Stax to Disc. A failed ASSERT here leaves this helper
    // but not the calling test, which carries on with a half-typed line.
    g->setCell(row, Code);
    g->setText(row, Code, code);
    press(g, Qt::Key_Return);
    ASSERT_EQ(g->col(), landsOn) << code.toStdString();
    g->setCell(row, Qty);
    g->setText(row, Qty, QString::number(qty));
    press(g, Qt::Key_Return);
    g->setText(row, Bon, QString::number(bon));
    press(g, Qt::Key_Return);
    press(g, Qt::Key_Return);  // Stax
    ASSERT_EQ(g->col(), int(Disc));
    g->setText(row, Disc, QString::number(disc));
    press(g, Qt::Key_Return);
  }
  // A missing file and an empty one both come back as empty bytes, so tests that expect no print
  // check for the file itself.
  QByteArray printed() const {
    QFile f(port_);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static qint64 ownRows(db::Sql table) { return RecCount(table, db::Query("UID = 3 AND compN = 'PC1'")); }
  // One string per item and batch, as code, stock quantity, stock bonus, batch quantity and batch
  // bonus, so a single comparison covers both tables. The left join keeps an item without a batch
  // row in the list, with an empty batch quantity and a bonus of 0.
  static QString stockFigures() {
    QSqlQuery q = db::exec({"SELECT s.Code, s.Qty, COALESCE(s.Bonus, 0), b.Qty, COALESCE(b.Bon, 0) FROM Stock s "
                            "LEFT JOIN BatchExpiry b ON b.Code = s.Code ORDER BY s.Code"});
    QStringList out;
    while (q.next())
      out << QString("%1:%2:%3:%4:%5")
                 .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toString());
    return out.join(' ');
  }

  QTemporaryDir dir_;
  QString port_;
};

// Follows one order from typing through refused saves, the real save and print, to reopening it
// under the same number.
TEST_F(SaleDrafts, AnOrderWritesItsHeaderAndLinesAndNothingElse) {
  auto* w = qobject_cast<frmCO*>(windows::open("frmCO"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Dummy Invoice Section");
  EXPECT_EQ(w->findChild<QLabel*>("LbSec")->text(), "Customer Order");
  EXPECT_TRUE(box(*w, "Text4")->isReadOnly());
  const QString before = stockFigures();
  ui::Script s;
  typeLine(w->grid(), 0, "A1", 10, 2, 5, Batch);
  typeLine(w->grid(), 1, "B2", 4, 0, 0, Batch);
  // Called directly so the test need not wait for the timer; both finished lines must reach the
  // autosave table.
  w->AutoSaveTimer();
  EXPECT_EQ(ownRows("AutoSaveCO"), 2);

  // refusals write nothing
  w->Save();
  EXPECT_EQ(s.last()->text, "Enter Customer Code Please");
  EXPECT_EQ(s.last()->title, "Customer");
  // The refusal also puts the focus back on the customer code, ready for correction.
  EXPECT_EQ(w->focusWidget(), box(*w, "Text1"));
  box(*w, "Text1")->setText("999");
  w->Save();
  EXPECT_EQ(s.last()->text, " Customer with code 999 does not exist.");
  EXPECT_EQ(s.last()->title, "Customer");
  box(*w, "Text1")->setText("General");  // a name is no code, not the walk-in customer 0
  w->Save();
  EXPECT_EQ(s.last()->text, " Customer with code General does not exist.");
  // an unsaved new order prints nothing
  w->Print();
  EXPECT_FALSE(QFileInfo::exists(port_));
  EXPECT_EQ(RecCount("COM") + RecCount("CustomerOrder"), 0);

  // the lookup walks the balance anew and stores it
  db::exec({"INSERT INTO CustAcc (CID, SNO, Entry, EntSNO, Dat, RefNo, Details, BillTot, Credit, Debit, Ret, "
            "Balance, LOC) VALUES (12, 1, 1, 1, ?, 0, 'Opening', 0, 350, 0, 0, 350, 0)",
            {QDate(2026, 12, 1)}});
  // The seed stored 700 while the ledger row just added says 350. Finding 350 both in the box and
  // in the Customer table shows that the lookup recalculated and wrote the result back.
  customer(*w, "12");
  EXPECT_EQ(box(*w, "Text2")->text(), "Rehman Medical Store");
  EXPECT_EQ(box(*w, "Text12")->text(), "Main Bazar, Okara");
  EXPECT_EQ(box(*w, "Text3")->text(), "350");
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Customer", "Balance", db::Query("CID = 12"))), 350);
  EXPECT_TRUE(box(*w, "Text2")->isReadOnly());
  // This box holds the reference number; left empty, it is stored as "0", as the header check
  // below expects.
  box(*w, "Text9")->clear();
  testsupport::grabToPng(w, "frmCO");
  // Drops the refusals recorded so far, so the texts checked next come from F4 alone.
  s.clear();
  press(w->grid(), Qt::Key_F4);  // saves, then prints the stored order
  EXPECT_EQ(s.texts(), QStringList{"Do you want to save these records?"});
  EXPECT_EQ(s.last()->title, "Accounts");

  QSqlQuery h = db::exec({"SELECT InvNo, CID, SMID, SRID, RefNo, UID, rndt, DAT FROM COM"});
  ASSERT_TRUE(h.next());
  // The number in the box after saving must be the one the database holds, since it is used to
  // reopen the order below.
  EXPECT_EQ(box(*w, "Text4")->text(), h.value(0).toString());
  EXPECT_EQ(h.value(1).toLongLong(), 12);
  EXPECT_EQ(h.value(2).toLongLong(), 0);
  EXPECT_EQ(h.value(3).toLongLong(), 0);
  EXPECT_EQ(h.value(4).toString(), "0");
  EXPECT_EQ(h.value(5).toLongLong(), 3);
  EXPECT_EQ(h.value(6).toString(), w->findChild<QLabel*>("Label9")->text());
  EXPECT_EQ(h.value(7).toDate(), QDate(2026, 12, 16));
  EXPECT_FALSE(h.next());
  const qint64 no = box(*w, "Text4")->text().toLongLong();
  QSqlQuery l = db::exec({"SELECT SNO, Code, Batch, Qty, Bon, STP, Disc, Stax, Net, TP, Cost, Profit, RNDT "
                          "FROM CustomerOrder WHERE Invno = ? ORDER BY SNO",
                          {no}});
  QStringList lines;
  while (l.next()) {
    QStringList v;
    for (int c = 0; c < 12; ++c) v << l.value(c).toString();
    lines << v.join(':');
    // Header and lines carry the same key as the window; printing later demands that key together
    // with the number.
    EXPECT_EQ(l.value(12).toString(), w->Rndt);
  }
  // Net for A1 is 10 x 120 = 1200 less 5% = 1140, the bonus being free. Profit is per unit with
  // the bonus counted in: 1140 / 12 = 95, less the cost of 80, gives 15. For B2 it is 222 / 4 =
  // 55.5, less 40, which gives 15.5. Batch stays a blank, unlike in the dummy invoice, which takes
  // B7.
  EXPECT_EQ(lines, (QStringList{"1:A1: :10:2:120:5:0:1140:110:80:15", "2:B2: :4:0:55.5:0:0:222:0:40:15.5"}));
  EXPECT_EQ(ownRows("TempCO") + ownRows("AutoSaveCO"), 0);
  // The one ledger row is the opening entry inserted above, so the order added none of its own.
  EXPECT_EQ(RecCount("CustAcc"), 1);
  EXPECT_EQ(stockFigures(), before);
  EXPECT_FALSE(printed().isEmpty());
  EXPECT_EQ(s.shown().size(), 1u) << s.texts().join('|').toStdString();

  // opened again, a line deleted and saved: the same number, its lines replaced
  press(w->grid(), Qt::Key_F12);
  box(*w, "Text4")->setText(QString::number(no));
  press(box(*w, "Text4"), Qt::Key_Return);
  EXPECT_TRUE(w->IsEditing);
  EXPECT_EQ(box(*w, "Text1")->text(), "12");
  EXPECT_EQ(box(*w, "Text12")->text(), "Main Bazar, Okara");
  EXPECT_EQ(w->grid()->text(1, Code), "B2");
  s.answer(ui::Yes);
  // The cursor must stand on the first row, as F9 deletes the current line; B2 then moves up and
  // is stored with SNO 1 instead of 2.
  w->grid()->setCell(0, Code);
  press(w->grid(), Qt::Key_F9);
  box(*w, "Text9")->setText("R-7");
  w->Save();
  EXPECT_EQ(box(*w, "Text4")->text().toLongLong(), no);
  EXPECT_EQ(RecCount("COM"), 1);
  EXPECT_EQ(GetValue("COM", "RefNo").toString(), "R-7");
  EXPECT_EQ(GetValue("CustomerOrder", "Code", db::Query("Invno = ? AND SNO = 1", {no})).toString(), "B2");
  EXPECT_EQ(RecCount("CustomerOrder"), 1);
  windows::unload(w);
}

// A cleared window whose only row was looked up but never finished (no
// Enter on Disc) has no line to save: it is "already saved" and stores no
// header without lines.
TEST_F(SaleDrafts, AClearedWindowWithAnUnfinishedRowStoresNothing) {
  // Both windows share the SaleDraftWindow base, so one body covers them; they differ in the cell
  // reached after the lookup and in the tables they save to.
  struct Case {
    std::function<SaleDraftWindow*()> make;
    int landsOn;
    db::Sql header, lines;
  } cases[] = {{[] { return new frmCO; }, Batch, "COM", "CustomerOrder"},
               {[] { return new frmInvDM; }, STP, "InvDM", "InvoiceDM"}};
  for (const Case& c : cases) {
    // Built directly and not through the window registry, so the unique_ptr owns the window and
    // removes it before the next case starts.
    std::unique_ptr<SaleDraftWindow> w(c.make());
    SCOPED_TRACE(w->objectName().toStdString());
    w->show();
    ui::Script s;
    // A valid customer is needed, otherwise the customer refusal could come first and hide the
    // message under test.
    customer(*w, "12");
    DataGrid* g = w->grid();
    g->setCell(0, Code);
    g->setText(0, Code, "A1");
    press(g, Qt::Key_Return);
    ASSERT_EQ(g->col(), c.landsOn);
    EXPECT_FALSE(g->text(0, Name).isEmpty());
    // With a Yes waiting, a save question would be accepted and rows written; the single recorded
    // text shows that none was asked.
    s.answer(ui::Yes);
    press(g, Qt::Key_F5);
    EXPECT_EQ(s.texts(), QStringList{"Invoice is already saved."});
    EXPECT_EQ(s.last()->title, "Already Saved");
    EXPECT_EQ(RecCount(c.header) + RecCount(c.lines), 0);
  }
}

TEST_F(SaleDrafts, CustomerButtonsAndTheLists) {
  frmCO w;
  w.show();
  ui::Script s;
  // "R" on a blank customer does nothing; "A" needs both accounts rights
  w.findChild<QPushButton*>("Command6")->click();
  EXPECT_TRUE(s.shown().empty());
  w.findChild<QPushButton*>("Command7")->click();
  EXPECT_EQ(s.last()->text, "User Right Restrictions. Cannot proceed.");
  EXPECT_EQ(s.last()->title, "User Rights");
  EXPECT_EQ(windows::find("frmCustAcc"), nullptr);
  SetRight(SectCreditDebit.SV, true);
  // The "A" button is expected to close this open invoice window as well as open the customer
  // account.
  ASSERT_NE(windows::open("frmInv"), nullptr);
  w.findChild<QPushButton*>("Command7")->click();
  EXPECT_EQ(windows::find("frmInv"), nullptr);
  ASSERT_NE(windows::find("frmCustAcc"), nullptr);
  windows::unload("frmCustAcc");

  // "R": the ledger with the stored balance, walked first
  customer(w, "12");
  w.findChild<QPushButton*>("Command6")->click();
  // The preview is not returned by the button, so it is searched for among the top-level windows.
  // It is deleted after its text is read.
  report::Preview* p = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* pv = qobject_cast<report::Preview*>(t)) p = pv;
  ASSERT_NE(p, nullptr);
  const QString page = report::pageTexts(p->document()).join('\n');
  // No ledger rows exist in this test, so walking the balance brings the seeded 700 down to 0
  // before the report is built.
  for (const char* t : {"Customer : 12 / Rehman Medical Store", "Opening Balance :  0", "Rs : 0.00"})
    EXPECT_TRUE(page.contains(t)) << t << "\n" << page.toStdString();
  delete p;

  // several customers: the list; its choice is taken, Esc goes back to the code
  auto* list = w.findChild<QGroupBox*>("Frame2");
  customer(w, "Rehma");
  ASSERT_TRUE(list->isVisible());
  auto* dg = w.findChild<DataGrid*>("DG");
  EXPECT_EQ(dg->rows(), 2);  // the names only, never the General customer 0
  press(dg, Qt::Key_Escape);
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(w.focusWidget(), box(w, "Text1"));
  customer(w, "Rehma");
  // The second row is customer 120, which the code box must show once Enter takes the choice.
  dg->setCell(1, 0);
  press(dg, Qt::Key_Return);
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(box(w, "Text1")->text(), "120");
  EXPECT_EQ(box(w, "Text3")->text(), "0");  // walked: no ledger rows
  // a code that finds nobody unlocks the name; leaving the box names "0"
  customer(w, "77");
  EXPECT_FALSE(box(w, "Text2")->isReadOnly());
  // Sent straight to the box, so its focus-out handling runs without depending on which window
  // really has the focus. sendEvent delivers at once and does not take ownership, so a stack
  // object will do.
  QFocusEvent leave(QEvent::FocusOut);
  QApplication::sendEvent(box(w, "Text1"), &leave);
  EXPECT_EQ(box(w, "Text2")->text(), "0");

  // the dummy invoice shows the stored balance (the order's lookups walked
  // it to 0), or the list's
  db::exec({"UPDATE Customer SET Balance = CASE CID WHEN 12 THEN 700 ELSE 45.5 END WHERE CID IN (12, 120)"});
  frmInvDM d;
  d.show();
  // Typing the code shows the stored figure with two decimals, and the table must still hold 45.5
  // afterwards: unlike the order, this window does not recalculate. A choice from the list shows
  // 700 without decimals.
  customer(d, "120");
  EXPECT_EQ(box(d, "Text3")->text(), "45.50");
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Customer", "Balance", db::Query("CID = 120"))), 45.5);
  customer(d, "Rehma");
  auto* ddg = d.findChild<DataGrid*>("DG");
  ddg->setCell(0, 0);
  press(ddg, Qt::Key_Return);
  EXPECT_EQ(box(d, "Text1")->text(), "12");
  EXPECT_EQ(box(d, "Text3")->text(), "700");
}

// A price typed with a second point is refused on either engine: the line
// keeps the price it had and nothing of it is stored as 0.
TEST_F(SaleDrafts, APriceWithASecondPointIsRefusedAndTheLineKeepsItsPrice) {
  struct Case {
    const char* window;
    db::Sql workTable;
    int landsOn;  // where Enter on the code takes the focus
  } cases[] = {{"frmCO", "TempCO", Batch}, {"frmInvDM", "TempDM", STP}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    auto* w = qobject_cast<DataGridEntry*>(windows::open(c.window));
    ASSERT_NE(w, nullptr);
    DataGrid* g = w->findChild<DataGrid*>("DG1");
    ASSERT_NE(g, nullptr);
    g->setCell(0, Code);
    g->setText(0, Code, "A1");
    press(g, Qt::Key_Return);
    ASSERT_EQ(g->col(), c.landsOn);
    const QString price = g->text(0, STP);
    ASSERT_EQ(Val(price), 120);
    testsupport::ExpectCellRefusesNumber(g, 0, STP, "12.5.3");
    // The work table already holds the line although Disc was never passed, so a refused price has
    // to be kept out of that row as well as out of the grid.
    EXPECT_EQ(ValNum(GetValue(c.workTable, "STP", {"SNO = 1 AND UID = 3"})), 120);
    ui::CloseWindow(w);
  }
}

// Takes the dummy invoice through its line checks in turn, then the number clash and the save. The
// grid carries over from step to step: row 0 stays as finished first, while row 1 is reused for
// the failing entries and ends as B2.
TEST_F(SaleDrafts, DummyInvoiceLineChecksAndSave) {
  auto* w = qobject_cast<frmInvDM*>(windows::open("frmInvDM"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->findChild<QLabel*>("LbSec")->text(), "Dummy Invoice");
  // The number can be typed here, unlike in the order window, which is why a clash with a stored
  // number has to be handled.
  EXPECT_FALSE(box(*w, "Text4")->isReadOnly());
  DataGrid* g = w->grid();
  const QString before = stockFigures();
  ui::Script s;
  customer(*w, "12");
  // quantity 8, bonus 2 against a stock of 9: asked on Bon; No stays there
  g->setCell(0, Code);
  g->setText(0, Code, "A1");
  press(g, Qt::Key_Return);
  EXPECT_EQ(g->col(), int(STP));
  EXPECT_EQ(g->text(0, Batch), "B7");
  press(g, Qt::Key_Return);
  // 8 plus 2 makes 10 against 9 in stock. The question waits for Enter on Bon, where both parts of
  // the sum are known.
  g->setText(0, Qty, "8");
  press(g, Qt::Key_Return);
  g->setText(0, Bon, "2");
  s.answer(ui::No);
  press(g, Qt::Key_Return);
  EXPECT_EQ(s.last()->text,
            "The item does not have sufficient stock. It has only : 9 quantity. Do you want to continue?");
  EXPECT_EQ(s.last()->title, "Less Quantity");
  // Tests the style bit that makes the second button the default, so a careless Enter does not
  // accept the shortage.
  EXPECT_NE(unsigned(s.last()->style) & unsigned(ui::DefaultButton2), 0u);
  EXPECT_EQ(g->col(), int(Bon));
  s.answer(ui::Yes);
  press(g, Qt::Key_Return);
  EXPECT_EQ(g->col(), int(Stax));
  press(g, Qt::Key_Return);
  press(g, Qt::Key_Return);  // Disc finishes
  EXPECT_EQ(g->row(), 1);

  // the same item by code is taken; Enter on its Name reports the double
  s.clear();
  g->setCell(1, Code);
  g->setText(1, Code, "A1");
  press(g, Qt::Key_Return);
  EXPECT_EQ(g->text(1, Name), "Amoxil 250mg Capsules Long");
  EXPECT_TRUE(s.shown().empty());
  g->setCell(1, Name);
  press(g, Qt::Key_Return);
  EXPECT_EQ(s.last()->text, "This Item is already entered.");
  EXPECT_EQ(s.last()->title, "Double");
  EXPECT_EQ(g->text(1, Name), "");
  EXPECT_EQ(g->col(), int(Code));
  // an item deleted since it was taken cannot be finished
  g->setText(1, Code, "B2");
  press(g, Qt::Key_Return);
  // Renaming the code stands in for a deletion and can be undone below with the figures intact,
  // which the stock comparison at the end depends on.
  db::exec({"UPDATE Stock SET Code = 'B2X' WHERE Code = 'B2'"});
  g->setText(1, Qty, "4");
  g->setCell(1, Disc);
  press(g, Qt::Key_Return);
  EXPECT_EQ(s.last()->text, "Item with code : B2 does not exist");
  EXPECT_EQ(s.last()->title, "No Item found");
  EXPECT_EQ(g->text(1, Code), "");
  EXPECT_EQ(g->col(), int(Code));
  db::exec({"UPDATE Stock SET Code = 'B2' WHERE Code = 'B2X'"});
  // with StopBonusSale a quantity goes past Bon, and no stock question
  Opt().setStopBonusSale(true);
  s.clear();
  g->setCell(1, Code);
  g->setText(1, Code, "B2");
  press(g, Qt::Key_Return);
  g->setCell(1, Qty);
  // 40 is more than the 30 in stock, yet nothing is asked, because the question belongs to Bon and
  // that cell is skipped. The net is 40 x 55.5 = 2220.
  g->setText(1, Qty, "40");
  press(g, Qt::Key_Return);
  EXPECT_EQ(g->col(), int(Stax));
  press(g, Qt::Key_Return);
  press(g, Qt::Key_Return);
  EXPECT_TRUE(s.shown().empty()) << s.texts().join('|').toStdString();
  EXPECT_EQ(g->text(1, Net), "2220.00");

  // a new one whose typed number is stored is refused
  db::exec({"INSERT INTO InvDM (rndt, DAT, CID, SMID, SRID, RefNo, UID) VALUES ('K', ?, 12, 0, 0, '0', 3)",
            {QDate(2026, 12, 1)}});
  // The database assigned this number, so it is read back instead of assumed.
  const qint64 taken = ValNum(GetValue("InvDM", "InvNo"));
  box(*w, "Text4")->setText(QString::number(taken));
  w->Save();
  EXPECT_EQ(s.last()->text, "Invoice already exists. Change the invoice number");
  EXPECT_EQ(s.last()->title, "Duplicate");
  EXPECT_EQ(RecCount("InvDM"), 1);

  // the date from the picker; the saved number is the database's
  auto* text5 = box(*w, "Text5");
  QTest::mouseDClick(text5, Qt::LeftButton);
  auto* dtp = w->findChild<QDateEdit*>("DTP");
  ASSERT_TRUE(dtp->isVisible());
  dtp->setDate(QDate(2026, 12, 10));
  press(dtp, Qt::Key_Return);
  EXPECT_FALSE(dtp->isVisible());
  EXPECT_EQ(text5->text(), "10-Dec-2026");
  // A free number passes the duplicate check but is not kept: the save stores the next one, taken
  // + 1, and writes it back into the box.
  box(*w, "Text4")->setText("55");
  testsupport::grabToPng(w, "frmInvDM");
  s.clear();
  w->Save();
  EXPECT_EQ(s.texts(), QStringList{"Do you want to save these records?"});
  const qint64 no = box(*w, "Text4")->text().toLongLong();
  EXPECT_EQ(no, taken + 1);
  EXPECT_EQ(GetValue("InvDM", "DAT", db::Query("InvNo = ?", {no})).toDate(), QDate(2026, 12, 10));
  EXPECT_EQ(RecCount("InvoiceDM", db::Query("Invno = ?", {no})), 2);
  // The batch found by the lookup is stored with the line, still without touching that batch's
  // stock.
  EXPECT_EQ(GetValue("InvoiceDM", "Batch", db::Query("Invno = ? AND SNO = 1", {no})).toString(), "B7");
  EXPECT_EQ(RecCount("CustomerOrder") + RecCount("COM") + RecCount("CustAcc"), 0);
  EXPECT_EQ(ownRows("TempDM") + ownRows("AutoSaveDM"), 0);
  EXPECT_EQ(stockFigures(), before);
  windows::unload(w);
}

// Saves and prints through the drafts functions with no window open, once to the raw port and once
// as a report.
TEST_F(SaleDrafts, StoredOrderPrintsAsTextAndAsTheReport) {
  // a stored two-line order, saved headless from the work rows
  const Owner me{3, "PC1"};
  const gridwork::Kind work = drafts::WorkKind(drafts::Kind::CustomerOrder);
  // LoadLines should start from an empty set for this user and PC, or leftover rows would be saved
  // with the order.
  ResetRows(work, me);
  Line a;
  a.code = "A1", a.name = "Amoxil 250mg Capsules Long", a.batch = "B7";
  // The figures are set by hand and not calculated: 1200 less 5% is 1140, plus 1.5% of 1200, which
  // is 18, makes 1158.
  a.stp = 120, a.qty = 10, a.bon = 2, a.stax = 1.5, a.disc = 5, a.net = 1158, a.cost = 100, a.profit = -5;
  Line b;
  b.code = "B2", b.name = "Brufen", b.batch = " ", b.stp = 55.5, b.qty = 4, b.net = 222, b.cost = 40;
  LoadLines(work, me, {a, b});
  drafts::Header h;
  h.rndt = "KEYKEYKEYKEYKEYKEY01";
  h.dat = QDate(2026, 12, 16);
  h.cid = 12;
  const qint64 no = drafts::Save(drafts::Kind::CustomerOrder, h, me);
  ASSERT_EQ(no, 1);

  // another key under the number prints nothing
  EXPECT_FALSE(drafts::Print(drafts::Kind::CustomerOrder, no, "OTHERKEY"));
  EXPECT_FALSE(QFileInfo::exists(port_));
  ASSERT_TRUE(drafts::Print(drafts::Kind::CustomerOrder, no, h.rndt));
  // Found beside this source file through __FILE__, so the source tree must be present when the
  // test runs. Both files are opened without text translation, which makes line endings and
  // control bytes part of the comparison.
  QFile golden(QFileInfo(__FILE__).dir().filePath("data/order_text_print.txt"));
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
  EXPECT_EQ(printed(), golden.readAll());

  // any other printer kind: the report
  Opt().setPrinterKind(PrinterKind::Laser);
  ASSERT_TRUE(drafts::Print(drafts::Kind::CustomerOrder, no, h.rndt));
  report::Preview* p = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* pv = qobject_cast<report::Preview*>(t)) p = pv;
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->windowTitle(), "Purchase Report");
  const QString page = report::pageTexts(p->document()).join('\n');
  // Customer and area appear as number and name joined by two dashes. The total is 1,158.00 +
  // 222.00 = 1,380.00, and the shop name and warranty sentence come from the seeds in SetUp.
  for (const char* t : {"I N V O I C E", "12--Rehman Medical Store", "Main Bazar, Okara", "3--Okara City",
                        "16-Dec-2026", "Amoxil 250mg Capsules Long", "Brufen", "1,158.00", "222.00", "T O T A L :",
                        "1,380.00", "Warranty:", "Goods once sold will not be taken back.",
                        "For  Al-Noor Medicine Distributors", "Al-Noor Medicine Distributors"})
    EXPECT_TRUE(page.contains(t)) << t << "\n" << page.toStdString();
  testsupport::savePng(p->grab().toImage(), "rptInvDM");
}

}  // namespace
