#pragma once
// The group's business lists: VAT rates and returns, category families,
// third parties, deals, fixed assets and directories, each on its set base
// over the group as its owner, and the kind views of the third parties.
//
// An entry that other records use (a VAT rate, third party, deal or article)
// cannot go; one that goes is first cleared from everything that names it.

#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVExternLink.h"
#include "app/records/ORVImmobilisation.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/persistence/CPSubResourceSet.h"
#include "framework/persistence/CPUserOrderedResourceSet.h"

// Names of the business lists.
inline constexpr int kUserBusinessNamesList = 633;

inline constexpr ORVSetTraits kUserTVAsTraits{
    .type = 'TVA ', .orderID = kUserTVAsOrderID, .setName = 9, .newName = 10, .namesList = kUserBusinessNamesList};
inline constexpr ORVSetTraits kUserDeclarationsTVATraits{.type = 'DTVA',
                                                         .orderID = kUserDeclarationsTVAOrderID,
                                                         .setName = 11,
                                                         .newName = 12,
                                                         .namesList = kUserBusinessNamesList};
inline constexpr ORVSetTraits kUserCatFamiliesTraits{.type = 'FCAT',
                                                     .orderID = kUserCatFamiliesOrderID,
                                                     .setName = 19,
                                                     .newName = 20,
                                                     .namesList = kUserBusinessNamesList};
inline constexpr ORVSetTraits kUserTiersTraits{
    .type = 'CLFO', .orderID = kUserTiersOrderID, .setName = 1, .newName = 2, .namesList = kUserBusinessNamesList};
inline constexpr ORVSetTraits kUserAffairesTraits{
    .type = 'AFFA', .orderID = kUserAffairesOrderID, .setName = 13, .newName = 14, .namesList = kUserBusinessNamesList};
inline constexpr ORVSetTraits kUserImmobilisationsTraits{.type = 'IMMO',
                                                         .orderID = kUserImmobilisationsOrderID,
                                                         .setName = 18,
                                                         .newName = 17,
                                                         .namesList = kUserBusinessNamesList};
inline constexpr ORVSetTraits kUserArticlesTraits{.type = 'ARTI',
                                                  .orderID = kUserArticlesOrderID,
                                                  .setName = 15,
                                                  .newName = 16,
                                                  .namesList = kUserBusinessNamesList};
// The editor asks for the layout's name.
inline constexpr ORVSetTraits kUserFacturesColumnsTraits{.type = 'FCOL', .setName = 40, .askEntry = 44};
inline constexpr ORVSetTraits kUserExternLinksTraits{
    .type = 'EXTL', .setName = 22, .newName = 23, .namesList = kUserBusinessNamesList};

// The VAT rates ('TVA '), in a user order. A rate that an invoice line, an
// article or a member's operation carries stays.
class ORVUserTauxTVASet : public ORVUserSet_T<CPSortableResourceSet_T<TauxTVA>, kUserTVAsTraits> {
public:
    using ORVNamedSet_T::ORVNamedSet_T;

    using ORVNamedSet_T::CanRemoveResource;
    bool CanRemoveResource(short id) override;
    using ORVNamedSet_T::RemoveResource;
    void RemoveResource(short id, short position) override;
    using ORVNamedSet_T::EditResource;
    bool EditResource(unsigned char* name, TauxTVA* record) override;
};

// The VAT returns ('DTVA'), in a user order.
class ORVUserDeclarationsTVASet
    : public ORVUserSet_T<CPSortableResourceSet_T<DeclarationTVA>, kUserDeclarationsTVATraits> {
public:
    using ORVNamedSet_T::ORVNamedSet_T;

    using ORVNamedSet_T::EditResource;
    bool EditResource(unsigned char* name, DeclarationTVA* record) override;
};

// The category families ('FCAT'), a tree whose sub-records are the group's
// categories. Family 0 stands for the categories of no family: it never
// goes and always bears its fixed name.
class ORVUserFamiliesSet : public ORVUserSet_T<CPHierResourceSet_T<UserCatFamily>, kUserCatFamiliesTraits> {
public:
    ORVUserFamiliesSet(ORVUserSetsOwner& group, CPResourceStorage& storage, CPResourceSet& categories);

