/*
 * Checks conversions between Mac Roman, Windows, DOS, two-byte Unicode, UTF-8 and HTML, along with
 * line-end conversion of strings and handles. Most string cases go through convert, which copies
 * plain bytes into a 256-byte length-prefixed buffer, runs the conversion in place and reads the
 * result back by its length byte. Since that buffer cannot grow, several tests pin down what is
 * dropped when a result would pass 255 bytes. The single-character forms are called directly,
 * because they do none of the work that needs neighbouring bytes, such as joining line ends or
 * dots.
 */
#include "framework/core/CPTextConverter.h"

#include "framework/core/CPMemory.h"
#include "tests/system/ByteVectorTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// A length-prefixed buffer holding the bytes (at most 255).
struct PString {
    // The limit of 255 matters twice: with 256 bytes the length byte would wrap to 0 and the copy
    // would run past the end of the buffer.
    explicit PString(const ByteVector& bytes)
    {
        // Filling with a non-zero byte means that a conversion reading beyond the length byte
        // meets 0xEE, not a zero that could pass for the end of the text.
        buffer.fill(0xEE);
        buffer[0] = static_cast<unsigned char>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), buffer.begin() + 1);
    }
    explicit PString(const std::string& text) : PString(ByteVectorOf(text)) {}
    unsigned char* get() { return buffer.data(); }
    std::array<unsigned char, 256> buffer;
};

// Trusts the length byte alone, so zero bytes inside the text are kept, as the two-byte Unicode
// results need: {2, 'a', 0} gives {'a', 0}.
ByteVector bytesOf(const unsigned char* text)
{
    return ByteVector(text + 1, text + 1 + text[0]);
}

// A string conversion; naming one of the overloaded functions where this
// type is expected picks its string form.
using StringConversion = unsigned char* (*)(unsigned char*);

// Runs a string conversion on a copy of the bytes and gives its result.
ByteVector convert(StringConversion conversion, const ByteVector& bytes)
{
    PString text(bytes);
    // String conversions work in place and return the pointer they were given. The buffer
    // therefore has to offer the full 256 bytes even for short input, as the text may grow.
    EXPECT_EQ(conversion(text.get()), text.get());
    return bytesOf(text.get());
}

ByteVector convert(StringConversion conversion, const std::string& text)
{
    return convert(conversion, ByteVectorOf(text));
}

constexpr unsigned char CR = 13, LF = 10;

// "Crème brûlée" in Mac Roman.
const ByteVector kCremeBruleeMac = {'C', 'r', 0x8F, 'm', 'e', ' ', 'b', 'r', 0x9E, 'l', 0x8E, 'e'};

}  // namespace

// Mac Roman and Windows.

TEST(TextConverter, MacTextSurvivesTheRoundTripThroughWindows)
{
    // Only the three accented bytes differ between the two sets: 0x8F becomes 0xE8, 0x9E becomes
    // 0xFB and 0x8E becomes 0xE9. The ASCII letters and the space keep their codes.
    const ByteVector windows = convert(CPMacToWin, kCremeBruleeMac);
    EXPECT_EQ(windows, (ByteVector{'C', 'r', 0xE8, 'm', 'e', ' ', 'b', 'r', 0xFB, 'l', 0xE9, 'e'}));
    EXPECT_EQ(convert(CPWinToMac, windows), kCremeBruleeMac);
}

TEST(TextConverter, CharactersWindowsLacksComeBackAsTheirSubstitutes)
{
    // Mac character, its Windows character, and what reading it back gives.
    const std::array<std::array<unsigned char, 3>, 6> substitutes = {{
        {165, '*', '*'},  // bullet
        {202, ' ', ' '},  // no-break space
        {210, '"', '"'},  // left double quote
        {211, '"', '"'},  // right double quote
        {195, 'P', 'P'},  // square root
        {173, 128, 219},  // not-equal sign, written as the euro sign
    }};
    for (const auto& [mac, win, back] : substitutes) {
        EXPECT_EQ(CPMacToWin(mac), win) << int(mac);
        EXPECT_EQ(CPWinToMac(win), back) << int(mac);
    }
    // The string form uses the same substitutes: 165 goes out as '*', and nothing marks that '*'
    // as a former bullet, so it stays '*' on the way back.
    EXPECT_EQ(convert(CPWinToMac, convert(CPMacToWin, ByteVector{165, 'a'})), (ByteVector{'*', 'a'}));

    // Every other Mac character comes back whole, the ones Windows lacks
    // (∞ ≤ ≥ ∂ ∑ ∏ π ∫ Ω ≈ ∆ ◊ ⁄ ﬁ ﬂ ı ˘ ˙ ˚ ˝ ˛ ˇ) through spare codes.
    for (int c = 0; c < 256; ++c) {
        // These are the six lossy characters from the table above. For the other 250 to come back
        // whole, no two of them may share a Windows code, so a new substitute in the conversion
        // table must be added to this list too.
        if (c == 165 || c == 202 || c == 210 || c == 211 || c == 195 || c == 173)
            continue;
        EXPECT_EQ(CPWinToMac(CPMacToWin(static_cast<unsigned char>(c))), c) << c;
    }
}

