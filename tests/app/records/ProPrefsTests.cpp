/*
 * Checks the settings records: how they are identified in storage, what a newly built one contains
 * and which bytes it has once encoded. The byte tests encode a copy and look at fixed offsets,
 * where a field that was swapped by mistake, or not swapped, shows up. The reading tests go
 * through a RecordSet over memory storage and read into a record that already has its defaults, so
 * what storage lacks keeps them. The last test sends each record through encoding and decoding.
 */
#include "app/records/ORVProPrefs.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPPreferences.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/app/records/CompteRecordsTestSupport.h"
#include "tests/app/records/ProPrefsTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

class ProPrefs : public BusinessRecordsFixture {};

struct PrefsLayout {
    CPResID id;
    std::string_view name;
    std::size_t size;
};

// Uses only the record's constants and its sizeof, so no record is built and no default plays a
// part.
template <class R>
PrefsLayout layoutOf()
{
    return {R::kPrefsID, R::kPrefsName, sizeof(R)};
}

TEST_F(ProPrefs, EachRecordHasItsIdNameAndStoredSize)
{
    // The sizes are those of the stored records, so a field added to a struct, or padding let in
    // by the compiler, fails here.
    const struct {
        PrefsLayout actual;
        PrefsLayout expected;
    } cases[] = {
        {layoutOf<ORVUserCalculTVAPrefs>(), {1021, "Calcul de TVA", 20}},
        {layoutOf<ORVUserTiersPrefs>(), {1022, "Tiers", 22}},
        {layoutOf<ORVUserAffairesPrefs>(), {1023, "Affaires", 22}},
        {layoutOf<ORVUserPlanPrefs>(), {1024, "Plan comptable", 1}},
        {layoutOf<ORVUserTdBPrefs>(), {1026, "Tableau de bord", 20}},
        {layoutOf<ORVUserFacturesPrefs>(), {1027, "Factures", 264}},
        {layoutOf<ORVUserVentesParArticlesPrefs>(), {1028, "Ventes par articles", 16}},
        {layoutOf<ORVUserImmosPrefs>(), {1031, "Immobilisations", 8}},
        {layoutOf<ORVUserAchatsPrefs>(), {1059, "Achats", 108}},
        {layoutOf<ORVUserVentesParClientsPrefs>(), {1086, "Ventes par clients", 16}},
        {layoutOf<ORVUserSynchroPrefs>(), {1092, "Synchronisation", 260}},
        {layoutOf<ORVUserSiteMarchandPrefs>(), {1093, "Site marchand", 524}},
    };
    // A wrong id is reported with the record's name and a wrong name with its id, so that the
    // message still points to the row.
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual.id, c.expected.id) << c.expected.name;
        EXPECT_EQ(c.actual.name, c.expected.name) << c.expected.id;
        EXPECT_EQ(c.actual.size, c.expected.size) << c.expected.name;
    }
    // The total size would not show two fields that changed places, so two offsets are pinned as
    // well. The pattern at 94 follows the four-byte counter at 90, and 260 is where the shortened
    // record of a later test ends.
    EXPECT_EQ(offsetof(ORVUserFacturesPrefs, formatNoFacture), 94u);
    EXPECT_EQ(offsetof(ORVUserFacturesPrefs, displayGroups), 260u);
}

