/*
 * Joins a group's shared lists to its members' own copies by entry name, since the two sides
 * number their entries independently. The integrity calls for categories, assignments and modes
 * share one path: the ID becomes a name in the group's set, the name is looked up in each member's
 * list, and a pointer to member selects which list that is. Opening and closing only flip a flag
 * on the member and append to a log that tests compare whole, order included. The constructor
 * builds the sets in sequence because later ones need earlier ones, and asking for a set that was
 * not built throws.
 */
#pragma once
// An account group for the list editor tests: the group's sets in memory,
// its colour table, and member accounts that are plain objects opened and
// closed by file. Each member keeps its own copies of the shared lists and
// the IDs its operations use (an entry in use cannot be removed). The
// group's integrity operations work as the group's do: an entry is in use
// when a member uses its copy, a rename merges into an entry of the new
// name and reaches every member, a deletion takes the unused copies of the
// open members. Every opening, closing and detail is logged.

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/application/ORVResourceSets.h"
#include "app/group/lists/ORVUserGroupSets.h"
#include "app/group/lists/ORVUserListsGroup.h"
#include "app/group/lists/ORVUserSetsOwner.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPLifeControler.h"
#include "framework/persistence/CPTreeOrderedResourceSet.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPSameName.h"
#include "framework/ui/CPWindowOwner.h"
#include "tests/framework/core/StringTestSupport.h"

namespace liststest {

inline std::string Text(const unsigned char* p)
{
    return Bytes(p);
}

// Gives a Pascal string in a full 256-byte buffer, the most a length byte can describe. A pointer
// from data() on the temporary lasts until the end of the full expression, so it may be passed
// straight to a call but not kept.
inline std::vector<unsigned char> P(const std::string& text)
{
    std::vector<unsigned char> out(256, 0);
    SetPascal(out.data(), out.size(), text);
    return out;
}

// A member's copy of a list: IDs its operations use cannot be removed.
class OwnListSet : public CPResourceSet {
public:
    OwnListSet(CPResourceStorage& storage, unsigned int type, unsigned int size) : CPResourceSet(storage, type, size) {}
    using CPResourceSet::CanRemoveResource;
    // Overriding one overload would hide any others of the same name in the base, hence the using
    // declaration above.
    bool CanRemoveResource(short id) override { return used.count(id) == 0; }

    // Holds IDs in this set's own numbering, never the group's. Code that removes an entry must
    // take its ID out of here first, or the removal is refused.
    std::set<short> used;
};

class ListsCompte : public ORVUserListsCompte {
public:
    explicit ListsCompte(std::string accountName) : name(std::move(accountName)) {}

    CPResourceSet& GetCategories() const override { return categories; }
    CPResourceSet& GetAffectations() const override { return affectations; }
    CPResourceSet& GetModes() const override { return modes; }
    void RenameCategorie(short id, const unsigned char* newName) override { Rename(categories, id, newName); }
    void RenameAffectation(short id, const unsigned char* newName) override { Rename(affectations, id, newName); }
    void RenameMode(short id, const unsigned char* newName) override { Rename(modes, id, newName); }

    // The entry of that name (0 for none) and the names in set order.
    static short Find(CPResourceSet& set, const std::string& entry) { return CPFindSameName(set, P(entry).data()); }
    // Positions run from 1 to the count inclusive. The result keeps set order, so tests that
    // compare whole vectors check order as well as content.
    static std::vector<std::string> Names(CPResourceSet& set)
    {
        std::vector<std::string> out;
        for (short n = 1; n <= set.GetResourcesCount(); ++n) {
            unsigned char text[256] = {0};
            set.GetResourceName(set.GetNthResource(n, true), text);
            out.push_back(Text(text));
        }
        return out;
    }
    // Adds an entry, with its record, used by an operation when `inUse`.
    template <class Record>
    short Add(OwnListSet& set, const std::string& entry, Record record, bool inUse = false)
    {
        // The ID is taken from the member's own set, so it need not match the ID the group uses
        // for an entry of the same name. Callers that care about uses must keep the returned
        // value.
        const short id = set.GetUniqueID();
        // The size comes from the argument's type, so Record has to be the record type the set was
        // created with, such as Categorie for categories.
        set.AddResource(id, P(entry).data(), &record, sizeof record, nullptr);
        if (inUse)
            set.used.insert(id);
        return id;
    }

