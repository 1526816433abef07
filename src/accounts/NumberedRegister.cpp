/*
 * Keeps table rows under a whole number and holds the window helpers that go with such lists. A
 * save through saveNumber() first settles earlier doubtful saves, then locks the number's series,
 * looks for a row already stored under the key, claims a free number if the given one was
 * proposed, and lets save() insert or update. where() limits each row's lookup, update and delete
 * to the register's scope. The free functions at the end fill entry boxes, show dates and lay out
 * the entry form.
 */
#include "accounts/NumberedRegister.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/ActsInDoubt.h"
#include "core/DataHelpers.h"
#include "core/SchemaCatalog.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"
#include "platform/ui/FlexGrid.h"

namespace accounts {

// Only the pointer `what` is kept, so its text must outlive the register; a literal does. A null
// `what` turns off stamping, settling and the search for an earlier save.
NumberedRegister::NumberedRegister(db::Sql table, db::Sql key, QList<RegisterField> scope, const char* what)
    : table_(table), key_(key), scope_(std::move(scope)), what_(what) {}

// This text, such as "Exp.SNO", is the lock's name. It leaves out the scope because numbers are
// proposed over the whole table.
QString NumberedRegister::series() const { return table_.str() + '.' + key_.str(); }

// For number 7 and one scope field of value 3 the text has two placeholders and the arguments are
// 7, 3. The order of both must stay the same.
db::Query NumberedRegister::where(qint64 number) const {
  // Column names come from the program's literals, values are bound.
  QString text = key_.str() + " = ?";
  QVariantList args{number};
  for (const auto& f : scope_) {
    text += " AND " + QString(f.column.str()) + " = ?";
    args << f.value;
  }
  return db::Query::trusted(text, args);
}

qint64 NumberedRegister::proposeNumber() const { return NewID(table_, key_); }

bool NumberedRegister::exists(qint64 number) const {
  db::Query q = db::Query::trusted("SELECT 1 FROM " + table_.str() + " WHERE ");
  q.append(where(number));
  return HasRecords(q);
}

// The test for the row and the write happen under one lock, so the choice between insert and
// update still holds when the row is written. On an existing row the scope and `onInsert` are left
// alone, and with no fields nothing is written.
bool NumberedRegister::save(qint64 number, const QList<RegisterField>& fields,
                            const QList<RegisterField>& onInsert, const QString& key) const {
  db::Transaction tx;
  tx.lockSeries(series());
  const bool add = !exists(number);
  if (add) {
    QStringList cols{key_.str()};
    QVariantList args{number};
    // Scope, insert-only columns and fields go into one column list, so no column may appear in
    // two of them.
    for (const auto* list : {&scope_, &onInsert, &fields})
      for (const auto& f : *list) {
        cols << f.column.str();
        args << f.value;
      }
    // The stamp is drawn only for an added row of a named register, inside the same transaction as
    // the insert.
    if (what_) {
      cols << schema::kSaveStamp;
      args << indoubt::StampSave(tx, what_, table_.str(), number, false, key);
    }
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    db::exec(db::Query::trusted("INSERT INTO " + table_.str() + " (" + cols.join(", ") +
                                    ") VALUES (" + marks.join(", ") + ")",
                                args));
  } else if (!fields.isEmpty()) {
    QStringList sets;
    QVariantList args;
    for (const auto& f : fields) {
      sets << QString(f.column.str()) + " = ?";
      args << f.value;
    }
    db::Query q = db::Query::trusted("UPDATE " + table_.str() + " SET " + sets.join(", ") +
                                         " WHERE ",
                                     args);
    // The arguments of where() follow those of SET, matching the order of the placeholders.
    q.append(where(number));
    db::exec(q);
  }
  tx.commit();
  return add;
}

void NumberedRegister::remove(qint64 number) const {
  db::Transaction tx;
  db::Query q = db::Query::trusted("DELETE FROM " + table_.str() + " WHERE ");
  q.append(where(number));
  db::exec(q);
  tx.commit();
}

bool NumberedRegister::takenElsewhere(qint64 number) const {
  // Without a scope there is no elsewhere, and the NOT (...) below would be left empty, which is
  // not valid SQL.
  if (scope_.isEmpty()) return false;
  QString text = "SELECT 1 FROM " + table_.str() + " WHERE " + key_.str() + " = ? AND NOT (";
  QVariantList args{number};
  QStringList same;
  for (const auto& f : scope_) {
    same << QString(f.column.str()) + " = ?";
    args << f.value;
  }
  return HasRecords(db::Query::trusted(text + same.join(" AND ") + ")", args));
}

qint64 NumberedRegister::claimProposed(qint64 proposed) const {
  db::Transaction tx;
  tx.lockSeries(series());
  // Taken in any scope counts: numbers are proposed over the whole table.
  const bool taken =
      HasRecords(db::Query::trusted("SELECT 1 FROM " + table_.str() + " WHERE " + key_.str() + " = ?", {proposed}));
  // If 12 was proposed but another station has stored rows up to 14 meanwhile, 15 is returned; a
  // proposed number still free is kept.
  const qint64 n = taken ? NewID(table_, key_) : proposed;
  tx.commit();
  return n;
}

// The order matters: settling comes before the transaction opens, and the search for an earlier
// save comes before the claim, since otherwise a second press would draw a new number for a row
// already stored.
qint64 NumberedRegister::saveNumber(qint64 number, bool proposed, const QList<RegisterField>& fields,
                                    const QList<RegisterField>& onInsert, const QString& key) const {
  // (a number the user loaded or typed is rewritten, never added twice)
  const QString own = proposed ? key : QString();
  settleKept(own);
  db::Transaction tx;
  tx.lockSeries(series());
  if (const std::optional<qint64> stored = savedBefore(tx, own)) {
    tx.commit();
    return *stored;
  }
  if (proposed) number = claimProposed(number);
  save(number, fields, onInsert, own);
  tx.commit();
  return number;
}

void NumberedRegister::settleKept(const QString& ownKey) const {
  if (what_) indoubt::SettleBeforeSave(table_.str(), ownKey);
}

std::optional<qint64> NumberedRegister::savedBefore(db::Transaction& tx, const QString& key) const {
  if (!what_) return std::nullopt;
  return indoubt::SavedBefore(tx, what_, table_.str(), key);
}

void CopyRowBack(const FlexGrid* grid, int row, const QList<int>& columns,
                 const QList<QLineEdit*>& boxes) {
  // A heading row, or a row outside the grid, leaves the boxes unchanged.
  if (!grid || row < grid->fixedRows() || row >= grid->rows()) return;
  for (int i = 0; i < boxes.size() && i < columns.size(); ++i)
    if (boxes[i]) boxes[i]->setText(grid->textMatrix(row, columns[i]));
}

}  // namespace accounts

