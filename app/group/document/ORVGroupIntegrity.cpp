// Referential integrity of the shared lists: the group's side. Each list
// the members copy is described once (its group set, the account set, the
// account's test and rename), and the tests, renames, removals and copies
// run over that description.

#include "app/group/document/ORVGroupIntegrity.h"

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/application/ORVResourceSets.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserFiltersSets.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPSameName.h"

namespace {

// One list that the group shares with its members.
struct SharedList {
    // The same code goes to `change` and to `HoldOut`, so it must be one that both the group
    // document and the account checks know for this list.
    unsigned int type;
    // The two set accessors are functions, not references, because the descriptions are file-wide
    // constants that exist before there is any group or account to take a set from. The lambdas
    // capture nothing, which lets them convert to plain function pointers.
    CPResourceSet& (*groupSet)(ORVUserStore&);
    CPResourceSet& (*accountSet)(ORVGroupCompteInterface&);
    // Both members take the account's own ID for the entry, not the group's. Callers first look
    // the entry up by name in the set that `accountSet` answers.
    bool (ORVGroupCompteInterface::*isUsed)(short, unsigned char*);
    void (ORVGroupCompteInterface::*rename)(short, const unsigned char*);
    short selectionSubject;  // 0: the saved selections do not name it
};

// The initialisers follow the field order of SharedList. The test and the rename have to belong to
// the same list as the two sets, since nothing checks that they match.
const SharedList kCategories{'CATE',
                             [](ORVUserStore& g) -> CPResourceSet& { return g.GetCategories(); },
                             [](ORVGroupCompteInterface& c) -> CPResourceSet& { return c.GetCategories(); },
                             &ORVGroupCompteInterface::CategorieIsUsed,
                             &ORVGroupCompteInterface::RenameCategorie,
                             kORVSelCategorie};
// With subject 0, Rename leaves the saved filters and selections alone for this list.
const SharedList kAffectations{'AFFE',
                               [](ORVUserStore& g) -> CPResourceSet& { return g.GetAffectations(); },
                               [](ORVGroupCompteInterface& c) -> CPResourceSet& { return c.GetAffectations(); },
                               &ORVGroupCompteInterface::AffectationIsUsed,
                               &ORVGroupCompteInterface::RenameAffectation,
                               0};
const SharedList kModes{'MODE',
                        [](ORVUserStore& g) -> CPResourceSet& { return g.GetModes(); },
                        [](ORVGroupCompteInterface& c) -> CPResourceSet& { return c.GetModes(); },
                        &ORVGroupCompteInterface::ModeIsUsed,
                        &ORVGroupCompteInterface::RenameMode,
                        kORVSelMode};
const SharedList kTVAs{'TVA ',
                       [](ORVUserStore& g) -> CPResourceSet& { return g.GetTVAs(); },
                       [](ORVGroupCompteInterface& c) -> CPResourceSet& { return c.GetTVAs(); },
                       &ORVGroupCompteInterface::TauxTVAIsUsed,
                       &ORVGroupCompteInterface::RenameTauxTVA,
                       0};
const SharedList kTiers{'CLFO',
                        [](ORVUserStore& g) -> CPResourceSet& { return g.GetTiers(); },
                        [](ORVGroupCompteInterface& c) -> CPResourceSet& { return c.GetTiers(); },
                        &ORVGroupCompteInterface::TiersIsUsed,
                        &ORVGroupCompteInterface::RenameTiers,
                        kORVSelTiers};
const SharedList kAffaires{'AFFA',
                           [](ORVUserStore& g) -> CPResourceSet& { return g.GetAffaires(); },
                           [](ORVGroupCompteInterface& c) -> CPResourceSet& { return c.GetAffaires(); },
                           &ORVGroupCompteInterface::AffaireIsUsed,
                           &ORVGroupCompteInterface::RenameAffaire,
                           0};

// The entry's name, when the set holds the entry and it has one.
bool EntryName(CPResourceSet& set, short id, unsigned char* name)
{
    // The buffer is emptied first, so it holds a valid empty name when the answer is false.
    name[0] = 0;
    if (id == 0 || !set.ResourceExists(id))
        return false;
    set.GetResourceName(id, name);
    // Byte 0 is the length. An entry with an empty name counts as missing, because the members'
    // copies can be matched by name alone.
    return name[0] != 0;
}

// Every member in position order; one not open is opened, one that cannot
// be had is skipped. Stops when `visit` answers true, and answers that.
template <class Visit>
bool FullScan(ORVGroupMembers& members, Visit visit)
{
    // Positions run from 1 to Count() inclusive, and the count is read again on each turn because
    // the visit or the opening runs in between.
    for (short position = 1; position <= members.Count(); ++position) {
        ORVGroupCompteInterface* compte = nullptr;
        // OpenCompte is reached only for a member that is not already open. It may leave `compte`
        // null, and the test below then passes on to the next position.
        if (!members.GetNthCompte(position, &compte, false))
            compte = members.OpenCompte(position, false, false);
        if (compte && visit(*compte))
            return true;
    }
    return false;
}

// The open members in position order; the others keep their copies.
template <class Visit>
void OpenScan(ORVGroupMembers& members, Visit visit)
{
    for (short position = 1; position <= members.Count(); ++position) {
        ORVGroupCompteInterface* compte = nullptr;
        if (members.GetNthCompte(position, &compte, false))
            visit(*compte);
    }
}

// The group's ID means nothing inside an account, so each member is searched by name and then
// asked about its own ID. For example, group entry 4 may be entry 12 in one account and 7 in
// another. The scan ends at the first member that uses the entry, so later members are not opened.
bool MembersUse(ORVGroupMembers& members, const SharedList& list, const unsigned char* name, unsigned char* where)
{
    return FullScan(members, [&](ORVGroupCompteInterface& compte) {
        const short own = CPFindSameName(list.accountSet(compte), name);
        // The test on `own` comes first, so an account without an entry of that name is not asked
        // and does not write into `where`.
        return own != 0 && (compte.*list.isUsed)(own, where);
    });
}

// The stored invoice headers in the store's order; stops at the first for
// which `test` answers true, and answers that.
template <class Test>
bool AnyHeader(ORVUserStore& group, Test test)
{
    FactureHeader header;
    unsigned number = 0;
    // `number` is both the result of one call and the starting point of the next, so a test must
    // not change it.
    for (bool more = group.GetFirstFacture(&header, &number); more; more = group.GetNextFacture(&header, &number))
        if (test(header))
            return true;
    return false;
}

// The numbers of the invoices whose header meets `test`, gathered before
// any is written back.
template <class Test>
std::vector<unsigned> InvoicesWhere(ORVUserStore& group, Test test)
{
    std::vector<unsigned> numbers;
    FactureHeader header;
    unsigned number = 0;
    for (bool more = group.GetFirstFacture(&header, &number); more; more = group.GetNextFacture(&header, &number))
        if (test(header))
            numbers.push_back(number);
    return numbers;
}

// Invoices whose header field is `oldID` get `newID`, each replaced through
// `modify`.
using InvoiceWriter = std::function<void(unsigned int number, Facture& facture)>;
// The member pointer selects which header field is moved, so one function serves assignments,
// modes, clients and deals. A `newID` of 0 clears the field.
void ChangeInHeaders(ORVUserStore& group, const InvoiceWriter& modify, CPResID FactureHeader::*field, short oldID,
                     short newID)
{
    // Without this, every matching invoice would be replaced by an identical one.
    if (oldID == newID)
        return;
    // The list of numbers is complete before the loop body first runs, so `modify` can replace
    // invoices without disturbing the walk through the store. With oldID 7 and newID 3, the
    // invoices holding 7 are listed first, then rewritten one by one with 3.
    for (unsigned number : InvoicesWhere(group, [&](const FactureHeader& h) { return h.*field == oldID; })) {
        Facture facture;
        // Only numbers were kept, so each invoice is read afresh here, and one that can no longer
        // be read is passed over. The whole invoice is needed, lines included, because `modify`
        // replaces all of it.
        if (!group.GetFacture(number, &facture))
            continue;
        facture.header.*field = newID;
        modify(number, facture);
    }
}

// Whether a line of a stored invoice has `id` in `field`.
bool AnyLine(ORVUserStore& group, CPResID LigneFacture::*field, short id)
{
    // Headers say nothing about the lines, so the test accepts each header and every invoice is
    // then read in full. This costs more than a header test such as AnyHeader.
    for (unsigned number : InvoicesWhere(group, [](const FactureHeader&) { return true; })) {
        Facture facture;
        if (!group.GetFacture(number, &facture))
            continue;
        for (unsigned n = 1, count = facture.lignes.GetNumItems(); n <= count; ++n) {
            LigneFacture ligne;
            facture.lignes.GetArrayItem(n, &ligne);
            if (ligne.*field == id)
                return true;
        }
    }
    return false;
}

// Lines whose field is `oldID` get `newID`; an invoice is written back once,
// only when one of its lines changed.
void ChangeInLines(ORVUserStore& group, const InvoiceWriter& modify, CPResID LigneFacture::*field, short oldID,
                   short newID)
{
    if (oldID == newID)
        return;
    for (unsigned number : InvoicesWhere(group, [](const FactureHeader&) { return true; })) {
        Facture facture;
        if (!group.GetFacture(number, &facture))
            continue;
        // An invoice with three matching lines is still handed to `modify` once, after the last
        // line. One with no matching line is not written at all.
        bool changed = false;
        for (unsigned n = 1, count = facture.lignes.GetNumItems(); n <= count; ++n) {
            LigneFacture ligne;
            facture.lignes.GetArrayItem(n, &ligne);
            if (ligne.*field != oldID)
                continue;
            ligne.*field = newID;
            // `ligne` is a copy, so the new ID must be stored back into the array or it would be
            // lost.
            facture.lignes.SetArrayItem(n, ligne);
            changed = true;
        }
        if (changed)
            modify(number, facture);
    }
}

// Answers a copy of the record. Changing it has no effect on the set until it is passed to
// SetResource.
Article ReadArticle(CPResourceSet& articles, short id)
{
    Article article;
    articles.GetResource(id, &article, sizeof article);
    return article;
}

// Walks by position from 1 and turns each position into an ID before reading, since IDs need not
// be consecutive.
bool AnyArticle(ORVUserStore& group, CPResID Article::*field, short id)
{
    CPResourceSet& articles = group.GetArticles();
    for (short n = 1, count = articles.GetResourcesCount(); n <= count; ++n)
        if (ReadArticle(articles, articles.GetNthResource(n, true)).*field == id)
            return true;
    return false;
}

void ChangeInArticles(ORVUserStore& group, CPResID Article::*field, short oldID, short newID)
{
    if (oldID == newID)
        return;
    CPResourceSet& articles = group.GetArticles();
    // The IDs are gathered first, so the walk by position is over before the first SetResource.
    // The second loop reads each article again and changes the one field, leaving the rest as
    // stored.
    std::vector<short> changed;
    for (short n = 1, count = articles.GetResourcesCount(); n <= count; ++n) {
        const short id = articles.GetNthResource(n, true);
        if (ReadArticle(articles, id).*field == oldID)
            changed.push_back(id);
    }
    for (short id : changed) {
        Article article = ReadArticle(articles, id);
        article.*field = newID;
        articles.SetResource(id, &article, sizeof article);
    }
}

// Answers from the nearest evidence outwards: the entry must exist and have a name, then the
// group's own records are tested, then the members. A null `usedByGroup` skips the middle step,
// which is how the ...ByComptes tests ask about the members alone.
bool IsUsed(ORVUserStore& group, ORVGroupMembers& members, const SharedList& list, short id, unsigned char* where,
            bool groupName, bool (*usedByGroup)(ORVUserStore&, short))
{
    unsigned char name[256];
    if (!EntryName(list.groupSet(group), id, name))
        return false;
    // This is written before the result is known, so `where` can hold the group's name even when
    // the answer is false. With `groupName` false, a true answer that comes from the group's own
    // records leaves `where` untouched.
    if (groupName)
        group.GetName(where);
    // The group is tested first because the member scan may open accounts and ask the user where a
    // missing file is.
    if (usedByGroup && usedByGroup(group, id))
        return true;
    return MembersUse(members, list, name, where);
}

// What a rename, a removal or a copy works on.
struct IntegrityScope {
    // Holds references only. It is built as a temporary in each call and must not be kept beyond
    // it.
    ORVUserStore& group;
    ORVGroupMembers& members;
    ORVGroupIntegrity& integrity;
    const std::function<void(unsigned int type, short oldID, short newID)>& change;
};

// The order of steps matters: hold the old name, change the group, update the saved selections,
// update the members, then remove a merged entry. Suppose entry 4 takes the name of entry 9.
// Records move from 4 to 9, each member renames its own copy, and entry 4 then leaves the set.
void Rename(const IntegrityScope& scope, const SharedList& list, short id, const unsigned char* newName)
{
    CPResourceSet& set = list.groupSet(scope.group);
    unsigned char oldName[256];
    // The old name is read before anything changes, because the selections and the members are
    // later searched by it.
    if (newName == nullptr || newName[0] == 0 || !EntryName(set, id, oldName))
        return;
    // A member opened below must not put the old name back into the group.
    scope.integrity.HoldOut(list.type, oldName);
    // The destructor releases the hold on each way out, including the early return for an
    // identical name. It takes off the last hold, so any hold made during the rename must be
    // released before this one.
    struct Release {
        ORVGroupIntegrity& integrity;
        ~Release() { integrity.ReleaseLastHold(); }
    } release{scope.integrity};
    unsigned char name[256];
    CPStrCopy(newName, name);
    // Three outcomes follow. 0 means the name is free and the entry is simply renamed. `id` itself
    // means another spelling of the same name, as from "cafe" to "Café". Any other ID is an entry
    // to merge into.
    const short existing = CPFindSameName(set, name);
    const bool merge = existing != 0 && existing != id;
    // The name search ignores case and diacritics, while this comparison is byte by byte. A change
    // of spelling therefore goes on to be applied, and an identical name stops here.
    if (existing == id && CPSameBytes(oldName, name))
        return;
    // In a merge the entry keeps its old name and stays in the set for now. SetResourceName is not
    // called, as that would leave two entries with the same name.
    if (merge)
        scope.change(list.type, id, existing);
    else
        set.SetResourceName(id, name);

    if (list.selectionSubject != 0) {
        RenameInSelections(scope.group.GetFilters(), list.selectionSubject, oldName, name);
        RenameInSelections(scope.group.GetOpSelections(), list.selectionSubject, oldName, name);
    }
    // With the members kept out, a merge still moves the group's records and still removes the old
    // entry below. The accounts' copies then keep the old name.
    if (scope.integrity.RenamesReachMembers())
        FullScan(scope.members, [&](ORVGroupCompteInterface& compte) {
            // The search uses the old name, since the account's copy still bears it. An account
            // without such a copy is left as it is and does not gain one here.
            const short own = CPFindSameName(list.accountSet(compte), oldName);
            if (own != 0)
                (compte.*list.rename)(own, name);
            // Answering false keeps the scan going; true would stop it after the first member.
            return false;
        });
    // The set runs the matching ...ToBeDeleted operation before it removes an entry, and that
    // moves the remaining records to 0. By now they have moved to `existing`, so they keep a valid
    // ID. Removing the entry before the `change` call would clear them instead.
    if (merge)
        set.RemoveResource(id);
}

// Must run while the entry is still in the set, since the members' copies are found through its
// name. Once the entry has gone, EntryName fails and nothing is cleared.
void ToBeDeleted(const IntegrityScope& scope, const SharedList& list, short id)
{
    unsigned char name[256];
    if (!EntryName(list.groupSet(scope.group), id, name))
        return;
    scope.change(list.type, id, 0);
    // Closed members are not opened for a removal, so their copies stay.
    OpenScan(scope.members, [&](ORVGroupCompteInterface& compte) {
        CPResourceSet& own = list.accountSet(compte);
        const short ownID = CPFindSameName(own, name);
        // The usage test needs a buffer to write into; its text is not used here.
        unsigned char where[256] = {0};
        // A copy that the account still uses is kept, so a removal in the group does not take an
        // entry away from the account's own operations.
        if (ownID != 0 && !(compte.*list.isUsed)(ownID, where))
            own.RemoveResource(ownID);
    });
}

// `record` must point to `size` bytes laid out as this list stores them. The same bytes are given
// to each member that lacks the entry.
void AddToComptes(ORVUserStore& group, ORVGroupMembers& members, const SharedList& list, short id, const void* record,
                  unsigned int size)
{
    unsigned char name[256];
    if (!EntryName(list.groupSet(group), id, name))
        return;
    FullScan(members, [&](ORVGroupCompteInterface& compte) {
        CPResourceSet& own = list.accountSet(compte);
        // An entry that already bears the name is left untouched, even when its contents differ
        // from `record`.
        if (CPFindSameName(own, name) == 0) {
            // A separate copy is passed on, so `name` stays intact for the search in the next
            // member.
            unsigned char copy[256];
            CPStrCopy(name, copy);
            // The ID comes from the account's own set, because the group's ID may already belong
            // to a different entry there.
            own.AddResource(own.GetUniqueID(), copy, record, size, nullptr);
        }
        return false;
    });
}

// The name comes from the group set, so this has to run before the group's entry is removed or
// renamed.
void RemoveFromComptes(ORVUserStore& group, ORVGroupMembers& members, const SharedList& list, short id)
{
    unsigned char name[256];
    if (!EntryName(list.groupSet(group), id, name))
        return;
    FullScan(members, [&](ORVGroupCompteInterface& compte) {
        CPResourceSet& own = list.accountSet(compte);
        const short ownID = CPFindSameName(own, name);
        // Here the account's set decides through CanRemoveResource, whereas ToBeDeleted calls the
        // list's usage test itself. Closed members are opened too.
        if (ownID != 0 && own.CanRemoveResource(ownID))
            own.RemoveResource(ownID);
        return false;
    });
}

// The parent of the named category in a tree whose sub-records are the
// categories (the budget items or the families).
bool GetCategorieParent(ORVUserStore& group, CPResourceSet& tree, const unsigned char* categorie, short* parent)
{
    // A null name is treated like an unknown one: the answer is false and `parent` is not written.
    // The category's ID is used directly in the tree, where the same ID stands for its sub-record.
    const short id = categorie ? CPFindSameName(group.GetCategories(), categorie) : 0;
    return id != 0 && tree.GetSupResourceID(id, parent);
}

// `makeParent` receives an ID already chosen and must add the new parent under exactly that ID,
// since the category is attached to it afterwards. It is called only when the name is not empty,
// is unknown in the tree and `create` is true.
template <class MakeParent>
bool SetCategorieParent(ORVUserStore& group, CPResourceSet& tree, const unsigned char* categorie,
                        const unsigned char* parentName, bool create, MakeParent makeParent)
{
    const short id = categorie ? CPFindSameName(group.GetCategories(), categorie) : 0;
    if (id == 0)
        return false;
    // Stays 0 for a null or empty name, and for an unknown one without `create`. The category is
    // then attached to 0, meaning no parent, and this counts as a normal result.
    short parent = 0;
    if (parentName && parentName[0] != 0) {
        parent = CPFindSameName(tree, parentName);
        if (parent == 0 && create) {
            parent = tree.GetUniqueID();
            unsigned char name[256];
            CPStrCopy(parentName, name);
            makeParent(parent, name);
        }
    }
    // After `makeParent` this confirms that the new parent is really in the tree. If it could not
    // be added, the answer is false and the category stays where it was.
    if (parent != 0 && !tree.ResourceExists(parent))
        return false;
    // The tree places the category at the end of the parent's sub-records,
    // wherever it stood before.
    return tree.SetSupResourceID(id, parent);
}

}  // namespace

