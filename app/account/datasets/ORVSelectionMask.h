#pragma once
// The editable form of a saved operation selection, and the evaluation of a
// selection against an operation or a split line of an account.
//
// A mask is never evaluated itself: it converts to a selection block
// (framework/core/CPSelection.h) with the criteria writers of
// app/totals/ORVSelectionCriteria.h, and back. Listed records are written by
// name, so that a group's selection applies to every member account.
//
// Subjects of the criteria:
//   1000 date            1001 label             1002 amount, signed
//   1003 payment mode    1004 cheque number     1005 status
//   1006 reconciliation date                    1007 statement number
//   1008 amount without sign                    1009 VAT rate
//   1010 VAT amount, signed                     1011 VAT amount without sign
//   1012 piece number    1100 category          1101 month
//   1102 third party     1103 deal              1104 assignment
//   1900 split lines (a nested block joined with "or")

#include <memory>
#include <string>
#include <vector>

#include "app/totals/ORVPreparedSelection.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPSelection.h"
#include "framework/persistence/CPResourceSet.h"

class CPResourceSet;
class ORVCompteInterface;
class ORVTotauxCompteInterface;
class ORVUserDocumentInterface;
struct CPDataEncoding;
struct Operation;
struct SousOperation;

enum : short {
    kORVSelDate = 1000,
    kORVSelLibelle = 1001,
    kORVSelMontant = 1002,
    kORVSelMode = 1003,
    kORVSelNoCheque = 1004,
    kORVSelStatus = 1005,
    kORVSelDatePointe = 1006,
    kORVSelReleve = 1007,
    kORVSelAbsMontant = 1008,
    kORVSelTVA = 1009,
    kORVSelMontantTVA = 1010,
    kORVSelAbsMontantTVA = 1011,
    kORVSelNoPiece = 1012,
    kORVSelCategorie = 1100,
    kORVSelMois = 1101,
    kORVSelTiers = 1102,
    kORVSelAffaire = 1103,
    kORVSelAffectation = 1104,
    kORVSelSousOperations = 1900,
};

// A list of records a mask admits: a handle holding a saved
// CPArray_T<short> of record IDs (null for an empty list), owned and
// duplicated with the list. `unresolvedNames` keeps the names read from a
// stored selection that the set no longer holds, so that saving the mask
// again keeps what the selection meant; they are written after the IDs.
class ORVSelectionList {
public:
    ORVSelectionList() = default;
    ORVSelectionList(const ORVSelectionList& other);
    ORVSelectionList& operator=(const ORVSelectionList& other);
    ~ORVSelectionList();

    Handle GetHandle() const { return mIds; }
    // Takes over `ids` (may be null), releasing the handle held.
    void Adopt(Handle ids);
    std::vector<short> GetIds() const;
    void SetIds(const std::vector<short>& ids);
    void Clear();
    bool IsEmpty() const { return mIds == nullptr && unresolvedNames.empty(); }

    // Mac Roman names, without length byte.
    std::vector<std::string> unresolvedNames;

private:
    Handle mIds = nullptr;
};

class ORVSelectionMask {
public:
    ORVSelectionMask();
    ORVSelectionMask(const ORVSelectionMask& other) = default;
    ORVSelectionMask& operator=(const ORVSelectionMask& other) = default;
    ~ORVSelectionMask() = default;

    // Every field back to its default, releasing the lists.
    void ISelectionMask();
    void CopySelectionMask(const ORVSelectionMask& other) { *this = other; }

    // A new selection (the caller's) in `encoding`. Of the sets, the
    // categories, modes and third parties give the names of the listed
    // records; the others are not used.
    bool ConvertMaskToSelection(Handle* selection, const CPDataEncoding& encoding, CPResourceSet& categories,
                                CPResourceSet& affectations, CPResourceSet& modes, CPResourceSet& tiers,
                                CPResourceSet& affaires, CPResourceSet& tvas) const;
    bool ConvertMaskToSelection(Handle* selection, const CPDataEncoding& encoding,
                                const ORVCompteInterface& compte) const;
    bool ConvertMaskToSelection(Handle* selection, const CPDataEncoding& encoding,
                                const ORVUserDocumentInterface& group) const;

    // Fills the mask from `selection`; false, the mask unchanged, when the
    // selection is absent or not well formed.
    bool ConvertSelectionToMask(Handle selection, const CPDataEncoding& encoding, CPResourceSet& categories,
                                CPResourceSet& affectations, CPResourceSet& modes, CPResourceSet& tiers,
                                CPResourceSet& affaires, CPResourceSet& tvas);
    bool ConvertSelectionToMask(Handle selection, const CPDataEncoding& encoding, const ORVCompteInterface& compte);
    bool ConvertSelectionToMask(Handle selection, const CPDataEncoding& encoding,
                                const ORVUserDocumentInterface& group);

    // The eleven texts and the eleven 16-bit fields to or from `encoding`.
    void Encode(const CPDataEncoding& encoding);
    void Decode(const CPDataEncoding& encoding);
    void ByteSwap();

