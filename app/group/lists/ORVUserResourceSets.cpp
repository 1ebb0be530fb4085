/*
 * Implements the group file's record sets, and the links between them, on top of the framework's
 * set templates. Edits run through dialogs and read formatting settings from the owning group.
 * Dependent sets are kept in step either directly, as when a category change makes the budget
 * items and families recheck their index, or through broadcasts, as with the account schedules and
 * the budget extras. Two sets bypass the file storage: colours answer from a table in memory, and
 * securities from a list rebuilt out of the accounts. The sets hold plain pointers to one another,
 * so a set listened to or pointed at must be built before its dependent.
 */
#include "app/group/lists/ORVUserResourceSets.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/account/datasets/ORVPreferenceRecords.h"
#include "app/account/datasets/ORVResourceSetNames.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVRecordDialogs.h"
#include "system/SystemFeedback.h"
#include "app/group/lists/ORVUserSetsOwner.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVProPrefs.h"
#include "app/records/ORVUserViewPrefs.h"
#include "app/records/ORVCompteInterface.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/languages/CPDocMaker.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPSameName.h"

namespace {

// Questions of the colour list.
constexpr short kColorsList = 353;
constexpr short kColorNamePrompt = 2;
constexpr short kColorsImportQuestion = 12;
// Thrown as a bare short by the colour set, so a handler has to catch `short` to receive it.
constexpr short kNoSuchRecord = 1;
// One byte of the name field holds the length of the Pascal string, which leaves one character
// less than the field's size.
constexpr unsigned int kColorNameLength = sizeof(ColorName) - 1;
// The group's reference currency.
constexpr short kReferenceDeviseID = 1;
// The budget item that stands for the categories under no budget item.
constexpr short kUnassignedPosteID = 0;
constexpr short kUnassignedPosteName = 4;

// The IDs of a set in its order, read before any of them is acted on.
std::vector<short> CollectIDs(CPResourceSet& set)
{
    // Removing while walking by position would skip records: with IDs 4, 7 and 9, removing 4 moves
    // 7 to position 1 while the walk goes on to position 2. Callers loop over this copy instead
    // and may remove freely.
    std::vector<short> ids;
    for (short n = 1, count = set.GetResourcesCount(); n <= count; ++n)
        ids.push_back(set.GetNthResource(n, true));
    return ids;
}

// Receipts first, then expenses, savings and categories of no kind; any
// other kind before them all.
int KindRank(TypeOfCategorie type)
{
    // The ranks serve both the record comparison and the cached sort keys, so the two ways of
    // comparing categories agree on the order of kinds.
    switch (type) {
        case kCategorieRecette: return 1;
        case kCategorieDepense: return 2;
        case kCategorieEpargne: return 3;
        case 0: return 4;
        default: return 0;
    }
}

}  // namespace

bool ORVUserColorOfID(ORVUserSetsOwner& group, short colorID, RGBColor* color)
{
    // IDs start at 1 here, although the colour set itself also has an entry 0: a record with
    // colorID 0 has no colour and never shows that entry.
    if (colorID <= 0)
        return false;
    // The lookup fills a local first, so the caller's colour is written only when the table has
    // the entry. `color` may be null when the caller only asks whether a colour is set.
    RGBColor found;
    if (group.GetColor(colorID, &found, nullptr) && color)
        *color = found;
    return true;
}

// The group's referenced lists

bool ORVSetOwnerHooks<ORVUserSetsOwner>::IsUsed(ORVUserSetsOwner& group, unsigned int type, short id)
{
    // The group's tests require a buffer for where the use was found; only their yes or no is kept
    // here.
    unsigned char where[256] = {};
    switch (type) {
        case 'CATE': return group.CategorieIsUsed(id, where);
        case 'AFFE': return group.AffectationIsUsed(id, where);
        case 'MODE': return group.ModeIsUsed(id, where);
        // A list the group keeps no uses of: nothing of it may go.
        default: return true;
    }
}

void ORVSetOwnerHooks<ORVUserSetsOwner>::ToBeDeleted(ORVUserSetsOwner& group, unsigned int type, short id)
{
    // Covers the same three types as IsUsed. For another type nothing is cleared, which fits with
    // IsUsed reporting such entries as in use.
    switch (type) {
        case 'CATE': group.CategorieToBeDeleted(id); break;
        case 'AFFE': group.AffectationToBeDeleted(id); break;
        case 'MODE': group.ModeToBeDeleted(id); break;
        default: break;
    }
}

