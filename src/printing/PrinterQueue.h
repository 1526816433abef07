#pragma once
#include <QString>
#include <QVariant>

// The printer queue kept in DefaultPrinter: a short list of printers, one of
// them marked as the program's default. Each change (an addition, a removal,
// a move of the mark) is one transaction under the queue's series lock, so
// two stations never draw the same place nor leave two rows marked; a
// failure throws db::Error and changes nothing.
namespace printerq {

// The series every change of the queue locks.
inline constexpr const char* kSeries = "DefaultPrinter.SNO";

// Adds a printer at the end of the queue, unmarked, with the kind its name
// gives; false, with nothing changed, when a row of that name exists.
bool AddPrinter(const QString& name);
// Deletes the row at that place; when no marked row is left, the first row
// takes the mark. The queue is renumbered and the program state
// (DefPrinterSNO, DefPrinterName) read again.
void RemovePrinter(qint64 sno);
// Marks the row at that place and unmarks every other.
void MarkDefault(qint64 sno);
// Rewrites the places as 1, 2, 3... in queue order (in the caller's
// transaction, or one of its own).
void ReNumberPrinters();

// The word the queue grid shows for a stored kind (Null shows as 0).
QString TypeWord(const QVariant& typ);

// The row after DefPrinterSNO when exactly one row has that place, else
// row 1: DefPrinterSNO and DefPrinterName take it. False on an empty queue.
bool NextDefaultPrinter();
// F6: steps to the next queued printer, makes it this computer's default
// printer when it is installed here, moves the mark to it and shows it in
// the main window's caption. Nothing happens on an empty queue; a database
// failure is shown ("Error") and leaves the mark where it was.
void ChangeDefaultPrinter();

// The main window's captions after a change of the default printer.
QString RetailerCaption();  // F6
QString AdvTCaption();      // the queue window's "Set Selected as Default"
// Sets the main window's caption when there is a main window.
void SetMainCaption(const QString& caption);

}  // namespace printerq
