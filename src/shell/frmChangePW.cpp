/*
 * Window in which a user replaces their own password. The user name is taken from the application
 * state when the window is built and serves afterwards as the key for both the check and the
 * write. Saving passes through three steps in order: the previous password, the confirmation and
 * the change itself. Each failure shows a message and leaves the window open.
 */
#include "shell/frmChangePW.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/AppState.h"
#include "core/Users.h"
#include "platform/db/database.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/ui.h"

// CustomizeWindowHint drops the default title bar hints, so only the title and the close button
// are asked for, without minimise or maximise.
frmChangePW::frmChangePW(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmChangePW");
  setWindowTitle("Change Password");
  auto* g = new QGridLayout(this);
  auto* title = new QLabel("Change User Password", this);
  QFont f = title->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 2);
  title->setFont(f);
  g->addWidget(title, 0, 0, 1, 3);
  g->addWidget(new QLabel("User Name:", this), 1, 0);
  label6_ = new ui::ElidedLabel(this);
  // More than display: Command1_Click reads the name back from this label to find the user.
  label6_->setText(App().CurUserName);
  label6_->setObjectName("Label6");
  g->addWidget(label6_, 1, 1, 1, 2);
  auto box = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setEchoMode(QLineEdit::Password);
    e->installEventFilter(this);
    return e;
  };
  text3_ = box("Text3");
  text1_ = box("Text1");
  text2_ = box("Text2");
  g->addWidget(new QLabel("Enter Previous Password", this), 2, 0);
  g->addWidget(text3_, 2, 1, 1, 2);
  g->addWidget(new QLabel("Enter New Password", this), 3, 0);
  g->addWidget(text1_, 3, 1, 1, 2);
  g->addWidget(new QLabel("Confirm New Password", this), 4, 0);
  g->addWidget(text2_, 4, 1, 1, 2);
  auto* save = new QPushButton("Save", this);
  save->setObjectName("Command1");
  auto* close = new QPushButton("Close", this);
  close->setObjectName("Command2");
  g->addWidget(save, 5, 1);
  g->addWidget(close, 5, 2);
  connect(save, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
}

bool frmChangePW::eventFilter(QObject* obj, QEvent* e) {
  // The selection waits for the next turn of the event loop, because a mouse click that brings the
  // focus goes on to place the cursor and would undo it. With box as the context object, the call
  // is dropped if the box is destroyed first.
  if (e->type() == QEvent::FocusIn)
    if (auto* box = qobject_cast<QLineEdit*>(obj)) QTimer::singleShot(0, box, [box] { box->selectAll(); });
  return QWidget::eventFilter(obj, e);
}

void frmChangePW::Command1_Click() {
  // The previous password is checked against the stored one: the program
  // keeps no password of the logged-in user.
  try {
    if (!FindUser(label6_->text(), text3_->text())) {
      ui::MsgBox("Previous Password Invalid. Retype it again please.", ui::Critical, "Password");
      text3_->setFocus();
      return;
    }
    if (text1_->text() != text2_->text()) {
      ui::MsgBox("New password did not confirme. Correct it please.", ui::Critical, "Password");
      text2_->setFocus();
      return;
    }
    if (!ChangeUserPassword(label6_->text(), text3_->text(), text1_->text())) {
      // The stored password changed between the check and the write.
      ui::MsgBox("Password was not changed: no user with this name and password.", ui::Critical, "Password");
      return;
    }
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::Critical, "Error");
    return;
  }
  // Reached only when ChangeUserPassword reported success, as every other path has returned.
  ui::MsgBox("Password changed successfully.", ui::Information, "Password");
}
