#include "system/ProcessHeap.h"

// The benchmarks run the program's code on the heap the program sets up
// first thing (app/main/main.cpp): set here before main, while the process
// has one thread.
namespace {
const bool kHeapSetUp = (SetUpProcessHeap(), true);
}  // namespace
