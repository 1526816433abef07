#pragma once
#include <QString>
#include <vector>

class Staging;

// Before the import copies anything: the old tables repaired and checked
// (in staging), the target emptied and given back its records 0.
namespace import {

// --- old side (staging) ---

// The old stock's unit column, added and set to 1 where Null.
void AddOldUnitColumn(Staging& old);
// References the target's keys would refuse are pointed at customer 1 or
// supplier 0, rate-track rows of unknown customers and items are dropped,
// the link columns are added, and repeated item codes get the first letter
// of their item's name appended. Each statement's failure is passed over.
void RemoveDuplicates(Staging& old);
void AddOldLinkColumns(Staging& old);

struct DuplicateItem {
  QString code, name;
};
struct Duplicates {
  std::vector<DuplicateItem> items;  // the old stock rows whose code repeats, by code
  qint64 customers = 0;              // old customer rows whose account number repeats
  bool any() const { return !items.empty() || customers > 0; }
};
// Codes repeat when equal upper-cased and right-trimmed; a file without
// customers has no repeated account number. Throws db::Error.
Duplicates FindDuplicates(Staging& old);
// Distinct (code, name) pairs of purchase, invoice and purchase-return lines
// whose item the old stock lacks, over the line tables the file has.
// Throws db::Error.
qint64 CountMissingCodes(Staging& old);
// Deletes those lines. Throws db::Error.
void DelMissing(Staging& old);

// --- target side, inside the caller's transaction ---

// Empties the tables the import fills and restarts the six document
// numbers at 1, then AddDefaultRows. Throws db::Error.
void CalTask(Staging& old);
// Records 0 of the masters where the target lacks them (the area's only
// when the old areas hold no number 0). A refused insert is passed over.
void AddDefaultRows(Staging& old);
// The supplier record 0 when the target lacks it.
void AddDefaultSupplier();

}  // namespace import
