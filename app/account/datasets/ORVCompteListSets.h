#pragma once
// The account's typed lists in a user order: its copies of the shared lists,
// its chequebooks, transfer targets, securities, bank labels, scheduled and
// predefined operations with their predefined split lines, and its treasury
// simulations. Each converts its records by their own Encode and Decode and
// keeps its order under a fixed ID of the account's order set ('HIER'). Also
// the register layouts ('LCOL'), the notes ('TEXT', 'styl') and the category
// views by kind. The account owns every set; a set keeps plain references.

#include "app/account/datasets/ORVCompteResourceSets.h"
#include "app/account/datasets/ORVCompteSetsAccount.h"
#include "app/account/datasets/ORVResourceSetNames.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPSubResourceSet.h"

// A user-ordered list of T, its records converted by their own Encode and
// Decode.
template <class T, ORVSetTraits Traits>
using ORVCompteListSet_T = ORVCompteSet_T<CPSortableResourceSet_T<T>, Traits>;

// The account's operations for its sets; throws when the owner has none.
ORVCompteSetsAccount& ORVCompteSetsAccountOf(ORVCompteSetsOwner& compte);

inline constexpr int kCompteTVANamesList = 633;

// The 'CPTE' codes the account sends after an entry is added to its lists.
inline constexpr long kCompteCategorieAdded = 15;
inline constexpr long kCompteAffectationAdded = 16;
inline constexpr long kCompteModeAdded = 17;
inline constexpr long kCompteTauxTVAAdded = 22;
inline constexpr long kCompteTiersAdded = 23;
inline constexpr long kCompteAffaireAdded = 24;

// The row of a list under `orderID`, named by entries `setName` (the set)
// and `setName` + 1 (a new record) of `namesList`.
constexpr ORVCompteSetTraits ORVCompteListTraits(unsigned int type, short orderID, short setName,
                                                 int namesList = kResourceSetNamesList)
{
    return {.type = type,
            .orderID = orderID,
            .setName = setName,
            .newName = static_cast<short>(setName + 1),
            .namesList = namesList};
}

// The same for a list whose entries operations refer to; with an
// `addedCode`, the account hears it after an entry is added.
constexpr ORVCompteSetTraits ORVCompteReferencedListTraits(unsigned int type, short orderID, short setName,
                                                           long addedCode = 0, int namesList = kResourceSetNamesList)
{
    ORVCompteSetTraits traits = ORVCompteListTraits(type, orderID, setName, namesList);
    traits.referenced = true;
    traits.addedCode = addedCode;
    return traits;
}

// The account's lists, one row each.
inline constexpr ORVCompteSetTraits kCompteCategoriesTraits =
    ORVCompteReferencedListTraits('CATE', 1001, 2, kCompteCategorieAdded);
inline constexpr ORVCompteSetTraits kCompteAffectationsTraits =
    ORVCompteReferencedListTraits('AFFE', 1023, 60, kCompteAffectationAdded);
inline constexpr ORVCompteSetTraits kCompteTargetsTraits = ORVCompteReferencedListTraits('DEST', 1014, 46);
inline constexpr ORVCompteSetTraits kCompteTauxTVATraits =
    ORVCompteReferencedListTraits('TVA ', 1004, 9, kCompteTauxTVAAdded, kCompteTVANamesList);
inline constexpr ORVCompteSetTraits kCompteModesTraits =
    ORVCompteReferencedListTraits('MODE', 1002, 5, kCompteModeAdded);
inline constexpr ORVCompteSetTraits kCompteChequiersTraits =
    ORVCompteReferencedListTraits('CHQS', kCompteChequiersOrderID, 7);
inline constexpr ORVCompteSetTraits kCompteTitresTraits = ORVCompteReferencedListTraits('TITR', 1006, 20);
inline constexpr ORVCompteSetTraits kCompteSsOpPredsTraits = ORVCompteListTraits('SPDF', 1009, 13);
inline constexpr ORVCompteSetTraits kCompteLibellesTraits = ORVCompteListTraits('LIBM', 1010, 24);
inline constexpr ORVCompteSetTraits kCompteSimulationsTraits = ORVCompteListTraits('SIMU', 1022, 53);
inline constexpr ORVCompteSetTraits kCompteOpAutosTraits = ORVCompteListTraits('AUTO', 1007, 9);
inline constexpr ORVCompteSetTraits kCompteOpPredsTraits = ORVCompteListTraits('PDEF', 1008, 11);
inline constexpr ORVCompteSetTraits kCompteTiersTraits =
    ORVCompteReferencedListTraits('CLFO', 1016, 1, kCompteTiersAdded, kCompteTVANamesList);
inline constexpr ORVCompteSetTraits kCompteAffairesTraits =
    ORVCompteReferencedListTraits('AFFA', 1018, 13, kCompteAffaireAdded, kCompteTVANamesList);
