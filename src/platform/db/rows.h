#pragma once
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace db {

// Writes rows into a table, many rows to a statement, so a server is asked
// once per many rows rather than once a row. `table` and `columns`
// are the program's own names; a row shorter than `columns` is filled with
// Null. Throws db::Error; the caller's transaction keeps the rows together.
void insertRows(const QString& table, const QStringList& columns, const std::vector<QVariantList>& rows);

}  // namespace db
