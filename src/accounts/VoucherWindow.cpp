/*
 * Runs the cash voucher window for customers and suppliers, with a VoucherKind deciding the
 * tables, captions and widgets. What is typed goes into a grid bound to the work-table rows of the
 * current user and computer; Enter leads along party, details, credit and debit, and on debit the
 * lines are confirmed and totalled. Save reads the staged rows back from the table and hands them
 * to PostVoucher, which deletes them, so the grid then shows lines that can no longer be edited
 * until Clear or a load stages new ones. Loading a number refills the same rows and sets
 * IsEditing, EntryNo and Rndt, by which Save replaces an entry instead of adding one.
 */
#include "accounts/VoucherWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "accounts/PayrollUi.h"
#include "accounts/rptCashAcc.h"
#include "core/AppState.h"
#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/KeyFilters.h"
#include "core/TextValues.h"
#include "core/Ledger.h"
#include "core/ReportDisplay.h"
#include "core/Rights.h"
#include "core/Rounding.h"
#include "documents/PartyDetail.h"
#include "documents/Posting.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "printing/InvoiceParts.h"
#include "shell/TitleBand.h"
#include "platform/ui/BusyPointer.h"

using namespace vouchers;

namespace {

bool blank(const QString& s) { return s.trimmed().isEmpty(); }
// Key_Return is the main key and Key_Enter the one on the number pad; both must act alike here.
bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }
QString amount(double v) { return PlainNumber(v); }
void showError(const QString& text) { ui::MsgBox(text, ui::OkOnly | ui::Critical, "Error"); }

// A QPointer turns null by itself when its window is destroyed, so current() cannot hand out a
// dangling pointer.
QPointer<frmCustAcc> g_customer;
QPointer<frmSuppAcc> g_supplier;

}  // namespace

// The kind is held by reference and must outlive the window; the two in use are constants of
// Vouchers.cpp. The order of the calls matters: build makes the widgets, ClearAll stages blank
// rows and binds the grid to them, NewVoucher fills the number and date.
VoucherWindow::VoucherWindow(const VoucherKind& kind, QWidget* parent) : QWidget(parent), k_(kind) {
  setObjectName(k_.objectName);
  setWindowTitle(k_.caption);
  build();
  ClearAll();
  NewVoucher();
}

// Asked anew on each call and not kept in a member, so staged rows are sought under whoever is the
// owner at that moment.
Owner VoucherWindow::owner() const { return gridwork::CurrentOwner(); }
QDate VoucherWindow::voucherDate() const { return DT->date(); }

// ---- layout -----------------------------------------------------------------

