#pragma once

class frmMD;

// The program's entry: shows the splash; its timer then opens the login.
// `registerWindows` registers the windows of every subsystem.
int Main(int argc, char** argv, void (*registerWindows)());
// Loads the main window (once) and opens the login window in it. Until a
// login window is registered the main window is shown as it is.
frmMD* ShowLoginWindow();
// The main window, loading it on first use (as showing any child window did).
frmMD* MainWindow();
