#pragma once
// Options of a copy of lists and settings from another account into a new
// one: eleven copy flags, all on, and the balance as the new account's
// carried-forward values, off.

#include "framework/persistence/CPFileUtils.h"

struct ORVCopyCompteOptions {
    CPFileSpec compteFileSpec;  // the source account's file
    bool copyCategories = true;
    bool copyAffectations = true;
    bool copyModes = true;
    bool copyChequiers = true;
    bool copyOpAutomatiques = true;
    bool copyOpPredefinies = true;
    // The predefined split lines, and the split lines of the scheduled and
    // predefined operations copied.
    bool copySousOpPredefinies = true;
    bool copyLibelles = true;  // the rules for downloaded bank labels
    bool copySelections = true;
    bool copyFiltres = true;  // the filters and their sheets
    // The bank information, holder address, reconciliation and online
    // statement settings.
    bool copyPrefsBanque = true;
    bool soldeEnReport = false;
};
