#pragma once

// Registers the windows of the master data subsystem with the window registry.
void registerMastersWindows();
