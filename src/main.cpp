/*
 * Passes the command line and registerAllWindows to Main, returning its result.
 */
#include "app/RegisterAll.h"
#include "shell/Main.h"

int main(int argc, char** argv) { return Main(argc, argv, registerAllWindows); }
