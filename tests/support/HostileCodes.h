#pragma once
#include <functional>

#include <QString>

class QLineEdit;

namespace testsupport {

// A box that takes a code, an id or a document number, as a test drives it.
struct CodeBoxProbe {
  const char* name;       // for the failure messages
  QLineEdit* box;
  bool digitsOnly = false;  // the box's key filter keeps digits only
  // Enter in the box, or the window's save.
  std::function<void()> commit;
  // The message the box's text (as shown) gets from the commit; empty: none.
  std::function<QString(const QString& shown)> refusal;
  // What the commit may have stored or looked up, as text: it must read the
  // same after every hostile text as before the first.
  std::function<QString()> stored;
  // Before each entry: puts the box where it takes text (an Edit button).
  std::function<void()> prepare;
  bool menu = true;  // the box's menu can paste into it
};

// Puts each hostile text into the box three ways (typed key by key, pasted
// with Ctrl+V, pasted with the Paste of the box's own menu), commits it, and
// checks what the box shows (a box of digits refuses a paste that is not
// digits, with a message, and takes nothing of it), the message (the probe's refusal, and never an
// error of the database server) and that nothing was stored or looked up.
// The texts: twenty nines, "1e5", "-1", "-5", "2147483648", "x7", "1.2.3".
void CheckHostileCodes(const CodeBoxProbe& p);

}  // namespace testsupport
