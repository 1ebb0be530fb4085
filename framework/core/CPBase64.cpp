/*
 * Converts bytes to Base64 text and back. One template, encode, produces the characters and one
 * class, Decoder, rebuilds the bytes; both hand their output to a callable, so the same logic
 * fills raw buffers, strings and vectors. The public functions differ in where the output goes and
 * in how they treat characters outside the alphabet: CPBase64Decode stops at the first, the
 * lenient CPBase64DecodeToData skips them, CPBase64DecodeStrict refuses the text. The raw-buffer
 * functions check no bounds, so the destination must first be sized with the matching GetLength
 * function.
 */
#include "framework/core/CPBase64.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kLineLength = 64;

// Value of each byte in the alphabet, -1 for the others.
constexpr std::array<signed char, 256> makeValues()
{
    std::array<signed char, 256> values{};
    // -1 marks the gaps because 0 is a real value, that of "A".
    for (auto& v : values)
        v = -1;
    for (int i = 0; i < 64; ++i)
        values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    return values;
}
constexpr std::array<signed char, 256> kValues = makeValues();

int base64ValueOf(char c)
{
    // Without the cast, a byte above 127 would be a negative index where char is signed.
    return kValues[static_cast<unsigned char>(c)];
}

// Encodes n bytes, calling put for each character of the text.
template <class Put>
void encode(const unsigned char* bytes, std::size_t n, Put put)
{
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        const unsigned group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        // 24 bits are cut into four 6-bit values: "Man" is 0x4D616E, which gives 19, 22, 5, 46 and
        // so "TWFu".
        put(kAlphabet[group >> 18]);
        put(kAlphabet[(group >> 12) & 63]);
        put(kAlphabet[(group >> 6) & 63]);
        put(kAlphabet[group & 63]);
    }
    if (n - i == 1) {
        // One byte left: 8 bits and four zero bits fill two characters, so "M" gives "TQ==".
        put(kAlphabet[bytes[i] >> 2]);
        put(kAlphabet[(bytes[i] & 3) << 4]);
        put('=');
        put('=');
    } else if (n - i == 2) {
        const unsigned group = (bytes[i] << 8) | bytes[i + 1];
        // Two bytes left: 16 bits and two zero bits fill three characters, so "Ma" gives "TWE=".
        put(kAlphabet[group >> 10]);
        put(kAlphabet[(group >> 4) & 63]);
        put(kAlphabet[(group & 15) << 2]);
        put('=');
    }
}

// Decodes a sequence of alphabet values (0..63): full groups of four give
// three bytes, a last group of 2, 3 or 4 values gives 1, 2 or 3 bytes and a
// lone last value nothing. Calls put for each byte.
class Decoder {
public:
    template <class Put>
    void add(int value, Put put)
    {
        mBits = (mBits << 6) | static_cast<unsigned>(value);
        if (++mCount == 4) {
            put(static_cast<unsigned char>(mBits >> 16));
            put(static_cast<unsigned char>(mBits >> 8));
            put(static_cast<unsigned char>(mBits));
            mBits = 0;
            mCount = 0;
        }
    }
    template <class Put>
    void finish(Put put)
    {
        // Two values hold 12 bits, one byte and 4 spare bits; three hold 18 bits, two bytes and 2
        // spare. The state is not reset, so a Decoder serves one text.
        if (mCount == 2) {
            put(static_cast<unsigned char>(mBits >> 4));
        } else if (mCount == 3) {
            put(static_cast<unsigned char>(mBits >> 10));
            put(static_cast<unsigned char>(mBits >> 2));
        }
    }

private:
    unsigned mBits = 0;
    int mCount = 0;
};

}  // namespace

std::size_t CPBase64EncodeGetLength(std::size_t n)
{
    // Rounds up to whole groups: 4 bytes take 2 groups, 8 characters, and 9 with the zero.
    return (n + 2) / 3 * 4 + 1;
}

std::size_t CPBase64Encode(const void* source, void* destination, std::size_t n)
{
    char* out = static_cast<char*>(destination);
    std::size_t written = 0;
    encode(static_cast<const unsigned char*>(source), n, [&](char c) { out[written++] = c; });
    out[written++] = 0;
    return written;
}

std::size_t CPBase64DecodeGetLength(const char* text)
{
    std::size_t k = 0;
    while (base64ValueOf(text[k]) >= 0)
        ++k;
    // Rounds up as well: 6 characters count as 2 groups and give 7, where decoding writes 4 bytes
    // and the zero.
    return (k + 3) / 4 * 3 + 1;
}

std::size_t CPBase64Decode(const char* text, void* destination)
{
    unsigned char* out = static_cast<unsigned char*>(destination);
    std::size_t written = 0;
    auto put = [&](unsigned char byte) { out[written++] = byte; };
    Decoder decoder;
    for (const char* p = text; base64ValueOf(*p) >= 0; ++p)
        decoder.add(base64ValueOf(*p), put);
    decoder.finish(put);
    out[written] = 0;
    return written;
}

std::string CPBase64EncodeToString(const void* data, std::size_t size, bool withNewlines)
{
    std::string text;
    const std::size_t length = CPBase64EncodeGetLength(size) - 1;
    text.reserve(length + (withNewlines ? length / kLineLength * 2 : 0));
    std::size_t onLine = 0;
    encode(static_cast<const unsigned char*>(data), size, [&](char c) {
        // The break is written only when another character follows, so the text never ends in CR
        // LF: 48 bytes fill one line without a break, 49 bytes need one.
        if (withNewlines && onLine == kLineLength) {
            text += "\r\n";
            onLine = 0;
        }
        text += c;
        ++onLine;
    });
    return text;
}

std::vector<unsigned char> CPBase64DecodeToData(std::string_view text)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(text.size() / 4 * 3 + 3);
    auto put = [&](unsigned char byte) { bytes.push_back(byte); };
    Decoder decoder;
    for (const char c : text) {
        if (base64ValueOf(c) >= 0)
            decoder.add(base64ValueOf(c), put);
    }
    decoder.finish(put);
    return bytes;
}

bool CPBase64DecodeStrict(std::string_view text, std::vector<unsigned char>* bytes)
{
    // An empty text passes and yields no bytes.
    if (text.size() % 4 != 0)
        return false;
    // Padding: at most two "=", only at the very end.
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    // A third "=" stays in the body and is refused there, since it has no value: "A===" leaves
    // "A=".
    const std::string_view body = text.substr(0, text.size() - padding);
    for (const char c : body) {
        if (base64ValueOf(c) < 0)
            return false;
    }
    std::vector<unsigned char> decoded;
    decoded.reserve(body.size() / 4 * 3 + 3);
    auto put = [&](unsigned char byte) { decoded.push_back(byte); };
    Decoder decoder;
    for (const char c : body)
        decoder.add(base64ValueOf(c), put);
    decoder.finish(put);
    *bytes = std::move(decoded);
    return true;
}

bool CPBase64DecodeToData(std::string_view text, bool withNewlines, std::vector<unsigned char>* bytes)
{
    if (!withNewlines)
        return CPBase64DecodeStrict(text, bytes);
    *bytes = CPBase64DecodeToData(text);
    return true;
}
