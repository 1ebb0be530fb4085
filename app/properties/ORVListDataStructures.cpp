/*
 * Describes reference list records by tables of properties, each row giving a code, a kind, an
 * offset and a size for ORVResourceDataStructure to work from. Two cases leave that path: the
 * texts of a currency's rate and base are formatted here, and a category's budget item and family
 * are looked up by name through the installed ORVCategorieGroup. That pointer is shared by all
 * category descriptions and may be null. Words, destinations and filter sets have no table and
 * name a single property.
 */
#include "app/properties/ORVListDataStructures.h"

#include <cstddef>
#include <cstring>

#include "app/properties/ORVCategorieGroup.h"
#include "app/properties/ORVSetPropertyTable.h"
#include "app/records/ORVBudget.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// ---------------------------------------------------------------------------
// Member accounts

constexpr ORVSetPropertyDefinition kUserCompteProperties[] = {
    kORVUndefinedSetProperty,  // "Fichier"
    kORVUndefinedSetProperty,  // "Ouvert"
    kORVUndefinedSetProperty,  // "Compte"
    ORVSetValueProperty('gSol', kCPBoolProperty, offsetof(UserCompte, solde), 1),
    ORVSetValueProperty('gTre', kCPBoolProperty, offsetof(UserCompte, tresor), 1),
    ORVSetValueProperty('gBil', kCPBoolProperty, offsetof(UserCompte, bilan), 1),
    ORVSetValueProperty('gFil', kCPBoolProperty, offsetof(UserCompte, filters), 1),
    ORVSetValueProperty('gPor', kCPBoolProperty, offsetof(UserCompte, titres), 1),
    ORVSetValueProperty('gBud', kCPBoolProperty, offsetof(UserCompte, budget), 1),
    ORVSetValueProperty('gEch', kCPBoolProperty, offsetof(UserCompte, echeancier), 1),
    ORVSetValueProperty('gPro', kCPBoolProperty, offsetof(UserCompte, pro), 1),
};
// The table's offsets follow the struct by themselves, but records already stored do not, so a
// change of layout must stop the build here. The flags are not in table order: tresor is at 11,
// after budget, and echeancier stands apart at 354.
static_assert(sizeof(UserCompte) == 456);
static_assert(offsetof(UserCompte, solde) == 7 && offsetof(UserCompte, bilan) == 8);
static_assert(offsetof(UserCompte, filters) == 9 && offsetof(UserCompte, budget) == 10);
static_assert(offsetof(UserCompte, tresor) == 11 && offsetof(UserCompte, titres) == 12);
static_assert(offsetof(UserCompte, pro) == 13 && offsetof(UserCompte, echeancier) == 354);

// ---------------------------------------------------------------------------
// Colours and currencies

constexpr ORVSetPropertyDefinition kColorProperties[] = {
    ORVSetValueProperty('red ', kCPShortProperty, offsetof(RGBColor, red), 2),
    ORVSetValueProperty('gren', kCPShortProperty, offsetof(RGBColor, green), 2),
    ORVSetValueProperty('blue', kCPShortProperty, offsetof(RGBColor, blue), 2),
};
static_assert(sizeof(RGBColor) == 6 && offsetof(RGBColor, blue) == 4);

// Property 1 is the name, so the first row of a table is property 2. A row inserted above one of
// these moves its index, and GetProperty would then format the wrong field.
constexpr short kTauxIndex = 2;
constexpr short kBaseIndex = 3;

constexpr ORVSetPropertyDefinition kDeviseProperties[] = {
    ORVSetValueProperty('taux', kCPNumProperty, offsetof(Devise, taux), 8),
    ORVSetValueProperty('base', kCPNumProperty, offsetof(Devise, base), 8),
    ORVSetValueProperty('monn', kCPPStringProperty, offsetof(Devise, monnaie), 32),
    ORVSetValueProperty('symb', kCPPStringProperty, offsetof(Devise, symbol), 5),
};
static_assert(sizeof(Devise) == 54);
// The fields end at 48 + 5 = 53 and the size is 54, not the 56 that aligning the doubles on 8
// would give, so a record must not be assumed to be aligned for them.
static_assert(offsetof(Devise, base) == 8 && offsetof(Devise, monnaie) == 16 && offsetof(Devise, symbol) == 48);

