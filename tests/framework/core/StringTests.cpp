/*
 * Checks the length-prefixed string class, the functions that copy, edit, compare and convert such
 * texts in 256-byte buffers, and the bridge to UTF-8 and handles. Most tests put Mac Roman bytes
 * in a PStr, call one function on it and compare the content through Bytes. Many of these calls
 * work in place, so consecutive lines often build on the text the previous line left. Recurring
 * concerns are the limit of 255 characters, positions that count from 1, and what happens when a
 * position, count or limit lies outside the text.
 */
#include "framework/core/CPBridge.h"
#include "framework/core/CPString.h"
#include "system/MacRoman.h"
#include "system/UnicodeText.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <set>
#include <string>

// ---------------------------------------------------------------- CPString

TEST(String, ConstructorsHonourTheMaximumLength)
{
    const std::string forty(40, 'a');
    CPString s(PStr(forty), 31);
    EXPECT_EQ(s.GetLength(), 31);
    EXPECT_EQ(s.GetMaxLength(), 31);
    // Lowering the maximum cuts the present text at once, from 31 characters to 10.
    s.SetMaxLength(10);
    EXPECT_EQ(Bytes(s), std::string(10, 'a'));

    // Assignment keeps the target's maximum.
    s = PStr("abcdefghijklmnop");
    EXPECT_EQ(Bytes(s), "abcdefghij");

    // With a raw text the numbers are a start, counted from 1, and a count. A start past the end,
    // as in the next line, gives an empty string and not an error.
    EXPECT_EQ(Bytes(CPString(PStr("abcdef"), 3, 2)), "cd");
    EXPECT_EQ(Bytes(CPString(PStr("abc"), 9, 10)), "");
    EXPECT_EQ(Bytes(CPString("hello", 4)), "hell");
    EXPECT_EQ(Bytes(CPString(static_cast<unsigned char>('z'))), "z");
    EXPECT_EQ(Bytes(CPString(CPString("abc"), CPString("defg"), 5)), "abcde");
    // Without a maximum the join stops at 255: all 200 of the first text and 55 of the second.
    EXPECT_EQ(Bytes(CPString(CPString(std::string(200, 'a').c_str()), CPString(std::string(100, 'b').c_str()))),
              std::string(200, 'a') + std::string(55, 'b'));
    // The casts select the constructor that takes two shorts, a string list and an index in it.
    // The expected word comes from the program's string resources.
    EXPECT_EQ(Bytes(CPString(static_cast<short>(257), static_cast<short>(4))), "Annuler");
}

TEST(String, FourCharacterCodes)
{
    // A three-letter text is filled up with a blank. The check looks at the bytes as they lie in
    // memory, so it does not depend on the numeric value of the code.
    const unsigned int code = CPString("abc");
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&code);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 4), "abc ");

    const CPString back(code);
    EXPECT_EQ(Bytes(back), "abc ");
    EXPECT_EQ(back.GetMaxLength(), 4);

    EXPECT_EQ(Bytes(CPDataTypeString('CPTE')), "CPTE");
    // Leading blanks are skipped and the number ends at the first character that is not a digit.
    EXPECT_EQ(static_cast<long>(CPString(" -17 jours")), -17);
}

// ---------------------------------------------------------------- buffers

TEST(String, CopyForms)
{
    // The place of the number decides its meaning. After the destination it is the most characters
    // to copy; before it, the position to start from. So 8 gives "789", and 11, one past the last
    // of ten characters, gives an empty text.
    PStr out;
    EXPECT_EQ(Bytes(CPStrCopy(PStr(""), out)), "");
    EXPECT_EQ(Bytes(CPStrCopy(PStr("0123456789"), out, 31)), "0123456789");
    EXPECT_EQ(Bytes(CPStrCopy(PStr("0123456789"), out, 4)), "0123");
    EXPECT_EQ(Bytes(CPStrCopy(PStr("0123456789"), out, 0)), "");
    EXPECT_EQ(Bytes(CPStrCopy(PStr("0123456789"), 8, out)), "789");
    EXPECT_EQ(Bytes(CPStrCopy(PStr("0123456789"), 11, out)), "");
    EXPECT_EQ(Bytes(CPStrCopy(PStr("0123456789"), 3, out, 2)), "23");
    EXPECT_EQ(Bytes(CPStrCopy(PStr("0123456789"), 9, out, 5)), "89");

    // Overlapping buffers: the source text arrives whole.
    unsigned char buffer[260] = {};
    PStr source("overlap");
    // Eight bytes are the length and the seven letters. The destination starts two bytes lower, so
    // the copy writes over part of the source it is still reading.
    std::memcpy(buffer + 2, source.bytes, 8);
    CPStrCopy(buffer + 2, buffer);
    EXPECT_EQ(Bytes(buffer), "overlap");

    // Copying into a CPString does not apply its maximum.
    CPString small("ab", 2);
    CPStrCopy(PStr("abcdef"), small);
    EXPECT_EQ(Bytes(small), "abcdef");
}

