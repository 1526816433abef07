/*
 * Builds the login panel and carries a login through to the button board. Construction ends in
 * Form_Load, which fills the boxes from the machine files. Command1_Click then works in a fixed
 * order: connect, turn away when the database has a newer stamp, bring the database up to date,
 * stamp it, check the user, and only then open the board and the menus. Connect is shared with the
 * administrator button. The station kind, catalog name and current user are kept in App(), where
 * the steps after this window read them.
 */
#include "shell/frmLogin.h"

#include "core/DatabaseUpdate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ActsInDoubt.h"
#include "core/AppState.h"
#include "core/Connection.h"
#include "core/KeyFilters.h"
#include "core/Login.h"
#include "core/MachineFiles.h"
#include "core/Options.h"
#include "core/Startup.h"
#include "core/Users.h"
#include "core/WindowRegistry.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "shell/frmMD.h"

namespace {
// These names are relative to the sys folder; Form_Load makes the VSL and VSS folders there before
// it touches the first of them.
const QString kPntFile = QStringLiteral("VSL/Pnt.sys");
const QString kServerFile = QStringLiteral("VSL/DServr.sys");
const QString kLastUserFile = QStringLiteral("VSS/AAUser.mmc");
const QString kRoleFile = QStringLiteral("VSS/PP.mmc");
// The database-name file lived beside the program; programDir() is its
// writable Linux place.
QString dataNameFile() { return QDir(paths::programDir()).filePath(QStringLiteral("KV_RERIR_DataName.sys")); }
// The machinefiles calls take names relative to the sys folder, while the database-name file sits
// in the program folder. With /a/sys and /a/prog the result starts with ../prog/, which leads from
// one to the other.
QString relativeToSys(const QString& abs) { return QDir(paths::sysPath()).relativeFilePath(abs); }

QString firstLine(const QString& relative) { return machinefiles::line(machinefiles::read(relative), 0, QString()); }

// The database update of the login (run twice on the Server station, once
// on a Client station; the button board's load runs it once more).
void RunLoginDatabaseUpdate() { RunDatabaseUpdateIfPending(); }

// The database is closed before the main window announces the end. frmMD::EndProgram only asks the
// event loop to exit and then returns, so a caller with steps left must return by itself.
void EndProgram() {
  db::Database::close();
  frmMD::EndProgram();
}
}  // namespace

