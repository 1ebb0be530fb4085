#include "system/MacRoman.h"

#include "system/Utf.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

// Characters of the bytes 0x80 to 0xFF; the bytes below are ASCII.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,  // 80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,  // 88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,  // 90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,  // 98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,  // A0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,  // A8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,  // B0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,  // B8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,  // C0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,  // C8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,  // D0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,  // D8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,  // E0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,  // E8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,  // F0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,  // F8
};

// (character, byte) pairs of the high half, sorted by character.
const std::vector<std::pair<char32_t, unsigned char>>& reverseTable()
{
    static const auto table = [] {
        std::vector<std::pair<char32_t, unsigned char>> pairs;
        pairs.reserve(kHighHalf.size());
        for (std::size_t i = 0; i < kHighHalf.size(); ++i)
            pairs.emplace_back(kHighHalf[i], static_cast<unsigned char>(0x80 + i));
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }();
    return table;
}

}  // namespace

char32_t MacRomanToUnicode(unsigned char byte)
{
    return byte < 0x80 ? char32_t(byte) : char32_t(kHighHalf[byte - 0x80]);
}

int UnicodeToMacRoman(char32_t character)
{
    if (character < 0x80)
        return static_cast<int>(character);
    const auto& table = reverseTable();
    const auto found = std::lower_bound(table.begin(), table.end(), std::pair<char32_t, unsigned char>(character, 0));
    if (found == table.end() || found->first != character)
        return -1;
    return found->second;
}

std::string MacRomanToUtf8(std::string_view macRoman)
{
    std::string out;
    out.reserve(macRoman.size() + macRoman.size() / 4);
    for (const char byte : macRoman)
        AppendUtf8(out, MacRomanToUnicode(static_cast<unsigned char>(byte)));
    return out;
}

std::string Utf8ToMacRoman(std::string_view utf8, bool* lossless)
{
    bool whole = true;
    std::string out;
    out.reserve(utf8.size());
    const auto put = [&](char32_t c) {
        const int byte = UnicodeToMacRoman(c);
        if (byte < 0) {
            out += '?';
            whole = false;
        } else {
            out += static_cast<char>(byte);
        }
    };
    const bool ascii =
        std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        out.assign(utf8);
    } else {
        // Bytes that are no UTF-8 are kept as a marker that composition
        // leaves alone.
        std::u32string decoded;
        decoded.reserve(utf8.size());
        for (std::size_t pos = 0; pos < utf8.size();) {
            char32_t c = 0;
            const std::size_t length = DecodeUtf8(utf8.substr(pos), c);
            if (length == 0) {
                decoded.push_back(0xFFFD);
                whole = false;
                ++pos;
            } else {
                decoded.push_back(c);
                pos += length;
            }
        }
        // Composition changes nothing in a text whose characters all lie
        // below U+0300 (where no combining mark is) or have a Mac Roman
        // byte (none of them a combining mark or a character composition
        // replaces): it maps as it stands.
        const bool composed = std::all_of(decoded.begin(), decoded.end(),
                                          [](char32_t c) { return c < 0x300 || UnicodeToMacRoman(c) >= 0; });
        if (composed) {
            for (const char32_t c : decoded)
                put(c);
        } else {
            // Decomposed accents ("e" then U+0301, as file names often
            // come) are composed first so that they find their Mac Roman
            // letter.
            icu::UnicodeString text;
            for (const char32_t c : decoded)
                text.append(static_cast<UChar32>(c));
            UErrorCode status = U_ZERO_ERROR;
            const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
            if (U_SUCCESS(status)) {
                icu::UnicodeString normalized = nfc->normalize(text, status);
                if (U_SUCCESS(status))
                    text = std::move(normalized);
            }
            for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1))
                put(static_cast<char32_t>(text.char32At(i)));
        }
    }
    if (lossless)
        *lossless = whole;
    return out;
}
