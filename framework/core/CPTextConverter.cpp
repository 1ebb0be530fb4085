#include "framework/core/CPTextConverter.h"

#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "system/MacRoman.h"
#include "system/Utf.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr unsigned char kCR = 13;
constexpr unsigned char kLF = 10;
constexpr unsigned char kMacEllipsis = 201;

// Windows characters of the Mac Roman bytes 128 to 255: the standard mapping
// where both sets hold the character; otherwise a Windows code the other
// table sends back, so that the character survives the round trip. • goes to
// "*", the no-break space to a space, “ ” to '"', √ to "P" and ≠ to €.
constexpr std::array<unsigned char, 128> kMacToWin = {
    196, 197, 199, 201, 209, 214, 220, 225, 224, 226, 228, 227, 229, 231, 233, 232,  // 128
    234, 235, 237, 236, 238, 239, 241, 243, 242, 244, 246, 245, 250, 249, 251, 252,  // 144
    134, 176, 162, 163, 167, 42,  182, 223, 174, 169, 153, 180, 168, 128, 198, 216,  // 160
    129, 177, 141, 142, 165, 181, 143, 144, 222, 254, 157, 170, 186, 166, 230, 248,  // 176
    191, 161, 172, 80,  131, 179, 185, 171, 187, 133, 32,  192, 195, 213, 140, 156,  // 192
    150, 151, 34,  34,  145, 146, 247, 190, 255, 159, 189, 128, 139, 155, 138, 154,  // 208
    135, 183, 130, 132, 137, 194, 202, 193, 203, 200, 205, 206, 207, 204, 211, 212,  // 224
    173, 210, 218, 219, 217, 208, 136, 152, 175, 188, 221, 215, 184, 158, 240, 253,  // 240
};

// Mac Roman characters of the Windows bytes 128 to 255, the inverse of the
// table above; ¤ reads as €, and the no-break space is the Mac no-break space.
constexpr std::array<unsigned char, 128> kWinToMac = {
    219, 176, 226, 196, 227, 201, 160, 224, 246, 228, 222, 220, 206, 178, 179, 182,  // 128
    183, 212, 213, 210, 211, 165, 208, 209, 247, 170, 223, 221, 207, 186, 253, 217,  // 144
    202, 193, 162, 163, 219, 180, 189, 164, 172, 169, 187, 199, 194, 240, 168, 248,  // 160
    161, 177, 195, 197, 171, 181, 166, 225, 252, 198, 188, 200, 249, 218, 215, 192,  // 176
    203, 231, 229, 204, 128, 129, 174, 130, 233, 131, 230, 232, 237, 234, 235, 236,  // 192
    245, 132, 241, 238, 239, 205, 133, 251, 175, 244, 242, 243, 134, 250, 184, 167,  // 208
    136, 135, 137, 139, 138, 140, 190, 141, 143, 142, 144, 145, 147, 146, 148, 149,  // 224
    254, 150, 152, 151, 153, 155, 154, 214, 191, 157, 156, 158, 159, 255, 185, 216,  // 240
};

// The accented letters that the DOS code page holds elsewhere: (Mac, DOS).
// Every other byte is the same in both sets.
constexpr std::array<std::array<unsigned char, 2>, 24> kDOSPairs = {{
    {128, 142}, {129, 143}, {130, 128}, {131, 144}, {132, 165}, {133, 153}, {134, 129}, {135, 160},
    {136, 133}, {137, 131}, {138, 132}, {140, 134}, {141, 135}, {142, 130}, {143, 138}, {144, 136},
    {145, 235}, {146, 161}, {150, 164}, {151, 162}, {153, 147}, {154, 148}, {157, 151}, {158, 150},
}};

using ByteTable = std::array<unsigned char, 256>;

constexpr ByteTable makeDOSTable(bool toDOS)
{
    ByteTable table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(i);
    for (const auto& pair : kDOSPairs)
        table[pair[toDOS ? 0 : 1]] = pair[toDOS ? 1 : 0];
    return table;
}
constexpr ByteTable kMacToDOS = makeDOSTable(true);
constexpr ByteTable kDOSToMac = makeDOSTable(false);

