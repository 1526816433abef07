// The sale window's other ways of getting an invoice on screen: opening a
// stored one by number, stepping, clearing, restoring unsaved work rows and
// pulling lines from purchase cards, customer orders and sale returns.
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QVBoxLayout>

#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/TextValues.h"
#include "platform/clock.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "sales/InvoiceOpen.h"
#include "sales/frmInv.h"

namespace {

// Shared by the handlers below, which catch db::Error themselves, so that a failed read or write
// ends in a message box and the window stays open.
void showDbError(const db::Error& e) { ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error"); }

// The C locale keeps the month names English whatever the system language is, as in 05-Mar-2024.
QString dateText(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd-MMM-yyyy")); }

}  // namespace

// Builds the hidden panel that the three pull buttons share. The buttons differ in the kind they
// pass (1, 2 or 3), which ListPullSources keeps as text in the hidden label LBLd and PullSelected
// reads back on OK. Command5, 8, 11, 12 and 13 must exist before this runs, because it connects
// them.
void frmInv::buildPullPanel() {
  Frame8 = named::widget<QFrame>(this, "Frame8");
  Frame8->setFrameShape(QFrame::Box);
  Frame8->setAutoFillBackground(true);
  auto* v = new QVBoxLayout(Frame8);
  LBLd = named::label(Frame8, "LBLd", "");
  LBLd->hide();
  List2 = named::widget<QListWidget>(Frame8, "List2");
  List2->setSelectionMode(QAbstractItemView::MultiSelection);
  v->addWidget(LBLd);
  v->addWidget(List2, 1);
  auto* row = new QHBoxLayout;
  Command10 = named::button(Frame8, "Command10", "OK");
  Command9 = named::button(Frame8, "Command9", "Close");
  row->addStretch(1);
  row->addWidget(Command10);
  row->addWidget(Command9);
  v->addLayout(row);
  Frame8->resize(560, 320);
  Frame8->hide();

  connect(Command8, &QPushButton::clicked, this, [this] { ListPullSources(1); });
  connect(Command12, &QPushButton::clicked, this, [this] { ListPullSources(2); });
  connect(Command13, &QPushButton::clicked, this, [this] { ListPullSources(3); });
  connect(Command10, &QPushButton::clicked, this, &frmInv::PullSelected);
  connect(Command9, &QPushButton::clicked, this, &frmInv::ClosePull);
  connect(Command11, &QPushButton::clicked, this, &frmInv::RestoreUnsaved);
  // Clear asks before it drops an unsaved invoice's lines
  disconnect(Command5, &QPushButton::clicked, this, nullptr);
  // The connect has to follow the disconnect: that call removes whatever links this click to this
  // window, so in the other order the new handler would go too.
  connect(Command5, &QPushButton::clicked, this, &frmInv::ClearInvoice);
}

// ---- opening ------------------------------------------------------------------

void frmInv::showParties(qint64 smid, qint64 srid) {
  Text7->setText(QString::number(smid));
  Text8->setText(ValText(GetValue("Salesman", "Name", {"SMID = ?", {smid}})));
  Text11->setText(QString::number(srid));
  Text10->setText(ValText(GetValue("SRep", "Name", {"SRID = ?", {srid}})));
}

// Fills the header from the stored invoice, copies its lines into the work rows and returns their
// number. An unknown number gives an empty result before a single box is touched. Database errors
// pass through to the caller.
std::optional<int> frmInv::loadDocument(qint64 no) {
  const std::optional<sales::StoredInvoice> s = sales::ReadStoredInvoice(no);
  if (!s) return std::nullopt;
  Text1->setText(QString::number(s->cid));
  CustomerLookup();
  showParties(s->smid, s->srid);
  Text9->setText(s->reference);
  Text15->setText(s->displayName);
  Check3->setChecked(s->advanceTax);
  (s->filer ? Option1 : Option2)->setChecked(true);
  RNDT = s->rndt;
  Label9->setText(RNDT);
  State.InvDate = s->dat;
  DocDate = s->dat;
  Text5->setText(dateText(s->dat));

  // the lines shown before go in the same transaction
  const int lines = sales::OpenIntoWorkRows(*s, workTable(), owner(), openingFrom_);
  ReNumberGrid();  // the lines newest on top, the totals
  // The balance the lookup showed is today's; the box shows the one before
  // this invoice, and Text16 the one after it.
  const double balance = Val(Text3->text()), grand = Val(Text19->text());
  // Fifteen significant digits keep a large amount in full: 1234567.5 stays as it is, where the
  // default of six would show 1.23457e+06.
  Text13->setText(QString::number(s->received, 'g', 15));
  // Balance and grand total were read above because this line overwrites Text3, and after
  // ReNumberGrid because that sets the total. With a balance of 5000, a total of 1200 and 200
  // received, Text3 becomes 5000 - 1200 + 200 = 4000 and Text16 becomes 4000 + 1200 - 200 = 5000.
  Text3->setText(sales::Whole(balance - grand + s->received));
  Text16->setText(sales::Whole(Val(Text3->text()) + grand - s->received));
  if (auto* msedt = findChild<FlexGrid*>("MSEdt")) {
    FillGrid({"SELECT Code, Batch FROM Invoice WHERE Invno = ? ORDER BY SNO", {no}}, msedt);
    if (msedt->cols() > 1) msedt->setColWidth(1, 1200);
  }
  LedgerEntry = s->ledgerEntry;
  LedgerSNO = s->ledgerSno;
  return lines;
}

void frmInv::afterOpen(int) {
  // without the edit right an opened invoice is shown and printed only
  Command2->setEnabled(HasRight(SectInvoice.SV) && HasRight(SectInvoice.Edt));
}

// Enter (13) opens the number in the box; other keys are ignored. The table on screen is noted
// before OpenNumber, since loadDocument puts the opened invoice's own key into RNDT. Its key
// travels in openingFrom_ to OpenIntoWorkRows, which drops the old rows together with the load.
void frmInv::Text4_KeyPress(int keyAscii) {
  if (keyAscii != 13) return;
  // the lines on screen go without a question: with the opened invoice's
  // rows when there is one, else by themselves
  linework::Table shown = workTable();
  openingFrom_ = shown.rndt;
  try {
    OpenNumber();
    openingFrom_.clear();
    // With no stored invoice opened, loadDocument has not replaced the old rows, so they are
    // removed here through the table noted at the start.
    if (!IsEditing) linework::Clear(shown, owner());
  } catch (const db::Error& e) {
    // Emptied on the failure path too, or a later load would still carry the key of these rows.
    openingFrom_.clear();
    showDbError(e);
    return;
  }
  if (IsEditing) field("Code")->setFocus();
}

// Takes the same path as a typed number followed by Enter. The invoice view uses it to hand an
// invoice over for editing.
void frmInv::OpenInvoice(qint64 number) {
  Text4->setText(QString::number(number));
  Text4_KeyPress(13);
}

// Returns true for a key it has dealt with, false to let the box handle it. Up goes to the lower
// number here and Down to the higher one. Without the edit right both arrows are swallowed and do
// nothing.
bool frmInv::numberBoxKey(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Text4_KeyPress(13);
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
      if (!HasRight(SectInvoice.Edt)) return true;
      // Text that is no number counts as 0, so Up does nothing and Down starts at 1. With
      // LastDocNo at 250 and 250 in the box, Down stops there and Up opens 249.
      const qint64 n = BoxCode(Text4->text(), CodeColumn::Number).value_or(0);
      const bool up = e->key() == Qt::Key_Up;
      if (up ? n > 1 : n < LastDocNo) {
        Text4->setText(QString::number(up ? n - 1 : n + 1));
        Text4_KeyPress(13);
        // Opening an invoice moves the focus to the Code field; it comes back here so that the
        // arrow can be pressed again.
        Text4->setFocus();
      }
      return true;
    }
    case Qt::Key_Escape:
      field("Code")->setFocus();
      return true;
    case Qt::Key_End:
      unlockNumber();
      return true;
    default:
      return false;
  }
}

