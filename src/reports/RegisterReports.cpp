/*
 * Registers ten windows under their names and one report procedure, so that other code can open
 * them by name. Each entry is a function that runs only when its window is requested. The list
 * window is handled here in full; the others go through OpenReportWindow, five of them with an
 * extra step that maximises them.
 */
#include "reports/RegisterReports.h"

#include <QMdiSubWindow>

#include "core/ListWindow.h"
#include "core/WindowRegistry.h"
#include "reports/search/frmExpiry.h"
#include "reports/frmGrid.h"
#include "reports/distribution/frmDist.h"
#include "reports/search/frmSRCH.h"
#include "reports/section/frmReport.h"
#include "reports/sale/DSale.h"
#include "reports/sale/frmDSaleInv.h"
#include "reports/sale/frmAdvTax.h"
#include "reports/sale/frmModSale.h"
#include "reports/sale/frmSale.h"
#include "core/ReportDisplay.h"
#include "reports/MonthWiseRows.h"
#include "reports/section/ReportSectionLayouts.h"
#include "shell/frmMD.h"

void registerReportsWindows() {
  // One list window: a new request lists its query in the open window; a
  // request without one brings the window forward as it is.
  windows::add(listwindow::kName, [](const OpenRequest& request) -> QWidget* {
    // Yields null both when no list window is open and when the one found is of another type; a
    // new one is made in either case.
    auto* w = qobject_cast<frmGrid*>(windows::find(listwindow::kName));
    if (!w) {
      w = new frmGrid;
      // The window deletes itself when closed, so nothing here keeps a pointer to it between
      // requests.
      w->setAttribute(Qt::WA_DeleteOnClose);
      // Must come before the parent is examined below, since a window has an MDI frame as parent
      // only once it has been placed in one. Without a main window it stays on its own and is
      // maximised directly.
      if (frmMD* md = frmMD::instance()) md->ShowChild(w);
      // the frame in the main window is maximised, not the list inside it
      if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        sub->showMaximized();
      else
        w->showMaximized();
    } else if (frmMD* md = frmMD::instance()) {
      // An open window is only brought up again; it is not maximised a second time, so a size the
      // user chose is kept.
      md->ShowChild(w);
    }
    if (const auto query = listwindow::QueryOf(request)) w->ShowList(*query);
    return w;
  });

  windows::add(frmReport::kName, [](const OpenRequest& request) {
    // Passes a way to make the window and not a finished window, so nothing is built before
    // OpenReportWindow calls it.
    return OpenReportWindow(request, [] { return new frmReport; });
  });
  windows::add(frmSRCH::kName, [](const OpenRequest& request) {
    return OpenReportWindow(request, [] { return new frmSRCH; });
  });
  windows::add(frmDist::kName, [](const OpenRequest& request) {
    return OpenReportWindow(request, [] { return new frmDist; });
  });
  windows::add(frmSale::kName, [](const OpenRequest& request) {
    return OpenReportWindow(request, [] { return new frmSale; });
  });
  // Windows opened maximised in the main window.
  const auto maximised = [](const OpenRequest& request, const std::function<ReportWindow*()>& make) {
    // Comes first because the parent tested next belongs to the window it returns.
    QWidget* w = OpenReportWindow(request, make);
    // Inside the main window the frame is what must be maximised; a window without such a frame is
    // maximised itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
      sub->showMaximized();
    else
      w->showMaximized();
    return w;
  };
  // Captures maximised by value: the function runs long after registerReportsWindows has returned,
  // when a reference to that local would no longer be valid.
  windows::add(frmExpiry::kName, [maximised](const OpenRequest& request) {
    return maximised(request, [] { return new frmExpiry; });
  });
  windows::add(frmAdvTax::kName, [maximised](const OpenRequest& request) {
    return maximised(request, [] { return new frmAdvTax; });
  });
  windows::add(frmModSale::kName, [maximised](const OpenRequest& request) {
    return maximised(request, [] { return new frmModSale; });
  });
  windows::add(DSale::kName, [maximised](const OpenRequest& request) {
    return maximised(request, [] { return new DSale; });
  });
  windows::add(frmDSaleInv::kName, [maximised](const OpenRequest& request) {
    return maximised(request, [] { return new frmDSaleInv; });
  });
  // The month-wise summary over this computer's rows that YearRep wrote.
  procedures::add(QStringLiteral("rptMonthRep"), [] { ShowReport(rptMonthRep(), MonthWiseRows().select(
      "SNO, Detail, RefNo, A1, B1, C1, D1, E1, F1", "SNO")); });
}
