/*
 * Sets the catalog name, the server box and, for a server engine, the login name before the window
 * is used.
 */
#include "support/LoginWindow.h"

#include <QFileInfo>
#include <QLineEdit>

#include "core/AppState.h"
#include "core/StationSettings.h"
#include "shell/frmLogin.h"

namespace testsupport {

void pointLoginAt(frmLogin* w, const db::ConnectParams& p) {
  if (p.engine == db::Engine::SQLite) {
    // Only the last suffix is dropped: "shop.2015.db" gives "shop.2015".
    App().CatalogName = QFileInfo(p.sqliteFile).completeBaseName();
    w->txtServer()->setText(App().LocalPCName);
  } else {
    App().CatalogName = p.database;
    w->txtServer()->setText(p.host);
    qputenv("PGUSER", p.user.toUtf8());
    station::set(station::kSqlLoginName, p.user);
  }
}

}  // namespace testsupport
