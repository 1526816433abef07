#include "core/RegisterCore.h"

#include "core/DatabaseUpdate.h"
#include "core/Views.h"
#include "core/WindowRegistry.h"
#include "core/frmMD.h"
#include "core/frmOptions.h"
#include "core/frmLogin.h"
#include "core/frmabout.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

void registerCoreWindows() {
  procedures::add("mnuDataUpdate", [] { mnuDataUpdate_Click(); });
  procedures::add("mnuViewUpdate", [] { mnuViewUpdate_Click(); });
  procedures::add("mnuResetQty", [] { mnuResetQty_Click(); });
  procedures::add("mnuRAddCust", [] { mnuRAddCust_Click(); });
  windows::add("frmLogin", [](const OpenRequest&) -> QWidget* {
    frmMD* md = frmMD::instance();
    auto* w = new frmLogin();
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (!md) {
      w->show();
      return w;
    }
    md->ShowChild(w);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->showMaximized();
    return w;
  });
  windows::add("frmabout", [](const OpenRequest&) -> QWidget* {
    auto* w = new frmabout(frmMD::instance());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    w->raise();
    return w;
  });
  // Main > "&Options": the window stays loaded (hidden) between uses.
  windows::add("frmOptions", [](const OpenRequest& r) -> QWidget* {
    frmOptions* w = OptionsWindow();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
      sub->show();
      frmMD::instance()->mdi()->setActiveSubWindow(sub);
      w->Form_Activate();
    } else {
      w->show();
      w->Form_Activate();
    }
    if (r.tab >= 0) w->SST()->setCurrentIndex(r.tab);
    w->raise();
    return w;
  });
}
