/*
 * Drives the purchase entry windows and the two card views through their boxes, keys and buttons,
 * then checks the grids, labels, messages, exported sheets and database rows that result. The
 * fixture seeds one supplier and two items. Tests of the views write finished cards straight into
 * the tables before a view opens, while the entry test types its lines and saves them. Dialogs are
 * answered and recorded by a script object, and files a window would open are only noted in a
 * list. Windows, rights, options and the highest card number are shared state, so the order of
 * set-up, opening and unloading matters.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Options.h"
#include "core/WindowRegistry.h"
#include "platform/paths.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "purchasing/RegisterPurchasing.h"
#include "purchasing/frmPurch.h"
#include "purchasing/frmPurchShort.h"
#include "purchasing/frmPurchVw.h"
#include "purchasing/frmPurchVwSh.h"
#include "shell/Commands.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"
#include "support/Xlsx.h"

using testsupport::press;

namespace {

// Runs as user 3 on PC1, the same pair an unsaved TempPurch line must carry to count as this
// user's. Card lines refer to items A1 and B2, and headers to supplier 5, so those three keys must
// stay as seeded.
class PurchViews : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    for (Right r : {SectPurchStock.SV, SectPurchStock.Rpt, SectPurchStock.Edt, SectOtherAccounts.Rpt})
      SetRight(r, true);
    build::User(3, "asad");
    App().CurUID = 3;
    App().LocalPCName = "PC1";
    // A global that outlives a test. The browsing test needs it at zero to show that Up does
    // nothing until the timer has read the highest number.
    purchasing::MaxCardNo = 0;
    build::Supplier(5).name("Getz Pharma").address("Karachi").add();
    // These figures feed the cost checks in the first test: 20 pieces in stock at cost 80, and a
    // 10 percent discount on a TP of 100.
    build::Item("A1").name("Amoxil").tp(100).cost(80).stp(120).disc(10).stax(0).opening(20).add();
    build::Item("B2").name("Brufen").tp(50).cost(40).stp(60).opening(0).add();
    // Takes the place of the desktop's opener, so nothing is launched. Returning true tells the
    // window that the file was opened.
    ui::setFileOpener([this](const QString& path) {
      opened << path;
      return true;
    });
  }
  void TearDown() override {
    // The opener's lambda holds this fixture's pointer, so it is dropped before the fixture ends.
    // Open windows go next, ahead of the base class's own clean-up.
    ui::setFileOpener({});
    windows::clear();
    DbTest::TearDown();
  }
  // Finds a control by its object name. The parameter W lets it take a window by its concrete
  // type, and a name that isn't found fails the test with that name in the message.
  template <class T = QLineEdit, class W>
  static T* c(W& w, const char* name) {
    T* x = w.template findChild<T*>(name);
    EXPECT_TRUE(x) << name;
    return x;
  }
  // Finds the column by its heading in row 0, then gathers its texts from the rows below. Rows
  // with an empty first cell are skipped, so blank rows of an entry grid don't count as lines.
  static QStringList column(FlexGrid* g, const QString& caption) {
    int col = 0;
    while (col < g->cols() && g->textMatrix(0, col) != caption) ++col;
    QStringList out;
    for (int r = 1; r < g->rows(); ++r)
      if (!g->textMatrix(r, 0).isEmpty()) out << g->textMatrix(r, col);
    return out;
  }
  // Gives -1 when no row matches, which keeps "no such row" apart from a stored NULL. Names of
  // tables and columns can't be bound as parameters, so the statement is put together as text.
  static QVariant value(const char* table, const char* column, const QString& where) {
    QSqlQuery q = db::exec(db::Query::trusted(QString("SELECT %1 FROM %2 WHERE %3").arg(column, table, where)));
    return q.next() ? q.value(0) : QVariant(-1);
  }
  static double num(const char* table, const char* column, const QString& where) {
    return ValNum(value(table, column, where));
  }
  // A stored card: its header and lines of (code, TP, net).
  static void card(qint64 crd, std::vector<std::tuple<QString, double, double>> lines, double advTax = 0) {
    // Header and lines share both the card number and the RNDT text, such as CARD2 for card 2. The
    // supplier is fixed at 5 and the date at 2 November 2026, which the views are later expected
    // to show.
    db::exec({"INSERT INTO PurchM (CRD, RNDT, Dat, SID, RefNo, Transport, Buillty, AdvT, FLRTyp, FlrRatio, AdvTax, "
              "UID) VALUES (?, ?, ?, 5, 'P-7', 'Daewoo', '44', 0, 0, 0, ?, 3)",
              {crd, QString("CARD%1").arg(crd), QDate(2026, 11, 2), advTax}});
    // Lines are numbered from 1 in the order given. Other prices follow from TP: cost equals it,
    // STP is one more and Retail two more, so a TP of 1234.56 stores an STP of 1235.56. Quantity
    // is 1 and Stax 0.125 throughout.
    int sno = 0;
    for (const auto& [code, tp, net] : lines)
      db::exec({"INSERT INTO Purchase (SNO, RNDT, Code, Name, Batch, TP, Disc, Stax, Cost, STP, Qty, Bon, Net, CRD, "
                "PCost, Retail, CDisc) VALUES (?, ?, ?, 'Tab', '0', ?, 0, 0.125, ?, ?, 1, 0, ?, ?, 0, ?, 0)",
                {++sno, QString("CARD%1").arg(crd), code, tp, tp, tp + 1, net, crd, tp + 2}});
  }
  // A line typed in the short layout: the code and Enter, then the boxes.
  static void typeShortLine(frmPurchShort& w, const QString& code, int qty, int bon, double stp) {
    c(w, "txtCode")->setText(code);
    // Enter looks the item up, so it has to come before the quantities and price are typed. The
    // second Enter, in txtSTP, is what puts the line into the grid.
    press(c(w, "txtCode"), Qt::Key_Return);
    c(w, "txtQty")->setText(QString::number(qty));
    c(w, "txtBonus")->setText(QString::number(bon));
    c(w, "txtSTP")->setText(QString::number(stp));
    press(c(w, "txtSTP"), Qt::Key_Return);
  }
  // Paths handed to the opener, oldest first. It grows through a test, so a second export is the
  // last entry.
  QStringList opened;
};

TEST_F(PurchViews, ShortCardSavesWithoutBatchesAndALoadedCardTakesTheLineCost) {
  // Counted before the save, to show afterwards that the short layout adds no batch rows.
  const qint64 batchRows = RecCount("BatchExpiry");
  // a stored quantity gone stale: choosing the item recomputes it, the
  // window still shows what it read
  db::exec({"UPDATE Stock SET Qty = 999 WHERE Code = 'A1'"});
  frmPurchShort w;
  ui::Script s;
  EXPECT_EQ(w.windowTitle(), "Purchase Section");
  EXPECT_EQ(c<QWidget>(w, "Frame7")->property("title").toString(), "Terms:");
  EXPECT_FALSE(c(w, "txtBatch")->isVisibleTo(&w));
  EXPECT_EQ(w.grid()->cols(), 17);
  c(w, "Text1")->setText("5");
  press(c(w, "Text1"), Qt::Key_Return);
  c(w, "txtCode")->setText("A1");
  press(c(w, "txtCode"), Qt::Key_Return);
  EXPECT_EQ(c<QLabel>(w, "LbPqty")->text(), "999");
  EXPECT_EQ(num("Stock", "Qty", "Code = 'A1'"), 20);
  db::exec({"UPDATE Stock SET Qty = 20 WHERE Code = 'A1'"});
  // typed again with the stock as it is: TP 100, Disc 10, Qty 10, Bonus 2
  press(c<QPushButton>(w, "Command5"), Qt::Key_F12);
  typeShortLine(w, "A1", 10, 2, 120);
  ASSERT_EQ(column(w.grid(), "Code"), QStringList{"A1"}) << s.texts().join('|').toStdString();
  // Ten pieces at 100 less 10 percent cost 900. Spread over the 12 received with the bonus, that
  // is 75 each.
  EXPECT_EQ(column(w.grid(), "CCost"), QStringList{"75.00"});
  // The stock before this purchase, not after it.
  EXPECT_EQ(column(w.grid(), "PQty"), QStringList{"20"});
  EXPECT_EQ(c<QLabel>(w, "LbPqty")->text(), "");
  c(w, "Text1")->setText("5");
  press(c(w, "Text1"), Qt::Key_Return);
  // The answer is queued before F5, because the question comes up while the key press is still
  // being handled.
  s.answer(ui::Yes);
  press(c(w, "txtCode"), Qt::Key_F5);
  ASSERT_TRUE(w.SavedState) << s.texts().join('|').toStdString();
  const qint64 crd = c(w, "Text4")->text().toLongLong();
  const QString where = QString("CRD = %1").arg(crd);
  // A missing row would give -1, which isn't null, so this shows both that the line was saved and
  // that its Expiry is NULL.
  EXPECT_TRUE(value("Purchase", "Expiry", where).isNull());
  EXPECT_DOUBLE_EQ(num("Purchase", "Cost", where), 75);
  EXPECT_EQ(RecCount("BatchExpiry"), batchRows);
  // The average of old and new stock, weighted by quantity without the bonus: (20 x 80 + 10 x 75)
  // / 30 = 78.33. The quantity checked next leaves the two bonus pieces out as well.
  EXPECT_DOUBLE_EQ(num("Stock", "Cost", "Code = 'A1'"), 78.33);
  EXPECT_DOUBLE_EQ(num("Stock", "Qty", "Code = 'A1'"), 30);
  testsupport::grabToPng(&w, "frmPurchShort");

  // loaded, the sale price still answers to the averaged cost
  w.OpenCard(crd);
  ASSERT_TRUE(w.EditMode) << s.texts().join('|').toStdString();
  EXPECT_EQ(column(w.grid(), "CCost"), QStringList{"75.00"});
  // Enter in txtSno brings the numbered line back into the boxes for editing.
  c(w, "txtSno")->setText("1");
  press(c(w, "txtSno"), Qt::Key_Return);
  // 78 lies above the line's own cost of 75 but below the average of 78.33, so a refusal proves
  // that the average is the limit. The 79 tried next passes.
  c(w, "txtSTP")->setText("78");
  press(c(w, "txtSTP"), Qt::Key_Return);
  EXPECT_EQ(s.last()->text, "Sale TP should not be less than Cost Price");
  c(w, "txtSTP")->setText("79");
  press(c(w, "txtSTP"), Qt::Key_Return);
  EXPECT_EQ(column(w.grid(), "STP"), QStringList{"79.00"});
  s.answer(ui::Yes);
  press(c(w, "txtCode"), Qt::Key_F5);
  ASSERT_TRUE(w.SavedState) << s.texts().join('|').toStdString();
  // Saving a loaded card sets the item's cost to the line's 75 and doesn't average again. The
  // quantity staying at 30 shows that the card's pieces aren't added twice, and the single PurchM
  // row that the header is not duplicated.
  EXPECT_DOUBLE_EQ(num("Stock", "Cost", "Code = 'A1'"), 75);
  EXPECT_DOUBLE_EQ(num("Stock", "Qty", "Code = 'A1'"), 30);
  EXPECT_EQ(RecCount("PurchM"), 1);

  // Clear drops this user's unsaved lines: nothing to restore
  press(c<QPushButton>(w, "Command5"), Qt::Key_F12);
  // Adding the line to the grid already writes it to TempPurch, before a save. Command8 restores
  // from that table, so after Clear it finds nothing.
  typeShortLine(w, "B2", 1, 0, 60);
  EXPECT_EQ(RecCount("TempPurch"), 1);
  c<QPushButton>(w, "Command5")->click();
  EXPECT_EQ(RecCount("TempPurch"), 0);
  c<QPushButton>(w, "Command8")->click();
  EXPECT_EQ(s.last()->text, "Record does not exist");
  EXPECT_EQ(s.last()->title, "Record?");
}

// Cards 1, 2 and 4 are stored and 3 is left out, so stepping by one lands on a number without a
// card. The view must then look empty yet keep that number in its box.
TEST_F(PurchViews, BrowsingShowsCardsAndMissingNumbersAsTheClearedWindow) {
  card(1, {{"A1", 100, 100}});
  card(2, {{"A1", 10, 10.40}, {"B2", 20, 10.40}}, 1.5);
  card(4, {{"B2", 30, 30}});
  // an unsaved line of a purchase window on this computer
  db::exec({"INSERT INTO TempPurch (sno, code, Qty, STP, Bon, Stax, UID, compN) VALUES (1, 'B2', 2, 60, 0, 0, 3, 'PC1')"});
  // Opened only after the cards are stored, because the view starts at the highest number it
  // finds.
  frmPurchVw v;
  ui::Script s;
  EXPECT_EQ(v.windowTitle(), "Purchase View");
  QLineEdit* t4 = c(v, "Text4");
  EXPECT_EQ(t4->text(), "4");
  EXPECT_EQ(c(v, "Text2")->text(), "Getz Pharma");
  EXPECT_EQ(c<QLabel>(v, "Label4")->text(), "Total Items : 1");
  EXPECT_EQ(c(v, "Text8")->text(), "Daewoo");

  // before the clock's first tick Up goes nowhere
  press(t4, Qt::Key_Up);
  EXPECT_EQ(t4->text(), "4");
  // Called by hand instead of waiting for the timer. It sets the shared maximum to 4, and Up then
  // stops there because 4 is the last card.
  v.Timer1Tick();
  EXPECT_EQ(purchasing::MaxCardNo, 4);
  press(t4, Qt::Key_Up);
  EXPECT_EQ(t4->text(), "4");

  press(t4, Qt::Key_Down);
  EXPECT_EQ(t4->text(), "3");
  EXPECT_EQ(c(v, "Text1")->text(), "");
  EXPECT_EQ(c(v, "Text2")->text(), "");
  EXPECT_EQ(c(v, "Text3")->text(), "0");
  EXPECT_EQ(c(v, "Text5")->text(), "16-Dec-2026");
  EXPECT_EQ(c<QLabel>(v, "Label4")->text(), "Total Items : 0");
  EXPECT_EQ(c<QLabel>(v, "Label3")->text(), "0.00");
  // Only the heading row is left.
  EXPECT_EQ(v.grid()->rows(), 1);

  press(t4, Qt::Key_Down);
  EXPECT_EQ(t4->text(), "2");
  FlexGrid* g = v.grid();
  EXPECT_EQ(g->objectName(), "DG1");
  EXPECT_EQ(g->cols(), 13);
  // Each 10.40 shows as 10, while the total is rounded from the stored sum of 20.80 to 21. Adding
  // up the figures on screen would give 20 instead. With the advance tax of 1.5 the final amount
  // is 22.50.
  EXPECT_EQ(column(g, "Net"), (QStringList{"10", "10"}));  // whole units shown
  EXPECT_EQ(column(g, "TP"), (QStringList{"10.00", "20.00"}));
  EXPECT_EQ(column(g, "Stax"), (QStringList{"0.13", "0.13"}));
  EXPECT_EQ(c<QLabel>(v, "Label3")->text(), "21.00");  // 20.80 stored, rounded once
  EXPECT_EQ(c<QLabel>(v, "Label10")->text(), "1.5");
  EXPECT_EQ(c<QLabel>(v, "Label11")->text(), "22.50");
  EXPECT_EQ(c(v, "Text5")->text(), "02-Nov-2026");
  EXPECT_EQ(c(v, "Text6")->text(), "44");
  EXPECT_EQ(c(v, "Text7")->text(), "P-7");
  // The alignment also holds a vertical part, which the mask strips before the comparison.
  EXPECT_EQ(g->cellAlignment(1, 6) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(RecCount("TempPurch"), 1);  // showing cards keeps unsaved lines
  testsupport::grabToPng(&v, "frmPurchVw");

  // Excel: the lines shown; the missing card has none to export
  c<QPushButton>(v, "Command19")->click();
  ASSERT_EQ(opened.size(), 1);
  const auto sheet = testsupport::readFirstSheet(opened[0]);
  ASSERT_TRUE(sheet.ok);
  // The sheet keeps the grid's 13 columns from A to M, headings in row 1. Lines start in row 2, so
  // C3 is the code of the second one.
  EXPECT_EQ(sheet.at("B1").value, "SNO");
  EXPECT_EQ(sheet.at("M1").value, "Net");
  EXPECT_EQ(sheet.at("C3").value, "B2");
  press(t4, Qt::Key_Up);
  EXPECT_EQ(t4->text(), "3");
  c<QPushButton>(v, "Command19")->click();
  EXPECT_EQ(s.last()->text, "Zero records to export");
  EXPECT_EQ(opened.size(), 1);

  // Enter shows the number typed; a failing read is said once and clears
  t4->setText("1");
  press(t4, Qt::Key_Return);
  EXPECT_EQ(c<QLabel>(v, "Label3")->text(), "100.00");
  // Renaming a table the card is read from makes the read fail. The name is put back right after
  // the key press, before a failed assertion could leave the test early.
  db::exec({"ALTER TABLE Supplier RENAME TO SupplierGone"});
  // Forgets the earlier messages, so the count below covers only this failure.
  s.clear();
  t4->setText("2");
  press(t4, Qt::Key_Return);
  db::exec({"ALTER TABLE SupplierGone RENAME TO Supplier"});
  ASSERT_EQ(s.shown().size(), 1u);
  EXPECT_EQ(s.last()->title, "Error");
  EXPECT_EQ(t4->text(), "2");
  EXPECT_EQ(v.grid()->rows(), 1);
  EXPECT_EQ(c<QLabel>(v, "Label3")->text(), "0.00");
}

// The NULL Buillty is set before the view opens, since the view reads the card while opening, and
// it must come out as 00. The large TP checks that neither digits nor decimals are lost.
TEST_F(PurchViews, ShortViewShowsEveryFigureWithItsTwoDecimalsAndSetsEmptyBuilty) {
  card(1, {{"A1", 5678.91, 10.40}, {"B2", 2000000, 10.40}});
  db::exec({"UPDATE PurchM SET Buillty = NULL"});
  frmPurchVwSh v;
  FlexGrid* g = v.grid();
  EXPECT_EQ(g->cols(), 10);
  EXPECT_EQ(column(g, "TP"), (QStringList{"5678.91", "2000000.00"}));
  EXPECT_EQ(column(g, "Net"), (QStringList{"10.40", "10.40"}));
  EXPECT_EQ(c<QLabel>(v, "Label3")->text(), "21.00");
  EXPECT_EQ(c(v, "Text6")->text(), "00");
}

// A distributor's sizes: a line of 1,234.56 and one of 12,345,670.00 show
// every figure with its two decimals, and the export holds the stored
// figures as numbers, shown as the grid shows them.
TEST_F(PurchViews, BothViewsShowAndExportLargeFiguresWhole) {
  card(1, {{"A1", 1234.56, 1234.56}, {"B2", 12345670, 12345670}});
  db::exec({"UPDATE Purchase SET Disc = 12.5 WHERE CRD = 1"});
  // the sheet's cells under a heading, from row 2 down
  const auto sheetColumn = [](const testsupport::Sheet& sheet, const QString& heading) {
    std::vector<testsupport::SheetCell> out;
    for (char col = 'A'; col <= 'Z'; ++col)
      if (sheet.at(QString(col) + "1").value == heading)
        for (int r = 2; sheet.cells.contains(QString(col) + QString::number(r)); ++r)
          out.push_back(sheet.at(QString(col) + QString::number(r)));
    return out;
  };
  // The heading doubles as the column name in Purchase, so only headings that are spelled like a
  // table column can be checked. Ordering by SNO matches the cells line by line.
  const auto stored = [](const char* column) {
    std::vector<double> out;
    QSqlQuery q = db::exec(db::Query::trusted(QString("SELECT %1 FROM Purchase WHERE CRD = 1 ORDER BY SNO").arg(column)));
    while (q.next()) out.push_back(q.value(0).toDouble());
    return out;
  };
  struct Shown {
    const char* heading;
    QStringList texts;  // on screen
    const char* format;  // of the exported cells
  };
  // Takes the views' common base class, so both layouts go through the same checks. A failed
  // ASSERT in here leaves only this lambda, and the test goes on with the next view.
  const auto check = [&](DocumentViewWindow& v, const std::vector<Shown>& columns) {
    FlexGrid* g = v.grid();
    for (const Shown& k : columns) EXPECT_EQ(column(g, k.heading), k.texts) << k.heading;
    EXPECT_EQ(c<QLabel>(v, "Label3")->text(), "12346905.00");  // 12,346,904.56 in whole units
    // The list of opened files spans both views, so each export is judged by the growth of the
    // list.
    const qsizetype before = opened.size();
    c<QPushButton>(v, "Command19")->click();
    ASSERT_EQ(opened.size(), before + 1);
    const testsupport::Sheet sheet = testsupport::readFirstSheet(opened.last());
    ASSERT_TRUE(sheet.ok);
    for (const Shown& k : columns) {
      const std::vector<testsupport::SheetCell> cells = sheetColumn(sheet, k.heading);
      const std::vector<double> want = stored(k.heading);
      ASSERT_EQ(cells.size(), want.size()) << k.heading;
      double sum = 0, storedSum = 0;
      for (size_t i = 0; i < cells.size(); ++i) {
        // Text cells would look the same but couldn't be summed in a spreadsheet, hence the checks
        // on type, number format and exact value.
        EXPECT_FALSE(cells[i].isText) << k.heading << i;
        EXPECT_EQ(cells[i].numFmt, k.format) << k.heading << i;
        EXPECT_DOUBLE_EQ(cells[i].value.toDouble(), want[i]) << k.heading << i;
        sum += cells[i].value.toDouble();
        storedSum += want[i];
      }
      EXPECT_DOUBLE_EQ(sum, storedSum) << k.heading;
    }
  };
  {
    frmPurchVwSh v;
    check(v, {{"TP", {"1234.56", "12345670.00"}, "0.00"},
              {"Disc", {"12.50", "12.50"}, "0.00"},
              {"STP", {"1235.56", "12345671.00"}, "0.00"},
              {"Net", {"1234.56", "12345670.00"}, "0.00"}});
  }
  {
    frmPurchVw v;
    // Net in whole units on screen, the stored figure in the sheet
    check(v, {{"TP", {"1234.56", "12345670.00"}, "0.00"},
              {"STP", {"1235.56", "12345671.00"}, "0.00"},
              {"Net", {"1235", "12345670"}, "0"}});
  }
}

// The entry windows are registered first, because the view's Edit button opens them. Each view has
// to lead to its own layout.
TEST_F(PurchViews, EditOpensTheCardInItsEntryWindowByRight) {
  card(1, {{"A1", 100, 100}});
  card(2, {{"A1", 100, 200}, {"B2", 50, 50}});
  registerPurchasingWindows();
  {
    frmPurchVw v;
    ui::Script s;
    c(v, "Text4")->setText("2");
    c<QPushButton>(v, "Command4")->click();
    frmPurch* w = frmPurch::current();
    ASSERT_TRUE(w) << s.texts().join('|').toStdString();
    EXPECT_TRUE(w->EditMode);
    EXPECT_EQ(c(*w, "Text4")->text(), "2");
    EXPECT_EQ(c<QLabel>(*w, "Label6")->text(), "N");
    // The entry window lists the lines last first, although the card stores A1 before B2.
    EXPECT_EQ(column(w->grid(), "Code"), (QStringList{"B2", "A1"}));
    windows::unload(w);
  }
  {
    frmPurchVwSh v;
    // The view opens at card 2. Typing 1 without Enter shows that Edit goes by the number in the
    // box, not by the card last shown.
    c(v, "Text4")->setText("1");
    c<QPushButton>(v, "Command4")->click();
    frmPurchShort* w = frmPurchShort::current();
    ASSERT_TRUE(w);
    EXPECT_EQ(column(w->grid(), "Code"), QStringList{"A1"});
    windows::unload(w);
  }
  // Taken away before the view is built, which then opens with both buttons disabled. A key press
  // in Text4 doesn't pass through a button, so F4 is tried on its own.
  SetRight(SectPurchStock.Edt, false);
  SetRight(SectPurchStock.Rpt, false);
  frmPurchVw v;
  EXPECT_FALSE(c<QPushButton>(v, "Command4")->isEnabled());
  EXPECT_FALSE(c<QPushButton>(v, "Command3")->isEnabled());
  ui::Script s;
  press(c(v, "Text4"), Qt::Key_F4);  // no print without the right
  EXPECT_TRUE(s.shown().empty());
}

TEST_F(PurchViews, TheBusinessTypeDecidesWhichLayoutsTheOpenersShow) {
  registerPurchasingWindows();
  Opt().Load();
  for (bool distribution : {true, false}) {
    SCOPED_TRACE(distribution);
    // "Short Form" chosen, then the business type: Distribution takes it back
    Opt().setSoftwareStyle(SoftwareStyle::WholeSale);
    Opt().setPurchaseFormStyle(PurchaseFormStyle::Short);
    if (distribution) Opt().setSoftwareStyle(SoftwareStyle::Distribution);
    // The first three commands open the entry window and the last three the view. Distribution
    // expects the full layouts, and wholesale with the short style the short ones.
    for (const char* command : {"mnuGenPurch", "M5", "LaVolpeButton3", "mnuPurchView", "M6", "LaVolpeButton4"}) {
      ui::Script s;
      ASSERT_TRUE(RunCommand(command)) << command;
      const bool view = QByteArray(command).contains("View") || QByteArray(command) == "M6" ||
                        QByteArray(command) == "LaVolpeButton4";
      QWidget* w = view ? static_cast<QWidget*>(distribution ? static_cast<QWidget*>(frmPurchVw::current())
                                                             : frmPurchVwSh::current())
                        : (distribution ? static_cast<QWidget*>(frmPurch::current()) : frmPurchShort::current());
      ASSERT_TRUE(w) << command;
      if (view) EXPECT_TRUE(w->isMaximized()) << command;
      // Without this, the next command could pass on a window left open by the one before.
      windows::unload(w);
    }
  }
}

}  // namespace