TEST(TextConverter, WindowsCharactersMacLacksAndTheNoBreakSpace)
{
    // Reading Windows text is many-to-one: 164 and 128 both give 219. It is not the mirror of
    // writing either, as 149 gives the Mac bullet 165 while 165 is written as '*'.
    const std::array<std::array<unsigned char, 2>, 9> cases = {{
        {160, 202},  // no-break space is the Mac no-break space
        {164, 219},  // ¤ reads as €
        {128, 219},  // €
        {138, 222},  // Š
        {178, 195},  // ²
        {233, 142},  // é
        {146, 213},  // right single quote
        {149, 165},  // bullet
        {'A', 'A'},
    }};
    for (const auto& [win, mac] : cases)
        EXPECT_EQ(CPWinToMac(win), mac) << int(win);
}

TEST(TextConverter, LineEndsTowardsWindowsAndDOS)
{
    // A CR gains an LF unless one already follows it, so converting text that has Windows line
    // ends does not double them. In {CR, CR} each CR counts as its own line end, which gives four
    // bytes.
    const std::pair<ByteVector, ByteVector> cases[] = {
        {{'a', CR, 'b'}, {'a', CR, LF, 'b'}},
        {{'a', CR, LF, 'b'}, {'a', CR, LF, 'b'}},
        {{'a', CR}, {'a', CR, LF}},
        {{CR, CR}, {CR, LF, CR, LF}},
    };
    for (const auto& [mac, expected] : cases) {
        EXPECT_EQ(convert(CPMacToWin, mac), expected);
        EXPECT_EQ(convert(CPMacToDOS, mac), expected);
    }
}

TEST(TextConverter, AFullTextKeepsEveryCharacterAndDropsOnlyLineFeeds)
{
    // With all 255 bytes in use there is no room for an LF after either CR. The text must come out
    // unchanged, not lose its last characters to make room.
    ByteVector full(255, 'x');
    full[100] = CR;
    full[254] = CR;
    const ByteVector converted = convert(CPMacToWin, full);
    EXPECT_EQ(converted, full);

    // 253 bytes leave room for two more, while three CRs each want an LF. Room is given out from
    // the front: the CRs at 10 and 20 get theirs, and the text is then 255 bytes long.
    ByteVector almost(253, 'x');
    almost[10] = CR;
    almost[20] = CR;
    almost[252] = CR;
    ByteVector expected = almost;
    // The later position goes first. Inserting at 11 before this would shift the second CR from 20
    // to 21, and the LF would land in front of it.
    expected.insert(expected.begin() + 21, LF);
    expected.insert(expected.begin() + 11, LF);
    EXPECT_EQ(convert(CPMacToWin, almost), expected);  // the last CR finds no room
}

TEST(TextConverter, LineEndsAndDotsFromWindows)
{
    // An LF right after a CR is swallowed, and any other LF becomes a CR, so {CR, LF, LF} gives
    // two line ends. Dots are joined from the left in threes: four dots give 201 and one dot, and
    // two stay as they are.
    const std::pair<ByteVector, ByteVector> cases[] = {
        {{'x', CR, LF, 'y', LF, 'z', '.', '.', '.'}, {'x', CR, 'y', CR, 'z', 201}},
        {{'a', '.', '.'}, {'a', '.', '.'}},
        {{'.', '.', '.', '.'}, {201, '.'}},
        {{'a', CR, 'b'}, {'a', CR, 'b'}},
        {{'a', CR, LF, LF, 'b'}, {'a', CR, CR, 'b'}},
        {{LF, 'a'}, {CR, 'a'}},
    };
    for (const auto& [win, expected] : cases) {
        EXPECT_EQ(convert(CPWinToMac, win), expected);
        EXPECT_EQ(convert(CPDOSToMac, win), expected);
    }
}

