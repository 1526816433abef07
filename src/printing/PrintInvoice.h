#pragma once
#include <QtGlobal>

#include "documents/PrintEntry.h"

// The one entry through which a saved sale invoice is printed, registered
// as the print entry "PrintInvoice". At every call it reads the printer
// choices from the options and does one thing: queues the invoice for a
// remote station, writes dot-matrix text, or fills and shows (or, with
// "Print Invoice Directly without view on the screen", prints) the chosen
// laser or thermal design of the invoice as stored.
//
// Returns false when nothing was printed or queued: a laser or thermal
// print of an unsaved invoice or of another kind than "INV", no design
// chosen, a number without an invoice (the remote queue takes any
// number), or a dot-matrix style 1 print that failed (a port that cannot be
// opened; the style has shown why). Other database, layout and printer
// errors are thrown to the caller.
bool PrintInvoice(const documents::PrintCall& call);

// Adds the invoice to the remote print queue RemPrint: the next queue
// serial, LC 1, the number and the user. Throws db::Error.
void QueueRemotePrint(qint64 invNo);