TEST(String, EditingInPlace)
{
    // Each call edits what the one before it left. A position past the end appends on insertion
    // and does nothing on deletion, and a count that is too large stops at the end of the text.
    PStr text("abc");
    EXPECT_EQ(Bytes(CPStrInsert(text, 8, 'd')), "abcd");
    EXPECT_EQ(Bytes(CPStrInsert(text, 1, static_cast<unsigned char>('>'))), ">abcd");
    EXPECT_EQ(Bytes(CPStrDelete(text, 9)), ">abcd");
    EXPECT_EQ(Bytes(CPStrDelete(text, 1)), "abcd");
    EXPECT_EQ(Bytes(CPStrDelete(text, 3, 10)), "ab");
    EXPECT_EQ(Bytes(CPStrInsert(text, 2, PStr("XY"))), "aXYb");

    PStr commas("a,b,,c");
    EXPECT_EQ(Bytes(CPStrDeleteAll(commas, ',')), "abc");
    PStr euros(
        "\xDB"
        "12\xDB");
    // Where char is signed, bytes above 7F are negative in it, so a search that mixed signed and
    // unsigned values would miss this one.
    EXPECT_EQ(Bytes(CPStrDeleteAll(euros, 0xDB)), "12");

    PStr positions("abcabc");
    // The flag chooses the end to search from: false gives the first occurrence, at 2, and true
    // the last, at 5.
    EXPECT_EQ(CPStrPos(positions, 'b', false), 2);
    EXPECT_EQ(CPStrPos(positions, 'b', true), 5);
    EXPECT_EQ(CPStrPos(positions, 'z', false), 0);
    EXPECT_EQ(CPStrPos(PStr(""), 'a', true), 0);

    // Inserting a text never passes 255 characters.
    PStr full(std::string(250, 'x'));
    // Five places were free, so the inserted text is cut and the existing 250 characters are all
    // kept.
    EXPECT_EQ(Bytes(CPStrInsert(full, 1, PStr("0123456789"))), "01234" + std::string(250, 'x'));
}

// Blanks inside the text stay, and a tab does not count as a space, even at the start.
TEST(String, RemoveSpacesTrimsOnlyTheEnds)
{
    const std::pair<const char*, const char*> cases[] = {
        {"  a b  ", "a b"},
        {"   ", ""},
        {"", ""},
        {"\tx ", "\tx"},
    };
    for (const auto& [input, expected] : cases) {
        PStr text(input);
        EXPECT_EQ(Bytes(CPStrRemoveSpaces(text)), expected) << input;
    }
}

TEST(String, CToPascalAndBack)
{
    unsigned char buffer[256];
    std::strcpy(reinterpret_cast<char*>(buffer), "Orvalis");
    // Both conversions happen in the same buffer: the letters move up one byte to make room for
    // the length, then back down with a terminating zero.
    EXPECT_EQ(Bytes(CPStrCtoP(buffer)), "Orvalis");
    EXPECT_STREQ(reinterpret_cast<char*>(CPStrPtoC(buffer)), "Orvalis");
    PStr cleared("abc");
    EXPECT_EQ(CPStrLength(CPStrClear(cleared)), 0);
}

