#include "shell/Main.h"

#include <QApplication>

#include "core/WindowRegistry.h"
#include "platform/paths.h"
#include "platform/ui/ButtonKeys.h"
#include "platform/ui/ScreenFit.h"
#include "shell/frmMD.h"
#include "shell/frmSplash.h"

namespace {
bool g_loaded = false;
}

frmMD* MainWindow() {
  frmMD* md = frmMD::instance();
  if (!md) {
    md = new frmMD();
    md->setAttribute(Qt::WA_DeleteOnClose);
  }
  if (!g_loaded) {
    g_loaded = true;
    if (!md->Load()) {
      QCoreApplication::exit(1);
      return nullptr;
    }
  }
  return md;
}

frmMD* ShowLoginWindow() {
  frmMD* md = MainWindow();
  if (!md) return nullptr;
  md->showMaximized();
  if (windows::has("frmLogin")) windows::open("frmLogin");
  return md;
}

int Main(int argc, char** argv, void (*registerWindows)()) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Korvani");
  paths::keepToolkitSettingsInSysPath();
  ui::InstallEnterPressesButtons();
  ui::InstallScreenFit();
  if (registerWindows) registerWindows();
  auto* splash = new frmSplash();
  splash->show();
  return app.exec();
}
