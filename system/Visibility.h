#pragma once
// Every object of the build is compiled with its symbols hidden
// (-fvisibility=hidden -fvisibility-inlines-hidden, CMakeLists.txt): a
// program or a module keeps its functions and data to itself, so that its
// loader has no table of them to search and its linker can drop what
// nothing uses. ORV_EXPORTED marks the few that another object finds at run
// time: the entries a module is loaded for (ModuleSymbol, system/Modules.h)
// what the program lends the modules that take its hosts and its framework
// (the web and print modules; the program's tests
// orvalis_lends_the_*_module_its_symbols prove it exports each one they use),
// and the hooks a sanitizer's runtime looks up in the program.

#define ORV_EXPORTED __attribute__((visibility("default")))
