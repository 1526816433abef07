/*
 * Makes a stock list that reads down three columns of name and quantity. The items are read by
 * name, dealt out into rows, and stored in General under this computer's name;
 * ThreeColumnRowsQuery then reads them back for either the preview or the printer text. The stored
 * rows must exist until ShowReport or Rowset::fromQuery has read them, and are deleted after that.
 * Every statement on General is tied to LocalPCName, which keeps the rows of other computers out
 * of the list and out of the deletes.
 */
#include "masters/StockSummary.h"

#include "core/AppState.h"
#include "core/ReportDisplay.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/rawport.h"
#include "platform/report/Format.h"
#include "platform/ui/ui.h"

namespace {

constexpr int kFirstPageLines = 52;
constexpr int kLaterPageLines = 65;
constexpr int kNameWidth = 18;

struct Item {
  QString name;
  QVariant qty;
};

std::vector<Item> readItems(bool presentStockOnly) {
  // A missing Qty or Bonus counts as 0; without COALESCE one NULL would make the whole sum NULL.
  // Code as second sort key gives items of the same name a fixed order.
  db::Query q(
      "SELECT Name, COALESCE(Qty, 0) + COALESCE(Bonus, 0) AS Qty FROM Stock "
      "WHERE Code IS NOT NULL AND Code <> ''");
  if (presentStockOnly) q.append(" AND COALESCE(Qty, 0) + COALESCE(Bonus, 0) <> 0");
  q.append(" ORDER BY Name, Code");
  QSqlQuery r = db::exec(q);
  std::vector<Item> items;
  while (r.next()) items.push_back({r.value(0).toString(), r.value(1)});
  return items;
}

db::Query clearRows() { return db::Query("DELETE FROM General WHERE CompN = ?", {App().LocalPCName}); }

// A line of printer text with tab stops counted from 1, as the printer's
// columns are. A stop the line has already passed leaves it as it is.
class TextLine {
 public:
  TextLine& at(int column) {
    if (text_.size() < column - 1) text_ += QString(column - 1 - text_.size(), QLatin1Char(' '));
    return *this;
  }
  TextLine& put(const QString& s) {
    text_ += s;
    return *this;
  }
  // A number ending just before `column`.
  TextLine& before(int column, const QString& s) { return at(column - int(s.size())).put(s); }
  const QString& text() const { return text_; }

 private:
  QString text_;
};

QString headingLine() {
  return TextLine()
      .put("|ITEM NAME").at(23).put("QTY").at(27).put("|")
      .put("ITEM NAME").at(50).put("QTY").at(54).put("|")
      .put("ITEM NAME").at(77).put("QTY").at(80).put("|")
      .text();
}

}  // namespace

