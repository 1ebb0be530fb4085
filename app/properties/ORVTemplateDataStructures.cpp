/*
 * Presents five kinds of records as lists of typed properties that generic code reads and edits by
 * index. Table rows tie an identifier to a field's place; values and references are left to the
 * base class, while month filters and split lists pass through GetComputedProperty and
 * SetComputedProperty. Those overrides choose a helper by property index, so the index constants
 * and the row order must change together. The helpers work on the bytes of the record they are
 * given. Writing a split list also saves an array in the list set, but storing the record is left
 * to the caller.
 */
#include "app/properties/ORVTemplateDataStructures.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/properties/ORVSetPropertyTable.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVOperationAuto.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

using R = ORVReferenceSet;

// A reference and a computed text are described as texts of 256 bytes.
constexpr ORVSetPropertyDefinition SetReference(unsigned int identifier, std::size_t offset, R set)
{
    // 256 is the size of the name exchanged, not of the field: in OperationAuto mode sits at 548
    // and categorie at 550, so the reference itself has two bytes.
    return {identifier, kCPPStringProperty, static_cast<int>(offset), 256, ORVSetPropertyForm::kReference, set};
}

constexpr ORVSetPropertyDefinition ComputedText(unsigned int identifier, std::size_t offset)
{
    // The field can be much smaller than its text: monthFilter takes bytes 10 to 13 of
    // OperationAuto. The overrides below find their field with offsetof and do not use the offset
    // given here.
    return ORVSetComputedProperty(identifier, kCPPStringProperty, offset, 256);
}

// ---------------------------------------------------------------------------
// Scheduled operations

#define AUTO(field) offsetof(OperationAuto, field)

// Property 1 is the record's name, so a row counted from 1 has an index one higher: 'filt' is row
// 5 and has index 6, 'ssop' is row 25 and has index 26. A row added or removed above either of
// them shifts its constant.
constexpr short kAutoFilterIndex = 6;
constexpr short kAutoListIndex = 26;

// Row order is property order and has to agree with the names in string list 394. The undefined
// row holds a place that has no field behind it; without it the rows that follow, 'ssop' among
// them, would move down by one index.
constexpr ORVSetPropertyDefinition kOpAutoProperties[] = {
    ORVSetValueProperty('next', kCPDateProperty, AUTO(next), 4),
    ORVSetValueProperty('nday', kCPShortProperty, AUTO(nextDay), 2),
    ORVSetValueProperty('dlay', kCPShortProperty, AUTO(periode), 2),
    ORVSetValueProperty('dlau', kCPEnumProperty, AUTO(periodeUnit), 1),
    ComputedText('filt', AUTO(monthFilter)),
    ORVSetValueProperty('lin?', kCPBoolProperty, AUTO(hasDateLimit), 1),
    ORVSetValueProperty('limd', kCPDateProperty, AUTO(dateLimit), 4),
    ORVSetValueProperty('lid?', kCPBoolProperty, AUTO(hasNbrLimit), 1),
    ORVSetValueProperty('limn', kCPShortProperty, AUTO(numberLimit), 2),
    ORVSetValueProperty('bef?', kCPBoolProperty, AUTO(createBefore), 1),
    ORVSetValueProperty('befo', kCPShortProperty, AUTO(before), 2),
    ORVSetValueProperty('befu', kCPEnumProperty, AUTO(beforeUnit), 1),
    ORVSetValueProperty('np2e', kCPBoolProperty, AUTO(doNotConvert), 1),
    kORVUndefinedSetProperty,  // "Demande de confirmation"
    ORVSetValueProperty('nth ', kCPShortProperty, AUTO(number), 2),
    ORVSetValueProperty('libl', kCPPStringProperty, AUTO(libelle), 256),
    ORVSetValueProperty('type', kCPEnumProperty, AUTO(debCred), 1),
    ORVSetValueProperty('mont', kCPPStringProperty, AUTO(montant), 256),
    ORVSetValueProperty('fict', kCPBoolProperty, AUTO(fictive), 1),
    SetReference('mode', AUTO(mode), R::kModes),
    SetReference('vire', AUTO(virement), R::kTargets),
    SetReference('cate', AUTO(categorie), R::kCategories),
    SetReference('affe', AUTO(affectation), R::kAffectations),
    ORVSetValueProperty('mois', kCPShortProperty, AUTO(mois), 2),
    ComputedText('ssop', AUTO(sousOpsID)),
    SetReference('tva ', AUTO(tva), R::kTVAs),
    SetReference('tier', AUTO(tiers), R::kTiers),
    SetReference('affa', AUTO(affaire), R::kAffaires),
};

