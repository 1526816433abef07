#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <cmath>
#include <iostream>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Options.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/rawport.h"
#include "platform/report/Render.h"
#include "platform/ui/ui.h"
#include "printing/DotMatrixText.h"
#include "printing/InvoicePrintFixture.h"
#include "printing/PrintDotMatrix.h"
#include "printing/PrintInvoice.h"
#include "support/Builders.h"
#include "support/ReadBack.h"

namespace {

using namespace printtest;
using db::Query;

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines of port text that contain `part`.
QList<QByteArray> portLinesWith(const QByteArray& bytes, const QByteArray& part) {
  QList<QByteArray> out;
  for (const QByteArray& l : bytes.split('\n'))
    if (l.contains(part)) out << l;
  return out;
}

class DotMatrixTest : public InvoicePrintFixture {
 protected:
  void SetUp() override {
    InvoicePrintFixture::SetUp();
    Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(10, 15, 0)));
    db::exec(Query("UPDATE Info SET Vallu = 'Noor Pharm' WHERE NBR = 1"));
    db::exec(Query("INSERT INTO Warranty (SNO, TXT) VALUES (1, 'Goods once sold will not be taken back.')"));
    db::exec(Query("INSERT INTO Warranty (SNO, TXT) VALUES (2, '   ')"));
    Options& o = Opt();
    o.setPrinterKind(PrinterKind::DotMatrix);
    o.setDotMatrixPort(DotMatrixPort::LPT1);
    o.setPrintPrevBalance(true);
    o.setWarrantyNote(1);
    o.setBlankLinesAfterInvoice(7);
    port = paths::sysFile("lpt1.prn");
    rawport::setPortPath("LPT1", port);
  }
  void TearDown() override {
    Clock::reset();
    InvoicePrintFixture::TearDown();
  }

  // Customer 12 with an opening balance of 5000, and one invoice of 1691
  // with 500 received: a line with unit and bonus, one with an item code of
  // 11 characters and neither unit nor bonus, one with a Null discount and
  // a name longer than 30 characters.
  static qint64 fixtureInvoice() {
    build::Customer(12).name("Rehman Medical Store").address("Main Bazar, Okara").contact("0300-1234567").type(1).add();
    build::Item("AMOXIL250MG").opening(100).add();
    build::Batch("AMOXIL250MG", "B1").opening(100).add();
    db::exec(Query("INSERT INTO CustAcc (SNO, EntSNO, Entry, Dat, RefNo, CID, Details, BillTot, Credit, Debit, Ret, "
                   "Balance, LOC, UID) VALUES (1, 0, 1, ?, 0, 12, 'Opening', 0, 5000, 0, 0, 5000, 0, 1)",
                   {QDate(2026, 12, 1)}));
    const qint64 n = sale(12,
                          {{"P1", "Panadol Extra Tablets", 12.5, 10, 2, 5, 1, 130.75},
                           {"AMOXIL250MG", "Amoxil 250mg Capsules", 80, 3, 0, 10, 0, 216},
                           {"P3", "Brufen Syrup 120ml Orange Flavour Large", 55.5, 24, 0, 0, 0.5, 1344}},
                          1691, 500);
    // what no save writes, the print still reads as stored
    db::exec(Query("UPDATE Invoice SET UNT = 5 WHERE Invno = ? AND Code = 'P1'", {n}));
    db::exec(Query("UPDATE Invoice SET UNT = NULL, Bon = NULL WHERE Invno = ? AND Code = 'AMOXIL250MG'", {n}));
    db::exec(Query("UPDATE Invoice SET UNT = NULL, Disc = NULL WHERE Invno = ? AND Code = 'P3'", {n}));
    return n;
  }

  // Prints through the dispatcher and returns what the port received.
  QByteArray printStyle(qint64 n, int style) {
    Opt().setInvoiceStyle(style);
    QFile::remove(port);
    EXPECT_TRUE(PrintInvoice(call(n))) << "style " << style;
    return readFile(port);
  }

  QString port;
};

// ------------------------------------------------------------- the writer

