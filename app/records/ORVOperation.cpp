/*
 * Converts an account's operations and their split lines between stored and in-memory form, orders
 * them for lists, and places budget months in a year. Encode, Decode and ByteSwap work in place
 * from full field tables, while DecodeTotalsKeys copies a stored record and decodes only the key
 * fields. For sorting, an operation or split line is first reduced to a Line; compareLines answers
 * the keys a split line has its own values for and hands the rest to compareOperations. addLineKey
 * and addOperationKey mirror that pair as sort keys, so a change to one order must be made on both
 * sides.
 */
#include "app/records/ORVOperation.h"
#include "app/records/ORVRecordTables.h"

#include <bit>
#include <cstdint>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "app/records/ORVCompteDefaultValues.h"
#include "app/records/ORVCompteInterface.h"
#include "app/records/ORVRecordCompare.h"
#include "app/records/ORVSortKey.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// Field tables.

constexpr ORVField kCompteDataHeaderFields[] = {
    ORV_FIELD(CompteDataHeader, marker, kORVInteger),
    ORV_FIELD(CompteDataHeader, creation, kORVDate),
    ORV_FIELD(CompteDataHeader, modification, kORVDate),
    ORV_FIELD(CompteDataHeader, dataID, kORVInteger),
};
// Checked at compile time from the table and the record size alone, so a member that was left out
// of the table is not noticed here.
static_assert(ORVFieldsFit(kCompteDataHeaderFields, sizeof(CompteDataHeader)));

// The header's fields are not listed, so callers convert the header separately. The members absent
// besides it (fictive, status, isATitre and the pads) are one byte wide and have no byte order.
// deviseOrigine is wider, but is marked as not to be swapped. A new multi-byte member needs a row
// here, or it keeps its stored bytes after Decode.
constexpr ORVField kOperationFields[] = {
    ORV_FIELD(Operation, date, kORVDate),
    ORV_FIELD(Operation, libelle, kORVText),
    ORV_FIELD(Operation, montant, kORVDouble),
    ORV_FIELD(Operation, tva, kORVInteger),
    ORV_FIELD(Operation, montantTva, kORVDouble),
    ORV_FIELD(Operation, sousOpsNbr, kORVInteger),
    ORV_FIELD(Operation, montantSousOp, kORVDouble),
    ORV_FIELD(Operation, mode, kORVInteger),
    ORV_FIELD(Operation, noCheque, kORVText),
    ORV_FIELD(Operation, categorie, kORVInteger),
    ORV_FIELD(Operation, mois, kORVInteger),
    ORV_FIELD(Operation, datePointe, kORVDate),
    ORV_FIELD(Operation, releve, kORVText),
    ORV_FIELD(Operation, titre, kORVInteger),
    ORV_FIELD(Operation, quantity, kORVDouble),
    ORV_FIELD(Operation, virementId, kORVInteger),
    ORV_FIELD(Operation, virementKey, kORVInteger),
    ORV_FIELD(Operation, virementTargetKey, kORVInteger),
    ORV_FIELD(Operation, note, kORVInteger),
    ORV_FIELD(Operation, pj, kORVInteger),
    ORV_FIELD(Operation, montantTvaSousOp, kORVDouble),
    ORV_FIELD(Operation, tiers, kORVInteger),
    ORV_FIELD(Operation, affaire, kORVInteger),
    ORV_FIELD(Operation, deviseOrigine, kORVUnswapped),
    ORV_FIELD(Operation, montantOrigine, kORVDouble),
    ORV_FIELD(Operation, facture, kORVInteger),
    ORV_FIELD(Operation, affectation, kORVInteger),
    ORV_FIELD(Operation, automatique, kORVInteger),
    ORV_FIELD(Operation, noPiece, kORVText),
    ORV_FIELD(Operation, pourcentagePerso, kORVInteger),
};
static_assert(ORVFieldsFit(kOperationFields, sizeof(Operation)));

// What the totals by key read of an operation, decoded by itself.
constexpr ORVField kOperationKeyFields[] = {
    ORV_FIELD(Operation, date, kORVDate),
    ORV_FIELD(Operation, montant, kORVDouble),
    ORV_FIELD(Operation, montantTva, kORVDouble),
    ORV_FIELD(Operation, sousOpsNbr, kORVInteger),
    ORV_FIELD(Operation, montantSousOp, kORVDouble),
    ORV_FIELD(Operation, categorie, kORVInteger),
    ORV_FIELD(Operation, mois, kORVInteger),
    ORV_FIELD(Operation, status, kORVUnswapped),
    ORV_FIELD(Operation, montantTvaSousOp, kORVDouble),
    ORV_FIELD(Operation, tiers, kORVInteger),
    ORV_FIELD(Operation, affaire, kORVInteger),
};
static_assert(ORVFieldsFit(kOperationKeyFields, sizeof(Operation)));

