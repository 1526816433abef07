#include "accounts/NumberedRegister.h"

#include <QLineEdit>

#include "core/DataHelpers.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"
#include "platform/ui/FlexGrid.h"

namespace accounts {

NumberedRegister::NumberedRegister(db::Sql table, db::Sql key, QList<RegisterField> scope)
    : table_(table), key_(key), scope_(std::move(scope)) {}

QString NumberedRegister::series() const { return table_.str() + '.' + key_.str(); }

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

bool NumberedRegister::save(qint64 number, const QList<RegisterField>& fields,
                            const QList<RegisterField>& onInsert) const {
  db::Transaction tx;
  tx.lockSeries(series());
  const bool add = !exists(number);
  if (add) {
    QStringList cols{key_.str()};
    QVariantList args{number};
    for (const auto* list : {&scope_, &onInsert, &fields})
      for (const auto& f : *list) {
        cols << f.column.str();
        args << f.value;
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

void CopyRowBack(const FlexGrid* grid, int row, const QList<int>& columns,
                 const QList<QLineEdit*>& boxes) {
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
  return QStringLiteral("(SUBSTR(%1, 9, 2) || '-' || SUBSTR(%1, 6, 2) || '-' || SUBSTR(%1, 3, 2))").arg(t);
}

}  // namespace accounts
