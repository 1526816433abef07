#pragma once
#include <QString>
#include <vector>

#include "platform/db/sql.h"

// The query of one report of a report window, composed from the criteria
// that are ticked: the base (SELECT ... FROM ..., no WHERE), the conditions
// joined by AND, the ordering; and the criteria line that names them for the
// report's heading.
//
//   documents::ReportQuery q({"SELECT Dat, InvNo FROM SaleAndReturn"});
//   q.where({"Categ = 1"}).where(dates.condition("Dat")).orderBy("InvNo, Dat");
//   q.say(dates.heading());
//   ShowReport(layout, q.query());
namespace documents {

class ReportQuery {
 public:
  explicit ReportQuery(db::Query base) : base_(std::move(base)) {}

  // An empty condition (a criterion left unticked) adds nothing.
  ReportQuery& where(const db::Query& condition);
  // Grouping, after the conditions and before the ordering.
  ReportQuery& groupBy(db::Sql columns);
  ReportQuery& orderBy(db::Sql order);
  ReportQuery& say(const QString& text) {
    criteria_ += text;
    return *this;
  }

  db::Query query() const;
  const QString& criteria() const { return criteria_; }

 private:
  db::Query base_;
  std::vector<db::Query> conditions_;
  QString group_;
  QString order_;
  QString criteria_;
};

}  // namespace documents
