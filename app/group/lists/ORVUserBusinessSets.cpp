/*
 * Gives the group's business lists their rules for removal, naming, colour, sorting and editing,
 * on top of a common named set. The sets reach the rest of the group through their sets owner,
 * which tells whether an entry is in use and is notified before one is deleted. Editing goes
 * through dialogs, several of which need a business group and are refused without one. Two sets
 * keep data outside their records: parties have identifiers in a separate set, and directories
 * have passwords in the keyring, so copying and removing must deal with both places.
 */
#include "app/group/lists/ORVUserBusinessSets.h"

#include "app/application/ORVRecordDialogs.h"
#include "app/business/records/ORVDeclarationTvaDialog.h"
#include "app/business/records/ORVDirectoryDialog.h"
#include "app/business/records/ORVProReferenceDialogs.h"
#include "app/business/records/ORVTiersDialog.h"
#include "framework/core/CPStringUtils.h"

#include <memory>

namespace {

// ID 0 stands for the family of unassigned entries, whose name comes from a string list instead of
// the set.
constexpr short kUnassignedFamilyID = 0;
constexpr short kUnassignedFamilyName = 21;

bool IsEmpty(const unsigned char* text)
{
    // Strings begin with their length, so a first byte of 0 is the empty string.
    return text[0] == 0;
}

// Removes the identifier `id` of `set` when it is there.
void RemoveExternID(ORVExternIDResourceSet& set, short id)
{
    // ID 0 means that the party has no such identifier; the existence test covers an ID whose
    // entry is already gone.
    if (id != 0 && set.ResourceExists(id))
        set.RemoveResource(id);
}

// Renames the identifier `id` of `set` when it is there.
void RenameExternID(ORVExternIDResourceSet& set, short id, unsigned char* name)
{
    if (id != 0 && set.ResourceExists(id))
        set.SetResourceName(id, name);
}

// The texts of a party's two identifiers, empty when it has none.
void ReadExternIDs(ORVExternIDResourceSet& set, const UserTiers& record, unsigned char* person,
                   unsigned char* company)
{
    // Both texts are emptied first, because the results of the two reads are not looked at.
    person[0] = 0;
    company[0] = 0;
    record.GetPersonExternID(set, person);
    record.GetCompanyExternID(set, company);
}

}  // namespace

// 'TVA '

bool ORVUserTauxTVASet::CanRemoveResource(short id)
{
    // The owner also reports where the rate is used; that text is dropped here and only the answer
    // counts.
    unsigned char where[256] = {};
    return !GetSetsOwner().TauxTVAIsUsed(id, where);
}

// The owner is told first, while the rate can still be read from the set.
void ORVUserTauxTVASet::RemoveResource(short id, short position)
{
    GetSetsOwner().TauxTVAToBeDeleted(id);
    ORVNamedSet_T::RemoveResource(id, position);
}

bool ORVUserTauxTVASet::EditResource(unsigned char* name, TauxTVA* record)
{
    ORVUserSetsOwner& group = GetSetsOwner();
    Point position = group.GetEnumerationPos();
    return ORVTauxTVADialog(name, record, false, group.GetDecimals(), group.GetThousands(), &position);
}

// 'DTVA'

bool ORVUserDeclarationsTVASet::EditResource(unsigned char* name, DeclarationTVA* record)
{
    // Without a business group no dialog is shown, and the edit ends as if it had been cancelled.
    ORVUserInterface* group = GetSetsOwner().GetBusinessGroup();
    return group != nullptr && ORVDeclarationTvaDialog(*group, record, name);
}

// 'FCAT'

ORVUserFamiliesSet::ORVUserFamiliesSet(ORVUserSetsOwner& group, CPResourceStorage& storage,
                                       CPResourceSet& categories)
    : ORVNamedSet_T(group, storage)
{
    // The categories become the sub-resources of the families, which makes this set the upper
    // level of a two-level list.
    SetSubResources(&categories);
}

// The unassigned family can never be removed; other families follow the common rule.
bool ORVUserFamiliesSet::CanRemoveResource(short id)
{
    return id != kUnassignedFamilyID && ORVNamedSet_T::CanRemoveResource(id);
}

