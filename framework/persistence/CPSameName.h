#pragma once
// Entries kept in two files (a group's list and an account's copy of it) are
// the same entry when their names are the same, letter case and diacritics
// ignored (CPStrEqual with sensitivity off); IDs are never compared across
// files. Every match by name between such lists goes through these lookups,
// which prefer the exact spelling when the set holds it.

#include <cstddef>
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
// lookup lives (checking an account against the group, import): each
// name is folded once, so a lookup costs one folding of the name sought,
// not one comparison per entry nor a question to the set. The set's names
// are read once, in its order; the exact spelling is found among them.
class CPSameNameLookup {
public:
    // Reads every name of `set` (not owned; it must outlive the lookup).
    explicit CPSameNameLookup(CPResourceSet& set);

    short Find(const unsigned char* name) const;
    // An entry the set took while the lookup lives, found from then on
    // after those of its name already filed.
    void Add(short id, const unsigned char* name);

private:
    struct Entry {
        std::string name;  // the length byte and the characters
        short id = 0;
        int next = -1;  // the next entry of the same folded name
    };
    // The entries of one folded name, in the set's order.
    struct Chain {
        int first = -1;
        int last = -1;
    };

    CPResourceSet* mSet;
    std::vector<Entry> mEntries;
    // Folded name to its chain of entries.
    std::unordered_map<std::string, Chain> mChains;
};

// The form of a name under which the same names are equal bytes (each
// character spelt as the lowest character the comparison takes it for); it
// files names, and a match is always confirmed with CPStrEqual.
std::string CPSameNameKey(const unsigned char* name);
