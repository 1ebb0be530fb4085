#pragma once
// An account group held in memory: the group document around a memory store
// (MemoryUserStore.h) whose sets are built for the document's sets owner
// and whose colours are its header's colour table. The storage records the
// order in which the sets close their tables, so tests can see the
// deletion order. Closing works as the group file's: the closing is
// announced, the preferences are saved, then the sets go. The application's
// string lists must be installed before one is made. Unless a test gives
// its own context, the group answers the program's (the globals, read when
// asked). The shared lists' integrity operations record each call and
// answer "in use" for the IDs a test lists; the portfolio's accounts are
// those the container has open, unless a test names them.

#include <fstream>
#include <map>
#include <optional>
#include <set>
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
#include "app/group/document/ORVUserPreferences.h"
#include "tests/app/group/document/MemoryUserStore.h"

// Global preferences that read nothing: the root of the group's providers.
class MemoryGlobalPreferences : public ORVGlobalPreferences {
public:
    void IGlobalPreferences() override {}
};

class MemoryGroup : public ORVUserPreferences {
public:
    // Opens the group over `storage` (which must outlive the group), with
    // `context` (the program's when none is given; not owned).
    explicit MemoryGroup(CPResourceStorage& storage, ORVGroupContext& context = ProgramContext())
        : ORVUserPreferences(Globals(), Supervisor(), context), mStore(storage, AsSetsOwner(), mHeader.display.colors)
    {
    }
    ~MemoryGroup() override { Close(); }

    // As the group file closes: announced, preferences saved, sets deleted
    // in the catalogue's order. Nothing the second time.
    void Close()
    {
        if (!mStore.IsOpen())
            return;
        BroadcastIsBeingClosed();
        SavePreferences();
        mStore.Close();
    }

    MemoryUserStore& Store() { return mStore; }
    UserColors& ColorTable() { return mHeader.display.colors; }
    // Colours from `colorsCount` on are missing from the group's list.
    bool GetColor(short id, RGBColor* color, unsigned char* name) override
    {
        return id < colorsCount && ORVUserPreferences::GetColor(id, color, name);
    }
    short colorsCount = kUserColorsCount;
    CPMemoryResourceStorage& Business() { return mStore.Business(); }

