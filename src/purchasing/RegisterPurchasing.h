#pragma once

// The purchasing windows in the main window's registry.
void registerPurchasingWindows();
