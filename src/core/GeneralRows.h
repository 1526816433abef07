#pragma once
#include <QVariant>
#include <initializer_list>

#include "platform/db/sql.h"

// The records with id 0 ("General") that documents and masters fall back on
// when no party or class is chosen, written with named columns.
enum class GeneralRow { GenericName, Category, Company, Supplier, Region, Area, Salesman, SRep, Customer, ReturnType };

// Inserts the listed records where their table holds no row 0, in the
// order given. Throws db::Error.
void EnsureGeneralRows(std::initializer_list<GeneralRow> rows);
// Every one of them, in the order a new database gets them.
void EnsureAllGeneralRows();

// A column of a record 0 given another value than the one it is seeded with.
struct GeneralValue {
  db::Sql column;
  QVariant value;
};
// As EnsureGeneralRows for one record; a record written now gets these
// values in the listed columns (a record already there is left as it is).
// Throws db::Error.
void EnsureGeneralRow(GeneralRow row, std::initializer_list<GeneralValue> values);
