#pragma once
#include <gtest/gtest.h>

#include <QAction>
#include <QHash>
#include <QWidget>
#include <vector>

#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "shell/Commands.h"
#include "shell/frmMD.h"
#include "support/TestDb.h"

struct Opened {
  QString name;
  int tab;
  QVariantMap args;
};

// Stand-in windows: every window the commands name opens as a plain child
// named after it, and each opening is recorded.
template <class Db>
class StandInTest : public Db {
 protected:
  void SetUp() override {
    Db::SetUp();
    ClearRights();
    md = new frmMD();
    md->resize(1024, 700);
    md->show();
    for (const Command& c : Commands())
      for (const char* w : {c.window, c.shortWindow})
        if (w && c.effect != Effect::Procedure) standIn(QString::fromLatin1(w));
    md->ActMenu();
  }
  void TearDown() override {
    delete md;
    Db::TearDown();
  }

  void standIn(const QString& name) {
    // The opener captures this fixture, so it must not run after the test ends.
    windows::add(name, [this](const OpenRequest& r) -> QWidget* {
      QWidget* w = windows::find(r.name);
      // Opening a name twice while its window stays findable leaves built at 1 but adds two
      // entries to opened.
      if (!w) {
        w = new QWidget();
        w->setObjectName(r.name);
        ++built[r.name];
      }
      md->ShowChild(w);
      opened.push_back({r.name, r.tab, r.args});
      return w;
    });
  }

  QAction* act(const char* name) {
    QAction* a = md->commandAction(name);
    // A missing action fails the test without stopping it, so the caller still receives null.
    EXPECT_NE(a, nullptr) << name;
    return a;
  }
  static void grant(std::initializer_list<Right> rights) {
    for (Right r : rights) SetRight(r, true);
  }
  static bool isOpen(const char* name) { return windows::find(name) != nullptr; }

  frmMD* md = nullptr;
  std::vector<Opened> opened;
  QHash<QString, int> built;
};

using MainWindowTest = StandInTest<EmptyDbTest>;
