/*
 * Finds a supplier from the text of a code box and fills the window's supplier boxes. LookUp runs
 * the query: one row goes directly to Take, several are bound to the grid DG and shown as a panel
 * under the code box, where listKey takes the current row or cancels. Leaving the grid also closes
 * the panel, through eventFilter. The free functions after the class lay out a supplier header,
 * open the accounts window, check a typed code and show a statement.
 */
#include "documents/ui/SupplierSearchPanel.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "core/Rights.h"
#include "core/TextValues.h"
#include "core/WindowRegistry.h"
#include "documents/PartyDetail.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"

namespace {

// The column order is a contract: LookUp reads columns 0 to 2 and listKey reads 0 to 3 from the
// grid. One typed text serves both as a name pattern and as a code, so a supplier can match by
// either.
db::Query suppliers(const QString& typed) {
  return db::Query("SELECT SID, Name, Address, Balance FROM Supplier WHERE Name LIKE ? ESCAPE '!' OR SID = ? "
                   "ORDER BY SID",
                   {LikeBeginning(typed), CodeOf(typed)});
}

}  // namespace

SupplierSearchPanel::SupplierSearchPanel(SupplierBoxes boxes, QWidget* parent)
    : QGroupBox("Search", parent), b_(boxes) {
  setObjectName("Frame2");
  auto* v = new QVBoxLayout(this);
  DG = new DataGrid(this);
  DG->setObjectName("DG");
  DG->keyHook = [this](QKeyEvent* e) { return listKey(e->key()); };
  DG->installEventFilter(this);
  v->addWidget(DG);
  hide();
  // A double click takes the same path as Enter on the current row.
  connect(DG, &DataGrid::cellDoubleClicked, this, [this] { listKey(Qt::Key_Return); });
}

// Without an address box the address joins the name: "North" and "Main Road" give "North (Main
// Road )". If the balance cannot be read, the other boxes stay filled and the balance box keeps
// its earlier text.
void SupplierSearchPanel::Take(qint64 sid, const QString& name, const QString& address) {
  b_.code->setText(QString::number(sid));
  if (b_.address) {
    b_.name->setText(name);
    b_.address->setText(address);
  } else {
    b_.name->setText(name + " (" + address + " )");
  }
  try {
    b_.balance->setText(PlainFigure(SuppBalance(sid)));
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
  }
}

void SupplierSearchPanel::ListAllOn(QToolButton* button) {
  connect(button, &QToolButton::clicked, this, [this] {
    b_.code->clear();
    LookUp();
  });
}

void SupplierSearchPanel::LookUp() {
  const QString typed = b_.code->text();
  std::vector<std::tuple<qint64, QString, QString>> found;
  try {
    QSqlQuery q = db::exec(suppliers(typed));
    // Two rows are enough to tell a single match from several; the grid runs the query again for
    // the full list.
    while (q.next() && found.size() < 2)
      found.emplace_back(q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString());
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
  }
  if (found.size() == 1) {
    const auto& [sid, name, address] = found.front();
    Take(sid, name, address);
    // The panel was not opened on this path, so the focus goes to afterLookup and not to
    // afterList.
    if (b_.afterLookup) b_.afterLookup->setFocus();
  } else if (found.size() > 1) {
    DG->bind(QString(), "SID", suppliers(typed));
    // over the window, under the code box
    const QPoint at = b_.code->mapTo(parentWidget(), QPoint(0, b_.code->height() + 2));
    // A child's geometry is in its parent's coordinates, hence the mapping to parentWidget()
    // above; the code box must lie inside that widget.
    setGeometry(at.x(), at.y(), 640, 260);
    show();
    raise();
    DG->setFocus();
    // Starts on the first row, so Enter can take it without a move.
    DG->setCell(0, 0);
  }
  if (b_.balanceLabel) b_.balanceLabel->setText("Prev. Balance");
}

// Does nothing when the box gives no code. Otherwise name and address are read separately and
// joined by two spaces, without touching the balance.
void SupplierSearchPanel::NameFromCode() {
  const std::optional<qint64> sid = BoxCode(b_.code->text());
  if (!sid) return;
  b_.name->setText(ValText(GetValue("Supplier", "Name", db::Query("SID = ?", {*sid}))) + "  " +
                   ValText(GetValue("Supplier", "Address", db::Query("SID = ?", {*sid}))));
}

void SupplierSearchPanel::closeList(QWidget* focus) {
  DG->unbind();
  // Hidden before the focus moves: eventFilter reacts to the grid's FocusOut while the panel is
  // visible, and would call this again and send the focus to the code box.
  hide();
  if (focus) focus->setFocus();
}

