/*
 * Collects conditions, grouping and ordering, and assembles the SQL only in query(), on a copy of
 * the base, so query() can be called repeatedly.
 */
#include "documents/ReportQuery.h"

namespace documents {

ReportQuery& ReportQuery::where(const db::Query& condition) {
  if (!condition.isEmpty()) conditions_.push_back(condition);
  return *this;
}

ReportQuery& ReportQuery::groupBy(db::Sql columns) {
  group_ = columns.str();
  return *this;
}

ReportQuery& ReportQuery::orderBy(db::Sql order) {
  order_ = order.str();
  return *this;
}

db::Query ReportQuery::query() const {
  db::Query q = base_;
  for (size_t i = 0; i < conditions_.size(); ++i) {
    // Each condition gets its own parentheses, so an OR inside one cannot change how the others
    // combine.
    q.appendTrusted(i == 0 ? QStringLiteral(" WHERE (") : QStringLiteral(" AND ("));
    q.append(conditions_[i]);
    q.appendTrusted(QStringLiteral(")"));
  }
  if (!group_.isEmpty()) q.appendTrusted(" GROUP BY " + group_);
  if (!order_.isEmpty()) q.appendTrusted(" ORDER BY " + order_);
  return q;
}

}  // namespace documents
