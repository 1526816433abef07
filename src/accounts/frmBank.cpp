/*
 * Runs the bank window: a register of banks, two entry tabs for deposits and withdrawals, and a
 * statement tab. The frmBank window holds the one current bank; a choice in either entry tab goes
 * through ChooseBank, which redraws both tabs, since they show the same balance. Each form
 * remembers whether its number was proposed by the program or picked by the user, and that flag
 * decides with the save whether a row is new or rewritten. ClearAll hands out fresh numbers and
 * runs on every change of tab, so unsaved input does not survive one. Storage and arithmetic are
 * left to the bank namespace; this code checks boxes, passes values and shows errors.
 */
#include "accounts/frmBank.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "accounts/Bank.h"
#include "accounts/BankReports.h"
#include "accounts/NumberedRegister.h"
#include "core/ActsInDoubt.h"
#include "core/AppState.h"
#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/KeyFilters.h"
#include "core/ReportDisplay.h"
#include "core/Rights.h"
#include "core/TextValues.h"
#include "documents/FlexExcel.h"
#include "documents/Posting.h"
#include "platform/clock.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "shell/TitleBand.h"
#include "platform/numbers.h"

namespace {
// Becomes null by itself when the window is destroyed, which is what current() then returns.
QPointer<frmBank> g_open;

void showError(const QString& text) { ui::MsgBox(text, ui::OkOnly | ui::Critical, "Error"); }

// The message comes first and the focus after it, so the cursor stands in the box to be filled
// once the message is closed. The result is always false.
bool refuse(const QString& text, const QString& title, QWidget* focus) {
  ui::MsgBox(text, ui::OkOnly | ui::Critical, title);
  focus->setFocus();
  return false;
}

QDateEdit* datePicker(QWidget* parent, const char* name) {
  auto* d = named::widget<QDateEdit>(parent, name);
  d->setDisplayFormat("dd/MM/yyyy");
  d->setCalendarPopup(true);
  d->setDate(Clock::today());
  return d;
}

void fillBanks(QComboBox* box) {
  try {
    FillCombo(Query("SELECT BSNO, Name FROM Bank ORDER BY BSNO"), box, true, false);
  } catch (const db::Error& e) {
    showError(e.message());
  }
}

}  // namespace

// ---- the entry tabs -----------------------------------------------------------

BankEntryTab::BankEntryTab(frmBank* owner, const Names& n) : owner_(owner), names_(n) {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* form = new QGridLayout;
  combo_ = named::widget<QComboBox>(this, n.combo);
  combo_->setMinimumWidth(260);
  number_ = named::lineEdit(this, n.number);
  // The number normally comes from Clear or from a grid row, so typing is locked. Save unlocks it
  // when it finds the box empty.
  number_->setReadOnly(true);
  date_ = datePicker(this, n.date);
  detail_ = named::lineEdit(this, n.detail);
  amount_ = named::lineEdit(this, n.amount);
  AttachKeyFilter(number_, KeyFilterKind::Digit);
  AttachNumberBox(amount_, NumberBox::WholeAmount);
  save_ = named::button(this, n.save, "Save");
  remove_ = named::button(this, n.remove, "Delete");
  clear_ = named::button(this, n.clear, "Clear");
  accounts::AddEntryRows(
      form, {{"Bank Name:", combo_}, {"TSNO.", number_}, {"Date:", date_}, {"Details:", detail_}, {"Amount:", amount_}},
      {save_, remove_, clear_});
  top->addLayout(form);
  auto* side = new QVBoxLayout;
  caption_ = named::label(this, n.caption, "Bank Name", 14, true);
  side->addWidget(caption_);
  side->addStretch(1);
  auto* bal = new QHBoxLayout;
  bal->addWidget(new QLabel("Current Balance:", this));
  balance_ = named::label(this, n.balance, "0.00", 14, true);
  bal->addWidget(balance_);
  bal->addStretch(1);
  side->addLayout(bal);
  top->addLayout(side, 1);
  layout->addLayout(top);
  grid_ = named::widget<FlexGrid>(this, n.grid);
  layout->addWidget(grid_, 1);

  // A typed number is the user's own: it rewrites that entry.
  connect(number_, &QLineEdit::textEdited, this, [this] { proposed_ = false; });
  // Runs for changes made by the program as well as by the user, so filling the box can also
  // choose a bank. The key belongs to an entry of the former bank and must not be carried over to
  // the new one.
  connect(combo_, &QComboBox::currentIndexChanged, this, [this] {
    key_.clear();  // an entry of another bank
    owner_->ChooseBank(combo_->currentText());
  });
  connect(save_, &QPushButton::clicked, this, [this] { Save(); });
  connect(remove_, &QPushButton::clicked, this, [this] { Delete(); });
  // Goes to the window and not to this tab's Clear, because the new number has to be fetched there
  // and both tabs get it.
  connect(clear_, &QPushButton::clicked, owner_, &frmBank::ClearAll);
  connect(grid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { LoadRow(i.row()); });
}