// The register layouts, in name order, edited by their name alone.
inline constexpr ORVCompteSetTraits kCompteListColumnsTraits{.type = 'LCOL', .setName = 42, .askEntry = 44};

// The colour of an entry: colour `colorID` of the group's colour list.
// False for `colorID` 0 and for an ID the group's list lacks.
bool ORVCompteEntryColor(ORVCompteSetsOwner& compte, short colorID, RGBColor* color);

class ORVCompteCategoriesSet : public ORVCompteListSet_T<Categorie, kCompteCategoriesTraits> {
public:
    using ORVCompteSet_T::ORVCompteSet_T;

    using CPResourceSet_T<Categorie>::EditResource;
    bool EditResource(unsigned char* name, Categorie* record) override;
    bool GetResourceColor(short id, RGBColor* color) override;
    // By kind (any kind above savings first, then receipts, expenses,
    // savings, the kind 0 last), then by name.
    using CPResourceSet_T<Categorie>::CompareResources;
    short CompareResources(const unsigned char* name1, const Categorie& record1, const unsigned char* name2,
                           const Categorie& record2) override;
};
class ORVCompteAffectationsSet : public ORVCompteListSet_T<Affectation, kCompteAffectationsTraits> {
public:
    using ORVCompteSet_T::ORVCompteSet_T;

    using CPResourceSet_T<Affectation>::EditResource;
    bool EditResource(unsigned char* name, Affectation* record) override;
    bool GetResourceColor(short id, RGBColor* color) override;
};
// Transfer targets: each locates the target account's file by an alias
// record of the account.
class ORVCompteTargetsSet : public ORVCompteListSet_T<CompteTarget, kCompteTargetsTraits> {
public:
    using ORVCompteSet_T::ORVCompteSet_T;

    using CPResourceSet::RemoveResource;
    // Deletes the target's alias record first.
    void RemoveResource(short id, short position) override;
    using CPResourceSet_T<CompteTarget>::EditResource;
    // Lets the user choose the target account's file (never this account's
    // own); the target takes that file's name.
    bool EditResource(unsigned char* name, CompteTarget* record) override;
};
class ORVCompteTauxTVASet : public ORVCompteListSet_T<TauxTVA, kCompteTauxTVATraits> {
public:
    using ORVCompteSet_T::ORVCompteSet_T;

    using CPResourceSet_T<TauxTVA>::EditResource;
    bool EditResource(unsigned char* name, TauxTVA* record) override;
};
class ORVCompteModesSet : public ORVCompteListSet_T<Mode, kCompteModesTraits> {
public:
    using ORVCompteSet_T::ORVCompteSet_T;

    using CPResourceSet_T<Mode>::EditResource;
    bool EditResource(unsigned char* name, Mode* record) override;
    bool GetResourceColor(short id, RGBColor* color) override;
};
class ORVCompteChequiersSet : public ORVCompteListSet_T<Chequier, kCompteChequiersTraits> {
public:
    using ORVCompteSet_T::ORVCompteSet_T;

    using CPResourceSet_T<Chequier>::EditResource;
    bool EditResource(unsigned char* name, Chequier* record) override;
};
class ORVCompteSsOpPredsSet : public ORVCompteListSet_T<SousOpPredefinie, kCompteSsOpPredsTraits> {
public:
    using ORVCompteSet_T::ORVCompteSet_T;

    using CPResourceSet_T<SousOpPredefinie>::EditResource;
    bool EditResource(unsigned char* name, SousOpPredefinie* record) override;
};
// Securities: the opening value of each is part of the account's reconciled
// carried-forward amount, which follows every addition, change and removal.
class ORVCompteTitresSet : public ORVCompteListSet_T<Titre, kCompteTitresTraits> {
public:
    using ORVCompteSet_T::ORVCompteSet_T;

    using CPResourceSet::RemoveResource;
    void RemoveResource(short id, short position) override;
    using CPResourceSet_T<Titre>::AddResource;
    void AddResource(short id, unsigned char* name, const Titre& record, short* position) override;
    using CPResourceSet_T<Titre>::SetResource;
    void SetResource(short id, const Titre& record) override;
    using CPResourceSet_T<Titre>::EditResource;
    bool EditResource(unsigned char* name, Titre* record) override;

private:
    void MoveReport(double delta);
};
class ORVCompteLibellesSet : public ORVCompteListSet_T<LibelleTelematique, kCompteLibellesTraits> {
public:
    using ORVCompteSet_T::ORVCompteSet_T;

    using CPResourceSet_T<LibelleTelematique>::EditResource;
    bool EditResource(unsigned char* name, LibelleTelematique* record) override;
};
class ORVCompteSimulationsSet : public ORVCompteListSet_T<Simulation, kCompteSimulationsTraits> {
public:
    using ORVCompteSet_T::ORVCompteSet_T;

