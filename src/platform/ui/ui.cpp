/*
 * Shows the program's message boxes, input boxes and common dialogs through Qt, or answers them
 * from a queue while a Script object is alive. Each dialog function first asks Script::active();
 * if there is one, it hands take() a Shown record and turns the Reply into its own result before
 * any Qt dialog is created. Otherwise it runs the Qt dialog modally over the active window, with
 * an ArrowWhileAsked object alive meanwhile. The only shared state is the g_script pointer, which
 * is read and written without a lock.
 */
#include "platform/ui/ui.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/ui/BusyPointer.h"

namespace ui {
namespace {
// The innermost live Script, not owned; null means that real dialogs are shown.
Script* g_script = nullptr;

// Null when no window of the program is active; the dialog then opens without a parent.
QWidget* parentWidget() { return QApplication::activeWindow(); }


// Masks off icon and default-button flags first: YesNo | Question is 0x24, and 0x24 & 0xF is 4, so
// the answer is Yes. DefaultButton2 has no effect here, and OkCancel falls to the default, Ok.
Answer firstButton(Style s) {
  switch (unsigned(s) & ButtonsMask) {
    case AbortRetryIgnore: return Abort;
    case YesNoCancel:
    case YesNo: return Yes;
    case RetryCancel: return Retry;
    default: return Ok;
  }
}
}  // namespace

QString appTitle() { return QStringLiteral("Korvani"); }

// Scripts nest: the outer one is saved before this one replaces it, and the destructor puts it
// back. They must therefore be destroyed in reverse order of creation, as locals are.
Script::Script() : previous_(g_script) { g_script = this; }
Script::~Script() { g_script = previous_; }
Script* Script::active() { return g_script; }

QStringList Script::texts() const {
  QStringList out;
  for (const auto& s : shown_)
    if (s.kind == QLatin1String("msgbox")) out << s.text;
  return out;
}

// Records the box before looking for a reply, so it is in shown() even with an empty queue. A
// queued reply is not matched against the kind of box: the front one goes to whichever box comes
// next, so a script must queue its replies in the order the boxes appear.
Reply Script::take(const Shown& s) {
  shown_.push_back(s);
  if (replies_.empty()) {
    if (s.kind == QLatin1String("msgbox")) return Reply::button(firstButton(s.style));
    if (s.kind == QLatin1String("input")) return Reply::input(QString());
    return Reply::cancelled();
  }
  Reply r = replies_.front();
  replies_.pop_front();
  return r;
}

Answer MsgBox(const QString& text, Style style, const QString& title) {
  // Settled before the script is asked, so the record holds the title the real box would carry.
  const QString t = title.isEmpty() ? appTitle() : title;
  if (Script* s = Script::active()) return s->take({"msgbox", text, t, style}).answer;

  QMessageBox box(parentWidget());
  box.setWindowTitle(t);
  box.setText(text);
  // The icon bits form one number, not separate flags: Exclamation (0x30) equals Critical |
  // Question, so the masked value must be compared whole.
  switch (unsigned(style) & IconMask) {
    case Critical: box.setIcon(QMessageBox::Critical); break;
    case Question: box.setIcon(QMessageBox::Question); break;
    case Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Information: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  struct B { QMessageBox::StandardButton sb; Answer a; };
  // The order counts: entry 1 is the button DefaultButton2 selects, and the last entry is the
  // fallback answer below.
  std::vector<B> buttons;
  switch (unsigned(style) & ButtonsMask) {
    case OkCancel: buttons = {{QMessageBox::Ok, Ok}, {QMessageBox::Cancel, Cancel}}; break;
    case AbortRetryIgnore:
      buttons = {{QMessageBox::Abort, Abort}, {QMessageBox::Retry, Retry}, {QMessageBox::Ignore, Ignore}};
      break;
    case YesNoCancel:
      buttons = {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}, {QMessageBox::Cancel, Cancel}};
      break;
    case YesNo: buttons = {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}}; break;
    case RetryCancel: buttons = {{QMessageBox::Retry, Retry}, {QMessageBox::Cancel, Cancel}}; break;
    default: buttons = {{QMessageBox::Ok, Ok}}; break;
  }
  QMessageBox::StandardButtons all;
  for (const auto& b : buttons) all |= b.sb;
  box.setStandardButtons(all);
  // With a single button there is no second one to select, so the flag is ignored.
  const size_t def = (unsigned(style) & DefaultButton2) && buttons.size() > 1 ? 1 : 0;
  box.setDefaultButton(buttons[def].sb);
  const ArrowWhileAsked arrow;
  const int r = box.exec();
  for (const auto& b : buttons)
    if (r == b.sb) return b.a;
  // Reached when exec() returns none of the listed buttons: the last one answers, for example No
  // for YesNo.
  return buttons.size() > 1 ? buttons.back().a : Ok;
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, bool masked) {
  const QString t = title.isEmpty() ? appTitle() : title;
  if (Script* s = Script::active()) {
    Reply r = s->take({"input", prompt, t, OkOnly});
    return r.cancel ? QString() : r.text;
  }
  bool ok = false;
  const ArrowWhileAsked arrow;
  QString v = QInputDialog::getText(parentWidget(), t, prompt,
                                    masked ? QLineEdit::Password : QLineEdit::Normal, defaultText, &ok);
  return ok ? v : QString();
}