// True means the key was dealt with, false leaves it to the caller.
bool SupplierSearchPanel::listKey(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      const int r = DG->row();
      // With no current row Enter is still used up and the list stays open.
      if (r < 0 || r >= DG->rows()) return true;
      // The row is copied out before closeList unbinds the grid.
      const qint64 sid = DG->text(r, 0).toLongLong();
      const QString name = DG->text(r, 1), address = DG->text(r, 2);
      // Shows the row's own Balance first; Take then replaces it with the figure from SuppBalance,
      // so this one remains if that call fails.
      b_.balance->setText(DG->text(r, 3));
      closeList(b_.afterList);
      Take(sid, name, address);
      return true;
    }
    case Qt::Key_Escape:
      closeList(b_.code);
      return true;
    default:
      return false;
  }
}

bool SupplierSearchPanel::eventFilter(QObject* watched, QEvent* event) {
  // A list left open behind the user's back would take the next Enter.
  if (watched == DG && event->type() == QEvent::FocusOut && isVisible()) closeList(b_.code);
  return QGroupBox::eventFilter(watched, event);
}

// Expects the widgets to exist already; the labels get the code box's parent as theirs. Row 2 is
// left unused here.
void PlaceSupplierHeader(QGridLayout* h, const SupplierHeaderWidgets& w) {
  QWidget* panel = w.code->parentWidget();
  // The header's caption labels: Label1(1) is the balance's, which the
  // window makes.
  const auto label = [panel](const char* name, const char* text) { return named::label(panel, name, text); };
  h->addWidget(label("Label1(0)", "Supplier:"), 0, 0);
  h->addWidget(w.code, 0, 1);
  h->addWidget(w.all, 0, 2);
  h->addWidget(w.name, 0, 3, 1, 3);
  h->addWidget(w.accounts, 0, 6);
  h->addWidget(w.statement, 0, 7);
  h->addWidget(label("Label1(3)", "Card No:"), 0, 8);
  h->addWidget(w.number, 0, 9);
  h->addWidget(w.numberMark, 0, 10);
  h->addWidget(label("Label1(2)", "Address:"), 1, 0);
  h->addWidget(w.address, 1, 1, 1, 5);
  h->addWidget(w.balanceLabel, 1, 6, 1, 2);
  h->addWidget(w.balance, 1, 8);
  h->addWidget(label("Label1(4)", "Date:"), 1, 9);
  h->addWidget(w.date, 1, 10);
  h->addWidget(w.terms, 3, 0, 1, 4);
  h->addWidget(w.advanceTax, 3, 4, 1, 7);
  // Column 3 lies within the span of both the name and the address box, so these two gain the
  // extra width.
  h->setColumnStretch(3, 2);
}

void OpenSupplierAccounts() {
  // Both rights are required; lacking either one stops here with the message.
  if (!HasRight(SectCreditDebit.Rpt) || !HasRight(SectCreditDebit.SV)) {
    ui::MsgBox("User Right Restrictions. Cannot proceed.", ui::OkOnly | ui::Critical, "User Rights");
    return;
  }
  if (QWidget* w = windows::open("frmSuppAcc")) w->raise();
}

// Gives the code only if a Supplier row has it. On an empty or unknown code the user is told, the
// focus returns to the box and the result is empty, so a caller can simply stop.
std::optional<qint64> CheckedSupplier(QLineEdit* code) {
  const QString typed = code->text().trimmed();
  if (typed.isEmpty()) {
    ui::MsgBox("Enter Supplier Code Please", ui::OkOnly | ui::Critical, "Supplier");
    code->setFocus();
    return std::nullopt;
  }
  const QVariant sid = CodeOf(typed);
  if (RecCount("Supplier", db::Query("SID = ?", {sid})) == 0) {
    ui::MsgBox(" Supplier with code " + typed + " does not exist.", ui::OkOnly | ui::Critical,
               "Supplier");
    code->setFocus();
    return std::nullopt;
  }
  return sid.toLongLong();
}

// A box without a code ends this silently, unlike CheckedSupplier. The name is passed as it stands
// in its box, not read again from the table.
void ShowSupplierStatement(QLineEdit* code, QLineEdit* name) {
  const std::optional<qint64> sid = BoxCode(code->text());
  if (!sid) return;
  try {
    SupplierStatement(*sid, name->text());
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::OkOnly | ui::Critical, "Error");
  }
}
