#pragma once
// The account's sets that add little over their framework base: the order
// set, the split-line lists of scheduled and predefined operations, the
// waiting transfer events, the generated occurrences, the chequebooks, the
// word dictionary, and the sets read from the file of an account that is
// not open. A set keeps plain references to the account; the account owns
// every set.

#include "app/account/datasets/ORVCompteSetsOwner.h"
#include "app/account/datasets/ORVNamedResourceSet.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVOperationAuto.h"
#include "app/records/ORVTitre.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPResourceSetIndex.h"
#include "framework/persistence/CPUserOrderedResourceSet.h"

inline constexpr short kCompteChequiersOrderID = 1011;
inline constexpr short kCompteDicoOrderID = 1013;

using ORVCompteSetTraits = ORVSetTraits;

// A set of the account on the set template; the account is its owner.
template <class Base, ORVSetTraits Traits>
class ORVCompteSet_T : public ORVNamedSet_T<Base, ORVCompteSetsOwner, Traits> {
public:
    using ORVNamedSet_T<Base, ORVCompteSetsOwner, Traits>::ORVNamedSet_T;

    virtual ORVCompteSetsOwner& GetCompte() { return this->GetSetsOwner(); }
};

// The account's side of the lists whose entries operations refer to: an
// entry in use cannot go, nor any without the account's operations; the
// account clears its references before one goes and hears 'CPTE' `code`
// after one is added.
template <>
struct ORVSetOwnerHooks<ORVCompteSetsOwner> {
    static bool IsUsed(ORVCompteSetsOwner& compte, unsigned int type, short id);
    static void ToBeDeleted(ORVCompteSetsOwner& compte, unsigned int type, short id);
    static void Added(ORVCompteSetsOwner& compte, long code);
};

// The account's sets, one row each.
// The order records of the ordered sets: names may repeat.
inline constexpr ORVCompteSetTraits kCompteResIndexesTraits{.type = 'HIER', .uniqueNames = false};
// The split lines of scheduled operation N are record N of 'AUSO', named as
// the operation (and so for the predefined operations in 'PDSO'): names may
// repeat.
inline constexpr ORVCompteSetTraits kCompteAutosSsOpsTraits{.type = 'AUSO', .uniqueNames = false};
inline constexpr ORVCompteSetTraits kComptePredSsOpsTraits{.type = 'PDSO', .uniqueNames = false};
// Transfer events waiting for this account: names may repeat.
inline constexpr ORVCompteSetTraits kCompteEventsTraits{.type = 'VRMT', .uniqueNames = false};
inline constexpr ORVCompteSetTraits kCompteOpGeneratesTraits{.type = 'GNRT', .setName = 28, .newName = 29};
inline constexpr ORVCompteSetTraits kCompteDicoTraits{
    .type = 'TIER', .orderID = kCompteDicoOrderID, .setName = 57, .newName = 58, .askEntry = kORVAskWithSetName};

class ORVCompteResIndexesSet : public ORVNamedSet_T<CPResourceSet, ORVCompteSetsOwner, kCompteResIndexesTraits> {
public:
    using ORVNamedSet_T::ORVNamedSet_T;
};

class ORVCompteAutosSsOpsSet : public ORVNamedSet_T<CPResourceSet, ORVCompteSetsOwner, kCompteAutosSsOpsTraits> {
public:
    using ORVNamedSet_T::ORVNamedSet_T;
};

class ORVComptePredSsOpsSet : public ORVCompteSet_T<CPResourceSet, kComptePredSsOpsTraits> {
public:
    using ORVCompteSet_T::ORVCompteSet_T;
};

class ORVCompteEventsSet : public ORVNamedSet_T<CPResourceSet, ORVCompteSetsOwner, kCompteEventsTraits> {
public:
    using ORVNamedSet_T::ORVNamedSet_T;
};

// The occurrences generated from scheduled operations ('GNRT'), in name
// order. It has no editor: add-new, modify and edited duplicates answer
// false.
class ORVCompteOpGeneratesSet : public ORVCompteSet_T<CPSortedResourceSet_T<GenerateAuto>, kCompteOpGeneratesTraits> {
public:
    using ORVCompteSet_T::ORVCompteSet_T;
};

// The word dictionary ('TIER'): only the names matter; the one-byte record
// is never converted and its default writes nothing. The editor asks for
// the word, prompted with the set's name.
class ORVCompteDicoSet : public ORVCompteSet_T<CPSortableResourceSet_T<CPNullStruct>, kCompteDicoTraits> {
public:
    using ORVCompteSet_T::ORVCompteSet_T;

    using CPResourceSet_T<CPNullStruct>::GetDefaultResource;
    void GetDefaultResource(short id, CPNullStruct* record) override;
};

// A list read from the file of an account that is not open: records
// converted by their own Encode and Decode, no order, no account, no editor.
template <class T, unsigned int Type>
class ORVCompteReaderSet_T : public CPResourceSet_T<T> {
public:
    static constexpr unsigned int kType = Type;
    explicit ORVCompteReaderSet_T(CPResourceStorage& storage) : CPResourceSet_T<T>(storage, Type) {}

    using CPResourceSet_T<T>::DecodeResource;
    using CPResourceSet_T<T>::EncodeResource;
    void EncodeResource(short, T* record, const CPDataEncoding& encoding) override { record->Encode(encoding); }
    void DecodeResource(short, T* record, const CPDataEncoding& encoding) override { record->Decode(encoding); }
};

class ORVCompteReaderCategoriesSet : public ORVCompteReaderSet_T<Categorie, 'CATE'> {
public:
    using ORVCompteReaderSet_T::ORVCompteReaderSet_T;
};
class ORVCompteReaderAffectationsSet : public ORVCompteReaderSet_T<Affectation, 'AFFE'> {
public:
    using ORVCompteReaderSet_T::ORVCompteReaderSet_T;
};
class ORVCompteReaderModesSet : public ORVCompteReaderSet_T<Mode, 'MODE'> {
public:
    using ORVCompteReaderSet_T::ORVCompteReaderSet_T;
};
class ORVCompteReaderTitresSet : public ORVCompteReaderSet_T<Titre, 'TITR'> {
public:
    using ORVCompteReaderSet_T::ORVCompteReaderSet_T;
};
class ORVCompteReaderTiersSet : public ORVCompteReaderSet_T<UserTiers, 'CLFO'> {
public:
    using ORVCompteReaderSet_T::ORVCompteReaderSet_T;
};
class ORVCompteReaderAffairesSet : public ORVCompteReaderSet_T<UserAffaire, 'AFFA'> {
public:
    using ORVCompteReaderSet_T::ORVCompteReaderSet_T;
};
