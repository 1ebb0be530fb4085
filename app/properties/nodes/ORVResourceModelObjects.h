#pragma once
// The nodes of reference records of an account and of the account group:
// one node stands for one record of one resource set, reads and writes its
// properties through the record's descriptor, renames it ('pnam', made
// unique in the set) and deletes it when the set allows. Identifier 0
// stands for no record. The nodes keep only their sets and the record's
// identifier, so they follow changes made elsewhere; the sets and the
// totals engine must outlive them.
//
// Every class has four constructors, told apart by their last argument:
// none makes a new record in the set at once (unique identifier, default
// contents, the set's new-record name made unique); a `short` is the
// record's identifier, taken as it is; an `unsigned int` is a 1-based
// position in the set's order (none when 0 or past the end); a
// length-prefixed name finds the record of that name (none when no record
// has it). The two sub-record classes count positions among the parent
// record's sub-records and add a new record to the child set only.
//
// Categories, budget items and filters open their years of totals (see
// ORVPeriodModelObjects.h), for any year given as a position or as a
// decimal name, even for no record; without a totals engine they have no
// years.

#include <concepts>
#include <utility>

#include "app/properties/ORVListDataStructures.h"
#include "app/properties/ORVModeDataStructures.h"
#include "app/properties/ORVTemplateDataStructures.h"
#include "app/properties/ORVTitreDataStructure.h"
#include "framework/persistence/CPRecordModelObject.h"
#include "framework/persistence/CPResourceStorage.h"

class ORVTotaux;

inline constexpr unsigned int kORVCategorieType = 'Cate';
inline constexpr unsigned int kORVPosteType = 'Post';
inline constexpr unsigned int kORVFiltresSetType = 'FFil';
inline constexpr unsigned int kORVFiltreType = 'Filt';
inline constexpr unsigned int kORVModeType = 'Mode';
inline constexpr unsigned int kORVTitreType = 'Titr';
inline constexpr unsigned int kORVChequierType = 'Chq ';
inline constexpr unsigned int kORVDeviseType = 'Devi';
inline constexpr unsigned int kORVOpPredType = 'OpeP';
inline constexpr unsigned int kORVOpAutoType = 'OpeA';
inline constexpr unsigned int kORVSousOpPredType = 'SOpP';
inline constexpr unsigned int kORVCompteRefType = 'CptA';

// A member account's file (the cell holds the address of the caller's
// CPFileSpec), whether it is open (0 or 1), and its open document's node.
inline constexpr unsigned int kORVCompteFileProperty = 'fspc';
inline constexpr unsigned int kORVCompteOpenProperty = 'open';
inline constexpr unsigned int kORVCompteDocumentProperty = 'cpte';

// The last constructor argument of an existing record's node.
template <class T>
concept ORVRecordChoice = std::same_as<T, short> || std::same_as<T, unsigned int> || std::same_as<T, unsigned char*>;

// The new-record form, inside the node classes.
struct ORVNewRecord {};

// One record of `set`, described by `Descriptor` built over the arguments
// given after the type.
template <class Descriptor>
class ORVResourceNode_T : public CPResourceModelObject, public Descriptor {
public:
    using CPResourceModelObject::GetObjectProperty;

protected:
    template <class... Args>
    ORVResourceNode_T(CPModelObject* parent, CPResourceSet* set, ORVNewRecord, unsigned int type, Args&&... args)
        : CPResourceModelObject(parent, set, static_cast<Descriptor*>(this), type),
          Descriptor(std::forward<Args>(args)...)
    {
    }
    template <ORVRecordChoice Choice, class... Args>
    ORVResourceNode_T(CPModelObject* parent, CPResourceSet* set, Choice choice, unsigned int type, Args&&... args)
        : CPResourceModelObject(parent, set, choice, static_cast<Descriptor*>(this), type),
          Descriptor(std::forward<Args>(args)...)
    {
    }
};

// One sub-record of the record `parentID` of `parentSet`, kept in `set`.
template <class Descriptor>
class ORVSubResourceNode_T : public CPSubResourceModelObject, public Descriptor {
public:
    using CPResourceModelObject::GetObjectProperty;

protected:
    template <class... Args>
    ORVSubResourceNode_T(CPModelObject* parent, CPResourceSet* parentSet, CPResID parentID, CPResourceSet* set,
                         ORVNewRecord, unsigned int type, Args&&... args)
        : CPSubResourceModelObject(parent, parentSet, parentID, set, static_cast<Descriptor*>(this), type),
          Descriptor(std::forward<Args>(args)...)
    {
    }
    template <ORVRecordChoice Choice, class... Args>
    ORVSubResourceNode_T(CPModelObject* parent, CPResourceSet* parentSet, CPResID parentID, CPResourceSet* set,
                         Choice choice, unsigned int type, Args&&... args)
        : CPSubResourceModelObject(parent, parentSet, parentID, set, choice, static_cast<Descriptor*>(this), type),
          Descriptor(std::forward<Args>(args)...)
    {
    }
};