void VoucherWindow::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  band_ = new TitleBand(k_.caption, this);
  band_->date()->hide();
  band_->time()->hide();
  outer->addWidget(band_);

  auto* body = new QVBoxLayout;
  body->setContentsMargins(12, 8, 12, 8);
  outer->addLayout(body, 1);

  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel("Date:", this));
  DT = named::widget<QDateEdit>(this, "DT");
  DT->setDisplayFormat("dd-MMM-yyyy");
  DT->setCalendarPopup(true);
  DT->setMinimumWidth(140);
  head->addWidget(DT);
  head->addSpacing(16);
  // Text2, Combo1 and Check2 exist for the customer kind alone and stay null for suppliers, while
  // Label7 is the reverse. Code that uses them must test k_.customer or the pointer first.
  if (k_.customer) {
    head->addWidget(new QLabel("Search", this));
    Text2 = named::lineEdit(this, "Text2");
    Text2->setMaximumWidth(160);
    head->addWidget(Text2);
    head->addWidget(new QLabel("Salesman", this));
    Combo1 = named::widget<QComboBox>(this, "Combo1");
    Combo1->setEditable(false);
    Combo1->setMinimumWidth(240);
    head->addWidget(Combo1);
    connect(Text2, &QLineEdit::textChanged, this, [this](const QString& t) { fillSalesmen(t); });
    Text2->installEventFilter(this);
  }
  head->addStretch(1);
  head->addWidget(new QLabel("Entry No.:", this));
  Text1 = named::lineEdit(this, "Text1");
  // Locked until EditClicked opens it; eventFilter locks it again as soon as it loses the focus.
  Text1->setReadOnly(true);
  Text1->setAlignment(Qt::AlignCenter);
  Text1->setMaximumWidth(110);
  AttachKeyFilter(Text1, KeyFilterKind::Digit);
  Text1->installEventFilter(this);
  head->addWidget(Text1);
  Command6 = named::button(this, "Command6", k_.customer ? "<< Previous" : "<<Prev");
  Command7 = named::button(this, "Command7", "Next >>");
  head->addWidget(Command6);
  head->addWidget(Command7);
  body->addLayout(head);

  auto* gridFrame = named::widget<QFrame>(this, "Frame1");
  gridFrame->setFrameShape(QFrame::StyledPanel);
  auto* gv = new QVBoxLayout(gridFrame);
  DG1 = named::widget<DataGrid>(gridFrame, "DG1");
  gv->addWidget(DG1, 1);
  if (!k_.customer) {
    Label7 = named::label(gridFrame, "Label7", "0", 11, true);
    Label7->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gv->addWidget(Label7);
  }
  body->addWidget(gridFrame, 1);

  auto* totals = new QHBoxLayout;
  if (!k_.customer) totals->addWidget(new QLabel("Active Currency:     Rupee", this));
  totals->addStretch(1);
  totals->addWidget(new QLabel(k_.customer ? "Cash Paid" : "Paid", this));
  Label1 = named::label(this, "Label1", "0", 11, true);
  Label1->setMinimumWidth(110);
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  totals->addWidget(Label1);
  totals->addWidget(new QLabel("Received", this));
  Label2 = named::label(this, "Label2", "0", 11, true);
  Label2->setMinimumWidth(110);
  Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  totals->addWidget(Label2);
  body->addLayout(totals);

  if (k_.customer) {
    Check2 = named::checkBox(this, "Check2", "Send SMS to Customers on cash Receiving");
    body->addWidget(Check2);
    // The clicked signal comes from the user and not from setChecked, so ClearAll can show the
    // stored setting without writing it back.
    connect(Check2, &QCheckBox::clicked, this, [](bool on) {
      try {
        InfoSet(InfoCell::SendSmsToCustomers, on ? "1" : "0");
      } catch (const db::Error& e) {
        showError(e.message());
      }
    });
  }

  Frame2 = named::widget<QFrame>(this, "Frame2");
  Frame2->setFrameShape(QFrame::StyledPanel);
  auto* sv = new QVBoxLayout(Frame2);
  auto* st = new QHBoxLayout;
  st->addWidget(named::label(Frame2, "Label8", "Search", 0, true));
  st->addWidget(new QLabel("Name:", Frame2));
  Text4 = named::lineEdit(Frame2, "Text4");
  st->addWidget(Text4, 1);
  sv->addLayout(st);
  DGp2 = named::widget<DataGrid>(Frame2, "DGp2");
  DGp2->setMinimumHeight(160);
  sv->addWidget(DGp2);
  Frame2->hide();
  body->addWidget(Frame2);
  connect(Text4, &QLineEdit::textChanged, this, &VoucherWindow::runSearch);
  Text4->installEventFilter(this);
  // The list's keys and those of Text4, which come through eventFilter, end in the same searchKey;
  // the first argument tells it which widget had the focus.
  DGp2->keyHook = [this](QKeyEvent* e) { return searchKey(DGp2, e); };

  auto* buttons = new QHBoxLayout;
  Command2 = named::button(this, "Command2", "&Save");
  Command5 = named::button(this, "Command5", "&Report");
  Command3 = named::button(this, "Command3", "&Edit");
  Command4 = named::button(this, "Command4", "&Clear");
  Command1 = named::button(this, "Command1", "E&xit");
  buttons->addStretch(1);
  for (QPushButton* b : {Command2, Command5, Command3, Command4, Command1}) buttons->addWidget(b);
  body->addLayout(buttons);

  connect(Command2, &QPushButton::clicked, this, &VoucherWindow::Save);
  connect(Command5, &QPushButton::clicked, this, &VoucherWindow::Report);
  connect(Command3, &QPushButton::clicked, this, &VoucherWindow::EditClicked);
  connect(Command4, &QPushButton::clicked, this, &VoucherWindow::ClearClicked);
  connect(Command1, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
  connect(Command6, &QPushButton::clicked, this, &VoucherWindow::Previous);
  connect(Command7, &QPushButton::clicked, this, &VoucherWindow::Next);

  DG1->keyHook = [this](QKeyEvent* e) { return gridKey(e); };
  // Details takes free text, the code and the two amounts take what DigitKey accepts, and the
  // remaining columns answer a null QChar to whatever is typed.
  DG1->charFilter = [this](int col, QChar ch) -> QChar {
    if (col == Details) return ch;
    if (col == Party || col == Credit || col == Debit) return DigitKey(ch.unicode()) ? ch : QChar();
    return QChar();
  };
  // An amount beyond what an entry window takes never reaches its cell: the
  // cell keeps what it held, so no later Enter takes the refused amount.
  DG1->beforeWrite = [this](int, int col, const QString& text) {
    if (col != Credit && col != Debit) return true;
    const QString refused = EntryNumberRefusal(Val(text), false);
    if (refused.isEmpty()) return true;
    ui::MsgBox(refused, ui::OkOnly | ui::Critical, kEntryNumberTitle);
    return false;
  };
  // The name appears as soon as the code cell is edited, before any Enter. completeParty writes to
  // other columns than Party, so it does not set itself off again through this test.
  connect(DG1, &DataGrid::cellEdited, this, [this](int row, int col) {
    if (col == Party) completeParty(row);
  });

  // Editing a stored entry needs the same right as saving one. The supplier report is open to
  // anyone who has the window; the customer report needs its own right.
  Command2->setEnabled(HasRight(SectOtherAccounts.SV));
  Command3->setEnabled(HasRight(SectOtherAccounts.SV));
  Command5->setEnabled(!k_.customer || HasRight(SectOtherAccounts.Rpt));
  Command6->setEnabled(false);
  Command7->setEnabled(false);

  if (!k_.customer) {
    QFont f("Arial");
    f.setBold(true);
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->setFont(f);
    for (QComboBox* c : findChildren<QComboBox*>()) c->setFont(f);
  }
}

