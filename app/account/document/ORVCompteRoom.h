#pragma once
// The room of an account's resource file. The names of the account's lists,
// the references of its records and their data share the bounded room of
// one resource map (platform/services/ResourceMap.h), and the map must keep
// room for what the account writes later: its closing's records (its
// settings, its lists' orders) and its views' endings (their columns, their
// print formats), each as its writer declares it (ORVCompteStore::
// AddLaterRecords). A change that adds records in bulk (an import, a copy
// of the group's names) asks here first and adds only what fits, so that
// the account can always be written.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/services/ResourceMap.h"

class CPResourceSet;
class ORVCompte;
class ORVCompteStore;

// Whether the account's resource file takes `additions` and the records a
// change writes under their IDs (`writes`, replacing those the file holds),
// then every record the account writes later and the first record of a
// kind it holds none of yet. A store not kept in a resource file (one in
// memory) takes anything.
bool ORVCompteRoomFits(ORVCompteStore& store, std::span<const ResourceAddition> additions,
                       std::span<const ResourceWrite> writes = {});

// What writes into an account's resource storage later, beside the
// account's modules and its closing, without being asked (a main window's
// outline of the account's displays as the window leaves the account): it
// declares what it will write while it may write it, so that the account
// keeps room for it (ORVCompte::AddLaterWriter).
class ORVCompteLaterWriter {
public:
    virtual ~ORVCompteLaterWriter() = default;
    // Each record it writes, as it would write it now.
    virtual void AddLaterRecords(std::vector<ResourceWrite>& records) = 0;
};

// The most split lines an operation holds: its count is a short.
inline constexpr std::size_t kORVMostSplitLines = 32767;

// Whether an operation of `lines` split lines can be stored; when it cannot,
// the import is refused with what the file holds and what an operation
// holds, told here.
bool ORVSplitLinesFit(std::size_t lines);

// The names a change would add to the account's sets, set by set, in the
// order they come; asked whether they fit the account's resource file (with
// what the account writes later) before the first is added.
class ORVNewNames {
public:
    explicit ORVNewNames(ORVCompteStore& store) : mStore(store) {}

    // Notes `name` (Mac Roman, cut to 255 bytes) for `set` when the set has
    // no record of it; each record taking `recordSize` bytes of data.
    void Note(CPResourceSet& set, const std::string& name, std::size_t recordSize);
    // The names noted for that set, in order.
    const std::vector<std::string>& Of(CPResourceSet& set) const;
    std::size_t Count() const;

    // The records the names make, with only the first `kept` of
    // `limited`'s.
    std::vector<ResourceAddition> Additions(const CPResourceSet* limited = nullptr, std::size_t kept = 0) const;
    // The bytes the names take in the file's list of names.
    std::size_t NameBytes() const;
    // Whether every name fits, with only the first `kept` of `limited`'s.
    bool Fit(const CPResourceSet* limited = nullptr, std::size_t kept = 0) const;
    // The most of `set`'s names that fit with all the others'.
    std::size_t MostThatFit(CPResourceSet& set) const;
    // Tells that the names do not fit: how many and how much they take.
    void TellTheyDoNotFit() const;

private:
    struct Planned {
        CPResourceSet* set = nullptr;
        std::size_t recordSize = 0;
        std::vector<std::string> names;
        std::unordered_set<std::string> seen;
    };
    Planned& PlanOf(CPResourceSet& set, std::size_t recordSize);

    ORVCompteStore& mStore;
    std::vector<Planned> mPlanned;
};

// Runs `adds` inside the account's bulk bracket (ORVInCompteLoad), the
// records it makes in the account's resource file held in memory and
// written in one write as it ends, before the operations that name them:
// each record written alone would write the whole file. A failure of
// `adds` or of the write travels on, the writes released and the bracket
// ended on the way.
void ORVInCompteBulk(ORVCompte& compte, const std::function<void()>& adds);
// The same bracket for records the next opening makes again when they are
// lost (the group's lists copied into a member): they are not written as
// it ends but with the file's next write or the account's closing, and
// before any data of the account, which may name them.
void ORVInCompteBulkWaiting(ORVCompte& compte, const std::function<void()>& adds);

// Tells that a file's `count` new names, of `bytes` bytes, do not fit the
// account: the import is refused.
void ORVTellNamesDoNotFit(std::size_t count, std::size_t bytes);

// A count as every message writes it: its digits grouped by three with the
// locale's separator ("12 345" in French), as the group's messages do.
std::string ORVThousands(std::size_t value);
