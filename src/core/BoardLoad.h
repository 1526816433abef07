#pragma once
#include <QString>

// The settings and tidying that the button board's load runs at the end of
// every login, callable without the window.
namespace board {

// Lines saved with an empty batch get the batch "0".
void FillEmptyBatches();
// Every customer gets the balance of QcBal, in whole units (halves away from
// zero); the view gives 0 to a customer without ledger rows.
void RefreshCustomerBalances();
// The same refresh on a connection of its own on another thread, begun once
// the event loop runs again (the login and the board shown), so that the
// board does not wait for it (with 20,000 customers it was most of a
// login). It holds the customer table as the refresh above does; a refresh
// still running is waited for first.
void StartCustomerBalanceRefresh();
// Waits for the refresh started above (beginning it if it waits for the
// event loop); at once when none runs.
void FinishCustomerBalanceRefresh();
// The company header, the default printer and the SMS settings into program
// state, and AllowBonusNoQty into the loaded options.
void LoadSettings();
// DefPrinterSNO and DefPrinterName from the marked DefaultPrinter row (0 and
// "No printer" when none is marked).
void LoadDefaultPrinter();
// Everything above in the board's order but the balance refresh, which the
// board starts once loaded. Errors (db::Error) reach the caller.
void Run();

// "Tavin Korvani Distribution (V : 5.28)   (Printer : <name> )"
QString MainCaption();

}  // namespace board
