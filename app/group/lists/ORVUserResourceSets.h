#pragma once
// The sets of the account-group file: one class per resource type, each on
// its framework base. A set keeps plain references to the group and to the
// sets it depends on; the group owns every set (ORVUserGroupSets builds and
// deletes them in the order their dependencies ask for).
//
// Ordered sets keep their order as one record of the group's 'HIER' set,
// under the order IDs below, named with the set's own name; each writes it
// back from its destructor, so 'HIER' must outlive them.

#include "app/account/datasets/ORVNamedResourceSet.h"
#include "app/application/ORVResourceSets.h"
#include "app/group/lists/ORVUserSetsOwner.h"
#include "app/records/ORVBudget.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/records/ORVTitre.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPGeometry.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "framework/persistence/CPItemListResourceSet.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPResourceSetIndex.h"
#include "framework/persistence/CPResourceStorage.h"
#include "framework/persistence/CPTreeOrderedResourceSet.h"
#include "framework/persistence/CPUserOrderedResourceSet.h"

#include <string>
#include <unordered_map>

class ORVCompteInterface;

// Record IDs of the order records in 'HIER'.
inline constexpr short kUserComptesOrderID = 1000;
inline constexpr short kUserCategoriesOrderID = 1001;
inline constexpr short kUserModesOrderID = 1002;
inline constexpr short kUserPostesOrderID = 1003;
inline constexpr short kUserTVAsOrderID = 1004;
inline constexpr short kUserDevisesOrderID = 1005;
inline constexpr short kUserOpSelectionsOrderID = 1012;
inline constexpr short kUserDicoOrderID = 1013;
inline constexpr short kUserFiltersSetsOrderID = 1015;
inline constexpr short kUserTiersOrderID = 1016;
inline constexpr short kUserDeclarationsTVAOrderID = 1017;
inline constexpr short kUserAffairesOrderID = 1018;
inline constexpr short kUserArticlesOrderID = 1019;
inline constexpr short kUserImmobilisationsOrderID = 1020;
inline constexpr short kUserCatFamiliesOrderID = 1021;
inline constexpr short kUserAffectationsOrderID = 1023;

// The group's side of its lists whose entries other records refer to
// ('CATE', 'AFFE', 'MODE'): the group's used-by test, and the clearing of an
// entry from everything that refers to it before it goes.
template <>
struct ORVSetOwnerHooks<ORVUserSetsOwner> {
    static bool IsUsed(ORVUserSetsOwner& group, unsigned int type, short id);
    static void ToBeDeleted(ORVUserSetsOwner& group, unsigned int type, short id);
};

// The colour a record's `colorID` names in the group's colour table: false
// for no colour (0 or less); true for any other, `color` left as it is when
// the table lacks the entry (the record keeps a colour the group dropped).
bool ORVUserColorOfID(ORVUserSetsOwner& group, short colorID, RGBColor* color);

// A typed record of `set`, over its defaults when the set lacks it.
template <class Record, class Set>
Record ORVReadOrDefault(Set& set, short id)
{
    Record record{};
    if (set.ResourceExists(id))
        set.GetResource(id, &record);
    return record;
}

// A set of the group on the set template; the group is its owner.
template <class Base, ORVSetTraits Traits>
using ORVUserSet_T = ORVNamedSet_T<Base, ORVUserSetsOwner, Traits>;

// The group's sets, one row each. The order records of the ordered sets and
// the preference records may repeat names.
inline constexpr ORVSetTraits kUserResIndexesTraits{.type = 'HIER', .uniqueNames = false};
inline constexpr ORVSetTraits kUserPreferencesTraits{.type = 'PREF', .uniqueNames = false};
inline constexpr ORVSetTraits kUserComptesTraits{
    .type = 'CPTE', .orderID = kUserComptesOrderID, .setName = 26, .newName = 27};
inline constexpr ORVSetTraits kUserDevisesTraits{
    .type = 'DEVI', .orderID = kUserDevisesOrderID, .setName = 15, .newName = 17};
// Only a mode's name is edited, prompted with the set's name.
inline constexpr ORVSetTraits kUserModesTraits{.type = 'MODE',
                                               .orderID = kUserModesOrderID,
                                               .setName = 5,
                                               .newName = 6,
                                               .askEntry = kORVAskWithSetName,
                                               .referenced = true};
