/*
 * Keeps the pairs of supplier and company in SuppComp and turns them into an order page. The link
 * functions list, add and delete pairs from the box texts and the grid. PrintOrderForm follows the
 * pairs to the stock items, has PurchOrderHtml lay them out through OrderPage, saves the page and
 * opens it. OrderPage keeps its place in the current table row between calls, so company() must
 * come before the items of a company and closeTable() after them.
 */
#include "masters/SuppOrder.h"

#include <QLocale>
#include <QSaveFile>
#include <optional>

#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "platform/clock.h"
#include "platform/db/transaction.h"
#include "platform/paths.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"

namespace {

// The id of a box item; none for an empty box or a text that is no number.
std::optional<qint64> boxId(const QString& boxText) { return BoxCode(ItemId(boxText)); }

void showError(const std::exception& e) {
  ui::MsgBox(QString::fromUtf8(e.what()), ui::Critical, QStringLiteral("Error"));
}

// %1 is the size and %2 the text. The text has to be filled in last: a name that itself contains
// "%2" would otherwise be changed by the next arg().
const QString kHeadFont = QStringLiteral("<font face=\"Arial Narrow\" size=\"%1\">%2</font>");

QString esc(const QString& s) { return s.toHtmlEscaped(); }

// The page as it is built: company tables of three items a row.
class OrderPage {
 public:
  void line(const QString& s) { html_ += s + QStringLiteral("\n"); }

  // Writes the name in a table of its own, then opens the bordered item table with its heading row
  // and leaves it open. Starting again at slot 0 makes the first item begin a new row.
  void company(const QString& name, bool first) {
    line(QStringLiteral("<table width=\"700\" border=\"0\" align=\"center\">"));
    if (first) line(QStringLiteral("<tr><td><hr></td></tr>"));
    line(QStringLiteral("<tr><td>") + kHeadFont.arg(3).arg("<b>" + esc(name) + "</b>") + QStringLiteral("</td></tr>"));
    line(QStringLiteral("</table>"));
    line(QStringLiteral("<table width=\"700\" border=\"1\" align=\"center\">"));
    QString head = QStringLiteral("<tr>");
    for (int g = 0; g < 3; ++g)
      head += QStringLiteral("<td width=\"100\">") + kHeadFont.arg(2).arg("Code") + QStringLiteral("</td>") +
              QStringLiteral("<td width=\"300\">") + kHeadFont.arg(2).arg("Item Name") + QStringLiteral("</td>") +
              QStringLiteral("<td align=\"center\" width=\"150\">") + kHeadFont.arg(2).arg("Qty") +
              QStringLiteral("</td>") + QStringLiteral("<td align=\"center\" width=\"150\">") +
              kHeadFont.arg(2).arg("Order") + QStringLiteral("</td>");
    line(head + QStringLiteral("</tr>"));
    slot_ = 0;
  }

  // Code and name are escaped here, but qty goes in as it is, so the caller must pass plain
  // digits. The fourth cell, under "Order", stays empty.
  void item(const QString& code, const QString& name, const QString& qty) {
    group(QStringLiteral("<td width=\"100\">") + esc(code) + QStringLiteral("</td><td width=\"300\">") + esc(name) +
          QStringLiteral("</td><td align=\"center\">") + qty + QStringLiteral("</td><td></td>"));
  }

  // Fills the open row with empty groups and closes the company's table.
  void closeTable(const QString& closing) {
    // Has to be noted before the loop, which brings slot_ back to 0. After four items slot_ is 1,
    // so two empty groups follow and the row is closed together with the table; after three items
    // the row is already closed and only the closing tag is written.
    const bool open = slot_ != 0;
    while (slot_ != 0) group(QString(), false);
    line(open ? QStringLiteral("</tr>") + closing : closing);
  }

  QString html() const { return html_; }

 private:
  // Writes one group of four cells and moves slot_ through 0, 1, 2 and back to 0; slot 0 opens a
  // row and the third group closes it. closeTable() passes closeRow = false because it writes the
  // closing tag itself.
  void group(const QString& cells, bool closeRow = true) {
    QString s = slot_ == 0 ? QStringLiteral("<tr>") : QString();
    s += cells.isEmpty() ? QStringLiteral("<td></td><td></td><td></td><td></td>") : cells;
    slot_ = (slot_ + 1) % 3;
    if (slot_ == 0 && closeRow) s += QStringLiteral("</tr>");
    line(s);
  }

  QString html_;
  int slot_ = 0;
};

}  // namespace