    std::string name;
    // The path in here is the member's identity: the group finds an account again by comparing
    // paths, not names.
    CPFileSpec file;
    bool open = false;
    // Makes the member count when the group is asked about accounts of kind 12.
    bool pro = false;
    bool opens = true;  // false: the file cannot be opened
    CPMemoryResourceStorage storage;
    // The sets are mutable because the const getters hand out non-const references to them. They
    // come after the storage they are built on, so it is constructed before them and destroyed
    // after them.
    mutable OwnListSet categories{storage, 'CATE', sizeof(Categorie)};
    mutable OwnListSet affectations{storage, 'AFFE', sizeof(Affectation)};
    mutable OwnListSet modes{storage, 'MODE', sizeof(Mode)};

private:
    // As accounts rename: into the entry already of that name, uses moved.
    static void Rename(OwnListSet& set, short id, const unsigned char* newName)
    {
        // The length byte plus at most 255 characters fills this buffer exactly. Working from a
        // copy keeps the name fixed even if the caller's pointer leads into data that the set then
        // changes.
        unsigned char given[256];
        std::memcpy(given, newName, newName[0] + 1u);
        const short existing = CPFindSameName(set, given);
        // When the match is the entry itself, the new name is only another spelling of the old
        // one. It must be renamed in place, as the merge below would remove the only entry.
        if (existing == 0 || existing == id) {
            set.SetResourceName(id, given);
            return;
        }
        // The use moves before the removal because CanRemoveResource refuses an ID that is still
        // in the used set. An entry without uses leaves the surviving entry's state alone, so
        // merging never marks something as used by mistake.
        if (set.used.erase(id))
            set.used.insert(existing);
        set.RemoveResource(id);
    }
};

// Plays three roles in one object: it owns the sets, is the group the editors talk to, and
// controls the life of its dependants. GetSetsOwner and GetLifeControler therefore both return the
// object itself.
class ListsGroup : public ORVUserSetsOwner, public ORVUserListsGroup, public CPLifeControler {
public:
    ListsGroup()
    {
        mColors = std::make_unique<ORVUserColorsSet>(*this, colorTable);
        // The sets the list editors use, in the group file's order; the
        // filter sets need a whole group document and are left out.
        mSets.mIndexes = std::make_unique<ORVUserResIndexesSet>(*this, mStorage);
        mSets.mPreferences = std::make_unique<ORVUserPreferencesSet>(*this, mStorage);
        mSets.mDevises = std::make_unique<ORVUserDevisesSet>(*this, mStorage);
        mSets.mModes = std::make_unique<ORVUserModesSet>(*this, mStorage);
        mSets.mCategories = std::make_unique<ORVUserCategoriesSet>(*this, mStorage);
        mSets.mAffectations = std::make_unique<ORVUserAffectationsSet>(*this, mStorage);
        // Takes the category set by reference, so mCategories must already be built; dereferencing
        // it earlier would be undefined.
        mSets.mPostes = std::make_unique<ORVUserPostesSet>(*this, mStorage, *mSets.mCategories);
        // GetResourcesIndexes throws while mIndexes is null, so the families can only be built
        // after the indexes, and GetCategories below sets the same condition for the categories.
        mFamilies = std::make_unique<CPHierarchicResourceSet>(mBusiness, 'FCAT', GetResourcesIndexes(),
                                                              kUserCatFamiliesOrderID, sizeof(UserCatFamily));
        mFamilies->SetSubResources(&GetCategories());
    }
    ~ListsGroup() override
    {
        // Dependants go first, while the sets they may refer to still exist. The families go
        // before the sets because they were given the index set and the category set.
        DeleteAllDependants();
        mFamilies.reset();
        mSets.Delete();
    }

    // Members ------------------------------------------------------------------

    ListsCompte& AddMember(const std::string& memberName, bool isOpen = false)
    {
        // Members are held through unique_ptr, so the reference returned here stays valid when
        // adding more members makes the vector reallocate.
        auto member = std::make_unique<ListsCompte>(memberName);
        // The path is only a lookup key and nothing is read from it. It is derived from the name,
        // so two members of the same name would share a path and Member would find only the first.
        member->file = CPFileSpec(std::filesystem::path("/nonexistent/members") / (memberName + ".cpt"));
        member->open = isOpen;
        members.push_back(std::move(member));
        return *members.back();
    }
    ListsCompte* Member(const CPFileSpec& file)
    {
        for (auto& member : members)
            if (member->file.GetPath() == file.GetPath())
                return member.get();
        return nullptr;
    }

