/*
 * Each guard that is on pushes one cursor on Qt's override stack and pops one, so guards that
 * overlap must end in the reverse order of their start.
 */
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

ArrowWhileAsked::ArrowWhileAsked() : on_(QApplication::overrideCursor() != nullptr) {
  if (on_) QApplication::setOverrideCursor(Qt::ArrowCursor);
}

ArrowWhileAsked::~ArrowWhileAsked() {
  if (on_) QApplication::restoreOverrideCursor();
}

}  // namespace ui