// These checks stop the build when a member, its type or the packing changes the layout the rows
// rely on. monthFilter at 10 is not on a multiple of four, so the 32-bit mask has to be copied
// with memcpy and not read through a cast pointer.
static_assert(sizeof(OperationAuto) == 572);
static_assert(AUTO(nextDay) == 4 && AUTO(periode) == 6 && AUTO(periodeUnit) == 8 && AUTO(monthFilter) == 10);
static_assert(AUTO(hasDateLimit) == 14 && AUTO(hasNbrLimit) == 20 && AUTO(numberLimit) == 22);
static_assert(AUTO(number) == 24 && AUTO(createBefore) == 26 && AUTO(beforeUnit) == 30 && AUTO(libelle) == 32);
static_assert(AUTO(debCred) == 288 && AUTO(montant) == 290 && AUTO(tva) == 546 && AUTO(mode) == 548);
static_assert(AUTO(categorie) == 550 && AUTO(mois) == 552 && AUTO(sousOpsID) == 554 && AUTO(fictive) == 558);
static_assert(AUTO(tiers) == 560 && AUTO(affaire) == 562 && AUTO(virement) == 564);
static_assert(AUTO(affectation) == 566 && AUTO(doNotConvert) == 568);

#undef AUTO

// ---------------------------------------------------------------------------
// Predefined operations and split lines

#define PRED(field) offsetof(OpPredefinie, field)

// 'ssop' is row 14 here, plus one for the name.
constexpr short kPredListIndex = 15;

constexpr ORVSetPropertyDefinition kOpPredProperties[] = {
    ORVSetValueProperty('libl', kCPPStringProperty, PRED(libelle), 256),
    ORVSetValueProperty('type', kCPEnumProperty, PRED(debCred), 1),
    ORVSetValueProperty('mon?', kCPBoolProperty, PRED(askForMontant), 1),
    ORVSetValueProperty('mont', kCPPStringProperty, PRED(montant), 256),
    ORVSetValueProperty('fict', kCPBoolProperty, PRED(fictive), 1),
    ORVSetValueProperty('dat?', kCPBoolProperty, PRED(askForDate), 1),
    ORVSetValueProperty('date', kCPDateProperty, PRED(date), 4),
    ORVSetValueProperty('stat', kCPEnumProperty, PRED(status), 1),
    SetReference('mode', PRED(mode), R::kModes),
    SetReference('vire', PRED(virement), R::kTargets),
    SetReference('cate', PRED(categorie), R::kCategories),
    SetReference('affe', PRED(affectation), R::kAffectations),
    ORVSetValueProperty('mois', kCPShortProperty, PRED(mois), 2),
    ComputedText('ssop', PRED(sousOpsID)),
    SetReference('tva ', PRED(tva), R::kTVAs),
    SetReference('tier', PRED(tiers), R::kTiers),
    SetReference('affa', PRED(affaire), R::kAffaires),
};

// The two texts each take a length byte and up to 255 characters: libelle bytes 0 to 255, montant
// bytes 258 to 513, which puts fictive at 514.
static_assert(sizeof(OpPredefinie) == 542);
static_assert(PRED(debCred) == 256 && PRED(askForMontant) == 257 && PRED(montant) == 258 && PRED(fictive) == 514);
static_assert(PRED(tva) == 516 && PRED(askForDate) == 518 && PRED(date) == 520 && PRED(status) == 524);
static_assert(PRED(mode) == 526 && PRED(categorie) == 528 && PRED(mois) == 530 && PRED(sousOpsID) == 532);
static_assert(PRED(tiers) == 534 && PRED(affaire) == 536 && PRED(virement) == 538 && PRED(affectation) == 540);