    using ORVNamedSet_T::CanRemoveResource;
    bool CanRemoveResource(short id) override;
    unsigned char* GetResourceName(short id, unsigned char* name) override;
    bool GetResourceColor(short id, RGBColor* color) override;
    using ORVNamedSet_T::EditResource;
    bool EditResource(unsigned char* name, UserCatFamily* record) override;
};

// The third parties ('CLFO'), in a user order by kind, then name. A party
// that an invoice or a member's operation names stays; its identifiers in
// outside address books ('EXID') follow its name, its copies and its
// removal.
class ORVUserTiersSet : public ORVUserSet_T<CPSortableResourceSet_T<UserTiers>, kUserTiersTraits> {
public:
    ORVUserTiersSet(ORVUserSetsOwner& group, CPResourceStorage& storage, ORVExternIDResourceSet& externIDs);

    using ORVNamedSet_T::CanRemoveResource;
    bool CanRemoveResource(short id) override;
    using ORVNamedSet_T::RemoveResource;
    // The group clears the party from its invoices and members, then the
    // party's two identifiers go.
    void RemoveResource(short id, short position) override;
    bool GetResourceColor(short id, RGBColor* color) override;
    // In one pass, each party as AddResource adds it.
    void AddNewResources(std::span<const CPNewResource> records, std::vector<short>& ids) override;
    // The identifiers take the new name too.
    void SetResourceName(short id, unsigned char* name) override;
    // Records of older files whose names sit only in the billing address
    // are read with them in the contact fields, and the other way round;
    // nothing is written back.
    using ORVNamedSet_T::GetResource;
    void GetResource(short id, UserTiers* record) override;
    // The list's copy: a unique name, the dialog when `edit`, and
    // identifiers of its own for the copy.
    using ORVNamedSet_T::DuplicateResource;
    bool DuplicateResource(short id, unsigned char* name, bool edit, short* newID, short* position) override;
    // The record's copy: the identifiers are copied too.
    void DuplicateResource(short id, short newID, unsigned char* name, const UserTiers* record,
                           short* position) override;
    using ORVNamedSet_T::EditResource;
    // The party's dialog with its two identifiers, written back on OK.
    bool EditResource(unsigned char* name, UserTiers* record) override;
    using ORVNamedSet_T::CompareResources;
    // Employees, customers, suppliers, partners, other parties, then the
    // rest; by name within a kind.
    short CompareResources(const unsigned char* name1, const UserTiers& record1, const unsigned char* name2,
                           const UserTiers& record2) override;
    // Each record's kind and name are read once for the whole sort.
    void SortResources() override;
    long long CompareItems(CPHierResourceItem* item1, CPHierResourceItem* item2, short level) override;

private:
    struct SortKey {
        int rank;
        Str255 name;
    };

    ORVExternIDResourceSet* mExternIDs;  // not owned
    // Filled only while a sort runs.
    std::unordered_map<short, SortKey> mSortKeys;
};

// The deals ('AFFA'), in a user order. A deal that an invoice or a
// member's operation names stays.
class ORVUserAffairesSet : public ORVUserSet_T<CPSortableResourceSet_T<UserAffaire>, kUserAffairesTraits> {
public:
    using ORVNamedSet_T::ORVNamedSet_T;

    using ORVNamedSet_T::CanRemoveResource;
    bool CanRemoveResource(short id) override;
    using ORVNamedSet_T::RemoveResource;
    void RemoveResource(short id, short position) override;
    bool GetResourceColor(short id, RGBColor* color) override;
    using ORVNamedSet_T::EditResource;
    bool EditResource(unsigned char* name, UserAffaire* record) override;
};

// The fixed assets ('IMMO'), in a user order.
class ORVUserImmobilisationsSet
    : public ORVUserSet_T<CPSortableResourceSet_T<Immobilisation>, kUserImmobilisationsTraits> {
public:
    using ORVNamedSet_T::ORVNamedSet_T;

    bool GetResourceColor(short id, RGBColor* color) override;
    using ORVNamedSet_T::EditResource;
    bool EditResource(unsigned char* name, Immobilisation* record) override;
};

// The articles ('ARTI'), in a user order. An article that an invoice line
// names stays.
class ORVUserArticlesSet : public ORVUserSet_T<CPSortableResourceSet_T<Article>, kUserArticlesTraits> {
public:
    using ORVNamedSet_T::ORVNamedSet_T;

