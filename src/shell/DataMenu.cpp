/*
 * Runs the Data menu's long jobs inside one shared frame. Each handler wraps its routine in a
 * lambda and passes it to RunDataMenuJob, which sets up the main window, runs the job on the
 * calling thread and cleans up on both ways out. Jobs that take the progress callback move the
 * strip through it.
 */
#include "shell/DataMenu.h"

#include <QApplication>
#include <QCursor>
#include <QLayout>
#include <QProgressBar>

#include "core/DatabaseUpdate.h"
#include "core/Views.h"
#include "platform/ui/ui.h"
#include "shell/frmMD.h"
#include "platform/db/database.h"
#include "platform/ui/BusyPointer.h"

void RunDataMenuJob(const std::function<void(const JobProgress&)>& job) {
  frmMD* md = frmMD::instance();
  const QString caption = md ? md->Caption() : QString();
  ui::BusyPointer busy;
  if (md) {
    md->PGS()->setRange(0, 0);  // running, steps not known yet
    md->PGPic()->show();
    // Lays the strip out now, since the job holds up the event loop that would otherwise do it
    // before the repaint.
    if (QWidget* c = md->centralWidget(); c && c->layout()) c->layout()->activate();
    md->PGPic()->repaint();
  }
  auto done = [&] {
    if (md) {
      md->SetCaption(caption);
      md->PGS()->setRange(0, 100);
      md->PGS()->setValue(0);
      md->PGPic()->hide();
    }
    busy.end();
  };
  try {
    const db::LongAct longAct;
    job([&](int i, int n) {
      if (!md) return;
      // The total is first known here: progress(3, 12) sets the range 0 to 12, adds " (3 / 12)" to
      // the caption saved at the start and moves the bar to 3.
      md->PGS()->setRange(0, n);
      md->SetCaption(QString("%1 (%2 / %3)").arg(caption).arg(i).arg(n));
      md->PGS()->setValue(i);
      md->PGS()->repaint();
    });
  } catch (...) {
    done();
    throw;
  }
  done();
  ui::MsgBox("Completed", ui::OkOnly, QApplication::applicationName());
}

void mnuDataUpdate_Click() {
  RunDataMenuJob([](const JobProgress&) { RunDatabaseUpdate(); });
}

void DataMenuViewUpdate() {
  RunDataMenuJob([](const JobProgress&) { mnuViewUpdate_Click(); });
}

void mnuResetQty_Click() {
  RunDataMenuJob([](const JobProgress& progress) { ResetAllQuantities(progress); });
}

void mnuRAddCust_Click() {
  RunDataMenuJob([](const JobProgress& progress) { ReAdjustCustomerAccounts(progress); });
}
