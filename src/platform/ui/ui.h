#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

class QWidget;
class QPrinter;

// Every message box, input box and common dialog of the program goes through
// here. In the program they show Qt dialogs; under a test script the script
// answers them and records what would have been shown, so that no test
// blocks on a modal dialog.
namespace ui {

// Style flags as message boxes are written throughout the program:
// MsgBox("Do you want to save these records?", YesNo | Question, "Accounts").
enum Style : unsigned {
  OkOnly = 0x0,
  OkCancel = 0x1,
  AbortRetryIgnore = 0x2,
  YesNoCancel = 0x3,
  YesNo = 0x4,
  RetryCancel = 0x5,
  ButtonsMask = 0xF,
  Critical = 0x10,
  Question = 0x20,
  Exclamation = 0x30,
  Information = 0x40,
  IconMask = 0xF0,
  DefaultButton2 = 0x100,
};
inline Style operator|(Style a, Style b) { return Style(unsigned(a) | unsigned(b)); }

enum Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

Answer MsgBox(const QString& text, Style style = OkOnly, const QString& title = QString());

// Returns the typed text, or the empty text when cancelled (as input boxes
// always did). `masked` hides what is typed (passwords, access codes).
QString InputBox(const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString(), bool masked = false);

// Common dialogs. An empty result means cancelled.
QString OpenFileName(const QString& title, const QString& filter, const QString& dir = QString());
QString SaveFileName(const QString& title, const QString& filter, const QString& dir = QString());
std::optional<QColor> ChooseColor(const QColor& initial);
std::optional<QFont> ChooseFont(const QFont& initial);
bool PrintDialog(QPrinter* printer);

// The program's own title, used when a box is shown without one.
QString appTitle();

// Closes a child window: its frame in the main window when it has one, else
// the window itself.
void CloseWindow(QWidget* w);

// What a box or dialog would have shown.
struct Shown {
  QString kind;   // "msgbox", "input", "open", "save", "color", "font", "print"
  QString text;   // message or prompt
  QString title;
  Style style = OkOnly;
  unsigned icon() const { return unsigned(style) & IconMask; }
};

// A scripted answer: for a message box the button, for an input box or a
// file dialog the text; `cancel` answers a dialog with Cancel.
struct Reply {
  Answer answer = Ok;
  QString text;
  bool cancel = false;
  static Reply button(Answer a) { return Reply{a, QString(), false}; }
  static Reply input(const QString& t) { return Reply{Ok, t, false}; }
  static Reply cancelled() { return Reply{Cancel, QString(), true}; }
};

// While a Script lives every box is answered from it, in order. A box with no
// scripted reply left is answered with its first button (Ok / Yes), an empty
// input and a cancelled dialog, and is still recorded. A print dialog
// answered with a typed file name prints into that file as a PDF.
class Script {
 public:
  Script();
  ~Script();
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;

  Script& answer(Answer a) { replies_.push_back(Reply::button(a)); return *this; }
  Script& type(const QString& text) { replies_.push_back(Reply::input(text)); return *this; }
  Script& cancel() { replies_.push_back(Reply::cancelled()); return *this; }

  const std::vector<Shown>& shown() const { return shown_; }
  const Shown* last() const { return shown_.empty() ? nullptr : &shown_.back(); }
  // Texts of all message boxes shown, in order.
  QStringList texts() const;
  bool sawText(const QString& text) const { return texts().contains(text); }
  void clear() { shown_.clear(); replies_.clear(); }
  int pending() const { return int(replies_.size()); }

  // used by the ui functions
  static Script* active();
  Reply take(const Shown& s);

 private:
  std::deque<Reply> replies_;
  std::vector<Shown> shown_;
  Script* previous_ = nullptr;
};

}  // namespace ui