    short GetComptes(CPFileSpecArray& files, bool) override
    {
        // The array is emptied first, then filled in the order the members were added. That order
        // gives meaning to the indexes a test chooses: with Courant, Epargne and Pro added in
        // turn, 1 and 2 pick the first two.
        files.clear();
        for (auto& member : members)
            files.push_back(member->file);
        return static_cast<short>(files.size());
    }
    bool AllComptesOpen(unsigned char kind) override
    {
        // Members that do not count for this kind are ignored, so the answer is true for an empty
        // group, and for kind 12 when no member is a business account.
        for (auto& member : members)
            if (Counts(*member, kind) && !member->open)
                return false;
        return true;
    }
    void OpenAllComptes(unsigned char kind, bool) override
    {
        // A member that cannot be opened is passed over without an error, so AllComptesOpen may
        // still answer false afterwards. One already open is not logged, which keeps the log to
        // real changes of state.
        for (auto& member : members)
            if (Counts(*member, kind) && !member->open && member->opens) {
                member->open = true;
                log.push_back("open " + member->name);
            }
    }
    ORVUserListsCompte* GetCompte(CPFileSpec& file) override
    {
        // Null covers both an unknown file and a known but closed member, so a caller can tell
        // from this answer that it has to open the account itself.
        ListsCompte* member = Member(file);
        return member && member->open ? member : nullptr;
    }
    ORVUserListsCompte* OpenCompte(CPFileSpec& file) override
    {
        ListsCompte* member = Member(file);
        if (!member || !member->opens)
            return nullptr;
        // Logged even if the member was open already, so a caller that opens without asking
        // GetCompte first leaves a trace that a test comparing the log will notice.
        member->open = true;
        log.push_back("open " + member->name);
        return member;
    }
    void CloseCompte(ORVUserListsCompte* compte) override
    {
        // The downcast holds because the accounts this group hands out are all ListsCompte
        // objects. A null pointer is not accepted here.
        auto* member = static_cast<ListsCompte*>(compte);
        member->open = false;
        log.push_back("close " + member->name);
    }
    void OpenCategorieDetail(short id) override { log.push_back("detail categorie " + std::to_string(id)); }
    void OpenAffectationDetail(short id) override { log.push_back("detail affectation " + std::to_string(id)); }

    ORVUserSetsOwner& GetSetsOwner() override { return *this; }
    CPPlateformWindowOwnerSupervisor& GetWindowOwnerSupervisor() override { return mSupervisor; }
    CPLifeControler& GetLifeControler() override { return *this; }
    ORVPageSetupSet& GetPageSetup() const override { return mPageSetup; }
    ORVWindowPosSet& GetWindowPos() const override { return mWindowPos; }
    bool GetLinesListing() const override { return linesListing; }

    // Sets ---------------------------------------------------------------------

