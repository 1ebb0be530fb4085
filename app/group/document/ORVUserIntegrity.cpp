// Referential integrity of the shared lists: the group's side. Each list
// the members copy is described once (its group set, the account set, the
// account's test and rename, the group's change), and the tests, renames,
// removals and copies run over that description.

#include <cstring>
#include <vector>

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/application/ORVResourceSets.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/core/CPStringUtils.h"
#include "app/group/lists/ORVUserFiltersSets.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPSameName.h"

namespace {

// One list that the group shares with its members.
struct SharedList {
    unsigned int type;
    CPResourceSet& (*groupSet)(ORVUserPreferences&);
    CPResourceSet& (*accountSet)(ORVGroupCompteInterface&);
    bool (ORVGroupCompteInterface::*isUsed)(short, unsigned char*);
    void (ORVGroupCompteInterface::*rename)(short, const unsigned char*);
    void (ORVUserPreferences::*change)(short, short);
    short selectionSubject;  // 0: the saved selections do not name it
};

const SharedList kCategories{'CATE',
                             [](ORVUserPreferences& g) -> CPResourceSet& { return g.GetCategories(); },
                             [](ORVGroupCompteInterface& c) -> CPResourceSet& { return c.GetCategories(); },
                             &ORVGroupCompteInterface::CategorieIsUsed,
                             &ORVGroupCompteInterface::RenameCategorie,
                             &ORVUserPreferences::ChangeCategorie,
                             kORVSelCategorie};
const SharedList kAffectations{'AFFE',
                               [](ORVUserPreferences& g) -> CPResourceSet& { return g.GetAffectations(); },
                               [](ORVGroupCompteInterface& c) -> CPResourceSet& { return c.GetAffectations(); },
                               &ORVGroupCompteInterface::AffectationIsUsed,
                               &ORVGroupCompteInterface::RenameAffectation,
                               &ORVUserPreferences::ChangeAffectation,
                               0};
const SharedList kModes{'MODE',
                        [](ORVUserPreferences& g) -> CPResourceSet& { return g.GetModes(); },
                        [](ORVGroupCompteInterface& c) -> CPResourceSet& { return c.GetModes(); },
                        &ORVGroupCompteInterface::ModeIsUsed,
                        &ORVGroupCompteInterface::RenameMode,
                        &ORVUserPreferences::ChangeMode,
                        kORVSelMode};
const SharedList kTVAs{'TVA ',
                       [](ORVUserPreferences& g) -> CPResourceSet& { return g.GetTVAs(); },
                       [](ORVGroupCompteInterface& c) -> CPResourceSet& { return c.GetTVAs(); },
                       &ORVGroupCompteInterface::TauxTVAIsUsed,
                       &ORVGroupCompteInterface::RenameTauxTVA,
                       &ORVUserPreferences::ChangeTauxTVA,
                       0};
const SharedList kTiers{'CLFO',
                        [](ORVUserPreferences& g) -> CPResourceSet& { return g.GetTiers(); },
                        [](ORVGroupCompteInterface& c) -> CPResourceSet& { return c.GetTiers(); },
                        &ORVGroupCompteInterface::TiersIsUsed,
                        &ORVGroupCompteInterface::RenameTiers,
                        &ORVUserPreferences::ChangeTiers,
                        kORVSelTiers};
const SharedList kAffaires{'AFFA',
                           [](ORVUserPreferences& g) -> CPResourceSet& { return g.GetAffaires(); },
                           [](ORVGroupCompteInterface& c) -> CPResourceSet& { return c.GetAffaires(); },
                           &ORVGroupCompteInterface::AffaireIsUsed,
                           &ORVGroupCompteInterface::RenameAffaire,
                           &ORVUserPreferences::ChangeAffaire,
                           0};

// The entry's name, when the set holds the entry and it has one.
bool EntryName(CPResourceSet& set, short id, unsigned char* name)
{
    name[0] = 0;
    if (id == 0 || !set.ResourceExists(id))
        return false;
    set.GetResourceName(id, name);
    return name[0] != 0;
}

// Every member in position order; one not open is opened, one that cannot
// be had is skipped. Stops when `visit` answers true, and answers that.
template <class Visit>
bool FullScan(ORVUserPreferences& group, Visit visit)
{
    for (short position = 1; position <= group.GetNbOfComptes(); ++position) {
        ORVGroupCompteInterface* compte = nullptr;
        if (!group.GetNthCompte(position, &compte, false))
            compte = group.OpenCompte(position, false, false);
        if (compte && visit(*compte))
            return true;
    }
    return false;
}

// The open members in position order; the others keep their copies.
template <class Visit>
void OpenScan(ORVUserPreferences& group, Visit visit)
{
    for (short position = 1; position <= group.GetNbOfComptes(); ++position) {
        ORVGroupCompteInterface* compte = nullptr;
        if (group.GetNthCompte(position, &compte, false))
            visit(*compte);
    }
}

bool MembersUse(ORVUserPreferences& group, const SharedList& list, const unsigned char* name, unsigned char* where)
{
    return FullScan(group, [&](ORVGroupCompteInterface& compte) {
        const short own = CPFindSameName(list.accountSet(compte), name);
        return own != 0 && (compte.*list.isUsed)(own, where);
    });
}

// The stored invoice headers in the store's order; stops at the first for
// which `test` answers true, and answers that.
template <class Test>
bool AnyHeader(ORVUserPreferences& group, Test test)
{
    FactureHeader header;
    unsigned number = 0;
    for (bool more = group.GetFirstFacture(&header, &number); more; more = group.GetNextFacture(&header, &number))
        if (test(header))
            return true;
    return false;
}

// The numbers of the invoices whose header meets `test`, gathered before
// any is written back.
template <class Test>
std::vector<unsigned> InvoicesWhere(ORVUserPreferences& group, Test test)
{
    std::vector<unsigned> numbers;
    FactureHeader header;
    unsigned number = 0;
    for (bool more = group.GetFirstFacture(&header, &number); more; more = group.GetNextFacture(&header, &number))
        if (test(header))
            numbers.push_back(number);
    return numbers;
}

// Invoices whose header field is `oldID` get `newID`.
void ChangeInHeaders(ORVUserPreferences& group, CPResID FactureHeader::*field, short oldID, short newID)
{
    if (oldID == newID)
        return;
    for (unsigned number : InvoicesWhere(group, [&](const FactureHeader& h) { return h.*field == oldID; })) {
        Facture facture;
        if (!group.GetFacture(number, &facture))
            continue;
        facture.header.*field = newID;
        group.ModifyFacture(number, facture);
    }
}

// Whether a line of a stored invoice has `id` in `field`.
bool AnyLine(ORVUserPreferences& group, CPResID LigneFacture::*field, short id)
{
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
void ChangeInLines(ORVUserPreferences& group, CPResID LigneFacture::*field, short oldID, short newID)
{
    if (oldID == newID)
        return;
    for (unsigned number : InvoicesWhere(group, [](const FactureHeader&) { return true; })) {
        Facture facture;
        if (!group.GetFacture(number, &facture))
            continue;
        bool changed = false;
        for (unsigned n = 1, count = facture.lignes.GetNumItems(); n <= count; ++n) {
            LigneFacture ligne;
            facture.lignes.GetArrayItem(n, &ligne);
            if (ligne.*field != oldID)
                continue;
            ligne.*field = newID;
            facture.lignes.SetArrayItem(n, ligne);
            changed = true;
        }
        if (changed)
            group.ModifyFacture(number, facture);
    }
}

Article ReadArticle(CPResourceSet& articles, short id)
{
    Article article;
    articles.GetResource(id, &article, sizeof article);
    return article;
}

bool AnyArticle(ORVUserPreferences& group, CPResID Article::*field, short id)
{
    CPResourceSet& articles = group.GetArticles();
    for (short n = 1, count = articles.GetResourcesCount(); n <= count; ++n)
        if (ReadArticle(articles, articles.GetNthResource(n, true)).*field == id)
            return true;
    return false;
}

void ChangeInArticles(ORVUserPreferences& group, CPResID Article::*field, short oldID, short newID)
{
    if (oldID == newID)
        return;
    CPResourceSet& articles = group.GetArticles();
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

bool IsUsed(ORVUserPreferences& group, const SharedList& list, short id, unsigned char* where, bool groupName,
            bool (*usedByGroup)(ORVUserPreferences&, short))
{
    unsigned char name[256];
    if (!EntryName(list.groupSet(group), id, name))
        return false;
    if (groupName)
        group.GetName(where);
    if (usedByGroup && usedByGroup(group, id))
        return true;
    return MembersUse(group, list, name, where);
}

void Rename(ORVUserPreferences& group, const SharedList& list, short id, const unsigned char* newName)
{
    CPResourceSet& set = list.groupSet(group);
    unsigned char oldName[256];
    if (newName == nullptr || newName[0] == 0 || !EntryName(set, id, oldName))
        return;
    // A member opened below must not put the old name back into the group.
    ORVUserPreferences::HoldOutOfCheck hold(group, list.type, oldName);
    unsigned char name[256];
    CPStrCopy(newName, name);
    const short existing = CPFindSameName(set, name);
    const bool merge = existing != 0 && existing != id;
    if (existing == id && CPSameBytes(oldName, name))
        return;
    if (merge)
        (group.*list.change)(id, existing);
    else
        set.SetResourceName(id, name);

    if (list.selectionSubject != 0) {
        RenameInSelections(group.GetFilters(), list.selectionSubject, oldName, name);
        RenameInSelections(group.GetOpSelections(), list.selectionSubject, oldName, name);
    }
    if (group.RenamesReachMembers())
        FullScan(group, [&](ORVGroupCompteInterface& compte) {
            const short own = CPFindSameName(list.accountSet(compte), oldName);
            if (own != 0)
                (compte.*list.rename)(own, name);
            return false;
        });
    if (merge)
        set.RemoveResource(id);
}

void ToBeDeleted(ORVUserPreferences& group, const SharedList& list, short id)
{
    unsigned char name[256];
    if (!EntryName(list.groupSet(group), id, name))
        return;
    (group.*list.change)(id, 0);
    OpenScan(group, [&](ORVGroupCompteInterface& compte) {
        CPResourceSet& own = list.accountSet(compte);
        const short ownID = CPFindSameName(own, name);
        unsigned char where[256] = {0};
        if (ownID != 0 && !(compte.*list.isUsed)(ownID, where))
            own.RemoveResource(ownID);
    });
}

void AddToComptes(ORVUserPreferences& group, const SharedList& list, short id, const void* record, unsigned int size)
{
    unsigned char name[256];
    if (!EntryName(list.groupSet(group), id, name))
        return;
    FullScan(group, [&](ORVGroupCompteInterface& compte) {
        CPResourceSet& own = list.accountSet(compte);
        if (CPFindSameName(own, name) == 0) {
            unsigned char copy[256];
            CPStrCopy(name, copy);
            own.AddResource(own.GetUniqueID(), copy, record, size, nullptr);
        }
        return false;
    });
}

void RemoveFromComptes(ORVUserPreferences& group, const SharedList& list, short id)
{
    unsigned char name[256];
    if (!EntryName(list.groupSet(group), id, name))
        return;
    FullScan(group, [&](ORVGroupCompteInterface& compte) {
        CPResourceSet& own = list.accountSet(compte);
        const short ownID = CPFindSameName(own, name);
        if (ownID != 0 && own.CanRemoveResource(ownID))
            own.RemoveResource(ownID);
        return false;
    });
}

// The parent of the named category in a tree whose sub-records are the
// categories (the budget items or the families).
bool GetCategorieParent(ORVUserPreferences& group, CPResourceSet& tree, const unsigned char* categorie, short* parent)
{
    const short id = categorie ? CPFindSameName(group.GetCategories(), categorie) : 0;
    return id != 0 && tree.GetSupResourceID(id, parent);
}

template <class MakeParent>
bool SetCategorieParent(ORVUserPreferences& group, CPResourceSet& tree, const unsigned char* categorie,
                        const unsigned char* parentName, bool create, MakeParent makeParent)
{
    const short id = categorie ? CPFindSameName(group.GetCategories(), categorie) : 0;
    if (id == 0)
        return false;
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
    if (parent != 0 && !tree.ResourceExists(parent))
        return false;
    // The tree places the category at the end of the parent's sub-records,
    // wherever it stood before.
    return tree.SetSupResourceID(id, parent);
}

}  // namespace

// Members

bool ORVUserPreferences::CanDeleteCompte(short id)
{
    return !AnyHeader(*this, [&](const FactureHeader& h) { return h.compte == id; });
}

// Is-used tests

bool ORVUserPreferences::CategorieIsUsed(short id, unsigned char* where)
{
    return IsUsed(*this, kCategories, id, where, true,
                  [](ORVUserPreferences& group, short entry) { return AnyArticle(group, &Article::categorie, entry); });
}

bool ORVUserPreferences::AffectationIsUsed(short id, unsigned char* where)
{
    // An invoice names its assignment too: the entry may not go while one does.
    return IsUsed(*this, kAffectations, id, where, true, [](ORVUserPreferences& group, short entry) {
        return AnyHeader(group, [&](const FactureHeader& h) { return h.affectation == entry; });
    });
}

bool ORVUserPreferences::ModeIsUsed(short id, unsigned char* where)
{
    return IsUsed(*this, kModes, id, where, true, [](ORVUserPreferences& group, short entry) {
        return AnyHeader(group, [&](const FactureHeader& h) { return h.mode == entry; });
    });
}

bool ORVUserPreferences::TauxTVAIsUsed(short id, unsigned char* where)
{
    return IsUsed(*this, kTVAs, id, where, false, [](ORVUserPreferences& group, short entry) {
        return AnyLine(group, &LigneFacture::tauxTVA, entry) || AnyArticle(group, &Article::tva, entry);
    });
}

bool ORVUserPreferences::TiersIsUsed(short id, unsigned char* where)
{
    return IsUsed(*this, kTiers, id, where, false, [](ORVUserPreferences& group, short entry) {
        return AnyHeader(group, [&](const FactureHeader& h) { return h.client == entry; });
    });
}

bool ORVUserPreferences::AffaireIsUsed(short id, unsigned char* where)
{
    return IsUsed(*this, kAffaires, id, where, false, [](ORVUserPreferences& group, short entry) {
        return AnyHeader(group, [&](const FactureHeader& h) { return h.affaire == entry; });
    });
}

bool ORVUserPreferences::TiersIsUsedByComptes(short id, unsigned char* where)
{
    return IsUsed(*this, kTiers, id, where, false, nullptr);
}

bool ORVUserPreferences::AffaireIsUsedByComptes(short id, unsigned char* where)
{
    return IsUsed(*this, kAffaires, id, where, false, nullptr);
}

bool ORVUserPreferences::ArticleIsUsed(short id, unsigned char*)
{
    return id != 0 && AnyLine(*this, &LigneFacture::article, id);
}

bool ORVUserPreferences::ExternLinkIsUsed(short id, unsigned char*)
{
    if (id == 0)
        return false;
    CPResourceSet& tiers = GetTiers();
    for (short n = 1, count = tiers.GetResourcesCount(); n <= count; ++n) {
        UserTiers record;
        tiers.GetResource(tiers.GetNthResource(n, true), &record, sizeof record);
        if (record.externLinkID == id || record.directoryID == id)
            return true;
    }
    return false;
}

// Changes

void ORVUserPreferences::ChangeCategorie(short oldID, short newID)
{
    ChangeInArticles(*this, &Article::categorie, oldID, newID);
}

void ORVUserPreferences::ChangeAffectation(short oldID, short newID)
{
    ChangeInHeaders(*this, &FactureHeader::affectation, oldID, newID);
}

void ORVUserPreferences::ChangeMode(short oldID, short newID)
{
    ChangeInHeaders(*this, &FactureHeader::mode, oldID, newID);
}

void ORVUserPreferences::ChangeTauxTVA(short oldID, short newID)
{
    ChangeInLines(*this, &LigneFacture::tauxTVA, oldID, newID);
    ChangeInArticles(*this, &Article::tva, oldID, newID);
}

void ORVUserPreferences::ChangeTiers(short oldID, short newID)
{
    ChangeInHeaders(*this, &FactureHeader::client, oldID, newID);
}

void ORVUserPreferences::ChangeAffaire(short oldID, short newID)
{
    ChangeInHeaders(*this, &FactureHeader::affaire, oldID, newID);
}

void ORVUserPreferences::ChangeArticle(short oldID, short newID)
{
    ChangeInLines(*this, &LigneFacture::article, oldID, newID);
}

// Renames

void ORVUserPreferences::RenameCategorie(short id, const unsigned char* name)
{
    Rename(*this, kCategories, id, name);
}

void ORVUserPreferences::RenameAffectation(short id, const unsigned char* name)
{
    Rename(*this, kAffectations, id, name);
}

void ORVUserPreferences::RenameMode(short id, const unsigned char* name)
{
    Rename(*this, kModes, id, name);
}

void ORVUserPreferences::RenameTauxTVA(short id, const unsigned char* name)
{
    Rename(*this, kTVAs, id, name);
}

void ORVUserPreferences::RenameTiers(short id, const unsigned char* name)
{
    Rename(*this, kTiers, id, name);
}

void ORVUserPreferences::RenameAffaire(short id, const unsigned char* name)
{
    Rename(*this, kAffaires, id, name);
}

void ORVUserPreferences::RenameArticle(short id, const unsigned char* name)
{
    CPResourceSet& articles = GetArticles();
    unsigned char oldName[256];
    if (name == nullptr || name[0] == 0 || !EntryName(articles, id, oldName))
        return;
    unsigned char newName[256];
    CPStrCopy(name, newName);
    const short existing = CPFindSameName(articles, newName);
    if (existing == id && CPSameBytes(oldName, newName))
        return;
    if (existing != 0 && existing != id) {
        ChangeArticle(id, existing);
        articles.RemoveResource(id);
    } else {
        articles.SetResourceName(id, newName);
    }
}

// Before a removal

void ORVUserPreferences::CategorieToBeDeleted(short id)
{
    ToBeDeleted(*this, kCategories, id);
}

void ORVUserPreferences::AffectationToBeDeleted(short id)
{
    ToBeDeleted(*this, kAffectations, id);
}

void ORVUserPreferences::ModeToBeDeleted(short id)
{
    ToBeDeleted(*this, kModes, id);
}

void ORVUserPreferences::TauxTVAToBeDeleted(short id)
{
    ToBeDeleted(*this, kTVAs, id);
}

void ORVUserPreferences::TiersToBeDeleted(short id)
{
    ToBeDeleted(*this, kTiers, id);
}

void ORVUserPreferences::AffaireToBeDeleted(short id)
{
    ToBeDeleted(*this, kAffaires, id);
}

void ORVUserPreferences::ArticleToBeDeleted(short id)
{
    if (id != 0 && GetArticles().ResourceExists(id))
        ChangeArticle(id, 0);
}

void ORVUserPreferences::ExternLinkToBeDeleted(short id)
{
    if (id == 0)
        return;
    CPResourceSet& tiers = GetTiers();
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
        if (record.externLinkID == id) {
            record.externLinkID = 0;
            const unsigned char none[1] = {0};
            record.SetPersonExternID(GetExternIDs(), none);
            record.SetCompanyExternID(GetExternIDs(), none);
        }
        if (record.directoryID == id)
            record.directoryID = 0;
        tiers.SetResource(party, &record, sizeof record);
    }
}

// Copies into the members

bool ORVUserPreferences::AddCategorieToComptes(short id, const Categorie& record)
{
    AddToComptes(*this, kCategories, id, &record, sizeof record);
    return true;
}

bool ORVUserPreferences::AddTiersToComptes(short id, const UserTiers& record)
{
    AddToComptes(*this, kTiers, id, &record, sizeof record);
    return true;
}

bool ORVUserPreferences::RemoveCategorieFromComptes(short id)
{
    RemoveFromComptes(*this, kCategories, id);
    return true;
}

bool ORVUserPreferences::RemoveTiersFromComptes(short id)
{
    RemoveFromComptes(*this, kTiers, id);
    return true;
}

// Budget items and families

bool ORVUserPreferences::GetCategoriePoste(const unsigned char* categorie, short* poste)
{
    return GetCategorieParent(*this, GetPostes(), categorie, poste);
}

bool ORVUserPreferences::GetCategorieFamily(const unsigned char* categorie, short* family)
{
    return GetCategorieParent(*this, GetCatFamilies(), categorie, family);
}

bool ORVUserPreferences::SetCategoriePoste(const unsigned char* categorie, const unsigned char* poste, bool create)
{
    ORVUserPostesSet& postes = GetPostes();
    return SetCategorieParent(*this, postes, categorie, poste, create, [&](short id, unsigned char* name) {
        CPArray_T<BudgetItem> values(5);
        postes.AddResource(id, name, Poste(), values, nullptr);
    });
}

bool ORVUserPreferences::SetCategorieFamily(const unsigned char* categorie, const unsigned char* family, bool create)
{
    CPResourceSet& families = GetCatFamilies();
    return SetCategorieParent(*this, families, categorie, family, create, [&](short id, unsigned char* name) {
        const UserCatFamily record;
        families.AddResource(id, name, &record, sizeof record, nullptr);
    });
}

// Names held out of the account checks

ORVUserPreferences::HoldOutOfCheck::HoldOutOfCheck(ORVUserPreferences& group, unsigned int type,
                                                   const unsigned char* name)
    : mGroup(&group)
{
    mGroup->mHeldOutOfCheck.push_back({type, CPString(name)});
}

ORVUserPreferences::HoldOutOfCheck::~HoldOutOfCheck()
{
    mGroup->mHeldOutOfCheck.pop_back();
}

bool ORVUserPreferences::IsHeldOutOfCheck(unsigned int type, const unsigned char* name) const
{
    for (const HeldOutName& held : mHeldOutOfCheck)
        if (held.type == type && CPStrEqual(held.name, name, false))
            return true;
    return false;
}
