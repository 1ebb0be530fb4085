#pragma once
// Two editors of an account's records: a bank-label rule (dialog
// description 1212), whose name holds the beginning of the bank label and,
// after a backslash, a word the label contains; and a line of the treasury
// simulation (description 1205), whose schedule a loan or an investment
// may fill, that loan then kept in the account's loans.

#include "app/application/ORVRecordDialogs.h"

class ORVCompte;
class ORVUserPreferences;

// The items of description 1212.
enum : short {
    kORVTelLibOK = 1,
    kORVTelLibCancel = 2,
    kORVTelLibBegin = 4,
    kORVTelLibWord = 6,
    kORVTelLibLibelle = 9,
    kORVTelLibMode = 11,
    kORVTelLibMois = 14,
    kORVTelLibCategorie = 17,
    kORVTelLibAffectationCaption = 19,
    kORVTelLibTiers = 20,
    kORVTelLibTiersCaption = 22,
    kORVTelLibLast = 30,
};

// Edits `record` and its `name`. True on OK; cancel writes nothing.
bool ORVRunTelLibelleDialog(ORVCompte* compte, unsigned char* name, LibelleTelematique* record);

// The items of description 1205.
enum : short {
    kORVSimuOK = 1,
    kORVSimuCancel = 2,
    kORVSimuName = 4,
    kORVSimuNext = 6,
    kORVSimuPeriode = 8,
    kORVSimuPeriodeUnit = 9,
    kORVSimuJanuary = 11,
    kORVSimuHasDateLimit = 23,
    kORVSimuDateLimit = 24,
    kORVSimuHasNbrLimit = 25,
    kORVSimuNumberLimit = 26,
    kORVSimuDebCred = 27,
    kORVSimuMontant = 30,
    kORVSimuFunctions = 31,
    kORVSimuEmprunt = 32,
};

// Edits `record` and its `name`. A loan accepted in the dialog is written,
// on OK only, into the account's loans under the record's
// `placementEmpruntID` (a new id when it had none) with the line's name.
// True on OK; cancel writes nothing.
bool ORVRunSimulationDialog(ORVUserPreferences* group, ORVCompte* compte, unsigned char* name, Simulation* record);