// 'PREF'

namespace {

// What each 'PREF' record ID holds; a run of IDs counts as one entry.
constexpr ORVPreferenceEntry kPreferenceEntries[] = {
    {902, 902, ORVConvertPreference<ORVExportComptableInfos>},
    {903, 903, ORVConvertPreference<ORVImportComptableInfos>},
    {1003, 1003, ORVConvertPreference<ORVUserSoldesPrefs>},
    {1008, 1008, ORVConvertPreference<ORVCompteBilanPrefs>},
    {1010, 1010, ORVConvertPreference<ORVUserBudgetPrefs>},
    {1013, 1013, ORVConvertPreference<ORVCompteFiltresPrefs>},
    {1014, 1014, ORVConvertPreference<ORVUserAddressPrefs>},
    {1016, 1016, ORVConvertPreference<ORVCompteTresorPrefs>},
    {1017, 1017, ORVConvertPreference<ORVCompteTitresPrefs>},
    {1021, 1021, ORVConvertPreference<ORVUserCalculTVAPrefs>},
    {1022, 1022, ORVConvertPreference<ORVUserTiersPrefs>},
    {1023, 1023, ORVConvertPreference<ORVUserAffairesPrefs>},
    {1024, 1024, ORVConvertPreference<ORVUserPlanPrefs>},
    {1025, 1025, ORVConvertPreference<ORVEuroConverterPrefs>},
    {1026, 1026, ORVConvertPreference<ORVUserTdBPrefs>},
    {1027, 1027, ORVConvertPreference<ORVUserFacturesPrefs>},
    {1028, 1028, ORVConvertPreference<ORVUserVentesParArticlesPrefs>},
    {1029, 1029, ORVConvertPreference<ORVDossierComptableInfos>},
    {1030, 1030, ORVConvertPreference<ORVHonorairesReportInfos>},
    {1031, 1031, ORVConvertPreference<ORVUserImmosPrefs>},
    {1032, 1032, ORVConvertPreference<ORVCategoriesReportInfos>},
    {1033, 1033, ORVConvertPreference<ORVTiersReportInfos>},
    {1034, 1034, ORVConvertPreference<ORVTVAReportInfos>},
    {1035, 1035, ORVConvertPreference<ORVUserSendSoldesPrefs>},
    {1036, 1036, ORVConvertPreference<ORVCompteAffectationsPrefs>},
    {1037, 1037, ORVConvertPreference<ORVCompteBilanCroisePrefs>},
    {1040, 1040, ORVConvertPreference<ORVUserBackupPrefs>},
    {1041, 1041, ORVConvertPreference<ORVGraphViewPrefs>},
    {1042, 1042, ORVConvertPreference<ORVUserComptesPrefs>},
    {1043, 1043, ORVConvertPreference<ORVLivreComptesInfos>},
    {1045, 1045, ORVConvertPreference<ORVUserEcheancierPrefs>},
    {1046, 1058, ORVConvertPreference<ORVDataViewerPrefs>},
    {1059, 1059, ORVConvertPreference<ORVUserAchatsPrefs>},
    {1060, 1060, nullptr},
    {1063, 1066, ORVConvertPreference<ORVDataViewerPrefs>},
    {1077, 1077, ORVConvertPreference<ORVUserSynchroMobilePrefs>},
    {1082, 1082, ORVConvertPreference<ORVDataViewerPrefs>},
    {1086, 1086, ORVConvertPreference<ORVUserVentesParClientsPrefs>},
    {1087, 1088, ORVConvertPreference<ORVDataViewerPrefs>},
    {1089, 1089, ORVConvertPreference<ORVUserAutoEntActivitePrefs>},
    {1090, 1090, ORVConvertPreference<ORVUserAutoEntBaremePrefs>},
    {1091, 1091, ORVConvertPreference<ORVDataViewerPrefs>},
    {1092, 1092, ORVConvertPreference<ORVUserSynchroPrefs>},
    {1093, 1093, ORVConvertPreference<ORVUserSiteMarchandPrefs>},
    {10000, 10001, nullptr},
    {10005, 10029, nullptr},
    {10035, 10042, nullptr},
};

}  // namespace

