/*
 * Runs report layouts from rows to finished pages and compares the text, positions and pixels that
 * come out. A Layout is given its rows first, then its detail boxes are bound to columns, and
 * paginate turns it into a Document that can be read as text, drawn, written as PDF or previewed.
 * Long and streamed reports go through a Paginator or a Preview instead, which lay pages out as
 * they are needed and must end with the same pages. The list of printers comes from a replaceable
 * source shared by the whole process, which the fixture clears after each of its tests.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/paths.h"
#include "platform/report/Format.h"
#include "platform/report/Layout.h"
#include "platform/report/Preview.h"
#include "platform/report/Printers.h"
#include "platform/report/Render.h"
#include "platform/ui/ui.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

using db::Query;
using report::Layout;

namespace {

// A stock list: Code, Name, Qty and Price of n items, company by company.
class ReportTest : public EmptyDbTest {
 protected:
  // Column types come from the dialect, so the same tables can be made on each database engine.
  void SetUp() override {
    EmptyDbTest::SetUp();
    const QString t = db::dialect::textType(), r = db::dialect::realType();
    db::exec(Query::trusted("CREATE TABLE Item (Code INTEGER, Name " + t + ", Qty " + r + ", Price " + r +
                            ", Cmp INTEGER)"));
    db::exec(Query::trusted("CREATE TABLE Comp (Cmp INTEGER, CompName " + t + ")"));
  }
  // Some tests install a source that refers to their own local variables, so it must not outlive
  // them into the next test.
  void TearDown() override {
    report::setPrinterSource({});
    EmptyDbTest::TearDown();
  }
  // Quantities run 2 to 7, then 1, and start over; companies take turns. With three companies,
  // items 1, 4 and 7 go to company 1 with quantities 2, 5 and 1.
  void addItems(int n, int companies = 1) {
    QSqlQuery q = db::prepare(Query("INSERT INTO Item (Code, Name, Qty, Price, Cmp) VALUES (?, ?, ?, ?, ?)"));
    // One transaction around all the inserts spares a commit for each row, which counts when a
    // test adds 2000.
    db::Database::conn().transaction();
    for (int i = 1; i <= n; ++i)
      db::execPrepared(q, {i, QString("Item %1").arg(i, 4, 10, QChar('0')), i % 7 + 1, 2.5, (i - 1) % companies + 1});
    db::Database::conn().commit();
  }

  // Code, Name, Qty in the detail; the boxes' designed fields play no part.
  static Layout stockList() {
    // Rectangles are left, top, width and height in twips, 1440 to the inch, so 15 make a pixel at
    // 96 dpi.
    Layout r("rptStock");
    r.caption = "Stock List";
    r.reportHeader().height = 700;
    r.reportHeader().label("Lbcomp", {0, 0, 8000, 400}, "Design Company").size(14).bold();
    r.pageHeader().height = 300;
    r.pageHeader().label("Label1", {0, 0, 1000, 240}, "Code").bold();
    r.pageHeader().label("Label2", {1100, 0, 4000, 240}, "Name").bold();
    r.pageHeader().label("Label3", {5200, 0, 1200, 240}, "Qty").bold().right();
    r.pageHeader().hline("Line1", 270, 0, 6400);
    r.detail().height = 260;
    // The designed fields are crossed on purpose: A names Name but stands first, so binding by
    // position has to give it Code.
    r.detail().text("A", {0, 0, 1000, 240}, "Name");
    // A label among the text boxes takes no column, so B still gets the second one; being empty,
    // it adds no cell to the page text either.
    r.detail().label("Sep", {1000, 0, 100, 240}, "");
    r.detail().text("B", {1100, 0, 4000, 240}, "Qty");
    r.detail().text("C", {5200, 0, 1200, 240}, "Code").right().fmt("#,##0.00");
    r.reportFooter().height = 300;
    r.reportFooter().label("Label4", {1100, 0, 4000, 240}, "Total");
    // Function boxes keep the column they name, since only the detail is bound by position.
    r.reportFooter().sum("Function1", {5200, 0, 1200, 240}, "Qty").right().fmt("#,##0.00");
    r.pageFooter().height = 300;
    r.pageFooter().pageNumber("Label9", {5000, 0, 2000, 240});
    return r;
  }

  // The rows must be set before the binding, which matches boxes against their columns. The layout
  // is taken by value, so the caller's own is changed only if it was moved in.
  static Layout bound(Layout r, const Query& q) {
    r.setData(report::Rowset::fromQuery(q));
    r.bindDetailByPosition();
    return r;
  }
};

}  // namespace

TEST_F(ReportTest, DetailBindsColumnsByPositionAndSumsByName) {
  addItems(3);
  const Layout r = bound(stockList(), {"SELECT Code, Name, Qty FROM Item ORDER BY Code"});
  EXPECT_EQ(r.find("A")->field.toLower(), "code");  // PostgreSQL gives lower-case names
  EXPECT_EQ(r.find("C")->field.toLower(), "qty");
  const report::Document doc = report::paginate(r);
  ASSERT_EQ(doc.pageCount(), 1);
  // The page text has one line for each row of boxes and a tab between cells.
  const QStringList lines = report::pageTexts(doc)[0].split('\n');
  // Quantities 2, 3 and 4 make the total of 9.00.
  EXPECT_EQ(lines, QStringList({"Design Company", "Code\tName\tQty", "1\tItem 0001\t2.00", "2\tItem 0002\t3.00",
                                "3\tItem 0003\t4.00", "Total\t9.00", "Page 1 of 1"}));
}

TEST_F(ReportTest, LayoutThatDoesNotFitItsQueryIsAnError) {
  addItems(2);
  // The detail has three text boxes and the query two columns, so one box would be left without a
  // value.
  Layout r = stockList();
  r.setData(report::Rowset::fromQuery({"SELECT Code, Name FROM Item"}));
  EXPECT_THROW(r.bindDetailByPosition(), report::Error);

  // a function box names a column the query lacks
  Layout s = stockList();
  // This box is in the report footer, where binding by position does not reach. The wrong name
  // therefore passes the binding, is listed by unboundFields() and stops paginate.
  s.control("Function1").field = "Amount";
  s = bound(std::move(s), {"SELECT Code, Name, Qty FROM Item"});
  EXPECT_EQ(s.unboundFields(), QStringList({"Function1: Amount"}));
  EXPECT_THROW(report::paginate(s), report::Error);

  EXPECT_THROW(s.control("NoSuchBox"), report::Error);
  EXPECT_EQ(s.find("lbCOMP"), s.find("Lbcomp"));  // names ignore case
}

TEST_F(ReportTest, LongReportRepeatsPageHeaderAndNumbersPages) {
  addItems(300);
  const Layout r = bound(stockList(), {"SELECT Code, Name, Qty FROM Item ORDER BY Code"});
  const report::Document doc = report::paginate(r);
  const QStringList pages = report::pageTexts(doc);
  ASSERT_GE(pages.size(), 5);
  // Both run on across the pages, so a row lost or repeated at a page break shows up in the next
  // code or in the total.
  int next = 1;
  double qty = 0;
  for (int p = 0; p < pages.size(); ++p) {
    QStringList lines = pages[p].split('\n');
    // The report header stands on the first page only, while the page header is expected on each
    // one.
    if (p == 0) EXPECT_EQ(lines.takeFirst(), "Design Company");
    EXPECT_EQ(lines.takeFirst(), "Code\tName\tQty") << "page " << p + 1;
    EXPECT_EQ(lines.takeLast(), QString("Page %1 of %2").arg(p + 1).arg(pages.size()));
    for (const QString& l : lines) {
      const QStringList cells = l.split('\t');
      if (cells[0] == "Total") {
        EXPECT_EQ(p, pages.size() - 1);
        // The total is compared with the sum of the quantities as printed; they are small whole
        // numbers, so the double holds it exactly.
        EXPECT_EQ(cells[1], report::formatValue(qty, "#,##0.00"));
        continue;
      }
      EXPECT_EQ(cells[0].toInt(), next++);  // every row once, in order
      qty += cells[2].toDouble();
    }
    // nothing runs into the page footer
    for (const report::Item& it : doc.pages[p].items)
      if (it.control->name != "Label9") EXPECT_LE(it.rect.bottom(), doc.sizeTwips.height() - 720 - 300);
  }
  // The counter steps past each row it matches, so 300 rows leave it at 301.
  EXPECT_EQ(next, 301);
}

TEST_F(ReportTest, GroupsAndHierarchy) {
  // Company 1 gets items 1, 4 and 7 (2 + 5 + 1 = 8), company 2 items 2 and 5 (3 + 6 = 9), company
  // 3 items 3 and 6 (4 + 7 = 11), together 28. The fourth company gets none.
  addItems(7, 3);
  for (auto [id, name] : {std::pair{1, "Getz"}, {2, "Abbott"}, {3, "Searle"}, {4, "Novartis"}})
    db::exec(Query("INSERT INTO Comp (Cmp, CompName) VALUES (?, ?)", {id, name}));

  // The group is left without keys, so the same layout serves both kinds of data: parent rows with
  // children, and flat rows once a key is set.
  auto grouped = [] {
    Layout r("rptCompWise");
    r.detail().height = 240;
    r.detail().text("txtName", {300, 0, 3000, 220}, "Name");
    r.detail().text("txtQty", {3400, 0, 1000, 220}, "Qty").right();
    report::Group& g = r.addGroup();
    g.header.height = 240;
    g.header.text("Text1", {0, 0, 3000, 220}, "CompName").bold();
    g.footer.height = 240;
    g.footer.label("Label1", {300, 0, 1500, 220}, "Total  for");
    g.footer.text("Text12", {1800, 0, 1500, 220}, "CompName");
    g.footer.sum("Function1", {3400, 0, 1000, 220}, "Qty").right().fmt("0.00");
    g.footer.count("Function2", {4500, 0, 600, 220}).right();
    r.reportFooter().sum("Function3", {3400, 0, 1000, 220}, "Qty").right().fmt("0.00");
    return r;
  };
  const QString expected =
      "Getz\n"
      "Item 0001\t2\nItem 0004\t5\nItem 0007\t1\n"
      "Total  for\tGetz\t8.00\t3\n"
      "Abbott\n"
      "Item 0002\t3\nItem 0005\t6\n"
      "Total  for\tAbbott\t9.00\t2\n"
      "Searle\n"
      "Item 0003\t4\nItem 0006\t7\n"
      "Total  for\tSearle\t11.00\t2\n"
      "Novartis\n"
      "Total  for\tNovartis\t0.00\t0\n"
      "28.00";

  // parent rows and child rows joined on Cmp; a company without items keeps its header and footer
  Layout h = grouped();
  // The first rowset gives the groups and the second their detail rows; the pair names the
  // parent's column and then the child's.
  h.setData(report::Rowset::fromQuery({"SELECT Cmp, CompName FROM Comp ORDER BY Cmp"}),
            report::Rowset::fromQuery({"SELECT Name, Qty, Cmp AS cmp FROM Item ORDER BY Cmp, Name"}),
            {{"Cmp", "cmp"}});
  EXPECT_EQ(report::pageTexts(report::paginate(h))[0], expected);

  // one flat query grouped on a key column gives the same pages (minus the empty company)
  Layout f = grouped();
  // With flat rows the group is told by its key. The query sorts on that column, so each company's
  // rows stand together.
  f.groups()[0].keys = {"Cmp"};
  f.setData(report::Rowset::fromQuery(
      {"SELECT i.Name, i.Qty, i.Cmp, c.CompName FROM Item i JOIN Comp c ON c.Cmp = i.Cmp ORDER BY i.Cmp, i.Name"}));
  QString flat = expected;
  // The inner join yields no row for a company without items, so its header and footer go. Its sum
  // was zero, so the grand total stays 28.00.
  flat.remove("Novartis\nTotal  for\tNovartis\t0.00\t0\n");
  EXPECT_EQ(report::pageTexts(report::paginate(f))[0], flat);
}

TEST_F(ReportTest, GrowingBoxesBreakBeforeAPageEnds) {
  Layout r("rptNotes");
  r.paper = QPageSize(QPageSize::A5);
  r.detail().height = 240;
  r.detail().text("txtNote", {0, 0, 2000, 240}, "Name").grow();
  r.detail().text("txtCode", {2100, 0, 800, 240}, "Code");
  // These rows are built in memory, column names first, and nothing is bound by position: the
  // boxes use the fields they were designed with.
  r.setData({{"Code", "Name"}, {{1, "short"}, {2, QString("a long note that wraps ").repeated(30)}, {3, "end"}}});
  const report::Document doc = report::paginate(r);
  // Items come row by row and in each row in the order the boxes were added, so 0 and 2 are the
  // notes of rows one and two.
  const auto& items = doc.pages[0].items;
  ASSERT_GE(items.size(), 4u);
  // A growing box whose text fits keeps its designed height.
  EXPECT_EQ(items[0].rect.height(), 240);
  EXPECT_GT(items[2].rect.height(), 1500);  // the long note grew
  // the row after it starts below the grown box, not over it
  bool seen = false;
  for (const report::Page& p : doc.pages)
    for (const report::Item& it : p.items)
      if (it.text == "3") {
        seen = true;
        // Positions compare only within a page; if the row moved on to a later page, finding it is
        // enough.
        if (&p == &doc.pages[0]) EXPECT_GE(it.rect.top(), items[2].rect.bottom());
      }
  EXPECT_TRUE(seen);
}

TEST(ReportFormat, LayoutFormats) {
  struct Case { QVariant v; QString format; QString shown; };
  // Sections parted by semicolons serve positive, negative and zero values, so -3 under
  // "0.00;(0.00)" shows as (3.00). Text that reads as a number or an ISO date is formatted as one,
  // other text passes unchanged and a null gives an empty string. In date formats mm is the month
  // and nn the minutes.
  const std::vector<Case> cases = {
      {1234.5, "#,##0.00", "1,234.50"},
      {-1234567.125, "#,##0.00", "-1,234,567.13"},
      {2.675, "0.00", "2.68"},
      {0.5, "0", "1"},
      {1234.4, "#,##0", "1,234"},
      {"15.5", "0.00", "15.50"},
      {0.0, "0.00;(0.00);\"Nil\"", "Nil"},
      {-3.0, "0.00;(0.00)", "(3.00)"},
      {0.125, "0.0%", "12.5%"},
      {12.0, "Rs 0.00", "Rs 12.00"},
      {5, "", "5"},
      {12.5, "", "12.5"},
      // a figure without a format, as the screens show one: no exponent, no
      // binary tail, no negative zero
      {0.1 + 0.2, "", "0.3"},
      {0.1 + 0.2 - 0.3, "", "0"},
      {1e-5, "", "0"},
      {-1e-9, "", "0"},
      {12000000.0, "", "12000000"},
      {1234567890123456.5, "", "1234567890123456.5"},
      {QVariant(QMetaType::fromType<double>()), "0.00", ""},
      {QDate(2026, 3, 5), "dd-MMM-yyyy", "05-Mar-2026"},
      {"2026-03-05", "dd/mm/yyyy", "05/03/2026"},
      {"2026-03-05", "mmm-yy", "Mar-26"},
      {"2026-03-05", "", "3/5/2026"},
      {QDateTime(QDate(2026, 3, 5), QTime(14, 7)), "dd-MMM-yyyy hh:nn AM/PM", "05-Mar-2026 02:07 PM"},
      {QDate(2026, 12, 16), "Medium Date", "16-Dec-26"},
      {"Aspirin", "0.00", "Aspirin"},
  };
  for (const Case& c : cases) EXPECT_EQ(report::formatValue(c.v, c.format), c.shown) << c.format.toStdString();
}

// Amounts keep their cents at every size: the half is decided on the figure
// as written, never nudged by a share of the amount.
TEST(ReportFormat, AmountsRoundOnTheirWrittenFigureAtEverySize) {
  struct Case { double v; const char* grouped; const char* plain; const char* whole; };
  // A double cannot hold 1.005 exactly and lies a hair below it, so rounding the stored value
  // would give 1.00. Rounding the figure as written gives 1.01, and negative amounts mirror that:
  // -1.005 becomes -1.01. What rounds to zero loses its sign, as -0.004 does.
  const Case cases[] = {
      {4999999.99, "4,999,999.99", "4999999.99", "5,000,000"},
      {5000000.01, "5,000,000.01", "5000000.01", "5,000,000"},
      {12345678.90, "12,345,678.90", "12345678.90", "12,345,679"},
      {36691358.50, "36,691,358.50", "36691358.50", "36,691,359"},
      {99999999.99, "99,999,999.99", "99999999.99", "100,000,000"},
      {123456789.12, "123,456,789.12", "123456789.12", "123,456,789"},
      {987654321.005, "987,654,321.01", "987654321.01", "987,654,321"},
      {1234567890.40, "1,234,567,890.40", "1234567890.40", "1,234,567,890"},
      {1234567890.50, "1,234,567,890.50", "1234567890.50", "1,234,567,891"},
      {2.675, "2.68", "2.68", "3"},
      {1.005, "1.01", "1.01", "1"},
      {-2.675, "-2.68", "-2.68", "-3"},
      {-1.005, "-1.01", "-1.01", "-1"},
      {-12345678.905, "-12,345,678.91", "-12345678.91", "-12,345,679"},
      {-1234567890.50, "-1,234,567,890.50", "-1234567890.50", "-1,234,567,891"},
      {-0.004, "0.00", "0.00", "0"},
  };
  for (const Case& c : cases) {
    // Fixed notation keeps the larger amounts readable in a failure message, without an exponent.
    SCOPED_TRACE(testing::Message() << std::fixed << c.v);
    EXPECT_EQ(report::formatValue(c.v, "#,##0.00"), c.grouped);
    EXPECT_EQ(report::formatValue(c.v, "0.00"), c.plain);
    EXPECT_EQ(report::formatValue(c.v, "#,##0"), c.whole);
  }
}

TEST_F(ReportTest, PdfPngAndPreview) {
  addItems(120);
  Layout r = bound(stockList(), {"SELECT Code, Name, Qty FROM Item ORDER BY Code"});
  // The picture is one flat colour and has the proportions of its box, 140 by 60 in 1400 by 600,
  // so a single pixel inside it can be checked exactly.
  r.reportHeader().picture("mono", {8200, 0, 1400, 600}, [] {
    QImage logo(140, 60, QImage::Format_RGB32);
    logo.fill(QColor(30, 90, 160));
    return logo;
  }());
  const report::Document doc = report::paginate(r);
  const QString pdf = paths::sysPath() + "stock.pdf";
  ASSERT_TRUE(report::writePdf(doc, pdf));
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  // Counts the page objects only; the pattern passes over /Pages, the node that holds them
  // together.
  EXPECT_EQ(QString::fromLatin1(bytes).count(QRegularExpression("/Type\\s*/Page\\b(?!s)")), doc.pageCount());

  // the first page as a picture: ink where the header, the columns and the logo are
  const QImage page = report::renderPage(doc, 0, 96);
  testsupport::savePng(page, "report-stock-page1");
  // A4 is 210 mm wide, which at 96 dpi is 793.7 pixels, rounded to 794.
  EXPECT_EQ(page.width(), qRound(210 / 25.4 * 96));
  // Boxes are placed inside the margins, so 720 twips are added each way. The point lies 100 twips
  // in from the logo's left and top edges, at pixel 601, 55.
  EXPECT_EQ(page.pixelColor(qRound((720 + 8300) / 15.0), qRound((720 + 100) / 15.0)), QColor(30, 90, 160));
  // Takes twips from the paper's edge and looks for one pixel darker than mid grey.
  auto inkIn = [&](QRect twips) {
    const QRect px(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15);
    for (int y = px.top(); y <= px.bottom(); ++y)
      for (int x = px.left(); x <= px.right(); ++x)
        if (page.pixelColor(x, y).lightness() < 128) return true;
    return false;
  };
  EXPECT_TRUE(inkIn({720, 720, 3000, 400}));       // company line
  // The page header starts at 1420: the 720 margin plus the report header's height of 700.
  EXPECT_TRUE(inkIn({720 + 5200, 1420, 1200, 300}));  // Qty heading
  // The columns end at 6400 and the logo lies higher up, so this area has to stay blank.
  EXPECT_FALSE(inkIn({720 + 6500, 1800, 1500, 3000}));  // right of the columns

  // the preview pages through, zooms, and says when nothing can print
  report::setPrinterSource([] { return report::PrinterInventory{}; });
  // The layout is moved into the preview, so from here on it is reached through pv.layout().
  report::Preview pv(std::move(r));
  EXPECT_EQ(pv.windowTitle(), "Stock List");
  EXPECT_EQ(pv.pageCount(), doc.pageCount());
  auto* lbl = pv.findChild<QLabel*>("lblPage");
  pv.findChild<QPushButton*>("cmdLast")->click();
  // One argument fills both places, since on the last page the number and the count are the same.
  EXPECT_EQ(lbl->text(), QString("Page %1 of %1").arg(doc.pageCount()));
  EXPECT_FALSE(pv.findChild<QPushButton*>("cmdNext")->isEnabled());
  pv.findChild<QPushButton*>("cmdPrev")->click();
  // Pages count from zero here, so one step back from the last is the count less two.
  EXPECT_EQ(pv.currentPage(), doc.pageCount() - 2);
  const int width100 = pv.findChild<QLabel*>("PageView")->pixmap().width();
  auto* zoom = pv.findChild<QComboBox*>("cboZoom");
  zoom->setCurrentIndex(zoom->findData(200));
  // Twice the zoom means twice the width, give or take the rounding to whole pixels.
  EXPECT_NEAR(pv.findChild<QLabel*>("PageView")->pixmap().width(), 2 * width100, 2);

  ui::Script s;
  const QString saved = paths::sysPath() + "saved";
  // Ok answers the box about the missing printer, and the typed path answers the save dialog that
  // the second click opens.
  s.answer(ui::Ok).type(saved);
  pv.findChild<QPushButton*>("cmdPrint")->click();
  pv.findChild<QPushButton*>("cmdPdf")->click();
  ASSERT_EQ(s.shown().size(), 2u);
  EXPECT_EQ(s.shown()[0].title, "Print");
  EXPECT_TRUE(s.shown()[0].text.startsWith("No printer is installed."));
  EXPECT_EQ(s.shown()[1].kind, "save");
  // The path was typed without an ending, so .pdf has been added to it.
  EXPECT_TRUE(QFile::exists(saved + ".pdf"));
  QString error;
  // Printing directly hands the reason back in the error text, along with a false result.
  EXPECT_FALSE(report::printDirect(pv.layout(), QString(), &error));
  EXPECT_TRUE(error.startsWith("No printer is installed."));
}

