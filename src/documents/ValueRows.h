#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "platform/db/dialect.h"

// Statements that take many rows of values at once (a document's lines
// inserted, its stock rows moved): a server is asked once for all the rows,
// not once a row, and a statement of the same number of rows is kept for
// the next save.
namespace documents {

// "(?, ?), (?, ?)": `rows` tuples of `tuple` ("?, ?").
QString Tuples(qsizetype rows, const QString& tuple);
// "?, ?, ?": `n` placeholders.
QString Placeholders(qsizetype n);
// A tuple of typed list values (see db::dialect::listValue).
QString ListTuple(std::initializer_list<db::dialect::ListValue> types);

// Runs the statement that `text(rows)` gives for `values`, `perRow` values
// to a row, as many rows to a statement as both engines take (SQLite: 999
// values); `after` is bound after each statement's rows.
void RunInRows(const std::function<QString(qsizetype rows)>& text, const QVariantList& values, qsizetype perRow,
               const QVariantList& after = {});

}  // namespace documents
