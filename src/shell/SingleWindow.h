#pragma once
#include <QTabWidget>

#include "core/WindowRegistry.h"
#include "shell/frmMD.h"

// The opener of a window kept once: an open one is brought to the front,
// else a new one is made; shown as a child of the main window when there is
// one. With `tabs`, the requested tab of that tab control is selected. W
// offers current() (the open one, or nullptr).
template <typename W>
QWidget* ShowSingle(const OpenRequest& r, const char* tabs = nullptr) {
  W* w = W::current();
  if (!w) {
    w = new W;
    w->setAttribute(Qt::WA_DeleteOnClose);
  }
  if (frmMD* md = frmMD::instance())
    md->ShowChild(w);
  else
    w->show();
  w->raise();
  if (tabs && r.tab >= 0)
    if (auto* t = w->template findChild<QTabWidget*>(tabs)) t->setCurrentIndex(r.tab);
  return w;
}
