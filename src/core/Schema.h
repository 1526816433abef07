#pragma once

// The program's database. Free functions in namespace schema:
//   schema::CreateSchema()       builds every table, key, index, the row-0
//                                records and the Info rows on an empty database,
//                                then runs the database update (RunDatabaseUpdate),
//                                which takes it to the last schema level
//   schema::EnsureSchema()       the same when the open database holds no table
//                                (a missing embedded file, an empty server database)
//   schema::RegisterSchemaNames() hands every table and column name to the
//                                data layer, so headings read alike on both engines
namespace schema {

void CreateSchema();
// True when it had to build the schema.
bool EnsureSchema();
void RegisterSchemaNames();

}  // namespace schema
