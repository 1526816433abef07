/*
 * Lays out a heading and three centred text lines, one of them carrying the current version, in a
 * dialog placed mid-screen.
 */
#include "shell/frmabout.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "core/AppState.h"

frmabout::frmabout(QWidget* parent) : QDialog(parent) {
  setObjectName("frmabout");
  setWindowTitle("About");
  auto* layout = new QVBoxLayout(this);
  auto* pic = new QLabel("Korvani", this);
  pic->setObjectName("Image1");
  QFont f = pic->font();
  f.setPointSize(24);
  f.setBold(true);
  pic->setFont(f);
  pic->setAlignment(Qt::AlignCenter);
  layout->addWidget(pic);
  const QStringList lines = {
      QStringLiteral("Tavin Korvani Distribution"),
      QStringLiteral("Version %1").arg(VersionText()),
      QStringLiteral("Stock, sales, purchase and accounts for medicine distributors."),
  };
  for (const QString& l : lines) {
    auto* lbl = new QLabel(l, this);
    lbl->setAlignment(Qt::AlignCenter);
    layout->addWidget(lbl);
  }
  // The size must be set before the move, which reads width() and height(). On a 1920 by 1080
  // screen the corner lands at 750, 430.
  resize(420, 220);
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect g = s->geometry();
    move((g.width() - width()) / 2, (g.height() - height()) / 2);
  }
}
