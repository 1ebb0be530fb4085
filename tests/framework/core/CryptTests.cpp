/*
 * Checks three things: scrambled texts, keyed scrambling of raw bytes, and password hashes. Most
 * checks are round trips or comparisons between two results, so no expected scrambled bytes are
 * written down. Texts travel in 256-byte buffers, one length byte followed by up to 255
 * characters. CPVerifyPassword brings the text forms together: it has to accept a hash, a
 * scrambled text or a plain one as the stored value.
 */
#include "framework/core/CPCryptUtils.h"

#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

// Hashes in tests use a small work factor; the form is the same.
constexpr unsigned kFastIterations = 1000;

// 37 is odd, so i * 37 takes a different value modulo 256 for each i, and no byte repeats within a
// text. Length 3 gives 3, 40 and 77; the longest texts also hold a zero byte and bytes above 0x7F.
std::string allBytesText(int length)
{
    std::string text;
    for (int i = 0; i < length; ++i)
        text += static_cast<char>((i * 37 + length) & 0xFF);
    return text;
}

TEST(CryptString, ScrambledTextsComeBackForEveryLength)
{
    for (int length = 0; length <= 255; ++length) {
        PStr plain(allBytesText(length));
        unsigned char scrambled[256], back[256];
        CPCryptString(plain, kCPCryptScrambled, scrambled);
        ASSERT_EQ(length, scrambled[0]);
        // Shorter texts are only required to come back, not to look different once scrambled.
        if (length >= 4) {
            EXPECT_NE(Bytes(plain), Bytes(scrambled)) << length;
        }
        CPUncryptString(scrambled, kCPCryptScrambled, back);
        ASSERT_EQ(Bytes(plain), Bytes(back)) << length;
    }
}

TEST(CryptString, ScramblesInPlace)
{
    // Source and destination are the same buffer, so a character must not be overwritten while it
    // is still needed.
    PStr text("motdepasse");
    CPCryptString(text, kCPCryptScrambled, text);
    EXPECT_NE("motdepasse", Bytes(text));
    CPUncryptString(text, kCPCryptScrambled, text);
    EXPECT_EQ("motdepasse", Bytes(text));
}

TEST(CryptString, AFirstCharacterChangesTheFirstTwoScrambledCharacters)
{
    unsigned char a[256], b[256];
    CPCryptString(PStr("secret"), kCPCryptScrambled, a);
    CPCryptString(PStr("Secret"), kCPCryptScrambled, b);
    EXPECT_NE(a[1], b[1]);
    EXPECT_NE(a[2], b[2]);
    // Index 0 of the buffer is the length, so a[1] and a[2] are the first two characters; Bytes
    // drops the length, and substr(2) starts at the third.
    EXPECT_EQ(Bytes(a).substr(2), Bytes(b).substr(2));
}

TEST(CryptString, VersionsOtherThanScrambled)
{
    unsigned char out[256];
    EXPECT_EQ("clair", Bytes(CPCryptString(PStr("clair"), kCPCryptPlain, out)));
    EXPECT_EQ("clair", Bytes(CPUncryptString(PStr("clair"), kCPCryptPlain, out)));
    // An unknown version yields an empty text in both directions rather than the input unchanged.
    EXPECT_EQ("", Bytes(CPCryptString(PStr("clair"), 2, out)));
    EXPECT_EQ("", Bytes(CPUncryptString(PStr("clair"), 2, out)));
}

TEST(CryptData, TwiceWithTheSameKeyRestoresAndStaysInsideTheBuffer)
{
    // The counts lie on both sides of four bytes, and 5 leaves one byte over after a group of
    // four.
    for (long count : {0L, 1L, 3L, 4L, 5L, 64L}) {
        // Guard bytes after the buffer must stay untouched.
        std::vector<unsigned char> bytes(count + 4, 0xEE);
        std::iota(bytes.begin(), bytes.begin() + count, 1);
        const auto original = bytes;
        CPCryptData(bytes.data(), count, 1234);
        if (count >= 4) {
            EXPECT_NE(original, bytes);
        }
        EXPECT_EQ(std::vector<unsigned char>(4, 0xEE), std::vector<unsigned char>(bytes.end() - 4, bytes.end()));
        CPUncryptData(bytes.data(), count, 1234);
        EXPECT_EQ(original, bytes) << count;
    }
}

TEST(PasswordHash, VerifiesTheRightPasswordOnly)
{
    unsigned char stored[256];
    CPHashPassword(PStr("Été 2024!"), kFastIterations, stored);
    EXPECT_TRUE(CPIsHashedPassword(stored));
    // The version says scrambled although the stored text is a hash: the hash must be recognised
    // from its own form.
    EXPECT_TRUE(CPVerifyPassword(PStr("Été 2024!"), stored, kCPCryptScrambled));
    for (const char* wrong : {"", "été 2024!", "Été 2024", "Été 2024!!"})
        EXPECT_FALSE(CPVerifyPassword(PStr(wrong), stored, kCPCryptScrambled)) << wrong;

    // A fresh salt each time: the same password never gives the same text.
    unsigned char again[256];
    CPHashPassword(PStr("Été 2024!"), kFastIterations, again);
    EXPECT_NE(Bytes(stored), Bytes(again));
    // Printable ASCII, so that the text conversions of a record leave it whole.
    for (unsigned char c : Bytes(stored))
        EXPECT_TRUE(c >= 0x21 && c < 0x7F) << int(c);
}

TEST(PasswordHash, OlderFormsAreStillVerifiedAndDamagedHashesRefused)
{
    unsigned char scrambled[256];
    CPCryptString(PStr("ancien"), kCPCryptScrambled, scrambled);
    EXPECT_FALSE(CPIsHashedPassword(scrambled));
    EXPECT_TRUE(CPVerifyPassword(PStr("ancien"), scrambled, kCPCryptScrambled));
    EXPECT_FALSE(CPVerifyPassword(PStr("autre"), scrambled, kCPCryptScrambled));
    EXPECT_TRUE(CPVerifyPassword(PStr("clair"), PStr("clair"), kCPCryptPlain));
    // With version 2 the stored text decodes to an empty one, so an empty password would match it
    // if the two were simply compared.
    EXPECT_FALSE(CPVerifyPassword(PStr(""), PStr("clair"), 2));

    unsigned char stored[256];
    const std::string good = Bytes(CPHashPassword(PStr("x"), kFastIterations, stored));
    // The search starts at 1 to step over the first character, so it finds the separator that
    // precedes the iteration count.
    const std::string fields = good.substr(good.find('$', 1) + 1);  // after the marker
    for (const std::string& damaged : {
             good.substr(0, good.size() - 1),                                                // hash cut short
             good.substr(0, good.find('$', 1) + 1) + "0" + fields.substr(fields.find('$')),  // no iterations
             good.substr(0, good.find('$', 1) + 1) + "99999999999" + fields.substr(fields.find('$')),
             good + "$extra",
         }) {
        EXPECT_FALSE(CPIsHashedPassword(PStr(damaged))) << damaged;
        // The plain version is passed on purpose: a damaged hash must not match by any route,
        // including a comparison as ordinary text.
        EXPECT_FALSE(CPVerifyPassword(PStr("x"), PStr(damaged), kCPCryptPlain)) << damaged;
    }
}

}  // namespace
