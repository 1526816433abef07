/*
 * Runs the window that lends an employee an advance and shows his advance ledger. FindEmployee
 * searches by the id box and hands one employee to take, directly or through the search grid; take
 * fills the boxes, locks the id and loads the ledger. From then on eid_, balance_ and key_
 * describe the employee in hand, and Save, Report and showTotal do nothing useful while eid_ is 0.
 * Save passes the amount to staff::AddAdvance and then disables its own button, so ClearAll has to
 * run before another advance can be entered.
 */
#include "accounts/frmAdv.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounts/Staff.h"
#include "accounts/StaffReports.h"
#include "core/ActsInDoubt.h"
#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/KeyFilters.h"
#include "core/TextValues.h"
#include "core/ReportDisplay.h"
#include "core/Rights.h"
#include "platform/clock.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "shell/TitleBand.h"

namespace {

// A QPointer turns null by itself when the window is destroyed, so current() never returns a
// dangling pointer. With several windows it holds the one constructed last.
QPointer<frmAdv> g_window;

void showError(const QString& text) { ui::MsgBox(text, ui::OkOnly | ui::Critical, "Error"); }
bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

}  // namespace

frmAdv* frmAdv::current() { return g_window; }

// build must come first, since ClearAll and the rights check use the widgets it creates. The
// report right is read here once, the save right at each ClearAll.
frmAdv::frmAdv(QWidget* parent) : QWidget(parent) {
  g_window = this;
  setObjectName("frmAdv");
  setWindowTitle("Advance Payments");
  build();
  ClearAll();
  Command3->setEnabled(HasRight(SectOtherAccounts.Rpt));
}

void frmAdv::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  band_ = new TitleBand("Advance Payments", this);
  outer->addWidget(band_);

  auto* body = new QVBoxLayout;
  body->setContentsMargins(12, 8, 12, 8);
  outer->addLayout(body, 1);

  // The boxes keep their height; the ledger below takes the rest.
  auto* formBox = new QWidget(this);
  formBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* form = new QGridLayout(formBox);
  form->setContentsMargins(0, 0, 0, 0);
  form->addWidget(new QLabel("Emp ID:", this), 0, 0);
  auto* id = new QHBoxLayout;
  Text1 = named::lineEdit(this, "Text1");
  Text1->setMaximumWidth(140);
  id->addWidget(Text1);
  Image3 = named::widget<QToolButton>(this, "Image3");
  Image3->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  Image3->setToolTip("Search");
  // Without focus of its own, a click on the magnifier leaves the cursor in the box being typed
  // in.
  Image3->setFocusPolicy(Qt::NoFocus);
  id->addWidget(Image3);
  id->addStretch(1);
  form->addLayout(id, 0, 1);
  form->addWidget(new QLabel("Name:", this), 1, 0);
  Text2 = named::lineEdit(this, "Text2");
  form->addWidget(Text2, 1, 1);
  form->addWidget(new QLabel("Advance Balance:", this), 2, 0);
  Text3 = named::lineEdit(this, "Text3");
  form->addWidget(Text3, 2, 1);
  form->addWidget(new QLabel("New Advance:", this), 3, 0);
  Text4 = named::lineEdit(this, "Text4");
  form->addWidget(Text4, 3, 1);
  form->addWidget(new QLabel("Total Advance:", this), 4, 0);
  Text5 = named::lineEdit(this, "Text5");
  form->addWidget(Text5, 4, 1);
  for (QLineEdit* t : {Text2, Text3, Text5}) t->setReadOnly(true);
  for (QLineEdit* t : {Text3, Text4, Text5}) {
    t->setMaximumWidth(180);
    t->setAlignment(Qt::AlignRight);
  }
  Text2->setMaximumWidth(360);
  form->setColumnStretch(2, 1);
  body->addWidget(formBox);

  Frame2 = named::widget<QFrame>(this, "Frame2");
  Frame2->setFrameShape(QFrame::StyledPanel);
  auto* fv = new QVBoxLayout(Frame2);
  fv->addWidget(named::label(Frame2, "Label9", "Search", 0, true));
  DG = named::widget<DataGrid>(Frame2, "DG");
  DG->setMinimumHeight(150);
  fv->addWidget(DG);
  Frame2->hide();
  body->addWidget(Frame2);

  MSG = named::widget<FlexGrid>(this, "MSG");
  body->addWidget(MSG, 1);

  auto* bar = new QHBoxLayout;
  Command2 = named::button(this, "Command2", "Save");
  Command1 = named::button(this, "Command1", "Clear");
  Command3 = named::button(this, "Command3", "Report");
  Command4 = named::button(this, "Command4", "Close");
  bar->addStretch(1);
  for (QPushButton* b : {Command2, Command1, Command3, Command4}) bar->addWidget(b);
  body->addLayout(bar);

  AttachNumberBox(Text4, NumberBox::WholeAmount);
  for (QWidget* w : std::initializer_list<QWidget*>{Text1, Text2, Text3, Text4}) w->installEventFilter(this);
  // Enter takes the employee of the current row, or of row 0 when no row is current; Escape drops
  // the search and goes back to the id box.
  DG->keyHook = [this](QKeyEvent* k) {
    if (isEnter(k)) {
      const int row = DG->row() < 0 ? 0 : DG->row();
      const qint64 eid = DG->text(row, 0).toLongLong();
      // The id is read before this call because closeSearch unbinds the grid. An empty or
      // non-numeric cell reads as 0 and takes nobody.
      closeSearch();
      if (eid > 0) take(eid);
      return true;
    }
    if (k->key() == Qt::Key_Escape) {
      closeSearch();
      Text1->setFocus();
      return true;
    }
    return false;
  };

  connect(Image3, &QToolButton::clicked, this, &frmAdv::FindEmployee);
  connect(Text4, &QLineEdit::textChanged, this, &frmAdv::showTotal);
  connect(Command2, &QPushButton::clicked, this, [this] { Save(); });
  connect(Command1, &QPushButton::clicked, this, [this] {
    ClearAll();
    Text1->setFocus();
  });
  connect(Command3, &QPushButton::clicked, this, &frmAdv::Report);
  connect(Command4, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
}