// ---- staged lines -----------------------------------------------------------

void VoucherWindow::rebind() {
  // Run again after SQL has changed the work table behind the grid, as ClearAll, LoadNumber and
  // enterReceived do. RID, the last column of StagedSelect, is the key by which the grid knows its
  // row and is kept out of sight.
  DG1->bind(k_.workTable, "RID", StagedSelect(k_, owner()));
  DG1->setKeyHidden(true);
  // The column numbers follow the order of stagedColumns in Vouchers.cpp. Those after Bal (UID,
  // CompN, Loc, RID) have no caption and get width 0, yet their cells can still be read and
  // written, as is done with Loc.
  for (int c = 0; c < ColCount && c < DG1->cols(); ++c) {
    if (c <= Bal) DG1->setHeading(c, k_.captions[c]);
    DG1->setColWidth(c, c <= Bal ? k_.widths[c] : 0);
  }
  // A new voucher can be typed into even without the right to save. A loaded entry can be changed
  // only while Save is enabled, so LoadNumber must set both IsEditing and Command2 before it
  // binds.
  DG1->setEditableColumns(Command2->isEnabled() || !IsEditing ? QList<int>{Party, Details, Credit, Debit}
                                                              : QList<int>{});
}

// Resets the staged rows first and binds after, so that the grid shows the blank rows. IsEditing,
// EntryNo, Rndt and the date are left as they were; NewVoucher or LoadNumber has to set them next.
void VoucherWindow::ClearAll() {
  try {
    ResetStaged(k_, owner());
  } catch (const db::Error& e) {
    showError(e.message());
  }
  GridRowCount = kStagedRows;
  rebind();
  DG1->setCell(0, Party);
  Label1->setText("0");
  Label2->setText("0");
  if (Label7) Label7->setText("0");
  CloseSearch();
  if (k_.customer) {
    // Without the block, clearing the box would run fillSalesmen and query the salesmen twice.
    Text2->blockSignals(true);
    Text2->clear();
    Text2->blockSignals(false);
    try {
      FillCombo(db::Query("SELECT SMID, Name FROM Salesman ORDER BY SMID"), Combo1, true, false);
    } catch (const db::Error&) {
      // An empty list does not stop the work: Save puts salesman 0, "General", into an empty box.
      Combo1->clear();
    }
    // The box can be changed only when SMS is switched on and a key is stored, but its tick shows
    // the stored setting either way.
    Check2->setEnabled(App().SmsMode != 0 && !blank(App().SmsKey));
    Check2->setChecked(InfoGet(InfoCell::SendSmsToCustomers).trimmed() == "1");
  }
}

// Rndt stays the same until the next new voucher or load, which lets a repeated Save of one
// voucher be recognised. EntryNo is a forecast for display: the number that counts is drawn during
// the save, and another user may have taken this one by then.
void VoucherWindow::NewVoucher() {
  IsEditing = false;
  try {
    Rndt = GenRNDT(20, k_.ledgerTable, k_.secondKeyTable);
    EntryNo = ExpectedEntry(k_);
  } catch (const db::Error& e) {
    showError(e.message());
  }
  DT->setDate(Clock::today());
  Text1->setText(QString::number(EntryNo));
}

