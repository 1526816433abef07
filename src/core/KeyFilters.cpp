#include "core/KeyFilters.h"

#include <cmath>

#include <QApplication>
#include <QInputMethodEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include "core/CodeBoxes.h"
#include "core/TextValues.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/EnteredText.h"
#include "platform/ui/PastedText.h"
#include "platform/ui/ui.h"

int DigitKey(int k) { return (k == 8 || k == 13 || (k >= 48 && k <= 57)) ? k : 0; }
int DecimalKey(int k) { return (k == 46 || DigitKey(k)) ? k : 0; }
int NumDashKey(int k) { return (k == 8 || k == 13 || (k >= 45 && k <= 57)) ? k : 0; }

QString ValidKey(int k) {
  switch (k) {
    case 39: case 42: case 59: case 91: case 93: case 47: case 123:
    case 125: case 94: case 33: case 36: case 60: case 62:
      return QStringLiteral("0");
    default:
      return QString::number(k);
  }
}

namespace {

// Whether a box of the kind keeps a typed character. A character outside
// the basic plane (an emoji: two UTF-16 units) is no digit, point or dash.
bool keeps(KeyFilterKind kind, QChar c) {
  const int code = c.unicode();
  switch (kind) {
    case KeyFilterKind::Digit: return DigitKey(code) != 0;
    case KeyFilterKind::Decimal: return DecimalKey(code) != 0;
    case KeyFilterKind::NumDash: return NumDashKey(code) != 0;
    case KeyFilterKind::Valid: return ValidKey(code) != QLatin1String("0");
  }
  return false;
}

QString keptText(KeyFilterKind kind, const QString& text) {
  QString out;
  for (QChar c : text)
    if (keeps(kind, c) && c.unicode() >= 32) out += c;
  return out;
}

// `text` without a point after its first, or after the one `point` says
// is there already.
QString onePoint(const QString& text, bool point) {
  QString out;
  for (QChar c : text) {
    if (c == QLatin1Char('.')) {
      if (point) continue;
      point = true;
    }
    out += c;
  }
  return out;
}

// What a box of the kind keeps of its whole text: the kind's characters, and
// in a Decimal box the first point only.
QString keptWhole(KeyFilterKind kind, const QString& text) {
  const QString kept = keptText(kind, text);
  return kind == KeyFilterKind::Decimal ? onePoint(kept, false) : kept;
}

// What of `text` a box keeps when it enters at the cursor: the kind's
// characters, and in a Decimal box no point beside one that stays (the
// selected text is replaced, so a point inside it does not count).
QString keptIn(KeyFilterKind kind, const QLineEdit* box, const QString& text) {
  QString kept = keptText(kind, text);
  if (kind != KeyFilterKind::Decimal || !box) return kept;
  QString staying = box->text();
  if (box->hasSelectedText()) staying.remove(box->selectionStart(), box->selectedText().size());
  return onePoint(kept, staying.contains(QLatin1Char('.')));
}

// Typed keys, and text composed by an input method, go through the kind's
// filter: what the box would refuse as a key does not enter it. What is
// pasted or dropped is read by the box's PasteReader.
class KeyFilter : public QObject {
 public:
  KeyFilter(QObject* parent, KeyFilterKind kind, bool wholeNumber)
      : QObject(parent), kind_(kind), wholeNumber_(wholeNumber) {}

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    auto* box = qobject_cast<QLineEdit*>(obj);
    switch (e->type()) {
      case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(e);
        const QString t = ke->text();
        if (t.isEmpty() || ke->matches(QKeySequence::Paste)) return false;
        if (t.size() == 1 && t.at(0).unicode() < 32) return false;  // control keys pass
        if (keptIn(kind_, box, t) == t) return false;
        if (wholeNumber_ && t.contains(QLatin1Char('.'))) RefuseTypedPoint();
        return true;
      }
      case QEvent::InputMethod: {
        auto* ie = static_cast<QInputMethodEvent*>(e);
        const QString kept = keptIn(kind_, box, ie->commitString());
        if (!box || kept == ie->commitString()) return false;
        if (!box->isReadOnly() && (!kept.isEmpty() || box->hasSelectedText())) box->insert(kept);
        return true;
      }
      default: return QObject::eventFilter(obj, e);
    }
  }

 private:
  KeyFilterKind kind_;
  bool wholeNumber_;
};

// What a box of the kind takes of a pasted text: a box of numbers the
// number as a whole or nothing; a box of text what its keys would let in.
PasteReader pasteReader(KeyFilterKind kind) {
  if (kind == KeyFilterKind::Digit || kind == KeyFilterKind::Decimal)
    return [decimals = kind == KeyFilterKind::Decimal](const QLineEdit* box, const QString& pasted) {
      return PastedNumber(box, pasted, decimals);
    };
  return [kind](const QLineEdit* box, const QString& pasted) -> std::optional<QString> {
    // a box with a rule of its own settles the rest in its validator
    const QString kept = box->validator() ? keptText(kind, pasted) : keptIn(kind, box, pasted);
    if (kept.isEmpty() && !box->hasSelectedText()) return std::nullopt;
    return kept;
  };
}

class EnterFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      auto* ke = static_cast<QKeyEvent*>(e);
      if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) &&
          (qobject_cast<QLineEdit*>(obj) || qobject_cast<QComboBox*>(obj))) {
        // the box's own handler sees Enter first; the focus moves after it
        QMetaObject::invokeMethod(qApp, [] { ShellSendKeys(QStringLiteral("{TAB}")); }, Qt::QueuedConnection);
      }
    }
    return QObject::eventFilter(obj, e);
  }
};

}  // namespace

namespace {

void attachKeyFilter(QWidget* box, KeyFilterKind kind, bool wholeNumber) {
  box->installEventFilter(new KeyFilter(box, kind, wholeNumber));
  auto* line = qobject_cast<QLineEdit*>(box);
  if (!line) return;
  ReadPastes(line, pasteReader(kind));
  // Whatever way past the keys and the pastes the text comes in (inserted
  // by the program as if typed), a box of numbers shows only what its keys
  // let in. A box of text (a name, a date, a phone number) keeps what the
  // program put there when it is edited.
  if (kind == KeyFilterKind::Digit || kind == KeyFilterKind::Decimal)
    HoldEnteredText(line, [kind](const QString& text) { return keptWhole(kind, text); });
}

}  // namespace

void AttachKeyFilter(QWidget* box, KeyFilterKind kind) { attachKeyFilter(box, kind, false); }

namespace {
// The box properties that mark a box whose number is a quantity or a
// percentage.
constexpr const char* kQuantityBox = "korvaniQuantityBox";
constexpr const char* kPercentBox = "korvaniPercentBox";
}  // namespace

void AttachNumberBox(QLineEdit* box, NumberBox kind) {
  const bool decimals = kind != NumberBox::WholeAmount && kind != NumberBox::WholeQuantity;
  attachKeyFilter(box, decimals ? KeyFilterKind::Decimal : KeyFilterKind::Digit, !decimals);
  box->setProperty(kQuantityBox, kind == NumberBox::WholeQuantity || kind == NumberBox::Quantity);
  box->setProperty(kPercentBox, kind == NumberBox::Percent);
}

QString BoxNumberRefusal(const QLineEdit* box) {
  const double value = Val(box->text());
  if (box->property(kPercentBox).toBool())
    return std::isfinite(value) && value <= 100 ? QString() : QStringLiteral("Percentage can not be more than 100.");
  return EntryNumberRefusal(value, box->property(kQuantityBox).toBool());
}

double BoxFigure(const QLineEdit* box) { return BoxNumberRefusal(box).isEmpty() ? Val(box->text()) : 0; }

std::optional<double> TakeBoxNumber(QLineEdit* box) {
  const QString refused = BoxNumberRefusal(box);
  if (refused.isEmpty()) return Val(box->text());
  ui::MsgBox(refused, ui::OkOnly | ui::Critical, kEntryNumberTitle);
  if (!box->isReadOnly() && box->isEnabled()) {
    box->setFocus();
    box->selectAll();
  }
  return std::nullopt;
}

namespace {

// What a number cell of `grid` refuses of a text it kept: empty when taken.
QString cellRefusal(const DataGrid* grid, const QStringList& quantities, int col, const QString& text) {
  if (text.trimmed().isEmpty()) return {};
  switch (grid->numberColumn(col)) {
    case DataGrid::NumberColumn::None: return {};
    case DataGrid::NumberColumn::Decimal: return EntryNumberRefusal(Val(text), false);
    case DataGrid::NumberColumn::Whole: break;
  }
  for (const QString& name : quantities)
    if (grid->column(name) == col) return EntryNumberRefusal(Val(text), true);
  return BoxCode(text) ? QString() : QStringLiteral("Code can not be more than 9,223,372,036,854,775,807.");
}

}  // namespace

void AttachNumberCells(DataGrid* grid, const QStringList& quantities) {
  grid->enteredText = [grid](int col, const QString& text) {
    switch (grid->numberColumn(col)) {
      case DataGrid::NumberColumn::Whole: return keptWhole(KeyFilterKind::Digit, text);
      case DataGrid::NumberColumn::Decimal: return keptWhole(KeyFilterKind::Decimal, text);
      case DataGrid::NumberColumn::None: break;
    }
    return text;
  };
  grid->takesEntry = [grid, quantities](int col, const QString& text) {
    const QString refused = cellRefusal(grid, quantities, col, text);
    if (refused.isEmpty()) return true;
    ui::MsgBox(refused, ui::OkOnly | ui::Critical, kEntryNumberTitle);
    return false;
  };
}

void ShellSendKeys(const QString& keys, bool) {
  QWidget* w = QApplication::focusWidget();
  if (!w) return;
  const bool back = keys.startsWith('+');
  if (!keys.contains(QLatin1String("{TAB}"), Qt::CaseInsensitive)) return;
  QWidget* next = back ? w->previousInFocusChain() : w->nextInFocusChain();
  // skip widgets that cannot take the focus
  for (int guard = 0; next && next != w && guard < 1000; ++guard) {
    if (next->isEnabled() && next->isVisibleTo(w->window()) && (next->focusPolicy() & Qt::TabFocus)) break;
    next = back ? next->previousInFocusChain() : next->nextInFocusChain();
  }
  if (next && next != w) next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

void EnterAsTab(QWidget* window) {
  auto* f = new EnterFilter(window);
  for (QWidget* child : window->findChildren<QWidget*>()) child->installEventFilter(f);
}