// ---- clearing -----------------------------------------------------------------

void frmInv::ClearInvoice() {
  if (!IsSaved && ui::MsgBox("The invoice is not saved. Do you want to refresh?",
                             ui::YesNo | ui::Question | ui::DefaultButton2) != ui::Yes) {
    field("Code")->setFocus();
    return;
  }
  try {
    // The work rows go before the screen is cleared: if the delete fails, the lines stay on screen
    // and the user can try again.
    linework::Clear(workTable(), owner());
  } catch (const db::Error& e) {
    showDbError(e);
    return;
  }
  ClearAll(true);
  Text1->setFocus();
}

// ---- Restore Unsaved ------------------------------------------------------------

void frmInv::RestoreUnsaved() {
  if (!IsSaved && ui::MsgBox("The current invoice is not saved. Do you want to load unsaved invoice?",
                             ui::YesNo | ui::Question | ui::DefaultButton2, "Not Saved") != ui::Yes)
    return;
  ClearAll();
  try {
    const QStringList groups = sales::UnsavedGroups();
    if (groups.isEmpty()) {
      ui::MsgBox("No unsaved invoice found.", ui::OkOnly | ui::Critical, "Invoice");
      return;
    }
    // Steps through the unsaved groups, one for each click. With three groups a counter at 3
    // becomes 4, is too large and starts again at 1. The list is read anew at each click, so the
    // test also covers one that has become shorter.
    if (++RestoreCycle > groups.size()) RestoreCycle = 1;
    const QString key = groups[RestoreCycle - 1];
    const std::optional<sales::UnsavedGroup> g = sales::TakeUnsavedGroup(key, owner());
    if (!g) {
      ui::MsgBox("Record does not exist", ui::OkOnly | ui::Critical, "Record?");
      return;
    }
    RNDT = key;
    Label9->setText(RNDT);
    Text1->setText(QString::number(g->cid));
    CustomerLookup();
    showParties(g->smid, g->srid);
    Text9->setText("0");
    State.InvDate = Clock::today();
    // A number above 0 means the rows came from editing a stored invoice, so saving must go back
    // to that invoice. Otherwise they belong to a new one, which keeps today's date and the
    // reference 0 set above.
    if (g->invNo > 0) {
      IsEditing = true;
      DocNo = g->invNo;
      // an edit keeps what its header holds, so that saving it keeps them
      if (const auto stored = sales::ReadStoredInvoice(g->invNo)) {
        Text9->setText(stored->reference);
        Text15->setText(stored->displayName);
        Check3->setChecked(stored->advanceTax);
        (stored->filer ? Option1 : Option2)->setChecked(true);
        State.InvDate = stored->dat;
      }
    } else {
      IsEditing = false;
    }
    DocDate = State.InvDate;
    Text5->setText(dateText(State.InvDate));
    ReNumberGrid();
  } catch (const db::Error& e) {
    showDbError(e);
    return;
  }
  // Restored rows are still unsaved work; with this flag off, Clear and Restore ask before
  // dropping them.
  IsSaved = false;
  setMark(false);
  if (IsEditing) afterOpen(State.LineCount);
  Text4->setText(QString::number(DocNo));
  field("Code")->setFocus();
}