// The second rebind is needed because ClearAll binds while the old state still holds. After an
// edited voucher was saved, IsEditing is true and Save disabled, so that first bind leaves no
// column editable; once NewVoucher and the line after it have reset both, the columns open again.
void VoucherWindow::ClearClicked() {
  ClearAll();
  NewVoucher();
  Command2->setEnabled(HasRight(SectOtherAccounts.SV));
  rebind();
  // The customer window starts at the salesman search and leaves Previous and Next as they were;
  // the supplier window goes straight to the grid and closes them.
  if (k_.customer) {
    Text2->setFocus();
  } else {
    Command6->setEnabled(false);
    Command7->setEnabled(false);
    moveTo(0, Party);
  }
}

void VoucherWindow::showTotals(const Totals& t) {
  Label1->setText(amount(t.paid));
  Label2->setText(amount(t.received));
}

QString VoucherWindow::cell(int row, int col) const { return DG1->text(row, col); }
void VoucherWindow::setCell(int row, int col, const QString& text) { DG1->setText(row, col, text); }

// Holds the row within the grid, so callers may pass one past the end: in a grid of 15 rows, row
// 15 becomes 14, and in an empty grid the result is 0.
void VoucherWindow::moveTo(int row, int col) {
  DG1->setCell(std::clamp(row, 0, std::max(DG1->rows() - 1, 0)), col);
  DG1->setFocus();
}

// ---- number box -------------------------------------------------------------

void VoucherWindow::EditClicked() {
  // The lock is lifted for as long as the focus stays in the box. Previous and Next stay enabled
  // after that, since they read the box and need no typing.
  Text1->setReadOnly(false);
  Text1->setFocus();
  Text1->selectAll();
  Command6->setEnabled(true);
  Command7->setEnabled(true);
}

// Looks for the entry before anything is cleared, so a mistyped number costs the user no staged
// work. The window's own state changes only after LoadEntry has succeeded.
void VoucherWindow::LoadNumber() {
  // "1e5" or twenty nines is no voucher, never voucher 1 or 0
  const std::optional<qint64> typed = BoxCode(Text1->text());
  const qint64 no = typed.value_or(0);
  try {
    if (!typed || !EntryExists(k_, no)) {
      ui::MsgBox("Record does not exist", ui::OkOnly | ui::Critical, "Record?");
      return;
    }
    ClearAll();
    const std::optional<LoadedEntry> e = LoadEntry(k_, owner(), no);
    // The entry may have been removed between the check above and this read; by now the former
    // staged lines are cleared.
    if (!e) {
      ui::MsgBox("Record does not exist", ui::OkOnly | ui::Critical, "Record?");
      return;
    }
    // From here on Save replaces entry no, and the key and salesman taken over below are those
    // stored with it.
    IsEditing = true;
    EntryNo = no;
    Text1->setText(QString::number(no));
    // An entry whose first row has a RefNo other than 0 was not posted as a voucher: it can be
    // looked at but not saved. This must stand before rebind, which reads the button to decide on
    // the editable columns.
    Command2->setEnabled(e->isVoucher && HasRight(SectOtherAccounts.SV));
    if (k_.customer) showSalesman(e->smid, e->smName);
    Rndt = e->rndt;
    if (e->date.isValid()) DT->setDate(e->date);
    // LoadEntry adds one blank row when the lines fill the grid, so an entry of exactly
    // kStagedRows lines gives kStagedRows + 1, and a shorter one kStagedRows.
    GridRowCount = e->rows >= kStagedRows ? e->rows + 1 : kStagedRows;
    rebind();
    showTotals(e->totals);
    moveTo(0, Party);
  } catch (const db::Error& e) {
    showError(e.message());
  }
}

// Does not look ahead: from 12 it writes 11 into the box, and if no such entry is stored
// LoadNumber says so. An unreadable number counts as 0 and, like 1, ends the call.
void VoucherWindow::Previous() {
  const qint64 n = BoxCode(Text1->text()).value_or(0);
  if (n <= 1) return;
  Text1->setText(QString::number(n - 1));
  LoadNumber();
}

