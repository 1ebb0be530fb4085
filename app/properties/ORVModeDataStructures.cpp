/*
 * Reads and writes Mode and Chequier records through property tables, and computes the properties
 * whose value is not simply one stored field. A cheque book or transfer joins a flag and an ID, a
 * debit or credit side joins an enabled byte and a kind, and the next cheque number is kept as a
 * rank. The Get and Set methods of a class mirror each other and reach the raw bytes through Read
 * and Write. The group's modes share the layout and the side handling but keep no references.
 */
#include "app/properties/ORVModeDataStructures.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "app/properties/ORVSetPropertyTable.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// Property 1 is the name and the first table row is 2, so 'chq ', the second row, is 3. A row
// inserted in kModeProperties moves these indices as well as the rows that kUserModeProperties
// picks by position.
constexpr short kChequierIndex = 3;
constexpr short kVirementIndex = 4;
constexpr short kDebitIndex = 5;
constexpr short kCreditIndex = 8;

// "À la saisie": the cheque book, then the transfer, asked at entry.
constexpr int kEntryTextList = 375;
constexpr int kChequierAtEntry = 5;
constexpr int kVirementAtEntry = 42;

// Each side is a block of 6 bytes, debit at 10 and credit at 16, so one set of inner offsets
// serves both.
constexpr std::size_t kDebit = offsetof(Mode, debitModeType);
constexpr std::size_t kCredit = offsetof(Mode, creditModeType);
constexpr std::size_t kEnabled = offsetof(ModeTypeInfo, Enabled);
constexpr std::size_t kKind = offsetof(ModeTypeInfo, ModeType);

#define MODE(field) offsetof(Mode, field)

constexpr ORVSetPropertyDefinition kModeProperties[] = {
    ORVSetValueProperty('type', kCPEnumProperty, MODE(type), 1),
    ORVSetComputedProperty('chq ', kCPPStringProperty, MODE(chequierID), 256),
    ORVSetComputedProperty('vir ', kCPPStringProperty, MODE(virementID), 256),
    ORVSetComputedProperty('deb ', kCPEnumProperty, kDebit + kKind, 1),
    ORVSetValueProperty('deb1', kCPShortProperty, kDebit + 2, 2),
    ORVSetValueProperty('deb2', kCPShortProperty, kDebit + 4, 2),
    ORVSetComputedProperty('crd ', kCPEnumProperty, kCredit + kKind, 1),
    ORVSetValueProperty('crd1', kCPShortProperty, kCredit + 2, 2),
    ORVSetValueProperty('crd2', kCPShortProperty, kCredit + 4, 2),
    ORVSetValueProperty('ncrt', kCPPStringProperty, MODE(noCarte), 21),
    ORVSetValueProperty('ecrt', kCPDateProperty, MODE(expirationCarte), 4),
    ORVSetValueProperty('tcrt', kCPPStringProperty, MODE(titulaireCarte), 31),
    ORVSetValueProperty('acrt', kCPPStringProperty, MODE(noAppelCarte), 15),
    ORVSetValueProperty('rsep', kCPBoolProperty, MODE(releveSepare), 1),
    ORVSetValueProperty('colr', kCPShortProperty, MODE(colorID), 2),
};

// The group's modes carry no card.
constexpr ORVSetPropertyDefinition kUserModeProperties[] = {
    kModeProperties[0],       kModeProperties[1],       kModeProperties[2],       kModeProperties[3],
    kModeProperties[4],       kModeProperties[5],       kModeProperties[6],       kModeProperties[7],
    kModeProperties[8],       kORVUndefinedSetProperty, kORVUndefinedSetProperty, kORVUndefinedSetProperty,
    kORVUndefinedSetProperty, kModeProperties[13],      kModeProperties[14],
};

static_assert(sizeof(Mode) == 98 && sizeof(ModeTypeInfo) == 6);
static_assert(MODE(chequierID) == 2 && MODE(askForVirement) == 4 && MODE(virementID) == 6);
static_assert(MODE(colorID) == 8 && kDebit == 10 && kCredit == 16 && MODE(type) == 22);
static_assert(MODE(releveSepare) == 23 && MODE(noCarte) == 24 && MODE(expirationCarte) == 46);
// titulaireCarte takes 31 bytes from 50 and ends at 81, so one byte stays unused before
// noAppelCarte at 82. Stored records have these places, so a changed layout must not compile.
static_assert(MODE(titulaireCarte) == 50 && MODE(noAppelCarte) == 82);

