#include "masters/RegisterMasters.h"

#include <QPointer>
#include <QTabWidget>

#include "core/WindowRegistry.h"
#include "core/frmMD.h"
#include "masters/frmAdd.h"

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
}