void ORVUserPreferencesSet::EncodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding)
{
    // Encoding and decoding look up the same table and differ only in the last argument, so a
    // record type added to the table is converted both ways. ID 1050, for instance, falls in the
    // run 1046 to 1058 and is converted as ORVDataViewerPrefs, while 1060 has a null converter and
    // keeps its bytes.
    ORVConvertPreferenceByID(kPreferenceEntries, id, record, size, encoding, true);
}

void ORVUserPreferencesSet::DecodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding)
{
    ORVConvertPreferenceByID(kPreferenceEntries, id, record, size, encoding, false);
}

// 'CPTE'

bool ORVUserComptesSet::EditResource(unsigned char* name, UserCompte* record)
{
    // The group may have no document; the dialog then receives a null group and a file spec left
    // at its default.
    ORVUserDocumentInterface* group = GetSetsOwner().GetGroupDocument();
    CPFileSpec groupFile;
    if (group)
        group->GetFileSpec(&groupFile);
    return ORVUserCompteDialog(group, name, &groupFile, record);
}

// 'CEVT'

ORVUserComptesEventsSet::ORVUserComptesEventsSet(CPResourceStorage& storage, ORVUserComptesSet& comptes)
    : ORVSelfEncodedItemList_T(storage, 'CEVT'), mComptes(&comptes)
{
    // From here on the schedules are checked at the accounts' messages, so `comptes` has to exist
    // before this set.
    comptes.AddListener(this, false);
}

void ORVUserComptesEventsSet::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int, void*)
{
    // The cast brings the pointer to the broadcaster base, so that both sides of the comparison
    // address the same subobject. The message code is not looked at: a full check is right for
    // every kind of change, and finds nothing to do when no account has gone.
    if (from == static_cast<CPBroadcaster*>(mComptes) && message == kCPResourceMessage)
        Check();
}

void ORVUserComptesEventsSet::Check()
{
    // Works on a copy of the IDs because the loop removes records. Running it twice is harmless,
    // since the second pass finds only schedules whose account exists.
    for (short id : CollectIDs(*this))
        if (!mComptes->ResourceExists(id))
            RemoveResource(id);
}

// 'DEVI'

bool ORVUserDevisesSet::CanRemoveResource(short id)
{
    return id != kReferenceDeviseID;
}

bool ORVUserDevisesSet::GetResourceColor(short id, RGBColor* color)
{
    // Returning false for the other currencies tells the caller that they have no colour of their
    // own.
    if (id != kReferenceDeviseID)
        return false;
    // A null `color` is accepted: the answer is then just whether the currency is coloured.
    if (color)
        *color = kCPRedColor;
    return true;
}

bool ORVUserDevisesSet::EditResource(unsigned char* name, Devise* record)
{
    // Digit grouping is read from the group at each call, so a changed setting shows the next time
    // the dialog opens.
    return ORVUserDeviseDialog(name, record, GetSetsOwner().GetThousands());
}

// 'MODE'

bool ORVUserModesSet::GetResourceColor(short id, RGBColor* color)
{
    // A mode missing from the set is read as its default record, so the colour lookup still gets a
    // defined ID.
    return ORVUserColorOfID(GetSetsOwner(), ORVReadOrDefault<Mode>(*this, id).colorID, color);
}

// 'CATE'

void ORVUserCategoriesSet::RemoveResource(short id, short position)
{
    // The record goes first and the parents are checked after it: checked before, the budget items
    // and families would still find the category and keep it in their trees.
    ORVNamedSet_T::RemoveResource(id, position);
    CheckParents();
}

bool ORVUserCategoriesSet::GetResourceColor(short id, RGBColor* color)
{
    return ORVUserColorOfID(GetSetsOwner(), ORVReadOrDefault<Categorie>(*this, id).colorID, color);
}

void ORVUserCategoriesSet::AddResource(short id, unsigned char* name, const Categorie& record, short* position)
{
    // The same order holds for additions: the category must be in the set before its parents
    // recheck their index, or they would not see it.
    ORVNamedSet_T::AddResource(id, name, record, position);
    CheckParents();
}

void ORVUserCategoriesSet::CheckParents()
{
    // Budget items and families each keep their own tree over the same categories, so both are
    // checked. The group must therefore be able to return both sets whenever a category is added
    // or removed.
    GetSetsOwner().GetPostes().CheckIndex();
    GetSetsOwner().GetCatFamilies().CheckIndex();
}