TEST_F(ReportTest, PrinterChoiceForWideReports) {
  using report::PrinterDesc;
  const PrinterDesc receipt{"POS-80", QPageSize(QSizeF(80, 297), QPageSize::Millimeter)};
  const PrinterDesc laser{"Office Laser", QPageSize(QPageSize::A4)};
  const PrinterDesc letter{"Letter Jet", QPageSize(QPageSize::Letter)};
  // A5 is 148 by 210 mm, so on its side it is as wide as upright A4 and counts as wide enough.
  const PrinterDesc a5land{"A5 Sideways", QPageSize(QPageSize::A5), QPageLayout::Landscape};
  struct Case { std::vector<PrinterDesc> list; QString def; bool defWide; QString firstWide; };
  // The first wide printer follows the order of the list, not the default: in the first case the
  // receipt printer is passed over for the laser. Names match whatever their case, and an empty
  // result means no printer is wide enough.
  const std::vector<Case> cases = {
      {{receipt, laser, letter}, "POS-80", false, "Office Laser"},
      {{laser, receipt}, "office laser", true, "Office Laser"},
      {{receipt, a5land}, "POS-80", false, "A5 Sideways"},
      {{receipt}, "POS-80", false, ""},
      {{receipt, letter}, "", false, "Letter Jet"},
      {{}, "", false, ""},
  };
  for (const Case& c : cases) {
    report::setPrinterSource([&c] { return report::PrinterInventory{c.list, c.def}; });
    EXPECT_EQ(report::GetDefaultPrinterName(), c.def);
    EXPECT_EQ(report::PrinterIsA4Wide(c.def), c.defWide) << c.def.toStdString();
    EXPECT_EQ(report::FirstA4WidePrinter(), c.firstWide) << c.def.toStdString();
  }
  // Replaces the source that still refers to the last case of the loop.
  report::setPrinterSource([&] { return report::PrinterInventory{{receipt, laser}, "POS-80"}; });
  EXPECT_EQ(report::paperOf("pos-80").size(QPageSize::Millimeter).width(), 80);
  // An empty name stands for the default printer, here the 80 mm one.
  EXPECT_EQ(report::paperOf("").size(QPageSize::Millimeter).width(), 80);
  // A printer that is not in the list is taken to have A4 paper.
  EXPECT_EQ(report::paperOf("Unknown").size(QPageSize::Millimeter).width(), 210);
}