TEST(String, ConcatenationCutsAtItsLimit)
{
    PStr text("abc");
    // The limit is for the whole result, not for the part added: 3 characters and a limit of 6
    // leave room for 3 more. A limit below the present length, as in the next line, adds nothing
    // and cuts nothing.
    EXPECT_EQ(Bytes(CPStrConcat(text, PStr("defgh"), 6)), "abcdef");
    EXPECT_EQ(Bytes(CPStrConcat(text, PStr("xyz"), 4)), "abcdef");
    EXPECT_EQ(Bytes(CPStrConcat(text, 'g')), "abcdefg");

    PStr full(std::string(255, 'x'));
    // At 255 the length byte has no room to grow; one more would wrap it to 0 and the text would
    // appear empty.
    EXPECT_EQ(Bytes(CPStrConcat(full, 'y')), std::string(255, 'x'));
    PStr nearlyFull(std::string(253, 'x'));
    EXPECT_EQ(Bytes(CPStrConcat(nearlyFull, PStr("abc"))), std::string(253, 'x') + "ab");

    // The string forms cut at 255, not at the string's own maximum.
    CPString limited("ab", 3);
    CPStrConcat(limited, PStr("cdef"));
    EXPECT_EQ(Bytes(limited), "abcdef");
}

// A limit above 255 is the caller's mistake: every primitive still stops at
// the end of the 256-byte buffer.
TEST(String, LimitsAboveTheBufferStopAtItsEnd)
{
    // With 250 characters in place a buffer has room for exactly five more, which is why most
    // results below end or begin with five y. The placeholder row first reaches 252 characters
    // with "^1", and replacing those two again leaves five.
    const std::string start(250, 'x');
    const PStr tail(std::string(40, 'y'));
    const struct {
        const char* what;
        std::function<void(unsigned char* text)> call;
        std::string expected;
    } cases[] = {
        {"concatenation to 300", [&](unsigned char* t) { CPStrConcat(t, tail, 300); }, start + "yyyyy"},
        {"concatenation of a string to 300", [&](unsigned char* t) { CPStrConcat(t, CPString(tail), 300); },
         start + "yyyyy"},
        {"concatenation to 32767", [&](unsigned char* t) { CPStrConcat(t, tail, 32767); }, start + "yyyyy"},
        {"copy of at most 300", [&](unsigned char* t) { CPStrCopy(PStr(std::string(255, 'z')), t, 300); },
         std::string(255, 'z')},
        {"copy from 1 of at most 300", [&](unsigned char* t) { CPStrCopy(PStr("abc"), 1, t, 300); }, "abc"},
        {"copy from past the end", [&](unsigned char* t) { CPStrCopy(PStr("abc"), 32000, t, 300); }, ""},
        {"insertion", [&](unsigned char* t) { CPStrInsert(t, 1, tail); }, "yyyyy" + start},
        {"hex padding to 300", [&](unsigned char* t) { CPLongToHexString(255, t, 300); }, std::string(253, '0') + "FF"},
        {"placeholder", [&](unsigned char* t) { CPStrInsertVar(CPStrConcat(t, PStr("^1")), 1, tail); },
         start + "yyyyy"},
    };
    for (const auto& c : cases) {
        // The text buffer, then a guard no primitive may reach.
        struct {
            unsigned char text[256];
            unsigned char guard[64];
        } buffer;
        // The guard lies directly behind the text, so a write of up to 64 bytes past the buffer
        // changes at least one of these marks unless it stores the same value.
        std::memset(buffer.guard, 0xA5, sizeof buffer.guard);
        SetPascal(buffer.text, start);
        c.call(buffer.text);
        EXPECT_EQ(Bytes(buffer.text), c.expected) << c.what;
        EXPECT_EQ(std::count(std::begin(buffer.guard), std::end(buffer.guard), 0xA5), 64) << c.what;
    }

    CPString limited(PStr("abc"), 300);
    EXPECT_EQ(limited.GetMaxLength(), 255);
    CPString joined(CPString(start.c_str()), CPString(tail), 300);
    EXPECT_EQ(Bytes(joined), start + "yyyyy");
    EXPECT_EQ(joined.GetMaxLength(), 255);
    // SetLength ignores the maximum but not the buffer.
    EXPECT_EQ(limited.SetLength(300), 255);
    // The method takes a negative length as 0 and cuts a large one to 255. CPStrSetLength, tested
    // further down, refuses both and leaves the length as it was.
    EXPECT_EQ(limited.SetLength(-1), 0);
}

// ---------------------------------------------------------------- placeholders

