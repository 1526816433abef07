#include "returns/RegisterReturns.h"

#include "core/WindowRegistry.h"
#include "returns/frmInvR.h"
#include "returns/frmInvRView.h"
#include "returns/frmPReturn.h"
#include "returns/frmPurchRetVw.h"
#include "shell/SingleWindow.h"

void registerReturnsWindows() {
  // One window of each return kind: opening it again brings the open one forward.
  windows::add("frmInvR", [](const OpenRequest& r) { return ShowSingle<frmInvR>(r); });
  windows::add("frmPReturn", [](const OpenRequest& r) { return ShowSingle<frmPReturn>(r); });
  windows::add("frmInvRView", [](const OpenRequest& r) { return ShowMaximised<frmInvRView>(r); });
  windows::add("frmPurchRetVw", [](const OpenRequest& r) { return ShowMaximised<frmPurchRetVw>(r); });
}
