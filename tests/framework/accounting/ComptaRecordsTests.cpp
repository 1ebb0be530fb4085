/*
 * Pins down the accounting entry and account records, and the structures that describe their
 * fields by 1-based index, name and identifier. Texts start as UTF-8, are converted to a
 * length-prefixed string in a 256-byte buffer owned by the test, are copied into a field and come
 * back as UTF-8 for comparison. The structures hold no record themselves: the calls that read or
 * write a value receive its address.
 */
#include "framework/accounting/CPComptaRecords.h"
#include "framework/accounting/CPComptaStructures.h"

#include "framework/core/CPBridge.h"

#include <gtest/gtest.h>

namespace {

TEST(ComptaRecords, SwitchingDebitAndCreditTwiceRestoresTheLine)
{
    CPComptaEcriture e;
    e.debit = 1234.5;
    e.credit = 0;
    // The euro amount is signed, positive on the debit side, so a swap must negate it as well as
    // exchange the two columns.
    e.montantEuro = 1234.5;
    unsigned char text[256];
    CPComptaSetText(e.libelle, CPUtf8ToPString("TVA autoliquid\u00E9e", text));
    CPComptaEcriture switched = e;
    switched.SwitchDebCred();
    EXPECT_EQ(switched.debit, 0);
    EXPECT_EQ(switched.credit, 1234.5);
    EXPECT_EQ(switched.montantEuro, -1234.5);
    switched.SwitchDebCred();
    EXPECT_EQ(switched.debit, 1234.5);
    EXPECT_EQ(switched.credit, 0);
    EXPECT_EQ(switched.montantEuro, 1234.5);
    EXPECT_EQ(CPPStringToUtf8(switched.libelle), CPPStringToUtf8(e.libelle));
}

TEST(ComptaRecords, TextsAreCutToTheirCapacities)
{
    CPComptaEcriture e;
    unsigned char text[256];
    // Twenty letters overrun all four fields, so each one shows its own limit: 4 for the journal,
    // 3 for the currency, 14 for the piece number and 3 for the lettering.
    CPUtf8ToPString("ABCDEFGHIJKLMNOPQRST", text);
    CPComptaSetText(e.journal, text);
    CPComptaSetText(e.devise, text);
    CPComptaSetText(e.noPiece, text);
    CPComptaSetText(e.lettrage, text);
    EXPECT_EQ(CPPStringToUtf8(e.journal), "ABCD");
    EXPECT_EQ(CPPStringToUtf8(e.devise), "ABC");
    EXPECT_EQ(CPPStringToUtf8(e.noPiece), "ABCDEFGHIJKLMN");
    EXPECT_EQ(CPPStringToUtf8(e.lettrage), "ABC");
}

TEST(ComptaRecords, TheEuroIsEorEURorXEUExactly)
{
    // The match is on the whole text and on case: "eur" fails although "EUR" passes, and an empty
    // currency does not count as euro.
    const struct {
        const char* devise;
        bool euro;
    } cases[] = {{"E", true}, {"EUR", true}, {"XEU", true}, {"eur", false}, {"", false}, {"FRF", false}};
    for (const auto& c : cases) {
        CPComptaEcriture e;
        unsigned char text[256];
        CPComptaSetText(e.devise, CPUtf8ToPString(c.devise, text));
        EXPECT_EQ(e.IsEnEuros(), c.euro) << c.devise;
    }
}

TEST(ComptaStructures, EntryPropertiesReachTheirFieldsByName)
{
    const CPComptaEcritureStructure structure;
    EXPECT_EQ(structure.GetNbOfProperties(), 14);
    CPComptaEcriture e;
    e.date = CPGetDate(5, 3, 2021);
    e.debit = 12.5;
    e.mouvement = 42;
    // One buffer serves all the conversions below. That works because CPComptaSetText copies the
    // characters into the field before the next conversion overwrites them.
    unsigned char text[256];
    CPComptaSetText(e.compte.numero, CPUtf8ToPString("706000", text));
    CPComptaSetText(e.compte.intitule, CPUtf8ToPString("Ventes", text));
    CPComptaSetText(e.analytique.numero, CPUtf8ToPString("AN1", text));

    const struct {
        const char* name;
        unsigned int index;
    } names[] = {{"Date", 1}, {"Compte", 3}, {"Intitul\u00E9", 4}, {"D\u00E9bit", 6}, {"Mouvement", 11}};
    for (const auto& n : names) {
        // Index 0 belongs to no property, so a search that reports success without writing the
        // index fails the comparison.
        unsigned int index = 0;
        ASSERT_TRUE(structure.FindPropertyIndex(CPUtf8ToPString(n.name, text), &index)) << n.name;
        EXPECT_EQ(index, n.index) << n.name;
    }
    // Three properties share 'libl': the identifier finds the journal.
    unsigned int index = 0;
    ASSERT_TRUE(structure.FindProperty('libl', &index));
    EXPECT_EQ(index, 2u);

    EXPECT_EQ(CPPStringToUtf8(structure.GetProperty(&e, 3, text)), "706000");
    EXPECT_EQ(CPPStringToUtf8(structure.GetProperty(&e, 4, text)), "Ventes");
    EXPECT_EQ(CPPStringToUtf8(structure.GetProperty(&e, 11, text)), "42");
    EXPECT_EQ(CPPStringToUtf8(structure.GetProperty(&e, 14, text)), "AN1");
    double debit = 0;
    // The cast to void* picks the overload that copies the raw value, here a double, instead of
    // the one that formats it as text.
    structure.GetProperty(&e, 6, static_cast<void*>(&debit));
    EXPECT_EQ(debit, 12.5);
    // Property 14 has no name; outside 1 to 14 nothing is described.
    EXPECT_EQ(structure.GetPropertyName(14, text)[0], 0);
    // Distinct starting values make an unwanted write visible: index 15 must leave them as they
    // are.
    unsigned int identifier = 1, type = 2, size = 3;
    int offset = 4;
    structure.GetPropertyInfos(15, &identifier, &type, &offset, &size);
    EXPECT_EQ(identifier, 1u);
    EXPECT_EQ(offset, 4);
}

TEST(ComptaStructures, AccountPropertiesAreTheNumberAndTheLabel)
{
    const CPComptaCompteStructure structure;
    EXPECT_EQ(structure.GetNbOfProperties(), 2);
    unsigned char text[256];
    EXPECT_EQ(CPPStringToUtf8(structure.GetPropertyName(1, text)), "No");
    EXPECT_EQ(CPPStringToUtf8(structure.GetPropertyName(2, text)), "Intitul\u00E9");
    CPComptaCompte compte;
    // The number has 16 digits and the field holds 14, so setting by property cuts the text just
    // as CPComptaSetText does.
    structure.SetProperty(&compte, 1, CPUtf8ToPString("4110000000000000", text));
    EXPECT_EQ(CPPStringToUtf8(compte.numero), "41100000000000");
    unsigned int identifier = 0, type = 0, size = 0;
    int offset = -1;
    structure.GetPropertyInfos(2, &identifier, &type, &offset, &size);
    EXPECT_EQ(identifier, static_cast<unsigned int>('inti'));
    // The number's length byte and 14 characters take 15 bytes, and the label starts at byte 16.
    // Its size of 256 is a length byte plus 255 characters.
    EXPECT_EQ(offset, 16);
    EXPECT_EQ(size, 256u);
}

}  // namespace
