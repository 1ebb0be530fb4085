// The bank readers' text helpers give what the length-prefixed primitives
// they stand for give, whatever the text: plain or not, blanks, the edge of
// the 255 characters a field holds.

#include <gtest/gtest.h>

#include <string>

#include "app/banks/ORVBankFields.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPTextConverter.h"

namespace {

std::string Primitive(const std::string& text, unsigned char* (*edit)(unsigned char*))
{
    unsigned char pascal[256];
    CPSetPascalBytes(pascal, text);
    return CPPascalBytes(edit(pascal));
}

const std::string kTexts[] = {
    "",
    "CB PAIEMENT 12",
    "  padded  ",
    "   ",
    "caf\xE9 cr\xE8me",
    "line\nfeed",
    "eight by\nte words",
    "eight by te words \xE9",
    "wait...",
    "one.two..three",
    "\x80\x99 quotes",
    std::string(300, 'a') + "...",
    std::string(254, ' ') + "x ",
};

TEST(BankFields, TextsReadAsTheirPrimitivesDo)
{
    for (const std::string& text : kTexts) {
        EXPECT_EQ(ORVBankFromWindows(text), Primitive(text, CPWinToMac)) << text;
        EXPECT_EQ(ORVBankTrimmed(text), Primitive(text, CPStrRemoveSpaces)) << text;
        EXPECT_EQ(ORVBankReplaced(text, '.', ','),
                  Primitive(text, [](unsigned char* t) { return CPStrReplaceChar(t, '.', ','); }))
            << text;
        EXPECT_EQ(ORVBankWithout(text, ' '), Primitive(text, [](unsigned char* t) { return CPStrDeleteAll(t, ' '); }))
            << text;
        unsigned char pascal[256];
        EXPECT_EQ(ORVBankCode(text), static_cast<unsigned int>(CPString(CPSetPascalBytes(pascal, text)))) << text;
    }
}

TEST(BankFields, TitlesCompareAsCPStrEqualDoes)
{
    const std::string titles[] = {"Solde", "SOLDE", "solde ", "Sold\x8E", "Cat\x8Egorie", "categorie", "C1", ""};
    for (const std::string& a : titles) {
        for (const std::string& b : titles) {
            for (const bool sensitive : {false, true}) {
                unsigned char left[256], right[256];
                const bool expected =
                    sensitive ? a == b : CPStrEqual(CPSetPascalBytes(left, a), CPSetPascalBytes(right, b), false, false);
                EXPECT_EQ(ORVBankEqual(a, b, sensitive), expected) << a << " / " << b << " " << sensitive;
            }
        }
    }
    // Beyond a field's 255 characters nothing is compared.
    EXPECT_TRUE(ORVBankEqual(std::string(255, 'a') + "x", std::string(255, 'A') + "y", false));
}

}  // namespace