QString OpenFileName(const QString& title, const QString& filter, const QString& dir) {
  if (Script* s = Script::active()) {
    // The filter is recorded as the text, as there is no prompt; `dir` is not recorded.
    Reply r = s->take({"open", filter, title, OkOnly});
    return r.cancel ? QString() : r.text;
  }
  const ArrowWhileAsked arrow;
  return QFileDialog::getOpenFileName(parentWidget(), title, dir, filter);
}

QString SaveFileName(const QString& title, const QString& filter, const QString& dir) {
  if (Script* s = Script::active()) {
    Reply r = s->take({"save", filter, title, OkOnly});
    return r.cancel ? QString() : r.text;
  }
  const ArrowWhileAsked arrow;
  return QFileDialog::getSaveFileName(parentWidget(), title, dir, filter);
}

std::optional<QColor> ChooseColor(const QColor& initial) {
  if (Script* s = Script::active()) {
    Reply r = s->take({"color", initial.name(), QString(), OkOnly});
    if (r.cancel) return std::nullopt;
    // The scripted text is read as a colour name such as "#ff0000".
    return QColor(r.text);
  }
  const ArrowWhileAsked arrow;
  QColor c = QColorDialog::getColor(initial, parentWidget());
  // Qt reports a cancelled colour dialog as an invalid colour, there being no separate flag.
  if (!c.isValid()) return std::nullopt;
  return c;
}

std::optional<QFont> ChooseFont(const QFont& initial) {
  if (Script* s = Script::active()) {
    Reply r = s->take({"font", initial.toString(), QString(), OkOnly});
    if (r.cancel) return std::nullopt;
    QFont f;
    // Expects the form QFont::toString() writes, the same as the text recorded above.
    f.fromString(r.text);
    return f;
  }
  bool ok = false;
  const ArrowWhileAsked arrow;
  QFont f = QFontDialog::getFont(&ok, initial, parentWidget());
  if (!ok) return std::nullopt;
  return f;
}

bool PrintDialog(QPrinter* printer) {
  if (Script* s = Script::active()) {
    Reply r = s->take({"print", printer ? printer->printerName() : QString(), QString(), OkOnly});
    // a file name typed as the answer is the dialog's "print to file": a PDF
    if (!r.cancel && printer && !r.text.isEmpty()) {
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(r.text);
    }
    return !r.cancel;
  }
  const ArrowWhileAsked arrow;
  // Works on the caller's printer, so the accepted settings are in it on return.
  QPrintDialog d(printer, parentWidget());
  return d.exec() == QDialog::Accepted;
}

void CloseWindow(QWidget* w) {
  // Only the direct parent is tested, by class name; a widget nested deeper in a frame is closed
  // itself. `w` must not be null.
  if (QWidget* frame = w->parentWidget(); frame && frame->inherits("QMdiSubWindow"))
    frame->close();
  else
    w->close();
}

}  // namespace ui
