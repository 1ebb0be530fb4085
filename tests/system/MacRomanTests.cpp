/*
 * Converts between MacRoman bytes, Unicode characters and UTF-8 in both directions. The round trip
 * of the 256 bytes shows that nothing is lost, but it would also pass with two characters swapped,
 * so a table of fixed pairs ties the mapping to the standard one. The remaining tests cover text
 * with no MacRoman form, malformed UTF-8 and long input.
 */
#include "system/MacRoman.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(MacRoman, EveryByteRoundTripsThroughUtf8)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    // Starts false, so the check below passes only if the call sets it.
    bool lossless = false;
    EXPECT_EQ(Utf8ToMacRoman(MacRomanToUtf8(all), &lossless), all);
    EXPECT_TRUE(lossless);

    std::set<char32_t> characters;
    for (int b = 0; b < 256; ++b) {
        const char32_t c = MacRomanToUnicode(static_cast<unsigned char>(b));
        characters.insert(c);
        EXPECT_EQ(UnicodeToMacRoman(c), b) << "byte " << b;
    }
    EXPECT_EQ(characters.size(), 256u);
}

TEST(MacRoman, HighHalfHoldsTheStandardCharacters)
{
    const struct {
        unsigned char byte;
        char32_t character;
    } cases[] = {
        {0x41, U'A'}, {0x7F, 0x7F},   {0x80, U'Ä'},   {0x8E, U'é'},   {0x9F, U'ü'}, {0xA0, U'†'}, {0xA5, U'•'},
        {0xA7, U'ß'}, {0xBD, U'Ω'},   {0xC9, U'…'},   {0xCA, 0x00A0}, {0xCE, U'Œ'}, {0xD2, U'“'}, {0xD5, U'’'},
        {0xDB, U'€'}, {0xDE, 0xFB01}, {0xF0, 0xF8FF}, {0xF5, U'ı'},   {0xFF, U'ˇ'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MacRomanToUnicode(c.byte), c.character) << "byte " << int(c.byte);
    EXPECT_EQ(MacRomanToUtf8("\x8E"
                             "t\x8E \xDB"),
              "été €");
    // -1 stands for no byte: 0xDB holds the euro, which leaves the currency sign without one, and
    // 0x110000 is the first value past Unicode's range.
    EXPECT_EQ(UnicodeToMacRoman(U'¤'), -1);
    EXPECT_EQ(UnicodeToMacRoman(0x110000), -1);
}

TEST(MacRoman, EachCharacterWithoutMacRomanFormBecomesQuestionMark)
{
    const struct {
        const char* utf8;
        const char* macRoman;
        bool lossless;
    } cases[] = {
        {"Prix 5 ₽ net", "Prix 5 ? net", false},
        {"日本", "??", false},
        {"a😀b", "a?b", false},  // one mark for a character outside the BMP
        {"a\xFF"
         "b",
         "a?b", false},        // byte never valid in UTF-8
        {"\xC3", "?", false},  // sequence cut short
        {"\xC3"
         "A",
         "?A", false},                              // lead byte without continuation
        {"\xC0\xAF", "??", false},                  // overlong form
        {"\xED\xA0\x80", "???", false},             // surrogate
        {"\xF4\x90\x80\x80", "????", false},        // past U+10FFFF
        {"e\xCC\x81t\xC3\xA9", "\x8Et\x8E", true},  // decomposed accent composed first
        {"\xE2\x80\xA6"
         "e\xCC\x81\xE2\x80\x99",
         "\xC9\x8E\xD5", true},  // and among characters that have their byte as they stand
        {"\xC2\xA4\xE2\x80\xA6", "?\xC9", false},
        {"\xE2\x84\xA6", "\xBD", true},  // the ohm sign is the letter omega
        {"", "", true},
        {"??", "??", true},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected answer, so a call that leaves the flag alone
        // fails.
        bool lossless = !c.lossless;
        EXPECT_EQ(Utf8ToMacRoman(c.utf8, &lossless), c.macRoman) << c.utf8;
        EXPECT_EQ(lossless, c.lossless) << c.utf8;
    }
}

TEST(MacRoman, LongTextsAreNotCut)
{
    // 300 + 1 + 300 characters make 601 bytes, one fewer than in UTF-8, with the accented letter
    // at index 300.
    const std::string utf8 = std::string(300, 'x') + "é" + std::string(300, 'y');
    const std::string macRoman = Utf8ToMacRoman(utf8);
    ASSERT_EQ(macRoman.size(), 601u);
    EXPECT_EQ(macRoman[300], '\x8E');
    EXPECT_EQ(MacRomanToUtf8(macRoman), utf8);
}