// A table of one row, so that DecodeMontant can run the ordinary field decoder over the amount
// alone.
constexpr ORVField kOperationMontantField[] = {
    ORV_FIELD(Operation, montant, kORVDouble),
};

// As with operations, the header is left out, and so are the one-byte members pieceJointe and
// pad1.
constexpr ORVField kSousOperationFields[] = {
    ORV_FIELD(SousOperation, operation, kORVInteger),
    ORV_FIELD(SousOperation, libelle, kORVText),
    ORV_FIELD(SousOperation, montant, kORVDouble),
    ORV_FIELD(SousOperation, tva, kORVInteger),
    ORV_FIELD(SousOperation, montantTva, kORVDouble),
    ORV_FIELD(SousOperation, categorie, kORVInteger),
    ORV_FIELD(SousOperation, mois, kORVInteger),
    ORV_FIELD(SousOperation, tiers, kORVInteger),
    ORV_FIELD(SousOperation, affaire, kORVInteger),
    ORV_FIELD(SousOperation, deviseOrigine, kORVUnswapped),
    ORV_FIELD(SousOperation, montantOrigine, kORVDouble),
    ORV_FIELD(SousOperation, affectation, kORVInteger),
    ORV_FIELD(SousOperation, note, kORVInteger),
    ORV_FIELD(SousOperation, pj, kORVInteger),
    ORV_FIELD(SousOperation, pourcentagePerso, kORVInteger),
};
static_assert(ORVFieldsFit(kSousOperationFields, sizeof(SousOperation)));

// These rows and ReverseKeys(SousOperation&) describe the same fields for two decoding paths; a
// row added to one has to be added to the other, or the result would depend on the path taken.
constexpr ORVField kSousOperationKeyFields[] = {
    ORV_FIELD(SousOperation, operation, kORVInteger),   ORV_FIELD(SousOperation, montant, kORVDouble),
    ORV_FIELD(SousOperation, montantTva, kORVDouble),   ORV_FIELD(SousOperation, categorie, kORVInteger),
    ORV_FIELD(SousOperation, mois, kORVInteger),        ORV_FIELD(SousOperation, tiers, kORVInteger),
    ORV_FIELD(SousOperation, affaire, kORVInteger),
};
static_assert(ORVFieldsFit(kSousOperationKeyFields, sizeof(SousOperation)));

// One value of `size` bytes at `at`, its bytes reversed.
template <std::size_t size>
void ReverseAt(unsigned char* bytes, std::size_t at)
{
    using Bits =
        std::conditional_t<size == 2, std::uint16_t, std::conditional_t<size == 4, std::uint32_t, std::uint64_t>>;
    // Rejects widths other than 2, 4 and 8: a one-byte member, for instance, falls through to the
    // 64-bit type, and 1 != 8 stops the build.
    static_assert(size == sizeof(Bits));
    Bits value;
    // The records are packed, so a field may sit at an unaligned address (montantTva is at offset
    // 134 of an Operation). Copying through a local avoids an unaligned access, and keeping the
    // value as an integer means a half-converted double is never loaded as a double.
    std::memcpy(&value, bytes + at, size);
    if constexpr (size == 2)
        value = __builtin_bswap16(value);
    else if constexpr (size == 4)
        value = __builtin_bswap32(value);
    else
        value = __builtin_bswap64(value);
    std::memcpy(bytes + at, &value, size);
}

// Relies on a local named `bytes` that points at the start of the record. The width comes from the
// member's type, so changing a member's size changes the swap with it.
#define ORV_REVERSE(Record, member) ReverseAt<sizeof(Record::member)>(bytes, offsetof(Record, member))

// The byte-order step of the key tables' decoding, written out: the file's
// own encoding (the other byte order, dates from 1904) asks for nothing
// else. What the tables hold, these reverse (the walk's tests and the
// account blocks' fuzz target compare both decodings).
void ReverseHeader(unsigned char* bytes)
{
    ORV_REVERSE(CompteDataHeader, marker);
    ORV_REVERSE(CompteDataHeader, creation);
    ORV_REVERSE(CompteDataHeader, modification);
    ORV_REVERSE(CompteDataHeader, dataID);
}

