#pragma once
#include <QSet>
#include <QString>
#include <QVariantList>
#include <vector>

#include "platform/db/sql.h"

// This computer's rows of a report scratch table (General and its kind,
// keyed by CompN): a report prepares its rows here, then replaces the rows
// its computer had in one transaction, so another station's rows stay and a
// failed run leaves the old rows as they were.
//
//   documents::ScratchRows rows("General", "SNO, Detail, RefNo, A1, B1, C1, D1, E1, F1", {"D1", "E1", "F1"});
//   rows.add({1, "January", 2026, 100.0, 10.0, 20.0, 2.0, 80.0, 8.0});
//   rows.replace();
//   ShowReport(layout, rows.select("SNO, Detail, RefNo, A1, B1, C1, D1, E1, F1", "SNO"));
//
// Whole-number columns get their value rounded halves away from zero before
// it is bound: the engines round a fraction stored into a whole-number
// column differently (or not at all), and the reports must agree.
namespace documents {

class ScratchRows {
 public:
  // `columns`: the columns each added row fills, in order (CompN is added);
  // `whole`: those of them that hold whole numbers.
  ScratchRows(db::Sql table, db::Sql columns, std::initializer_list<const char*> whole = {});

  void add(QVariantList values);
  int count() const { return int(rows_.size()); }

  // Deletes this computer's rows of the table and writes the added ones, in
  // one transaction (joining the caller's when there is one). Throws
  // db::Error; the table is then as it was.
  void replace() const;
  // Deletes this computer's rows.
  void clear() const;

  // This computer's rows, `columns` in `order`.
  db::Query select(db::Sql columns, db::Sql order) const;

 private:
  QString table_;
  QStringList columns_;
  std::vector<int> whole_;  // positions in columns_
  std::vector<QVariantList> rows_;
};

}  // namespace documents