// Enter searches from the id box and acts as Tab in the other filtered boxes. The key is swallowed
// in both cases.
bool frmAdv::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
    if (watched == Text1) {
      FindEmployee();
      return true;
    }
    // Setting the text fires textChanged, so showTotal refreshes Text5 before the focus moves on.
    if (watched == Text4 && Text4->text().isEmpty()) Text4->setText("0");
    ShellSendKeys("{TAB}");
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Reads at most two ids, which is enough to tell none, one and several apart. For several, the
// query is run again to fill the grid with the full list.
void frmAdv::FindEmployee() {
  if (Text1->isReadOnly()) return;  // an employee is taken until Clear
  std::vector<qint64> found;
  try {
    QSqlQuery r = db::exec(staff::FindEmployeesQuery(Text1->text()));
    while (r.next() && found.size() < 2) found.push_back(r.value(0).toLongLong());
  } catch (const db::Error& e) {
    showError(e.message());
    return;
  }
  if (found.empty()) return;
  if (found.size() == 1) {
    take(found.front());
    return;
  }
  DG->bind(QString(), "EID", staff::FindEmployeesQuery(Text1->text()));
  Frame2->show();
  DG->setFocus();
  DG->setCell(0, 0);
}

// Loads one employee into the window. An id without an Emp row changes nothing, and a Null Act
// counts as active; only a stored 0 locks the amount box.
void frmAdv::take(qint64 eid) {
  try {
    QSqlQuery r = db::exec(Query("SELECT EID, Name, Act FROM Emp WHERE EID = ?", {eid}));
    if (!r.next()) return;
    // The key belongs to one employee's advance. A different employee can be taken without
    // ClearAll, for example from a search frame left open, and must not inherit it.
    if (eid != eid_) key_.clear();
    eid_ = eid;
    balance_ = staff::AdvanceBalance(eid);
    Text1->setText(QString::number(eid));
    Text2->setText(ValText(r.value(1)));
    Text3->setText(PlainFigure(balance_));
    Text1->setReadOnly(true);
    // Only an active employee is given a new advance: his box shows none.
    Text4->setReadOnly(!r.value(2).isNull() && r.value(2).toInt() == 0);
    if (Text4->isReadOnly()) Text4->clear();
    // Called directly because Text4 may not have changed, in which case its textChanged signal has
    // not fired for the new balance.
    showTotal();
  } catch (const db::Error& e) {
    showError(e.message());
    return;
  }
  ShowAdvances();
  Text4->setFocus();
}

