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
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPSubResourceSet.h"

// A user-ordered list of T under order ID `OrderID`, named by entries
// `NameEntry` (the set) and `NameEntry` + 1 (a new record) of string list
// `NamesList`.
template <class T, unsigned int Type, short OrderID, int NamesList, int NameEntry>
class ORVCompteListSet_T : public CPSortableResourceSet_T<T> {
public:
    static constexpr unsigned int kType = Type;
    static constexpr short kOrderID = OrderID;

    ORVCompteListSet_T(ORVCompteSetsOwner& compte, CPResourceStorage& storage)
        : CPSortableResourceSet_T<T>(storage, Type, compte.GetResourcesIndexes(), OrderID), mCompte(&compte)
    {
    }
    // The order is saved under the set's own name.
    ~ORVCompteListSet_T() override { this->CloseIndex(); }

    unsigned char* GetResourceSetName(unsigned char* name) override { return CPStrGet(NamesList, NameEntry, name); }
    unsigned char* GetNewResourceName(unsigned char* name) override { return CPStrGet(NamesList, NameEntry + 1, name); }
    using CPResourceSet_T<T>::DecodeResource;
    using CPResourceSet_T<T>::EncodeResource;
    void EncodeResource(short, T* record, const CPDataEncoding& encoding) override { record->Encode(encoding); }
    void DecodeResource(short, T* record, const CPDataEncoding& encoding) override { record->Decode(encoding); }
    virtual ORVCompteSetsOwner& GetCompte() { return *mCompte; }

private:
    ORVCompteSetsOwner* mCompte;  // not owned
};

// The account's operations for its sets; throws when the owner has none.
ORVCompteSetsAccount& ORVCompteSetsAccountOf(ORVCompteSetsOwner& compte);

inline constexpr int kCompteTVANamesList = 633;

// The 'CPTE' codes the account sends after an entry is added to its lists.
inline constexpr long kCompteCategorieAdded = 15;
inline constexpr long kCompteAffectationAdded = 16;
inline constexpr long kCompteModeAdded = 17;
inline constexpr long kCompteTauxTVAAdded = 22;

// A list whose entries operations refer to: an entry in use cannot go, the
// account clears its references before it goes, and, when `AddedCode` is
// not 0, hears 'CPTE' `AddedCode` after one is added. Without the account's
// operations no entry can go.
template <class T, unsigned int Type, short OrderID, int NamesList, int NameEntry, long AddedCode = 0>
class ORVCompteReferencedSet_T : public ORVCompteListSet_T<T, Type, OrderID, NamesList, NameEntry> {
public:
    using ORVCompteListSet_T<T, Type, OrderID, NamesList, NameEntry>::ORVCompteListSet_T;

    using CPResourceSet::CanRemoveResource;
    bool CanRemoveResource(short id) override
    {
        ORVCompteSetsAccount* account = this->GetCompte().GetSetsAccount();
        unsigned char where[256] = {0};
        return account && !account->ListEntryIsUsed(Type, id, where);
    }
    using CPResourceSet::RemoveResource;
    void RemoveResource(short id, short position) override
    {
        ORVCompteSetsAccountOf(this->GetCompte()).ListEntryToBeDeleted(Type, id);
        CPResourceSet::RemoveResource(id, position);
    }
    using CPResourceSet_T<T>::AddResource;
    void AddResource(short id, unsigned char* name, const T& record, short* position) override
    {
        CPResourceSet_T<T>::AddResource(id, name, record, position);
        if constexpr (AddedCode != 0) {
            if (ORVCompteSetsAccount* account = this->GetCompte().GetSetsAccount())
                account->BroadcastCompteMessage(AddedCode);
        }
    }
};

// The colour of an entry: colour `colorID` of the group's colour list.
// False for `colorID` 0 and for an ID the group's list lacks.
bool ORVCompteEntryColor(ORVCompteSetsOwner& compte, short colorID, RGBColor* color);