ORVGroupIntegrity::ORVGroupIntegrity(ORVUserStore& store, ORVGroupMembers& members, Answers answers)
    : mStore(store), mMembers(members), mAnswers(std::move(answers))
{
}

// Members

bool ORVGroupIntegrity::CanDeleteCompte(short id)
{
    // Reads invoice headers alone and stops at the first one that names the member.
    return !AnyHeader(mStore, [&](const FactureHeader& h) { return h.compte == id; });
}

// Is-used tests

bool ORVGroupIntegrity::CategorieIsUsed(short id, unsigned char* where)
{
    // In the group's own records a category is looked for in the articles only; ChangeCategorie
    // covers the same field, and the two must stay in step.
    return IsUsed(mStore, mMembers, kCategories, id, where, true,
                  [](ORVUserStore& group, short entry) { return AnyArticle(group, &Article::categorie, entry); });
}

bool ORVGroupIntegrity::AffectationIsUsed(short id, unsigned char* where)
{
    // An invoice names its assignment too: the entry may not go while one does.
    return IsUsed(mStore, mMembers, kAffectations, id, where, true, [](ORVUserStore& group, short entry) {
        return AnyHeader(group, [&](const FactureHeader& h) { return h.affectation == entry; });
    });
}

bool ORVGroupIntegrity::ModeIsUsed(short id, unsigned char* where)
{
    return IsUsed(mStore, mMembers, kModes, id, where, true, [](ORVUserStore& group, short entry) {
        return AnyHeader(group, [&](const FactureHeader& h) { return h.mode == entry; });
    });
}

