/*
 * Stores, reads back and prints draft documents, taking the table names from the kind's
 * description so that the same code serves each kind. Save turns the owner's working lines into a
 * documents::Document and posts it in one transaction, while Load returns a header with its lines
 * for the window to show. Print first requires a header with the given number and key, then
 * follows the printer option to either a plain text for the dot matrix port or the rptInvDM layout
 * in a preview. Both outputs read the stored rows, so changes not yet saved do not appear on them.
 */
#include "sales/SaleDrafts.h"

#include <QLocale>
#include <QSqlQuery>

#include "core/AppState.h"
#include "core/CompanyInfo.h"
#include "core/DataHelpers.h"
#include "core/Options.h"
#include "core/ReportDisplay.h"
#include "core/Rounding.h"
#include "core/TextValues.h"
#include "documents/Posting.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/rawport.h"
#include "printing/DotMatrixText.h"
#include "printing/PrintState.h"
#include "platform/numbers.h"

namespace drafts {
namespace {

using db::Query;

// These table names are the only run-time text joined into the SQL of this file; numbers and keys
// are bound as values.
const documents::DocumentKind& described(Kind k) { return documents::Describe(k); }
// Table names come from the document catalogue (program constants).
QString headerTable(Kind k) { return described(k).headerTable; }
QString linesTable(Kind k) { return described(k).linesTable; }

QString cents(double v) { return FixedFigure(v, 2); }
QString wholeNumber(double v) { return FixedFigure(v, 0); }

// The member order matters: printLines fills this by position from its SELECT, so a new column has
// to be added at the same place in both.
struct PrintLine {
  QString name;
  qint64 qty = 0, bon = 0;
  double stp = 0, stax = 0, disc = 0, net = 0;
};

struct PrintCustomer {
  qint64 cid = 0;
  QString name, address, contact;
  QDate dat;
};

// Empty only when the header itself is missing. The LEFT JOIN keeps a document whose customer row
// is gone, with name, address and contact blank.
std::optional<PrintCustomer> printCustomer(Kind k, qint64 number) {
  QSqlQuery r = db::exec(Query::trusted("SELECT h.CID, c.Name, c.Address, c.Contact, h.DAT FROM " + headerTable(k) +
                                            " h LEFT JOIN Customer c ON c.CID = h.CID WHERE h.InvNo = ?",
                                        {number}));
  if (!r.next()) return std::nullopt;
  return PrintCustomer{r.value(0).toLongLong(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                       r.value(4).toDate()};
}

std::vector<PrintLine> printLines(Kind k, qint64 number) {
  std::vector<PrintLine> out;
  QSqlQuery r = db::exec(Query::trusted(
      "SELECT Name, Qty, Bon, STP, Stax, Disc, Net FROM " + linesTable(k) + " WHERE Invno = ? ORDER BY SNO", {number}));
  // The casts to qint64 drop any fraction, so a stored 2.5 would print as 2.
  while (r.next())
    out.push_back({r.value(0).toString(), qint64(ValNum(r.value(1))), qint64(ValNum(r.value(2))), ValNum(r.value(3)),
                   ValNum(r.value(4)), ValNum(r.value(5)), ValNum(r.value(6))});
  return out;
}

// 66 matches the column the net amounts end before, so the rules are as wide as the item lines.
QString dashes() { return QString(66, QChar('-')); }

}  // namespace

// The window's configuration and Save both take their working tables from here, which is what
// makes Save read the rows the window wrote.
gridwork::Kind WorkKind(Kind k) {
  gridwork::Kind g;
  g.workTable = described(k).workTable;
  g.autoSaveTable = described(k).autoSaveTable;
  g.priced = true;
  g.profit = true;
  g.net = gridwork::NetRule::SalePrice;
  g.copyParty = "CID";
  return g;
}

qint64 Save(Kind k, const Header& h, const gridwork::Owner& owner) {
  // Read once, ahead of the retried block, so each attempt posts the same lines.
  const std::vector<gridwork::Line> rows = gridwork::ReadLines(WorkKind(k), owner);
  documents::Document doc;
  doc.kind = k;
  doc.editing = h.editing;
  doc.rndt = h.rndt;
  // Names and values pair up by position, so the two lists must change together. SMID and SRID are
  // stored as 0, and a blank reference as "0".
  doc.headerColumns = {"DAT", "CID", "SMID", "SRID", "RefNo", "UID"};
  doc.headerValues = {h.dat, h.cid, 0, 0, h.refNo.trimmed().isEmpty() ? QStringLiteral("0") : h.refNo, owner.uid};
  // The same pairing holds for the inner braces of each line below; code, batch, quantities and
  // serial number travel outside this list.
  doc.lineColumns = {"Name", "STP", "Stax", "Disc", "Net", "TP", "Cost", "Profit"};
  doc.ownerUid = owner.uid;
  doc.ownerCompN = owner.compN;
  doc.lines.reserve(rows.size());
  for (const gridwork::Line& l : rows)
    doc.lines.push_back(
        {l.code, l.batch, WholeValue(l.qty), WholeValue(l.bon), {l.name, l.stp, l.stax, l.disc, l.net, l.tp, l.cost, l.profit},
         l.sno});

  // The whole transaction sits inside the lambda, so a repeated attempt begins with a new
  // Transaction and carries nothing over from the one before.
  return db::Retried([&] {
    db::Transaction tx;
    // The series is locked before the header is touched or a number is given, so saves in the same
    // series take turns.
    tx.lockSeries(documents::SeriesName(described(k).series));
    // an older header without a key takes this one, so the edit finds it
    if (h.editing)
      db::exec(Query::trusted("UPDATE " + headerTable(k) + " SET rndt = ? WHERE InvNo = ? AND rndt IS NULL",
                              {h.rndt, *h.editing}));
    // The key update above must come before this and in the same transaction: the posting then
    // finds the edited header by its key, and both changes are committed together.
    const qint64 number = documents::Post(doc).number;
    tx.commit();
    return number;
  });
}

std::optional<Stored> Load(Kind k, qint64 number) {
  QSqlQuery h = db::exec(
      Query::trusted("SELECT InvNo, rndt, DAT, CID, RefNo FROM " + headerTable(k) + " WHERE InvNo = ?", {number}));
  if (!h.next()) return std::nullopt;
  Stored s;
  s.number = h.value(0).toLongLong();
  // A NULL key becomes an empty string, which is how the window recognises an older document and
  // how StoredUnderKey expects it.
  s.rndt = h.value(1).toString();
  s.dat = h.value(2).toDate();
  s.cid = qint64(ValNum(h.value(3)));
  s.refNo = h.value(4).toString();
  // Here Disc comes before Stax, unlike in Save and printLines, and the indexes below follow this
  // SELECT. SNO is used only for the order and is not read back.
  QSqlQuery r = db::exec(Query::trusted("SELECT Code, Name, Batch, STP, Disc, Stax, TP, Qty, Bon, Net, Cost, Profit "
                                        "FROM " + linesTable(k) + " WHERE Invno = ? ORDER BY SNO",
                                        {number}));
  while (r.next()) {
    gridwork::Line l;
    l.code = r.value(0).toString();
    l.name = r.value(1).toString();
    l.batch = r.value(2).toString();
    l.stp = ValNum(r.value(3));
    l.disc = ValNum(r.value(4));
    l.stax = ValNum(r.value(5));
    l.tp = ValNum(r.value(6));
    l.qty = ValNum(r.value(7));
    l.bon = ValNum(r.value(8));
    l.net = ValNum(r.value(9));
    l.cost = ValNum(r.value(10));
    l.profit = ValNum(r.value(11));
    s.lines.push_back(std::move(l));
  }
  // A header without lines is still returned, with an empty list; only a missing header gives
  // nullopt.
  return s;
}

// Looks at the number alone, whatever key the header carries; StoredUnderKey is the stricter test.
bool Exists(Kind k, qint64 number) {
  return HasRecords(Query::trusted("SELECT 1 FROM " + headerTable(k) + " WHERE InvNo = ?", {number}));
}

bool StoredUnderKey(Kind k, qint64 number, const QString& rndt) {
  // In SQL a comparison with = never matches NULL, so an empty key needs its own query. Header 57
  // without a key matches "" until a save gives it one, and from then on only that key.
  if (rndt.isEmpty())
    return HasRecords(
        Query::trusted("SELECT 1 FROM " + headerTable(k) + " WHERE InvNo = ? AND rndt IS NULL", {number}));
  return HasRecords(
      Query::trusted("SELECT 1 FROM " + headerTable(k) + " WHERE InvNo = ? AND rndt = ?", {number, rndt}));
}

db::Query CustomerQuery(const QString& typed) {
  // The typed text counts both as the beginning of a name and as a code, so 12 finds customer 12
  // as well as names starting with 12. The customer window reads these columns by position and
  // hides the fifth, so their order must stay.
  return Query("SELECT CID, Name, Address, Balance, Contact FROM Customer "
               "WHERE Name LIKE ? ESCAPE '!' OR CID = ? ORDER BY CID",
               {LikeBeginning(typed), CodeOf(typed)});
}

// ---- the text print ------------------------------------------------------------

PrintHeading CurrentHeading() {
  const Options& o = Opt();
  PrintHeading p;
  p.shopHeading = o.PrintShopHeading();
  const int note = o.WarrantyNote();
  // Any other setting leaves the warranty empty, and DotMatrixText then leaves out the whole
  // block.
  if (note == 1 || note == 2) p.warranty = ReadWarrantyNote(note);
  p.blankLines = o.BlankLinesAfterInvoice();
  p.businessName = App().BusinessName;
  p.address1 = App().BusinessAddress1;
  p.address2 = App().BusinessAddress2;
  p.contact = App().BusinessContact;
  // This is the time of printing; of the document itself only the date is printed.
  p.time = QLocale::c().toString(Clock::now().time(), QStringLiteral("h:mm:ss AP"));
  return p;
}

QByteArray DotMatrixText(Kind k, qint64 number, const PrintHeading& p) {
  const std::optional<PrintCustomer> c = printCustomer(k, number);
  // No header gives empty bytes rather than a page with blank fields.
  if (!c) return {};
  const std::vector<PrintLine> lines = printLines(k, number);
  // ASCII SI and SO, sent to the printer as control characters among the text.
  constexpr char kCondensed = 15, kWide = 14;

  dotmatrix::TextWriter w;
  w.control(kCondensed).endLine();
  if (p.shopHeading) {
    w.text(QString(19, ' ') + p.businessName).control(kCondensed).endLine();
    w.text(QString(7, ' ') + p.address1).control(kCondensed).endLine();
    w.text(QString(7, ' ') + p.address2).control(kCondensed).endLine();
    w.text(QString(10, ' ') + p.contact).control(kCondensed).endLine();
  }
  w.text(QString(23, ' ') + "INVOICE").control(kCondensed).text("\n").endLine();
  w.line("Code     : " + QString::number(c->cid));
  w.text("Customer : " + c->name.trimmed())
      .tab(46)
      .text("Date       :" + QLocale::c().toString(c->dat, QStringLiteral("dd-MM-yyyy")))
      .endLine();
  w.text("Address  : " + c->address.trimmed()).tab(46).text("Time       :" + p.time).endLine();
  w.text("Contact  : " + c->contact.trimmed())
      .tab(46)
      .text("Invoice No :" + QString::number(number))
      .control(kCondensed)
      .endLine();
  w.line(dashes());
  w.text("ITEM NAME").tab(23).text("QTY").tab(27).text("BONS").tab(34).text("TRADE").tab(44).text("STAX");
  w.tab(50).text("DISC").tab(58).text("NET AMOUNT").endLine();
  w.line(dashes());
  double gross = 0, discount = 0, net = 0;
  for (const PrintLine& l : lines) {
    // a long name is cut for the print alone
    w.text(l.name.left(20)).endingBefore(25, QString::number(l.qty)).tab(28).text(QString::number(l.bon));
    // The totals line reuses columns 39 and 54, so the gross stands under the trade price and the
    // discount under DISC; move them together.
    w.endingBefore(39, cents(l.stp)).endingBefore(48, cents(l.stax)).endingBefore(54, cents(l.disc));
    w.endingBefore(66, cents(l.net)).endLine();
    gross += l.stp * double(l.qty);
    // Disc is a percentage: 10 pieces at 50.00 with 5 add 500 to the gross and 25 to the discount.
    // Net is added as stored and not worked out again, so it need not equal gross less discount.
    discount += double(l.qty) * l.stp * l.disc / 100;
    net += l.net;
  }
  w.line(dashes());
  // A document without lines still gets here, with a count of 0 and zero sums.
  w.text("Totals :" + QString::number(lines.size())).endingBefore(39, cents(gross));
  w.endingBefore(54, cents(RoundHalfAway(discount))).tab(60).text(cents(RoundHalfAway(net))).endLine();
  w.line(dashes());
  // Formatted without decimals, with .00 added as text, so this line shows a whole amount even
  // when the nets add up to a fraction.
  w.text("Invoice Total : ").tab(61).text(wholeNumber(net) + ".00").endLine();
  // A note of nothing but blanks counts as no warranty.
  if (!p.warranty.trimmed().isEmpty()) {
    w.line("\n");
    w.control(kCondensed).control(kWide).text(" WARRANTY :- ").control(kCondensed).endLine();
    w.line("\n");
    w.line(p.warranty);
    w.line("\n");
    w.line("FOR " + p.businessName + "\n");
    w.line("SIGNATURE :-  _______________________________________");
  }
  // Moves the paper on after the invoice; 0 or less adds nothing.
  for (int i = 0; i < p.blankLines; ++i) w.line("\n");
  return w.bytes();
}

// ---- the report ---------------------------------------------------------------

report::Layout rptInvDM() {
  // The labels created with an empty text are filled by ShowDraftReport, which finds them by name,
  // so renaming one here means renaming it there.
  report::Layout r("rptInvDM");
  r.caption = "Purchase Report";
  r.leftMargin = 500;
  r.rightMargin = 300;
  r.topMargin = 300;
  r.bottomMargin = 400;
  auto& h = r.reportHeader();
  h.name = "Section4";
  h.height = 2500;
  AddCompanyHeader(h);
  h.label("Label1", {0, 1180, 10400, 340}, "I N V O I C E").size(14).bold().center();
  h.label("Label2", {0, 1600, 1200, 240}, "Customer :").bold();
  h.label("Label7", {1250, 1600, 5200, 240}, QString()).bold();
  h.label("Label3", {0, 1860, 1200, 240}, "Address :").bold();
  h.label("Label25", {1250, 1860, 5200, 240}, QString()).grow();
  h.label("Label4", {0, 2120, 1200, 240}, "Area :").bold();
  h.label("Label16", {1250, 2120, 5200, 240}, QString());
  h.label("Label5", {7000, 1600, 1400, 240}, "Invoice No :").bold();
  h.label("Label14", {8450, 1600, 1950, 240}, QString());
  h.label("Label8", {7000, 1860, 1400, 240}, "Date :").bold();
  h.label("Label15", {8450, 1860, 1950, 240}, QString());

  // Headings and fields left to right; the query's columns (SNO, Code, Name,
  // STP, qty, Bon, Disc, STax, Net, Batch) are bound by position.
  struct Column {
    const char* heading;
    int x, width;
    bool right;
    const char* format;
  };
  // Columns are 50 apart: STP starts at 5300 and is 800 wide, so Qty starts at 6150. The last one
  // ends at 8700 + 1700 = 10400, the length of the ruled lines, so widening one means shifting
  // those after it.
  static constexpr Column kHeads[] = {
      {"S.No.", 0, 500, false, nullptr},   {"Code", 550, 800, false, nullptr},
      {"Item Description", 1400, 2900, false, nullptr},
      {"Batch", 4350, 900, false, nullptr}, {"STP", 5300, 800, true, "0.00"},
      {"Qty", 6150, 600, true, "0"},        {"Bon", 6800, 500, true, "0"},
      {"STax", 7350, 650, true, "0.00"},   {"Disc", 8050, 600, true, "0.00"},
      {"Net Amount", 8700, 1700, true, "#,##0.00"},
  };
  // query column -> heading
  static constexpr int kPlace[] = {0, 1, 2, 4, 5, 6, 8, 7, 9, 3};
  auto& ph = r.pageHeader();
  ph.name = "Section2";
  ph.height = 340;
  ph.hline("Line2", 10, 0, 10400);
  for (int i = 0; i < 10; ++i) {
    const Column& c = kHeads[i];
    auto& l = ph.label(QString("Head%1").arg(i + 1), {c.x, 50, c.width, 240}, c.heading).bold();
    if (c.right) l.right();
  }
  ph.hline("Line3", 320, 0, 10400);
  auto& d = r.detail();
  d.name = "Section1";
  d.height = 260;
  // k runs in query order while kPlace picks the position. Column 6 of the query is Disc and goes
  // to heading 8 at x 8050; column 9 is Batch and goes to heading 3, between the description and
  // STP.
  for (int k = 0; k < 10; ++k) {
    const Column& c = kHeads[kPlace[k]];
    auto& t = d.text(QString("Text%1").arg(k + 1), {c.x, 0, c.width, 240});
    if (c.right) t.right();
    if (c.format) t.fmt(c.format);
  }

  auto& f = r.reportFooter();
  f.name = "Section5";
  f.height = 1900;
  f.hline("Line4", 40, 0, 10400);
  f.label("Label9", {0, 100, 800, 260}, "Items:").bold();
  // The count and the sum below both refer to Net by name, so the query has to keep a column
  // called that.
  f.count("Function2", {850, 100, 800, 260}, "Net").fmt("0");
  f.label("Label10", {6300, 100, 2200, 260}, "T O T A L :").bold();
  f.sum("Function1", {8550, 100, 1850, 260}, "Net").right().bold().fmt("#,##0.00");
  // This box, Line1 and the three labels after it form the warranty block, which ShowDraftReport
  // hides as one when no note is set.
  f.box("Shape4", {0, 500, 10400, 1300});
  f.hline("Line1", 800, 0, 10400);
  f.label("LbWH", {100, 540, 3000, 240}, "Warranty:").bold();
  f.label("LbWR", {100, 850, 10200, 600}, QString()).grow();
  f.label("LBWF", {6500, 1500, 3800, 240}, QString()).bold().right();
  return r;
}

db::Query ReportQuery(Kind k, qint64 number) {
  // The order of these columns is what kPlace in rptInvDM is written for; a column added or moved
  // here needs the same change there.
  return Query::trusted("SELECT SNO, Code, Name, STP, Qty, Bon, Disc, Stax, Net, Batch FROM " + linesTable(k) +
                            " WHERE Invno = ? ORDER BY SNO",
                        {number});
}

report::Preview* ShowDraftReport(Kind k, qint64 number) {
  report::Layout r = rptInvDM();
  // Both joins are LEFT, so a document still gets its number and date when its customer or the
  // customer's area has no row; the missing parts stay blank around the "--".
  QSqlQuery h = db::exec(Query::trusted("SELECT h.CID, c.Name, c.Address, c.AID, a.Name, h.DAT FROM " +
                                            headerTable(k) +
                                            " h LEFT JOIN Customer c ON c.CID = h.CID "
                                            "LEFT JOIN Area a ON a.AID = c.AID WHERE h.InvNo = ?",
                                        {number}));
  if (h.next()) {
    r.setCaption("Label7", h.value(0).toString() + "--" + h.value(1).toString());
    r.setCaption("Label25", h.value(2).toString());
    r.setCaption("Label16", h.value(3).toString() + "--" + h.value(4).toString());
    r.setCaption("Label14", QString::number(number));
    r.setCaption("Label15", QLocale::c().toString(h.value(5).toDate(), QStringLiteral("dd-MMM-yyyy")));
  }
  const int note = Opt().WarrantyNote();
  if (note == 0) {
    for (const char* c : {"LbWH", "LbWR", "LBWF", "Shape4", "Line1"}) r.setVisible(c, false);
  } else {
    r.setCaption("LbWH", "Warranty:");
    // Any setting other than 0 and 1 reads note 2, whereas the text print shows a note only for 1
    // and 2.
    r.setCaption("LbWR", ReadWarrantyNote(note == 1 ? 1 : 2));
    r.setCaption("LBWF", "For  " + App().BusinessName);
  }
  return ShowReport(std::move(r), ReportQuery(k, number), Opt().PrintShopHeading(), false, false);
}

bool Print(Kind k, qint64 number, const QString& rndt) {
  // The number is tested first, so the 0 of a failed nextDocNo never reaches the database. The key
  // test then stops a document stored by another station under the same number from being printed
  // here.
  if (number <= 0 || !StoredUnderKey(k, number, rndt)) return false;
  if (Opt().printerKind() == PrinterKind::DotMatrix) {
    rawport::write(DotMatrixPortName(), DotMatrixText(k, number, CurrentHeading()));
    return true;
  }
  // For the preview, true means that a report window was returned.
  return ShowDraftReport(k, number) != nullptr;
}

}  // namespace drafts
