/*
 * Checks the two windows that show stored sale and purchase returns: browsing by number, totals,
 * columns, Excel export, printing and the step into the entry window. The fixture stores returns
 * through the same save functions the program offers, then removes one number to leave a gap, so
 * browsing meets both a missing return and the two ends. Rights and business type are global and
 * are set before a view is created, as its buttons and columns depend on them. Work rows planted
 * in TempSR and TempPurch show that viewing leaves unsaved entries alone.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "core/Options.h"
#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "platform/report/Preview.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "returns/PurchaseReturnSave.h"
#include "returns/RegisterReturns.h"
#include "returns/SaleReturnSave.h"
#include "returns/frmInvR.h"
#include "returns/frmInvRView.h"
#include "returns/frmPReturn.h"
#include "returns/frmPurchRetVw.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"
#include "support/Xlsx.h"

using testsupport::press;

namespace {

QList<report::Preview*> previews() {
  QList<report::Preview*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<report::Preview*>(w)) out << p;
  return out;
}

QString caption(report::Preview* p, const char* control) {
  const report::Control* c = p->layout().find(control);
  return c ? c->caption : QStringLiteral("<none>");
}

class RetViews : public DbTest {
 protected:
  // Rights are cleared first, so a test holds just the ones listed here. The profit right is left
  // out on purpose of the column tests, which grant it themselves. Distribution is the starting
  // business type, and the codes used by the saved returns, salesman 2, rep 4 and type 1, must
  // exist for their names to appear.
  void SetUp() override {
    DbTest::SetUp();
    ClearRights();
    for (Right r : {SectInvoice.SV, SectInvoice.Rpt, SectInvoice.Edt, SectPurchStock.SV, SectPurchStock.Rpt,
                    SectPurchStock.Edt})
      SetRight(r, true);
    build::User(3, "asad");
    App().CurUID = 3;
    App().LocalPCName = "PC1";
    Opt().setSoftwareStyle(SoftwareStyle::Distribution);
    db::exec({"INSERT INTO Salesman (SMID, Name) VALUES (2, 'Kamran')"});
    db::exec({"INSERT INTO SRep (SRID, Name) VALUES (4, 'Bilal')"});
    db::exec({"INSERT INTO ReturnType (TypID, TypeName) VALUES (1, 'Expired')"});
    build::Customer(7).name("Rehman Store").address("Saddar").set("CNIC", "35202-1").add();
    build::Supplier(5).name("Getz Pharma").address("Karachi").add();
    build::Item("A1").name("Amoxil").tp(8).cost(7).stp(10).opening(500).add();
    build::Item("B2").name("Brufen").tp(40).cost(30).stp(50).opening(500).add();
    // Exported files are noted in opened instead of being opened on the desktop. The function
    // holds a pointer to this fixture, so TearDown has to take it out again before the fixture is
    // destroyed.
    ui::setFileOpener([this](const QString& path) {
      opened << path;
      return true;
    });
  }
  // Previews and registered windows are closed while the database is still there; the base class
  // tears that down last.
  void TearDown() override {
    for (report::Preview* p : previews()) delete p;
    ui::setFileOpener({});
    windows::clear();
    DbTest::TearDown();
  }
  // Looks up a child by name, a QLineEdit unless another type is given. A wrong name is reported
  // but does not stop the test, so the failure line comes just before any use of the null pointer
  // that is returned.
  template <class T = QLineEdit, class W>
  static T* c(W& w, const char* name) {
    T* x = w.template findChild<T*>(name);
    EXPECT_TRUE(x) << name;
    return x;
  }
  // Unlike columnOf, this does not report a missing heading: col then ends one past the last
  // column. Blank rows are kept, so the size of the result is also the number of lines on show.
  static QStringList column(FlexGrid* g, const QString& heading) {
    int col = 0;
    while (col < g->cols() && g->textMatrix(0, col) != heading) ++col;
    QStringList out;
    for (int r = 1; r < g->rows(); ++r) out << g->textMatrix(r, col);
    return out;
  }
  static int columnOf(FlexGrid* g, const QString& heading) {
    for (int col = 0; col < g->cols(); ++col)
      if (g->textMatrix(0, col) == heading) return col;
    return -1;
  }
  // A saved sale return of customer 7 with lines of (code, net).
  static qint64 saleReturn(std::vector<std::pair<QString, double>> lines) {
    returns::SaleReturn r;
    r.rndt = GenRNDT(20, "InvR", "CustAcc");
    r.dat = QDate(2026, 12, 10);
    r.cid = 7;
    r.smid = 2;
    r.srid = 4;
    r.uid = 3;
    r.compN = "PC1";
    qint64 sno = 0;
    for (const auto& [code, net] : lines) {
      returns::SaleReturnLine l;
      l.sno = ++sno;
      l.code = code;
      l.name = code == "A1" ? "Amoxil" : "Brufen";
      l.batch = "0";
      l.stp = 10;
      l.qty = 1;
      l.net = net;
      l.profit = 1.5;
      l.cost = 7;
      r.grandTotal += net;
      r.lines.push_back(l);
    }
    return returns::SaveSaleReturn(r).number;
  }
  // A saved purchase return from supplier 5 of type 1, lines of (code, net).
  static qint64 purchaseReturn(std::vector<std::pair<QString, double>> lines) {
    returns::PurchaseReturn r;
    r.rndt = GenRNDT(20, "PRetM", "SuppAcc");
    r.dat = QDate(2026, 12, 11);
    r.sid = 5;
    r.supplierText = "Getz Pharma";
    r.typId = 1;
    r.uid = 3;
    r.compN = "PC1";
    qint64 sno = 0;
    for (const auto& [code, net] : lines) {
      returns::PurchaseReturnLine l;
      l.sno = ++sno;
      l.code = code;
      l.name = code == "A1" ? "Amoxil" : "Brufen";
      l.batch = "0";
      l.tp = 8.125;
      l.stp = 10;
      l.qty = 1;
      l.net = net;
      l.cost = 8;
      r.grandTotal += net;
      r.lines.push_back(l);
    }
    return returns::SavePurchaseReturn(r).number;
  }
  // Returns 1, 2 and 4 of each kind (3 removed).
  static void oneTwoFour(bool sale) {
    for (int i = 1; i <= 4; ++i) {
      const std::vector<std::pair<QString, double>> ls =
          i == 4 ? std::vector<std::pair<QString, double>>{{"A1", 10.40}, {"B2", 10.40}}
                 : std::vector<std::pair<QString, double>>{{"B2", 100.0 * i}};
      sale ? saleReturn(ls) : purchaseReturn(ls);
    }
    if (sale) {
      db::exec({"DELETE FROM InvoiceR WHERE Invno = 3"});
      db::exec({"DELETE FROM InvR WHERE InvNo = 3"});
      db::exec({"UPDATE InvR SET FlrRatio = 1, AdvTax = 0.21 WHERE InvNo = 4"});
    } else {
      db::exec({"DELETE FROM PReturn WHERE CRD = 3"});
      db::exec({"DELETE FROM PRetM WHERE CRD = 3"});
      db::exec({"UPDATE PRetM SET AdvTax = 1.5 WHERE CRD = 4"});
    }
  }
  QStringList opened;
};

// The view opens on the highest number, 4. Its lines add up to 20.80, shown as 21.00 in whole
// units, and the tax of 0.21 is added after that rounding, which gives 21.21 and not 21.01.
TEST_F(RetViews, SaleReturnViewBrowsesStopsAtAMissingNumberAndTotalsInWholeUnits) {
  oneTwoFour(true);
  // an unsaved line of the sale return window on this computer
  db::exec({"INSERT INTO TempSR (sno, code, Name, Qty, STP, Bon, Stax, UID, compN) VALUES (1, 'B2', 'Brufen', 2, 50, "
            "0, 0, 3, 'PC1')"});
  // Counts the rows of four tables together, before the view opens and after the export. The
  // planted TempSR line is among them, so a view that cleared or refilled the work table would
  // change the sum.
  const auto rows = [] { return RecCount("InvR") + RecCount("InvoiceR") + RecCount("TempSR") + RecCount("CustAcc"); };
  const qint64 before = rows();
  frmInvRView v;
  ui::Script s;
  EXPECT_EQ(v.windowTitle(), "Sale Return View");
  QLineEdit* t4 = c(v, "Text4");
  EXPECT_EQ(t4->text(), "4");
  EXPECT_EQ(c(v, "Text1")->text(), "7");
  EXPECT_EQ(c(v, "Text2")->text(), "Rehman Store");
  EXPECT_EQ(c(v, "Text12")->text(), "Saddar");
  EXPECT_EQ(c(v, "Text9")->text(), "Kamran");
  EXPECT_EQ(c(v, "Text11")->text(), "4");
  EXPECT_EQ(c(v, "Text10")->text(), "Bilal");
  EXPECT_EQ(c(v, "Text5")->text(), "10-Dec-2026");
  EXPECT_EQ(c<QLabel>(v, "Label3")->text(), "21.00");  // 20.80 in whole units
  EXPECT_EQ(c<QLabel>(v, "Label10")->text(), "0.21");
  EXPECT_EQ(c<QLabel>(v, "Label11")->text(), "21.21");
  EXPECT_EQ(c<QLabel>(v, "Label8")->text(), "Adv Tax : (1 %)");
  EXPECT_EQ(c<QLabel>(v, "Label2")->text(), "Total :   (Rs)");
  FlexGrid* g = v.grid();
  EXPECT_EQ(g->objectName(), "DG1");
  EXPECT_EQ(g->cols(), 18);  // the hidden serial and the 17 columns
  EXPECT_EQ(column(g, "Code"), (QStringList{"A1", "B2"}));
  EXPECT_EQ(column(g, "STP"), (QStringList{"10.00", "10.00"}));
  EXPECT_EQ(column(g, "Net"), (QStringList{"10.40", "10.40"}));
  // UNT is in the grid but has width 0 and no text for a distributor. The export below still has
  // its heading, so the sheet does not follow the column widths on screen.
  EXPECT_EQ(column(g, "UNT"), (QStringList{"", ""}));
  EXPECT_EQ(g->colWidth(columnOf(g, "UNT")), 0);
  // without the profit right the column is hidden and holds nothing
  EXPECT_EQ(g->colWidth(columnOf(g, "Prof")), 0);
  EXPECT_EQ(column(g, "Prof"), (QStringList{"", ""}));
  testsupport::grabToPng(&v, "frmInvRView");

  press(t4, Qt::Key_Up);  // 3 is missing: 4 stays
  EXPECT_EQ(t4->text(), "4");
  EXPECT_EQ(column(g, "Code"), (QStringList{"A1", "B2"}));
  // The arrow steps from the number typed in the box, not from the return on show: 2 leads to the
  // missing 3, so the box stays at 2 while the lines are still those of 4. Only Enter loads the 2.
  t4->setText("2");
  press(t4, Qt::Key_Down);  // likewise from 2
  EXPECT_EQ(t4->text(), "2");
  EXPECT_EQ(column(g, "Code"), (QStringList{"A1", "B2"}));  // 2 typed, 4 still on show
  press(t4, Qt::Key_Return);
  EXPECT_EQ(column(g, "Net"), QStringList{"200.00"});
  press(t4, Qt::Key_Up);
  EXPECT_EQ(t4->text(), "1");
  press(t4, Qt::Key_Up);  // the lowest: shown again
  EXPECT_EQ(t4->text(), "1");
  EXPECT_EQ(column(g, "Net"), QStringList{"100.00"});
  EXPECT_EQ(c<QLabel>(v, "Label8")->text(), "Adv Tax : (0 %)");
  t4->setText("4");
  press(t4, Qt::Key_Return);
  EXPECT_EQ(c<QLabel>(v, "Label11")->text(), "21.21");
  t4->setText("9");
  press(t4, Qt::Key_Return);  // no such return: nothing changes
  EXPECT_EQ(c<QLabel>(v, "Label11")->text(), "21.21");
  EXPECT_TRUE(s.shown().empty());

  // Excel: the stored lines with their Unt, no Prof without the right
  t4->setText("4");
  press(t4, Qt::Key_Return);
  c<QPushButton>(v, "Command19")->click();
  ASSERT_EQ(opened.size(), 1);
  const auto sheet = testsupport::readFirstSheet(opened[0]);
  ASSERT_TRUE(sheet.ok);
  // Row 1 holds the headings and row 2 the first line, so C3 and L3 belong to the second line, B2.
  // An empty M1 shows that without the profit right not even the heading is exported.
  EXPECT_EQ(sheet.at("I1").value, "Unt");
  EXPECT_EQ(sheet.at("L1").value, "Net");
  EXPECT_EQ(sheet.at("M1").value, "");
  EXPECT_EQ(sheet.at("C3").value, "B2");
  EXPECT_EQ(sheet.at("L3").value, "10.4");
  // it wrote nothing
  EXPECT_EQ(rows(), before);

  // Clear: the boxes emptied, the number on the highest
  c<QPushButton>(v, "Command5")->click();
  EXPECT_EQ(c(v, "Text2")->text(), "");
  EXPECT_EQ(t4->text(), "4");
}

// A distributor's sizes: lines of 1,234.56 and 12,345,670.00 show their two
// decimals, and the export holds the stored figures as numbers; the total
// takes a half to the even unit.
TEST_F(RetViews, SaleReturnViewShowsAndExportsLargeFiguresWholeAndTotalsHalvesToEven) {
  build::Item("C3").name("Calpol").tp(5).cost(4).stp(6).opening(500).add();
  const qint64 large = saleReturn({{"A1", 1234.56}, {"B2", 12345670}});
  // STP is saved as 10 on these lines, so it is set to the net to put large figures in both money
  // columns at once.
  db::exec({"UPDATE InvoiceR SET STP = Net WHERE Invno = ?", {large}});
  // 12.5, 7.25 and 0.75 are exact in binary, so their sum is exactly 20.5 and really tests the
  // rounding of a half. The even neighbour is 20, and with the tax the bill is 20.41; rounding up
  // would give 21.41.
  const qint64 halves = saleReturn({{"A1", 12.5}, {"B2", 7.25}, {"C3", 0.75}});
  db::exec({"UPDATE InvR SET AdvTax = 0.41 WHERE InvNo = ?", {halves}});
  frmInvRView v;
  ui::Script s;
  QLineEdit* t4 = c(v, "Text4");
  ASSERT_EQ(t4->text(), QString::number(halves));
  EXPECT_EQ(c<QLabel>(v, "Label3")->text(), "20.00");  // 20.5 to the even 20
  EXPECT_EQ(c<QLabel>(v, "Label11")->text(), "20.41");

  t4->setText(QString::number(large));
  press(t4, Qt::Key_Return);
  FlexGrid* g = v.grid();
  EXPECT_EQ(column(g, "STP"), (QStringList{"1234.56", "12345670.00"}));
  EXPECT_EQ(column(g, "Net"), (QStringList{"1234.56", "12345670.00"}));
  EXPECT_EQ(c<QLabel>(v, "Label3")->text(), "12346905.00");

  c<QPushButton>(v, "Command19")->click();
  ASSERT_EQ(opened.size(), 1) << s.texts().join('|').toStdString();
  const testsupport::Sheet sheet = testsupport::readFirstSheet(opened[0]);
  ASSERT_TRUE(sheet.ok);
  // STP in F, Net in L; each cell the stored figure, shown "0.00"
  for (const char* col : {"F", "L"}) {
    QSqlQuery q = db::exec(db::Query::trusted(QString("SELECT %1 FROM InvoiceR WHERE Invno = ? ORDER BY SNO")
                                                  .arg(sheet.at(QString(col) + "1").value),
                                              {large}));
    double sum = 0, storedSum = 0;
    for (int r = 2; q.next(); ++r) {
      const testsupport::SheetCell cell = sheet.at(col + QString::number(r));
      EXPECT_FALSE(cell.isText) << col << r;
      EXPECT_EQ(cell.numFmt, "0.00") << col << r;
      EXPECT_DOUBLE_EQ(cell.value.toDouble(), q.value(0).toDouble()) << col << r;
      sum += cell.value.toDouble();
      storedSum += q.value(0).toDouble();
    }
    EXPECT_DOUBLE_EQ(sum, storedSum) << col;
    // The fixed sum also guards the loop: if the query gave no rows, both sums would be 0 and
    // agree with each other, but not with 1234.56 + 12345670.
    EXPECT_DOUBLE_EQ(sum, 12346904.56) << col;
  }
}

// The first view checks the profit right, the later ones the business type. The right was granted
// before the view was made, so Prof now has a width, a value and a place in the export, at M1.
TEST_F(RetViews, SaleReturnViewColumnsFollowTheBusinessTypeAndTheProfitRight) {
  saleReturn({{"A1", 10}});
  SetRight(SectProfitCost.SV, true);
  {
    frmInvRView v;
    FlexGrid* g = v.grid();
    EXPECT_EQ(column(g, "Prof"), QStringList{"1.50"});  // with the window's two decimals
    EXPECT_GT(g->colWidth(columnOf(g, "Prof")), 0);
    EXPECT_GT(g->colWidth(columnOf(g, "Bon")), 0);
    EXPECT_EQ(g->colWidth(columnOf(g, "UNT")), 0);
    c<QPushButton>(v, "Command19")->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(testsupport::readFirstSheet(opened[0]).at("M1").value, "Prof");
  }
  struct Case {
    SoftwareStyle style;
    // These numbers leave out the hidden serial column at the front of the grid, so they are read
    // below as columns 5, 6 and 8.
    QStringList headings;           // DG1 4, 5, 7
    QStringList hidden, shown;
  } cases[] = {
      {SoftwareStyle::Retail, {"Retail", "Box", "Piece"}, {"Bon"}, {"Piece", "Batch", "STax"}},
      {SoftwareStyle::GeneralStore, {"Box Rate", "Box", "Piece"}, {"Batch", "Bon", "STax"}, {"Piece", "Box Rate"}},
  };
  for (const Case& k : cases) {
    // The business type is set before the view is built, and each case gets a new view, so its
    // headings and widths are those of the type under test.
    Opt().setSoftwareStyle(k.style);
    frmInvRView v;
    FlexGrid* g = v.grid();
    EXPECT_EQ((QStringList{g->textMatrix(0, 5), g->textMatrix(0, 6), g->textMatrix(0, 8)}), k.headings);
    for (const QString& h : k.hidden) EXPECT_EQ(g->colWidth(columnOf(g, h)), 0) << h.toStdString();
    for (const QString& h : k.shown) EXPECT_GT(g->colWidth(columnOf(g, h)), 0) << h.toStdString();
    if (k.style == SoftwareStyle::GeneralStore) testsupport::grabToPng(&v, "frmInvRView-general");
  }
}

TEST_F(RetViews, SaleReturnViewPrintsAndEditsByRight) {
  oneTwoFour(true);
  // Done before F9 is pressed, which opens the entry window for the return.
  registerReturnsWindows();
  {
    frmInvRView v;
    QLineEdit* t4 = c(v, "Text4");
    press(t4, Qt::Key_F6);
    ASSERT_EQ(previews().size(), 1);
    report::Preview* p = previews().first();
    EXPECT_EQ(p->layout().name, "rptInvR1");
    EXPECT_EQ(caption(p, "Label7"), "7 / Rehman Store");
    EXPECT_EQ(caption(p, "Label14"), "4");
    EXPECT_EQ(caption(p, "Label8"), "2/Kamran");
    EXPECT_EQ(caption(p, "Label25"), "CNIC : 35202-1");
    EXPECT_EQ(caption(p, "Label22"), "0.21");
    EXPECT_EQ(caption(p, "Label24"), "21.21");
    EXPECT_EQ(p->layout().rows().rows.size(), 2u);

    // Enter is not pressed, so return 4 is still on show. F9 goes by the number in the box, and
    // the entry window must load 2.
    t4->setText("2");
    press(t4, Qt::Key_F9);
    frmInvR* w = frmInvR::current();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->storedNumber(), 2);
    EXPECT_EQ(c(*w, "Text1")->text(), "7");
    // Unloaded so that the last check of this test, that there is no current entry window, speaks
    // only for the F9 pressed without the right.
    windows::unload(w);
  }
  // Both rights are withdrawn before the second view is made. The buttons are then disabled, and
  // the keys are tried as well because they reach printing and editing without going through a
  // button.
  SetRight(SectInvoice.Rpt, false);
  SetRight(SectInvoice.Edt, false);
  for (report::Preview* p : previews()) delete p;
  frmInvRView v;
  EXPECT_FALSE(c<QPushButton>(v, "Command3")->isEnabled());
  EXPECT_FALSE(c<QPushButton>(v, "Command4")->isEnabled());
  press(c(v, "Text4"), Qt::Key_F6);
  press(c(v, "Text4"), Qt::Key_F9);
  EXPECT_TRUE(previews().isEmpty());
  EXPECT_FALSE(frmInvR::current());
}

// With no returns stored, the views open on 0 with only the heading row in the grid, and the arrow
// keys have nowhere to go.
TEST_F(RetViews, EmptyReturnTablesOpenOnNumberZero) {
  frmInvRView s;
  EXPECT_EQ(c(s, "Text4")->text(), "0");
  EXPECT_EQ(s.grid()->rows(), 1);
  EXPECT_EQ(c<QLabel>(s, "Label11")->text(), "0.00");
  frmPurchRetVw p;
  EXPECT_EQ(c(p, "Text4")->text(), "0");
  EXPECT_EQ(p.grid()->rows(), 1);
  press(c(p, "Text4"), Qt::Key_Up);
  press(c(p, "Text4"), Qt::Key_Down);
  EXPECT_EQ(c(p, "Text4")->text(), "0");
}

// Takes the purchase view through the same gap at 3. The nets of return 4 give 20.80, shown as
// 21.00, and the tax of 1.5 makes 22.50. This grid shows net without padding, 10.4 and 200, while
// TP has two decimals.
TEST_F(RetViews, PurchaseReturnViewBrowsesPrintsAndEdits) {
  oneTwoFour(false);
  db::exec({"INSERT INTO TempPurch (sno, code, Qty, STP, Bon, Stax, UID, compN) VALUES (1, 'B2', 2, 60, 0, 0, 3, 'PC1')"});
  registerReturnsWindows();
  frmPurchRetVw v;
  ui::Script s;
  EXPECT_EQ(v.windowTitle(), "Purchase View");
  QLineEdit* t4 = c(v, "Text4");
  EXPECT_EQ(t4->text(), "4");
  EXPECT_EQ(c<QLabel>(v, "Label1(4)")->text(), "Type : Expired");
  EXPECT_EQ(c(v, "Text2")->text(), "Getz Pharma");
  EXPECT_EQ(c(v, "Text5")->text(), "11-Dec-2026");
  FlexGrid* g = v.grid();
  EXPECT_EQ(g->cols(), 11);
  EXPECT_EQ(column(g, "TP"), (QStringList{"8.13", "8.13"}));
  EXPECT_EQ(column(g, "Net"), (QStringList{"10.4", "10.4"}));
  EXPECT_EQ(c<QLabel>(v, "Label3")->text(), "21.00");
  EXPECT_EQ(c<QLabel>(v, "Label10")->text(), "1.5");
  EXPECT_EQ(c<QLabel>(v, "Label11")->text(), "22.50");
  EXPECT_FALSE(c<QLabel>(v, "Label4")->isVisibleTo(&v));
  EXPECT_EQ(c<QPushButton>(v, "Command3")->text(), "&Pint    (F6)");
  EXPECT_EQ(c<QPushButton>(v, "Command4")->text(), "&Edit  (F9)");
  testsupport::grabToPng(&v, "frmPurchRetVw");

  press(t4, Qt::Key_Up);  // 3 has no lines: 4 stays
  EXPECT_EQ(t4->text(), "4");
  press(t4, Qt::Key_Down);  // the highest: shown again
  EXPECT_EQ(t4->text(), "4");
  // As in the sale view, the arrow fails on 3 and leaves the typed 2 beside the lines of 4 until
  // Enter loads it.
  t4->setText("2");
  press(t4, Qt::Key_Down);
  EXPECT_EQ(t4->text(), "2");
  EXPECT_EQ(column(g, "Net"), (QStringList{"10.4", "10.4"}));
  press(t4, Qt::Key_Return);
  EXPECT_EQ(column(g, "Net"), QStringList{"200"});
  press(t4, Qt::Key_Up);
  EXPECT_EQ(t4->text(), "1");
  EXPECT_EQ(RecCount("TempPurch"), 1);  // no work rows deleted

  // F6 prints the number in the box with the header as shown
  t4->setText("4");
  press(t4, Qt::Key_Return);
  press(t4, Qt::Key_F6);
  ASSERT_EQ(previews().size(), 1) << s.texts().join('|').toStdString();
  report::Preview* p = previews().first();
  EXPECT_EQ(p->layout().name, "rptPurchRet");
  EXPECT_EQ(caption(p, "Label7"), "5 / Getz Pharma");
  EXPECT_EQ(caption(p, "Label14"), "4");
  EXPECT_EQ(caption(p, "Label15"), "11-Dec-2026");
  // The report writes the tax as 1.50 where the screen has 1.5, so the two texts are not
  // interchangeable in a comparison.
  EXPECT_EQ(caption(p, "Label24"), "1.50");
  EXPECT_EQ(caption(p, "Label26"), "22.50");
  EXPECT_EQ(p->layout().rows().rows.size(), 2u);

  // F9: the return loaded in its entry window
  t4->setText("2");
  press(t4, Qt::Key_F9);
  frmPReturn* w = frmPReturn::current();
  ASSERT_TRUE(w);
  EXPECT_EQ(c(*w, "Text4")->text(), "2");
  EXPECT_EQ(c(*w, "Text1")->text(), "5");
  windows::unload(w);

  // without the Reports right F6 prints nothing
  for (report::Preview* q : previews()) delete q;
  SetRight(SectPurchStock.Rpt, false);
  frmPurchRetVw n;
  press(c(n, "Text4"), Qt::Key_F6);
  EXPECT_TRUE(previews().isEmpty());
}

}  // namespace
