// Test entry: an offscreen application, a private SysPath and a fixed clock
// for every test process.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/RegisterAll.h"
#include "platform/clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScreenFit.h"
#include "support/Fixtures.h"
#include "support/Workers.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir sys;
  qputenv("KORVANI_SYSPATH", sys.path().toUtf8());
  qputenv("KORVANI_DOCDIR", (sys.path() + "/Documents").toUtf8());
  // as the program delivers events: reads aside from the clerk's acts
  ui::Application app(argc, argv);
  QApplication::setApplicationName("Korvani");
  Clock::setFixed(testsupport::kFixedNow);
  // windows are laid out as in the program
  ui::InstallScreenFit();
  registerAllWindows();
  testsupport::registerSchemaBuilder();
  if (const int worker = testsupport::runWorkerIfAsked(); worker >= 0) return worker;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
