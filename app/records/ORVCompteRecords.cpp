/*
 * Converts the records of an account to and from other data encodings, and holds the rules that
 * link a VAT rate to its assignment code and a payment mode to its type. Most records need only
 * their field table, passed to the shared conversion functions. CompteInfos also has its header
 * convert itself, and Mode swaps its two value-date rules separately, because their layout depends
 * on their content. The last function gives out the same tables, paired with their records.
 */
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVRecordTables.h"

namespace {

// Field tables. A password field converts like the texts around it, as the
// peers reading the exchange file expect; a hash is plain ASCII and comes
// through any conversion unchanged.

constexpr ORVField kCompteInfosFields[] = {
    ORV_FIELD(CompteInfos, passWord, kORVText),
    ORV_FIELD(CompteInfos, report, kORVDouble),
    ORV_FIELD(CompteInfos, total, kORVDouble),
    ORV_FIELD(CompteInfos, tvaTotaux, kORVDouble),
    ORV_FIELD(CompteInfos, autoIncrement, kORVInteger),
    ORV_FIELD(CompteInfos, nbOfOperations, kORVInteger),
    ORV_FIELD(CompteInfos, linkID, kORVInteger),
    ORV_FIELD(CompteInfos, historiqueDate, kORVDate),
    ORV_FIELD(CompteInfos, historiqueOffset, kORVInteger),
    ORV_FIELD(CompteInfos, devise, kORVUnswapped),
    ORV_FIELD(CompteInfos, lastReloadDate, kORVDate),
    ORV_FIELD(CompteInfos, reserved, kORVInteger),
    ORV_FIELD(CompteInfos, lockDate, kORVDate),
};
static_assert(ORVFieldsFit(kCompteInfosFields, sizeof(CompteInfos)));

// oldCB1 and oldCB2 are left out: they stay byte for byte as stored.
constexpr ORVField kBanqueInfosFields[] = {
    ORV_FIELD(ORVCompteBanqueInfos, banque, kORVText),
    ORV_FIELD(ORVCompteBanqueInfos, etablissement, kORVText),
    ORV_FIELD(ORVCompteBanqueInfos, guichet, kORVText),
    ORV_FIELD(ORVCompteBanqueInfos, numeroCompte, kORVText),
    ORV_FIELD(ORVCompteBanqueInfos, cleRIB, kORVText),
    ORV_FIELD(ORVCompteBanqueInfos, adresse, kORVText),
    ORV_FIELD(ORVCompteBanqueInfos, cp, kORVText),
    ORV_FIELD(ORVCompteBanqueInfos, ville, kORVText),
    ORV_FIELD(ORVCompteBanqueInfos, horaires, kORVText),
    ORV_FIELD(ORVCompteBanqueInfos, contacts[0].Function, kORVText),
    ORV_FIELD(ORVCompteBanqueInfos, contacts[0].Name, kORVText),
    ORV_FIELD(ORVCompteBanqueInfos, contacts[0].Phone, kORVText),
    ORV_FIELD(ORVCompteBanqueInfos, contacts[1].Function, kORVText),
    ORV_FIELD(ORVCompteBanqueInfos, contacts[1].Name, kORVText),
    ORV_FIELD(ORVCompteBanqueInfos, contacts[1].Phone, kORVText),
    ORV_FIELD(ORVCompteBanqueInfos, contacts[2].Function, kORVText),
    ORV_FIELD(ORVCompteBanqueInfos, contacts[2].Name, kORVText),
    ORV_FIELD(ORVCompteBanqueInfos, contacts[2].Phone, kORVText),
    ORV_FIELD(ORVCompteBanqueInfos, bic, kORVText),
    ORV_FIELD(ORVCompteBanqueInfos, prefixIBAN, kORVText),
    ORV_FIELD(ORVCompteBanqueInfos, noEmetteur, kORVText),
};
static_assert(ORVFieldsFit(kBanqueInfosFields, sizeof(ORVCompteBanqueInfos)));

constexpr ORVField kTauxTVAFields[] = {
    ORV_FIELD(TauxTVA, taux, kORVDouble),
    ORV_FIELD(TauxTVA, oldCategorie, kORVUnswapped),
    ORV_FIELD(TauxTVA, noCompte, kORVText),
};
static_assert(ORVFieldsFit(kTauxTVAFields, sizeof(TauxTVA)));

constexpr ORVField kModeFields[] = {
    ORV_FIELD(Mode, chequierID, kORVInteger),   ORV_FIELD(Mode, virementID, kORVInteger),
    ORV_FIELD(Mode, colorID, kORVInteger),      ORV_FIELD(Mode, noCarte, kORVText),
    ORV_FIELD(Mode, expirationCarte, kORVDate), ORV_FIELD(Mode, titulaireCarte, kORVText),
    ORV_FIELD(Mode, noAppelCarte, kORVText),
};
static_assert(ORVFieldsFit(kModeFields, sizeof(Mode)));

// The shorts of a value-date rule that its kind uses.
constexpr ORVField kDeltaFields[] = {ORV_FIELD(ModeTypeInfo, Types.Delta.DeltaDay, kORVInteger)};
// These offsets, like the one in kDeltaFields, count from the start of a ModeTypeInfo and not of a
// Mode, so the conversion must be given the address of the rule itself.
constexpr ORVField kDifferedFields[] = {
    ORV_FIELD(ModeTypeInfo, Types.Differed.MonthDay, kORVInteger),
    ORV_FIELD(ModeTypeInfo, Types.Differed.StopDay, kORVInteger),
};
static_assert(ORVFieldsFit(kDeltaFields, sizeof(ModeTypeInfo)));
static_assert(ORVFieldsFit(kDifferedFields, sizeof(ModeTypeInfo)));

// ModeType is in neither table, so the same table is chosen before and after a swap. Any other
// kind gets an empty table and keeps its bytes as they are.
ORVFieldTable modeTypeFields(const ModeTypeInfo& info)
{
    switch (info.ModeType) {
        case kModeTypeDelta: return kDeltaFields;
        case kModeTypeDiffered: return kDifferedFields;
        default: return {};
    }
}

// Handles both rules of a mode, each by its own kind: the debit rule may be differed while the
// credit rule is a delta. Enabled is not looked at, so a disabled rule is swapped as well and its
// values survive the exchange.
void swapModeTypes(Mode& mode)
{
    ORVByteSwapFields(&mode.debitModeType, modeTypeFields(mode.debitModeType));
    ORVByteSwapFields(&mode.creditModeType, modeTypeFields(mode.creditModeType));
}

constexpr ORVField kChequierFields[] = {
    ORV_FIELD(Chequier, prefix, kORVText),
    ORV_FIELD(Chequier, first, kORVInteger),
    ORV_FIELD(Chequier, number, kORVInteger),
    ORV_FIELD(Chequier, next, kORVInteger),
};
static_assert(ORVFieldsFit(kChequierFields, sizeof(Chequier)));

constexpr ORVField kCompteTargetFields[] = {ORV_FIELD(CompteTarget, aliasID, kORVInteger)};
static_assert(ORVFieldsFit(kCompteTargetFields, sizeof(CompteTarget)));

// The VAT assignment codes 1 to 23, by row.
struct AffectationRow {
    AffectationTVA affectation;
    TypeOfTVA typeOfTVA;
    TypeOfTauxTVA typeOfTaux;
    Boolean immobilisation;
};
// The code is the position plus one: code 13 is the thirteenth row, {4, 1, 1, 1}. The order is
// therefore part of the meaning, and inserting or moving a row would change the codes after it.
constexpr AffectationRow kAffectationRows[23] = {
    {1, 1, 1, 0}, {1, 1, 2, 0}, {1, 2, 1, 0}, {1, 2, 2, 0}, {1, 1, 3, 0}, {1, 1, 4, 0}, {1, 2, 3, 0}, {1, 2, 4, 0},
    {2, 1, 0, 0}, {3, 0, 0, 0}, {9, 0, 0, 0}, {4, 1, 1, 0}, {4, 1, 1, 1}, {4, 2, 1, 0}, {4, 2, 1, 1}, {5, 1, 1, 0},
    {5, 1, 1, 1}, {5, 1, 2, 0}, {5, 1, 2, 1}, {8, 2, 1, 0}, {8, 2, 2, 0}, {6, 0, 0, 0}, {7, 0, 0, 0},
};

// Which of the other three fields tell the codes of one `affectation` apart.
struct ComparedFields {
    bool typeOfTVA, typeOfTaux, immobilisation;
};
// A field is compared only where it differs between rows of the same affectation. The four rows of
// 4 all have typeOfTaux 1, so only typeOfTVA and immobilisation separate them; the four rows of 5
// all have typeOfTVA 1. The values handled by the default have a single row each, so affectation
// alone finds it. A new row may need a change here, or it could be hidden by an earlier one.
constexpr ComparedFields comparedFields(AffectationTVA affectation)
{
    switch (affectation) {
        case 1: return {true, true, false};
        case 4: return {true, false, true};
        case 5: return {false, true, true};
        case 8: return {false, true, false};
        default: return {false, false, false};
    }
}

}  // namespace

