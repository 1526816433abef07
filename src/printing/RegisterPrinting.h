#pragma once

// Registers the printing subsystem's entries: the invoice print entry
// "PrintInvoice" that the sale kinds name.
void registerPrinting();