// ID 0 is answered before the set is asked, so it has a name even when no record is stored under
// it.
unsigned char* ORVUserFamiliesSet::GetResourceName(short id, unsigned char* name)
{
    if (id == kUnassignedFamilyID)
        return CPStrGet(kUserBusinessNamesList, kUnassignedFamilyName, name);
    return ORVNamedSet_T::GetResourceName(id, name);
}

bool ORVUserFamiliesSet::GetResourceColor(short id, RGBColor* color)
{
    return ORVUserColorOfID(GetSetsOwner(), ORVReadOrDefault<UserCatFamily>(*this, id).colorID, color);
}

bool ORVUserFamiliesSet::EditResource(unsigned char* name, UserCatFamily* record)
{
    Point position = GetSetsOwner().GetEnumerationPos();
    return ORVUserCatFamilyDialog(name, record, false, &position);
}

// 'CLFO'

ORVUserTiersSet::ORVUserTiersSet(ORVUserSetsOwner& group, CPResourceStorage& storage,
                                 ORVExternIDResourceSet& externIDs)
    : ORVNamedSet_T(group, storage), mExternIDs(&externIDs)
{
}

bool ORVUserTiersSet::CanRemoveResource(short id)
{
    unsigned char where[256] = {};
    return !GetSetsOwner().TiersIsUsed(id, where);
}

// The party's identifiers are removed with it, otherwise they would stay in their set with no
// record pointing to them.
void ORVUserTiersSet::RemoveResource(short id, short position)
{
    GetSetsOwner().TiersToBeDeleted(id);
    // The record has to be read before the base removes it, since it holds the IDs of the
    // identifiers.
    if (ResourceExists(id)) {
        UserTiers record;
        GetResource(id, &record);
        RemoveExternID(*mExternIDs, record.personExternID);
        RemoveExternID(*mExternIDs, record.companyExternID);
    }
    ORVNamedSet_T::RemoveResource(id, position);
}

// The records are added in one go, and the empty function means that they need no preparation
// before being stored.
void ORVUserTiersSet::AddNewResources(std::span<const CPNewResource> records, std::vector<short>& ids)
{
    AddNewNamedRecordsAtOnce(records, ids, [](UserTiers&) {});
}

bool ORVUserTiersSet::GetResourceColor(short id, RGBColor* color)
{
    return ORVUserColorOfID(GetSetsOwner(), ORVReadOrDefault<UserTiers>(*this, id).colorID, color);
}

// The identifiers bear the party's name, so they are renamed with it. Their IDs are read before
// the base call, and a party not in the set has none to follow.
void ORVUserTiersSet::SetResourceName(short id, unsigned char* name)
{
    UserTiers record;
    const bool exists = ResourceExists(id);
    if (exists)
        GetResource(id, &record);
    ORVNamedSet_T::SetResourceName(id, name);
    if (!exists)
        return;
    RenameExternID(*mExternIDs, record.personExternID, name);
    RenameExternID(*mExternIDs, record.companyExternID, name);
}

// Completes the record on reading, so callers may get names that are not stored that way. The
// contact may take the billing name, then the billing address may take the contact's; code that
// needs the stored record calls the base class's GetResource instead.
void ORVUserTiersSet::GetResource(short id, UserTiers* record)
{
    ORVNamedSet_T::GetResource(id, record);
    FactureAddress& billing = record->facturation;
    // A single filled field, even just a fax number, makes this false and keeps the contact as it
    // is.
    const bool noContact = IsEmpty(record->genre) && IsEmpty(record->nom) && IsEmpty(record->prenom) &&
                           IsEmpty(record->code) && IsEmpty(record->conditions) && IsEmpty(record->telephone) &&
                           IsEmpty(record->portable) && IsEmpty(record->fax) && IsEmpty(record->email) &&
                           IsEmpty(record->web);
    // The billing name moves to the empty contact. With company "X" and billing name "A", the
    // contact becomes "A" and the billing address keeps "X" alone.
    if (noContact && (!IsEmpty(billing.prenom) || !IsEmpty(billing.nom))) {
        CPStrCopy(billing.prenom, record->prenom, sizeof record->prenom - 1);
        CPStrCopy(billing.nom, record->nom, sizeof record->nom - 1);
        billing.prenom[0] = 0;
        billing.nom[0] = 0;
    }
    // This second step works on the result of the first. With billing name "A" and no company, "A"
    // has just moved to the contact and is copied back here, so both places end up with "A".
    if (IsEmpty(billing.societe) && IsEmpty(billing.nom) && IsEmpty(billing.prenom)) {
        CPStrCopy(record->prenom, billing.prenom, sizeof billing.prenom - 1);
        CPStrCopy(record->nom, billing.nom, sizeof billing.nom - 1);
    }
}

