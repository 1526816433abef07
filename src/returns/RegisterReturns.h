#pragma once

// The return windows in the main window's registry.
void registerReturnsWindows();
