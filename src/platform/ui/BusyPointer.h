#pragma once

#include "platform/db/aside.h"

// The busy pointer over every window of the program while the object lives;
// guards nest. end() gives the pointer back early (before a message box
// that tells how the work ended), once.
namespace ui {

class BusyPointer {
 public:
  explicit BusyPointer(bool on = true);
  ~BusyPointer();
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

  void end();

 private:
  bool on_;
};

// A question put to the user while the busy pointer shows (a long act that
// stops to ask, or tells how it ended): an arrow over it while it lives,
// the busy pointer again after. Every box and dialog of the program is put
// with one, busy or not: what runs behind it (the window that lost its
// focus to it, a timer) runs aside from the clerk's acts (db::Aside), so
// that a link found dead never keeps the box from being answered.
class ArrowWhileAsked {
 public:
  ArrowWhileAsked();
  ~ArrowWhileAsked();
  ArrowWhileAsked(const ArrowWhileAsked&) = delete;
  ArrowWhileAsked& operator=(const ArrowWhileAsked&) = delete;

 private:
  bool on_;
  db::Aside aside_;
};

}  // namespace ui
