// The bank readers' text helpers give what the length-prefixed primitives
// they stand for give, whatever the text: plain or not, blanks, the edge of
// the 255 characters a field holds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/banks/ORVBankFields.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPTextConverter.h"
#include "system/Calendar.h"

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

// A date read and refused by the readers, or its reading's exception code
// (0 when it read).
struct DateReading {
    CPDate date = 0;
    short refused = 0;
    bool operator==(const DateReading&) const = default;
};
template <class Read>
DateReading ReadingOf(Read read)
{
    try {
        return {read(), 0};
    } catch (const CPException& error) {
        return {0, error.GetError()};
    }
}

TEST(BankFields, ALoadsDatesReadAsTheyDoOutsideOne)
{
    SetCalendarLocaleForTesting("fr_FR");
    const std::string texts[] = {"02/03/2021", "2/3/21", " 02/03/2021 ", "31/02/2021", "32/01/2021", "", "   ",
                                 "02/03", "02/03/2021 10:00", "1.2.2021"};
    const long days[][3] = {{2, 3, 2021}, {31, 2, 2021}, {29, 2, 2024}, {0, 0, 0}, {-1, -1, -1}, {1, 13, 21}};
    std::vector<DateReading> outside;
    for (const std::string& text : texts)
        outside.push_back(ReadingOf([&] { return ORVBankDate(text); }));
    for (const auto& day : days)
        outside.push_back(ReadingOf([&] { return ORVBankDayDate(day[0], day[1], day[2]); }));
    {
        const ORVBankDateMemory memory;
        // Twice each: the second from memory, a refusal thrown again.
        for (int pass = 0; pass < 2; ++pass) {
            std::size_t n = 0;
            for (const std::string& text : texts)
                EXPECT_EQ(ReadingOf([&] { return ORVBankDate(text); }), outside[n++]) << text << " " << pass;
            for (const auto& day : days)
                EXPECT_EQ(ReadingOf([&] { return ORVBankDayDate(day[0], day[1], day[2]); }), outside[n++])
                    << day[0] << "/" << day[1] << "/" << day[2] << " " << pass;
        }
        // The calendar's settings changed within the load: the month first,
        // as a fresh reading has it, not the day read before.
        const CPDate french = ORVBankDate("02/03/2021");
        SetCalendarLocaleForTesting("en_US");
        const CPDate american = ORVBankDate("02/03/2021");
        EXPECT_NE(american, french);
        EXPECT_EQ(american, CPGetDate(3, 2, 2021));
        // And so for the time zone, which the day's noon depends on.
        SetTimeZoneForTesting("Europe/Paris");
        const CPDate paris = ORVBankDayDate(2, 3, 2021);
        SetTimeZoneForTesting("Pacific/Auckland");
        EXPECT_EQ(ORVBankDayDate(2, 3, 2021), CPGetDate(2, 3, 2021));
        EXPECT_NE(ORVBankDayDate(2, 3, 2021), paris);
    }
    SetTimeZoneForTesting("");
    SetCalendarLocaleForTesting("");
}

}  // namespace