// ---------------------------------------------------------------------------
// Categories, assignments, budget items

constexpr short kPosteIndex = 3;
constexpr short kFamilyIndex = 8;

// 'post' and 'fami' have no field in the record, hence their offset of 0. Their 256 bytes are a
// length byte and up to 255 characters.
constexpr ORVSetPropertyDefinition kCategorieProperties[] = {
    ORVSetValueProperty('dep ', kCPEnumProperty, offsetof(Categorie, type), 1),
    ORVSetComputedProperty('post', kCPPStringProperty, 0, 256),
    ORVSetValueProperty('objt', kCPNumProperty, offsetof(Categorie, objectif), 8),
    ORVSetValueProperty('colr', kCPShortProperty, offsetof(Categorie, colorID), 2),
    ORVSetValueProperty('icon', kCPShortProperty, offsetof(Categorie, iconID), 2),
    ORVSetValueProperty('ncpt', kCPPStringProperty, offsetof(Categorie, noCompte), 15),
    ORVSetComputedProperty('fami', kCPPStringProperty, 0, 256),
    ORVSetValueProperty('noex', kCPBoolProperty, offsetof(Categorie, dontExportAchatVente), 1),
    ORVSetValueProperty('noti', kCPBoolProperty, offsetof(Categorie, dontExportTiers), 1),
};
static_assert(sizeof(Categorie) == 40);
static_assert(offsetof(Categorie, objectif) == 10 && offsetof(Categorie, colorID) == 18);
// The two export flags lie in the reverse of their table order: dontExportTiers at 35, right after
// the 15 bytes of noCompte, then dontExportAchatVente at 36.
static_assert(offsetof(Categorie, noCompte) == 20 && offsetof(Categorie, dontExportTiers) == 35);
static_assert(offsetof(Categorie, dontExportAchatVente) == 36 && offsetof(Categorie, iconID) == 38);

constexpr ORVSetPropertyDefinition kAffectationProperties[] = {
    ORVSetValueProperty('objt', kCPNumProperty, offsetof(Affectation, objectif), 8),
    ORVSetValueProperty('colr', kCPShortProperty, offsetof(Affectation, colorID), 2),
};
static_assert(sizeof(Affectation) == 10 && offsetof(Affectation, colorID) == 8);

constexpr ORVSetPropertyDefinition kPosteProperties[] = {
    ORVSetValueProperty('colr', kCPShortProperty, offsetof(Poste, colorID), 2),
};
// Only the first 2 of the 22 bytes are described, yet the constructor passes on the size of the
// whole record.
static_assert(sizeof(Poste) == 22 && offsetof(Poste, colorID) == 0);

// String 1 of the list labels the name, the one property these sets have; another index gives an
// empty text, not an error.
unsigned char* NameOnly(int list, short index, unsigned char* name)
{
    if (index != 1)
        return CPStrClear(name);
    return CPStrGet(list, 1, name);
}

}  // namespace

ORVUserCompteDataStructure::ORVUserCompteDataStructure(CPResourceSet* comptes)
    : ORVResourceDataStructure(comptes, kUserCompteProperties, 382, sizeof(UserCompte))
{
}

ORVColorDataStructure::ORVColorDataStructure(CPResourceSet* colors)
    : ORVResourceDataStructure(colors, kColorProperties, 380, sizeof(RGBColor))
{
}

ORVDeviseDataStructure::ORVDeviseDataStructure(CPResourceSet* devises)
    : ORVResourceDataStructure(devises, kDeviseProperties, 381, sizeof(Devise))
{
}

unsigned char* ORVDeviseDataStructure::GetProperty(void* record, short index, unsigned char* text) const
{
    if (index != kTauxIndex && index != kBaseIndex)
        return ORVResourceDataStructure::GetProperty(record, index, text);
    double value = 0;
    // The void pointer picks the overload that gives the raw number; the text overload is this
    // very method and would call itself without end.
    GetProperty(record, index, static_cast<void*>(&value));
    return MacNumToStr(value, text, 5, false);
}

ORVCategorieDataStructure::ORVCategorieDataStructure(CPResourceSet* categories)
    : ORVResourceDataStructure(categories, kCategorieProperties, 384, sizeof(Categorie))
{
}