#undef MODE

constexpr std::size_t kPrefix = offsetof(Chequier, prefix);
constexpr std::size_t kFirst = offsetof(Chequier, first);
constexpr std::size_t kNext = offsetof(Chequier, next);
constexpr short kNextIndex = 4;

constexpr ORVSetPropertyDefinition kChequierProperties[] = {
    ORVSetValueProperty('pref', kCPPStringProperty, kPrefix, 7),
    ORVSetValueProperty('frst', kCPLongProperty, kFirst, 4),
    ORVSetComputedProperty('next', kCPLongProperty, kNext, 4),
    ORVSetValueProperty('nbr ', kCPShortProperty, offsetof(Chequier, number), 2),
};
// In the record, next comes after number, although its row in the table comes before.
static_assert(sizeof(Chequier) == 16 && kFirst == 8 && offsetof(Chequier, number) == 12 && kNext == 14);

// Copies bytes because a field of a raw record need not be aligned for T. T must have exactly the
// field's size.
template <class T>
T Read(const unsigned char* record, std::size_t offset)
{
    T value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

// The type of the value decides how many bytes are overwritten, so callers spell it out. A plain 0
// is an int: written at chequierID, offset 2, its 4 bytes would also wipe askForVirement at 4.
template <class T>
void Write(unsigned char* record, std::size_t offset, T value)
{
    std::memcpy(record + offset, &value, sizeof value);
}

// The flag and ID pair of "Chéquier" (cheque book) or "Virement" (transfer).
struct AskedReference {
    std::size_t flag;
    std::size_t id;
    int entryText;
};

// Any index but the cheque book's is taken for the transfer, so callers must deal with the debit
// and credit sides first.
AskedReference AskedReferenceOf(short index)
{
    if (index == kChequierIndex)
        return {offsetof(Mode, askForChequier), offsetof(Mode, chequierID), kChequierAtEntry};
    return {offsetof(Mode, askForVirement), offsetof(Mode, virementID), kVirementAtEntry};
}

void ReadAskedReference(const unsigned char* record, const AskedReference& field, CPResourceSet* set,
                        unsigned char* text)
{
    CPStrClear(text);
    // The flag wins over the ID, which is not even read when the flag is set.
    if (Read<unsigned char>(record, field.flag)) {
        CPStrGet(kEntryTextList, field.entryText, text);
        return;
    }
    const short id = Read<short>(record, field.id);
    // A null set, an ID of 0 and a record that no longer exists all leave the text empty.
    if (set && id != 0 && set->ResourceExists(id))
        set->GetResourceName(id, text);
}

void WriteAskedReference(unsigned char* record, const AskedReference& field, CPResourceSet* set,
                         const unsigned char* text)
{
    // Both fields are cleared before the text is looked at, so at most one of them is set
    // afterwards. A name that is not found leaves neither: the former reference is dropped without
    // an error.
    Write<unsigned char>(record, field.flag, 0);
    Write<short>(record, field.id, 0);
    if (text[0] == 0)
        return;
    unsigned char atEntry[256];
    CPStrGet(kEntryTextList, field.entryText, atEntry);
    // The lengths are compared first, which keeps memcmp within both texts; the match is byte for
    // byte, case included.
    if (atEntry[0] == text[0] && std::memcmp(atEntry + 1, text + 1, text[0]) == 0) {
        Write<unsigned char>(record, field.flag, 1);
        return;
    }
    if (set && set->ResourceExists(text))
        Write<short>(record, field.id, set->GetResourceID(text));
}

// "Débit" and "Crédit": 0 disabled, else the kind plus 1; the days stay.
bool IsSideIndex(short index)
{
    return index == kDebitIndex || index == kCreditIndex;
}

unsigned char ReadSide(const unsigned char* record, short index)
{
    const std::size_t side = index == kDebitIndex ? kDebit : kCredit;
    if (!Read<unsigned char>(record, side + kEnabled))
        return 0;
    // Enabled with kind 2 reads 3, and enabled with kind 0 reads 1, which keeps it apart from
    // disabled.
    return static_cast<unsigned char>(Read<unsigned char>(record, side + kKind) + 1);
}

void WriteSide(unsigned char* record, short index, unsigned char value)
{
    const std::size_t side = index == kDebitIndex ? kDebit : kCredit;
    Write<unsigned char>(record, side + kEnabled, value == 0 ? 0 : 1);
    // A value of 3 is stored as kind 2. For 0 the kind is cleared as well, since 0 - 1 would store
    // 255.
    Write<unsigned char>(record, side + kKind, value == 0 ? 0 : static_cast<unsigned char>(value - 1));
}

}  // namespace