// Makes a copy under a new ID, optionally after a dialog. Nothing is stored in either set until
// the dialog has been accepted, so cancelling leaves no trace of the copy.
bool ORVUserTiersSet::DuplicateResource(short id, unsigned char* name, bool edit, short* newID, short* position)
{
    if (!ResourceExists(id))
        return false;
    UserTiers record;
    GetResource(id, &record);
    MakeUniqueName(name);
    unsigned char person[256];
    unsigned char company[256];
    // The identifiers are carried over as texts, since the copy must get entries of its own.
    ReadExternIDs(*mExternIDs, record, person, company);
    if (edit) {
        ORVUserInterface* group = GetSetsOwner().GetBusinessGroup();
        Point where = GetSetsOwner().GetEnumerationPos();
        if (group == nullptr || !ORVTiersDialog(*group, name, &record, true, person, company, false,
                                                GetSetsOwner().GetDecimals(), GetSetsOwner().GetThousands(), &where))
            return false;
    }
    // The ID is taken after the dialog, just before it is used, so that a cancelled copy does not
    // concern the set.
    const short copyID = GetUniqueID();
    if (newID)
        *newID = copyID;
    // The copied record still holds the source's identifier IDs. Without this reset, an empty text
    // would leave the copy pointing at the source's entry, and removing the copy would remove that
    // entry too.
    record.personExternID = 0;
    record.companyExternID = 0;
    if (!IsEmpty(person))
        record.SetPersonExternID(*mExternIDs, person);
    if (!IsEmpty(company))
        record.SetCompanyExternID(*mExternIDs, company);
    AddResource(copyID, name, record, position);
    return true;
}

// Here the base first makes a plain copy, whose identifier IDs are still those of the source; the
// loop then replaces them with duplicates and the record is stored again.
void ORVUserTiersSet::DuplicateResource(short id, short newID, unsigned char* name, const UserTiers* record,
                                        short* position)
{
    ORVNamedSet_T::DuplicateResource(id, newID, name, record, position);
    UserTiers copy;
    // The base read avoids the completion done by this class's GetResource, which would otherwise
    // be written back into the stored copy.
    CPResourceSet_T<UserTiers>::GetResource(newID, &copy);
    // Pointers to members let the same steps run for the person's and the company's identifier.
    for (CPResID UserTiers::*field : {&UserTiers::personExternID, &UserTiers::companyExternID}) {
        const short externID = copy.*field;
        if (externID == 0 || !mExternIDs->ResourceExists(externID))
            continue;
        ORVExternID text;
        mExternIDs->GetResource(externID, &text);
        unsigned char externName[256];
        mExternIDs->GetResourceName(externID, externName);
        mExternIDs->MakeUniqueName(externName);
        const short copyID = mExternIDs->GetUniqueID();
        // The entry is added before the next turn asks for a unique ID, so the two identifiers
        // cannot be given the same one.
        mExternIDs->AddResource(copyID, externName, text, nullptr);
        copy.*field = copyID;
    }
    CPResourceSet_T<UserTiers>::SetResource(newID, copy);
}