// A set whose records describe no property but their name through 'pnam'.
class ORVNoPropertyStructure : public CPResourceStructure {
public:
    explicit ORVNoPropertyStructure(CPResourceSet* set) : CPResourceStructure(0, set) {}
};

// Categories, with their years 'AnnB'.
class ORVCategorieModelObject : public ORVResourceNode_T<ORVCategorieDataStructure> {
public:
    ORVCategorieModelObject(CPModelObject* parent, ORVTotaux* totaux, CPResourceSet* categories)
        : ORVResourceNode_T(parent, categories, ORVNewRecord{}, kORVCategorieType, categories), mTotaux(totaux)
    {
    }
    template <ORVRecordChoice Choice>
    ORVCategorieModelObject(CPModelObject* parent, ORVTotaux* totaux, CPResourceSet* categories, Choice choice)
        : ORVResourceNode_T(parent, categories, choice, kORVCategorieType, categories), mTotaux(totaux)
    {
    }

    bool GetSubModelCount(unsigned int type, unsigned int* count) override;
    bool GetSubModelByAbsolutePosition(unsigned int type, unsigned int position, CPModelObject** out) override;
    bool GetSubModelByName(unsigned int type, unsigned char* name, CPModelObject** out) override;

private:
    ORVTotaux* mTotaux;  // not owned
};

// A category as a sub-record of a budget item; its years are the
// category's own totals.
class ORVSubPosteModelObject : public ORVSubResourceNode_T<ORVCategorieDataStructure> {
public:
    ORVSubPosteModelObject(CPModelObject* parent, ORVTotaux* totaux, CPResourceSet* postes, CPResID poste,
                           CPResourceSet* categories)
        : ORVSubResourceNode_T(parent, postes, poste, categories, ORVNewRecord{}, kORVCategorieType, categories),
          mTotaux(totaux)
    {
    }
    template <ORVRecordChoice Choice>
    ORVSubPosteModelObject(CPModelObject* parent, ORVTotaux* totaux, CPResourceSet* postes, CPResID poste,
                           CPResourceSet* categories, Choice choice)
        : ORVSubResourceNode_T(parent, postes, poste, categories, choice, kORVCategorieType, categories),
          mTotaux(totaux)
    {
    }

    bool GetSubModelCount(unsigned int type, unsigned int* count) override;
    bool GetSubModelByAbsolutePosition(unsigned int type, unsigned int position, CPModelObject** out) override;
    bool GetSubModelByName(unsigned int type, unsigned char* name, CPModelObject** out) override;

private:
    ORVTotaux* mTotaux;  // not owned
};

// Budget items, with their years 'AnnD'.
class ORVPosteModelObject : public ORVResourceNode_T<ORVPosteDataStructure> {
public:
    ORVPosteModelObject(CPModelObject* parent, ORVTotaux* totaux, CPResourceSet* postes)
        : ORVResourceNode_T(parent, postes, ORVNewRecord{}, kORVPosteType, postes), mTotaux(totaux)
    {
    }
    template <ORVRecordChoice Choice>
    ORVPosteModelObject(CPModelObject* parent, ORVTotaux* totaux, CPResourceSet* postes, Choice choice)
        : ORVResourceNode_T(parent, postes, choice, kORVPosteType, postes), mTotaux(totaux)
    {
    }

    bool GetSubModelCount(unsigned int type, unsigned int* count) override;
    bool GetSubModelByAbsolutePosition(unsigned int type, unsigned int position, CPModelObject** out) override;
    bool GetSubModelByName(unsigned int type, unsigned char* name, CPModelObject** out) override;

private:
    ORVTotaux* mTotaux;  // not owned
};

