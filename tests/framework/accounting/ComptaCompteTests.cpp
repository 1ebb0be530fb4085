#include "framework/accounting/CPComptaCompte.h"

#include "framework/core/CPBridge.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ComptaCompte, ANumberOfFourteenInSixteenBytesThenALabel)
{
    EXPECT_EQ(sizeof(CPComptaCompte), 272u);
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
    for (std::size_t i = 4; i < sizeof compte.numero; ++i)
        EXPECT_EQ(compte.numero[i], 0) << i;
    EXPECT_EQ(compte.pad, 0);

    const std::string label(255, 'x');
    compte.SetIntitule(CPUtf8ToPString(label, text));
    EXPECT_EQ(CPPStringToUtf8(compte.intitule), label);
}

}  // namespace