TEST(String, InsertVarReplacesTheFirstMatchingPlaceholder)
{
    PStr text;
    CPStrGet(258, 6, text);
    CPStrInsertVar(text, 1, PStr("le compte"));
    EXPECT_EQ(Bytes(text), "Impossible de supprimer le compte\xCA!");

    // Fetched again because the previous call used up the placeholder. This text has no ^2, so
    // asking for number 2 must leave it alone.
    CPStrGet(258, 6, text);
    CPStrInsertVar(text, 2, PStr("le compte"));
    EXPECT_EQ(Bytes(text), "Impossible de supprimer ^1\xCA!");

    // A caret that ends the text has no digit behind it and is kept, one call replaces one
    // placeholder, and a placeholder with another number is passed over on the way to ^1.
    const std::pair<const char*, const char*> cases[] = {
        {"fin ^", "fin ^"},
        {"^1 et ^1", "X et ^1"},
        {"^2^1", "^2X"},
        {"", ""},
    };
    for (const auto& [input, expected] : cases) {
        PStr t(input);
        EXPECT_EQ(Bytes(CPStrInsertVar(t, 1, PStr("X"))), expected) << input;
    }

    // The value is cut so the whole stays within 255 characters.
    PStr longText(std::string(250, 'a') + "^1");
    // The two characters of "^1" are given back before the value is measured: 250 remain, so five
    // of its ten characters fit.
    EXPECT_EQ(Bytes(CPStrInsertVar(longText, 1, PStr("0123456789"))), std::string(250, 'a') + "01234");

    CPString object("Annuler ^1");
    CPStrInsertVar(object, 1, PStr("la saisie"));
    EXPECT_EQ(Bytes(object), "Annuler la saisie");
}

// ---------------------------------------------------------------- comparing