    // Modes take the comparison choices of ORVSelectionCriteria.h (1 none,
    // 2 equal, 3 different, 4 between, 5 not between, 6 at least / from /
    // begins with, 7 at most / until / ends with). Texts are length-prefixed.
    short libelleMode = 4;
    unsigned char libelleListOp = 1;  // several words: 1 any, 0 all
    unsigned char libelle[256] = {};  // words separated by the byte 0xC2
    short montantMode = 1;
    short montantSens = 1;  // 1 either, 2 expenses, 3 receipts
    double montant1 = 0;    // signed: expenses are negative
    double montant2 = 0;
    short dateMode = 1;
    unsigned char date1[33] = {};  // a date or a date formula
    unsigned char date2[33] = {};
    bool prevu = true;
    bool engage = true;
    bool pointe = true;
    ORVSelectionList modes;
    short noChequeMode = 1;
    unsigned char noCheque1[8] = {};
    unsigned char noCheque2[8] = {};
    ORVSelectionList categories;
    ORVSelectionList affectations;
    bool mois[12] = {true, true, true, true, true, true, true, true, true, true, true, true};
    ORVSelectionList extraList2;
    short tvaMode = 1;  // read from a stored selection only
    short tvaSens = 1;
    double tva1 = 0;
    double tva2 = 0;
    short datePointeMode = 1;
    unsigned char datePointe1[33] = {};
    unsigned char datePointe2[33] = {};
    short releveMode = 1;
    unsigned char releve1[6] = {};
    unsigned char releve2[6] = {};
    short sousOpsState = 1;  // the editor's own
    bool sousOps = true;     // also select an operation by its split lines
    short noPieceMode = 1;
    unsigned char noPiece1[13] = {};
    unsigned char noPiece2[13] = {};
    ORVSelectionList tiers;
    ORVSelectionList extraList3;
};

// Whether the operation (the split line of `op`) meets `selection`; false
// for an absent or damaged selection, true for one without criteria.
bool OperationIsSelected(ORVTotauxCompteInterface* compte, const Operation& op, Handle selection,
                         const CPDataEncoding& encoding);
bool SousOperationIsSelected(ORVTotauxCompteInterface* compte, const Operation& op, const SousOperation& sous,
                             Handle selection, const CPDataEncoding& encoding);

// `selection` read once for the tests of many operations: its tests answer
// as the two above with the block, each parameter decoded once; dates
// given as texts (formulas such as Date()-30) are still evaluated at each
// test. Null only for a block that reads as well formed but not whole.
std::unique_ptr<ORVPreparedSelection> PrepareSelection(Handle selection, const CPDataEncoding& encoding);

// Removes the split-line criterion of a well-formed selection; true when
// there was one.
bool RemoveSousOperationCriteria(Handle selection, const CPDataEncoding& encoding);

// A new selection (the caller's) from the saved mask `id` of `masks`, named
// with the lists of `names` (an account or a group); null when the mask
// cannot be read or converted: a damaged filter counts nothing.
template <class Names>
Handle ORVMaskToSelection(CPResourceSet& masks, short id, const CPDataEncoding& encoding, const Names& names)
{
    ORVSelectionMask mask;
    try {
        // The mask sets take a mask object through their untyped entry.
        masks.GetResource(id, &mask, sizeof mask);
    } catch (const CPException&) {
        return nullptr;
    }
    Handle selection = nullptr;
    if (!mask.ConvertMaskToSelection(&selection, encoding, names))
        return nullptr;
    return selection;
}

// Gives the name `newName` to the listed records of `subject` (1003, 1100
// or 1102) named `oldName` (the same name: case and diacritics ignored),
// also inside the split-line criterion; nothing else changes. True when a
// name was replaced; false, the block unchanged, when nothing was or the
// block is not well formed.
bool RenameInSelection(Handle selection, const CPDataEncoding& encoding, short subject, const unsigned char* oldName,
                       const unsigned char* newName);

// The same in every stored selection of `set` (filters or saved
// selections), read and written as their stored blocks; a block that does
// not read whole stays as it is (its reader reports it).
void RenameInSelections(CPResourceSet& set, short subject, const unsigned char* oldName, const unsigned char* newName);

// The owner of a split line under test.
struct SousOpSelectionOwner {
    ORVTotauxCompteInterface* compte;
    const Operation* op;
};

// The per-criterion tests of the walk (CPSelectionCallback's arguments, the
// account and the object first): each reads or skips its parameter and
// answers its outcome, inverted when `negate` is set.
bool IsValidOperationCriteria(ORVTotauxCompteInterface* compte, const Operation* op, Handle selection,
                              const CPDataEncoding& encoding, short subject, unsigned char negate,
                              CPSelectionComparator comparator, CPSelectionParam* param, int* offset);
bool IsValidSousOperationCriteria(SousOpSelectionOwner* owner, const SousOperation* sous, Handle selection,
                                  const CPDataEncoding& encoding, short subject, unsigned char negate,
                                  CPSelectionComparator comparator, CPSelectionParam* param, int* offset);
