#pragma once
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/db/dialect.h"

// Statements that take many rows of values at once (a list of rows
// inserted, a document's stock rows moved): a server is asked once per many
// rows rather than once a row, and a statement of the same number of rows is
// kept for the next call.
namespace db {

// "?, ?, ?": `n` placeholders.
QString placeholders(qsizetype n);
// "(?, ?), (?, ?)": `rows` tuples of `tuple` ("?, ?").
QString tuples(qsizetype rows, const QString& tuple);
// A tuple of typed list values (see dialect::listValue).
QString listTuple(std::initializer_list<dialect::ListValue> types);

// Runs the statement that `text(rows)` gives for `values`, `perRow` values
// to a row, as many rows to a statement as both engines take (SQLite: 999
// values); `after` is bound after each statement's rows.
void runInRows(const std::function<QString(qsizetype rows)>& text, const QVariantList& values, qsizetype perRow,
               const QVariantList& after = {});

// Reads what the statement that `text(rows)` gives finds for `values`
// (`perRow` to a row), as many rows to a statement as runInRows puts in
// one; `found` is called with each result row.
void readInRows(const std::function<QString(qsizetype rows)>& text, const QVariantList& values, qsizetype perRow,
                const std::function<void(const QSqlQuery& row)>& found);

// Writes rows into a table, many rows to a statement. `table` and `columns`
// are the program's own names; a row shorter than `columns` is filled with
// Null. Throws db::Error; the caller's transaction keeps the rows together.
void insertRows(const QString& table, const QStringList& columns, const std::vector<QVariantList>& rows);

}  // namespace db
