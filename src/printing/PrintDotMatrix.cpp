/*
 * Turns one sale invoice into the bytes of one of five dot-matrix layouts and writes them to the
 * port named in the printing state. readTextInvoice gathers the heading, options, customer, lines,
 * totals and ledger row into one Invoice, and the style functions only format that struct, so a
 * layout can be changed without touching a query. Each style writes heading, party block, line
 * table and totals in turn and leaves the balance, warranty and trailing blank lines to closing.
 * The public print functions and the dispatcher's filler sit on top; style 1 turns exceptions into
 * a message box, while styles 2 to 5 let them pass.
 */
#include "printing/PrintDotMatrix.h"

#include <QSqlQuery>
#include <optional>
#include <vector>

#include "core/DataHelpers.h"
#include "core/Options.h"
#include "core/Rounding.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/rawport.h"
#include "platform/report/Format.h"
#include "platform/report/Layout.h"
#include "platform/ui/ui.h"
#include "printing/DotMatrixText.h"
#include "printing/InvoiceParts.h"
#include "printing/PrintState.h"

namespace dotmatrix {

namespace {

using db::Query;
using invoiceprint::InvoiceLedgerRow;

// ESC/P control bytes: SI turns condensed print on and DC2 turns it off, SO gives double width
// until the line ends, and ESC opens a longer command.
constexpr char SI = 15, DC2 = 18, SO = 14, ESC = 27, LF = 10;
const QString kSignature = QStringLiteral("SIGNATURE :-  _______________________________________");

// Covers both a QVariant that was never filled and a database Null.
bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }
// Null counts as 0 so that a missing bonus or tax does not disturb a sum. For printing use plain,
// which keeps Null blank.
double num(const QVariant& v) { return isNull(v) ? 0.0 : report::toNumber(v); }
// A value joined into a text: numbers as the writers print them, Null as nothing.
QString plain(const QVariant& v) {
  // Text passes through unformatted, so a code stored as the text "007" keeps its zeros.
  if (isNull(v)) return QString();
  return v.typeId() == QMetaType::QString ? v.toString() : NumberText(v);
}
QString trimmed(const QVariant& v) { return plain(v).trimmed(); }
QString caps(const QVariant& v, int n) { return plain(v).left(n).toUpper(); }
QString fixedText(double v) { return Fixed2(v); }

struct Line {
  // The cells stay QVariant so that Null can still be told from 0 at printing time: style 4 picks
  // its quantity block by a Null Bon, and style 2 drops the percent sign for a Null Disc.
  QVariant Code, Name, Qty, UNT, Bon, STP, Gross, Disc, DiscVal, Stax, Net;
};

// What every writer reads before it writes a byte.
struct Invoice {
  qint64 number = 0;
  QVariant CID, CstName, Address, Contact, Dat, SMID, SMName;
  std::vector<Line> lines;
  // Empty unless the warranty option is 1 or 2; closing decides by this text and not by the
  // option.
  QString warranty;                         // WT
  std::optional<InvoiceLedgerRow> ledger;   // of a customer that is not a counter sale
  // True only when ledger holds a row. The balance printers dereference ledger without testing it
  // and rely on this.
  bool balanceBlock = false;
  QString head1, head2, head3, head4;
  bool shopHeading = false;
  int blankLines = 0;
  // The date is the invoice's own, the time is the moment of printing.
  QString date, time;

