/*
 * Checks the account record: its byte layout, the cutting of Pascal texts to its fixed fields, the
 * type that CPComptaGetTypeOfCompte derives from an account number, and how CPStrConcat keeps to a
 * given maximum length.
 */
#include "framework/accounting/CPComptaCompte.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ComptaCompte, ANumberOfFourteenInSixteenBytesThenALabel)
{
    EXPECT_EQ(sizeof(CPComptaCompte), 272u);
    // One length byte, fourteen characters and the pad byte make 16; a label of 256 bytes brings
    // the record to 272.
    EXPECT_EQ(offsetof(CPComptaCompte, intitule), 16u);
    const CPComptaCompte empty;
    EXPECT_EQ(empty.numero[0], 0);
    EXPECT_EQ(empty.intitule[0], 0);
}

TEST(ComptaCompte, TextsAreCutToTheirFieldAndLeaveNothingBehind)
{
    CPComptaCompte compte;
    unsigned char text[256];
    compte.SetNumero(CPUtf8ToPString("411000000000000099", text));
    EXPECT_EQ(CPPStringToUtf8(compte.numero), "41100000000000");
    compte.SetNumero(CPUtf8ToPString("512", text));
    EXPECT_EQ(CPPStringToUtf8(compte.numero), "512");
    // "512" fills bytes 0 to 3, so the check starts at 4, where digits of the longer number stood
    // before.
    for (std::size_t i = 4; i < sizeof compte.numero; ++i)
        EXPECT_EQ(compte.numero[i], 0) << i;
    EXPECT_EQ(compte.pad, 0);

    const std::string label(255, 'x');
    compte.SetIntitule(CPUtf8ToPString(label, text));
    EXPECT_EQ(CPPStringToUtf8(compte.intitule), label);

    unsigned char number[256], name[256];
    const CPComptaCompte built(CPUtf8ToPString("12345678901234567890", number), CPUtf8ToPString(label, name));
    EXPECT_EQ(CPPStringToUtf8(built.numero), "12345678901234");
    EXPECT_EQ(CPPStringToUtf8(built.intitule), label);
}

TEST(ComptaCompte, TheClassOfAnAccountComesFromItsFirstCharacters)
{
    // A type needs enough characters: "411" gives 0 but "4110" gives 5, while "60" already gives
    // 1.
    const struct {
        const char* numero;
        unsigned char type;
    } cases[] = {
        {"6", 0},   {"60", 1}, {"411", 0}, {"4110", 5}, {"4010000", 6}, {"4456", 4},
        {"512", 0}, {"", 0},   {"70", 2},  {"2154", 3}, {"4451", 4},    {"445", 0},
    };
    for (const auto& c : cases) {
        unsigned char number[256];
        const CPComptaCompte compte(CPUtf8ToPString(c.numero, number), nullptr);
        EXPECT_EQ(CPComptaGetTypeOfCompte(compte), c.type) << c.numero;
    }
}

TEST(ComptaCompte, AppendingStopsAtTheLimit)
{
    // A limit of 5 leaves room for two of the four characters; a limit of 2, below the present
    // length, leaves "ABC" uncut.
    const struct {
        short max;
        const char* result;
    } cases[] = {{5, "ABCDE"}, {3, "ABC"}, {2, "ABC"}, {255, "ABCDEFG"}};
    for (const auto& c : cases) {
        unsigned char dest[256], src[256];
        CPUtf8ToPString("ABC", dest);
        CPStrConcat(dest, CPUtf8ToPString("DEFG", src), c.max);
        EXPECT_EQ(CPPStringToUtf8(dest), c.result) << c.max;
    }
}

}  // namespace
