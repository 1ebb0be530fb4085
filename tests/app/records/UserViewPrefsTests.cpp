/*
 * Checks the preference records of a user's views: their sizes, the table that lists them for
 * reading and writing, their default values, and what encoding does to each kind of field. The
 * table test ties a record type to its id, name and stored size; the later tests build records
 * directly, without going through the table. Currency codes, numbers, texts and dates each follow
 * their own rule when encoded, so a test usually sets one field of several kinds and compares the
 * raw bytes. Three record types have a layout but no row in the table, and they are tested last.
 */
#include "app/records/ORVAutoEntPrefs.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/records/ORVProPrefs.h"
#include "app/records/ORVUserViewPrefs.h"
#include "tests/app/records/DisplayPrefsTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

class UserViewPrefs : public PrefsRecordsFixture {};

}  // namespace

// Uses a suite name of its own because GoogleTest does not let TEST and TEST_F share one, and
// sizes need no fixture.
TEST(UserViewPrefsLayout, SizesAndKeyOffsets)
{
    // The offsets can be checked by adding up: phoneKey at 1037 is 256 bytes long, which puts
    // phoneUpdateAuto at 1293 and the end at 1294. Several fields sit at odd offsets, so the
    // records depend on being packed.
    const LayoutCase cases[] = {
        {"ORVUserAddressPrefs", sizeof(ORVUserAddressPrefs), 406},
        {"ORVUserAddressPrefs::email", offsetof(ORVUserAddressPrefs, userAddress.email), 320},
        {"ORVUserBackupPrefs", sizeof(ORVUserBackupPrefs), 10},
        {"ORVUserBackupPrefs::delay", offsetof(ORVUserBackupPrefs, delay), 6},
        {"ORVUserSoldesPrefs", sizeof(ORVUserSoldesPrefs), 6},
        {"ORVUserBudgetPrefs", sizeof(ORVUserBudgetPrefs), 20},
        {"ORVUserEcheancierPrefs", sizeof(ORVUserEcheancierPrefs), 1},
        {"ORVEuroConverterPrefs", sizeof(ORVEuroConverterPrefs), 26},
        {"ORVEuroConverterPrefs::secondDevise", offsetof(ORVEuroConverterPrefs, secondDevise), 12},
        {"ORVUserSendSoldesPrefs", sizeof(ORVUserSendSoldesPrefs), 1294},
        {"ORVUserSendSoldesPrefs::emailNextDate", offsetof(ORVUserSendSoldesPrefs, emailNextDate), 516},
        {"ORVUserSendSoldesPrefs::taskUpdateAuto", offsetof(ORVUserSendSoldesPrefs, taskUpdateAuto), 1036},
        {"ORVUserSendSoldesPrefs::phoneKey", offsetof(ORVUserSendSoldesPrefs, phoneKey), 1037},
        {"ORVUserSendSoldesPrefs::phoneUpdateAuto", offsetof(ORVUserSendSoldesPrefs, phoneUpdateAuto), 1293},
        {"ORVUserSynchroiOSPrefs", sizeof(ORVUserSynchroiOSPrefs), 257},
        {"ORVUserSynchroMobilePrefs", sizeof(ORVUserSynchroMobilePrefs), 4},
        {"ORVM6boutiquePrefs", sizeof(ORVM6boutiquePrefs), 772},
        {"ORVM6boutiquePrefs::password", offsetof(ORVM6boutiquePrefs, password), 260},
    };
    ExpectLayout(cases);
}