class ORVCompteCategoriesSet
    : public ORVCompteReferencedSet_T<Categorie, 'CATE', 1001, kResourceSetNamesList, 2, kCompteCategorieAdded> {
public:
    using ORVCompteReferencedSet_T::ORVCompteReferencedSet_T;

    using CPResourceSet_T<Categorie>::EditResource;
    bool EditResource(unsigned char* name, Categorie* record) override;
    bool GetResourceColor(short id, RGBColor* color) override;
    // By kind (any kind above savings first, then receipts, expenses,
    // savings, the kind 0 last), then by name.
    using CPResourceSet_T<Categorie>::CompareResources;
    short CompareResources(const unsigned char* name1, const Categorie& record1, const unsigned char* name2,
                           const Categorie& record2) override;
};
class ORVCompteAffectationsSet
    : public ORVCompteReferencedSet_T<Affectation, 'AFFE', 1023, kResourceSetNamesList, 60, kCompteAffectationAdded> {
public:
    using ORVCompteReferencedSet_T::ORVCompteReferencedSet_T;

    using CPResourceSet_T<Affectation>::EditResource;
    bool EditResource(unsigned char* name, Affectation* record) override;
    bool GetResourceColor(short id, RGBColor* color) override;
};
// Transfer targets: each locates the target account's file by an alias
// record of the account.
class ORVCompteTargetsSet : public ORVCompteReferencedSet_T<CompteTarget, 'DEST', 1014, kResourceSetNamesList, 46> {
public:
    using ORVCompteReferencedSet_T::ORVCompteReferencedSet_T;

    using CPResourceSet::RemoveResource;
    // Deletes the target's alias record first.
    void RemoveResource(short id, short position) override;
    using CPResourceSet_T<CompteTarget>::EditResource;
    // Lets the user choose the target account's file (never this account's
    // own); the target takes that file's name.
    bool EditResource(unsigned char* name, CompteTarget* record) override;
};
class ORVCompteTauxTVASet
    : public ORVCompteReferencedSet_T<TauxTVA, 'TVA ', 1004, kCompteTVANamesList, 9, kCompteTauxTVAAdded> {
public:
    using ORVCompteReferencedSet_T::ORVCompteReferencedSet_T;

    using CPResourceSet_T<TauxTVA>::EditResource;
    bool EditResource(unsigned char* name, TauxTVA* record) override;
};
class ORVCompteModesSet
    : public ORVCompteReferencedSet_T<Mode, 'MODE', 1002, kResourceSetNamesList, 5, kCompteModeAdded> {
public:
    using ORVCompteReferencedSet_T::ORVCompteReferencedSet_T;

    using CPResourceSet_T<Mode>::EditResource;
    bool EditResource(unsigned char* name, Mode* record) override;
    bool GetResourceColor(short id, RGBColor* color) override;
};
class ORVCompteChequiersSet
    : public ORVCompteReferencedSet_T<Chequier, 'CHQS', kCompteChequiersOrderID, kResourceSetNamesList, 7> {
public:
    using ORVCompteReferencedSet_T::ORVCompteReferencedSet_T;

    using CPResourceSet_T<Chequier>::EditResource;
    bool EditResource(unsigned char* name, Chequier* record) override;
};
class ORVCompteSsOpPredsSet : public ORVCompteListSet_T<SousOpPredefinie, 'SPDF', 1009, kResourceSetNamesList, 13> {
public:
    using ORVCompteListSet_T::ORVCompteListSet_T;

    using CPResourceSet_T<SousOpPredefinie>::EditResource;
    bool EditResource(unsigned char* name, SousOpPredefinie* record) override;
};
// Securities: the opening value of each is part of the account's reconciled
// carried-forward amount, which follows every addition, change and removal.
class ORVCompteTitresSet : public ORVCompteReferencedSet_T<Titre, 'TITR', 1006, kResourceSetNamesList, 20> {
public:
    using ORVCompteReferencedSet_T::ORVCompteReferencedSet_T;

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
class ORVCompteLibellesSet : public ORVCompteListSet_T<LibelleTelematique, 'LIBM', 1010, kResourceSetNamesList, 24> {
public:
    using ORVCompteListSet_T::ORVCompteListSet_T;

    using CPResourceSet_T<LibelleTelematique>::EditResource;
    bool EditResource(unsigned char* name, LibelleTelematique* record) override;
};
class ORVCompteSimulationsSet : public ORVCompteListSet_T<Simulation, 'SIMU', 1022, kResourceSetNamesList, 53> {
public:
    using ORVCompteListSet_T::ORVCompteListSet_T;

    using CPResourceSet::RemoveResource;
    // Also removes the simulation's loan when the account holds it.
    void RemoveResource(short id, short position) override;
    using CPResourceSet_T<Simulation>::EditResource;
    bool EditResource(unsigned char* name, Simulation* record) override;
};

// The scheduled operations ('AUTO'): the split lines of operation N are
// record N of 'AUSO', under the same name; its loan is a record of the
// account's 'PLEM'; a transfer has a mirror in its target account. Renaming,
// copying, editing and removing an operation carry them along.
class ORVCompteOpAutosSet : public ORVCompteListSet_T<OperationAuto, 'AUTO', 1007, kResourceSetNamesList, 9> {
public:
    ORVCompteOpAutosSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage, ORVCompteAutosSsOpsSet& sousOps)
        : ORVCompteListSet_T(compte, storage), mSousOps(&sousOps)
    {
    }

