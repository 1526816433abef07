#pragma once
#include <QtGlobal>

namespace db {

// What the program does aside from the clerk's own acts: a handler of a
// timer, of painting, of focus or the pointer coming and going by
// themselves, and whatever runs while a box put to the clerk is up. Once
// the link to the server has been found dead, nothing done aside opens the
// connection again: its statement fails at once (db::ConnectionLost).
// Opening it again over a dead link waits for the connect time-out, and the
// window, with the box in front of it, would freeze as long. The clerk's
// next own act (a key, a click: whatever is not aside) tries the link
// again, so nothing done aside can keep the program from reconnecting.
// Scopes nest.
class Aside {
 public:
  Aside();
  ~Aside();
  Aside(const Aside&) = delete;
  Aside& operator=(const Aside&) = delete;

  // Whether a scope is open now.
  static bool active();
  // Whether a statement was refused since this scope opened: the link was
  // found dead before, and the clerk has been told.
  bool refused() const;

 private:
  quint64 refusalsBefore_;
};

// The clerk's own act (a key, a click) while it is delivered: whatever it
// comes within (a box, a timer's handler), nothing it does is aside, and it
// tries a link found dead again.
class ClerksAct {
 public:
  ClerksAct();
  ~ClerksAct();
  ClerksAct(const ClerksAct&) = delete;
  ClerksAct& operator=(const ClerksAct&) = delete;

 private:
  int asideBefore_;
};

}  // namespace db
