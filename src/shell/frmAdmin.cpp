/*
 * Administrator window whose tabs stay hidden until the password is accepted. The constructor
 * builds the users, password and rights tabs, connects them and ends with Form_Load. One query
 * feeds both the users grid and the combo of the rights tab. On that tab the chosen user's id is
 * kept in the hidden label7_, which loading and saving of rights both read. The check boxes sit in
 * boxes_ in the index order of a RightsSet, so rights are copied slot by slot in either direction.
 */
#include "shell/frmAdmin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/KeyFilters.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"

namespace {
// The boxes of the rights grid, rows of sections 1 to 9: Save, Delete,
// Reports, Edit.
constexpr int kGridBoxes[9][4] = {{1, 2, 3, 32},    {4, 5, 6, 31},    {7, 8, 9, 30},
                                  {10, 11, 12, 29}, {13, 14, 15, 28}, {16, 17, 18, 27},
                                  {19, 20, 21, 26}, {22, 23, 24, 25}, {34, 35, 36, 37}};
// "Check /Uncheck All above" of the Save, Delete, Reports and Edit columns.
constexpr int kColumnBoxes[4] = {44, 45, 46, 47};
// General rights, sections 10 to 16.
constexpr int kGeneralBoxes[7] = {38, 39, 40, 41, 42, 43, 48};
// Save, Delete, Reports, Edit as positions of a full section's flags.
constexpr int kColumnFlag[4] = {3, 1, 2, 0};

// Sections 1 to 9 take four slots each, 0 to 35; sections 10 to 16 take one each, 36 to 42, and
// ignore flag. Section 3 with flag 3 gives 2 * 4 + 3 = 11, and section 16 gives 36 + 6 = 42. The
// result must agree with the layout of RightsSet, as USRLoad and Command8_Click copy by index.
int rightIndex(int sect, int flag) { return sect <= 9 ? (sect - 1) * 4 + flag : 36 + sect - 10; }

// The aliases cross over: the column Name is shown as LoginID and the column Login as Name.
// GRD_DblClick reads the fields by position, so a change of the column order here has to be
// carried over there.
const Query kUsersList{"SELECT UID, Name AS LoginID, Details, Login AS Name FROM USR ORDER BY UID"};
}  // namespace

QLineEdit* frmAdmin::edit(const char* name, QWidget* parent, bool masked) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  if (masked) e->setEchoMode(QLineEdit::Password);
  return e;
}