TEST(DotMatrixWriter, NumbersAndColumnsOfTheInvoiceStyles) {
  struct Num {
    QVariant v;
    const char* text;
  } nums[] = {{12.5, "12.5"},       {0.5, ".5"},     {-0.5, "-.5"},  {-3, "-3"},     {120, "120"},
              {0, "0"},             {1690.75, "1690.75"}, {360.90000000000003, "360.9"}, {QVariant(), ""},
              {qint64(123456789012345), "123456789012345"}};
  for (const Num& n : nums) EXPECT_EQ(dotmatrix::NumberText(n.v), n.text) << n.text;

  dotmatrix::TextWriter w(dotmatrix::Columns::EveryByte);
  // control bytes take columns; a number on its own sits between its sign
  // place and a blank, its last digit in the column asked for
  w.control(18).control(14).tab(5).text("A").numberEndingAt(10, 42).numberEndingAt(14, -7);
  w.numberEndingAt(20, QVariant()).text("|").zone().text("Z").endLine().feedLine();
  EXPECT_EQ(w.bytes(), QByteArray("\x12\x0e  A   42  -7     |        Z\r\n\n\r\n"));
  EXPECT_EQ(dotmatrix::Fixed2(12.5), "12.50");
  EXPECT_EQ(dotmatrix::Whole(12.5), "13");
  EXPECT_EQ(dotmatrix::Fixed2(QVariant()), "");
}

// ------------------------------------------------------------- golden files

TEST_F(DotMatrixTest, FiveStylesByteForByteWithAndWithoutHeading) {
  const qint64 n = fixtureInvoice();
  ASSERT_EQ(n, 1);
  for (int style = 1; style <= 5; ++style) {
    for (const bool heading : {true, false}) {
      Opt().setPrintShopHeading(heading);
      Opt().setBlankLinesAfterInvoice(heading ? 7 : 0);
      const QString name = QString("dotmatrix_style%1_%2.prn").arg(style).arg(heading ? "heading" : "plain");
      const QByteArray want = readFile(QStringLiteral(KORVANI_TEST_DATA "/printing/data/") + name);
      ASSERT_FALSE(want.isEmpty()) << name.toStdString();
      const QByteArray got = printStyle(n, style);
      if (got != want) {
        const QList<QByteArray> g = got.split('\n'), e = want.split('\n');
        for (int i = 0; i < std::max(g.size(), e.size()); ++i) {
          const QByteArray a = i < g.size() ? g[i] : "<none>", b = i < e.size() ? e[i] : "<none>";
          if (a != b) {
            ADD_FAILURE() << name.toStdString() << " line " << i + 1 << "\n got: " << a.toStdString()
                          << "\nwant: " << b.toStdString();
            break;
          }
        }
      }
      // the file ends with the blank lines asked for, and no more
      const QByteArray feeds = QByteArray("\n\r\n").repeated(heading ? 7 : 0);
      EXPECT_TRUE(got.endsWith(feeds) && !got.chopped(feeds.size()).endsWith("\n\r\n")) << name.toStdString();
    }
  }
}

// ------------------------------------------------------------- totals and blocks

TEST_F(DotMatrixTest, DiscountTotalsHalfwayAwayFromZeroAndTheUsbPageKeepsTheCents) {
  build::Customer(12).name("Ali").type(1).add();
  struct Case {
    double stp;
    const char* whole;
    const char* cents;
  } cases[] = {{124, "12.00", "12.40"}, {125, "13.00", "12.50"}, {126, "13.00", "12.60"}};
  // the totals line of each style
  const QByteArray totals[] = {"Invoice Total : 1", "|Invoice Total:", "INVOICE TOTAL Items", "INVOICE TOTAL Items",
                               "Totals :"};
  Opt().setWarrantyNote(0);
  for (const Case& c : cases) {
    // one line of ten per cent off: the discount total is a tenth of the price
    const qint64 n = sale(12, {{"P1", "Panadol", c.stp, 1, 0, 10, 0, c.stp * 0.9}}, c.stp * 0.9);
    for (int style = 1; style <= 5; ++style) {
      const QList<QByteArray> line = portLinesWith(printStyle(n, style), totals[style - 1]);
      ASSERT_EQ(line.size(), 1) << "style " << style;
      EXPECT_TRUE(line[0].contains(c.whole)) << "style " << style << ": " << line[0].toStdString();
    }
    const report::Layout page = dotmatrix::InvoicePage(n);
    bool found = false;
    for (const report::Control& l : page.reportHeader().controls)
      if (l.caption.startsWith("INVOICE TOTAL :")) found = l.caption.contains(c.cents);
    EXPECT_TRUE(found) << c.cents;
  }
}