bool ORVUserCategoriesSet::EditResource(unsigned char* name, Categorie* record)
{
    // The dialog may change the name in place, so the category is identified by its name before
    // the dialog opens. No match gives ID 0, which stands for a category not yet in the set.
    const short found = CPFindSameName(*this, name);
    const bool exists = found != 0 && ResourceExists(found);
    const short id = exists ? found : 0;
    CPResourceSet& postes = GetSetsOwner().GetPostes();
    CPResourceSet& families = GetSetsOwner().GetCatFamilies();
    short oldPoste = 0, oldFamily = 0;
    // Only a category already in the set can have parents. One without a parent is given 0, which
    // for budget items is also the ID of the unassigned item.
    if (exists) {
        if (!postes.GetSupResourceID(id, &oldPoste))
            oldPoste = 0;
        if (!families.GetSupResourceID(id, &oldFamily))
            oldFamily = 0;
    }
    // The dialog works on copies, so the old parents stay available for the comparison afterwards.
    short poste = oldPoste, family = oldFamily;
    Point position = GetSetsOwner().GetEnumerationPos();
    // `exists` is passed for both parents, alongside the set and the chosen ID of each. On cancel
    // the function returns before any parent is changed.
    if (!ORVCategorieDialog(name, record, exists, &postes, &poste, exists, &families, &family, false,
                            GetSetsOwner().GetDecimals(), GetSetsOwner().GetThousands(), &position))
        return false;
    // Parents are written here, directly into their sets, while the name and record go back
    // through the caller's buffers. If category 12 moves from budget item 3 to 5 and keeps its
    // family, only the budget items are called, with (12, 5). A new category has no ID yet, so no
    // parent is set for it.
    if (exists && poste != oldPoste)
        postes.SetSupResourceID(id, poste);
    if (exists && family != oldFamily)
        families.SetSupResourceID(id, family);
    return true;
}

short ORVUserCategoriesSet::CompareResources(const unsigned char* name1, const Categorie& record1,
                                             const unsigned char* name2, const Categorie& record2)
{
    // Names matter only within one kind. A receipt against an expense gives 1 - 2 = -1, so the
    // receipt comes first whatever the names are; ranks run from 0 to 4, so the difference fits a
    // short.
    const int rank1 = KindRank(record1.type), rank2 = KindRank(record2.type);
    if (rank1 != rank2)
        return static_cast<short>(rank1 - rank2);
    return CPStrCompare(name1, name2);
}

void ORVUserCategoriesSet::SortResources()
{
    // Keys are gathered before the sort because the comparison runs many times per record, and
    // would otherwise read and convert the same record and name again each time.
    mSortKeys.clear();
    for (short id : CollectIDs(*this)) {
        const Categorie record = ORVReadOrDefault<Categorie>(*this, id);
        unsigned char name[256];
        GetResourceName(id, name);
        mSortKeys.emplace(id, SortKey{KindRank(record.type), CPPStringToUtf8(name)});
    }
    // The keys must not outlive the sort, even a failed one: names or kinds may change later, and
    // CompareItems would go on ordering by the stale copies. The exception itself is passed on to
    // the caller.
    try {
        CPSortableResourceSet_T::SortResources();
    } catch (...) {
        mSortKeys.clear();
        throw;
    }
    mSortKeys.clear();
}

