#pragma once
// A group's store held in memory: the group's contract (ORVUserStore) over a
// memory storage, its file-backed sets built in the catalogue's order for
// the sets owner it is given, its colours over a colour table it is given.
// The business lists (VAT rates, third parties, deals, articles, external
// links) and the dialog positions live in a storage of their own. The
// invoices are whole invoices by number, walked in number order. The
// store's sets are deleted by Close (or with it), in the catalogue's order.
// The selection sets (filters, their sets and the operation selections)
// convert their masks through a group document; a store made without them
// leaves them out.
//
// MemoryGroup puts the group document around one; a role is built alone
// over one with StandaloneGroupStore, which is its own sets owner.

#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/account/datasets/ORVNamedResourceSet.h"
#include "app/application/ORVResourceSets.h"
#include "app/group/document/ORVComptePassword.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserBusinessSets.h"
#include "app/group/lists/ORVUserFacturesSelSet.h"
#include "app/group/lists/ORVUserGroupSets.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/lists/ORVUserSetsOwner.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/records/ORVExternLink.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPMemoryResourceStorage.h"

// Records the type of each table as its set closes it.
class ClosingOrderStorage : public CPMemoryResourceStorage {
public:
    using CPMemoryResourceStorage::CPMemoryResourceStorage;
    void CloseResourceSet(unsigned long long ref) override
    {
        mClosed.push_back(static_cast<unsigned int>(ref));
        CPMemoryResourceStorage::CloseResourceSet(ref);
    }
    const std::vector<unsigned int>& Closed() const { return mClosed; }

private:
    std::vector<unsigned int> mClosed;
};

class MemoryUserStore : public ORVUserStore {
public:
    // Builds the sets over `storage` for `owner`, the colours over `colors`;
    // none is owned and all outlive the store.
    enum class Selections { Built, LeftOut };
    MemoryUserStore(CPResourceStorage& storage, ORVUserSetsOwner& owner, UserColors& colors,
                    Selections selections = Selections::Built)
        : mStorage(&storage), mDialogPos(mBusiness)
    {
        mColors = std::make_unique<ORVUserColorsSet>(owner, colors);
        if (selections == Selections::Built)
            mSets.Build(owner, storage);
        else
            BuildWithoutSelections(owner, storage);
        // The business lists as the group file makes them, over their own
        // storage; their orders go to the group's order set.
        mFamilies = std::make_unique<ORVUserFamiliesSet>(owner, mBusiness, GetCategories());
        mTVAs = std::make_unique<ORVUserTauxTVASet>(owner, mBusiness);
        mDeclarationsTVA = std::make_unique<ORVUserDeclarationsTVASet>(owner, mBusiness);
        mAffaires = std::make_unique<ORVUserAffairesSet>(owner, mBusiness);
        mImmobilisations = std::make_unique<ORVUserImmobilisationsSet>(owner, mBusiness);
        mExternLinks = std::make_unique<ORVUserExternLinksSet>(owner, mBusiness);
        mTiers = std::make_unique<ORVUserTiersSet>(owner, mBusiness, mExternIDs);
        mArticles = std::make_unique<ORVUserArticlesSet>(owner, mBusiness);
        mFacSelections = std::make_unique<ORVUserFacturesSelSet>(owner, mBusiness);
        mFacturesColumns = std::make_unique<ORVUserFacturesColumnsSet>(owner, mBusiness);
    }
    ~MemoryUserStore() override { Close(); }
    MemoryUserStore(const MemoryUserStore&) = delete;
    MemoryUserStore& operator=(const MemoryUserStore&) = delete;

    // Deletes the sets in the catalogue's order; nothing the second time.
    // The orders of the lists that keep one are written first, as a group's
    // closing writes them: a set's destructor writes nothing.
    void Close()
    {
        if (!mSets.IsBuilt())
            return;
        ORVSaveSetOrder(mFacSelections);
        ORVSaveSetOrder(mArticles);
        ORVSaveSetOrder(mTiers);
        ORVSaveSetOrder(mImmobilisations);
        ORVSaveSetOrder(mAffaires);
        ORVSaveSetOrder(mDeclarationsTVA);
        ORVSaveSetOrder(mTVAs);
        ORVSaveSetOrder(mFamilies);
        mSets.SaveOrders();
        mFacturesColumns.reset();
        mFacSelections.reset();
        mArticles.reset();
        mTiers.reset();
        mExternLinks.reset();
        mImmobilisations.reset();
        mAffaires.reset();
        mDeclarationsTVA.reset();
        mTVAs.reset();
        mFamilies.reset();
        mSets.Delete();
    }
    bool IsOpen() const { return mSets.IsBuilt(); }
    CPMemoryResourceStorage& Business() { return mBusiness; }

    // The group's name, in Mac Roman (at most 255 bytes).
    std::string groupName = "Groupe";
    unsigned char* GetName(unsigned char* out) const override
    {
        out[0] = static_cast<unsigned char>(groupName.size());
        std::memcpy(out + 1, groupName.data(), groupName.size());
        return out;
    }
    void GetFileSpec(CPFileSpec* out) const override { *out = groupFile; }
    // What other layers fill; nothing here.
    void ImportQIFFiles(CPFileSpecArray&) override {}
    void ImportXMD(CPFileSpec&) override {}

