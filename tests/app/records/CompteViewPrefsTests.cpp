/*
 * Tests the stored settings of the account windows, and the table that links each record id to a
 * name, a size and its conversion functions. One test goes through the table as a file reader
 * would; the others call Encode and Decode on the records. They cover defaults, byte positions,
 * texts in the Windows character set and records shorter than the current layout. The last test is
 * plain logic: it works out which budget month a label gives to an operation.
 */
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteDefaultValues.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVUserViewPrefs.h"
#include "tests/app/records/DisplayPrefsTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

class CompteViewPrefs : public PrefsRecordsFixture {};

// Swaps numbers, converts texts and moves dates all at once, so a record that does these steps in
// the wrong order fails.
const CPDataEncoding kBigEndianWindows{kCPBigEndianIntegers, kCPWindowsStrings, kCP1970Dates};

// Online access whose five parameters all hold accented texts.
ORVComptePointagePrefs AccentedPointage(short paramsNbr)
{
    ORVComptePointagePrefs prefs;
    SetText(prefs.script, "récupération.txt");
    SetText(prefs.login, "hélène");
    // Each text has an accent, so its bytes change when it is converted. The list needs
    // kNbrOfAccountUpdateParams entries, because the loop below reads that many.
    const char* const params[] = {"élan", "àpropos", "crème", "où", "noël"};
    for (int i = 0; i < kNbrOfAccountUpdateParams; ++i)
        SetText(prefs.params[i], params[i]);
    // All five texts are filled whatever the count says, which lets a test see that those beyond
    // the count stay untouched.
    prefs.paramsNbr = paramsNbr;
    return prefs;
}

}  // namespace

TEST(CompteViewPrefsLayout, SizesAndKeyOffsets)
{
    // Some rows confirm each other. The parameters run from 516 to login at 1796, which is 1280
    // bytes or five texts of 256. In the list settings, remiseInfos at 32 plus its 12 bytes
    // reaches clickMode at 44.
    const LayoutCase cases[] = {
        {"ORVCompteListPrefs", sizeof(ORVCompteListPrefs), 52},
        {"ORVCompteListPrefs::remiseInfos", offsetof(ORVCompteListPrefs, remiseInfos), 32},
        {"ORVCompteListPrefs::clickMode", offsetof(ORVCompteListPrefs, clickMode), 44},
        {"ORVCompteBilanPrefs", sizeof(ORVCompteBilanPrefs), 20},
        {"ORVCompteFiltresPrefs", sizeof(ORVCompteFiltresPrefs), 22},
        {"ORVCompteTitresPrefs", sizeof(ORVCompteTitresPrefs), 20},
        {"ORVCompteTresorPrefs", sizeof(ORVCompteTresorPrefs), 28},
        {"ORVCompteTresorPrefs::simuDate", offsetof(ORVCompteTresorPrefs, simuDate), 24},
        {"ORVCompteNotesPrefs", sizeof(ORVCompteNotesPrefs), 2},
        {"ORVCompteRelevesPrefs", sizeof(ORVCompteRelevesPrefs), 4},
        {"ORVCompteInternetPrefs", sizeof(ORVCompteInternetPrefs), 34},
        {"ORVCompteInternetPrefs::encoursMode", offsetof(ORVCompteInternetPrefs, encoursMode), 16},
        {"ORVCompteInternetPrefs::importDate", offsetof(ORVCompteInternetPrefs, importDate), 18},
        {"ORVCompteEcheancierPrefs", sizeof(ORVCompteEcheancierPrefs), 40},
        {"ORVComptePointagePrefs", sizeof(ORVComptePointagePrefs), 2310},
        {"ORVComptePointagePrefs::paramsNbr", offsetof(ORVComptePointagePrefs, paramsNbr), 514},
        {"ORVComptePointagePrefs::params", offsetof(ORVComptePointagePrefs, params), 516},
        {"ORVComptePointagePrefs::login", offsetof(ORVComptePointagePrefs, login), 1796},
        {"ORVComptePointagePrefs::password", offsetof(ORVComptePointagePrefs, password), 2054},
        {"ORVComptePalmPrefs", sizeof(ORVComptePalmPrefs), 270},
        {"ORVCompteSynchroMobilePrefs", sizeof(ORVCompteSynchroMobilePrefs), 7},
        {"LibelleTelematique", sizeof(LibelleTelematique), 272},
        {"LibelleTelematique::mois", offsetof(LibelleTelematique, mois), 258},
    };
    ExpectLayout(cases);
}

