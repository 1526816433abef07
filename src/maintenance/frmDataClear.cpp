/*
 * Asks for the administrator's password, then lets the user tick which kinds of records to delete
 * and passes the choice to ClearData. The password only shows or hides the Details box, and
 * ClearClick relies on that: while the box is hidden it does nothing. Check1Click and Check4Click
 * keep dependent boxes in step, so that the choices collected in ClearClick agree with each other.
 * ClearClick asks once more before it deletes.
 */
#include "maintenance/frmDataClear.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Users.h"
#include "maintenance/ClearData.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "shell/TitleBand.h"
#include "platform/ui/BusyPointer.h"

namespace {
// Becomes null by itself when the window is destroyed, and current() then returns null.
QPointer<frmDataClear> g_current;
}

frmDataClear* frmDataClear::current() { return g_current; }

frmDataClear::frmDataClear(QWidget* parent) : QWidget(parent) {
  g_current = this;
  setObjectName("frmDataClear");
  setWindowTitle("Data Setting");
  build();
}

void frmDataClear::build() {
  auto* outer = new QVBoxLayout(this);
  band_ = new TitleBand("Data Manage Section", this);
  band_->timer()->setObjectName("Timer1");
  outer->addWidget(band_);
  auto* centre = new QHBoxLayout;
  outer->addLayout(centre, 1);
  auto* main = new QWidget(this);
  main->setMaximumWidth(720);
  centre->addStretch(1);
  centre->addWidget(main, 4);
  centre->addStretch(1);
  auto* v = new QVBoxLayout(main);

  Frame1 = new QGroupBox("Login", main);
  Frame1->setObjectName("Frame1");
  auto* login = new QVBoxLayout(Frame1);
  login->addWidget(named::label(Frame1, "Label1", "Enter Admisitrator Password"), 0, Qt::AlignHCenter);
  Text1 = named::lineEdit(Frame1, "Text1");
  Text1->setEchoMode(QLineEdit::Password);
  Text1->setAlignment(Qt::AlignCenter);
  Text1->setFont(QFont("Arial", 14, QFont::Bold));
  // Enter in the password box is caught in eventFilter, as the frame has no button for it.
  Text1->installEventFilter(this);
  login->addWidget(Text1);
  v->addWidget(Frame1);

  Details = new QGroupBox("Details", main);
  Details->setObjectName("Details");
  auto* d = new QVBoxLayout(Details);
  auto* warning = named::label(Details, "Label2",
                               "All Invoices (Sale +Purchase +Return + customer and supplier accounts) will be "
                               "deleted and will not be able to restore this data.",
                               0, true);
  warning->setWordWrap(true);
  warning->setStyleSheet("color: red;");
  d->addWidget(warning);
  auto* g = new QGridLayout;
  d->addLayout(g);
  Check1 = named::checkBox(Details, "Check1", "Delete Stock Item Record");
  // Qt treats radio buttons with the same parent as one exclusive group, so choosing one of these
  // two releases the other.
  Option1 = named::radio(Details, "Option1", "Keep the quantity", true);
  Option2 = named::radio(Details, "Option2", "Make the quantity zeor");
  Check4 = named::checkBox(Details, "Check4", "Delete Area and Regions");
  Check2 = named::checkBox(Details, "Check2", "Delete Customer");
  Check3 = named::checkBox(Details, "Check3", "Delete Suppliers ");
  Check5 = named::checkBox(Details, "Check5", "Delete Salesman");
  Check6 = named::checkBox(Details, "Check6", "Delete Sale Represntatives");
  Check7 = named::checkBox(Details, "Check7", "Delete Banks and its Ledger");
  Check8 = named::checkBox(Details, "Check8", "Delete Staff Details");
  Check9 = named::checkBox(Details, "Check9", "Delete Fixed Assets");
  Check10 = named::checkBox(Details, "Check10", "Delete Expenses");
  Check11 = named::checkBox(Details, "Check11", "Delete Companies");
  // Companies can be chosen only together with the stock items; Check1Click unlocks the box.
  Check11->setEnabled(false);
  Check12 = named::checkBox(Details, "Check12", "Delete System Users");
  Check17 = named::checkBox(Details, "Check17", "Delete Sale Track");
  // Always deleted: shown ticked and greyed.
  Check13 = named::checkBox(Details, "Check13", "Delete Sale/Sale Return", true);
  Check14 = named::checkBox(Details, "Check14", "Delete Purchase/Purch. Return", true);
  Check15 = named::checkBox(Details, "Check15", "Delete Stockin /Stock out", true);
  Check16 = named::checkBox(Details, "Check16", "Delete Cash Transactions", true);
  // ClearClick doesn't read these four boxes, so they inform the user and carry no choice.
  for (QCheckBox* c : {Check13, Check14, Check15, Check16}) c->setEnabled(false);

  auto* quantity = new QHBoxLayout;
  quantity->addSpacing(24);
  quantity->addWidget(Option1);
  quantity->addWidget(Option2);
  quantity->addStretch(1);
  g->addWidget(Check1, 0, 0);
  g->addLayout(quantity, 1, 0);
  // The left column starts at row 2, below the item box and the quantity pair. Its seven boxes
  // fill rows 2 to 8, and the nine on the right fill rows 0 to 8, so both columns end level.
  int row = 2;
  for (QCheckBox* c : {Check4, Check2, Check3, Check5, Check6, Check7, Check8}) g->addWidget(c, row++, 0);
  row = 0;
  for (QCheckBox* c : {Check9, Check10, Check11, Check12, Check17, Check13, Check14, Check15, Check16})
    g->addWidget(c, row++, 1);

  Command1 = named::button(Details, "Command1", "&Clear Data");
  auto* run = new QHBoxLayout;
  run->addStretch(1);
  run->addWidget(Command1);
  d->addLayout(run);
  // Stays hidden until CheckPassword accepts the password.
  Details->hide();
  v->addWidget(Details);

  Command2 = named::button(main, "Command2", "E&xit");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command2);
  v->addLayout(buttons);
  v->addStretch(1);

  // Connected to clicked and not to toggled: clicked comes only from the user, so a tick set by
  // the program doesn't run these handlers.
  connect(Check1, &QCheckBox::clicked, this, &frmDataClear::Check1Click);
  connect(Check4, &QCheckBox::clicked, this, &frmDataClear::Check4Click);
  connect(Command1, &QPushButton::clicked, this, &frmDataClear::ClearClick);
  connect(Command2, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
}

