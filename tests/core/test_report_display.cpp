/*
 * Builds a small stock valuation report in code, runs it through ShowReport against a five-row
 * Stock table and reads the result back from the preview. The preview lands in the main window's
 * MDI area, so each test creates a frmMD before its first call. Text checks use the plain text of
 * page one, printer checks swap in a made-up printer list, and the company lines come from the
 * shared App() state that the fixture fills.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/AppState.h"
#include "core/ReportDisplay.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/paths.h"
#include "platform/report/Preview.h"
#include "platform/report/Printers.h"
#include "platform/report/Render.h"
#include "shell/frmMD.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

using db::Query;
using report::Layout;

namespace {

class ShowReportTest : public EmptyDbTest {
 protected:
  void SetUp() override {
    EmptyDbTest::SetUp();
    const QString t = db::dialect::textType(), r = db::dialect::realType();
    db::exec(Query::trusted("CREATE TABLE Stock (SCode INTEGER, SName " + t + ", Qty " + r + ", TP " + r + ")"));
    // Quantity times price gives 444.00, 1,483.20, 3,755.50, 3,750.00 and 1,050.00, which add up
    // to the 10,482.70 expected in the report footer. Changing a row here changes those expected
    // texts.
    const struct { int code; const char* name; double qty, tp; } items[] = {
        {101, "Panadol 500mg Tab", 240, 1.85}, {102, "Augmentin 625mg Tab", 36, 41.2},
        {103, "Brufen Syrup 90ml", 58, 64.75}, {104, "Ventolin Inhaler", 12, 312.5},
        {105, "Flagyl 400mg Tab", 500, 2.1},
    };
    for (const auto& i : items)
      db::exec(Query("INSERT INTO Stock (SCode, SName, Qty, TP) VALUES (?, ?, ?, ?)", {i.code, i.name, i.qty, i.tp}));
    App().BusinessName = "Al-Noor Medicine Distributors";
    App().BusinessAddress1 = "14 Mall Road";
    App().BusinessAddress2 = "Lahore";
    App().BusinessContact = "042-111-222-333";
  }
  void TearDown() override {
    // An installed source may hold references to a test's local variables, as the printer test's
    // lambda does, so it has to be dropped before another test asks for printers.
    report::setPrinterSource({});
    EmptyDbTest::TearDown();
  }

  // Writes a plain coloured square to the place the company header takes its logo from. A failed
  // ASSERT leaves just this helper, and the calling test carries on.
  static void writeLogo() {
    QDir().mkpath(paths::sysFile("Mono"));
    QImage logo(200, 200, QImage::Format_RGB32);
    logo.fill(QColor(0, 120, 80));
    ASSERT_TRUE(logo.save(paths::sysFile("Mono/KorvaniMono.jpg"), "JPG"));
  }

  // A stock valuation list as the report windows declare theirs.
  static Layout rptStockValue(bool withLogo = true) {
    Layout r("rptStockValue");
    r.caption = "Stock Valuation";
    Section4(r, withLogo);
    auto& ph = r.pageHeader();
    ph.height = 420;
    ph.label("Label1", {0, 60, 900, 260}, "Code").bold();
    ph.label("Label2", {1000, 60, 4000, 260}, "Item Name").bold();
    ph.label("Label3", {5100, 60, 1300, 260}, "Quantity").bold().right();
    ph.label("Label4", {6500, 60, 1300, 260}, "T.Price").bold().right();
    ph.label("Label5", {7900, 60, 1700, 260}, "Value").bold().right();
    ph.line("Line1", {0, 20}, {9600, 20});
    ph.line("Line2", {0, 380}, {9600, 380});
    auto& d = r.detail();
    d.height = 280;
    // The boxes name no column: they take the query's columns by position, so Text1 gets SCode and
    // Text5 gets Amount. Reordering either side puts figures under the wrong heading.
    d.text("Text1", {0, 0, 900, 260});
    d.text("Text2", {1000, 0, 4000, 260});
    d.text("Text3", {5100, 0, 1300, 260}).right().fmt("#,##0");
    d.text("Text4", {6500, 0, 1300, 260}).right().fmt("0.00");
    d.text("Text5", {7900, 0, 1700, 260}).right().fmt("#,##0.00");
    auto& rf = r.reportFooter();
    rf.height = 500;
    rf.line("Line3", {5100, 40}, {9600, 40});
    rf.label("Label6", {5100, 100, 2700, 280}, "Total Stock Value :").bold();
    // Unlike the detail boxes, the total finds its column by name, so the query must keep the
    // alias Amount.
    rf.sum("Function1", {7900, 100, 1700, 280}, "Amount").right().bold().fmt("#,##0.00");
    r.pageFooter().height = 300;
    r.pageFooter().label("Label7", {0, 0, 6000, 240}, "Printed %d (%D)");
    r.pageFooter().pageNumber("Label8", {7100, 0, 2500, 240}).right();
    return r;
  }
  // With the header asked for, ShowReport puts the company's name, two address lines and contact
  // into the first four labels, while Label10 keeps its own text. A layout without these labels is
  // then refused.
  static void Section4(Layout& r, bool withLogo) {
    auto& h = r.reportHeader();
    h.height = 1500;
    if (withLogo) h.picture("mono", {0, 0, 1000, 1000});
    h.label("Lbcomp", {1200, 0, 7000, 400}, "Company Name").size(16).bold();
    h.label("lbadd1", {1200, 420, 7000, 240}, "Address 1");
    h.label("lbadd2", {1200, 660, 7000, 240}, "Address 2");
    h.label("LbTel", {1200, 900, 7000, 240}, "Telephone");
    h.label("Label10", {0, 1150, 9600, 300}, "STOCK VALUATION").size(12).bold().center();
  }

  // Text of the first page, one entry per printed row, with the cells of a row joined by tabs.
  static QStringList lines(report::Preview* p) { return report::pageTexts(p->document())[0].split('\n'); }
};

// Sorting by SCode fixes the row order the tests index into, and Amount is worked out by the
// database.
const Query kValueQuery{"SELECT SCode, SName, Qty, TP, Qty * TP AS Amount FROM Stock ORDER BY SCode"};

}  // namespace

TEST_F(ShowReportTest, ShowsTheBoundReportWithCompanyHeaderInTheMainWindow) {
  writeLogo();
  frmMD md;
  report::Preview* p = ShowReport(rptStockValue(), kValueQuery);
  ASSERT_TRUE(p);
  ASSERT_EQ(md.mdi()->subWindowList().size(), 1);
  EXPECT_EQ(md.mdi()->subWindowList()[0]->widget(), p);
  EXPECT_EQ(p->windowTitle(), "Stock Valuation");
  EXPECT_FALSE(p->layout().find("mono")->picture.isNull());
  const QStringList l = lines(p);
  EXPECT_EQ(l.mid(0, 6), QStringList({"Al-Noor Medicine Distributors", "14 Mall Road", "Lahore", "042-111-222-333",
                                      "STOCK VALUATION", "Code\tItem Name\tQuantity\tT.Price\tValue"}));
  // Entries 0 to 5 are the report and page headers, so the five items take 6 to 10 and the total
  // lands on 11.
  EXPECT_EQ(l[6], "101\tPanadol 500mg Tab\t240\t1.85\t444.00");
  EXPECT_EQ(l[9], "104\tVentolin Inhaler\t12\t312.50\t3,750.00");
  EXPECT_EQ(l[11], "Total Stock Value :\t10,482.70");
  EXPECT_EQ(l[12], "Printed 12/16/2026 (Wednesday, December 16, 2026)\tPage 1 of 1");
  testsupport::savePng(report::renderPage(p->document(), 0, 110), "report-stock-valuation");
}

TEST_F(ShowReportTest, HeaderFlagLogoAndErrors) {
  frmMD md;
  // header off: design captions stay; no logo file: no picture
  report::Preview* p = ShowReport(rptStockValue(), kValueQuery, false);
  EXPECT_EQ(lines(p)[0], "Company Name");
  EXPECT_TRUE(p->layout().find("mono")->picture.isNull());

  // a layout without a logo picture still shows when the logo file exists
  writeLogo();
  p = ShowReport(rptStockValue(false), kValueQuery);
  EXPECT_EQ(lines(p)[0], "Al-Noor Medicine Distributors");

  // more text boxes than columns, or a failing query: an error, no window
  const int windows = int(md.mdi()->subWindowList().size());
  EXPECT_THROW(ShowReport(rptStockValue(), {"SELECT SCode, SName, Qty, TP FROM Stock"}), report::Error);
  EXPECT_THROW(ShowReport(rptStockValue(), {"SELECT SCode FROM NoSuchTable"}), db::Error);
  EXPECT_EQ(int(md.mdi()->subWindowList().size()), windows);

  // the header labels must exist when the header is asked for
  Layout bare("rptBare");
  bare.detail().text("Text1", {0, 0, 1000, 240});
  EXPECT_THROW(ShowReport(bare, kValueQuery), report::Error);
  // One box against five columns is accepted: surplus columns do no harm.
  EXPECT_NO_THROW(ShowReport(bare, kValueQuery, false));
}

TEST_F(ShowReportTest, WideReportsAreLaidOutOnAnA4WidePrinter) {
  frmMD md;
  const report::PrinterDesc receipt{"BlackCopper 80", QPageSize(QSizeF(80, 297), QPageSize::Millimeter)};
  const report::PrinterDesc laser{"HP LaserJet", QPageSize(QPageSize::A4)};
  struct Case { std::vector<report::PrinterDesc> list; QString def; bool direct; QString used; double widthMm; };
  // A wide preview moves off the receipt default when an A4 printer is in the list, stays on it
  // when there is no other, and falls back to A4 paper with no printer name when the list is
  // empty. With the direct flag set, the default printer is kept even though it is 80 mm wide.
  const std::vector<Case> cases = {
      {{receipt, laser}, "BlackCopper 80", false, "HP LaserJet", 210},
      {{receipt, laser}, "HP LaserJet", false, "HP LaserJet", 210},
      {{receipt, laser}, "", false, "HP LaserJet", 210},
      {{receipt}, "BlackCopper 80", false, "BlackCopper 80", 80},
      {{receipt, laser}, "BlackCopper 80", true, "BlackCopper 80", 80},
      {{}, "", false, "", 210},
  };
  for (const Case& c : cases) {
    report::setPrinterSource([&c] { return report::PrinterInventory{c.list, c.def}; });
    report::Preview* p = ShowReport(rptStockValue(), kValueQuery, true, c.direct, true);
    EXPECT_EQ(p->printerName(), c.used) << c.def.toStdString();
    EXPECT_NEAR(p->document().paper.size(QPageSize::Millimeter).width(), c.widthMm, 0.5);
    EXPECT_EQ(report::GetDefaultPrinterName(), c.def);  // the machine's default is left alone
  }
}