    ORVUserResIndexesSet& GetResourcesIndexes() const override { return Built(mSets.mIndexes); }
    ORVUserPreferencesSet& GetPreferences() const override { return Built(mSets.mPreferences); }
    ORVUserColorsSet& GetColors() const override { return *mColors; }
    // The constructor does not fill mComptes, and Built throws for as long as it is null. The same
    // goes for the other getters whose sets the constructor does not make.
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
    ORVUserTitresSet& GetTitres() const override { throw std::logic_error("no securities in these tests"); }
    ORVUserDicoSet& GetDico() const override { return Built(mSets.mDico); }
    ORVUserOpSelectionsSet& GetOpSelections() const override { return Built(mSets.mOpSelections); }
    ORVUserColumnsSet& GetUserColumns() const override { return Built(mSets.mUserColumns); }
    ORVUserListColumnsSet& GetListColumns() const override { return Built(mSets.mListColumns); }
    CPResourceSet& GetCatFamilies() const override { return Built(mFamilies); }
    bool GetColor(short id, RGBColor* color, unsigned char* colorName) override
    {
        // For an unknown ID both outputs stay untouched. For a known one the colour is written,
        // and the name only if the caller passed a buffer for it.
        if (!mColors->ResourceExists(id))
            return false;
        mColors->GetResource(id, color);
        if (colorName)
            mColors->GetResourceName(id, colorName);
        return true;
    }
    bool GetThousands() const override { return false; }
    short GetDecimals() const override { return 2; }
    Point GetEnumerationPos() const override { return Point{0, 0}; }
    void GetTitresComptes(std::vector<ORVCompteInterface*>& comptes) override { comptes.clear(); }
    short GetArticlesPUDecimals() const override { return 4; }
    ORVExternIDResourceSet& GetExternIDs() const override { return mExternIDs; }
    CPResourceSet& GetTiers() const override { return mTiers; }
    CPResourceSet& GetAffaires() const override { return mAffaires; }
    void RenameTiers(short id, const unsigned char* name) override { RenamePlain(mTiers, id, name); }
    void RenameAffaire(short id, const unsigned char* name) override { RenamePlain(mAffaires, id, name); }
    // Renames in place without looking for an entry of the same name. Members keep no copies of
    // these two lists, so there is nothing to merge or carry over, unlike in Rename below.
    static void RenamePlain(CPResourceSet& set, short id, const unsigned char* name)
    {
        unsigned char given[256];
        std::memcpy(given, name, name[0] + 1u);
        set.SetResourceName(id, given);
    }

    // The business lists are used nowhere here; their clearing is logged.
    bool TauxTVAIsUsed(short, unsigned char*) override { return false; }
    void TauxTVAToBeDeleted(short id) override { log.push_back("clear tva " + std::to_string(id)); }
    bool TiersIsUsed(short, unsigned char*) override { return false; }
    void TiersToBeDeleted(short id) override { log.push_back("clear tiers " + std::to_string(id)); }
    bool AffaireIsUsed(short, unsigned char*) override { return false; }
    void AffaireToBeDeleted(short id) override { log.push_back("clear affaire " + std::to_string(id)); }
    bool ArticleIsUsed(short, unsigned char*) override { return false; }
    void ArticleToBeDeleted(short id) override { log.push_back("clear article " + std::to_string(id)); }
    void ExternLinkToBeDeleted(short id) override { log.push_back("clear lien " + std::to_string(id)); }

    // Integrity ----------------------------------------------------------------

    bool CategorieIsUsed(short id, unsigned char* where) override
    {
        return IsUsed(GetCategories(), &ListsCompte::categories, id, where);
    }
    void CategorieToBeDeleted(short id) override { ToBeDeleted(GetCategories(), &ListsCompte::categories, id); }
    bool AffectationIsUsed(short id, unsigned char* where) override
    {
        return IsUsed(GetAffectations(), &ListsCompte::affectations, id, where);
    }
    void AffectationToBeDeleted(short id) override { ToBeDeleted(GetAffectations(), &ListsCompte::affectations, id); }
    bool ModeIsUsed(short id, unsigned char* where) override
    {
        return IsUsed(GetModes(), &ListsCompte::modes, id, where);
    }
    void ModeToBeDeleted(short id) override { ToBeDeleted(GetModes(), &ListsCompte::modes, id); }
    void RenameCategorie(short id, const unsigned char* newName) override
    {
        Rename(GetCategories(), &ListsCompte::categories, id, newName);
    }
    void RenameAffectation(short id, const unsigned char* newName) override
    {
        Rename(GetAffectations(), &ListsCompte::affectations, id, newName);
    }
    void RenameMode(short id, const unsigned char* newName) override
    {
        Rename(GetModes(), &ListsCompte::modes, id, newName);
    }
    unsigned char* GetName(unsigned char* out) const override
    {
        // Written as a Pascal string: the length, then six characters with no terminator, so the
        // caller must read it by its length byte.
        out[0] = 6;
        std::memcpy(out + 1, "Groupe", 6);
        return out;
    }
    void SetDefaultPrefsPane(short) override {}
    void EditParametres(void*) override {}

    UserColors colorTable;
    std::vector<std::unique_ptr<ListsCompte>> members;
    std::vector<std::string> log;
    bool linesListing = true;

private:
    using OwnList = OwnListSet ListsCompte::*;

    // Kind 12 narrows the question to business accounts; for any other kind every member counts.
    static bool Counts(const ListsCompte& member, unsigned char kind) { return kind != 12 || member.pro; }