// A distributor's invoice in the tens of millions: the total and the
// previous balance print to the cent on the port and on the page printer.
TEST_F(DotMatrixTest, TotalsAndPreviousBalanceInTheTensOfMillionsKeepTheirCents) {
  build::Customer(12).name("Ali").type(1).add();
  db::exec(Query("INSERT INTO CustAcc (SNO, EntSNO, Entry, Dat, RefNo, CID, Details, BillTot, Credit, Debit, Ret, "
                 "Balance, LOC, UID) VALUES (1, 0, 1, ?, 0, 12, 'Opening', 0, 23456789.47, 0, 0, 23456789.47, 0, 1)",
                 {QDate(2026, 12, 1)}));
  const qint64 n = sale(12,
                        {{"P1", "Panadol", 10000000, 1, 0, 0, 0, 10000000},
                         {"P3", "Brufen", 12345679.4, 1, 0, 0, 0, 12345679.4}},
                        22345679, 1000.25);
  Opt().setWarrantyNote(0);
  for (int style = 1; style <= 5; ++style) {
    const QByteArray out = printStyle(n, style);
    const QList<QByteArray> prev = portLinesWith(out, "Prev Balance");
    ASSERT_EQ(prev.size(), 1) << "style " << style;
    EXPECT_TRUE(prev[0].contains(" 23456789.47")) << "style " << style << ": " << prev[0].toStdString();
    EXPECT_EQ(portLinesWith(out, "Received Cash").value(0).count("1000.25"), 1) << "style " << style;
    // the total to the cent where it prints so, and taken to the whole unit
    EXPECT_TRUE(out.contains("22345679.00")) << "style " << style;
    if (style == 1) EXPECT_TRUE(out.contains("22345679.40"));
  }
  Opt().setDotMatrixPort(DotMatrixPort::USB);
  ASSERT_TRUE(PrintInvoice(call(n)));
  EXPECT_TRUE(linesWith("INVOICE TOTAL").value(0).endsWith(" 22345679.40")) << linesWith("INVOICE TOTAL").value(0).toStdString();
  // the balance block's figures stand at the line's end, apart from their captions
  EXPECT_EQ(linesWith("23456789.47").size(), 1) << printed.back().pages.join('\n').toStdString();
  EXPECT_EQ(linesWith("1000.25").size(), 1);
}

TEST_F(DotMatrixTest, BalanceAndWarrantyBlocksOnlyWhenTheyApply) {
  const qint64 n = fixtureInvoice();
  build::Customer(13).name("Counter Sale").type(0).add();
  const qint64 counter = sale(13, {{"P1", "Panadol", 10, 1, 0, 0, 0, 10}}, 10, 10);
  for (int style = 1; style <= 5; ++style) {
    const QByteArray prev = style == 5 ? "Prev Balance" : "\x0ePrev Balance";
    // the note of blanks prints no block though a note is chosen
    Opt().setWarrantyNote(2);
    Opt().setPrintPrevBalance(true);
    QByteArray out = printStyle(n, style);
    EXPECT_FALSE(out.contains("WARRANTY")) << style;
    EXPECT_TRUE(out.contains(prev)) << style;
    // the counter sale never, nor without the option
    EXPECT_FALSE(printStyle(counter, style).contains("Prev Balance")) << style;
    Opt().setPrintPrevBalance(false);
    EXPECT_FALSE(printStyle(n, style).contains("Prev Balance")) << style;
    Opt().setPrintPrevBalance(true);
    Opt().setWarrantyNote(1);
    EXPECT_TRUE(printStyle(n, style).contains(" WARRANTY :- ")) << style;
  }
  // no ledger row: no block
  db::exec(Query("DELETE FROM CustAcc WHERE RefNo = ? AND LOC = 1", {n}));
  for (int style = 1; style <= 5; ++style) EXPECT_FALSE(printStyle(n, style).contains("Prev Balance")) << style;
}

