/*
 * Reads the customers or invoices of the selected areas for a run of invoice numbers and turns
 * them into printed lists. The page methods collect the areas and the two numbers, the recovery
 * functions query into vectors, and those vectors go either to the dot-matrix printer as text or
 * into scratch rows kept per computer. Reports and the list window then read the scratch rows
 * back, so the rows must be written before anything that selects them is shown. The dot-matrix
 * path works from the vector alone and leaves the scratch rows untouched.
 */
#include "reports/distribution/DebtorReports.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <map>

#include "core/AppState.h"
#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/ListWindow.h"
#include "core/Options.h"
#include "core/ReportDisplay.h"
#include "documents/ScratchRows.h"
#include "platform/clock.h"
#include "platform/db/statement.h"
#include "platform/rawport.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "printing/DotMatrixText.h"
#include "reports/distribution/DistControls.h"
#include "reports/distribution/DistPages.h"
#include "reports/distribution/SalesLayouts.h"

namespace recovery {

namespace {

// Builds the marks of an IN list: n = 3 gives "?, ?, ?". n must be at least 1, because 0 would
// still give one mark with no value to bind; callers therefore leave or skip the query when no
// area is given.
QString inMarks(int n) { return QStringLiteral("?, ").repeated(n - 1) + QStringLiteral("?"); }

// Recovery scratch rows: this computer's rows of SaleSummary.
documents::ScratchRows recoveryRows() {
  // WriteRecoveryRows adds its values in exactly this column order. Profit carries the area id
  // here, which is why the slip's queries join and group on it.
  return documents::ScratchRows("SaleSummary", "SNO, Profit, CID, Name, Invno, BillTot, Rec, PrevB, TotB, Address");
}

// The company lines at the top of both dot-matrix lists: the business name
// wide in condensed print, the address lines and the contact line.
void companyLines(dotmatrix::TextWriter& w) {
  w.control(15).control(14).text(InfoGet(InfoCell::BusinessName)).endLine();
  w.endLine();
  // Code 18 ends condensed print for the address lines, and the 15 after the second one switches
  // it on again for what follows.
  w.control(18).text(InfoGet(InfoCell::BusinessAddress1)).endLine();
  w.text(InfoGet(InfoCell::BusinessAddress2)).control(15).endLine();
  w.text(InfoGet(InfoCell::BusinessContact)).control(15).endLine();
  w.endLine().endLine();
}

void rule(dotmatrix::TextWriter& w) { w.repeat('-', 135).endLine(); }

QString today() { return Clock::today().toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

// An empty area list returns at once, as IN () is not valid SQL. If first is above last, the
// subquery matches no invoice and every owing customer of the areas comes back.
std::vector<Debtor> Debtors(const QList<qint64>& areas, qint64 first, qint64 last) {
  std::vector<Debtor> out;
  if (areas.isEmpty()) return out;
  QVariantList args;
  // The values are bound by position: the area marks come first in the statement, then the two
  // invoice limits.
  for (qint64 a : areas) args << a;
  args << first << last;
  db::Statement r(db::Query::trusted(
      "SELECT c.CID, c.Name, c.Address, c.Balance FROM Customer c WHERE c.AID IN (" + inMarks(int(areas.size())) +
          ") AND c.Balance > 0 AND NOT EXISTS (SELECT 1 FROM InvM m WHERE m.CID = c.CID AND m.InvNo >= ? "
          "AND m.InvNo <= ?) ORDER BY c.CID, c.AID, c.Name",
      args));
  while (r.next())
    out.push_back({r.value(0).toLongLong(), r.value(1).toString(), r.value(2).toString(), r.value(3).toDouble()});
  return out;
}

void WriteDebtorRows(const std::vector<Debtor>& debtors) {
  // General is a shared scratch layout, so the customer id goes into SNO, the name into Des, the
  // address into Detail and the balance into A1.
  documents::ScratchRows rows("General", "SNO, Des, Detail, A1");
  for (const Debtor& d : debtors) rows.add({d.cid, d.name, d.address, d.balance});
  rows.replace();
}

db::Query DebtorRows(db::Sql order) {
  // The order names a scratch column: DebiterList passes Detail to sort by address, DebtorExcel
  // passes SNO to sort by customer id.
  return documents::ScratchRows("General", "SNO").select("SNO, Des, Detail, A1 AS Balance", order);
}

// The ledger conditions sit in the LEFT JOIN, not in the WHERE, so an invoice whose ledger row is
// missing or has no balance above 0 is still returned, with ledger false. Moving them to the WHERE
// would drop such invoices and change the numbering.
std::vector<Invoice> Invoices(const QList<qint64>& areas, qint64 first, qint64 last) {
  std::vector<Invoice> out;
  if (areas.isEmpty()) return out;
  // Here the invoice limits are bound before the areas, the reverse of Debtors, because this WHERE
  // names them first.
  QVariantList args{first, last};
  for (qint64 a : areas) args << a;
  // An invoice's own ledger row: a sale's (LOC 1) of its number, posted
  // with it, never a sale return's row of the same number.
  db::Statement r(db::Query::trusted(
      "SELECT m.InvNo, m.CID, c.Name, c.AID, c.Address, a.SNO, a.BillTot, a.Credit, a.Debit, a.Balance "
      "FROM InvM m INNER JOIN Customer c ON c.CID = m.CID "
      "LEFT JOIN CustAcc a ON a.CID = m.CID AND a.RefNo = m.InvNo AND a.LOC = 1 AND a.Balance > 0 "
      "AND (a.RNDT = m.RNDT OR m.RNDT IS NULL) "
      "WHERE m.InvNo >= ? AND m.InvNo <= ? AND c.AID IN (" +
          inMarks(int(areas.size())) + ") ORDER BY m.InvNo, a.SNO",
      args));
  int count = 0;
  while (r.next()) {
    const qint64 inv = r.value(0).toLongLong();
    // Sorting by number puts the rows of one invoice side by side, so comparing with the last one
    // kept is enough. Rows 501, 501, 502 give 501 count 1 and 502 count 2.
    if (!out.empty() && out.back().invNo == inv) continue;  // the first ledger row only
    Invoice i;
    i.count = ++count;
    i.invNo = inv;
    i.cid = r.value(1).toLongLong();
    i.name = r.value(2).toString();
    i.aid = r.value(3).toLongLong();
    i.address = r.value(4).toString();
    // A null SNO means the join found no ledger row; the amounts below are then null too and read
    // as 0.
    i.ledger = !r.value(5).isNull();
    i.billTot = r.value(6).toDouble();
    i.credit = r.value(7).toDouble();
    i.debit = r.value(8).toDouble();
    i.balance = r.value(9).toDouble();
    out.push_back(std::move(i));
  }
  return out;
}

// Works in two passes: the first finds each customer's last ledger invoice, the second writes the
// rows, since a row must know whether a later one follows. Customers without such a row are
// appended afterwards.
void WriteRecoveryRows(const std::vector<Invoice>& invoices, const QList<qint64>& areas, bool slip) {
  // Customers of the areas with their balance, read once.
  struct Customer {
    qint64 aid = 0;
    QString name, address;
    double balance = 0;
    int typ = 0;
  };
  // The map is sorted by customer id, so the customers appended at the end come out in that order.
  std::map<qint64, Customer> customers;
  if (!areas.isEmpty()) {
    QVariantList args;
    for (qint64 a : areas) args << a;
    db::Statement r(db::Query::trusted("SELECT CID, AID, Name, Address, Balance, Typ FROM Customer WHERE AID IN (" +
                                           inMarks(int(areas.size())) + ") ORDER BY CID",
                                       args));
    while (r.next())
      customers[r.value(0).toLongLong()] = {r.value(1).toLongLong(), r.value(2).toString(), r.value(3).toString(),
                                            r.value(4).toDouble(), r.value(5).toInt()};
  }
  // The previous and the total balance stand on each customer's last row.
  std::map<qint64, int> lastRow;
  int count = 0;
  for (const Invoice& i : invoices) {
    // Taken from every invoice, with or without a ledger row, so appended customers are numbered
    // after the whole run: with five invoices, two of them without a ledger row, the first one
    // added gets 6.
    count = i.count;
    // Later invoices overwrite earlier ones: a customer with invoices at counts 1 and 4 ends with
    // 4.
    if (i.ledger) lastRow[i.cid] = i.count;
  }
  documents::ScratchRows rows = recoveryRows();
  for (const Invoice& i : invoices) {
    if (!i.ledger) continue;
    const auto c = customers.find(i.cid);
    // A customer who is not among those read for the areas has the balance looked up singly.
    const double total = c == customers.end() ? ValNum(GetValue("Customer", "Balance", {"CID = ?", {i.cid}}))
                                              : c->second.balance;
    const bool last = lastRow[i.cid] == i.count;
    // The previous balance is worked back from the ledger balance by undoing the invoice: balance
    // 1300, received 200 and bill 500 give 1300 + 200 - 500 = 1000. Earlier rows of the same
    // customer carry 0, so a sum over the rows counts these balances once.
    rows.add({i.count, i.aid, i.cid, i.name, i.invNo, i.billTot, i.debit,
              last ? i.balance + i.debit - i.billTot : 0.0, last ? total : 0.0, i.address});
  }
  for (const auto& [cid, c] : customers) {
    // The slip leaves out a balance of exactly 5 and takes 5.01. Without slip even zero and
    // negative balances are written, and RecoveryGeneral filters them in its own query.
    if (lastRow.count(cid) || c.typ == 0 || (slip && c.balance <= 5)) continue;
    rows.add({++count, c.aid, cid, c.name, 0, 0.0, 0.0, 0.0, c.balance, c.address});
  }
  rows.replace();
}

QByteArray DebtorText(const std::vector<Debtor>& debtors, const QString& areas, int blankLines) {
  dotmatrix::TextWriter w;
  companyLines(w);
  w.control(15).control(14).text("D E B I T E R 'S  L I S T").control(15).endLine();
  w.line("Dated : " + today());
  w.line("AREAS SELECTED : " + areas);
  rule(w);
  w.text("S#").tab(8).text("C.CODE").tab(16).text("CUSTOMER NAME").tab(40).text("ADDRESS");
  w.tab(90).text("BALANCE").tab(101).text("RECOVERY").tab(114).text("REMARKS").endLine();
  rule(w);
  double total = 0;
  int n = 0;
  for (const Debtor& d : debtors) {
    // The name is cut to 24 characters because the columns from 16 up to 40 hold just that many.
    w.number(++n).tab(8).number(d.cid).tab(16).text(d.name.left(24).toUpper()).tab(40).text(d.address.left(33));
    // The amount is aligned to the right against column 96. Only bars are printed under RECOVERY
    // and REMARKS, which leaves those columns blank on the paper.
    w.endingBefore(96, dotmatrix::Fixed2(d.balance)).tab(97).text("|").tab(110).text("|").endLine();
    rule(w);
    total += d.balance;
  }
  w.text("Total Balance :").endingBefore(96, dotmatrix::Fixed2(total)).endLine();
  for (int i = 0; i < blankLines; ++i) w.feedLine();
  return w.bytes();
}

QByteArray RecoveryText(const std::vector<Invoice>& invoices, qint64 first, qint64 last, const QString& areas,
                        int blankLines) {
  dotmatrix::TextWriter w;
  companyLines(w);
  w.control(15).control(14).text("R E C O V E R Y   S L I P").control(15).endLine();
  w.line("From Inv No: " + QString::number(first) + "      To Inv No : " + QString::number(last));
  w.line("Dated : " + today());
  w.line("AREAS SELECTED : " + areas);
  rule(w);
  w.text("S#").tab(5).text("AREA").tab(11).text("CODE").tab(18).text("CUSTOMER NAME").tab(53).text("INV");
  w.tab(60).text("CURR.AMT").tab(70).text("BALANCE").tab(80).text("RECOVERY").tab(92).text("TOT.BAL");
  w.tab(105).text("RECOVERY & RETURN").endLine();
  rule(w);
  double credit = 0, balance = 0;
  for (const Invoice& i : invoices) {
    // Invoices without a ledger row are not printed, but S# remains the place in the run, so the
    // printed numbers can jump from 1 to 3.
    if (!i.ledger) continue;
    w.number(i.count).tab(5).number(i.aid).tab(10).number(i.cid).tab(16).text("|").tab(18).text(i.name.toUpper());
    w.tab(51).text("|").tab(52).number(i.invNo);
    w.endingBefore(68, dotmatrix::Fixed2(i.billTot)).endingBefore(78, dotmatrix::Fixed2(i.credit));
    // The bill less its credit is printed under RECOVERY: a bill of 500 with a credit of 300 shows
    // 200.
    w.endingBefore(87, dotmatrix::Fixed2(i.billTot - i.credit)).endingBefore(99, dotmatrix::Fixed2(i.balance));
    w.tab(100).text("|").endLine();
    rule(w);
    credit += i.credit;
    balance += i.balance;
  }
  w.text("Total:").endingBefore(78, dotmatrix::Fixed2(credit)).endingBefore(99, dotmatrix::Fixed2(balance)).endLine();
  for (int i = 0; i < blankLines; ++i) w.feedLine();
  return w.bytes();
}

}  // namespace recovery

// --- the page

namespace {

// An invoice number bound; 0 for one the series cannot hold.
qint64 number(const QLineEdit* box) { return BoxCode(box->text(), CodeColumn::Number).value_or(0); }

// A number box whose whole text is selected when it gets the focus.
class SelectOnFocus : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Selecting at once would be undone when the focus comes from a mouse click, since the press
  // then places the cursor. The zero timer waits until that event is handled, and the event itself
  // is passed on.
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::FocusIn)
      if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, [box] { box->selectAll(); });
    return QObject::eventFilter(watched, e);
  }
};