// Filter sheets, with their filters 'Filt' (the sheet's sub-records, kept
// in `filters`).
class ORVFiltresSetModelObject : public ORVResourceNode_T<ORVNoPropertyStructure> {
public:
    ORVFiltresSetModelObject(CPModelObject* parent, ORVTotaux* totaux, CPResourceSet* sheets, CPResourceSet* filters)
        : ORVResourceNode_T(parent, sheets, ORVNewRecord{}, kORVFiltresSetType, sheets),
          mTotaux(totaux),
          mFilters(filters)
    {
    }
    template <ORVRecordChoice Choice>
    ORVFiltresSetModelObject(CPModelObject* parent, ORVTotaux* totaux, CPResourceSet* sheets, CPResourceSet* filters,
                             Choice choice)
        : ORVResourceNode_T(parent, sheets, choice, kORVFiltresSetType, sheets), mTotaux(totaux), mFilters(filters)
    {
    }

    // The sheet's filters. The node of no record stands for the base sheet
    // (identifier 0), whose filters are those of no other sheet; a sheet
    // that is gone has none.
    bool GetSubModelCount(unsigned int type, unsigned int* count) override;
    bool GetSubModelByAbsolutePosition(unsigned int type, unsigned int position, CPModelObject** out) override;
    bool GetSubModelByName(unsigned int type, unsigned char* name, CPModelObject** out) override;

private:
    ORVTotaux* mTotaux;       // not owned
    CPResourceSet* mFilters;  // not owned
};

// A filter of a filter sheet, with its years 'AnnF'. It describes no
// property: its descriptor is over the filter sheets.
class ORVFiltreModelObject : public ORVSubResourceNode_T<ORVNoPropertyStructure> {
public:
    ORVFiltreModelObject(CPModelObject* parent, ORVTotaux* totaux, CPResourceSet* sheets, CPResID sheet,
                         CPResourceSet* filters)
        : ORVSubResourceNode_T(parent, sheets, sheet, filters, ORVNewRecord{}, kORVFiltreType, sheets), mTotaux(totaux)
    {
    }
    template <ORVRecordChoice Choice>
    ORVFiltreModelObject(CPModelObject* parent, ORVTotaux* totaux, CPResourceSet* sheets, CPResID sheet,
                         CPResourceSet* filters, Choice choice)
        : ORVSubResourceNode_T(parent, sheets, sheet, filters, choice, kORVFiltreType, sheets), mTotaux(totaux)
    {
    }

    bool GetSubModelCount(unsigned int type, unsigned int* count) override;
    bool GetSubModelByAbsolutePosition(unsigned int type, unsigned int position, CPModelObject** out) override;
    bool GetSubModelByName(unsigned int type, unsigned char* name, CPModelObject** out) override;

private:
    ORVTotaux* mTotaux;  // not owned
};

// An account's payment modes, naming its cheque books and transfer
// destinations.
class ORVModeModelObject : public ORVResourceNode_T<ORVModeDataStructure> {
public:
    ORVModeModelObject(CPModelObject* parent, CPResourceSet* modes, CPResourceSet* chequiers, CPResourceSet* targets)
        : ORVResourceNode_T(parent, modes, ORVNewRecord{}, kORVModeType, modes, chequiers, targets)
    {
    }
    template <ORVRecordChoice Choice>
    ORVModeModelObject(CPModelObject* parent, CPResourceSet* modes, CPResourceSet* chequiers, CPResourceSet* targets,
                       Choice choice)
        : ORVResourceNode_T(parent, modes, choice, kORVModeType, modes, chequiers, targets)
    {
    }
};

// The group's payment modes.
class ORVUserModeModelObject : public ORVResourceNode_T<ORVUserModeDataStructure> {
public:
    ORVUserModeModelObject(CPModelObject* parent, CPResourceSet* modes)
        : ORVResourceNode_T(parent, modes, ORVNewRecord{}, kORVModeType, modes)
    {
    }
    template <ORVRecordChoice Choice>
    ORVUserModeModelObject(CPModelObject* parent, CPResourceSet* modes, Choice choice)
        : ORVResourceNode_T(parent, modes, choice, kORVModeType, modes)
    {
    }
};

class ORVTitreModelObject : public ORVResourceNode_T<ORVTitreDataStructure> {
public:
    ORVTitreModelObject(CPModelObject* parent, CPResourceSet* titres)
        : ORVResourceNode_T(parent, titres, ORVNewRecord{}, kORVTitreType, titres, false)
    {
    }
    template <ORVRecordChoice Choice>
    ORVTitreModelObject(CPModelObject* parent, CPResourceSet* titres, Choice choice)
        : ORVResourceNode_T(parent, titres, choice, kORVTitreType, titres, false)
    {
    }
};