#undef PRED

#define SOUS(field) offsetof(SousOpPredefinie, field)

// No row is computed, so the class for these records needs no overrides. The flags opCategorie,
// opTiers and opAffaire are properties separate from the references they stand beside.
constexpr ORVSetPropertyDefinition kSousOpPredProperties[] = {
    ORVSetValueProperty('libl', kCPPStringProperty, SOUS(libelle), 256),
    ORVSetValueProperty('type', kCPEnumProperty, SOUS(debCred), 1),
    ORVSetValueProperty('mon?', kCPBoolProperty, SOUS(askForMontant), 1),
    ORVSetValueProperty('mont', kCPPStringProperty, SOUS(montant), 256),
    ORVSetValueProperty('ocat', kCPBoolProperty, SOUS(opCategorie), 1),
    SetReference('cate', SOUS(categorie), R::kCategories),
    SetReference('affe', SOUS(affectation), R::kAffectations),
    ORVSetValueProperty('mois', kCPShortProperty, SOUS(mois), 2),
    SetReference('tva ', SOUS(tva), R::kTVAs),
    ORVSetValueProperty('otie', kCPBoolProperty, SOUS(opTiers), 1),
    SetReference('tier', SOUS(tiers), R::kTiers),
    ORVSetValueProperty('oaff', kCPBoolProperty, SOUS(opAffaire), 1),
    SetReference('affa', SOUS(affaire), R::kAffaires),
};

static_assert(sizeof(SousOpPredefinie) == 534);
static_assert(SOUS(tva) == 514 && SOUS(opCategorie) == 516 && SOUS(categorie) == 518 && SOUS(mois) == 520);
static_assert(SOUS(opTiers) == 522 && SOUS(tiers) == 524 && SOUS(opAffaire) == 526 && SOUS(affaire) == 528);
static_assert(SOUS(affectation) == 532);

#undef SOUS

// ---------------------------------------------------------------------------
// Simulations and bank labels

#define SIMU(field) offsetof(Simulation, field)

// 'filt' is row 8 here, so its index is 9.
constexpr short kSimulationFilterIndex = 9;

// Many fields have the same names as in OperationAuto but another order and other offsets, so
// neither indexes nor offsets can be shared: monthFilter is at 14 here and at 10 there.
constexpr ORVSetPropertyDefinition kSimulationProperties[] = {
    ORVSetValueProperty('kind', kCPEnumProperty, SIMU(type), 1),
    ORVSetValueProperty('enab', kCPEnumProperty, SIMU(enabled), 1),
    ORVSetValueProperty('link', kCPResIDProperty, SIMU(resID), 2),
    ORVSetValueProperty('next', kCPDateProperty, SIMU(next), 4),
    ORVSetValueProperty('nday', kCPShortProperty, SIMU(nextDay), 2),
    ORVSetValueProperty('dlay', kCPShortProperty, SIMU(periode), 2),
    ORVSetValueProperty('dlau', kCPEnumProperty, SIMU(periodeUnit), 1),
    ComputedText('filt', SIMU(monthFilter)),
    ORVSetValueProperty('lid?', kCPBoolProperty, SIMU(hasDateLimit), 1),
    ORVSetValueProperty('limd', kCPDateProperty, SIMU(dateLimit), 4),
    ORVSetValueProperty('lin?', kCPBoolProperty, SIMU(hasNbrLimit), 1),
    ORVSetValueProperty('limn', kCPShortProperty, SIMU(numberLimit), 2),
    ORVSetValueProperty('nth ', kCPShortProperty, SIMU(number), 2),
    ORVSetValueProperty('libl', kCPPStringProperty, SIMU(libelle), 256),
    ORVSetValueProperty('type', kCPEnumProperty, SIMU(debCred), 1),
    ORVSetValueProperty('mont', kCPPStringProperty, SIMU(montant), 256),
};

