#pragma once

// Registers the windows of the returns with the window registry.
void registerReturnsWindows();