// CompteInfos

void CompteInfos::Encode(const CPDataEncoding& to)
{
    // The header is not in the table and converts itself; Decode follows the same split.
    header.Encode(to);
    ORVEncodeFields(this, kCompteInfosFields, to);
}

void CompteInfos::Decode(const CPDataEncoding& from)
{
    header.Decode(from);
    ORVDecodeFields(this, kCompteInfosFields, from);
}

void CompteInfos::ByteSwap()
{
    ORVByteSwapFields(this, kCompteInfosFields);
}

// ORVCompteBanqueInfos

void ORVCompteBanqueInfos::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kBanqueInfosFields, to);
}

void ORVCompteBanqueInfos::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kBanqueInfosFields, from);
}

// TauxTVA

bool TauxTVA::HasTVA() const
{
    // Leaves 1, 4 and any value not listed as carrying VAT.
    switch (affectation) {
        case 2:
        case 3:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9: return false;
        default: return true;
    }
}

double TauxTVA::GetTaux() const
{
    // A rate kept in a record whose affectation has no VAT is ignored: taux 20 with affectation 5
    // gives 0. Calculations that read taux directly would miss this.
    return HasTVA() ? taux : 0.0;
}

// Finds the code by searching the rows instead of storing it. For affectation 4, typeOfTVA 2 and
// immobilisation 1, rows 12 to 14 each fail on one of the compared fields and the result is 15.
// The first match wins, and codes set by SetAffectation come back unchanged.
short TauxTVA::GetAffectation() const
{
    const ComparedFields compared = comparedFields(affectation);
    for (short code = 1; code <= 23; ++code) {
        const AffectationRow& row = kAffectationRows[code - 1];
        if (row.affectation == affectation && (!compared.typeOfTVA || row.typeOfTVA == typeOfTVA) &&
            (!compared.typeOfTaux || row.typeOfTaux == typeOfTaux) &&
            (!compared.immobilisation || row.immobilisation == immobilisation))
            return code;
    }
    // Also reached when affectation is known but the compared fields fit no row, such as
    // affectation 1 with typeOfTaux 0. The caller cannot tell this from a real code 1.
    return 1;
}

