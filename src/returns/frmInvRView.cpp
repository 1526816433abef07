/*
 * Shows one stored sale return at a time, on top of the shared document view window. viewConfig
 * describes the grid, buttons and keys to the base class; the constructor then adds the address,
 * salesman and representative boxes and shows the typed number. readHeader fills boxes and labels
 * from InvR and its party tables, and printDocument takes its text from those same boxes, so a
 * record has to be on display before it is printed. The export reads the lines again from InvoiceR
 * into a hidden grid instead of copying the visible one.
 */
#include "returns/frmInvRView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>

#include "core/DataHelpers.h"
#include "core/Options.h"
#include "core/Rights.h"
#include "core/Rounding.h"
#include "core/TextValues.h"
#include "documents/FlexExcel.h"
#include "platform/db/database.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "returns/rptInvR1.h"
#include "platform/numbers.h"

namespace {

// Set by the constructor and read through current(). The destructor clears it only while it still
// points to the window being destroyed, so an older window closing late does not wipe the pointer
// to a newer one.
frmInvRView* g_open = nullptr;

// DG1's columns, 0 to 16 as the grid defines them.
enum Col { cSNO, cCode, cName, cBatch, cSTP, cQty, cBon, cUNT, cStax, cDisc, cNet, cCost, cProf, cTP, cUSR, cCompN, cPack };

// Runs in the constructor's initialiser list, so the profit right and the software style are read
// as the window opens; a later change to either reaches this layout only in a new window.
DocumentViewConfig viewConfig() {
  DocumentViewConfig c = ViewConfigFor(documents::Describe(documents::Kind::SaleReturn));
  c.objectName = "frmInvRView";
  c.caption = "Sale Return View";
  c.section = "Invoice Return View";
  c.entryWindow = "frmInvR";
  c.buttons = {{{"Command3", "&Pint  "}, {"Command4", "&Edit  "}, {"Command19", ""}, {"Command1", "&Exit "}}};
  c.gridName = "DG1";
  // The profit is for a user who may see it; the columns the lines do not
  // carry stay empty.
  const bool profit = HasRight(SectProfitCost.SV);
  using V = ViewColumn;
  // The entries follow the order of the Col enum. The switch below picks columns by that enum, so
  // a column added or moved here needs the same change there.
  c.columns = {{"SNO", "SNO", 600},
               {"Code", "Code", 1200},
               {"Name", "Name", 3500},
               {"Batch", "Batch", 1200},
               {"STP", "STP", 1000, V::Money},
               {"Qty", "Qty", 800},
               {"Bon", "Bon", 800},
               {"''", "UNT", 0},
               {"Stax", "STax", 1000, V::Money},
               {"Disc", "Disc", 800, V::Money},
               {"Net", "Net", 1200, V::Money},
               {"''", "Cost", 0},
               {profit ? "Profit" : "''", "Prof", profit ? 1000 : 0, profit ? V::Money : V::AsStored},
               {"''", "TP", 0},
               {"''", "USR", 0},
               {"''", "CompN", 0},
               {"''", "Pack", 0}};
  auto& col = c.columns;
  switch (Opt().softwareStyle()) {
    case SoftwareStyle::Retail:
      col[cUNT].width = 1000;
      col[cBon].width = 0;
      col[cSTP].heading = "Retail";
      col[cQty].heading = "Box";
      col[cUNT].heading = "Piece";
      break;
    case SoftwareStyle::GeneralStore:
      col[cUNT].width = 1000;
      col[cName].width = 6000;
      col[cSTP].width = 1500;
      // Hiding is done by width 0, not by removing entries, which keeps the Col indexes valid.
      for (Col hidden : {cBatch, cBon, cStax}) col[hidden].width = 0;
      col[cSTP].heading = "Box Rate";
      col[cQty].heading = "Box";
      col[cUNT].heading = "Piece";
      break;
    default:
      col[cUNT].width = 0;
      col[cBon].width = 800;
      break;
  }
  c.partyView = true;
  c.numberCaption = "Inv No:";
  c.partyCaption = "Customer:";
  c.printKey = Qt::Key_F6;
  c.editKey = Qt::Key_F9;
  c.selectNumberOnFocus = true;
  c.stopAtMissing = true;
  c.headerWithoutLines = true;
  return c;
}


}  // namespace

frmInvRView* frmInvRView::current() { return g_open; }

