#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class Staging;

// Reads the older version's database file (.mdb, .accdb) through libmdb,
// which opens it read-only: the file is never written. Jet 4 and ACE files
// need no database password to be read this way.
namespace oldfile {

// The old tables the import reads, repairs or updates; the file's own names
// are matched without regard to case.
const QStringList& ImportedTables();

// Opens the file and reads its catalogue, to tell at once whether it can be
// read (an empty, cut-short or encrypted file cannot) and whether it is the
// older version's database (it has Info, Stock and STCard). Throws db::Error
// with the reason.
void Probe(const QString& path);

// Copies every table of ImportedTables() that the file holds into the
// (empty) staging database, under the file's own table and column names,
// after the checks of Probe. Numbers are read under the C numeric locale
// whatever the user's is; dates from their stored day count, so the years
// before 1900 and 9999 arrive too; an empty text arrives as Null, as libmdb
// cannot tell the two apart. Throws db::Error, naming table, column and row,
// for a number or date that does not convert, and naming the table when it
// yields fewer or more rows than its definition counts (a damaged page).
// `progress`, when given, hears the rows read so far and the rows of all
// the tables to read, at the start, every few rows and at the end.
using ReadProgress = std::function<void(qint64 rowsRead, qint64 rowsInAll)>;
void CopyToStaging(const QString& path, Staging& staging, const ReadProgress& progress = {});

}  // namespace oldfile