// Writes a dot-matrix text to LPT1; a port that cannot be opened is
// reported by the caller's error message.
void toLpt1(const QByteArray& bytes) { rawport::write(QStringLiteral("LPT1"), bytes); }

}  // namespace

// Needs the frame with its grid layout, the list, the number boxes and the command buttons to
// exist already: the layout is cast without a check and the buttons are found by name.
void DebtorTab::AddReports() {
  Check13 = named::checkBox(Frame12, "Check13", "Select All");
  connect(Check13, &QCheckBox::toggled, List3, [this](bool on) {
    for (int i = 0; i < List3->count(); ++i) List3->item(i)->setSelected(on);
  });
  auto* printTo = new QGroupBox(QStringLiteral("Print to:"), Frame12);
  // Having printTo as their parent makes these two exclusive between themselves, apart from other
  // radio buttons in the frame.
  Option13 = named::radio(printTo, "Option13", "Dot Matrix Printer");
  Option14 = named::radio(printTo, "Option14", "Installed Printer", true);
  auto* pv = new QHBoxLayout(printTo);
  pv->addWidget(Option13);
  pv->addWidget(Option14);
  auto* g = static_cast<QGridLayout*>(Frame12->layout());
  g->addWidget(Check13, 4, 0);
  g->addWidget(printTo, 5, 0, 1, 2);
  auto* select = new SelectOnFocus(this);
  for (QLineEdit* box : {Text8, Text9}) box->installEventFilter(select);
  const std::pair<const char*, void (DebtorTab::*)()> actions[] = {{"Command14", &DebtorTab::DebiterList},
                                                                    {"Command18", &DebtorTab::RecoverySlip},
                                                                    {"Command28", &DebtorTab::RecoveryGeneral},
                                                                    {"Command29", &DebtorTab::DebtorExcel}};
  for (const auto& [name, run] : actions)
    connect(findChild<QPushButton*>(name), &QPushButton::clicked, this,
            [this, run] { ReportWindow::Run([this, run] { (this->*run)(); }); });
}