TEST_F(CompteViewPrefs, AccountIdsInTheirOrder)
{
    // The sizes repeat those of the layout test, since the table must announce what is really
    // stored. Two entries are called "Internet", 904 and 1006, so a record has to be found by its
    // id and not by its name. Entry 1083 has size 0 and no record functions, so code that walks
    // the table must test the pointer before using it.
    ExpectPrefsTable(ORVComptePrefsTable(),
                     {
                         {900, "Banque", 657, &kORVPrefsRecord<ORVCompteBanqueInfos>},
                         {901, "Default Values", 14, &kORVPrefsRecord<ORVCompteDefaultValues>},
                         {902, "Export comptable", 1944, &kORVPrefsRecord<ORVExportComptableInfos>},
                         {903, "Import comptable", 278, &kORVPrefsRecord<ORVImportComptableInfos>},
                         {904, "Internet", 2310, &kORVPrefsRecord<ORVComptePointagePrefs>},
                         {905, "PalmOS", 270, &kORVPrefsRecord<ORVComptePalmPrefs>},
                         {1000, "Liste", 52, &kORVPrefsRecord<ORVCompteListPrefs>},
                         {1001, "Suivi", 20, &kORVPrefsRecord<ORVCompteBilanPrefs>},
                         {1002, "Notes", 2, &kORVPrefsRecord<ORVCompteNotesPrefs>},
                         {1005, "Trésorerie", 28, &kORVPrefsRecord<ORVCompteTresorPrefs>},
                         {1006, "Internet", 34, &kORVPrefsRecord<ORVCompteInternetPrefs>},
                         {1009, "Filtres", 22, &kORVPrefsRecord<ORVCompteFiltresPrefs>},
                         {1011, "Portefeuille", 20, &kORVPrefsRecord<ORVCompteTitresPrefs>},
                         {1014, "User Address", 406, &kORVPrefsRecord<ORVUserAddressPrefs>},
                         {1038, "Affectations", 22, &kORVPrefsRecord<ORVCompteAffectationsPrefs>},
                         {1039, "Suivi croisé", 22, &kORVPrefsRecord<ORVCompteBilanCroisePrefs>},
                         {1044, "Echéancier", 40, &kORVPrefsRecord<ORVCompteEcheancierPrefs>},
                         {1083, "Séparateurs", 0, nullptr},
                     });
    // An unknown id gives null, which callers have to check.
    EXPECT_EQ(ORVFindPrefsEntry(ORVComptePrefsTable(), 1003), nullptr);
}

TEST_F(CompteViewPrefs, TableConvertsARecordByItsId)
{
    ORVCompteListPrefs list;
    list.soldesMode = 0x0102;
    list.pointageDate = CPGetDate(3, 4, 2024);
    SetText(list.pointageReleve, "R°12");

    const ORVPrefsEntry* entry = ORVFindPrefsEntry(ORVComptePrefsTable(), 1000);
    ASSERT_NE(entry, nullptr);
    // The table function converts in place, so it gets a copy and list stays as the source for the
    // direct call to Encode.
    ORVCompteListPrefs stored = list;
    entry->record->encode(&stored, sizeof stored, kBigEndianWindows);
    const ORVCompteListPrefs expected = Encoded(list, kBigEndianWindows);
    EXPECT_EQ(std::memcmp(&stored, &expected, sizeof stored), 0);

    // An older, shorter record converts only what it holds; the rest of the
    // reader's record keeps its defaults.
    ORVCompteListPrefs read;
    // Twelve bytes end just after soldesMode, which fills bytes 10 and 11; pointageDate starts at
    // 22. The cast to void* states that copying raw bytes over an object with a constructor is
    // intended.
    std::memcpy(static_cast<void*>(&read), &expected, 12);
    // The length passed is that of the stored data, not of the record. Decoding must stop there,
    // or it would convert defaults that are already in the machine's form.
    entry->record->decode(&read, 12, kBigEndianWindows);
    EXPECT_EQ(+read.soldesMode, 0x0102);
    EXPECT_EQ(+read.pointageDate, 0u);
    EXPECT_EQ(+read.pointageReleve[0], 0);
    EXPECT_EQ(+read.displayGroups, 1);
}