void BankEntryTab::FillBanks() {
  fillBanks(combo_);
  // A box that was empty and stays empty sends no index change, so the bank is set here by hand;
  // an empty text makes bank 1 current.
  if (combo_->count() == 0) owner_->ChooseBank(QString());
}

void BankEntryTab::Clear(qint64 proposed) {
  for (QLineEdit* e : {number_, detail_, amount_}) e->clear();
  // setText does not raise textEdited, so the handler that drops proposed_ stays quiet here, and
  // the flag is set to true explicitly below.
  number_->setText(QString::number(proposed));
  number_->setReadOnly(true);
  date_->setDate(Clock::today());
  proposed_ = true;
  // Without this the next entry would be saved under the key of the one before it.
  key_.clear();
}

void BankEntryTab::ShowEntries() {
  const qint64 bank = owner_->currentBank();
  // The withdrawal flag picks which side of the bank's ledger this tab lists; the balance below is
  // asked for the bank as a whole.
  FillGrid(bank::BankLdg(bank, names_.withdrawal), grid_);
  accounts::ShowDates(grid_, 2, "dd-MM-yy");
  const int widths[] = {800, 1200, 4500, 1500, 1500};
  // Column 0 keeps its width, so the widths are shifted by one: column 1 takes widths[0] = 800 and
  // column 5 takes widths[4] = 1500.
  for (int c = 1; c <= 5 && c < grid_->cols(); ++c) grid_->setColWidth(c, widths[c - 1]);
  try {
    balance_->setText(Cents(bank::LastBalance(bank)));
  } catch (const db::Error& e) {
    showError(e.message());
  }
  // With no banks in the box the caption keeps its former text.
  if (combo_->count()) caption_->setText(combo_->currentText());
}

void BankEntryTab::LoadRow(int row) {
  // The column list and the box list go in pairs: column 1 to the number, 3 to the details, 4 to
  // the amount.
  accounts::CopyRowBack(grid_, row, {1, 3, 4}, {number_, detail_, amount_});
  // Rows below fixedRows() are headings. A double-click there must not turn a new entry into a
  // rewrite, so the flag drops for data rows alone.
  if (row >= grid_->fixedRows()) proposed_ = false;
}

// Checks the boxes from top to bottom and stops at the first that fails, then stores the entry and
// redraws both tabs. Nothing reaches the database until all checks have passed.
void BankEntryTab::Save() {
  if (number_->text().trimmed().isEmpty()) {
    // Lets the user type a number of their own; the box is locked again by the next Clear.
    number_->setReadOnly(false);
    refuse("Fill the box Please", "SNO", number_);
    return;
  }
  if (detail_->text().trimmed().isEmpty()) {
    refuse("Fill the box Please", "Details", detail_);
    return;
  }
  if (Val(amount_->text()) == 0) {
    refuse("Enter the Amount, please", "Null Value", amount_);
    return;
  }
  const std::optional<double> amount = TakeBoxNumber(amount_);
  // No value means the text could not be taken as a number; the entry stays on screen for
  // correction.
  if (!amount) return;
  bank::Entry e;
  // A text that is no code becomes 0.
  e.nbr = BoxCode(number_->text()).value_or(0);
  e.proposed = proposed_;
  // key_ is emptied only after SaveEntry has returned. When the save throws, the same key goes out
  // with the next press, so an entry that did get stored can be recognised.
  e.key = indoubt::EntryKey(key_);
  e.bank = owner_->currentBank();
  e.date = date_->date();
  e.detail = detail_->text();
  e.amount = *amount;
  e.withdrawal = names_.withdrawal;
  e.uid = App().CurUID;
  try {
    // The number stored is the one SaveEntry returns and may differ from the one proposed, so it
    // is written back to the box. A later Save or Delete then meets the right entry.
    number_->setText(QString::number(bank::SaveEntry(e)));
    proposed_ = false;  // a second Save rewrites the same entry
    key_.clear();
  } catch (const documents::Refused& r) {
    // A refusal brings its own text and title, unlike a database error, which gets the general
    // "Error" title.
    ui::MsgBox(r.refusal.text, ui::OkOnly | ui::Critical, r.refusal.title);
    return;
  } catch (const db::Error& err) {
    return showError(err.message());
  }
  // Choosing the same bank again is the way to redraw: both grids and both balances are read anew.
  owner_->ChooseBank(combo_->currentText());
}

