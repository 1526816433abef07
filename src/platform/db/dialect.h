#pragma once
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db/sql.h"

class QSqlDatabase;

// The few places where SQLite and PostgreSQL differ. Everything else in the
// program is written once, in the SQL both engines share; nothing outside
// this file asks which engine it runs on.
namespace db::dialect {

// The text a statement is sent with. PostgreSQL keeps a hidden column
// "ctid" in every table, which the category id columns (CTID) share a name
// with: there the program's column is the quoted upper-case "CTID", and
// this rewrites the plain name in every statement to it. Other text passes
// unchanged.
QString adaptStatement(const QString& text);

// The engine's own name of a stored row, for a statement that joins a
// table to a query over itself (a running sum written back): rowid on
// SQLite, the row's place "ctid" on PostgreSQL. Valid within one statement.
QString rowIdentity();

// A bound value in a list of values (VALUES) that a statement joins to a
// table. Such a list gives its values no type of their own on PostgreSQL
// (text, which compares with regard to case and adds to no number), so
// there each is cast; SQLite takes the bound value as it is and compares
// it as the column it meets compares.
enum class ListValue { Caseless, Whole, Real };  // a text key, a quantity, an amount
QString listValue(ListValue type);

// Run first in a transaction whose statements find their rows by key (a
// document save): its kept statements may keep one plan from run to run,
// as the server judges, where the connection otherwise plans each run
// afresh for the values (see sessionSetup). Empty where the engine keeps
// plans anyway. Lasts until the transaction ends.
Query keptPlansForTransaction();

// Makes every later lock wait of the session give up after `ms` (a
// conflict) instead of waiting without end; 0 waits without end. Empty where
// the engine has its own busy wait. The value is the program's own, written
// into the text: the statement needs no preparing.
Query limitLockWaits(int ms);

// Statements run right after the connection opens.
QStringList sessionSetup();

// What a connection over a network asks of the server for its own session,
// as driver connect options: the server's keepalive and user time-out on
// the session's socket, and an end to a transaction left idle, so that the
// server ends a session whose station is gone within about half a minute
// (and its locks with it). A session idle outside a transaction is never
// ended. For a PostgreSQL connection (called before it opens).
QString networkSessionOptions();

// The server's sessions as the login that connected sees them (FROM
// this): the row of the session whose process id is `pid` (an SQL
// expression). A role the login acts as (a Client login set to act as the
// shop's role) is shown no more than the process id, login and application
// of the login's own sessions; the login itself sees them whole. The login
// is taken back for the statement only: within a transaction the role
// stays the login's until the transaction or the savepoint around it ends.
// Empty on SQLite.
QString sessionsAsLogin(const QString& pid);
// The server's own session of the connection: one row of its process id
// and its start (microseconds, a number the server gives the same way each
// time), which together never name another session. Empty on SQLite.
Query sessionIdentity();
// The sessions (pid, start) of a list, as two bound values: their process
// ids and their starts, each a comma-separated list in the same order.
// Asks the server to end those of them that are this station's: of the
// login, the application and the client address of the connection that
// asks. A row for each that the server shows with that start: its process
// id, its start, and true when it was asked to end, false when it is
// another station's (or the asking one), which is left alone. None for a
// session the server no longer shows. Empty on SQLite.
Query endSessions(const QString& pids, const QString& starts);
// The sessions of the list (as above) that the server may still run, one
// row each of process id and start: it shows them, or shows a session of
// that process id without letting its start be seen. A start of 0 (not
// known) matches any session of the process id. Empty on SQLite.
Query sessionsShown(const QString& pids, const QString& starts);

// Column types for the schema.
QString identityPrimaryKey();   // an integer key the database numbers itself
QString textType();             // text that compares without regard to case
QString realType();             // amounts and quantities
QString dateType();
QString dateTimeType();
QString blobType();
QString wholeType();            // ids, serials, document numbers, quantities
QString flagType();             // yes/no and small whole numbers
// Statements that prepare an empty database before the first table.
QStringList databaseSetup();

// Schema changes and maintenance.
QString renameColumn(const QString& table, const QString& from, const QString& to);
QString renameTable(const QString& from, const QString& to);
QString dropColumn(const QString& table, const QString& column);
QString addColumn(const QString& table, const QString& column, const QString& type);
// Gives a column another declared type. Empty where the engine keeps any
// value in any column and enforces no width (SQLite): nothing to change.
QString alterColumnType(const QString& table, const QString& column, const QString& type);
QString setNotNull(const QString& table, const QString& column);  // empty on SQLite
// Empty on SQLite, where a key is part of the table's declaration (the
// program's own SQLite tables are declared with theirs).
QString addPrimaryKey(const QString& table, const QString& name, const QString& column);
// A condition true where `expr` holds no number (Null included).
QString notNumber(const QString& expr);

// A named foreign key, as part of a table's declaration.
struct ForeignKey {
  QString name, table, column, refTable, refColumn;
  QString onUpdate = "CASCADE", onDelete = "CASCADE";  // "CASCADE", "SET NULL", "NO ACTION"
};
QString foreignKeyClause(const ForeignKey& fk);
// Adds a foreign key to an existing table. It fails (false, with the reason)
// when the key exists already or, with checkExisting, when a stored row
// breaks it; without checkExisting the stored rows are not examined. On
// SQLite, which cannot add a constraint to a table, the table is rebuilt
// under the same name with the key added (rows, indexes and numbering kept);
// this needs to run outside any transaction.
bool addForeignKey(const ForeignKey& fk, bool checkExisting, QString* error = nullptr);
// Adds an identity key column (identityPrimaryKey) at the end of an existing
// table, numbering the rows it holds. False (with the reason) when it fails
// or the column exists. On SQLite the table is rebuilt as addForeignKey does,
// outside any transaction.
bool addIdentityColumn(const QString& table, const QString& column, QString* error = nullptr);
// Drops a named constraint. Empty on SQLite, whose constraints live in the
// table's declaration and are replaced only by addForeignKey's rebuild.
QString dropConstraint(const QString& table, const QString& name);
// Drops a view if there is one; on PostgreSQL also the views that read it
// (they are re-created after it in any case).
QString dropView(const QString& name);
// What the database keeps of each view's definition, to tell whether the
// views are current: name, marker. SQLite keeps the creating statement
// itself (viewMarkerIsText); PostgreSQL the comment that markView sets.
Query viewMarkers();
bool viewMarkerIsText();
QString markView(const QString& name, const QString& hexMarker);  // empty where not needed
// Columns of base tables declared as variable text of width 1: table name,
// column name, ordered by table and column position. SQLite enforces no
// width, so it lists none.
Query narrowTextColumns();
QString shrink();
// Writes a consistent full copy of the open database to `file` (mode 0600);
// an existing file of that name is never replaced (db::Error). SQLite: VACUUM INTO; PostgreSQL: pg_dump in its custom
// format (restore with pg_restore), started with an argument list, the
// password (when the login needs one) passed in its environment. Throws
// db::Error with the engine's message when the copy is not written.
void backupDatabase(const QString& file, const QString& password = QString());
// Empties a table numbered by its identity column and restarts the
// numbering at 1, on the main connection inside the caller's transaction
// (a rollback brings rows and numbering back). `table` is the program's own
// name of a table no other table refers to by a foreign key. PostgreSQL:
// TRUNCATE ... RESTART IDENTITY, which also waits for every other writer of
// the table; SQLite: DELETE and the table's entry in sqlite_sequence.
// Throws db::Error.
void emptyAndRestart(const QString& table);
// Makes the table's own numbering give `next` as its next number, after
// rows were written with their numbers given. PostgreSQL moves the sequence
// at once, outside any transaction's rollback. Throws db::Error.
void continueNumbering(const QString& table, const QString& column, qint64 next);

// Catalog.
Query listTables();                         // one column: table name
Query listColumns(const QString& table);    // one column: column name, in table order
// One column: the names of the table's columns of realType(). The SQLite
// driver names such a column's type only by a value it holds.
Query realColumns(const QString& table);
Query objectType(const QString& name);      // one column: "BASE TABLE" / "VIEW"
Query serverVersion();                      // one column: the version text
// The engine's short tag in backup file names, from the version text:
// "SQLite", or "PG" and the server's major version ("PG15").
QString versionTag(const QString& serverVersion);

// Serialising writers.
QString beginTransaction();
// Makes the caller the only one drawing numbers from `series` until its
// transaction ends. Empty Query where the engine serialises all writers.
Query lockSeries(const QString& series);
// Appended to a SELECT whose rows the transaction will rewrite: they stay
// locked until it ends. Empty where the engine serialises all writers.
QString forUpdate();
// Holds off every other writer of `table` until the transaction ends, and
// waits for those under way; readers go on. Empty where the engine
// serialises all writers.
Query lockTableForWrites(const QString& table);

// Expressions over dates, for views and reports. `expr` is program text.
QString year(const QString& expr);
QString month(const QString& expr);
QString day(const QString& expr);
QString daysBetween(const QString& from, const QString& to);  // to - from in days
QString addDays(const QString& dateExpr, const QString& daysExpr);
QString toText(const QString& expr);                          // any value as text
QString monthName(const QString& expr);                       // "January" ...
QString dayMonthYear2(const QString& expr);                   // "16-12-26": dd-mm-yy

// The amount `expr` rounded to `decimals` places as the program's one
// rounding of a figure rounds it (RoundFigure, platform/numbers.h: on the
// figure as written, halves away from zero), the same on both engines: a
// real number, Null for Null. Rounding the binary value instead (SQLite's
// ROUND) takes 679.85 + 735.79 + 0.86, held as 1416.4999999999998, to 1416;
// a double's own ROUND on PostgreSQL takes halves to the even neighbour.
// `expr` is program text.
QString roundFigure(const QString& expr, int decimals = 0);

// Gives a connection just opened what the statements above need of it: on
// SQLite the function roundFigure calls (RoundFigure itself); nothing on
// PostgreSQL, whose ROUND of a NUMERIC is that rounding. Every connection
// the program opens gets it.
void prepareConnection(const QSqlDatabase& connection);

// "column LIKE ? ESCAPE '!'" for a pattern bound as a value, ignoring case
// as the text columns compare. A PostgreSQL citext LIKE cannot walk an
// index; the lowered text can, through caselessIndexExpression's index,
// when the pattern has a fixed beginning.
QString caselessLike(const QString& column);
// The index expression that serves caselessLike on a column; empty where
// the column's own index serves (SQLite compares text with NOCASE).
QString caselessIndexExpression(const QString& column);
// The statement that made the index `name` (its columns and its WHERE), one
// row; no row when there is no such index.
Query indexDefinition(const QString& name);
// Leaves `percent` of each page of the table free for new versions of its
// rows (PostgreSQL writes an updated row anew, on the same page while there
// is room, without touching its indexes); empty on SQLite, which rewrites
// rows in place.
QString keepRoomForUpdates(const QString& table, int percent);

// The leading number of a text column ("12abc" -> 12, "A3" -> 0), never an
// error, for aggregates such as the highest numeric item code.
QString leadingNumber(const QString& expr);

// The expression, barred from choosing an index for a GROUP BY or ORDER BY
// (SQLite's unary plus): SQLite otherwise walks an index in that order and
// forgoes the index that the WHERE clause could narrow by. PostgreSQL's
// planner weighs both and needs no hint.
QString unindexed(const QString& expr);

}  // namespace db::dialect