    CPResourceStorage& GetResourceStorage() const override { return *mStorage; }
    ORVUserResIndexesSet& GetResourcesIndexes() const override { return Built(mSets.mIndexes); }
    ORVUserPreferencesSet& GetPreferences() const override { return Built(mSets.mPreferences); }
    ORVUserColorsSet& GetColors() const override { return *mColors; }
    ORVUserComptesSet& GetComptes() const override { return Built(mSets.mComptes); }
    ORVUserComptesEventsSet& GetComptesEvents() const override { return Built(mSets.mComptesEvents); }
    ORVUserDevisesSet& GetDevises() const override { return Built(mSets.mDevises); }
    ORVUserCategoriesSet& GetCategories() const override { return Built(mSets.mCategories); }
    ORVUserAffectationsSet& GetAffectations() const override { return Built(mSets.mAffectations); }
    ORVUserModesSet& GetModes() const override { return Built(mSets.mModes); }
    ORVUserPostesSet& GetPostes() const override { return Built(mSets.mPostes); }
    ORVUserPostesExtraSet& GetPostesExtra() const override { return Built(mSets.mPostesExtra); }
    ORVUserFiltersSet& GetFilters() const override { return Built(mSets.mFilters); }
    ORVUserFiltersSetsSet& GetFiltersSets() const override { return Built(mSets.mFiltersSets); }
    ORVUserDicoSet& GetDico() const override { return Built(mSets.mDico); }
    ORVUserOpSelectionsSet& GetOpSelections() const override { return Built(mSets.mOpSelections); }
    ORVUserColumnsSet& GetUserColumns() const override { return Built(mSets.mUserColumns); }
    ORVUserListColumnsSet& GetListColumns() const override { return Built(mSets.mListColumns); }
    ORVModuleDisplayPrefsSet& GetModuleDisplayPrefs() const override
    {
        if (!mModuleDisplayPrefs)
            mModuleDisplayPrefs = std::make_unique<ORVModuleDisplayPrefsSet>(*mStorage);
        return *mModuleDisplayPrefs;
    }
    ORVTablePrefsSet& GetTablePrefs() const override { return mTablePrefs; }
    ORVWindowPosSet& GetWindowPos() const override { return mWindowPos; }
    ORVUserDialogPosSet& GetDialogPos() const override { return mDialogPos; }
    ORVPageSetupSet& GetPageSetup() const override { return mPageSetup; }
    CPResourceSet& GetSmallNotesText() const override { return NoteSet(mNotesText); }
    CPResourceSet& GetSmallNotesStyle() const override { return NoteSet(mNotesStyle); }
    ORVSmallNotesInfosSet& GetSmallNotesInfos() const override { return NoteSet(mNotesInfos); }
    CPResourceSet& GetTVAs() const override { return Built(mTVAs); }
    CPResourceSet& GetDeclarationsTVA() const override { return Built(mDeclarationsTVA); }
    CPResourceSet& GetTiers() const override { return Built(mTiers); }
    CPResourceSet& GetAffaires() const override { return Built(mAffaires); }
    CPResourceSet& GetArticles() const override { return Built(mArticles); }
    CPResourceSet& GetCatFamilies() const override { return Built(mFamilies); }
    CPResourceSet& GetFacSelections() const override { return Built(mFacSelections); }
    CPResourceSet& GetFacturesColumns() const override { return Built(mFacturesColumns); }
    CPResourceSet& GetExternLinks() const override { return Built(mExternLinks); }
    ORVExternIDResourceSet& GetExternIDs() const override { return mExternIDs; }

    int GetAliasVersion() const override { return 1; }
    CPResourceStorage& GetAliasHandler() const override { return *mStorage; }
    // Member files are referred to relative to the group file, when set.
    CPFileSpec* GetAliasRelativeFileSpec() override { return groupFile.IsEmpty() ? nullptr : &groupFile; }

    bool GetStoredPassword(unsigned char* stored, CPCryptStringVersion* version) const override
    {
        if (storedPassword.empty())
            return false;
        stored[0] = static_cast<unsigned char>(storedPassword.size());
        std::memcpy(stored + 1, storedPassword.data(), storedPassword.size());
        *version = storedPasswordVersion;
        return true;
    }
    // As the group file does: the marked hash of the folded text, counted.
    void SetPassword(bool on, unsigned char* password) override
    {
        ++passwordWrites;
        unsigned char stored[256] = {0};
        if (on && password && password[0] != 0 && !ORVHashComptePassword(password, 1, stored))
            throw CPException(short(-50));
        storedPassword.assign(reinterpret_cast<const char*>(stored + 1), stored[0]);
        storedPasswordVersion = kCPCryptScrambled;
    }
    // The stored form as given, counted with the other writes.
    void SetStoredPassword(bool on, const unsigned char* stored, CPCryptStringVersion version) override
    {
        ++passwordWrites;
        storedPassword.clear();
        if (on && stored)
            storedPassword.assign(reinterpret_cast<const char*>(stored + 1), stored[0]);
        storedPasswordVersion = version;
    }

