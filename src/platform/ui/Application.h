#pragma once
#include <QApplication>

namespace ui {

// The program's application object. It tells the clerk's own acts (a key, a
// click, closing a window) from what happens to the windows aside from them
// (db::Aside): a timer, painting, and focus, the pointer or a window's being
// active coming and going by themselves, not as the end of a key or click
// (a box put up, another program taking the screen). Once the link to the
// server is found dead, nothing aside waits for it again; a statement so
// refused ends its handler without another word, the clerk having been told
// already, and the clerk's next act tries the link again.
class Application : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ui
