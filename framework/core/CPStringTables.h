#pragma once
// The numbered string lists. The framework's own lists (257 to 285) are
// always present; the application registers its table (lists 350 to 665)
// at start-up. A lookup asks the application table first when it holds the
// list id, and the framework's table for every other id.

#include <cstddef>
#include <string_view>

// Entries of one list, 1-based: entries[index - 1]. Texts are Mac Roman
// bytes of at most 255; an empty view is an empty entry or a hole.
struct CPStringList {
    int id;
    const std::string_view* entries;
    int count;
};

// Lists sorted by increasing id.
struct CPStringTable {
    const CPStringList* lists;
    std::size_t count;
};

// The list with that id, or null.
const CPStringList* CPFindStringList(const CPStringTable& table, int list);

// Installs the application's table (null removes it). The table must live as
// long as it is installed.
void CPSetApplicationStringTable(const CPStringTable* table);
bool CPHasApplicationStringTable();

// The framework's lists 257 to 285.
const CPStringTable& CPFrameworkStringTable();

// Entry `index` of `list` into `out` (256 bytes) as a length-prefixed text;
// the empty text for an unknown list, index 0 or an index past the end.
// GetCocoaString answers the application's lists and passes every other id
// to CocoaGetString, the framework's table.
unsigned char* GetCocoaString(int list, int index, unsigned char* out);
unsigned char* CocoaGetString(int list, int index, unsigned char* out);

// The lookup GetCocoaString makes over `table` (which may be null): a list the
// table holds gives its entry or the empty text, and only an id it does not
// hold goes on to `next`, unchanged.
using CPStringSource = unsigned char* (*)(int list, int index, unsigned char* out);
unsigned char* CPLookupString(const CPStringTable* table, int list, int index, unsigned char* out, CPStringSource next);
