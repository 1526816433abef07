/*
 * Lets the user choose where backups go, write one at once, and run a typed database statement
 * behind a password. The constructor builds the widgets, connects the buttons to their handlers
 * and shows the stored folder; after that, clicks drive everything. The folder is kept in the Info
 * cell BackupFolder, and its text is repeated in Label2 and in a menu item of the main window, so
 * a change has to reach all three.
 */
#include "maintenance/frmDataSetting.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/Backup.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Users.h"
#include "platform/clock.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/FolderName.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "shell/frmMD.h"
#include "platform/ui/BusyPointer.h"

namespace {
// Turns null by itself when the widget is destroyed, so current() gives null and not a dangling
// pointer once the window is gone. A second instance would take the place of the first.
QPointer<frmDataSetting> g_current;
}  // namespace

frmDataSetting* frmDataSetting::current() { return g_current; }

frmDataSetting::frmDataSetting(QWidget* parent) : QWidget(parent) {
  g_current = this;
  setObjectName("frmDataSetting");
  setWindowTitle("Data Settings and Backup");
  // Has to run before Label2 is filled, because it creates the widgets behind the member pointers,
  // which have no initial value.
  build();
  // Until a folder is chosen, backups go to the default one.
  Label2->setText(BackupFolder());
}

void frmDataSetting::build() {
  auto* outer = new QVBoxLayout(this);
  SST = named::widget<QTabWidget>(this, "SST");
  outer->addWidget(SST, 1);

  // Made without a parent: addTab puts the page into the tab widget, which then owns it and the
  // widgets on it.
  auto* backup = new QWidget;
  SST->addTab(backup, "Data Location and Backup");
  auto* bv = new QVBoxLayout(backup);
  auto* picture = named::label(backup, "Image1", QString());
  picture->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(64, 64));
  bv->addWidget(picture);
  auto* frame = new QGroupBox("Set Data Backup Location", backup);
  frame->setObjectName("Frame1");
  auto* fl = new QHBoxLayout(frame);
  fl->addWidget(named::label(frame, "Label1", "Present Location:"));
  Label2 = named::label(frame, "Label2", QString());
  Label2->setStyleSheet("color: blue;");
  Command8 = named::button(frame, "Command8", "Change Location");
  fl->addWidget(Label2, 1);
  fl->addWidget(Command8);
  bv->addWidget(frame);
  Check1 = named::checkBox(backup, "Check1", "Open Backup Location", true);
  cmdBackup = named::button(backup, "cmdBackup", "Backup database");
  auto* row = new QHBoxLayout;
  row->addWidget(Check1);
  row->addStretch(1);
  row->addWidget(cmdBackup);
  bv->addLayout(row);
  bv->addStretch(1);

  auto* query = new QWidget;
  SST->addTab(query, "Query");
  auto* qv = new QVBoxLayout(query);
  qv->addWidget(named::label(query, "Label3", "Statement"));
  Text2 = named::widget<QPlainTextEdit>(query, "Text2");
  qv->addWidget(Text2, 1);
  Command4 = named::button(query, "Command4", "Execute");
  auto* qrow = new QHBoxLayout;
  qrow->addStretch(1);
  qrow->addWidget(Command4);
  qv->addLayout(qrow);

  SST->addTab(new QWidget, "Extra");

  Command1 = named::button(this, "Command1", "Close");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command1);
  outer->addLayout(buttons);

  connect(Command8, &QPushButton::clicked, this, &frmDataSetting::ChangeLocation);
  connect(cmdBackup, &QPushButton::clicked, this, &frmDataSetting::BackupClick);
  connect(Command4, &QPushButton::clicked, this, &frmDataSetting::ExecuteClick);
  connect(Command1, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
}

void frmDataSetting::ChangeLocation() {
  QString folder = ui::FolderName("Set Data Backup Location", BackupFolder());
  if (folder.isEmpty()) return;  // cancelled: nothing changes
  // The stored folder ends in a slash: D:/Backups becomes D:/Backups/, while D:/ gets no second
  // one.
  if (!folder.endsWith('/')) folder += '/';
  // Stored first: if this throws, the handler leaves before the label and the menu text change, so
  // both still show the old folder.
  try {
    InfoSet(InfoCell::BackupFolder, folder);
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::Critical, "Error");
    return;
  }
  Label2->setText(folder);
  if (frmMD* md = frmMD::instance())
    if (QAction* item = md->commandAction("mnuCopyData")) item->setText("Backup Data to: " + folder);
}

void frmDataSetting::BackupClick() {
  const std::optional<QString> folder = ReadyBackupFolder();
  if (!folder) {
    ui::MsgBox("Distination Folder does not exist.", ui::Critical, "Distination");
    return;
  }
  // The clock is read before the question is asked, so the name rests on the time of the click,
  // not of the answer.
  const QString file = FreeBackupFileName(*folder, Clock::now());
  if (ui::MsgBox("Do you want to backup database?", ui::YesNo | ui::Question, "Backup") != ui::Yes) return;
  // The copy is compact by itself; the live database is not shrunk.
  ui::BusyPointer busy;
  try {
    WriteBackup(file);
  } catch (const std::exception& e) {
    // busy was declared outside the try block and is still alive here, so it is ended by hand
    // before the message box opens.
    busy.end();
    ui::MsgBox(QString::fromUtf8(e.what()), ui::Critical, "Backup");
    return;
  }
  busy.end();
  ui::MsgBox("Data Backup completed successfully.", ui::Information, "Backup");
  if (Check1->isChecked()) ui::OpenWithDesktop(Label2->text().trimmed());
}

void frmDataSetting::ExecuteClick() {
  const QString statement = Text2->toPlainText().trimmed();
  if (statement.isEmpty()) return;
  // Asked until one correct password is given, then no more for the life of this window; a new
  // window starts with the flag unset.
  if (!consoleAllowed_) {
    const QString typed = ui::InputBox("Enter Administrator Password", "PassWord", QString(), true);
    if (!VerifyAdminPassword(typed.trimmed())) {
      ui::MsgBox("Password Invalid", ui::Critical, "PassWord");
      return;
    }
    consoleAllowed_ = true;
  }
  // Running what the administrator typed is this console's job.
  QString error;
  if (!db::tryExec(db::Query::trusted(statement), &error)) {
    ui::MsgBox(error);
    return;
  }
  ui::MsgBox("Updated", ui::Information, "Korvani");
}
