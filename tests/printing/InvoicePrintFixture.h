#pragma once
// The fixture of the invoice print tests: a user, the company heading, three
// items in batch B1, laser design 1 printed directly into a sink that keeps
// the page texts, and the builders of saved invoices.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QSize>
#include <QSqlQuery>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Options.h"
#include "core/ReportDisplay.h"
#include "documents/PrintEntry.h"
#include "platform/db/database.h"
#include "platform/report/Preview.h"
#include "platform/report/Printers.h"
#include "platform/report/Render.h"
#include "support/Builders.h"
#include "support/TestDb.h"

#include <vector>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(" | ").toStdString() << ']'; }
QT_END_NAMESPACE

namespace printtest {

using db::Query;
using documents::PrintCall;

struct SaleLine {
  const char* code;
  const char* name;
  double stp;
  qint64 qty, bon;
  double disc, stax, net;
  const char* batch = "B1";
};

// What the direct-print sink received.
struct Printed {
  QString printer;
  QStringList pages;
  bool signature = false;  // imgSig drawn with a picture
  QString title;
  QSize paper;             // twips
  QFont noteFont;          // of LbWR, when it printed
};

class InvoicePrintFixture : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    build::User(1);
    App().CurUID = 1;
    App().BusinessName = "Al-Noor Medicine Distributors";
    App().BusinessAddress1 = "14 Mall Road";
    App().BusinessAddress2 = "Lahore";
    App().BusinessContact = "042-111-222-333";
    if (RecCount("Area", {"AID = ?", {0}}) == 0)
      db::exec(Query("INSERT INTO Area (AID, RID, Name, SMID) VALUES (0, 0, 'General', 0)"));
    if (RecCount("Salesman", {"SMID = ?", {0}}) == 0)
      db::exec(Query("INSERT INTO Salesman (SMID, Name) VALUES (0, 'General')"));
    const char* heads[] = {"Al-Noor Medicine Distributors", "14 Mall Road", "Lahore", "042-111-222-333"};
    for (int nbr = 1; nbr <= 26; ++nbr) {
      if (RecCount("Info", {"NBR = ?", {nbr}}) == 0) db::exec(Query("INSERT INTO Info (NBR) VALUES (?)", {nbr}));
      if (nbr <= 4) db::exec(Query("UPDATE Info SET Vallu = ? WHERE NBR = ?", {heads[nbr - 1], nbr}));
    }
    for (const char* code : {"P1", "P2", "P3"}) {
      build::Item(code).opening(1000).add();
      build::Batch(code, "B1").opening(1000).add();
    }
    Options& o = Opt();
    o.setPrinterKind(PrinterKind::Laser);
    o.setInvoiceStyle(6);
    o.setPrintDirect(true);
    o.setPrintPrevBalance(false);
    o.setPrintShopHeading(true);
    o.setWarrantyNote(0);
    report::setPrinterSource([] {
      return report::PrinterInventory{{{"HP LaserJet", QPageSize(QPageSize::A4)}}, "HP LaserJet"};
    });
    SetPrintSink([this](const report::Document& doc, const QString& printer) {
      Printed p;
      p.printer = printer;
      p.pages = report::pageTexts(doc);
      p.title = doc.title;
      p.paper = doc.sizeTwips;
      for (const report::Page& page : doc.pages)
        for (const report::Item& it : page.items) {
          if (it.control->name == "imgSig" && !it.control->picture.isNull()) p.signature = true;
          if (it.control->name == "LbWR") p.noteFont = it.control->font;
        }
      printed.push_back(p);
    });
  }
  void TearDown() override {
    SetPrintSink({});
    report::setPrinterSource({});
    for (QWidget* w : QApplication::topLevelWidgets()) delete qobject_cast<report::Preview*>(w);
    DbTest::TearDown();
  }

  // A sale invoice saved through the one save path: lines in their batch, the
  // bill total T with D received, the display name and the other header cells.
  static qint64 sale(qint64 cid, const std::vector<SaleLine>& lines, double billTot, double debit = 0,
                     const QString& txt = QString()) {
    build::Document b(documents::Kind::SaleInvoice);
    b.party(cid).amount(billTot);
    documents::Document& d = b.doc();
    d.lineColumns = {"Name", "STP", "Disc", "Stax", "Net", "UNT"};
    std::vector<documents::Line> ls;
    for (const SaleLine& l : lines) ls.push_back({l.code, l.batch, l.qty, l.bon, {l.name, l.stp, l.disc, l.stax, l.net, 1}, 0});
    b.lines(ls);
    d.headerColumns << "Txt" << "InvTime" << "SMID" << "SRID" << "RefNo" << "AdvTax" << "FlrRatio";
    d.headerValues << txt << "10.15.00" << 0 << 0 << "PO-77" << 12.5 << 0.5;
    d.ledger->debit = debit;
    d.ledger->credit = billTot - debit;
    return b.post().number;
  }
  static qint64 simpleSale(qint64 cid, double billTot, double debit = 0) {
    return sale(cid, {{"P1", "Panadol", 10, 5, 0, 0, 0, 50}}, billTot, debit);
  }

  // Customer 12 (type 1) with an opening balance of 5000 and an invoice of
  // 1000 with 200 received (its ledger row's balance 5800), then a second
  // invoice of 500; returns the first invoice.
  static qint64 ledgerFixture() {
    build::Customer(12).name("Ali").add();
    db::exec(Query("INSERT INTO CustAcc (SNO, EntSNO, Entry, Dat, RefNo, CID, Details, BillTot, Credit, Debit, Ret, "
                   "Balance, LOC, UID) VALUES (1, 0, 1, ?, 0, 12, 'Opening', 0, 5000, 0, 0, 5000, 0, 1)",
                   {QDate(2026, 12, 1)}));
    const qint64 n = simpleSale(12, 1000, 200);
    simpleSale(12, 500);
    return n;
  }

  static PrintCall call(qint64 n, int mode = 0, bool flag = false, bool stored = true, const char* doc = "INV") {
    return PrintCall{doc, n, stored, 2, mode, flag};
  }
  static std::vector<report::Preview*> previews() {
    std::vector<report::Preview*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<report::Preview*>(w)) out.push_back(p);
    return out;
  }
  static qint64 queued() { return RecCount("RemPrint"); }
  // The lines of the last direct print that contain `part`.
  QStringList linesWith(const QString& part) const {
    QStringList out;
    if (printed.empty()) return out;
    for (const QString& page : printed.back().pages)
      for (const QString& l : page.split('\n'))
        if (l.contains(part)) out << l;
    return out;
  }

  std::vector<Printed> printed;
};

}  // namespace printtest