static_assert(sizeof(Simulation) == 546);
static_assert(SIMU(resID) == 2 && SIMU(next) == 4 && SIMU(nextDay) == 8 && SIMU(periodeUnit) == 12);
static_assert(SIMU(monthFilter) == 14 && SIMU(hasDateLimit) == 18 && SIMU(dateLimit) == 20);
static_assert(SIMU(hasNbrLimit) == 24 && SIMU(numberLimit) == 26 && SIMU(number) == 28 && SIMU(libelle) == 30);
static_assert(SIMU(debCred) == 286 && SIMU(montant) == 288);

#undef SIMU

#define LIBT(field) offsetof(LibelleTelematique, field)

// The label row gives 100 bytes, a length byte and 99 characters, although mode starts only at
// 256. The space between is not reached through this property.
constexpr ORVSetPropertyDefinition kLibelleTelProperties[] = {
    ORVSetValueProperty('libl', kCPPStringProperty, LIBT(libelle), 100),
    SetReference('mode', LIBT(mode), R::kModes),
    ORVSetValueProperty('mois', kCPShortProperty, LIBT(mois), 2),
    SetReference('cate', LIBT(categorie), R::kCategories),
    SetReference('affe', LIBT(affectation), R::kAffectations),
    ORVSetValueProperty('poin', kCPBoolProperty, LIBT(pointe), 1),
    SetReference('taux', LIBT(tva), R::kTVAs),
    SetReference('tier', LIBT(tiers), R::kTiers),
    SetReference('affa', LIBT(affaire), R::kAffaires),
};

static_assert(sizeof(LibelleTelematique) == 272);
static_assert(LIBT(mode) == 256 && LIBT(mois) == 258 && LIBT(categorie) == 260 && LIBT(pointe) == 262);
static_assert(LIBT(tva) == 264 && LIBT(tiers) == 266 && LIBT(affaire) == 268 && LIBT(affectation) == 270);

#undef LIBT

// Fills one slot for each kind of reference, which is how a SetReference row is matched with the
// set its names belong to. The slots are keyed by kind, so the order of the assignments is free.
// lists and sousOps are left out because split lines are computed; the classes that need these two
// keep their own pointers. A set that is null here is passed on as null.
ORVReferenceSets ReferencesOf(const ORVTemplateSets& sets)
{
    ORVReferenceSets references;
    references[R::kCategories] = sets.categories;
    references[R::kAffectations] = sets.affectations;
    references[R::kModes] = sets.modes;
    references[R::kTargets] = sets.targets;
    references[R::kTVAs] = sets.tvas;
    references[R::kTiers] = sets.tiers;
    references[R::kAffaires] = sets.affaires;
    return references;
}

// ---------------------------------------------------------------------------
// Month filters: bit m-1 of a 32-bit mask allows month m.

void ReadMonthFilter(const unsigned char* field, unsigned char* text)
{
    // A mask of 5, bits 0 and 2, gives "ONONNNNNNNNN": January and March are allowed. Bits 12 to
    // 31 are not looked at. The text takes 13 bytes with its length byte.
    std::uint32_t mask = 0;
    std::memcpy(&mask, field, sizeof mask);
    text[0] = 12;
    for (int m = 1; m <= 12; ++m)
        text[m] = (mask >> (m - 1)) & 1 ? 'O' : 'N';
}

// Starts from the stored mask and changes bits 0 to 11 only, so the upper twenty bits keep their
// value. The text "ONO" allows months 1 and 3 and, having three characters, clears 4 to 12, which
// leaves 5 in the low bits. An empty text forbids all twelve months. The test is for a capital
// "N", so a small "n" allows the month.
void WriteMonthFilter(unsigned char* field, const unsigned char* text)
{
    std::uint32_t mask = 0;
    std::memcpy(&mask, field, sizeof mask);
    for (int m = 1; m <= 12; ++m) {
        const std::uint32_t bit = std::uint32_t(1) << (m - 1);
        // The length is tested first, so that bytes past the end of a short text are not read.
        if (m <= text[0] && text[m] != 'N')
            mask |= bit;
        else
            mask &= ~bit;
    }
    std::memcpy(field, &mask, sizeof mask);
}

