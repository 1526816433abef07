#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <functional>

#include "platform/db/database.h"

// Databases for tests, on the engine the run selects:
//   KORVANI_TEST_ENGINE=sqlite (default): a file in the test's temporary SysPath;
//   KORVANI_TEST_ENGINE=psql: a new database on the private server that
//   scripts/test starts (KORVANI_TEST_PGHOST = its socket folder,
//   KORVANI_TEST_PGUSER = the login).
namespace testdb {

db::Engine engine();
bool isPostgres();

// Something that turns an empty database into the program's database (the
// schema). It is run once per test run into a template that every fresh
// database is copied from.
using SchemaBuilder = std::function<void()>;
void setSchemaBuilder(SchemaBuilder builder);
bool hasSchemaBuilder();

// Opens MainConn on a new, empty database (withSchema false) or on a copy of
// the template (withSchema true, needs a schema builder).
void openFresh(bool withSchema);
// Closes MainConn and drops the database (PostgreSQL).
void dropCurrent();

// Connection parameters of a new empty database, not opened (for tests of
// the connection code itself).
db::ConnectParams newEmptyDatabase();

}  // namespace testdb

// A test with a fresh, empty database open as MainConn.
class EmptyDbTest : public ::testing::Test {
 protected:
  void SetUp() override { testdb::openFresh(false); }
  void TearDown() override { testdb::dropCurrent(); }
};

// A test with a fresh database holding the program's schema.
class DbTest : public ::testing::Test {
 protected:
  void SetUp() override { testdb::openFresh(true); }
  void TearDown() override { testdb::dropCurrent(); }
};
