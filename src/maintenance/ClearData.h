#pragma once
#include <QString>

// Clear data, without its window: empties the database for a fresh start.
// Every document, ledger row, cash and salary month and every station's
// unsaved lines go, the document numbers restart at 1, and the chosen
// groups of masters and registers go too. Nothing is carried forward.

struct ClearChoices {
  bool stockItems = false;       // items and their batches
  bool zeroQuantity = false;     // items kept: quantities made 0 (else kept as opening stock)
  bool areasAndRegions = false;  // takes the customers with them
  bool customers = false;
  bool suppliers = false;
  bool salesmen = false;
  bool saleReps = false;
  bool banks = false;            // banks and their ledger
  bool staff = false;            // employees, advances, pictures, pay sheets, salary months
  bool fixedAssets = false;
  bool expenses = false;
  bool companies = false;        // only together with the items that name them
  bool users = false;            // every user but the logged-in one (CurUID)
  bool saleTrack = false;        // always together with the items
};

// Runs the whole clear in one transaction: all of it lands or none. A
// statement the database refuses rolls everything back and throws db::Error
// whose message names the step and gives the database's text. The row-0
// "General" records are there afterwards, also when they were missing.
void ClearData(ClearChoices choices);
