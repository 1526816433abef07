#pragma once

// Registers the windows of the reports subsystem with the window registry.
void registerReportsWindows();
