/*
 * Shows the stock card of one item over a period and its quantities per batch. The page finds the
 * item by code or through a search panel; the two buttons then call the stockcard functions, which
 * add up the purchase, sale, return and transfer tables and write the result into the scratch
 * table General. The report and the batch grid read their rows back from there. Both views use
 * that same table, so each one has to prepare its rows immediately before reading them.
 */
#include "reports/section/StockPositionTab.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

#include "core/DataHelpers.h"
#include "core/ReportDisplay.h"
#include "documents/ItemLookup.h"
#include "documents/ReportColumns.h"
#include "documents/ScratchRows.h"
#include "documents/ui/ReportFilters.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"

namespace {

// The card's kinds by their letter's place: the opening, then "A" to "F".
const char* const kKindNames[] = {"opening", "Purchse", "Sale Return", "Sale", "Purch Return", "Transfer In",
                                  "Transfer Out"};

// The columns take the fields of ShowDetails' select by position, so Type prints Des, the kind's
// name, and not the letter in Typ.
report::Layout rptStockPosition() {
  report::Layout r("rptStockPosition");
  r.caption = "Stock Position";
  auto& h = r.reportHeader();
  h.height = 2100;
  AddCompanyHeader(h);
  h.label("LabelTitle", {0, 1180, 10400, 320}, "Stock Position").size(12).bold().center();
  h.label("Label1", {0, 1560, 6400, 240}, QString()).bold();
  h.label("Label2", {0, 1800, 6400, 240}, QString()).bold();
  h.label("Label3", {6400, 1800, 4000, 240}, "Reporting Date: %D").right();
  static constexpr ReportColumn cols[] = {
      {"S.No", 0, 600, "0"},           {"Date", 600, 1000, "dd-MM-yy"}, {"Details", 1600, 3000, ""},
      {"Ref. No", 4600, 900, ""},      {"Type", 5500, 1300, ""},        {"Stock In", 6800, 1200, "#,##0"},
      {"Stock Out", 8000, 1200, "#,##0"}, {"Balance", 9200, 1200, "#,##0"}};
  static constexpr int place[] = {0, 1, 2, 3, 4, 5, 6, 7};
  AddReportColumns(r, cols, place);
  return r;
}

// Quantities are counted in whole units: 2.6 becomes 3, and a null becomes 0.
qint64 sumOf(const QVariant& v) { return qRound64(v.toDouble()); }

}  // namespace

