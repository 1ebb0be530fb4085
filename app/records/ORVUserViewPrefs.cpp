/*
 * Converts the group's preference records between their stored and in-memory forms. The fields
 * that need conversion are listed once for each record in a constant table, and the record's
 * Encode, Decode and ByteSwap pass that same table to the shared field routines, so the three
 * agree on what they touch. Fields missing from a table are one byte wide, with neither text to
 * convert nor bytes to reorder. The two functions at the end hand out the list of stored
 * preferences and the field tables themselves.
 */
#include "app/records/ORVUserViewPrefs.h"
#include "app/records/ORVRecordTables.h"

#include "app/records/ORVAutoEntPrefs.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/records/ORVProPrefs.h"

namespace {

using Backup = ORVUserBackupPrefs;
// nextDate has its own kind because a date may also move to another origin; listed as a plain
// integer it would keep its number but could mean another day. The two fields fill bytes 2 to 5
// and 6 to 9 of the 10-byte record, after the flag and its pad.
constexpr ORVField kBackupFields[] = {
    ORV_FIELD(Backup, nextDate, kORVDate),
    ORV_FIELD(Backup, delay, kORVInteger),
};
// Evaluated while compiling, so a table that does not fit the record stops the build before it can
// touch stored data.
static_assert(ORVFieldsFit(kBackupFields, sizeof(Backup)));

using Soldes = ORVUserSoldesPrefs;
// kORVInteger covers display, two bytes here, as well as the four-byte delay of the backup record,
// so the width has to come from the field and not from the kind.
constexpr ORVField kSoldesFields[] = {
    ORV_FIELD(Soldes, devise, kORVUnswapped),
    ORV_FIELD(Soldes, display, kORVInteger),
};
static_assert(ORVFieldsFit(kSoldesFields, sizeof(Soldes)));

using Euro = ORVEuroConverterPrefs;
// The currency codes are characters packed into four bytes, such as FRF, and must keep their byte
// order; the amounts between them are eight-byte doubles that do not.
constexpr ORVField kEuroFields[] = {
    ORV_FIELD(Euro, firstDevise, kORVUnswapped),
    ORV_FIELD(Euro, firstAmount, kORVDouble),
    ORV_FIELD(Euro, secondDevise, kORVUnswapped),
    ORV_FIELD(Euro, secondAmount, kORVDouble),
};
static_assert(ORVFieldsFit(kEuroFields, sizeof(Euro)));

using Send = ORVUserSendSoldesPrefs;
// The record is packed, so phoneKey starts at the odd offset 1037, right after the one-byte flag
// at 1036. Fields must be reached by their offsets, not by assuming alignment.
constexpr ORVField kSendSoldesFields[] = {
    ORV_FIELD(Send, email, kORVText),         ORV_FIELD(Send, emailSMTP, kORVText),
    ORV_FIELD(Send, emailNextDate, kORVDate), ORV_FIELD(Send, emailDelay, kORVInteger),
    ORV_FIELD(Send, addressID, kORVText),     ORV_FIELD(Send, taskID, kORVText),
    ORV_FIELD(Send, phoneKey, kORVText),
};
static_assert(ORVFieldsFit(kSendSoldesFields, sizeof(Send)));

// The one listed field is text, which has no byte order; that is why this record's ByteSwap is
// empty in the header.
constexpr ORVField kSynchroiOSFields[] = {ORV_FIELD(ORVUserSynchroiOSPrefs, groupe, kORVText)};
constexpr ORVField kSynchroMobileFields[] = {ORV_FIELD(ORVUserSynchroMobilePrefs, pdaIndex, kORVInteger)};

// lastUpdate is swapped only: it never moves to another date origin. The
// scrambled password converts like the texts around it.
using Boutique = ORVM6boutiquePrefs;
// These rows cover the whole record: 4 bytes of date and three texts of 256 make 772.
constexpr ORVField kBoutiqueFields[] = {
    ORV_FIELD(Boutique, lastUpdate, kORVInteger),
    ORV_FIELD(Boutique, login, kORVText),
    ORV_FIELD(Boutique, password, kORVText),
    ORV_FIELD(Boutique, folderName, kORVText),
};
static_assert(ORVFieldsFit(kBoutiqueFields, sizeof(Boutique)));

// The order of the rows is the order of reading and writing, so a new row's place matters. Rows
// with arguments give the id and name here; the others rely on the record type for them. Names are
// Mac Roman bytes, 0x8E being é. A hex escape swallows every hex digit after it: the s in
// "Tr\x8Esorerie" ends it, but a letter from a to f would need a split literal, as "Ech\x8E"
// "ancier" has.
constexpr ORVPrefsEntry kUserPrefs[] = {
    ORVPrefsEntryOf<ORVUserAddressPrefs>(1014, "Identit\x8E"),
    ORVPrefsEntryOf<ORVUserComptesPrefs>(1042, "Comptes"),
    ORVPrefsEntryOf<ORVUserSoldesPrefs>(),
    ORVPrefsEntryOf<ORVCompteBilanPrefs>(1008, "Bilan global"),
    ORVPrefsEntryOf<ORVCompteAffectationsPrefs>(1036, "Affectations globales"),
    ORVPrefsEntryOf<ORVCompteBilanCroisePrefs>(1037, "BilanCroise global"),
    ORVPrefsEntryOf<ORVCompteFiltresPrefs>(1013, "Filtres globaux"),
    ORVPrefsEntryOf<ORVCompteTresorPrefs>(1016, "Tr\x8Esorerie globale"),
    ORVPrefsEntryOf<ORVCompteTitresPrefs>(1017, "Portefeuille global"),
    ORVPrefsEntryOf<ORVUserBudgetPrefs>(),
    ORVPrefsEntryOf<ORVEuroConverterPrefs>(),
    ORVPrefsEntryOf<ORVUserSendSoldesPrefs>(),
    ORVPrefsEntryOf<ORVUserBackupPrefs>(),
    ORVPrefsEntryOf<ORVUserEcheancierPrefs>(),
    ORVPrefsEntryOf<ORVGraphViewPrefs>(1041, "GrophView"),  // the stored name, as files hold it
    ORVPrefsEntryOf<ORVUserCalculTVAPrefs>(),
    ORVPrefsEntryOf<ORVUserTiersPrefs>(),
    ORVPrefsEntryOf<ORVUserAffairesPrefs>(),
    ORVPrefsEntryOf<ORVUserPlanPrefs>(),
    ORVPrefsEntryOf<ORVUserTdBPrefs>(),
    ORVPrefsEntryOf<ORVUserAchatsPrefs>(),
    ORVPrefsEntryOf<ORVUserFacturesPrefs>(),
    ORVPrefsEntryOf<ORVUserVentesParArticlesPrefs>(),
    ORVPrefsEntryOf<ORVUserVentesParClientsPrefs>(),
    ORVPrefsEntryOf<ORVDossierComptableInfos>(),
    ORVPrefsEntryOf<ORVCategoriesReportInfos>(),
    ORVPrefsEntryOf<ORVTiersReportInfos>(),
    ORVPrefsEntryOf<ORVTVAReportInfos>(),
    ORVPrefsEntryOf<ORVHonorairesReportInfos>(),
    ORVPrefsEntryOf<ORVUserImmosPrefs>(),
    ORVPrefsEntryOf<ORVUserSynchroPrefs>(),
    ORVPrefsEntryOf<ORVUserSiteMarchandPrefs>(),
    ORVPrefsEntryOf<ORVUserAutoEntActivitePrefs>(),
    ORVPrefsEntryOf<ORVUserAutoEntBaremePrefs>(),
    ORVPrefsEntryOf<ORVLivreComptesInfos>(),
    ORVPrefsEntryOf<ORVExportComptableInfos>(),
    ORVPrefsEntryOf<ORVImportComptableInfos>(),
    ORVPrefsEntryOf<ORVVirementsInternesInfos>(),
};

}  // namespace

