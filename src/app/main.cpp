// The program's entry point: hands the command line to WinMain.
#include "app/qorvand.h"

int main(int argc, char** argv) { return WinMain(argc, argv); }
