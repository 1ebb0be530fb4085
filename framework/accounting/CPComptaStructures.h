#pragma once
// The property descriptions of an account (2 properties, named by string
// list 282) and of a journal-entry line (14, list 281), through which the
// free text formats export and import any chosen set of columns by name.
//
// Entry properties: 1 "Date", 2 "Journal", 3 "Compte" (number), 4
// "Intitulé" (the account's label), 5 "Libellé", 6 "Débit", 7 "Crédit",
// 8 "Devise", 9 "Montant en Euros", 10 "No pièce", 11 "Mouvement",
// 12 "Centralisateur", 13 "Auxiliaire" (numbers), 14 the analytic
// section's number, which has no name. Properties 2, 3 and 5 share the
// identifier 'libl': a lookup by identifier finds the journal.

#include "framework/persistence/CPDataStructure.h"

class CPComptaCompteStructure : public CPDataStructure {
public:
    CPComptaCompteStructure();

    // Entry n of list 282; empty past its end.
    unsigned char* GetPropertyName(short index, unsigned char* name) const override;
    // Outputs left alone for an index outside 1 to 2.
    void GetPropertyInfos(short index, unsigned int* identifier, unsigned int* type, int* offset,
                          unsigned int* size) const override;
};

class CPComptaEcritureStructure : public CPDataStructure {
public:
    CPComptaEcritureStructure();

    // Entry n of list 281; empty past its end.
    unsigned char* GetPropertyName(short index, unsigned char* name) const override;
    // Outputs left alone for an index outside 1 to 14.
    void GetPropertyInfos(short index, unsigned int* identifier, unsigned int* type, int* offset,
                          unsigned int* size) const override;
};