    using CPResourceSet::RemoveResource;
    // Also removes the simulation's loan when the account holds it.
    void RemoveResource(short id, short position) override;
    using CPResourceSet_T<Simulation>::EditResource;
    bool EditResource(unsigned char* name, Simulation* record) override;
};

// A list of operations whose record N keeps its split lines in record N of
// a companion set, under the same name: a record's `sousOpsID` is its own
// ID. The split lines follow the record's renames, copies and removal.
template <class T, ORVSetTraits Traits>
class ORVCompteSplitListSet_T : public ORVCompteListSet_T<T, Traits> {
    using List = ORVCompteListSet_T<T, Traits>;

public:
    ORVCompteSplitListSet_T(ORVCompteSetsOwner& compte, CPResourceStorage& storage, CPResourceSet& sousOps)
        : List(compte, storage), mSousOps(&sousOps)
    {
    }

    using List::GetDefaultResource;
    void GetDefaultResource(short id, T* record) override
    {
        *record = T(0);
        record->sousOpsID = id;
    }
    using List::GetResource;
    void GetResource(short id, T* record) override
    {
        List::GetResource(id, record);
        record->sousOpsID = id;
    }

protected:
    bool HasSplitLines(const T& record) { return record.sousOpsID != 0 && mSousOps->ResourceExists(record.sousOpsID); }
    void RenameSplitLines(const T& record, unsigned char* name)
    {
        if (HasSplitLines(record))
            mSousOps->SetResourceName(record.sousOpsID, name);
    }
    // The split lines of `copy` go to record `newID`, which `copy` then
    // names (0 when it has none).
    void CopySplitLines(T& copy, short newID, unsigned char* name)
    {
        if (!HasSplitLines(copy)) {
            copy.sousOpsID = 0;
            return;
        }
        CPArray_T<short> sousOps;
        mSousOps->LoadArray(copy.sousOpsID, sousOps);
        mSousOps->SaveArray(newID, name, sousOps);
        copy.sousOpsID = newID;
    }
    void RemoveSplitLines(const T& record)
    {
        if (HasSplitLines(record))
            mSousOps->RemoveResource(record.sousOpsID);
    }
    // The first steps of an edited copy: record `source` and its split
    // lines, and the copy's name made unique; false without such a record.
    bool ReadCopySource(short source, unsigned char* name, T* record, CPArray_T<short>& sousOps)
    {
        if (!this->ResourceExists(source))
            return false;
        GetResource(source, record);
        if (this->HasUniqueNames())
            this->MakeUniqueName(name);
        mSousOps->LoadArray(record->sousOpsID, sousOps);
        return true;
    }
    // A new ID for the copy, under which its split lines are saved.
    short SaveCopySplitLines(T& record, unsigned char* name, CPArray_T<short>& sousOps)
    {
        const short id = this->GetUniqueID();
        record.sousOpsID = id;
        mSousOps->SaveArray(id, name, sousOps);
        return id;
    }

    CPResourceSet* mSousOps;  // not owned
};

// The scheduled operations ('AUTO'): the split lines of operation N are
// record N of 'AUSO'; its loan is a record of the account's 'PLEM'; a
// transfer has a mirror in its target account. Renaming, copying, editing
// and removing an operation carry them along.
class ORVCompteOpAutosSet : public ORVCompteSplitListSet_T<OperationAuto, kCompteOpAutosTraits> {
public:
    ORVCompteOpAutosSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage, ORVCompteAutosSsOpsSet& sousOps)
        : ORVCompteSplitListSet_T(compte, storage, sousOps)
    {
    }

    void SetResourceName(short id, unsigned char* name) override;
    using ORVCompteSplitListSet_T::DuplicateResource;
    void DuplicateResource(short source, short newID, unsigned char* name, const OperationAuto* record,
                           short* position) override;
    bool DuplicateResource(short source, unsigned char* name, bool edit, short* newID, short* position) override;
    using CPResourceSet::RemoveResource;
    // The references of the operations generated from it are cleared first
    // (a locked operation keeps its own); a failure there leaves the
    // scheduled operation and its companions in place.
    void RemoveResource(short id, short position) override;
    using ORVCompteSplitListSet_T::EditResource;
    bool EditResource(unsigned char* name, OperationAuto* record) override;
};