// Named character entities and their Mac Roman characters. "&nbsp;" is the
// plain space and "&brvbar;" the vertical bar, which is how the web service
// means them.
struct HTMLEntity {
    const char* name;
    unsigned char character;
};
constexpr std::array<HTMLEntity, 85> kHTMLEntities = {{
    {"&AElig;", 174},  {"&Aacute;", 231}, {"&Acirc;", 229},  {"&Agrave;", 203}, {"&Aring;", 129},  {"&Atilde;", 204},
    {"&Auml;", 128},   {"&Ccedil;", 130}, {"&Eacute;", 131}, {"&Ecirc;", 230},  {"&Egrave;", 233}, {"&Euml;", 232},
    {"&Iacute;", 234}, {"&Icirc;", 235},  {"&Igrave;", 237}, {"&Iuml;", 236},   {"&Ntilde;", 132}, {"&Oacute;", 238},
    {"&Ocirc;", 239},  {"&Ograve;", 241}, {"&Oslash;", 175}, {"&Otilde;", 205}, {"&Ouml;", 133},   {"&Uacute;", 242},
    {"&Ucirc;", 243},  {"&Ugrave;", 244}, {"&Uuml;", 134},   {"&aacute;", 135}, {"&acirc;", 137},  {"&aelig;", 190},
    {"&agrave;", 136}, {"&apos;", 39},    {"&aring;", 140},  {"&atilde;", 139}, {"&auml;", 138},   {"&brvbar;", 124},
    {"&ccedil;", 141}, {"&cent;", 162},   {"&comma;", 44},   {"&copy;", 169},   {"&deg;", 161},    {"&dollar;", 36},
    {"&eacute;", 142}, {"&ecirc;", 144},  {"&egrave;", 143}, {"&euml;", 145},   {"&gt;", 62},      {"&iacute;", 146},
    {"&icirc;", 148},  {"&igrave;", 147}, {"&iquest;", 192}, {"&iuml;", 149},   {"&laquo;", 199},  {"&lt;", 60},
    {"&mdash;", 209},  {"&micro;", 181},  {"&middot;", 225}, {"&nbsp;", 32},    {"&ndash;", 208},  {"&not;", 194},
    {"&ntilde;", 150}, {"&oacute;", 151}, {"&ocirc;", 153},  {"&ograve;", 152}, {"&oslash;", 191}, {"&otilde;", 155},
    {"&ouml;", 154},   {"&para;", 166},   {"&percnt;", 37},  {"&plusmn;", 177}, {"&pound;", 163},  {"&quot;", 34},
    {"&raquo;", 200},  {"&reg;", 168},    {"&sect;", 164},   {"&szlig;", 167},  {"&tilde;", 247},  {"&trade;", 170},
    {"&uacute;", 156}, {"&ucirc;", 158},  {"&ugrave;", 157}, {"&uuml;", 159},   {"&yen;", 180},    {"&yuml;", 216},
    {"&amp;", 38},
}};

// Index + 1 in kHTMLEntities of each Mac Roman character's entity, 0 for none.
constexpr std::array<unsigned char, 256> makeEntityIndex()
{
    std::array<unsigned char, 256> index{};
    for (std::size_t i = 0; i < kHTMLEntities.size(); ++i)
        index[kHTMLEntities[i].character] = static_cast<unsigned char>(i + 1);
    return index;
}
constexpr std::array<unsigned char, 256> kEntityIndex = makeEntityIndex();

constexpr unsigned char kNoMacForm = '?';

unsigned char unicodeToMac(char32_t character)
{
    const int mac = UnicodeToMacRoman(character);
    return mac < 0 ? kNoMacForm : static_cast<unsigned char>(mac);
}

// The UTF-8 bytes of one Mac Roman character (one to three).
std::string utf8Of(unsigned char c)
{
    return MacRomanToUtf8(std::string_view(reinterpret_cast<const char*>(&c), 1));
}

// A length-prefixed result being built; a piece that does not fit whole is
// refused, and so is everything after it.
class PStringBuilder {
public:
    bool put(unsigned char c) { return put(&c, 1); }
    bool put(const unsigned char* bytes, std::size_t n)
    {
        if (mFull || mLength + n > kCPStrMaxLength) {
            mFull = true;
            return false;
        }
        std::memcpy(mBytes + mLength, bytes, n);
        mLength += n;
        return true;
    }
    bool put(std::string_view bytes) { return put(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()); }
    unsigned char* storeInto(unsigned char* text) const
    {
        text[0] = static_cast<unsigned char>(mLength);
        std::memcpy(text + 1, mBytes, mLength);
        return text;
    }

private:
    unsigned char mBytes[kCPStrMaxLength];
    std::size_t mLength = 0;
    bool mFull = false;
};

