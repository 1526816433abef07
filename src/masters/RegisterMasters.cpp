#include "masters/RegisterMasters.h"

#include <QPointer>
#include <QTabWidget>

#include "core/WindowRegistry.h"
#include "masters/frmAdd.h"
#include "masters/frmGeneric.h"
#include "masters/frmStockCard.h"
#include "masters/frmTransIn.h"
#include "masters/frmTransOut.h"
#include "shell/frmMD.h"

namespace {

// One window of each kind: an open one is brought to the front, with the
// requested tab selected.
template <typename W>
QWidget* showSingle(const OpenRequest& r, const char* tabs) {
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
  if (r.tab >= 0)
    if (auto* t = w->template findChild<QTabWidget*>(tabs)) t->setCurrentIndex(r.tab);
  return w;
}

}  // namespace

void registerMastersWindows() {
  // One masters window: opening it again brings it forward at the asked tab.
  windows::add("frmAdd", [](const OpenRequest& r) -> QWidget* {
    static QPointer<frmAdd> open;
    if (!open) {
      open = new frmAdd;
      open->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (frmMD* md = frmMD::instance())
      md->ShowChild(open);
    else
      open->show();
    open->raise();
    if (r.tab >= 0 && r.tab < open->SST->count()) open->SST->setCurrentIndex(r.tab);
    return open;
  });
  windows::add("frmStockCard", [](const OpenRequest& r) { return showSingle<frmStockCard>(r, "SST"); });
  windows::add("frmGeneric", [](const OpenRequest& r) { return showSingle<frmGeneric>(r, "SSTab1"); });
  windows::add("frmTransIn", [](const OpenRequest& r) { return showSingle<frmTransIn>(r, "SSTab1"); });
  windows::add("frmTransOut", [](const OpenRequest& r) { return showSingle<frmTransOut>(r, "SSTab1"); });
}