TEST_F(CompteViewPrefs, NewViewRecordsHaveTheirDefaults)
{
    const ORVCompteListPrefs list;  // an account without record 1000
    EXPECT_EQ(+list.classement1, 1);
    EXPECT_EQ(+list.ascendant1, 1);
    EXPECT_EQ(+list.displayGroups, 1);
    EXPECT_EQ(+list.colorMode, kColorEtat);
    EXPECT_EQ(+list.soldesMode, 5);
    EXPECT_EQ(+list.printFont, 3);
    EXPECT_EQ(+list.printSize, 9);
    EXPECT_EQ(+list.remiseInfos.group, 1);

    const ORVCompteTresorPrefs tresor;
    EXPECT_EQ(+tresor.horizZoom, 1);
    EXPECT_EQ(+tresor.vertZoom, 50);
    EXPECT_EQ(+tresor.simuOffset, 200);
    // The default period is the whole current year, whereas the accounting reports start with last
    // year.
    EXPECT_EQ(+tresor.period.begin, CPGetDate(1, 1, 2024));
    EXPECT_EQ(+tresor.period.end, CPGetDate(31, 12, 2024));

    const ORVCompteTitresPrefs titres;
    EXPECT_EQ(+titres.period.begin, CPGetDate(1, 1, 2024));
    EXPECT_EQ(+titres.period.end, CPGetDate(31, 12, 2024));
    EXPECT_EQ(+titres.showFisc, 0);

    const ORVCompteEcheancierPrefs seuils;
    EXPECT_TRUE(seuils.hasSeuilOpPositif && seuils.hasSeuilOpNegatif && seuils.hasSeuilSoldePositif &&
                seuils.hasSeuilSoldeNegatif);
    EXPECT_EQ(+seuils.seuilOpPositif, 20.0);
    EXPECT_EQ(+seuils.seuilOpNegatif, 20.0);
    EXPECT_EQ(+seuils.seuilSoldePositif, 1500.0);
    EXPECT_EQ(+seuils.seuilSoldeNegatif, 0.0);

    const ORVComptePointagePrefs pointage;
    EXPECT_EQ(TextOf(pointage.url), "http://");
    EXPECT_EQ(+pointage.paramsNbr, 5);
    EXPECT_EQ(+pointage.crypt, kCPCryptScrambled);

    EXPECT_EQ(+ORVCompteNotesPrefs().defaultNote, 1000);
    // With -1 the operation keeps its own month, as the last test of the file shows.
    EXPECT_EQ(+LibelleTelematique().mois, -1);
    EXPECT_EQ(+LibelleTelematique().pointe, 1);
}

TEST_F(CompteViewPrefs, InternetViewKeepsItsStoredQuirks)
{
    struct Case {
        CPResID encoursMode;
        const CPDataEncoding encoding;
    };
    // The values include a negative one, zero and 32767, the largest that fits in 16 bits. The
    // PowerPC row swaps without moving dates, so there encoursMode keeps its value.
    const Case cases[] = {
        {3, CPWindowsEncoding()},     {3, kBigEndian1970}, {-1, kBigEndian1970},
        {32767, CPWindowsEncoding()}, {0, kBigEndian1970}, {3, CPMacPowerPCEncoding()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoursMode);
        ORVCompteInternetPrefs prefs;
        prefs.encoursMode = c.encoursMode;
        prefs.importDate = CPGetDate(10, 5, 2024);
        prefs.date = CPGetDate(9, 5, 2024);
        prefs.solde = -1234.5;

        ORVCompteInternetPrefs stored = Encoded(prefs, c.encoding);
        // ByteSwap undoes only the byte order. Decode would also move the values back and hide
        // what this test wants to see.
        if (CPNeedByteSwapping(c.encoding))
            stored.ByteSwap();  // back to the machine's order, to look at it
        // importDate is stored as held; the balance date moves to the origin.
        EXPECT_EQ(+stored.importDate, +prefs.importDate);
        EXPECT_EQ(+stored.date, CPEncodeDate(prefs.date, c.encoding));
        // encoursMode is stored moved like a date and cut to 16 bits.
        const auto moved = static_cast<CPResID>(
            static_cast<std::uint16_t>(CPEncodeDate(static_cast<CPDate>(std::int32_t{c.encoursMode}), c.encoding)));
        EXPECT_EQ(+stored.encoursMode, moved);

        // A second encoded copy is needed, because the first may have been swapped back by hand
        // and Decode expects the stored form.
        ORVCompteInternetPrefs read = Encoded(prefs, c.encoding);
        read.Decode(c.encoding);
        // Cutting to 16 bits loses nothing here. Moving subtracts an offset and Decode adds it
        // again, and modulo 65536 the two cancel, so even -1 and 32767 come back.
        EXPECT_EQ(+read.encoursMode, c.encoursMode);
        EXPECT_EQ(+read.importDate, +prefs.importDate);
        EXPECT_EQ(std::memcmp(&read, &prefs, sizeof prefs), 0);
    }
}