void BankEntryTab::Delete() {
  // The second button is the default, so Enter alone does not delete.
  if (ui::MsgBox("Are you sure to delete the Entry?", ui::YesNo | ui::Question | ui::DefaultButton2) != ui::Yes)
    return;
  try {
    // An entry is addressed by bank and number together; a box without a valid code sends 0.
    bank::DeleteEntry(owner_->currentBank(), BoxCode(number_->text()).value_or(0));
  } catch (const db::Error& e) {
    return showError(e.message());
  }
  owner_->ChooseBank(combo_->currentText());
}

// ---- the window ---------------------------------------------------------------

frmBank* frmBank::current() { return g_open.data(); }

frmBank::frmBank(QWidget* parent) : QWidget(parent) {
  g_open = this;
  setObjectName("frmBank");
  setWindowTitle("Bank Ledger");
  // The order matters: ClearAll writes into boxes that build() creates, and the balances are
  // recalculated before BankBalanceList reads them. If the recalculation fails, the error is shown
  // and the list appears with the balances as stored.
  build();
  ClearAll();
  try {
    bank::RecalcBankBalances();
  } catch (const db::Error& e) {
    showError(e.message());
  }
  BankBalanceList();
  // The rights are read once, at opening, so a change to them shows when the window is next
  // opened. One right covers the same kind of button on the banks tab and both entry tabs.
  const bool save = HasRight(SectBank.SV), remove = HasRight(SectBank.Dlt), rpt = HasRight(SectBank.Rpt);
  for (QPushButton* b : {Command1, deposits_->saveButton(), withdrawals_->saveButton()}) b->setEnabled(save);
  for (QPushButton* b : {Command3, deposits_->deleteButton(), withdrawals_->deleteButton()}) b->setEnabled(remove);
  for (QPushButton* b : {Command4, Command12, Command13}) b->setEnabled(rpt);
}

void frmBank::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  band_ = new TitleBand("Bank Section", this);
  outer->addWidget(band_);
  SST = named::widget<QTabWidget>(this, "SST");
  outer->addWidget(SST, 1);
  SST->addTab(buildBanksTab(), "Add Remove Bank");
  // The strings fill BankEntryTab::Names by position: flag, bank box, number, date, details,
  // amount, three buttons, grid, caption, balance. Swapping two of them compiles without complaint
  // but gives the widgets each other's names.
  deposits_ = new BankEntryTab(this, {false, "Combo1", "Text5", "DTD", "Text6", "Text7", "Command6", "Command7",
                                      "Command8", "MSD", "Label2", "Label10"});
  withdrawals_ = new BankEntryTab(this, {true, "Combo2", "Text10", "DTW", "Text9", "Text8", "Command9", "Command10",
                                         "Command11", "MSW", "Label3", "Label11"});
  // TabChanged goes by position: 0 banks, 1 deposits, 2 withdrawals, 3 reports. Moving or
  // inserting a tab means changing the numbers there.
  SST->addTab(deposits_, "Deposite");
  SST->addTab(withdrawals_, "Withdrawal");
  SST->addTab(buildReportsTab(), "Reports");
  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(8, 0, 8, 8);
  bottom->addStretch(1);
  Command5 = named::button(this, "Command5", "E&xit");
  bottom->addWidget(Command5);
  outer->addLayout(bottom);
  EnterAsTab(this);
  connect(Command5, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
  // Connected last on purpose. Adding the first tab to an empty QTabWidget already raises
  // currentChanged, and TabChanged would then reach ClearAll while deposits_ and withdrawals_ are
  // still null.
  connect(SST, &QTabWidget::currentChanged, this, &frmBank::TabChanged);
}

