#pragma once
// The account's sets that add little over their framework base: the order
// set, the split-line lists of scheduled and predefined operations, the
// waiting transfer events, the generated occurrences, the chequebooks, the
// word dictionary, and the sets read from the file of an account that is
// not open. A set keeps plain references to the account; the account owns
// every set.

#include "app/account/datasets/ORVCompteSetsOwner.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVOperationAuto.h"
#include "app/records/ORVTitre.h"
#include "app/records/ORVUserRecords.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPResourceSetIndex.h"
#include "framework/persistence/CPUserOrderedResourceSet.h"

inline constexpr short kCompteChequiersOrderID = 1011;
inline constexpr short kCompteDicoOrderID = 1013;

// The order records of the ordered sets ('HIER'): names may repeat.
class ORVCompteResIndexesSet : public CPResourceSet {
public:
    static constexpr unsigned int kType = 'HIER';
    ORVCompteResIndexesSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage);
    bool HasUniqueNames() override;

private:
    ORVCompteSetsOwner* mCompte;  // not owned
};

// The split lines of scheduled operation N ('AUSO') are its record N, named
// as the operation: names may repeat.
class ORVCompteAutosSsOpsSet : public CPResourceSet {
public:
    static constexpr unsigned int kType = 'AUSO';
    ORVCompteAutosSsOpsSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage);
    bool HasUniqueNames() override;

private:
    ORVCompteSetsOwner* mCompte;  // not owned
};

// The same for the predefined operations ('PDSO').
class ORVComptePredSsOpsSet : public CPResourceSet {
public:
    static constexpr unsigned int kType = 'PDSO';
    ORVComptePredSsOpsSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage);
    bool HasUniqueNames() override;
    virtual ORVCompteSetsOwner& GetCompte();

private:
    ORVCompteSetsOwner* mCompte;  // not owned
};

// Transfer events waiting for this account ('VRMT'): names may repeat.
class ORVCompteEventsSet : public CPResourceSet {
public:
    static constexpr unsigned int kType = 'VRMT';
    explicit ORVCompteEventsSet(CPResourceStorage& storage);
    bool HasUniqueNames() override;
};

// The occurrences generated from scheduled operations ('GNRT'), in name
// order. It has no editor: add-new, modify and edited duplicates answer
// false.
class ORVCompteOpGeneratesSet : public CPSortedResourceSet_T<GenerateAuto> {
public:
    static constexpr unsigned int kType = 'GNRT';
    ORVCompteOpGeneratesSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage);

    unsigned char* GetResourceSetName(unsigned char* name) override;
    unsigned char* GetNewResourceName(unsigned char* name) override;
    using CPResourceSet_T<GenerateAuto>::DecodeResource;
    using CPResourceSet_T<GenerateAuto>::EncodeResource;
    void EncodeResource(short id, GenerateAuto* record, const CPDataEncoding& encoding) override;
    void DecodeResource(short id, GenerateAuto* record, const CPDataEncoding& encoding) override;
    virtual ORVCompteSetsOwner& GetCompte();

private:
    ORVCompteSetsOwner* mCompte;  // not owned
};

// The word dictionary ('TIER'): only the names matter; the one-byte record
// is never converted and its default writes nothing.
class ORVCompteDicoSet : public CPSortableResourceSet_T<CPNullStruct> {
public:
    static constexpr unsigned int kType = 'TIER';
    ORVCompteDicoSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage);
    ~ORVCompteDicoSet() override;

    unsigned char* GetResourceSetName(unsigned char* name) override;
    unsigned char* GetNewResourceName(unsigned char* name) override;
    using CPResourceSet_T<CPNullStruct>::GetDefaultResource;
    void GetDefaultResource(short id, CPNullStruct* record) override;
    using CPResourceSet_T<CPNullStruct>::EditResource;
    // Asks for the word, prompted with the set's name.
    bool EditResource(unsigned char* name, CPNullStruct* record) override;
    virtual ORVCompteSetsOwner& GetCompte();

private:
    ORVCompteSetsOwner* mCompte;  // not owned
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
