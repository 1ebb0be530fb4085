#pragma once
// A filter sheet generated from one assignment (or one category): the
// categories (or assignments) met with it in the operations, each once in
// the order first met, become one filter each of a new sheet. The account's
// filters view and the group's build their sheets with these.

#include <functional>
#include <unordered_set>
#include <vector>

class CPResourceSet;
class ORVTotauxCompteInterface;

// Ids in the order first added, each once; the set beside the list keeps a
// long walk from testing membership along the list.
class ORVMetRecords {
public:
    void Add(short id)
    {
        if (mSeen.insert(id).second)
            mIds.push_back(id);
    }
    const std::vector<short>& Ids() const { return mIds; }
    bool Empty() const { return mIds.empty(); }

private:
    std::vector<short> mIds;
    std::unordered_set<short> mSeen;
};

// Walks the account's operations in its order, each one's split lines right
// after it. An operation, or a split line, whose assignment (`byAffectation`)
// or category is `chosen` meets its category (or assignment): `met` gets the
// account's id. With `linesOwnOnly` a split line meeting its operation's
// own record is passed over.
void ORVWalkMetRecords(ORVTotauxCompteInterface& compte, bool byAffectation, short chosen, bool linesOwnOnly,
                       const std::function<void(short)>& met);

// Adds the sheet `name` to `sheets` and, for each id of `met` in order, a
// filter of `filters` at the sheet's end: named "[", its id, "]" and the
// id's name in `metSet` (its undefined name for 0), its mask's category and
// assignment lists holding the id and `chosen` each alone, as
// `byAffectation` pairs them. Answers the sheet's id.
short ORVAddGeneratedFiltersSet(CPResourceSet& sheets, CPResourceSet& filters, const unsigned char* name,
                                bool byAffectation, short chosen, const std::vector<short>& met, CPResourceSet& metSet);