void ListSuppCompLinks(FlexGrid* MSCS, const QString& supplierBoxText) {
  db::registerNames({"Supplier", "Company"});
  // DeleteSuppCompLink reads SID from grid column 1 and ID from column 3, so the order of the
  // selected columns must not change without it. A box without an id is looked up as -1.
  FillGrid(Query("SELECT sc.SID, s.Name AS Supplier, sc.ID, c.Name AS Company FROM SuppComp sc "
                 "JOIN Supplier s ON s.SID = sc.SID JOIN Company c ON c.ID = sc.ID "
                 "WHERE sc.SID = ? ORDER BY sc.ID",
                 {boxId(supplierBoxText).value_or(-1)}),
           MSCS);
  const int widths[] = {600, 600, 2220, 500, 1500};
  for (int c = 0; c < 5 && c < MSCS->cols(); ++c) MSCS->setColWidth(c, widths[c]);
}

bool AddSuppCompLink(const QString& supplierBoxText, const QString& companyBoxText) {
  try {
    const auto sid = boxId(supplierBoxText);
    // The test for an id comes first because *sid may be read only when boxId found one.
    if (!sid || !RecExists("Supplier", "SID", {"SID = ?", {*sid}})) {
      ui::MsgBox(QStringLiteral("Supplier does not exist."), ui::Critical, QStringLiteral("Supplier"));
      return false;
    }
    const auto id = boxId(companyBoxText);
    if (!id || !RecExists("Company", "ID", {"ID = ?", {*id}})) {
      ui::MsgBox(QStringLiteral("Company does not exist."), ui::Critical, QStringLiteral("Company"));
      return false;
    }
    db::Transaction tx;
    tx.lockSeries(QStringLiteral("SuppComp"));  // two stations adding the same pair store it once
    // Looked up only once the lock is held; a check made earlier could miss a pair that another
    // station is just storing. A pair already there is no error and also returns true.
    if (!RecExists("SuppComp", "SID", {"SID = ? AND ID = ?", {*sid, *id}}))
      db::exec(Query("INSERT INTO SuppComp (SID, ID) VALUES (?, ?)", {*sid, *id}));
    tx.commit();
    return true;
  } catch (const std::exception& e) {
    showError(e);
    return false;
  }
}

bool DeleteSuppCompLink(FlexGrid* MSCS) {
  const int r = MSCS->row();
  // Heading rows, a row outside the grid, and a grid too narrow to have the ID in column 3 are
  // turned away before any cell is read.
  if (r < MSCS->fixedRows() || r >= MSCS->rows() || MSCS->cols() < 4) return false;
  bool okSid = false, okId = false;
  const qint64 sid = MSCS->textMatrix(r, 1).toLongLong(&okSid);
  const qint64 id = MSCS->textMatrix(r, 3).toLongLong(&okId);
  // A row whose id cells are blank or not numeric holds no link, so the question is not asked.
  if (!okSid || !okId) return false;
  if (ui::MsgBox(QStringLiteral("Do you want to delete the selected record?"),
                 ui::YesNo | ui::Question | ui::DefaultButton2, QStringLiteral("Delete")) != ui::Yes)
    return false;
  try {
    db::exec(Query("DELETE FROM SuppComp WHERE SID = ? AND ID = ?", {sid, id}));
    // True means that the statement ran without an error, even if another station had already
    // removed the pair.
    return true;
  } catch (const std::exception& e) {
    showError(e);
    return false;
  }
}

std::vector<OrderFormItem> OrderFormItems(qint64 supplierId) {
  // The subquery keeps each item single even if a pair were stored twice. The join drops items
  // whose CMP has no Company row. Sorting by CMP first is what PurchOrderHtml relies on to keep a
  // company in one table.
  QSqlQuery r = db::exec(
      Query("SELECT s.Code, s.Name, s.Qty, s.CMP, c.Name FROM Stock s JOIN Company c ON c.ID = s.CMP "
            "WHERE s.CMP IN (SELECT ID FROM SuppComp WHERE SID = ?) ORDER BY s.CMP, s.Name, s.Code",
            {supplierId}));
  std::vector<OrderFormItem> items;
  while (r.next())
    items.push_back({r.value(0).toString(), r.value(1).toString(), r.value(2).toLongLong(), r.value(3).toLongLong(),
                     r.value(4).toString()});
  return items;
}