// DOS.

TEST(TextConverter, DOSPairsConvertBothWays)
{
    const std::array<std::array<unsigned char, 2>, 24> pairs = {{
        {128, 142}, {129, 143}, {130, 128}, {131, 144}, {132, 165}, {133, 153}, {134, 129}, {135, 160},
        {136, 133}, {137, 131}, {138, 132}, {140, 134}, {141, 135}, {142, 130}, {143, 138}, {144, 136},
        {145, 235}, {146, 161}, {150, 164}, {151, 162}, {153, 147}, {154, 148}, {157, 151}, {158, 150},
    }};
    // Remembers which Mac codes the table covers, so that the check below can prove its
    // pass-through samples were not picked from the pairs.
    std::array<bool, 256> paired{};
    for (const auto& [mac, dos] : pairs) {
        EXPECT_EQ(CPMacToDOS(mac), dos) << int(mac);
        EXPECT_EQ(CPDOSToMac(dos), mac) << int(dos);
        paired[mac] = true;
    }
    // Characters without a pair pass unchanged in either direction.
    for (const int c : {0, 65, 139, 159, 200, 255}) {
        EXPECT_EQ(CPMacToDOS(c), c) << c;
        EXPECT_FALSE(paired[c]);
    }
    // A separate list is needed in this direction, because a code can be unpaired as a Mac
    // character and still be paired as a DOS one: 65 to 255 are looked up in the second column
    // here.
    for (const int c : {122, 139, 159, 200})
        EXPECT_EQ(CPDOSToMac(c), c) << c;
    // These codes pass straight through and do not go by way of Mac Roman, where Windows 233 would
    // become 142 and then DOS 130.
    EXPECT_EQ(CPWinToDOS(233), 233);
    EXPECT_EQ(CPDOSToWin(130), 130);
}

// Two-byte Unicode.

TEST(TextConverter, UnicodeUnitsOfCharacters)
{
    // The low byte comes before the high byte, in the order of the function arguments and of the
    // bytes in the string forms: the euro sign, U+20AC, is 0xAC, 0x20.
    struct Case {
        unsigned char mac, low, high;
    };
    const Case cases[] = {
        {142, 0xE9, 0x00},  // é
        {219, 0xAC, 0x20},  // €
        {129, 0xC5, 0x00},  // Å
        {165, 0x22, 0x20},  // bullet
        {225, 0xB7, 0x00},  // middle dot
        {208, 0x13, 0x20},  // en dash
        {202, 0xA0, 0x00},  // no-break space
        {'A', 'A', 0x00},
    };
    for (const Case& c : cases) {
        unsigned char low = 0, high = 0;
        CPMacToUnicode(c.mac, low, high);
        EXPECT_EQ(low, c.low) << int(c.mac);
        EXPECT_EQ(high, c.high) << int(c.mac);
        EXPECT_EQ(CPUnicodeToMac(c.low, c.high), c.mac) << int(c.mac);
    }
    EXPECT_EQ(CPUnicodeToMac(0x41, 0x01), '?');  // Ł has no Mac Roman form
    unsigned char low = 0, high = 0;
    CPWinToUnicode(128, low, high);
    EXPECT_EQ(low, 0xAC);
    EXPECT_EQ(high, 0x20);
    EXPECT_EQ(CPUnicodeToWin(0xAC, 0x20), 128);
}