namespace stockcard {

// Fills General with the item's card: an opening row, then one row per movement with a running
// balance. An unknown code returns false before anything is written, so the caller must not read
// General in that case.
bool Prepare(const QString& code, const QDate& from, const QDate& to) {
  if (items::StoredCode(code).isEmpty()) return false;
  db::exec(db::Query("UPDATE Stock SET OpBonus = 0 WHERE OpBonus IS NULL"));
  // The opening: the item's opening stock and every movement before the
  // period, in one read.
  qint64 opening = 0;
  {
    // The parameters go by position: a code and from pair for each of the six subqueries, then the
    // code for Stock itself. Movements before from belong to the opening and those on from to the
    // period, so no day is counted twice.
    db::Statement r({"SELECT COALESCE(OpQty, 0) + COALESCE(OpBonus, 0), "
                     "(SELECT COALESCE(SUM(l.Qty + COALESCE(l.Bon, 0)), 0) FROM Purchase l INNER JOIN PurchM h "
                     "ON h.CRD = l.CRD WHERE l.Code = ? AND h.Dat < ?), "
                     "(SELECT COALESCE(SUM(l.Qty + COALESCE(l.Bon, 0)), 0) FROM InvoiceR l INNER JOIN InvR h "
                     "ON h.InvNo = l.Invno WHERE l.Code = ? AND h.Dat < ?), "
                     "(SELECT COALESCE(SUM(l.Qty + COALESCE(l.Bon, 0)), 0) FROM Invoice l INNER JOIN InvM h "
                     "ON h.InvNo = l.Invno WHERE l.Code = ? AND h.Dat < ?), "
                     "(SELECT COALESCE(SUM(l.Qty + COALESCE(l.Bon, 0)), 0) FROM PReturn l INNER JOIN PRetM h "
                     "ON h.CRD = l.CRD WHERE l.Code = ? AND h.Dat < ?), "
                     "(SELECT COALESCE(SUM(Qty + COALESCE(Bon, 0)), 0) FROM TransIn WHERE Code = ? AND Dat < ?), "
                     "(SELECT COALESCE(SUM(Qty + COALESCE(Bon, 0)), 0) FROM TransOut WHERE Code = ? AND Dat < ?) "
                     "FROM Stock WHERE Code = ?",
                     {code, from, code, from, code, from, code, from, code, from, code, from, code}});
    // Purchases, sale returns and transfers in add; sales, purchase returns and transfers out
    // subtract. Opening stock 50 with 30, 5, 40, 10, 8 and 3 in select order gives 50 + 30 + 5 -
    // 40 - 10 + 8 - 3 = 40.
    if (r.next())
      opening = sumOf(r.value(0)) + sumOf(r.value(1)) + sumOf(r.value(2)) - sumOf(r.value(3)) -
                sumOf(r.value(4)) + sumOf(r.value(5)) - sumOf(r.value(6));
  }
  documents::ScratchRows rows("General", "SNO, Dat, Detail, RefNo, Typ, Des, A1, B1, C1");
  rows.add({1, from, QStringLiteral("Opening Stock"), QStringLiteral("0"), QStringLiteral("0"),
            QString::fromLatin1(kKindNames[0]), double(opening), 0.0, double(opening)});
  // Every movement of the period in card order: by day, then by kind (the
  // letters sort as the kinds come), then as they were entered.
  db::Statement r(
      {"SELECT Dat, Typ, Detail, RefNo, Q FROM ("
       "SELECT h.Dat, 'A' AS Typ, s.Name AS Detail, h.CRD AS RefNo, l.Qty + COALESCE(l.Bon, 0) AS Q, l.SNO "
       "FROM Purchase l INNER JOIN PurchM h ON h.CRD = l.CRD LEFT JOIN Supplier s ON s.SID = h.SID "
       "WHERE l.Code = ? AND h.Dat >= ? AND h.Dat <= ? UNION ALL "
       "SELECT h.Dat, 'B', c.Name, h.InvNo, l.Qty + COALESCE(l.Bon, 0), l.SNO FROM InvoiceR l "
       "INNER JOIN InvR h ON h.InvNo = l.Invno LEFT JOIN Customer c ON c.CID = h.CID "
       "WHERE l.Code = ? AND h.Dat >= ? AND h.Dat <= ? UNION ALL "
       "SELECT h.Dat, 'C', c.Name, h.InvNo, l.Qty + COALESCE(l.Bon, 0), l.SNO FROM Invoice l "
       "INNER JOIN InvM h ON h.InvNo = l.Invno LEFT JOIN Customer c ON c.CID = h.CID "
       "WHERE l.Code = ? AND h.Dat >= ? AND h.Dat <= ? UNION ALL "
       "SELECT h.Dat, 'D', s.Name, h.CRD, l.Qty + COALESCE(l.Bon, 0), l.SNO FROM PReturn l "
       "INNER JOIN PRetM h ON h.CRD = l.CRD LEFT JOIN Supplier s ON s.SID = h.SID "
       "WHERE l.Code = ? AND h.Dat >= ? AND h.Dat <= ? UNION ALL "
       "SELECT Dat, 'E', 'Transfer In', RefNo, Qty + COALESCE(Bon, 0), SNO FROM TransIn "
       "WHERE Code = ? AND Dat >= ? AND Dat <= ? UNION ALL "
       "SELECT Dat, 'F', Typ, RefNo, Qty + COALESCE(Bon, 0), SNO FROM TransOut "
       "WHERE Code = ? AND Dat >= ? AND Dat <= ?) m ORDER BY Dat, Typ, RefNo, SNO",
       {code, from, to, code, from, to, code, from, to, code, from, to, code, from, to, code, from, to}});
  qint64 balance = opening;
  int sno = 1;
  while (r.next()) {
    const QString typ = r.value(1).toString();
    // 'A' gives 1 and 'F' gives 6, the places in kKindNames after the opening; 'C' gives 3,
    // "Sale". A new letter in the union needs its name in that array and, if it adds stock, its
    // number in the test below.
    const int kind = typ.at(0).unicode() - 'A' + 1;
    const qint64 q = sumOf(r.value(4));
    const bool in = kind == 1 || kind == 2 || kind == 5;
    balance += in ? q : -q;
    rows.add({++sno, r.value(0), r.value(2).toString(), r.value(3).toString(), typ,
              QString::fromLatin1(kKindNames[kind]), in ? double(q) : 0.0, in ? 0.0 : double(q), double(balance)});
  }
  rows.replace();
  return true;
}

// Fills General with one row per named batch of the item and returns the sum of their net
// quantities. The list of batches comes from BatchExpiry, so a batch found only in the movement
// tables gets no row.
qint64 PrepareBatches(const QString& code) {
  // Quantity and bonus per batch of each kind, one grouped read each.
  struct Sums {
    qint64 v[6] = {0, 0, 0, 0, 0, 0};
  };
  std::map<QString, Sums> byBatch;
  // The place of each read is its slot in Sums, so this order is tied to the signs of net and to
  // the order of values in rows.add further down.
  const db::Query reads[] = {
      {"SELECT Batch, SUM(Qty + COALESCE(Bon, 0)) FROM Purchase WHERE Code = ? GROUP BY Batch", {code}},
      {"SELECT Batch, SUM(Qty + COALESCE(Bon, 0)) FROM PReturn WHERE Code = ? GROUP BY Batch", {code}},
      {"SELECT Batch, SUM(Qty + COALESCE(Bon, 0)) FROM Invoice WHERE Code = ? GROUP BY Batch", {code}},
      {"SELECT Batch, SUM(Qty + COALESCE(Bon, 0)) FROM InvoiceR WHERE Code = ? GROUP BY Batch", {code}},
      {"SELECT Batch, SUM(Qty + COALESCE(Bon, 0)) FROM TransIn WHERE Code = ? GROUP BY Batch", {code}},
      {"SELECT Batch, SUM(Qty + COALESCE(Bon, 0)) FROM TransOut WHERE Code = ? GROUP BY Batch", {code}}};
  for (int k = 0; k < 6; ++k) {
    // A null batch turns into an empty string here, so it can share a key with an empty one;
    // adding instead of assigning keeps both.
    db::Statement r(reads[k]);
    while (r.next()) byBatch[r.value(0).toString()].v[k] += sumOf(r.value(1));
  }
  documents::ScratchRows rows("General", "Des, H1, J1, K1, L1, M1, N1, O1, P1", {"H1", "J1", "K1", "L1", "M1", "N1", "O1", "P1"});
  qint64 total = 0;
  db::Statement r({"SELECT Batch, COALESCE(OpQty, 0) + COALESCE(OpBon, 0) FROM BatchExpiry WHERE Code = ? "
                   "ORDER BY SNO",
                   {code}});
  while (r.next()) {
    const QString batch = r.value(0).toString();
    const qint64 open = sumOf(r.value(1));
    const Sums s = byBatch.count(batch) ? byBatch[batch] : Sums{};
    // Opening 20, purchases 50, purchase returns 5, sales 30, sale returns 2, transfers in 4 and
    // out 1 give 20 + 50 - 5 - 30 + 2 + 4 - 1 = 40.
    const qint64 net = open + s.v[0] - s.v[1] - s.v[2] + s.v[3] + s.v[4] - s.v[5];
    if (batch.trimmed().isEmpty()) continue;  // the grid and the total take batches only
    total += net;
    rows.add({batch, open, s.v[0], s.v[1], s.v[2], s.v[3], s.v[4], s.v[5], net});
  }
  rows.replace();
  return total;
}

}  // namespace stockcard

