#pragma once
// Descriptions of the business records the account group keeps in its sets:
// families of categories, third parties, deals, articles, VAT declarations,
// fixed assets and links to outside directories (VAT rates are described by
// ORVTauxTVADataStructure). Property 1 is the record's name; the others are
// read from, and written into, the record of the ID handed, which every
// write stores back whole. None of them owns the sets it is given.

#include "app/properties/ORVResourceDataStructure.h"
#include "app/records/ORVUserTiers.h"

class ORVUserInterface;

// One row of a static property table: identifier, type and size; a row of
// zeros ends the table.
struct ORVStructureDefRow {
    unsigned int identifier;
    unsigned int type;
    unsigned int size;
};

// Indices 1 to 11 of the article description, then the end row.
extern const ORVStructureDefRow ORVArticleStructureDef[12];
// Indices 1 to 9 of the external-link description, then the end row.
extern const ORVStructureDefRow ORVExternLinkStructureDef[10];

// "Nom", "No de compte", "Couleur" (string list 624).
class ORVCatFamilyDataStructure : public ORVResourceDataStructure {
public:
    explicit ORVCatFamilyDataStructure(CPResourceSet* families);
};

// The 48 properties of a party (string list 618 names them from
// "Identifiant"). Properties 45 to 48 use the group's directories and
// outside identifiers; a description made without the group reads 46 to 48
// as empty texts and ignores writes to 45 to 48.
class ORVTiersDataStructure : public ORVResourceDataStructure {
public:
    explicit ORVTiersDataStructure(CPResourceSet* tiers);
    ORVTiersDataStructure(ORVUserInterface* group, CPResourceSet* tiers);

protected:
    void GetComputedProperty(short id, const unsigned char* record, short index, void* value) const override;
    bool SetComputedProperty(short id, unsigned char* record, short index, const void* value) const override;

private:
    CPResourceSet* mExternLinks = nullptr;        // not owned
    ORVExternIDResourceSet* mExternIDs = nullptr;  // not owned
};

// "Nom", "Objectif", "Couleur" (string list 619).
class ORVAffaireDataStructure : public ORVResourceDataStructure {
public:
    explicit ORVAffaireDataStructure(CPResourceSet* affaires);
};

// The 11 properties of ORVArticleStructureDef (string list 635); "Taux" and
// "Catégorie" are the names of the article's VAT rate and category, and a
// name that neither set holds stores 0.
class ORVArticleDataStructure : public ORVResourceDataStructure {
public:
    ORVArticleDataStructure(CPResourceSet* articles, CPResourceSet* categories, CPResourceSet* tvas);
};

// 18 properties named by string list 621, names and values paired by index
// as the files written with them are; 9 and 18 describe nothing.
class ORVDeclarationTVADataStructure : public ORVResourceDataStructure {
public:
    explicit ORVDeclarationTVADataStructure(CPResourceSet* declarations);
};

// 11 properties (string list 622). The purchase amount is 'mAch', so that
// a search by identifier tells it from the purchase date ('acha').
class ORVImmobilisationDataStructure : public ORVResourceDataStructure {
public:
    explicit ORVImmobilisationDataStructure(CPResourceSet* immobilisations);
};

// The 9 properties of ORVExternLinkStructureDef (string list 623). The
// password and its scrambling are never properties.
class ORVExternLinkDataStructure : public ORVResourceDataStructure {
public:
    explicit ORVExternLinkDataStructure(CPResourceSet* links);
};
