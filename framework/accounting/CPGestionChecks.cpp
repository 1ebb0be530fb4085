/*
 * Checks card numbers and French bank account numbers (RIB), and compares two account numbers.
 * Inputs are length-prefixed texts that are first rid of blanks. Each check returns true with
 * entry 0, or false with the message list and the entry that tells the reason. A RIB given as one
 * text is cut into its four parts and passed to the check that takes them separately, so the rules
 * on characters and key exist once.
 */
#include "framework/accounting/CPGestionChecks.h"

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "framework/core/CPStringUtils.h"

namespace {

constexpr std::size_t kBankLength = 5;
constexpr std::size_t kBranchLength = 5;
constexpr std::size_t kAccountLength = 11;
constexpr std::size_t kKeyLength = 2;
constexpr std::size_t kRIBLength = kBankLength + kBranchLength + kAccountLength + kKeyLength;

// Returns false so that a check can record its reason and leave in one statement.
bool fail(short* list, short* entry, short failure)
{
    *list = kCPCheckMessagesList;
    *entry = failure;
    return false;
}

std::string withoutBlanks(const unsigned char* text)
{
    std::string out;
    // The index is an int because the length byte can be 255: a one-byte index would wrap to 0 and
    // never pass it.
    for (int i = 1; i <= text[0]; ++i)
        if (text[i] != ' ')
            out += static_cast<char>(text[i]);
    return out;
}

// Zeros go in front: "1234" at width 5 becomes "01234", and an empty part becomes all zeros. A
// part that is too long comes back whole, so the caller must check the size.
std::string paddedPart(const unsigned char* text, std::size_t width)
{
    std::string part = withoutBlanks(text);
    if (part.size() < width)
        part.insert(0, width - part.size(), '0');
    return part;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digit that stands for a letter of the account number.
char accountDigit(char letter)
{
    if (letter >= 'A' && letter <= 'I')
        return static_cast<char>('1' + (letter - 'A'));
    if (letter >= 'J' && letter <= 'R')
        return static_cast<char>('1' + (letter - 'J'));
    // This last run starts at 2, not 1, so that Z lands on 9: C, L and T all give 3. Only capitals
    // are mapped; the RIB check raises small letters beforehand.
    if (letter >= 'S' && letter <= 'Z')
        return static_cast<char>('2' + (letter - 'S'));
    return letter;
}

// The number without its blanks (inside it too) and the zeros in front.
std::string withoutBlanksAndZeros(const unsigned char* text)
{
    const std::string number = withoutBlanks(text);
    const std::size_t digits = number.find_first_not_of('0');
    // A number of zeros or blanks alone becomes empty. "00 120" becomes "120": the zeros at the
    // end stay.
    return digits == std::string::npos ? std::string() : number.substr(digits);
}

}  // namespace

bool CPCheckCreditCardNbr(const unsigned char* number, short* list, short* entry)
{
    *list = kCPCheckMessagesList;
    const std::string digits = withoutBlanks(number);
    for (char c : digits)
        if (!isDigit(c))
            return fail(list, entry, kCPCheckCarteCaracteres);
    // Tested after the characters, so a text with a wrong character is reported as such whatever
    // its length.
    if (digits.size() != 15 && digits.size() != 16)
        return fail(list, entry, kCPCheckCarteLongueur);
    // Luhn: from the check digit leftwards, every second digit doubled.
    int sum = 0;
    bool doubled = false;
    for (auto c = digits.rbegin(); c != digits.rend(); ++c, doubled = !doubled) {
        int value = *c - '0';
        // Taking 9 from a two-digit result adds its digits: 8 doubled is 16, which counts as 7.
        // The check digit itself is not doubled.
        if (doubled && (value *= 2) > 9)
            value -= 9;
        sum += value;
    }
    if (sum % 10 != 0)
        return fail(list, entry, kCPCheckCarteCle);
    *entry = 0;
    return true;
}

bool CPCheckRIBNbr(const unsigned char* rib, short* list, short* entry)
{
    const std::string text = withoutBlanks(rib);
    // 5 + 5 + 11 + 2 = 23 characters exactly. The copies below rely on this to stay inside the
    // text.
    if (text.size() != kRIBLength)
        return fail(list, entry, kCPCheckRIBLongueur);
    unsigned char parts[4][256];
    const std::size_t widths[4] = {kBankLength, kBranchLength, kAccountLength, kKeyLength};
    std::size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        parts[i][0] = static_cast<unsigned char>(widths[i]);
        std::memcpy(parts[i] + 1, text.data() + from, widths[i]);
        from += widths[i];
    }
    return CPCheckRIBNbr(parts[0], parts[1], parts[2], parts[3], list, entry);
}

bool CPCheckRIBNbr(const unsigned char* bank, const unsigned char* branch, const unsigned char* account,
                   const unsigned char* key, short* list, short* entry)
{
    *list = kCPCheckMessagesList;
    const std::string bankPart = paddedPart(bank, kBankLength);
    const std::string branchPart = paddedPart(branch, kBranchLength);
    const std::string accountPart = paddedPart(account, kAccountLength);
    std::string rib = bankPart + branchPart + accountPart;
    for (char& c : rib) {
        // Small letters are raised in `rib` itself, as the account mapping further down knows only
        // capitals.
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (!isDigit(c) && !(c >= 'A' && c <= 'Z'))
            return fail(list, entry, kCPCheckRIBCaracteres);
    }
    // A key of "7" is read as "07"; a key longer than two digits is refused below.
    const std::string keyPart = paddedPart(key, kKeyLength);
    for (char c : keyPart)
        if (!isDigit(c))
            return fail(list, entry, kCPCheckRIBCaracteres);
    if (keyPart.size() != kKeyLength)
        return fail(list, entry, kCPCheckRIBLongueurCle);
    // A part longer than its place would shift the key out of the digits
    // checked: such a RIB is refused rather than checked in part.
    if (bankPart.size() != kBankLength || branchPart.size() != kBranchLength || accountPart.size() != kAccountLength)
        return fail(list, entry, kCPCheckRIBLongueur);
    rib += keyPart;
    // Only the eleven account characters, at indexes 10 to 20, are mapped to digits.
    for (std::size_t i = kBankLength + kBranchLength; i < kBankLength + kBranchLength + kAccountLength; ++i)
        rib[i] = accountDigit(rib[i]);
    // A letter left in the bank or branch code counts as its code less 48.
    int remainder = 0;
    // The number is too long for an integer type, so the remainder is carried from digit to digit:
    // 1, 2, 3 gives 1, 12, then 123 % 97 = 26. A correct key makes the whole number divisible by
    // 97.
    for (char c : rib)
        remainder = (remainder * 10 + (static_cast<unsigned char>(c) - '0')) % 97;
    if (remainder != 0)
        return fail(list, entry, kCPCheckRIBCle);
    *entry = 0;
    return true;
}

bool CPComptaNoComptesBanqueAreTheSame(const unsigned char* a, const unsigned char* b)
{
    unsigned char first[256], second[256];
    for (auto [text, out] : {std::pair{a, first}, std::pair{b, second}}) {
        const std::string number = withoutBlanksAndZeros(text);
        // The number is never longer than its source, so its size fits the length byte and the
        // 256-byte buffer.
        out[0] = static_cast<unsigned char>(number.size());
        if (!number.empty())
            std::memcpy(out + 1, number.data(), number.size());
    }
    return CPStrEqual(first, second, false, false);
}
