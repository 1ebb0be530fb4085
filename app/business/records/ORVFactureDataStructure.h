#pragma once
// Descriptions of business documents and their lines over one space of 61
// properties (string list 636), so that one column layout serves both: an
// invoice answers 1 to 53 and 61 on a Facture object, a line 54 to 60 on a
// LigneFacture record; each answers '????' for the other's indices. Names
// of parties, modes, deals, assignments and VAT rates are found, or added,
// in the group's sets; nothing else is stored by the descriptions.

#include "framework/persistence/CPDataStructure.h"

class ORVUserInterface;

// Identifier, type and size of properties 1 to 61, in index order.
struct ORVFactureStructureRow {
    unsigned int identifier;
    unsigned int type;
    unsigned int size;
};
extern const ORVFactureStructureRow ORVFactureStructureDef[61];

inline constexpr short kORVFacturePropertyCount = 61;

class ORVFactureDataStructure : public CPDataStructure {
public:
    using CPDataStructure::GetProperty;
    using CPDataStructure::SetProperty;

    // The group must outlive the description.
    explicit ORVFactureDataStructure(ORVUserInterface* group);

    unsigned char* GetPropertyName(short index, unsigned char* name) const override;
    void GetPropertyInfos(short index, unsigned int* identifier, unsigned int* type, int* offset,
                          unsigned int* size) const override;
    // A Facture is an object, not a record: nothing of it converts in place.
    void GetPropertyStorage(short index, unsigned int* type, int* offset, unsigned int* size) const override;
    void GetProperty(void* facture, short index, void* value) const override;
    void SetProperty(void* facture, short index, void* value) const override;

private:
    ORVUserInterface* mGroup;  // not owned
};

class ORVLigneFactureDataStructure : public CPDataStructure {
public:
    using CPDataStructure::GetProperty;
    using CPDataStructure::SetProperty;

    explicit ORVLigneFactureDataStructure(ORVUserInterface* group);

    unsigned char* GetPropertyName(short index, unsigned char* name) const override;
    void GetPropertyInfos(short index, unsigned int* identifier, unsigned int* type, int* offset,
                          unsigned int* size) const override;
    void GetPropertyStorage(short index, unsigned int* type, int* offset, unsigned int* size) const override;
    void GetProperty(void* ligne, short index, void* value) const override;
    // The unit price is written with the group's decimals of unit prices.
    unsigned char* GetProperty(void* ligne, short index, unsigned char* text) const override;
    // Setting the reference or the label of a line without article, once
    // both are filled, links the first article of that reference (case and
    // accents ignored) or adds one made of the line.
    void SetProperty(void* ligne, short index, void* value) const override;

private:
    ORVUserInterface* mGroup;  // not owned
};
