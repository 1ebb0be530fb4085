#pragma once
// An account group held in memory: the group document over a memory
// storage, its file-backed sets built in the catalogue's order and its
// colours over its header's colour table. The storage records the order in
// which the sets close their tables, so tests can see the deletion order.
// The business lists (VAT rates, third parties, deals, articles, external
// links) and the dialog positions live in a storage of their own. Closing
// works as the group file's: the closing is announced, the preferences are
// saved, then the sets go. The application's string lists must be installed
// before one is made. The shared lists' integrity operations record each
// call and answer "in use" for the IDs a test lists; the portfolio's
// accounts are those the container has open, unless a test names them.

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/group/document/ORVComptePassword.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/records/ORVUserViewPrefs.h"
#include "app/group/lists/ORVUserBusinessSets.h"
#include "app/group/lists/ORVUserFacturesSelSet.h"
#include "app/group/lists/ORVUserGroupSets.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/application/ORVGlobalPreferences.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVExternLink.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVUserTiers.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "app/application/ORVResourceSets.h"
#include "framework/core/CPException.h"
#include <fstream>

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

// Global preferences that read nothing: the root of the group's providers.
class MemoryGlobalPreferences : public ORVGlobalPreferences {
public:
    void IGlobalPreferences() override {}
};

class MemoryGroup : public ORVUserPreferences {
public:
    // Opens the group over `storage` (which must outlive the group).
    explicit MemoryGroup(CPResourceStorage& storage)
        : ORVUserPreferences(Globals(), Supervisor()),
          mStorage(&storage),
          mBusiness(),
          mDialogPos(mBusiness)
    {
        mColors = std::make_unique<ORVUserColorsSet>(AsSetsOwner(), mHeader.display.colors);
        mSets.Build(AsSetsOwner(), storage);
        // The business lists as the group file makes them, over their own
        // storage; their orders go to the group's order set.
        mFamilies = std::make_unique<ORVUserFamiliesSet>(AsSetsOwner(), mBusiness, GetCategories());
        mTVAs = std::make_unique<ORVUserTauxTVASet>(AsSetsOwner(), mBusiness);
        mDeclarationsTVA = std::make_unique<ORVUserDeclarationsTVASet>(AsSetsOwner(), mBusiness);
        mAffaires = std::make_unique<ORVUserAffairesSet>(AsSetsOwner(), mBusiness);
        mImmobilisations = std::make_unique<ORVUserImmobilisationsSet>(AsSetsOwner(), mBusiness);
        mExternLinks = std::make_unique<ORVUserExternLinksSet>(AsSetsOwner(), mBusiness);
        mTiers = std::make_unique<ORVUserTiersSet>(AsSetsOwner(), mBusiness, mExternIDs);
        mArticles = std::make_unique<ORVUserArticlesSet>(AsSetsOwner(), mBusiness);
        mFacSelections = std::make_unique<ORVUserFacturesSelSet>(AsSetsOwner(), mBusiness);
        mFacturesColumns = std::make_unique<ORVUserFacturesColumnsSet>(AsSetsOwner(), mBusiness);
    }
    ~MemoryGroup() override { Close(); }