// Looks before it steps, so at the last entry, or before a gap in the numbers, nothing happens and
// no message appears. An unreadable number counts as 0, which leads to entry 1.
void VoucherWindow::Next() {
  const qint64 n = BoxCode(Text1->text()).value_or(0);
  try {
    if (!EntryExists(k_, n + 1)) return;
  } catch (const db::Error& e) {
    showError(e.message());
    return;
  }
  Text1->setText(QString::number(n + 1));
  LoadNumber();
}

// ---- salesman ---------------------------------------------------------------

void VoucherWindow::fillSalesmen(const QString& beginning) {
  try {
    FillCombo(db::Query("SELECT SMID, Name FROM Salesman WHERE Name LIKE ? ESCAPE '!' ORDER BY Name",
                        {LikeBeginning(beginning)}),
              Combo1, true, false);
    // A beginning that fits no name brings back the full list, so the user is not left without a
    // choice.
    if (Combo1->count() == 0) FillCombo(db::Query("SELECT SMID, Name FROM Salesman ORDER BY Name"), Combo1, true, false);
  } catch (const db::Error& e) {
    showError(e.message());
  }
}

// Matches by the id at the front of the item and not by name, so a salesman renamed since the
// entry was stored is still found. One who is not in the list is appended, which keeps the entry's
// own salesman through a new save.
void VoucherWindow::showSalesman(qint64 smid, const QString& name) {
  const QString id = QString::number(smid);
  for (int i = 0; i < Combo1->count(); ++i)
    if (ItemId(Combo1->itemText(i)) == id) {
      Combo1->setCurrentIndex(i);
      return;
    }
  Combo1->addItem(id + "     " + name.trimmed());
  Combo1->setCurrentIndex(Combo1->count() - 1);
}

qint64 VoucherWindow::salesmanId() const { return ItemId(Combo1->currentText()).toLongLong(); }

// Cuts as many characters as the id has and trims the gap: from "12     North" the id "12" takes
// two characters off and "North" is left.
QString VoucherWindow::salesmanName() const {
  const QString t = Combo1->currentText().trimmed();
  return t.mid(ItemId(t).size()).trimmed();
}

// ---- grid -------------------------------------------------------------------

std::optional<qint64> VoucherWindow::partyIn(int row) const { return BoxCode(cell(row, Party)); }

// A blank code leaves the row as it is. An unknown one empties the name, which also keeps the row
// out of the customer report, as that takes only staged rows with a name.
void VoucherWindow::completeParty(int row) {
  if (blank(cell(row, Party))) return;
  const std::optional<qint64> id = partyIn(row);
  try {
    const std::optional<PartyFacts> p = id ? FindParty(k_, *id) : std::nullopt;
    if (!p) {
      setCell(row, Name, QString());
      return;
    }
    if (k_.customer) {
      setCell(row, Name, p->name + " (" + p->address + ")");
      setCell(row, PrevB, amount(invoiceprint::QcBalOf(*id)));
    } else {
      setCell(row, Name, p->name);
      setCell(row, PrevB, amount(SuppBalance(*id)));
      // The supplier's standing text is set here; a customer's is written by enterParty, as it
      // contains the salesman's name.
      setCell(row, Details, "Cash Paid");
    }
    setCell(row, Dat, voucherDate().toString(Qt::ISODate));
  } catch (const db::Error& e) {
    showError(e.message());
  }
}

// Stays on the cell without a word when the code is unreadable or unknown; the empty name beside
// it is the sign. The check for doubles must pass before anything is written to the row.
void VoucherWindow::enterParty(int row) {
  const std::optional<qint64> id = partyIn(row);
  if (!id) return;
  try {
    if (!FindParty(k_, *id)) return;
    // The row's own serial is passed so that a second Enter on the same line does not count as its
    // own double.
    if (IsDoubleCode(k_, owner(), *id, cell(row, SNO).toLongLong())) {
      setCell(row, Name, QString());
      ui::MsgBox("The Code is already entered.", ui::OkOnly | ui::Critical, "Double");
      return;
    }
    if (k_.customer) setCell(row, Details, "Cash Rcvd by : " + salesmanName());
    // A new line takes the kind's own LOC; a reloaded one keeps its stored one.
    if (blank(cell(row, Bal))) setCell(row, Loc, QString::number(k_.loc));
  } catch (const db::Error& e) {
    showError(e.message());
    return;
  }
  completeParty(row);
  moveTo(row, Details);
}