    bool GetFirstFacture(FactureHeader* out, unsigned* number) override
    {
        mWalk = invoices.begin();
        return NextInWalk(out, number);
    }
    bool GetNextFacture(FactureHeader* out, unsigned* number) override { return NextInWalk(out, number); }
    bool GetFacture(unsigned int number, Facture* out) override
    {
        const auto found = invoices.find(number);
        if (found == invoices.end())
            return false;
        *out = found->second;
        return true;
    }

    // Where the group file lies; empty for a group of no file.
    CPFileSpec groupFile;
    std::map<unsigned int, Facture> invoices;
    // The stored form of the password (empty: none), its version and the
    // number of writes.
    std::string storedPassword;
    CPCryptStringVersion storedPasswordVersion = kCPCryptPlain;
    int passwordWrites = 0;

private:
    // The catalogue's order, the selection sets left out.
    void BuildWithoutSelections(ORVUserSetsOwner& owner, CPResourceStorage& storage)
    {
        mSets.mIndexes = std::make_unique<ORVUserResIndexesSet>(owner, storage);
        mSets.mPreferences = std::make_unique<ORVUserPreferencesSet>(owner, storage);
        mSets.mComptes = std::make_unique<ORVUserComptesSet>(owner, storage);
        mSets.mComptesEvents = std::make_unique<ORVUserComptesEventsSet>(storage, *mSets.mComptes);
        mSets.mDevises = std::make_unique<ORVUserDevisesSet>(owner, storage);
        mSets.mModes = std::make_unique<ORVUserModesSet>(owner, storage);
        mSets.mCategories = std::make_unique<ORVUserCategoriesSet>(owner, storage);
        mSets.mAffectations = std::make_unique<ORVUserAffectationsSet>(owner, storage);
        mSets.mPostes = std::make_unique<ORVUserPostesSet>(owner, storage, *mSets.mCategories);
        mSets.mPostesExtra = std::make_unique<ORVUserPostesExtraSet>(owner, storage, *mSets.mPostes);
        mSets.mDico = std::make_unique<ORVUserDicoSet>(owner, storage);
        mSets.mUserColumns = std::make_unique<ORVUserColumnsSet>(owner, storage);
        mSets.mListColumns = std::make_unique<ORVUserListColumnsSet>(owner, storage);
    }
    bool NextInWalk(FactureHeader* out, unsigned* number)
    {
        if (mWalk == invoices.end())
            return false;
        *out = mWalk->second.header;
        *number = mWalk->first;
        ++mWalk;
        return true;
    }
    template <class Set>
    static Set& Built(const std::unique_ptr<Set>& set)
    {
        if (!set)
            throw std::logic_error("the group's set is not built");
        return *set;
    }
    // The note sets, made over the group's storage when first asked for.
    template <class Set>
    Set& NoteSet(std::unique_ptr<Set>& set) const
    {
        if (!set)
            set = std::make_unique<Set>(*mStorage);
        return *set;
    }

    CPResourceStorage* mStorage;
    mutable std::unique_ptr<ORVModuleDisplayPrefsSet> mModuleDisplayPrefs;
    mutable std::unique_ptr<ORVSmallNotesTextSet> mNotesText;
    mutable std::unique_ptr<ORVSmallNotesStyleSet> mNotesStyle;
    mutable std::unique_ptr<ORVSmallNotesInfosSet> mNotesInfos;
    CPMemoryResourceStorage mBusiness;
    mutable ORVExternIDResourceSet mExternIDs{mBusiness, 'EXID'};
    mutable ORVTablePrefsSet mTablePrefs{mBusiness};
    mutable ORVUserDialogPosSet mDialogPos;
    std::unique_ptr<ORVUserColorsSet> mColors;
    ORVUserGroupSets mSets;
    // Built after the sets and deleted before them: its tree's sub-records
    // are the categories and its order goes to 'HIER'.
    std::unique_ptr<ORVUserFamiliesSet> mFamilies;
    std::unique_ptr<ORVUserTauxTVASet> mTVAs;
    std::unique_ptr<ORVUserDeclarationsTVASet> mDeclarationsTVA;
    std::unique_ptr<ORVUserAffairesSet> mAffaires;
    std::unique_ptr<ORVUserImmobilisationsSet> mImmobilisations;
    std::unique_ptr<ORVUserExternLinksSet> mExternLinks;
    std::unique_ptr<ORVUserTiersSet> mTiers;
    std::unique_ptr<ORVUserArticlesSet> mArticles;
    std::unique_ptr<ORVUserFacturesSelSet> mFacSelections;
    std::unique_ptr<ORVUserFacturesColumnsSet> mFacturesColumns;
    std::map<unsigned int, Facture>::iterator mWalk = invoices.end();
    // Over the business storage, so made after it.
    mutable ORVWindowPosSet mWindowPos{mBusiness};
    mutable ORVPageSetupSet mPageSetup{mBusiness};
};