// ---------------------------------------------------------------------------
// Lists of predefined split lines

void ReadSplitList(CPResourceSet* lists, CPResourceSet* sousOps, short listID, unsigned char* text)
{
    // Cleared before the test, so that a null set gives an empty text and not what the buffer
    // held.
    CPStrClear(text);
    if (!lists || !sousOps)
        return;
    CPArray_T<short> ids;
    lists->LoadArray(listID, ids);
    std::string out;
    unsigned char name[256];
    // Items are counted from 1. The size is tested before a name is added, so no further name is
    // fetched once there are 255 characters, the most a length byte can state.
    for (unsigned int n = 1; n <= ids.GetNumItems() && out.size() < 255; ++n) {
        // An ID of 0, or one that sousOps no longer holds, is passed over. IDs 4, 9, 7 with 9 gone
        // read as the names of 4 and 7 with a comma between. With 4 gone the text begins with a
        // comma, and WriteSplitList drops the empty piece this makes.
        short id = 0;
        ids.GetArrayItem(n, &id);
        if (id == 0 || !sousOps->ResourceExists(id))
            continue;
        // A comma before every name but that of the array's first ID, so
        // that a list whose first line is gone still reads as a list.
        if (n > 1)
            out += ',';
        sousOps->GetResourceName(id, name);
        out.append(reinterpret_cast<const char*>(name + 1), name[0]);
    }
    CPSetPascalBytes(text, out);
}

// False when there is nothing to store: no list and an empty text.
bool WriteSplitList(CPResourceSet* set, CPResourceSet* lists, CPResourceSet* sousOps, short id, unsigned char* record,
                    std::size_t listField, const unsigned char* text)
{
    // Without both sets no name can be resolved and no list stored, so the record stays as it was.
    if (!lists || !sousOps)
        return false;
    CPArray_T<short> ids;
    const std::string all(reinterpret_cast<const char*>(text + 1), text[0]);
    std::size_t start = 0;
    // The text "A,,B" is cut into "A", an empty piece and "B". An empty text still makes one pass,
    // with an empty piece; the loop ends when start is one past the length.
    while (start <= all.size()) {
        std::size_t end = all.find(',', start);
        if (end == std::string::npos)
            end = all.size();
        unsigned char piece[256];
        CPSetPascalBytes(piece, all.substr(start, end - start));
        // Empty pieces and names that sousOps does not hold are dropped without an error, while a
        // name given twice is stored twice. Writing back a text that was read therefore also
        // removes the IDs of lines that are gone.
        if (piece[0] != 0 && sousOps->ResourceExists(piece))
            ids.AddItem(sousOps->GetResourceID(piece));
        start = end + 1;
    }
    short listID = 0;
    std::memcpy(&listID, record + listField, sizeof listID);
    // 0 means no list. An empty result, from an empty text or from names that are all unknown,
    // then leaves the record untouched and makes no list. A record that has a list goes on
    // instead, and the empty result is saved as an empty array under the same ID.
    if (listID == 0) {
        if (ids.GetNumItems() == 0)
            return false;
        // A record without a list yet: it gets one of its own.
        listID = lists->GetUniqueID();
        // This changes only the buffer. The caller has to store the record, or nothing would point
        // to the new list.
        std::memcpy(record + listField, &listID, sizeof listID);
    }
    // The list is given the name of its record, but is looked up by ID alone, so renaming the
    // record later does not break the link.
    unsigned char name[256];
    set->GetResourceName(id, name);
    lists->SaveArray(listID, name, ids);
    return true;
}

}  // namespace

// 394 is the string list of the property names. The pointers in sets are copied, so the sets they
// point to must outlive this object, while sets itself may be a temporary.
ORVOpAutoDataStructure::ORVOpAutoDataStructure(CPResourceSet* autos, const ORVTemplateSets& sets)
    : ORVResourceDataStructure(autos, kOpAutoProperties, 394, sizeof(OperationAuto), ReferencesOf(sets)),
      mLists(sets.lists),
      mSousOps(sets.sousOps)
{
}

