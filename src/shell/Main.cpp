#include "shell/Main.h"

#include <QApplication>

#include "core/BoardLoad.h"
#include "core/WindowRegistry.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/ButtonKeys.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/ui.h"
#include "shell/frmMD.h"
#include "shell/frmSplash.h"

namespace {
bool g_loaded = false;

// A read that found the server gone throws from wherever it ran; a handler
// that does not catch it would end the program and lose what was typed.
// Here it ends only the act: the user is told, the windows stay as they are.
class Application : public ui::Application {
 public:
  using ui::Application::Application;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return ui::Application::notify(receiver, event);
    } catch (const db::ConnectionLost& e) {
      ui::MsgBox(e.message(), ui::Critical, "Connection");
      return true;
    }
  }
};
}  // namespace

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
  Application app(argc, argv);
  QApplication::setApplicationName("Korvani");
  paths::keepToolkitSettingsInSysPath();
  ui::InstallEnterPressesButtons();
  ui::InstallScreenFit();
  if (registerWindows) registerWindows();
  auto* splash = new frmSplash();
  splash->show();
  const int code = app.exec();
  board::FinishBalanceRefresh();
  return code;
}
