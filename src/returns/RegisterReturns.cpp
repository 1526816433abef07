#include "returns/RegisterReturns.h"

#include "returns/frmInvR.h"
#include "shell/SingleWindow.h"

void registerReturnsWindows() {
  // One sale return window: opening it again brings the open one forward.
  windows::add("frmInvR", [](const OpenRequest& r) { return ShowSingle<frmInvR>(r); });
}
