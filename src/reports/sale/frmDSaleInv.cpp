/*
 * Lists for one day either the customers with sales or returns or those who owe money without any,
 * and prints from that list on a text printer. Option1 and Option2 decide which list the grid MSH
 * holds; Print() reads the same options to choose between one customer's bill and the whole
 * balance list. Both printouts are built as complete byte strings first and sent to the port in
 * one write. The grid's keys drive this through eventFilter().
 */
#include "reports/sale/frmDSaleInv.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Rounding.h"
#include "platform/clock.h"
#include "platform/db/dialect.h"
#include "platform/db/statement.h"
#include "platform/rawport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "printing/DotMatrixText.h"

namespace {

using dotmatrix::Fixed2;

// The customers with sale or return rows on the date, and their net.
db::Query invoiceRows(const QDate& date) {
  // Gives one row per customer and day, not per invoice. Name and address are grouped too, so a
  // customer stored with two addresses that day gets two rows. CID must stay the first column, as
  // Print() reads it from grid column 1.
  return db::Query::trusted("SELECT CID, CName, CAddress, " + db::dialect::roundFigure("SUM(NET)") +
                                " AS Net FROM SaleAndReturn WHERE Dat = ? GROUP BY CID, CName, CAddress ORDER BY CID",
                            {date});
}

// The customers owing above 5 without sale or return rows on the date.
db::Query balanceRows(const QDate& date) {
  // The limit is strict: a balance of 5 is left out, 5.01 is listed. The subquery leaves out
  // customers that invoiceRows() shows for the same date, so a customer is in one list or the
  // other.
  return {"SELECT CID, Name, Address, Balance FROM Customer WHERE Balance > 5 "
          "AND CID NOT IN (SELECT CID FROM SaleAndReturn WHERE Dat = ?) ORDER BY CID",
          {date}};
}

// Lines 1 to 5 of both printouts: condensed print, the business name wide,
// the address lines and the heading.
void heading(dotmatrix::TextWriter& w, const QString& title) {
  const ProgramState& a = App();
  w.control(15).text(".").endLine();
  w.blanks(10).control(14).text(a.BusinessName).control('\n').endLine();
  w.blanks(7).control(15).text(a.BusinessAddress1).endLine();
  w.blanks(12).control(15).text(a.BusinessAddress2).control('\n').endLine();
  // An empty title leaves this line out, and the printout then begins with four lines instead of
  // five.
  if (!title.isEmpty()) w.blanks(16).control(15).control(14).text(title).control(15).control('\n').endLine();
}

void setWidths(FlexGrid* grid, std::initializer_list<int> widths) {
  int c = 0;
  // The first width belongs to grid column 0, and callers pass 0 there to hide it. Widths beyond
  // the last column are ignored.
  for (int w : widths)
    if (c < grid->cols()) grid->setColWidth(c++, w);
}

}  // namespace

