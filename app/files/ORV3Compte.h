#pragma once
// The account file class ('CPT3'): the account's record sets over the
// account file's resource fork, one set per four-character type, made in
// the one order the account's sets need when the file is opened and deleted
// in the reverse order when the account goes.
//
// The getters hand out the sets, which stay the account's. Asking for one
// before the sets are made is a fault of the caller and throws.
//
// Opening, checking, saving and closing the file and the operation store
// are still to come: this class is not concrete yet.

#include <memory>

#include "app/account/datasets/ORVCompteSets.h"
#include "app/application/ORVResourceSets.h"
#include "app/files/ORVCarbonCompte.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"

class ORV3Compte : public ORVCarbonCompte {
public:
    ORV3Compte(ORVMacContainer& container, CPPlateformWindowOwnerSupervisor& supervisor, CPFileSpec& spec);
    // Announces the closing while the sets are there, then deletes them.
    ~ORV3Compte() override;

    CPResourceSet& GetResourcesIndexes() const override;
    ORVComptePreferencesSet& GetPreferences() const override;
    CPResourceSet& GetCategories() const override;
    CPResourceSet& GetAffectations() const override;
    CPResourceSet& GetChequiers() const override;
    CPResourceSet& GetTargets() const override;
    CPResourceSet& GetModes() const override;
    CPResourceSet& GetOpAutomatiques() const override;
    CPResourceSet& GetOpAutoGenerates() const override;
    CPResourceSet& GetOpAutoSousOps() const override;
    CPResourceSet& GetOpPredefinies() const override;
    CPResourceSet& GetOpPredSousOps() const override;
    CPResourceSet& GetSousOpPredefinies() const override;
    CPResourceSet& GetDico() const override;
    CPResourceSet& GetTitres() const override;
    CPResourceSet& GetLibelles() const override;
    CPResourceSet& GetFilters() const override;
    CPResourceSet& GetFiltersSets() const override;
    CPResourceSet& GetSelections() const override;
    CPResourceSet& GetVirementEvts() const override;
    CPResourceSet& GetSimulations() const override;
    ORVPlacementEmpruntSet& GetPlacementsEmprunts() override;
    CPResourceSet& GetListColumns() const override;
    virtual ORVModuleDisplayPrefsSet& GetModuleDisplayPrefs() const;
    CPResourceSet& GetTVAs() const override;
    CPResourceSet& GetTiers() const override;
    CPResourceSet& GetAffaires() const override;
    virtual ORVTablePrefsSet& GetTablePrefs() const;
    ORVPageSetupSet& GetPageSetup() const override;
    ORVWindowPosSet& GetWindowPos() const override;
    CPResourceSet& GetCompteNotesText() const override;
    CPResourceSet& GetSmallNotesText() const override;
    CPResourceSet& GetSmallNotesStyle() const override;
    virtual ORVSmallNotesInfosSet& GetSmallNotesInfos() const;
    CPResourceSet& GetCompteNotesStyle() const override;

protected:
    // Makes every set over the resource storage, in this order: those of
    // the account's sets up to 'SIMU', 'PLEM', 'LCOL', 'MODD', 'CALC',
    // 'FMTX', 'WPOS', 'CLFO', 'AFFA', 'TEXT', 'styl', 'NotI', 'NotT',
    // 'NotS'. A failure deletes what was made and is thrown on.
    void MakeSets();
    // Deletes the sets in the reverse order ('HIER' last); nothing when
    // none is made.
    void DeleteSets();
    bool HasSets() const { return mSets.IsBuilt(); }

private:
    template <class Set>
    static Set& Made(const std::unique_ptr<Set>& set);

    // The account's own sets, then those of the account's other parts.
    mutable ORVCompteSets mSets;
    std::unique_ptr<ORVPlacementEmpruntSet> mPlacementsEmprunts;
    std::unique_ptr<ORVModuleDisplayPrefsSet> mModuleDisplayPrefs;
    std::unique_ptr<ORVTablePrefsSet> mTablePrefs;
    std::unique_ptr<ORVPageSetupSet> mPageSetup;
    std::unique_ptr<ORVWindowPosSet> mWindowPos;
    std::unique_ptr<CPResourceSet_T<UserTiers>> mTiers;
    std::unique_ptr<CPResourceSet_T<UserAffaire>> mAffaires;
    std::unique_ptr<ORVSmallNotesInfosSet> mSmallNotesInfos;
    std::unique_ptr<ORVSmallNotesTextSet> mSmallNotesText;
    std::unique_ptr<ORVSmallNotesStyleSet> mSmallNotesStyle;
};
