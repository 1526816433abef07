#pragma once
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <thread>
#include <vector>

#include "platform/db/sql.h"

namespace report {

// The rows of a query read on a connection of its own, on a thread of its
// own, while the program goes on: a report shows its first page once that
// page's rows are in and takes the rest as its pages need them. The rows
// are those the query gives on the main connection's database as committed.
//
// A query may come in parts run one after another, whose rows follow each
// other (the same columns): a small first part gives page 1 at once where
// the whole query would work through everything before its first row.
class RowFeed {
 public:
  // Starts the read on the thread. Throws db::Error when the first part
  // fails (the thread has run it by then).
  explicit RowFeed(const std::vector<db::Query>& parts);
  // Stops the read between two rows and waits for the thread.
  ~RowFeed();
  RowFeed(const RowFeed&) = delete;
  RowFeed& operator=(const RowFeed&) = delete;

  // The query's column names, as the program spells them.
  const QStringList& columns() const { return columns_; }
  // Moves the rows read meanwhile into `into` until it holds `count` rows,
  // first waiting (when `wait`) for at least one while none has come and
  // the read goes on. True once every row of the query is in `into`.
  // Throws db::Error when the read failed (the rows moved before stay).
  bool moveInto(std::vector<QVariantList>& into, size_t count, bool wait = true);

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
  QStringList columns_;

};

}  // namespace report