frmLogin::frmLogin(QWidget* parent) : QWidget(parent) {
  setObjectName("frmLogin");
  setAutoFillBackground(true);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);

  auto* band = new QFrame(this);
  band->setObjectName("picTitle");
  band->setFrameShape(QFrame::NoFrame);
  band->setStyleSheet("#picTitle { background: #1f4e79; } QLabel { color: white; }");
  auto* bandLayout = new QGridLayout(band);
  auto* title = new QLabel("Login Section", band);
  title->setObjectName("lblTitle");
  QFont tf = title->font();
  tf.setPointSize(tf.pointSize() + 8);
  tf.setBold(true);
  title->setFont(tf);
  lblDate_ = new QLabel(band);
  lblDate_->setObjectName("lblDate");
  lblTime_ = new QLabel(band);
  lblTime_->setObjectName("lblTime");
  auto* close = new QToolButton(band);
  close->setObjectName("lblClose");
  close->setText("X");
  close->setAutoRaise(true);
  bandLayout->addWidget(title, 0, 0, 1, 1, Qt::AlignCenter);
  bandLayout->addWidget(lblDate_, 0, 1);
  bandLayout->addWidget(lblTime_, 0, 2);
  bandLayout->addWidget(close, 0, 3);
  bandLayout->setColumnStretch(0, 1);
  outer->addWidget(band);

  auto* back = new QWidget(this);
  back->setObjectName("picBack");
  outer->addWidget(back, 1);

  // The panel lies in picBack without a layout, so nothing places it but CentrePanel, which
  // Form_Load and each resize call.
  panel_ = new QFrame(back);
  panel_->setObjectName("picLogin");
  panel_->setFrameShape(QFrame::StyledPanel);
  panel_->setAutoFillBackground(true);
  auto* g = new QGridLayout(panel_);
  int row = 0;
  g->addWidget(new QLabel("Server", panel_), row, 0);
  txtServer_ = new QLineEdit(panel_);
  txtServer_->setObjectName("txtServer");
  g->addWidget(txtServer_, row++, 1, 1, 2);
  g->addWidget(new QLabel("User Name", panel_), row, 0);
  txtUser_ = new QLineEdit(panel_);
  txtUser_->setObjectName("txtUser");
  g->addWidget(txtUser_, row++, 1, 1, 2);
  g->addWidget(new QLabel("Password", panel_), row, 0);
  txtPassword_ = new QLineEdit(panel_);
  txtPassword_->setObjectName("txtPassword");
  txtPassword_->setEchoMode(QLineEdit::Password);
  g->addWidget(txtPassword_, row++, 1, 1, 2);
  lblStation_ = new QLabel(panel_);
  lblStation_->setObjectName("lblStation");
  g->addWidget(lblStation_, row, 0);
  lblDatabase_ = new QLabel(panel_);
  lblDatabase_->setObjectName("lblDatabase");
  g->addWidget(lblDatabase_, row++, 1, 1, 2);
  lblDbName_ = new QLabel("Database Name", panel_);
  lblDbName_->setObjectName("Label4");
  text4_ = new QLineEdit(panel_);
  text4_->setObjectName("Text4");
  g->addWidget(lblDbName_, row, 0);
  g->addWidget(text4_, row++, 1, 1, 2);
  lblVersion_ = new QLabel(QStringLiteral("Version : ") + VersionText(), panel_);
  lblVersion_->setObjectName("lblVersion");
  g->addWidget(lblVersion_, row, 0);
  // The database-name box is revealed by a double-click on a small picture,
  // then on the second picture that shows.
  picReveal1_ = new QLabel(panel_);
  picReveal1_->setObjectName("Image3");
  picReveal1_->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(16, 16));
  picReveal2_ = new QLabel(panel_);
  picReveal2_->setObjectName("Image4");
  picReveal2_->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(16, 16));
  g->addWidget(picReveal1_, row, 1, Qt::AlignRight);
  g->addWidget(picReveal2_, row++, 2, Qt::AlignLeft);
  command1_ = new QPushButton("Login", panel_);
  command1_->setObjectName("Command1");
  command1_->setAutoDefault(false);
  image2_ = new QToolButton(panel_);
  image2_->setObjectName("Image2");
  image2_->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
  image2_->setToolTip("Admin and User Rights");
  image2_->setAutoRaise(true);
  g->addWidget(image2_, row, 0);
  g->addWidget(command1_, row++, 1, 1, 2);
  panel_->adjustSize();

  timer1_ = new QTimer(this);
  timer1_->setObjectName("Timer1");
  timer1_->setInterval(1000);

  connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(image2_, &QToolButton::clicked, this, [this] { Image2_Click(); });
  connect(close, &QToolButton::clicked, this, [] { EndProgram(); });
  connect(timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  // The station follows the box as it is typed, so the clerk sees before
  // the login which kind of station (and which login) it will be.
  connect(txtServer_, &QLineEdit::textChanged, this, [this] { SetStationKind(); });
  for (QObject* o : {static_cast<QObject*>(txtServer_), static_cast<QObject*>(txtUser_),
                     static_cast<QObject*>(txtPassword_), static_cast<QObject*>(text4_),
                     static_cast<QObject*>(picReveal1_), static_cast<QObject*>(picReveal2_),
                     static_cast<QObject*>(band)})
    o->installEventFilter(this);

  // This must come after the widgets and connections above: it fills the boxes, and the text it
  // puts in the Server box already runs SetStationKind through textChanged.
  Form_Load();
  timer1_->start();
}

