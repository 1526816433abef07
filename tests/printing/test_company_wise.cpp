/*
 * Prints saved invoices in the company-wise designs and compares the text and controls that come
 * out. Each test saves an invoice, sets the options and calls PrintInvoice. With direct printing
 * on, the page texts arrive in the fixture's sink and are read with linesWithAny; with it off, a
 * preview window opens and its layout and document are examined. The invoice style picks the
 * design, and the options are read anew at each print, so one saved invoice serves several of
 * them.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "core/InfoCells.h"
#include "platform/paths.h"
#include "printing/InvoicePrintFixture.h"
#include "printing/PrintInvoice.h"
#include "support/Fixtures.h"

namespace {

using namespace printtest;

class CompanyWiseTest : public InvoicePrintFixture {
 protected:
  void SetUp() override {
    InvoicePrintFixture::SetUp();
    // Has to follow the base SetUp, which chooses style 6.
    Opt().setInvoiceStyle(9);
    const std::vector<std::pair<int, const char*>> companies = {{1, "Abbott"}, {2, "GSK"}, {3, "Searle"}};
    for (const auto& [id, name] : companies)
      db::exec(Query("INSERT INTO Company (ID, Name) VALUES (?, ?)", {id, name}));
    // C5's company has no row; P1 names none.
    const std::vector<std::pair<const char*, int>> items = {{"C1", 3}, {"C2", 1}, {"C3", 2}, {"C4", 2}, {"C5", 99}};
    for (const auto& [code, cmp] : items) {
      build::Item(code).company(cmp).opening(1000).add();
      build::Batch(code, "B1").opening(1000).expiry(QDate(2027, 6, 30)).add();
    }
  }

  // Lines of companies 3, none, 2, 1, 2 and 99 (no company row).
  static qint64 companyInvoice(qint64 cid) {
    // The nets of C1, C3 and C4 differ on purpose from price times quantity less discount:
    // Augmentin is 5 x 40 = 200 less 5 per cent, or 190, but is stored as 190.40. A print that
    // worked the net out again would show. The nets add up to 788.45 against a bill total of 788.
    return sale(cid,
                {{"C1", "Zinc Syrup", 20, 5, 0, 0, 0, 100.25},
                 {"P1", "Panadol", 10, 5, 0, 0, 0, 50},
                 {"C3", "Augmentin", 40, 5, 0, 5, 0, 190.4},
                 {"C2", "Amoxil", 30, 10, 1, 2.5, 0, 292.5},
                 {"C4", "Betnovate", 15, 10, 0, 10, 0, 135.3},
                 {"C5", "Xylo Drops", 4, 5, 0, 0, 0, 20}},
                788, 0, "Ali Store");
  }
  // The printed lines that name one of `parts`, in page order.
  QStringList linesWithAny(const QStringList& parts) const {
    // Looks at the last direct print only, and needs at least one to have reached the sink, as
    // back() on an empty vector is undefined.
    QStringList out;
    for (const QString& l : printed.back().pages.join('\n').split('\n'))
      for (const QString& p : parts)
        if (l.contains(p)) {
          out << l;
          // A line that matches two parts is listed once: "Total  for", tab, "Abbott" holds both
          // "Abbott" and "Total  for".
          break;
        }
    return out;
  }
};

// Mode 1: one group per company in company-id order, the company-less lines
// last, lines by name inside a group, every line printed once.
TEST_F(CompanyWiseTest, GroupsByCompanyWithTheirTotals) {
  build::Customer(12).name("Ali").set("CNIC", "35202-1").set("NTN", "77").set("LicNo", "L-9").add();
  const qint64 n = companyInvoice(12);
  db::exec(Query("DELETE FROM BatchExpiry WHERE Code = 'P1'"));
  ASSERT_TRUE(PrintInvoice(call(n)));
  ASSERT_EQ(printed.back().pages.size(), 1);
  EXPECT_EQ(printed.back().title, "Company wise Invoice Report");
  // An item line opens with its place on the invoice, so Amoxil, entered fourth, shows 4 though it
  // prints first. Its 10 at 30.00 make 300.00, and 2.5 per cent off is 7.50, which leaves 292.50.
  // GSK's total adds 10.00 + 15.00 = 25.00 and 190.40 + 135.30 = 325.70. Panadol and Xylo Drops
  // share the nameless last group, 50 + 20 = 70.
  const QStringList expected = {
      "Abbott",
      "4\tC2\tAmoxil\tB1\tJun-27\t10\t1\t30.00\t300.00\t0.00\t2.50\t7.50\t292.50",
      "Total  for\tAbbott\t7.50\t292.50",
      "GSK",
      "3\tC3\tAugmentin\tB1\tJun-27\t5\t0\t40.00\t200.00\t0.00\t5.00\t10.00\t190.40",
      "5\tC4\tBetnovate\tB1\tJun-27\t10\t0\t15.00\t150.00\t0.00\t10.00\t15.00\t135.30",
      "Total  for\tGSK\t25.00\t325.70",
      "Searle",
      "1\tC1\tZinc Syrup\tB1\tJun-27\t5\t0\t20.00\t100.00\t0.00\t0.00\t0.00\t100.25",
      "Total  for\tSearle\t0.00\t100.25",
      // no BatchExpiry row: no expiry
      "2\tP1\tPanadol\tB1\t5\t0\t10.00\t50.00\t0.00\t0.00\t0.00\t50.00",
      "6\tC5\tXylo Drops\tB1\tJun-27\t5\t0\t4.00\t20.00\t0.00\t0.00\t0.00\t20.00",
      "Total  for\t0.00\t70.00",
      "Grand Total :\t32.50\t788\t.00",
  };
  // The whole list is compared, so a line that is missing, repeated or out of order fails. The
  // batch between tabs picks out the item lines.
  EXPECT_EQ(linesWithAny({"Abbott", "GSK", "Searle", "\tB1\t", "Total  for", "Grand Total :"}), expected);
  EXPECT_EQ(linesWithAny({"Sold To :"}), QStringList{"Sold To :\t12\tInvoice No :\t" + QString::number(n)});
  EXPECT_EQ(linesWithAny({"CNIC:"}), QStringList{"Ali   (CNIC: 35202-1 NTN#: 77)\tInvoice Date :\t16-Dec-2026   10.15.00"});
  EXPECT_EQ(linesWithAny({"Licence"}).size(), 1);
  EXPECT_TRUE(linesWithAny({"Licence"})[0].startsWith("Licence : L-9  /  "));
}

// Modes 2 to 4: the lines by line number in each design's columns.
TEST_F(CompanyWiseTest, UngroupedDesignsColumns) {
  build::Customer(12).add();
  const qint64 n = companyInvoice(12);
  struct Case {
    int option;
    QString amoxil, count;
  };
  // The same Amoxil line in each design: style 16 puts quantity and bonus first and has no expiry,
  // 24 also drops code and batch, and 22 has batch and expiry but no code.
  const std::vector<Case> cases = {
      {10, "C2\tAmoxil\tB1\tJun-27\t10\t1\t30.00\t300.00\t0.00\t2.50\t7.50\t292.50", "Total Items: \t6.00"},
      {16, "10\t1\tC2\tAmoxil\tB1\t30.00\t300.00\t0.00\t2.50\t7.50\t292.50", "Total Items: \t6.00"},
      {24, "10\t1\tAmoxil\t30.00\t300.00\t0.00\t2.50\t7.50\t292.50", "Total Items: \t6.00"},
      {22, "10\t1\tAmoxil\tB1\tJun-27\t30.00\t300.00\t0.00\t2.50\t7.50\t292.50", "Grand Total :\t6"},
  };
  for (const Case& c : cases) {
    Opt().setInvoiceStyle(c.option);
    ASSERT_TRUE(PrintInvoice(call(n))) << c.option;
    EXPECT_EQ(linesWithAny({"Amoxil"}), QStringList{c.amoxil}) << c.option;
    const QStringList names = linesWithAny({"Zinc", "Panadol", "Augmentin", "Amoxil", "Betnovate", "Xylo"});
    ASSERT_EQ(names.size(), 6) << c.option;
    // Zinc, Amoxil and Xylo stand first, fourth and sixth, as entered; grouped by company, Amoxil
    // would lead.
    EXPECT_TRUE(names[0].contains("Zinc") && names[3].contains("Amoxil") && names[5].contains("Xylo")) << c.option;
    EXPECT_EQ(linesWithAny({c.count}).size(), 1) << c.option;
    EXPECT_TRUE(linesWithAny({"Abbott", "Total  for"}).isEmpty()) << c.option;
  }
}

// The balance block from the ledger row for every customer type and caller;
// rptInvCmpNew's rules follow the block.
TEST_F(CompanyWiseTest, BalanceBlockFromTheLedgerRow) {
  // The first invoice's row holds 5000 + 1000 - 200 = 5800. Taking off the 800 left unpaid gives
  // the previous balance of 5000, and adding the bill to that gives the second Grand Total, 6000.
  // The later invoice of 500 must not show in any of these.
  const qint64 n = ledgerFixture();
  Opt().setPrintPrevBalance(true);
  ASSERT_TRUE(PrintInvoice(call(n, 1, true)));
  EXPECT_EQ(linesWithAny({"Previous Balance:"}), QStringList{"Previous Balance:\t5000.00"});
  EXPECT_EQ(linesWithAny({"Net Balance:"}), QStringList{"Net Balance:\t5800.00"});
  EXPECT_EQ(linesWithAny({"Grand Total:"}), QStringList({"Grand Total:\t1000.00", "Grand Total:\t6000.00"}));
  EXPECT_EQ(linesWithAny({"Advance Tax"}), QStringList{"Advance Tax : ( 0.5 %)\t12.50"});

  build::Customer(3).type(0).add();
  const qint64 counter = simpleSale(3, 50, 50);
  // With 50 received on a bill of 50 nothing is left owing, so the balance before and after the
  // sale is the same figure r.
  const double r = ValNum(GetValue("CustAcc", "Balance", {"RefNo = ? AND LOC = 1", {counter}}));
  ASSERT_TRUE(PrintInvoice(call(counter, 1, true)));
  EXPECT_EQ(linesWithAny({"Previous Balance:"}), QStringList{"Previous Balance:\t" + QString::number(r, 'f', 2)});
  EXPECT_EQ(linesWithAny({"Net Balance:"}), QStringList{"Net Balance:\t" + QString::number(r, 'f', 2)});

  Opt().setInvoiceStyle(22);
  // Visibility is checked on the layout, which the sink does not keep, so these prints go to a
  // preview.
  Opt().setPrintDirect(false);
  const QStringList block = {"Shape2", "Line36", "Line22", "Line34", "Line9", "Line33", "Label29"};
  for (bool on : {true, false}) {
    Opt().setPrintPrevBalance(on);
    ASSERT_TRUE(PrintInvoice(call(n)));
    const report::Layout& l = previews().back()->layout();
    for (const QString& name : block) EXPECT_EQ(l.find(name)->visible, on) << name.toStdString();
    EXPECT_TRUE(l.find("Line32")->visible && l.find("Line35")->visible);
    // Qt promises no order for its top-level widgets, so previews().back() is sure to be the
    // latest print only while no older preview is left.
    delete previews().back();
  }
}

// "&Do Not Print Note" drops the whole page footer, end note included; the
// next print with a note has it back, with the end-note picture.
TEST_F(CompanyWiseTest, PageFooterByWarrantyNote) {
  build::Customer(12).add();
  const qint64 n = simpleSale(12, 50);
  db::exec(Query("INSERT INTO Warranty (SNO, Txt) VALUES (1, 'Sold under warranty form 2A.')"));
  InfoSet(InfoCell::EndNoteText, "Thank you for your business");
  Opt().setUseEndNote(true);
  Opt().setPrintDirect(false);
  // QImage::save creates no folders, so Mono has to be there first.
  QDir().mkpath(paths::sysFile("Mono"));
  QImage note(400, 50, QImage::Format_RGB32);
  note.fill(Qt::darkRed);
  ASSERT_TRUE(note.save(paths::sysFile("Mono/En.jpg"), "JPG"));

  // End-note text, picture and option are all set by now, so only the warranty choice of 0 can
  // keep the footer away.
  Opt().setWarrantyNote(0);
  ASSERT_TRUE(PrintInvoice(call(n)));
  QString page = report::pageTexts(previews().back()->document())[0];
  EXPECT_FALSE(page.contains("Thank you"));
  EXPECT_FALSE(page.contains("Warranty:"));
  EXPECT_FALSE(previews().back()->layout().pageFooter().visible);
  delete previews().back();

  Opt().setWarrantyNote(1);
  ASSERT_TRUE(PrintInvoice(call(n)));
  const report::Preview* p = previews().back();
  page = report::pageTexts(p->document())[0];
  EXPECT_TRUE(page.contains("Thank you for your business"));
  EXPECT_TRUE(page.contains("Warranty:"));
  EXPECT_TRUE(page.contains("Sold under warranty form 2A."));
  EXPECT_FALSE(p->layout().find("ImgNote")->picture.isNull());
  // the logo only with the shop heading
  EXPECT_TRUE(p->layout().find("mono")->picture.isNull());
}

// An invoice without an InvLog row (its customer's area is gone) prints
// nothing.
TEST_F(CompanyWiseTest, NoInvLogRowPrintsNothing) {
  build::Customer(12).area(7).add();
  // The save still returns a number; it is the print that fails, and both the sink and the
  // previews must stay empty.
  const qint64 n = simpleSale(12, 50);
  EXPECT_FALSE(PrintInvoice(call(n)));
  EXPECT_TRUE(printed.empty());
  EXPECT_TRUE(previews().empty());
}

// A page to look at.
TEST_F(CompanyWiseTest, ScreenshotOfRptInvComp) {
  // Called for what it stores: customer 12, whom the next invoice needs, and earlier ledger rows
  // that give the balance block its figures.
  const qint64 n = ledgerFixture();
  (void)n;
  const qint64 m = companyInvoice(12);
  db::exec(Query("INSERT INTO Warranty (SNO, Txt) VALUES (1, 'We warrant that the medicines sold under this "
                 "invoice are not adulterated, misbranded or substandard.')"));
  Opt().setPrintPrevBalance(true);
  Opt().setWarrantyNote(1);
  Opt().setPrintDirect(false);
  ASSERT_TRUE(PrintInvoice(call(m)));
  ASSERT_EQ(previews().size(), 1u);
  // The preview carries the name of the design, which shows that style 9 led to this one.
  EXPECT_EQ(previews()[0]->objectName(), "rptInvComp");
  // Draws the first page at 110 dots per inch; the picture itself is not compared with anything.
  testsupport::savePng(report::renderPage(previews()[0]->document(), 0, 110), "invoice-rptInvComp");
}

}  // namespace
