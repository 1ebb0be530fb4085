/*
 * Moves a stored selection mask into a plain record and back, using one shared field list for both
 * directions. Reading loads the whole mask, copies its fields, then takes the ids of its lists.
 * Writing starts from the mask already stored, lays the record's fields and changed lists over it
 * and stores the result under the same id.
 */
#include "app/account/datasets/ORVSelectionMaskAccess.h"

#include <algorithm>
#include <iterator>

#include "app/account/datasets/ORVSelectionMask.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

template <class Text>
void CopyWholeField(const Text& from, Text& to)
{
    // Both parameters are references to whole arrays, so sizeof gives their full length. A field
    // whose length differs between the two layouts stops the build here instead of letting the
    // copy run past the end of `to`.
    static_assert(sizeof from == sizeof to);
    std::copy(std::begin(from), std::end(from), std::begin(to));
}

// The mask's lists in the order of ORVMaskList.
ORVSelectionList* SelectionListOf(ORVSelectionMask& mask, int list)
{
    // The position in this table is the list number, so a new list must take the same place here
    // as in ORVMaskList. `list` is not checked: the callers count from 0 to kORVMaskListCount - 1.
    // The result points into `mask` and lives no longer than it does.
    ORVSelectionList* lists[kORVMaskListCount] = {&mask.modes,      &mask.categories, &mask.affectations,
                                                  &mask.extraList2, &mask.tiers,      &mask.extraList3};
    return lists[list];
}

// Field by field both ways, so that the two layouts may differ.
template <class From, class To>
void CopyFields(From& from, To& to)
{
    to.libelleMode = from.libelleMode;
    to.libelleListOp = from.libelleListOp;
    CopyWholeField(from.libelle, to.libelle);
    to.montantMode = from.montantMode;
    to.montantSens = from.montantSens;
    to.montant1 = from.montant1;
    to.montant2 = from.montant2;
    to.dateMode = from.dateMode;
    CopyWholeField(from.date1, to.date1);
    CopyWholeField(from.date2, to.date2);
    to.prevu = from.prevu;
    to.engage = from.engage;
    to.pointe = from.pointe;
    to.noChequeMode = from.noChequeMode;
    CopyWholeField(from.noCheque1, to.noCheque1);
    CopyWholeField(from.noCheque2, to.noCheque2);
    CopyWholeField(from.mois, to.mois);
    to.tvaMode = from.tvaMode;
    to.tvaSens = from.tvaSens;
    to.tva1 = from.tva1;
    to.tva2 = from.tva2;
    to.datePointeMode = from.datePointeMode;
    CopyWholeField(from.datePointe1, to.datePointe1);
    CopyWholeField(from.datePointe2, to.datePointe2);
    to.releveMode = from.releveMode;
    CopyWholeField(from.releve1, to.releve1);
    CopyWholeField(from.releve2, to.releve2);
    to.sousOps = from.sousOps;
    to.noPieceMode = from.noPieceMode;
    CopyWholeField(from.noPiece1, to.noPiece1);
    CopyWholeField(from.noPiece2, to.noPiece2);
}

class SelectionMaskAccess final : public ORVMaskAccess {
public:
    void ReadMask(CPResourceSet& masks, short id, ORVMaskRecord* record) override
    {
        ORVSelectionMask mask;
        masks.GetResource(id, &mask, sizeof mask);
        CopyFields(mask, record->fields);
        // This field bears another name on each side, so it cannot go through CopyFields and has
        // to be copied by hand here and in WriteMask.
        record->fields.selectionMode = mask.sousOpsState;
        for (int list = 0; list < kORVMaskListCount; ++list)
            record->lists[list] = SelectionListOf(mask, list)->GetIds();
    }

    void WriteMask(CPResourceSet& masks, short id, const ORVMaskRecord& record) override
    {
        ORVSelectionMask mask;
        // The stored mask must be read before the copy, since the record has no place for some of
        // its contents, such as the unresolved names of a list.
        masks.GetResource(id, &mask, sizeof mask);
        CopyFields(record.fields, mask);
        mask.sousOpsState = record.fields.selectionMode;
        for (int list = 0; list < kORVMaskListCount; ++list) {
            // With stored ids 3 and 5, a record holding 3 and 5 leaves the list and its unresolved
            // names alone, while a record holding only 3 replaces the ids and drops those names.
            ORVSelectionList& stored = *SelectionListOf(mask, list);
            // A list written anew replaces what the stored one meant,
            // names it could not resolve included.
            if (stored.GetIds() != record.lists[list]) {
                stored.SetIds(record.lists[list]);
                stored.unresolvedNames.clear();
            }
        }
        masks.SetResource(id, &mask, sizeof mask);
    }
};

}  // namespace

ORVMaskAccess& ORVSelectionMaskAccess()
{
    // Built on the first call and shared by every caller, which works because the class has no
    // data members.
    static SelectionMaskAccess access;
    return access;
}