    // As the group file closes: announced, preferences saved, sets deleted
    // in the catalogue's order. Nothing the second time.
    void Close()
    {
        if (!mSets.IsBuilt())
            return;
        BroadcastIsBeingClosed();
        SavePreferences();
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

    UserColors& ColorTable() { return mHeader.display.colors; }
    // Colours from `colorsCount` on are missing from the group's list.
    bool GetColor(short id, RGBColor* color, unsigned char* name) override
    {
        return id < colorsCount && ORVUserPreferences::GetColor(id, color, name);
    }
    short colorsCount = kUserColorsCount;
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
    CPResourceStorage& GetResourceStorage() const override { return *mStorage; }
    ORVUserResIndexesSet& GetResourcesIndexes() const override { return Built(mSets.mIndexes); }
    ORVUserPreferencesSet& GetPreferences() const override { return Built(mSets.mPreferences); }
    ORVUserColorsSet& GetColors() const override { return *mColors; }
    using ORVUserPreferences::GetComptes;  // the member files too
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
    ORVModuleDisplayPrefsSet& GetModuleDisplayPrefs() const override
    {
        if (!mModuleDisplayPrefs)
            mModuleDisplayPrefs = std::make_unique<ORVModuleDisplayPrefsSet>(*mStorage);
        return *mModuleDisplayPrefs;
    }
    CPResourceSet& GetSmallNotesText() const override { return NoteSet(mNotesText); }
    CPResourceSet& GetSmallNotesStyle() const override { return NoteSet(mNotesStyle); }
    ORVSmallNotesInfosSet& GetSmallNotesInfos() const override { return NoteSet(mNotesInfos); }
    ORVUserDicoSet& GetDico() const override { return Built(mSets.mDico); }
    ORVUserOpSelectionsSet& GetOpSelections() const override { return Built(mSets.mOpSelections); }
    ORVUserColumnsSet& GetUserColumns() const override { return Built(mSets.mUserColumns); }
    ORVUserListColumnsSet& GetListColumns() const override { return Built(mSets.mListColumns); }
    ORVUserDialogPosSet& GetDialogPos() const override { return mDialogPos; }
    CPResourceSet& GetExternLinks() const override { return Built(mExternLinks); }
    ORVExternIDResourceSet& GetExternIDs() const override { return mExternIDs; }
    CPResourceSet& GetCatFamilies() const override { return Built(mFamilies); }
    int GetAliasVersion() const override { return 1; }
    CPResourceStorage& GetAliasHandler() const override { return *mStorage; }
    // Member files are referred to relative to the group file, when set.
    CPFileSpec* GetAliasRelativeFileSpec() override { return groupFile.IsEmpty() ? nullptr : &groupFile; }

    // The invoice store: whole invoices by number, walked in number order.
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
    void ModifyFacture(unsigned int number, Facture& facture) override
    {
        invoices[number] = facture;
        invoicesModified.push_back(number);
    }
    // The address-book records asked for, in order; answered as the group
    // does.
    struct AddressBookCall {
        unsigned int invoice;  // the invoice's data id
        bool document;
        bool payment;
        bool settled;
        double amount;
    };
    std::vector<AddressBookCall> addressBookCalls;
    bool FactureToAddressBook(Facture& facture, bool document, bool payment, bool settled, double amount) override
    {
        addressBookCalls.push_back({facture.header.header.dataID, document, payment, settled, amount});
        return ORVUserPreferences::FactureToAddressBook(facture, document, payment, settled, amount);
    }
    CPResourceSet& GetTiers() const override { return Built(mTiers); }
    CPResourceSet& GetAffaires() const override { return Built(mAffaires); }
    CPResourceSet& GetArticles() const override { return Built(mArticles); }
    CPResourceSet& GetTVAs() const override { return Built(mTVAs); }
    CPResourceSet& GetDeclarationsTVA() const override { return Built(mDeclarationsTVA); }
    CPResourceSet& GetFacSelections() const override { return Built(mFacSelections); }
    CPResourceSet& GetFacturesColumns() const override { return Built(mFacturesColumns); }
    ORVTablePrefsSet& GetTablePrefs() const override { return mTablePrefs; }

    // The integrity operations of the shared lists, recorded.
    struct IntegrityCall {
        std::string operation;
        short id;
        bool recordThere;  // whether the list still held the entry
    };
    bool CategorieIsUsed(short id, unsigned char* where) override
    {
        return Used("CategorieIsUsed", id, categoriesInUse, GetCategories(), where);
    }
    void CategorieToBeDeleted(short id) override { Record("CategorieToBeDeleted", id, GetCategories()); }
    bool AffectationIsUsed(short id, unsigned char* where) override
    {
        return Used("AffectationIsUsed", id, affectationsInUse, GetAffectations(), where);
    }
    void AffectationToBeDeleted(short id) override { Record("AffectationToBeDeleted", id, GetAffectations()); }
    bool ModeIsUsed(short id, unsigned char* where) override
    {
        return Used("ModeIsUsed", id, modesInUse, GetModes(), where);
    }
    void ModeToBeDeleted(short id) override { Record("ModeToBeDeleted", id, GetModes()); }

    void GetTitresComptes(std::vector<ORVCompteInterface*>& comptes) override
    {
        if (titresComptes)
            comptes = *titresComptes;
        else
            ORVUserPreferences::GetTitresComptes(comptes);
    }

    // What other layers fill; nothing here.
    void ImportQIFFiles(CPFileSpecArray&) override {}
    void ImportXMD(CPFileSpec&) override {}

    // Where the group file lies; empty for a group of no file.
    CPFileSpec groupFile;
    std::map<unsigned int, Facture> invoices;
    std::vector<unsigned int> invoicesModified;  // in the order of the changes
    std::vector<IntegrityCall> integrityCalls;
    std::set<short> categoriesInUse, affectationsInUse, modesInUse;
    // When set, the portfolio's accounts instead of the open members.
    std::optional<std::vector<ORVCompteInterface*>> titresComptes;

    // Window positions, print formats, the password and group copies -------
    ORVWindowPosSet& GetWindowPos() const override { return mWindowPos; }
    ORVPageSetupSet& GetPageSetup() const override { return mPageSetup; }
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
    int passwordWrites = 0;
    // With `writesCopies`, a copy is a text file holding the backup switch
    // as the copy has it ("backup on" or "backup off"), and `copyFailure`
    // makes it throw instead; without, the document's own copy runs.
    void CopyToFile(CPFileSpec& file, CPDialDialog* progress, std::uint32_t currency, bool flag) override
    {
        if (!writesCopies) {
            ORVUserPreferences::CopyToFile(file, progress, currency, flag);
            return;
        }
        if (copyFailure)
            throw *copyFailure;
        ORVUserBackupPrefs prefs;
        GetPrefs(&prefs);
        std::ofstream out(file.GetPath(), std::ios::binary);
        out << (prefs.enabled ? "backup on" : "backup off");
        if (!out)
            throw CPException(short(1));
    }
    // The stored form of the password (empty: none) and its version.
    std::string storedPassword;
    CPCryptStringVersion storedPasswordVersion = kCPCryptPlain;
    bool writesCopies = false;
    std::optional<CPException> copyFailure;

private:
    bool Used(const char* operation, short id, const std::set<short>& inUse, CPResourceSet& list, unsigned char* where)
    {
        Record(operation, id, list);
        if (!inUse.count(id))
            return false;
        GetName(where);
        return true;
    }
    void Record(const char* operation, short id, CPResourceSet& list)
    {
        integrityCalls.push_back({operation, id, list.ResourceExists(id)});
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
    static MemoryGlobalPreferences& Globals()
    {
        static MemoryGlobalPreferences globals;
        return globals;
    }
    static CPPlateformWindowOwnerSupervisor& Supervisor()
    {
        static CPPlateformWindowOwnerSupervisor supervisor;
        return supervisor;
    }

    CPResourceStorage* mStorage;

    mutable std::unique_ptr<ORVModuleDisplayPrefsSet> mModuleDisplayPrefs;
    mutable std::unique_ptr<ORVSmallNotesTextSet> mNotesText;
    mutable std::unique_ptr<ORVSmallNotesStyleSet> mNotesStyle;
    mutable std::unique_ptr<ORVSmallNotesInfosSet> mNotesInfos;
    // The note sets, made over the group's storage when first asked for.
    template <class Set>
    Set& NoteSet(std::unique_ptr<Set>& set) const
    {
        if (!set)
            set = std::make_unique<Set>(*mStorage);
        return *set;
    }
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