namespace accounts {

QString ListDateText(const QString& column) {
  // Both engines give a date as text in the ISO order (yyyy-mm-dd...), from
  // which the parts are taken; a missing date stays missing.
  const QString t = db::dialect::toText(column);
  // From "2015-10-03" the pieces are "03", "10" and "15", giving "03-10-15". Such text does not
  // sort by date, so a list needs the column itself for its order.
  return QStringLiteral("(SUBSTR(%1, 9, 2) || '-' || SUBSTR(%1, 6, 2) || '-' || SUBSTR(%1, 3, 2))").arg(t);
}

void ShowDates(FlexGrid* grid, int column, const QString& format) {
  if (!grid || column < 0 || column >= grid->cols()) return;
  for (int r = grid->fixedRows(); r < grid->rows(); ++r) {
    const QString stored = grid->textMatrix(r, column);
    // Stored dates come back as "yyyy-MM-dd", with a time on some engines.
    const QDate d = QDate::fromString(stored.left(10), Qt::ISODate);
    // Text that does not read as a date, an empty cell included, stays as it is.
    if (d.isValid()) grid->setTextMatrix(r, column, d.toString(format));
  }
}

void AddEntryRows(QGridLayout* form, const QList<EntryRow>& rows, const QList<QPushButton*>& buttons) {
  int r = 0;
  for (const auto& [caption, box] : rows) {
    form->addWidget(new QLabel(QString::fromUtf8(caption), box->parentWidget()), r, 0);
    form->addWidget(box, r++, 1);
  }
  auto* line = new QHBoxLayout;
  for (QPushButton* b : buttons) line->addWidget(b);
  form->addLayout(line, r++, 0, 1, 2);
  // By now r is the row below the buttons; stretching it takes up spare height and keeps the boxes
  // together at the top.
  form->setRowStretch(r, 1);
}

}  // namespace accounts
