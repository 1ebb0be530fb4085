#pragma once
// Entries kept in two files (a group's list and an account's copy of it) are
// the same entry when their names are the same, letter case and diacritics
// ignored (CPStrEqual with sensitivity off); IDs are never compared across
// files. Every match by name between such lists goes through these lookups,
// which prefer the exact spelling when the set holds it.

#include <string>
#include <unordered_map>
#include <vector>

class CPResourceSet;

// The ID of the entry of `set` named `name`: the exact match when there is
// one, else the first entry in the set's order whose name is the same; 0
// when none is. Without an exact match it reads every name: a caller that
// looks up many names uses CPSameNameLookup.
short CPFindSameName(CPResourceSet& set, const unsigned char* name);

// The same answers for many lookups in a set that does not change while the
// lookup lives (checking an account against the group, importing): each
// name is folded once, so a lookup costs one folding of the name sought,
// not one comparison per entry.
class CPSameNameLookup {
public:
    // Reads every name of `set` (not owned; it must outlive the lookup).
    explicit CPSameNameLookup(CPResourceSet& set);

    short Find(const unsigned char* name) const;

private:
    CPResourceSet* mSet;
    // Folded name to the IDs of that name, in the set's order.
    std::unordered_map<std::string, std::vector<short>> mByFoldedName;
};

// The form of a name under which the same names are equal bytes (each
// character spelt as the lowest character the comparison takes it for); it
// files names, and a match is always confirmed with CPStrEqual.
std::string CPSameNameKey(const unsigned char* name);
