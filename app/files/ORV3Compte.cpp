#include "app/files/ORV3Compte.h"

#include <stdexcept>

namespace {

constexpr unsigned int kTiersType = 'CLFO';
constexpr unsigned int kAffairesType = 'AFFA';

}  // namespace

ORV3Compte::ORV3Compte(ORVMacContainer& container, CPPlateformWindowOwnerSupervisor& supervisor, CPFileSpec& spec)
    : ORVCarbonCompte(container, supervisor, spec)
{
}

ORV3Compte::~ORV3Compte()
{
    BroadcastIsBeingClosed();
    DeleteSets();
}

template <class Set>
Set& ORV3Compte::Made(const std::unique_ptr<Set>& set)
{
    if (!set)
        throw std::logic_error("an account set was asked for before the account file was opened");
    return *set;
}

void ORV3Compte::MakeSets()
{
    CPResourceStorage& storage = GetResourceStorage();
    ORVCompteSets::OtherSets others;
    others.afterSimulations = [&] { mPlacementsEmprunts = std::make_unique<ORVPlacementEmpruntSet>(storage); };
    others.afterListColumns = [&] {
        mModuleDisplayPrefs = std::make_unique<ORVModuleDisplayPrefsSet>(storage);
        mTablePrefs = std::make_unique<ORVTablePrefsSet>(storage);
        mPageSetup = std::make_unique<ORVPageSetupSet>(storage);
        mWindowPos = std::make_unique<ORVWindowPosSet>(storage);
        mTiers = std::make_unique<CPResourceSet_T<UserTiers>>(storage, kTiersType);
        mAffaires = std::make_unique<CPResourceSet_T<UserAffaire>>(storage, kAffairesType);
    };
    try {
        mSets.Build(*this, storage, others);
        mSmallNotesInfos = std::make_unique<ORVSmallNotesInfosSet>(storage);
        mSmallNotesText = std::make_unique<ORVSmallNotesTextSet>(storage);
        mSmallNotesStyle = std::make_unique<ORVSmallNotesStyleSet>(storage);
    } catch (...) {
        DeleteSets();
        throw;
    }
}

void ORV3Compte::DeleteSets()
{
    // None of these keeps an order in 'HIER': they may go before the
    // account's own sets.
    mSmallNotesStyle.reset();
    mSmallNotesText.reset();
    mSmallNotesInfos.reset();
    mAffaires.reset();
    mTiers.reset();
    mWindowPos.reset();
    mPageSetup.reset();
    mTablePrefs.reset();
    mModuleDisplayPrefs.reset();
    mPlacementsEmprunts.reset();
    mSets.Delete();
}

// Getters ------------------------------------------------------------------------------

CPResourceSet& ORV3Compte::GetResourcesIndexes() const
{
    return Made(mSets.mIndexes);
}

ORVComptePreferencesSet& ORV3Compte::GetPreferences() const
{
    return Made(mSets.mPreferences);
}

CPResourceSet& ORV3Compte::GetCategories() const
{
    return Made(mSets.mCategories);
}

CPResourceSet& ORV3Compte::GetAffectations() const
{
    return Made(mSets.mAffectations);
}

CPResourceSet& ORV3Compte::GetChequiers() const
{
    return Made(mSets.mChequiers);
}

CPResourceSet& ORV3Compte::GetTargets() const
{
    return Made(mSets.mTargets);
}

CPResourceSet& ORV3Compte::GetModes() const
{
    return Made(mSets.mModes);
}

CPResourceSet& ORV3Compte::GetOpAutomatiques() const
{
    return Made(mSets.mOpAutomatiques);
}

CPResourceSet& ORV3Compte::GetOpAutoGenerates() const
{
    return Made(mSets.mOpAutoGenerates);
}

CPResourceSet& ORV3Compte::GetOpAutoSousOps() const
{
    return Made(mSets.mOpAutoSousOps);
}

CPResourceSet& ORV3Compte::GetOpPredefinies() const
{
    return Made(mSets.mOpPredefinies);
}

CPResourceSet& ORV3Compte::GetOpPredSousOps() const
{
    return Made(mSets.mOpPredSousOps);
}

CPResourceSet& ORV3Compte::GetSousOpPredefinies() const
{
    return Made(mSets.mSousOpPredefinies);
}

CPResourceSet& ORV3Compte::GetDico() const
{
    return Made(mSets.mDico);
}

CPResourceSet& ORV3Compte::GetTitres() const
{
    return Made(mSets.mTitres);
}

CPResourceSet& ORV3Compte::GetLibelles() const
{
    return Made(mSets.mLibelles);
}

CPResourceSet& ORV3Compte::GetFilters() const
{
    return Made(mSets.mFilters);
}

CPResourceSet& ORV3Compte::GetFiltersSets() const
{
    return Made(mSets.mFiltersSets);
}

CPResourceSet& ORV3Compte::GetSelections() const
{
    return Made(mSets.mSelections);
}

CPResourceSet& ORV3Compte::GetVirementEvts() const
{
    return Made(mSets.mVirementEvts);
}

CPResourceSet& ORV3Compte::GetSimulations() const
{
    return Made(mSets.mSimulations);
}

ORVPlacementEmpruntSet& ORV3Compte::GetPlacementsEmprunts()
{
    return Made(mPlacementsEmprunts);
}

CPResourceSet& ORV3Compte::GetListColumns() const
{
    return Made(mSets.mListColumns);
}

ORVModuleDisplayPrefsSet& ORV3Compte::GetModuleDisplayPrefs() const
{
    return Made(mModuleDisplayPrefs);
}

CPResourceSet& ORV3Compte::GetTVAs() const
{
    return Made(mSets.mTVAs);
}

CPResourceSet& ORV3Compte::GetTiers() const
{
    return Made(mTiers);
}

CPResourceSet& ORV3Compte::GetAffaires() const
{
    return Made(mAffaires);
}

ORVTablePrefsSet& ORV3Compte::GetTablePrefs() const
{
    return Made(mTablePrefs);
}

ORVPageSetupSet& ORV3Compte::GetPageSetup() const
{
    return Made(mPageSetup);
}

ORVWindowPosSet& ORV3Compte::GetWindowPos() const
{
    return Made(mWindowPos);
}

CPResourceSet& ORV3Compte::GetCompteNotesText() const
{
    return Made(mSets.mNotesText);
}

CPResourceSet& ORV3Compte::GetSmallNotesText() const
{
    return Made(mSmallNotesText);
}

CPResourceSet& ORV3Compte::GetSmallNotesStyle() const
{
    return Made(mSmallNotesStyle);
}

ORVSmallNotesInfosSet& ORV3Compte::GetSmallNotesInfos() const
{
    return Made(mSmallNotesInfos);
}

CPResourceSet& ORV3Compte::GetCompteNotesStyle() const
{
    return Made(mSets.mNotesStyle);
}