// An unbounded result, for the handle forms.
class ByteBuilder {
public:
    bool put(unsigned char c)
    {
        mBytes.push_back(c);
        return true;
    }
    const std::vector<unsigned char>& bytes() const { return mBytes; }

private:
    std::vector<unsigned char> mBytes;
};

// The characters of a length-prefixed text, copied aside so that the result
// can be written over it.
struct PStringCopy {
    explicit PStringCopy(const unsigned char* text) : length(text[0]) { std::memcpy(bytes, text + 1, length); }
    unsigned char bytes[kCPStrMaxLength];
    std::size_t length;
};

unsigned char same(unsigned char c)
{
    return c;
}

// Writes the characters through table with every line end as CR LF. A CR LF
// is kept as it is; a lone CR (and a lone LF when lfIsLineEnd) becomes
// CR LF while the result has room for the LF without losing a character;
// past that it stays a lone CR.
template <class Output>
void writeCrLfLines(const unsigned char* bytes, std::size_t n, unsigned char (*table)(unsigned char), bool lfIsLineEnd,
                    std::size_t capacity, Output& out)
{
    std::size_t needed = 0;  // the result's bytes without the added LFs
    for (std::size_t i = 0; i < n; ++i) {
        if (bytes[i] == kCR && i + 1 < n && bytes[i + 1] == kLF)
            ++needed, ++i;
        ++needed;
    }
    std::size_t spareLFs = capacity > needed ? capacity - needed : 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = bytes[i];
        if (c == kCR && i + 1 < n && bytes[i + 1] == kLF) {
            out.put(kCR);
            out.put(kLF);
            ++i;
        } else if (c == kCR || (c == kLF && lfIsLineEnd)) {
            out.put(kCR);
            if (spareLFs > 0) {
                out.put(kLF);
                --spareLFs;
            }
        } else {
            out.put(table(c));
        }
    }
}

// Writes the characters through table with every line end (CR LF, lone LF,
// lone CR) as CR; with dotsToEllipsis three dots become the ellipsis.
template <class Output>
void writeCrLines(const unsigned char* bytes, std::size_t n, unsigned char (*table)(unsigned char), bool dotsToEllipsis,
                  Output& out)
{
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = bytes[i];
        if (c == kLF) {
            if (i == 0 || bytes[i - 1] != kCR)
                out.put(kCR);
        } else if (dotsToEllipsis && c == '.' && i + 2 < n && bytes[i + 1] == '.' && bytes[i + 2] == '.') {
            out.put(kMacEllipsis);
            i += 2;
        } else {
            out.put(table(c));
        }
    }
}

unsigned char* toCrLfString(unsigned char* text, unsigned char (*table)(unsigned char), bool lfIsLineEnd)
{
    const PStringCopy source(text);
    PStringBuilder out;
    writeCrLfLines(source.bytes, source.length, table, lfIsLineEnd, kCPStrMaxLength, out);
    return out.storeInto(text);
}

unsigned char* toCrString(unsigned char* text, unsigned char (*table)(unsigned char), bool dotsToEllipsis)
{
    const PStringCopy source(text);
    PStringBuilder out;
    writeCrLines(source.bytes, source.length, table, dotsToEllipsis, out);
    return out.storeInto(text);
}

// Unicode units of a two-byte text, low byte first (a lone last byte is a
// unit with high byte 0), each passed to emit; a surrogate pair is one
// character, which Mac Roman lacks.
template <class Emit>
void readUnicodeUnits(const unsigned char* bytes, std::size_t n, Emit emit)
{
    auto unitAt = [&](std::size_t i) -> char16_t {
        return static_cast<char16_t>(bytes[i] | ((i + 1 < n ? bytes[i + 1] : 0) << 8));
    };
    for (std::size_t i = 0; i < n; i += 2) {
        const char16_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 2 < n) {
            const char16_t next = unitAt(i + 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                emit(kNoMacForm);
                i += 2;
                continue;
            }
        }
        emit(CPUnicodeToMac(static_cast<unsigned char>(unit & 0xFF), static_cast<unsigned char>(unit >> 8)));
    }
}

