#include "core/RegisterCore.h"

#include "core/WindowRegistry.h"
#include "core/frmAPICon.h"
#include "core/frmMD.h"
#include "core/frmSetting.h"
#include "core/frmOptions.h"
#include "core/frmabout.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

void registerCoreWindows() {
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
  // A dialog over the main window: modal, but shown without a nested loop so
  // that the caller (and a test) goes on at once.
  windows::add("frmAPICon", [](const OpenRequest&) -> QWidget* {
    auto* w = new frmAPICon(frmMD::instance());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    w->raise();
    return w;
  });
  // Data > "General ": the Server station's administrator only.
  windows::add("frmSetting", [](const OpenRequest&) -> QWidget* {
    if (!frmSetting::Allowed()) return nullptr;
    auto* w = qobject_cast<frmSetting*>(windows::find(QStringLiteral("frmSetting")));
    if (!w) {
      w = new frmSetting;
      w->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (frmMD* md = frmMD::instance()) md->ShowChild(w);
    w->showMaximized();
    return w;
  });
}
