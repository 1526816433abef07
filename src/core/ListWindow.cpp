/*
 * Carries a query to the list window inside an open request, under one argument name that Show
 * writes and QueryOf reads.
 */
#include "core/ListWindow.h"

#include "core/WindowRegistry.h"

namespace listwindow {

namespace {
const QString kQueryArg = QStringLiteral("query");
}

QWidget* Show(const db::Query& query) {
  OpenRequest request{QString::fromLatin1(kName)};
  request.args.insert(kQueryArg, QVariant::fromValue(query));
  return windows::open(request);
}

std::optional<db::Query> QueryOf(const OpenRequest& request) {
  const QVariant v = request.args.value(kQueryArg);
  // An absent argument fails this type test too.
  if (v.metaType() != QMetaType::fromType<db::Query>()) return std::nullopt;
  return v.value<db::Query>();
}

}  // namespace listwindow
