/*
 * Describes the columns of the operation lists in one constant table and answers lookups on it, by
 * column id or by sort key. Each row carries sets of lists, held as bits, that say where the
 * column is declared, shown when added, hidden and sortable. The sort lookups test the sortable
 * set against the caller's list with a bitwise and. Ids are unique but sort keys are not, so the
 * order of the rows decides which column a key leads back to.
 */
#include "app/records/ORVOperationFields.h"

#include <iterator>

namespace {

// The last four entries of a row are sets like these, and they combine with |. The Solde row, for
// example, is declared in kInReg | kInDet and sortable in kInNone.
constexpr ORVOperationLists kInAll = kEveryOperationList;
constexpr ORVOperationLists kInNone = kNoOperationList;
constexpr ORVOperationLists kInReg = kOperationRegister;
constexpr ORVOperationLists kInDet = kOperationDetail;
constexpr ORVOperationLists kInStd = kOperationStdList;

constexpr CPListHeaderStyle kFieldLeft = 0;
constexpr CPListHeaderStyle kFieldRight = 1;
constexpr CPListHeaderStyle kFieldCentre = 2;
constexpr CPListHeaderStyle kFieldRightCutAtStart = 5;  // a long number loses its first characters
// The Libelle row alone takes this style; its maximum width is 2000, against 400 at most for the
// others.
constexpr CPListHeaderStyle kFieldElastic = kCPColumnElasticWidth;

// clang-format off
constexpr ORVOperationField kOperationFieldRows[] = {
    // id, title, width, min, max, style, before, key, mandatory, declared, shown when added, hidden, sorted
    {kOperationFieldDatePointe, 3, 70, 45, 100, kFieldLeft, 0, kClassementDatePointe, false, kInAll, kInReg, kInNone, kInAll},
    {kOperationFieldDate, 4, 70, 45, 100, kFieldLeft, 0, kClassementDate, false, kInAll, kInAll, kInNone, kInAll},
    {kOperationFieldNote, 5, 18, 18, 18, kFieldCentre, kOperationFieldLibelle, kClassementNote, false, kInAll, kInAll, kInNone, kInAll},
    {kOperationFieldPieceJointe, 6, 18, 18, 18, kFieldCentre, kOperationFieldLibelle, kClassementPieceJointe, false, kInAll, kInNone, kInNone, kInAll},
    {kOperationFieldNoPiece, 29, 50, 20, 200, kFieldLeft, kOperationFieldLibelle, kClassementNoPiece, false, kInAll, kInNone, kInNone, kInAll},
    {kOperationFieldLibelle, 7, 50, 20, 2000, kFieldElastic, 0, kClassementLibelle, false, kInAll, kInAll, kInNone, kInAll},
    {kOperationFieldCompte, 27, 100, 10, 200, kFieldLeft, kOperationFieldStatus, kClassementCompte, false, kInDet, kInDet, kInNone, kInDet},
    {kOperationFieldCategorie, 8, 100, 10, 200, kFieldLeft, 0, kClassementCategorie, false, kInAll, kInAll, kInNone, kInAll},
    {kOperationFieldTiers, 11, 100, 10, 200, kFieldLeft, kOperationFieldMode, kClassementTiers, false, kInAll, kInAll, kInNone, kInAll},
    {kOperationFieldMode, 13, 90, 20, 200, kFieldLeft, 0, kClassementMode, false, kInAll, kInAll, kInNone, kInAll},
    {kOperationFieldNoCheque, 14, 50, 20, 200, kFieldRightCutAtStart, kOperationFieldMode, kClassementNoCheque, false, kInAll, kInNone, kInNone, kInAll},
    {kOperationFieldMois, 10, 60, 20, 200, kFieldLeft, 0, kClassementMois, false, kInAll, kInAll, kInNone, kInAll},
    {kOperationFieldReleve, 15, 50, 20, 200, kFieldRightCutAtStart, 0, kClassementReleve, false, kInAll, kInNone, kInNone, kInAll},
    {kOperationFieldVirement, 16, 50, 20, 200, kFieldLeft, 0, kClassementVirement, false, kInAll, kInNone, kInNone, kInAll},
    {kOperationFieldCreation, 1, 70, 45, 100, kFieldLeft, 0, kClassementCreation, false, kInAll, kInNone, kInNone, kInAll},
    {kOperationFieldModification, 2, 70, 45, 100, kFieldLeft, 0, kClassementModification, false, kInAll, kInNone, kInNone, kInAll},
    {kOperationFieldTitre, 18, 100, 10, 200, kFieldLeft, kOperationFieldStatus, kClassementTitre, false, kInAll, kInNone, kInNone, kInAll},
    {kOperationFieldQuantity, 19, 70, 20, 200, kFieldRight, kOperationFieldStatus, kClassementQuantity, false, kInAll, kInNone, kInNone, kInAll},
    {kOperationFieldMontantDevise, 20, 90, 20, 400, kFieldRight, kOperationFieldStatus, kClassementMontantDevise, false, kInAll, kInNone, kInNone, kInAll},
    {kOperationFieldMontant, 23, 90, 20, 400, kFieldRight, 0, kClassementMontant, false, kInAll, kInAll, kInNone, kInAll},
    {kOperationFieldDepense, 24, 90, 20, 400, kFieldRight, 0, kClassementMontant, false, kInAll, kInNone, kInNone, kInAll},
    {kOperationFieldRecette, 25, 90, 20, 400, kFieldRight, 0, kClassementMontant, false, kInAll, kInNone, kInNone, kInAll},
    {kOperationFieldSolde, 26, 90, 20, 400, kFieldRight, kOperationFieldStatus, kNoClassement, false, kInReg | kInDet, kInNone, kInNone, kInNone},
    {kOperationFieldStatus, 0, 18, 18, 18, kFieldLeft, 0, kClassementStatus, true, kInAll, kInAll, kInNone, kInAll},
    // Read from stored layouts, never declared.
    {kOperationFieldAffectation, 9, 0, 0, 0, kFieldLeft, 0, kClassementAffectation, false, kInNone, kInNone, kInAll, kInAll},
    {kOperationFieldTva, 17, 0, 0, 0, kFieldLeft, 0, kClassementTva, false, kInNone, kInNone, kInAll, kInAll},
    {kOperationFieldMontantTva, 21, 0, 0, 0, kFieldLeft, 0, kClassementMontantTva, false, kInNone, kInNone, kInAll, kInAll},
    {kOperationFieldMontantHT, 22, 0, 0, 0, kFieldLeft, 0, kClassementMontantHT, false, kInNone, kInNone, kInAll, kInAll},
    {kOperationFieldPourcentageTva, 28, 0, 0, 0, kFieldLeft, 0, kClassementPourcentageTva, false, kInNone, kInNone, kInAll, kInAll},
    {kOperationFieldAffaire, 12, 0, 0, 0, kFieldLeft, 0, kClassementAffaire, false, kInNone, kInNone, kInAll, kInAll},
    {kOperationFieldMontantTTC, 30, 0, 0, 0, kFieldLeft, 0, kClassementMontant, false, kInNone, kInNone, kInDet, kInDet | kInStd},
};
// clang-format on

constexpr bool OperationFieldIdsAreUnique()
{
    // Starting j after i keeps a row from being compared with itself and tests each pair once.
    for (std::size_t i = 0; i < std::size(kOperationFieldRows); ++i)
        for (std::size_t j = i + 1; j < std::size(kOperationFieldRows); ++j)
            if (kOperationFieldRows[i].id == kOperationFieldRows[j].id)
                return false;
    return true;
}
// ORVFindOperationField stops at its first match, so a second row with the same id would never be
// found. Sort keys are not checked, because several amount columns share kClassementMontant.
static_assert(OperationFieldIdsAreUnique());

}  // namespace

