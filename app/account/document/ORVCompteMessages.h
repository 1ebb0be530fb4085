#pragma once
// The change messages of an account ('CPTE'), the account being the
// broadcaster. The data passed lives on the sender's stack and is valid
// only during the broadcast. Codes 1 and 6 to 11 are named with the module
// base that follows them; 15 to 17 and 22 with the account's lists.

#include "app/account/datasets/ORVCompteListSets.h"
#include "app/account/datasets/ORVCompteModule.h"
#include "app/records/ORVMontant.h"

enum ORVCompteMessageCode : unsigned int {
    kORVCompteBanqueInfosChanged = 2,                      // the account's ORVCompteBanqueInfos
    kORVCompteUserAddressChanged = 3,                      // the account's ORVUserAddress
    kORVCompteDefaultValuesChanged = 4,                    // the account's ORVCompteDefaultValues
    kORVCompteListPrefsChanged = 5,                        // the account's ORVCompteListPrefs
    kORVCompteReportValuesChanged = 12,                    // ReportValuesChangeData
    kORVCompteRemiseInfosChanged = 13,                     // the RemiseInfos given
    kORVComptePlusValuesChanged = 14,                      // PlusValuesChangeData
    kORVCompteCategorieAdded = kCompteCategorieAdded,      // 15, the account
    kORVCompteAffectationAdded = kCompteAffectationAdded,  // 16, the account
    kORVCompteModeAdded = kCompteModeAdded,                // 17, the account
    kORVCompteTypeChanged = 18,                            // the new ORVTypeOfCompte (one byte)
    kORVCompteHasTitresChanged = 19,                       // the new flag (bool)
    kORVCompteLoadStarts = 20,                             // a bulk change starts; no data
    kORVCompteLoadEnds = 21,                               // the bulk change ends; no data
    kORVCompteTauxTVAAdded = kCompteTauxTVAAdded,          // 22, the account
    kORVCompteTiersAdded = 23,                             // the account
    kORVCompteAffaireAdded = 24,                           // the account
    kORVCompteEcheancierPrefsChanged = 25,                 // no data
    kORVCompteLockDateChanged = 26,                        // the lock date (unsigned 32-bit)
};

// The data of codes 12 and 14: the amounts before, and the new ones.
struct ReportValuesChangeData {
    MontantSet previous;
    const MontantSet* values = nullptr;
};
struct PlusValuesChangeData {
    MontantSet previous;
    const MontantSet* values = nullptr;
};

// The account's error messages (string list 351) for a refused change of a
// locked operation; ^1 is the operation's label.
inline constexpr short kORVCompteErrorsList = 351;
enum ORVLockedOperationEntry : short {
    kORVLockedAdd = 35,     // "Impossible d'ajouter l'opération ^1 à une date antérieure ..."
    kORVLockedModify = 36,  // "Impossible de modifier l'opération ^1 car verrouillée."
    kORVLockedDelete = 37,  // "Impossible de supprimer l'opération ^1 car verrouillée."
};