// ------------------------------------------------------------- failures

TEST_F(DotMatrixTest, NoLinesOrNoPortLeaveThePortFileAsItWas) {
  const qint64 n = fixtureInvoice();
  db::exec(Query("INSERT INTO InvM (InvNo, rndt, DAT, CID, SMID, SRID, UID) VALUES (50, 'X', ?, 12, 0, 0, 1)",
                 {QDate(2026, 12, 16)}));
  const QString missing = paths::sysFile("no-such-folder/lpt3.prn");
  // a device that is not there is never created
  const QString noDevice = "/dev/korvani-no-such-lp";
  struct Case {
    const char* what;
    qint64 invoice;
    DotMatrixPort port;
    QString device;  // LPT3's path; LPT1 writes to the port file
    QString says;    // the start of style 1's message, when it is known
  } cases[] = {{"an invoice without lines", 50, DotMatrixPort::LPT1, missing, ""},
               {"LPT3 in a missing folder", n, DotMatrixPort::LPT3, missing,
                "The printer port LPT3 (" + missing + ") cannot be opened"},
               {"a missing LPT3 device", n, DotMatrixPort::LPT3, noDevice,
                "The printer port LPT3 (" + noDevice + ") cannot be opened"}};
  for (const Case& c : cases) {
    rawport::setPortPath("LPT3", c.device);
    Opt().setDotMatrixPort(c.port);
    QFile f(port);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("as it was");
    f.close();
    // style 1 shows the error itself, and the caller learns that nothing
    // was printed
    Opt().setInvoiceStyle(1);
    {
      ui::Script script;
      EXPECT_FALSE(PrintInvoice(call(c.invoice))) << c.what;
      ASSERT_EQ(script.shown().size(), 1u) << c.what;
      EXPECT_EQ(script.last()->title, "Printing Error") << c.what;
      EXPECT_EQ(script.last()->icon(), unsigned(ui::Critical)) << c.what;
      EXPECT_FALSE(script.last()->text.isEmpty()) << c.what;
      EXPECT_TRUE(script.last()->text.startsWith(c.says)) << script.last()->text.toStdString();
    }
    // the others hand it to the caller
    for (int style = 2; style <= 5; ++style) {
      Opt().setInvoiceStyle(style);
      ui::Script script;
      EXPECT_THROW(PrintInvoice(call(c.invoice)), std::exception) << c.what << " style " << style;
      EXPECT_TRUE(script.shown().empty());
    }
    EXPECT_EQ(readFile(port), "as it was") << c.what;
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(QFile::exists(noDevice));
  }
  // with the port there, style 1 reports the invoice printed
  Opt().setDotMatrixPort(DotMatrixPort::LPT1);
  Opt().setInvoiceStyle(1);
  EXPECT_TRUE(PrintInvoice(call(n)));
  EXPECT_TRUE(readFile(port).contains("INVOICE"));
  // the page printer: nothing reaches the printer
  Opt().setDotMatrixPort(DotMatrixPort::USB);
  EXPECT_THROW(PrintInvoice(call(50)), std::exception);
  EXPECT_TRUE(printed.empty());
}

// ------------------------------------------------------------- USB

