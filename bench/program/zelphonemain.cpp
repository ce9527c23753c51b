// The program's own main(), under another name, so the benchmark runs the
// program exactly as it starts and ends.
#define main zelphoneMain
#include "../../src/app/main.cpp"