// ORVUserBackupPrefs

void ORVUserBackupPrefs::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kBackupFields, to);
}

void ORVUserBackupPrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kBackupFields, from);
}

// Swapping is its own inverse, so one method serves both directions: a delay of 7 becomes
// 0x07000000, and a second swap gives 7 again.
void ORVUserBackupPrefs::ByteSwap()
{
    ORVByteSwapFields(this, kBackupFields);
}

// ORVUserSoldesPrefs

void ORVUserSoldesPrefs::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kSoldesFields, to);
}

void ORVUserSoldesPrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kSoldesFields, from);
}

// Only display changes, 1 becoming 0x0100; devise is passed along but marked unswapped.
void ORVUserSoldesPrefs::ByteSwap()
{
    ORVByteSwapFields(this, kSoldesFields);
}

// ORVEuroConverterPrefs

void ORVEuroConverterPrefs::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kEuroFields, to);
}

void ORVEuroConverterPrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kEuroFields, from);
}

void ORVEuroConverterPrefs::ByteSwap()
{
    ORVByteSwapFields(this, kEuroFields);
}

// ORVUserSendSoldesPrefs

void ORVUserSendSoldesPrefs::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kSendSoldesFields, to);
}

// Works in place, so call it once per record read: a second call would take texts already
// converted as still being in the source encoding.
void ORVUserSendSoldesPrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kSendSoldesFields, from);
}