// The first parameter is unused; it only lets DecodeFieldsOf pick the overload by record type.
// status is in kOperationKeyFields but not here, because it is a single byte and stays as stored.
void ReverseKeys(Operation&, unsigned char* bytes)
{
    ReverseHeader(bytes);
    ORV_REVERSE(Operation, date);
    ORV_REVERSE(Operation, montant);
    ORV_REVERSE(Operation, montantTva);
    ORV_REVERSE(Operation, sousOpsNbr);
    ORV_REVERSE(Operation, montantSousOp);
    ORV_REVERSE(Operation, categorie);
    ORV_REVERSE(Operation, mois);
    ORV_REVERSE(Operation, montantTvaSousOp);
    ORV_REVERSE(Operation, tiers);
    ORV_REVERSE(Operation, affaire);
}

void ReverseKeys(SousOperation&, unsigned char* bytes)
{
    ReverseHeader(bytes);
    ORV_REVERSE(SousOperation, operation);
    ORV_REVERSE(SousOperation, montant);
    ORV_REVERSE(SousOperation, montantTva);
    ORV_REVERSE(SousOperation, categorie);
    ORV_REVERSE(SousOperation, mois);
    ORV_REVERSE(SousOperation, tiers);
    ORV_REVERSE(SousOperation, affaire);
}

#undef ORV_REVERSE

// A record that opens with a block header: the header, then `Fields`, as
// the tables decode them; the files' own encoding written out.
template <const auto& Fields, class Record>
void DecodeWithHeader(Record& record, const CPDataEncoding& from)
{
    // The header table's offsets count from the start of a CompteDataHeader. They can be applied
    // to the record's own address below only while the header is its first member.
    static_assert(offsetof(Record, header) == 0);
    if (ORVDecodesByReversal(from)) {
        auto* bytes = reinterpret_cast<unsigned char*>(&record);
        ORVDecodeReversedFields<kCompteDataHeaderFields>(bytes);
        ORVDecodeReversedFields<Fields>(bytes);
        return;
    }
    // `Fields` has no header rows, so this path too needs two steps: the header through its own
    // Decode, then the record's fields.
    record.header.Decode(from);
    ORVDecodeFields(&record, Fields, from);
}

// The stored record copied whole into `record`, then its header and
// `fields` decoded as the record's Decode decodes them.
template <class Record>
void DecodeFieldsOf(Record& record, const unsigned char* stored, ORVFieldTable fields, const CPDataEncoding& from)
{
    // The copy below overwrites the object byte by byte, which the language allows only for
    // trivially copyable types. A member with its own copy constructor, such as a string class,
    // would stop the build here.
    static_assert(std::is_trivially_copyable_v<Record>);
    // Reads a full record from `stored` (252 bytes for an operation, 168 for a split line) and
    // replaces everything `record` held. Members outside the key table keep these raw bytes, so a
    // multi-byte one such as Operation::tva may still be in the file's byte order.
    std::memcpy(static_cast<void*>(&record), stored, sizeof record);
    // The written-out path swaps bytes and nothing else, so it is taken only when the host is
    // little-endian, the data needs swapping and the dates already count from 1904. The text
    // encoding is not tested, because the key tables contain no text field. Other encodings go
    // through the tables.
    if (std::endian::native == std::endian::little && CPNeedByteSwapping(from) &&
        from.fDateEncoding == kCP1904Dates) {
        ReverseKeys(record, reinterpret_cast<unsigned char*>(&record));
        return;
    }
    record.header.Decode(from);
    ORVDecodeFields(&record, fields, from);
}

// Small rules.

constexpr double kVatGuard = 0.0001;

// Turns the account's rule into a month from 1 to 12: -3 is the month before `current`, -1 the
// month after, and 1 to 12 a fixed month. Both relative rules wrap around the year, so -3 in
// January gives 12 and -1 in December gives 1. Any other value means the current month.
CPMonth defaultBudgetMonth(DefaultMonth rule, CPMonth current)
{
    if (rule == -3)
        return current == 1 ? 12 : current - 1;
    if (rule == -1)
        return current == 12 ? 1 : current + 1;
    if (rule >= 1 && rule <= 12)
        return static_cast<CPMonth>(rule);
    return current;
}