TEST(TextConverter, EveryMacCharacterRoundTripsThroughUnicodeAndUTF8)
{
    for (int c = 0; c < 256; ++c) {
        const auto mac = static_cast<unsigned char>(c);
        unsigned char low = 0, high = 0;
        CPMacToUnicode(mac, low, high);
        EXPECT_EQ(CPUnicodeToMac(low, high), mac) << c;

        unsigned char out[4];
        CPMacToUTF8(mac, out[0], out[1], out[2], out[3]);
        // Mac Roman characters lie within the first Unicode plane, so three UTF-8 bytes are enough
        // and the fourth output must be cleared.
        EXPECT_EQ(out[3], 0);
        int count = 0;
        EXPECT_EQ(CPUTF8ToMac(out[0], out[1], out[2], count), mac) << c;
        // The count is the number of bytes read. Unused outputs are zero, and a continuation byte
        // never is, so out[2] tells the lengths apart: 142 gives C3 A9 00 and counts 2, 219 gives
        // E2 82 AC and counts 3.
        EXPECT_EQ(count, c < 128 ? 1 : (out[2] ? 3 : 2)) << c;
    }

    // The same through the string forms, in pieces that fit; a lone LF reads
    // back as a line end, so it stays out.
    ByteVector all;
    for (int c = 0; c < 256; ++c)
        if (c != LF)
            all.push_back(static_cast<unsigned char>(c));
    // Sixty characters take at most 180 bytes in UTF-8, and 122 in two-byte Unicode with an LF
    // added after the CR, so nothing is cut. The 255 characters make four full pieces and one of
    // 15.
    for (std::size_t start = 0; start < all.size(); start += 60) {
        const ByteVector piece(all.begin() + start, all.begin() + std::min(all.size(), start + 60));
        EXPECT_EQ(convert(CPUTF8ToMac, convert(CPMacToUTF8, piece)), piece) << start;
        EXPECT_EQ(convert(CPUnicodeToMac, convert(CPMacToUnicode, piece)), piece) << start;
    }
}

TEST(TextConverter, UnicodeStrings)
{
    // Mac text gains an LF unit after its CR here, and the way back removes it and joins three dot
    // units into 201. The Windows form below leaves a lone CR alone.
    EXPECT_EQ(convert(CPMacToUnicode, ByteVector{'a', CR, 219}), (ByteVector{'a', 0, CR, 0, LF, 0, 0xAC, 0x20}));
    EXPECT_EQ(convert(CPUnicodeToMac, ByteVector{'a', 0, CR, 0, LF, 0, 0xAC, 0x20, '.', 0, '.', 0, '.', 0}),
              (ByteVector{'a', CR, 219, 201}));
    EXPECT_EQ(convert(CPWinToUnicode, ByteVector{233, CR}), (ByteVector{0xE9, 0, CR, 0}));
    // The input has an odd length: the final 'b' has no high byte and is read as a character by
    // itself.
    EXPECT_EQ(convert(CPUnicodeToWin, ByteVector{0xE9, 0, 0x19, 0x20, 'b'}), (ByteVector{233, 146, 'b'}));
    // A surrogate pair is one character that Mac Roman lacks.
    EXPECT_EQ(convert(CPUnicodeToMac, ByteVector{0x3D, 0xD8, 0x00, 0xDE, 'a', 0}), (ByteVector{'?', 'a'}));
}

TEST(TextConverter, LongTextsKeepTheWholeCharactersThatFit)
{
    const ByteVector accents(200, 142);  // é
    const ByteVector unicode = convert(CPMacToUnicode, accents);
    // Two hundred two-byte characters would need 400 bytes. 127 of them fill 254, and the last
    // free byte stays unused because half a character is never written.
    EXPECT_EQ(unicode.size(), 254u);
    EXPECT_EQ(convert(CPUnicodeToMac, unicode), ByteVector(127, 142));

    const ByteVector utf8 = convert(CPMacToUTF8, accents);
    EXPECT_EQ(utf8.size(), 254u);
    EXPECT_EQ(convert(CPUTF8ToMac, utf8), ByteVector(127, 142));

    ByteVector euros(84, 'a');
    euros.push_back(219);  // 84 + 3 * 57 = 255: the 57th euro fills the text
    // This makes 61 euros in all, so the last four are dropped. The exact fit at 255 guards
    // against a limit that is one byte too strict.
    euros.insert(euros.end(), 60, 219);
    EXPECT_EQ(convert(CPMacToUTF8, euros).size(), 84u + 3 * 57);
}

// UTF-8.

TEST(TextConverter, MacToUTF8)
{
    EXPECT_EQ(convert(CPMacToUTF8, ByteVector{142, 't', 142}), (ByteVector{0xC3, 0xA9, 0x74, 0xC3, 0xA9}));
    EXPECT_EQ(convert(CPMacToUTF8, ByteVector{219}), (ByteVector{0xE2, 0x82, 0xAC}));
    EXPECT_EQ(convert(CPMacToUTF8, ByteVector{167}), (ByteVector{0xC3, 0x9F}));  // ß
    EXPECT_EQ(convert(CPMacToUTF8, ByteVector{'a', CR, 'b'}), (ByteVector{'a', CR, 'b'}));
    EXPECT_EQ(convert(CPWinToUTF8, ByteVector{233, 128}), (ByteVector{0xC3, 0xA9, 0xE2, 0x82, 0xAC}));
}

