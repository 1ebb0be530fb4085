/*
 * Builds an account's sets in dependency order and takes them down in the reverse order. Build
 * fills the holders one by one and empties them again if a step throws. Saving, collecting or
 * forgetting orders and deleting all go through one private walk, so they visit the sets in the
 * same sequence. A smaller holder at the end does the building for the lists of an account that is
 * not open.
 */
#include "app/account/datasets/ORVCompteSets.h"

ORVCompteSets::~ORVCompteSets()
{
    Delete();
}

// Expects an empty holder: building over existing sets would replace 'HIER' first, while the old
// ordered sets still need it to write their orders.
void ORVCompteSets::Build(ORVCompteSetsOwner& compte, CPResourceStorage& storage, const OtherSets& others)
{
    try {
        mIndexes = std::make_unique<ORVCompteResIndexesSet>(compte, storage);
        mPreferences = std::make_unique<ORVComptePreferencesSet>(compte, storage);
        mCategories = std::make_unique<ORVCompteCategoriesSet>(compte, storage);
        mAffectations = std::make_unique<ORVCompteAffectationsSet>(compte, storage);
        mTargets = std::make_unique<ORVCompteTargetsSet>(compte, storage);
        mTVAs = std::make_unique<ORVCompteTauxTVASet>(compte, storage);
        mModes = std::make_unique<ORVCompteModesSet>(compte, storage);
        mChequiers = std::make_unique<ORVCompteChequiersSet>(compte, storage);
        mOpAutoSousOps = std::make_unique<ORVCompteAutosSsOpsSet>(compte, storage);
        // Takes the split-line set by reference, so that set must already exist here and must
        // outlive this one; the same holds for the predefined operations and for the filter sets
        // below.
        mOpAutomatiques = std::make_unique<ORVCompteOpAutosSet>(compte, storage, *mOpAutoSousOps);
        mOpAutoGenerates = std::make_unique<ORVCompteOpGeneratesSet>(compte, storage);
        mOpPredSousOps = std::make_unique<ORVComptePredSsOpsSet>(compte, storage);
        mOpPredefinies = std::make_unique<ORVCompteOpPredsSet>(compte, storage, *mOpPredSousOps);
        mSousOpPredefinies = std::make_unique<ORVCompteSsOpPredsSet>(compte, storage);
        mDico = std::make_unique<ORVCompteDicoSet>(compte, storage);
        mTitres = std::make_unique<ORVCompteTitresSet>(compte, storage);
        mLibelles = std::make_unique<ORVCompteLibellesSet>(compte, storage);
        mFilters = std::make_unique<ORVCompteFiltersSet>(compte, storage);
        mFiltersSets = std::make_unique<ORVCompteFiltersSetsSet>(compte, storage, *mFilters);
        mSelections = std::make_unique<ORVCompteSelectionsSet>(compte, storage);
        mVirementEvts = std::make_unique<ORVCompteEventsSet>(storage);
        mSimulations = std::make_unique<ORVCompteSimulationsSet>(compte, storage);
        // An empty std::function throws when called, hence the test; either hook may be left out.
        if (others.afterSimulations)
            others.afterSimulations();
        mListColumns = std::make_unique<ORVCompteListColumnsSet>(compte, storage);
        if (others.afterListColumns)
            others.afterListColumns();
        mNotesText = std::make_unique<ORVCompteNotesTextSet>(storage);
        mNotesStyle = std::make_unique<ORVCompteNotesStyleSet>(storage);
    } catch (...) {
        // IsBuilt looks at mIndexes alone, so a half-filled holder would pass for a built one if
        // it were not emptied before the exception goes on.
        Delete();
        throw;
    }
}

// The list is kept by hand as the exact reverse of Build: a new set needs a line in both. Holders
// are passed even when null, and each has its own type, so a visitor must be generic and cope with
// an empty one.
template <class Visit>
void ORVCompteSets::ForEachToDelete(Visit visit)
{
    visit(mNotesStyle);
    visit(mNotesText);
    visit(mListColumns);
    visit(mSimulations);
    visit(mVirementEvts);
    visit(mSelections);
    visit(mFiltersSets);
    visit(mFilters);
    visit(mLibelles);
    visit(mTitres);
    visit(mDico);
    visit(mSousOpPredefinies);
    visit(mOpPredefinies);
    visit(mOpPredSousOps);
    visit(mOpAutoGenerates);
    visit(mOpAutomatiques);
    visit(mOpAutoSousOps);
    visit(mChequiers);
    visit(mModes);
    visit(mTVAs);
    visit(mTargets);
    visit(mAffectations);
    visit(mCategories);
    visit(mPreferences);
    visit(mIndexes);
}

void ORVCompteSets::SaveOrders()
{
    ForEachToDelete([](const auto& set) { ORVSaveSetOrder(set); });
}

void ORVCompteSets::AddOrderRecords(std::vector<ResourceWrite>& records)
{
    ForEachToDelete([&records](const auto& set) { ORVAddSetOrderRecord(set, records); });
}

void ORVCompteSets::ForgetOrders()
{
    ForEachToDelete([](const auto& set) { ORVForgetSetOrder(set); });
}

void ORVCompteSets::Delete()
{
    // reset leaves the holder null, so a second call, such as the destructor's after an explicit
    // Delete, finds nothing to do.
    ForEachToDelete([](auto& set) { set.reset(); });
}

// Members are initialised in their declaration order; if one constructor throws, the language
// destroys those already made.
ORVCompteReaderSets::ORVCompteReaderSets(CPResourceStorage& storage)
    : mCategories(std::make_unique<ORVCompteReaderCategoriesSet>(storage)),
      mAffectations(std::make_unique<ORVCompteReaderAffectationsSet>(storage)),
      mModes(std::make_unique<ORVCompteReaderModesSet>(storage)),
      mTitres(std::make_unique<ORVCompteReaderTitresSet>(storage))
{
}

ORVCompteReaderSets::~ORVCompteReaderSets() = default;