inline constexpr ORVSetTraits kUserCategoriesTraits{
    .type = 'CATE', .orderID = kUserCategoriesOrderID, .setName = 2, .newName = 3, .referenced = true};
inline constexpr ORVSetTraits kUserAffectationsTraits{
    .type = 'AFFE', .orderID = kUserAffectationsOrderID, .setName = 60, .newName = 61, .referenced = true};
inline constexpr ORVSetTraits kUserPostesTraits{
    .type = 'PBDG', .orderID = kUserPostesOrderID, .setName = 22, .newName = 23};
// The editor asks for the word.
inline constexpr ORVSetTraits kUserDicoTraits{
    .type = 'TIER', .orderID = kUserDicoOrderID, .setName = 57, .newName = 58, .askEntry = 59};
inline constexpr ORVSetTraits kUserColumnsTraits{.type = 'UCOL', .setName = 40, .askEntry = 44};
inline constexpr ORVSetTraits kUserListColumnsTraits{.type = 'LCOL', .setName = 41, .askEntry = 44};

// The order records of the ordered sets ('HIER').
class ORVUserResIndexesSet : public ORVUserSet_T<CPResourceSet, kUserResIndexesTraits> {
public:
    using ORVNamedSet_T::ORVNamedSet_T;
};

// The numbered preference records ('PREF'): names may repeat. Each record
// is converted by the record type its ID stands for; the invoice totals
// stream (1060) and the arrays of 10000 to 10042 are stored as written. An
// ID that stands for no preference record sounds the alert and its bytes
// are kept as they are, so records of older files still go through.
class ORVUserPreferencesSet : public ORVUserSet_T<CPResourceSet, kUserPreferencesTraits> {
public:
    using ORVNamedSet_T::ORVNamedSet_T;

    void EncodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding) override;
    void DecodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding) override;
};

// The remembered top-left corners of the group's dialogs: the application's
// dialog-position set.
using ORVUserDialogPosSet = ORVDialogPosSet;

// The member accounts ('CPTE'), in a tree order.
class ORVUserComptesSet : public ORVUserSet_T<CPHierResourceSet_T<UserCompte>, kUserComptesTraits> {
public:
    using ORVNamedSet_T::ORVNamedSet_T;

    using ORVNamedSet_T::EditResource;
    // The member-account dialog over the group and its file; false, the
    // entry unchanged, when cancelled or no account file is located.
    bool EditResource(unsigned char* name, UserCompte* record) override;
};

// The cached schedule of each member account ('CEVT'), under the member's
// ID. It follows 'CPTE': at any change message of 'CPTE' the cache of an
// account that is no longer a member goes.
class ORVUserComptesEventsSet
    : public ORVSelfEncodedItemList_T<CPResourceSetArray_T<ORVUserEcheancierHeader, ORVUserEcheancierItem>>,
      public CPListener {
public:
    ORVUserComptesEventsSet(CPResourceStorage& storage, ORVUserComptesSet& comptes);

    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // Removes the records of accounts that 'CPTE' no longer holds.
    void Check();

private:
    ORVUserComptesSet* mComptes;
};

// The currencies ('DEVI'), in a user order; each record is named by its
// code. ID 1 is the group's reference currency: it stays, and lists show it
// in red.
class ORVUserDevisesSet : public ORVUserSet_T<CPSortableResourceSet_T<Devise>, kUserDevisesTraits> {
public:
    using ORVNamedSet_T::ORVNamedSet_T;

    using ORVNamedSet_T::CanRemoveResource;
    bool CanRemoveResource(short id) override;
    bool GetResourceColor(short id, RGBColor* color) override;
    using ORVNamedSet_T::EditResource;
    // The currency dialog, with the group's digit grouping.
    bool EditResource(unsigned char* name, Devise* record) override;
};

// The payment modes ('MODE'), in a user order. A mode that the group or a
// member account uses stays; the group first clears a mode from everything
// that refers to it.
class ORVUserModesSet : public ORVUserSet_T<CPSortableResourceSet_T<Mode>, kUserModesTraits> {
public:
    using ORVNamedSet_T::ORVNamedSet_T;

    // The mode's colour from the group's colour table; false, the colour
    // untouched, for no colour or one the table lacks.
    bool GetResourceColor(short id, RGBColor* color) override;
};