// A long report's preview shows page 1 before the rest is laid out; the rest
// follows as the event loop runs, and whatever asks for the whole report
// (the document, the last page) gets it at once, with the same pages and
// page numbers as laying it out in one go.
TEST_F(ReportTest, PreviewShowsPageOneFirstThenTheRest) {
  addItems(2000);
  const Layout r = bound(stockList(), {"SELECT Code, Name, Qty FROM Item ORDER BY Code"});
  // The pages laid out in one go are the measure for both previews below.
  const QStringList whole = report::pageTexts(report::paginate(r));
  ASSERT_GT(whole.size(), 20);
  report::setPrinterSource([] { return report::PrinterInventory{}; });

  report::Preview pv(bound(stockList(), {"SELECT Code, Name, Qty FROM Item ORDER BY Code"}));
  auto* lbl = pv.findChild<QLabel*>("lblPage");
  EXPECT_FALSE(pv.laidOut());
  // The total is not known until the last page is laid out, so dots stand in its place.
  EXPECT_EQ(lbl->text(), "Page 1 of ...");
  EXPECT_TRUE(pv.findChild<QPushButton*>("cmdNext")->isEnabled());
  EXPECT_FALSE(pv.findChild<QLabel*>("PageView")->pixmap().isNull());
  pv.findChild<QPushButton*>("cmdNext")->click();  // page 2 is laid out when asked for
  EXPECT_EQ(pv.currentPage(), 1);
  // Asking for page 2 must not lay out the whole report.
  EXPECT_FALSE(pv.laidOut());
  while (!pv.laidOut()) QCoreApplication::processEvents();
  // Finishing the layout fills in the total and leaves the reader on page 2.
  EXPECT_EQ(lbl->text(), QString("Page 2 of %1").arg(whole.size()));
  EXPECT_EQ(report::pageTexts(pv.document()), whole);

  // the last page at once, before the event loop ran
  report::Preview last(bound(stockList(), {"SELECT Code, Name, Qty FROM Item ORDER BY Code"}));
  EXPECT_FALSE(last.laidOut());
  // No events are processed between the constructor and this click, so the click itself has to lay
  // out all that remains.
  last.findChild<QPushButton*>("cmdLast")->click();
  EXPECT_TRUE(last.laidOut());
  EXPECT_EQ(last.currentPage(), whole.size() - 1);
  EXPECT_EQ(report::pageTexts(last.document()), whole);
}

