/*
 * Converts the account's view and preference records between their in-memory form and their stored
 * form, and provides the catalogue that ties preference ids to names. Each record has constexpr
 * tables of the fields that need work, and its Encode, Decode and ByteSwap pass them to shared
 * routines that change the record in place. Records with steps beyond a single table, such as the
 * parameter count of ORVComptePointagePrefs or encoursMode of ORVCompteInternetPrefs, must order
 * them around the byte swap, so Decode runs them in the reverse order of Encode. The same tables
 * are also handed out through ORVCompteViewPrefsFieldTables.
 */
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVRecordTables.h"

#include <iterator>
#include <span>

#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteDefaultValues.h"
#include "app/records/ORVCurrentYear.h"
#include "app/records/ORVUserViewPrefs.h"
#include "framework/core/CPStringUtils.h"

namespace {

using List = ORVCompteListPrefs;
// Of the embedded RemiseInfos only the deposit number is listed, because the four flags behind it
// are single bytes with nothing to convert. devise is marked kORVUnswapped, so its bytes stay in
// their stored order while the integers beside it are swapped.
constexpr ORVField kListFields[] = {
    ORV_FIELD(List, devise, kORVUnswapped),    ORV_FIELD(List, soldesMode, kORVInteger),
    ORV_FIELD(List, printFont, kORVInteger),   ORV_FIELD(List, printSize, kORVInteger),
    ORV_FIELD(List, pointageDate, kORVDate),   ORV_FIELD(List, pointageReleve, kORVText),
    ORV_FIELD(List, remiseInfos.no, kORVText),
};
// This stops the build when an entry no longer fits the record. It does not notice a field missing
// from the table; such a field would be stored and read back without conversion.
static_assert(ORVFieldsFit(kListFields, sizeof(List)));

// setID follows the 20 bytes of the layout (offsetof does not reach into a
// derived record).
constexpr ORVField kFiltresFields[] = {{sizeof(ORVTotalsViewLayout), sizeof(CPResID), kORVInteger, sizeof(CPResID)}};
static_assert(ORVFieldsFit(kFiltresFields, sizeof(ORVCompteFiltresPrefs)));

using Titres = ORVCompteTitresPrefs;
constexpr ORVField kTitresFields[] = {
    ORV_FIELD(Titres, devise, kORVUnswapped),
    ORV_FIELD(Titres, autoFileRefID, kORVInteger),
    ORV_FIELD(Titres, period, kORVDate),
};
static_assert(ORVFieldsFit(kTitresFields, sizeof(Titres)));

using Tresor = ORVCompteTresorPrefs;
constexpr ORVField kTresorFields[] = {
    ORV_FIELD(Tresor, devise, kORVUnswapped),   ORV_FIELD(Tresor, horizZoom, kORVInteger),
    ORV_FIELD(Tresor, vertZoom, kORVInteger),   ORV_FIELD(Tresor, period, kORVDate),
    ORV_FIELD(Tresor, simuOffset, kORVInteger), ORV_FIELD(Tresor, simuDate, kORVDate),
};
static_assert(ORVFieldsFit(kTresorFields, sizeof(Tresor)));

constexpr ORVField kNotesFields[] = {ORV_FIELD(ORVCompteNotesPrefs, defaultNote, kORVInteger)};

// encoursMode is moved to the date origin by hand (see convertEncoursMode);
// importDate is stored as held, so both are only swapped here.
using Internet = ORVCompteInternetPrefs;
constexpr ORVField kInternetFields[] = {
    ORV_FIELD(Internet, solde, kORVDouble),          ORV_FIELD(Internet, date, kORVDate),
    ORV_FIELD(Internet, encoursMode, kORVInteger),   ORV_FIELD(Internet, importDate, kORVInteger),
    ORV_FIELD(Internet, scriptAliasId, kORVInteger), ORV_FIELD(Internet, dividerPos, kORVInteger),
};
static_assert(ORVFieldsFit(kInternetFields, sizeof(Internet)));

using Seuils = ORVCompteEcheancierPrefs;
constexpr ORVField kEcheancierFields[] = {
    ORV_FIELD(Seuils, seuilOpPositif, kORVDouble),
    ORV_FIELD(Seuils, seuilOpNegatif, kORVDouble),
    ORV_FIELD(Seuils, seuilSoldePositif, kORVDouble),
    ORV_FIELD(Seuils, seuilSoldeNegatif, kORVDouble),
};
static_assert(ORVFieldsFit(kEcheancierFields, sizeof(Seuils)));

// The scrambled password converts like the texts around it, as the peers
// reading the exchange file expect. The parameters in use convert through
// kParamsFields.
using Pointage = ORVComptePointagePrefs;
constexpr ORVField kPointageFields[] = {
    ORV_FIELD(Pointage, url, kORVText),          ORV_FIELD(Pointage, script, kORVText),
    ORV_FIELD(Pointage, paramsNbr, kORVInteger), ORV_FIELD(Pointage, login, kORVText),
    ORV_FIELD(Pointage, password, kORVText),
};
static_assert(ORVFieldsFit(kPointageFields, sizeof(Pointage)));

// Each parameter has its own entry so that paramsInUse can take just the leading ones. A single
// entry for the whole array would convert the unused slots as well.
constexpr ORVField kParamsFields[] = {
    ORV_FIELD(Pointage, params[0], kORVText), ORV_FIELD(Pointage, params[1], kORVText),
    ORV_FIELD(Pointage, params[2], kORVText), ORV_FIELD(Pointage, params[3], kORVText),
    ORV_FIELD(Pointage, params[4], kORVText),
};
// paramsInUse clamps its count to kNbrOfAccountUpdateParams and then takes that many entries from
// this table. If the constant grew without a new entry here, the subspan could run past the end.
static_assert(std::size(kParamsFields) == kNbrOfAccountUpdateParams);
static_assert(ORVFieldsFit(kParamsFields, sizeof(Pointage)));

using Palm = ORVComptePalmPrefs;
constexpr ORVField kPalmFields[] = {
    ORV_FIELD(Palm, linkID, kORVInteger),
    ORV_FIELD(Palm, lastUpdate, kORVDate),
    ORV_FIELD(Palm, userName, kORVText),
};
static_assert(ORVFieldsFit(kPalmFields, sizeof(Palm)));

using Lib = LibelleTelematique;
// mois is a month number or one of the codes that GetBudgetMonth interprets, not a date, so it is
// swapped as an integer and never moved to another date origin.
constexpr ORVField kLibelleFields[] = {
    ORV_FIELD(Lib, libelle, kORVText),    ORV_FIELD(Lib, mode, kORVInteger),
    ORV_FIELD(Lib, mois, kORVInteger),    ORV_FIELD(Lib, categorie, kORVInteger),
    ORV_FIELD(Lib, tva, kORVInteger),     ORV_FIELD(Lib, tiers, kORVInteger),
    ORV_FIELD(Lib, affaire, kORVInteger), ORV_FIELD(Lib, affectation, kORVInteger),
};
static_assert(ORVFieldsFit(kLibelleFields, sizeof(Lib)));

// Stored files hold encoursMode moved like a date: widened with its sign,
// shifted to the date origin and cut back to 16 bits. The shift is undone
// modulo 2^16, so the value comes back unchanged.
CPResID convertEncoursMode(CPResID mode, CPDataDateEncoding from, CPDataDateEncoding to)
{
    const auto widened = static_cast<CPDate>(static_cast<std::int32_t>(mode));
    // Only the low 16 bits are kept, and the opposite shift restores them even after an overflow.
    // If the shift were 100, a mode of -1 would be stored as 99; taking 100 away again gives -1,
    // which is cut to 65535 and read back as the 16-bit value -1.
    return static_cast<CPResID>(static_cast<std::uint16_t>(CPEncodeDate(widened, from, to)));
}

// The parameters in use, in the order of the machine: never more than exist.
std::span<const ORVField> paramsInUse(short paramsNbr)
{
    // The count comes from the record itself, so it may hold any short: -3 gives no entries, 2
    // gives the first two, and 9 gives all five.
    const int count = std::clamp<int>(paramsNbr, 0, kNbrOfAccountUpdateParams);
    return std::span<const ORVField>(kParamsFields).first(static_cast<std::size_t>(count));
}

// Names are written one byte per character, with accented letters as hex escapes. Such an escape
// swallows every hex digit that follows it, so when a name continues with a digit or a letter from
// a to f, the literal has to be split after the escape.
constexpr ORVPrefsEntry kComptePrefs[] = {
    ORVPrefsEntryOf<ORVCompteBanqueInfos>(900, "Banque"),
    ORVPrefsEntryOf<ORVCompteDefaultValues>(901, "Default Values"),
    ORVPrefsEntryOf<ORVExportComptableInfos>(),
    ORVPrefsEntryOf<ORVImportComptableInfos>(),
    ORVPrefsEntryOf<ORVComptePointagePrefs>(),
    ORVPrefsEntryOf<ORVComptePalmPrefs>(),
    ORVPrefsEntryOf<ORVCompteListPrefs>(),
    ORVPrefsEntryOf<ORVCompteBilanPrefs>(1001, "Suivi"),
    ORVPrefsEntryOf<ORVCompteNotesPrefs>(),
    ORVPrefsEntryOf<ORVCompteTresorPrefs>(1005, "Tr\x8Esorerie"),
    ORVPrefsEntryOf<ORVCompteInternetPrefs>(),
    ORVPrefsEntryOf<ORVCompteFiltresPrefs>(1009, "Filtres"),
    ORVPrefsEntryOf<ORVCompteTitresPrefs>(1011, "Portefeuille"),
    ORVPrefsEntryOf<ORVUserAddressPrefs>(1014, "User Address"),
    ORVPrefsEntryOf<ORVCompteAffectationsPrefs>(1038, "Affectations"),
    ORVPrefsEntryOf<ORVCompteBilanCroisePrefs>(1039, "Suivi crois\x8E"),
    ORVPrefsEntryOf<ORVCompteEcheancierPrefs>(),
    // The register's group states: an array of ORVCompteListGroupPref.
    {1083, "S\x8Eparateurs", 0, 0, 0, nullptr},
};

}  // namespace