frmAdmin::frmAdmin(QWidget* parent) : QWidget(parent) {
  setObjectName("frmAdmin");
  setWindowTitle("Administrator");
  db::registerNames({"LoginID"});
  auto* outer = new QVBoxLayout(this);
  frmMN_ = new QFrame(this);
  frmMN_->setObjectName("FrmMN");
  outer->addWidget(frmMN_, 0, Qt::AlignHCenter);
  outer->addStretch(1);
  auto* mn = new QVBoxLayout(frmMN_);

  auto* admin = new QGroupBox("Admin", frmMN_);
  admin->setObjectName("Frame1");
  auto* al = new QHBoxLayout(admin);
  al->addWidget(new QLabel("Enter Password:", admin));
  text1_ = edit("Text1", admin, true);
  al->addWidget(text1_);
  auto* ok = new QPushButton("OK", admin);
  ok->setObjectName("Command1");
  auto* exit = new QPushButton("Exit", admin);
  exit->setObjectName("Command2");
  al->addWidget(ok);
  al->addWidget(exit);
  mn->addWidget(admin);

  sst_ = new QTabWidget(frmMN_);
  sst_->setObjectName("SST");
  mn->addWidget(sst_);

  // Users
  auto* users = new QWidget(sst_);
  auto* ul = new QHBoxLayout(users);
  grd_ = new FlexGrid(users);
  grd_->setObjectName("GRD");
  grd_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ul->addWidget(grd_, 1);
  auto* addEdit = new QGroupBox("Add /Edit Users", users);
  addEdit->setObjectName("Frame2");
  auto* ag = new QGridLayout(addEdit);
  text2_ = edit("Text2", addEdit, false);
  AttachKeyFilter(text2_, KeyFilterKind::Digit);
  text3_ = edit("Text3", addEdit, false);
  text4_ = edit("Text4", addEdit, false);
  text5_ = edit("Text5", addEdit, false);
  text6_ = edit("Text6", addEdit, true);
  const std::pair<const char*, QLineEdit*> fields[] = {
      {"SNO:", text2_}, {"Login ID", text3_}, {"Details:", text4_}, {"User Name:", text5_}, {"Password:", text6_}};
  // Running grid row: the five fields take rows 0 to 4, the check box row 5 and the buttons row 6.
  int r = 0;
  for (const auto& [caption, box] : fields) {
    ag->addWidget(new QLabel(caption, addEdit), r, 0);
    ag->addWidget(box, r++, 1, 1, 3);
  }
  check33_ = new QCheckBox("Show Characters", addEdit);
  check33_->setObjectName("Check33");
  ag->addWidget(check33_, r++, 1, 1, 3);
  auto* save = new QPushButton("&Save", addEdit);
  save->setObjectName("Command3");
  auto* del = new QPushButton("&Delete", addEdit);
  del->setObjectName("Command5");
  auto* clear = new QPushButton("&Clear", addEdit);
  clear->setObjectName("Command4");
  ag->addWidget(save, r, 1);
  ag->addWidget(del, r, 2);
  ag->addWidget(clear, r, 3);
  ul->addWidget(addEdit);
  sst_->addTab(users, "Users");

  // Administrator password
  auto* adminTab = new QWidget(sst_);
  auto* tg = new QGridLayout(adminTab);
  text7_ = edit("Text7", adminTab, true);
  text8_ = edit("Text8", adminTab, true);
  text9_ = edit("Text9", adminTab, true);
  tg->addWidget(new QLabel("Old Password :", adminTab), 0, 0);
  tg->addWidget(text7_, 0, 1, 1, 2);
  tg->addWidget(new QLabel("New Password:", adminTab), 1, 0);
  tg->addWidget(text8_, 1, 1, 1, 2);
  tg->addWidget(new QLabel("Confirm Password :", adminTab), 2, 0);
  tg->addWidget(text9_, 2, 1, 1, 2);
  auto* save6 = new QPushButton("Save", adminTab);
  save6->setObjectName("Command6");
  auto* clear7 = new QPushButton("Clear", adminTab);
  clear7->setObjectName("Command7");
  tg->addWidget(save6, 3, 1);
  tg->addWidget(clear7, 3, 2);
  tg->setRowStretch(4, 1);
  sst_->addTab(adminTab, "&Administrator Login");

  // User rights
  auto* rightsTab = new QWidget(sst_);
  auto* rl = new QVBoxLayout(rightsTab);
  auto* info = new QGroupBox("User Information", rightsTab);
  info->setObjectName("Frame4");
  auto* il = new QHBoxLayout(info);
  il->addWidget(new QLabel("User Name:", info));
  combo1_ = new QComboBox(info);
  combo1_->setObjectName("Combo1");
  combo1_->setEditable(false);
  combo1_->setMinimumWidth(200);
  il->addWidget(combo1_, 1);
  // Never shown to the user; it holds the id of the user picked in combo1_. An empty text means no
  // user, and then rights are neither loaded nor saved.
  label7_ = new QLabel(info);
  label7_->setObjectName("Label7");
  label7_->hide();
  il->addWidget(label7_);
  rl->addWidget(info);
  auto* gridFrame = new QGroupBox(rightsTab);
  auto* gg = new QGridLayout(gridFrame);
  gg->addWidget(new QLabel("Sections", gridFrame), 0, 0);
  const char* heads[4] = {"Save", "Delete", "Reports", "Edit"};
  for (int c = 0; c < 4; ++c) gg->addWidget(new QLabel(heads[c], gridFrame), 0, c + 1, Qt::AlignCenter);
  auto makeBox = [&](int no, const QString& text, QWidget* parent) {
    auto* b = new QCheckBox(text, parent);
    b->setObjectName(QStringLiteral("Check%1").arg(no));
    return b;
  };
  for (int s = 0; s < 9; ++s) {
    gg->addWidget(new QLabel(kSectionCaptions[size_t(s)], gridFrame), s + 1, 0);
    for (int c = 0; c < 4; ++c) {
      QCheckBox* b = makeBox(kGridBoxes[s][c], QString(), gridFrame);
      // The columns on screen run Save, Delete, Reports, Edit, but the flags are stored as Edit 0,
      // Delete 1, Reports 2, Save 3. In the first row, Check1 (Save) therefore goes to slot 3 and
      // Check32 (Edit) to slot 0; in the third row, Check8 (Delete) goes to 2 * 4 + 1 = 9.
      boxes_[size_t(rightIndex(s + 1, kColumnFlag[c]))] = b;
      gg->addWidget(b, s + 1, c + 1, Qt::AlignCenter);
    }
  }
  gg->addWidget(new QLabel("Check /Uncheck All above", gridFrame), 10, 0);
  for (int c = 0; c < 4; ++c) {
    QCheckBox* all = makeBox(kColumnBoxes[c], QString(), gridFrame);
    gg->addWidget(all, 10, c + 1, Qt::AlignCenter);
    // Ticking or unticking sets all nine boxes of the column alike. The link is one way: changing
    // a single box leaves this one as it is. These four are not in boxes_, so their own state is
    // not saved.
    connect(all, &QCheckBox::toggled, this, [this, c](bool on) {
      for (int s = 1; s <= 9; ++s) boxes_[size_t(rightIndex(s, kColumnFlag[c]))]->setChecked(on);
    });
  }
  gg->addWidget(new QLabel("General Rights", gridFrame), 0, 5);
  for (int g = 0; g < 7; ++g) {
    QCheckBox* b = makeBox(kGeneralBoxes[g], kSectionCaptions[size_t(9 + g)], gridFrame);
    // The flag 3 has no effect from section 10 on. The last box, g = 6, is Check48 with caption 15
    // and lands in slot 42.
    boxes_[size_t(rightIndex(10 + g, 3))] = b;
    gg->addWidget(b, g + 1, 5);
  }
  rl->addWidget(gridFrame);
  auto* save8 = new QPushButton("Save", rightsTab);
  save8->setObjectName("Command8");
  rl->addWidget(save8, 0, Qt::AlignRight);
  rl->addStretch(1);
  sst_->addTab(rightsTab, "User Rights");

  connect(ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(exit, &QPushButton::clicked, this, [this] {
    // Inside an MDI area the parent is the frame around this widget, so the frame is closed;
    // standing alone, the window closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
  });
  connect(save, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(del, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(clear, &QPushButton::clicked, this, [this] { ClearAll(); });
  connect(save6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(clear7, &QPushButton::clicked, this, [this] {
    ClearAll();
    text7_->setFocus();
  });
  connect(save8, &QPushButton::clicked, this, [this] { Command8_Click(); });
  connect(check33_, &QCheckBox::toggled, this,
          [this](bool on) { text6_->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password); });
  connect(grd_, &FlexGrid::cellDoubleClicked, this, [this](int row, int) { GRD_DblClick(row); });
  connect(sst_, &QTabWidget::currentChanged, this, [this](int tab) { SST_Click(tab); });
  // Fires for changes made by code too, so refilling the combo can run Combo1_Click without a
  // user's choice.
  connect(combo1_, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
  for (QLineEdit* e : {text1_, text2_, text3_, text4_, text5_, text6_}) e->installEventFilter(this);

  Form_Load();
}

// Enter in the administrator password box acts as OK; in the five user boxes it moves on like Tab.
// Returning true swallows the key, so the box does not handle it as well. The boxes of the
// password tab have no filter installed and keep the normal behaviour.
bool frmAdmin::eventFilter(QObject* obj, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (obj == text1_)
        Command1_Click();
      else
        ShellSendKeys(QStringLiteral("{TAB}"));
      return true;
    }
  }
  return QWidget::eventFilter(obj, e);
}

void frmAdmin::Form_Load() {
  // Only Command1_Click shows the tabs again, after the password is verified.
  sst_->hide();
  ClearAll();
  FillUsers();
  try {
    // An error here does not keep the window from opening; SST_Click fills the combo again
    // whenever the rights tab is selected.
    FillCombo(kUsersList, combo1_, true, false);
  } catch (const db::Error&) {
  }
}

void frmAdmin::FillUsers() {
  FillGrid(kUsersList, grd_);
  // Width 0 hides column 0. The query's fields start at column 1 with UID, which is where
  // GRD_DblClick looks for it.
  grd_->setColWidth(0, 0);
  grd_->setColWidth(2, 2000);
  grd_->setColWidth(3, 2000);
}

void frmAdmin::Command1_Click() {
  if (VerifyAdminPassword(text1_->text())) {
    sst_->show();
    // Only the name changes. CurUID stays as it was, and Command8_Click later refreshes the rights
    // of that user.
    App().CurUserName = QStringLiteral("Administrator");
    return;
  }
  ui::MsgBox("Password Invalid. Can not login", ui::Critical, "Login");
  text1_->setFocus();
}

void frmAdmin::ClearAll() {
  // The search covers the whole window, so the administrator password and the boxes of the other
  // tabs are emptied as well. SNO then gets a new number; if the database fails it stays blank,
  // and Command3_Click asks for one again.
  for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
  try {
    text2_->setText(QString::number(NewID("USR", "UID")));
  } catch (const db::Error&) {
  }
}

void frmAdmin::GRD_DblClick(int row) {
  // Row 0 is the header, and a row with no UID holds no user; both are ignored.
  if (row < 1 || row >= grd_->rows() || grd_->textMatrix(row, 1).isEmpty()) return;
  text2_->setText(grd_->textMatrix(row, 1));
  text3_->setText(grd_->textMatrix(row, 2));
  text4_->setText(grd_->textMatrix(row, 3));
  text5_->setText(grd_->textMatrix(row, 4));
  // The query brings no password, so the box is emptied and a password typed for another user
  // cannot stay behind.
  text6_->clear();
}

void frmAdmin::Command3_Click() {
  try {
    if (text2_->text().trimmed().isEmpty()) text2_->setText(QString::number(NewID("USR", "UID")));
    const QString login = text3_->text().trimmed();
    if (login.isEmpty()) {
      ui::MsgBox("Enter User Name Please", ui::Critical, "Name");
      text3_->setFocus();
      return;
    }
    // the SNO is the user's key: a number past what the id holds is none,
    // never user 0
    const std::optional<qint64> uid = BoxCode(text2_->text(), CodeColumn::Number);
    if (!uid) {
      ui::MsgBox("Enter SNO Please", ui::Critical, "SNO");
      text2_->setFocus();
      text2_->selectAll();
      return;
    }
    // Blank details and user name are replaced in the boxes themselves, so the user sees the
    // values that are stored.
    if (text4_->text().trimmed().isEmpty()) text4_->setText("ABC");
    if (text5_->text().trimmed().isEmpty()) text5_->setText("00");
    // The password is passed exactly as typed, while the other texts lose blanks at both ends.
    SaveUser(int(*uid), login, text4_->text().trimmed(), text5_->text().trimmed(),
             text6_->text());
    FillUsers();
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::Critical, "Error");
  }
}

void frmAdmin::Command5_Click() {
  // The user to delete is the one whose number stands in SNO, not the row selected in the grid. A
  // text that gives no number ends the call silently. The second button is the default, so a hasty
  // Enter answers No.
  const std::optional<qint64> uid = BoxCode(text2_->text(), CodeColumn::Number);
  if (!uid) return;
  if (ui::MsgBox("Are you sure to delete this user?", ui::YesNo | ui::Question | ui::DefaultButton2) != ui::Yes)
    return;
  try {
    DeleteUser(int(*uid));
    FillUsers();
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::Critical, "Error");
  }
}

