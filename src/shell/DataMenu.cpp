#include "shell/DataMenu.h"

#include <QApplication>
#include <QCursor>
#include <QProgressBar>

#include "core/DatabaseUpdate.h"
#include "platform/ui/ui.h"
#include "shell/frmMD.h"

void mnuDataUpdate_Click() { RunDatabaseUpdate(); }

void mnuResetQty_Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    ResetAllQuantities();
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
}

void mnuRAddCust_Click() {
  frmMD* md = frmMD::instance();
  const QString caption = md ? md->windowTitle() : QString();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    ReAdjustCustomerAccounts([&](int i, int n) {
      if (!md) return;
      md->PGS()->setMaximum(n);
      md->setWindowTitle(QString("%1 (%2 / %3)").arg(caption).arg(i).arg(n));
      md->PGS()->setValue(i);
      md->PGS()->repaint();
    });
  } catch (...) {
    QApplication::restoreOverrideCursor();
    if (md) md->setWindowTitle(caption);
    throw;
  }
  if (md) {
    md->setWindowTitle(caption);
    md->PGS()->setValue(0);
  }
  QApplication::restoreOverrideCursor();
  ui::MsgBox("Completed", ui::OkOnly, QApplication::applicationName());
}