// The categories ('CATE'), in a user order that sorts by kind (receipts,
// expenses, savings, then categories of no kind), then by name. Each
// category hangs under at most one budget item ('PBDG') and one family;
// every addition and removal brings both trees up to date. A category that
// the group or a member account uses stays.
class ORVUserCategoriesSet : public ORVUserSet_T<CPSortableResourceSet_T<Categorie>, kUserCategoriesTraits> {
public:
    using ORVNamedSet_T::ORVNamedSet_T;

    using ORVNamedSet_T::RemoveResource;
    // The group first clears the category from everything that refers to
    // it; the budget items and families then drop it.
    void RemoveResource(short id, short position) override;
    // The category's colour from the group's colour table; false, the
    // colour untouched, for no colour or one the table lacks.
    bool GetResourceColor(short id, RGBColor* color) override;
    using ORVNamedSet_T::AddResource;
    // The new category is under no budget item and no family.
    void AddResource(short id, unsigned char* name, const Categorie& record, short* position) override;
    using ORVNamedSet_T::EditResource;
    // The category dialog, which also sets the budget item and the family of
    // a category the set already holds.
    bool EditResource(unsigned char* name, Categorie* record) override;
    using ORVNamedSet_T::CompareResources;
    // Kind rank, then name.
    short CompareResources(const unsigned char* name1, const Categorie& record1, const unsigned char* name2,
                           const Categorie& record2) override;
    // Each record's rank and name are read once for the whole sort.
    void SortResources() override;
    long long CompareItems(CPHierResourceItem* item1, CPHierResourceItem* item2, short level) override;

private:
    struct SortKey {
        int rank;
        std::string name;  // UTF-8, ordered as the name comparison orders
    };

    void CheckParents();

    // Filled only while a sort runs.
    std::unordered_map<short, SortKey> mSortKeys;
};

// The assignments ('AFFE'), in a user order. An assignment that the group
// or a member account uses stays; the group first clears an assignment from
// everything that refers to it.
class ORVUserAffectationsSet : public ORVUserSet_T<CPSortableResourceSet_T<Affectation>, kUserAffectationsTraits> {
public:
    using ORVNamedSet_T::ORVNamedSet_T;

    // As for categories.
    bool GetResourceColor(short id, RGBColor* color) override;
    using ORVNamedSet_T::EditResource;
    // The assignment dialog, with the group's decimals and digit grouping.
    bool EditResource(unsigned char* name, Affectation* record) override;
};

// The budget items ('PBDG'), each a header and its monthly values, in a tree
// order whose sub-records are the categories. Budget item 0 stands for the
// categories under no budget item: it is never removed and always bears its
// fixed name.
class ORVUserPostesSet
    : public ORVUserSet_T<ORVSelfEncodedItemList_T<CPHierResourceSetArray_T<Poste, BudgetItem>>, kUserPostesTraits> {
public:
    ORVUserPostesSet(ORVUserSetsOwner& group, CPResourceStorage& storage, ORVUserCategoriesSet& categories);

    using ORVNamedSet_T::CanRemoveResource;
    bool CanRemoveResource(short id) override;
    unsigned char* GetResourceName(short id, unsigned char* name) override;
    // As for categories.
    bool GetResourceColor(short id, RGBColor* color) override;
    using ORVNamedSet_T::EditResource;
    // The budget item dialog.
    bool EditResource(unsigned char* name, Poste* record) override;

private:
    ORVUserCategoriesSet* mCategories;
};

// The extra values of the budget items ('PBDX'), under the budget item's ID
// and name. It follows 'PBDG': renames are copied, records of removed budget
// items go.
class ORVUserPostesExtraSet : public ORVSelfEncodedItemList_T<CPResourceSetArray_T<PosteExtra, PosteExtraItem>>,
                              public CPListener {
public:
    ORVUserPostesExtraSet(ORVUserSetsOwner& group, CPResourceStorage& storage, ORVUserPostesSet& postes);

    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // Names each record as its budget item and removes those whose budget
    // item is gone.
    void CheckResources();

private:
    ORVUserPostesSet* mPostes;
};

// The filters, the filter sheets and the saved selections: ORVUserFiltersSets.h.

// The word dictionary ('TIER'): each record is its name, in a user order.
class ORVUserDicoSet : public ORVUserSet_T<CPSortableResourceSet_T<CPNullStruct>, kUserDicoTraits> {
public:
    using ORVNamedSet_T::ORVNamedSet_T;
};

