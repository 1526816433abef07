#include "core/RegisterCore.h"

#include "core/WindowRegistry.h"
#include "core/frmMD.h"
#include "core/frmabout.h"

void registerCoreWindows() {
  windows::add("frmabout", [](const OpenRequest&) -> QWidget* {
    auto* w = new frmabout(frmMD::instance());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    w->raise();
    return w;
  });
}