ORVModeDataStructure::ORVModeDataStructure(CPResourceSet* modes, CPResourceSet* chequiers, CPResourceSet* targets)
    : ORVResourceDataStructure(modes, kModeProperties, 386, sizeof(Mode)), mChequiers(chequiers), mTargets(targets)
{
}

// The index decides what `value` points to: a single byte for a side, a text buffer of 256 bytes
// for the cheque book or transfer.
void ORVModeDataStructure::GetComputedProperty(short, const unsigned char* record, short index, void* value) const
{
    if (IsSideIndex(index)) {
        *static_cast<unsigned char*>(value) = ReadSide(record, index);
        return;
    }
    ReadAskedReference(record, AskedReferenceOf(index), index == kChequierIndex ? mChequiers : mTargets,
                       static_cast<unsigned char*>(value));
}

bool ORVModeDataStructure::SetComputedProperty(short, unsigned char* record, short index, const void* value) const
{
    if (IsSideIndex(index)) {
        WriteSide(record, index, *static_cast<const unsigned char*>(value));
        return true;
    }
    WriteAskedReference(record, AskedReferenceOf(index), index == kChequierIndex ? mChequiers : mTargets,
                        static_cast<const unsigned char*>(value));
    // True even when the name was not found, because the record has changed all the same: its old
    // reference is gone.
    return true;
}

ORVUserModeDataStructure::ORVUserModeDataStructure(CPResourceSet* modes)
    : ORVResourceDataStructure(modes, kUserModeProperties, 386, sizeof(Mode))
{
}

void ORVUserModeDataStructure::GetComputedProperty(short, const unsigned char* record, short index, void* value) const
{
    if (IsSideIndex(index))
        *static_cast<unsigned char*>(value) = ReadSide(record, index);
    else
        CPStrClear(static_cast<unsigned char*>(value));
}

// Writing the cheque book or transfer of a group's mode clears the flag and the ID whatever the
// text says, in line with GetComputedProperty, which reads both as empty.
bool ORVUserModeDataStructure::SetComputedProperty(short, unsigned char* record, short index, const void* value) const
{
    if (IsSideIndex(index)) {
        WriteSide(record, index, *static_cast<const unsigned char*>(value));
        return true;
    }
    const AskedReference field = AskedReferenceOf(index);
    Write<unsigned char>(record, field.flag, 0);
    Write<short>(record, field.id, 0);
    return true;
}

ORVChequierDataStructure::ORVChequierDataStructure(CPResourceSet* chequiers)
    : ORVResourceDataStructure(chequiers, kChequierProperties, 392, sizeof(Chequier))
{
}

void ORVChequierDataStructure::GetComputedProperty(short, const unsigned char* record, short index, void* value) const
{
    if (index != kNextIndex)
        return;
    // The record keeps a rank, 1 being the first cheque: first 1001 and rank 5 give 1005. A new
    // first number therefore moves the next one along, 2001 giving 2005. The sum is made in 64
    // bits so that it cannot overflow on the way.
    const std::int64_t number = std::int64_t(Read<std::int32_t>(record, kFirst)) + Read<short>(record, kNext) - 1;
    const auto next = static_cast<std::int32_t>(number);
    std::memcpy(value, &next, sizeof next);
}

bool ORVChequierDataStructure::SetComputedProperty(short, unsigned char* record, short index, const void* value) const
{
    if (index != kNextIndex)
        return false;
    std::int32_t number = 0;
    std::memcpy(&number, value, sizeof number);
    // The inverse of the reading: 1005 in a book that starts at 1001 is rank 5. For that book 1000
    // is rank 0 and refused, and 33767, rank 32767, is the last number accepted.
    const std::int64_t place = std::int64_t(number) - Read<std::int32_t>(record, kFirst) + 1;
    // The place is a 16-bit rank in the book: a number before the first
    // cheque or too far after it is refused, the record unchanged.
    if (place < 1 || place > 32767)
        throw short(9);
    Write<short>(record, kNext, static_cast<short>(place));
    return true;
}
