/*
 * Converts between UTF-8 and UTF-16 one code point at a time. AppendUtf8 and DecodeUtf8 do the
 * byte work: Utf8ToUtf16 loops over DecodeUtf8 and splits large code points into surrogate pairs,
 * while Utf16ToUtf8 joins the pairs and hands each code point to AppendUtf8. No state is kept
 * between calls, and malformed input turns into U+FFFD instead of an error.
 */
#include "system/Utf.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::size_t DecodeUtf8(const unsigned char* bytes, std::size_t available, char32_t& character)
{
    const unsigned char lead = bytes[0];
    if (lead < 0x80) {
        character = lead;
        return 1;
    }
    std::size_t length;
    char32_t c;
    // The smallest value that needs this length; a smaller result is an overlong form. The bytes
    // C0 AF give 0x2F, which is below 0x80, so they are refused.
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (length > available)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (bytes[i] & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || isSurrogate(c))
        return 0;
    character = c;
    return length;
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    // Enough for any input: a sequence never gives more units than it has bytes.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(text.substr(i), c);
        if (length == 0) {
            out.push_back(static_cast<char16_t>(kReplacement));
            // Only one byte is skipped, so a good character right after a bad byte is still read.
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600 here: its top bits 0x3D give 0xD83D, its low ten bits 0x200
            // give 0xDE00.
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
        i += length;
    }
    return out;
}

std::string Utf16ToUtf8(const unsigned char* bytes, std::size_t count, Utf16ByteOrder order)
{
    const bool bigEndian = order == Utf16ByteOrder::BigEndian;
    auto unitAt = [&](std::size_t i) {
        const unsigned char first = bytes[2 * i];
        const unsigned char second = bytes[2 * i + 1];
        return bigEndian ? char32_t(first << 8 | second) : char32_t(second << 8 | first);
    };
    std::string out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        char32_t c = unitAt(i);
        // The bound keeps a high surrogate in the last place from reading past the input.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < count) {
            const char32_t low = unitAt(i + 1);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        if (isSurrogate(c))
            c = kReplacement;
        AppendUtf8(out, c);
    }
    return out;
}
