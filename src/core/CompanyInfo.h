#pragma once
#include <QString>

// The business's own details (Info rows 1 to 5, column Vallu) and the two
// warranty notes (Warranty rows 1 and 2), and their memory copies in the
// program state that head every report and invoice.
struct CompanyDetails {
  QString BusinessName;      // Info row 1
  QString BusinessAddress1;  // row 2
  QString BusinessAddress2;  // row 3
  QString BusinessContact;   // row 4
  QString OwnerName;         // row 5
};

CompanyDetails ReadCompanyDetails();  // a cell without a value reads as ""
// Writes rows 1 to 5 as given, in one transaction; an empty second address
// line is stored as one blank and an empty contact as "000". The caller
// checks the required fields first. Throws db::Error.
void SaveCompanyDetails(const CompanyDetails& d);

// Warranty notes 1 and 2 ("" when the note has no row). Throws db::Error.
QString ReadWarrantyNote(int sno);
void SaveWarrantyNotes(const QString& note1, const QString& note2);  // one transaction; throws db::Error

// Reloads BusinessName, BusinessAddress1, BusinessAddress2, BusinessContact
// and OwnerName of the program state from Info.
void LoadCompanyHeader();