// Follows two links: the category's name finds the group's category, and the ID that one holds
// finds a name in the group's set. If the group gives budget item 4 for "Rent", the text is the
// name of record 4 in GetPostes(). The text is cleared first, so each way out without an answer
// reads as empty.
void ORVCategorieDataStructure::GetComputedProperty(short id, const unsigned char*, short index, void* value) const
{
    auto* text = static_cast<unsigned char*>(value);
    CPStrClear(text);
    ORVCategorieGroup* group = ORVGetCategorieGroup();
    if (!group || (index != kPosteIndex && index != kFamilyIndex))
        return;
    unsigned char name[256];
    GetResourceSet()->GetResourceName(id, name);
    short owner = 0;
    CPResourceSet* names = nullptr;
    if (index == kPosteIndex && group->GetCategoriePoste(name, &owner))
        names = group->GetPostes();
    else if (index == kFamilyIndex && group->GetCategorieFamily(name, &owner))
        names = group->GetCatFamilies();
    // Null here means that the group gave no item or family, or has no such set open.
    if (names)
        CPDataStructure::GetProperty(*names, owner, text);
}

// Writes to the group, not to the record: as the tie is the name, the change shows in each
// category of that name, whichever set it is in. An item or family that does not exist yet is
// created, and an empty text takes the present one away. Without a group the answer is false and
// nothing changes.
bool ORVCategorieDataStructure::SetComputedProperty(short id, unsigned char*, short index, const void* value) const
{
    ORVCategorieGroup* group = ORVGetCategorieGroup();
    if (!group || (index != kPosteIndex && index != kFamilyIndex))
        return false;
    unsigned char name[256];
    GetResourceSet()->GetResourceName(id, name);
    const auto* text = static_cast<const unsigned char*>(value);
    // The group's answer is not looked at: a category the group does not
    // hold simply has no budget item or family to give.
    if (index == kPosteIndex)
        group->SetCategoriePoste(name, text, true);
    else
        group->SetCategorieFamily(name, text, true);
    return true;  // the record is stored back as it was
}

ORVAffectationDataStructure::ORVAffectationDataStructure(CPResourceSet* affectations)
    : ORVResourceDataStructure(affectations, kAffectationProperties, 385, sizeof(Affectation))
{
}

ORVPosteDataStructure::ORVPosteDataStructure(CPResourceSet* postes)
    : ORVResourceDataStructure(postes, kPosteProperties, 383, sizeof(Poste))
{
}

// This class and the next two differ only in the string list they hand to NameOnly: 387, 388 and
// 389.
ORVDicoDataStructure::ORVDicoDataStructure(CPResourceSet* words) : CPResourceStructure(1, words) {}

unsigned char* ORVDicoDataStructure::GetPropertyName(short index, unsigned char* name) const
{
    return NameOnly(387, index, name);
}

ORVDestinationDataStructure::ORVDestinationDataStructure(CPResourceSet* targets) : CPResourceStructure(1, targets) {}

unsigned char* ORVDestinationDataStructure::GetPropertyName(short index, unsigned char* name) const
{
    return NameOnly(388, index, name);
}

ORVFilterSetDataStructure::ORVFilterSetDataStructure(CPResourceSet* filterSets) : CPResourceStructure(1, filterSets) {}

unsigned char* ORVFilterSetDataStructure::GetPropertyName(short index, unsigned char* name) const
{
    return NameOnly(389, index, name);
}

// ---------------------------------------------------------------------------
// The current group's access

namespace {
// Fetched anew at each access to a computed property, so another group takes effect at once in
// descriptions already made. As it is not owned, it has to be replaced here before the group is
// deleted.
ORVCategorieGroup* gCategorieGroup = nullptr;
}

ORVCategorieGroup* ORVSetCategorieGroup(ORVCategorieGroup* group)
{
    // Handing back the former pointer lets a caller install another for a while and then restore
    // it.
    ORVCategorieGroup* previous = gCategorieGroup;
    gCategorieGroup = group;
    return previous;
}

ORVCategorieGroup* ORVGetCategorieGroup()
{
    return gCategorieGroup;
}