void VoucherWindow::refreshSupplierBalance(int row) {
  const std::optional<qint64> id = partyIn(row);
  // Customer lines are left out: they keep the balance they got when the code was completed or
  // picked.
  if (k_.customer || !id) return;
  try {
    setCell(row, PrevB, amount(SuppBalance(*id)));
    if (blank(cell(row, Bal))) setCell(row, Loc, QString::number(k_.loc));
  } catch (const db::Error& e) {
    showError(e.message());
  }
}

// Closes a line: it checks that an amount was entered, makes room for another line, confirms the
// staged rows and moves on.
void VoucherWindow::enterReceived(int row) {
  // A 0 typed as credit is accepted as an answer; an empty credit is not, unless a debit stands
  // beside it.
  if (Val(cell(row, Debit)) == 0 && blank(cell(row, Credit))) {
    ui::MsgBox("Enter Amount   please", ui::OkOnly | ui::Critical, "Amount");
    moveTo(row, Credit);
    return;
  }
  const bool hasParty = !blank(cell(row, Party));
  int next = row;
  try {
    // A party in the last row calls for one more blank row with the next serial: after SNO 15
    // comes 16. Without it there would be no row to move to.
    if (hasParty && row >= DG1->rows() - 1) {
      AppendStaged(k_, owner(), cell(row, SNO).toLongLong() + 1);
      ++GridRowCount;
    }
    if (hasParty) next = row + 1;
    // Confirming works on the table, so the grid must be bound again to show the new balances and
    // the appended row.
    const Totals t = ConfirmStaged(k_, owner(), voucherDate());
    rebind();
    if (k_.customer)
      showTotals(t);
    else
      Label7->setText(amount(t.paid));
  } catch (const db::Error& e) {
    showError(e.message());
  }
  // Reached after a failure too. If the grid was not bound again it still has its old row count,
  // and moveTo clamps the target to that.
  moveTo(next, Party);
}

// Each step leads to the next cell: Party to Details, then Credit, then Debit, and from there to
// the Party cell of the following row. Supplier balances are fetched again on the way, so postings
// made meanwhile by others are taken in.
void VoucherWindow::EnterInGrid() {
  const int r = DG1->row(), c = DG1->col();
  if (r < 0 || DG1->rows() == 0) return;
  switch (c) {
    case Party:
      enterParty(r);
      return;
    case Details:
      refreshSupplierBalance(r);
      moveTo(r, Credit);
      return;
    case Credit:
      refreshSupplierBalance(r);
      moveTo(r, Debit);
      return;
    case Debit:
      refreshSupplierBalance(r);
      enterReceived(r);
      return;
    default:
      return;  // the columns the user does not type into take no key
  }
}

// Answers true when the key has been dealt with here and false to leave it to the grid.
bool VoucherWindow::gridKey(QKeyEvent* e) {
  const int r = DG1->row(), c = DG1->col();
  if (DG1->rows() == 0 || r < 0) return false;
  if (isEnter(e)) {
    // After a save the staged rows are gone: the grid only shows them.
    if (!DG1->isEditableColumn(Party)) return true;
    EnterInGrid();
    return true;
  }
  switch (e->key()) {
    case Qt::Key_F1:
      // F1 is swallowed in the other columns as well, but the panel opens only where a party may
      // be entered.
      if (c == Party && DG1->isEditableColumn(Party)) ShowSearch();
      return true;
    case Qt::Key_Down:
      // Down is swallowed on a blank cell, so the user cannot walk past a cell that is not filled.
      return blank(cell(r, c));
    default:
      return false;
  }
}

// ---- search panel -----------------------------------------------------------

void VoucherWindow::ShowSearch() {
  // The row is remembered because the focus now leaves the grid; both a pick and Escape come back
  // to it. The frame must be shown before runSearch, which does nothing while it is hidden.
  searchRow_ = std::max(DG1->row(), 0);
  Frame2->show();
  Text4->setFocus();
  runSearch(Text4->text());
}

void VoucherWindow::runSearch(const QString& text) {
  if (!Frame2->isVisible()) return;
  try {
    DGp2->bind(QString(), QString(), SearchQuery(k_, text));
    if (DGp2->rows() > 0) DGp2->setCell(0, 0);
  } catch (const db::Error& e) {
    showError(e.message());
  }
}

// The signal is blocked while the box is emptied, since clearing it would otherwise run one more
// search just before the list is unbound.
void VoucherWindow::CloseSearch() {
  Text4->blockSignals(true);
  Text4->clear();
  Text4->blockSignals(false);
  Frame2->hide();
  DGp2->unbind();
}