    using CPResourceSet_T<OperationAuto>::GetDefaultResource;
    void GetDefaultResource(short id, OperationAuto* record) override;
    using CPResourceSet_T<OperationAuto>::GetResource;
    void GetResource(short id, OperationAuto* record) override;
    void SetResourceName(short id, unsigned char* name) override;
    using CPResourceSet_T<OperationAuto>::DuplicateResource;
    void DuplicateResource(short source, short newID, unsigned char* name, const OperationAuto* record,
                           short* position) override;
    bool DuplicateResource(short source, unsigned char* name, bool edit, short* newID, short* position) override;
    using CPResourceSet::RemoveResource;
    // The references of the operations generated from it are cleared first
    // (a locked operation keeps its own); a failure there leaves the
    // scheduled operation and its companions in place.
    void RemoveResource(short id, short position) override;
    using CPResourceSet_T<OperationAuto>::EditResource;
    bool EditResource(unsigned char* name, OperationAuto* record) override;

private:
    ORVCompteAutosSsOpsSet* mSousOps;  // not owned
};

// The predefined operations ('PDEF'), their split lines in 'PDSO' the same
// way; removing a list leaves the 'SPDF' lines it names.
class ORVCompteOpPredsSet : public ORVCompteListSet_T<OpPredefinie, 'PDEF', 1008, kResourceSetNamesList, 11> {
public:
    ORVCompteOpPredsSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage, ORVComptePredSsOpsSet& sousOps)
        : ORVCompteListSet_T(compte, storage), mSousOps(&sousOps)
    {
    }

    using CPResourceSet_T<OpPredefinie>::GetDefaultResource;
    void GetDefaultResource(short id, OpPredefinie* record) override;
    using CPResourceSet_T<OpPredefinie>::GetResource;
    void GetResource(short id, OpPredefinie* record) override;
    void SetResourceName(short id, unsigned char* name) override;
    using CPResourceSet_T<OpPredefinie>::DuplicateResource;
    void DuplicateResource(short source, short newID, unsigned char* name, const OpPredefinie* record,
                           short* position) override;
    bool DuplicateResource(short source, unsigned char* name, bool edit, short* newID, short* position) override;
    using CPResourceSet::RemoveResource;
    void RemoveResource(short id, short position) override;
    using CPResourceSet_T<OpPredefinie>::EditResource;
    bool EditResource(unsigned char* name, OpPredefinie* record) override;

private:
    ORVComptePredSsOpsSet* mSousOps;  // not owned
};

// The register layouts ('LCOL'), in name order.
class ORVCompteListColumnsSet : public CPSortedResourceSet {
public:
    static constexpr unsigned int kType = 'LCOL';
    ORVCompteListColumnsSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage);

    unsigned char* GetResourceSetName(unsigned char* name) override;
    // Asks for the layout's name.
    bool EditResource(unsigned char* name, void* record, unsigned int size) override;

private:
    ORVCompteSetsOwner* mCompte;  // not owned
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
class ORVCompteDepensesCategoriesSet : public CPSubResourceSet_T<Categorie> {
public:
    explicit ORVCompteDepensesCategoriesSet(ORVCompteCategoriesSet& categories);
    using CPSubResourceSet_T<Categorie>::IsConcerned;
    bool IsConcerned(const unsigned char* name, const Categorie& categorie) override;
};
class ORVCompteRecettesCategoriesSet : public CPSubResourceSet_T<Categorie> {
public:
    explicit ORVCompteRecettesCategoriesSet(ORVCompteCategoriesSet& categories);
    using CPSubResourceSet_T<Categorie>::IsConcerned;
    bool IsConcerned(const unsigned char* name, const Categorie& categorie) override;
};
class ORVCompteEpargneCategoriesSet : public CPSubResourceSet_T<Categorie> {
public:
    explicit ORVCompteEpargneCategoriesSet(ORVCompteCategoriesSet& categories);
    using CPSubResourceSet_T<Categorie>::IsConcerned;
    bool IsConcerned(const unsigned char* name, const Categorie& categorie) override;
};