frmInvRView::frmInvRView(QWidget* parent) : DocumentViewWindow(viewConfig(), parent) {
  g_open = this;
  const auto locked = [this](const char* name) {
    QLineEdit* e = named::lineEdit(this, name);
    e->setReadOnly(true);
    return e;
  };
  Text12 = locked("Text12");
  Text6 = locked("Text6");
  Text9 = locked("Text9");
  Text11 = locked("Text11");
  Text10 = locked("Text10");
  header_->addWidget(new QLabel("Address:", this), 2, 0);
  header_->addWidget(Text12, 2, 1, 1, 4);
  header_->addWidget(new QLabel("Salesman:", this), 3, 0);
  header_->addWidget(Text6, 3, 1);
  header_->addWidget(Text9, 3, 2, 1, 3);
  header_->addWidget(new QLabel("S. Rep", this), 4, 0);
  header_->addWidget(Text11, 4, 1);
  header_->addWidget(Text10, 4, 2, 1, 3);
  Label2->setText("Total");

  Command5 = named::button(this, "Command5", "&Clear");
  // Position count - 1 puts Clear just before the last item of the button row.
  buttons_->insertWidget(buttons_->count() - 1, Command5);
  connect(Command5, &QPushButton::clicked, this, &frmInvRView::ClearAll);
  MSRv = named::widget<FlexGrid>(this, "MSRv");
  MSRv->hide();

  // Done here and not in the base constructor: at that stage virtual calls do not yet reach this
  // class's readHeader, and the boxes it fills do not exist.
  ClearAll();
  ShowRecord(typedNumber());
}

frmInvRView::~frmInvRView() {
  if (g_open == this) g_open = nullptr;
}

bool frmInvRView::storedNumber(qint64 n) { return RecCount("InvR", {"InvNo = ?", {n}}) > 0; }

void frmInvRView::readHeader(qint64 n) {
  // The left joins keep the return when its customer, salesman or representative row is gone; the
  // joined names then come back null and show as empty text. The value indexes below follow the
  // order of this SELECT list.
  QSqlQuery h = db::exec(
      {"SELECT m.CID, c.Name, c.Address, c.Balance, m.SMID, s.Name, m.Dat, COALESCE(m.SRID, 0), r.Name, m.AdvTax, "
       "m.flrRatio FROM InvR m LEFT JOIN Customer c ON c.CID = m.CID LEFT JOIN Salesman s ON s.SMID = m.SMID "
       "LEFT JOIN SRep r ON r.SRID = m.SRID WHERE m.InvNo = ?",
       {n}});
  if (!h.next()) return;
  Text4->setText(QString::number(n));
  Text1->setText(h.value(0).toString());
  Text2->setText(h.value(1).toString());
  Text12->setText(h.value(2).toString());
  Text3->setText(PlainFigure(ValNum(h.value(3))));
  Text6->setText(h.value(4).toString());
  Text9->setText(h.value(5).toString());
  // The C locale keeps the month name English whatever the system language, as in 05-Mar-2024.
  Text5->setText(QLocale::c().toString(h.value(6).toDate(), QStringLiteral("dd-MMM-yyyy")));
  Text11->setText(h.value(7).toString());
  Text10->setText(h.value(8).toString());
  Label10->setText(Cents(ValNum(h.value(9))));
  Label8->setText("Adv Tax : (" + PlainFigure(ValNum(h.value(10))) + " %)");
  Label2->setText("Total :   (Rs)");
}

void frmInvRView::printDocument(qint64 no) {
  const QVariant cnic = GetValue("Customer", "CNIC", {"CID = ?", {CodeOf(Text1->text())}});
  // Only the number comes from the parameter. Customer, date, salesman and totals are taken from
  // the screen, so `no` must be the return now on display.
  SaleReturnPrint p;
  p.number = no;
  p.stored = true;
  p.customer = Text1->text() + " / " + Text2->text();
  p.date = Text5->text();
  p.salesman = QString::number(Val(Text6->text()), 'g', 15) + "/" + Text9->text();
  p.cnicNtn = "CNIC : " + (cnic.isNull() ? QString() : cnic.toString());
  p.advTax = Cents(Val(Label10->text()));
  p.grandTotal = Cents(Val(Label11->text()));
  PrintSaleReturn(p);
}

void frmInvRView::exportDocument() {
  // The lines as stored, the price, tax and amount shown as the grid shows
  // them, and the profit only for a user who may see it.
  const bool profit = HasRight(SectProfitCost.SV);
  // Without the right, Profit is left out of the SELECT itself, so the figure does not even enter
  // the hidden grid.
  FillGrid(db::Query::trusted(QString("SELECT SNO, Code, Name, Batch, STP, Qty, Bon, UNT AS \"Unt\", Stax, Disc, Net") +
                                  (profit ? ", Profit AS \"Prof\"" : "") + " FROM InvoiceR WHERE InvNo = ? ORDER BY SNO",
                              {typedNumber()}),
           MSRv);
  // after FillGrid's serial: STP 5, Stax 9, Net 11
  MSRv->setColumnFigures(5, 2);
  // Counted from the SELECT list with SNO as 1, which makes Stax 9. Profit is appended after Net,
  // so these positions hold with or without it.
  MSRv->setColumnFigures(9, 2, FigureDigits::UpTo);
  MSRv->setColumnFigures(11, 2);
  FlexExcel(MSRv, PG);
}