bool ORVGroupIntegrity::TauxTVAIsUsed(short id, unsigned char* where)
{
    return IsUsed(mStore, mMembers, kTVAs, id, where, false, [](ORVUserStore& group, short entry) {
        // Rates are held both in invoice lines and in articles. The lines are tried first, and the
        // articles are read only when no line matches.
        return AnyLine(group, &LigneFacture::tauxTVA, entry) || AnyArticle(group, &Article::tva, entry);
    });
}

bool ORVGroupIntegrity::TiersIsUsed(short id, unsigned char* where)
{
    return IsUsed(mStore, mMembers, kTiers, id, where, false, [](ORVUserStore& group, short entry) {
        return AnyHeader(group, [&](const FactureHeader& h) { return h.client == entry; });
    });
}

bool ORVGroupIntegrity::AffaireIsUsed(short id, unsigned char* where)
{
    return IsUsed(mStore, mMembers, kAffaires, id, where, false, [](ORVUserStore& group, short entry) {
        return AnyHeader(group, [&](const FactureHeader& h) { return h.affaire == entry; });
    });
}

bool ORVGroupIntegrity::TiersIsUsedByComptes(short id, unsigned char* where)
{
    return IsUsed(mStore, mMembers, kTiers, id, where, false, nullptr);
}

