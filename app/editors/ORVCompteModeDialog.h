#pragma once
// The editor of an account's payment mode (dialog description 1211): its
// kind, the value-date rules of its debits and credits, its cheque book or
// transfer target, the card's details ("Carte" tab) and its colour.

#include "app/application/ORVRecordDialogs.h"

class ORVCompteStore;

// The items of description 1211.
enum : short {
    kORVModeOK = 1,
    kORVModeCancel = 2,
    kORVModeName = 4,
    kORVModeTabs = 5,
    kORVModeType = 6,
    kORVModeDebit = 7,      // the debit side: box, rule, "Jours", "Débit le", day, "arrêt le", stop day
    kORVModeCredit = 14,    // the credit side, the same seven items
    kORVModeChequier = 21,  // box, combo, combo's button
    kORVModeVirement = 24,
    kORVModeGeneralLast = 27,
    kORVModeTitulaire = 29,
    kORVModeNoCarte = 31,
    kORVModeExpiration = 33,
    kORVModeReleveSepare = 34,
    kORVModeNoAppel = 36,
    kORVModeCardLast = 37,
    kORVModeColorBox = 38,
    kORVModeColorName = 39,
};
// Offsets of a side's items from its box.
inline constexpr short kORVModeSideRule = 1;
inline constexpr short kORVModeSideDays = 2;
inline constexpr short kORVModeSideDayLabel = 3;
inline constexpr short kORVModeSideDay = 4;
inline constexpr short kORVModeSideStopLabel = 5;
inline constexpr short kORVModeSideStop = 6;
// The entries of a rule pop-up: ModeType + 1, and the deferred rule on the
// last working day of the month.
enum : short { kORVRuleImmediat = 1, kORVRuleRelatif, kORVRuleDiffere, kORVRuleDernierJourOuvre };

// Edits `record` and its `name`; the choosers of the two combos and of the
// colour open at `position`. True on OK; cancel changes nothing.
bool ORVRunModeDialog(ORVCompteStore& compte, unsigned char* name, Mode* record, Point* position);