void frmAdv::closeSearch() {
  DG->unbind();
  Frame2->hide();
}

// Previews the balance after the advance: 5000 owed and 1500 typed show 6500. Nothing is stored
// here.
void frmAdv::showTotal() {
  if (!eid_) {
    Text5->clear();
    return;
  }
  Text5->setText(PlainFigure(balance_ + BoxFigure(Text4)));
}

void frmAdv::ShowAdvances() {
  FillGrid(staff::AdvanceRowsQuery(eid_), MSG);
  int c = 0;
  // Widths go to columns 0 to 7 in turn; column 0 gets width 0.
  for (int twips : {0, 500, 1000, 1000, 1000, 1000, 1000, 1000}) MSG->setColWidth(c++, twips);
}

// Checks in order: an employee taken, an amount above 0, a number TakeBoxNumber accepts, then the
// question. A locked amount box gets the same message as an empty one, but not the focus.
bool frmAdv::Save() {
  if (!eid_) {
    ui::MsgBox("Enter Employee ID Please", ui::OkOnly | ui::Critical, "Null Value");
    Text1->setFocus();
    return false;
  }
  if (Text4->isReadOnly() || Val(Text4->text()) <= 0) {
    ui::MsgBox("Enter Amount Please", ui::OkOnly | ui::Exclamation, "Advance");
    if (!Text4->isReadOnly()) Text4->setFocus();
    return false;
  }
  const std::optional<double> advance = TakeBoxNumber(Text4);
  if (!advance) return false;
  // The second button, No, is the default, so a stray Enter does not store an advance.
  if (ui::MsgBox("Do you want to save the record?", ui::YesNo | ui::Question | ui::DefaultButton2, "Advance") !=
      ui::Yes)
    return false;
  try {
    staff::AddAdvance(eid_, Text2->text(), *advance, Clock::today(), App().CurUID, indoubt::EntryKey(key_));
  } catch (const db::Error& e) {
    showError(e.message());
    return false;
  }
  // Reached only after AddAdvance returned. When it throws, key_ stays, so the next press of Save
  // passes the same key again.
  key_.clear();
  Command2->setEnabled(false);
  ShowAdvances();
  return true;
}

void frmAdv::ClearAll() {
  // The order matters: clearing Text4 fires showTotal while eid_ may still be set, which writes
  // Text5 again. Text5 is cleared last and so ends up empty.
  for (QLineEdit* t : {Text1, Text2, Text3, Text4, Text5}) t->clear();
  Text1->setReadOnly(false);
  Text4->setReadOnly(false);
  eid_ = 0;
  key_.clear();
  balance_ = 0;
  closeSearch();
  MSG->setRows(1);
  MSG->clearCells();
  // Undoes the disabling done by Save, but only for a user with the save right.
  Command2->setEnabled(HasRight(SectOtherAccounts.SV));
}

// Prints only when an employee is taken and the grid holds rows beyond its headings. The rows are
// queried afresh, not copied from the grid.
void frmAdv::Report() {
  if (!eid_ || MSG->rows() <= MSG->fixedRows()) return;
  try {
    report::Layout r = rptAdv();
    r.setCaption("Label15", "Employee : " + Text1->text() + " / " + Text2->text());
    ShowReport(std::move(r), staff::AdvanceRowsQuery(eid_), true, false, false);
  } catch (const db::Error& e) {
    showError(e.message());
  } catch (const report::Error& e) {
    showError(e.message());
  }
}