TEST_F(ProPrefs, ANewThirdPartyViewShowsEveryStatusAndRunningTotalsOverTheCurrentYear)
{
    ORVUserTiersPrefs tiers;
    // The unary plus makes a temporary copy of the field. EXPECT_EQ takes references, and fields
    // of these records can lie at unaligned offsets, such as the counter at 90. It also promotes a
    // one-byte flag to int, so a failure prints a number and not a character.
    EXPECT_EQ(+tiers.devise, 0u);
    EXPECT_EQ(+tiers.showPrevu, 1);
    EXPECT_EQ(+tiers.showEngage, 1);
    EXPECT_EQ(+tiers.showPointe, 1);
    EXPECT_EQ(+tiers.showCumul, 1);
    EXPECT_EQ(+tiers.showObjectifs, 0);
    EXPECT_EQ(+tiers.display_ttc, 0);
    EXPECT_EQ(+tiers.displayMode, 1);
    // The fixture's today is 15 June 2024, so the current year runs from 1 January to 31 December
    // 2024.
    EXPECT_EQ(+tiers.period.begin, CPGetDate(1, 1, 2024));
    EXPECT_EQ(+tiers.period.end, CPGetDate(31, 12, 2024));

    // The other records over the current year.
    EXPECT_EQ(+ORVUserTdBPrefs().period.begin, CPGetDate(1, 1, 2024));
    EXPECT_EQ(+ORVUserVentesParClientsPrefs().period.end, CPGetDate(31, 12, 2024));
    EXPECT_EQ(+ORVUserImmosPrefs().finExercice, CPGetDate(31, 12, 2024));
}

TEST_F(ProPrefs, ANewInvoiceNumberingStartsAtOneWithTheDefaultPatterns)
{
    ORVUserFacturesPrefs prefs;
    EXPECT_EQ(+prefs.nextNoFacture, 1);
    EXPECT_EQ(TextOf(prefs.formatNoFacture), "F«AA»«MM»«NNNN»");
    EXPECT_EQ(+prefs.nextNoDevis, 1);
    EXPECT_EQ(TextOf(prefs.formatNoDevis), "D«AA»«MM»«NNNN»");
    EXPECT_EQ(TextOf(prefs.formatNoBL), "BL«AA»«MM»«NNNN»");
    EXPECT_EQ(TextOf(prefs.libelle1), "Libellé 1");
    EXPECT_EQ(TextOf(prefs.libelle4), "Libellé 4");
    EXPECT_EQ(+prefs.classement1, 1);
    EXPECT_EQ(+prefs.printSize, 12);
    EXPECT_EQ(+prefs.displayGroups, 1);

    ORVUserAchatsPrefs achats;
    EXPECT_EQ(TextOf(achats.format1), "A«AA»«MM»«NNNN»");
    // Unlike the first format the second starts empty, yet the third counter already stands at 1.
    EXPECT_EQ(TextOf(achats.format2), "");
    EXPECT_EQ(+achats.next3, 1);
}

TEST_F(ProPrefs, TheSortKeysKeepTheirLittleEndianBytesWhileTheRestIsSwapped)
{
    ORVUserFacturesPrefs prefs;
    prefs.classement1 = 5;
    // Two different bytes, so their order can be seen: 02 01 is little-endian, 01 02 would mean
    // that the key had been swapped.
    prefs.classement2 = 0x0102;
    prefs.nextNoFacture = 42;
    // Copied as characters, so the four bytes are the same whatever the byte order of the machine.
    std::memcpy(&prefs.devise, "EUR ", 4);

    const ORVUserFacturesPrefs stored = Encoded(prefs, CPMacPowerPCEncoding());
    const unsigned char* bytes = RawBytes(stored);
    EXPECT_EQ(bytes[4], 0x05);
    EXPECT_EQ(bytes[5], 0x00);
    EXPECT_EQ(bytes[6], 0x02);
    EXPECT_EQ(bytes[7], 0x01);
    EXPECT_EQ(BigEndian16At(bytes, 14), 12u);  // printSize
    EXPECT_EQ(BigEndian32At(bytes, 90), 42u);  // nextNoFacture
    EXPECT_EQ(std::memcmp(bytes, "EUR ", 4), 0);

    ORVUserFacturesPrefs back = stored;
    // Decoding has to leave the sort keys alone just as encoding does. If only one of them
    // swapped, 5 would come back as 0x0500, which is 1280.
    back.Decode(CPMacPowerPCEncoding());
    EXPECT_EQ(+back.classement1, 5);
    EXPECT_EQ(+back.classement2, 0x0102);
}

