/*
 * Checks lists 600, 608 and 641 of the application's string table from two sides: single entries
 * are fetched through CPStrGet, and whole lists are looked up in the table to compare their
 * counts. Expected texts are written in UTF-8 and converted by CPUtf8ToPString, so Mac Roman bytes
 * are compared with Mac Roman bytes. Fetching needs the table installed first; the count test
 * reads the table directly and does not.
 */
#include "app/resources/strings/ORVStrings.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Byte 0 of the filled buffer is the length, so 256 bytes hold the longest possible text, 255.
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

TEST(SalesStringLists, DocumentKindsTermsAndVariableNamesAreMacRoman)
{
    ORVInstallApplicationStringTable();
    const struct {
        int list, index;
        const char* text;
    } cases[] = {
        {600, 1, "Devis"},
        {600, 5, "Devis accepté"},
        {600, 19, "Client"},
        {600, 23, "Fournisseur"},
        {600, 27, "Associé"},
        {600, 31, "Employé"},
        {600, 35, "Autre tiers"},
        {600, 38, "autres tiers"},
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
    };
    for (const auto& c : cases)
        EXPECT_EQ(Entry(c.list, c.index), MacRoman(c.text)) << c.list << " " << c.index;
    // "À" and "é" are single Mac Roman bytes.
    EXPECT_EQ(Entry(608, 3), "\xCB 30 jours");
    // The literal is split after \x8E because the "a" that follows is a hex digit and would be
    // read into the escape.
    EXPECT_EQ(Entry(608, 1), "Ech\x8E""ance au ^1");
}

TEST(SalesStringLists, EachListHoldsItsWholeCount)
{
    const struct {
        int list, count;
    } cases[] = {{600, 42}, {608, 15}, {641, 99}};
    for (const auto& c : cases) {
        const CPStringList* list = CPFindStringList(ORVApplicationStringTable(), c.list);
        ASSERT_NE(list, nullptr) << c.list;
        EXPECT_EQ(list->count, c.count) << c.list;
    }
}

}  // namespace
