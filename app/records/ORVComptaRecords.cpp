/*
 * Converts the accounting records to and from other data encodings, fills in their defaults and
 * works out the balance of a VAT declaration. One field table per layout drives Encode, Decode
 * and, where a record has values with a byte order, ByteSwap; bytes that a table leaves out are
 * not converted. The default accounts and journal codes come from string lists, read by the
 * constructors and again by Check, which refreshes an existing export record.
 * ORVComptaRecordsFieldTables gives out the same tables, paired with their records.
 */
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVRecordTables.h"

#include <algorithm>

#include "framework/core/CPDefines.h"
#include "framework/core/CPStringUtils.h"

namespace {

// The number and the label of an embedded account, both texts.
#define ORV_COMPTE_FIELDS(Record, member)                                                                           \
    ORVField{offsetof(Record, member) + offsetof(CPComptaCompte, numero), sizeof(CPComptaCompte::numero), kORVText, \
             sizeof(CPComptaCompte::numero)},                                                                       \
        ORVField                                                                                                    \
    {                                                                                                               \
        offsetof(Record, member) + offsetof(CPComptaCompte, intitule), sizeof(CPComptaCompte::intitule), kORVText,  \
            sizeof(CPComptaCompte::intitule)                                                                        \
    }

// The stored fields of a declaration are its year, its period and 25
// amounts: the year and the period are swapped; nothing converts.
using Decl = DeclarationTVA;
// The byte doNotReportEcart and its pad split the amounts into two runs. The first goes from
// offset 4 to 180, 176 bytes or 22 amounts of 8 bytes; the second from 182 to 206, 24 bytes or 3
// amounts. A member added inside a run must be an 8-byte amount too, or the values after it would
// be cut in the wrong places.
constexpr ORVField kDeclarationFields[] = {
    ORV_FIELD(Decl, annee, kORVInteger),
    ORV_FIELD(Decl, periode, kORVInteger),
    ORVField{offsetof(Decl, ventes), offsetof(Decl, doNotReportEcart) - offsetof(Decl, ventes), kORVDouble, 8},
    ORVField{offsetof(Decl, achatPrestationCEE), sizeof(Decl) - offsetof(Decl, achatPrestationCEE), kORVDouble, 8},
};
static_assert(ORVFieldsFit(kDeclarationFields, sizeof(Decl)));

using Export = ORVExportComptableInfos;
// The members left out are single bytes (formats, flags and pads), which have neither a byte order
// nor text to convert.
constexpr ORVField kExportFields[] = {
    ORV_FIELD(Export, exportFrom, kORVDate),       ORV_FIELD(Export, exportUpto, kORVDate),
    ORV_FIELD(Export, journalAchat, kORVText),     ORV_FIELD(Export, journalVente, kORVText),
    ORV_FIELD(Export, journalANBanque, kORVText),  ORV_FIELD(Export, journalOD, kORVText),
    ORV_COMPTE_FIELDS(Export, compteClient),       ORV_COMPTE_FIELDS(Export, compteFournisseur),
    ORV_COMPTE_FIELDS(Export, compteBanque),       ORV_COMPTE_FIELDS(Export, compteCharges),
    ORV_COMPTE_FIELDS(Export, compteProduits),     ORV_COMPTE_FIELDS(Export, compteTvaDeductible),
    ORV_COMPTE_FIELDS(Export, compteTvaRecuperee),
};
static_assert(ORVFieldsFit(kExportFields, sizeof(Export)));

using Import = ORVImportComptableInfos;
constexpr ORVField kImportFields[] = {
    ORV_COMPTE_FIELDS(Import, compteBanque),
};
static_assert(ORVFieldsFit(kImportFields, sizeof(Import)));

using Virements = ORVVirementsInternesInfos;
constexpr ORVField kVirementsFields[] = {
    ORV_COMPTE_FIELDS(Virements, compte),
};
static_assert(ORVFieldsFit(kVirementsFields, sizeof(Virements)));

// The dates are plain integers here: swapped, never moved to another origin.
using Dossier = ORVDossierComptableInfos;
constexpr ORVField kDossierFields[] = {
    ORV_FIELD(Dossier, debutExercice, kORVInteger),
    ORV_FIELD(Dossier, finExercice, kORVInteger),
    ORV_FIELD(Dossier, cabinet, kORVText),
    ORV_FIELD(Dossier, comptable, kORVText),
};
static_assert(ORVFieldsFit(kDossierFields, sizeof(Dossier)));

using Report = ORVPeriodReportInfos;
// Both dates lie in the common base, so this one table also serves the five reports derived from
// it. whichComptes and the byte that each report adds need no conversion.
constexpr ORVField kReportFields[] = {
    ORV_FIELD(Report, debut, kORVDate),
    ORV_FIELD(Report, fin, kORVDate),
};
static_assert(ORVFieldsFit(kReportFields, sizeof(Report)));

#undef ORV_COMPTE_FIELDS

// The defaults of the accounting-export settings: string list 420.
constexpr short kDefaultsList = 420;

// Clears all five bytes before copying, so that a two-letter code such as "AC" leaves nothing of
// an older, longer code behind it in the stored record. The limit given to the copy is 4, one less
// than the array.
void setJournal(CPComptaJournal& journal, short index)
{
    unsigned char text[256];
    CPStrGet(kDefaultsList, index, text);
    std::fill(std::begin(journal), std::end(journal), 0);
    CPStrCopy(text, journal, static_cast<short>(sizeof journal - 1));
}

void setNumero(CPComptaCompte& compte, short index)
{
    unsigned char text[256];
    compte.SetNumero(CPStrGet(kDefaultsList, index, text));
}

void setIntitule(CPComptaCompte& compte, short index)
{
    unsigned char text[256];
    compte.SetIntitule(CPStrGet(kDefaultsList, index, text));
}

// The seven accounts of the export with the list entry of their number; the
// label is the entry after it.
struct ExportCompte {
    CPComptaCompte Export::*compte;
    short numero;
};
// The constructor reads both entries of each pair, Check only the label. For compteClient the
// number is entry 8 and the label entry 9; the last pair is 20 and 21. Entries 3 to 7 hold the
// journal codes, so the pairs start after them.
constexpr ExportCompte kExportComptes[] = {
    {&Export::compteClient, 8},        {&Export::compteFournisseur, 10}, {&Export::compteBanque, 12},
    {&Export::compteCharges, 14},      {&Export::compteProduits, 16},    {&Export::compteTvaDeductible, 18},
    {&Export::compteTvaRecuperee, 20},
};

Montant roundedToUnits(Montant value)
{
    return CPArrondi(value, 0);
}

}  // namespace

