#pragma once
#include <functional>
#include <optional>

#include <QString>

class QLineEdit;

// What a box makes of a text the user pastes or drops into it, read as a
// whole: the text that goes in place of its selection, or nothing when the
// box refuses it (the reader has said why) or takes nothing of it.
using PasteReader = std::function<std::optional<QString>(const QLineEdit* box, const QString& pasted)>;

// Every text the user pastes or drops into the box (the paste keys, the
// box's own menu, a drop, the selection put with the middle button) enters
// as `read` says, or not at all: the box then keeps what it held.
void ReadPastes(QLineEdit* box, PasteReader read);
// Pastes `pasted` into the box as `read` says, for a caller that catches the
// paste keys itself; false when nothing entered.
bool PasteInto(QLineEdit* box, const QString& pasted, const PasteReader& read);

// A text pasted into a box of numbers, read as a whole: blanks around it
// aside, it is taken when it is digits only (with `decimals`, also one point,
// and none beside a point the box keeps), so that it goes in as the figure
// that was copied. Anything else ("12.50" into a box of whole numbers,
// "Rs. 12.50", "12,500", "-5", "1e5", digits of another script) is refused
// with a plain message (title "Number"), never stripped into another figure.
// A blank text pastes nothing.
std::optional<QString> PastedNumber(const QLineEdit* box, const QString& pasted, bool decimals);
inline constexpr const char* kPastedNumberTitle = "Number";

// A point typed into a box or a cell of whole numbers is told at once,
// before the clerk types on: dropped unseen it would make "12.50" 1250.
void RefuseTypedPoint();