// Spaces in front of a text up to `width` characters.
unsigned char* filled(const unsigned char* text, short width, unsigned char* out)
{
    // The text carries its length in its first byte, and inserting at position 1 puts the space in
    // front of the first character. With width 7, "12" becomes five spaces and "12". A text
    // already at or over the width is copied unchanged, not cut. Padding lets numbers of different
    // lengths line up, since unpadded text would put "10" before "9".
    CPStrCopy(text, out);
    while (out[0] < width)
        CPStrInsert(out, 1, ' ');
    return out;
}

long compareBudgetMonths(CPMonth moisA, CPDate dateA, CPMonth moisB, CPDate dateB)
{
    // The year has to be compared first: December of one year comes before January of the next,
    // although 12 > 1. The month decides only within the same year.
    long years = ORVCompareNumbers(MonthDateToYear(moisA, dateA), MonthDateToYear(moisB, dateB));
    return years != 0 ? years : ORVCompareNumbers(moisA, moisB);
}

// The rate is taken on the amount without VAT: 120 with 20 of VAT gives 100 * 20 / 100 = 20. When
// the amount without VAT is within kVatGuard of zero the division would blow up, so the rate
// counts as 0.
double vatPercentage(double montant, double montantTva)
{
    double ht = montant - montantTva;
    return std::fabs(ht) >= kVatGuard ? 100 * montantTva / ht : 0;
}

// The keys that compare the operations themselves, whatever line stands for
// them.
long compareOperations(const ORVCompteInterface& compteA, const Operation& a, const ORVCompteInterface& compteB,
                       const Operation& b, Classement key)
{
    switch (key) {
        case kClassementDate: return ORVCompareDays(a.date, b.date);
        case kClassementDatePointe: return ORVCompareDays(a.GetDatePointe(), b.GetDatePointe());
        case kClassementNoCheque: {
            unsigned char textA[256];
            unsigned char textB[256];
            return CPStrCompare(a.GetFilledNoCheque(textA), b.GetFilledNoCheque(textB));
        }
        case kClassementMode: return Operation::sCompare(compteA.GetModes(), a.mode, compteB.GetModes(), b.mode);
        // The operands are swapped, so the higher status value sorts first. addOperationKey gets
        // the same order by negating the status.
        case kClassementStatus: return static_cast<long>(b.status) - static_cast<long>(a.status);
        case kClassementReleve: {
            unsigned char textA[256];
            unsigned char textB[256];
            return CPStrCompare(a.GetFilledReleve(textA), b.GetFilledReleve(textB));
        }
        case kClassementVirement:
            return Operation::sCompare(compteA.GetTargets(), a.virementId, compteB.GetTargets(), b.virementId);
        case kClassementMontantDevise: return Operation::sCompare(a.montant, b.montant);
        case kClassementCreation: return ORVCompareDays(a.header.creation, b.header.creation);
        case kClassementModification: return ORVCompareDays(a.header.modification, b.header.modification);
        case kClassementQuantity:
            // quantity defaults to 1.0 even for operations that are not on a titre, so those are
            // counted as 0 instead of sorting among real quantities of 1.
            return Operation::sCompare(a.isATitre ? a.quantity : 0.0, b.isATitre ? b.quantity : 0.0);
        // Only the presence of a note matters: operations without one sort first, and two that
        // both have one compare as equal.
        case kClassementNote: return static_cast<long>(a.note != 0) - static_cast<long>(b.note != 0);
        case kClassementPieceJointe: return static_cast<long>(a.pj != 0) - static_cast<long>(b.pj != 0);
        case kClassementCompte: {
            // Zeroed buffers read as empty texts, since the first byte is the length.
            unsigned char nameA[256] = {};
            unsigned char nameB[256] = {};
            compteA.GetName(nameA);
            compteB.GetName(nameB);
            return CPStrCompare(nameA, nameB);
        }
        case kClassementTitre: return Operation::sCompare(compteA.GetTitres(), a.titre, compteB.GetTitres(), b.titre);
        case kClassementNoPiece: return ORVCompareTexts(a.noPiece, b.noPiece);
        default: return 0;
    }
}

// What a line of a list shows: an operation on its own, or one of its split
// lines with the operation's dates and other columns.
struct Line {
    // op and libelle are references into the caller's records, so a Line must not outlive them.
    // Here it is built as an argument and used only during that call.
    const Operation& op;
    const Libelle& libelle;
    CPResID categorie;
    CPResID tva;
    CPResID tiers;
    CPResID affaire;
    CPResID affectation;
    CPMonth mois;
    double montant;
    double montantTva;
};

