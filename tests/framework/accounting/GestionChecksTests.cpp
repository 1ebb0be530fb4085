/*
 * Checks the validation of card numbers and French bank account keys, and the loose comparison of
 * account numbers. A failed check designates a message by list and entry, and the tests use the
 * entry to tell which rule refused the input. Small wrappers convert the texts, run the check and
 * reduce its answer to a Result that the tables can compare.
 */
#include "framework/accounting/CPGestionChecks.h"

#include "framework/core/CPBridge.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Result {
    bool valid;
    short entry;
};

// The answer of a check, which always designates list 275.
template <class Check>
Result Checked(const std::string& what, Check check)
{
    // No case expects -1, so a refusal that forgets to write its entry is caught.
    short list = 0, entry = -1;
    const bool valid = check(&list, &entry);
    EXPECT_EQ(list, 275) << what;
    return {valid, valid ? short(0) : entry};
}

Result Card(const std::string& number)
{
    unsigned char text[256];
    return Checked(number, [&](short* list, short* entry) {
        return CPCheckCreditCardNbr(CPUtf8ToPString(number, text), list, entry);
    });
}

Result RIB(const std::string& bank, const std::string& branch, const std::string& account, const std::string& key)
{
    // The four converted parts must exist together during one call, so each needs its own buffer.
    unsigned char b[256], br[256], a[256], k[256];
    return Checked(bank + branch + account + key, [&](short* list, short* entry) {
        return CPCheckRIBNbr(CPUtf8ToPString(bank, b), CPUtf8ToPString(branch, br), CPUtf8ToPString(account, a),
                             CPUtf8ToPString(key, k), list, entry);
    });
}

Result RIB(const std::string& whole)
{
    unsigned char text[256];
    return Checked(whole,
                   [&](short* list, short* entry) { return CPCheckRIBNbr(CPUtf8ToPString(whole, text), list, entry); });
}

TEST(GestionChecks, CardNumbersFollowTheLuhnRule)
{
    // Entry 1 reports a character that is not a digit, 2 a wrong length and 3 a wrong check sum.
    // Blanks are skipped, and 15 or 16 digits pass the length test while 14 and 17 do not. For
    // 4111111111111111 the Luhn sum is 30, a multiple of 10; ending in 2 it becomes 31 and fails.
    const struct {
        const char* number;
        bool valid;
        short entry;
    } cases[] = {
        {"4111 1111 1111 1111", true, 0}, {"4111111111111112", false, 3},
        {"41111111111111", false, 2},     {"4111111111111A11", false, 1},
        {"411111111111111A", false, 1},   {"378282246310005", true, 0},
        {"378282246310006", false, 3},    {"", false, 2},
        {"41111111111111111", false, 2},  {"5555 5555 5555 4444", true, 0},
    };
    for (const auto& c : cases) {
        const Result r = Card(c.number);
        EXPECT_EQ(r.valid, c.valid) << c.number;
        EXPECT_EQ(r.entry, c.entry) << c.number;
    }
}

TEST(GestionChecks, RIBKeysAreCheckedByModulo97)
{
    // Z counts as 9, so 89 × 30002 + 15 × 550 + 3 × 1578459 leaves 95 modulo 97, and the key is 97
    // - 95 = 02. The last case joins up to the same 23 characters as the first but must fail,
    // because each part is measured on its own.
    const struct {
        const char* bank;
        const char* branch;
        const char* account;
        const char* key;
        bool valid;
        short entry;
    } cases[] = {
        {"30002", "00550", "0000157845Z", "02", true, 0},
        {"30002", "550", "0000157845z", "2", true, 0},  // padded, either case
        {"30002", "00550", "0000157845Z", "002", false, 6},
        {"30002", "00550", "0000157845Z", "0A", false, 4},
        {"30002", "00550", "0000157845Z", "03", false, 7},
        {"30002", "00550", "00001578-5Z", "02", false, 4},
        {"300020", "0550", "0000157845Z", "02", false, 5},  // a part past its place
    };
    for (const auto& c : cases) {
        const Result r = RIB(c.bank, c.branch, c.account, c.key);
        EXPECT_EQ(r.valid, c.valid) << c.bank << " " << c.branch << " " << c.account << " " << c.key;
        EXPECT_EQ(r.entry, c.entry) << c.bank << " " << c.branch << " " << c.account << " " << c.key;
    }
}

TEST(GestionChecks, ARIBAsOneTextHasTwentyThreeCharacters)
{
    // Blanks are dropped before counting. Without separate parts nothing can be padded, so 22 or
    // 24 characters are refused with entry 5.
    const struct {
        const char* rib;
        bool valid;
        short entry;
    } cases[] = {
        {"30002005500000157845Z02", true, 0},     {"30002 00550 0000157845Z 02", true, 0},
        {"30002 00550 0000157845Z 03", false, 7}, {"3000200550000157845Z02", false, 5},
        {"300020055000000157845Z02", false, 5},
    };
    for (const auto& c : cases) {
        const Result r = RIB(c.rib);
        EXPECT_EQ(r.valid, c.valid) << c.rib;
        EXPECT_EQ(r.entry, c.entry) << c.rib;
    }
}

TEST(GestionChecks, BankAccountNumbersCompareLoosely)
{
    // Blanks, leading zeros, case and accents do not count, so a number of zeros alone equals an
    // empty one. A trailing zero does count: 12345 and 123450 differ.
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {" 000123456ab ", "123456AB", true}, {"00012 345", "12345", true}, {"000", "  ", true},
        {"0001234\u00E9", "1234E", true},    {"12345", "123450", false},   {"", "0", true},
    };
    for (const auto& c : cases) {
        unsigned char a[256], b[256];
        EXPECT_EQ(CPComptaNoComptesBanqueAreTheSame(CPUtf8ToPString(c.a, a), CPUtf8ToPString(c.b, b)), c.same)
            << c.a << " / " << c.b;
    }
}

}  // namespace
