#pragma once
#include <functional>

// The long jobs of the Data menu, with the main window's busy cursor,
// progress strip and caption, and "Completed" when they end.

// A step report of a long job: progress(i, n) before step i of n.
using JobProgress = std::function<void(int, int)>;
// Runs a long job of the Data menu: the busy pointer, the main window's
// progress strip (PGPic / PGS: running until the job reports its steps, then
// the steps) and caption while it runs, then "Completed". A failure restores
// the pointer, the strip and the caption and reaches the caller; no
// "Completed" then.
void RunDataMenuJob(const std::function<void(const JobProgress&)>& job);

// Data > "Database Update".
void mnuDataUpdate_Click();
// Data > "SQL Views Update" (the views routine, errors ignored as always).
void DataMenuViewUpdate();
// Data > "Reset Quantity". Throws db::Error.
void mnuResetQty_Click();
// Data > "Re-Adjust Customer Accounts". Throws db::Error.
void mnuRAddCust_Click();