bool ORVGroupIntegrity::AffaireIsUsedByComptes(short id, unsigned char* where)
{
    return IsUsed(mStore, mMembers, kAffaires, id, where, false, nullptr);
}

bool ORVGroupIntegrity::ArticleIsUsed(short id, unsigned char*)
{
    // ID 0 means none, so it is refused here; otherwise a line without an article would count as
    // using it. `where` is not written.
    return id != 0 && AnyLine(mStore, &LigneFacture::article, id);
}

bool ORVGroupIntegrity::ExternLinkIsUsed(short id, unsigned char*)
{
    if (id == 0)
        return false;
    CPResourceSet& tiers = mStore.GetTiers();
    for (short n = 1, count = tiers.GetResourcesCount(); n <= count; ++n) {
        UserTiers record;
        tiers.GetResource(tiers.GetNthResource(n, true), &record, sizeof record);
        // A third party can point to the entry in two separate fields, and either one counts as
        // use.
        if (record.externLinkID == id || record.directoryID == id)
            return true;
    }
    return false;
}

// Changes

void ORVGroupIntegrity::ChangeCategorie(short oldID, short newID)
{
    ChangeInArticles(mStore, &Article::categorie, oldID, newID);
}

void ORVGroupIntegrity::ChangeAffectation(short oldID, short newID)
{
    ChangeInHeaders(mStore, mAnswers.modifyFacture, &FactureHeader::affectation, oldID, newID);
}

