#pragma once
#include <vector>

#include "support/JetWriter.h"

class Staging;

// The older version's tables for the import's tests: filled straight into
// staging, or written as a file (JetWriter) for the reader.
namespace oldfile_test {

// Fills staging as the reader would from a file holding these tables:
// numbers as they are, dates as staging keeps them, an empty text as Null.
void FillStaging(Staging& staging, const std::vector<jet::Table>& tables);

// An old file of the layout the import reads: Info rows 1, 14, 15, 16 (Valu,
// Vallu, Vallu0), two companies, stock (codes A1, B2, C3), customers 1 and
// 2, suppliers 1 and 2, a purchase, invoice and purchase-return line each,
// ledger rows, rate-track rows and areas, each with the columns the
// import's field maps read.
std::vector<jet::Table> Sample();

// The table of that name (compared without regard to case); nullptr when
// missing.
jet::Table* Find(std::vector<jet::Table>& tables, const QString& name);
void Remove(std::vector<jet::Table>& tables, const QString& name);

}  // namespace oldfile_test