QWidget* frmBank::buildBanksTab() {
  auto* tab = new QWidget;
  auto* layout = new QHBoxLayout(tab);
  auto* form = new QGridLayout;
  Text1 = named::lineEdit(tab, "Text1");
  Text2 = named::lineEdit(tab, "Text2");
  Text3 = named::lineEdit(tab, "Text3");
  Text4 = named::lineEdit(tab, "Text4");
  AttachKeyFilter(Text1, KeyFilterKind::Digit);
  Command1 = named::button(tab, "Command1", "&Save");
  Command2 = named::button(tab, "Command2", "&Clear");
  Command3 = named::button(tab, "Command3", "&Delete");
  Command4 = named::button(tab, "Command4", "&Report");
  accounts::AddEntryRows(form, {{"Code:", Text1}, {"Name:", Text2}, {"Account No.", Text3}, {"Contact #:", Text4}},
                         {Command1, Command2, Command3, Command4});
  layout->addLayout(form, 2);
  GRDS = named::widget<FlexGrid>(tab, "GRDS");
  layout->addWidget(GRDS, 3);
  // Raised by typing alone, not by setText, so a number written by ClearAll keeps counting as
  // proposed.
  connect(Text1, &QLineEdit::textEdited, this, [this] { bankProposed_ = false; });
  connect(Command1, &QPushButton::clicked, this, &frmBank::SaveBank);
  connect(Command2, &QPushButton::clicked, this, &frmBank::ClearAll);
  connect(Command3, &QPushButton::clicked, this, &frmBank::DeleteBank);
  connect(Command4, &QPushButton::clicked, this, &frmBank::ReportBanks);
  connect(GRDS, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    accounts::CopyRowBack(GRDS, i.row(), {1, 2, 3, 4}, {Text1, Text2, Text3, Text4});
    // A bank loaded from the list is an existing one, so Save rewrites it; a double-click on a
    // heading row changes nothing.
    if (i.row() >= GRDS->fixedRows()) bankProposed_ = false;
  });
  return tab;
}

QWidget* frmBank::buildReportsTab() {
  auto* tab = new QWidget;
  auto* layout = new QVBoxLayout(tab);
  auto* criteria = named::widget<QGroupBox>(tab, "Frame3");
  criteria->setTitle("Criteria");
  auto* g = new QGridLayout(criteria);
  Combo3 = named::widget<QComboBox>(criteria, "Combo3");
  Combo3->setMinimumWidth(260);
  DT1 = datePicker(criteria, "DT1");
  DT2 = datePicker(criteria, "DT2");
  Option1 = named::radio(criteria, "Option1", "All", true);
  Option2 = named::radio(criteria, "Option2", "Deposite");
  Option3 = named::radio(criteria, "Option3", "Withdrawal");
  g->addWidget(new QLabel("Bank :", criteria), 0, 0);
  g->addWidget(Combo3, 0, 1, 1, 3);
  g->addWidget(new QLabel("From Date:", criteria), 1, 0);
  g->addWidget(DT1, 1, 1);
  g->addWidget(new QLabel("To Date:", criteria), 1, 2);
  g->addWidget(DT2, 1, 3);
  g->addWidget(new QLabel("Transaction Type:", criteria), 2, 0);
  auto* types = new QHBoxLayout;
  for (QRadioButton* o : {Option1, Option2, Option3}) types->addWidget(o);
  g->addLayout(types, 2, 1, 1, 3);
  Command12 = named::button(criteria, "Command12", "List");
  Command13 = named::button(criteria, "Command13", "Report");
  Command19 = named::button(criteria, "Command19", "");
  Command19->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  Command19->setToolTip("Excel");
  g->addWidget(Command12, 0, 4);
  g->addWidget(Command13, 1, 4);
  g->addWidget(Command19, 2, 4);
  layout->addWidget(criteria);
  PG = named::widget<QProgressBar>(tab, "PG");
  PG->hide();
  layout->addWidget(PG);
  MSR = named::widget<FlexGrid>(tab, "MSR");
  layout->addWidget(MSR, 1);
  connect(Command12, &QPushButton::clicked, this, &frmBank::ListStatement);
  connect(Command13, &QPushButton::clicked, this, &frmBank::ReportStatement);
  connect(Command19, &QPushButton::clicked, this, &frmBank::ExportStatement);
  // Choosing a bank lists its statement at once, without the List button. TabChanged silences this
  // signal while it fills the box.
  connect(Combo3, &QComboBox::currentIndexChanged, this, &frmBank::ListStatement);
  return tab;
}

void frmBank::ChooseBank(const QString& item) {
  // The item starts with the bank's code, which ItemId cuts out. A code that is no number gives 0
  // from toLongLong, not the 1 used for an empty text.
  bank_ = item.trimmed().isEmpty() ? 1 : ItemId(item.trimmed()).toLongLong();
  deposits_->ShowEntries();
  withdrawals_->ShowEntries();
}

void frmBank::ClearAll() {
  for (QLineEdit* e : {Text1, Text2, Text3, Text4}) e->clear();
  bankProposed_ = true;
  bankKey_.clear();
  try {
    // Deposits and withdrawals are numbered in one series, so one new number serves both tabs: if
    // NewID gives 57, both show 57. The tab not used gets a fresh proposal at the next change of
    // tab.
    const qint64 entry = NewID("BStat", "Nbr");
    deposits_->Clear(entry);
    withdrawals_->Clear(entry);
    Text1->setText(QString::number(NewID("Bank", "BSNO")));
  } catch (const db::Error& e) {
    // The bank boxes are already empty by now, but if the first NewID failed, the entry tabs still
    // hold their old contents.
    showError(e.message());
  }
}

