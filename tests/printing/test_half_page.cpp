/*
 * Checks how invoices come out in the half-page and special print designs. The tests store
 * customers and a sale through the fixture, choose a design on the shared Opt(), print with
 * PrintInvoice, and then compare the page's text lines, the controls of its layout, or word
 * positions read back from a PDF. Most prints go through preview(), which keeps just one preview
 * open at a time. An option stays set for the later prints of the same test, so the balance switch
 * is set once before the loops, while the warranty note is switched between prints.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

#include "core/InfoCells.h"
#include "printing/InvoicePrintFixture.h"
#include "printing/PrintInvoice.h"
#include "platform/report/Render.h"
#include "support/Fixtures.h"
#include "support/ReadBack.h"

namespace {

using namespace printtest;

// Options of the half-page and special designs.
constexpr int kInv6 = 12, k4x5 = 15, kSK = 17, kVR = 18, kNMR = 19, kVR2 = 20, kRef = 21, kVR3 = 23;

// Adds the all-digit item and the helpers that turn a preview into comparable lines. Cells on a
// line are separated by tabs, so an expected string fixes the order of the columns as well as
// their values.
class HalfPageTest : public InvoicePrintFixture {
 protected:
  void SetUp() override {
    InvoicePrintFixture::SetUp();
    // An item code and a batch made only of digits, with leading zeros.
    build::Item("00123").opening(1000).pack(10).add();
    // The day does not show in print: 31 March 2026 appears as "Mar 26" in the Exp. column of
    // rptInvRef.
    build::Batch("00123", "0045").opening(1000).expiry(QDate(2026, 3, 31)).add();
  }
  // The amount follows from the other figures: 10 x 5 = 50.00, less 2.5 % (1.25) = 48.75. The
  // bonus of 1 and the tax of 0.75 are not part of it. Tests expect these exact figures, so a
  // change here must be carried into their strings.
  static SaleLine zeros() { return {"00123", "Panadol", 10, 5, 1, 2.5, 0.75, 48.75, "0045"}; }

  // Prints with a preview and returns it; the earlier previews are closed.
  report::Preview* preview(qint64 n, int option, int mode = 0, bool flag = false) {
    // Deleting the old previews lets the count below see just the new one. It also means that a
    // pointer from an earlier call dangles after the next call, so callers finish with one preview
    // before asking for another.
    for (report::Preview* p : previews()) delete p;
    Opt().setInvoiceStyle(option);
    Opt().setPrintDirect(false);
    // A failed print and a preview count other than one both give null, which callers can catch
    // with ASSERT_TRUE before they use the pointer.
    if (!PrintInvoice(call(n, mode, flag)) || previews().size() != 1) return nullptr;
    return previews()[0];
  }
  static QStringList pageLines(const report::Preview* p) {
    // The pages are joined before splitting, so a search covers the whole document and a line
    // repeated on a second page would show up twice.
    return report::pageTexts(p->document()).join('\n').split('\n');
  }
  // Keeps the lines that contain the part anywhere, with case respected. Comparing the result with
  // a one-element list therefore proves both the text of the line and that it prints once.
  static QStringList with(const QStringList& lines, const QString& part) { return lines.filter(part); }
};

// Every design binds its dispatcher query box for column, shows the codes
// and batches as stored, and carries its caption and width.
TEST_F(HalfPageTest, EachLayoutBindsItsQueryAndPrintsCodesAsStored) {
  build::Customer(12).name("Ali").add();
  // The sale total is given in whole units, 49 for the line's 48.75.
  const qint64 n = sale(12, {zeros()}, 49);
  struct Case {
    int option;
    QString layout, caption;
    int width;
    QString heading, line;
  };
  // The same sale is expected in every row, so the strings differ only by design. In rptInvRef the
  // line also shows the steps: 5 x 10.00 = 50.00, 2.50 % of it is 1.25, and 48.75 remains, with
  // the percent sign in a cell of its own.
  const std::vector<Case> cases = {
      {kInv6, "rptInv6", "Sale Report", 8571, "Qty\tUnts\tBon\tItem Description\tSTP\tSTax\tDisc\tNet Amount",
       "5\t1\t1\tPanadol\t10.00\t0.75\t2.50\t48.75"},
      {k4x5, "rptInv4inch", "Purchase Report", 10095,
       "Qty\tUnts\tBon\tItem Description\tSTP\tSTax\tDisc\tNet Amount", "5\t1\t1\tPanadol\t10.00\t0.75\t2.50\t48.75"},
      {kSK, "rptInvSK", "Invoice Report", 9825, "S#\tProduct\tPrice\tQty\tBon\tDisc%\tAmount",
       "1\tPanadol\t10.00\t5\t1\t2.50\t48.75"},
      {kVR, "rptInvVR", "Invoice Report", 9366, "S#\tCode\tProduct Description\tPrice\tQty\tDisc\tAmount",
       "1\t00123\tPanadol\t10.00\t5\t2.50\t48.75"},
      {kNMR, "rptInvNMR", "Invoice Report", 10983,
       "S#\tQty\tBon\tProduct Description\tBatch#\tPrice\tDisc\tS.Tax\tAmount",
       "1\t5\t1\tPanadol\t0045\t10.00\t2.50\t0.75\t48.75"},
      {kVR2, "rptInvVR2", "Invoice Report", 9366, "S#\tProduct Description\tPrice\tQty\tDisc\tAmount",
       "1\tPanadol\t10.00\t5\t2.50\t48.75"},
      {kRef, "rptInvRef", "Purchase Report", 10920,
       "S.No.\tItem\tBatch\tExp.\tQty\tPack\tRate\tAmount\tDisc %\tTotal",
       "1\tPanadol\t0045\tMar 26\t5\t10\t10.00\t50.00\t2.50\t%\t1.25\t48.75"},
      {kVR3, "rptInvVR3", "Invoice Report", 10158, "S#\tCode\tProduct Description\tQty\tPrice\tDisc\tAmount",
       "1\t00123\tPanadol\t5\t10.00\t2.50\t48.75"},
  };
  for (const Case& c : cases) {
    const report::Preview* p = preview(n, c.option);
    // A failed ASSERT leaves the whole test, so the remaining designs are not tried; the EXPECT
    // checks below let the loop go on.
    ASSERT_TRUE(p) << c.option;
    const report::Layout& l = p->layout();
    EXPECT_EQ(p->objectName(), c.layout);
    EXPECT_EQ(p->windowTitle(), c.caption) << c.option;
    int boxes = 0;
    // Adds one for each text box of the detail section; the comparison is true or false and counts
    // as 1 or 0.
    for (const report::Control& box : l.detail().controls) boxes += box.kind == report::Kind::TextBox;
    // One column per text box, together with no unbound fields, shows that the query delivers what
    // the detail line prints.
    EXPECT_EQ(boxes, int(l.columns().size())) << c.option;
    EXPECT_TRUE(l.unboundFields().isEmpty()) << c.option << " " << l.unboundFields().join(", ").toStdString();
    // the widest control reaches the report width
    int right = 0;
    // A line may be drawn in either direction, so its larger x counts. For boxes x plus width is
    // used because right() of an integer QRect is one less than that, which would miss the
    // expected width.
    for (const report::Section* s : l.sections())
      for (const report::Control& ctl : s->controls)
        right = std::max(right, ctl.kind == report::Kind::Line ? std::max(ctl.line.x1(), ctl.line.x2())
                                                                : ctl.rect.x() + ctl.rect.width());
    EXPECT_EQ(right, c.width) << c.option;
    const QStringList lines = pageLines(p);
    EXPECT_TRUE(lines.contains(c.heading)) << c.option << " " << lines.join('\n').toStdString();
    EXPECT_EQ(with(lines, "Panadol"), QStringList{c.line}) << c.option;
  }
  // the half-page design keeps to the right 3.9 inches of the sheet
  const report::Preview* p = preview(n, kInv6);
  // The loop ended on another design and its preview is gone by now, so rptInv6 is printed afresh.
  ASSERT_TRUE(p);
  for (const report::Section* s : p->layout().sections())
    for (const report::Control& ctl : s->controls) {
      // The limit is in twips, 1440 to the inch: from 2916 to the report width of 8571 is 5655, or
      // about 3.93 inches. For a line the smaller x is its left end.
      const int left = ctl.kind == report::Kind::Line ? std::min(ctl.line.x1(), ctl.line.x2()) : ctl.rect.left();
      EXPECT_GE(left, 2916) << ctl.name.toStdString();
    }
}

// The block by design and caller: from the ledger row in the four designs
// that use it, by mode and flag in rptInv6, never in rptInvSK nor for a
// counter sale.
TEST_F(HalfPageTest, BalanceBlockByDesign) {
  const qint64 n = ledgerFixture();
  Opt().setPrintPrevBalance(true);
  // Previous balance, grand total, received and net: 5000 + 1000 for this invoice = 6000, less 200
  // received = 5800.
  const QStringList byRow = {"5000.00", "6000.00", "200.00", "5800.00"};
  struct Case {
    int option, mode;
    bool flag;
    QStringList figures;
  };
  std::vector<Case> cases;
  // Four designs in two modes give eight cases with the same figures, which shows that mode and
  // flag make no difference to these designs.
  for (int option : {k4x5, kVR, kNMR, kRef})
    for (int mode : {1, 0}) cases.push_back({option, mode, mode == 1, byRow});
  // In mode 1 rptInv6 starts from 5500, so the total is 5500 + 1000 = 6500. Without the flag the
  // net stays at 5800, as in the ledger row; with it the net is 6500 - 200 = 6300. Mode 0 falls
  // back to the row's figures.
  cases.push_back({kInv6, 1, false, {"5500.00", "6500.00", "200.00", "5800.00"}});
  cases.push_back({kInv6, 1, true, {"5500.00", "6500.00", "200.00", "6300.00"}});
  cases.push_back({kInv6, 0, false, byRow});
  for (const Case& c : cases) {
    const report::Preview* p = preview(n, c.option, c.mode, c.flag);
    ASSERT_TRUE(p) << c.option;
    const QStringList lines = pageLines(p);
    EXPECT_EQ(with(lines, "Previous Balance:"), QStringList{"Previous Balance:\t" + c.figures[0]}) << c.option;
    // The caption occurs twice: first the invoice's own total, then the block's total with the
    // previous balance added.
    EXPECT_EQ(with(lines, "Grand Total:"), QStringList({"Grand Total:\t1000.00", "Grand Total:\t" + c.figures[1]}))
        << c.option;
    EXPECT_EQ(with(lines, "Amount Received:"), QStringList{"Amount Received:\t" + c.figures[2]}) << c.option;
    EXPECT_EQ(with(lines, "Net Balance:"), QStringList{"Net Balance:\t" + c.figures[3]}) << c.option;
    EXPECT_EQ(with(lines, "Advance Tax"), QStringList{"Advance Tax : ( 0.5 %)\t12.50"}) << c.option;
    // The space before the colon makes this a different caption from the block's "Previous
    // Balance:", so the two searches do not catch each other's lines. Only rptInvNMR prints it.
    EXPECT_EQ(with(lines, "Previous Balance : ").size(), c.option == kNMR ? 1 : 0) << c.option;
  }
  EXPECT_EQ(with(pageLines(preview(n, kNMR)), "Previous Balance : "), QStringList{"Previous Balance : 5000.00"});

  // rptInvSK: no block, no advance tax, no grand total
  QStringList lines = pageLines(preview(n, kSK, 1, true));
  // Short parts are used on purpose: "Balance" matches both the previous and the net balance
  // lines.
  for (const char* part : {"Balance", "Advance Tax", "Grand Total", "Received"})
    EXPECT_TRUE(with(lines, part).isEmpty()) << part;

  // a counter sale: no block in any design, the grand total printed
  build::Customer(3).type(0).add();
  const qint64 counter = simpleSale(3, 50, 50);
  // rptInvSK is left out because it prints no grand total to compare.
  for (int option : {kInv6, k4x5, kVR, kNMR, kRef, kVR2, kVR3}) {
    lines = pageLines(preview(counter, option, 1, true));
    EXPECT_TRUE(with(lines, "Balance").isEmpty()) << option;
    EXPECT_EQ(with(lines, "Grand Total:"), QStringList{"Grand Total:\t50.00"}) << option;
  }
  // the block's rules follow it
  for (int option : {kNMR, kRef}) {
    // These rules are checked before the credit invoice is printed, since that call deletes the
    // preview this layout came from.
    const report::Layout& counterLayout = preview(counter, option)->layout();
    const QStringList rules = option == kNMR ? QStringList{"Line3", "Line8", "Shape13", "Shape15"}
                                             : QStringList{"Line37", "Line38"};
    for (const QString& rule : rules) EXPECT_FALSE(counterLayout.find(rule)->visible) << rule.toStdString();
    const report::Layout& credit = preview(n, option)->layout();
    for (const QString& rule : rules) EXPECT_TRUE(credit.find(rule)->visible) << rule.toStdString();
  }
}

// rptInvRef: the expiry as month and year, empty without a batch row, and
// the footer's sums.
TEST_F(HalfPageTest, ReferenceDesignExpiryAndTotals) {
  build::Customer(12).name("Ali").set("CNIC", "35202-1").set("NTN", "77").add();
  // The second line stores 2070.5 although 2300 less 10 % is 2070. The extra half shows which
  // figures are read from the stored amount and which are worked out. It names no batch and prints
  // as B1.
  const qint64 n = sale(12, {zeros(), {"P2", "Brufen", 100, 23, 0, 10, 0, 2070.5}}, 2119, 0, "Ali Store");
  db::exec(Query("DELETE FROM BatchExpiry WHERE Code = 'P2'"));
  const QStringList lines = pageLines(preview(n, kRef));
  EXPECT_EQ(with(lines, "Panadol"), QStringList{"1\tPanadol\t0045\tMar 26\t5\t10\t10.00\t50.00\t2.50\t%\t1.25\t48.75"});
  // With the expiry row deleted the Exp. cell vanishes from the text, so the quantity 23 follows
  // the batch directly.
  EXPECT_EQ(with(lines, "Brufen"), QStringList{"2\tBrufen\tB1\t23\t1\t100.00\t2300.00\t10.00\t%\t230.00\t2,070.50"});
  // AMT 2350, DVal 231.25, NET 2119.25; the final total to whole units
  EXPECT_EQ(with(lines, "Total Amount:"), QStringList{"Total Amount:\t2350.00\t231.25\t2119.25"});
  EXPECT_EQ(with(lines, "FINAL TOTAL:"), QStringList{"FINAL TOTAL:\t2,119\t.00"});
  // The name given with the sale is printed, not the "Ali" of the customer record.
  EXPECT_EQ(with(lines, "Account Code:"),
            QStringList{"Account Code:\t12--Ali Store  (CNIC: 35202-1 / NTN : 77)\tInv No:\t" + QString::number(n)});
  EXPECT_EQ(with(lines, "Name:"), QStringList{"Name:\tAli Store\tInvoice Date:\t16-Dec-2026"});
  EXPECT_EQ(with(lines, "P.O:").size(), 1);
  EXPECT_TRUE(with(lines, "P.O:")[0].endsWith("P.O:\tPO-77"));
}

// The warranty block by note, in each design that has one.
TEST_F(HalfPageTest, WarrantyByNote) {
  build::Customer(12).add();
  const qint64 n = simpleSale(12, 50);
  db::exec(Query("INSERT INTO Warranty (SNO, Txt) VALUES (1, 'Sold under warranty form 2A.')"));
  // QImage::save does not create folders, so the one for the signature picture must exist first.
  QDir().mkpath(QFileInfo(options::CacheFile(options::Picture::Signature)).path());
  QImage sig(300, 100, QImage::Format_RGB32);
  sig.fill(Qt::darkBlue);
  ASSERT_TRUE(sig.save(options::CacheFile(options::Picture::Signature), "JPG"));
  // Direct printing is on here, so the results are read from the fixture's printed list and
  // linesWith() instead of a preview.
  Opt().setPrintDirect(true);
  struct Case {
    int option;
    bool heading, signature;
  };
  // rptInvRef prints the warranty text and the "For" line but neither the heading nor the
  // signature.
  const std::vector<Case> cases = {{kInv6, true, true}, {k4x5, true, true}, {kNMR, true, true}, {kRef, false, false}};
  for (const Case& c : cases) {
    Opt().setInvoiceStyle(c.option);
    Opt().setWarrantyNote(1);
    ASSERT_TRUE(PrintInvoice(call(n)));
    EXPECT_EQ(linesWith("form 2A"), QStringList{"Sold under warranty form 2A."}) << c.option;
    EXPECT_EQ(linesWith("For  "), QStringList{"For  Al-Noor Medicine Distributors"}) << c.option;
    EXPECT_EQ(linesWith("Warranty:").size(), c.heading ? 1 : 0) << c.option;
    EXPECT_EQ(printed.back().signature, c.signature) << c.option;

    // The signature picture is still on disk, so its absence below is due to the note alone.
    Opt().setWarrantyNote(0);
    ASSERT_TRUE(PrintInvoice(call(n)));
    EXPECT_TRUE(linesWith("form 2A").isEmpty()) << c.option;
    EXPECT_TRUE(linesWith("For  ").isEmpty()) << c.option;
    EXPECT_TRUE(linesWith("Warranty:").isEmpty()) << c.option;
    EXPECT_FALSE(printed.back().signature) << c.option;
  }
  // rptInv4inch draws its frame and signature rule only with a note
  for (int note : {0, 1}) {
    Opt().setWarrantyNote(note);
    // preview() turns direct printing off again, which gives access to the layout.
    const report::Layout& l = preview(n, k4x5)->layout();
    EXPECT_EQ(l.find("Shape4")->visible, note == 1);
    EXPECT_EQ(l.find("Line1")->visible, note == 1);
  }
}

// The VR headings: contacts with their captions, empty where none is
// stored; a missing InvLog row leaves the heading empty on the next print.
TEST_F(HalfPageTest, VRHeadingsAndMissingInvLog) {
  build::Customer(12).name("Ali").address("Main Bazar").set("CNIC", "35202-1").set("NTN", "77").add();
  const qint64 n = sale(12, {zeros()}, 49, 0, "Ali Store");
  // The customer was stored without a contact as well, so both contact captions must end their
  // lines with nothing after them.
  db::exec(Query("UPDATE Salesman SET Contact = NULL WHERE SMID = 0"));
  QStringList lines = pageLines(preview(n, kVR2));
  EXPECT_EQ(with(lines, "Contact #"), QStringList{"Customer:\t12--Ali Store\tContact #"});
  EXPECT_EQ(with(lines, "Mob #"), QStringList{"Salesman:\t0/General\tMob #"});
  // The carton quantity has no value, so its caption is followed at once by the next one.
  EXPECT_EQ(with(lines, "Carton/Bags Qty:"), QStringList{"Carton/Bags Qty:\tCNIC/NTN:\t35202-1 / 77"});
  EXPECT_EQ(with(lines, "Checked By:"), QStringList{"Checked By: ______________________"});
  EXPECT_EQ(with(lines, "Time:"), QStringList{"Time:\t10.15.00"});

  lines = pageLines(preview(n, kVR));
  EXPECT_EQ(with(lines, "CNIC / NTN"), QStringList{"CNIC / NTN\t35202-1 / 77"});
  EXPECT_EQ(with(lines, "Address:"), QStringList{"Address:\tMain Bazar\tDate:\t16-Dec-2026"});

  build::Customer(13).name("Bilal").area(7).add();
  const qint64 orphan = sale(13, {zeros()}, 49);
  lines = pageLines(preview(orphan, kVR));
  // The print just before had a full heading in the same design. Two captions side by side with no
  // value between them show that nothing was carried over from it.
  EXPECT_EQ(with(lines, "Customer:"), QStringList{"Customer:\tInv No:"});
  EXPECT_EQ(with(lines, "Panadol").size(), 1);
  // The item line still prints, but the total of 49 must not appear.
  EXPECT_TRUE(with(lines, "Grand Total").filter("49").isEmpty());
}

// Pages to look at.
TEST_F(HalfPageTest, ScreenshotsOfRptInv6AndRptInvVR2) {
  const qint64 n = ledgerFixture();
  (void)n;
  db::exec(Query("INSERT INTO Warranty (SNO, Txt) VALUES (1, 'We warrant that the medicines sold under this "
                 "invoice are not adulterated, misbranded or substandard.')"));
  // The amounts follow from price, quantity and discount, for example 18.5 x 100 = 1850 less 2.5 %
  // = 1803.75. Together the four lines make 3028.50, given as 3029.
  const qint64 m = sale(12,
                        {{"P1", "Panadol 500mg Tab", 18.5, 100, 10, 2.5, 0, 1803.75},
                         {"P2", "Brufen Syrup 90ml", 64.75, 12, 0, 0, 0, 777},
                         {"P3", "Flagyl 400mg Tab", 2.1, 200, 20, 5, 0, 399},
                         zeros()},
                        3029, 1000, "Ali Medical Store");
  Opt().setPrintPrevBalance(true);
  Opt().setWarrantyNote(1);
  for (int option : {kInv6, kVR2}) {
    const report::Preview* p = preview(m, option, 1, false);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->document().pageCount(), 1);
    // The layout name is part of the file name, so the two pictures do not overwrite each other.
    testsupport::savePng(report::renderPage(p->document(), 0, 110), "invoice-" + p->objectName());
  }
}

// Read back from the PDF, the values of the heading and the lines print whole
// inside their boxes, and neighbouring columns stay apart.
TEST_F(HalfPageTest, FieldsPrintWholeAndApartOnThePdf) {
  build::Customer(12).name("Ali").set("CNIC", "34101-1234567-1").set("NTN", "7654321").add();
  const qint64 n = sale(12, {{"00123", "Panadol", 10, 100, 10, 2.5, 0.75, 975, "0045"}}, 975);
  constexpr double kApart = 5;  // points between a right-aligned value and the text after it
  struct Case {
    int option;
    const char *left, *right;  // neighbours on the line of the item
  };
  // A null pair selects the CNIC / NTN check instead of the column check. The pairs are cells that
  // print side by side: bonus 10 and the product name in rptInv6 and rptInvNMR, quantity 100 and
  // pack 10 in rptInvRef.
  const Case cases[] = {{kVR2, nullptr, nullptr}, {kVR3, nullptr, nullptr}, {8, "10", "Panadol"},
                        {kInv6, "10", "Panadol"}, {kNMR, "10", "Panadol"},  {kRef, "100", "10"}};
  for (const Case& c : cases) {
    report::Preview* p = preview(n, c.option);
    ASSERT_TRUE(p) << c.option;
    const std::string design = p->layout().name.toStdString();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("invoice.pdf");
    ASSERT_TRUE(report::writePdf(p->document(), pdf));
    const auto lines = readback::pdfLines(readback::pdfWords(pdf));
    if (!c.left) {
      // "CNIC / NTN" whole, inside its box
      const report::Item* box = nullptr;
      for (const report::Item& it : p->document().pages[0].items)
        if (it.control->name == "Label39") box = &it;
      ASSERT_TRUE(box) << design;
      bool found = false;
      // The number, the slash and the second number must be three words in a row. Comparing i + 2
      // with the size keeps lines of fewer than three words out, where size minus 2 would wrap
      // around.
      for (const auto& line : lines)
        for (size_t i = 0; i + 2 < line.size(); ++i)
          if (line[i].text == "34101-1234567-1" && line[i + 1].text == "/" && line[i + 2].text == "7654321") {
            found = true;
            // Boxes are in twips and PDF words in points, 20 twips to a point. The 30 twips taken
            // off keep the text 1.5 points inside the edge: a box ending at 6000 allows text up to
            // 298.5.
            EXPECT_LE(line[i + 2].xMax, (box->rect.right() - 30) / 20.0) << design;
          }
      EXPECT_TRUE(found) << design;
      continue;
    }
    bool found = false;
    for (const auto& line : lines)
      for (size_t i = 0; i + 1 < line.size(); ++i)
        if (line[i].text == c.left && line[i + 1].text == c.right && line.front().text != "Qty") {
          found = true;
          // The gap runs from the right edge of one word to the left edge of the next, so touching
          // or overlapping columns give zero or less and fail.
          EXPECT_GE(line[i + 1].xMin - line[i].xMax, kApart) << design;
        }
    // Without this check a pair that was cut off or run together in the PDF would pass, because no
    // gap would have been measured.
    EXPECT_TRUE(found) << design << ": no \"" << c.left << "\" before \"" << c.right << "\"";
  }
}

}  // namespace

