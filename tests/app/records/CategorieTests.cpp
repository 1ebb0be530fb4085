/*
 * Checks how a category is marked as one of nine special kinds, how it gets an icon from its name,
 * and how it and related records are stored. A special kind is no field of its own: it is the pair
 * of type and accounting number, written by a setter and recognised by the matching test. One
 * table drives these checks, so a new kind needs a row there. The storage tests encode a copy and
 * look at its raw bytes, and the view preferences need today's date set before they are built.
 */
#include "app/records/ORVCategorie.h"
#include "tests/app/records/CompteRecordsTestSupport.h"
#include "tests/system/CalendarTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

namespace {

struct Special {
    const char* what;
    void (Categorie::*set)();
    bool (Categorie::*is)() const;
    TypeOfCategorie type;
    const char* number;
};

const Special kSpecials[] = {
    {"vente", &Categorie::SetVente, &Categorie::IsVente, 2, "700VEN"},
    {"BNC", &Categorie::SetPrestationBNC, &Categorie::IsPrestationBNC, 2, "706BNC"},
    {"BIC", &Categorie::SetPrestationBIC, &Categorie::IsPrestationBIC, 2, "706BIC"},
    {"honoraires", &Categorie::SetHonoraires, &Categorie::IsHonoraires, 2, "706HON"},
    {"achat", &Categorie::SetAchat, &Categorie::IsAchat, 1, "600ACH"},
    {"cotisation", &Categorie::SetCotisationSociale, &Categorie::IsCotisationSociale, 1, "646SOC"},
    {"taxe chambre", &Categorie::SetTaxeChambre, &Categorie::IsTaxeChambre, 1, "635TCH"},
    {"formation", &Categorie::SetFormationProfessionnelle, &Categorie::IsFormationProfessionnelle, 1, "631FOR"},
    {"prelevement", &Categorie::SetPrelevementLiberatoire, &Categorie::IsPrelevementLiberatoire, 1, "630PRE"},
};

// Counting all matches, rather than asking one test, shows when two kinds overlap: a marked
// category must give exactly 1.
int specialsRecognised(const Categorie& categorie)
{
    int count = 0;
    for (const Special& s : kSpecials)
        count += (categorie.*s.is)() ? 1 : 0;
    return count;
}

}  // namespace

TEST(Categorie, EachSpecialCategoryIsRecognisedByItsOwnTestOnly)
{
    const Categorie fresh;
    EXPECT_EQ(fresh.type, kCategorieDepense);
    EXPECT_EQ(fresh.noCompte[0], 0);
    EXPECT_EQ(specialsRecognised(fresh), 0);

    for (const Special& s : kSpecials) {
        Categorie categorie;
        // Starts from the opposite type, 1 where 2 is expected and the reverse, so a setter that
        // forgot the type could not pass.
        categorie.type = s.type == 1 ? 2 : 1;
        (categorie.*s.set)();
        EXPECT_EQ(categorie.type, s.type) << s.what;
        EXPECT_EQ(TextOf(categorie.noCompte), s.number) << s.what;
        EXPECT_TRUE((categorie.*s.is)()) << s.what;
        EXPECT_EQ(specialsRecognised(categorie), 1) << s.what;
    }
}

TEST(Categorie, SpecialTestsNeedTheTypeAndTheExactNumber)
{
    struct Case {
        TypeOfCategorie type;
        const char* number;
        bool vente;
    };
    // The right number under the wrong type is refused, and so are lower case letters and a
    // trailing space: the number is compared as it stands.
    const Case cases[] = {
        {kCategorieRecette, "700VEN", true},  {kCategorieDepense, "700VEN", false},
        {kCategorieRecette, "700ven", false}, {kCategorieRecette, "700VEN ", false},
        {kCategorieRecette, "", false},
    };
    for (const Case& c : cases) {
        Categorie categorie;
        categorie.type = c.type;
        SetText(categorie.noCompte, c.number);
        EXPECT_EQ(categorie.IsVente(), c.vente) << int(c.type) << " " << c.number;
    }
}

TEST(Categorie, ClearTypeForgetsTheAccountingNumber)
{
    Categorie categorie;
    categorie.SetAchat();
    // Takes the new type and empties the number, so 600ACH cannot go on marking the category.
    categorie.ClearType(kCategorieRecette);
    EXPECT_EQ(categorie.type, kCategorieRecette);
    EXPECT_EQ(categorie.noCompte[0], 0);
    EXPECT_FALSE(categorie.IsAchat());
    EXPECT_EQ(specialsRecognised(categorie), 0);
}