void frmBank::TabChanged(int tab) {
  // The bank boxes are refilled on every visit, so a bank just added on the first tab can be
  // chosen here.
  if (tab == 1) deposits_->FillBanks();
  if (tab == 2) withdrawals_->FillBanks();
  if (tab == 3) {
    // Without the blocker, filling the box would run ListStatement through its index signal, with
    // dates not yet set. The single call below lists once, when box and dates are ready.
    const QSignalBlocker quiet(Combo3);
    fillBanks(Combo3);
    // Steps back to the first of the month: on the 17th it adds 1 - 17 = -16 days.
    DT1->setDate(Clock::today().addDays(1 - Clock::today().day()));
    DT2->setDate(Clock::today());
    ListStatement();
  }
  ClearAll();
}

void frmBank::BankBalanceList() {
  FillGrid(bank::BankBalanceList(), GRDS);
  const int widths[] = {600, 2500, 1700, 1700, 1200};
  for (int c = 1; c <= 5 && c < GRDS->cols(); ++c) GRDS->setColWidth(c, widths[c - 1]);
}

void frmBank::SaveBank() {
  const QList<QPair<QLineEdit*, const char*>> boxes{{Text1, "SNO"}, {Text2, "Name"}, {Text3, "Ac/No"}, {Text4, "Contact"}};
  // The boxes are tested in the order of the list, and the first empty one gets the message under
  // its own title and the focus.
  for (const auto& [box, title] : boxes)
    if (box->text().trimmed().isEmpty()) {
      refuse("Enter the Box please", title, box);
      return;
    }
  try {
    // As with the entries, the number that was stored comes back and replaces the proposed one.
    Text1->setText(QString::number(
        bank::SaveBank(BoxCode(Text1->text()).value_or(0), bankProposed_, Text2->text(), Text3->text(),
                       Text4->text(), indoubt::EntryKey(bankKey_))));
    // From here on the boxes show a stored bank: a second Save rewrites it and does not add
    // another.
    bankProposed_ = false;
    bankKey_.clear();
  } catch (const db::Error& e) {
    return showError(e.message());
  }
  BankBalanceList();
}

void frmBank::DeleteBank() {
  try {
    // Removed is the one outcome that goes on to redraw the list; the other two leave both the
    // boxes and the list as they are.
    switch (bank::DeleteBank(BoxCode(Text1->text()).value_or(0))) {
      case bank::BankRemoval::Missing:
        refuse("Enter a valid Bank  please", "Bank", Text2);
        return;
      case bank::BankRemoval::HasEntries:
        ui::MsgBox("Bank Can not be deleted. Some records are attached to the Bank.", ui::OkOnly | ui::Critical, "Bank");
        return;
      case bank::BankRemoval::Removed:
        break;
    }
  } catch (const db::Error& e) {
    return showError(e.message());
  }
  BankBalanceList();
}

void frmBank::ReportBanks() {
  try {
    ShowReport(rptBank(), bank::BankBalanceList(), true, false, false);
  } catch (const std::exception& e) {
    showError(QString::fromUtf8(e.what()));
  }
}

namespace {
bank::TransType typeOf(const QRadioButton* deposits, const QRadioButton* withdrawals) {
  // All is the fallback when neither button is checked, so its own radio button need not be passed
  // in.
  return deposits->isChecked() ? bank::TransType::Deposits
         : withdrawals->isChecked() ? bank::TransType::Withdrawals
                                    : bank::TransType::All;
}
}  // namespace

void frmBank::ListStatement() {
  ListBankStatement(Combo3->currentText(), DT1->date(), DT2->date(), typeOf(Option2, Option3), MSR);
}

void frmBank::ReportStatement() {
  try {
    // Takes the same four criteria as ListStatement but reads them afresh, so the report follows
    // the boxes even if the grid still shows an earlier choice.
    ShowBankStatement(Combo3->currentText(), DT1->date(), DT2->date(), typeOf(Option2, Option3));
  } catch (const std::exception& e) {
    showError(QString::fromUtf8(e.what()));
  }
}

void frmBank::ExportStatement() {
  try {
    // Exports what the grid holds, that is the last listing, whatever has been changed in the
    // criteria since.
    FlexExcel(MSR, PG);
  } catch (const std::exception& e) {
    // A failure may come halfway through the export, with the bar still on screen.
    PG->hide();
    showError(QString::fromUtf8(e.what()));
  }
}