// value must have room for a text of 256 bytes, as the computed rows state. An index that is not
// one of the two computed ones leaves it unchanged.
void ORVOpAutoDataStructure::GetComputedProperty(short, const unsigned char* record, short index, void* value) const
{
    auto* text = static_cast<unsigned char*>(value);
    if (index == kAutoFilterIndex) {
        ReadMonthFilter(record + offsetof(OperationAuto, monthFilter), text);
    } else if (index == kAutoListIndex) {
        short listID = 0;
        std::memcpy(&listID, record + offsetof(OperationAuto, sousOpsID), sizeof listID);
        ReadSplitList(mLists, mSousOps, listID, text);
    }
}

// The two branches differ in reach: the month filter changes only the bytes of record, while the
// split list is also saved in mLists at once, before the record is stored. False means that there
// is nothing to store.
bool ORVOpAutoDataStructure::SetComputedProperty(short id, unsigned char* record, short index, const void* value) const
{
    const auto* text = static_cast<const unsigned char*>(value);
    if (index == kAutoFilterIndex) {
        WriteMonthFilter(record + offsetof(OperationAuto, monthFilter), text);
        return true;
    }
    if (index == kAutoListIndex)
        return WriteSplitList(GetResourceSet(), mLists, mSousOps, id, record, offsetof(OperationAuto, sousOpsID), text);
    return false;
}

ORVOpPredDataStructure::ORVOpPredDataStructure(CPResourceSet* preds, const ORVTemplateSets& sets)
    : ORVResourceDataStructure(preds, kOpPredProperties, 395, sizeof(OpPredefinie), ReferencesOf(sets)),
      mLists(sets.lists),
      mSousOps(sets.sousOps)
{
}

// The split list is the only computed property of this kind, and the record holds just its ID; the
// names are looked up again at each read.
void ORVOpPredDataStructure::GetComputedProperty(short, const unsigned char* record, short index, void* value) const
{
    if (index != kPredListIndex)
        return;
    short listID = 0;
    std::memcpy(&listID, record + offsetof(OpPredefinie, sousOpsID), sizeof listID);
    ReadSplitList(mLists, mSousOps, listID, static_cast<unsigned char*>(value));
}

bool ORVOpPredDataStructure::SetComputedProperty(short id, unsigned char* record, short index, const void* value) const
{
    if (index != kPredListIndex)
        return false;
    // id serves only to find the record's name, which a saved list takes over.
    return WriteSplitList(GetResourceSet(), mLists, mSousOps, id, record, offsetof(OpPredefinie, sousOpsID),
                          static_cast<const unsigned char*>(value));
}

ORVSousOpPredDataStructure::ORVSousOpPredDataStructure(CPResourceSet* sousOps, const ORVTemplateSets& sets)
    : ORVResourceDataStructure(sousOps, kSousOpPredProperties, 396, sizeof(SousOpPredefinie), ReferencesOf(sets))
{
}

// The simulation table has no reference rows, so no reference sets are passed.
ORVSimulationDataStructure::ORVSimulationDataStructure(CPResourceSet* simulations)
    : ORVResourceDataStructure(simulations, kSimulationProperties, 397, sizeof(Simulation))
{
}

void ORVSimulationDataStructure::GetComputedProperty(short, const unsigned char* record, short index, void* value) const
{
    if (index == kSimulationFilterIndex)
        ReadMonthFilter(record + offsetof(Simulation, monthFilter), static_cast<unsigned char*>(value));
}

// Returns true even when the mask ends up the same, since old and new are not compared.
bool ORVSimulationDataStructure::SetComputedProperty(short, unsigned char* record, short index, const void* value) const
{
    if (index != kSimulationFilterIndex)
        return false;
    WriteMonthFilter(record + offsetof(Simulation, monthFilter), static_cast<const unsigned char*>(value));
    return true;
}

ORVLibelleTelDataStructure::ORVLibelleTelDataStructure(CPResourceSet* libelles, const ORVTemplateSets& sets)
    : ORVResourceDataStructure(libelles, kLibelleTelProperties, 398, sizeof(LibelleTelematique), ReferencesOf(sets))
{
}