  // Totals over the lines in order.
  double G = 0, DT = 0, ST = 0, NT = 0;
  // The number of invoice lines, not of pieces; it is printed as the item count.
  qint64 count() const { return qint64(lines.size()); }
  // the balance before this invoice
  double P() const { return ledger ? ledger->Debit + ledger->Balance - ledger->BillTot : 0; }
};

[[noreturn]] void noLines(qint64 invNo) {
  throw report::Error(QStringLiteral("Invoice %1 has no lines to print.").arg(invNo));
}

// Fills what does not depend on the invoice's rows. The headings are copied from the printing
// state as it stands, so they must be loaded before this runs.
void readCommon(Invoice& inv) {
  const Options& o = Opt();
  const int note = o.WarrantyNote();
  inv.warranty = note == 1 || note == 2 ? invoiceprint::WarrantyNote(note) : QString();
  const PrintingState& p = Prn();
  inv.head1 = p.PrnHead1;
  inv.head2 = p.PrnHead2;
  inv.head3 = p.PrnHead3;
  inv.head4 = p.PrnHead4;
  inv.shopHeading = o.PrintShopHeading();
  inv.blankLines = o.BlankLinesAfterInvoice();
  inv.time = Clock::timeText();
}

// The ledger row and whether the balance block prints: a row, a customer
// who is not a counter sale and the option.
void readLedger(Invoice& inv) {
  // Needs inv.CID, so it can run only after the first row has been read; a Null customer is looked
  // up as 0.
  const qint64 cid = qint64(num(inv.CID));
  inv.ledger = invoiceprint::ReadInvoiceLedgerRow(inv.number, cid, true);
  if (!inv.ledger || !Opt().PrintPrevBalance()) return;
  const std::optional<invoiceprint::CustomerFacts> c = invoiceprint::ReadCustomer(cid);
  // A customer that is not found suppresses the block just as a counter sale does, but the ledger
  // row stays in inv.
  inv.balanceBlock = c && c->Typ != 0;
}

// With grossFromPrice, G sums price times quantity; otherwise it sums the stored Gross. Only
// styles 1 and 5 print G. An invoice that is returned has at least one line, so the styles do not
// test for an empty list.
Invoice readTextInvoice(qint64 invNo, bool grossFromPrice) {
  Invoice inv;
  inv.number = invNo;
  readCommon(inv);
  // The unit is the invoice line's own; the view does not carry it.
  QSqlQuery q = db::exec(
      Query("SELECT d.CID, d.CstName, d.Address, d.Contact, d.Dat, d.SMID, d.SMName, d.Code, d.Name, d.Qty, i.UNT, "
            "d.Bon, d.STP, d.Gross, d.Disc, d.DiscVal, d.Stax, d.NET FROM InvoiceDet d LEFT JOIN Invoice i "
            "ON i.Invno = d.InvNo AND i.SNO = d.SNO WHERE d.InvNo = ? ORDER BY d.SNO",
            {invNo}));
  // The left join leaves UNT Null where Invoice has no matching row, and the line still prints.
  while (q.next()) {
    // An empty list marks the first row, which supplies the customer, date and salesman for the
    // whole invoice. The push_back must therefore stay at the end of the loop.
    if (inv.lines.empty()) {
      QVariant* head[] = {&inv.CID, &inv.CstName, &inv.Address, &inv.Contact, &inv.Dat, &inv.SMID, &inv.SMName};
      int i = 0;
      for (QVariant* h : head) *h = q.value(i++);
    }
    Line l;
    QVariant* cells[] = {&l.Code, &l.Name, &l.Qty, &l.UNT, &l.Bon, &l.STP, &l.Gross, &l.Disc, &l.DiscVal, &l.Stax, &l.Net};
    // Both pointer arrays follow the order of the SELECT: columns 0 to 6 are the head and 7 to 17
    // the line. A column added to the query has to be added at the same place here.
    int i = 7;
    for (QVariant* c : cells) *c = q.value(i++);
    const double qty = num(l.Qty), stp = num(l.STP);
    inv.G += grossFromPrice ? stp * qty : num(l.Gross);
    // The discount is worked out from the percentage, not taken from DiscVal: quantity 10 at 50
    // with 5 percent adds 25.
    inv.DT += qty * stp * num(l.Disc) / 100;
    // Stax is an amount per piece and bonus pieces bear it too: quantity 10, bonus 2 and Stax 3
    // add 36.
    inv.ST += (qty + num(l.Bon)) * num(l.Stax);
    inv.NT += num(l.Net);
    inv.lines.push_back(std::move(l));
  }
  if (inv.lines.empty()) noLines(invNo);
  inv.date = report::formatValue(inv.Dat, "dd-mm-yyyy");
  readLedger(inv);
  return inv;
}

// ---- the blocks the styles share -------------------------------------------

// The big total line: leading blanks, double width, "Invoice Total : ".
void bigTotal(TextWriter& w, const Invoice& inv, int lead, bool condensedAfter) {
  // The blanks go out before SO, so lead counts single-width columns and only the caption and
  // amount are doubled.
  w.blanks(lead).control(SO).text("Invoice Total : ").blanks(9).text(Whole(inv.NT) + ".00");
  if (condensedAfter) w.control(SI);
  w.endLine();
}

// The four lines of the previous balance, right-filled in fields of the
// given widths (styles 1 to 4).
void balanceBlock(TextWriter& w, const Invoice& inv, int lead, int field, int rule, int netField) {
  // With Debit 200, Balance 1300 and BillTot 500 the previous balance is 200 + 1300 - 500 = 1000;
  // adding the bill and taking off the cash leads back to 1300.
  const QString p = fixedText(inv.P()), d = fixedText(inv.ledger->Debit), r = Whole(inv.ledger->Balance);
  w.blanks(lead).control(SO).text("Prev Balance  : ").blanks(field - int(p.size())).text(p).control(SI).endLine();
  w.blanks(lead).control(SO).text("Received Cash : ").blanks(field - int(d.size())).text(d).control(SI).endLine();
  // The rule is single width under double-width rows. The caption has 16 characters, so a field of
  // 13 makes 29, or 58 columns, and a field of 15 makes 31, or 62. Change field and rule together.
  w.blanks(lead).repeat('=', rule).endLine();
  // netField is three less than field because ".00" is added after the padding: 10 + 3 = 13, so
  // this amount ends under the two above.
  w.blanks(lead).control(SO).text("Net Balance   : ").blanks(netField - int(r.size())).text(r + ".00").endLine();
}

void warrantyBlock(TextWriter& w, const Invoice& inv, bool zones, bool wideAfterSignature) {
  // Styles 1 to 4 put a zone move before these lines; style 5 passes zones as false and goes
  // without.
  auto start = [&] {
    if (zones) w.zone();
  };
  w.feedLine();
  w.control(SI).control(SO).text(" WARRANTY :- ").control(SI).endLine();
  w.feedLine();
  start();
  w.text(inv.warranty).endLine();
  w.feedLine();
  start();
  // The LF inside the text comes on top of the line end and leaves an empty line above the
  // signature.
  w.text("FOR " + inv.head1 + QChar(LF)).endLine();
  start();
  w.text(kSignature);
  if (wideAfterSignature) w.control(SO);
  w.endLine();
}

// Steps 6 to 8 of every style: the balance block, the warranty note and the
// blank lines.
template <typename Balance>
void closing(TextWriter& w, const Invoice& inv, Balance balance, bool zones, bool wideAfterSignature) {
  // The balance comes in as a callable because the styles differ in field widths, and style 5 has
  // a form of its own. This test is what keeps it from running without a ledger row.
  if (inv.balanceBlock) balance();
  if (!inv.warranty.trimmed().isEmpty()) warrantyBlock(w, inv, zones, wideAfterSignature);
  for (int i = 0; i < inv.blankLines; ++i) w.feedLine();
}

// Style 1's heading, which style 3 prints too.
void shopHeadingCondensed(TextWriter& w, const Invoice& inv) {
  // The first heading is condensed and double width, the other three are back at normal pitch
  // through DC2. With the heading switched off no control byte is sent, so callers set their own
  // pitch afterwards.
  if (!inv.shopHeading) return;
  w.control(SI).control(SO).text(inv.head1).endLine();
  w.control(DC2).text(inv.head2).endLine();
  w.control(DC2).text(inv.head3).endLine();
  w.control(DC2).text(inv.head4 + QChar(LF)).endLine();
}

QString dtText(const Invoice& inv) { return fixedText(RoundHalfAway(inv.DT)); }
QString stText(const Invoice& inv) { return fixedText(RoundHalfAway(inv.ST)); }
// NT taken to a whole unit (styles 2 to 5).
QString ntWholeText(const Invoice& inv) { return fixedText(RoundHalfAway(inv.NT)); }

// ---- the five styles -------------------------------------------------------

QByteArray style1(const Invoice& inv) {
  // The widest table, 135 columns in condensed print, and the only style that shows the item code
  // and the stored gross of each line.
  TextWriter w(Columns::EveryByte);
  w.control(DC2).endLine();
  shopHeadingCondensed(w, inv);
  w.blanks(40).control(SI).control(SO).text("INVOICE").control(SI).endLine();
  // The closing DC2 puts the address, contact and salesman lines at normal pitch. The SI after the
  // invoice number returns to condensed, without which the 135-column table would not fit its
  // line.
  w.control(SI).text("Customer :" + plain(inv.CstName) + QChar(DC2)).endLine();
  w.text("Address  : " + trimmed(inv.Address)).tab(57).text("Date       :" + inv.date).endLine();
  w.text("Contact  : " + trimmed(inv.Contact)).tab(57).text("Time       :" + inv.time).endLine();
  w.text("Sal.Man  : " + plain(inv.SMID) + " " + plain(inv.SMName)).tab(57);
  w.text("Invoice No :" + QString::number(inv.number)).control(SI).endLine();
  w.repeat('-', 135).endLine();
  w.text("S#").tab(6).text("CODE").tab(14).text("QTY").tab(19).text("UNT").tab(25).text("BON").tab(31);
  w.text("PRODUCT NAME").tab(65).text("Batch ").tab(77).text("TRADE").tab(89).text("GROSS").tab(99).text("DISC");
  w.tab(111).text("S.TAX").tab(125).text("NET AMOUNT").endLine();
  w.repeat('-', 135).endLine();
  qint64 i = 0;
  for (const Line& l : inv.lines) {
    // The serial number is counted here from 1, so gaps in SNO do not show.
    w.number(++i).tab(6).text(plain(l.Code)).numberEndingAt(16, l.Qty).numberEndingAt(21, l.UNT);
    w.tab(26).number(l.Bon).tab(31).text(caps(l.Name, 30)).numberEndingAt(82, l.STP).numberEndingAt(93, l.Gross);
    // The start is counted back from column 102 by the length of the discount, so that the percent
    // signs stand under one another.
    w.tab(102 - NumberLength(l.Disc)).text(plain(l.Disc) + "%");
    w.numberEndingAt(115, l.Stax).numberEndingAt(130, l.Net).endLine();
  }
  w.repeat('-', 135).endLine();
  const QString g = report::formatValue(RoundHalfAway(inv.G), "#.00");
  w.text("Invoice Total : " + QString::number(inv.count())).blanks(68).text(g);
  // NT keeps its decimals in this row, unlike in styles 2 to 5, while discount and tax are already
  // whole.
  w.endingBefore(102, dtText(inv)).endingBefore(115, stText(inv)).endingBefore(130, fixedText(inv.NT));
  w.endLine();
  w.repeat('-', 135).endLine();
  bigTotal(w, inv, 75, true);
  closing(w, inv, [&] { balanceBlock(w, inv, 75, 13, 58, 10); }, true, false);
  return w.bytes();
}

// The frame runs from column 7 for 117 columns, so its right edge is column 123. Heading and item
// rows share bars at 7, 24, 64, 77, 96 and 123; moving one means moving it in both, and in the
// totals row where it appears.
QByteArray style2(const Invoice& inv) {
  TextWriter w(Columns::EveryByte);
  w.control(DC2).endLine();
  if (inv.shopHeading) {
    w.tab(6).control(SI).control(SO).text(inv.head1 + QChar(SI)).endLine();
    w.tab(9).text(inv.head2).endLine();
    w.tab(9).text(inv.head3).endLine();
    w.tab(9).text(inv.head4 + QChar(LF)).endLine();
  }
  w.blanks(35).control(SI).control(SO).text("INVOICE").control(SI).endLine();
  w.tab(7).control(SI).text("Customer :" + plain(inv.CstName) + QChar(SI)).endLine();
  w.tab(7).text("Address  : " + trimmed(inv.Address)).tab(57).text("Date       :" + inv.date).endLine();
  w.tab(7).text("Contact  : " + trimmed(inv.Contact)).tab(57).text("Time       :" + inv.time).endLine();
  w.tab(7).text("Sal.Man  : " + plain(inv.SMID) + " " + plain(inv.SMName)).tab(57);
  w.text("Invoice No :" + QString::number(inv.number)).control(SI).endLine();
  w.tab(7).repeat('-', 117).endLine();
  w.tab(7).text("|").tab(10).text("QTY").tab(15).text("UNT").tab(19).text("BON").tab(24).text("|").tab(26);
  w.text("PRODUCT NAME").tab(57).text("BATCH").tab(64).text("|").tab(70).text("TRADE").tab(77).text("|").tab(82);
  w.text("--DISCOUNT--").tab(96).text("|").tab(102).text("S.TAX").tab(112).text("NET AMOUNT |").endLine();
  w.tab(7).repeat('-', 117).endLine();
  for (const Line& l : inv.lines) {
    w.tab(7).text("|").numberEndingAt(12, l.Qty).numberEndingAt(17, l.UNT).tab(20).number(l.Bon).tab(24).text("|");
    w.tab(26).text(caps(l.Name, 30)).tab(64).text("|").endingBefore(75, Fixed2(l.STP)).tab(77).text("|");
    const QString disc = Fixed2(l.Disc);
    // The percent sign follows the number directly, and a Null discount prints none.
    w.endingBefore(84, disc).text(isNull(l.Disc) ? QString() : QStringLiteral("%"));
    w.endingBefore(95, Fixed2(l.DiscVal)).tab(96).text("|").endingBefore(106, Fixed2(l.Stax));
    w.endingBefore(122, Fixed2(l.Net)).text(" |").endLine();
  }
  w.tab(7).repeat('-', 117).endLine();
  // The discount total is DT, computed from price and percentage, and not a sum of the DiscVal
  // column above it.
  w.tab(7).text("|Invoice Total:").number(inv.count()).tab(64).text("|").endingBefore(95, dtText(inv));
  w.tab(96).text("|").endingBefore(106, stText(inv)).endingBefore(122, ntWholeText(inv)).text(" |").endLine();
  w.tab(7).repeat('-', 117).endLine();
  bigTotal(w, inv, 63, true);
  closing(w, inv, [&] { balanceBlock(w, inv, 63, 13, 58, 10); }, true, false);
  return w.bytes();
}

// A value followed by hyphens that fill it to `width` characters.
QString filled(const QString& value, int width, QChar fill = '-') {
  // A value longer than width is returned whole and pushes the rest of the row to the right: "12"
  // in 5 gives "12---", while a six-character value stays at six.
  return value + QString(std::max(0, width - int(value.size())), fill);
}

// A 78-column table at normal pitch, in which hyphens lead the eye from the quantity to the name
// and on to the price.
QByteArray style3(const Invoice& inv) {
  TextWriter w(Columns::EveryByte);
  shopHeadingCondensed(w, inv);
  w.blanks(30).control(SI).control(SO).text("INVOICE").control(DC2).endLine();
  w.line("Customer :" + plain(inv.CstName));
  w.text("Address  : " + trimmed(inv.Address)).tab(57).text("Date       :" + inv.date).endLine();
  w.text("Contact  : " + trimmed(inv.Contact)).tab(57).text("Time       :" + inv.time).endLine();
  w.text("Sal.Man  : " + plain(inv.SMID) + " " + plain(inv.SMName)).tab(57);
  w.text("Invoice No :" + QString::number(inv.number)).endLine();
  w.repeat('-', 78).endLine();
  w.line("QTY  UNT  Bon Item Name                  Sale.TP    Disc   STax  Net Amount");
  w.repeat('-', 78).endLine();
  for (const Line& l : inv.lines) {
    // Null, 0 and negative values all count as absent, so such a unit or bonus leaves only
    // hyphens.
    const bool unit = num(l.UNT) > 0, bonus = num(l.Bon) > 0;
    const QString qty = plain(l.Qty), unt = trimmed(l.UNT), bon = trimmed(l.Bon);
    QString block;
    // Quantity 12, unit 3 and bonus 1 give "12---3----1---", which is 14 characters. The
    // bonus-only block has 13, and the name then starts at column 16, as it does when there is
    // neither.
    if (unit && bonus) block = filled(qty, 5) + filled(unt, 5) + filled(bon, 4);
    else if (unit) block = filled(qty, 5) + filled(unt, 9);
    else if (bonus) block = filled(qty, 7) + filled(bon, 6);
    else block = filled(qty, 14);
    const QString name = plain(l.Name).toUpper();
    // Start and room add up to 52 in both cases, 15 + 37 and 16 + 36, so the price ends at the
    // same place. A name of 20 characters and a price of 5 leave 12 hyphens between them.
    const int room = unit ? 37 : 36;
    w.text(block).tab(unit ? 15 : 16).text(name).repeat('-', room - int(name.size()) - NumberLength(l.STP));
    w.numberEndingAt(52, l.STP).numberEndingAt(60, l.Disc).numberEndingAt(67, l.Stax).numberEndingAt(79, l.Net);
    w.endLine();
  }
  w.repeat('=', 78).endLine();
  const QString count = QString::number(inv.count()), st = stText(inv), dt = dtText(inv), nt = ntWholeText(inv);
  w.text("INVOICE TOTAL Items : " + count).blanks(34 - int(count.size()) - int(st.size())).text(st);
  w.blanks(10 - int(dt.size())).text(dt).blanks(11 - int(nt.size())).text(nt).endLine();
  // SI returns to condensed after the rule, since the 75 leading blanks of the big total are
  // counted in condensed columns.
  w.repeat('-', 78).control(SI).endLine();
  bigTotal(w, inv, 75, true);
  closing(w, inv, [&] { balanceBlock(w, inv, 75, 15, 62, 12); }, true, false);
  return w.bytes();
}

// Pads on the left only; text longer than width is not cut and widens the row.
QString rightIn(const QString& s, int width) { return QString(std::max(0, width - int(s.size())), ' ') + s; }

QByteArray style4(const Invoice& inv) {
  TextWriter w(Columns::EveryByte);
  // The closer line spacing is set only inside this block, so without the heading the printer
  // keeps the spacing it had.
  if (inv.shopHeading) {
    // Centres on column 22 because SO is already in force and each column is two wide, which
    // matches the 44 used for the normal-width lines below.
    w.control(DC2).control(SO).tab(22 - int(inv.head1.size()) / 2).text(inv.head1).endLine();
    // closer lines from here on; the printer keeps it after the print
    w.control(ESC).control('A').control(10).endLine();
    // Trimmed first because outer blanks would count in the length and shift the centre: 20
    // characters start at 44 - 10 = 34.
    const QString h2 = inv.head2.trimmed(), h3 = inv.head3.trimmed(), h4 = inv.head4.trimmed();
    w.tab(44 - int(h2.size()) / 2).text(h2).endLine();
    w.tab(44 - int(h3.size()) / 2).text(h3).endLine();
    w.tab(44 - int(h4.size()) / 2).text(h4 + QChar(LF)).endLine();
    w.endLine();
  }
  // DC2 is sent again because without the shop heading nothing before this has set the pitch.
  w.control(DC2).control(SO).tab(18).text("INVOICE" + QString(QChar(LF))).endLine();
  w.text("Account No    : " + plain(inv.CID)).tab(55).text("Date : " + inv.date).endLine();
  w.text("CUSTOMER NAME : " + plain(inv.CstName)).tab(55);
  w.text("Sal.Man  : " + plain(inv.SMID) + " " + plain(inv.SMName)).endLine();
  w.text("Address       : " + trimmed(inv.Address)).tab(55).text("Time : " + inv.time).endLine();
  w.text("Contact       : " + trimmed(inv.Contact)).tab(55).text("Invoice No: " + QString::number(inv.number));
  w.endLine();
  w.repeat('-', 80).endLine();
  w.line("QTY  BON    ITEM NAME            BATCH   T.PRICE      STAX      DISC      AMOUNT");
  w.repeat('-', 80).endLine();
  for (const Line& l : inv.lines) {
    const QString qty = plain(l.Qty);
    // Chosen by Null and not by value, so a bonus of 0 prints its 0 here, unlike in style 3.
    // Either way the block is 10 wide: 12 with bonus 2 gives "12---2----".
    const QString block = isNull(l.Bon) ? filled(qty, 10) : filled(qty, 5) + filled(plain(l.Bon), 5);
    w.text(block + "| " + filled(caps(l.Name, 20), 20, ' ')).tab(40);
    w.text("|" + rightIn(Fixed2(l.STP), 8) + " |" + rightIn(Fixed2(l.Stax), 8) + " |" + rightIn(Fixed2(l.Disc), 8) +
           " |" + rightIn(Fixed2(l.Net), 10));
    w.endLine();
  }
  w.repeat('=', 80).endLine();
  const QString count = QString::number(inv.count()), st = stText(inv), dt = dtText(inv), nt = ntWholeText(inv);
  // The caption has 22 characters, and the count and tax share 36, so the tax ends at column 58,
  // the discount at 68 and the amount at 80, right under the item columns. A one-digit count and a
  // seven-character tax leave 28 blanks.
  w.text("INVOICE TOTAL Items : " + count).blanks(36 - int(count.size()) - int(st.size())).text(st);
  w.blanks(10 - int(dt.size())).text(dt).blanks(12 - int(nt.size())).text(nt).endLine();
  w.repeat('-', 80).control(SI).endLine();
  bigTotal(w, inv, 75, false);
  closing(w, inv, [&] { balanceBlock(w, inv, 75, 15, 62, 12); }, true, true);
  return w.bytes();
}

// The narrowest layout, 61 columns in condensed print throughout. It shows no tax, and its rows
// and totals share the stops 45, 52 and 62.
QByteArray style5(const Invoice& inv) {
  TextWriter w(Columns::EveryByte);
  w.control(SI).endLine();
  if (inv.shopHeading) {
    w.blanks(19).text(inv.head1).control(SI).endLine();
    w.blanks(7).text(inv.head2).control(SI).endLine();
    w.blanks(7).text(inv.head3).control(SI).endLine();
    w.blanks(10).text(inv.head4).control(SI).endLine();
  }
  w.blanks(23).text("INVOICE").control(SI).control(LF).endLine();
  w.line("Code     : " + plain(inv.CID));
  w.text("Customer : " + trimmed(inv.CstName)).tab(41).text("Date       :" + inv.date).endLine();
  w.text("Address  : " + trimmed(inv.Address)).tab(41).text("Time       :" + inv.time).endLine();
  w.text("Contact  : " + trimmed(inv.Contact)).tab(41).text("Invoice No :" + QString::number(inv.number));
  w.control(SI).endLine();
  w.repeat('-', 61).endLine();
  w.text("ITEM NAME").tab(23).text("QTY").tab(28).text("UNT").tab(32).text("BON").tab(40).text("TRADE").tab(48);
  w.text("DIS").tab(52).text("NET AMOUNT").endLine();
  w.repeat('-', 61).endLine();
  for (const Line& l : inv.lines) {
    // The name is cut to 20 characters to stay clear of the quantity, but keeps its case, unlike
    // in the other styles.
    w.text(plain(l.Name).left(20)).numberEndingAt(25, l.Qty).numberEndingAt(29, l.UNT).numberEndingAt(33, l.Bon);
    w.endingBefore(45, Fixed2(l.STP)).endingBefore(52, Fixed2(l.Disc)).endingBefore(62, Fixed2(l.Net)).endLine();
  }
  w.repeat('-', 61).endLine();
  const QString nt = ntWholeText(inv);
  // The figure under TRADE is G, here the sum of price times quantity, and not a total of the
  // prices above it.
  w.text("Totals :").number(inv.count()).endingBefore(45, fixedText(inv.G)).endingBefore(52, dtText(inv));
  w.endingBefore(62, nt).endLine();
  w.repeat('-', 61).endLine();
  w.text("Invoice Total : ").tab(62 - int(nt.size())).text(Whole(inv.NT) + ".00").endLine();
  // A separate form because this style prints the balance in single width, lined up with the
  // table's right edge and not with a field of its own.
  auto balance = [&] {
    const QString p = fixedText(inv.P()), d = fixedText(inv.ledger->Debit), r = Whole(inv.ledger->Balance);
    w.text("Prev Balance  : ").endingBefore(62, p).endLine();
    w.text("Received Cash : ").endingBefore(62, d).endLine();
    w.repeat('=', 66).endLine();
    w.text("Net Balance   : ").endingBefore(60, r).text(".00").endLine();
  };
  closing(w, inv, balance, false, false);
  return w.bytes();
}

}  // namespace