TEST(TextConverter, UTF8ToMacReadsStrayBytesAsWindowsCharacters)
{
    // A byte that does not start a well-formed sequence is read alone as a Windows character, and
    // reading resumes at the next byte. That is why 0xE0 before 'b' and 'c' gives 136 and leaves
    // both letters in place, though it could lead a three-byte sequence.
    const std::pair<ByteVector, ByteVector> cases[] = {
        {{0xC3, 0xA9}, {142}},      // é
        {{0xE9}, {142}},            // é in Windows characters
        {{'a', 0xE0}, {'a', 136}},  // à in Windows characters
        {{0xE0, 'b', 'c'}, {136, 'b', 'c'}},
        {{0xC2, 0xA0}, {202}},                        // no-break space
        {{0xC5, 0x81}, {'?'}},                        // Ł: no Mac Roman form
        {{0xF0, 0x9F, 0x98, 0x80, 'x'}, {'?', 'x'}},  // a character past the first plane
        {{'e', 0xCC, 0x81}, {142}},                   // e and a combining acute accent
        {{0xE2, 0x80, 0xA2}, {165}},                  // bullet
        {{0xE2, 0x80}, {137, 219}},                   // a cut sequence: Windows â and €
        {{0xC0, 0xAF}, {203, 248}},                   // an overlong form is not UTF-8
    };
    for (const auto& [utf8, mac] : cases) {
        EXPECT_EQ(convert(CPUTF8ToMac, utf8), mac);
    }

    int count = 0;
    EXPECT_EQ(CPUTF8ToMac(0xE2, 0x82, 0xAC, count), 219);
    EXPECT_EQ(count, 3);
    // The zeros stand for following bytes that are not there. The fallback to a Windows character
    // must report one byte read, or a caller stepping by the count would skip text.
    EXPECT_EQ(CPUTF8ToMac(0xE0, 0, 0, count), 136);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(CPUTF8ToWin(0xC3, 0xA9, 0, count), 233);
    EXPECT_EQ(count, 2);
}

TEST(TextConverter, IsUTF8StringGuess)
{
    // The answer is a guess in both directions: plain ASCII and empty text give false although
    // they are valid UTF-8, and a final 224 after a letter gives true.
    const std::pair<ByteVector, bool> cases[] = {
        {{'a', 'b'}, false},
        {{0xC3, 0xA9}, true},
        {{'a', 224}, true},          // à in Windows characters still counts
        {{0xC5, 0x93}, true},        // œ
        {{0xE9, 't', 0xE9}, false},  // été in Windows characters
        {{0xC5}, false},
        {{}, false},
    };
    for (const auto& [bytes, expected] : cases) {
        PString text(bytes);
        EXPECT_EQ(IsUTF8String(text.get()), expected);
    }
}

// HTML.

TEST(TextConverter, HTMLEntitiesToMac)
{
    // Entities may be named, decimal or hexadecimal with either case of x, but names are
    // case-sensitive. Whatever cannot be resolved stays as typed, and a bare & must not hide a
    // later entity, as in "a & b &eacute;". A valid number without a Mac form, such as 0x141,
    // becomes '?'.
    const std::pair<std::string, ByteVector> cases[] = {
        {"R&eacute;sum&eacute; &amp; co", {'R', 142, 's', 'u', 'm', 142, ' ', '&', ' ', 'c', 'o'}},
        {"&Uuml;&nbsp;&brvbar;&trade;", {134, ' ', '|', 170}},
        {"caf&#233; &#xE9;&#XE9;", {'c', 'a', 'f', 142, ' ', 142, 142}},
        {"&#8364;&#x141;", {219, '?'}},
        {"AT&T a", {'A', 'T', '&', 'T', ' ', 'a'}},
        {"a & b &eacute;", {'a', ' ', '&', ' ', 'b', ' ', 142}},
        {"&unknown; &#; &#xZZ; &#0;", ByteVectorOf("&unknown; &#; &#xZZ; &#0;")},
        {"&EACUTE;", ByteVectorOf("&EACUTE;")},
        {"x&", {'x', '&'}},
    };
    for (const auto& [html, mac] : cases)
        EXPECT_EQ(convert(CPHTMLToMac, html), mac) << html;
}