// Mac Roman characters of the text to two-byte units, as many as fit.
unsigned char* macBytesToUnicode(unsigned char* text, const unsigned char* bytes, std::size_t n)
{
    PStringBuilder out;
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char unit[2];
        CPMacToUnicode(bytes[i], unit[0], unit[1]);
        if (!out.put(unit, 2))
            break;
    }
    return out.storeInto(text);
}

unsigned char* macBytesToUTF8(unsigned char* text, const unsigned char* bytes, std::size_t n,
                              unsigned char (*table)(unsigned char))
{
    PStringBuilder out;
    for (std::size_t i = 0; i < n; ++i) {
        if (!out.put(utf8Of(table(bytes[i]))))
            break;
    }
    return out.storeInto(text);
}

// Reads a numeric character reference "&#233;" or "&#xE9;" (without its
// "&#" and ";"); false when it is not one.
bool readNumericReference(std::string_view digits, char32_t& character)
{
    int base = 10;
    if (!digits.empty() && (digits[0] == 'x' || digits[0] == 'X')) {
        base = 16;
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.size() > 8)
        return false;
    char32_t value = 0;
    for (const char c : digits) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        value = value * base + digit;
    }
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return false;
    character = value;
    return true;
}

bool isAsciiAlphanumeric(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Reads the entity that starts at bytes[0] ("&"); returns its length, ";"
// included, with its character, or 0 when no known entity starts there.
std::size_t readEntity(const unsigned char* bytes, std::size_t n, unsigned char& character)
{
    std::size_t end = 1;
    if (end < n && bytes[end] == '#')
        ++end;
    while (end < n && isAsciiAlphanumeric(bytes[end]))
        ++end;
    if (end >= n || bytes[end] != ';')
        return 0;
    const std::string_view run(reinterpret_cast<const char*>(bytes), end + 1);
    if (run.size() > 2 && run[1] == '#') {
        char32_t code;
        if (!readNumericReference(run.substr(2, run.size() - 3), code))
            return 0;
        character = unicodeToMac(code);
        return run.size();
    }
    for (const HTMLEntity& entity : kHTMLEntities) {
        if (run == entity.name) {
            character = entity.character;
            return run.size();
        }
    }
    return 0;
}

// A new handle holding the bytes of the given one as write puts them.
template <class Write>
char** convertHandle(char** text, Write write)
{
    if (text == nullptr)
        return nullptr;
    ByteBuilder out;
    {
        CPStackHandleLock lock(text);
        const auto* bytes = reinterpret_cast<const unsigned char*>(static_cast<char*>(lock));
        write(bytes, static_cast<std::size_t>(CPGetHandleSize(text)), out);
    }
    if (out.bytes().empty())
        return CPNewHandle();
    return CPNewHandle(out.bytes().data(), static_cast<long>(out.bytes().size()));
}

}  // namespace

// Single characters.

unsigned char CPMacToWin(unsigned char c)
{
    return c < 128 ? c : kMacToWin[c - 128];
}

unsigned char CPWinToMac(unsigned char c)
{
    return c < 128 ? c : kWinToMac[c - 128];
}

unsigned char CPMacToDOS(unsigned char c)
{
    return kMacToDOS[c];
}

unsigned char CPDOSToMac(unsigned char c)
{
    return kDOSToMac[c];
}

unsigned char CPWinToDOS(unsigned char c)
{
    return c;
}

unsigned char CPDOSToWin(unsigned char c)
{
    return c;
}

void CPMacToUnicode(unsigned char c, unsigned char& low, unsigned char& high)
{
    const char32_t unit = MacRomanToUnicode(c);  // every Mac Roman character is one unit
    low = static_cast<unsigned char>(unit & 0xFF);
    high = static_cast<unsigned char>(unit >> 8);
}

unsigned char CPUnicodeToMac(unsigned char low, unsigned char high)
{
    return unicodeToMac(static_cast<char32_t>(low | (high << 8)));
}

void CPWinToUnicode(unsigned char c, unsigned char& low, unsigned char& high)
{
    CPMacToUnicode(CPWinToMac(c), low, high);
}

unsigned char CPUnicodeToWin(unsigned char low, unsigned char high)
{
    return CPMacToWin(CPUnicodeToMac(low, high));
}

