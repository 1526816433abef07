#pragma once
#include "platform/db/database.h"

class frmLogin;

namespace testsupport {
// Points the login window at a test database: the embedded file by its
// catalog name, or the test server's socket folder (Server station: the
// login of the operating system user, which PGUSER names here).
void pointLoginAt(frmLogin* w, const db::ConnectParams& p);
}  // namespace testsupport