TEST_F(UserViewPrefs, GroupIdsInTheirReadAndWriteOrder)
{
    // Each row holds the id, the name, the stored size and the address of the record type's
    // descriptor. Order is part of the check and does not follow the ids: 1014 comes before 1042,
    // then 1003. A new kind of record therefore needs its row here at the same position as in the
    // table. Names are compared as spelled, accents included, and a size here must match the
    // layout of its type.
    ExpectPrefsTable(ORVUserPrefsTable(),
                     {
                         {1014, "Identité", 406, &kORVPrefsRecord<ORVUserAddressPrefs>},
                         {1042, "Comptes", 6, &kORVPrefsRecord<ORVUserComptesPrefs>},
                         {1003, "Soldes globaux", 6, &kORVPrefsRecord<ORVUserSoldesPrefs>},
                         {1008, "Bilan global", 20, &kORVPrefsRecord<ORVCompteBilanPrefs>},
                         {1036, "Affectations globales", 22, &kORVPrefsRecord<ORVCompteAffectationsPrefs>},
                         {1037, "BilanCroise global", 22, &kORVPrefsRecord<ORVCompteBilanCroisePrefs>},
                         {1013, "Filtres globaux", 22, &kORVPrefsRecord<ORVCompteFiltresPrefs>},
                         {1016, "Trésorerie globale", 28, &kORVPrefsRecord<ORVCompteTresorPrefs>},
                         {1017, "Portefeuille global", 20, &kORVPrefsRecord<ORVCompteTitresPrefs>},
                         {1010, "Budget", 20, &kORVPrefsRecord<ORVUserBudgetPrefs>},
                         {1025, "Convertisseur Euro", 26, &kORVPrefsRecord<ORVEuroConverterPrefs>},
                         {1035, "Envoi des soldes", 1294, &kORVPrefsRecord<ORVUserSendSoldesPrefs>},
                         {1040, "Backup", 10, &kORVPrefsRecord<ORVUserBackupPrefs>},
                         {1045, "Echéancier", 1, &kORVPrefsRecord<ORVUserEcheancierPrefs>},
                         {1041, "GrophView", 7, &kORVPrefsRecord<ORVGraphViewPrefs>},
                         {1021, "Calcul de TVA", 20, &kORVPrefsRecord<ORVUserCalculTVAPrefs>},
                         {1022, "Tiers", 22, &kORVPrefsRecord<ORVUserTiersPrefs>},
                         {1023, "Affaires", 22, &kORVPrefsRecord<ORVUserAffairesPrefs>},
                         {1024, "Plan comptable", 1, &kORVPrefsRecord<ORVUserPlanPrefs>},
                         {1026, "Tableau de bord", 20, &kORVPrefsRecord<ORVUserTdBPrefs>},
                         {1059, "Achats", 108, &kORVPrefsRecord<ORVUserAchatsPrefs>},
                         {1027, "Factures", 264, &kORVPrefsRecord<ORVUserFacturesPrefs>},
                         {1028, "Ventes par articles", 16, &kORVPrefsRecord<ORVUserVentesParArticlesPrefs>},
                         {1086, "Ventes par clients", 16, &kORVPrefsRecord<ORVUserVentesParClientsPrefs>},
                         {1029, "Dossier comptable", 108, &kORVPrefsRecord<ORVDossierComptableInfos>},
                         {1032, "Totaux par Catégories", 10, &kORVPrefsRecord<ORVCategoriesReportInfos>},
                         {1033, "Totaux par Tiers", 10, &kORVPrefsRecord<ORVTiersReportInfos>},
                         {1034, "Totaux par TVA", 10, &kORVPrefsRecord<ORVTVAReportInfos>},
                         {1030, "Honoraires", 10, &kORVPrefsRecord<ORVHonorairesReportInfos>},
                         {1031, "Immobilisations", 8, &kORVPrefsRecord<ORVUserImmosPrefs>},
                         {1092, "Synchronisation", 260, &kORVPrefsRecord<ORVUserSynchroPrefs>},
                         {1093, "Site marchand", 524, &kORVPrefsRecord<ORVUserSiteMarchandPrefs>},
                         {1089, "Activité", 56, &kORVPrefsRecord<ORVUserAutoEntActivitePrefs>},
                         {1090, "Barèmes", 350, &kORVPrefsRecord<ORVUserAutoEntBaremePrefs>},
                         {1043, "Livre de comptes", 10, &kORVPrefsRecord<ORVLivreComptesInfos>},
                         {902, "Export comptable", 1944, &kORVPrefsRecord<ORVExportComptableInfos>},
                         {903, "Import comptable", 278, &kORVPrefsRecord<ORVImportComptableInfos>},
                         {906, "Virements internes", 272, &kORVPrefsRecord<ORVVirementsInternesInfos>},
                     });
}