void frmLogin::Form_Load() {
  ProgramState& s = App();
  // Menus and toolbar stay off while the login stands; ActMenu in Command1_Click turns them on
  // again.
  if (frmMD* md = frmMD::instance()) md->Disb();

  paths::makeDir(paths::sysFile("VSL"));
  paths::makeDir(paths::sysFile("VSS"));
  // The name is looked up once and then kept. It has to be known before the lines below, which use
  // it as the default content of two files and as the fallback server.
  if (s.LocalPCName.isEmpty()) s.LocalPCName = startup::ComputerName();
  machinefiles::ensure(kPntFile, {s.LocalPCName});
  const QString nameFile = relativeToSys(dataNameFile());
  machinefiles::ensure(nameFile, {QStringLiteral("KVRTAdTx")});
  s.CatalogName = firstLine(nameFile).trimmed();
  if (s.CatalogName.isEmpty()) s.CatalogName = QStringLiteral("KVRTAdTx");
  text4_->setText(s.CatalogName);
  lblDatabase_->setText(QStringLiteral("Database : ") + s.CatalogName);
  machinefiles::ensure(kServerFile, {s.LocalPCName});
  setWindowTitle(QStringLiteral("Login (") + firstLine(kPntFile) + QStringLiteral(" )"));
  QString server = firstLine(kServerFile);
  if (server.trimmed().isEmpty()) server = s.LocalPCName;
  txtServer_->setText(server);
  SetServerBoxLocked(true);
  machinefiles::ensure(kLastUserFile, {QStringLiteral("Admin")});
  txtUser_->setText(firstLine(kLastUserFile));
  machinefiles::ensure(kRoleFile, {QStringLiteral("Server")});
  // textChanged comes only when the text really differs, so a Form_Load that finds the same server
  // already in the box still needs this direct call.
  SetStationKind();

  // Hidden before CentrePanel measures the panel, because a grid layout gives hidden widgets no
  // room.
  text4_->hide();
  lblDbName_->hide();
  picReveal2_->hide();
  CentrePanel();
  // Fills the date and time at once; the timer's first tick comes a second after it starts.
  Timer1_Timer();
}

void frmLogin::SetStationKind() {
  ProgramState& s = App();
  s.ServerMode = connection::StationIsServer(txtServer_->text(), s.LocalPCName, QCoreApplication::applicationDirPath());
  lblStation_->setText(s.ServerMode ? QStringLiteral("Server") : QStringLiteral("Client"));
}

void frmLogin::Timer1_Timer() {
  lblDate_->setText(Clock::dateText());
  lblTime_->setText(Clock::timeText());
}

// The box's read-only flag is the only record of the lock: the double-click reads it back and
// passes the opposite. White means locked, pale green open for typing.
void frmLogin::SetServerBoxLocked(bool locked) {
  txtServer_->setReadOnly(locked);
  txtServer_->setStyleSheet(locked ? "QLineEdit { background: #ffffff; }" : "QLineEdit { background: #c0ffc0; }");
}

// With a back area of 1000 x 700 and a panel of 400 x 300, the panel goes to x = 300 and y = 350 -
// 150 - 40 = 160. In an area only 300 high, y would be -40, and qMax holds it at 0 so the top edge
// stays in view.
void frmLogin::CentrePanel() {
  QWidget* back = panel_->parentWidget();
  panel_->adjustSize();
  // 600 twips above the middle: 40 pixels.
  panel_->move(qMax(0, (back->width() - panel_->width()) / 2), qMax(0, back->height() / 2 - panel_->height() / 2 - 40));
}

void frmLogin::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  CentrePanel();
}

