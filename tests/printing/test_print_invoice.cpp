/*
 * These tests print sale invoices through PrintInvoice and check where they go and what the page
 * says. The options decide the path: a remote station gets a row in RemPrint, direct printing
 * reaches the fixture's list of printed jobs, and otherwise, or when there is no printer, a
 * preview opens. The invoice style picks the design, whose lines query and layout fill the page,
 * and linesWith picks rows out of its text. Opt(), App(), Prn() and the printer source are shared,
 * so each step sets what it needs before calling PrintInvoice.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Options.h"
#include "core/ReportDisplay.h"
#include "documents/PrintEntry.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/report/Preview.h"
#include "platform/report/Printers.h"
#include "platform/report/Render.h"
#include "platform/ui/ui.h"
#include "printing/InvoiceDesignTable.h"
#include "printing/InvoiceParts.h"
#include "printing/InvoicePrintFixture.h"
#include "printing/PrintInvoice.h"
#include "printing/PrintState.h"
#include "printing/rptInv.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/ReadBack.h"
#include "support/TestDb.h"

using db::Query;
using documents::PrintCall;

namespace {

using namespace printtest;

class PrintInvoiceTest : public InvoicePrintFixture {};

// ------------------------------------------------------------- dispatch

TEST_F(PrintInvoiceTest, RemoteQueueAndTheCasesThatPrintNothing) {
  build::Customer(1).add();
  const qint64 n = simpleSale(1, 50);
  Options& o = Opt();
  o.setPrinterKind(PrinterKind::DotMatrix);
  o.setDotMatrixPort(DotMatrixPort::LPT3);
  o.setPrintLocationRemote(true);
  // The user number ends up in the UID column of the queued rows, so it has to be set before the
  // first remote print.
  App().CurUID = 1;
  // a saved and an unsaved number alike, whatever the kind and the saved flag
  EXPECT_TRUE(PrintInvoice(call(n)));
  // The remote path comes before any look at the invoice: number 999 does not exist, yet it is
  // queued and the call succeeds. The local cases further down refuse the same number.
  EXPECT_TRUE(PrintInvoice(call(999, 1, true, false, "DM")));
  QSqlQuery q = db::exec(Query("SELECT sno, LC, NBR, UID FROM RemPrint ORDER BY sno"));
  std::vector<std::vector<qint64>> got;
  while (q.next()) got.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toLongLong()});
  EXPECT_EQ(got, (std::vector<std::vector<qint64>>{{1, 1, n, 1}, {2, 1, 999, 1}}));
  EXPECT_EQ(Prn().PrnPort, "LPT3");
  EXPECT_EQ(Prn().PrnHead1, "Al-Noor Medicine Distributors");
  EXPECT_EQ(Prn().PrnHead4, "042-111-222-333");
  // The next queue number is one more than the highest, not one more than the count. With rows 1,
  // 2 and 40 present the new row gets 41, where counting would give 4.
  db::exec(Query("INSERT INTO RemPrint (sno, LC, NBR, UID) VALUES (40, 1, 5, 1)"));
  QueueRemotePrint(6);
  EXPECT_EQ(ValNum(GetValue("RemPrint", "NBR", {"sno = ?", {41}})), 6);

  // a local dot-matrix print of a number without an invoice prints nothing
  o.setPrintLocationRemote(false);
  o.setDotMatrixPort(DotMatrixPort::LPT1);
  EXPECT_FALSE(PrintInvoice(call(999)));
  EXPECT_EQ(Prn().PrnPort, "LPT1");
  // Two remote prints, the row put in by hand and the one from QueueRemotePrint make four. The
  // count is taken again after the refused laser prints, so a refusal that still queued something
  // would be noticed.
  EXPECT_EQ(queued(), 4);

  // laser: unsaved, another kind, or no invoice under the number: nothing
  o.setPrinterKind(PrinterKind::Laser);
  o.setPrintDirect(false);
  EXPECT_FALSE(PrintInvoice(call(n, 1, false, false)));
  EXPECT_FALSE(PrintInvoice(call(n, 0, false, true, "DM")));
  EXPECT_FALSE(PrintInvoice(call(999)));
  EXPECT_TRUE(previews().empty());
  EXPECT_TRUE(printed.empty());
  EXPECT_EQ(queued(), 4);

  // the registered entry the sale kind names reaches the dispatcher
  ASSERT_TRUE(documents::HasPrintEntry("PrintInvoice"));
  // Goes in through the general document printing rather than by calling PrintInvoice, which
  // proves that the entry is registered under the name the sale kind uses. With direct printing
  // off, the result is a preview and no printed job.
  EXPECT_TRUE(documents::PrintDocument(documents::Kind::SaleInvoice, call(n)));
  ASSERT_EQ(previews().size(), 1u);
  EXPECT_EQ(previews()[0]->objectName(), "rptInv1");
  EXPECT_EQ(previews()[0]->windowTitle(), "Purchase Report");
  EXPECT_TRUE(printed.empty());
}

TEST_F(PrintInvoiceTest, DirectPrintGoesToTheProgramPrinterWithoutPreview) {
  build::Customer(1).add();
  const qint64 n = simpleSale(1, 50);
  EXPECT_TRUE(PrintInvoice(call(n)));
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].printer, "HP LaserJet");
  EXPECT_TRUE(previews().empty());

  // the printer chosen in the program wins over the default
  report::setPrinterSource([] {
    return report::PrinterInventory{{{"HP LaserJet", QPageSize(QPageSize::A4)}, {"Canon LBP", QPageSize(QPageSize::A4)}},
                                    "HP LaserJet"};
  });
  App().CurrentPrinterName = "Canon LBP";
  // The program's own choice must be in force when PrintInvoice runs. Both printers are offered
  // and the other one is the default, so the name recorded shows which setting won.
  EXPECT_TRUE(PrintInvoice(call(n)));
  EXPECT_EQ(printed.back().printer, "Canon LBP");

  // no printer (a new station prints directly): the invoice is shown
  // instead, saying why, and saved as PDF from there under its own name
  report::setPrinterSource([] { return report::PrinterInventory{}; });
  const qint64 second = simpleSale(1, 70);
  EXPECT_TRUE(PrintInvoice(call(n)));
  EXPECT_TRUE(PrintInvoice(call(second)));
  EXPECT_EQ(printed.size(), 2u);
  ASSERT_EQ(previews().size(), 2u);
  QTemporaryDir dir;
  QStringList names;
  for (report::Preview* p : previews()) {
    EXPECT_EQ(p->windowTitle(), "Purchase Report");
    EXPECT_EQ(p->note(), QString(invoiceprint::kShownWithoutPrinter));
    // isVisibleTo asks whether the note would show if the preview were shown, so the check does
    // not depend on the window being on screen.
    EXPECT_TRUE(p->findChild<QLabel*>("lblNote")->isVisibleTo(p));
    const QString name = p->document().name;
    names << name;
    EXPECT_EQ(QFileInfo(p->proposedPdfName()).fileName(), name + ".pdf");
    ui::Script s;
    // The path is typed without an ending and read back with ".pdf", so the save is expected to
    // add it. The title inside the file must equal the document's name, not the window caption.
    s.type(dir.filePath(name));
    p->SaveAsPdf();
    EXPECT_EQ(readback::pdfTitle(dir.filePath(name + ".pdf")), name);
  }
  // The order of top-level widgets is not fixed, so the names are sorted before they are compared.
  names.sort();
  EXPECT_EQ(names, (QStringList{QString("Invoice %1").arg(n), QString("Invoice %1").arg(second)}));
  // nothing about the saved invoices changed
  EXPECT_EQ(RecCount("InvM"), 2);

  // the dot-matrix page for a USB printer alike
  for (QWidget* w : QApplication::topLevelWidgets()) delete qobject_cast<report::Preview*>(w);
  Options& o = Opt();
  o.setPrinterKind(PrinterKind::DotMatrix);
  o.setDotMatrixPort(DotMatrixPort::USB);
  EXPECT_TRUE(PrintInvoice(call(n)));
  ASSERT_EQ(previews().size(), 1u);
  EXPECT_EQ(previews()[0]->objectName(), "DotMatrixUSB");
  EXPECT_EQ(previews()[0]->note(), QString(invoiceprint::kShownWithoutPrinter));
  EXPECT_EQ(QFileInfo(previews()[0]->proposedPdfName()).fileName(), QString("Invoice %1.pdf").arg(n));
  EXPECT_EQ(printed.size(), 2u);
}

TEST_F(PrintInvoiceTest, SavedPdfsAreNamedByTheirDocument) {
  build::Customer(1).add();
  const qint64 n = simpleSale(1, 50);
  Opt().setPrintDirect(false);
  // every laser and thermal design: the preview keeps its caption, the
  // file and the PDF's title name the invoice
  for (int option : {6, 7, 8, 9, 12, 15, 17, 18, 19, 20, 21, 23, 11, 13, 14, 25}) {
    const InvoiceDesign* design = FindInvoiceDesign(option);
    ASSERT_TRUE(design) << option;
    // The printer kind is taken from the design itself, since the list mixes laser and thermal
    // styles and a style needs its own kind of printer.
    Opt().setPrinterKind(design->kind);
    Opt().setInvoiceStyle(option);
    // The previews of the design before are removed first; otherwise the count of one would fail
    // and previews()[0] might be an older invoice.
    for (QWidget* w : QApplication::topLevelWidgets()) delete qobject_cast<report::Preview*>(w);
    ASSERT_TRUE(PrintInvoice(call(n))) << option;
    ASSERT_EQ(previews().size(), 1u) << option;
    EXPECT_EQ(previews()[0]->document().name, QString("Invoice %1").arg(n)) << option;
    EXPECT_EQ(QFileInfo(previews()[0]->proposedPdfName()).fileName(), QString("Invoice %1.pdf").arg(n)) << option;
  }
}

// ------------------------------------------------------------- layouts

TEST_F(PrintInvoiceTest, EachDesignBindsItsLinesQueryInPageOrder) {
  build::Customer(1).add();
  // The figures are price 10, quantity 5, bonus 1, discount 2.5 percent, sales tax 0.75 and net
  // 48.75. The net is 50 less 2.5 percent, or 50 - 1.25, and the bill is rounded to 49. Nearly all
  // values differ, so a swapped column shows in the printed line.
  const qint64 n = sale(1, {{"P1", "Panadol", 10, 5, 1, 2.5, 0.75, 48.75}}, 49);
  struct Case {
    int option;
    QStringList columns;
    QString heading, line;
  };
  const std::vector<Case> cases = {
      {6, {"SNO", "Code", "Name", "STP", "qty", "Bon", "Disc", "STax", "Net", "Batch", "UNT"},
       "S.No.\tCode\tItem Description\tBatch\tSTP\tQty\tBon\tUNTs\tSTax\tDisc\tNet Amount",
       "1\tP1\tPanadol\tB1\t10.00\t5\t1\t1\t0.75\t2.50\t48.75"},
      {7, {"SNO", "Code", "Name", "STP", "qty", "Bon", "Disc", "STax", "Net", "UNT"},
       "S.No.\tCode\tItem Description\tSTP\tQty\tBon\tUNTs\tSTax\tDisc\tNet Amount",
       "1\tP1\tPanadol\t10.00\t5\t1\t1\t0.75\t2.50\t48.75"},
      {8, {"Name", "STP", "qty", "Bon", "Disc", "STax", "Net", "UNT"},
       "Qty\tUnts\tBon\tItem Description\tSTP\tSTax\tDisc\tNet Amount", "5\t1\t1\tPanadol\t10.00\t0.75\t2.50\t48.75"},
  };
  // The query and the page order their columns differently: style 8 selects the name first but
  // prints the quantity first. Both orders are checked, so a column added to the query must be
  // matched in the layout and in this table.
  for (const Case& c : cases) {
    const invoiceprint::DesignRow* row = invoiceprint::FindDesignRow(c.option);
    ASSERT_TRUE(row);
    const report::Rowset rs = report::Rowset::fromQuery(invoiceprint::LinesQuery(*row, n));
    // The sizes are asserted before the loop, because it indexes both lists by the same number.
    ASSERT_EQ(rs.columns.size(), c.columns.size()) << c.option;
    for (int i = 0; i < rs.columns.size(); ++i)
      EXPECT_EQ(rs.columns[i].compare(c.columns[i], Qt::CaseInsensitive), 0) << c.option << " " << i;
    Opt().setInvoiceStyle(c.option);
    ASSERT_TRUE(PrintInvoice(call(n)));
    EXPECT_EQ(linesWith("Item Description"), QStringList{c.heading}) << c.option;
    EXPECT_EQ(linesWith("Panadol"), QStringList{c.line}) << c.option;
    EXPECT_EQ(row->layout, rptInv(row->design).name);
  }
  // the reference design's query: a line without a batch row still comes,
  // with an empty expiry
  const qint64 m = sale(1, {{"P2", "Brufen", 20, 2, 0, 10, 0, 36}}, 36);
  // With its batch row gone, the line must still be returned. Amount is column 7, 20 x 2 = 40, the
  // discount value is column 9, 10 percent of it or 4, and the expiry in column 3 is null.
  db::exec(Query("DELETE FROM BatchExpiry WHERE Code = 'P2'"));
  const report::Rowset ref = report::Rowset::fromQuery(invoiceprint::LinesQuery(*invoiceprint::FindDesignRow(21), m));
  EXPECT_EQ(ref.columns.join(",").toLower(), "sno,name,batch,expdate,qty,pack,stp,amt,disc,dval,net");
  ASSERT_EQ(ref.rows.size(), 1u);
  EXPECT_TRUE(ref.rows[0][3].isNull());
  EXPECT_DOUBLE_EQ(ref.rows[0][7].toDouble(), 40);
  EXPECT_DOUBLE_EQ(ref.rows[0][9].toDouble(), 4);
}

// ------------------------------------------------------------- balance block

TEST_F(PrintInvoiceTest, BalanceBlockByCallerAndCounterSale) {
  const qint64 n = ledgerFixture();
  // The ledger row of this invoice stands at 5800, but the customer now owes 6300. The gap of 500
  // lets the cases below tell which of the two balances a figure came from.
  EXPECT_DOUBLE_EQ(ValNum(GetValue("CustAcc", "Balance", {"RefNo = ? AND LOC = 1", {n}})), 5800);
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Customer", "Balance", {"CID = ?", {12}})), 6300);
  EXPECT_DOUBLE_EQ(invoiceprint::QcBalOf(12), 6300);
  EXPECT_DOUBLE_EQ(ValNum(GetValue("QcBal", "Bal", {"CID = ?", {12}})), 6300);

  Opt().setPrintPrevBalance(true);
  struct Case {
    int mode;
    bool flag;
    QStringList figures;
  };
  // The figures are previous balance, total with this bill, amount received and net balance. In
  // mode 0 they follow the ledger: 5000 + 1000 - 200 = 5800. In mode 1 the previous balance is
  // worked back from the current one, 6300 - 1000 + 200 = 5500, and the flag decides whether the
  // net shown is 5800 or 6300.
  const std::vector<Case> cases = {
      {0, false, {"5000.00", "6000.00", "200.00", "5800.00"}},
      {1, false, {"5500.00", "6500.00", "200.00", "5800.00"}},
      {1, true, {"5500.00", "6500.00", "200.00", "6300.00"}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(PrintInvoice(call(n, c.mode, c.flag)));
    EXPECT_EQ(linesWith("Previous Balance:"), QStringList{"Previous Balance:\t" + c.figures[0]}) << c.mode << c.flag;
    EXPECT_EQ(linesWith("Amount Received:"), QStringList{"Amount Received:\t" + c.figures[2]});
    EXPECT_EQ(linesWith("Net Balance:"), QStringList{"Net Balance:\t" + c.figures[3]});
    // The label appears twice when the block is printed: once for the bill alone and once for the
    // bill plus the previous balance.
    EXPECT_EQ(linesWith("Grand Total:"), QStringList({"Grand Total:\t1000.00", "Grand Total:\t" + c.figures[1]}));
    EXPECT_EQ(linesWith("Gross Amount :").size(), 1);
  }
  // design 3 has the block but no gross and discount labels
  Opt().setInvoiceStyle(8);
  ASSERT_TRUE(PrintInvoice(call(n)));
  EXPECT_EQ(linesWith("Previous Balance:"), QStringList{"Previous Balance:\t5000.00"});
  EXPECT_TRUE(linesWith("Gross Amount :").isEmpty());

  // a counter sale printed after it: no block, no gross and discount labels,
  // the bill total still printed
  Opt().setInvoiceStyle(6);
  build::Customer(3).type(0).add();
  // This customer is of type 0 and pays the full 1000 at once. The balance option is still on, so
  // it is the kind of customer that hides the block, and nothing may be left over from the credit
  // invoice printed just before.
  const qint64 counter = simpleSale(3, 1000, 1000);
  ASSERT_TRUE(PrintInvoice(call(counter, 1, true)));
  EXPECT_TRUE(linesWith("Previous Balance:").isEmpty());
  EXPECT_TRUE(linesWith("Net Balance:").isEmpty());
  EXPECT_TRUE(linesWith("Gross Amount :").isEmpty());
  EXPECT_EQ(linesWith("Grand Total:"), QStringList{"Grand Total:\t1000.00"});

  // without the option the block stays hidden for a credit customer too
  Opt().setPrintPrevBalance(false);
  ASSERT_TRUE(PrintInvoice(call(n)));
  EXPECT_TRUE(linesWith("Previous Balance:").isEmpty());
  EXPECT_EQ(linesWith("Gross Amount :"), QStringList{"Gross Amount :\t50.00\tDiscount :\t0.00\tAdvance Tax : ( 0.5 %)\t12.50"});
}

// ------------------------------------------------------------- texts

TEST_F(PrintInvoiceTest, HeadingTotalEndNoteAndWarranty) {
  build::Customer(12).name("Ali").address("Main Bazar").contact("0300-1234567").set("CNIC", "35202-1234567-1")
      .set("NTN", "1234567-8").add();
  // The line nets add up to 1000.25 + 1200.42 + 145 = 2345.67 and the bill is the rounded 2346,
  // printed with ".00" apart from it. The 329.00 beside the three items is the sum of the prices,
  // 100 + 200 + 29.
  const qint64 named = sale(12,
                            {{"P1", "Panadol", 100, 10, 0, 0, 0, 1000.25},
                             {"P2", "Brufen", 200, 6, 0, 0, 0, 1200.42},
                             {"P3", "Flagyl", 29, 5, 0, 0, 0, 145}},
                            2346, 0, "Ali Store");
  const qint64 same = sale(12, {{"P1", "Panadol", 10, 1, 0, 0, 0, 10}}, 10, 0, "Ali");
  db::exec(Query("INSERT INTO Warranty (SNO, Txt) VALUES (2, 'Goods once sold will not be taken back.')"));
  // The stored path leads to no file and no cached picture has been made yet, so the first page
  // must come out without a signature.
  InfoSet(InfoCell::SignaturePath, paths::sysFile("no-such-signature.jpg"));
  InfoSet(InfoCell::EndNoteText, QVariant());
  Opt().setUseEndNote(true);
  Opt().setWarrantyNote(2);

  ASSERT_TRUE(PrintInvoice(call(named)));
  EXPECT_EQ(linesWith("Customer :"), QStringList{"Customer :\t12--Ali(Ali Store)\tInv No:\t" + QString::number(named)});
  EXPECT_EQ(linesWith("Address: :"), QStringList{"Address: :\tMain Bazar (0300-1234567)\tInvoice Date:\t16-Dec-2026"});
  EXPECT_EQ(linesWith("Salesman :"), QStringList{"Salesman :\t0/General\tInvoice Time:\t10.15.00"});
  EXPECT_EQ(linesWith("Area :"), QStringList{"CNIC/NTN:\t35202-1234567-1 / 1234567-8\tArea :\t0--General"});
  EXPECT_EQ(linesWith("T O T A L :"), QStringList{"Items:\t3\t329.00\tT O T A L :\t2,346\t.00"});
  EXPECT_EQ(linesWith("Al-Noor"), QStringList({"Al-Noor Medicine Distributors", "For  Al-Noor Medicine Distributors"}));
  EXPECT_EQ(linesWith("Goods once sold"), QStringList{"Goods once sold will not be taken back."});
  EXPECT_EQ(linesWith("Warranty:").size(), 1);
  // The end note is switched on but its stored text is null, and a single full stop is printed in
  // its place.
  EXPECT_EQ(printed.back().pages[0].split('\n').last(), ".");  // the end note closes the page
  EXPECT_FALSE(printed.back().signature);

  // the same name once; design 3 shows the reference and the end note too;
  // the cached signature is drawn when the stored path is missing
  QDir().mkpath(QFileInfo(options::CacheFile(options::Picture::Signature)).path());
  QImage sig(300, 100, QImage::Format_RGB32);
  sig.fill(Qt::darkBlue);
  ASSERT_TRUE(sig.save(options::CacheFile(options::Picture::Signature), "JPG"));
  InfoSet(InfoCell::EndNoteText, "Thank you for your business");
  Opt().setInvoiceStyle(8);
  Opt().setWarrantyNote(1);  // no row 1: an empty note
  ASSERT_TRUE(PrintInvoice(call(same)));
  // The name on this invoice equals the customer's own, so it is not repeated in brackets as it
  // was on the first page.
  EXPECT_EQ(linesWith("Customer :"), QStringList{"Customer :\t12--Ali\tInv No:\t" + QString::number(same)});
  EXPECT_EQ(linesWith("Invoice Date:"),
            QStringList{"Address: :\tMain Bazar (0300-1234567)\tInvoice Date:\t16-Dec-2026  (10.15.00)"});
  EXPECT_EQ(linesWith("CNIC/NTN:"), QStringList{"CNIC/NTN:\tPO-77"});
  EXPECT_EQ(printed.back().pages[0].split('\n').last(), "Thank you for your business");
  // The warranty note asked for has no row. It must come out as empty text, so a line holding
  // nothing but "0" would be wrong.
  EXPECT_TRUE(linesWith("0").filter(QRegularExpression("^0$")).isEmpty());
  EXPECT_TRUE(printed.back().signature);

  // no note, no heading: the block and the company labels go
  Opt().setWarrantyNote(0);
  Opt().setPrintShopHeading(false);
  Opt().setUseEndNote(false);
  Opt().setInvoiceStyle(7);
  ASSERT_TRUE(PrintInvoice(call(same)));
  EXPECT_TRUE(linesWith("Al-Noor").isEmpty());
  EXPECT_TRUE(linesWith("Warranty:").isEmpty());
  EXPECT_FALSE(printed.back().signature);
  EXPECT_TRUE(linesWith("Thank you").isEmpty());
}

// A page to look at: three lines, the balance block and the warranty note.
TEST_F(PrintInvoiceTest, ScreenshotOfDesignOne) {
  build::Customer(12).name("Ali").address("Main Bazar").contact("0300-1234567").add();
  // The opening entry of 5000 is dated before the sale, so the page has a previous balance to
  // show.
  db::exec(Query("INSERT INTO CustAcc (SNO, EntSNO, Entry, Dat, RefNo, CID, Details, BillTot, Credit, Debit, Ret, "
                 "Balance, LOC, UID) VALUES (1, 0, 1, ?, 0, 12, 'Opening', 0, 5000, 0, 0, 5000, 0, 1)",
                 {QDate(2026, 12, 1)}));
  // The discounts are percentages: 18.5 x 100 = 1850 less 2.5 percent is 1803.75, and 2.1 x 200 =
  // 420 less 5 percent is 399. With 777 the nets come to 2979.75, billed as 2980. After 980
  // received, the net balance checked below is 5000 + 2980 - 980 = 7000.
  const qint64 n = sale(12,
                        {{"P1", "Panadol 500mg Tab", 18.5, 100, 10, 2.5, 0, 1803.75},
                         {"P2", "Brufen Syrup 90ml", 64.75, 12, 0, 0, 0, 777},
                         {"P3", "Flagyl 400mg Tab", 2.1, 200, 20, 5, 0, 399}},
                        2980, 980, "Ali Medical Store");
  db::exec(Query("INSERT INTO Warranty (SNO, Txt) VALUES (1, 'We warrant that the medicines sold under this "
                 "invoice are not adulterated, misbranded or substandard.')"));
  Opt().setPrintPrevBalance(true);
  Opt().setWarrantyNote(1);
  Opt().setPrintDirect(false);
  QDir().mkpath(paths::sysFile("Mono"));
  QImage logo(200, 200, QImage::Format_RGB32);
  logo.fill(QColor(0, 120, 80));
  // The logo must be on disk before the invoice is printed, because the picture of the "mono"
  // control is checked in the layout of the preview that this print opens.
  ASSERT_TRUE(logo.save(paths::sysFile("Mono/KorvaniMono.jpg"), "JPG"));
  ASSERT_TRUE(PrintInvoice(call(n)));
  ASSERT_EQ(previews().size(), 1u);
  const report::Document& doc = previews()[0]->document();
  EXPECT_EQ(doc.pageCount(), 1);
  EXPECT_FALSE(previews()[0]->layout().find("mono")->picture.isNull());
  const QString page = report::pageTexts(doc)[0];
  EXPECT_TRUE(page.contains("Net Balance:\t7000.00"));
  EXPECT_TRUE(page.contains("We warrant that"));
  // The picture is kept for a person to look at; the test itself judges the page by its text.
  testsupport::savePng(report::renderPage(doc, 0, 110), "invoice-rptInv1");
}

}  // namespace
