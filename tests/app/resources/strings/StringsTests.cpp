#include "app/resources/strings/ORVStrings.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Entry(int list, int index)
{
    unsigned char text[256];
    CPStrGet(list, index, text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

std::string MacRoman(const char* utf8)
{
    unsigned char text[256];
    CPUtf8ToPString(utf8, text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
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
        {421, 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Entry(c.list, c.index), MacRoman(c.text)) << c.list << " " << c.index;
    EXPECT_EQ(Entry(606, 39).size(), 80u);
    EXPECT_EQ(static_cast<unsigned char>(Entry(606, 3)[1]), 0xC7);  // «
    // "À" and "é" are single Mac Roman bytes.
    EXPECT_EQ(Entry(608, 3), "\xCB 30 jours");
    EXPECT_EQ(Entry(608, 1), "Ech\x8E""ance au ^1");
}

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
    EXPECT_EQ(Entry(257, 3), "OK");
}

}  // namespace