// Region -1 stands for all regions and becomes an empty optional, which leaves out the region
// condition. A database error passes on to the caller.
void DebtorTab::FillRegionAreas(qint64 region) {
  FillAreaList(List3, region == -1 ? std::nullopt : std::optional<qint64>(region));
}

// Appends to ids without clearing it, so callers pass an empty list. The heading line is set only
// on success.
bool DebtorTab::SelectedAreas(QList<qint64>& ids, QString& line) const {
  QStringList texts;
  for (int i = 0; i < List3->count(); ++i)
    if (List3->item(i)->isSelected()) {
      ids << ItemId(List3->item(i)->text()).toLongLong();
      texts << List3->item(i)->text();
    }
  if (ids.isEmpty()) {
    ui::MsgBox(QStringLiteral("No Area is selected"), ui::Information, QStringLiteral("Area"));
    return false;
  }
  line = texts.join(QStringLiteral(",  "));
  return true;
}

// Each way of returning false has already shown its message, so callers simply return.
bool DebtorTab::FindDebtors(std::vector<recovery::Debtor>& debtors, QString& line) const {
  QList<qint64> areas;
  if (!SelectedAreas(areas, line)) return false;
  debtors = recovery::Debtors(areas, number(Text8), number(Text9));
  if (debtors.empty()) ui::MsgBox(QStringLiteral("No Record Found"));
  return !debtors.empty();
}

