#include "system/Utf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Utf, AppendsEveryLengthOfUtf8)
{
    std::string out;
    for (char32_t c : {U'A', U'é', U'€', U'\U0001F600'})
        AppendUtf8(out, c);
    EXPECT_EQ(out, "Aé€\xF0\x9F\x98\x80");
}

TEST(Utf, DecodesOnlyWellFormedUtf8)
{
    const struct {
        std::string bytes;
        std::size_t length;
        char32_t character;
    } cases[] = {
        {"A", 1, U'A'},
        {"\xC3\xA9x", 2, U'é'},
        {"\xE2\x82\xAC", 3, U'€'},
        {"\xF0\x9F\x98\x80", 4, 0x1F600},
        {"\x80", 0, 0},              // a stray continuation byte
        {"\xE2\x82", 0, 0},          // a cut sequence
        {"\xC3(", 0, 0},             // a lead without its continuation
        {"\xC0\xAF", 0, 0},          // overlong "/"
        {"\xED\xA0\x80", 0, 0},      // a surrogate
        {"\xF4\x90\x80\x80", 0, 0},  // past U+10FFFF
        {"\xF8\x88\x80\x80", 0, 0},  // no such lead
    };
    for (const auto& c : cases) {
        char32_t character = 0;
        EXPECT_EQ(DecodeUtf8(c.bytes, character), c.length) << c.bytes;
        EXPECT_EQ(character, c.character) << c.bytes;
    }
}

TEST(Utf, Utf8ToUtf16ReplacesEachBadByte)
{
    EXPECT_EQ(Utf8ToUtf16("a\xC3\xA9\xF0\x9F\x98\x80"), u"aé\U0001F600");
    EXPECT_EQ(Utf8ToUtf16("a\xE2\x82z"), u"a\uFFFD\uFFFDz");
    EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");
}

TEST(Utf, Utf16ToUtf8ReadsBothByteOrders)
{
    // "é", then U+1F600 as a surrogate pair, then a lone high surrogate.
    const std::vector<unsigned char> big = {0x00, 0xE9, 0xD8, 0x3D, 0xDE, 0x00, 0xD8, 0x00};
    const std::vector<unsigned char> little = {0xE9, 0x00, 0x3D, 0xD8, 0x00, 0xDE, 0x00, 0xD8};
    for (const auto& [bytes, order] :
         {std::pair{big, Utf16ByteOrder::BigEndian}, std::pair{little, Utf16ByteOrder::LittleEndian}}) {
        EXPECT_EQ(Utf16ToUtf8(bytes.data(), 4, order), "é\xF0\x9F\x98\x80\xEF\xBF\xBD");
        // A high surrogate cut from its partner by the count stands alone.
        EXPECT_EQ(Utf16ToUtf8(bytes.data(), 2, order), "é\xEF\xBF\xBD");
    }
}