TEST_F(ProPrefs, AStoredInvoiceRecordShorterThanTheLayoutKeepsTheDefaultsOfItsTail)
{
    CPMemoryResourceStorage storage{CPMacPowerPCEncoding()};
    RecordSet<ORVUserFacturesPrefs> set(storage, 'PREF');

    ORVUserFacturesPrefs written;
    // These three values differ from the defaults 1, 1 and 1, so each field read back tells
    // whether it came from storage or from the constructor.
    written.nextNoFacture = 77;
    written.displayGroups = 0;
    written.ascendant1 = 0;
    const ORVUserFacturesPrefs encoded = Encoded(written, CPMacPowerPCEncoding());
    unsigned char name[256];
    CPUtf8ToPString("Factures", name);
    // An older layout stops before the list settings.
    set.AddResource(ORVUserFacturesPrefs::kPrefsID, CPMacPowerPCEncoding(), name, &encoded, 260, nullptr);

    // Built with its defaults before the read. The 260 stored bytes cover the counter at offset
    // 90, which becomes 77, but not the last four bytes of the 264, so the zeros written there are
    // lost and the defaults remain.
    ORVUserFacturesPrefs read;
    ASSERT_TRUE(set.ReadResource(ORVUserFacturesPrefs::kPrefsID, &read));
    EXPECT_EQ(+read.nextNoFacture, 77);
    EXPECT_EQ(TextOf(read.libelle4), "Libellé 4");
    EXPECT_EQ(+read.displayGroups, 1);
    EXPECT_EQ(+read.ascendant1, 1);
}

TEST_F(ProPrefs, AGroupWithoutAShopLinkHasItOffWithInvoicesFromOrders)
{
    CPMemoryResourceStorage storage{CPMacPowerPCEncoding()};
    RecordSet<ORVUserSiteMarchandPrefs> set(storage, 'PREF');
    ORVUserSiteMarchandPrefs prefs;
    // Nothing was added to the set, so the read fails and must leave the record as its constructor
    // made it.
    EXPECT_FALSE(set.ReadResource(ORVUserSiteMarchandPrefs::kPrefsID, &prefs));
    EXPECT_EQ(+prefs.divu, 0);
    EXPECT_EQ(+prefs.divuFactures, 1);
    EXPECT_EQ(TextOf(prefs.divuWebSite), std::string(kORVSiteMarchandDefaultWebSite));
    EXPECT_EQ(TextOf(prefs.divuKey), "");
    EXPECT_EQ(+prefs.divuIndex, 0);
}

TEST_F(ProPrefs, TheShopAddressOfANewLinkIsASetting)
{
    unsigned char key[256], address[256];
    CPUtf8ToPString(kORVSiteMarchandDefaultWebSiteKey, key);
    CPUtf8ToPString("https://boutique.example.fr/", address);
    // Must be written before the record is built, because the constructor takes the address from
    // the preferences. It goes into the fixture's memory domain and is gone when TearDown puts the
    // former one back.
    ASSERT_TRUE(CPPreferences(key).WritePreference(key, address));
    EXPECT_EQ(TextOf(ORVUserSiteMarchandPrefs().divuWebSite), "https://boutique.example.fr/");
}

