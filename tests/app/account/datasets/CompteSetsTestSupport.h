#pragma once
// An account for the tests of its sets: the reference lists of the record
// tests' fake, plus an account file (an in-memory storage in the encoding
// asked) holding the order set 'HIER'. The set names come from a small
// table installed for the fixture's life.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "app/account/datasets/ORVCompteSets.h"
#include "app/account/datasets/ORVCompteSetsOwner.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPStringTables.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "system/SystemFeedback.h"
#include "tests/app/records/FakeCompte.h"

class SetsCompte : public FakeCompte_T<ORVCompteSetsOwner> {
public:
    explicit SetsCompte(const CPDataEncoding& encoding = CPDataEncoding(), std::string name = "Compte")
        : FakeCompte_T(std::move(name)), file(encoding)
    {
    }

    CPResourceSet& GetResourcesIndexes() const override { return hier; }

    mutable CPMemoryResourceStorage file;
    mutable CPResourceSet hier{file, 'HIER', kCPVariableSize};
};

// An account whose sets are built over its file in the account's order, as
// the account file class builds them: its lists are the built sets (the
// third parties and deals stay the fake's). The file must outlive it.
class BuiltCompte : public FakeCompte_T<ORVCompteSetsOwner> {
public:
    explicit BuiltCompte(CPResourceStorage& file, const ORVCompteSets::OtherSets& others = {},
                         std::string name = "Compte")
        : FakeCompte_T(std::move(name))
    {
        sets.Build(*this, file, others);
    }

    CPResourceSet& GetResourcesIndexes() const override { return *sets.mIndexes; }
    CPResourceSet& GetCategories() const override { return *sets.mCategories; }
    CPResourceSet& GetModes() const override { return *sets.mModes; }
    CPResourceSet& GetTVAs() const override { return *sets.mTVAs; }
    CPResourceSet& GetTargets() const override { return *sets.mTargets; }
    CPResourceSet& GetAffectations() const override { return *sets.mAffectations; }
    CPResourceSet& GetTitres() const override { return *sets.mTitres; }

    mutable ORVCompteSets sets;
};

// Entries 36 to 50 of list 359, as the application's table has them.
class SetNamesTable {
public:
    SetNamesTable()
    {
        mEntries[35] = "S\x8Election";
        mEntries[36] = "Nouvelle s\x8Election";
        mEntries[37] = "Filtre";
        mEntries[38] = "Nouveau filtre";
        mEntries[47] = "Feuilles de filtres";
        mEntries[48] = "Nouvelle feuille de filtres";
        mEntries[49] = "Feuille de base";
        CPSetApplicationStringTable(&mTable);
    }
    ~SetNamesTable() { CPSetApplicationStringTable(nullptr); }
    SetNamesTable(const SetNamesTable&) = delete;
    SetNamesTable& operator=(const SetNamesTable&) = delete;

private:
    std::array<std::string_view, 50> mEntries{};
    CPStringList mList{359, mEntries.data(), static_cast<int>(mEntries.size())};
    CPStringTable mTable{&mList, 1};
};

// Counts the alert sounds while installed.
class CountedAlerts : public SystemFeedback {
public:
    explicit CountedAlerts(int& count) : mCount(count) {}
    void AlertSound() override { ++mCount; }
    unsigned short KeyModifiers() override { return 0; }

private:
    int& mCount;
};

class AlertCounter {
public:
    AlertCounter() : mPrevious(InstallSystemFeedback(std::make_unique<CountedAlerts>(count))) {}
    ~AlertCounter() { InstallSystemFeedback(std::move(mPrevious)); }
    AlertCounter(const AlertCounter&) = delete;
    AlertCounter& operator=(const AlertCounter&) = delete;

    int count = 0;

private:
    std::unique_ptr<SystemFeedback> mPrevious;
};
