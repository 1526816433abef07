/*
 * Checks that opening and cancelling the file dialogs leaves nothing in the home folder, while the
 * toolkit's settings file turns up under SysPath. The test points HOME and KORVANI_SYSPATH at two
 * temporary folders, redirects the settings, then opens each dialog through a helper that cancels
 * it. The redirect has to come before the first dialog, and the old environment is put back at the
 * end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/paths.h"
#include "platform/ui/ui.h"

namespace {

QStringList everythingUnder(const QString& dir) {
  QStringList out;
  // Hidden entries have to be listed, or a stray $HOME/.config would go unnoticed.
  QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) out << it.next();
  return out;
}

// Answers the next modal dialog with Cancel as soon as it is up.
int cancelNextDialog(const std::function<void()>& open) {
  int cancelled = 0;
  QTimer closer;
  closer.setInterval(0);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    // open() blocks in the dialog's own event loop, and that loop fires this timer. A tick that
    // finds no modal QDialog yet does nothing, and the next one tries again.
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      d->reject();
      ++cancelled;
      closer.stop();
    }
  });
  closer.start();
  open();
  closer.stop();
  return cancelled;
}

}  // namespace

TEST(ToolkitSettings, FileDialogsWriteNothingIntoTheHomeFolder) {
  QTemporaryDir home, sys;
  ASSERT_TRUE(home.isValid() && sys.isValid());
  const QByteArray oldHome = qgetenv("HOME"), oldSys = qgetenv("KORVANI_SYSPATH");
  const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", home.path().toUtf8());
  qunsetenv("XDG_CONFIG_HOME");  // the toolkit's default would be $HOME/.config
  qputenv("KORVANI_SYSPATH", sys.path().toUtf8());

  paths::keepToolkitSettingsInSysPath();
  EXPECT_TRUE(paths::toolkitSettingsDir().startsWith(paths::sysPath()));
  EXPECT_EQ(QSettings(QSettings::UserScope, "QtProject").fileName(),
            paths::toolkitSettingsDir() + "QtProject.conf");

  // Filled beforehand, so that an empty text can only come from the cancelled dialog.
  QString picked = "not cancelled";
  EXPECT_EQ(cancelNextDialog([&] { picked = ui::OpenFileName("Open", "Pictures (*.png *.jpg)", sys.path()); }), 1);
  EXPECT_TRUE(picked.isEmpty());
  picked = "not cancelled";
  EXPECT_EQ(cancelNextDialog([&] { picked = ui::SaveFileName("Save", "Excel (*.xlsx)", sys.path()); }), 1);
  EXPECT_TRUE(picked.isEmpty());

  EXPECT_EQ(everythingUnder(home.path()), QStringList());
  // the dialogs kept their state, in SysPath
  EXPECT_TRUE(QFile::exists(paths::toolkitSettingsDir() + "QtProject.conf"));

  qputenv("HOME", oldHome);
  if (oldConfig.isNull()) qunsetenv("XDG_CONFIG_HOME"); else qputenv("XDG_CONFIG_HOME", oldConfig);
  qputenv("KORVANI_SYSPATH", oldSys);
}