// Escape gives up from either widget, Enter or Down in the name box goes to the list, and Enter in
// the list takes the row. Other keys answer false and keep their usual effect.
bool VoucherWindow::searchKey(QWidget* from, QKeyEvent* e) {
  const int key = e->key();
  if (key == Qt::Key_Escape) {
    CloseSearch();
    moveTo(searchRow_, Party);
    return true;
  }
  if (from == Text4 && (isEnter(e) || key == Qt::Key_Down)) {
    DGp2->setFocus();
    if (DGp2->rows() > 0 && DGp2->row() < 0) DGp2->setCell(0, 0);
    return true;
  }
  if (from == DGp2 && isEnter(e)) {
    takeFromSearch();
    return true;
  }
  return false;
}

// Reads the list by position, so both forms of SearchQuery must keep code, name, address and
// balance in this order. On a double the panel stays open for another choice.
void VoucherWindow::takeFromSearch() {
  const int pick = DGp2->row();
  if (pick < 0 || pick >= DGp2->rows()) return;
  const qint64 id = DGp2->text(pick, 0).toLongLong();
  const QString name = DGp2->text(pick, 1);
  const double listed = DGp2->text(pick, 3).toDouble();
  const int row = searchRow_;
  try {
    if (IsDoubleCode(k_, owner(), id, cell(row, SNO).toLongLong())) {
      ui::MsgBox("The Code is already entered.", ui::OkOnly | ui::Critical, "Double");
      return;
    }
    // The supplier list shows a stored, rounded balance, so the exact one is fetched; the customer
    // list has already summed it in its query.
    const double prev = k_.customer ? listed : SuppBalance(id);
    setCell(row, Party, QString::number(id));
    setCell(row, Name, name);
    setCell(row, PrevB, amount(prev));
    setCell(row, Dat, voucherDate().toString(Qt::ISODate));
    // StagedLines skips rows without a Bal, so this placeholder makes the pick a line of the
    // voucher; ConfirmStaged later puts the real figure in. It also makes the line look old to
    // enterParty, which is why Loc is set here.
    setCell(row, Bal, "0");
    setCell(row, Details, prev == 0 ? "Opening Bal Adjustment" : "Cash Transaction");
    if (blank(cell(row, Loc))) setCell(row, Loc, QString::number(k_.loc));
    if (k_.customer)
      db::exec(db::Query("UPDATE Customer SET Balance = ? WHERE CID = ?", {RoundHalfAway(listed), id}));
  } catch (const db::Error& e) {
    showError(e.message());
    return;
  }
  CloseSearch();
  moveTo(row, Details);
}

// ---- save, report -----------------------------------------------------------

void VoucherWindow::Save() {
  // Text still in the cell editor is not yet in the staged row, and StagedLines reads the table
  // and not the grid.
  if (DG1->isTyping()) DG1->commitEditing();
  if (k_.customer && blank(Combo1->currentText())) showSalesman(0, "General");
  // The second button, No, is the default, so a stray Enter does not save.
  if (ui::MsgBox("Do you want to save these records?", ui::YesNo | ui::Question | ui::DefaultButton2, "Accounts") !=
      ui::Yes)
    return;
  Saved saved;
  try {
    Voucher v;
    // With editing left unset, PostVoucher adds a new entry under a number it draws itself.
    if (IsEditing) v.editing = EntryNo;
    v.date = voucherDate();
    v.rndt = Rndt;
    v.smid = k_.customer ? salesmanId() : 0;
    v.uid = owner().uid;
    v.compN = owner().compN;
    v.lines = StagedLines(k_, owner());
    // a long ledger, or a busy server, may keep the save a while
    ui::BusyPointer busy;
    // After a refusal or a database error nothing in the window has changed, so the user can
    // correct the lines and press Save again under the same key.
    saved = PostVoucher(k_, v);
  } catch (const documents::Refused& r) {
    ui::MsgBox(r.refusal.text, ui::OkOnly | ui::Critical, r.refusal.title);
    return;
  } catch (const db::Error& e) {
    showError(e.message());
    return;
  }
  // The number actually given may differ from the forecast shown until now.
  EntryNo = saved.entry;
  Text1->setText(QString::number(saved.entry));
  // Messages go out after the voucher is stored, and carry the balance the save worked out and not
  // the staged one.
  if (k_.customer && App().SmsMode != 0 && Check2->isChecked() && !blank(App().SmsKey))
    for (const SavedLine& l : saved.lines) SendReceiptSms(l.party, l.prevB, l.received, l.balance);
  // Told means the user has already been informed of this save, so a second message is held back.
  if (!saved.told) ui::MsgBox("Record Saved", ui::OkOnly | ui::Information, "Save");
  // Keeps the same lines from being posted twice; Clear or loading a voucher enables the button
  // again.
  Command2->setEnabled(false);
  // The grid goes on showing the saved lines; their staged rows are gone.
  DG1->setEditableColumns({});
}

