#pragma once
#include <QApplication>
#include <QSqlQuery>

#include "core/AppState.h"
#include "core/Rights.h"
#include "platform/db/database.h"
#include "platform/report/Preview.h"
#include "support/Builders.h"

// What the distribution reports' tests share: plain statements for their
// fixtures and the report previews the window showed.
namespace disttest {

// The station every distribution test runs as: user 1 on "PC1", allowed
// into the distribution reports and nothing else.
inline void signIn() {
  ClearRights();
  SetRight(SectDistribution.SV, true);
  build::User(1, "admin");
  App().CurUID = 1;
  App().LocalPCName = "PC1";
}

inline void sql(const QString& text, const QVariantList& args = {}) { db::exec(db::Query::trusted(text, args)); }

// The first value of a statement's first row; -999 when it has none.
inline double num(const QString& text, const QVariantList& args = {}) {
  QSqlQuery q = db::exec(db::Query::trusted(text, args));
  return q.next() ? q.value(0).toDouble() : -999;
}

inline QList<report::Preview*> previews() {
  QList<report::Preview*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<report::Preview*>(w)) out << p;
  return out;
}

// The layout of the preview that shows `name` (the last one shown of it).
inline const report::Layout* shown(const QString& name) {
  const report::Layout* found = nullptr;
  for (report::Preview* p : previews())
    if (p->layout().name == name) found = &p->layout();
  return found;
}

}  // namespace disttest
