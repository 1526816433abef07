#pragma once

// The sales windows in the main window's registry.
void registerSalesWindows();
