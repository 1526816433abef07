#pragma once
#include <QList>
#include <QString>
#include <QVariant>

#include "platform/db/sql.h"

class FlexGrid;
class QLineEdit;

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
class NumberedRegister {
 public:
  NumberedRegister(db::Sql table, db::Sql key, QList<RegisterField> scope = {});

  // Highest stored number plus one, 1 for an empty register. Proposals are
  // over the whole table, so a number is never offered twice across scopes.
  qint64 proposeNumber() const;                       // throws db::Error
  bool exists(qint64 number) const;                   // throws db::Error

  // Adds the row when its number is missing (with `onInsert` as well, for
  // columns an edit must keep), then writes `fields`; one transaction, the
  // number's series locked so two stations never add the same row twice.
  // True when the row was added.
  bool save(qint64 number, const QList<RegisterField>& fields,
            const QList<RegisterField>& onInsert = {}) const;  // throws db::Error
  void remove(qint64 number) const;                   // throws db::Error

 private:
  db::Query where(qint64 number) const;
  QString series() const;

  db::Sql table_;
  db::Sql key_;
  QList<RegisterField> scope_;
};

// A double-click on a list copies the row back into the entry boxes:
// boxes[i] gets the text of grid column columns[i] (a null box is skipped).
void CopyRowBack(const FlexGrid* grid, int row, const QList<int>& columns,
                 const QList<QLineEdit*>& boxes);

}  // namespace accounts

namespace accounts {

// The register lists and their printed lists show a date as the text
// "dd-mm-yy" made by the database; `column` is program text.
QString ListDateText(const QString& column);

}  // namespace accounts