// The initialisers are matched to the members by position. categorie, tva, tiers, affaire and
// affectation share one type, so swapping two of them would still compile and would quietly sort
// on the wrong column.
Line lineOf(const Operation& op)
{
    return Line{op,         op.libelle,     op.categorie, op.tva,     op.tiers,
                op.affaire, op.affectation, op.mois,      op.montant, op.montantTva};
}

Line lineOf(const Operation& op, const SousOperation& sub)
{
    return Line{op,          sub.libelle,     sub.categorie, sub.tva,     sub.tiers,
                sub.affaire, sub.affectation, sub.mois,      sub.montant, sub.montantTva};
}

// The keys a split line answers with its own fields; the others compare
// the operations.
long compareLines(const ORVCompteInterface& compteA, const Line& a, const ORVCompteInterface& compteB, const Line& b,
                  Classement key)
{
    switch (key) {
        case kClassementLibelle: return ORVCompareTexts(a.libelle, b.libelle);
        case kClassementCategorie:
            return Operation::sCompare(compteA.GetCategories(), a.categorie, compteB.GetCategories(), b.categorie);
        // A split line has a budget month but no date of its own, so the year is worked out from
        // its operation's date.
        case kClassementMois: return compareBudgetMonths(a.mois, a.op.date, b.mois, b.op.date);
        case kClassementMontant: return Operation::sCompare(a.montant, b.montant);
        case kClassementTva: return Operation::sCompare(compteA.GetTVAs(), a.tva, compteB.GetTVAs(), b.tva);
        case kClassementMontantTva: return Operation::sCompare(a.montantTva, b.montantTva);
        // For 120 including 20 of VAT, the value compared is 100.
        case kClassementMontantHT: return Operation::sCompare(a.montant - a.montantTva, b.montant - b.montantTva);
        case kClassementTiers: return Operation::sCompare(compteA.GetTiers(), a.tiers, compteB.GetTiers(), b.tiers);
        case kClassementAffaire:
            return Operation::sCompare(compteA.GetAffaires(), a.affaire, compteB.GetAffaires(), b.affaire);
        case kClassementAffectation:
            return Operation::sCompare(compteA.GetAffectations(), a.affectation, compteB.GetAffectations(),
                                       b.affectation);
        case kClassementPourcentageTva:
            return Operation::sCompare(vatPercentage(a.montant, a.montantTva), vatPercentage(b.montant, b.montantTva));
        // Reached by split lines as well, which then compare by their operation. A key unknown to
        // both switches ends as 0, meaning equal.
        default: return compareOperations(compteA, a.op, compteB, b.op, key);
    }
}

// The keys of compareOperations as sort keys: the same orders, one record
// at a time.
void addOperationKey(const ORVCompteInterface& compte, const Operation& op, Classement key, ORVSortKey& out)
{
    unsigned char text[256];
    switch (key) {
        case kClassementDate: out.AddDay(op.date); break;
        case kClassementDatePointe: out.AddDay(op.GetDatePointe()); break;
        case kClassementNoCheque: out.AddText(op.GetFilledNoCheque(text)); break;
        case kClassementMode: out.AddReference(compte.GetModes(), op.mode); break;
        case kClassementStatus: out.AddNumber(-static_cast<long>(op.status)); break;
        case kClassementReleve: out.AddText(op.GetFilledReleve(text)); break;
        case kClassementVirement: out.AddReference(compte.GetTargets(), op.virementId); break;
        case kClassementMontantDevise: out.AddAmount(op.montant); break;
        case kClassementCreation: out.AddDay(op.header.creation); break;
        case kClassementModification: out.AddDay(op.header.modification); break;
        case kClassementQuantity: out.AddAmount(op.isATitre ? op.quantity : 0.0); break;
        case kClassementNote: out.AddNumber(op.note != 0); break;
        case kClassementPieceJointe: out.AddNumber(op.pj != 0); break;
        case kClassementCompte: {
            unsigned char name[256] = {};
            compte.GetName(name);
            out.AddText(name);
            break;
        }
        case kClassementTitre: out.AddReference(compte.GetTitres(), op.titre); break;
        case kClassementNoPiece: out.AddText(ORVReadTextField(op.noPiece, text)); break;
        default: break;
    }
}

