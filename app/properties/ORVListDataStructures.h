#pragma once
// Descriptions of the reference lists of an account and of the account
// group: member accounts, colours, currencies, categories, assignments,
// budget items, the word dictionary, transfer destinations and filter sets.
// Each takes its sets as non-owning pointers that must outlive it.

#include "app/properties/ORVResourceDataStructure.h"

// The group's member accounts ('CPTE', UserCompte): the eight module flags;
// "Fichier", "Ouvert" and "Compte" are named but undefined.
class ORVUserCompteDataStructure : public ORVResourceDataStructure {
public:
    explicit ORVUserCompteDataStructure(CPResourceSet* comptes);
};

// Colours (RGBColor): three components read and written as signed 16-bit
// numbers, so 65535 reads -1.
class ORVColorDataStructure : public ORVResourceDataStructure {
public:
    explicit ORVColorDataStructure(CPResourceSet* colors);
};

// Currencies (Devise): the rate and its base read with five decimals.
class ORVDeviseDataStructure : public ORVResourceDataStructure {
public:
    using ORVResourceDataStructure::GetProperty;

    explicit ORVDeviseDataStructure(CPResourceSet* devises);

    unsigned char* GetProperty(void* record, short index, unsigned char* text) const override;
};

// Categories of an account or of the group (Categorie). "Poste" and
// "Famille" are kept by the current group (ORVCategorieGroup) for the
// group's category of the same name, not by the record.
class ORVCategorieDataStructure : public ORVResourceDataStructure {
public:
    explicit ORVCategorieDataStructure(CPResourceSet* categories);

protected:
    void GetComputedProperty(short id, const unsigned char* record, short index, void* value) const override;
    bool SetComputedProperty(short id, unsigned char* record, short index, const void* value) const override;
};

// Assignments (Affectation).
class ORVAffectationDataStructure : public ORVResourceDataStructure {
public:
    explicit ORVAffectationDataStructure(CPResourceSet* affectations);
};

// The group's budget items (Poste): the colour.
class ORVPosteDataStructure : public ORVResourceDataStructure {
public:
    explicit ORVPosteDataStructure(CPResourceSet* postes);
};

// Sets whose records are their names alone: the word dictionary, the
// transfer destinations and the filter sets. Only the name is described.
class ORVDicoDataStructure : public CPResourceStructure {
public:
    explicit ORVDicoDataStructure(CPResourceSet* words);
    unsigned char* GetPropertyName(short index, unsigned char* name) const override;
};

class ORVDestinationDataStructure : public CPResourceStructure {
public:
    explicit ORVDestinationDataStructure(CPResourceSet* targets);
    unsigned char* GetPropertyName(short index, unsigned char* name) const override;
};

class ORVFilterSetDataStructure : public CPResourceStructure {
public:
    explicit ORVFilterSetDataStructure(CPResourceSet* filterSets);
    unsigned char* GetPropertyName(short index, unsigned char* name) const override;
};