void ORVGroupIntegrity::ChangeMode(short oldID, short newID)
{
    ChangeInHeaders(mStore, mAnswers.modifyFacture, &FactureHeader::mode, oldID, newID);
}

void ORVGroupIntegrity::ChangeTauxTVA(short oldID, short newID)
{
    // Both places that TauxTVAIsUsed looks in are moved. If one were left out, records would keep
    // the old ID after a merge or a removal.
    ChangeInLines(mStore, mAnswers.modifyFacture, &LigneFacture::tauxTVA, oldID, newID);
    ChangeInArticles(mStore, &Article::tva, oldID, newID);
}

void ORVGroupIntegrity::ChangeTiers(short oldID, short newID)
{
    ChangeInHeaders(mStore, mAnswers.modifyFacture, &FactureHeader::client, oldID, newID);
}

void ORVGroupIntegrity::ChangeAffaire(short oldID, short newID)
{
    ChangeInHeaders(mStore, mAnswers.modifyFacture, &FactureHeader::affaire, oldID, newID);
}

void ORVGroupIntegrity::ChangeArticle(short oldID, short newID)
{
    ChangeInLines(mStore, mAnswers.modifyFacture, &LigneFacture::article, oldID, newID);
}

// Renames

void ORVGroupIntegrity::RenameCategorie(short id, const unsigned char* name)
{
    // The braces fill IntegrityScope in field order: store, members, this object, then the
    // `change` answer. The moves go through that answer and not straight to ChangeCategorie, so a
    // document that overrides them is respected.
    Rename({mStore, mMembers, *this, mAnswers.change}, kCategories, id, name);
}

