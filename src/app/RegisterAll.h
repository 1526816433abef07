#pragma once
// Registers the windows of every subsystem with the window registry. The
// one place that knows them all; the core only knows their names.
void registerAllWindows();