QString PurchOrderHtml(const QString& supplierName, const QDate& dated, const std::vector<OrderFormItem>& items) {
  OrderPage p;
  p.line(QStringLiteral("<HTML>"));
  p.line(QStringLiteral("<style>table {border-collapse: collapse;}"));
  p.line(QStringLiteral("table, td, th {}"));
  p.line(QStringLiteral("table#t00 {width: 600;     border: 0px  ;}"));
  p.line(QStringLiteral("table#t01 {width: 600;     border: 1px  ;}</style>"));
  p.line(QStringLiteral("<Body>"));
  const QString avant = QStringLiteral("<font face=\"AvantGarde Md BT\" size=\"%1\">%2</font>");
  p.line(QStringLiteral("<table id=\"t00\" align=\"center\"><tr><td align=\"center\">"));
  p.line(avant.arg(4).arg("<b></b>") + QStringLiteral("<br>"));
  p.line(avant.arg(2).arg("<b></b>") + QStringLiteral("<br>"));
  p.line(avant.arg(1).arg(QString()) + QStringLiteral("<br><br>"));
  p.line(QStringLiteral("<font face=\"Arial\" size=\"4\"><b>PURCHASE ORDER</b></font>"));
  p.line(QStringLiteral("</td></tr></table>"));
  p.line(QStringLiteral("<table width=\"700\" border=\"0\" align=\"center\"><tr>"));
  p.line(QStringLiteral("<td>") + kHeadFont.arg(3).arg("Order To: " + esc(supplierName)) + QStringLiteral("</td>"));
  // The C locale gives English month names whatever the computer's language.
  p.line(QStringLiteral("<td width=\"300\" align=\"right\">") +
         kHeadFont.arg(3).arg("Dated: " + QLocale::c().toString(dated, QStringLiteral("dd-MMM-yyyy"))) +
         QStringLiteral("</td>"));
  p.line(QStringLiteral("</tr></table>"));
  for (size_t i = 0; i < items.size(); ++i) {
    const OrderFormItem& it = items[i];
    // A new table starts wherever the company id differs from that of the item before, so the
    // items must come grouped by company. With four items of one company and two of the next, the
    // first table is closed at i = 4 with two empty groups, and the second after the loop with
    // one.
    if (i == 0 || it.companyId != items[i - 1].companyId) {
      if (i > 0) p.closeTable(QStringLiteral("</table >"));
      p.company(it.company, i == 0);
    }
    p.item(it.code, it.name, QString::number(it.qty));
  }
  if (!items.empty()) p.closeTable(QStringLiteral("</Table>"));
  p.line(QStringLiteral("</BODY>"));
  p.line(QStringLiteral("</HTML>"));
  return p.html();
}

void PrintOrderForm(const QString& supplierBoxText) {
  const QString title = QStringLiteral("Order Form");
  try {
    const qint64 sid = boxId(supplierBoxText).value_or(-1);
    // Checked apart from the items so that a supplier without links and one whose companies have
    // no items get different messages.
    if (RecCount("SuppComp", {"SID = ?", {sid}}) == 0) {
      ui::MsgBox(QStringLiteral("No company is linked to this distributor."), ui::Exclamation, title);
      return;
    }
    const std::vector<OrderFormItem> items = OrderFormItems(sid);
    if (items.empty()) {
      ui::MsgBox(QStringLiteral("The companies of this distributor have no items."), ui::Exclamation, title);
      return;
    }
    // The name is what follows the id: for "12      Name" the two characters of the id are cut off
    // and the blanks trimmed. This counts on the id standing at the very start of the text.
    const QString name = supplierBoxText.mid(ItemId(supplierBoxText).size()).trimmed();
    const QString path = paths::documentsDir() + QStringLiteral("PurchOrder.htm");
    // QSaveFile replaces the target only on commit(), so when opening or writing fails an earlier
    // PurchOrder.htm stays as it was.
    QSaveFile f(path);
    // The byte order mark tells browsers the page is UTF-8 (names may be in
    // any script).
    if (!f.open(QIODevice::WriteOnly) || f.write("\xEF\xBB\xBF") < 0 ||
        f.write(PurchOrderHtml(name, Clock::today(), items).toUtf8()) < 0 || !f.commit()) {
      ui::MsgBox(QStringLiteral("The order form cannot be written to ") + path + QStringLiteral(": ") + f.errorString(),
                 ui::Critical, QStringLiteral("Error"));
      return;
    }
    // The page is already saved at this point, so a failure to open it is reported as information
    // together with the path.
    if (!ui::OpenWithDesktop(path))
      ui::MsgBox(QStringLiteral("The order form was saved as ") + path +
                     QStringLiteral(" but no program could open it."),
                 ui::Information, title);
  } catch (const std::exception& e) {
    showError(e);
  }
}
