/*
 * Ties property numbers to record fields through three constant tables, for whole operations,
 * split lines and the remainder of a split operation. The constructors hand a table to
 * ORVRecordDataStructure, which looks up the row for a property number and reads or writes by the
 * row's form. One position means the same property in all three tables, and a position a record
 * lacks holds Undefined. Code runs here only for one replaced name and for the remainder amount,
 * which the base class requests through GetComputedProperty.
 */
#include "app/properties/ORVOpDataStructure.h"

#include <cstddef>
#include <cstring>

#include "app/records/ORVOperation.h"
#include "framework/core/CPStringUtils.h"

namespace {

// The names of the operation and split-line properties.
constexpr int kOpNamesList = 634;
// A new property needs a row at the same position in all three tables and a name at that position
// in the string list, since names are fetched by property number.
constexpr short kCount = 23;

using F = ORVPropertyForm;
using L = ORVReferenceList;

// Definition() in the base class returns null for this form, so writes do nothing, yet the name
// can still be read and the columns stay aligned.
constexpr ORVPropertyDefinition Undefined{kCPUnknownProperty, kCPUnknownProperty, 0, 0, F::kUndefined, L::kCategories};

constexpr ORVPropertyDefinition Value(unsigned int identifier, unsigned int type, std::size_t offset, unsigned int size)
{
    return {identifier, type, static_cast<int>(offset), size, F::kValue, L::kCategories};
}

// A reference, a month and a status are described as texts of 256 bytes.
constexpr ORVPropertyDefinition Reference(unsigned int identifier, std::size_t offset, L list)
{
    // The offset is that of the 2-byte ID in the record; the 256 bytes size the caller's buffer
    // for the name.
    return {identifier, kCPPStringProperty, static_cast<int>(offset), 256, F::kReference, list};
}

constexpr ORVPropertyDefinition Month(std::size_t offset)
{
    return {'mois', kCPPStringProperty, static_cast<int>(offset), 256, F::kMonth, L::kCategories};
}

#define OP(field) offsetof(Operation, field)
#define SOUS(field) offsetof(SousOperation, field)

// Rows are found by position, counted from 1: 'date' is 1, 'no  ' is 11 and 'mont' is 15. Moving a
// row would detach it from its name and from the numbers 11 and 15 used below.
constexpr ORVPropertyDefinition kOperationProperties[kCount] = {
    Value('date', kCPDateProperty, OP(date), 4),
    Value('datP', kCPDateProperty, OP(datePointe), 4),
    Value('libl', kCPPStringProperty, OP(libelle), sizeof(Libelle)),
    Value('piec', kCPPStringProperty, OP(noPiece), sizeof(NumeroPiece)),
    Reference('cate', OP(categorie), L::kCategories),
    Reference('affe', OP(affectation), L::kAffectations),
    Reference('tier', OP(tiers), L::kTiers),
    Reference('affa', OP(affaire), L::kAffaires),
    Month(OP(mois)),
    Reference('mode', OP(mode), L::kModes),
    Value('no  ', kCPPStringProperty, OP(noCheque), sizeof(NoCheque)),
    {'stat', kCPPStringProperty, static_cast<int>(OP(status)), 256, F::kStatus, L::kCategories},
    Reference('taux', OP(tva), L::kTVAs),
    Value('tva ', kCPNumProperty, OP(montantTva), 8),
    Value('mont', kCPNumProperty, OP(montant), 8),
    Value('mntO', kCPNumProperty, OP(montantOrigine), 8),
    Value('devO', kCPCodeProperty, OP(deviseOrigine), 4),
    Value('fict', kCPBoolProperty, OP(fictive), 1),
    Value('rele', kCPPStringProperty, OP(releve), sizeof(Releve)),
    Value('tit?', kCPBoolProperty, OP(isATitre), 1),
    Reference('titr', OP(titre), L::kTitres),
    Value('qty ', kCPNumProperty, OP(quantity), 8),
    Value('ssop', kCPShortProperty, OP(sousOpsNbr), 2),
};

// Offsets count from the start of a SousOperation, and the accessors take a void pointer that
// cannot tell the record kinds apart. In an Operation the VAT rate ID sits at 132 instead of 128.
constexpr ORVPropertyDefinition kSousOperationProperties[kCount] = {
    Undefined,
    Undefined,
    Value('libl', kCPPStringProperty, SOUS(libelle), sizeof(Libelle)),
    Undefined,
    Reference('cate', SOUS(categorie), L::kCategories),
    Reference('affe', SOUS(affectation), L::kAffectations),
    Reference('tier', SOUS(tiers), L::kTiers),
    Reference('affa', SOUS(affaire), L::kAffaires),
    Month(SOUS(mois)),
    Undefined,
    Undefined,
    Undefined,
    Reference('taux', SOUS(tva), L::kTVAs),
    Value('tva ', kCPNumProperty, SOUS(montantTva), 8),
    Value('mont', kCPNumProperty, SOUS(montant), 8),
    Value('mntO', kCPNumProperty, SOUS(montantOrigine), 8),
    Value('devO', kCPCodeProperty, SOUS(deviseOrigine), 4),
    Undefined,
    Undefined,
    Undefined,
    Undefined,
    Undefined,
    Undefined,
};

constexpr short kRemainderIndex = 15;

// The offsets are those of the Operation itself, so writing a label or category here changes the
// parent operation. Only 'mont' has no field: -1 marks that, and its form sends binary reads to
// GetComputedProperty.
constexpr ORVPropertyDefinition kRemainderProperties[kCount] = {
    Undefined,
    Undefined,
    Value('libl', kCPPStringProperty, OP(libelle), sizeof(Libelle)),
    Undefined,
    Reference('cate', OP(categorie), L::kCategories),
    Reference('affe', OP(affectation), L::kAffectations),
    Reference('tier', OP(tiers), L::kTiers),
    Reference('affa', OP(affaire), L::kAffaires),
    Month(OP(mois)),
    Undefined,
    Undefined,
    Undefined,
    Reference('taux', OP(tva), L::kTVAs),
    Value('tva ', kCPNumProperty, OP(montantTva), 8),
    {'mont', kCPNumProperty, -1, 8, F::kComputed, L::kCategories},
    Undefined,
    Undefined,
    Undefined,
    Undefined,
    Undefined,
    Undefined,
    Undefined,
    Undefined,
};

#undef OP
#undef SOUS

// The fields the tables rely on, where the stored layouts put them.
static_assert(offsetof(Operation, libelle) == 22 && offsetof(Operation, fictive) == 122);
static_assert(offsetof(Operation, tva) == 132 && offsetof(Operation, sousOpsNbr) == 142);
static_assert(offsetof(Operation, montantSousOp) == 144 && offsetof(Operation, mode) == 152);
static_assert(offsetof(Operation, categorie) == 162 && offsetof(Operation, mois) == 164);
static_assert(offsetof(Operation, releve) == 172 && offsetof(Operation, isATitre) == 178);
static_assert(offsetof(Operation, titre) == 180 && offsetof(Operation, tiers) == 212);
static_assert(offsetof(Operation, affaire) == 214 && offsetof(Operation, montantOrigine) == 220);
static_assert(offsetof(Operation, affectation) == 232);
static_assert(offsetof(SousOperation, tva) == 128 && offsetof(SousOperation, montantTva) == 130);
static_assert(offsetof(SousOperation, categorie) == 138 && offsetof(SousOperation, mois) == 140);
static_assert(offsetof(SousOperation, tiers) == 144 && offsetof(SousOperation, affaire) == 146);
static_assert(offsetof(SousOperation, montantOrigine) == 152 && offsetof(SousOperation, affectation) == 160);
// The accessors copy 2 bytes for an ID or a month and 1 for a status, so these sizes must hold.
static_assert(sizeof(CPMonth) == 2 && sizeof(OpStatus) == 1 && sizeof(CPResID) == 2);

}  // namespace