QByteArray InvoiceText(qint64 invNo, int style) {
  // Only style 5 asks for the gross from the price. The invoice is read before the style is looked
  // at, so an invoice without lines reports that first, even for an unknown style.
  const Invoice inv = readTextInvoice(invNo, style == 5);
  switch (style) {
    case 1: return style1(inv);
    case 2: return style2(inv);
    case 3: return style3(inv);
    case 4: return style4(inv);
    case 5: return style5(inv);
  }
  throw report::Error(QStringLiteral("There is no dot-matrix style %1.").arg(style));
}

}  // namespace dotmatrix

namespace {
// The bytes are an argument of write, so the text is complete, or its error thrown, before the
// port is touched.
void printStyle(qint64 invNo, int style) { rawport::write(Prn().PrnPort, dotmatrix::InvoiceText(invNo, style)); }
}  // namespace

bool PrintDotMatrixStyle1(qint64 invNo) {
  try {
    printStyle(invNo, 1);
    return true;
  } catch (const std::exception& e) {
    // The exception text is read as UTF-8, so messages with non-ASCII characters must be stored in
    // that encoding.
    ui::MsgBox(QString::fromUtf8(e.what()), ui::Critical, QStringLiteral("Printing Error"));
    return false;
  }
}
void PrintDotMatrixStyle2(qint64 invNo) { printStyle(invNo, 2); }
void PrintDotMatrixStyle3(qint64 invNo) { printStyle(invNo, 3); }
void PrintDotMatrixStyle4(qint64 invNo) { printStyle(invNo, 4); }
void PrintDotMatrixStyle5(qint64 invNo) { printStyle(invNo, 5); }

namespace invoiceprint {

// False means that nothing was printed: style 1 failed or the design is unknown, and the latter
// shows no message here. For the other designs, reaching the return means that no exception was
// thrown.
bool FillDotMatrix(const DesignRow& row, const documents::PrintCall& call) {
  switch (row.design) {
    case 0: PrintDotMatrixUSB(call.number); return true;
    // style 1 has shown its own error when it printed nothing; the others
    // throw theirs
    case 1: return PrintDotMatrixStyle1(call.number);
    case 2: PrintDotMatrixStyle2(call.number); return true;
    case 3: PrintDotMatrixStyle3(call.number); return true;
    case 4: PrintDotMatrixStyle4(call.number); return true;
    case 5: PrintDotMatrixStyle5(call.number); return true;
    default: return false;
  }
}

}  // namespace invoiceprint