// The span covers the constant table itself, so it stays valid for the whole run. It includes the
// rows declared in no list, whose widths are 0, so a caller that builds columns has to look at the
// declared set.
std::span<const ORVOperationField> ORVOperationFields()
{
    return kOperationFieldRows;
}

// The pointer leads into the constant table and is null when no row has the id. Finding a row says
// nothing about whether a given list declares it.
const ORVOperationField* ORVFindOperationField(CPListHeaderColumnID id)
{
    for (const ORVOperationField& field : kOperationFieldRows)
        if (field.id == id)
            return &field;
    return nullptr;
}

bool ORVOperationFieldClassement(ORVOperationLists list, CPListHeaderColumnID id, Classement* key)
{
    const ORVOperationField* field = ORVFindOperationField(id);
    // The null test comes first because the other two read the row. Only the sortable set counts:
    // Affectation is declared in no list yet yields its key, while Solde is refused.
    if (!field || (field->sortedIn & list) == 0 || field->key == kNoClassement)
        return false;
    // A null `key` lets a caller ask just whether the column can be sorted. On failure the
    // caller's variable keeps its old value.
    if (key)
        *key = field->key;
    return true;
}

CPListHeaderColumnID ORVOperationFieldOfClassement(ORVOperationLists list, Classement key)
{
    // Refused up front, so that a row without a key, such as Solde, can never be the answer.
    if (key == kNoClassement)
        return 0;
    // The first match wins. Montant, Depense, Recette and MontantTTC share kClassementMontant,
    // which leads to Montant because its row comes first. Going from Depense to its key and back
    // therefore ends at Montant, and reordering the rows could change that.
    for (const ORVOperationField& field : kOperationFieldRows)
        if ((field.sortedIn & list) != 0 && field.key == key)
            return field.id;
    // kClassementCompte ends here for a list outside kInDet, since its only row is sortable in
    // kInDet alone.
    return 0;
}
