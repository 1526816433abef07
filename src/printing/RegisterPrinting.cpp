#include "printing/RegisterPrinting.h"

#include "documents/PrintEntry.h"
#include "printing/PrintInvoice.h"

void registerPrinting() { documents::RegisterPrintEntry("PrintInvoice", PrintInvoice); }