    // The store's, answered by the memory store.
    unsigned char* GetName(unsigned char* out) const override { return mStore.GetName(out); }
    void GetFileSpec(CPFileSpec* out) const override { mStore.GetFileSpec(out); }
    void ImportQIFFiles(CPFileSpecArray& files) override { mStore.ImportQIFFiles(files); }
    void ImportXMD(CPFileSpec& file) override { mStore.ImportXMD(file); }
    CPResourceStorage& GetResourceStorage() const override { return mStore.GetResourceStorage(); }
    ORVUserResIndexesSet& GetResourcesIndexes() const override { return mStore.GetResourcesIndexes(); }
    ORVUserPreferencesSet& GetPreferences() const override { return mStore.GetPreferences(); }
    ORVUserColorsSet& GetColors() const override { return mStore.GetColors(); }
    using ORVUserPreferences::GetComptes;  // the member files too
    ORVUserComptesSet& GetComptes() const override { return mStore.GetComptes(); }
    ORVUserComptesEventsSet& GetComptesEvents() const override { return mStore.GetComptesEvents(); }
    ORVUserDevisesSet& GetDevises() const override { return mStore.GetDevises(); }
    ORVUserCategoriesSet& GetCategories() const override { return mStore.GetCategories(); }
    ORVUserAffectationsSet& GetAffectations() const override { return mStore.GetAffectations(); }
    ORVUserModesSet& GetModes() const override { return mStore.GetModes(); }
    ORVUserPostesSet& GetPostes() const override { return mStore.GetPostes(); }
    ORVUserPostesExtraSet& GetPostesExtra() const override { return mStore.GetPostesExtra(); }
    ORVUserFiltersSet& GetFilters() const override { return mStore.GetFilters(); }
    ORVUserFiltersSetsSet& GetFiltersSets() const override { return mStore.GetFiltersSets(); }
    ORVUserDicoSet& GetDico() const override { return mStore.GetDico(); }
    ORVUserOpSelectionsSet& GetOpSelections() const override { return mStore.GetOpSelections(); }
    ORVUserColumnsSet& GetUserColumns() const override { return mStore.GetUserColumns(); }
    ORVUserListColumnsSet& GetListColumns() const override { return mStore.GetListColumns(); }
    ORVModuleDisplayPrefsSet& GetModuleDisplayPrefs() const override { return mStore.GetModuleDisplayPrefs(); }
    ORVTablePrefsSet& GetTablePrefs() const override { return mStore.GetTablePrefs(); }
    ORVWindowPosSet& GetWindowPos() const override { return mStore.GetWindowPos(); }
    ORVUserDialogPosSet& GetDialogPos() const override { return mStore.GetDialogPos(); }
    ORVPageSetupSet& GetPageSetup() const override { return mStore.GetPageSetup(); }
    CPResourceSet& GetSmallNotesText() const override { return mStore.GetSmallNotesText(); }
    CPResourceSet& GetSmallNotesStyle() const override { return mStore.GetSmallNotesStyle(); }
    ORVSmallNotesInfosSet& GetSmallNotesInfos() const override { return mStore.GetSmallNotesInfos(); }
    CPResourceSet& GetTVAs() const override { return mStore.GetTVAs(); }
    CPResourceSet& GetDeclarationsTVA() const override { return mStore.GetDeclarationsTVA(); }
    CPResourceSet& GetTiers() const override { return mStore.GetTiers(); }
    CPResourceSet& GetAffaires() const override { return mStore.GetAffaires(); }
    CPResourceSet& GetArticles() const override { return mStore.GetArticles(); }
    CPResourceSet& GetCatFamilies() const override { return mStore.GetCatFamilies(); }
    CPResourceSet& GetFacSelections() const override { return mStore.GetFacSelections(); }
    CPResourceSet& GetFacturesColumns() const override { return mStore.GetFacturesColumns(); }
    CPResourceSet& GetExternLinks() const override { return mStore.GetExternLinks(); }
    ORVExternIDResourceSet& GetExternIDs() const override { return mStore.GetExternIDs(); }
    int GetAliasVersion() const override { return mStore.GetAliasVersion(); }
    CPResourceStorage& GetAliasHandler() const override { return mStore.GetAliasHandler(); }
    CPFileSpec* GetAliasRelativeFileSpec() override { return mStore.GetAliasRelativeFileSpec(); }
    bool GetStoredPassword(unsigned char* stored, CPCryptStringVersion* version) const override
    {
        return mStore.GetStoredPassword(stored, version);
    }
    void SetPassword(bool on, unsigned char* password) override { mStore.SetPassword(on, password); }
    void SetStoredPassword(bool on, const unsigned char* stored, CPCryptStringVersion version) override
    {
        mStore.SetStoredPassword(on, stored, version);
    }
    bool GetFirstFacture(FactureHeader* out, unsigned* number) override { return mStore.GetFirstFacture(out, number); }
    bool GetNextFacture(FactureHeader* out, unsigned* number) override { return mStore.GetNextFacture(out, number); }
    bool GetFacture(unsigned int number, Facture* out) override { return mStore.GetFacture(number, out); }

    // The document's replacement of an invoice: into the store, recorded.
    void ModifyFacture(unsigned int number, Facture& facture) override
    {
        mStore.invoices[number] = facture;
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

private:
    MemoryUserStore mStore;

public:
    // The store's fields, under the names the tests give them.
    std::string& groupName = mStore.groupName;
    CPFileSpec& groupFile = mStore.groupFile;
    std::map<unsigned int, Facture>& invoices = mStore.invoices;
    std::string& storedPassword = mStore.storedPassword;
    CPCryptStringVersion& storedPasswordVersion = mStore.storedPasswordVersion;
    int& passwordWrites = mStore.passwordWrites;

    std::vector<unsigned int> invoicesModified;  // in the order of the changes
    std::vector<IntegrityCall> integrityCalls;
    std::set<short> categoriesInUse, affectationsInUse, modesInUse;
    // When set, the portfolio's accounts instead of the open members.
    std::optional<std::vector<ORVCompteInterface*>> titresComptes;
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
};
