/*
 * Serves as both the sets owner and the display for a memory store that it also contains. List
 * getters and invoice reads go straight to that store, while settings, use queries and deletion
 * notices get fixed or empty answers. The store is built from the storage, the colours and this
 * object itself, so the order of the members matters. A rename goes through one private helper
 * that writes the new name into the matching set, and the getters then show it.
 */
#pragma once
// A memory store with no group document around it, so that a role can be
// built alone over it: the store's sets (the selection sets left out, as
// they need a group document) are built for a sets owner that answers from
// the store, finds no record in use and renames in place; the
// same object is the group's display (two decimals unless a test sets
// others, no digit grouping, no address). The application's string lists must be installed before one is
// made.

#include <stdexcept>
#include <vector>

#include "app/group/lists/ORVUserSetsOwner.h"
#include "app/records/ORVUserInterface.h"
#include "tests/app/group/document/MemoryUserStore.h"

class StandaloneGroupStore final : public ORVUserSetsOwner, public ORVUserInterface {
public:
    // The store receives *this while it is itself being built. The reference can be kept at that
    // point, but the getters below answer from `store` and are of use only once its constructor
    // has finished.
    StandaloneGroupStore() : store(storage, *this, colors, MemoryUserStore::Selections::LeftOut) {}

    ORVUserResIndexesSet& GetResourcesIndexes() const override { return store.GetResourcesIndexes(); }
    ORVUserPreferencesSet& GetPreferences() const override { return store.GetPreferences(); }
    ORVUserColorsSet& GetColors() const override { return store.GetColors(); }
    ORVUserComptesSet& GetComptes() const override { return store.GetComptes(); }
    ORVUserComptesEventsSet& GetComptesEvents() const override { return store.GetComptesEvents(); }
    ORVUserDevisesSet& GetDevises() const override { return store.GetDevises(); }
    ORVUserCategoriesSet& GetCategories() const override { return store.GetCategories(); }
    ORVUserAffectationsSet& GetAffectations() const override { return store.GetAffectations(); }
    ORVUserModesSet& GetModes() const override { return store.GetModes(); }
    ORVUserPostesSet& GetPostes() const override { return store.GetPostes(); }
    ORVUserPostesExtraSet& GetPostesExtra() const override { return store.GetPostesExtra(); }
    ORVUserFiltersSet& GetFilters() const override { return store.GetFilters(); }
    ORVUserFiltersSetsSet& GetFiltersSets() const override { return store.GetFiltersSets(); }
    // The return type is a reference, so there is no null to give back. Throwing stops a test that
    // strays into securities at the exact call.
    ORVUserTitresSet& GetTitres() const override { throw std::logic_error("no securities without a group"); }
    ORVUserDicoSet& GetDico() const override { return store.GetDico(); }
    ORVUserOpSelectionsSet& GetOpSelections() const override { return store.GetOpSelections(); }
    ORVUserColumnsSet& GetUserColumns() const override { return store.GetUserColumns(); }
    ORVUserListColumnsSet& GetListColumns() const override { return store.GetListColumns(); }
    CPResourceSet& GetCatFamilies() const override { return store.GetCatFamilies(); }
    CPResourceSet& GetTiers() const override { return store.GetTiers(); }
    CPResourceSet& GetAffaires() const override { return store.GetAffaires(); }
    ORVExternIDResourceSet& GetExternIDs() const override { return store.GetExternIDs(); }
    CPResourceSet& GetArticles() const override { return store.GetArticles(); }
    CPResourceSet& GetTVAs() const override { return store.GetTVAs(); }
    CPResourceSet& GetExternLinks() const override { return store.GetExternLinks(); }
    unsigned char* GetName(unsigned char* name) const override { return store.GetName(name); }
    // The position is the store's cursor and is passed through untouched, so a walk begun here
    // goes on with GetNextFacture and the same variable.
    bool GetFirstFacture(FactureHeader* out, unsigned* position) override
    {
        return store.GetFirstFacture(out, position);
    }
    bool GetNextFacture(FactureHeader* out, unsigned* position) override { return store.GetNextFacture(out, position); }
    // Writes nothing: the caller's structure keeps whatever it held before the call.
    void GetUserAddress(ORVUserAddress*) const override {}