// Named column layouts ('UCOL' for the accounts list, 'LCOL' for the
// accounts' operation lists), in name order, written with the array
// operations; the editor asks for the layout's name.
class ORVUserColumnsSet : public ORVUserSet_T<CPSortedResourceSet, kUserColumnsTraits> {
public:
    using ORVNamedSet_T::ORVNamedSet_T;
};

class ORVUserListColumnsSet : public ORVUserSet_T<CPSortedResourceSet, kUserListColumnsTraits> {
public:
    using ORVNamedSet_T::ORVNamedSet_T;
};

// A storage that keeps nothing: the base of the sets that hold their records
// themselves, in memory, and answer from them.
class ORVEmptyResourceStorage : public CPResourceStorage {
public:
    short GetUniqueID(unsigned long long ref) override;
    bool ResourceExists(unsigned long long ref, short id) override;
    bool ResourceExists(unsigned long long ref, const unsigned char* name) override;
    void AddResource(unsigned long long ref, short id, const CPDataEncoding& encoding, const unsigned char* name,
                     const void* data, unsigned int size, short* position) override;
    void RemoveResource(unsigned long long ref, short id) override;
    short GetResourcesCount(unsigned long long ref) override;
    unsigned int GetResourceSize(unsigned long long ref, short id) override;
    unsigned int GetResource(unsigned long long ref, short id, CPDataEncoding* encoding, void* buffer,
                             unsigned int length) override;
    unsigned char* GetResourceName(unsigned long long ref, short id, unsigned char* name) override;
    short GetResourceID(unsigned long long ref, const unsigned char* name) override;
    short GetNthResource(unsigned long long ref, short n) override;
    void SetResource(unsigned long long ref, short id, const CPDataEncoding& encoding, const void* data,
                     unsigned int size) override;
    void SetResourceName(unsigned long long ref, short id, const unsigned char* name) override;
};

// The 32 named colours of the group ('COLO'): the colour table of the group
// file's header, whose address the set is given; IDs 0 to 31 are the
// entries, at positions 1 to 32. The set is its own storage and stores
// nothing: it cannot add, remove or move entries.
class ORVUserColorsSet : public ORVEmptyResourceStorage, public CPResourceSet_T<RGBColor> {
public:
    ORVUserColorsSet(ORVUserSetsOwner& group, UserColors& colors);

    // The set part answers from the table.
    using CPResourceSet_T<RGBColor>::AddResource;
    using CPResourceSet_T<RGBColor>::GetUniqueID;
    using CPResourceSet_T<RGBColor>::DecodeResource;
    using CPResourceSet_T<RGBColor>::EditResource;
    using CPResourceSet_T<RGBColor>::EncodeResource;
    using CPResourceSet_T<RGBColor>::GetDefaultResource;
    using CPResourceSet_T<RGBColor>::GetNthResource;
    using CPResourceSet_T<RGBColor>::GetResource;
    using CPResourceSet_T<RGBColor>::GetResourceIndex;
    using CPResourceSet_T<RGBColor>::GetResourcesCount;
    using CPResourceSet_T<RGBColor>::RemoveResource;
    using CPResourceSet_T<RGBColor>::ResourceExists;
    using CPResourceSet_T<RGBColor>::SetResource;
    unsigned char* GetResourceSetName(unsigned char* name) override;
    short GetResourcesCount() override;
    bool CanAddResource() override;
    bool CanRemoveResource() override;
    void RemoveResource(short id, short position) override;
    void GetDefaultResource(short id, RGBColor* record) override;
    bool ResourceExists(short id) override;
    // Entries of that name, case and accents ignored.
    bool ResourceExists(const unsigned char* name) override;
    void GetResource(short id, RGBColor* record) override;
    unsigned char* GetResourceName(short id, unsigned char* name) override;
    // The entry spelt exactly so, else the first in ID order of the same
    // name, case and accents ignored; 0 when none has it.
    short GetResourceID(const unsigned char* name) override;
    unsigned int GetResourceSize(short id) override;
    // False, the colour untouched, for an ID outside the table.
    bool GetResourceColor(short id, RGBColor* color) override;
    void SetResource(short id, const RGBColor& record) override;
    // Cut to 20 characters.
    void SetResourceName(short id, unsigned char* name) override;
    short GetNthResource(short n, bool useIndex) override;
    unsigned char* GetNthResource(short n, unsigned char* name) override;
    short GetResourceIndex(short id) override;
    // Renames the entry, only while the Option key is held; the colour
    // itself is chosen by the colour list editor.
    bool EditResource(unsigned char* name, RGBColor* record) override;
    bool CanMoveResource() override;
    // Asks whether to import by name (0) or by position (1).
    short GetResourceImportMode() override;
    void EncodeResource(short id, RGBColor* record, const CPDataEncoding& encoding) override;
    void DecodeResource(short id, RGBColor* record, const CPDataEncoding& encoding) override;

private:
    // The entry of `id`; the bare short 1 for an ID outside 0 to 31.
    UserColorItem& Entry(short id);

