#pragma once
// The program's modules: shared libraries of its own library folder, "lib"
// beside the executable in the build tree, lib/orvalis/modules of the prefix once
// installed, loaded on first use so that the start of the
// program maps only what its first window needs. The web pane's module
// (liborvalis_web.so) brings the web engine, the PDF module
// (liborvalis_pdf.so) the PDF reader, the network module
// (liborvalis_network.so) the HTTP client, the keyring's client and service
// discovery. A module, once loaded, stays for the life of the process.
//
// The libraries of the system that only some commands use (libxml2, minizip,
// libusb) are loaded the same way, by their file name, by the services of
// system/ that stand on them: they are mapped with the first document read,
// archive opened or device looked for, never at start.

#include <string>

// The folder the modules are looked for in.
std::string ModuleFolder();

// The address of the symbol of the module (its short name, "web",
// "pdf" or "network"), loading the module on the first call. Null when the module or
// the symbol is missing; *error (when given) then tells why.
void* ModuleSymbol(const char* module, const char* symbol, std::string* error = nullptr);

// Whether the module has been loaded (a first ModuleSymbol call found it).
bool ModuleLoaded(const char* module);

// Whether the module's file lies in the module folder.
bool ModuleExists(const char* module);

// The address of the symbol of a library of the system (its file name as
// the dynamic loader looks it up, "libxml2.so.2"), loading the library on
// the first call. Null when the library or the symbol is missing; *error
// (when given) then tells why.
void* SystemLibrarySymbol(const char* library, const char* symbol, std::string* error = nullptr);