// Rows read on a connection of their own, in parts, come in as the pages
// need them and lay out as the whole read does: a group header's sum waits
// for its group's last row, the footer for the function run once all are in.
TEST_F(ReportTest, StreamedRowsLayOutAsTheWholeRead) {
  addItems(1500, 3);
  const auto grouped = [] {
    Layout r = stockList();
    report::Group& g = r.addGroup({"Cmp"});
    g.header.height = 260;
    g.header.sum("GroupQty", {5200, 0, 1200, 240}, "Qty").right();
    // The caption depends on the number of rows, so it can be set only when the last one is in,
    // and before the report footer is laid out.
    r.whenRowsRead([](Layout& l) { l.setCaption("Label4", QString("Total of %1").arg(l.rows().rows.size())); });
    return r;
  };
  Layout whole = grouped();
  // The detail's three boxes take Name, Qty and Code; Cmp comes fourth, beyond them, and serves
  // only as the group's key.
  whole.setData(report::Rowset::fromQuery({"SELECT Name, Qty, Code, Cmp FROM Item ORDER BY Cmp, Code"}));
  whole.bindDetailByPosition();
  const QStringList expected = report::pageTexts(report::paginate(whole));
  ASSERT_GT(expected.size(), 20);
  ASSERT_TRUE(expected.last().contains("Total of 1500"));

  Layout streamed = grouped();
  // The two statements are read one after the other. Company 1 first and the rest in order gives
  // the same sequence as the single sorted query.
  streamed.setData(report::Rowset::stream({Query("SELECT Name, Qty, Code, Cmp FROM Item WHERE Cmp = 1 ORDER BY Code"),
                                           Query("SELECT Name, Qty, Code, Cmp FROM Item WHERE Cmp > 1 ORDER BY Cmp, Code")}));
  streamed.bindDetailByPosition();
  // paginate refuses a layout whose rows are still to be read; the Paginator below takes them in
  // as it goes.
  EXPECT_THROW(report::paginate(streamed), report::Error);
  report::Paginator pager(streamed, QPageSize(QPageSize::A4));
  EXPECT_FALSE(pager.layOut(1));
  EXPECT_GE(streamed.rows().rows.size(), 500u);  // the first company's group, whose header sums it
  // The first page needs the 500 rows of its group but not the other companies', so reading must
  // have stopped before the end.
  EXPECT_LT(streamed.rows().rows.size(), 1500u);
  EXPECT_FALSE(streamed.rowsComplete());
  // take() lays out what is left, reading the remaining rows on the way, and hands over the whole
  // document.
  EXPECT_EQ(report::pageTexts(pager.take()), expected);
  EXPECT_TRUE(streamed.rowsComplete());

  // a preview takes the rows in from the event loop as they come
  report::setPrinterSource([] { return report::PrinterInventory{}; });
  Layout shown = grouped();
  shown.setData(report::Rowset::stream({Query("SELECT Name, Qty, Code, Cmp FROM Item ORDER BY Cmp, Code")}));
  shown.bindDetailByPosition();
  report::Preview pv(std::move(shown));
  EXPECT_FALSE(pv.laidOut());
  while (!pv.laidOut()) QCoreApplication::processEvents();
  EXPECT_EQ(report::pageTexts(pv.document()), expected);

  // a statement that fails is the caller's error at once
  EXPECT_THROW(report::Rowset::stream({Query("SELECT Nothing FROM Item")}), db::Error);
}

