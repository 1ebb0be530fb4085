#include "app/resources/strings/ORVStrings.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Entry(int list, int index)
{
    unsigned char text[256];
    CPStrGet(list, index, text);
    return Bytes(text);
}

std::string MacRoman(const char* utf8)
{
    unsigned char text[256];
    CPUtf8ToPString(utf8, text);
    return Bytes(text);
}

TEST(ApplicationStrings, EntriesAreTheMacRomanBytesOfTheTexts)
{
    ORVInstallApplicationStringTable();
    const struct {
        int list, index;
        const char* text;
    } cases[] = {
        {377, 7, "Budgété"},
        {377, 12, "Couleur ^1"},
        {420, 1, "5120000"},
        {420, 21, "TVA récupérée"},
        {420, 22, "http://"},
        {430, 32, "Export comptable"},
        {430, 51, "Problème rencontré lors de l'import du compte."},
        {606, 3, "F«AA»«MM»«NNNN»"},
        {606, 17, "Impossible d'ouvrir le compte où doit être créée l'opération !"},
        {606, 39, "Facture no ^1 d'un montant de ^2€, échéance au ^3, acompte de ^4€, solde de ^5€."},
        {607, 1, "A«AA»«MM»«NNNN»"},
        {607, 3, ""},
        {614, 3, "Impossible d'accéder à ^1 !"},
        {614, 14, "Veuillez choisir un client dans ^1"},
        // An accented letter followed by a letter that is also a hex digit.
        {377, 8, "Réalisé"},
        {420, 19, "TVA déductible"},
        {420, 21, "TVA récupérée"},
        {430, 3, "Solde réel"},
        {430, 27, "Mois précédent"},
        {606, 16, "Impossible de trouver le compte sur lequel est comptabilisée la facture !"},
        {606, 31, "Remplacer le document de devis précédent ?"},
        {606, 38, "Facture no ^1 d'un montant de ^2€, échéance au ^3, réglée."},
        {614, 1, "Voulez-vous créer le tiers dans ^1 ?"},
        // Sales documents: kinds, terms of payment and template variables.
        {600, 1, "Devis"},
        {600, 5, "Devis accepté"},
        {600, 19, "Client"},
        {600, 23, "Fournisseur"},
        {600, 27, "Associé"},
        {600, 31, "Employé"},
        {600, 35, "Autre tiers"},
        {600, 38, "autres tiers"},
        {600, 39, "linéaire"},
        {600, 42, "Dégressif"},
        {608, 1, "Echéance au ^1"},
        {608, 2, "À réception de facture"},
        {608, 13, "Solde à l'installation"},
        {608, 14, "Soldée"},
        {608, 15, "À 45 jours"},
        {641, 1, "F_NUM"},
        {641, 22, "F_LPU2d"},
        {641, 24, "F_L%"},
        {641, 41, "F_FORMULE_TVA"},
        {641, 74, "S_APE"},
        {641, 75, "P_B"},
        {641, 99, "A_NET"},
        {600, 43, ""},
        {608, 16, ""},
        {641, 100, ""},
        // Past the end, index 0, and a list the table does not hold.
        {614, 15, ""},
        {420, 0, ""},
        {448, 1, ""},
        {421, 1, "Environnement graphique"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Entry(c.list, c.index), MacRoman(c.text)) << c.list << " " << c.index;
    // The text has 80 characters, three "€" and two "é" among them. In UTF-8 it would take 88
    // bytes, so the size shows one byte for each character.
    EXPECT_EQ(Entry(606, 39).size(), 80u);
    // Plain char may be signed, and 0xC7 would then compare as a negative number; hence the cast.
    EXPECT_EQ(static_cast<unsigned char>(Entry(606, 3)[1]), 0xC7);  // «
    // "À" and "é" are single Mac Roman bytes.
    EXPECT_EQ(Entry(608, 3), "\xCB 30 jours");
    EXPECT_EQ(Entry(608, 1),
              "Ech\x8E"
              "ance au ^1");
}

// The counts are read from the table itself, so installation is needed only for the CPStrGet call
// at the end.
TEST(ApplicationStrings, EachListHoldsItsWholeCount)
{
    const struct {
        int list, count;
    } cases[] = {{377, 12}, {420, 22}, {430, 51}, {600, 42}, {606, 44}, {607, 3}, {608, 15}, {614, 14}, {641, 99}};
    for (const auto& c : cases) {
        const CPStringList* list = CPFindStringList(ORVApplicationStringTable(), c.list);
        ASSERT_NE(list, nullptr) << c.list;
        EXPECT_EQ(list->count, c.count) << c.list;
    }
    // The framework's lists still answer.
    ORVInstallApplicationStringTable();
    // List 257 is not among the application's, so this answer comes through the installed table
    // from the framework.
    EXPECT_EQ(Entry(257, 3), "OK");
}

// Stands for the framework's table and notes every call handed to it.
struct HandedOn {
    int list, index;
    unsigned char* out;
};
// Global because the recorder is a plain function with no parameter for a context. It keeps its
// content until cleared, so a test must clear it before counting.
std::vector<HandedOn> gHandedOn;

// Notes the call, then lets CocoaGetString answer, so that the results are the framework's real
// ones.
unsigned char* RecordingFrameworkTable(int list, int index, unsigned char* out)
{
    gHandedOn.push_back({list, index, out});
    return CocoaGetString(list, index, out);
}

// The lookup over the application's table, with a recording framework table.
std::string Looked(int list, int index, unsigned char* out)
{
    // A lookup that left the buffer alone would show up as a text of 99 bytes instead of an empty
    // one.
    out[0] = 99;  // whatever the buffer held before
    // The table is passed in directly, so this works whether or not it has been installed.
    return Bytes(CPLookupString(&ORVApplicationStringTable(), list, index, out, RecordingFrameworkTable));
}

TEST(ApplicationStrings, HeldListsAnswerThemselvesAndOtherIdsAreHandedOn)
{
    // Apart from two real texts these are ways to miss: index 0, negative, past the end, in a gap,
    // or an entry that is itself empty. Each must give an empty text.
    const struct {
        int list, index;
        const char* text;
    } held[] = {
        {351, 1, "Impossible d'ouvrir le fichier de préférences !"},
        {351, 0, ""},
        {351, -1, ""},
        {351, 38, ""},  // one past the last index
        {352, 10, ""},  // an index the list does not mention
        {361, 8, ""},   // a hole
        {361, 9, "Documentation HTML"},
        {436, 4, ""},  // an empty entry
        {419, 1, ""},
        {419, 0, ""},
        {419, -5, ""},
        {419, 1000, ""},
        {617, 1, ""},
        {617, 2, ""},
        {617, 300, ""},
    };
    gHandedOn.clear();
    for (const auto& c : held) {
        unsigned char out[256];
        EXPECT_EQ(Looked(c.list, c.index, out), MacRoman(c.text)) << c.list << " " << c.index;
    }
    // The list id decides first: nothing of a held list reaches the framework.
    EXPECT_TRUE(gHandedOn.empty());

    unsigned char out[256];
    // The size comes from the length byte, which the lookup has changed from 99 to 47.
    EXPECT_EQ(Looked(351, 1, out).size(), 47u);
    EXPECT_EQ(out[0], 47);

    EXPECT_EQ(Looked(448, 1, out), "");
    // Fatal, because the lines below index into the vector.
    ASSERT_EQ(gHandedOn.size(), 1u);
    EXPECT_EQ(gHandedOn[0].list, 448);
    EXPECT_EQ(gHandedOn[0].index, 1);
    // The caller's own buffer is handed on, not a temporary one copied afterwards.
    EXPECT_EQ(gHandedOn[0].out, out);

    EXPECT_EQ(Looked(258, 1, out), "Une erreur est intervenue\xCA!");
    // Two in all: of the lookups since the clearing, only those for 448 and 258 were handed on.
    ASSERT_EQ(gHandedOn.size(), 2u);
    EXPECT_EQ(gHandedOn[1].list, 258);
    EXPECT_EQ(gHandedOn[1].index, 1);

    // The installed table answers the same through CPStrGet.
    ORVInstallApplicationStringTable();
    EXPECT_EQ(Entry(258, 1), "Une erreur est intervenue\xCA!");
    EXPECT_EQ(Entry(361, 9), "Documentation HTML");
    EXPECT_EQ(Entry(617, 1), "");
}

TEST(ApplicationStrings, EntriesKeepTheirControlsMarksAndBlanks)
{
    ORVInstallApplicationStringTable();
    const std::string date403 = Entry(403, 7);
    EXPECT_EQ(date403,
              "Date d'engagement des op\x8Erations.\nPour trier la liste selon ce crit\x8Fre, maintenez le "
              "bouton de la souris appuy\x8E"
              "e, sans bouger.");
    // "Date d'engagement des opérations." is 33 characters, so the line end has index 33. It would
    // be 34 if "é" took two bytes.
    EXPECT_EQ(date403[33], '\n');
    EXPECT_EQ(Entry(370, 26), "^1\t^2\t^3\t^4\t^5\t^6");
    // A no-break space where the text has one, an ordinary blank elsewhere.
    EXPECT_EQ(Entry(353, 11).substr(Entry(353, 11).size() - 2), "\xCA?");
    // The last two bytes of entries 11 and 12 differ only in the kind of blank, so a conversion
    // that merged the two kinds would fail one of these checks.
    EXPECT_EQ(Entry(353, 12).substr(Entry(353, 12).size() - 2), " ?");
    EXPECT_EQ(Entry(362, 3), "Date de pointage [Date \xC3]");
    EXPECT_EQ(Entry(364, 3),
              " \xA5 Solde r\x8E"
              "el : ^1");  // leading blank kept
    // Split after \xC7 because "A" is a hex digit; "M" and "N" are not, so the later escapes can
    // stay joined to their letters.
    EXPECT_EQ(Entry(606, 3),
              "F\xC7"
              "AA\xC8\xC7MM\xC8\xC7NNNN\xC8");
    EXPECT_EQ(Entry(606, 37),
              "Facture no ^1 d'un montant de ^2\xDB, \x8E"
              "ch\x8E"
              "ance au ^3.");
}

}  // namespace