// ORVCompteListPrefs

void ORVCompteListPrefs::Encode(const CPDataEncoding& to)
{
    // The record itself is converted, so after this call its fields no longer hold values the
    // program can use directly. Encode a copy if the record is still needed.
    ORVEncodeFields(this, kListFields, to);
}

void ORVCompteListPrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kListFields, from);
}

void ORVCompteListPrefs::ByteSwap()
{
    ORVByteSwapFields(this, kListFields);
}

// ORVCompteFiltresPrefs

void ORVCompteFiltresPrefs::Encode(const CPDataEncoding& to)
{
    // The base converts the 20 bytes of the layout and the table adds setID behind them. The call
    // has to be qualified, since a plain Encode would call this method again.
    ORVTotalsViewLayout::Encode(to);
    ORVEncodeFields(this, kFiltresFields, to);
}

void ORVCompteFiltresPrefs::Decode(const CPDataEncoding& from)
{
    ORVTotalsViewLayout::Decode(from);
    ORVDecodeFields(this, kFiltresFields, from);
}

void ORVCompteFiltresPrefs::ByteSwap()
{
    ORVTotalsViewLayout::ByteSwap();
    ORVByteSwapFields(this, kFiltresFields);
}

// ORVCompteTitresPrefs

ORVCompteTitresPrefs::ORVCompteTitresPrefs() : period(ORVCurrentYearPeriod()) {}

