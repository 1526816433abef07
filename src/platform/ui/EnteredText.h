#pragma once
#include <functional>

#include <QString>

class QLineEdit;

// Holds what a user enters into a box to what `keep` leaves of the box's
// text, whichever way it comes in: typed, pasted with the keys or from the
// box's own menu, dropped, put with the middle button, composed by an input
// method or inserted by the program as if typed. The box then never shows
// text that its reading would take otherwise than as shown. Text the program
// sets with setText stays as it is set. A box that has a validator of its
// own keeps it.
//
// `keep` must leave its own result as it is, and what it keeps of the start
// of a text must be the start of what it keeps of the whole (the cursor
// stays after what it kept of the text before it).
using TextKeeper = std::function<QString(const QString& text)>;
void HoldEnteredText(QLineEdit* box, TextKeeper keep);