// Builds the single page and opens it with today's invoices. Clicking an option reloads its own
// list, while a change of date goes through Refresh() and keeps the list in view.
frmDSaleInv::frmDSaleInv(QWidget* parent) : ReportWindow(kName, QStringLiteral("Saily Sale"), parent) {
  auto* page = new ReportTab(QStringLiteral("Daily Invoicing"));
  auto* v = new QVBoxLayout(page);
  v->addWidget(named::label(page, "Label1", QStringLiteral("Daily Invoicing"), 14, true));
  auto* top = new QHBoxLayout;
  Option1 = named::radio(page, "Option1", "Invoice Rec", true);
  Option2 = named::radio(page, "Option2", "Prev Balance");
  DT = named::widget<QDateEdit>(page, "DT");
  DT->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
  DT->setCalendarPopup(true);
  top->addWidget(Option1);
  top->addWidget(Option2);
  top->addSpacing(20);
  top->addWidget(new QLabel(QStringLiteral("Date"), page));
  top->addWidget(DT);
  top->addStretch(1);
  v->addLayout(top);
  MSH = named::widget<FlexGrid>(page, "MSH");
  MSH->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Lets eventFilter() see key presses while the grid has the focus; in other widgets P does not
  // print.
  MSH->installEventFilter(this);
  v->addWidget(MSH, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel(QStringLiteral("Click P to print"), page));
  bottom->addStretch(1);
  Label3 = named::label(page, "Label3", QStringLiteral("0.00"), 12, true);
  bottom->addWidget(Label3);
  QPushButton* close = named::button(page, "Command1", "Close");
  bottom->addWidget(close);
  v->addLayout(bottom);
  addTab(page);

  connect(close, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
  connect(Option1, &QRadioButton::clicked, this, [this] { ShowInvoices(); });
  connect(Option2, &QRadioButton::clicked, this, [this] { ShowBalances(); });
  // Set before the signal is connected, so that it does not start a load of its own;
  // ShowInvoices() below does the first one.
  DT->setDate(Clock::today());
  connect(DT, &QDateEdit::dateChanged, this, [this] { Refresh(); });
  ShowInvoices();
  resize(1000, 640);
}

void frmDSaleInv::Refresh() {
  if (Option2->isChecked())
    ShowBalances();
  else
    ShowInvoices();
}

void frmDSaleInv::ShowInvoices() {
  FillGrid(invoiceRows(DT->date()), MSH);
  setWidths(MSH, {0, 1000, 2500, 3500, 2500});
  // Row 0 holds the headings, and column 4 is the net amount after id, name and address.
  for (int r = 1; r < MSH->rows(); ++r) MSH->setCellAlignment(r, 4, Qt::AlignCenter);
  try {
    // The total is read from the database over the whole day rather than added up from the rounded
    // grid rows. A failed read shows 0.00 instead of an old figure.
    Label3->setText(SumQry({"SELECT SUM(NET) FROM SaleAndReturn WHERE Dat = ?", {DT->date()}}));
  } catch (const db::Error&) {
    Label3->setText(QStringLiteral("0.00"));
  }
}

void frmDSaleInv::ShowBalances() {
  FillGrid(balanceRows(DT->date()), MSH);
  setWidths(MSH, {0, 500, 2500, 3500, 1200});
}

// Chooses the printout by the option, not by what the grid contains. Nothing reaches the printer
// when the text is empty: the bill then reports that no record exists, the balance list just ends.
void frmDSaleInv::Print() {
  ReportWindow::Run([this] {
    const QDate date = DT->date();
    QByteArray text;
    if (Option1->isChecked()) {
      const int row = MSH->currentRow();
      // Rows below 1 are the heading or no selection at all; they become customer 0, and the
      // lookup that follows decides whether there is anything to print.
      const qint64 cid = row >= 1 ? MSH->textMatrix(row, 1).toLongLong() : 0;
      text = SumUpText(cid, date);
      if (text.isEmpty()) {
        ui::MsgBox(QStringLiteral("Record does not exist"), ui::Information, QStringLiteral("No Record"));
        ui::MsgBox(QStringLiteral("NO RECORD EXIST"));
        return;
      }
    } else {
      text = OpenBalanceText(date);
      if (text.isEmpty()) return;
    }
    // The text already contains the printer's control codes, so it goes out as raw bytes.
    rawport::write(QStringLiteral("LPT1"), text);
  });
}

// Builds the bill of one customer for all invoices of the day, and returns an empty array when
// there are no lines. The lines are collected before anything is written, because the empty case
// must be known first and the totals are worked out from them.
QByteArray frmDSaleInv::SumUpText(qint64 cid, const QDate& date) {
  db::Statement r({"SELECT CID, CName, CAddress, InvNo, Name, SRepName, Qty, STP, Stax, Disc, NET FROM SaleAndReturn "
                   "WHERE CID = ? AND Dat = ? ORDER BY InvNo, SNO",
                   {cid, date}});
  struct Line {
    // The quantity is kept twice: qty as read, for printing, and q as a number, for the tax sum.
    QString name, rep;
    QVariant qty;
    double stp, stax, disc, net, q;
  };
  std::vector<Line> lines;
  QString name, address;
  while (r.next()) {
    // Overwritten by each row, so the last one counts; all rows belong to the same customer.
    name = r.value(1).toString().trimmed();
    address = r.value(2).toString().trimmed();
    lines.push_back({r.value(4).toString(), r.value(5).toString(), r.value(6), r.value(7).toDouble(),
                     r.value(8).toDouble(), r.value(9).toDouble(), r.value(10).toDouble(), r.value(6).toDouble()});
  }
  if (lines.empty()) return {};
  double net = 0, stax = 0;
  for (const Line& l : lines) {
    net += l.net;
    // Tax is held per unit and multiplied here, while NET is already the amount of the line:
    // quantity 3 with a Stax of 2 adds 6.
    stax += l.q * l.stax;
  }
  const double bill = RoundHalfAway(net);
  // The stored balance is taken to include this bill, so the bill is taken off to get the earlier
  // debt. With a balance of 1500 and a bill of 400 the print shows 1100 before, and 1100 + 400 =
  // 1500 as net amount. The balance is the one stored now, whichever date is chosen.
  const double previous = RoundHalfAway(ValNum(GetValue("Customer", "Balance", {"CID = ?", {cid}})) - bill);

  dotmatrix::TextWriter w(dotmatrix::Columns::EveryByte);
  heading(w, QStringLiteral("SUM UP INVOICE"));
  w.text("Customer : ( " + QString::number(cid) + " ) " + name).tab(46);
  w.text("Date   :" + date.toString(QStringLiteral("dd-MM-yyyy"))).endLine();
  w.text("Address     : " + address).tab(46).text("Time   :" + Clock::timeText()).endLine();
  w.repeat('-', 65).endLine();
  w.text("ITEM NAME").tab(23).text("SRName").tab(37).text("QTY").tab(45).text("TRADE").tab(52).text("DISC");
  w.tab(62).text("NET").endLine();
  w.repeat('-', 65).endLine();
  for (const Line& l : lines) {
    // The name is cut to 20 characters so that it ends before the next column at 23. Figures are
    // placed by their right edge, which keeps the decimals of all lines under each other.
    w.text(l.name.left(20)).tab(23).text(l.rep).endingBefore(40, dotmatrix::NumberText(l.qty));
    w.endingBefore(50, Fixed2(l.stp)).endingBefore(56, Fixed2(l.disc)).endingBefore(65, Fixed2(l.net)).endLine();
  }
  w.repeat('-', 65).control(18).control('\n').endLine();
  w.text("Totals : " + QString::number(lines.size())).endingBefore(39, Fixed2(bill)).endLine();
  w.text("Stax: ").endingBefore(39, Fixed2(stax)).endLine();
  w.control(15).control(14).text("Today Bill  :").endingBefore(33, Fixed2(bill)).endLine();
  w.control(15).control(14).text("Previuos Bal:").endingBefore(33, Fixed2(previous)).control(15).endLine();
  w.repeat('-', 66).endLine();
  w.control(15).control(14).text("Net Amount:").endingBefore(33, Fixed2(previous + bill)).control(15);
  w.control('\n').endLine();
  for (int i = 0; i < 9; ++i) w.endLine();
  w.control(27).text("A").control(10).endLine();
  return w.bytes();
}

// Writes the list while reading it, so the heading is already in w before it is known whether a
// row follows. Without rows that text is dropped and an empty result returned.
QByteArray frmDSaleInv::OpenBalanceText(const QDate& date) {
  db::Statement r(balanceRows(date));
  dotmatrix::TextWriter w(dotmatrix::Columns::EveryByte);
  heading(w, QStringLiteral("SUM UP INVOICE"));
  w.repeat('-', 40).endLine();
  w.text("ACC No").tab(8).text("Name").tab(25).text("Address").tab(36).text("Balance").endLine();
  w.repeat('-', 40).endLine();
  int count = 0;
  double total = 0;
  while (r.next()) {
    const double balance = r.value(3).toDouble();
    // The cuts match the columns: 17 characters from column 8 reach up to 25, where the address
    // starts, and its 11 characters reach up to 36.
    w.text(r.value(0).toString()).tab(8).text(r.value(1).toString().left(17)).tab(25);
    w.text(r.value(2).toString().left(11)).endingBefore(41, Fixed2(balance)).endLine();
    ++count;
    total += balance;
  }
  if (count == 0) return {};
  w.repeat('-', 40).endLine();
  w.text("Totals : " + QString::number(count)).endingBefore(41, Fixed2(total)).endLine();
  for (int i = 0; i < 3; ++i) w.endLine();
  return w.bytes();
}

// Key Right moves the focus to the date box and P prints. Both return true, so the grid does not
// also act on them, for example by moving its current cell; all other keys keep their usual
// effect.
bool frmDSaleInv::eventFilter(QObject* watched, QEvent* event) {
  if (watched == MSH && event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Right) {
      DT->setFocus();
      return true;
    }
    if (k->key() == Qt::Key_P) {
      Print();
      return true;
    }
  }
  return ReportWindow::eventFilter(watched, event);
}