    using ORVNamedSet_T::CanRemoveResource;
    bool CanRemoveResource(short id) override;
    using ORVNamedSet_T::RemoveResource;
    // The invoice lines that name the article first lose it.
    void RemoveResource(short id, short position) override;
    bool GetResourceColor(short id, RGBColor* color) override;
    using ORVNamedSet_T::EditResource;
    // The article dialog, prices with the group's unit-price decimals.
    bool EditResource(unsigned char* name, Article* record) override;
};

// The invoice lists' named column layouts ('FCOL'), in name order, of any
// length; the editor asks for the layout's name alone.
class ORVUserFacturesColumnsSet : public ORVUserSet_T<CPSortedResourceSet, kUserFacturesColumnsTraits> {
public:
    using ORVNamedSet_T::ORVNamedSet_T;
};

// The directories of outside address books ('EXTL'). A directory that goes
// is first cleared from the third parties that name it. The keyring keeps
// a directory's password under the directory's ID: a copy gets the
// password too, and it goes with its directory.
class ORVUserExternLinksSet : public ORVUserSet_T<CPResourceSet_T<ORVExternLink>, kUserExternLinksTraits> {
public:
    using ORVNamedSet_T::ORVNamedSet_T;

    using ORVNamedSet_T::RemoveResource;
    void RemoveResource(short id, short position) override;
    using ORVNamedSet_T::EditResource;
    // A directory being added or copied, edited before it joins the set,
    // files its password under the ID it is about to take.
    bool EditResource(unsigned char* name, ORVExternLink* record) override;
    using ORVNamedSet_T::DuplicateResource;
    void DuplicateResource(short id, short newID, unsigned char* name, const ORVExternLink* record,
                           short* position) override;
};

// A view of the group's third parties of one kind, in their order; reads,
// writes, additions and removals go to the group's set.
//
// Its member table is kept built after every message of the group's set
// (during a bulk load, from its end), so that a party whose kind changes,
// or that goes, is known by its place in the view before the change: the
// view then announces it gone from that place.
template <TypeOfTiers Kind, short SetName = 0, short NewName = 0>
class ORVUserTiersKindSet_T : public CPSubResourceSet_T<UserTiers> {
public:
    explicit ORVUserTiersKindSet_T(CPResourceSet_T<UserTiers>& tiers) : CPSubResourceSet_T<UserTiers>(tiers)
    {
        mMembers.CheckArray();
    }

    using CPSubResourceSet_T<UserTiers>::IsConcerned;
    bool IsConcerned(const unsigned char*, const UserTiers& record) override { return record.type == Kind; }

    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override
    {
        CPSubResourceSet_T<UserTiers>::ListenTo(from, message, code, data);
        if (from == static_cast<CPBroadcaster*>(mMaster) && message == kCPResourceMessage)
            KeepMembersCurrent(code);
    }
    // The copy goes to the group's set; the place given back is the copy's
    // in this view, 0 when the copy is no member.
    using CPSubResourceSet_T<UserTiers>::DuplicateResource;
    void DuplicateResource(short id, short newID, unsigned char* name, const UserTiers* record,
                           short* position) override
    {
        short masterPosition = 0;
        CPSubResourceSet_T<UserTiers>::DuplicateResource(id, newID, name, record, &masterPosition);
        if (position)
            *position = ResourceExists(newID) ? GetResourceIndex(newID) : 0;
    }

    unsigned char* GetResourceSetName(unsigned char* name) override
    {
        if constexpr (SetName != 0)
            return CPStrGet(kUserBusinessNamesList, SetName, name);
        else
            return CPSubResourceSet_T<UserTiers>::GetResourceSetName(name);
    }
    unsigned char* GetNewResourceName(unsigned char* name) override
    {
        if constexpr (NewName != 0)
            return CPStrGet(kUserBusinessNamesList, NewName, name);
        else
            return CPSubResourceSet_T<UserTiers>::GetNewResourceName(name);
    }
};

using ORVUserClientsSet = ORVUserTiersKindSet_T<kTiersClient, 3, 5>;
using ORVUserFournisseursSet = ORVUserTiersKindSet_T<kTiersFournisseur, 6, 8>;
using ORVUserAssociesSet = ORVUserTiersKindSet_T<kTiersAssocie>;
using ORVUserEmployesSet = ORVUserTiersKindSet_T<kTiersEmploye>;