void ORVCompteTitresPrefs::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kTitresFields, to);
}

void ORVCompteTitresPrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kTitresFields, from);
}

void ORVCompteTitresPrefs::ByteSwap()
{
    ORVByteSwapFields(this, kTitresFields);
}

// ORVCompteTresorPrefs

ORVCompteTresorPrefs::ORVCompteTresorPrefs() : period(ORVCurrentYearPeriod()) {}

void ORVCompteTresorPrefs::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kTresorFields, to);
}

void ORVCompteTresorPrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kTresorFields, from);
}

void ORVCompteTresorPrefs::ByteSwap()
{
    ORVByteSwapFields(this, kTresorFields);
}

// ORVCompteNotesPrefs

void ORVCompteNotesPrefs::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kNotesFields, to);
}

void ORVCompteNotesPrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kNotesFields, from);
}

void ORVCompteNotesPrefs::ByteSwap()
{
    ORVByteSwapFields(this, kNotesFields);
}

// ORVCompteInternetPrefs

void ORVCompteInternetPrefs::Encode(const CPDataEncoding& to)
{
    // The shift is arithmetic and needs encoursMode in the machine's byte order, so it comes
    // before the table may swap the field.
    encoursMode = convertEncoursMode(encoursMode, kCP1904Dates, to.fDateEncoding);
    ORVEncodeFields(this, kInternetFields, to);
}

void ORVCompteInternetPrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kInternetFields, from);
    // The table has by now put encoursMode in the machine's byte order, so the shift made by
    // Encode can be taken back.
    encoursMode = convertEncoursMode(encoursMode, from.fDateEncoding, kCP1904Dates);
}

void ORVCompteInternetPrefs::ByteSwap()
{
    // Only the byte order changes here. encoursMode keeps whatever date origin it had, so this
    // does not replace Encode or Decode.
    ORVByteSwapFields(this, kInternetFields);
}

// ORVCompteEcheancierPrefs

void ORVCompteEcheancierPrefs::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kEcheancierFields, to);
}

void ORVCompteEcheancierPrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kEcheancierFields, from);
}

void ORVCompteEcheancierPrefs::ByteSwap()
{
    ORVByteSwapFields(this, kEcheancierFields);
}

// ORVComptePointagePrefs

ORVComptePointagePrefs::ORVComptePointagePrefs()
{
    // The buffer takes the longest length-prefixed text, one length byte and 255 characters,
    // whatever the size of url.
    unsigned char text[256];
    CPStrGet(420, 22, text);
    // The limit counts characters only; the byte taken off sizeof url is the one that holds the
    // length.
    CPStrCopy(text, url, static_cast<short>(sizeof url - 1));
}

