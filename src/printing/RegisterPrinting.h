#pragma once

// Registers the printing subsystem's entries: the invoice print entry
// "PrintInvoice" that the sale kinds name, the printer queue and barcode
// label windows, and the F6 default printer switch.
void registerPrinting();
