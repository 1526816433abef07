/*
 * Shows a borderless start window with the version, then hands over to the login window after one
 * second. The constructor stores the system path in the shared App() state before it starts the
 * timer, so the path is set by the time the login window opens.
 */
#include "shell/frmSplash.h"

#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "platform/paths.h"
#include "shell/Main.h"

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName("frmSplash");
  // Closing also deletes the object, so it must be created with new and not used after close().
  setAttribute(Qt::WA_DeleteOnClose);
  resize(480, 280);
  setStyleSheet("background-color: #0b3d5c; color: white;");
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel("Korvani", this);
  title->setObjectName("lblTitle");
  QFont f = title->font();
  f.setPointSize(32);
  f.setBold(true);
  title->setFont(f);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title, 1);
  lblVersion_ = new QLabel(this);
  lblVersion_->setObjectName("lblVersion");
  lblVersion_->setAlignment(Qt::AlignRight);
  layout->addWidget(lblVersion_);

  if (QScreen* s = screen()) {
    const QRect g = s->geometry();
    move((g.width() - width()) / 2, (g.height() - height()) / 2);
  }
  App().SysPath = paths::sysPath();
  lblVersion_->setText(QStringLiteral("Version : %1").arg(VersionText()));

  timer_ = new QTimer(this);
  timer_->setObjectName("Timer1");
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
  timer_->start();
}

void frmSplash::Timer1_Timer() {
  // Only the first tick does the work; any later call returns here, so the login window is not
  // opened twice from this splash.
  if (++ticks_ != 1) return;
  timer_->stop();
  ShowLoginWindow();
  close();
}
