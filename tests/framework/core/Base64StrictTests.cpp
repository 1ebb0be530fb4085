#include "framework/core/CPBase64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<unsigned char> HundredBytes()
{
    std::vector<unsigned char> bytes(100);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 37 + 11);
    return bytes;
}

TEST(Base64Strict, WellFormedTextDecodes)
{
    struct Case {
        const char* text;
        std::string bytes;
    };
    for (const Case& c :
         {Case{"", ""}, Case{"Zg==", "f"}, Case{"Zm8=", "fo"}, Case{"Zm9v", "foo"}, Case{"Zm9vYmFy", "foobar"}}) {
        std::vector<unsigned char> out{'x'};
        ASSERT_TRUE(CPBase64DecodeStrict(c.text, &out)) << c.text;
        EXPECT_EQ(std::string(out.begin(), out.end()), c.bytes) << c.text;
    }
}

TEST(Base64Strict, AnythingOutsideTheAlphabetRefusesTheWholeText)
{
    for (const char* text :
         {"Zm9v\r\nYmFy", "Zm9v\nYmFy", "Zm9v YmFy", "Zm9v-mFy", "Zg=", "Zm9vY", "Z===", "Zg==Zm9v", "=Zm9"}) {
        std::vector<unsigned char> out{'k', 'e', 'e', 'p'};
        EXPECT_FALSE(CPBase64DecodeStrict(text, &out)) << text;
        EXPECT_EQ(out, (std::vector<unsigned char>{'k', 'e', 'e', 'p'})) << text;
    }
}

TEST(Base64Strict, TheTwoReadingsOfEncodedLines)
{
    const std::vector<unsigned char> bytes = HundredBytes();
    const std::string lines = CPBase64EncodeToString(bytes.data(), bytes.size(), true);
    const std::string oneLine = CPBase64EncodeToString(bytes.data(), bytes.size(), false);
    ASSERT_NE(lines.find("\r\n"), std::string::npos);

    std::vector<unsigned char> out;
    ASSERT_TRUE(CPBase64DecodeToData(lines, true, &out));
    EXPECT_EQ(out, bytes);
    EXPECT_FALSE(CPBase64DecodeToData(lines, false, &out));
    ASSERT_TRUE(CPBase64DecodeToData(oneLine, false, &out));
    EXPECT_EQ(out, bytes);
}

}  // namespace
