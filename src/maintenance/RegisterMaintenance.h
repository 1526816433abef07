#pragma once

// Registers the windows and login steps of data maintenance.
void registerMaintenanceWindows();