// Reorders emailNextDate and emailDelay alone, a delay of 8 becoming 0x0800; the texts in the same
// table stay as they are.
void ORVUserSendSoldesPrefs::ByteSwap()
{
    ORVByteSwapFields(this, kSendSoldesFields);
}

// The records nothing stores

void ORVUserSynchroiOSPrefs::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kSynchroiOSFields, to);
}

void ORVUserSynchroiOSPrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kSynchroiOSFields, from);
}

void ORVUserSynchroMobilePrefs::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kSynchroMobileFields, to);
}

void ORVUserSynchroMobilePrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kSynchroMobileFields, from);
}

void ORVUserSynchroMobilePrefs::ByteSwap()
{
    ORVByteSwapFields(this, kSynchroMobileFields);
}

void ORVM6boutiquePrefs::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kBoutiqueFields, to);
}

void ORVM6boutiquePrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kBoutiqueFields, from);
}

void ORVM6boutiquePrefs::ByteSwap()
{
    ORVByteSwapFields(this, kBoutiqueFields);
}

// The preference ids

ORVPrefsTable ORVUserPrefsTable()
{
    return kUserPrefs;
}

// Makes the tables above, private to this file, reachable from outside. The three records without
// a preference id are included, so a new field table needs a row here even if nothing stores its
// record.
ORVRecordFieldTables ORVUserViewPrefsFieldTables()
{
    // Static, so the rows outlive the call; a result that refers to a plain local array would
    // dangle.
    static constexpr ORVRecordFieldTable kTables[] = {
        ORV_RECORD_TABLE(ORVUserBackupPrefs, kBackupFields),
        ORV_RECORD_TABLE(ORVUserSoldesPrefs, kSoldesFields),
        ORV_RECORD_TABLE(ORVEuroConverterPrefs, kEuroFields),
        ORV_RECORD_TABLE(ORVUserSendSoldesPrefs, kSendSoldesFields),
        ORV_RECORD_TABLE(ORVUserSynchroiOSPrefs, kSynchroiOSFields),
        ORV_RECORD_TABLE(ORVUserSynchroMobilePrefs, kSynchroMobileFields),
        ORV_RECORD_TABLE(ORVM6boutiquePrefs, kBoutiqueFields),
    };
    return kTables;
}