void ORVGroupIntegrity::RenameAffectation(short id, const unsigned char* name)
{
    Rename({mStore, mMembers, *this, mAnswers.change}, kAffectations, id, name);
}

void ORVGroupIntegrity::RenameMode(short id, const unsigned char* name)
{
    Rename({mStore, mMembers, *this, mAnswers.change}, kModes, id, name);
}

void ORVGroupIntegrity::RenameTauxTVA(short id, const unsigned char* name)
{
    Rename({mStore, mMembers, *this, mAnswers.change}, kTVAs, id, name);
}

void ORVGroupIntegrity::RenameTiers(short id, const unsigned char* name)
{
    Rename({mStore, mMembers, *this, mAnswers.change}, kTiers, id, name);
}

void ORVGroupIntegrity::RenameAffaire(short id, const unsigned char* name)
{
    Rename({mStore, mMembers, *this, mAnswers.change}, kAffaires, id, name);
}

// Follows the same three outcomes as Rename, without holding the name out, touching saved
// selections or visiting members, since the accounts have no articles.
void ORVGroupIntegrity::RenameArticle(short id, const unsigned char* name)
{
    CPResourceSet& articles = mStore.GetArticles();
    unsigned char oldName[256];
    if (name == nullptr || name[0] == 0 || !EntryName(articles, id, oldName))
        return;
    unsigned char newName[256];
    CPStrCopy(name, newName);
    const short existing = CPFindSameName(articles, newName);
    if (existing == id && CPSameBytes(oldName, newName))
        return;
    if (existing != 0 && existing != id) {
        // The invoice lines are moved before the removal. In the other order, ArticleToBeDeleted
        // would find them still on `id` and set them to 0.
        mAnswers.change('ARTI', id, existing);
        articles.RemoveResource(id);
    } else {
        articles.SetResourceName(id, newName);
    }
}