TEST_F(DotMatrixTest, UsbPageHeightLineFormsAndALineWithoutItem) {
  build::Customer(12).name("Rehman Medical Store").address("Main Bazar, Okara").contact("0300-1234567").type(1).add();
  std::vector<SaleLine> lines;
  for (int i = 0; i < 9; ++i) lines.push_back({"P1", "Panadol Extra Tablets", 12.5, 10, 2, 5, 1, 130.75});
  lines.push_back({"P2", "Gone Item", 20, 4, 0, 0, 0, 80});
  const qint64 n = sale(12, lines, 1257, 257);
  db::exec(Query("UPDATE Invoice SET Bon = NULL WHERE Invno = ? AND Code = 'P2'", {n}));
  // the item of the last line is gone from the card
  db::exec(Query("DELETE FROM BatchExpiry WHERE Code = 'P2'"));
  db::exec(Query("DELETE FROM Stock WHERE Code = 'P2'"));
  Options& o = Opt();
  o.setDotMatrixPort(DotMatrixPort::USB);
  o.setPrintShopHeading(true);
  o.setBlankLinesAfterInvoice(7);

  o.setCashRecovery(CashRecovery::AlwaysOnCash);
  ASSERT_TRUE(PrintInvoice(call(n)));
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].paper, QSize(12000, 12400));
  ASSERT_EQ(printed[0].pages.size(), 1);
  EXPECT_EQ(linesWith("| PANADOL EXTRA TABLET").value(0),
            "   10---2----| PANADOL EXTRA TABLET    |   12.50 |    1.00 |    5.00 |    130.75");
  EXPECT_EQ(linesWith("GONE ITEM").value(0),
            "   4---------| GONE ITEM" + QString(15, ' ') + "|   20.00 |    0.00 |    0.00 |     80.00");
  EXPECT_EQ(linesWith("INVOICE TOTAL").value(0),
            "INVOICE TOTAL : Items : 10" + QString(26, ' ') + "108.00     56.25     1256.75");
  EXPECT_EQ(linesWith("FINAL AMOUNT").value(0), "                   FINAL AMOUNT :   RS. 1000.00");
  EXPECT_EQ(linesWith("Customer :").value(0),
            "Customer : Rehman Medical Store" + QString(27, ' ') + "Date       :16-12-2026");

  {
    // what a person sees: KORVANI_KEEP_PNG names a file to keep the page in
    const report::Layout page = dotmatrix::InvoicePage(n);
    const QImage img = report::renderPage(report::paginate(page), 0, 96);
    EXPECT_EQ(img.size(), QSize(800, 827));
    if (qEnvironmentVariableIsSet("KORVANI_KEEP_PNG")) img.save(qEnvironmentVariable("KORVANI_KEEP_PNG"));
  }

  o.setCashRecovery(CashRecovery::AlwaysOnCredit);
  ASSERT_TRUE(PrintInvoice(call(n)));
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[1].paper, QSize(12000, 9600));
  EXPECT_EQ(linesWith("| PANADOL EXTRA TABLET").value(0),
            "   10   2  | PANADOL EXTRA TABLET      |   12.50 |   1.00 |    5.00 |    130.75");
  EXPECT_EQ(linesWith("GONE ITEM").value(0),
            "   4       | GONE ITEM" + QString(17, ' ') + "|   20.00 |   0.00 |    0.00 |     80.00");
}