long long ORVUserCategoriesSet::CompareItems(CPHierResourceItem* item1, CPHierResourceItem* item2, short level)
{
    // Items are looked up by record ID, the key SortResources filled the map with.
    const auto first = mSortKeys.find(item1->id);
    const auto second = mSortKeys.find(item2->id);
    // Outside a sort the map is empty, and the comparison falls back on the framework's own. The
    // same happens if either item lacks a key, so no half-filled pair is compared.
    if (first == mSortKeys.end() || second == mSortKeys.end())
        return CPSortableResourceSet_T::CompareItems(item1, item2, level);
    const SortKey& a = first->second;
    const SortKey& b = second->second;
    // Rank decides first, as in CompareResources; a receipt (1) against a saving (3) gives -2
    // without looking at the names.
    if (a.rank != b.rank)
        return a.rank - b.rank;
    // Reduced to -1, 0 or 1 so that the result depends only on the sign of the string comparison.
    const int order = a.name.compare(b.name);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// 'AFFE'

bool ORVUserAffectationsSet::GetResourceColor(short id, RGBColor* color)
{
    // Follows the same path as modes and categories: record, or its defaults if absent, then its
    // colour ID, then the group's table.
    return ORVUserColorOfID(GetSetsOwner(), ORVReadOrDefault<Affectation>(*this, id).colorID, color);
}

bool ORVUserAffectationsSet::EditResource(unsigned char* name, Affectation* record)
{
    // The position is a local copy handed to the dialog by address; it is not written back to the
    // group here.
    Point position = GetSetsOwner().GetEnumerationPos();
    return ORVAffectationDialog(name, record, GetSetsOwner().GetDecimals(), GetSetsOwner().GetThousands(), &position);
}

// 'PBDG'

ORVUserPostesSet::ORVUserPostesSet(ORVUserSetsOwner& group, CPResourceStorage& storage,
                                   ORVUserCategoriesSet& categories)
    : ORVNamedSet_T(group, storage), mCategories(&categories)
{
    // Makes the categories the lower level of this tree, which is why the category set is built
    // first and passed in.
    SetSubResources(&categories);
}

bool ORVUserPostesSet::CanRemoveResource(short id)
{
    // Without item 0 the categories under no budget item would have nothing to hang under.
    return id != kUnassignedPosteID;
}

unsigned char* ORVUserPostesSet::GetResourceName(short id, unsigned char* name)
{
    // The name of item 0 comes from the application's set names and not from its record, so a name
    // stored in the record is ignored.
    if (id == kUnassignedPosteID)
        return ResourceSetName(kUnassignedPosteName, name);
    return ORVNamedSet_T::GetResourceName(id, name);
}

bool ORVUserPostesSet::GetResourceColor(short id, RGBColor* color)
{
    return ORVUserColorOfID(GetSetsOwner(), ORVReadOrDefault<Poste>(*this, id).colorID, color);
}

bool ORVUserPostesSet::EditResource(unsigned char* name, Poste* record)
{
    Point position = GetSetsOwner().GetEnumerationPos();
    return ORVUserPosteDialog(name, record, &position);
}

// 'PBDX'

ORVUserPostesExtraSet::ORVUserPostesExtraSet(ORVUserSetsOwner&, CPResourceStorage& storage, ORVUserPostesSet& postes)
    : ORVSelfEncodedItemList_T(storage, 'PBDX'), mPostes(&postes)
{
    // Renames and removals of budget items reach this set only through this subscription.
    postes.AddListener(this, false);
}

void ORVUserPostesExtraSet::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (from != static_cast<CPBroadcaster*>(mPostes) || message != kCPResourceMessage)
        return;
    // A removal or replacement triggers a full check, while a rename updates the one record
    // concerned. Additions fall to the default: an extra record is not created just because a
    // budget item appears.
    switch (code) {
        case kCPResourcesReplaced:
        case kCPResourceRemoved: CheckResources(); break;
        case kCPResourceRenamed: {
            // For a rename the data points to the budget item's ID, a short. It is copied out at
            // once, as the pointer belongs to the sender.
            short id = *static_cast<short*>(data);
            // A budget item need not have extra values, and then there is no record here to
            // rename.
            if (ResourceExists(id)) {
                unsigned char name[256];
                mPostes->GetResourceName(id, name);
                SetResourceName(id, name);
            }
            break;
        }
        default: break;
    }
}

void ORVUserPostesExtraSet::CheckResources()
{
    for (short id : CollectIDs(*this)) {
        // Orphans are removed first, and the loop moves on: there is no budget item left to take a
        // name from.
        if (!mPostes->ResourceExists(id)) {
            RemoveResource(id);
            continue;
        }
        unsigned char wanted[256], current[256];
        mPostes->GetResourceName(id, wanted);
        GetResourceName(id, current);
        // Compared with exact spelling, so a change of case alone is copied too; records already
        // named correctly are not written again.
        if (!CPStrEqual(wanted, current, true))
            SetResourceName(id, wanted);
    }
}

// 'TIER'

// The storage of the in-memory sets

short ORVEmptyResourceStorage::GetUniqueID(unsigned long long)
{
    // 0 says that no ID is on offer, in line with a storage that cannot take a new record.
    return 0;
}

bool ORVEmptyResourceStorage::ResourceExists(unsigned long long, short)
{
    return false;
}

bool ORVEmptyResourceStorage::ResourceExists(unsigned long long, const unsigned char*)
{
    return false;
}

void ORVEmptyResourceStorage::AddResource(unsigned long long, short, const CPDataEncoding&, const unsigned char*,
                                          const void*, unsigned int, short*)
{
}

