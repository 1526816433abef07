#include "app/RegisterAll.h"
#include "core/Main.h"

int main(int argc, char** argv) { return Main(argc, argv, registerAllWindows); }
