/*
 * Asks for a password in a fixed-size dialog and reports a correct one through Granted. The OK
 * button and the Enter key in the box both lead to Command1_Click, which has VerifyProfitPassword
 * judge the text. A wrong entry leaves the dialog open for another try, and Cancel rejects it with
 * no signal.
 */
#include "shell/frmSecurity.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/Users.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"

frmSecurity::frmSecurity(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::Tool) {
  setObjectName("frmSecurity");
  setWindowTitle("Security");
  auto* l = new QVBoxLayout(this);
  l->addWidget(new QLabel("Enter Password Please", this));
  text1_ = new QLineEdit(this);
  text1_->setObjectName("Text1");
  text1_->setEchoMode(QLineEdit::Password);
  text1_->installEventFilter(this);
  l->addWidget(text1_);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("Command1");
  // With auto-default off on both buttons, Enter is not turned into a button press by QDialog;
  // eventFilter handles it instead.
  ok->setAutoDefault(false);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("Command2");
  cancel->setAutoDefault(false);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  l->addLayout(buttons);
  setFixedSize(sizeHint());
  if (QScreen* sc = QGuiApplication::primaryScreen())
    move(sc->geometry().center() - QPoint(width() / 2, height() / 2));
  connect(ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmSecurity::eventFilter(QObject* obj, QEvent* e) {
  if (obj == text1_ && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Command1_Click();
      // Consumes the key so that neither the box nor the dialog acts on it again.
      return true;
    }
  }
  return QDialog::eventFilter(obj, e);
}

void frmSecurity::Command1_Click() {
  bool ok = false;
  try {
    ok = VerifyProfitPassword(text1_->text());
  } catch (const db::Error&) {
    // A database failure counts as a wrong password, so nothing is revealed when the check cannot
    // run.
    ok = false;
  }
  if (ok) {
    Q_EMIT Granted();
    accept();
    return;
  }
  ui::MsgBox("Password invalid", ui::Critical, "Password");
  text1_->setFocus();
}
