/*
 * Builds the main window's frame, with a progress strip above the area that hosts child windows, a
 * toolbar and the top menus, and leaves its commands disabled. Load then runs the start-up checks,
 * and a false result comes after the user has been told why. Around login, Disb and ActMenu switch
 * the menus, which they find by object name, and ShowChild puts other windows into the hosting
 * area.
 */
#include "core/frmMD.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/AppState.h"
#include "core/Rights.h"
#include "core/Startup.h"
#include "platform/ui/ui.h"

namespace {
// Set by the constructor and null again once that window is destroyed, so callers of instance()
// must allow for null.
frmMD* g_instance = nullptr;
}

frmMD::frmMD(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmMD");
  g_instance = this;
  setWindowTitle("Tavin ZNS");

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  pgPic_ = new QWidget(central);
  pgPic_->setObjectName("PGPic");
  pgPic_->setFixedHeight(16);
  auto* pgLayout = new QHBoxLayout(pgPic_);
  pgLayout->setContentsMargins(0, 0, 0, 0);
  pgs_ = new QProgressBar(pgPic_);
  pgs_->setObjectName("PGS");
  pgs_->setTextVisible(false);
  pgLayout->addWidget(pgs_);
  // While hidden, the strip takes no room in the layout and the child area fills the window.
  pgPic_->hide();
  layout->addWidget(pgPic_);
  mdi_ = new QMdiArea(central);
  mdi_->setObjectName("MDIArea");
  mdi_->setBackground(palette().dark());
  layout->addWidget(mdi_, 1);
  setCentralWidget(central);

  tbMain_ = addToolBar("TbMain");
  tbMain_->setObjectName("TbMain");
  tbMain_->setMovable(false);
  BuildMenus();
  SetCommandsEnabled(false);
}

frmMD::~frmMD() {
  // Only the window still recorded clears the pointer, so destroying an earlier one leaves a later
  // one reachable.
  if (g_instance == this) g_instance = nullptr;
}

frmMD* frmMD::instance() { return g_instance; }

void frmMD::BuildMenus() {
  // The top menus; their items are added by the command table.
  const struct { const char* name; const char* caption; } menus[] = {
      {"mnuMain", "&Main"},        {"mnuAdd", "&Add"},        {"mnuPurch", "Manage Stock"},
      {"mnuAccounts", "Accounts"}, {"mnuLedger", "Ledger"},   {"mnuReport", "Report"},
      {"mnuData", "Data"},         {"mnuTavin", "Tavin"},
  };
  for (const auto& m : menus) {
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(m.caption));
    // topMenu searches by this name, so changing it here makes Disb and ActMenu pass over the menu
    // silently.
    menu->setObjectName(m.name);
  }
}

QMenu* frmMD::topMenu(const QString& objectName) const { return menuBar()->findChild<QMenu*>(objectName); }

void frmMD::SetCommandsEnabled(bool on) {
  for (QAction* a : menuBar()->actions()) a->setEnabled(on);
  tbMain_->setEnabled(on);
}

void frmMD::Disb() {
  tbMain_->setEnabled(false);
  // mnuTavin is not listed and keeps its state, whereas SetCommandsEnabled reaches it through the
  // menu bar's actions.
  for (const char* m : {"mnuMain", "mnuPurch", "mnuAdd", "mnuReport", "mnuAccounts", "mnuLedger", "mnuData"})
    if (QMenu* menu = topMenu(m)) menu->menuAction()->setEnabled(false);
}

void frmMD::ActMenu() {
  for (const char* m : {"mnuMain", "mnuAdd", "mnuPurch", "mnuAccounts", "mnuLedger", "mnuReport"})
    if (QMenu* menu = topMenu(m)) menu->menuAction()->setEnabled(true);
  // Set either way at each call, so a user without the right loses a Data menu enabled for the
  // previous one.
  if (QMenu* data = topMenu("mnuData")) data->menuAction()->setEnabled(HasRight(SectDataMenu.SV));
}

void frmMD::ShowChild(QWidget* w) {
  if (!w) return;
  // A widget that already has a frame is shown in it again, not wrapped twice.
  for (QMdiSubWindow* sub : mdi_->subWindowList())
    if (sub->widget() == w) {
      sub->show();
      mdi_->setActiveSubWindow(sub);
      return;
    }
  QMdiSubWindow* sub = mdi_->addSubWindow(w);
  // Closing the frame destroys it together with the widget inside, so pointers to that widget must
  // not be kept past the close.
  sub->setAttribute(Qt::WA_DeleteOnClose);
  w->show();
  sub->show();
  mdi_->setActiveSubWindow(sub);
}

bool frmMD::Load() {
  // The settings folder must be writable: the Linux form of the old
  // administrator check.
  if (!startup::IsAdministrator()) {
    ui::MsgBox("Run the software as Adminstrator.", ui::Critical, "Admin??");
    return false;
  }
  try {
    startup::LoadMachineFiles();
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromStdString(e.what()), ui::Critical);
    return false;
  }
  setWindowTitle(QStringLiteral("Tavin Korvani (V : %1)").arg(VersionText()));
  pgs_->setFixedWidth(pgPic_->width());
  return true;
}
