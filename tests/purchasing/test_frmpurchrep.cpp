/*
 * Drives the purchase report window through its own widgets against a test database and checks the
 * list, the totals, the Excel export, the report previews and the search pop-ups. The fixture
 * seeds companies, suppliers and items, and line() writes purchase and return cards straight into
 * the tables. A test adds its cards first, then calls open(), which fetches the window from the
 * window registry and keeps it in w. The lookups c(), list() and column() go through w, so they
 * work only after open(). Expected figures follow from the seeded cards, with returns counted as
 * negative.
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
#include <QRadioButton>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/WindowRegistry.h"
#include "platform/db/dialect.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "purchasing/RegisterPurchasing.h"
#include "purchasing/frmPurchRep.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"
#include "support/Xlsx.h"

using testsupport::press;

namespace {

// Previews are separate top-level windows, so they are found through the application and not
// through the report window. The result is a copy, which lets TearDown delete previews while
// walking it.
QList<report::Preview*> previews() {
  QList<report::Preview*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<report::Preview*>(w)) out << p;
  return out;
}

// A key typed with its character.
void typeKey(QWidget* w, int key, const QString& text) {
  // sendEvent delivers the key at once, so the window has already reacted when this returns. The
  // text goes along because the search box is expected to start with the typed character.
  QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &ev);
}

QString caption(report::Preview* p, const char* control) {
  const report::Control* c = p->layout().find(control);
  return c ? c->caption : QStringLiteral("<none>");
}

class PurchRep : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // User 3 is the UID that line() writes into the card headers.
    build::User(3, "asad");
    App().CurUID = 3;
    App().LocalPCName = "PC1";
    // the schema gives the General rows (0)
    db::exec({"INSERT INTO Company (ID, Name) VALUES (4, 'Abbott'), (12, '%Pure Labs'), (13, 'Pure Labs')"});
    db::exec({"INSERT INTO ReturnType (TypID, TypeName) VALUES (1, 'Expired'), (2, 'Damaged')"});
    build::Supplier(5).name("Getz Pharma").add();
    build::Supplier(6).name("Searle").add();
    build::Item("A1").name("Amoxil").company(4).add();
    build::Item("B2").name("Brufen").company(12).add();
    build::Item("C3").name("Amoxil").company(4).add();  // the same name, another code
    registerPurchasingWindows();
    // Exported files are recorded in opened instead of being started on the desktop. The lambda
    // holds this, so TearDown has to replace it before the fixture goes away.
    ui::setFileOpener([this](const QString& path) {
      opened << path;
      return true;
    });
  }
  // Previews and the window go first, then the registry. The pending deleteLater() calls are
  // flushed before the base class tears the database down, so no widget outlives its data.
  void TearDown() override {
    for (report::Preview* p : previews()) delete p;
    ui::setFileOpener({});
    windows::unload(QStringLiteral("frmPurchRep"));
    windows::clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DbTest::TearDown();
  }
  // Covers just the seeded items: A1 and C3 share the name "Amoxil", B2 is "Brufen".
  static QString nameOf(const QString& code) { return code == "B2" ? "Brufen" : "Amoxil"; }
  // A purchase card (categ 1) or a purchase return (categ 2) of one line.
  static void line(bool ret, qint64 crd, const QDate& dat, const QString& code, qint64 qty, qint64 bon, double net,
                   qint64 sid = 5, qint64 typ = 1) {
    if (ret) {
      // The header and its line share the key and the card number. The prefix R or P keeps return
      // 1 and purchase 1 apart, so both kinds can use the same number.
      db::exec({"INSERT INTO PRetM (CRD, RNDT, Dat, SID, TypID, UID) VALUES (?, ?, ?, ?, ?, 3)",
                {crd, QString("R%1").arg(crd), dat, sid, typ}});
      // Net is stored as the caller gives it. It is not worked out from the fixed TP, Disc and
      // Stax, so a test can pick amounts that show rounding or filtering.
      db::exec({"INSERT INTO PReturn (SNO, RNDT, Code, Name, Batch, TP, Disc, Stax, STP, Qty, Bon, Net, CRD) "
                "VALUES (1, ?, ?, ?, '0', 100, 5, 0, 120, ?, ?, ?, ?)",
                {QString("R%1").arg(crd), code, nameOf(code), qty, bon, net, crd}});
    } else {
      // A purchase header takes no return type, so typ has no effect here.
      db::exec({"INSERT INTO PurchM (CRD, RNDT, Dat, SID, UID) VALUES (?, ?, ?, ?, 3)",
                {crd, QString("P%1").arg(crd), dat, sid}});
      db::exec({"INSERT INTO Purchase (SNO, RNDT, Code, Name, Batch, TP, Disc, Stax, STP, Qty, Bon, Net, CRD) "
                "VALUES (1, ?, ?, ?, '0', 100, 5, 0, 120, ?, ?, ?, ?)",
                {QString("P%1").arg(crd), code, nameOf(code), qty, bon, net, crd}});
    }
  }
  frmPurchRep* open() {
    w = qobject_cast<frmPurchRep*>(windows::open(QStringLiteral("frmPurchRep")));
    return w;
  }
  // T defaults to QLineEdit, so c("Text1") is enough for text boxes; other widgets name their
  // class.
  template <class T = QLineEdit>
  T* c(const char* name) {
    T* x = w->findChild<T*>(name);
    EXPECT_TRUE(x) << name;
    return x;
  }
  FlexGrid* list() { return c<FlexGrid>("MSG"); }
  // Finds the column by its heading in row 0 and returns the texts below it from top to bottom, so
  // tests do not depend on column positions.
  QStringList column(const QString& heading) {
    FlexGrid* g = list();
    int col = 0;
    while (col < g->cols() && g->textMatrix(0, col) != heading) ++col;
    QStringList out;
    for (int r = 1; r < g->rows(); ++r) out << g->textMatrix(r, col);
    return out;
  }
  void showList() { c<QPushButton>("Command1")->click(); }
  frmPurchRep* w = nullptr;
  QStringList opened;
};

TEST_F(PurchRep, ListsPurchasesNetOfReturnsByKindDateAndType) {
  line(false, 1, QDate(2026, 12, 1), "A1", 8, 2, 1000);
  line(true, 1, QDate(2026, 12, 16), "A1", 2, 0, 200);
  line(true, 2, QDate(2026, 12, 17), "B2", 1, 0, 50, 6, 2);
  open();
  EXPECT_EQ(w->windowTitle(), "Purchase Report");
  EXPECT_EQ(c<QDateEdit>("DTP1")->date(), QDate(2026, 12, 1));
  EXPECT_EQ(c("Text4")->text(), "1");
  EXPECT_EQ(c("Text5")->text(), "1");
  EXPECT_EQ(c<QComboBox>("Combo3")->currentText(), "0      General");  // by name
  EXPECT_TRUE(c<QRadioButton>("Option5")->isChecked());
  EXPECT_FALSE(c<QDateEdit>("DTP1")->isEnabled());
  EXPECT_FALSE(c<QPushButton>("Command4")->isEnabled());

  showList();
  EXPECT_EQ(column("Dated"), (QStringList{"01-12-26", "16-12-26", "17-12-26"}));
  EXPECT_EQ(column("Crd"), (QStringList{"1", "1", "2"}));
  // Purch is quantity plus bonus, 8 + 2 = 10, and returns carry a minus sign.
  EXPECT_EQ(column("Purch"), (QStringList{"10", "-2", "-1"}));
  EXPECT_EQ(column("NetAmt"), (QStringList{"1000", "-200", "-50"}));
  // 1000 - 200 - 50 = 750, and the units are 10 - 2 - 1 = 7.
  EXPECT_EQ(c<QLabel>("Label2")->text(), "750.00");
  EXPECT_EQ(c<QLabel>("Label8")->text(), "Units : 7");
  EXPECT_TRUE(c<QPushButton>("Command4")->isEnabled());

  // the date range includes both end days
  c<QCheckBox>("Check1")->setChecked(true);
  c<QDateEdit>("DTP1")->setDate(QDate(2026, 12, 1));
  c<QDateEdit>("DTP2")->setDate(QDate(2026, 12, 16));
  showList();
  // Only the return of the 17th drops out, which leaves 10 - 2 = 8 units and 1000 - 200 = 800.
  EXPECT_EQ(column("Crd"), (QStringList{"1", "1"}));
  EXPECT_EQ(c<QLabel>("Label8")->text(), "Units : 8");
  EXPECT_EQ(c<QLabel>("Label2")->text(), "800.00");

  // returns of type 1 only
  c<QCheckBox>("Check1")->setChecked(false);
  c<QRadioButton>("Option4")->setChecked(true);
  c<QCheckBox>("Check3")->setChecked(true);
  // Index 1 picks type 1, the type of the return on the 16th; the one on the 17th has type 2.
  c<QComboBox>("Combo1")->setCurrentIndex(1);
  showList();
  EXPECT_EQ(column("Dated"), QStringList{"16-12-26"});
  // with "All" the type still picks returns only
  c<QRadioButton>("Option5")->setChecked(true);
  showList();
  EXPECT_EQ(column("Dated"), QStringList{"16-12-26"});
  // "Purchase" clears the type and disables it
  c<QRadioButton>("Option3")->setChecked(true);
  EXPECT_FALSE(c<QCheckBox>("Check3")->isChecked());
  EXPECT_FALSE(c<QCheckBox>("Check3")->isEnabled());
  showList();
  EXPECT_EQ(column("Dated"), QStringList{"01-12-26"});
  c<QRadioButton>("Option4")->setChecked(true);
  EXPECT_TRUE(c<QCheckBox>("Check3")->isEnabled());

  // supplier, card range and item
  c<QRadioButton>("Option5")->setChecked(true);
  c<QCheckBox>("Check5")->setChecked(true);
  c<QComboBox>("Combo3")->setCurrentIndex(2);  // General, Getz Pharma, Searle
  showList();
  // Searle is supplier 6, whose single card is return 2.
  EXPECT_EQ(column("Crd"), QStringList{"2"});
  c<QCheckBox>("Check5")->setChecked(false);
  c<QCheckBox>("Check7")->setChecked(true);
  c("Text1")->setText("A1");
  // The name appears as soon as the code is set, without Enter.
  EXPECT_EQ(c<QLabel>("Label1")->text(), "Amoxil");
  c<QCheckBox>("Check2")->setChecked(true);
  c("Text4")->setText("1");
  c("Text5")->setText("1");
  showList();
  // The card range 1 to 1 applies to purchases and returns alike, so purchase 1 and return 1 both
  // stay.
  EXPECT_EQ(column("Purch"), (QStringList{"10", "-2"}));
}

TEST_F(PurchRep, SummarizedSumsPerItemByNameAndLargeAmountsList) {
  // C3 and A1 have the same name but must stay separate in the summary. The other amounts test
  // large values and rounding to two decimals.
  line(false, 1, QDate(2026, 12, 1), "C3", 5, 0, 500);
  line(false, 2, QDate(2026, 12, 2), "A1", 1, 0, 12000000);
  line(false, 3, QDate(2026, 12, 3), "B2", 3, 1, 0.125);
  line(false, 4, QDate(2026, 12, 4), "A1", 1, 0, 10.004);
  open();
  ui::Script s;
  showList();
  // 0.125 shows as 0.13 and 10.004 as 10, without trailing zeros, and twelve million appears in
  // full digits, not with an exponent.
  EXPECT_EQ(column("NetAmt"), (QStringList{"500", "12000000", "0.13", "10"})) << s.texts().join('|').toStdString();
  EXPECT_EQ(c<QLabel>("Label2")->text(), "12000510.13");
  c<QRadioButton>("Option2")->setChecked(true);
  EXPECT_FALSE(c<QRadioButton>("Option1")->isChecked());
  EXPECT_TRUE(c<QRadioButton>("Option5")->isChecked());
  showList();
  EXPECT_EQ(list()->cols(), 5);
  EXPECT_EQ(column("Code"), (QStringList{"A1", "C3", "B2"}));  // by name, then code
  // A1 adds up its two cards, 1 + 1 = 2, while B2 counts its bonus, 3 + 1 = 4.
  EXPECT_EQ(column("Purch"), (QStringList{"2", "5", "4"}));
  EXPECT_EQ(column("NetAmt"), (QStringList{"12000010", "500", "0.13"}));
  EXPECT_TRUE(s.shown().empty());
  EXPECT_NEAR(list()->colWidth(2), 3500, 15);
  // double-click: enlarged, then the smaller place
  emit list()->cellDoubleClicked(1, 1);
  EXPECT_NEAR(list()->colWidth(2), 3000, 15);
  EXPECT_TRUE(list()->font().bold());
  emit list()->cellDoubleClicked(1, 1);
  // The second double-click does not bring back the opening width of 3500; the column settles at
  // 2000.
  EXPECT_NEAR(list()->colWidth(2), 2000, 15);
  EXPECT_FALSE(list()->font().bold());
  EXPECT_EQ(list()->colWidth(0), 0);

  // Excel: the list as shown
  c<QPushButton>("Command4")->click();
  // An ASSERT, because opened[0] is read next.
  ASSERT_EQ(opened.size(), 1);
  const auto sheet = testsupport::readFirstSheet(opened[0]);
  // Row 1 of the sheet holds the headings, so E2 is the NetAmt of the first listed item, A1.
  EXPECT_EQ(sheet.at("B1").value, "Code");
  EXPECT_EQ(sheet.at("E2").value, "12000010");

  // a failing list says why and lists nothing
  c<QRadioButton>("Option1")->setChecked(true);
  // Dropping the view makes the list's query fail on purpose.
  db::exec(db::Query::trusted(db::dialect::dropView("StockPurchase")));
  showList();
  // Nothing had been shown before this point, so the one message comes from the failed list. Only
  // the heading row remains.
  ASSERT_EQ(s.shown().size(), 1u);
  EXPECT_EQ(s.last()->title, "Error");
  EXPECT_EQ(list()->rows(), 1);
}

TEST_F(PurchRep, ReportCarriesTheFilterLabelsAndItsOwnTotals) {
  line(false, 1, QDate(2026, 12, 1), "A1", 8, 2, 1000);
  line(false, 2, QDate(2026, 12, 2), "A1", 1, 0, 100);
  line(false, 3, QDate(2026, 12, 3), "B2", 3, 0, 30);
  line(true, 1, QDate(2026, 12, 16), "A1", 2, 0, 200);
  open();
  c<QCheckBox>("Check4")->setChecked(true);
  // A1 belongs to company 4 and B2 to company 12, so the filter leaves out B2's card of 30.
  c<QComboBox>("Combo2")->setCurrentIndex(1);  // Abbott
  c<QRadioButton>("Option2")->setChecked(true);
  c<QPushButton>("Command2")->click();
  ASSERT_EQ(previews().size(), 1);
  report::Preview* p = previews().first();
  EXPECT_EQ(p->layout().name, "rptPurchRep2");
  EXPECT_EQ(p->layout().caption, "Sale Report");
  EXPECT_EQ(caption(p, "Label13"), "Company : 4      ABBOTT");
  EXPECT_EQ(caption(p, "Label10"), "Date:  All");
  EXPECT_EQ(caption(p, "Label11"), "Card No #   All ");
  EXPECT_EQ(caption(p, "Label14"), "Supplier : All ");
  EXPECT_EQ(caption(p, "Label16"), "Name : All");
  EXPECT_EQ(caption(p, "Label6"), "Purchase + P.Return");
  EXPECT_EQ(caption(p, "Label17"), "Reporting Date : December 16, 2026");
  // 1000 + 100 - 200 = 900, and the units are 10 + 1 - 2 = 9.
  EXPECT_EQ(caption(p, "Label18"), "900.00");
  EXPECT_EQ(caption(p, "Label20"), "Units : 9");
  ASSERT_EQ(p->layout().rows().rows.size(), 1u);  // one row per item
  testsupport::savePng(report::renderPage(p->document(), 0, 96), "rptPurchRep2");
  // The next count of previews expects exactly one, so this one must be gone first.
  delete p;

  c<QCheckBox>("Check4")->setChecked(false);
  c<QRadioButton>("Option1")->setChecked(true);
  c<QRadioButton>("Option4")->setChecked(true);
  c<QCheckBox>("Check3")->setChecked(true);
  c<QComboBox>("Combo1")->setCurrentIndex(1);
  // The dates are left as the window set them. The return of 16 December falls on the end day and
  // is still included.
  c<QCheckBox>("Check1")->setChecked(true);
  c<QPushButton>("Command2")->click();
  ASSERT_EQ(previews().size(), 1);
  p = previews().first();
  EXPECT_EQ(p->layout().name, "rptPurchRep");
  EXPECT_EQ(caption(p, "Label6"), "P.Return Only");
  EXPECT_EQ(caption(p, "Label14"), "Supplier : All,  Return Type : 1      EXPIRED");
  EXPECT_EQ(caption(p, "Label10"), "From Date : 01-Dec-2026   To Date : 16-Dec-2026");
  // The detailed layout carries the units in Label22, the summarized one in Label20.
  EXPECT_EQ(caption(p, "Label22"), "Units : -2");
  EXPECT_EQ(caption(p, "Label18"), "-200.00");
  EXPECT_EQ(p->layout().rows().rows.size(), 1u);
}

TEST_F(PurchRep, SearchPopUpsPickByNameBeginningLiterally) {
  open();
  // isVisible() is true only for children of a shown window, so the visibility checks below need
  // this.
  w->show();
  QComboBox* combo = c<QComboBox>("Combo2");
  c<QCheckBox>("Check4")->setChecked(true);
  typeKey(combo, Qt::Key_Percent, "%");
  QLineEdit* t3 = c("Text3");
  FlexGrid* msf = c<FlexGrid>("MSF");
  EXPECT_TRUE(t3->isVisible());
  EXPECT_EQ(t3->text(), "%");
  // The heading row plus one match. As a wildcard "%" would have matched the other companies too.
  ASSERT_EQ(msf->rows(), 2);  // "%" is no wildcard
  EXPECT_EQ(msf->textMatrix(1, 2), "%Pure Labs");
  press(t3, Qt::Key_Down);
  press(msf, Qt::Key_Return);
  EXPECT_EQ(combo->currentText(), "12      %Pure Labs");
  EXPECT_FALSE(t3->isVisible());
  EXPECT_FALSE(msf->isVisible());

  // Esc leaves the combo as it was
  typeKey(combo, Qt::Key_A, "a");
  // "a" matches Abbott alone, whatever the case.
  EXPECT_EQ(msf->rows(), 2);
  press(t3, Qt::Key_Escape);
  EXPECT_FALSE(t3->isVisible());
  EXPECT_EQ(combo->currentText(), "12      %Pure Labs");

  // the item box: Enter lists the items whose name or code begins so
  c<QCheckBox>("Check7")->setChecked(true);
  QLineEdit* t1 = c("Text1");
  t1->setText("amo");
  press(t1, Qt::Key_Return);
  // "amo" begins the name of both A1 and C3, so two rows stand below the heading; row 2 is C3.
  ASSERT_EQ(msf->rows(), 3);
  msf->setCell(2, 1);
  press(msf, Qt::Key_Return);
  EXPECT_EQ(t1->text(), "C3");
  EXPECT_EQ(c<QLabel>("Label1")->text(), "Amoxil");
  // No item begins with "zz", so the pop-up stays closed and the old name is cleared.
  t1->setText("zz");
  press(t1, Qt::Key_Return);
  EXPECT_FALSE(msf->isVisible());
  EXPECT_EQ(c<QLabel>("Label1")->text(), "");
}

TEST_F(PurchRep, ScreenWithData) {
  // Cards 4, 8 and 12 are returns. Odd cards hold A1 and even ones B2, which gives twelve rows
  // below the heading.
  for (int i = 1; i <= 12; ++i) line(i % 4 == 0, i, QDate(2026, 12, i), i % 2 ? "A1" : "B2", i, i % 3, 100.0 * i);
  open();
  w->resize(1200, 700);
  showList();
  testsupport::grabToPng(w, "frmPurchRep");
  EXPECT_EQ(list()->rows(), 13);
}

}  // namespace
