#pragma once
// The room of a group's resource file. The names of the group's lists, the
// references of its records and their data share the bounded room of one
// resource map (platform/services/ResourceMap.h), and the map must keep
// room for what the group writes later: its closing's records (its lists'
// orders) and its modules' endings (their print formats, and the first
// window place, table setting or page setup of a kind the group holds none
// of yet), each as its writer declares it (ORVUserStore::AddLaterRecords).
// A change that adds the names of a member's lists to the group's asks here
// first and adds only what fits, so that the group can always be written;
// an import whose records refer to each other asks with all it adds and is
// refused whole when that does not fit (ORVGroupAdditions).
// The account's file keeps its room the same way (app/account/document/
// ORVCompteRoom.h).

#include <cstddef>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "platform/services/ResourceMap.h"

class CPResourceSet;
class ORVUserStore;

// Whether the file of the group's `set` (the payees may have one of their
// own, else the group's) takes `additions`, then every record the group
// writes later into it and the first record of a kind it holds none of yet.
// A set not kept in a resource file (one in memory) takes anything.
bool ORVGroupRoomFits(ORVUserStore& store, CPResourceSet& set, std::span<const ResourceAddition> additions);

// The records a change would add to the group's sets, each as its set
// stores it, gathered before the first is added; asked whether they fit
// the files of their sets, each file with all that goes to it.
class ORVGroupAdditions {
public:
    // A record the set lacks, under `id` (0: a new one each time), named
    // `name` (Pascal, Mac Roman; empty: the set's new-record name), of
    // `dataBytes`. A name the set holds already is counted as the set
    // makes it unique; an ID the set holds, or noted before, adds nothing.
    void Note(CPResourceSet& set, short id, const unsigned char* name, std::size_t dataBytes);

    std::size_t Count() const;
    // The bytes the records' names take in the files' lists of names.
    std::size_t NameBytes() const;
    bool Fit(ORVUserStore& store) const;

private:
    struct Planned {
        CPResourceSet* set = nullptr;
        ResourceAddition addition;
        std::set<short> ids;
    };
    std::vector<Planned> mPlanned;
};

// Tells that a file's `count` new names, of `bytes` bytes, with their
// records, do not fit the group's file: the import is refused, nothing written.
void ORVTellGroupRecordsDoNotFit(ORVUserStore& store, std::size_t count, std::size_t bytes);