TEST_F(UserViewPrefs, NewGroupRecordsHaveTheirDefaults)
{
    // Read once, before the records are built: nextDate can equal it only if the clock stands
    // still in between.
    const CPDate now = CPGetDate();
    const ORVUserBackupPrefs backup;
    EXPECT_EQ(+backup.enabled, 0);
    EXPECT_EQ(+backup.delay, 7u);
    // A new backup record is due at once; the delay of 7 is not added to its first date.
    EXPECT_EQ(+backup.nextDate, now);

    const ORVUserSendSoldesPrefs send;
    EXPECT_EQ(+send.sendMethod, kSendSoldesPhone);
    EXPECT_EQ(+send.emailDelay, 8);
    EXPECT_EQ(+send.emailAuto, 0);
    // Zero stands for no date here, unlike the backup record, which starts from the current one.
    EXPECT_EQ(+send.emailNextDate, 0u);

    const ORVEuroConverterPrefs euro;
    // The codes' bytes read as the names, as currency codes are stored.
    EXPECT_EQ(std::memcmp(&euro.firstDevise, "FRF ", 4), 0);
    EXPECT_EQ(std::memcmp(&euro.secondDevise, "EUR ", 4), 0);
    EXPECT_EQ(+euro.firstToSecond, 1);

    const ORVUserAddressPrefs identity;  // a group without record 1014
    EXPECT_TRUE(identity.userAddress.IsEmpty());

    EXPECT_EQ(+ORVUserSoldesPrefs().display, 1);
    EXPECT_EQ(+ORVUserEcheancierPrefs().synchronize, 0);
    EXPECT_EQ(+ORVUserSynchroMobilePrefs().pdaIndex, 1);
    // The expected date is written out in full, so it has to agree with the day on which the
    // fixture runs the test.
    EXPECT_EQ(+ORVUserBudgetPrefs().period.begin, CPGetDate(1, 1, 2024));
}

TEST_F(UserViewPrefs, CurrencyCodesKeepTheirBytesAndAmountsSwap)
{
    ORVEuroConverterPrefs euro;
    euro.firstAmount = 100.0;
    euro.secondAmount = 15.24;
    const ORVEuroConverterPrefs stored = Encoded(euro, CPMacPowerPCEncoding());
    const unsigned char* bytes = RawBytes(stored);
    // The code at offset 0 stays as it is in memory while the amount right after it, at offset 4,
    // is swapped; swapping both would spoil the text of the code.
    EXPECT_EQ(std::memcmp(bytes + 0, &euro.firstDevise, 4), 0);
    EXPECT_EQ(std::memcmp(bytes + 12, &euro.secondDevise, 4), 0);
    // As a double, 100.0 is 0x4059000000000000, so a big-endian record starts the amount with
    // 0x40.
    EXPECT_EQ(+bytes[4], 0x40);  // 100.0, high byte first
    ExpectRoundTrips(euro);

    ORVUserSoldesPrefs soldes;
    // Only equality with the field in memory is checked below, so the test does not depend on how
    // the compiler orders the letters of this constant.
    soldes.devise = 'CHF ';
    soldes.display = 0x0203;
    const auto soldesStored = Encoded(soldes, CPMacPowerPCEncoding());
    const unsigned char* soldesBytes = RawBytes(soldesStored);
    EXPECT_EQ(std::memcmp(soldesBytes, &soldes.devise, 4), 0);
    // 0x0203 has two different bytes, which proves that the number is swapped although the code
    // before it is not.
    EXPECT_EQ(BigEndian16At(soldesBytes, 4), 0x0203u);
}

