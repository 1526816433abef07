/*
 * Ties the printing module to the rest of the program by name, so that other code can start a
 * print, open its windows or step the default printer through the registries.
 */
#include "printing/RegisterPrinting.h"

#include "core/WindowRegistry.h"
#include "documents/PrintEntry.h"
#include "printing/PrintInvoice.h"
#include "printing/PrinterQueue.h"
#include "printing/frmBC.h"
#include "printing/frmPrinter.h"
#include "shell/SingleWindow.h"

void registerPrinting() {
  documents::RegisterPrintEntry("PrintInvoice", PrintInvoice);
  windows::add("frmPrinter", [](const OpenRequest& r) { return ShowMaximised<frmPrinter>(r); });
  windows::add("frmBC", [](const OpenRequest& r) { return ShowMaximised<frmBC>(r); });
  procedures::add("mnuChDef", [] { printerq::ChangeDefaultPrinter(); });
}