class ORVChequierModelObject : public ORVResourceNode_T<ORVChequierDataStructure> {
public:
    ORVChequierModelObject(CPModelObject* parent, CPResourceSet* chequiers)
        : ORVResourceNode_T(parent, chequiers, ORVNewRecord{}, kORVChequierType, chequiers)
    {
    }
    template <ORVRecordChoice Choice>
    ORVChequierModelObject(CPModelObject* parent, CPResourceSet* chequiers, Choice choice)
        : ORVResourceNode_T(parent, chequiers, choice, kORVChequierType, chequiers)
    {
    }
};

class ORVDeviseModelObject : public ORVResourceNode_T<ORVDeviseDataStructure> {
public:
    ORVDeviseModelObject(CPModelObject* parent, CPResourceSet* devises)
        : ORVResourceNode_T(parent, devises, ORVNewRecord{}, kORVDeviseType, devises)
    {
    }
    template <ORVRecordChoice Choice>
    ORVDeviseModelObject(CPModelObject* parent, CPResourceSet* devises, Choice choice)
        : ORVResourceNode_T(parent, devises, choice, kORVDeviseType, devises)
    {
    }
};

// Predefined operations; `sets` are, in order, their split-line lists, the
// predefined split lines, categories, assignments, payment modes, transfer
// destinations, VAT rates, third parties and deals.
class ORVOpPredModelObject : public ORVResourceNode_T<ORVOpPredDataStructure> {
public:
    ORVOpPredModelObject(CPModelObject* parent, CPResourceSet* preds, const ORVTemplateSets& sets)
        : ORVResourceNode_T(parent, preds, ORVNewRecord{}, kORVOpPredType, preds, sets)
    {
    }
    template <ORVRecordChoice Choice>
    ORVOpPredModelObject(CPModelObject* parent, CPResourceSet* preds, const ORVTemplateSets& sets, Choice choice)
        : ORVResourceNode_T(parent, preds, choice, kORVOpPredType, preds, sets)
    {
    }
};

// Scheduled operations, with the same sets (their own split-line lists).
class ORVOpAutoModelObject : public ORVResourceNode_T<ORVOpAutoDataStructure> {
public:
    ORVOpAutoModelObject(CPModelObject* parent, CPResourceSet* autos, const ORVTemplateSets& sets)
        : ORVResourceNode_T(parent, autos, ORVNewRecord{}, kORVOpAutoType, autos, sets)
    {
    }
    template <ORVRecordChoice Choice>
    ORVOpAutoModelObject(CPModelObject* parent, CPResourceSet* autos, const ORVTemplateSets& sets, Choice choice)
        : ORVResourceNode_T(parent, autos, choice, kORVOpAutoType, autos, sets)
    {
    }
};

// Predefined split lines; of `sets`, the categories, assignments, VAT
// rates, third parties and deals are used.
class ORVSousOpPredModelObject : public ORVResourceNode_T<ORVSousOpPredDataStructure> {
public:
    ORVSousOpPredModelObject(CPModelObject* parent, CPResourceSet* sousOps, const ORVTemplateSets& sets)
        : ORVResourceNode_T(parent, sousOps, ORVNewRecord{}, kORVSousOpPredType, sousOps, sets)
    {
    }
    template <ORVRecordChoice Choice>
    ORVSousOpPredModelObject(CPModelObject* parent, CPResourceSet* sousOps, const ORVTemplateSets& sets, Choice choice)
        : ORVResourceNode_T(parent, sousOps, choice, kORVSousOpPredType, sousOps, sets)
    {
    }
};

// The group's member accounts. Besides the descriptor's properties, while
// the record exists and a group is current: 'fspc' the member's file when
// it is found (never asking the user), 'open' whether the member account
// is open, and the object 'cpte', the open account document's own node
// (not the caller's).
class ORVCompteRefModelObject : public ORVResourceNode_T<ORVUserCompteDataStructure> {
public:
    ORVCompteRefModelObject(CPModelObject* parent, CPResourceSet* comptes)
        : ORVResourceNode_T(parent, comptes, ORVNewRecord{}, kORVCompteRefType, comptes)
    {
    }
    template <ORVRecordChoice Choice>
    ORVCompteRefModelObject(CPModelObject* parent, CPResourceSet* comptes, Choice choice)
        : ORVResourceNode_T(parent, comptes, choice, kORVCompteRefType, comptes)
    {
    }

    using CPResourceModelObject::GetObjectProperty;
    bool GetObjectProperty(unsigned int property, long& value) override;
    bool GetObjectProperty(unsigned int property, CPModelObject** out) override;
};
