/*
 * Gives the window registry an opener for each masters window name, so that a window can be
 * requested by name together with a tab. frmAdd is handled here; the others go through ShowSingle
 * or ShowMaximised.
 */
#include "masters/RegisterMasters.h"

#include <QPointer>

#include "core/WindowRegistry.h"
#include "masters/frmAdd.h"
#include "masters/frmGeneric.h"
#include "masters/frmStockCard.h"
#include "masters/frmTransIn.h"
#include "masters/frmTransOut.h"
#include "shell/SingleWindow.h"
#include "shell/frmMD.h"

void registerMastersWindows() {
  // One masters window: opening it again brings it forward at the asked tab.
  windows::add("frmAdd", [](const OpenRequest& r) -> QWidget* {
    static QPointer<frmAdd> open;
    // Closing deletes the window and the QPointer then reads null, so the next request builds a
    // new one.
    if (!open) {
      open = new frmAdd;
      open->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (frmMD* md = frmMD::instance())
      md->ShowChild(open);
    else
      open->show();
    open->raise();
    // A tab out of range leaves the current one showing.
    if (r.tab >= 0 && r.tab < open->SST->count()) open->SST->setCurrentIndex(r.tab);
    return open;
  });
  windows::add("frmStockCard", [](const OpenRequest& r) { return ShowSingle<frmStockCard>(r, "SST"); });
  windows::add("frmGeneric", [](const OpenRequest& r) { return ShowSingle<frmGeneric>(r, "SSTab1"); });
  windows::add("frmTransIn", [](const OpenRequest& r) { return ShowMaximised<frmTransIn>(r, "SSTab1"); });
  windows::add("frmTransOut", [](const OpenRequest& r) { return ShowMaximised<frmTransOut>(r, "SSTab1"); });
}
