#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <functional>
#include <memory>

// The older version's tables, copied out of its file into a SQLite database
// of our own in a temporary folder. Every repair and update the import makes
// to "the old file" is made here: the user's file is only ever read. Text
// columns compare without regard to case, as the old engine did; table and
// column names do in any case.
class Staging {
 public:
  Staging();
  ~Staging();
  Staging(const Staging&) = delete;
  Staging& operator=(const Staging&) = delete;

  // The column kinds of the old file, as stored here.
  enum class Kind { Whole, Real, Text, Date, Binary };
  struct Column {
    QString name;
    Kind kind = Kind::Text;
    bool counter = false;  // an automatic number
  };

  QSqlDatabase db() const;

  // Statements are the program's own text; old values come in bound.
  // exec throws db::Error; tryExec ignores the failure.
  QSqlQuery exec(const QString& sql, const QVariantList& args = {});
  bool tryExec(const QString& sql, const QVariantList& args = {});
  // The first column of the first row, or an empty value.
  QVariant value(const QString& sql, const QVariantList& args = {});

  // Rows of `table` meeting `condition` (program text such as "sno=sno");
  // a missing table or any other failure counts 0.
  qint64 RecCountOld(const QString& table, const QString& condition);
  bool hasTable(const QString& table);
  bool hasColumn(const QString& table, const QString& column);

  // Creates a table of old columns (names are quoted, whatever they hold)
  // and gives a prepared insert of all of them, in order.
  QSqlQuery createTable(const QString& table, const std::vector<Column>& columns);
  void insertRow(QSqlQuery& insert, const QVariantList& values);

  void begin();
  void commit();
  void rollback();

  // Called now and then while a statement here works (some thousands of
  // the engine's steps apart), so that a long repair of a large old table
  // need not hold the windows; it must not use this connection. Empty:
  // nothing is called.
  void whileWorking(std::function<void()> call);

  // An identifier as SQL text, quoted.
  static QString quoted(const QString& name);
  // A date as the staging keeps it ("yyyy-MM-dd HH:mm:ss").
  static QString dateText(const QDateTime& when);

 private:
  QTemporaryDir dir_;
  QString name_;
  std::function<void()> whileWorking_;
};
