#pragma once
#include <QMdiSubWindow>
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

// ShowSingle for the windows that open maximised, inside the main window
// when there is one.
template <typename W>
QWidget* ShowMaximised(const OpenRequest& r, const char* tabs = nullptr) {
  QWidget* w = ShowSingle<W>(r, tabs);
  if (auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
    frame->showMaximized();
  else
    w->showMaximized();
  return w;
}
