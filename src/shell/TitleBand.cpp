/*
 * Builds a gradient band of four labels and keeps its date and time current. The constructor fills
 * the labels once and starts a repeating one-second timer. Each timeout runs tick(), which
 * rewrites the two clock labels and leaves the title and section alone.
 */
#include "shell/TitleBand.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

#include "platform/clock.h"
#include "platform/ui/NamedWidgets.h"

TitleBand::TitleBand(const QString& section, QWidget* parent) : QFrame(parent) {
  // The stylesheet selectors below match this object name; under another name the gradient and the
  // white text would be lost.
  setObjectName("TitleBand");
  setAutoFillBackground(true);
  setStyleSheet("#TitleBand { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f3b64, "
                "stop:1 #3d6fa8); } #TitleBand QLabel { color: white; }");
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(16, 8, 16, 8);
  title_ = named::label(this, "LbTitle", "Korvani", 18, true);
  section_ = named::label(this, "LbSec", section, 14, true);
  date_ = named::label(this, "LbDate", Clock::dateText(), 10, true);
  time_ = named::label(this, "LbTime", Clock::timeText(), 10, true);
  l->addWidget(title_);
  l->addStretch(1);
  l->addWidget(section_);
  l->addStretch(1);
  l->addWidget(date_);
  l->addSpacing(16);
  l->addWidget(time_);
  timer_ = new QTimer(this);
  timer_->setObjectName("ClockTimer");
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &TitleBand::tick);
  timer_->start();
}

void TitleBand::tick() {
  date_->setText(Clock::dateText());
  time_->setText(Clock::timeText());
}