// Changes the caller's record and name but does not store the party itself. The identifiers,
// however, are written to their set here, once the dialog is accepted.
bool ORVUserTiersSet::EditResource(unsigned char* name, UserTiers* record)
{
    ORVUserInterface* group = GetSetsOwner().GetBusinessGroup();
    if (group == nullptr)
        return false;
    unsigned char person[256];
    unsigned char company[256];
    ReadExternIDs(*mExternIDs, *record, person, company);
    Point position = GetSetsOwner().GetEnumerationPos();
    if (!ORVTiersDialog(*group, name, record, true, person, company, false, GetSetsOwner().GetDecimals(),
                        GetSetsOwner().GetThousands(), &position))
        return false;
    // Both texts are passed on even when empty, so an identifier cleared in the dialog is handled
    // as well as one that was typed.
    record->SetPersonExternID(*mExternIDs, person);
    record->SetCompanyExternID(*mExternIDs, company);
    return true;
}

// Parties are grouped by the rank of their kind, and names decide within a kind. Ranks 1 and 3
// give -2, which puts the first party ahead whatever the names are.
short ORVUserTiersSet::CompareResources(const unsigned char* name1, const UserTiers& record1,
                                        const unsigned char* name2, const UserTiers& record2)
{
    const int rank1 = ORVTiersKindRank(record1.type);
    const int rank2 = ORVTiersKindRank(record2.type);
    if (rank1 != rank2)
        return static_cast<short>(rank1 - rank2);
    return CPStrCompare(name1, name2);
}

// The rank and name of each party are read once before sorting, so that comparisons need not read
// whole records again. CompareItems uses these keys while the base sorts.
void ORVUserTiersSet::SortResources()
{
    mSortKeys.clear();
    // The record is kept on the heap and reused for all parties instead of taking stack space.
    auto record = std::make_unique<UserTiers>();
    for (short n = 1, count = GetResourcesCount(); n <= count; ++n) {
        const short id = GetNthResource(n, true);
        CPResourceSet_T<UserTiers>::GetResource(id, record.get());
        SortKey& key = mSortKeys[id];
        key.rank = ORVTiersKindRank(record->type);
        GetResourceName(id, key.name);
    }
    try {
        ORVNamedSet_T::SortResources();
    } catch (...) {
        // The keys must not outlive the sort, even a failed one: later comparisons would use names
        // and kinds that may have changed since.
        mSortKeys.clear();
        throw;
    }
    mSortKeys.clear();
}

// Gives the same order as CompareResources, but from the prepared keys. Outside a sort, or for an
// item without a key, the base comparison is used.
long long ORVUserTiersSet::CompareItems(CPHierResourceItem* item1, CPHierResourceItem* item2, short level)
{
    const auto first = mSortKeys.find(item1->id);
    const auto second = mSortKeys.find(item2->id);
    if (first == mSortKeys.end() || second == mSortKeys.end())
        return ORVNamedSet_T::CompareItems(item1, item2, level);
    if (first->second.rank != second->second.rank)
        return first->second.rank - second->second.rank;
    return CPStrCompare(first->second.name, second->second.name);
}

// 'AFFA'

bool ORVUserAffairesSet::CanRemoveResource(short id)
{
    unsigned char where[256] = {};
    return !GetSetsOwner().AffaireIsUsed(id, where);
}

// As for the rates, the owner hears of the deletion while the entry is still in the set.
void ORVUserAffairesSet::RemoveResource(short id, short position)
{
    GetSetsOwner().AffaireToBeDeleted(id);
    ORVNamedSet_T::RemoveResource(id, position);
}

bool ORVUserAffairesSet::GetResourceColor(short id, RGBColor* color)
{
    return ORVUserColorOfID(GetSetsOwner(), ORVReadOrDefault<UserAffaire>(*this, id).colorID, color);
}

bool ORVUserAffairesSet::EditResource(unsigned char* name, UserAffaire* record)
{
    ORVUserSetsOwner& group = GetSetsOwner();
    Point position = group.GetEnumerationPos();
    return ORVAffaireDialog(name, record, group.GetDecimals(), group.GetThousands(), &position);
}

// 'ARTI'

bool ORVUserArticlesSet::CanRemoveResource(short id)
{
    unsigned char where[256] = {};
    return !GetSetsOwner().ArticleIsUsed(id, where);
}