// A roll: one page of the report's width plus its side margins, as long as
// its content, whatever the printer's paper; a growing box pushes what is
// under it down when its band asks for it.
TEST_F(ReportTest, RollPaperIsOnePageAsLongAsItsContent) {
  addItems(150);
  Layout r = bound(stockList(), {"SELECT Code, Name, Qty FROM Item ORDER BY Code"});
  // A roll width makes paginate pass over the A4 paper it is given below. The page is 6400 plus
  // the side margins of 50 and 0, which makes 6450.
  r.roll = 6400;
  r.leftMargin = 50;
  r.rightMargin = 0;
  r.topMargin = 100;
  r.bottomMargin = 200;
  r.reportFooter().growPushesDown = true;
  // The text is too long for one line, so this box grows past 600, where the next two boxes were
  // designed to start.
  r.reportFooter().label("Note", {0, 300, 3000, 240}, QString("a note that wraps ").repeated(8)).grow();
  r.reportFooter().label("Under", {0, 600, 3000, 240}, "under the note");
  // This box starts at 4000, to the right of the note's edge at 3000, so the growing note does not
  // push it.
  r.reportFooter().label("Beside", {4000, 600, 2000, 240}, "beside");
  r.reportFooter().height = 900;
  const report::Document doc = report::paginate(r, QPageSize(QPageSize::A4));
  ASSERT_EQ(doc.pageCount(), 1);
  EXPECT_EQ(doc.sizeTwips.width(), 6450);
  const QStringList lines = report::pageTexts(doc)[0].split('\n');
  EXPECT_EQ(lines.filter(QRegularExpression("^\\d+\\tItem ")).size(), 150);
  EXPECT_EQ(lines.last(), "Page 1 of 1");  // the page footer follows the content
  int noteBottom = 0, under = 0, beside = 0, lowest = 0;
  for (const report::Item& it : doc.pages[0].items) {
    if (it.control->name == "Note") noteBottom = it.rect.bottom();
    if (it.control->name == "Under") under = it.rect.top();
    if (it.control->name == "Beside") beside = it.rect.top();
    lowest = std::max(lowest, it.rect.bottom());
  }
  EXPECT_GT(under, noteBottom);
  EXPECT_LT(beside, noteBottom);
  // The page number's box is 240 high in a band of 300, so about 60 twips lie beneath it before
  // the margin of 200. That puts the page's end near 260 below the lowest box, between the two
  // bounds.
  EXPECT_GT(doc.sizeTwips.height(), lowest + 200);  // the bottom margin under the page footer
  EXPECT_LT(doc.sizeTwips.height(), lowest + 400);
  EXPECT_NEAR(doc.paper.size(QPageSize::Inch).height(), doc.sizeTwips.height() / 1440.0, 0.01);

  // the preview and the PDF take the same one page
  report::setPrinterSource([] { return report::PrinterInventory{}; });
  const QString pdf = paths::sysPath() + "roll.pdf";
  ASSERT_TRUE(report::writePdf(doc, pdf));
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString bytes = QString::fromLatin1(f.readAll());
  EXPECT_EQ(bytes.count(QRegularExpression("/Type\\s*/Page\\b(?!s)")), 1);
  // The PDF gives its page size in points, 72 to the inch, so 20 twips make one: 6450 becomes
  // 322.5.
  const QRegularExpressionMatch box = QRegularExpression("/MediaBox\\s*\\[0 0 ([\\d.]+) ([\\d.]+)\\]").match(bytes);
  ASSERT_TRUE(box.hasMatch());
  EXPECT_NEAR(box.captured(1).toDouble(), 6450 / 20.0, 1);
  EXPECT_NEAR(box.captured(2).toDouble(), doc.sizeTwips.height() / 20.0, 1);
  report::Preview pv(std::move(r));
  EXPECT_EQ(pv.pageCount(), 1);
  EXPECT_EQ(pv.document().sizeTwips, doc.sizeTwips);
}