void frmAdmin::Command6_Click() {
  // The present password is checked before the new one is compared, and either failure returns
  // with nothing written.
  if (!VerifyAdminPassword(text7_->text())) {
    ui::MsgBox("Administrator Password in incorrect. Re-try please.", ui::Critical, "Password");
    text7_->setFocus();
    return;
  }
  if (text8_->text() != text9_->text()) {
    ui::MsgBox("Confirm password does not match. Retry it please", ui::Critical, "Password");
    text8_->setFocus();
    return;
  }
  try {
    SetAdminPassword(text8_->text());
    ui::MsgBox("Login Changed", ui::Information, "Login");
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::Critical, "Error");
  }
}

void frmAdmin::SST_Click(int tab) {
  // Tab 2 is "User Rights", by the order of the addTab calls; a tab added or moved before it
  // changes this number.
  if (tab != 2) return;
  try {
    FillCombo(kUsersList, combo1_, true, false);
  } catch (const db::Error&) {
  }
  // Called directly because a refill that leaves the index unchanged emits no signal; the hidden
  // id and the boxes must still match the text shown.
  Combo1_Click();
}

void frmAdmin::Combo1_Click() {
  label7_->setText(ItemId(combo1_->currentText()));
  USRLoad();
}

// Clears the column boxes along with the rights, and each one that was ticked also unticks its
// column through its toggled handler. check33_ is spared, as it only switches the display of the
// password.
void frmAdmin::CLRCheck() {
  for (QCheckBox* b : findChildren<QCheckBox*>())
    if (b != check33_) b->setChecked(false);
}

void frmAdmin::USRLoad() {
  // Has to come before the rights are set: unticking a column box empties its whole column and
  // would wipe out rights already shown. It also leaves the grid blank when no user is chosen.
  CLRCheck();
  if (label7_->text().isEmpty()) return;
  const RightsSet r = LoadRights(label7_->text().toInt());
  for (int i = 0; i < kRightCount; ++i) boxes_[size_t(i)]->setChecked(r[size_t(i)]);
}

void frmAdmin::Command8_Click() {
  if (label7_->text().isEmpty()) return;
  RightsSet r{};
  // Reads a box for each slot without a null test, so the constructor must have filled boxes_ at
  // every index below kRightCount.
  for (int i = 0; i < kRightCount; ++i) r[size_t(i)] = boxes_[size_t(i)]->isChecked();
  try {
    SaveUserRights(label7_->text().toInt(), r);
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::Critical, "Save");
    return;
  }
  // A change of one's own rights takes effect at once.
  UserRights(App().CurUID);
  ui::MsgBox("Record saved", ui::Information, "Save");
}
