/*
 * Writes the fallback rows with id 0 from one table of ready INSERT statements, each kept with the
 * table and key column that show whether its row exists. The list calls all end in
 * EnsureGeneralRow, which inserts only where key 0 is absent, so repeating them leaves existing
 * rows alone. No transaction is opened here; a caller that needs all rows or none must hold its
 * own.
 */
#include "core/GeneralRows.h"

#include "core/DataHelpers.h"

namespace {

struct Seed {
  GeneralRow row;
  Sql table, key;
  Query insert;
};

// EnsureAllGeneralRows writes in this order: Region and Area precede Customer, whose row points at
// them with RID 0 and AID 0.
const Seed kSeeds[] = {
    {GeneralRow::GenericName, "GenericNames", "GID", {"INSERT INTO GenericNames (GID, GName) VALUES (0, 'General')"}},
    {GeneralRow::Category, "Category", "CTID", {"INSERT INTO Category (CTID, CName) VALUES (0, 'General')"}},
    {GeneralRow::Company, "Company", "ID",
     {"INSERT INTO Company (ID, Name, Address, Contact, SHTName) VALUES (0, 'General', '', '', 'GEN')"}},
    {GeneralRow::Supplier, "Supplier", "SID",
     {"INSERT INTO Supplier (SID, Name, Address, Contact, Balance) VALUES (0, 'General', '', '', 0)"}},
    {GeneralRow::Region, "Regn", "RID", {"INSERT INTO Regn (RID, Name, Details) VALUES (0, 'General', '')"}},
    {GeneralRow::Area, "Area", "AID",
     {"INSERT INTO Area (AID, RID, Name, SMID, ShortName) VALUES (0, 0, 'General', 0, 'GEN')"}},
    {GeneralRow::Salesman, "Salesman", "SMID",
     {"INSERT INTO Salesman (SMID, Name, Contact, Address) VALUES (0, 'General', '000', '...')"}},
    {GeneralRow::SRep, "SRep", "SRID", {"INSERT INTO SRep (SRID, Name, Contact) VALUES (0, 'General', '000')"}},
    {GeneralRow::Customer, "Customer", "CID",
     {"INSERT INTO Customer (CID, Name, Address, Contact, RID, AID, Typ, Balance, SMS) "
      "VALUES (0, 'General', '', '', 0, 0, 0, 0, 0)"}},
    {GeneralRow::ReturnType, "ReturnType", "TypID", {"INSERT INTO ReturnType (TypID, TypeName) VALUES (0, 'General')"}},
};

}  // namespace

void EnsureGeneralRows(std::initializer_list<GeneralRow> rows) {
  for (GeneralRow r : rows) EnsureGeneralRow(r, {});
}

void EnsureGeneralRow(GeneralRow row, std::initializer_list<GeneralValue> values) {
  for (const Seed& s : kSeeds) {
    // The record is compared first, so only the matching seed costs a query.
    if (s.row != row ||
        HasRecords(Query::trusted(QString("SELECT 1 FROM %1 WHERE %2 = 0").arg(s.table.str(), s.key.str()))))
      continue;
    db::exec(s.insert);
    // Reached only after an insert, so values a user has since changed in row 0 are never
    // overwritten.
    for (const GeneralValue& v : values)
      db::exec(Query::trusted(QString("UPDATE %1 SET %2 = ? WHERE %3 = 0").arg(s.table.str(), v.column.str(), s.key.str()),
                              {v.value}));
  }
}

void EnsureAllGeneralRows() {
  for (const Seed& s : kSeeds) EnsureGeneralRows({s.row});
}
