/*
 * Ties each purchasing window's name to a function that builds or shows it, so callers open
 * windows by text alone. A name here must equal the one passed to windows::open, such as the
 * entryWindow a purchase view uses for Edit.
 */
#include "purchasing/RegisterPurchasing.h"

#include "core/WindowRegistry.h"
#include "purchasing/frmPurch.h"
#include "purchasing/frmPurchShort.h"
#include "purchasing/frmPurchRep.h"
#include "purchasing/frmPurchVw.h"
#include "purchasing/frmPurchVwSh.h"
#include "purchasing/frmSuppOrder.h"
#include "shell/SingleWindow.h"

void registerPurchasingWindows() {
  // One purchase card at a time: opening it again brings it forward.
  windows::add("frmPurch", [](const OpenRequest& r) { return ShowSingle<frmPurch>(r); });
  windows::add("frmPurchShort", [](const OpenRequest& r) { return ShowSingle<frmPurchShort>(r); });
  windows::add("frmPurchVw", [](const OpenRequest& r) { return ShowMaximised<frmPurchVw>(r); });
  windows::add("frmPurchVwSh", [](const OpenRequest& r) { return ShowMaximised<frmPurchVwSh>(r); });
  // The report window supplies its own name, and the inner function creates it for
  // OpenReportWindow.
  windows::add(frmPurchRep::kName, [](const OpenRequest& r) {
    return OpenReportWindow(r, [] { return new frmPurchRep; });
  });
  windows::add("frmSuppOrder", [](const OpenRequest& r) { return ShowSingle<frmSuppOrder>(r); });
}
