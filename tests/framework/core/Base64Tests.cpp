#include "framework/core/CPBase64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reference encoder written from the definition: the input as a stream of
// bits, cut into 6-bit groups (zero-filled at the end), padded with "=" to a
// multiple of four characters.
std::string referenceBase64(const std::vector<unsigned char>& bytes)
{
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<int> bits;
    for (unsigned char b : bytes)
        for (int i = 7; i >= 0; --i)
            bits.push_back((b >> i) & 1);
    std::string text;
    for (std::size_t i = 0; i < bits.size(); i += 6) {
        int value = 0;
        for (std::size_t j = i; j < i + 6; ++j)
            value = value * 2 + (j < bits.size() ? bits[j] : 0);
        text += alphabet[value];
    }
    while (text.size() % 4 != 0)
        text += '=';
    return text;
}

std::vector<unsigned char> sampleBytes(std::size_t n)
{
    std::vector<unsigned char> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<unsigned char>(i * 97 + 13 + (i >> 3));
    return bytes;
}

std::string encodeWithBuffer(const std::vector<unsigned char>& bytes, std::size_t* written = nullptr)
{
    std::string buffer(CPBase64EncodeGetLength(bytes.size()), '#');
    const std::size_t count = CPBase64Encode(bytes.data(), buffer.data(), bytes.size());
    if (written)
        *written = count;
    EXPECT_EQ(buffer.back(), '\0');
    return buffer.substr(0, buffer.size() - 1);
}

std::string decodeWithBuffer(const std::string& text)
{
    std::string buffer(CPBase64DecodeGetLength(text.c_str()), '#');
    const std::size_t count = CPBase64Decode(text.c_str(), buffer.data());
    EXPECT_LT(count, buffer.size());
    EXPECT_EQ(buffer[count], '\0');
    return buffer.substr(0, count);
}

std::string withoutLineBreaks(std::string text)
{
    std::erase(text, '\r');
    std::erase(text, '\n');
    return text;
}

}  // namespace

TEST(Base64, EncodesTheRfcTestVectors)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        const std::vector<unsigned char> bytes(plain, plain + std::char_traits<char>::length(plain));
        EXPECT_EQ(encodeWithBuffer(bytes), encoded) << plain;
        EXPECT_EQ(CPBase64EncodeToString(bytes.data(), bytes.size(), true), encoded) << plain;
        EXPECT_EQ(decodeWithBuffer(encoded), plain) << encoded;
    }
}

TEST(Base64, EveryLengthFrom0To64MatchesTheDefinitionAndRoundTrips)
{
    for (std::size_t n = 0; n <= 64; ++n) {
        const auto bytes = sampleBytes(n);
        const std::string expected = referenceBase64(bytes);
        std::size_t written = 0;
        EXPECT_EQ(encodeWithBuffer(bytes, &written), expected) << n;
        EXPECT_EQ(written, expected.size() + 1) << n;
        EXPECT_EQ(written, CPBase64EncodeGetLength(n)) << n;
        EXPECT_EQ(CPBase64EncodeToString(bytes.data(), n, false), expected) << n;

        const std::string lines = CPBase64EncodeToString(bytes.data(), n, true);
        EXPECT_EQ(withoutLineBreaks(lines), expected) << n;
        EXPECT_EQ(CPBase64DecodeToData(lines), bytes) << n;
        EXPECT_EQ(CPBase64DecodeToData(expected), bytes) << n;
        EXPECT_EQ(decodeWithBuffer(expected), std::string(bytes.begin(), bytes.end())) << n;
    }
}

TEST(Base64, LongDataIsCutIntoLinesOf64Characters)
{
    const auto bytes = sampleBytes(100);
    const std::string lines = CPBase64EncodeToString(bytes.data(), bytes.size(), true);
    ASSERT_EQ(lines.size(), 136u + 2 * 2);
    EXPECT_EQ(lines.substr(64, 2), "\r\n");
    EXPECT_EQ(lines.substr(130, 2), "\r\n");
    EXPECT_EQ(lines.size() - 132, 8u);
    EXPECT_EQ(CPBase64EncodeToString(bytes.data(), bytes.size(), false).size(), 136u);

    // Exactly 64 characters make one line, with no break after it.
    const auto full = sampleBytes(48);
    EXPECT_EQ(CPBase64EncodeToString(full.data(), full.size(), true).find('\r'), std::string::npos);
}

TEST(Base64, DecodingSkipsLineBreaksAndBlanks)
{
    const auto bytes = sampleBytes(200);
    const std::string text = CPBase64EncodeToString(bytes.data(), bytes.size(), false);
    std::string spread;
    for (std::size_t i = 0; i < text.size(); ++i) {
        spread += text[i];
        if (i % 10 == 9)
            spread += (i % 20 == 19) ? "\n" : "\r\n ";
    }
    EXPECT_EQ(CPBase64DecodeToData(spread), bytes);
}

TEST(Base64, BufferDecodingStopsAtTheFirstCharacterOutsideTheAlphabet)
{
    EXPECT_EQ(decodeWithBuffer("QU JD"), "A");  // a blank after two characters
    EXPECT_EQ(decodeWithBuffer("QUJD\nRA=="), "ABC");
    EXPECT_EQ(decodeWithBuffer("QUI="), "AB");
    EXPECT_EQ(decodeWithBuffer("QQ=="), "A");
    EXPECT_EQ(decodeWithBuffer("QUJDR"), "ABC");  // a lone last character gives nothing
    EXPECT_EQ(decodeWithBuffer(""), "");
}

TEST(Base64, Lengths)
{
    EXPECT_EQ(CPBase64EncodeGetLength(0), 1u);
    EXPECT_EQ(CPBase64EncodeGetLength(1), 5u);
    EXPECT_EQ(CPBase64EncodeGetLength(3), 5u);
    EXPECT_EQ(CPBase64EncodeGetLength(4), 9u);
    EXPECT_EQ(CPBase64DecodeGetLength("QUJD"), 4u);
    EXPECT_EQ(CPBase64DecodeGetLength("QUJDRA=="), 7u);
    EXPECT_EQ(CPBase64DecodeGetLength(""), 1u);
}