// The keys of compareLines as sort keys.
void addLineKey(const ORVCompteInterface& compte, const Line& line, Classement key, ORVSortKey& out)
{
    unsigned char text[256];
    switch (key) {
        case kClassementLibelle: out.AddText(ORVReadTextField(line.libelle, text)); break;
        case kClassementCategorie: out.AddReference(compte.GetCategories(), line.categorie); break;
        case kClassementMois:
            // Two parts for one key, with the year ahead of the month, because the parts added
            // first weigh most; this is the order of compareBudgetMonths.
            out.AddNumber(MonthDateToYear(line.mois, line.op.date));
            out.AddNumber(line.mois);
            break;
        case kClassementMontant: out.AddAmount(line.montant); break;
        case kClassementTva: out.AddReference(compte.GetTVAs(), line.tva); break;
        case kClassementMontantTva: out.AddAmount(line.montantTva); break;
        case kClassementMontantHT: out.AddAmount(line.montant - line.montantTva); break;
        case kClassementTiers: out.AddReference(compte.GetTiers(), line.tiers); break;
        case kClassementAffaire: out.AddReference(compte.GetAffaires(), line.affaire); break;
        case kClassementAffectation: out.AddReference(compte.GetAffectations(), line.affectation); break;
        case kClassementPourcentageTva: out.AddAmount(vatPercentage(line.montant, line.montantTva)); break;
        default: addOperationKey(compte, line.op, key, out); break;
    }
}

// Amounts computed along different routes can differ in their last binary digits, so a difference
// below 0.0001 counts as none: 10.00005 equals 10, while 10.01 does not. This closeness does not
// carry over a chain of values, so it does not suit sorting.
bool closeAmounts(double a, double b)
{
    return std::fabs(a - b) < kVatGuard;
}

}  // namespace

// CompteDataHeader

void CompteDataHeader::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kCompteDataHeaderFields, to);
}

void CompteDataHeader::Decode(const CPDataEncoding& from)
{
    if (ORVDecodesByReversal(from)) {
        ORVDecodeReversedFields<kCompteDataHeaderFields>(reinterpret_cast<unsigned char*>(this));
        return;
    }
    ORVDecodeFields(this, kCompteDataHeaderFields, from);
}

void CompteDataHeader::ByteSwap()
{
    ORVByteSwapFields(this, kCompteDataHeaderFields);
}

// Operation

Operation::Operation(const ORVCompteInterface& compte, bool titre)
{
    // The clock is read once, so the three dates are identical. This replaces the batch date that
    // the member initialisers put there.
    header.creation = header.modification = date = CPGetDate();
    ORVCompteDefaultValues values;
    compte.GetDefaultValues(&values);
    // Any default other than debit, not just credit, takes the rate for receipts. The amount
    // itself stays 0 until the caller sets it.
    tva = values.debCred != kMontantDebit ? values.tvaRec : values.tvaDep;
    mode = values.mode;
    categorie = values.categorie;
    affectation = values.affectation;
    status = values.status;
    mois = defaultBudgetMonth(values.mois, CPGetCurrentMonth());
    isATitre = titre;
}

CPDate Operation::GetDatePointe() const
{
    // Zero means not reconciled. Because of the fallback, a list sorted on this date mixes
    // unreconciled operations in by their own date instead of grouping them at one end.
    return datePointe != 0 ? datePointe : date;
}

unsigned char* Operation::GetFilledNoCheque(unsigned char* out) const
{
    unsigned char text[256];
    return sGetFilledNoCheque(ORVReadTextField(noCheque, text), out);
}

unsigned char* Operation::GetFilledReleve(unsigned char* out) const
{
    unsigned char text[256];
    return sGetFilledReleve(ORVReadTextField(releve, text), out);
}

unsigned char* Operation::sGetFilledNoCheque(const unsigned char* text, unsigned char* out)
{
    // The type holds a length byte plus the characters, hence the - 1: width 7 here, and 5 for
    // Releve below. `out` must have room for that and for any longer text passed in, which is
    // copied whole.
    return filled(text, sizeof(NoCheque) - 1, out);
}

unsigned char* Operation::sGetFilledReleve(const unsigned char* text, unsigned char* out)
{
    return filled(text, sizeof(Releve) - 1, out);
}

MontantType Operation::GetMontantType() const
{
    // Zero counts as a credit, in line with sCompare(double, double), which places 0 among the
    // receipts.
    return montant >= 0 ? kMontantCredit : kMontantDebit;
}

long Operation::sCompare(const ORVCompteInterface& compteA, const Operation& a, const ORVCompteInterface& compteB,
                         const Operation& b, Classement key)
{
    return compareLines(compteA, lineOf(a), compteB, lineOf(b), key);
}

