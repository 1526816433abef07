#pragma once
#include <QObject>
#include <QString>
#include <optional>

// The settings and tidying that the button board's load runs at the end of
// every login, callable without the window.
namespace board {

// Lines saved with an empty batch get the batch "0".
void FillEmptyBatches();
// Every ledger row's running balance and every customer's and supplier's
// balance made what a full walk of their ledger gives (a customer's in
// whole units, halves away from zero); only what differs is written, so a
// login after saves that kept them right writes nothing. Each ledger in a
// transaction of its own that holds its party table, as a posting locks
// its party first. Throws db::Error.
void RefreshBalances();
// The same refresh, begun once the event loop runs again (the login and the
// board shown), on a connection of its own on another thread, so that the
// board does not wait for the check or the walk (with 20,000 customers it
// was most of a login). A refresh still running is waited for first. One
// that fails says so in a message box, shown while `shownOn` (the board) is
// there. A second connection the server refuses for want of room (a login
// it lets in once) matters only when a balance is off, which is then read
// on the station's own connection: nothing off, nothing is said; else the
// clerk is told in the program's words (db::kSecondConnectionMessage).
void StartBalanceRefresh(QObject* shownOn = nullptr);
// Waits for the refresh started above (beginning it if it waits for the
// event loop); at once when none runs. Why the last refresh failed, else
// nothing.
std::optional<QString> FinishBalanceRefresh();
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