void CPMacToUTF8(unsigned char c, unsigned char& out1, unsigned char& out2, unsigned char& out3, unsigned char& out4)
{
    const std::string sequence = utf8Of(c);
    auto byteAt = [&](std::size_t i) { return i < sequence.size() ? static_cast<unsigned char>(sequence[i]) : 0; };
    out1 = byteAt(0);
    out2 = byteAt(1);
    out3 = byteAt(2);
    out4 = 0;
}

unsigned char CPUTF8ToMac(unsigned char b1, unsigned char b2, unsigned char b3, int& count)
{
    const unsigned char bytes[3] = {b1, b2, b3};
    char32_t character;
    count = static_cast<int>(DecodeUtf8(bytes, 3, character));
    if (count == 0) {
        count = 1;
        return CPWinToMac(b1);
    }
    return unicodeToMac(character);
}

void CPWinToUTF8(unsigned char c, unsigned char& out1, unsigned char& out2, unsigned char& out3, unsigned char& out4)
{
    CPMacToUTF8(CPWinToMac(c), out1, out2, out3, out4);
}

unsigned char CPUTF8ToWin(unsigned char b1, unsigned char b2, unsigned char b3, int& count)
{
    return CPMacToWin(CPUTF8ToMac(b1, b2, b3, count));
}

// Strings.

unsigned char* CPMacToWin(unsigned char* text)
{
    return toCrLfString(text, CPMacToWin, false);
}

unsigned char* CPWinToMac(unsigned char* text)
{
    // ASCII alone, without a line feed or three dots in a row, stays as it
    // is: most texts of a statement.
    const unsigned char* const bytes = text + 1;
    const std::size_t n = text[0];
    bool kept = true, dots = false;
    for (std::size_t i = 0; i < n; ++i) {
        kept &= bytes[i] < 0x80 && bytes[i] != kLF;
        dots |= bytes[i] == '.';
    }
    if (kept && dots)
        kept = std::string_view(reinterpret_cast<const char*>(bytes), n).find("...") == std::string_view::npos;
    if (kept)
        return text;
    return toCrString(text, CPWinToMac, true);
}

unsigned char* CPMacToDOS(unsigned char* text)
{
    return toCrLfString(text, CPMacToDOS, false);
}

unsigned char* CPDOSToMac(unsigned char* text)
{
    return toCrString(text, CPDOSToMac, true);
}

unsigned char* CPWinToDOS(unsigned char* text)
{
    return text;
}

unsigned char* CPDOSToWin(unsigned char* text)
{
    return text;
}

unsigned char* CPMacToUnicode(unsigned char* text)
{
    // Line ends first, as towards Windows, then two bytes a character.
    const PStringCopy source(text);
    unsigned char lines[2 * kCPStrMaxLength];
    struct {
        unsigned char* bytes;
        std::size_t length;
        bool put(unsigned char c)
        {
            bytes[length++] = c;
            return true;
        }
    } withCrLf{lines, 0};
    writeCrLfLines(source.bytes, source.length, same, false, 2 * kCPStrMaxLength, withCrLf);
    return macBytesToUnicode(text, lines, withCrLf.length);
}

unsigned char* CPUnicodeToMac(unsigned char* text)
{
    const PStringCopy source(text);
    unsigned char characters[kCPStrMaxLength];
    std::size_t count = 0;
    readUnicodeUnits(source.bytes, source.length, [&](unsigned char c) { characters[count++] = c; });
    PStringBuilder out;
    writeCrLines(characters, count, same, true, out);
    return out.storeInto(text);
}

unsigned char* CPWinToUnicode(unsigned char* text)
{
    const PStringCopy source(text);
    unsigned char characters[kCPStrMaxLength];
    for (std::size_t i = 0; i < source.length; ++i)
        characters[i] = CPWinToMac(source.bytes[i]);
    return macBytesToUnicode(text, characters, source.length);
}

unsigned char* CPUnicodeToWin(unsigned char* text)
{
    const PStringCopy source(text);
    PStringBuilder out;
    readUnicodeUnits(source.bytes, source.length, [&](unsigned char c) { out.put(CPMacToWin(c)); });
    return out.storeInto(text);
}