void Operation::sAddSortKey(const ORVCompteInterface& compte, const Operation& op, Classement key, ORVSortKey& out)
{
    addLineKey(compte, lineOf(op), key, out);
}

long Operation::sCompare(CPResourceSet& setA, short idA, CPResourceSet& setB, short idB)
{
    // Id 0 means no reference and is never looked up. Ids belong to their own account and cannot
    // be compared across two of them, so the names decide; two different ids with the same name
    // therefore compare as equal.
    bool hasA = idA != 0 && setA.ResourceExists(idA);
    bool hasB = idB != 0 && setB.ResourceExists(idB);
    if (hasA && hasB) {
        unsigned char nameA[256];
        unsigned char nameB[256];
        return CPStrCompare(setA.GetResourceName(idA, nameA), setB.GetResourceName(idB, nameB));
    }
    return static_cast<long>(hasA) - static_cast<long>(hasB);
}

long Operation::sCompare(double a, double b)
{
    bool expenseA = a < 0;
    bool expenseB = b < 0;
    // Signs differ here, so the expense goes first whatever the sizes. Taken with the two lines
    // below, -5, -100, 0 and 30 are already in order: expenses by growing size, then receipts by
    // growing size.
    if (expenseA != expenseB)
        return expenseA ? -1 : 1;
    if (expenseA)  // the smaller expense first
        return a > b ? -1 : (a < b ? 1 : 0);
    return a < b ? -1 : (a > b ? 1 : 0);
}

void Operation::Encode(const CPDataEncoding& to)
{
    // kOperationFields does not cover the header, so it is encoded on its own. The object is
    // converted in place and afterwards holds file values: read its members again only after a
    // Decode with the same encoding.
    header.Encode(to);
    ORVEncodeFields(this, kOperationFields, to);
}

void Operation::Decode(const CPDataEncoding& from)
{
    DecodeWithHeader<kOperationFields>(*this, from);
}

void Operation::ByteSwap()
{
    // Swaps the rows of kOperationFields only; the header is not among them and has its own
    // ByteSwap.
    ORVByteSwapFields(this, kOperationFields);
}

void Operation::DecodeTotalsKeys(const unsigned char* stored, const CPDataEncoding& from)
{
    DecodeFieldsOf(*this, stored, kOperationKeyFields, from);
}

double Operation::DecodeMontant(const unsigned char* stored, const CPDataEncoding& from)
{
    // The field is decoded where the record holds it.
    constexpr std::size_t at = offsetof(Operation, montant);
    // Left uninitialised except for the eight bytes copied in. That is enough because the one-row
    // table makes the decoder touch only montant, but the buffer needs the full record size as the
    // row's offset counts from the record's start. `stored` must be readable up to the end of that
    // field, at byte 132.
    unsigned char bytes[sizeof(Operation)];
    std::memcpy(bytes + at, stored + at, sizeof(double));
    ORVDecodeFields(bytes, kOperationMontantField, from);
    double montant = 0;
    std::memcpy(&montant, bytes + at, sizeof montant);
    return montant;
}

// SousOperation

SousOperation::SousOperation(const Operation& op)
    : operation(static_cast<unsigned short>(op.header.dataID & 0xFFFF)),
      tva(op.tva),
      categorie(op.categorie),
      mois(op.mois),
      tiers(op.tiers),
      affaire(op.affaire),
      affectation(op.affectation)
{
    // Numbers follow the operation's current count: with two lines already there, this one is 3.
    // `op` is const and its count is not raised here, so a second line built before the caller
    // raises it would get the same number.
    header.dataID = static_cast<DataID>(op.sousOpsNbr + 1);
}

MontantType SousOperation::GetMontantType() const
{
    return montant >= 0 ? kMontantCredit : kMontantDebit;
}

long SousOperation::sCompare(const ORVCompteInterface& compteA, const Operation& opA, const SousOperation& a,
                             const ORVCompteInterface& compteB, const Operation& opB, const SousOperation& b,
                             Classement key)
{
    return compareLines(compteA, lineOf(opA, a), compteB, lineOf(opB, b), key);
}

long SousOperation::sCompare(const ORVCompteInterface& compteA, const Operation& opA, const SousOperation& a,
                             const ORVCompteInterface& compteB, const Operation& b, Classement key)
{
    return compareLines(compteA, lineOf(opA, a), compteB, lineOf(b), key);
}