TEST_F(CompteViewPrefs, OnlyTheParametersInUseConvert)
{
    struct Case {
        short paramsNbr;
        int converted;
    };
    // The count is held between 0 and 5 before it is used: 7 converts five texts and -1 converts
    // none. Without the upper limit, a sixth text would start at 516 + 5 * 256 = 1796, which is
    // login.
    const Case cases[] = {{7, 5}, {5, 5}, {2, 2}, {0, 0}, {-1, 0}};
    const CPDataEncoding encodings[] = {CPWindowsEncoding(), kBigEndianWindows};
    for (const CPDataEncoding& encoding : encodings) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.paramsNbr);
            const ORVComptePointagePrefs prefs = AccentedPointage(c.paramsNbr);
            const ORVComptePointagePrefs stored = Encoded(prefs, encoding);
            // With a count of 2, parameters 0 and 1 must differ from the source and 2 to 4 must be
            // identical.
            for (int i = 0; i < kNbrOfAccountUpdateParams; ++i) {
                // Accented texts change bytes in the Windows character set.
                EXPECT_EQ(SameBytes(stored.params[i], prefs.params[i]), i >= c.converted) << "parameter " << i + 1;
            }
            // The login and script convert whatever the count, even with no parameter in use.
            EXPECT_FALSE(SameBytes(stored.login, prefs.login));
            EXPECT_FALSE(SameBytes(stored.script, prefs.script));

            ORVComptePointagePrefs read = stored;
            // Decode must swap the count back before using it. A stored 2 reads as 512 on a
            // little-endian machine, which would be limited to 5 and convert three texts that
            // Encode had left alone.
            read.Decode(encoding);
            EXPECT_EQ(std::memcmp(&read, &prefs, sizeof prefs), 0);
        }
    }
}

TEST_F(CompteViewPrefs, BankPasswordConvertsLikeTheLogin)
{
    ORVComptePointagePrefs prefs = AccentedPointage(5);
    prefs.crypt = kCPCryptScrambled;
    // With the same bytes in both fields, equal results prove equal treatment, without spelling
    // out the converted text.
    std::memcpy(prefs.password, prefs.login, sizeof prefs.login);

    // The explicit CPDataEncoding gives both entries the same type, which the braced list needs
    // for its type to be deduced.
    for (const CPDataEncoding& encoding : {CPDataEncoding(CPWindowsEncoding()), kBigEndianWindows}) {
        const ORVComptePointagePrefs stored = Encoded(prefs, encoding);
        EXPECT_FALSE(SameBytes(stored.password, prefs.password));
        EXPECT_TRUE(SameBytes(stored.password, stored.login));
        EXPECT_EQ(+stored.crypt, kCPCryptScrambled);
    }
    // This preset keeps Mac Roman texts, so the password is stored byte for byte.
    EXPECT_TRUE(SameBytes(Encoded(prefs, CPMacPowerPCEncoding()).password, prefs.password));
    ExpectRoundTrips(prefs);
}