// The predefined operations ('PDEF'), their split lines in 'PDSO' the same
// way; removing a list leaves the 'SPDF' lines it names.
class ORVCompteOpPredsSet : public ORVCompteSplitListSet_T<OpPredefinie, kCompteOpPredsTraits> {
public:
    ORVCompteOpPredsSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage, ORVComptePredSsOpsSet& sousOps)
        : ORVCompteSplitListSet_T(compte, storage, sousOps)
    {
    }

    void SetResourceName(short id, unsigned char* name) override;
    using ORVCompteSplitListSet_T::DuplicateResource;
    void DuplicateResource(short source, short newID, unsigned char* name, const OpPredefinie* record,
                           short* position) override;
    bool DuplicateResource(short source, unsigned char* name, bool edit, short* newID, short* position) override;
    using CPResourceSet::RemoveResource;
    void RemoveResource(short id, short position) override;
    using ORVCompteSplitListSet_T::EditResource;
    bool EditResource(unsigned char* name, OpPredefinie* record) override;
};

// The register layouts ('LCOL'), in name order; the editor asks for the
// layout's name.
class ORVCompteListColumnsSet
    : public ORVNamedSet_T<CPSortedResourceSet, ORVCompteSetsOwner, kCompteListColumnsTraits> {
public:
    using ORVNamedSet_T::ORVNamedSet_T;
};

// The account's notes: their texts ('TEXT') and style runs ('styl'), stored
// as their owner writes them.
class ORVCompteNotesTextSet : public CPResourceSet {
public:
    static constexpr unsigned int kType = 'TEXT';
    explicit ORVCompteNotesTextSet(CPResourceStorage& storage) : CPResourceSet(storage, kType, kCPVariableSize) {}
};
class ORVCompteNotesStyleSet : public CPResourceSet {
public:
    static constexpr unsigned int kType = 'styl';
    explicit ORVCompteNotesStyleSet(CPResourceStorage& storage) : CPResourceSet(storage, kType, kCPVariableSize) {}
};

// Live views of the categories of one kind: expenses, receipts, savings.
template <TypeOfCategorie Kind>
class ORVCompteKindCategoriesSet_T : public CPSubResourceSet_T<Categorie> {
public:
    explicit ORVCompteKindCategoriesSet_T(ORVCompteCategoriesSet& categories)
        : CPSubResourceSet_T<Categorie>(categories)
    {
    }
    using CPSubResourceSet_T<Categorie>::IsConcerned;
    bool IsConcerned(const unsigned char*, const Categorie& categorie) override { return categorie.type == Kind; }
};

class ORVCompteDepensesCategoriesSet : public ORVCompteKindCategoriesSet_T<kCategorieDepense> {
public:
    using ORVCompteKindCategoriesSet_T::ORVCompteKindCategoriesSet_T;
};
class ORVCompteRecettesCategoriesSet : public ORVCompteKindCategoriesSet_T<kCategorieRecette> {
public:
    using ORVCompteKindCategoriesSet_T::ORVCompteKindCategoriesSet_T;
};
class ORVCompteEpargneCategoriesSet : public ORVCompteKindCategoriesSet_T<kCategorieEpargne> {
public:
    using ORVCompteKindCategoriesSet_T::ORVCompteKindCategoriesSet_T;
};

// The account's copies of the group's third parties, matched by name, in
// the group's order (kind, then name). A copy never keeps the group's
// address-book link: every write and addition clears it. A party that an
// operation or a split line names stays.
class ORVCompteTiersSet : public ORVCompteListSet_T<UserTiers, kCompteTiersTraits> {
public:
    using ORVCompteSet_T::ORVCompteSet_T;

    using CPResourceSet_T<UserTiers>::SetResource;
    void SetResource(short id, const UserTiers& record) override;
    using ORVCompteSet_T::AddResource;
    void AddResource(short id, unsigned char* name, const UserTiers& record, short* position) override;
    // In one pass, each party without its link as AddResource adds it.
    void AddNewResources(std::span<const CPNewResource> records, std::vector<short>& ids) override;
    bool AddNewStoredResources(std::span<const CPNewResource> records, const CPDataEncoding& stored,
                               std::vector<short>& ids) override;
    bool GetResourceColor(short id, RGBColor* color) override;
    using CPResourceSet_T<UserTiers>::EditResource;
    // The party's dialog of the current group, without its identifiers.
    bool EditResource(unsigned char* name, UserTiers* record) override;
    using CPResourceSet_T<UserTiers>::CompareResources;
    short CompareResources(const unsigned char* name1, const UserTiers& record1, const unsigned char* name2,
                           const UserTiers& record2) override;
};

// The account's copies of the group's deals, matched by name, in a user
// order. A deal that an operation or a split line names stays.
class ORVCompteAffairesSet : public ORVCompteListSet_T<UserAffaire, kCompteAffairesTraits> {
public:
    using ORVCompteSet_T::ORVCompteSet_T;

    bool GetResourceColor(short id, RGBColor* color) override;
    using CPResourceSet_T<UserAffaire>::EditResource;
    bool EditResource(unsigned char* name, UserAffaire* record) override;
};
