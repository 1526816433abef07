/*
 * Checks the three-column stock list at three points: the lines written to the General table, the
 * text sent to the LPT1 port, and the preview window. The fixture points LPT1 at a file in a
 * temporary folder and plants a General line owned by another computer, so a test can read back
 * what was printed and see that the foreign line survives. Tests add items, run the list, then
 * read the port file, the preview or the table. The lines of COUNTER-1 are scratch and must be
 * gone once a list has been made.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "masters/StockSummary.h"
#include "platform/rawport.h"
#include "platform/report/Preview.h"
#include "platform/report/Printers.h"
#include "platform/report/Render.h"
#include "platform/ui/ui.h"
#include "support/Builders.h"
#include "support/TestDb.h"

using db::Query;

namespace {

class StockSummary : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // With no printers reported, the outcome does not depend on what is installed on the machine
    // running the tests.
    report::setPrinterSource([] { return report::PrinterInventory{}; });
    App().LocalPCName = "COUNTER-1";
    App().BusinessName = "Al-Noor Medicine Distributors";
    port = dir.filePath("lpt1.prn");
    rawport::setPortPath("LPT1", port);
    // another computer's list in the making, which must stay
    db::exec(Query("INSERT INTO General (SNO, Detail, A1, CompN) VALUES (1, 'OTHER', 5, 'COUNTER-2')"));
  }

  // Items Med001.. by name; odd ones short, even ones longer than a column.
  static void addItems(int n, int firstZeroQty = 0) {
    // The figures can be worked out by hand: item 4 gets 4 x 37 = 148 and bonus 1, listed as 149.
    // Item 5 breaks the pattern to put a five-digit quantity in the list. From firstZeroQty on,
    // quantity and bonus are both zero, so their sum is too; the default 0 leaves this off.
    for (int i = 1; i <= n; ++i) {
      const QString name = QString("Med%1 %2").arg(i, 3, 10, QChar('0')).arg(i % 2 ? "Syp" : "Tablets Forte 500mg");
      int qty = i == 5 ? 12345 : (i * 37) % 500;
      int bonus = i % 3;
      if (firstZeroQty && i >= firstZeroQty) qty = bonus = 0;
      build::Item(QString("C%1").arg(i)).sno(i).name(name).qty(qty).bonus(bonus).company(0).add();
    }
  }

  void TearDown() override {
    report::setPrinterSource({});
    DbTest::TearDown();
  }

  static std::vector<QStringList> rows() {
    std::vector<QStringList> out;
    QSqlQuery r = db::exec(ThreeColumnRowsQuery());
    while (r.next()) {
      QStringList row;
      // Null cells become empty strings, so a line with unused second and third columns can be
      // compared as plain text.
      for (int c = 0; c < 6; ++c) row << (r.value(c).isNull() ? QString() : r.value(c).toString());
      out.push_back(row);
    }
    return out;
  }
  static qint64 myRows() { return RecCount("General", {"CompN = ?", {"COUNTER-1"}}); }
  static qint64 otherRows() { return RecCount("General", {"CompN = ?", {"COUNTER-2"}}); }

  // Previews are looked for among the top-level windows, so one left open by a test would be
  // counted by the next.
  static QList<report::Preview*> previews() {
    QList<report::Preview*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<report::Preview*>(w)) out << p;
    return out;
  }

  QTemporaryDir dir;
  QString port;
};

}  // namespace

TEST_F(StockSummary, ColumnsReadDownTheItemsByName) {
  addItems(10);
  // 10 items make 10 / 3 = 3 a column, and the 1 left over goes to column 1, which gives 4 lines.
  ASSERT_EQ(WriteThreeColumnRows(false), 4);
  const auto r = rows();
  ASSERT_EQ(r.size(), 4u);
  // column 1 items 1-4 (in capitals), column 2 items 5-7, column 3 items 8-10
  EXPECT_EQ(r[0], QStringList({"MED001 SYP", "38", "Med005 Syp", "12347", "Med008 Tablets Forte 500mg", "298"}));
  EXPECT_EQ(r[1][0], "MED002 TABLETS FORTE 500MG");
  EXPECT_EQ(r[2][2], "Med007 Syp");
  EXPECT_EQ(r[2][4], "Med010 Tablets Forte 500mg");
  EXPECT_EQ(r[3], QStringList({"MED004 TABLETS FORTE 500MG", "149", "", "", "", ""}));
  EXPECT_EQ(otherRows(), 1);

  // "Present Stock" leaves out the items with nothing in stock: 9 of 11 remain
  db::exec(Query("DELETE FROM Stock"));
  // The codes C1, C2 and so on are used again, hence the emptied table. Cell [2][4] held Med010
  // after the first write and must now hold Med009.
  addItems(11, 10);
  ASSERT_EQ(WriteThreeColumnRows(true), 3);
  EXPECT_EQ(rows()[2][4], "Med009 Syp");
  EXPECT_EQ(WriteThreeColumnRows(false), 5);  // all 11: 3 a column and 2 more in column 1
}

TEST_F(StockSummary, FewerThanNineItemsMakeNoList) {
  addItems(8);
  ui::Script s;
  // Eight is one short of the smallest list. The second argument picks the way out, true for the
  // port and false for the preview, and neither may leave a trace or a message.
  ThreeColumnStockList(false, true);
  ThreeColumnStockList(false, false);
  EXPECT_TRUE(s.shown().empty());
  EXPECT_FALSE(QFile::exists(port));
  EXPECT_TRUE(previews().isEmpty());
  EXPECT_EQ(otherRows(), 1);
}

TEST_F(StockSummary, DotMatrixListMatchesThePrintedForm) {
  // 176 items: 58 a column and 2 more in column 1, 60 lines, a second page
  addItems(176);
  ui::Script s;
  ThreeColumnStockList(false, true);
  EXPECT_TRUE(s.shown().empty());
  EXPECT_EQ(myRows(), 0);
  EXPECT_EQ(otherRows(), 1);

  QFile printed(port);
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
  QByteArray text = printed.readAll();
  // every line ends with CR LF
  EXPECT_EQ(text.count("\r\n"), text.count('\n'));
  // Done after the line-end count, which needs the raw bytes.
  text.replace("\r\n", "\n").replace("\x0E", "<SO>").replace("\x12", "<DC2>");
  // The expected form, written from the printing rules: <SO> and <DC2> stand
  // for the control codes 14 and 18.
  QFile golden(QFileInfo(__FILE__).dir().filePath("data/stock_summary_60_rows.txt"));
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
  const QList<QByteArray> want = golden.readAll().split('\n'), got = text.split('\n');
  ASSERT_EQ(got.size(), want.size());
  for (int i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
}

TEST_F(StockSummary, SixtyItemsPrintOnePageFilledWithBlankLines) {
  // 60 items make 20 lines of three: no page break, and the 32 lines left on
  // the 52-line first page are fed as blank lines after the closing dash line.
  addItems(60);
  ThreeColumnStockList(false, true);
  QFile printed(port);
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = printed.readAll().split('\n');
  // The sum is 5 heading lines, 20 item lines, the dash line, 32 blank lines and the empty last
  // part, 59 in all. Splitting at LF leaves the CR on the lines, so a blank one reads as a lone
  // CR.
  ASSERT_EQ(lines.size(), 5 + 20 + 1 + 32 + 1);  // the last split part follows the final CR LF
  const QByteArray dash = QByteArray(80, '-') + "\r";
  EXPECT_TRUE(lines[5].startsWith("|MED001 SYP"));
  EXPECT_TRUE(lines[24].startsWith("|MED020 TABLETS FOR"));
  EXPECT_EQ(lines[25], dash);
  for (int i = 26; i < 58; ++i) EXPECT_EQ(lines[i], "\r") << "line " << i + 1;
  EXPECT_TRUE(lines[58].isEmpty());
  for (const QByteArray& l : lines) EXPECT_FALSE(l.contains("Page No:"));
}

TEST_F(StockSummary, ViewShowsTheLinesInTheOrderWritten) {
  addItems(30);
  ThreeColumnStockList(true, false);
  const auto shown = previews();
  ASSERT_EQ(shown.size(), 1);
  report::Preview* p = shown[0];
  EXPECT_EQ(p->windowTitle(), "Stock Summary");
  const auto& data = p->layout().rows().rows;
  ASSERT_EQ(data.size(), 10u);
  // 30 items make 10 lines, so line i holds items i + 1, i + 11 and i + 21. An odd i means an even
  // item number and therefore the long name.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(data[i][0].toString(), QString("MED%1").arg(i + 1, 3, 10, QChar('0')) + (i % 2 ? " TABLETS FORTE 500MG" : " SYP"));
    EXPECT_EQ(data[i][2].toString().left(6), QString("Med%1").arg(i + 11, 3, 10, QChar('0')));
    EXPECT_EQ(data[i][4].toString().left(6), QString("Med%1").arg(i + 21, 3, 10, QChar('0')));
  }
  const QString page = report::pageTexts(p->document())[0];
  EXPECT_TRUE(page.contains("Al-Noor Medicine Distributors"));
  EXPECT_TRUE(page.contains("MED001 SYP\t38\tMed011 Syp\t"));
  EXPECT_EQ(myRows(), 0);
  EXPECT_EQ(otherRows(), 1);
  delete p;
}

TEST_F(StockSummary, AClosedPortSaysSoAndLeavesNoLines) {
  addItems(9);
  // The folder "missing" is never created, so the port file cannot be opened. The scratch lines
  // must go on this path as well.
  rawport::setPortPath("LPT1", dir.filePath("missing/lpt1.prn"));
  ui::Script s;
  ThreeColumnStockList(false, true);
  ASSERT_EQ(s.shown().size(), 1u);
  EXPECT_EQ(s.last()->title, "Error");
  EXPECT_TRUE(s.last()->text.contains("LPT1")) << s.last()->text.toStdString();
  EXPECT_EQ(myRows(), 0);
  EXPECT_EQ(otherRows(), 1);
}