TEST_F(CompteViewPrefs, ViewRecordsSwapTheirNumbersAndKeepCurrencyCodes)
{
    ORVCompteListPrefs list;
    // The number a compiler gives to a four-character literal is its own choice. The check below
    // therefore compares the stored bytes with those in memory and not with a fixed text.
    list.devise = 'EUR ';
    list.soldesMode = 0x0102;
    list.printSize = 0x0304;
    list.pointageDate = 0x0A0B0C0D;
    SetText(list.remiseInfos.no, "Dépôt");
    // The result is kept in a variable because bytes points into it. Elsewhere in this test
    // RawBytes takes a temporary, which is valid only because it is read within the same
    // statement.
    const ORVCompteListPrefs storedList = Encoded(list, CPMacPowerPCEncoding());
    const unsigned char* bytes = RawBytes(storedList);
    EXPECT_EQ(std::memcmp(bytes, &list.devise, 4), 0);
    EXPECT_EQ(BigEndian16At(bytes, 10), 0x0102u);
    EXPECT_EQ(BigEndian16At(bytes, 16), 0x0304u);
    EXPECT_EQ(BigEndian32At(bytes, 22), 0x0A0B0C0Du);
    // After the length byte, the "ô" of "Dépôt" is at index 4.
    EXPECT_NE(Encoded(list, CPWindowsEncoding()).remiseInfos.no[4], +list.remiseInfos.no[4]);  // "ô" converts
    ExpectRoundTrips(list);

    ORVCompteFiltresPrefs filtres;
    filtres.setID = 0x0506;
    filtres.displayMode = 0x0708;
    const auto filtresStored = Encoded(filtres, CPMacPowerPCEncoding());
    const unsigned char* filtresBytes = RawBytes(filtresStored);
    EXPECT_EQ(BigEndian16At(filtresBytes, 20), 0x0506u);
    EXPECT_EQ(BigEndian16At(filtresBytes, 10), 0x0708u);
    ExpectRoundTrips(filtres);

    ORVCompteTresorPrefs tresor;
    tresor.devise = 'USD ';
    tresor.simuDate = CPGetDate(1, 7, 2024);
    tresor.simuOffset = 0x0102;
    const auto tresorStored = Encoded(tresor, CPMacPowerPCEncoding());
    const unsigned char* tresorBytes = RawBytes(tresorStored);
    EXPECT_EQ(std::memcmp(tresorBytes, &tresor.devise, 4), 0);
    // The 1 and 50 are the default zooms, which the test leaves as they are, and the period at 12
    // is a default too.
    EXPECT_EQ(BigEndian16At(tresorBytes, 8), 1u);
    EXPECT_EQ(BigEndian16At(tresorBytes, 10), 50u);
    EXPECT_EQ(BigEndian32At(tresorBytes, 12), +tresor.period.begin);
    EXPECT_EQ(BigEndian16At(tresorBytes, 22), 0x0102u);
    EXPECT_EQ(BigEndian32At(tresorBytes, 24), +tresor.simuDate);
    ExpectRoundTrips(tresor);

    ORVCompteTitresPrefs titres;
    titres.autoFileRefID = 0x0203;
    EXPECT_EQ(BigEndian16At(RawBytes(Encoded(titres, CPMacPowerPCEncoding())), 10), 0x0203u);
    ExpectRoundTrips(titres);

    ORVCompteEcheancierPrefs seuils;
    seuils.seuilSoldeNegatif = -250.75;
    const ORVCompteEcheancierPrefs storedSeuils = Encoded(seuils, CPMacPowerPCEncoding());
    // As a double, 20.0 is 0x4034 followed by zeros. Stored high byte first it begins with 0x40;
    // unswapped on a little-endian machine, this byte would be 0.
    EXPECT_EQ(RawBytes(storedSeuils)[2], 0x40);  // 20.0, high byte first
    ExpectRoundTrips(seuils);

    ORVComptePalmPrefs palm;
    palm.linkID = 0x01020304;
    palm.lastUpdate = CPGetDate(2, 2, 2022);
    SetText(palm.userName, "Zoé");
    EXPECT_EQ(BigEndian32At(RawBytes(Encoded(palm, CPMacPowerPCEncoding())), 2), 0x01020304u);
    ExpectRoundTrips(palm);

    LibelleTelematique libelle;
    SetText(libelle.libelle, "Prélèvement EDF");
    // A negative code checks the sign: -2 in 16 bits is 0xFFFE, which the helper returns as an
    // unsigned number.
    libelle.mois = -2;
    libelle.affectation = 0x0102;
    const auto libelleStored = Encoded(libelle, CPMacPowerPCEncoding());
    const unsigned char* libelleBytes = RawBytes(libelleStored);
    EXPECT_EQ(BigEndian16At(libelleBytes, 258), 0xFFFEu);
    EXPECT_EQ(BigEndian16At(libelleBytes, 270), 0x0102u);
    EXPECT_EQ(+libelleBytes[262], 1);  // pointe stays in its byte
    ExpectRoundTrips(libelle);
}

TEST(LibelleTelematique, BudgetMonthOfAnOperation)
{
    struct Case {
        LibMinitelMonth mois;
        CPMonth operationMonth;
        CPMonth expected;
    };
    // The codes -2, -1 and 0 mean the month before, the same month and the month after, wrapping
    // at the year's end: -2 in January gives 12 and 0 in December gives 1. Values from 1 to 12
    // name a fixed month, whatever the operation's own.
    const Case cases[] = {
        {-2, 1, 12},
        {-2, 6, 5},
        {0, 12, 1},
        {0, 6, 7},
        {-1, 1, 1},
        {-1, 12, 12},
        {5, 1, 5},
        {12, 3, 12},
        {1, 12, 1},
        // A damaged record keeps the operation's month.
        {13, 4, 4},
        {-3, 4, 4},
    };
    for (const Case& c : cases) {
        LibelleTelematique libelle;
        libelle.mois = c.mois;
        // The method returns only a month, so a caller that needs the year has to notice the wrap
        // itself.
        EXPECT_EQ(libelle.GetBudgetMonth(c.operationMonth), c.expected) << c.mois << " in month " << c.operationMonth;
    }
}