// DeclarationTVA

DeclarationTVA::DeclarationTVA() : annee(CPGetCurrentYear()), periode(static_cast<short>(CPGetCurrentMonth())) {}

// With tvaN 1000, tvaDed 700, tvaDedImmo 500 and the other taxes and the credit at 0, tvaDue is
// -200. A requested refund of 150 then leaves 50 to carry forward, and one of 300 leaves 0.
Montant DeclarationTVA::Calculate(bool arrondi)
{
    // Each amount is rounded before the sum, so that the balance agrees with the rounded lines:
    // two taxes of 100.40 count as 100 + 100 = 200, while their exact sum would round to 201. The
    // rounded values replace the stored ones, so a later call without rounding cannot bring the
    // cents back.
    if (arrondi) {
        // Field by field: the amounts of a packed record are used by value.
        baseN = roundedToUnits(baseN);
        baseR = roundedToUnits(baseR);
        tvaN = roundedToUnits(tvaN);
        tvaR = roundedToUnits(tvaR);
        baseN_dom = roundedToUnits(baseN_dom);
        baseR_dom = roundedToUnits(baseR_dom);
        tvaN_dom = roundedToUnits(tvaN_dom);
        tvaR_dom = roundedToUnits(tvaR_dom);
        tvaDed = roundedToUnits(tvaDed);
        tvaDedImmo = roundedToUnits(tvaDedImmo);
        tvaCredit = roundedToUnits(tvaCredit);
        tvaDemandeRemboursement = roundedToUnits(tvaDemandeRemboursement);
    }
    // The VAT on acquisitions and service purchases within the EU is both
    // due and deductible: it stays out of the balance.
    tvaDue = tvaN + tvaR + tvaN_dom + tvaR_dom - tvaDed - tvaDedImmo - tvaCredit;
    // Both results are cleared first because at most one of them is set below. A declaration
    // calculated again after its sign has changed would otherwise keep the old one, and a balance
    // of exactly 0 must leave both at 0.
    tvaCreditAReporter = 0;
    tvaAReverser = 0;
    if (tvaDue < 0) {
        // A refund can take the whole credit, never more.
        tvaCreditAReporter = std::max<Montant>(-tvaDue - tvaDemandeRemboursement, 0);
    } else if (tvaDue > 0) {
        // With VAT to pay, the requested refund plays no part.
        tvaAReverser = tvaDue;
    }
    return tvaDue;
}

void DeclarationTVA::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kDeclarationFields, to);
}

void DeclarationTVA::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kDeclarationFields, from);
}

// Takes no encoding and makes no test, so the caller decides whether a swap is needed.
void DeclarationTVA::ByteSwap()
{
    ORVByteSwapFields(this, kDeclarationFields);
}

// ORVExportComptableInfos

