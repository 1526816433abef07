#pragma once
#include <QTabWidget>

#include "core/WindowRegistry.h"
#include "shell/frmMD.h"

// The opener of a window kept once: an open one is brought to the front
// (inside the main window when there is one), with the requested tab of its
// tab control `tabs` selected. W::current() gives the open window.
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