void ORVEmptyResourceStorage::RemoveResource(unsigned long long, short) {}

short ORVEmptyResourceStorage::GetResourcesCount(unsigned long long)
{
    return 0;
}

unsigned int ORVEmptyResourceStorage::GetResourceSize(unsigned long long, short)
{
    return 0;
}

unsigned int ORVEmptyResourceStorage::GetResource(unsigned long long, short, CPDataEncoding*, void*, unsigned int)
{
    return 0;
}

unsigned char* ORVEmptyResourceStorage::GetResourceName(unsigned long long, short, unsigned char* name)
{
    // The buffer is returned as it came, so a caller reading it sees its own earlier content.
    return name;
}

short ORVEmptyResourceStorage::GetResourceID(unsigned long long, const unsigned char*)
{
    return 0;
}

short ORVEmptyResourceStorage::GetNthResource(unsigned long long, short)
{
    return 0;
}

void ORVEmptyResourceStorage::SetResource(unsigned long long, short, const CPDataEncoding&, const void*, unsigned int)
{
}

void ORVEmptyResourceStorage::SetResourceName(unsigned long long, short, const unsigned char*) {}

// 'COLO'

ORVUserColorsSet::ORVUserColorsSet(ORVUserSetsOwner& group, UserColors& colors)
    : CPResourceSet_T<RGBColor>(static_cast<CPResourceStorage&>(*this), 'COLO'), mGroup(&group), mColors(&colors)
{
}

UserColorItem& ORVUserColorsSet::Entry(short id)
{
    // Every access by ID to a single entry goes through this check, so a bad ID throws and never
    // reaches memory beyond the table.
    if (!ResourceExists(id))
        throw kNoSuchRecord;
    return mColors->items[id];
}

unsigned char* ORVUserColorsSet::GetResourceSetName(unsigned char* name)
{
    return ResourceSetName(18, name);
}

short ORVUserColorsSet::GetResourcesCount()
{
    return kUserColorsCount;
}

bool ORVUserColorsSet::CanAddResource()
{
    return false;
}

bool ORVUserColorsSet::CanRemoveResource()
{
    return false;
}

void ORVUserColorsSet::RemoveResource(short, short) {}

void ORVUserColorsSet::GetDefaultResource(short, RGBColor* record)
{
    *record = RGBColor();
}

bool ORVUserColorsSet::ResourceExists(short id)
{
    // The cast checks both ends at once: -1 becomes 65535, which is above the count, so negative
    // IDs fail the same test as IDs past the end.
    return static_cast<unsigned short>(id) < kUserColorsCount;
}

bool ORVUserColorsSet::ResourceExists(const unsigned char* name)
{
    return std::any_of(std::begin(mColors->items), std::end(mColors->items),
                       [name](const UserColorItem& item) { return CPStrEqual(item.name, name, false); });
}

void ORVUserColorsSet::GetResource(short id, RGBColor* record)
{
    *record = Entry(id).color;
}

unsigned char* ORVUserColorsSet::GetResourceName(short id, unsigned char* name)
{
    return CPStrCopy(Entry(id).name, name);
}

short ORVUserColorsSet::GetResourceID(const unsigned char* name)
{
    // Two passes, because names may differ only in case: an exact match further down must win over
    // a loose match higher up. The final 0 is also the ID of the first entry, so a caller who must
    // tell the two apart asks ResourceExists by name.
    for (short id = 0; id < kUserColorsCount; ++id)
        if (CPStrEqual(mColors->items[id].name, name, true))
            return id;
    for (short id = 0; id < kUserColorsCount; ++id)
        if (CPStrEqual(mColors->items[id].name, name, false))
            return id;
    return 0;
}

unsigned int ORVUserColorsSet::GetResourceSize(short)
{
    return sizeof(RGBColor);
}

bool ORVUserColorsSet::GetResourceColor(short id, RGBColor* color)
{
    // Tested before Entry, which would throw: an unknown ID here means just no colour.
    if (!ResourceExists(id))
        return false;
    if (color)
        *color = Entry(id).color;
    return true;
}

void ORVUserColorsSet::SetResource(short id, const RGBColor& record)
{
    // The table is changed before the broadcast, so listeners that read the entry back get the new
    // colour. They receive the address of a local ID, which they must copy if they need it later.
    Entry(id).color = record;
    Broadcast(kCPResourceChanged, &id);
}