// The page as the printer gets it: drawn into a PDF by the call that prints
// on a printer (the preview's Print button makes it too), and read back by
// poppler. Each line of the
// layout is on the page, column for column, at the pitch of its face.
TEST_F(DotMatrixTest, UsbPageThroughThePrintPathKeepsItsPitchOnEveryDevice) {
  const qint64 n = fixtureInvoice();
  Options& o = Opt();
  o.setDotMatrixPort(DotMatrixPort::USB);
  o.setPrintShopHeading(true);
  for (CashRecovery form : {CashRecovery::AlwaysOnCash, CashRecovery::AlwaysOnCredit}) {
    o.setCashRecovery(form);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("invoice.pdf");
    // the printer is a PDF file here; the page reaches it as it reaches a
    // printer, through the dispatcher
    struct Expected {
      QString text;
      double pitch;
    };
    std::vector<Expected> expected;
    SetPrintSink([&](const report::Document& doc, const QString&) {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      report::print(doc, printer);
      // the printed lines of the layout, top to bottom
      for (const report::Item& it : doc.pages[0].items)
        if (!it.text.trimmed().isEmpty()) expected.push_back({it.text, it.control->pitch});
    });
    ASSERT_TRUE(PrintInvoice(call(n)));
    if (qEnvironmentVariableIsSet("KORVANI_KEEP_PDF")) QFile::copy(pdf, qEnvironmentVariable("KORVANI_KEEP_PDF"));
    const std::vector<readback::Word> words = readback::pdfWords(pdf);
    ASSERT_FALSE(words.empty());
    const auto lines = readback::pdfLines(words);

    if (lines.size() != expected.size()) {
      for (const auto& l : lines) {
        QStringList t;
        for (const readback::Word& w : l) t << w.text;
        ADD_FAILURE() << "read: " << t.join(' ').toStdString();
      }
      for (const Expected& e : expected) ADD_FAILURE() << "laid out: " << e.text.toStdString();
    }
    ASSERT_EQ(lines.size(), expected.size());
    double widthSum = 0;
    int chars = 0;
    bool sawTitle = false, sawTotals = false, sawFinal = false;
    for (size_t i = 0; i < lines.size(); ++i) {
      const Expected& e = expected[i];
      if (e.pitch <= 0) {  // the warranty note, in a proportional face
        QStringList got;
        for (const readback::Word& w : lines[i]) got << w.text;
        EXPECT_EQ(got.join(' '), e.text.simplified());
        continue;
      }
      const double cell = 72.0 / e.pitch;  // points
      const double left = 0;                // column 1 at the page's edge
      QString got;
      for (const readback::Word& w : lines[i]) {
        const int column = int(std::lround((w.xMin - left) / cell));
        EXPECT_NEAR(w.xMin, left + column * cell, cell * 0.05) << w.text.toStdString();
        // consecutive characters one cell apart
        EXPECT_NEAR((w.xMax - w.xMin) / w.text.size(), cell, cell * 0.03) << w.text.toStdString();
        EXPECT_LE(w.xMax, 12000 / 20.0) << w.text.toStdString();
        if (e.pitch == 10) {
          widthSum += w.xMax - w.xMin;
          chars += int(w.text.size());
        }
        if (got.size() < column) got += QString(column - int(got.size()), ' ');
        got += w.text;
      }
      QString want = e.text;
      while (!want.isEmpty() && want.back().isSpace()) want.chop(1);
      EXPECT_EQ(got, want);
      sawTitle |= got.contains("I N V O I C E");
      sawTotals |= got.startsWith("INVOICE TOTAL") && got.endsWith("1690.75");
      sawFinal |= got.contains("FINAL AMOUNT :   RS. 6191.00");
    }
    EXPECT_TRUE(sawTitle);
    EXPECT_TRUE(sawTotals);
    EXPECT_TRUE(sawFinal);
    ASSERT_GT(chars, 0);
    std::cout << "dot-matrix page through the print path: " << lines.size() << " lines, 10 cpi body pitch "
              << widthSum / chars / 72.0 << " inch per character\n";
  }
}

// Column 1 is the page's printable left edge: the widest line of the page,
// the final amount of a seven-figure balance at 6 characters per inch,
// ends inside the 12,000-twip page, read back from the printed PDF.
TEST_F(DotMatrixTest, UsbPageWidestLineEndsInsideThePage) {
  const qint64 n = fixtureInvoice();
  db::exec(Query("UPDATE CustAcc SET Balance = 1233333 WHERE RefNo = ? AND LOC = 1", {n}));
  Opt().setDotMatrixPort(DotMatrixPort::USB);
  QTemporaryDir dir;
  const QString pdf = dir.filePath("invoice.pdf");
  SetPrintSink([&](const report::Document& doc, const QString&) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    report::print(doc, printer);
  });
  ASSERT_TRUE(PrintInvoice(call(n)));
  const std::vector<readback::Word> words = readback::pdfWords(pdf);
  const auto lines = readback::pdfLines(words);
  const double pageWidth = 12000 / 20.0;  // points
  double rule = -1;
  const std::vector<readback::Word>* final = nullptr;
  for (const auto& l : lines) {
    if (l.front().text == QString(80, '-') && rule < 0) rule = l.front().xMin;
    if (l.front().text == "FINAL") final = &l;
  }
  // the rule of 80 hyphens starts at the edge, the final amount in column 20
  EXPECT_NEAR(rule, 0, 0.1);
  ASSERT_NE(final, nullptr);
  QStringList text;
  for (const readback::Word& w : *final) text << w.text;
  EXPECT_EQ(text.join(' '), "FINAL AMOUNT : RS. 1233333.00");
  EXPECT_NEAR(final->front().xMin, 19 * 72.0 / 6, 0.1);
  // fifty characters of 1/6 inch: the page's width, and not a point more
  EXPECT_NEAR(final->back().xMax, pageWidth, 0.5);
  EXPECT_LE(final->back().xMax, pageWidth + 0.01);
}

}  // namespace

