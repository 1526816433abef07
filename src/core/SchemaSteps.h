#pragma once
#include <QString>
#include <QStringList>

#include "platform/db/sql.h"

// The statements of schema maintenance runs (the database update, the
// settings window's "Data Update All"). Each one ignores its own failure (the
// change was made before, or its table is missing) so that the next one runs
// and a run can be repeated. Column types, tables and keys come from the
// schema catalogue, never spelled twice.
namespace schemasteps {

// Program text only. False when it failed (or was empty).
bool Try(const QString& sql);
bool Try(const db::Query& q);

// Adds the catalogue's column to the table; nothing for a column the
// catalogue does not know.
void addColumn(const QString& table, const QString& column);
void addColumns(const QString& table, const QStringList& columns);
// column := value where it is Null (and, for text, blank). `value` is
// program text: a literal or a column.
void fillEmpty(const QString& table, const QString& column, const QString& value, bool text = true);
// Creates the catalogue's table with its indexes.
void createTable(const QString& name);
// Adds the catalogue's foreign key.
void addKey(const QString& name);

}  // namespace schemasteps
