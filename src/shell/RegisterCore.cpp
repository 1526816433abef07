/*
 * Fills the registries through which the shell opens its core windows and runs the Data menu
 * procedures by name. Each window entry is a factory that gets an OpenRequest, finds or builds its
 * window, shows it, applies the requested tab where it has tabs, and returns it, or null when
 * opening is refused or loading fails. Most look for a live instance first, so a second request
 * brings back the same window.
 */
#include "shell/RegisterCore.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

#include "core/DatabaseUpdate.h"
#include "core/WindowRegistry.h"
#include "shell/DataMenu.h"
#include "shell/frmAPICon.h"
#include "shell/frmAdmin.h"
#include "shell/frmChangePW.h"
#include "shell/frmInfo.h"
#include "shell/frmLogin.h"
#include "shell/frmMD.h"
#include "shell/frmMain.h"
#include "shell/frmOptions.h"
#include "shell/frmSetting.h"
#include "shell/frmabout.h"

namespace {
// A maximised child of the main window, built once and brought forward after.
template <class W>
W* openMaximisedChild(const QString& name) {
  // A window already open keeps its present size; the maximising below is for a new one.
  if (auto* w = qobject_cast<W*>(windows::find(name))) {
    if (frmMD* md = frmMD::instance()) md->ShowChild(w);
    return w;
  }
  auto* w = new W();
  w->setAttribute(Qt::WA_DeleteOnClose);
  if (frmMD* md = frmMD::instance()) {
    md->ShowChild(w);
    // The order matters: the parent is a QMdiSubWindow only once ShowChild has put the window in
    // the MDI area, and it is that frame which is maximised.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->showMaximized();
  } else {
    w->show();
  }
  return w;
}
}  // namespace

void registerCoreWindows() {
  procedures::add("mnuDataUpdate", [] { mnuDataUpdate_Click(); });
  procedures::add("mnuViewUpdate", [] { DataMenuViewUpdate(); });
  procedures::add("mnuResetQty", [] { mnuResetQty_Click(); });
  procedures::add("mnuRAddCust", [] { mnuRAddCust_Click(); });
  windows::add("frmLogin", [](const OpenRequest&) -> QWidget* { return openMaximisedChild<frmLogin>("frmLogin"); });
  windows::add("frmAdmin", [](const OpenRequest& r) -> QWidget* {
    frmAdmin* w = openMaximisedChild<frmAdmin>("frmAdmin");
    // A tab of 0 or more selects that page, 0 being the first; -1 leaves the current one.
    if (r.tab >= 0) w->SST()->setCurrentIndex(r.tab);
    return w;
  });
  windows::add("frmChangePW", [](const OpenRequest&) -> QWidget* {
    auto* w = qobject_cast<frmChangePW*>(windows::find("frmChangePW"));
    if (!w) {
      w = new frmChangePW(frmMD::instance());
      w->setAttribute(Qt::WA_DeleteOnClose);
    }
    w->show();
    w->raise();
    return w;
  });
  windows::add("frmabout", [](const OpenRequest&) -> QWidget* {
    // Built anew on each request, without looking for an open one.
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
      // Called by hand on both paths, after the window is shown.
      w->Form_Activate();
    } else {
      w->show();
      w->Form_Activate();
    }
    // Set after Form_Activate, so the tab asked for is the one that stays.
    if (r.tab >= 0) w->SST()->setCurrentIndex(r.tab);
    w->raise();
    return w;
  });
  // Main > "Company Information": a maximised child window.
  windows::add("frmInfo", [](const OpenRequest& r) -> QWidget* {
    auto* w = qobject_cast<frmInfo*>(windows::find("frmInfo"));
    if (!w) {
      w = new frmInfo;
      w->setAttribute(Qt::WA_DeleteOnClose);
      // Runs once per instance, before the first show; a window found open is not loaded again.
      w->Form_Load();
    }
    if (frmMD* md = frmMD::instance()) {
      md->ShowChild(w);
      if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->showMaximized();
    } else {
      w->show();
    }
    if (r.tab >= 0) w->SSTab1()->setCurrentIndex(r.tab);
    w->raise();
    return w;
  });
  windows::add("frmMain", [](const OpenRequest&) -> QWidget* {
    auto* board = qobject_cast<frmMain*>(windows::find("frmMain"));
    const bool fresh = !board;
    if (fresh) {
      board = new frmMain();
      if (!board->Form_Load()) {
        // A board that fails to load is deleted before it was ever shown, and the caller gets
        // null.
        delete board;
        return nullptr;
      }
    }
    if (frmMD* md = frmMD::instance()) {
      md->ShowChild(board);
      // Maximised on first opening only, so a later request leaves the size the user gave it.
      if (auto* sub = qobject_cast<QMdiSubWindow*>(board->parentWidget()); sub && fresh) sub->showMaximized();
    } else {
      board->show();
    }
    return board;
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
    // Tested on each request, even when the window is already open.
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
