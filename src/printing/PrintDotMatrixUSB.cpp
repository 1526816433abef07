// The dot-matrix invoice on a printer attached by USB: no port file, but one
// page of the program's printer laid out as lines of fixed-pitch text, the
// page as long as the invoice needs.
#include <algorithm>
#include <map>
#include <optional>
#include <QSqlQuery>
#include <vector>

#include "core/Options.h"
#include "core/ReportDisplay.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/report/Format.h"
#include "platform/report/Layout.h"
#include "printing/DotMatrixText.h"
#include "printing/InvoiceParts.h"
#include "printing/PrintDotMatrix.h"
#include "printing/PrintState.h"

namespace dotmatrix {

namespace {

constexpr int kPageWidth = 12000;  // twips
constexpr int kLineTwips = 200;    // what a line of the invoice adds to the page

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }
double num(const QVariant& v) { return isNull(v) ? 0.0 : report::toNumber(v); }
QString plain(const QVariant& v) {
  if (isNull(v)) return QString();
  return v.typeId() == QMetaType::QString ? v.toString() : NumberText(v);
}

// The printer's own fonts are not there on this system: the body is a
// fixed-pitch face drawn at 10 characters per inch, the heading and the
// final amount at 6, whatever their point size, so that columns counted in
// characters line up as on the printer, on every device the page goes to.
enum class Face { Draft10cpi, Roman6cpi, Serif };

QFont faceFont(Face face, int points) {
  QFont f(face == Face::Serif ? QStringLiteral("Times New Roman") : QStringLiteral("DejaVu Sans Mono"));
  f.setStyleHint(face == Face::Serif ? QFont::Serif : QFont::TypeWriter);
  f.setFixedPitch(face != Face::Serif);
  f.setPointSize(points);
  return f;
}

double facePitch(Face face) { return face == Face::Draft10cpi ? 10 : face == Face::Roman6cpi ? 6 : 0; }

// Lines printed one under another at the left margin, each in the font set
// when it was printed.
class Page {
 public:
  void font(Face face, int points) {
    face_ = face;
    points_ = points;
  }
  // Prints what the writer holds; a column passed inside it (T) goes on
  // on the next line.
  void print(const TextWriter& w) {
    const QList<QByteArray> parts = w.bytes().split('\n');
    for (QByteArray part : parts) {
      if (part.endsWith('\r')) part.chop(1);
      lines_.push_back({face_, points_, QString::fromLatin1(part)});
    }
  }
  void print(const QString& s = QString()) { lines_.push_back({face_, points_, s}); }

  report::Layout layout(int height, const QString& documentName) const {
    report::Layout r("DotMatrixUSB");
    r.caption = "Invoice";
    r.documentName = documentName;
    r.leftMargin = r.rightMargin = r.topMargin = r.bottomMargin = 0;
    r.paper = QPageSize(QSizeF(kPageWidth, height) / double(report::kTwipsPerInch), QPageSize::Inch,
                        QStringLiteral("Dot matrix invoice"), QPageSize::ExactMatch);
    r.pageHeader().visible = false;
    r.detail().visible = false;
    r.pageFooter().visible = false;
    report::Section& s = r.reportHeader();
    int y = 0, n = 0;
    std::map<std::pair<Face, int>, QFont> fonts;
    for (const Line& l : lines_) {
      const int h = l.points * 20;
      auto f = fonts.find({l.face, l.points});
      if (f == fonts.end()) f = fonts.emplace(std::pair{l.face, l.points}, faceFont(l.face, l.points)).first;
      report::Control& c = s.label(QStringLiteral("Line%1").arg(++n), {0, y, kPageWidth, h}, l.text);
      c.font = f->second;
      c.cpi(facePitch(l.face));
      y += h;
    }
    s.height = y;
    r.setData(report::Rowset{});
    return r;
  }

 private:
  struct Line {
    Face face;
    int points;
    QString text;
  };
  Face face_ = Face::Draft10cpi;
  int points_ = 10;
  std::vector<Line> lines_;
};

struct Row {
  QVariant Name, Qty, Bon, STP, Disc, Stax, Net;
};

QString rightIn(const QString& s, int width) { return QString(std::max(0, width - int(s.size())), ' ') + s; }
QString blanks(int n) { return QString(std::max(0, n), ' '); }
QString hyphens(int n) { return QString(std::max(0, n), '-'); }

}  // namespace

