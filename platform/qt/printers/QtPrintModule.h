#pragma once
// The entry of the print module (liborvalis_print.so, built from this
// folder): Qt's print support is mapped only when the program first asks
// its print system something, by QtModulePrintSystem (platform/qt/host)
// loading the module (system/Modules.h) and calling this entry.

#include "system/Visibility.h"

class CPPrintSystem;

extern "C" {
// A new print system over Qt's printers and panels (owned by the caller).
ORV_EXPORTED CPPrintSystem* ORVMakePrintSystem();
}

inline constexpr const char* kPrintModule = "print";
inline constexpr const char* kMakePrintSystemEntry = "ORVMakePrintSystem";
