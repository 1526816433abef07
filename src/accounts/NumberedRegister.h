#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/db/sql.h"

namespace db {
class Transaction;
}
class FlexGrid;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace accounts {

// One column of a register row and the value to write into it.
struct RegisterField {
  db::Sql column;
  QVariant value;
};

// The registers (banks and their entries, expenses, fixed assets, staff,
// advances) all keep rows under a whole number the user sees and may type:
// a cleared window proposes the highest stored number plus one, and a save
// writes the row of the number in the box, adding it when it is missing.
// `scope` narrows the number to a part of the table (a bank's entries); its
// columns are written into an added row as well.
//
// A register named `what` ("expense") is one whose rows a clerk adds: a row
// added is stamped (the table is one of schema::kStampedTables), so that
// when the save's COMMIT is cut off the clerk is told whether it landed,
// and a second press does not add it again under the next number. The
// stamp is the `key` the window drew for the new row, when it gives one,
// kept over every press of Save until the row is stored: a press after a
// cut then finds the row the earlier one stored, and is told so. A row
// rewritten under its number needs none: saving it again rewrites it.
class NumberedRegister {
 public:
  NumberedRegister(db::Sql table, db::Sql key, QList<RegisterField> scope = {}, const char* what = nullptr);

  // Highest stored number plus one, 1 for an empty register. Proposals are
  // over the whole table, so a number is never offered twice across scopes.
  qint64 proposeNumber() const;                       // throws db::Error
  bool exists(qint64 number) const;                   // throws db::Error

  // Adds the row when its number is missing (with `onInsert` as well, for
  // columns an edit must keep), then writes `fields`; one transaction, the
  // number's series locked so two stations never add the same row twice.
  // True when the row was added.
  bool save(qint64 number, const QList<RegisterField>& fields, const QList<RegisterField>& onInsert = {},
            const QString& key = QString()) const;  // throws db::Error
  void remove(qint64 number) const;                   // throws db::Error

  // A number stored under another scope (another bank's entry).
  bool takenElsewhere(qint64 number) const;           // throws db::Error
  // The number a cleared window proposed, claimed at save: when another
  // station has stored it meanwhile, the next free number is drawn instead.
  // Locks the series; call it inside the save's transaction.
  qint64 claimProposed(qint64 proposed) const;        // throws db::Error
  // save() of a proposed number (claimed first) or of one the user loaded or
  // typed (saved as it stands), in one transaction; the number saved.
  // Settles first (below). A proposed number's row found stored under
  // `key` by an earlier press is not stored again: its number is returned.
  qint64 saveNumber(qint64 number, bool proposed, const QList<RegisterField>& fields,
                    const QList<RegisterField>& onInsert = {},
                    const QString& key = QString()) const;  // throws db::Error
  // Before a save of a named register, outside its transaction: its rows
  // kept in doubt after a cut are asked about and told (one that landed
  // stops the save with a db::Error that says so, unless it is this very
  // save's own, of `ownKey`).
  void settleKept(const QString& ownKey = QString()) const;  // throws db::Error
  // Inside the save's transaction, its series locked: the number of the row
  // an earlier press of this save stored under `key` (indoubt::SavedBefore).
  std::optional<qint64> savedBefore(db::Transaction& tx, const QString& key) const;  // throws db::Error

 private:
  db::Query where(qint64 number) const;
  QString series() const;

  db::Sql table_;
  db::Sql key_;
  QList<RegisterField> scope_;
  const char* what_;
};

// A double-click on a list copies the row back into the entry boxes:
// boxes[i] gets the text of grid column columns[i] (a null box is skipped).
void CopyRowBack(const FlexGrid* grid, int row, const QList<int>& columns,
                 const QList<QLineEdit*>& boxes);

// The entry boxes of a register window: a caption and a box a row, then the
// buttons in one row under them and a stretch below.
using EntryRow = QPair<const char*, QWidget*>;
void AddEntryRows(QGridLayout* form, const QList<EntryRow>& rows, const QList<QPushButton*>& buttons);

// Register lists show their dates as text the program writes ("dd-MM-yy"):
// the stored dates of a grid column, rows below the headings, in `format`.
void ShowDates(FlexGrid* grid, int column, const QString& format);

}  // namespace accounts

namespace accounts {

// The register lists and their printed lists show a date as the text
// "dd-mm-yy" made by the database; `column` is program text.
QString ListDateText(const QString& column);

}  // namespace accounts
