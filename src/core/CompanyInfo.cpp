/*
 * Carries the company header and the two warranty notes between the database and the program.
 * Saving writes the tables and leaves the copy in the program state as it was, so
 * LoadCompanyHeader has to run after SaveCompanyDetails before that copy shows the new values.
 */
#include "core/CompanyInfo.h"

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "platform/db/transaction.h"

CompanyDetails ReadCompanyDetails() {
  // The values fill CompanyDetails by position, so their order here must follow the order of its
  // fields.
  return {InfoGet(InfoCell::BusinessName), InfoGet(InfoCell::BusinessAddress1), InfoGet(InfoCell::BusinessAddress2),
          InfoGet(InfoCell::BusinessContact), InfoGet(InfoCell::OwnerName)};
}

void SaveCompanyDetails(const CompanyDetails& d) {
  // The trimmed text only decides whether the line counts as empty; any other text is stored with
  // its blanks.
  const QString address2 = d.BusinessAddress2.trimmed().isEmpty() ? QStringLiteral(" ") : d.BusinessAddress2;
  const QString contact = d.BusinessContact.trimmed().isEmpty() ? QStringLiteral("000") : d.BusinessContact;
  db::Transaction tx;
  InfoSet(InfoCell::BusinessName, d.BusinessName);
  InfoSet(InfoCell::BusinessAddress1, d.BusinessAddress1);
  InfoSet(InfoCell::BusinessAddress2, address2);
  InfoSet(InfoCell::BusinessContact, contact);
  InfoSet(InfoCell::OwnerName, d.OwnerName);
  tx.commit();
}

QString ReadWarrantyNote(int sno) {
  QSqlQuery q = db::exec(Query("SELECT Txt FROM Warranty WHERE SNO = ?", {sno}));
  return q.next() ? q.value(0).toString() : QString();  // no row or no text: an empty note
}

void SaveWarrantyNotes(const QString& note1, const QString& note2) {
  db::Transaction tx;
  const std::pair<int, QString> notes[] = {{1, note1}, {2, note2}};
  for (const auto& [sno, text] : notes) {
    // A database without the note's row gets it, so that a note is never
    // reported saved while nothing was stored.
    QSqlQuery q = db::exec(Query("UPDATE Warranty SET Txt = ? WHERE SNO = ?", {text, sno}));
    // Both engines count a matched row even when its text stays the same, so 0 means that the row
    // is missing.
    if (q.numRowsAffected() == 0) db::exec(Query("INSERT INTO Warranty (SNO, Txt) VALUES (?, ?)", {sno, text}));
  }
  tx.commit();
}

void LoadCompanyHeader() {
  ProgramState& s = App();
  s.OwnerName = InfoGet(InfoCell::OwnerName);
  s.BusinessName = InfoGet(InfoCell::BusinessName);
  s.BusinessAddress1 = InfoGet(InfoCell::BusinessAddress1);
  s.BusinessAddress2 = InfoGet(InfoCell::BusinessAddress2);
  s.BusinessContact = InfoGet(InfoCell::BusinessContact);
}
