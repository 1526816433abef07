/*
 * Prints invoices on a thermal printer in several designs and checks the text and the paper size
 * that come out. A test stores a sale, sets the options and calls PrintInvoice; the fixture's
 * printed list keeps the result, and linesWith finds lines in it by a piece of their text, with
 * tabs between the cells. Options stay in force from one print to the next within a test, so the
 * order of the settings matters. The last test turns direct printing off and looks at a preview
 * instead.
 */
#include <gtest/gtest.h>

#include "core/InfoCells.h"
#include "platform/clock.h"
#include "printing/InvoicePrintFixture.h"
#include "printing/PrintInvoice.h"
#include "support/Fixtures.h"

namespace {

using namespace printtest;

class ThermalTest : public InvoicePrintFixture {
 protected:
  void SetUp() override {
    InvoicePrintFixture::SetUp();
    Opt().setPrinterKind(PrinterKind::Thermal);
    Opt().setInvoiceStyle(13);
    // One roll printer, 80 mm or about 4535 twips wide. The paper widths expected below are
    // smaller and differ by design, so this size alone does not set them.
    report::setPrinterSource([] {
      return report::PrinterInventory{{{"POS-80", QPageSize(QSizeF(80, 297), QPageSize::Millimeter)}}, "POS-80"};
    });
  }
  // Net 36.56 + 2309.11 = 2345.67, quantity 26.
  static qint64 formatsInvoice() {
    build::Customer(12).name("Ali").add();
    // The total passed is 2346, the net of 2345.67 rounded up, which is why the totals show 2,346
    // and no 2,345.67.
    return sale(12, {{"P1", "Panadol", 12.6, 3, 0, 2.5, 0, 36.56}, {"P2", "Brufen", 100, 23, 1, 0, 0, 2309.11}}, 2346,
                0, "Ali Store");
  }
};

// Each design's lines, formats, totals, caption and roll width.
TEST_F(ThermalTest, LinesTotalsAndRollOfEachDesign) {
  const qint64 n = formatsInvoice();
  struct Case {
    int option;
    QString caption, line, totals;
    int width;
  };
  // The designs format the same figures differently: the price 12.6 prints as 12.60, 13 or 12.6,
  // and the net 36.56 as it is or as 37. In the totals 2 is the number of lines and 26 the
  // quantity, 3 + 23.
  const std::vector<Case> cases = {
      {11, "Purchase Report", "1\tPanadol\t12.60\t3\t36.56", "T O T A L :\t26\t2,346\t.00", 4061},
      {13, "Purchase Report", "Panadol\t12.60\t3\t36.56", "Items:\t2\t2,346\t.00", 2838},
      {14, "Sale Invoice", "Panadol\t13\t3\t2.50\t37", "T O T A L :\t2\t26\t2,346\t.00", 4107},
      {25, "Sale Invoice", "Panadol\t12.6\t3\t2.5\t36.56", "TOTAL:   Items:\t2\t26\t2,346", 4047},
  };
  for (const Case& c : cases) {
    Opt().setInvoiceStyle(c.option);
    ASSERT_TRUE(PrintInvoice(call(n)));
    // The list grows with each print, so the latest one is at its end; the streamed option tells
    // which design failed.
    const Printed& p = printed.back();
    EXPECT_EQ(p.title, c.caption) << c.option;
    EXPECT_EQ(linesWith("Panadol"), QStringList{c.line}) << c.option;
    EXPECT_EQ(linesWith("2,346"), QStringList{c.totals}) << c.option;
    ASSERT_EQ(p.pages.size(), 1) << c.option;
    EXPECT_EQ(p.paper.width(), c.width) << c.option;
    EXPECT_EQ(linesWith("Al-Noor Medicine"), QStringList{"Al-Noor Medicine Distributors"}) << c.option;
  }
  // A receipt of 60 lines is one page as well, only longer.
  const int shortLength = printed[1].paper.height();
  std::vector<SaleLine> many(60, SaleLine{"P3", "Flagyl", 2, 1, 0, 0, 0, 2});
  const qint64 m = sale(12, many, 120);
  Opt().setInvoiceStyle(13);
  ASSERT_TRUE(PrintInvoice(call(m)));
  EXPECT_EQ(printed.back().pages.size(), 1);
  EXPECT_EQ(printed.back().pages[0].count("Flagyl"), 60);
  EXPECT_EQ(printed.back().paper.width(), 2838);
  // The short receipt, printed[1], was of design 13 as well and had two lines. The 58 lines more
  // must add over 59 x 200 = 11800, a little above 203 each.
  EXPECT_GT(printed.back().paper.height(), shortLength + 59 * 200);
}

// The heading and the balance block by design, caller and customer type.
TEST_F(ThermalTest, HeadingAndBalanceBlock) {
  const qint64 n = ledgerFixture();
  // Two days after the invoice's date, so the checks below can tell the date of the sale from the
  // time of printing.
  Clock::setFixed(QDateTime(QDate(2026, 12, 18), QTime(17, 5, 9)));
  Opt().setPrintPrevBalance(true);
  struct Case {
    int option, mode;
    bool flag;
    QStringList figures;  // empty: no block
    bool reference;
  };
  // The figures are previous balance, grand total, amount received and net balance: 5000 + 1000 =
  // 6000, less 200 gives 5800. With mode 1 the first two are 5500 and 6500; the net is then 6300
  // in the case with the flag, but 5800 in the one without it.
  const std::vector<Case> cases = {
      {13, 0, false, {"5000.00", "6000.00", "200.00", "5800.00"}, false},
      {14, 0, false, {"5000.00", "6000.00", "200.00", "5800.00"}, true},
      {14, 1, false, {"5500.00", "6500.00", "200.00", "5800.00"}, true},
      {13, 1, true, {"5500.00", "6500.00", "200.00", "6300.00"}, false},
      {25, 0, false, {"5000.00", "6000.00", "200.00", "5800.00"}, true},
      {11, 1, true, {}, false},
  };
  for (const Case& c : cases) {
    Opt().setInvoiceStyle(c.option);
    ASSERT_TRUE(PrintInvoice(call(n, c.mode, c.flag)));
    if (c.figures.isEmpty()) {
      EXPECT_TRUE(linesWith("Balance").isEmpty()) << c.option;
      EXPECT_TRUE(linesWith("Advance Tax").isEmpty()) << c.option;
      EXPECT_TRUE(linesWith("Grand Total").isEmpty()) << c.option;
    } else {
      EXPECT_EQ(linesWith("Previous Balance:"), QStringList{"Previous Balance:\t" + c.figures[0]}) << c.option;
      // Two lines match: the invoice's own total first, then the one of the balance block.
      EXPECT_EQ(linesWith("Grand Total:"), QStringList({"Grand Total:\t1000.00", "Grand Total:\t" + c.figures[1]}));
      EXPECT_EQ(linesWith("Amount Received:"), QStringList{"Amount Received:\t" + c.figures[2]});
      EXPECT_EQ(linesWith("Net Balance:"), QStringList{"Net Balance:\t" + c.figures[3]});
      EXPECT_EQ(linesWith("Advance Tax"), QStringList{"Advance Tax : ( 0.5 %)\t12.50"});
    }
    const QStringList ref = linesWith("Ref #");
    EXPECT_EQ(ref.size(), c.reference ? 1 : 0) << c.option;
    // EXPECT does not stop the test, so the list is checked again before its first entry is read.
    if (c.reference && !ref.isEmpty()) EXPECT_TRUE(ref[0].endsWith("Ref #\tPO-77")) << ref[0].toStdString();
    // the invoice's date, the time of printing
    EXPECT_EQ(linesWith("16-Dec-2026").size(), 1) << c.option;
    // Design 13 prints no time.
    EXPECT_EQ(linesWith("5:05:09 PM").size(), c.option == 13 ? 0 : 1) << c.option;
    EXPECT_TRUE(linesWith("10.15.00").isEmpty());
  }
  // The loop ended with design 11, so this is the heading of that design.
  EXPECT_EQ(linesWith("Customer :"), QStringList{"Customer :\t12:\tInv No:\t" + QString::number(n)});

  // a counter sale: no block whatever the options, the grand total printed
  build::Customer(3).type(0).add();
  const qint64 counter = simpleSale(3, 50, 50);
  Opt().setInvoiceStyle(14);
  // Mode 1, the flag and the option for the previous balance are on here, so it is the customer's
  // type 0 that keeps the block away.
  ASSERT_TRUE(PrintInvoice(call(counter, 1, true)));
  EXPECT_TRUE(linesWith("Balance").isEmpty());
  EXPECT_EQ(linesWith("Grand Total:"), QStringList{"Grand Total:\t50.00"});
  // The fixed time would otherwise carry over into later tests.
  Clock::reset();
}

// Warranty note and end note in LbWR.
TEST_F(ThermalTest, WarrantyAndEndNote) {
  build::Customer(12).add();
  const qint64 n = simpleSale(12, 50);
  db::exec(Query("INSERT INTO Warranty (SNO, Txt) VALUES (1, 'Check the expiry before use.')"));
  db::exec(Query("INSERT INTO Warranty (SNO, Txt) VALUES (2, 'No return after seven days.')"));
  InfoSet(InfoCell::EndNoteText, "Thank you, get well soon");
  Opt().setInvoiceStyle(14);

  // The number selects the Warranty row with that SNO.
  Opt().setWarrantyNote(2);
  ASSERT_TRUE(PrintInvoice(call(n)));
  EXPECT_EQ(linesWith("Note:"), QStringList{"Note:"});
  EXPECT_EQ(linesWith("seven days"), QStringList{"No return after seven days."});
  EXPECT_EQ(linesWith("For  "), QStringList{"For  Al-Noor Medicine Distributors"});
  EXPECT_FALSE(printed.back().noteFont.bold());

  // the end note replaces note 1, bold in 8 points
  Opt().setWarrantyNote(1);
  // The text of note 1 gives way to the end note, while the heading "Note:" stays.
  Opt().setUseEndNote(true);
  ASSERT_TRUE(PrintInvoice(call(n)));
  EXPECT_EQ(linesWith("get well"), QStringList{"Thank you, get well soon"});
  EXPECT_TRUE(linesWith("expiry").isEmpty());
  EXPECT_TRUE(printed.back().noteFont.bold());
  EXPECT_EQ(printed.back().noteFont.pointSizeF(), 8);
  EXPECT_EQ(linesWith("Note:").size(), 1);

  // without a note the end note still prints, alone
  Opt().setWarrantyNote(0);
  ASSERT_TRUE(PrintInvoice(call(n)));
  EXPECT_EQ(linesWith("get well"), QStringList{"Thank you, get well soon"});
  EXPECT_TRUE(linesWith("Note:").isEmpty());
  EXPECT_TRUE(linesWith("For  ").isEmpty());
  Opt().setUseEndNote(false);
  ASSERT_TRUE(PrintInvoice(call(n)));
  EXPECT_TRUE(linesWith("get well").isEmpty());
}

// A receipt to look at, in its preview.
TEST_F(ThermalTest, ScreenshotOfTherm1) {
  // Run for the records it leaves; the receipt shown is the sale stored after it, so this number
  // goes unused.
  const qint64 n = ledgerFixture();
  db::exec(Query("INSERT INTO Warranty (SNO, Txt) VALUES (1, 'Medicines once sold are not taken back. Keep in a "
                 "cool and dry place.')"));
  const qint64 m = sale(12,
                        {{"P1", "Panadol 500mg Tab", 12.6, 30, 0, 2.5, 0, 368.55},
                         {"P2", "Brufen Syrup 90ml with a long name", 64.75, 2, 0, 0, 0, 129.5},
                         {"P3", "Flagyl 400mg", 2.1, 20, 0, 5, 0, 39.9}},
                        538, 500, "Ali Medical Store");
  (void)n;
  Opt().setInvoiceStyle(14);
  Opt().setPrintPrevBalance(true);
  Opt().setWarrantyNote(1);
  // With direct printing off the receipt opens in a preview window.
  Opt().setPrintDirect(false);
  ASSERT_TRUE(PrintInvoice(call(m)));
  ASSERT_EQ(previews().size(), 1u);
  report::Preview* p = previews()[0];
  EXPECT_EQ(p->objectName(), "rptInvTherm1");
  EXPECT_EQ(p->windowTitle(), "Sale Invoice");
  EXPECT_EQ(p->pageCount(), 1);
  // The width design 14 has in the first test, here read from the document in twips.
  EXPECT_EQ(p->document().sizeTwips.width(), 4107);
  testsupport::savePng(report::renderPage(p->document(), 0, 200), "receipt-rptInvTherm1");
}

}  // namespace