    bool IsUsed(CPResourceSet& set, OwnList list, short id, unsigned char* where)
    {
        // Members know the entry only by its name, so the group's ID has to be translated before
        // any of them can be searched.
        unsigned char entry[256] = {0};
        set.GetResourceName(id, entry);
        for (auto& member : members) {
            OwnListSet& own = (*member).*list;
            const short ownID = CPFindSameName(own, entry);
            // A closed member's uses count too, since the open flag is not looked at here.
            // CPFindSameName gives 0 when the member has no such entry, which then cannot be in
            // use.
            if (ownID != 0 && own.used.count(ownID)) {
                where[0] = static_cast<unsigned char>(member->name.size());
                // Fills in the first user found as a Pascal string, for instance length 7 and then
                // Courant. The buffer is left alone when nobody uses the entry.
                std::memcpy(where + 1, member->name.data(), member->name.size());
                return true;
            }
        }
        return false;
    }
    void ToBeDeleted(CPResourceSet& set, OwnList list, short id)
    {
        // The name is read from the group's set, so this must run before the group's own entry
        // goes. Removing that entry is left to the caller.
        unsigned char entry[256] = {0};
        set.GetResourceName(id, entry);
        for (auto& member : members) {
            OwnListSet& own = (*member).*list;
            const short ownID = CPFindSameName(own, entry);
            // Two kinds of copy survive: those in closed members, which are not touched, and those
            // an operation uses, which OwnListSet would refuse to remove.
            if (member->open && ownID != 0 && !own.used.count(ownID))
                own.RemoveResource(ownID);
        }
    }
    void Rename(CPResourceSet& set, OwnList list, short id, const unsigned char* newName)
    {
        // The old name has to be saved before anything changes, since it is the only way to find
        // the members' copies.
        unsigned char oldName[256] = {0};
        set.GetResourceName(id, oldName);
        unsigned char given[256];
        std::memcpy(given, newName, newName[0] + 1u);
        const short existing = CPFindSameName(set, given);
        for (auto& member : members) {
            OwnListSet& own = (*member).*list;
            // A member without the old entry is skipped, so a rename never adds anything to an
            // account. The open flag is not consulted, so closed members are renamed as well.
            if (const short ownID = CPFindSameName(own, oldName); ownID != 0) {
                const short target = CPFindSameName(own, given);
                // Each member decides for itself between merging and renaming. One holding both
                // Loyer and Logement loses Loyer and moves its use to Logement, while one holding
                // only Loyer finds no target and has that entry renamed, keeping its ID and any
                // use of it.
                if (target != 0 && target != ownID) {
                    if (own.used.erase(ownID))
                        own.used.insert(target);
                    own.RemoveResource(ownID);
                } else {
                    own.SetResourceName(ownID, given);
                }
            }
        }
        // The group's own set comes last, when the members' uses have already moved to the
        // surviving name. As in the members, a match on the entry itself counts as a respelling
        // and not as a merge.
        if (existing != 0 && existing != id)
            set.RemoveResource(id);
        else
            set.SetResourceName(id, given);
    }

    template <class Set>
    static Set& Built(const std::unique_ptr<Set>& set)
    {
        // Turns a test that strays onto an unbuilt set into a clear exception instead of a null
        // dereference.
        if (!set)
            throw std::logic_error("the group's set is not built");
        return *set;
    }

    // This storage holds the sets in mSets, while mBusiness below serves the families, window
    // positions and business lists. Both are declared before whatever uses them, so they are
    // destroyed after it.
    CPMemoryResourceStorage mStorage;
    CPMemoryResourceStorage mBusiness;
    CPPlateformWindowOwnerSupervisor mSupervisor;
    std::unique_ptr<ORVUserColorsSet> mColors;
    ORVUserGroupSets mSets;
    std::unique_ptr<CPHierarchicResourceSet> mFamilies;
    mutable ORVWindowPosSet mWindowPos{mBusiness};
    mutable ORVPageSetupSet mPageSetup{mBusiness};
    mutable ORVExternIDResourceSet mExternIDs{mBusiness, 'EXID'};
    mutable CPResourceSet_T<UserTiers> mTiers{mBusiness, 'CLFO'};
    mutable CPResourceSet_T<UserAffaire> mAffaires{mBusiness, 'AFFA'};
};

}  // namespace liststest