// The owner is notified before the base takes the article out, so it can still look the article up
// by its ID.
void ORVUserArticlesSet::RemoveResource(short id, short position)
{
    GetSetsOwner().ArticleToBeDeleted(id);
    ORVNamedSet_T::RemoveResource(id, position);
}

bool ORVUserArticlesSet::GetResourceColor(short id, RGBColor* color)
{
    return ORVUserColorOfID(GetSetsOwner(), ORVReadOrDefault<Article>(*this, id).colorID, color);
}

bool ORVUserArticlesSet::EditResource(unsigned char* name, Article* record)
{
    ORVUserInterface* group = GetSetsOwner().GetBusinessGroup();
    Point position = GetSetsOwner().GetEnumerationPos();
    // Articles use the decimals set for their unit prices, not the general number of decimals used
    // for parties and fixed assets.
    return group != nullptr && ORVArticleDialog(*group, name, record, GetSetsOwner().GetArticlesPUDecimals(),
                                                GetSetsOwner().GetThousands(), &position);
}

// 'IMMO'

bool ORVUserImmobilisationsSet::GetResourceColor(short id, RGBColor* color)
{
    return ORVUserColorOfID(GetSetsOwner(), ORVReadOrDefault<Immobilisation>(*this, id).colorID, color);
}

bool ORVUserImmobilisationsSet::EditResource(unsigned char* name, Immobilisation* record)
{
    ORVUserInterface* group = GetSetsOwner().GetBusinessGroup();
    Point position = GetSetsOwner().GetEnumerationPos();
    return group != nullptr && ORVImmobilisationDialog(*group, name, record, GetSetsOwner().GetDecimals(),
                                                       GetSetsOwner().GetThousands(), &position);
}

// 'EXTL'

namespace {

// The keyring key of a directory's password; false for a group that has
// none (an unsaved group).
bool DirectorySecretKey(ORVUserSetsOwner& group, short id, unsigned char* key)
{
    // ID 0 is refused before a key is built, so a directory without an ID never reaches the
    // keyring.
    ORVUserInterface* business = group.GetBusinessGroup();
    return business != nullptr && id != 0 && ORVDirectorySecretKey(*business, id, key);
}

}  // namespace

void ORVUserExternLinksSet::RemoveResource(short id, short position)
{
    GetSetsOwner().ExternLinkToBeDeleted(id);
    unsigned char key[256];
    // The key is built before the removal, while the directory is still in the set.
    const bool keyed = DirectorySecretKey(GetSetsOwner(), id, key);
    ORVNamedSet_T::RemoveResource(id, position);
    // The password goes last: if removing the record throws, the directory that remains still has
    // its password.
    if (keyed)
        ORVExternLink::RemoveStoredPassword(key);
}

bool ORVUserExternLinksSet::EditResource(unsigned char* name, ORVExternLink* record)
{
    ORVUserInterface* group = GetSetsOwner().GetBusinessGroup();
    unsigned char given[256];
    CPStrCopy(name, given);
    // A directory being added or copied is not in the set yet (asking for
    // its ID would throw): it takes the set's next unique ID once the dialog
    // is accepted, and nothing takes one in between.
    const short id = ResourceExists(given) ? GetResourceID(given) : GetUniqueID();
    return group != nullptr && ORVDirectoryDialog(*group, id, name, record);
}

void ORVUserExternLinksSet::DuplicateResource(short id, short newID, unsigned char* name, const ORVExternLink* record,
                                              short* position)
{
    // The base copies the record, but the password is kept under a key made from the directory's
    // ID, so the new ID needs its own keyring entry.
    ORVNamedSet_T::DuplicateResource(id, newID, name, record, position);
    unsigned char from[256];
    unsigned char to[256];
    // A password given in the copy's dialog stays the copy's.
    if (DirectorySecretKey(GetSetsOwner(), id, from) && DirectorySecretKey(GetSetsOwner(), newID, to))
        ORVExternLink::CopyStoredPassword(from, to);
}
