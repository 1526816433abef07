#pragma once
#include <initializer_list>

// The records with id 0 ("General") that documents and masters fall back on
// when no party or class is chosen, written with named columns.
enum class GeneralRow { GenericName, Category, Company, Supplier, Region, Area, Salesman, SRep, Customer, ReturnType };

// Inserts the listed records where their table holds no row 0, in the
// order given. Throws db::Error.
void EnsureGeneralRows(std::initializer_list<GeneralRow> rows);
// Every one of them, in the order a new database gets them.
void EnsureAllGeneralRows();
