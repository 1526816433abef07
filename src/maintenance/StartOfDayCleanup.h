#pragma once
#include <QDate>
#include <QString>

// The first Server login of a calendar day clears what every station left
// behind (unsaved document lines, report scratch rows, the sale autosave),
// offers a backup, removes nameless items and makes item names safe for the
// texts built from them. Errors reach the caller (the login).
void StartOfDayCleanup();

// The day a once-a-day date cell names: the program's short form
// ("M/d/yyyy") or the ISO form; an invalid date for anything else.
QDate ParseDayCell(const QString& text);
// An item name with "'" made ",", "-" made "_", "/" made a blank and "%"
// removed.
QString CleanItemName(const QString& name);