bool frmLogin::eventFilter(QObject* obj, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Qt reports the main key as Key_Return and the keypad's as Key_Enter. Returning true below
    // keeps the key from the box itself; in a widget not named here it goes on as usual.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (obj == txtServer_) {
        ShellSendKeys(QStringLiteral("{TAB}"));
        return true;
      }
      if (obj == txtUser_) {
        txtPassword_->setFocus();
        return true;
      }
      if (obj == txtPassword_) {
        Command1_Click();
        return true;
      }
      if (obj == text4_) {
        Text4_KeyPress();
        return true;
      }
    }
  } else if (e->type() == QEvent::FocusIn && obj == txtPassword_) {
    // The filter sees FocusIn before the box does, and a mouse click that gave the focus would
    // clear a selection made now. The zero timer selects once both are dealt with, and is dropped
    // if the box is destroyed first.
    QTimer::singleShot(0, txtPassword_, [p = txtPassword_] { p->selectAll(); });
  } else if (e->type() == QEvent::MouseButtonDblClick) {
    if (obj == txtServer_) {
      SetServerBoxLocked(!txtServer_->isReadOnly());
      return true;
    }
    if (obj == picReveal1_) {
      picReveal2_->show();
      return true;
    }
    if (obj == picReveal2_) {
      text4_->show();
      lblDbName_->show();
      return true;
    }
  } else if (e->type() == QEvent::MouseButtonPress && obj->objectName() == QLatin1String("picTitle")) {
    // a click on the close mark's frame ends the program too
    const auto* me = static_cast<QMouseEvent*>(e);
    // The band has no field, so it is known by its object name. The click and the mark's x are
    // both measured from the band's left edge: with the mark at 780, a click at 785 ends the
    // program at whatever height it lands.
    auto* band = static_cast<QWidget*>(obj);
    if (QWidget* x = band->findChild<QWidget*>("lblClose"); x && me->position().x() >= x->x()) EndProgram();
  }
  return QWidget::eventFilter(obj, e);
}

// The outcome is told by the box's visibility: answering No or leaving the name blank keeps it
// open, and only an accepted name hides it. Connect relies on this, so a new way out must keep to
// the same rule.
void frmLogin::Text4_KeyPress() {
  if (ui::MsgBox("Do you want to change the database Name?", ui::YesNo | ui::Question | ui::DefaultButton2,
                 "Change Database name?") != ui::Yes)
    return;
  const QString name = text4_->text().trimmed();
  if (name.isEmpty()) {
    ui::MsgBox("Enter a valid Database Name please.", ui::Exclamation, "Data Name");
    text4_->setFocus();
    return;
  }
  // The file keeps the name for the next Form_Load, App() for the connection of this run.
  machinefiles::write(relativeToSys(dataNameFile()), {name});
  App().CatalogName = name;
  lblDatabase_->setText(QStringLiteral("Database : ") + name);
  text4_->hide();
  lblDbName_->hide();
  picReveal2_->hide();
}

bool frmLogin::Connect() {
  // An open box matters only when its name differs from the catalog in use. If the catalog is
  // KVRTAdTx and the box says Test2, the question is asked; a No leaves the box visible and the
  // connection is not tried.
  if (text4_->isVisible() && text4_->text().trimmed() != App().CatalogName) {
    Text4_KeyPress();
    if (text4_->isVisible()) return false;
  }
  // Written before the connection is tried, so the server typed here is offered again at the next
  // load even if it could not be reached.
  machinefiles::write(kServerFile, {txtServer_->text()});
  // the box may name another server than at the window's load
  SetStationKind();
  connection::OpenMainConnection(
      connection::ParamsFor(txtServer_->text(), App().CatalogName, App().ServerMode, App().LocalPCName));
  return true;
}

