#pragma once
// Mode-set files: text files of tab-separated fields, a first line of
// column titles (the properties of a payment mode: "Nom", "Type",
// "Chéquier" ...), then one payment mode per line; lines end with CR, LF or
// CR LF. They come from the "Modes" models folder, so they are outside
// input: the file is read whole before anything changes, and a damaged one
// (no "Nom" column, a line with more or fewer fields than the titles, a
// value its column refuses, a field over 255 characters) gives the import's
// alert and changes nothing. A good file rewrites the modes of its names and
// adds the others.

#include <string_view>

class CPFileSpec;
class CPResourceSet;

// Largest mode-set file read: far beyond any set of modes.
inline constexpr unsigned long kORVModeSetFileLimit = 1u << 20;

// The text into the account's `modes`, its chequebooks and transfer
// destinations naming the records the fields name. True when imported.
bool ORVImportModeSetText(std::string_view text, CPResourceSet& modes, CPResourceSet& chequiers,
                          CPResourceSet& targets);
// The same from a file; a file that cannot be read, or is over the limit,
// gives the file error alert.
bool ORVImportModeSetFile(const CPFileSpec& file, CPResourceSet& modes, CPResourceSet& chequiers,
                          CPResourceSet& targets);