TEST_F(UserViewPrefs, ServiceRecordsConvertTheirTextsAndDates)
{
    ORVUserBackupPrefs backup;
    backup.delay = 0x01020304;
    const auto backupStored = Encoded(backup, kBigEndian1970);
    const unsigned char* backupBytes = RawBytes(backupStored);
    // The date starts at offset 2, and the expected value comes from CPEncodeDate, so the check
    // covers the move to the 1970 origin; the delay after it is swapped only.
    EXPECT_EQ(BigEndian32At(backupBytes, 2), CPEncodeDate(backup.nextDate, kBigEndian1970));
    EXPECT_EQ(BigEndian32At(backupBytes, 6), 0x01020304u);
    ExpectRoundTrips(backup);

    ORVUserSendSoldesPrefs send;
    SetText(send.email, "frédéric@exemple.fr");
    SetText(send.emailSMTP, "smtp.exemple.fr");
    SetText(send.addressID, "ABCD-1234:ABPerson");
    SetText(send.taskID, "tâche");
    SetText(send.phoneKey, "K3Y-42");
    send.emailNextDate = CPGetDate(1, 7, 2024);
    send.emailDelay = 15;
    const ORVUserSendSoldesPrefs stored = Encoded(send, kBigEndian1970);
    const unsigned char* bytes = RawBytes(stored);
    EXPECT_EQ(BigEndian32At(bytes, 516), CPEncodeDate(send.emailNextDate, kBigEndian1970));
    EXPECT_EQ(BigEndian16At(bytes, 520), 15u);
    // The whole field is compared, not just its text, so the bytes after the key must be kept as
    // well.
    EXPECT_EQ(std::memcmp(stored.phoneKey, send.phoneKey, sizeof send.phoneKey), 0);
    // Index 2 is the accent, after the length byte and "t". Unary plus turns the byte into an int,
    // which the macro can take by reference without binding to the packed field.
    EXPECT_NE(Encoded(send, CPWindowsEncoding()).taskID[2], +send.taskID[2]);  // "â" converts
    ExpectRoundTrips(send);

    ORVUserAddressPrefs identity;
    SetText(identity.userAddress.town, "Orléans");
    SetText(identity.userAddress.codeAPE, "6201Z");
    // "Orléans" has its accent as fourth character, so index 4 changes when the embedded address
    // is converted; an address that was skipped would keep its Mac Roman byte.
    EXPECT_NE(Encoded(identity, CPWindowsEncoding()).userAddress.town[4], +identity.userAddress.town[4]);
    ExpectRoundTrips(identity);
}

TEST_F(UserViewPrefs, UnstoredRecordsFollowTheirLayouts)
{
    // This record has its own date rule: under the same encoding, the backup and sending dates
    // above do move to 1970.
    ORVM6boutiquePrefs boutique;
    boutique.lastUpdate = CPGetDate(5, 5, 2024);
    SetText(boutique.login, "boutique");
    SetText(boutique.folderName, "Commandes reçues");
    // The "ç" makes the comparison below meaningful, since an ASCII password would pass even if it
    // were converted.
    SetText(boutique.password, "reçues");
    const ORVM6boutiquePrefs stored = Encoded(boutique, kBigEndian1970);
    // Swapped but never moved to the 1970 origin; Mac Roman texts kept as is.
    EXPECT_EQ(BigEndian32At(RawBytes(stored), 0), +boutique.lastUpdate);
    EXPECT_EQ(std::memcmp(stored.password, boutique.password, sizeof boutique.password), 0);
    ExpectRoundTrips(boutique);

    ORVUserSynchroMobilePrefs mobile;
    mobile.pdaIndex = 0x01020304;
    // The default pdaIndex of 1 is replaced by four different bytes, so a partial swap would show
    // as well as a missing one.
    EXPECT_EQ(BigEndian32At(RawBytes(Encoded(mobile, CPMacPowerPCEncoding())), 0), 0x01020304u);

    ORVUserSynchroiOSPrefs ios;
    SetText(ios.groupe, "Famille Lefèvre");
    // Counting from the length byte at 0, the "è" of "Lefèvre" is character 12, the one position
    // in this text where the two character sets differ.
    EXPECT_NE(Encoded(ios, CPWindowsEncoding()).groupe[12], +ios.groupe[12]);
    ExpectRoundTrips(ios);
}