void ORVComptePointagePrefs::Encode(const CPDataEncoding& to)
{
    // The count is read in the machine's order, before the swap.
    ORVEncodeFields(this, paramsInUse(paramsNbr), to);
    // This table contains paramsNbr and so has to come last. On a machine that swaps, a count of 2
    // would turn into 512, be clamped to 5, and have three unused slots converted too.
    ORVEncodeFields(this, kPointageFields, to);
}

void ORVComptePointagePrefs::Decode(const CPDataEncoding& from)
{
    // paramsNbr is part of this table, so the parameters can be counted only once it has been
    // decoded.
    ORVDecodeFields(this, kPointageFields, from);
    // The count is read in the machine's order, after the swap.
    ORVDecodeFields(this, paramsInUse(paramsNbr), from);
}

void ORVComptePointagePrefs::ByteSwap()
{
    // The parameters are left out because they are texts, which have no byte order, so the count
    // does not matter here.
    ORVByteSwapFields(this, kPointageFields);
}

// ORVComptePalmPrefs

void ORVComptePalmPrefs::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kPalmFields, to);
}

void ORVComptePalmPrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kPalmFields, from);
}

void ORVComptePalmPrefs::ByteSwap()
{
    ORVByteSwapFields(this, kPalmFields);
}

// LibelleTelematique

CPMonth LibelleTelematique::GetBudgetMonth(CPMonth operationMonth) const
{
    switch (mois) {
        // The month wraps round the year: for an operation in January this gives 12, meaning
        // December of the year before. Only the month is returned, so a caller that also needs the
        // year has to detect the wrap itself.
        case kLibMoisPrecedent: return operationMonth <= 1 ? 12 : static_cast<CPMonth>(operationMonth - 1);
        case kLibMoisSuivant: return operationMonth >= 12 ? 1 : static_cast<CPMonth>(operationMonth + 1);
        // A value from 1 to 12 names a fixed month whatever the operation's date. Anything else, 0
        // included, leaves the operation's own month.
        default: return mois >= 1 && mois <= 12 ? static_cast<CPMonth>(mois) : operationMonth;
    }
}

void LibelleTelematique::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kLibelleFields, to);
}

void LibelleTelematique::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kLibelleFields, from);
}

void LibelleTelematique::ByteSwap()
{
    ORVByteSwapFields(this, kLibelleFields);
}

// The preference ids

unsigned char* ORVPrefsEntry::GetName(unsigned char* out) const
{
    // A string list takes precedence over the literal name, which is used only when nameList is 0.
    if (nameList != 0)
        return CPStrGet(nameList, nameIndex, out);
    // The length has to fit in the single byte at out[0], so longer names are cut to 255
    // characters. "Suivi" writes 5 and then its five letters, with no terminating zero; out needs
    // room for up to 256 bytes.
    const std::size_t length = std::min<std::size_t>(name.size(), 255);
    out[0] = static_cast<unsigned char>(length);
    std::memcpy(out + 1, name.data(), length);
    return out;
}

const ORVPrefsEntry* ORVFindPrefsEntry(ORVPrefsTable table, CPResID id)
{
    for (const ORVPrefsEntry& entry : table) {
        // The search stops at the first match, so if an id were listed twice the later entry would
        // never be found. The result points at the entry itself, not at a copy, and is null for an
        // unknown id.
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

ORVPrefsTable ORVComptePrefsTable()
{
    return kComptePrefs;
}

ORVRecordFieldTables ORVCompteViewPrefsFieldTables()
{
    // Static storage lets a view of this array outlive the call. ORVComptePointagePrefs is listed
    // twice because its fields are split over two tables, so code looking up a record by type must
    // not stop at the first match. A table added above has to be entered here as well to be
    // included.
    static constexpr ORVRecordFieldTable kTables[] = {
        ORV_RECORD_TABLE(ORVCompteListPrefs, kListFields),
        ORV_RECORD_TABLE(ORVCompteFiltresPrefs, kFiltresFields),
        ORV_RECORD_TABLE(ORVCompteTitresPrefs, kTitresFields),
        ORV_RECORD_TABLE(ORVCompteTresorPrefs, kTresorFields),
        ORV_RECORD_TABLE(ORVCompteNotesPrefs, kNotesFields),
        ORV_RECORD_TABLE(ORVCompteInternetPrefs, kInternetFields),
        ORV_RECORD_TABLE(ORVCompteEcheancierPrefs, kEcheancierFields),
        ORV_RECORD_TABLE(ORVComptePointagePrefs, kPointageFields),
        ORV_RECORD_TABLE(ORVComptePointagePrefs, kParamsFields),
        ORV_RECORD_TABLE(ORVComptePalmPrefs, kPalmFields),
        ORV_RECORD_TABLE(LibelleTelematique, kLibelleFields),
    };
    return kTables;
}
