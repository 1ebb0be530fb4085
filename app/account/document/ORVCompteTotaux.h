#pragma once
// The totals engine of one account: the engine's reference sets are the
// account's own, its preload walks the account's operations, and its
// opening balances are the account's. It is made with the account, before
// the account's sets exist, and set up by ICompteTotaux once they do. An
// account keeps totals by category, by saved filter, its treasury curves
// and its securities totals; no budget items, third parties or deals.
//
// While the account is open its 'CPTE' messages keep the totals current.
// Between two openings the whole state lives in the totals image
// (ORVCompteTotauxImage.h) that the account file keeps after its end block,
// together with the register's lines, which the register takes back once.

#include "app/records/ORVListItems.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPCollaborators.h"
#include "framework/persistence/CPEncodableArray.h"
#include "framework/persistence/CPStream.h"

#include <cstdint>
#include <vector>

class ORVCompte;

// What kept register lines leave out that the register shows again.
struct ORVUnlistedOperations {
    bool complete = false;                // every live operation without a line
    std::vector<std::uint32_t> added;     // otherwise these, when still live
};

class ORVCompteTotaux : public ORVTotaux, public CPPersistent, private ORVFiltreMasksInterface {
public:
    // Switches on the categories, filters, treasury and securities modules.
    explicit ORVCompteTotaux(ORVCompte& compte);
    ~ORVCompteTotaux() override;
    ORVCompteTotaux(const ORVCompteTotaux&) = delete;
    ORVCompteTotaux& operator=(const ORVCompteTotaux&) = delete;

    // Once the account's sets exist: takes them, then listens to the account
    // and to its categories, assignments, securities, filters, third parties
    // and deals, and takes the opening balances.
    virtual void ICompteTotaux();
    ORVCompte& GetCompte() const { return *mCompte; }

    // The account's 'CPTE' 6 to 11 update every module that is on; the rest
    // goes to the engine (the account's sets).
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // Also forgets the register's lines.
    void Reset() override;
    // Walks the account once for the modules asked.
    void PreloadModules(const ORVTotauxModules& modules) override;

    // The sets taken by ICompteTotaux; null before.
    CPResourceSet* GetCategories() override { return mCategoriesSet; }
    CPResourceSet* GetAffectations() override { return mAffectationsSet; }
    CPResourceSet* GetModes() override { return mModesSet; }
    // An account has no budget items.
    CPResourceSet* GetPostes() override { return nullptr; }
    CPResourceSet* GetFilters() override { return mFiltersSet; }
    // The account's filters are turned into selections by its filter set.
    ORVFiltreMasksInterface* GetFiltreMasks() override;
    CPResourceSet* GetFiltersSets() override { return mFiltersSetsSet; }
    CPResourceSet* GetTitres() override { return mTitresSet; }
    CPResourceSet* GetTiers() override { return mTiersSet; }
    CPResourceSet* GetAffaires() override { return mAffairesSet; }
    CPResourceSet* GetTauxTVA() override { return mTVAsSet; }
    void UpdateReportValues() override;
    // Walks the account for the filters added or changed since the last
    // load, under a progress dialog, then marks every filter loaded.
    void UpdateFilterItems() override;

    // Securities: the account's securities are the engine's, so a record
    // bears its security's ID. LoadTitres rebuilds the securities module.
    void LoadTitres(const CPPeriod& period) override;
    using ORVTotaux::AddToTitreTotaux;
    void AddToTitreTotaux(ORVTotauxCompteInterface& compte, short titre, CPDate date, OpStatus status, bool achat,
                          double quantity, double amount, bool silent) override;
    using ORVTotaux::GetTitrePeriodFisc;
    using ORVTotaux::GetTitrePeriodTotal;
    void GetTitrePeriodTotal(const CPPeriod& period, short titre, TitreTotalValues* out);
    void GetTitrePeriodFisc(const CPPeriod& period, short titre, double* plusValue, float* plusValuePercent,
                            double* beginPAMP, double* endPAMP, bool showPrevu, bool showEngage, bool showPointe);

    // The register's lines between two showings of the register. Get: once
    // after each Set or image read, a copy of the lines (true), and in
    // `unlisted` the operations they do not show that the register must
    // show; false and `out` untouched otherwise. `complete`: the register
    // showed every operation of the account, so each live operation without
    // a line came since; the lines of an image are taken as complete, since
    // the selection that may have cut them is not kept from one opening to
    // the next. Lines of a selection come back with the operations added
    // while they waited.
    bool GetPreloadListArray(CPBroadcastArray_T<ListDataItem>& out, ORVUnlistedOperations* unlisted = nullptr);
    void SetPreloadListArray(const CPBroadcastArray_T<ListDataItem>& lines, bool complete = false);
    bool HasPreloadList() const { return mPreload; }

    // The totals image. PutTo leaves the totals as they are. GetFrom throws
    // on an image it cannot trust (another version: the bare short 5; a
    // damaged image: 351/8 or the stream's own error), keeping no register
    // lines then; the caller rebuilds the totals with Reset and Preload.
    // After a good read the opening balances are the account's, and the
    // totals of filters and categories the account no longer has are gone.
    void PutTo(CPStream& stream, const CPDataEncoding& encoding) override;
    void GetFrom(CPStream& stream, const CPDataEncoding& encoding) override;

private:
    // The account's saved filters as selection blocks, named with its lists.
    Handle ConvertMaskToSelection(CPResourceSet& masks, short filtre, CPResourceSet* categories,
                                  CPResourceSet* affectations, CPResourceSet* modes, CPResourceSet* tiers,
                                  CPResourceSet* affaires, const CPDataEncoding& encoding) override;
    bool RemoveSousOperationCriteria(Handle selection, const CPDataEncoding& encoding) override;
    std::unique_ptr<ORVPreparedSelection> PrepareSelection(Handle selection, const CPDataEncoding& encoding) override;

    ORVCompte* mCompte;  // the owner
    // The account's sets, not owned.
    CPResourceSet* mModesSet = nullptr;
    CPResourceSet* mCategoriesSet = nullptr;
    CPResourceSet* mAffectationsSet = nullptr;
    CPResourceSet* mFiltersSet = nullptr;
    CPResourceSet* mFiltersSetsSet = nullptr;
    CPResourceSet* mTitresSet = nullptr;
    CPResourceSet* mTiersSet = nullptr;
    CPResourceSet* mAffairesSet = nullptr;
    CPResourceSet* mTVAsSet = nullptr;
    CPEncodableArray_T<ListDataItem> mPreloadLines{5};
    bool mPreload = false;  // the lines wait for a register
    bool mPreloadComplete = false;
    std::vector<std::uint32_t> mAddedWhileKept;  // while incomplete lines wait
};