TEST(Categorie, DefaultIconComesFromTheFirstGroupWithAWordOfTheName)
{
    struct Case {
        const char* name;
        bool found;
        short icon;
    };
    // When a name has words of several groups, the order of the groups decides, not that of the
    // words: "IMPÔTS sur le revenu" gets 5 from its last word, although "IMPÔTS" alone gives 31.
    // Capitals do not matter, and Taxi gets 70 and not the 31 of TAXE.
    const Case cases[] = {
        {"TAXE FONCIERE", true, 31},
        {"IMPÔTS sur le revenu", true, 5},  // Revenu comes first
        {"IMPÔTS", true, 31},
        {"Chauffage", true, 20},
        {"Électricité", true, 56},
        {"Salaire enfants", true, 5},
        {"Frais de scolarité", true, 52},
        {"Frais bancaires", true, 46},
        {"Divers achats", true, 32},
        {"Prêt immobilier", true, 5},
        {"Taxi", true, 70},
        {"Zzz", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        Categorie categorie;
        // The 9 is there to be overwritten: a name without a match answers false but still sets
        // the icon to 0.
        categorie.iconID = 9;
        unsigned char name[256];
        CPUtf8ToPString(c.name, name);
        EXPECT_EQ(categorie.SetDefaultIconID(CPString(name)), c.found) << c.name;
        EXPECT_EQ(+categorie.iconID, c.icon) << c.name;
    }
}

TEST(Categorie, StoredFormKeepsTheIconInItsOwnByteOrder)
{
    Categorie categorie;
    categorie.type = kCategorieRecette;
    categorie.objectif = 1234.5;
    categorie.colorID = 0x0102;
    categorie.iconID = 0x0304;
    categorie.dontExportTiers = 1;
    SetText(categorie.noCompte, "706é");
    ExpectRoundTrips(categorie);

    const Categorie stored = Encoded(categorie, CPMacPowerPCEncoding());
    EXPECT_EQ(BigEndian16At(RawBytes(stored), 18), 0x0102u);
    // The icon at byte 38 keeps the host's byte order even in the big-endian form, while the
    // colour at 18 is swapped. Swapping the icon on one side only would change 0x0304 to 0x0403.
    EXPECT_EQ(std::memcmp(RawBytes(stored) + 38, RawBytes(categorie) + 38, 2), 0);
    double objectif;
    std::memcpy(&objectif, RawBytes(stored) + 10, sizeof objectif);
    EXPECT_EQ(EndianNum_Swap(objectif), 1234.5);

    Affectation affectation;
    affectation.objectif = -50.25;
    affectation.colorID = 0x0506;
    ExpectRoundTrips(affectation);
    EXPECT_EQ(BigEndian16At(RawBytes(Encoded(affectation, CPMacPowerPCEncoding())), 8), 0x0506u);
}

class CategorieViewPrefs : public CalendarFixture {};

TEST_F(CategorieViewPrefs, DefaultPeriodIsTheCurrentYearAndDatesMoveWithTheEncoding)
{
    SetToday(15, 6, 2021);
    ORVCompteBilanCroisePrefs prefs;
    EXPECT_EQ(+prefs.period.begin, CPGetDate(1, 1, 2021));
    EXPECT_EQ(+prefs.period.end, CPGetDate(31, 12, 2021));
    EXPECT_TRUE(prefs.showPrevu && prefs.showEngage && prefs.showPointe && prefs.showCumul);
    EXPECT_FALSE(prefs.showObjectifs);
    EXPECT_EQ(+prefs.displayMode, 1);
    EXPECT_EQ(ORVCompteAffectationsPrefs().period.end, prefs.period.end);

    // The currency is four characters, not a number, so its bytes must stay in reading order in
    // the big-endian form, unlike the display mode and the dates after it.
    std::memcpy(&prefs.devise, "USD ", 4);
    prefs.displayMode = 0x0102;
    ExpectRoundTrips(prefs);

    const ORVCompteBilanCroisePrefs stored = Encoded(prefs, CPMacPowerPCEncoding());
    EXPECT_EQ(std::memcmp(RawBytes(stored), "USD ", 4), 0);
    EXPECT_EQ(BigEndian16At(RawBytes(stored), 10), 0x0102u);
    EXPECT_EQ(BigEndian32At(RawBytes(stored), 12), prefs.period.begin);
    EXPECT_EQ(BigEndian32At(RawBytes(stored), 16), prefs.period.end);

    const ORVCompteBilanCroisePrefs windows = Encoded(prefs, CPWindowsEncoding());
    // Only the origin of the dates changes here: the stored day is smaller by the distance between
    // the two origins.
    EXPECT_EQ(+windows.period.begin, prefs.period.begin - kCPDateUnixOffset);
}
