#pragma once
#include "documents/PrintEntry.h"
#include "platform/db/sql.h"

// One row per invoice design of the options window (the numbers of
// InvoiceDesigns()): the layout it prints, the filler that prints it, the
// design number the filler is handed and the lines query in the column
// order the layout binds. A design whose filler is not there prints nothing.
namespace invoiceprint {

struct DesignRow;
// Prints one invoice in its design; false when nothing was printed.
using DesignFiller = bool (*)(const DesignRow& row, const documents::PrintCall& call);

struct DesignRow {
  int option;            // number in InvoiceDesigns()
  const char* layout;    // "" for the dot-matrix text styles
  DesignFiller fill;     // nullptr: not printed
  int design;            // handed to the filler; 0 where the filler serves one layout
  const char* columns;   // select list of the lines query; nullptr: the filler builds its own
  const char* from;      // nullptr: the lines table alone
};

// The row of an option number; nullptr for a number without one.
const DesignRow* FindDesignRow(int option);

// The lines of one invoice in the row's column order, by line number.
db::Query LinesQuery(const DesignRow& row, qint64 invNo);

}  // namespace invoiceprint