ORVExportComptableInfos::ORVExportComptableInfos(bool journalAN)
{
    setJournal(journalAchat, 4);
    setJournal(journalVente, 5);
    // Entry 3 is the opening-balance code and entry 6 the bank code; both share this one field.
    setJournal(journalANBanque, journalAN ? 3 : 6);
    setJournal(journalOD, 7);
    for (const ExportCompte& entry : kExportComptes) {
        setNumero(this->*entry.compte, entry.numero);
        setIntitule(this->*entry.compte, entry.numero + 1);
    }
}

// Meant to be called on a record already filled, since it changes only the selection flag, unset
// dates and labels. The account numbers and journal codes stay as they are.
void ORVExportComptableInfos::Check()
{
    exportSelection = 0;
    // Zero means no date. Both must be zero for the default to apply: a period with only one end
    // set is kept as it is.
    if (exportFrom == 0 && exportUpto == 0) {
        const unsigned short lastYear = CPGetCurrentYear() - 1;
        exportFrom = CPGetDate(1, 1, lastYear);
        exportUpto = CPGetDate(31, 12, lastYear);
    }
    // Replaces all seven labels, the bank account's included, whatever was stored. A caller that
    // wants its own label there has to set it after this call.
    for (const ExportCompte& entry : kExportComptes)
        setIntitule(this->*entry.compte, entry.numero + 1);
}

void ORVExportComptableInfos::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kExportFields, to);
}

void ORVExportComptableInfos::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kExportFields, from);
}

void ORVExportComptableInfos::ByteSwap()
{
    ORVByteSwapFields(this, kExportFields);
}

// ORVImportComptableInfos

ORVImportComptableInfos::ORVImportComptableInfos()
{
    // The import shares string list 420 with the export, which starts at entry 3.
    setNumero(compteBanque, 1);
    setIntitule(compteBanque, 2);
}

void ORVImportComptableInfos::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kImportFields, to);
}

void ORVImportComptableInfos::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kImportFields, from);
}

// ORVVirementsInternesInfos

ORVVirementsInternesInfos::ORVVirementsInternesInfos()
{
    // The texts the export's messages are kept with: "5800000", "Virements internes".
    constexpr short kTexts = 746, kNumero = 8, kIntitule = 9;
    unsigned char text[256];
    // Both texts pass through the same buffer, so the number has to be handed over before the
    // label is read into it.
    compte.SetNumero(CPStrGet(kTexts, kNumero, text));
    compte.SetIntitule(CPStrGet(kTexts, kIntitule, text));
}

void ORVVirementsInternesInfos::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kVirementsFields, to);
}

void ORVVirementsInternesInfos::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kVirementsFields, from);
}

// ORVDossierComptableInfos

void ORVDossierComptableInfos::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kDossierFields, to);
}

void ORVDossierComptableInfos::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kDossierFields, from);
}

// Only the two dates are affected; the other fields are texts and single-byte options.
void ORVDossierComptableInfos::ByteSwap()
{
    ORVByteSwapFields(this, kDossierFields);
}

// ORVPeriodReportInfos

ORVPeriodReportInfos::ORVPeriodReportInfos()
{
    // The whole previous calendar year: a record created during 2024 covers 1 January to 31
    // December 2023.
    const unsigned short lastYear = CPGetCurrentYear() - 1;
    debut = CPGetDate(1, 1, lastYear);
    fin = CPGetDate(31, 12, lastYear);
}

void ORVPeriodReportInfos::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kReportFields, to);
}

void ORVPeriodReportInfos::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kReportFields, from);
}

void ORVPeriodReportInfos::ByteSwap()
{
    ORVByteSwapFields(this, kReportFields);
}

// The five reports are listed under their own types but share kReportFields, whose offsets hold
// for them because the base comes first in each. A new record with a field table needs its own row
// to appear here.
ORVRecordFieldTables ORVComptaRecordsFieldTables()
{
    // Static, so that the rows outlive the call that returns them.
    static constexpr ORVRecordFieldTable kTables[] = {
        ORV_RECORD_TABLE(DeclarationTVA, kDeclarationFields),
        ORV_RECORD_TABLE(ORVExportComptableInfos, kExportFields),
        ORV_RECORD_TABLE(ORVImportComptableInfos, kImportFields),
        ORV_RECORD_TABLE(ORVVirementsInternesInfos, kVirementsFields),
        ORV_RECORD_TABLE(ORVDossierComptableInfos, kDossierFields),
        ORV_RECORD_TABLE(ORVHonorairesReportInfos, kReportFields),
        ORV_RECORD_TABLE(ORVCategoriesReportInfos, kReportFields),
        ORV_RECORD_TABLE(ORVTiersReportInfos, kReportFields),
        ORV_RECORD_TABLE(ORVTVAReportInfos, kReportFields),
        ORV_RECORD_TABLE(ORVLivreComptesInfos, kReportFields),
    };
    return kTables;
}
