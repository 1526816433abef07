#include "platform/ui/LongJob.h"

#include <QApplication>
#include <QEvent>

namespace ui {

namespace {
LongJob* g_current = nullptr;
int g_interval = LongJob::kInterval;

bool isInput(QEvent::Type t) {
  switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}
}  // namespace

LongJob::LongJob() : intervalMs_(g_interval), previous_(g_current) {
  g_current = this;
  if (qApp) qApp->installEventFilter(this);
  since_.start();
}

LongJob::~LongJob() { g_current = previous_; }

LongJob* LongJob::current() { return g_current; }

void LongJob::setInterval(int ms) { g_interval = ms < 0 ? kInterval : ms; }

void LongJob::serve(bool now) {
  if (!now && since_.isValid() && since_.elapsed() < intervalMs_) return;
  // Posted events (updates, queued calls), timers and what the window
  // system has; input among them meets the filter below.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  since_.restart();
}

bool LongJob::eventFilter(QObject* watched, QEvent* event) {
  // A message box the job shows is answered as usual.
  if (isInput(event->type()) && watched->isWidgetType() && !QApplication::activeModalWidget() &&
      !QApplication::activePopupWidget()) {
    event->ignore();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace ui