void ORVUserColorsSet::SetResourceName(short id, unsigned char* name)
{
    UserColorItem& entry = Entry(id);
    // The length limit keeps a longer name from running into the fields after it, as the copy goes
    // straight into the table's entry.
    CPStrCopy(name, entry.name, static_cast<short>(kColorNameLength));
    Broadcast(kCPResourceRenamed, &id);
}

short ORVUserColorsSet::GetNthResource(short n, bool)
{
    // Positions count from 1 and IDs from 0: position 1 is ID 0. GetResourceIndex does the
    // reverse, and the two must stay in step. No range check is made here; an ID out of range is
    // caught when it is used.
    return static_cast<short>(n - 1);
}

unsigned char* ORVUserColorsSet::GetNthResource(short n, unsigned char* name)
{
    return GetResourceName(static_cast<short>(n - 1), name);
}

short ORVUserColorsSet::GetResourceIndex(short id)
{
    return static_cast<short>(id + 1);
}

bool ORVUserColorsSet::EditResource(unsigned char* name, RGBColor*)
{
    // Returning false without the key looks like a cancelled dialog to the caller, so the entry
    // stays as it is.
    if (!(CPGetKeyModifiers() & kModifierOption))
        return false;
    return CPAskDialog(kColorsList, kColorNamePrompt, name);
}

bool ORVUserColorsSet::CanMoveResource()
{
    return false;
}

short ORVUserColorsSet::GetResourceImportMode()
{
    return CPYesOrNotDialog(kColorsList, kColorsImportQuestion) ? 0 : 1;
}

void ORVUserColorsSet::EncodeResource(short, RGBColor* record, const CPDataEncoding& encoding)
{
    // Converts in place, so the record passed must be a copy and not the table's own entry, which
    // would then show wrong colours.
    record->red = CPEncodeNumber(record->red, encoding);
    record->green = CPEncodeNumber(record->green, encoding);
    record->blue = CPEncodeNumber(record->blue, encoding);
}

void ORVUserColorsSet::DecodeResource(short, RGBColor* record, const CPDataEncoding& encoding)
{
    record->red = CPDecodeNumber(record->red, encoding);
    record->green = CPDecodeNumber(record->green, encoding);
    record->blue = CPDecodeNumber(record->blue, encoding);
}

// 'TITR'

ORVUserTitresSet::ORVUserTitresSet(ORVUserSetsOwner& group)
    : CPResourceSet_T<Titre>(static_cast<CPResourceStorage&>(*this), 'TITR'),
      CPArray_T<ORVUserTitreEntry>(5),
      mGroup(&group)
{
}

ORVUserTitresSet::~ORVUserTitresSet()
{
    // Listening stops before the list is emptied, so that no message from an account can start a
    // rebuild on an object being destroyed.
    RemoveBroadcasters();
    CPArray_T<ORVUserTitreEntry>::Clear();
}

const ORVUserTitreEntry* ORVUserTitresSet::EntryAt(short position)
{
    // Positions count from 1: with three entries, 0 and 4 both give null. The pointer leads into
    // the array and holds only until the next rebuild, so callers use it at once.
    if (position < 1 || static_cast<unsigned int>(position) > GetNumItems())
        return nullptr;
    return static_cast<const ORVUserTitreEntry*>(ItemAddress(static_cast<unsigned int>(position)));
}

short ORVUserTitresSet::GetResourcesCount()
{
    return static_cast<short>(GetNumItems());
}

short ORVUserTitresSet::GetUniqueID()
{
    return 0;
}

bool ORVUserTitresSet::HasUniqueNames()
{
    return false;
}

bool ORVUserTitresSet::ResourceExists(short id)
{
    // The position finds the entry, then the account is asked about its own ID for the security.
    // The answer can turn false before the list is rebuilt, if the account has just lost the
    // security.
    const ORVUserTitreEntry* entry = EntryAt(id);
    return entry && entry->compte->GetTitres().ResourceExists(entry->titre);
}

bool ORVUserTitresSet::ResourceExists(const unsigned char* name)
{
    // Entries of one account follow each other: each account is asked once.
    ORVCompteInterface* asked = nullptr;
    // With entries (A, 1), (A, 4) and (B, 2), A is asked at place 1, place 2 is skipped and B is
    // asked at place 3. This relies on Update adding an account's securities in one run.
    for (unsigned int place = 1; place <= GetNumItems(); ++place) {
        ORVCompteInterface* compte = EntryAt(static_cast<short>(place))->compte;
        if (compte == asked)
            continue;
        asked = compte;
        if (compte->GetTitres().ResourceExists(name))
            return true;
    }
    return false;
}

