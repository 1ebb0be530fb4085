#pragma once
// The editors of an account's templates: a predefined operation (dialog
// description 1206, its first tab only) and a predefined split line
// (description 1207), whose type, category, assignment, VAT rate, third
// party and deal are either its own or the operation's.

#include "app/application/ORVRecordDialogs.h"

class ORVCompte;
class ORVUserPreferences;

// The items of description 1206.
enum : short {
    kORVPredOK = 1,
    kORVPredCancel = 2,
    kORVPredName = 4,
    kORVPredTabs = 5,
    kORVPredLibelle = 7,
    kORVPredDico = 8,
    kORVPredHasDate = 9,
    kORVPredDate = 10,
    kORVPredDateFrame = 11,
    kORVPredDebCred = 12,
    kORVPredStatus = 15,
    kORVPredHasMontant = 17,
    kORVPredMontant = 18,
    kORVPredZero = 19,
    kORVPredMontantFrame = 20,
    kORVPredFunctions = 21,
    kORVPredMode = 23,
    kORVPredVirement = 26,
    kORVPredCategorie = 29,
    kORVPredMois = 32,
    kORVPredTiersCaption = 34,
    kORVPredTiers = 35,
    kORVPredFictive = 37,
    kORVPredProTiersCaption = 42,
    kORVPredSousOps = 49,
    kORVPredAdd = 51,
};

// Edits `record` and its `name`; `sousOps` (the ids of the template's
// predefined split lines) comes back holding the ids that name existing
// split lines, once each, in the order of the split-line set. True on OK;
// cancel writes nothing.
bool ORVRunOpPredefinieDialog(ORVUserPreferences* group, ORVCompte* compte, unsigned char* name, OpPredefinie* record,
                              CPArray_T<short>& sousOps);

// The items of description 1207.
enum : short {
    kORVSsPredOK = 1,
    kORVSsPredCancel = 2,
    kORVSsPredName = 4,
    kORVSsPredTabs = 5,
    kORVSsPredLibelle = 7,
    kORVSsPredDico = 8,
    kORVSsPredHasType = 9,
    kORVSsPredType = 10,
    kORVSsPredTypeFrame = 12,
    kORVSsPredMois = 14,
    kORVSsPredHasMontant = 16,
    kORVSsPredMontant = 17,
    kORVSsPredMontantFrame = 18,
    kORVSsPredFunctions = 19,
    kORVSsPredHasCategorie = 20,
    kORVSsPredCategorie = 22,
    kORVSsPredHasAffectation = 24,
    kORVSsPredAffectation = 26,
    kORVSsPredHasTva = 29,
    kORVSsPredTva = 31,
    kORVSsPredHasTiers = 33,
    kORVSsPredTiers = 35,
    kORVSsPredHasAffaire = 37,
    kORVSsPredAffaire = 39,
};

// Edits `record` and its `name`. True on OK; cancel writes nothing.
bool ORVRunSousOpPredefinieDialog(ORVCompte* compte, unsigned char* name, SousOpPredefinie* record);