    // An unknown ID returns false and leaves both outputs as they were. The name is optional and
    // may be null, while the colour is handed to the set as it is.
    bool GetColor(short id, RGBColor* color, unsigned char* name) override
    {
        ORVUserColorsSet& set = store.GetColors();
        if (!set.ResourceExists(id))
            return false;
        set.GetResource(id, color);
        if (name)
            set.GetResourceName(id, name);
        return true;
    }
    bool GetThousands() const override { return false; }
    // Read at each call, so a test that changes `decimals` sees the new value at the next query.
    short GetDecimals() const override { return decimals; }
    Point GetEnumerationPos() const override { return Point{0, 0}; }
    // Fixed, and so independent of `decimals`: a test that sets that to 0 still gets 4 here.
    short GetArticlesPUDecimals() const override { return 4; }
    // The list is emptied, not just left alone, so accounts from an earlier call do not linger in
    // it.
    void GetTitresComptes(std::vector<ORVCompteInterface*>& comptes) override { comptes.clear(); }

    // The name buffer of these queries is never written, so only the returned false may be relied
    // on.
    bool CategorieIsUsed(short, unsigned char*) override { return false; }
    bool AffectationIsUsed(short, unsigned char*) override { return false; }
    bool ModeIsUsed(short, unsigned char*) override { return false; }
    bool TauxTVAIsUsed(short, unsigned char*) override { return false; }
    bool TiersIsUsed(short, unsigned char*) override { return false; }
    bool AffaireIsUsed(short, unsigned char*) override { return false; }
    bool ArticleIsUsed(short, unsigned char*) override { return false; }
    // The deletion notices have nothing to do, as no record here is ever reported as referring to
    // an entry.
    void CategorieToBeDeleted(short) override {}
    void AffectationToBeDeleted(short) override {}
    void ModeToBeDeleted(short) override {}
    void TauxTVAToBeDeleted(short) override {}
    void TiersToBeDeleted(short) override {}
    void AffaireToBeDeleted(short) override {}
    void ArticleToBeDeleted(short) override {}
    void ExternLinkToBeDeleted(short) override {}
    // Only the set in the store changes. There are no member accounts here to carry the new name
    // to.
    void RenameCategorie(short id, const unsigned char* name) override { Rename(store.GetCategories(), id, name); }
    void RenameAffectation(short id, const unsigned char* name) override { Rename(store.GetAffectations(), id, name); }
    void RenameMode(short id, const unsigned char* name) override { Rename(store.GetModes(), id, name); }
    void RenameTiers(short id, const unsigned char* name) override { Rename(store.GetTiers(), id, name); }
    void RenameAffaire(short id, const unsigned char* name) override { Rename(store.GetAffaires(), id, name); }
    void SetDefaultPrefsPane(short) override {}
    void EditParametres(void*) override {}

    // Members are built in the order of declaration and destroyed in reverse, so `storage` and
    // `colors` must stay above `store`, which is constructed from them.
    CPMemoryResourceStorage storage;
    UserColors colors{};
    // Mutable because the interface's getters are const and yet return sets that callers may
    // change.
    mutable MemoryUserStore store;
    short decimals = 2;  // the display's, which a test may change

private:
    static void Rename(CPResourceSet& set, short id, const unsigned char* name)
    {
        unsigned char given[256];
        // Byte 0 of a Pascal string is its length, so length + 1 bytes are copied: 6 for "Loyer".
        // The longest name, 255 characters, takes 256 bytes and just fills the buffer.
        std::memcpy(given, name, name[0] + 1u);
        set.SetResourceName(id, given);
    }
};