unsigned char* CPMacToUTF8(unsigned char* text)
{
    const PStringCopy source(text);
    return macBytesToUTF8(text, source.bytes, source.length, same);
}

unsigned char* CPWinToUTF8(unsigned char* text)
{
    const PStringCopy source(text);
    return macBytesToUTF8(text, source.bytes, source.length, CPWinToMac);
}

unsigned char* CPUTF8ToMac(unsigned char* text)
{
    // ASCII alone is the same text in both.
    if (std::all_of(text + 1, text + 1 + text[0], [](unsigned char c) { return c < 0x80; }))
        return text;
    // Runs of well-formed UTF-8 go through the full Unicode conversion, which
    // also composes decomposed accents; a byte that starts no well-formed
    // sequence is read alone as a Windows character.
    const PStringCopy source(text);
    const unsigned char* bytes = source.bytes;
    const std::size_t n = source.length;
    PStringBuilder out;
    std::size_t runStart = 0;
    auto flushRun = [&](std::size_t end) {
        if (end > runStart)
            out.put(Utf8ToMacRoman(std::string_view(reinterpret_cast<const char*>(bytes + runStart), end - runStart)));
    };
    for (std::size_t i = 0; i < n;) {
        char32_t character;
        std::size_t length = DecodeUtf8(bytes + i, n - i, character);
        if (length == 0) {
            flushRun(i);
            out.put(CPWinToMac(bytes[i]));
            length = 1;
            runStart = i + 1;
        }
        i += length;
    }
    flushRun(n);
    return out.storeInto(text);
}

unsigned char* CPUTF8ToWin(unsigned char* text)
{
    return CPMacToWin(CPUTF8ToMac(text));
}

bool IsUTF8String(unsigned char* text)
{
    const std::size_t n = text[0];
    const unsigned char* bytes = text + 1;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = bytes[i];
        if (c == 0xC2 || c == 0xC3 || c == 0xE0 || c == 0xE2)
            return true;
        char32_t character;
        if (c >= 0x80 && DecodeUtf8(bytes + i, n - i, character) > 0)
            return true;
    }
    return false;
}

unsigned char* CPMacToHTML(unsigned char* text)
{
    const PStringCopy source(text);
    PStringBuilder out;
    for (std::size_t i = 0; i < source.length; ++i) {
        const unsigned char c = source.bytes[i];
        bool fits;
        if (isAsciiAlphanumeric(c)) {
            fits = out.put(c);
        } else if (kEntityIndex[c] != 0) {
            fits = out.put(std::string_view(kHTMLEntities[kEntityIndex[c] - 1].name));
        } else if (c < 128) {
            fits = out.put(c);
        } else {
            fits = out.put("&#" + std::to_string(static_cast<unsigned long>(MacRomanToUnicode(c))) + ";");
        }
        if (!fits)
            break;
    }
    return out.storeInto(text);
}

unsigned char* CPWinToHTML(unsigned char* text)
{
    return CPMacToHTML(CPWinToMac(text));
}

unsigned char* CPHTMLToMac(unsigned char* text)
{
    const PStringCopy source(text);
    PStringBuilder out;
    for (std::size_t i = 0; i < source.length; ++i) {
        unsigned char character;
        const std::size_t length =
            source.bytes[i] == '&' ? readEntity(source.bytes + i, source.length - i, character) : 0;
        if (length == 0) {
            out.put(source.bytes[i]);
        } else {
            out.put(character);
            i += length - 1;
        }
    }
    return out.storeInto(text);
}

unsigned char* CPHTMLToWin(unsigned char* text)
{
    return CPMacToWin(CPHTMLToMac(text));
}

unsigned char* CPCrToCrLfStr(unsigned char* text)
{
    return toCrLfString(text, same, true);
}

unsigned char* CPCrLfToCrStr(unsigned char* text)
{
    return toCrString(text, same, false);
}

char** CPCrToCrLfText(char** text)
{
    return convertHandle(text, [](const unsigned char* bytes, std::size_t n, ByteBuilder& out) {
        writeCrLfLines(bytes, n, same, true, static_cast<std::size_t>(-1), out);
    });
}

char** CPCrLfToCrText(char** text)
{
    return convertHandle(text, [](const unsigned char* bytes, std::size_t n, ByteBuilder& out) {
        writeCrLines(bytes, n, same, false, out);
    });
}
