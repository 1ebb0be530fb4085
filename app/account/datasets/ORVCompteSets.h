#pragma once
// The sets of an account file, built over its storage in the one order the
// account file class follows, and the lists read from the file of an account
// that is not open. The order keeps three needs: 'HIER' exists before any
// ordered set, each split-line set before the set that owns it, and 'FLTR'
// before 'FLTS':
//   'HIER', 'PREF', 'CATE', 'AFFE', 'DEST', 'TVA ', 'MODE', 'CHQS', 'AUSO',
//   'AUTO', 'GNRT', 'PDSO', 'PDEF', 'SPDF', 'TIER', 'TITR', 'LIBM', 'FLTR',
//   'FLTS', 'SEL ', 'VRMT', 'SIMU', [loans], 'LCOL', [views, parties],
//   'TEXT', 'styl'
// The sets in brackets belong to other parts of the account; the builder
// makes them at their places. Sets are deleted in the reverse order, 'HIER'
// last, since every ordered set writes its order into it as it goes.

#include <functional>
#include <memory>
#include <vector>

#include "app/account/datasets/ORVCompteFiltersSets.h"
#include "app/account/datasets/ORVCompteListSets.h"
#include "app/account/datasets/ORVComptePreferencesSet.h"
#include "app/account/datasets/ORVCompteResourceSets.h"

struct ResourceWrite;

class ORVCompteSets {
public:
    // Where the builder makes the sets of the account's other parts.
    struct OtherSets {
        std::function<void()> afterSimulations;  // the loans and placements
        std::function<void()> afterListColumns;  // view, table, window and page settings; parties and deals
    };

    ORVCompteSets() = default;
    ~ORVCompteSets();
    ORVCompteSets(const ORVCompteSets&) = delete;
    ORVCompteSets& operator=(const ORVCompteSets&) = delete;

    // Builds every set in the order above. `compte` hands out the order set
    // once it is built. A failure (its own or a hook's) deletes the sets built
    // so far and is thrown on; what the hooks made is theirs to delete.
    void Build(ORVCompteSetsOwner& compte, CPResourceStorage& storage, const OtherSets& others = {});
    // Saves the order of each ordered set, in the order Delete deletes them:
    // the records their destructors would write, written where a failure is
    // thrown to the caller. The sets stay; nothing when none is built.
    void SaveOrders();
    // The records SaveOrders writes now.
    void AddOrderRecords(std::vector<ResourceWrite>& records);
    // Leaves the orders unsaved: the sets' deletion writes nothing (an
    // account let go without its closing).
    void ForgetOrders();
    // Deletes the sets in the reverse order; nothing when none is built.
    void Delete();
    bool IsBuilt() const { return mIndexes != nullptr; }

    std::unique_ptr<ORVCompteResIndexesSet> mIndexes;
    std::unique_ptr<ORVComptePreferencesSet> mPreferences;
    std::unique_ptr<ORVCompteCategoriesSet> mCategories;
    std::unique_ptr<ORVCompteAffectationsSet> mAffectations;
    std::unique_ptr<ORVCompteTargetsSet> mTargets;
    std::unique_ptr<ORVCompteTauxTVASet> mTVAs;
    std::unique_ptr<ORVCompteModesSet> mModes;
    std::unique_ptr<ORVCompteChequiersSet> mChequiers;
    std::unique_ptr<ORVCompteAutosSsOpsSet> mOpAutoSousOps;
    std::unique_ptr<ORVCompteOpAutosSet> mOpAutomatiques;
    std::unique_ptr<ORVCompteOpGeneratesSet> mOpAutoGenerates;
    std::unique_ptr<ORVComptePredSsOpsSet> mOpPredSousOps;
    std::unique_ptr<ORVCompteOpPredsSet> mOpPredefinies;
    std::unique_ptr<ORVCompteSsOpPredsSet> mSousOpPredefinies;
    std::unique_ptr<ORVCompteDicoSet> mDico;
    std::unique_ptr<ORVCompteTitresSet> mTitres;
    std::unique_ptr<ORVCompteLibellesSet> mLibelles;
    std::unique_ptr<ORVCompteFiltersSet> mFilters;
    std::unique_ptr<ORVCompteFiltersSetsSet> mFiltersSets;
    std::unique_ptr<ORVCompteSelectionsSet> mSelections;
    std::unique_ptr<ORVCompteEventsSet> mVirementEvts;
    std::unique_ptr<ORVCompteSimulationsSet> mSimulations;
    std::unique_ptr<ORVCompteListColumnsSet> mListColumns;
    std::unique_ptr<ORVCompteNotesTextSet> mNotesText;
    std::unique_ptr<ORVCompteNotesStyleSet> mNotesStyle;

private:
    // Calls `visit` with each set's holder, in the deletion order.
    template <class Visit>
    void ForEachToDelete(Visit visit);
};

// The lists of an account that is not open: categories, assignments, modes
// and securities, built in that order over the file's storage and deleted
// with the holder. The reader builds the parties and deals after them.
class ORVCompteReaderSets {
public:
    // A failure deletes what was built and is thrown on.
    explicit ORVCompteReaderSets(CPResourceStorage& storage);
    ~ORVCompteReaderSets();
    ORVCompteReaderSets(const ORVCompteReaderSets&) = delete;
    ORVCompteReaderSets& operator=(const ORVCompteReaderSets&) = delete;

    std::unique_ptr<ORVCompteReaderCategoriesSet> mCategories;
    std::unique_ptr<ORVCompteReaderAffectationsSet> mAffectations;
    std::unique_ptr<ORVCompteReaderModesSet> mModes;
    std::unique_ptr<ORVCompteReaderTitresSet> mTitres;
};