ORVOpDataStructure::ORVOpDataStructure(ORVCompteInterface& compte)
    : ORVRecordDataStructure(compte, kOperationProperties, kOpNamesList, true)
{
}

ORVOpData207Structure::ORVOpData207Structure(ORVCompteInterface& compte) : ORVOpDataStructure(compte) {}

unsigned char* ORVOpData207Structure::GetPropertyName(short index, unsigned char* name) const
{
    if (index != 11)
        return ORVOpDataStructure::GetPropertyName(index, name);
    // The first byte is the length, 8, and 0x8F is the Mac Roman e with a grave accent. The
    // literal is cut in two because a hex escape takes every hex digit after it and would swallow
    // the c and e.
    static const unsigned char kNoPiece[] =
        "\x08No pi\x8F"
        "ce";
    return CPStrCopy(kNoPiece, name);
}

ORVSousOpDataStructure::ORVSousOpDataStructure(ORVCompteInterface& compte)
    : ORVRecordDataStructure(compte, kSousOperationProperties, kOpNamesList, true)
{
}

// False refuses months written as digits: "3" leaves the month unchanged here, while the other
// descriptions store 3.
ORVOpCompDataStructure::ORVOpCompDataStructure(ORVCompteInterface& compte)
    : ORVRecordDataStructure(compte, kRemainderProperties, kOpNamesList, false)
{
}

void ORVOpCompDataStructure::GetComputedProperty(const void* record, short index, void* value) const
{
    if (index != kRemainderIndex)
        return;
    const unsigned char* bytes = static_cast<const unsigned char*>(record);
    Montant montant = 0, split = 0;
    std::memcpy(&montant, bytes + offsetof(Operation, montant), sizeof montant);
    std::memcpy(&split, bytes + offsetof(Operation, montantSousOp), sizeof split);
    // With an amount of 100 and split lines totalling 30, the value is 70. The byte copies around
    // it need no particular alignment.
    const Montant remainder = montant - split;
    std::memcpy(value, &remainder, sizeof remainder);
}