long SousOperation::sCompare(const ORVCompteInterface& compteA, const Operation& a, const ORVCompteInterface& compteB,
                             const Operation& opB, const SousOperation& b, Classement key)
{
    // Swaps the sides, calls the overload above and flips the sign, so both directions agree by
    // construction and there is one comparison to maintain.
    return -sCompare(compteB, opB, b, compteA, a, key);
}

void SousOperation::sAddSortKey(const ORVCompteInterface& compte, const Operation& op, const SousOperation& line,
                                Classement key, ORVSortKey& out)
{
    addLineKey(compte, lineOf(op, line), key, out);
}

long SousOperation::sCompare(CPResourceSet& setA, short idA, CPResourceSet& setB, short idB)
{
    return Operation::sCompare(setA, idA, setB, idB);
}

long SousOperation::sCompare(double a, double b)
{
    return Operation::sCompare(a, b);
}

bool SousOperation::sEqual(const SousOperation& a, const SousOperation& b)
{
    // The exact fields go first because they are cheap and rule out most pairs before any text is
    // read. Currency, category and the other references must match exactly, while amounts may
    // differ by rounding.
    if (a.operation != b.operation || a.categorie != b.categorie || a.affaire != b.affaire ||
        a.affectation != b.affectation || a.tiers != b.tiers || a.mois != b.mois ||
        a.deviseOrigine != b.deviseOrigine || a.tva != b.tva || a.pourcentagePerso != b.pourcentagePerso)
        return false;
    if (!closeAmounts(a.montant, b.montant) || !closeAmounts(a.montantOrigine, b.montantOrigine) ||
        !closeAmounts(a.montantTva, b.montantTva))
        return false;
    unsigned char labelA[256];
    unsigned char labelB[256];
    // Labels are compared as texts, not as raw arrays, so bytes left over after the end of a
    // shorter label do not make two lines differ.
    return CPStrEqual(ORVReadTextField(a.libelle, labelA), ORVReadTextField(b.libelle, labelB), true);
}

void SousOperation::Encode(const CPDataEncoding& to)
{
    header.Encode(to);
    ORVEncodeFields(this, kSousOperationFields, to);
}

void SousOperation::Decode(const CPDataEncoding& from)
{
    DecodeWithHeader<kSousOperationFields>(*this, from);
}

void SousOperation::ByteSwap()
{
    ORVByteSwapFields(this, kSousOperationFields);
}

void SousOperation::DecodeTotalsKeys(const unsigned char* stored, const CPDataEncoding& from)
{
    DecodeFieldsOf(*this, stored, kSousOperationKeyFields, from);
}

// Budget months

unsigned short MonthDateToYear(unsigned short mois, CPDate date)
{
    unsigned short day = 0, month = 0, year = 0;
    CPGetDayMonthYear(date, &day, &month, &year);
    return MonthDateToYear(mois, month, year);
}

unsigned short MonthDateToYear(unsigned short mois, unsigned short dateMonth, unsigned short dateYear)
{
    int m = dateMonth;
    int y = dateYear;
    // k is the budget month numbered from the date's year, between m - 5 and m + 6. Adding 17 (12
    // + 5) keeps the left side of % positive for months 1 to 12. Month 1 on a December date gives
    // (1 - 12 + 17) % 12 + 12 - 5 = 13, so next year; month 12 on a January date gives 28 % 12 + 1
    // - 5 = 0, so the year before.
    int k = ((mois - m + 17) % 12) + m - 5;
    if (k > 12)
        return static_cast<unsigned short>(y + 1);
    if (k <= 0)
        return static_cast<unsigned short>(y - 1);
    return static_cast<unsigned short>(y);
}

ORVRecordFieldTables ORVOperationFieldTables()
{
    // Static, so the array outlives the call that hands it out. The field tables have internal
    // linkage and are reachable from other sources only through this list, so a new table has to
    // be added here to be seen there.
    static constexpr ORVRecordFieldTable kTables[] = {
        ORV_RECORD_TABLE(CompteDataHeader, kCompteDataHeaderFields),
        ORV_RECORD_TABLE(Operation, kOperationFields),
        ORV_RECORD_TABLE(Operation, kOperationKeyFields),
        ORV_RECORD_TABLE(Operation, kOperationMontantField),
        ORV_RECORD_TABLE(SousOperation, kSousOperationFields),
        ORV_RECORD_TABLE(SousOperation, kSousOperationKeyFields),
    };
    return kTables;
}
