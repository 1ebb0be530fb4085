#pragma once
// The fields of an operation that the lists of operations show as columns:
// an account's register, the detail lists and the standard lists. One row a
// field holds what those lists show alike (the column id they store, the
// title, the widths, the justification, the place a stored layout gains it,
// the sort key) and which of the lists declare, show, hide or sort by it.
// Each list keeps beside its header only what is its own: its first column
// (disclosure, margin or fold) and the few looks where it parts from a row.
// The values of the cells are read by each list's view, which knows where
// its lines come from.

#include <span>

#include "app/records/ORVOperation.h"
#include "framework/lists/CPListHeaderItem.h"

// The column ids of the fields, as the lists store them in their layouts.
// Id 1 is each list's own first column.
enum : CPListHeaderColumnID {
    kOperationFieldDate = 2,
    kOperationFieldDatePointe = 3,
    kOperationFieldNote = 4,
    kOperationFieldPieceJointe = 5,
    kOperationFieldNoCheque = 6,
    kOperationFieldLibelle = 7,
    kOperationFieldCategorie = 8,
    kOperationFieldMode = 9,
    kOperationFieldMois = 10,
    kOperationFieldTva = 11,
    kOperationFieldMontantTva = 12,
    kOperationFieldMontantHT = 13,
    kOperationFieldReleve = 14,
    kOperationFieldVirement = 15,
    kOperationFieldCreation = 16,
    kOperationFieldModification = 17,
    kOperationFieldQuantity = 18,
    kOperationFieldMontantDevise = 19,
    kOperationFieldMontant = 20,
    kOperationFieldDepense = 21,
    kOperationFieldRecette = 22,
    kOperationFieldStatus = 23,
    kOperationFieldTiers = 24,
    kOperationFieldAffaire = 25,
    kOperationFieldTitre = 26,
    kOperationFieldSolde = 27,
    kOperationFieldCompte = 28,
    kOperationFieldPourcentageTva = 29,
    kOperationFieldAffectation = 30,
    kOperationFieldNoPiece = 31,
    kOperationFieldMontantTTC = 32,
};

// The lists that take their columns from the table, as flags.
using ORVOperationLists = unsigned char;
enum : ORVOperationLists {
    kNoOperationList = 0,
    kOperationRegister = 0x01,
    kOperationDetail = 0x02,
    kOperationStdList = 0x04,
    kEveryOperationList = 0x07,
};

// The column titles, one entry a field.
inline constexpr short kOperationFieldTitles = 362;
// A column that does not sort.
inline constexpr Classement kNoClassement = 0xFF;

struct ORVOperationField {
    CPListHeaderColumnID id;
    short title;            // entry of kOperationFieldTitles; 0 for a column without a title
    short width, min, max;  // 0 for a field no list declares
    CPListHeaderStyle style;
    CPListHeaderColumnID before;         // a stored layout without the column gains it before this one; 0 at the end
    Classement key;                      // kNoClassement when the column does not sort
    bool mandatory;                      // shown whatever the user hid
    ORVOperationLists declaredIn;        // the lists whose layouts hold the column
    ORVOperationLists shownWhenAddedIn;  // of those, the lists that show it when they add it
    ORVOperationLists hiddenIn;          // the lists that keep it hidden when a stored layout brings it
    ORVOperationLists sortedIn;          // the lists that sort by its key
};

// Every field, in the order of a fresh layout; the fields no list declares
// come last.
std::span<const ORVOperationField> ORVOperationFields();

// The field of a column id; null for an id that names no field.
const ORVOperationField* ORVFindOperationField(CPListHeaderColumnID id);
// The key `list` sorts a column by; false for a column it does not sort.
bool ORVOperationFieldClassement(ORVOperationLists list, CPListHeaderColumnID id, Classement* key);
// The column `list` shows a sort key in: the first field the list sorts by
// that key (the amount column for the amount); 0 for none.
CPListHeaderColumnID ORVOperationFieldOfClassement(ORVOperationLists list, Classement key);