TEST(String, EqualityFlags)
{
    // The flags work independently. With case ignored and accents counted, "été" equals "Été" but
    // not "ETE"; with case counted and accents ignored, it equals "ete".
    struct Case {
        const char* a;
        const char* b;
        bool caseSensitive, diacriticSensitive, equal;
    } cases[] = {
        {"\x8E"
         "t\x8E",
         "ETE", false, false, true},  // été / ETE
        {"\x8E"
         "t\x8E",
         "ETE", false, true, false},
        {"\x8E"
         "t\x8E",
         "\x83t\x8E", false, true, true},  // été / Été
        {"\x8E"
         "t\x8E",
         "\x83t\x8E", true, true, false},
        {"\x8E"
         "t\x8E",
         "ete", true, false, true},
        {"abc", "abc", true, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPStrEqual(PStr(c.a), PStr(c.b), c.caseSensitive, c.diacriticSensitive), c.equal)
            << c.a << " / " << c.b << " " << c.caseSensitive << c.diacriticSensitive;
}

// Plain ASCII texts are compared without the collator: every pair of
// printable characters must give what the collator gives (an "é" in front
// of both sends the comparison through it).
TEST(String, PlainTextsCompareAsTheCollatorDoes)
{
    for (int x = 0x20; x <= 0x7E; ++x) {
        for (int y = 0x20; y <= 0x7E; ++y) {
            const std::string plainX(1, static_cast<char>(x)), plainY(1, static_cast<char>(y));
            for (int flags = 0; flags < 4; ++flags) {
                // The two low bits of the counter give the four combinations of the flags.
                const bool caseSensitive = flags & 1, diacriticSensitive = flags & 2;
                const bool collated =
                    CPStrEqual(PStr("\x8E" + plainX), PStr("\x8E" + plainY), caseSensitive, diacriticSensitive);
                ASSERT_EQ(CPStrEqual(PStr(plainX), PStr(plainY), caseSensitive, diacriticSensitive), collated)
                    << plainX << " / " << plainY << " " << caseSensitive << diacriticSensitive;
            }
        }
    }
    EXPECT_TRUE(CPStrEqual(PStr("Loyer 2024"), PStr("lOYER 2024"), false));
    EXPECT_FALSE(CPStrEqual(PStr("Loyer"), PStr("Loyers"), false));
}

// A plain text shorter than the count of another text's printable ASCII
// characters is told apart without the collator: the collator, asked
// directly, agrees for every Mac Roman character beside them.
TEST(String, APlainTextShorterThanTheOthersPlainPartDiffersAsTheCollatorSays)
{
    // Walks through the whole upper half of Mac Roman. Each text holds two plain characters beside
    // the special one, against a plain text of one.
    for (int c = 0x80; c <= 0xFF; ++c) {
        const std::string other(1, static_cast<char>(c));
        for (const std::string& text : {other + "ss", "s" + other + "s", other + "ae", "ae" + other}) {
            for (const std::string plain : {"s", "S", "a", "e", "A", "-"}) {
                for (int flags = 0; flags < 4; ++flags) {
                    const bool caseSensitive = flags & 1, diacriticSensitive = flags & 2;
                    // CompareText takes what to ignore while CPStrEqual takes what to respect,
                    // hence the negations.
                    const bool collated = CompareText(MacRomanToUtf8(plain), MacRomanToUtf8(text), !caseSensitive,
                                                      !diacriticSensitive) == 0;
                    // First confirms that the collator really tells the pair apart, then that
                    // CPStrEqual gives the same answer. If this line failed, the shortcut itself
                    // would be unsound for that character.
                    ASSERT_FALSE(collated) << c << " " << plain << " " << flags;
                    ASSERT_FALSE(CPStrEqual(PStr(plain), PStr(text), caseSensitive, diacriticSensitive))
                        << c << " " << plain << " " << flags;
                }
            }
        }
    }
    // Of the same count they still go to the collator.
    EXPECT_TRUE(CPStrEqual(PStr("ete"), PStr("\x8Et\x8E"), false));
    EXPECT_TRUE(CPStrEqual(PStr("Etre"), PStr("\x90tre"), false));
}

// The editing helpers at the edges of their positions and counts.
TEST(String, EditingHelpersAtTheirLimits)
{
    const std::string full(255, 'x');
    // Position 0 is not treated alike everywhere: insertion takes it as the start of the text,
    // deletion does nothing. Inserting into a full text changes nothing, so its last character is
    // not pushed out.
    struct Case {
        const char* what;
        std::string start;
        std::function<void(unsigned char*)> edit;
        std::string expected;
    } cases[] = {
        {"deleting past the end keeps the head", "abcdef", [](unsigned char* t) { CPStrDelete(t, 4, 10); }, "abc"},
        {"deleting at position 0", "abcdef", [](unsigned char* t) { CPStrDelete(t, 0, 2); }, "abcdef"},
        {"deleting no character", "abcdef", [](unsigned char* t) { CPStrDelete(t, 2, 0); }, "abcdef"},
        {"deleting past the length", "abc", [](unsigned char* t) { CPStrDelete(t, 4, 1); }, "abc"},
        {"inserting at 0", "abc", [](unsigned char* t) { CPStrInsert(t, 0, 'z'); }, "zabc"},
        {"inserting at 1", "abc", [](unsigned char* t) { CPStrInsert(t, 1, 'z'); }, "zabc"},
        {"inserting at 300", "abc", [](unsigned char* t) { CPStrInsert(t, 300, 'z'); }, "abcz"},
        {"inserting into a full text", full, [](unsigned char* t) { CPStrInsert(t, 1, 'z'); }, full},
        {"shortening", "abcdef", [](unsigned char* t) { EXPECT_EQ(CPStrSetLength(t, 2), 2); }, "ab"},
        {"a length above 255", "abc", [](unsigned char* t) { EXPECT_EQ(CPStrSetLength(t, 256), 3); }, "abc"},
        {"a negative length", "abc", [](unsigned char* t) { EXPECT_EQ(CPStrSetLength(t, -1), 3); }, "abc"},
    };
    for (const Case& c : cases) {
        PStr text(c.start);
        c.edit(text);
        EXPECT_EQ(Bytes(text), c.expected) << c.what;
    }

    // Lengthening again shows the bytes left behind.
    PStr text("abcdef");
    // Only the length byte changes; c and d stay in the buffer and come back when the length is
    // raised to 4.
    CPStrSetLength(text, 2);
    CPStrSetLength(text, 4);
    EXPECT_EQ(Bytes(text), "abcd");

    EXPECT_TRUE(CPStrEndsWith(PStr("a/b/"), '/', false));
    EXPECT_FALSE(CPStrEndsWith(PStr("a/b"), '/', true));
    // In an empty text the byte at index text[0] is the length byte itself, which is zero, so a
    // test of the last character without a check for emptiness would find '\0' there.
    EXPECT_FALSE(CPStrEndsWith(PStr(""), '\0', true));
    EXPECT_EQ(CPStrPos(PStr("le COMPTE"), PStr("compte"), false), 4);
    EXPECT_EQ(CPStrPos(PStr("le COMPTE"), PStr("compte"), true), 0);
    // An empty part is found at position 1 here, whereas CPStrFindSubString, in the next test,
    // returns 0 for it.
    EXPECT_EQ(CPStrPos(PStr("abc"), PStr(""), true), 1);
}

TEST(String, PrefixSuffixAndSearch)
{
    // The last flag covers accents as well as case: with false the capital É matches a plain e.
    EXPECT_TRUE(CPStrBeginsWith(PStr("\x83lan"), PStr("el"), false));  // Élan
    EXPECT_FALSE(CPStrBeginsWith(PStr("\x83lan"), PStr("el"), true));
    EXPECT_FALSE(CPStrBeginsWith(PStr("ab"), PStr("abc"), false));
    EXPECT_TRUE(CPStrEndsWith(PStr("Caf\x8E"), PStr("FE"), false));
    EXPECT_FALSE(CPStrEndsWith(PStr("Caf\x8E"), PStr("FE"), true));

    EXPECT_EQ(CPStrFindSubString(PStr("abcabc"), PStr("CA"), false), 3);
    EXPECT_EQ(CPStrFindSubString(PStr("abcabc"), PStr("CA"), true), 0);
    EXPECT_EQ(CPStrFindSubString(PStr("abcabc"), PStr("ca"), true), 3);
    EXPECT_EQ(CPStrFindSubString(PStr("abc"), PStr(""), false), 0);
    EXPECT_EQ(CPStrFindSubString(PStr("ab"), PStr("abc"), false), 0);

    // Callers can rely on exactly -1, 0 and 1; the sort key tests compare these values directly.
    EXPECT_EQ(CPStrCompare(PStr("a"), PStr("b")), -1);
    EXPECT_EQ(CPStrCompare(PStr("b"), PStr("a")), 1);
    EXPECT_EQ(CPStrCompare(PStr("\x8E"), PStr("\x8E")), 0);
    // Case-sensitive code-point order, not the locale's collation.
    EXPECT_EQ(CPStrCompare(PStr("Z"), PStr("a")), -1);
    EXPECT_EQ(CPStrCompare(PStr("e"), PStr("\x8E")), -1);  // "e" < "é"
    EXPECT_EQ(CPStrCompare(PStr("ab"), PStr("a")), 1);
}

TEST(String, CaseChanges)
{
    PStr text(
        "\x8Elan d'\x8E"
        "t\x8E");  // élan d'été
    // With false the accents survive the change of case: é becomes É and not E.
    EXPECT_EQ(Bytes(CPStrUpper(text, false)), "\x83LAN D'\x83T\x83");
    PStr words("le PETIT \x8Elan");
    // Capitalizing also lowers the rest of each word, so "PETIT" becomes "Petit".
    EXPECT_EQ(Bytes(CPStrCapitalize(words)), "Le Petit \x83lan");

    // ß grows into SS: only the 255-character field cuts the result.
    PStr sharp(std::string(200, 'a') + std::string(55, '\xA7'));
    // The 55 ß would need 110 places and find 55, so the cut falls in the middle of a pair and
    // leaves an odd number of S.
    EXPECT_EQ(Bytes(CPStrUpper(sharp, true)), std::string(200, 'A') + std::string(55, 'S'));
}

// ---------------------------------------------------------------- numbers as text

TEST(String, IntegerTexts)
{
    PStr out;
    // Written as a difference because 2147483648 does not fit an int. The value itself cannot be
    // negated in an int, which a conversion that first drops the sign has to allow for.
    EXPECT_EQ(Bytes(CPLongToString(-2147483647 - 1, out)), "-2147483648");
    // Reading stops at the first character that does not belong to the number. A text without
    // digits gives 0, so the result alone does not tell it from a real zero.
    const std::pair<const char*, int> cases[] = {
        {"  -42abc", -42}, {"+7", 7}, {"abc", 0}, {"", 0}, {"2147483647", 2147483647},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(CPStringToLong(PStr(text)), value) << text;
}

TEST(String, HexTexts)
{
    // minLength pads with zeros on the left and never shortens: 255 at 4 gives 00FF, while
    // 7FFFFFFF keeps its eight digits at 0. Zero still has one digit.
    struct Case {
        int value;
        short minLength;
        const char* text;
    } cases[] = {
        {255, 4, "00FF"}, {16, 2, "10"}, {0, 0, "0"}, {0x7FFFFFFF, 0, "7FFFFFFF"}, {-1, 3, "000"},
    };
    for (const auto& c : cases) {
        PStr out;
        EXPECT_EQ(Bytes(CPLongToHexString(c.value, out, c.minLength)), c.text) << c.value;
    }
    // Only capital letters count as hexadecimal digits, so the a adds nothing. The hyphen in the
    // next line is passed over and the reading goes on behind it.
    EXPECT_EQ(CPHexStringToLong(PStr("1a")), 1);
    EXPECT_EQ(CPHexStringToLong(PStr("00-FF")), 255);
}

// What is removed are the zeros at the end of the decimals, and the mark too when nothing remains
// behind it: "3,000" becomes "3". Comma and point are both taken as the mark.
TEST(String, RemoveLeadingDecimals)
{
    const std::pair<const char*, const char*> cases[] = {
        {"12,500", "12,5"},
        {"3,000", "3"},
        {"0.50", "0.5"},
        {"12,34", "12,34"},
        // Without a decimal mark there are no decimals to remove.
        {"100", "100"},
    };
    for (const auto& [input, expected] : cases) {
        PStr text(input);
        EXPECT_EQ(Bytes(CPStrRemoveLeadingDecimals(text)), expected) << input;
    }
}

TEST(String, CutIntoLines)
{
    PStr text("aaa bbb ccc");
    // A blank is replaced by the line break, so the length stays the same. Two words would take 7
    // characters, over the 5 allowed, so both blanks go. A word longer than the line is not split.
    EXPECT_EQ(Bytes(CPStrCut(text, 5)), "aaa\rbbb\rccc");
    PStr longWord("abcdefgh ij");
    EXPECT_EQ(Bytes(CPStrCut(longWord, 5)), "abcdefgh ij");
}

TEST(String, UniqueIdsKeepDigitsAndHyphens)
{
    std::set<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        PStr out;
        const std::string id = Bytes(CPGetUniqueID(out));
        EXPECT_FALSE(id.empty());
        EXPECT_EQ(id.find_first_not_of("0123456789-"), std::string::npos) << id;
        seen.insert(id);
    }
    // A set drops duplicates, so three entries mean that the three ids differ.
    EXPECT_EQ(seen.size(), 3u);
}

// ---------------------------------------------------------------- bridge

TEST(String, UnicodeRoundTrip)
{
    PStr out;
    EXPECT_EQ(CPPStringToUtf8(PStr("caf\x8E \xDB")), "café €");
    EXPECT_EQ(Bytes(CPUtf8ToPString("café €", out)), "caf\x8E \xDB");
    // A character without a Mac Roman form becomes "?", the rest is kept.
    EXPECT_EQ(Bytes(CPUtf8ToPString("a→b", out)), "a?b");
    // Only the 255-character field cuts.
    EXPECT_EQ(CPUtf8ToPString(std::string(254, 'x'), out)[0], 254);
    // The first byte is the length: 300 has to be cut to 255 and not wrap to 44.
    EXPECT_EQ(CPUtf8ToPString(std::string(300, 'x'), out)[0], 255);

    Handle h = CPUtf8ToHandle("déjà vu");
    // Seven Mac Roman bytes, one for each character and no length byte, although the UTF-8 text
    // has nine.
    EXPECT_EQ(CPGetHandleSize(h), 7);
    EXPECT_EQ(CPHandleToUtf8(h), "déjà vu");
    const auto data = CPHandleToData(h);
    EXPECT_EQ(std::string(data.begin(), data.end()), "d\x8Ej\x88 vu");
    Handle copy = CPDataToHandle(data);
    EXPECT_EQ(CPHandleToUtf8(copy), "déjà vu");
    // Both handles belong to the caller, the one made from UTF-8 and the one made from the data,
    // so each is released here.
    CPDisposeHandle(h);
    CPDisposeHandle(copy);
}
