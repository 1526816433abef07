#pragma once
#include <functional>

// The database update: brings a database of any older schema level to the
// current layout, re-creates the views and fills empty values later code
// relies on. Every schema statement of the steps ignores its own failure
// (the change was made before, or its table is missing) and the next one
// runs, so it is safe to repeat and to run from two stations at once; a
// database with nothing pending costs a few reads.
// A step that fails leaves SchemaLevel at itself and ends the ladder there
// (later steps wait), so it runs again from its start at the next update.
void RunDatabaseUpdate();
// The update of the login and the board: one read of the settings when the
// last full update was made by this program on this database and left
// nothing pending; else the whole update above.
void RunDatabaseUpdateIfPending();
bool DatabaseUpdatePending();
// Hook for tests: runs before each step with its number (a test throws
// db::Error from it to make that step fail).
extern std::function<void(int)> beforeUpdateStep;

// Item names without ' - / % (" , _ and a blank in their places, no %).
// With false it does nothing.
void STockCheckSp(bool clean);
// Widens text columns declared one character wide to 200; stops at the
// first failure.
void ChangeNVarchar1To200();
// Gives the bound work tables of the data-grid and voucher windows their row key RID
// where an older database lacks it (the rows they hold are numbered).
void AddWorkRowKeys();
// Drops base tables that carry the name of a view made later.
void DropOldBaseTables();
// Info defaults the views routine writes first (label flags).
void InfoDefaults();

// Every item's quantities recomputed (UpdateAllQty), then every batch's
// (UpdateAllBatchQty); progress(i, items): 0 once the items are read, the
// last step before the batches. Throws db::Error.
void ResetAllQuantities(const std::function<void(int, int)>& progress = {});
// Data > "Re-Adjust Customer Accounts": return rows' amounts refreshed,
// then every customer's balance walked; progress(i, n) before each
// customer. Throws db::Error.
void ReAdjustCustomerAccounts(const std::function<void(int, int)>& progress);