TEST(TextConverter, MacToHTML)
{
    // Spaces, commas and dollar signs are written as entities too, while colons, dots and CR stay
    // plain. The euro sign takes the numeric form.
    EXPECT_EQ(convert(CPMacToHTML, ByteVector{'P', 'r', 'i', 'x', ' ', ':', ' ', '1', '2', ',', '5', '0', ' ', 219}),
              ByteVectorOf("Prix&nbsp;:&nbsp;12&comma;50&nbsp;&#8364;"));
    EXPECT_EQ(convert(CPMacToHTML, ByteVector{142, '&', '<', '$', '.', CR}),
              ByteVectorOf("&eacute;&amp;&lt;&dollar;.\r"));
    // A result that passes 255 bytes keeps whole entities only.
    const ByteVector accents(40, 142);
    // Each é becomes the 8 bytes of "&eacute;". A 32nd would need 256 bytes, so it is left out
    // whole, and the result still converts back cleanly.
    const ByteVector html = convert(CPMacToHTML, accents);
    EXPECT_EQ(html.size(), 248u);  // 31 entities of 8 bytes
    EXPECT_EQ(convert(CPHTMLToMac, html), ByteVector(31, 142));

    PString windows(ByteVector{233, ' ', 'a'});
    EXPECT_EQ(bytesOf(CPWinToHTML(windows.get())), ByteVectorOf("&eacute;&nbsp;a"));
    PString entities(std::string("&eacute;\r"));
    // Going to Windows, the CR also gains its LF.
    EXPECT_EQ(bytesOf(CPHTMLToWin(entities.get())), (ByteVector{233, CR, LF}));
}

// Line ends.

TEST(TextConverter, LineEndConvertersAcceptCrLfAndLoneLf)
{
    const std::pair<ByteVector, ByteVector> toCrLf[] = {
        {{'a', LF, 'b', CR}, {'a', CR, LF, 'b', CR, LF}},
        {{'a', CR, LF, 'b'}, {'a', CR, LF, 'b'}},
        {{LF, LF}, {CR, LF, CR, LF}},
    };
    for (const auto& [text, expected] : toCrLf)
        EXPECT_EQ(convert(CPCrToCrLfStr, text), expected);

    // Only line ends change here: three dots stay three dots, whereas CPWinToMac would join them
    // into 201.
    const std::pair<ByteVector, ByteVector> toCr[] = {
        {{'a', CR, LF, 'b', LF, 'c', CR, 'd'}, {'a', CR, 'b', CR, 'c', CR, 'd'}},
        {{'.', '.', '.'}, {'.', '.', '.'}},
    };
    for (const auto& [text, expected] : toCr)
        EXPECT_EQ(convert(CPCrLfToCrStr, text), expected);
}

TEST(TextConverter, LineEndConvertersOnHandlesMakeNewHandles)
{
    const std::string original = "a\rb\r\nc\nd";
    Handle source = CPNewHandle(original.data(), static_cast<long>(original.size()));

    // Handle data is copied by its size, as it carries no terminating zero.
    auto contents = [](Handle h) { return std::string(*h, static_cast<std::size_t>(CPGetHandleSize(h))); };
    Handle crlf = CPCrToCrLfText(source);
    Handle cr = CPCrLfToCrText(source);
    EXPECT_EQ(contents(crlf), "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(contents(cr), "a\rb\rc\rd");
    // The source must keep its contents and be left unlocked, since the results are separate
    // handles that the caller disposes of.
    EXPECT_EQ(contents(source), original);
    EXPECT_FALSE(CPIsHandleLocked(source));

    Handle empty = CPNewHandle();
    Handle emptyResult = CPCrToCrLfText(empty);
    // An empty handle gives a new empty handle, and only a null one gives null. The assertion
    // stops the test here, before a null result is used.
    ASSERT_NE(emptyResult, nullptr);
    EXPECT_EQ(CPGetHandleSize(emptyResult), 0);
    EXPECT_EQ(CPCrLfToCrText(nullptr), nullptr);

    for (Handle* h : {&source, &crlf, &cr, &empty, &emptyResult})
        CPDisposeHandle(*h);
}
