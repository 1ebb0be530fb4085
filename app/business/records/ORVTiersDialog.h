#pragma once
// The modal editor of one third party, a UserTiers record and its name, on
// dialog 1502: five tabs ("Tiers", "Contact", "Facturation", "Livraison",
// "Banque"), the customer's items shown for a customer only and the fees box
// for a supplier only, a delivery address kept aside while its box is off,
// the IBAN's account part shown in groups of four and the RIB checked at OK.
//
// For the group's parties (`withAddressBook`) the pop-up under the tabs
// links the party with a contact of one of the group's directories: search
// in a directory, add to or update in it, reload from the linked contact,
// break the link; the dialog's title names the linked directory.

#include "framework/core/CPGeometry.h"

class ORVUserInterface;
struct UserTiers;

// The items of dialog 1502 the editor handles.
enum ORVTiersDialogItem : short {
    kORVTiersOK = 1,
    kORVTiersCancel = 2,
    kORVTiersName = 4,
    kORVTiersTabs = 5,
    kORVTiersType = 7,
    kORVTiersObjectif = 9,
    kORVTiersColorBox = 10,
    kORVTiersColorName = 11,
    kORVTiersNoCompte = 13,
    kORVTiersHonoraires = 14,
    kORVTiersCode = 16,
    kORVTiersRemise = 18,
    kORVTiersConditions = 21,
    kORVTiersGenerique = 22,
    kORVTiersDirectory = 23,
    kORVTiersGenre = 26,
    kORVTiersPrenom = 28,
    kORVTiersNom = 30,
    kORVTiersTelephone = 32,
    kORVTiersPortable = 34,
    kORVTiersFax = 36,
    kORVTiersEmail = 38,
    kORVTiersWeb = 40,
    kORVTiersBillingSociete = 43,  // the billing address, 43 to 57 two apart
    kORVTiersBillingPrenom = 45,
    kORVTiersBillingNom = 47,
    kORVTiersBillingAdresse1 = 49,
    kORVTiersBillingAdresse2 = 51,
    kORVTiersBillingCP = 53,
    kORVTiersBillingVille = 55,
    kORVTiersBillingPays = 57,
    kORVTiersSiren = 59,
    kORVTiersEtablissement = 60,
    kORVTiersNII = 62,
    kORVTiersHasLivraison = 64,
    kORVTiersDeliverySociete = 66,  // the delivery address, 66 to 80 two apart
    kORVTiersDeliveryNom = 70,
    kORVTiersDeliveryPays = 80,
    kORVTiersBanque = 83,
    kORVTiersBIC = 85,
    kORVTiersBanqueEtablissement = 88,
    kORVTiersBanqueGuichet = 90,
    kORVTiersBanqueNoCompte = 92,
    kORVTiersBanqueCle = 94,
    kORVTiersPrefixIBAN = 96,
    kORVTiersIBAN = 97,
    kORVTiersMandat = 99,
    kORVTiersDateMandat = 101,
    kORVTiersAddressBook = 103,
};

// Edits `tiers` and `name` (at most 255 characters); true after "OK" with
// every check passed, both then written, and, with `withAddressBook`, the
// record's directory and the 256-byte `personID` and `companyID` of the
// linked contact (both may be null otherwise). False after "Annuler",
// nothing written. `focusAccount` selects the account number at opening
// instead of the name; `thousands` groups the objective's digits;
// `position` is where the colour chooser opens, and keeps where it was
// left. `decimals` is not used.
bool ORVTiersDialog(ORVUserInterface& group, unsigned char* name, UserTiers* tiers, bool withAddressBook,
                    unsigned char* personID, unsigned char* companyID, bool focusAccount, short decimals,
                    bool thousands, Point* position);
