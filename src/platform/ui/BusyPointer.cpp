#include "platform/ui/BusyPointer.h"

#include <QApplication>

namespace ui {

BusyPointer::BusyPointer(bool on) : on_(on) {
  if (on_) QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer() { end(); }

void BusyPointer::end() {
  if (!on_) return;
  on_ = false;
  QApplication::restoreOverrideCursor();
}

}  // namespace ui