// --- the page

StockPositionTab::StockPositionTab(QWidget* parent) : ReportTab(QStringLiteral("Stock "), parent) {
  Text4 = named::lineEdit(this, "Text4");
  Label10 = named::label(this, "Label10", QString());
  dates_ = new DateRange(this, nullptr, "DTS1", "DTS2");
  QPushButton* details = addButton("Command30", "Show Details", SectOtherAccounts.Rpt, [this] { ShowDetails(); });
  // Its failures roll back and say "Error" as every report button does.
  QPushButton* batches =
      addButton("Command31", "Show Batch Details", SectOtherAccounts.Rpt, [this] { ShowBatchDetails(); });
  MSBQt = named::widget<FlexGrid>(this, "MSBQt");
  MSBQt->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Label17 = named::label(this, "Label17", QString());
  Label20 = named::label(this, "Label20", QString());
  panel_ = named::widget<QFrame>(this, "Frame1");
  panel_->setFrameShape(QFrame::Box);
  Text12 = named::lineEdit(panel_, "Text12");
  DGp2 = named::widget<FlexGrid>(panel_, "DGp2");
  DGp2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DGp2->setSelectionBehavior(QAbstractItemView::SelectRows);
  auto* pv = new QVBoxLayout(panel_);
  pv->addWidget(new QLabel(QStringLiteral("Search"), panel_));
  pv->addWidget(Text12);
  pv->addWidget(DGp2, 1);
  panel_->hide();

  auto* item = new QGroupBox(QStringLiteral("Item"), this);
  auto* ig = new QGridLayout(item);
  ig->addWidget(new QLabel(QStringLiteral("Code"), item), 0, 0);
  ig->addWidget(Text4, 0, 1);
  ig->addWidget(Label10, 0, 2);
  ig->addWidget(dates_, 1, 0, 1, 3);
  ig->addWidget(details, 2, 0, 1, 2);
  ig->addWidget(batches, 2, 2, Qt::AlignLeft);
  ig->setColumnStretch(2, 1);
  auto* v = new QVBoxLayout(this);
  v->addWidget(item);
  v->addWidget(panel_, 1);
  v->addWidget(Label17);
  v->addWidget(MSBQt, 1);
  v->addWidget(Label20);

  connect(Text4, &QLineEdit::returnPressed, this, &StockPositionTab::FindItem);
  connect(Text12, &QLineEdit::textChanged, this, &StockPositionTab::Search);
  connect(Text12, &QLineEdit::returnPressed, DGp2, qOverload<>(&QWidget::setFocus));
  connect(DGp2, &FlexGrid::cellDoubleClicked, this, [this](int row, int) { TakeSearchRow(row); });
  // Keys pressed in the grid go to the grid, so the page has to watch them through a filter to act
  // on Return and Escape.
  DGp2->installEventFilter(this);
}

