#pragma once
#include <QString>
#include <QVariantList>
#include <vector>

// Writes small Access database files (Jet 3 .mdb, Jet 4 .mdb, ACE .accdb
// layout) at test time, so that the reader of the older version's files is
// tested on real files without shipping any: the header page with its
// RC4-masked block, the catalogue (MSysObjects), a definition page per
// table, its data pages (rows spread over as many pages as they need) and
// type-0 page usage maps. No index, no memo, no encryption.
namespace jet {

enum class Version { Jet3, Jet4, Ace };
enum class Type { Byte, Int, Long, Counter, Single, Double, Date, Text, Ole };  // Ole: always Null

struct Column {
  QString name;
  Type type = Type::Text;
  int size = 50;  // characters, for text
};

// A row gives one value per column; an invalid or null QVariant is Null.
// Dates are QDate or QDateTime, or a double stored as it is (a day count
// that may be no date at all).
struct Table {
  QString name;
  std::vector<Column> columns;
  std::vector<QVariantList> rows;
};

// Where a written table lies in the file, for tests that damage it.
struct Placed {
  QString name;
  qint64 definitionPage = 0;
  std::vector<qint64> dataPages;
  qint64 rowCountAt = 0;  // file offset of the definition's row count (32 bits)
};
struct Written {
  int pageSize = 0;
  std::vector<Placed> tables;  // in the order given
};

// Throws std::runtime_error when a row or a definition does not fit a page.
Written Write(const QString& path, Version version, const std::vector<Table>& tables);

}  // namespace jet