int WriteThreeColumnRows(bool presentStockOnly) {
  const std::vector<Item> items = readItems(presentStockOnly);
  const int n = int(items.size());
  const int b = n / 3, c = n % 3;
  // Leaves before the transaction starts, so rows already in General stay as they are. Eight items
  // give b = 2 and stop here; nine give b = 3 and go on.
  if (b < 3) return 0;
  const QString pc = App().LocalPCName;
  db::Transaction tx;
  db::exec(clearRows());
  QSqlQuery full = db::prepare(
      db::Query("INSERT INTO General (SNO, Detail, A1, Typ, B1, Des, C1, CompN) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
  // Each pass takes one item from each column's share. With 11 items b = 3 and c = 2: column 1
  // holds items 0 to 4, column 2 items 5 to 7 and column 3 items 8 to 10, so the first row joins
  // items 0, 5 and 8.
  for (int i = 0; i < b; ++i) {
    const Item& one = items[i];
    const Item& two = items[b + c + i];
    const Item& three = items[2 * b + c + i];
    db::execPrepared(full, {i + 1, one.name.toUpper(), one.qty, two.name, two.qty, three.name, three.qty, pc});
  }
  // The first column is longer by the c items left over.
  QSqlQuery first = db::prepare(db::Query("INSERT INTO General (SNO, Detail, A1, CompN) VALUES (?, ?, ?, ?)"));
  // With 11 items this adds rows 4 and 5, from items 3 and 4. The other two columns are not set,
  // and SNO runs on so that these rows sort last.
  for (int i = b; i < b + c; ++i) db::execPrepared(first, {i + 1, items[i].name.toUpper(), items[i].qty, pc});
  tx.commit();
  return b + c;
}

db::Query ThreeColumnRowsQuery() {
  return db::Query("SELECT Detail, A1, Typ, B1, Des, C1 FROM General WHERE CompN = ? ORDER BY SNO",
                   {App().LocalPCName});
}

void ClearThreeColumnRows() { db::exec(clearRows()); }

QByteArray ThreeColumnText(const report::Rowset& rows) {
  const QString dash(80, QLatin1Char('-'));
  const QString heading = headingLine();
  QString out;
  auto line = [&out](const QString& s) { out += s + QStringLiteral("\r\n"); };

  line(TextLine().put(QChar(14)).at(26).put("STOCK SUMMARY").text());  // double width for this line
  line(QString(QChar(18)));
  line(dash);
  line(heading);
  line(dash);
  int page = 1, left = kFirstPageLines;
  for (const QVariantList& r : rows.rows) {
    // The break is made only when another row is waiting, so exactly 52 rows end on page 1 without
    // an empty second page; row 53 brings the new heading.
    if (left == 0) {
      line(dash);
      line(TextLine().at(60).put("Continued.....").text());
      for (int i = 0; i < 5; ++i) line(QString());
      ++page;
      line(TextLine().at(60).put("Page No: " + QString::number(page)).text());
      line(dash);
      line(heading);
      line(dash);
      left = kLaterPageLines;
    }
    auto name = [&](int i) { return report::formatValue(r.value(i)).left(kNameWidth); };
    auto qty = [&](int i) { return report::formatValue(r.value(i)); };
    // The name fills at most columns 2 to 19 and the quantity ends in column 24, so five digits
    // still fit beside a full name. "120" is put at 25 - 3 = 22 and takes columns 22 to 24. A
    // longer quantity after a full name runs on to the right, and from eight characters it pushes
    // the bar out of column 27.
    line(TextLine()
             .put("|").put(name(0)).before(25, qty(1)).at(27).put("|")
             .put(name(2)).before(52, qty(3)).at(54).put("|")
             .put(name(4)).before(78, qty(5)).at(80).put("|")
             .text());
    --left;
  }
  line(dash);
  // Blank lines stand in for the rows missing on the last page, so the length of the text depends
  // only on the number of pages. With 60 rows, page 2 has 8 rows and 57 blank lines.
  for (int i = 0; i < left; ++i) line(QString());
  // One byte per character keeps the columns in line; characters outside Latin-1 are lost.
  return out.toLatin1();
}

report::Layout rptStkSmry() {
  report::Layout r(QStringLiteral("rptStkSmry"));
  r.caption = QStringLiteral("Stock Summary");
  auto& h = r.reportHeader();
  h.height = 1500;
  h.label("Lbcomp", {0, 0, 10400, 400}, QString()).size(16).bold().center();
  h.label("lbadd1", {0, 420, 10400, 240}, QString()).center();
  h.label("lbadd2", {0, 660, 10400, 240}, QString()).center();
  h.label("LbTel", {0, 900, 10400, 240}, QString()).center();
  h.label("Label1", {0, 1180, 10400, 300}, QStringLiteral("STOCK SUMMARY")).size(12).bold().center();

  auto& ph = r.pageHeader();
  ph.height = 620;
  ph.label("Label2", {0, 0, 5000, 240}, QStringLiteral("Page #:  %p of %P"));
  ph.label("Label3", {5400, 0, 5000, 240}, QStringLiteral("Date: %d")).right();
  auto& d = r.detail();
  d.height = 250;
  // Three columns of name and quantity, 3480 twips each.
  for (int k = 0; k < 3; ++k) {
    const int x = k * 3480;
    // The numbers run in pairs, so k = 2 gives Head5 and Head6 over Text5 and Text6, matching the
    // order of the six query columns. The rules start at Line3 because Line1 and Line2 are the
    // page header's.
    ph.label(QStringLiteral("Head%1").arg(2 * k + 1), {x + 60, 340, 2600, 240}, QStringLiteral("ITEM NAME")).bold();
    ph.label(QStringLiteral("Head%1").arg(2 * k + 2), {x + 2700, 340, 700, 240}, QStringLiteral("QTY")).bold().right();
    d.text(QStringLiteral("Text%1").arg(2 * k + 1), {x + 60, 0, 2600, 240});
    d.text(QStringLiteral("Text%1").arg(2 * k + 2), {x + 2700, 0, 700, 240}).right();
    d.line(QStringLiteral("Line%1").arg(k + 3), {x + 3460, 0}, {x + 3460, 250});
  }
  ph.hline("Line1", 300, 0, 10440);
  ph.hline("Line2", 600, 0, 10440);
  return r;
}

void ThreeColumnStockList(bool presentStockOnly, bool dotMatrix) {
  try {
    // With no lines written there is nothing to show or to delete, so this return skips the
    // cleanup below as well.
    if (WriteThreeColumnRows(presentStockOnly) == 0) return;
    if (dotMatrix)
      rawport::write(QStringLiteral("LPT1"), ThreeColumnText(report::Rowset::fromQuery(ThreeColumnRowsQuery())));
    else
      ShowReport(rptStkSmry(), ThreeColumnRowsQuery(), true, false);
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::Critical, QStringLiteral("Error"));
  }
  // The lines are scratch: they go also when the list failed half-way.
  QString error;
  if (!db::tryExec(clearRows(), &error))
    ui::MsgBox(error, ui::Critical, QStringLiteral("Error"));
}