bool frmLogin::CheckUser() {
  ProgramState& s = App();
  if (const std::optional<UserRow> u = FindUser(txtUser_->text(), txtPassword_->text())) {
    // The name and id are taken from the user's row, not from what was typed. UserRights has to
    // run before ActMenu, which asks HasRight for the Data menu.
    s.CurUserName = u->name;
    s.CurUID = u->uid;
    UserRights(u->uid);
    return true;
  }
  ui::MsgBox("User name or Password is incorrect. Can not login.", ui::Critical, "Login");
  s.CurUserName.clear();
  // The rejected password is left selected, so the next key typed replaces it.
  txtPassword_->selectAll();
  txtPassword_->setFocus();
  return false;
}

void frmLogin::Command1_Click() {
  ProgramState& s = App();
  try {
    if (!Connect()) return;
    // An older program leaves a database stamped by a newer one untouched.
    if (login::IsNewerStamp()) {
      ui::MsgBox("Old version is not compatible to run. Please instal new version.", ui::Critical,
                 "Old Version ??");
      // EndProgram returns, so the return after it is what keeps the renames and the update below
      // from running on a database just closed.
      EndProgram();
      return;
    }
    // Renames and update come before the stamp: if one of them throws, WriteVersionStamp is not
    // reached and the old stamp stays.
    login::RenameOldColumns();
    s.SqlVersionTag = login::GetSQLVersion();
    if (s.ServerMode) RunLoginDatabaseUpdate();
    s.AppVersionNo = VersionNumber();
    login::WriteVersionStamp();
    if (!CheckUser()) return;
    // A save this station left in doubt (its COMMIT cut off) is told before
    // anything is typed again, and before the day's start clears the work
    // rows of one that did not land.
    indoubt::TellKept();
    // Only a checked user starts the day: it clears every station's work
    // rows and offers a backup.
    if (s.ServerMode) login::RunStartOfDayCleanup();
    // Only rows without a retail price take their TP value, so repeating this at each login leaves
    // prices already entered alone.
    db::exec({"update stock set retail=TP where Retail is null"});
    frmMD* md = frmMD::instance();
    if (md)
      if (QAction* a = md->commandAction("mnuMainMenu")) a->setVisible(true);
    login::EnsureLoginInfoRows();
    // The label's text is what gets stored, so the file reads Server or Client as Connect last
    // decided it.
    machinefiles::write(kRoleFile, {lblStation_->text()});
    RunLoginDatabaseUpdate();

    windows::unload(this);
    QWidget* board = windows::has("frmMain") ? windows::open("frmMain") : nullptr;
    if (md) md->TbMain()->setEnabled(true);
    machinefiles::write(kLastUserFile, {txtUser_->text()});
    EnsureAdminPassword();
    // Undoes the Disb of Form_Load, though the Data menu still depends on the user's rights and
    // shows only on a Server station.
    if (md) md->ActMenu();
    // ShowChild wraps a window in a frame, and it is the frame that must be maximised. The board
    // is null when no frmMain is registered.
    if (board)
      if (auto* sub = qobject_cast<QMdiSubWindow*>(board->parentWidget())) sub->showMaximized();
    if (md) {
      md->TbMain()->setEnabled(true);
      md->ActMenu();
    }
    LoadOptionsHidden();
  } catch (const connection::NotConnected& e) {
    // A connection that could not be opened and one lost halfway through the steps get the same
    // words; other errors show only their own text. Steps already finished are not undone here.
    ui::MsgBox("Data Server is not connected.\n\n" + e.message(), ui::Critical, "Connection");
  } catch (const db::ConnectionLost& e) {
    ui::MsgBox("Data Server is not connected.\n\n" + e.message(), ui::Critical, "Connection");
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromStdString(e.what()), ui::Critical, "Error");
  }
}

// Connect settles the station and opens the database just as for a login, so frmAdmin finds a
// connection ready. A declined name change ends quietly; a failed connection ends in the message.
void frmLogin::Image2_Click() {
  try {
    if (!Connect()) return;
    windows::open("frmAdmin", 0);
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromStdString(e.what()), ui::Critical, "Connection Error");
  }
}