void DebtorTab::DebiterList() {
  std::vector<recovery::Debtor> debtors;
  QString line;
  if (!FindDebtors(debtors, line)) return;
  if (Option13->isChecked()) return toLpt1(recovery::DebtorText(debtors, line, Opt().BlankLinesAfterInvoice()));
  recovery::WriteDebtorRows(debtors);
  report::Layout r = rptAreaDebit();
  r.setCaption("Label34", "SELECTED AREAS : " + line);
  ShowReport(std::move(r), recovery::DebtorRows("Detail"));
}

void DebtorTab::DebtorExcel() {
  std::vector<recovery::Debtor> debtors;
  QString line;
  if (!FindDebtors(debtors, line)) return;
  recovery::WriteDebtorRows(debtors);
  QWidget* list = listwindow::Show(recovery::DebtorRows("SNO"));
  if (!list) return;
  // click() runs the connected slots before it returns, so the window can be closed straight after
  // the transfer.
  if (auto* transfer = list->findChild<QPushButton*>(QStringLiteral("Command2"))) transfer->click();
  ui::CloseWindow(list);
}

void DebtorTab::RecoverySlip() {
  QList<qint64> areas;
  QString line;
  if (!SelectedAreas(areas, line)) return;
  const qint64 first = number(Text8), last = number(Text9);
  const auto invoices = recovery::Invoices(areas, first, last);
  // The slip stops without invoices, even if customers of the areas owe money.
  if (invoices.empty()) {
    ui::MsgBox(QStringLiteral("No record Found"));
    return;
  }
  if (Option13->isChecked())
    return toLpt1(recovery::RecoveryText(invoices, first, last, line, Opt().BlankLinesAfterInvoice()));
  recovery::WriteRecoveryRows(invoices, areas, true);
  report::Layout r = rptRecovery();
  r.setCaption("Label2", "From Inv No: " + QString::number(first) + "      To Inv No : " + QString::number(last));
  r.setCaption("Label3", "Reporting Date : " + QLocale::c().toString(Clock::today(), QStringLiteral("dd-MMM-yyyy")));
  SetReportHeader(r);
  SetReportLogo(r);
  // The first rowset gives one row per area and the second the lines, linked through Profit, the
  // area id. Both select by CompN, so rows written by other computers stay out.
  r.setData(report::Rowset::fromQuery(
                {"SELECT DISTINCT s.Profit, a.Name AS AreaName FROM SaleSummary s LEFT JOIN Area a ON a.AID = s.Profit "
                 "WHERE s.CompN = ? ORDER BY s.Profit",
                 {App().LocalPCName}}),
            report::Rowset::fromQuery({"SELECT SNO, Profit, CID, Name, Invno, BillTot, Rec, PrevB, TotB FROM SaleSummary "
                                       "WHERE CompN = ? ORDER BY Profit, SNO",
                                       {App().LocalPCName}}),
            {{"Profit", "Profit"}});
  ShowReportSafe(std::move(r), false);
}

void DebtorTab::RecoveryGeneral() {
  QList<qint64> areas;
  QString line;
  if (!SelectedAreas(areas, line)) return;
  const qint64 first = number(Text8), last = number(Text9);
  // No check for an empty result here: a run without invoices still lists the customers of the
  // areas by their balance.
  const auto invoices = recovery::Invoices(areas, first, last);
  if (Option13->isChecked())
    return toLpt1(recovery::RecoveryText(invoices, first, last, line, Opt().BlankLinesAfterInvoice()));
  recovery::WriteRecoveryRows(invoices, areas, false);
  report::Layout r = rptAreaDebitGen();
  r.setCaption("Label34", "SELECTED AREAS : " + line);
  // TotB is 0 on all but a customer's last row, so the condition above 5 leaves at most one line
  // per customer and drops small balances as well.
  ShowReport(std::move(r), {"SELECT CID, Name, Address, BillTot, Rec, PrevB, TotB FROM SaleSummary "
                            "WHERE CompN = ? AND TotB > 5 ORDER BY Address",
                            {App().LocalPCName}});
}
