#pragma once

// Registers the accounts windows with the main window's registry.
void registerAccountsWindows();