void TauxTVA::SetAffectation(short code)
{
    // A code outside the table changes nothing, which also keeps the index below within the 23
    // rows.
    if (code < 1 || code > 23)
        return;
    const AffectationRow& row = kAffectationRows[code - 1];
    // All four fields are written, even those that GetAffectation does not compare, so nothing of
    // the previous assignment remains. The rate and the account number are not touched.
    affectation = row.affectation;
    typeOfTVA = row.typeOfTVA;
    typeOfTaux = row.typeOfTaux;
    immobilisation = row.immobilisation;
}

void TauxTVA::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kTauxTVAFields, to);
}

void TauxTVA::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kTauxTVAFields, from);
}

void TauxTVA::ByteSwap()
{
    ORVByteSwapFields(this, kTauxTVAFields);
}

// Mode

bool Mode::SetDefaultTypeOfMode()
{
    // A type already chosen is kept, and the answer is then false: true means that this call has
    // set the type.
    if (type != kModeAutres)
        return false;
    // The order sets the priority when several clues are present: a mode with both a chequierID
    // and a virementID becomes kModeCheque. An enabled credit rule counts only when nothing before
    // it matched, and a debit rule only when it is enabled and differed.
    if (chequierID != 0)
        type = kModeCheque;
    else if (virementID != 0)
        type = kModeVirement;
    else if (debitModeType.Enabled && debitModeType.ModeType == kModeTypeDiffered)
        type = kModeCarteCredit;
    else if (creditModeType.Enabled)
        type = kModeRemise;
    return type != kModeAutres;
}

void Mode::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kModeFields, to);
    // The table conversion is given the encoding, but swapModeTypes swaps on every call, so the
    // test has to be made here. Without it, the day values would be reversed even for an encoding
    // with the same byte order.
    if (CPNeedByteSwapping(to))
        swapModeTypes(*this);
}

void Mode::Decode(const CPDataEncoding& from)
{
    // The same test as in Encode, since applying the swap a second time restores the shorts.
    if (CPNeedByteSwapping(from))
        swapModeTypes(*this);
    ORVDecodeFields(this, kModeFields, from);
}

void Mode::ByteSwap()
{
    ORVByteSwapFields(this, kModeFields);
    // No test here, as this method is itself a request to swap. Leaving this call out would swap
    // the IDs and the card date but not the value-date days.
    swapModeTypes(*this);
}

// Chequier, CompteTarget

void Chequier::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kChequierFields, to);
}

void Chequier::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kChequierFields, from);
}

void Chequier::ByteSwap()
{
    ORVByteSwapFields(this, kChequierFields);
}

void CompteTarget::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kCompteTargetFields, to);
}

void CompteTarget::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kCompteTargetFields, from);
}

void CompteTarget::ByteSwap()
{
    ORVByteSwapFields(this, kCompteTargetFields);
}

// ModeTypeInfo has two rows, one for each kind with shorts to convert, so code that looks up a
// record by type must expect more than one match and choose by ModeType.
ORVRecordFieldTables ORVCompteRecordsFieldTables()
{
    static constexpr ORVRecordFieldTable kTables[] = {
        ORV_RECORD_TABLE(CompteInfos, kCompteInfosFields), ORV_RECORD_TABLE(ORVCompteBanqueInfos, kBanqueInfosFields),
        ORV_RECORD_TABLE(TauxTVA, kTauxTVAFields),         ORV_RECORD_TABLE(Mode, kModeFields),
        ORV_RECORD_TABLE(ModeTypeInfo, kDeltaFields),      ORV_RECORD_TABLE(ModeTypeInfo, kDifferedFields),
        ORV_RECORD_TABLE(Chequier, kChequierFields),       ORV_RECORD_TABLE(CompteTarget, kCompteTargetFields),
    };
    return kTables;
}