void VoucherWindow::Report() {
  // The supplier report is the statement of the party in the current row and needs no saved
  // voucher.
  if (!k_.customer) {
    const int r = DG1->row();
    const std::optional<qint64> id = r >= 0 && r < DG1->rows() ? partyIn(r) : std::nullopt;
    if (!id) {
      ui::MsgBox("Select a valid ID please", ui::OkOnly | ui::Critical, "Invalid");
      return;
    }
    try {
      const std::optional<PartyFacts> p = FindParty(k_, *id);
      SupplierStatement(*id, p ? p->name : QString());
    } catch (const std::exception& e) {
      showError(QString::fromUtf8(e.what()));
    }
    return;
  }
  if (Val(Label1->text()) == 0 && Val(Label2->text()) == 0) {
    ui::MsgBox("Save some transactions please", ui::OkOnly | ui::Critical, "Invalid");
    return;
  }
  try {
    report::Layout r = rptCashAcc();
    r.setCaption("Label1", "Salesman: " + Combo1->currentText() + ",   Entry # " + Text1->text());
    const Owner o = owner();
    // Before a save the report shows the staged lines. Afterwards those are gone, and the stored
    // entry with the number in Text1 is read instead. Both queries give six columns in the same
    // order, so one layout serves both.
    const db::Query staged(
        "SELECT CID, Name, Credit AS Paid, Debit AS Rec, Bal, Details FROM TempAcc WHERE UID = ? AND CompN = ? "
        "AND Name IS NOT NULL AND Name <> '' ORDER BY SNO",
        {o.uid, o.compN});
    const bool fromStaged = HasRecords(staged);
    ShowReport(std::move(r),
               fromStaged ? staged
                          : db::Query("SELECT CustAcc.CID, Customer.Name, CustAcc.Credit AS Paid, CustAcc.Debit AS Rec, "
                                      "CustAcc.Balance, CustAcc.Details FROM CustAcc INNER JOIN Customer ON "
                                      "Customer.CID = CustAcc.CID WHERE CustAcc.Entry = ? ORDER BY CustAcc.EntSNO",
                                      {CodeOf(Text1->text())}),
               true, false);
  } catch (const std::exception& e) {
    showError(QString::fromUtf8(e.what()));
  }
}

// ---- keys of the boxes ------------------------------------------------------

bool VoucherWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* e = static_cast<QKeyEvent*>(event);
    if (watched == Text1 && isEnter(e)) {
      // Enter in the locked box is swallowed without loading anything.
      if (!Text1->isReadOnly()) LoadNumber();
      return true;
    }
    if (watched == Text2 && isEnter(e)) {
      moveTo(0, Party);
      return true;
    }
    if (watched == Text4) return searchKey(Text4, e);
  } else if (event->type() == QEvent::FocusOut && watched == Text1) {
    Text1->setReadOnly(true);
  } else if (event->type() == QEvent::FocusIn && watched == Text1) {
    // Deferred to the next turn of the event loop, because the mouse press that brings the focus
    // would otherwise undo the selection.
    QTimer::singleShot(0, Text1, &QLineEdit::selectAll);
  }
  return QWidget::eventFilter(watched, event);
}

// ---- the two kinds ----------------------------------------------------------

frmCustAcc::frmCustAcc(QWidget* parent) : VoucherWindow(CustomerVouchers(), parent) { g_customer = this; }
// Gives the customer window built last, or null once it is destroyed or when its object name is
// empty.
frmCustAcc* frmCustAcc::current() {
  return g_customer && !g_customer->objectName().isEmpty() ? g_customer.data() : nullptr;
}

frmSuppAcc::frmSuppAcc(QWidget* parent) : VoucherWindow(SupplierVouchers(), parent) { g_supplier = this; }
// g_supplier is set after the base constructor has finished, so a window still being built is not
// returned here.
frmSuppAcc* frmSuppAcc::current() {
  return g_supplier && !g_supplier->objectName().isEmpty() ? g_supplier.data() : nullptr;
}