// Handles both Enter keys of the keyboard and swallows them; other keys reach the box unchanged.
bool frmDataClear::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      CheckPassword();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Each try decides anew: a wrong password hides the details again even if an earlier one had
// opened them. Blanks around the typed text are dropped before the test.
void frmDataClear::CheckPassword() {
  if (VerifyAdminPassword(Text1->text().trimmed())) {
    Details->show();
    return;
  }
  Details->hide();
  ui::MsgBox("Password Invalid", ui::Critical, "PassWord");
  Text1->setFocus();
}

// When items are deleted, the question of their quantity falls away, so both options are hidden.
// Companies become available but start unticked, and every click on this box clears an earlier
// choice of them.
void frmDataClear::Check1Click() {
  const bool items = Check1->isChecked();
  Option1->setVisible(!items);
  Option2->setVisible(!items);
  Check11->setChecked(false);
  Check11->setEnabled(items);
  // The rate track goes with the items it names.
  Check17->setChecked(items);
  // Locked while ticked, so the rate track can't be kept when its items go. Unticking the items
  // clears it and gives the choice back.
  Check17->setEnabled(!items);
}

void frmDataClear::Check4Click() {
  // Customers do not outlive their areas.
  const bool areas = Check4->isChecked();
  // Ticking the areas forces the customers on and locks them. Unticking clears the customers too,
  // even if they had been ticked by hand before.
  Check2->setChecked(areas);
  Check2->setEnabled(!areas);
}

void frmDataClear::ClearClick() {
  // isHidden tells whether the box itself was hidden, whatever the state of the windows around it,
  // so it mirrors the last show or hide made here.
  if (Details->isHidden()) return;  // no password given
  if (ui::MsgBox("Are you sure to delete the data?", ui::YesNo | ui::Question | ui::DefaultButton2) != ui::Yes) return;
  ClearChoices c;
  // A greyed or hidden control still reports its state. The locked ticks for customers and rate
  // track therefore reach ClearData, and zeroQuantity follows Option2 even when the items
  // themselves are deleted.
  c.stockItems = Check1->isChecked();
  c.zeroQuantity = Option2->isChecked();
  c.areasAndRegions = Check4->isChecked();
  c.customers = Check2->isChecked();
  c.suppliers = Check3->isChecked();
  c.salesmen = Check5->isChecked();
  c.saleReps = Check6->isChecked();
  c.banks = Check7->isChecked();
  c.staff = Check8->isChecked();
  c.fixedAssets = Check9->isChecked();
  c.expenses = Check10->isChecked();
  c.companies = Check11->isChecked();
  c.users = Check12->isChecked();
  c.saleTrack = Check17->isChecked();
  ui::BusyPointer busy;
  try {
    ClearData(c);
  } catch (const std::exception& e) {
    // The busy pointer ends before the message opens, so the user doesn't have to answer it under
    // a waiting cursor; the way out after success does the same.
    busy.end();
    ui::MsgBox(QString::fromUtf8(e.what()), ui::Critical, "Data Delete");
    return;
  }
  busy.end();
  ui::MsgBox("Data Delete Demand Completed", ui::Information, "Data Delete");
}
