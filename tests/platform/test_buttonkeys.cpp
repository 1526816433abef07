/*
 * Checks that Return and Enter click the focused push button exactly once, and that in an entry
 * box they move the focus on instead. Each test installs the application-wide behaviour, builds a
 * small window, sends keys through one helper and counts the clicked signals. The counters run on
 * through a test, so each expected number includes the earlier presses.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "core/KeyFilters.h"
#include "platform/ui/ButtonKeys.h"

namespace {

void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  // The event goes straight to the given widget whether or not it has the focus, which lets a test
  // send a stray key to an unfocused button.
  QKeyEvent e(QEvent::KeyPress, key, mods, key == Qt::Key_Space ? " " : "\r");
  QApplication::sendEvent(w, &e);
  QKeyEvent up(QEvent::KeyRelease, key, mods, key == Qt::Key_Space ? " " : "\r");
  QApplication::sendEvent(w, &up);
  QApplication::processEvents();
}

}  // namespace

TEST(ButtonKeys, ReturnAndEnterOnAFocusedButtonPressIt) {
  ui::InstallEnterPressesButtons();
  ui::InstallEnterPressesButtons();  // a second install does not press twice
  QWidget w;
  auto* box = new QLineEdit(&w);
  auto* save = new QPushButton("Save", &w);
  auto* other = new QPushButton("Other", &w);
  int saves = 0, others = 0;
  QObject::connect(save, &QPushButton::clicked, [&] { ++saves; });
  QObject::connect(other, &QPushButton::clicked, [&] { ++others; });
  w.show();
  // A widget has the focus only while its window is active, so activation comes before the focus
  // is set and checked.
  QApplication::setActiveWindow(&w);
  save->setFocus();
  ASSERT_TRUE(save->hasFocus());

  press(save, Qt::Key_Return);
  EXPECT_EQ(saves, 1);
  press(save, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(others, 0);

  // a button without the focus is not pressed by a stray Enter sent to it
  press(other, Qt::Key_Return);
  EXPECT_EQ(others, 0);
  // nor is a disabled one
  save->setEnabled(false);
  press(save, Qt::Key_Return);
  EXPECT_EQ(saves, 2);
  (void)box;
}

TEST(ButtonKeys, EnterInAnEntryBoxStillMovesOnAndDialogButtonsClickOnce) {
  ui::InstallEnterPressesButtons();
  QWidget w;
  auto* a = new QLineEdit(&w);
  auto* b = new QLineEdit(&w);
  auto* ok = new QPushButton("OK", &w);
  int oks = 0;
  QObject::connect(ok, &QPushButton::clicked, [&] { ++oks; });
  EnterAsTab(&w);
  w.show();
  QApplication::setActiveWindow(&w);
  a->setFocus();
  press(a, Qt::Key_Return);
  EXPECT_TRUE(b->hasFocus());
  EXPECT_EQ(oks, 0);
  press(b, Qt::Key_Return);
  EXPECT_TRUE(ok->hasFocus());
  EXPECT_EQ(oks, 0);  // moving onto the button does not press it
  press(ok, Qt::Key_Return);
  EXPECT_EQ(oks, 1);

  // QDialog itself clicks an auto-default button on Enter, so a count of one shows the two
  // mechanisms do not both fire.
  QDialog d;
  auto* yes = new QPushButton("Yes", &d);
  int yeses = 0;
  QObject::connect(yes, &QPushButton::clicked, [&] { ++yeses; });
  d.show();
  QApplication::setActiveWindow(&d);
  yes->setFocus();
  press(yes, Qt::Key_Return);
  EXPECT_EQ(yeses, 1);
}