report::Layout InvoicePage(qint64 invNo) {
  const Options& o = Opt();
  const PrintingState& prn = Prn();
  const int note = o.WarrantyNote();
  const QString wt = note == 1 || note == 2 ? invoiceprint::WarrantyNote(note) : QString();
  // Every line of the invoice prints: the item, its company and the
  // salesman give no column of the page, so none of them may drop a line.
  QSqlQuery q = db::exec(
      db::Query("SELECT InvM.CID, Customer.Name, Customer.Address, Customer.Contact, InvM.Dat, Invoice.Name, "
                "Invoice.Qty, Invoice.Bon, Invoice.STP, Invoice.Disc, Invoice.Stax, Invoice.NET FROM InvM "
                "INNER JOIN Invoice ON InvM.InvNo = Invoice.Invno INNER JOIN Customer ON InvM.CID = Customer.CID "
                "WHERE InvM.InvNo = ? ORDER BY Invoice.SNO",
                {invNo}));
  QVariant cid, name, address, contact, dat;
  std::vector<Row> rows;
  double DT = 0, ST = 0, NT = 0;
  while (q.next()) {
    if (rows.empty()) {
      cid = q.value(0);
      name = q.value(1);
      address = q.value(2);
      contact = q.value(3);
      dat = q.value(4);
    }
    Row r{q.value(5), q.value(6), q.value(7), q.value(8), q.value(9), q.value(10), q.value(11)};
    DT += num(r.Qty) * num(r.STP) * num(r.Disc) / 100;
    ST += (num(r.Qty) + num(r.Bon)) * num(r.Stax);
    NT += num(r.Net);
    rows.push_back(std::move(r));
  }
  if (rows.empty()) throw report::Error(QStringLiteral("Invoice %1 has no lines to print.").arg(invNo));
  const qint64 count = qint64(rows.size());
  const bool credit = o.cashRecovery() == CashRecovery::AlwaysOnCredit;
  int height = kLineTwips * int(count + o.BlankLinesAfterInvoice() + 26);
  if (o.PrintShopHeading()) height += 1000;
  if (!credit) height += 2800;

  Page page;
  if (o.PrintShopHeading()) {
    page.print("...");
    page.font(Face::Roman6cpi, 12);
    for (const QString& h : {prn.PrnHead1, prn.PrnHead2, prn.PrnHead3, prn.PrnHead4}) page.print(h);
    page.print();
  }
  page.font(Face::Draft10cpi, 10);
  {
    TextWriter w;
    page.print(w.tab(35).text("I N V O I C E"));
  }
  page.print();
  const QString date = report::formatValue(dat, "dd-mm-yyyy");
  auto party = [&](const QString& caption, const QVariant& v, const QString& right) {
    const QString stored = plain(v);
    page.print(caption + stored.trimmed() + blanks(47 - int(stored.size())) + right);
  };
  party("Customer : ", name, "Date       :" + date);
  party("Address  : ", address, "Time       :" + Clock::timeText());
  // the condensed-print byte that follows on the printer draws nothing here
  party("Contact  : ", contact, "Invoice No :" + QString::number(invNo));
  page.print(QString(80, '-'));
  page.print("  QTY  BON  ITEM NAME                   T.PRICE      STAX      DISC      AMOUNT");
  page.print(QString(80, '-'));
  for (const Row& r : rows) {
    const QString qty = plain(r.Qty), bon = plain(r.Bon), item = plain(r.Name).left(20).toUpper();
    const bool bonus = !isNull(r.Bon);
    const QString stp = Fixed2(r.STP), stax = Fixed2(r.Stax), disc = Fixed2(r.Disc), net = Fixed2(r.Net);
    TextWriter w;
    w.tab(4);
    if (credit) {
      const QString block = bonus ? qty + blanks(5 - int(qty.size())) + bon + blanks(3 - int(bon.size()))
                                  : qty + blanks(8 - int(qty.size()));
      w.text(block + "| " + item + blanks(26 - int(item.size())) + "|" + rightIn(stp, 8) + " |" + rightIn(stax, 7) +
             " |" + rightIn(disc, 8) + " |" + rightIn(net, 10));
    } else {
      const QString block = bonus ? qty + hyphens(5 - int(qty.size())) + bon + hyphens(5 - int(bon.size()))
                                  : qty + hyphens(10 - int(qty.size()));
      w.text(block + "| " + item + blanks(20 - int(item.size()))).tab(40);
      w.text("|" + rightIn(stp, 8) + " |" + rightIn(stax, 8) + " |" + rightIn(disc, 8) + " |" + rightIn(net, 10));
    }
    page.print(w);
  }
  page.print(QString(80, '='));
  const QString c = QString::number(count), st = Fixed2(ST), dt = Fixed2(DT), nt = Fixed2(NT);
  // the tab after the caption takes one column here
  page.print("INVOICE TOTAL : Items : " + c + blanks(34 - int(c.size()) - int(st.size())) + st +
             blanks(10 - int(dt.size())) + dt + blanks(12 - int(nt.size())) + nt);
  page.print();

  const std::optional<invoiceprint::InvoiceLedgerRow> ledger =
      invoiceprint::ReadInvoiceLedgerRow(invNo, qint64(num(cid)), true);
  if (ledger && o.PrintPrevBalance()) {
    const std::optional<invoiceprint::CustomerFacts> cust = invoiceprint::ReadCustomer(qint64(num(cid)));
    if (cust && cust->Typ != 0) {
      const QString p = Fixed2(ledger->Debit + ledger->Balance - ledger->BillTot);
      const QString d = Fixed2(ledger->Debit);
      TextWriter w1, w2, w3;
      page.print(w1.tab(47).text("PREV BALANCE    :   >> ").endingBefore(80, p));
      page.print(w2.tab(47).text("RECEIVED CASH   :   >> ").endingBefore(80, d));
      page.print(QString(80, '='));
      page.font(Face::Roman6cpi, 14);
      page.print(w3.tab(20).text("FINAL AMOUNT :   RS. " + Whole(ledger->Balance) + ".00"));
    }
  }
  page.font(Face::Draft10cpi, 10);
  for (int i = 0; i < 3; ++i) page.print();
  if (note == 1 || note == 2) {
    page.font(Face::Serif, 8);
    for (const QString& l : {QStringLiteral("WARRANTY:"), QStringLiteral(" "), wt, "FOR " + prn.PrnHead1,
                             QStringLiteral(" "), QStringLiteral("Signature :______________________________"),
                             QStringLiteral(" ")})
      page.print(l);
  }
  for (int i = 0; i < o.BlankLinesAfterInvoice(); ++i) page.print();
  return page.layout(height, QStringLiteral("Invoice %1").arg(invNo));
}

}  // namespace dotmatrix

void PrintDotMatrixUSB(qint64 invNo) { invoiceprint::PrintOrShowBound(dotmatrix::InvoicePage(invNo)); }
