#include "reports/RegisterReports.h"

#include "core/WindowRegistry.h"
#include "reports/frmGrid.h"
#include "shell/frmMD.h"

void registerReportsWindows() {
  // One list window: a new request lists its query in the open window.
  windows::add("frmGrid", [](const OpenRequest&) -> QWidget* {
    auto* w = qobject_cast<frmGrid*>(windows::find(QStringLiteral("frmGrid")));
    if (!w) {
      w = new frmGrid;
      w->setAttribute(Qt::WA_DeleteOnClose);
      if (frmMD* md = frmMD::instance()) md->ShowChild(w);
      w->showMaximized();
    } else if (frmMD* md = frmMD::instance()) {
      md->ShowChild(w);
    }
    w->ShowList();
    return w;
  });
}