void StockPositionTab::Init() { dates_->Reset(); }

// Two matches are enough to tell a single hit from several, hence the limit. One match fills in
// the full code and name, several open the search panel with the typed text, and none or a blank
// field clears the name.
void StockPositionTab::FindItem() {
  const std::vector<items::Item> found = items::OfferedMatches(Text4->text(), items::Match::Beginning, 2);
  if (found.empty() || Text4->text().trimmed().isEmpty()) return Label10->clear();
  if (found.size() == 1) {
    Text4->setText(found[0].code);
    Label10->setText(found[0].name);
    return;
  }
  panel_->show();
  Text12->setText(Text4->text());
  // setText emits textChanged only when the text differs, so reopening the panel with the same
  // text would otherwise leave the old rows standing.
  Search(Text12->text());
  Text12->setFocus();
}

void StockPositionTab::Search(const QString& text) {
  FillGrid(items::SaleSearchQuery(text, items::Match::Beginning), DGp2);
}

// Row 0 is the heading and an empty grid has no data row; both are refused. Columns 1 and 2 of the
// search query must be the code and the name.
void StockPositionTab::TakeSearchRow(int row) {
  if (row < 1 || row >= DGp2->rows()) return;
  Text4->setText(DGp2->textMatrix(row, 1));
  Label10->setText(DGp2->textMatrix(row, 2));
  panel_->hide();
  Text4->setFocus();
}

// Returning true stops a handled key from reaching the grid. Escape closes the panel and leaves
// the code field as it was; other events go on to the base class.
bool StockPositionTab::eventFilter(QObject* watched, QEvent* e) {
  if (watched == DGp2 && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      TakeSearchRow(DGp2->row());
      return true;
    }
    if (key == Qt::Key_Escape) {
      panel_->hide();
      Text4->setFocus();
      return true;
    }
  }
  return ReportTab::eventFilter(watched, e);
}

// A code that Prepare refuses ends here without a message. Otherwise the card's rows are in
// General by the time the query below reads them.
void StockPositionTab::ShowDetails() {
  const QString code = Text4->text().trimmed();
  if (!stockcard::Prepare(code, dates_->from(), dates_->to())) return;
  report::Layout r = rptStockPosition();
  r.setCaption("Label1", "Item : " + code + " / " + Label10->text());
  r.setCaption("Label2", "From : " + dates_->from().toString(QStringLiteral("dd-MM-yyyy")) + " To : " +
                             dates_->to().toString(QStringLiteral("dd-MM-yyyy")));
  // Ordering by SNO keeps the rows in the order in which the running balance was worked out.
  ShowReport(std::move(r),
             documents::ScratchRows("General", "SNO").select("SNO, Dat, Detail, RefNo, Des, A1, B1, C1", "SNO"),
             true, false, false);
}

// The period on the page plays no part here: the batch figures cover the movements of all dates. A
// blank code is ignored, an unknown one is reported.
void StockPositionTab::ShowBatchDetails() {
  const QString code = Text4->text().trimmed();
  if (code.isEmpty()) return;
  if (items::StoredCode(code).isEmpty()) {
    ui::MsgBox(QStringLiteral("Item with given code does not exist."), ui::Critical, QStringLiteral("Item"));
    return;
  }
  const qint64 total = stockcard::PrepareBatches(code);
  // The rows come back sorted by batch, not in the BatchExpiry order they were written in.
  FillGridRows(documents::ScratchRows("General", "Des")
                   .select("Des AS Batch, H1 AS OpQty, J1 AS Pur, K1 AS PR, L1 AS Sale, M1 AS SR, N1 AS TrIn, "
                           "O1 AS TrOut, P1 AS NetQty",
                           "Des"),
               MSBQt);
  MSBQt->setColWidth(1, 1200);
  for (int c = 2; c < MSBQt->cols(); ++c) MSBQt->setColWidth(c, 700);
  Label17->setText("Code : " + code + "  Item Name : " + Label10->text());
  Label20->setText("Net Qty : " + QString::number(total));
}