TEST_F(ProPrefs, BigEndianStorageSwapsWhatEachRecordNamesAndNeverTheCurrency)
{
    ORVUserTdBPrefs tdb;
    std::memcpy(&tdb.devise, "USD ", 4);
    tdb.showMoyenne = 1;
    tdb.displayMode = 3;
    // Points into tdb itself, not into a copy. The comparisons below hold only because Encoded
    // returns a new record and leaves its argument alone.
    const unsigned char* view = RawBytes(tdb);
    const ORVUserTdBPrefs tdbStored = Encoded(tdb, CPMacPowerPCEncoding());
    EXPECT_EQ(std::memcmp(RawBytes(tdbStored), view, 4), 0);
    EXPECT_EQ(RawBytes(tdbStored)[8], 1);
    EXPECT_EQ(BigEndian16At(RawBytes(tdbStored), 10), 3u);
    EXPECT_EQ(BigEndian32At(RawBytes(tdbStored), 12), +tdb.period.begin);
    EXPECT_EQ(BigEndian32At(RawBytes(tdbStored), 16), +tdb.period.end);

    ORVUserCalculTVAPrefs tva;
    // The double starts at offset 6 of the record, so its sign and exponent bytes must come first
    // there.
    tva.encours = 1.5;  // 3F F8 00 ...
    const ORVUserCalculTVAPrefs tvaStored = Encoded(tva, CPMacPowerPCEncoding());
    EXPECT_EQ(RawBytes(tvaStored)[6], 0x3F);
    EXPECT_EQ(RawBytes(tvaStored)[7], 0xF8);

    ORVUserVentesParArticlesPrefs ventes;
    ventes.displayMode = 2;
    const ORVUserVentesParArticlesPrefs ventesStored = Encoded(ventes, CPMacPowerPCEncoding());
    EXPECT_EQ(BigEndian32At(RawBytes(ventesStored), 0), +ventes.period.begin);
    EXPECT_EQ(BigEndian16At(RawBytes(ventesStored), 8), 2u);

    ORVUserSiteMarchandPrefs site;
    // Four different bytes, so a swap in halves or no swap at all would be noticed.
    site.divuIndex = 0x01020304;
    site.divuCompteOgone = 7;
    const ORVUserSiteMarchandPrefs siteStored = Encoded(site, CPMacPowerPCEncoding());
    EXPECT_EQ(BigEndian32At(RawBytes(siteStored), 514), 0x01020304u);
    EXPECT_EQ(BigEndian16At(RawBytes(siteStored), 522), 7u);

    ORVUserSynchroPrefs synchro;
    synchro.number = 0x0A0B;
    EXPECT_EQ(BigEndian16At(RawBytes(Encoded(synchro, CPMacPowerPCEncoding())), 2), 0x0A0Bu);
}

TEST_F(ProPrefs, EveryRecordRoundTripsInBothByteOrders)
{
    ORVUserCalculTVAPrefs tva;
    // Most bytes of this double are not zero, unlike those of 1.5, so a misplaced byte cannot
    // hide.
    tva.encours = -1234.56;
    tva.frequence = 2;
    ExpectRoundTrips(tva);

    ORVUserTiersPrefs tiers;
    tiers.displayMode = 4;
    tiers.display_ttc = 1;
    ExpectRoundTrips(tiers);
    ORVUserAffairesPrefs affaires;
    affaires.showObjectifs = 1;
    ExpectRoundTrips(affaires);
    ExpectRoundTrips(ORVUserTdBPrefs());
    ExpectRoundTrips(ORVUserPlanPrefs());

    ORVUserFacturesPrefs factures;
    factures.classement1 = 7;
    factures.defaultCompte = 3;
    factures.nextNoBL = 1200;
    // ASCII letters have the same codes in Mac Roman, Windows Latin 1 and UTF-8; only an accented
    // one shows a faulty text conversion.
    SetText(factures.libelle2, "Réf. client");
    ExpectRoundTrips(factures);

    ORVUserVentesParArticlesPrefs articles;
    articles.showMoyenne = 1;
    ExpectRoundTrips(articles);
    ExpectRoundTrips(ORVUserVentesParClientsPrefs());
    ExpectRoundTrips(ORVUserImmosPrefs());

    ORVUserAchatsPrefs achats;
    achats.next2 = 12;
    SetText(achats.format2, "B«NNNN»");
    ExpectRoundTrips(achats);

    ORVUserSynchroPrefs synchro;
    synchro.flag = 1;
    // Stored as FF FE or FE FF depending on the byte order, so the sign is at stake as well.
    synchro.number = -2;
    SetText(synchro.text, "Synchronisé");
    ExpectRoundTrips(synchro);

    ORVUserSiteMarchandPrefs site;
    site.divuIndex = 99;
    site.divuComptePaypal = 2;
    SetText(site.divuKey, "clé-123");
    ExpectRoundTrips(site);
}

}  // namespace