// Before a removal

void ORVGroupIntegrity::CategorieToBeDeleted(short id)
{
    ToBeDeleted({mStore, mMembers, *this, mAnswers.change}, kCategories, id);
}

void ORVGroupIntegrity::AffectationToBeDeleted(short id)
{
    ToBeDeleted({mStore, mMembers, *this, mAnswers.change}, kAffectations, id);
}

void ORVGroupIntegrity::ModeToBeDeleted(short id)
{
    ToBeDeleted({mStore, mMembers, *this, mAnswers.change}, kModes, id);
}

void ORVGroupIntegrity::TauxTVAToBeDeleted(short id)
{
    ToBeDeleted({mStore, mMembers, *this, mAnswers.change}, kTVAs, id);
}

void ORVGroupIntegrity::TiersToBeDeleted(short id)
{
    ToBeDeleted({mStore, mMembers, *this, mAnswers.change}, kTiers, id);
}

void ORVGroupIntegrity::AffaireToBeDeleted(short id)
{
    ToBeDeleted({mStore, mMembers, *this, mAnswers.change}, kAffaires, id);
}

void ORVGroupIntegrity::ArticleToBeDeleted(short id)
{
    // The existence check keeps an unknown ID from starting a pass over all the invoices.
    if (id != 0 && mStore.GetArticles().ResourceExists(id))
        mAnswers.change('ARTI', id, 0);
}

