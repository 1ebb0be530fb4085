/*
 * An in-memory account that the set classes can call back into, with the answers scripted by tests
 * through public fields. A set under test reaches it through the ORVCompteSetsAccount overrides.
 * Each override answers from a container the test has filled, or appends the call to a list the
 * test reads afterwards. Operations sit in one vector with an index by data ID beside it, so they
 * have to be added through AddOperation to be found again. Notices and alias deletions also share
 * one event list, which keeps their relative order.
 */
#pragma once
// An account with built sets that also does what the sets ask of it: its
// operations (some locked), its loans ('PLEM'), transfer mirrors, list
// references, 'CPTE' messages, carried-forward amounts, target file aliases
// and the group's colours, each recorded for the tests to look at.

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/account/datasets/ORVCompteSetsAccount.h"
#include "app/application/ORVResourceSets.h"
#include "framework/core/CPException.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "framework/persistence/CPFileUtils.h"
#include "tests/app/account/datasets/CompteSetsTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

// Built before the account's sets, as the account builds its loans.
struct LoansHolder {
    explicit LoansHolder(CPResourceStorage& file) : emprunts(std::make_unique<ORVPlacementEmpruntSet>(file)) {}
    std::unique_ptr<ORVPlacementEmpruntSet> emprunts;
};

// Bases are built in the order written here, so the loans exist before BuiltCompte's constructor
// runs and are destroyed after it. Changing the order would let GetPlacementsEmprunts dereference
// a pointer that is not yet built.
class AccountCompte : public LoansHolder, public BuiltCompte, public ORVCompteSetsAccount {
public:
    explicit AccountCompte(CPResourceStorage& file) : LoansHolder(file), BuiltCompte(file) {}

    ORVCompteSetsAccount* GetSetsAccount() const override { return const_cast<AccountCompte*>(this); }

    // Operations, found by their data ID.
    void AddOperation(const Operation& operation)
    {
        // The map takes its key by reference, and a reference cannot safely bind to a packed
        // field, hence the local copy.
        const DataID id = operation.header.dataID;  // a packed field
        // The position is read before the push, so the first operation gets 0. Adding an ID a
        // second time points the index at the newer record, while the older one stays in the
        // vector and is still visited.
        mPlaces[id] = operations.size();
        operations.push_back(operation);
    }
    // An unknown ID throws std::out_of_range. The reference lasts until the next AddOperation,
    // which may move the vector.
    Operation& OperationOf(DataID id) { return operations[mPlaces.at(id)]; }

    void ForEachOperation(const std::function<void(const Operation&)>& visit) override
    {
        // A visitor may call ModifyOperation, which assigns in place, but must not add operations,
        // since growing the vector would invalidate this loop.
        for (const Operation& operation : operations)
            visit(operation);
    }
    bool ModifyOperation(const Operation& operation) override
    {
        const DataID id = operation.header.dataID;  // a packed field
        if (locked.count(id))
            return false;
        // The lock is tested first, so an operation both locked and failing returns false without
        // throwing. Neither outcome changes the record or the modified count.
        if (failing == id)
            throw CPException(-36);
        OperationOf(id) = operation;
        ++modified;
        return true;
    }

    struct MirrorCall {
        std::string name;
        short virement, virementDestID;
    };
    void DeleteOperationAutomatiqueVirement(const unsigned char* name, short virement, short virementDestID, bool,
                                            bool) override
    {
        deletedMirrors.push_back({Bytes(name), virement, virementDestID});
    }
    void HandleOperationAutomatiqueVirement(const unsigned char* name, const OperationAuto& before,
                                            OperationAuto* after, bool, bool) override
    {
        handledMirrors.push_back({Bytes(name), before.virement, before.virementDestID});
        // The incoming ID is recorded before the next line overwrites it. The new ID does not
        // advance by itself: two calls both hand out 77 unless the test changes nextMirrorID.
        destIDsHandled.push_back(after->virementDestID);
        after->virementDestID = nextMirrorID;
    }

    ORVPlacementEmpruntSet& GetPlacementsEmprunts() override { return *emprunts; }

    bool ListEntryIsUsed(unsigned int type, short id, unsigned char* where) override
    {
        where[0] = 0;
        return used.count({type, id}) != 0;
    }
    void ListEntryToBeDeleted(unsigned int type, short id) override
    {
        notices.push_back({type, id});
        events.push_back("notice");
    }
    void BroadcastCompteMessage(long code) override { messages.push_back(code); }

    void GetReportValues(MontantSet* values) override { *values = report; }
    void SetReportValues(const MontantSet& values) override { report = values; }

    void GetFileSpec(CPFileSpec* out) const override { *out = ownFile; }
    bool IsTheSameCompte(const CPFileSpec& spec) const override { return spec == ownFile; }
    bool AliasIsPresent(short aliasID) override { return aliases.count(aliasID) != 0; }
    bool ResolveAlias(short aliasID, CPFileSpec* out) override
    {
        auto found = aliases.find(aliasID);
        if (found == aliases.end())
            return false;
        *out = found->second;
        return true;
    }
    void UpdateAlias(short aliasID, const CPFileSpec& file) override { aliases[aliasID] = file; }
    // IDs count up from 1, and the same file given twice gets two aliases. UpdateAlias does not
    // move the counter, so an entry a test has put under ID 1 is replaced by the first call here.
    bool MakeAlias(const CPFileSpec& file, short* aliasID) override
    {
        *aliasID = ++lastAlias;
        aliases[*aliasID] = file;
        return true;
    }
    void DeleteAlias(short aliasID) override
    {
        aliases.erase(aliasID);
        deletedAliases.push_back(aliasID);
        events.push_back("alias");
    }

    short GetDecimals() const override { return 2; }
    bool GetThousands() const override { return true; }
    Point GetEnumerationPos() const override { return Point{}; }
    bool GetColor(short colorID, RGBColor* color) const override
    {
        // An unknown colour leaves the caller's value untouched, which the colour test relies on.
        auto found = colors.find(colorID);
        if (found == colors.end())
            return false;
        *color = found->second;
        return true;
    }

    std::vector<Operation> operations;
    std::set<DataID> locked;
    DataID failing = 0;
    int modified = 0;
    std::vector<MirrorCall> deletedMirrors, handledMirrors;
    std::vector<short> destIDsHandled;  // the record's virementDestID as the account got it
    short nextMirrorID = 77;
    std::set<std::pair<unsigned int, short>> used;
    std::vector<std::pair<unsigned int, short>> notices;
    std::vector<long> messages;
    MontantSet report;
    CPFileSpec ownFile{std::filesystem::path("/comptes/Courant.cpt")};
    std::map<short, CPFileSpec> aliases;
    short lastAlias = 0;
    std::vector<short> deletedAliases;
    std::map<short, RGBColor> colors;
    std::vector<std::string> events;

private:
    std::unordered_map<DataID, std::size_t> mPlaces;
};
