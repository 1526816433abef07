#pragma once
#include <initializer_list>
#include <span>

#include "core/Rights.h"

// The command table of the main window: every menu item, toolbar key and
// board button, with the right it needs and what it opens, in one place.
// The menus, the toolbar and the board are built from it; a click runs the
// row through RunCommand.

// The rights a command needs; all must be set.
struct Gate {
  Right rights[4]{};
  int count = 0;
  constexpr Gate() = default;
  constexpr Gate(std::initializer_list<Right> l) {
    for (Right r : l) rights[count++] = r;
  }
};

// What the user is told when a right is missing.
enum class Refusal {
  Nothing,   // the click does nothing
  Message,   // "User Right Restrictions. Cannot proceed." / "User Rights"
  Options,   // "User Rights restriction." / "User Rights"
  Closing,   // "User authorization restriction for data closing." / "Authorization"
};

enum class Effect {
  Open,            // show `window` (or `shortWindow` for the short purchase layout)
  Procedure,       // run the registered procedure `window`
  Submenu,         // a submenu named `name`; its items name it as their place
  Separator,       // a separator line (toolbar spacers too)
  MainMenu,        // CloseAllForms, then the board, front, maximised
  Calculator,      // the first calculator found on the machine
  Exit,            // ends the program at once
  MonthWise,       // the month summary report
  Web,             // opens the maker's web address
  NoAction,        // an item with no window behind it: shown, kept disabled
  AlwaysDisabled,  // an item that is never enabled
};

// Flags of an Open.
enum OpenFlag : unsigned {
  Front = 0x1,       // bring in front after showing
  TabClick = 0x2,    // run the window's tab handler after setting the tab
  Reload = 0x4,      // unload the window first so that it always opens afresh
  UnloadSale = 0x8,  // unload the sale window and the invoice view first
  Modal = 0x10,      // show as a modal dialog
  Normal = 0x20,     // set the window state to normal
  Maximised = 0x40,
  Hourglass = 0x80,  // the busy pointer while the window loads
};

struct Command {
  const char* name;     // objectName of the item / key / button
  const char* place;    // its menu's objectName, "TbMain" or "frmMain"
  const char* caption;
  const char* shortcut = nullptr;  // QKeySequence text
  bool connection = false;         // needs the open connection (tested first)
  Gate gate{};
  Refusal refused = Refusal::Nothing;
  Effect effect = Effect::Open;
  const char* window = nullptr;      // window or procedure name
  const char* shortWindow = nullptr; // the window of the short purchase layout
  int tab = -1;                      // -1 leaves the tab unchanged
  unsigned flags = Front;
  bool separatorAfter = false;
};

// Every command in menu / toolbar / board order.
std::span<const Command> Commands();
const Command* FindCommand(const char* name);

// The window a command opens now (the purchase layout is read at the call).
const char* TargetWindow(const Command& c);
// False while the window or procedure it needs is not registered, and for
// the items that are never enabled.
bool CommandAvailable(const Command& c);
// Gate and open: the connection test, the rights with their refusal, the
// windows unloaded first, then the effect. False when it stopped at a gate.
bool RunCommand(const Command& c);
bool RunCommand(const char* name);

// The purchase windows follow the option "Detailed Form" / "Short Form".
bool PurchaseFormDetailed();
