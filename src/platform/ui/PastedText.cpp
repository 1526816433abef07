/*
 * Puts one reader between a line edit and the texts pasted or dropped into it. ReadPastes hangs an
 * event filter on the box; the filter catches the paste keys, menu, drop and middle button and
 * hands the text to PasteInto, which inserts what the reader returns over the selection.
 * PastedNumber does the reading for number boxes: it judges the text alone, then the box as it
 * would read afterwards, and changes nothing itself.
 */
#include "platform/ui/PastedText.h"

#include <algorithm>
#include <memory>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include "platform/ui/ui.h"

namespace {

class PasteFilter : public QObject {
 public:
  PasteFilter(QObject* parent, PasteReader read) : QObject(parent), read_(std::move(read)) {}

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    auto* box = qobject_cast<QLineEdit*>(obj);
    if (!box) return QObject::eventFilter(obj, e);
    switch (e->type()) {
      case QEvent::KeyPress:
        if (!static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste)) return false;
        PasteInto(box, QGuiApplication::clipboard()->text(QClipboard::Clipboard), read_);
        // True even when the reader refused, or the box would go on to paste the raw text itself.
        return true;
      case QEvent::ContextMenu:
        showMenu(box, static_cast<QContextMenuEvent*>(e)->globalPos());
        return true;
      case QEvent::Drop: {
        auto* de = static_cast<QDropEvent*>(e);
        if (de->mimeData()->hasText()) PasteInto(box, de->mimeData()->text(), read_);
        de->acceptProposedAction();
        return true;
      }
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(e)->button() != Qt::MiddleButton) return false;
        // Where the platform has no selection clipboard, the release is still swallowed and
        // nothing enters.
        if (QGuiApplication::clipboard()->supportsSelection())
          PasteInto(box, QGuiApplication::clipboard()->text(QClipboard::Selection), read_);
        return true;
      default: return QObject::eventFilter(obj, e);
    }
  }

 private:
  // The box's own menu, its Paste read as the paste keys are.
  void showMenu(QLineEdit* box, const QPoint& at) const {
    QMenu* menu = box->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt names the menu's actions in some versions only: Paste is also
    // told by its caption
    for (QAction* a : menu->actions())
      if (a->objectName() == QLatin1String("edit-paste") || a->text().startsWith(QLineEdit::tr("&Paste"))) {
        // Drops the action's own connections first, so that the text does not also enter unread.
        a->disconnect();
        // popup() below returns at once, so the slot holds its own copy of the reader; with the
        // box as context it ends when the box does.
        QObject::connect(a, &QAction::triggered, box, [read = read_, box] {
          PasteInto(box, QGuiApplication::clipboard()->text(QClipboard::Clipboard), read);
        });
      }
    menu->popup(at);
  }

  PasteReader read_;
};

// QChar::isDigit would also take digits of other scripts.
bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A text as a message names it: a long one cut short.
QString named(const QString& text) {
  constexpr int kLongest = 40;
  return text.size() > kLongest ? text.left(kLongest) + QStringLiteral("...") : text;
}

}  // namespace

void ReadPastes(QLineEdit* box, PasteReader read) { box->installEventFilter(new PasteFilter(box, std::move(read))); }

bool PasteInto(QLineEdit* box, const QString& pasted, const PasteReader& read) {
  if (box->isReadOnly()) return false;
  const std::optional<QString> text = read(box, pasted);
  if (!text) return false;
  box->insert(*text);
  return true;
}

std::optional<QString> PastedNumber(const QLineEdit* box, const QString& pasted, bool decimals) {
  const QString text = pasted.trimmed();
  if (text.isEmpty()) return std::nullopt;
  const auto refuse = [decimals](const QString& what) {
    ui::MsgBox(QStringLiteral("\"%1\" is not %2.").arg(named(what), decimals ? "a number" : "a whole number"),
               ui::OkOnly | ui::Critical, kPastedNumberTitle);
    return std::nullopt;
  };
  const qsizetype points = text.count(QLatin1Char('.'));
  const bool digitsOnly = std::all_of(text.begin(), text.end(), [](QChar c) { return isAsciiDigit(c) || c == '.'; });
  // A lone "." is all points and is refused. "12.50" has one point: taken with decimals (1 is not
  // over 1), refused without (1 is over 0).
  if (!digitsOnly || points == text.size() || points > (decimals ? 1 : 0)) return refuse(text);
  // beside a point that stays in the box a second one would make no number
  QString result = box->text();
  if (box->hasSelectedText())
    result.replace(box->selectionStart(), box->selectedText().size(), text);
  else
    result.insert(box->cursorPosition(), text);
  // With the cursor after "3.5", pasting "1.2" would give "3.51.2", two points, and is refused;
  // with "3.5" selected it gives "1.2" and goes in.
  if (points > 0 && result.count(QLatin1Char('.')) > 1) return refuse(result);
  return text;
}

void RefuseTypedPoint() {
  ui::MsgBox(QStringLiteral("Only whole numbers can be entered here: the point was not taken."),
             ui::OkOnly | ui::Critical, kPastedNumberTitle);
}