void ORVGroupIntegrity::ExternLinkToBeDeleted(short id)
{
    if (id == 0)
        return;
    CPResourceSet& tiers = mStore.GetTiers();
    // The parties are listed before any is rewritten, so SetResource does not act on the set
    // during the walk by position.
    std::vector<short> linked;
    for (short n = 1, count = tiers.GetResourcesCount(); n <= count; ++n) {
        const short party = tiers.GetNthResource(n, true);
        UserTiers record;
        tiers.GetResource(party, &record, sizeof record);
        if (record.externLinkID == id || record.directoryID == id)
            linked.push_back(party);
    }
    for (short party : linked) {
        UserTiers record;
        tiers.GetResource(party, &record, sizeof record);
        // The outside identifiers go only together with the link. A party that merely has `id` as
        // its directory keeps them.
        if (record.externLinkID == id) {
            record.externLinkID = 0;
            const unsigned char none[1] = {0};
            record.SetPersonExternID(mStore.GetExternIDs(), none);
            record.SetCompanyExternID(mStore.GetExternIDs(), none);
        }
        // Tested separately because one party may match on both fields. Both changes then go into
        // the single write below.
        if (record.directoryID == id)
            record.directoryID = 0;
        tiers.SetResource(party, &record, sizeof record);
    }
}

// Copies into the members

void ORVGroupIntegrity::AddCategorieToComptes(short id, const Categorie& record)
{
    // `sizeof record` is the size of Categorie itself, as `record` is a reference, so the whole
    // record is copied.
    AddToComptes(mStore, mMembers, kCategories, id, &record, sizeof record);
}

void ORVGroupIntegrity::AddTiersToComptes(short id, const UserTiers& record)
{
    AddToComptes(mStore, mMembers, kTiers, id, &record, sizeof record);
}

void ORVGroupIntegrity::RemoveCategorieFromComptes(short id)
{
    RemoveFromComptes(mStore, mMembers, kCategories, id);
}

void ORVGroupIntegrity::RemoveTiersFromComptes(short id)
{
    RemoveFromComptes(mStore, mMembers, kTiers, id);
}

// Budget items and families

bool ORVGroupIntegrity::GetCategoriePoste(const unsigned char* categorie, short* poste)
{
    return GetCategorieParent(mStore, mStore.GetPostes(), categorie, poste);
}

bool ORVGroupIntegrity::GetCategorieFamily(const unsigned char* categorie, short* family)
{
    return GetCategorieParent(mStore, mStore.GetCatFamilies(), categorie, family);
}

bool ORVGroupIntegrity::SetCategoriePoste(const unsigned char* categorie, const unsigned char* poste, bool create)
{
    ORVUserPostesSet& postes = mStore.GetPostes();
    // Budget items are added through their own AddResource, which takes a Poste and its values, so
    // the creation step differs from the one for families. It runs only when SetCategorieParent
    // finds no item of that name and `create` is set.
    return SetCategorieParent(mStore, postes, categorie, poste, create, [&](short id, unsigned char* name) {
        CPArray_T<BudgetItem> values(5);
        postes.AddResource(id, name, Poste(), values, nullptr);
    });
}

bool ORVGroupIntegrity::SetCategorieFamily(const unsigned char* categorie, const unsigned char* family, bool create)
{
    CPResourceSet& families = mStore.GetCatFamilies();
    return SetCategorieParent(mStore, families, categorie, family, create, [&](short id, unsigned char* name) {
        // A family made here has a name and an otherwise default record.
        const UserCatFamily record;
        families.AddResource(id, name, &record, sizeof record, nullptr);
    });
}

// Names held out of the account checks

void ORVGroupIntegrity::HoldOut(unsigned int type, const unsigned char* name)
{
    // Holding the same name twice adds two records, so the name stays held until both have been
    // released.
    mHeldOutOfCheck.push_back({type, CPString(name)});
}

void ORVGroupIntegrity::ReleaseLastHold()
{
    // Needs at least one hold in place, as removing from an empty vector is undefined. The guards
    // and Rename pair each hold with one release.
    mHeldOutOfCheck.pop_back();
}

bool ORVGroupIntegrity::IsHeldOutOfCheck(unsigned int type, const unsigned char* name) const
{
    // Type and name must both match. A name held for 'CATE' does not hold out an entry of the same
    // name in 'MODE'.
    for (const HeldOutName& held : mHeldOutOfCheck)
        if (held.type == type && CPStrEqual(held.name, name, false))
            return true;
    return false;
}