void ORVUserTitresSet::GetResource(short id, Titre* record)
{
    // The record is fetched from the account at each call, so it is current even though the list
    // itself keeps just the pair of account and ID.
    if (const ORVUserTitreEntry* entry = EntryAt(id))
        entry->compte->GetTitres().GetResource(entry->titre, record, sizeof(Titre));
}

unsigned char* ORVUserTitresSet::GetResourceName(short id, unsigned char* name)
{
    if (const ORVUserTitreEntry* entry = EntryAt(id))
        entry->compte->GetTitres().GetResourceName(entry->titre, name);
    return name;
}

short ORVUserTitresSet::GetResourceID(const unsigned char*)
{
    return 0;
}

short ORVUserTitresSet::GetNthResource(short n, bool)
{
    // Position and ID are the same number in this set, so nothing needs looking up.
    return n;
}

void ORVUserTitresSet::EncodeResource(short, Titre* record, const CPDataEncoding& encoding)
{
    record->Encode(encoding);
}

void ORVUserTitresSet::DecodeResource(short, Titre* record, const CPDataEncoding& encoding)
{
    record->Decode(encoding);
}

void ORVUserTitresSet::ListenTo(CPBroadcaster*, unsigned int message, unsigned int, void*)
{
    // The sender is not examined, since a change in one account can shift the positions of all
    // entries after it and the whole list is rebuilt anyway.
    if (message == kCPResourceMessage)
        Update();
}

void ORVUserTitresSet::Update()
{
    std::vector<ORVCompteInterface*> comptes;
    mGroup->GetTitresComptes(comptes);
    // The list is emptied before the replacement is announced, so listeners that ask at that
    // moment find no entries, and then follow the additions one by one. With A holding 3 and 7 and
    // B holding 2, positions 1 to 3 are (A, 3), (A, 7), (B, 2); once A loses 3, (B, 2) moves to
    // position 2, so a position must not be kept across a rebuild.
    CPArray_T<ORVUserTitreEntry>::Clear();
    Broadcast(kCPResourcesReplaced, nullptr);
    for (ORVCompteInterface* compte : comptes) {
        CPResourceSet& titres = compte->GetTitres();
        // Done before the securities are counted, so an account holding none is followed too and
        // its first security triggers a rebuild.
        titres.AddListener(this, true);
        for (short n = 1, count = titres.GetResourcesCount(); n <= count; ++n) {
            ORVUserTitreEntry entry{compte, titres.GetNthResource(n, true)};
            unsigned char name[256];
            titres.GetResourceName(entry.titre, name);
            // The entry joins the list before it is announced, so a listener can already look it
            // up while handling the message.
            AddItem(entry);
            // Stores nothing: it tells the listeners of the new entry.
            short position = 0;
            CPResourceSet::AddResource(entry.titre, CPDataEncoding(), name, &entry, sizeof(entry), &position);
        }
    }
}

bool ORVUserTitresSet::GetTitreInfos(short position, ORVCompteInterface** compte, short* id)
{
    // Both outputs are written only on success; on false the caller's variables keep their earlier
    // values.
    const ORVUserTitreEntry* entry = EntryAt(position);
    if (!entry)
        return false;
    *compte = entry->compte;
    *id = entry->titre;
    return true;
}

bool ORVUserTitresSet::GetCompte(short position, ORVCompteInterface** compte)
{
    short id = 0;
    return GetTitreInfos(position, compte, &id);
}

bool ORVUserTitresSet::GetCompteID(short position, short* id)
{
    // The account is needed just to satisfy the shared lookup and is dropped.
    ORVCompteInterface* compte = nullptr;
    return GetTitreInfos(position, &compte, id);
}

bool ORVUserTitresSet::GetTitreID(ORVCompteInterface& compte, short id, short* position)
{
    // The reverse of GetTitreInfos, by a walk through the list. Account and ID are both compared,
    // because an ID identifies a security only within its account. `position` is left alone when
    // nothing matches.
    for (unsigned int place = 1; place <= GetNumItems(); ++place) {
        const ORVUserTitreEntry* entry = EntryAt(static_cast<short>(place));
        if (entry->compte == &compte && entry->titre == id) {
            *position = static_cast<short>(place);
            return true;
        }
    }
    return false;
}