// ---- pulling lines ----------------------------------------------------------------

void frmInv::ListPullSources(int kind) {
  // a listing replaces the last one, so an entry is never read as another kind
  List2->clear();
  try {
    List2->addItems(sales::PullEntries(sales::PullKind(kind)));
  } catch (const db::Error& e) {
    showDbError(e);
    return;
  }
  LBLd->setText(QString::number(kind));
  // Centres the panel, but not past the top left corner: in a window 500 wide the 560 wide panel
  // would start at -30 and is put at 0.
  Frame8->move(std::max(0, (width() - Frame8->width()) / 2), std::max(0, (height() - Frame8->height()) / 2));
  Frame8->show();
  Frame8->raise();
  List2->setFocus();
}

void frmInv::ClosePull() {
  List2->clear();
  Frame8->hide();
}

void frmInv::PullSelected() {
  const int kind = LBLd->text().toInt();
  QList<qint64> numbers;
  for (int i = 0; i < List2->count(); ++i)
    if (List2->item(i)->isSelected()) numbers << sales::EntryNumber(List2->item(i)->text());
  if (numbers.isEmpty()) {
    switch (kind) {
      case 1: ui::MsgBox("No Crad is selected", ui::OkOnly | ui::Information, "Card No."); break;
      case 2: ui::MsgBox("No Order is selected", ui::OkOnly | ui::Information, "Order No."); break;
      default: ui::MsgBox("No Invoice is selected", ui::OkOnly | ui::Information, "Inv No."); break;
    }
    return;
  }
  try {
    linework::Clear(workTable(), owner());
    ClearAll();
    sales::PullIntoWorkRows(sales::PullKind(kind), numbers, workTable(), owner());
    // Columns and values are matched by position, so the codes from headerCodes() must come in the
    // order CID, SMID, SRID, and Dat is appended to both lists together.
    QStringList columns{"CID", "SMID", "SRID"};
    QVariantList values = headerCodes();
    if (kind == 2) {
      columns << "Dat";
      values << State.InvDate;
    }
    linework::Stamp(workTable(), owner(), columns, values);
    ReNumberGrid();
  } catch (const db::Error& e) {
    showDbError(e);
    return;
  }
  // the discount of a card or an order is not the sale's own
  if (kind != 3)
    for (int r = 1; r < MSF->rows(); ++r)
      if (lineAt(r) > 0) MSF->setTextMatrix(r, 8, "0");
  field("Code")->setFocus();
  IsSaved = false;
  setMark(false);
  // Not reached after a database error: the panel then stays open with its selection.
  ClosePull();
}
