#pragma once

// The long jobs of the Data menu, with the main window's busy cursor,
// progress strip and caption.

// Data > "Database Update".
void mnuDataUpdate_Click();
// Data > "Reset Quantity". Throws db::Error.
void mnuResetQty_Click();
// Data > "Re-Adjust Customer Accounts": the main window's progress bar and
// caption show the run, "Completed" at the end. Throws db::Error.
void mnuRAddCust_Click();