    ORVUserSetsOwner* mGroup;
    UserColors* mColors;
};

// An entry of the group's securities list, in memory only.
struct ORVUserTitreEntry {
    ORVCompteInterface* compte = nullptr;  // not owned
    CPResID titre = 0;                     // the security in that account
};

// The securities held by the member accounts ('TITR'), listed in memory as
// (account, security) entries; the position of an entry is the ID the set
// shows it under, and may change at each rebuild. The set is its own
// storage and stores nothing. The list is empty until the first Update; the
// set then follows the securities of the accounts it listed, rebuilding at
// any message of theirs. Names may repeat: two accounts may hold the same
// security.
class ORVUserTitresSet : public ORVEmptyResourceStorage,
                         public CPResourceSet_T<Titre>,
                         public CPArray_T<ORVUserTitreEntry>,
                         public CPListener {
public:
    explicit ORVUserTitresSet(ORVUserSetsOwner& group);
    ~ORVUserTitresSet() override;

    // The set part: positions are the IDs.
    using CPResourceSet_T<Titre>::AddResource;
    using CPResourceSet_T<Titre>::GetResource;
    using CPResourceSet_T<Titre>::GetResourceName;
    using CPResourceSet_T<Titre>::GetResourceSize;
    using CPResourceSet_T<Titre>::RemoveResource;
    using CPResourceSet_T<Titre>::ResourceExists;
    using CPResourceSet_T<Titre>::SetResource;
    using CPResourceSet_T<Titre>::SetResourceName;
    using CPResourceSet_T<Titre>::DecodeResource;
    using CPResourceSet_T<Titre>::EncodeResource;
    using CPResourceSet_T<Titre>::GetNthResource;
    using CPResourceSet_T<Titre>::GetResourcesCount;
    short GetResourcesCount() override;
    // 0: the set offers no new IDs.
    short GetUniqueID() override;
    bool HasUniqueNames() override;
    // Whether the entry's account still holds the entry's security.
    bool ResourceExists(short id) override;
    // Whether an account of the list holds a security of that name.
    bool ResourceExists(const unsigned char* name) override;
    // The entry's security, read from its account; the record (the name)
    // untouched outside the list.
    void GetResource(short id, Titre* record) override;
    unsigned char* GetResourceName(short id, unsigned char* name) override;
    // 0: securities are not found by name.
    short GetResourceID(const unsigned char* name) override;
    short GetNthResource(short n, bool useIndex) override;
    void EncodeResource(short id, Titre* record, const CPDataEncoding& encoding) override;
    void DecodeResource(short id, Titre* record, const CPDataEncoding& encoding) override;
    // Any 'RSRC' message of a listed account's securities rebuilds the list.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // Rebuilds the list from the group's open accounts that take part in
    // the portfolio, in member order, each in its own order of securities:
    // 'RSRC' 1 first, then 'RSRC' 4 for each entry (data: the security's ID
    // in its account).
    void Update();

    // Entry `position` (1-based); false outside the list.
    bool GetTitreInfos(short position, ORVCompteInterface** compte, short* id);
    bool GetCompte(short position, ORVCompteInterface** compte);
    bool GetCompteID(short position, short* id);
    // The position of the entry of this account and security.
    bool GetTitreID(ORVCompteInterface& compte, short id, short* position);

private:
    // The entry at `position`, or null outside the list.
    const ORVUserTitreEntry* EntryAt(short position);

    ORVUserSetsOwner* mGroup;
};
