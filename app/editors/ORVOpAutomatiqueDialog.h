#pragma once
// The editor of a scheduled operation, laid out from dialog description
// 1204: the schedule on the first tab, the operation each occurrence makes
// on the second, and a button that links a loan or an investment and fills
// the schedule from it. Also the instalment plan of the register's
// instalment action.

#include "app/application/ORVRecordDialogs.h"

class ORVCompte;
class ORVUserPreferences;

// The items of description 1204.
enum : short {
    kORVAutoOK = 1,
    kORVAutoCancel = 2,
    kORVAutoName = 4,
    kORVAutoTabs = 5,
    kORVAutoNext = 7,
    kORVAutoPeriode = 9,
    kORVAutoPeriodeUnit = 10,
    kORVAutoJanuary = 12,
    kORVAutoCreateBefore = 24,
    kORVAutoBefore = 25,
    kORVAutoBeforeUnit = 26,
    kORVAutoConvert = 28,
    kORVAutoHasDateLimit = 29,
    kORVAutoDateLimit = 30,
    kORVAutoHasNbrLimit = 31,
    kORVAutoNumberLimit = 32,
    kORVAutoNumber = 34,
    kORVAutoLibelle = 37,
    kORVAutoDico = 38,
    kORVAutoDebCred = 39,
    kORVAutoMontant = 42,
    kORVAutoFunctions = 43,
    kORVAutoMode = 45,
    kORVAutoVirement = 48,
    kORVAutoCategorie = 51,
    kORVAutoTiersCaption = 56,
    kORVAutoMois = 54,
    kORVAutoTiers = 57,
    kORVAutoFictive = 59,
    kORVAutoEmprunt = 61,
    kORVAutoProTiersCaption = 65,
    kORVAutoAdd = 74,
};

// Edits `record` and its `name`; `sousOps` passes through. `hasEmprunt`
// and `emprunt` are the linked loan: both are written on OK, the flag
// becoming true once a loan was accepted. True on OK; cancel writes
// nothing.
bool ORVRunOpAutomatiqueDialog(ORVUserPreferences* group, ORVCompte* compte, unsigned char* name, OperationAuto* record,
                               CPArray_T<short>& sousOps, bool* hasEmprunt, PlacementEmprunt* emprunt);

// The items of the instalment plan's description (1301).
enum : short {
    kORVEchelonOK = 1,
    kORVEchelonCancel = 2,
    kORVEchelonDate = 4,
    kORVEchelonStep = 6,
    kORVEchelonUnit = 7,
    kORVEchelonCount = 9,
};

// The first instalment's date, the step and its unit, the number of
// instalments; OK only with a date, a step of at least 1 and at least two
// instalments. True on OK with the four written.
bool ORVRunEchelonnementDialog(CPDate* firstDate, short* step, TimeUnit* unit, short* count);
