#pragma once
#include <span>

// Where the keys of the masters are held outside their own table: every
// column that must follow when an item's code, a company's, customer's or
// supplier's id changes. Kept beside the schema catalogue: a table that
// gains such a column is listed here (a test holds the two together).
enum class MasterKey { Item, Company, Customer, Supplier };

struct KeyReference {
  MasterKey key;
  const char* table;
  const char* column;
};

// The master table and key column of a kind ("Stock", "Code").
const char* MasterTable(MasterKey key);
const char* MasterColumn(MasterKey key);

std::span<const KeyReference> KeyReferences();

// Columns named Code, CMP, CID or SID that hold no master's key (the cash
// book's kind of row) or are rebuilt by every run of their report
// ("table.column").
std::span<const char* const> KeyLikeColumnsNotReferences();
