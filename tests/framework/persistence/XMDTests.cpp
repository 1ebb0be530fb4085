/*
 * Checks the tagged text format that CPXMD writes and reads, with one value or one section tag to
 * a line. Export tests write into a memory stream and compare its bytes; round trips then set the
 * marker back to the start and read the same stream. Reading is sequential: a call goes on where
 * the previous one stopped, so calls must follow the order of the lines. ReadLine wraps the
 * single-line reader, and the header, list, record and resource set functions are tested beside it
 * on exported content and on hand-written text.
 */
#include "framework/persistence/CPXMD.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPStream.h"
#include "tests/framework/persistence/DataStructureTestSupport.h"
#include "tests/framework/persistence/ResourceSetTestSupport.h"
#include "tests/framework/persistence/StreamTestSupport.h"
#include "tests/system/CalendarTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Holds plain copies of what one call returned, so a test can read several lines first and compare
// them afterwards. A section line leaves value empty, and a closing section tag sets both
// isSection and isEnd.
struct ParsedLine {
    bool ok = false;
    std::string name, value;
    bool isSection = false, isEnd = false, atEnd = false;
};

// Consumes one line from the stream's current marker. The strings are new on each call, so nothing
// of an earlier line can show up in the result of a later one.
ParsedLine ReadLine(CPStream& stream, CPPlatform platform)
{
    ParsedLine line;
    PStr name, value;
    line.ok = CPXMD_ImportLine(stream, platform, name, &line.isSection, &line.isEnd, value, &line.atEnd);
    line.name = name.Text();
    line.value = value.Text();
    return line;
}

TEST(XMD, ALineBreakInAValueRoundTripsOnBothPlatforms)
{
    // A CR in memory stands for a line break on both platforms, and only the written form differs.
    // Windows spells it as the pair <CR><LF>, and the reader must fold that pair back into one CR,
    // or the value would grow with each round trip.
    struct Case {
        CPPlatform platform;
        std::string written;
    } cases[] = {
        {kCPMacPlatform, "\t\t<NOTE>a<CR>b</NOTE>\r"},
        {kCPWindowsPlatform, "\t\t<NOTE>a<CR><LF>b</NOTE>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        CPHandleStream stream(true, true);
        CPXMD_ExportValue(stream, 2, PStr("NOTE"), PStr("a\rb"), c.platform);
        EXPECT_EQ(HandleStreamText(stream), c.written);
        // Writing left the marker behind the last byte, so it has to go back before anything can
        // be read.
        stream.SetMarker(0, kCPFromStart);
        ParsedLine line = ReadLine(stream, c.platform);
        EXPECT_TRUE(line.ok);
        EXPECT_FALSE(line.isSection);
        EXPECT_EQ(line.name, "NOTE");
        EXPECT_EQ(line.value, "a\rb");
        EXPECT_TRUE(line.atEnd);
    }
}

TEST(XMD, WindowsTextsAreConvertedBothWays)
{
    CPHandleStream stream(true, true);
    // In memory the texts are Mac Roman, where é is 8E; the Windows file holds E9 for the same
    // letter. Tag names are converted as well as values, so a reader given the wrong platform
    // would not find the name it looks for.
    CPXMD_ExportValue(stream, 0, PStr("Libell\x8E"), PStr("caf\x8E\tnoir"), kCPWindowsPlatform);
    EXPECT_EQ(HandleStreamText(stream), "<Libell\xE9>caf\xE9<TAB>noir</Libell\xE9>\r\n");
    stream.SetMarker(0, kCPFromStart);
    ParsedLine line = ReadLine(stream, kCPWindowsPlatform);
    EXPECT_EQ(line.name, "Libell\x8E");
    EXPECT_EQ(line.value, "caf\x8E\tnoir");
}

// Escapes count only in their exact spelling, so <cr> stays as four characters, and other angle
// brackets pass through as text. Tabs before a tag are skipped. A missing or different closing
// tag, a tag lacking a bracket, text after a lone closing tag and an empty stream are refused.
TEST(XMD, LineReaderCases)
{
    struct Case {
        std::string bytes;
        bool ok;
        std::string name, value;
        bool isSection, isEnd;
    } cases[] = {
        {"<V>x<CR>y</V>\r", true, "V", "x\ry", false, false},  // the letters <CR> read as CR
        {"<V>a<LF>b<TAB>c<cr></V>\r", true, "V", "a\nb\tc<cr>", false, false},
        {"<ID>12</ID>34</ID>\r", true, "ID", "12</ID>34", false, false},  // only a closing tag that ends the line
        {"<V>a < b > c</V>", true, "V", "a < b > c", false, false},       // last line without line end
        {"<V></V>\r", true, "V", "", false, false},
        {"\t\t\t<V>1</V>\r", true, "V", "1", false, false},
        {"<SECTION>\r", true, "SECTION", "", true, false},
        {"\t</SECTION>\r\n", true, "SECTION", "", true, true},
        {"<V>1</V>\n", true, "V", "1", false, false},
        {"<V>open\r", false, "", "", false, false},
        {"</V>after\r", false, "", "", false, false},
        {"<V>1</W>\r", false, "", "", false, false},
        {"V>1</V>\r", false, "", "", false, false},
        {"<V\r", false, "", "", false, false},
        {"", false, "", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        TextStream text(c.bytes);
        ParsedLine line = ReadLine(text.stream, kCPMacPlatform);
        EXPECT_EQ(line.ok, c.ok);
        // After a refusal only the result counts; name and value are not compared.
        if (!c.ok)
            continue;
        EXPECT_EQ(line.name, c.name);
        EXPECT_EQ(line.value, c.value);
        EXPECT_EQ(line.isSection, c.isSection);
        EXPECT_EQ(line.isEnd, c.isEnd);
    }
}

TEST(XMD, EveryLineEndIsAccepted)
{
    for (const std::string end : {"\r", "\r\n", "\n"}) {
        SCOPED_TRACE(end.size() == 2 ? "CR LF" : end == "\r" ? "CR" : "LF");
        TextStream text("<A>" + end + "\t<B>2</B>" + end + "</A>" + end);
        // The three calls take the three lines in turn. With CR LF, an LF left behind by one call
        // would become the start of the next line and spoil its tag.
        ParsedLine a = ReadLine(text.stream, kCPMacPlatform);
        ParsedLine b = ReadLine(text.stream, kCPMacPlatform);
        ParsedLine close = ReadLine(text.stream, kCPMacPlatform);
        EXPECT_TRUE(a.ok && a.isSection && !a.isEnd && a.name == "A");
        EXPECT_TRUE(b.ok && b.name == "B" && b.value == "2");
        EXPECT_TRUE(close.ok && close.isEnd && close.atEnd);
        // The stream is used up, so a further call reports failure rather than an empty line.
        EXPECT_FALSE(ReadLine(text.stream, kCPMacPlatform).ok);
    }
}

// The reader takes a short first look at a line and reads on only for a
// longer one: every length up to the longest, and a CR LF that falls on
// either side of that first look, give the line whole and the next one.
TEST(XMD, LinesOfEveryLengthAreReadWholeWhateverTheirEnd)
{
    for (const std::string end : {"\r", "\r\n", "\n"}) {
        SCOPED_TRACE(end.size() == 2 ? "CR LF" : end == "\r" ? "CR" : "LF");
        std::string bytes;
        // A line may hold 509 characters before its end, and the two tags take 3 + 4 = 7 of them,
        // which leaves 502 for the value.
        constexpr std::size_t kLongest = 509 - 7;  // "<V>" and "</V>" around the value
        for (std::size_t n = 0; n <= kLongest; ++n)
            bytes += "<V>" + std::string(n, char('a' + n % 26)) + "</V>" + end;
        TextStream text(bytes);
        for (std::size_t n = 0; n <= kLongest; ++n) {
            ParsedLine line = ReadLine(text.stream, kCPMacPlatform);
            // Stops at the first mismatch, because once a line is read wrongly the later ones no
            // longer match their n.
            ASSERT_TRUE(line.ok) << n;
            // The line is consumed whole although the value keeps at most 255 characters: for n =
            // 300 the reader passes 307 characters and returns 255. The letter changes with n, so
            // a line skipped or read twice shows up.
            ASSERT_EQ(line.value, std::string(std::min<std::size_t>(n, 255), char('a' + n % 26))) << n;
            ASSERT_EQ(line.atEnd, n == kLongest) << n;
        }
    }
}

TEST(XMD, ALineWithoutEndWithin510CharactersIsRefused)
{
    // This line has 607 characters before its CR and is refused, while the one below has 507 and
    // is read with its value shortened.
    TextStream text("<V>" + std::string(600, 'x') + "</V>\r<W>1</W>\r");
    EXPECT_FALSE(ReadLine(text.stream, kCPMacPlatform).ok);
    TextStream longest("<V>" + std::string(500, 'x') + "</V>\r");
    ParsedLine line = ReadLine(longest.stream, kCPMacPlatform);
    EXPECT_TRUE(line.ok);
    EXPECT_EQ(line.value, std::string(255, 'x'));  // a value keeps 255 characters
}

// The limit applies to the escaped text, and an escape that does not fit is left out whole, since
// half of one would read back as plain letters. 253 letters plus <CR> would make 257, so the CR is
// dropped; 250 plus one <TAB> make exactly 255, so the second tab is dropped; 251 plus <CR> also
// make 255, which leaves no room for the z.
TEST(XMD, AValueIsCutAt255CharactersBetweenWholeEscapes)
{
    struct Case {
        std::string value;
        std::string escaped;
    } cases[] = {
        {std::string(200, 'a'), std::string(200, 'a')},
        {std::string(253, 'a') + "\r", std::string(253, 'a')},
        {std::string(250, 'a') + "\t\t", std::string(250, 'a') + "<TAB>"},
        {std::string(251, 'a') + "\rz", std::string(251, 'a') + "<CR>"},
    };
    for (const Case& c : cases) {
        CPHandleStream stream(true, true);
        CPXMD_ExportValue(stream, 0, PStr("V"), PStr(c.value), kCPMacPlatform);
        EXPECT_EQ(HandleStreamText(stream), "<V>" + c.escaped + "</V>\r");
    }
}

TEST(XMD, ValueTexts)
{
    CPHandleStream stream(true, true);
    CPXMD_ExportValue(stream, 0, PStr("S"), short(-5), kCPMacPlatform);
    // The unsigned value is written as the signed number with the same 32 bits: 3000000000 -
    // 4294967296 = -1294967296.
    CPXMD_ExportValue(stream, 0, PStr("U"), 3000000000u, kCPMacPlatform);
    CPXMD_ExportValue(stream, 0, PStr("B"), true, kCPMacPlatform);
    CPXMD_ExportValue(stream, 0, PStr("N"), false, kCPMacPlatform);
    EXPECT_EQ(HandleStreamText(stream), "<S>-5</S>\r<U>-1294967296</U>\r<B>YES</B>\r<N>NO</N>\r");
}

class XMDHeader : public CalendarFixture {};

TEST_F(XMDHeader, HeaderSkeletonAndReading)
{
    // The header carries the current date, so the day is fixed first to make the expected bytes
    // predictable.
    SetToday(14, 3, 2024);
    CPHandleStream stream(true, true);
    CPXMD_ExportHeader(stream, PStr("Orvalis"), PStr("COMPTE"), PStr("3"), kCPWindowsPlatform);
    // The list sits inside <XMD>, which the header leaves open for the footer to close, hence one
    // tab. The list functions share this counter, and it must be back at 1 once the list is
    // closed.
    short depth = 1;
    CPXMD_ExportList(stream, &depth, PStr("OPER"), 0u, kCPWindowsPlatform);
    CPXMD_ExportUnList(stream, &depth, PStr("OPER"), kCPWindowsPlatform);
    CPXMD_ExportFooter(stream, kCPWindowsPlatform);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(HandleStreamText(stream),
              "<XMD>\r\n\t<HEADER>\r\n\t\t<VERSION>1</VERSION>\r\n\t\t<CHARSET>WIN</CHARSET>\r\n"
              "\t\t<CREATOR>Orvalis</CREATOR>\r\n\t\t<CONTENT_TYPE>COMPTE</CONTENT_TYPE>\r\n"
              "\t\t<CONTENT_VERS>3</CONTENT_VERS>\r\n\t\t<DATE>14/03/24</DATE>\r\n\t</HEADER>\r\n"
              "\t<OPER>\r\n\t\t<COUNT>0</COUNT>\r\n\t</OPER>\r\n</XMD>\r\n");

    stream.SetMarker(0, kCPFromStart);
    PStr creator, type, version;
    // Starts as the other platform, so the check below proves that the value came from the CHARSET
    // line. The lines after the header have to be read with the platform found here.
    CPPlatform platform = kCPMacPlatform;
    unsigned int date = 0;
    ASSERT_TRUE(CPXMD_ImportHeader(stream, creator, type, version, &platform, &date));
    EXPECT_EQ(creator.Text(), "Orvalis");
    EXPECT_EQ(type.Text(), "COMPTE");
    EXPECT_EQ(version.Text(), "3");
    EXPECT_EQ(platform, kCPWindowsPlatform);
    EXPECT_EQ(CPGetDayOfMonth(date), 14);
    ParsedLine list = ReadLine(stream, platform);
    EXPECT_TRUE(list.isSection && list.name == "OPER");
    // The caller has already consumed the <OPER> line, and the list import begins at <COUNT>.
    // Starting from -1 tells a count of 0 that was read from one that was not set.
    long count = -1;
    EXPECT_TRUE(CPXMD_ImportList(stream, platform, &count, nullptr));
    EXPECT_EQ(count, 0);
}

TEST(XMD, HeaderRefusals)
{
    // A version other than 1 is refused, but a lower-case version tag is an unknown name and has
    // no effect. A header cut off after one of its values is still accepted, whereas one with
    // nothing after its opening is not.
    struct Case {
        std::string bytes;
        bool ok;
    } cases[] = {
        {"<XMD>\r<HEADER>\r<VERSION>2</VERSION>\r</HEADER>\r", false},
        {"<XMD>\r<HEADER>\r<version>2</version>\r</HEADER>\r", true},  // names are exact
        {"<XMD>\r<HEADER>\r<CREATOR>x</CREATOR>\r", true},             // a header that ends early
        {"<XMD>\r<HEADER>\r", false},                                  // nothing after the header opening
        {"<xmd>\r<HEADER>\r</HEADER>\r", false},
        {"<XMD>\r<DATA>\r</HEADER>\r", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        TextStream text(c.bytes);
        PStr creator;
        CPPlatform platform = kCPWindowsPlatform;
        EXPECT_EQ(CPXMD_ImportHeader(text.stream, creator, nullptr, nullptr, &platform, nullptr), c.ok);
    }
}

TEST(XMD, RecordSectionsSetPropertiesByName)
{
    TableStructure structure(SampleProperties());
    Sample record{};
    record.flag = 1;
    record.count = 12;
    // The label is a Pascal string: the first byte is the length and the characters follow,
    // without a terminating zero.
    record.label[0] = 3;
    std::memcpy(record.label + 1, "abc", 3);
    CPHandleStream stream(true, true);
    short depth = 1;
    CPXMD_ExportData(stream, &depth, &record, structure, kCPMacPlatform);
    EXPECT_EQ(depth, 1);
    std::string content = HandleStreamText(stream);
    EXPECT_EQ(content.substr(0, 8), "\t<DATA>\r");
    EXPECT_NE(content.find("\t\t<Point\x8E>Oui</Point\x8E>\r"), std::string::npos);
    EXPECT_NE(content.find("\t\t<Nombre>12</Nombre>\r"), std::string::npos);

    // The unknown name Inconnu is passed over without failing the import. The second Nombre stands
    // after </DATA>, so count must end as 7 and not 9, and atEnd must be false because that line
    // is still unread.
    TextStream text(
        "<DATA>\r<Nombre>7</Nombre>\r<Inconnu>1</Inconnu>\r<Libell\x8E>xyz</Libell\x8E>\r</DATA>\r"
        "<Nombre>9</Nombre>\r");
    bool atEnd = true;
    ASSERT_TRUE(CPXMD_ImportData(text.stream, &record, structure, kCPMacPlatform, &atEnd));
    EXPECT_FALSE(atEnd);
    EXPECT_EQ(int(record.count), 7);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record.label + 1), record.label[0]), "xyz");
    // The record import reads the opening line itself and refuses a section with another name.
    TextStream notData("<RESOURCE>\r");
    EXPECT_FALSE(CPXMD_ImportData(notData.stream, &record, structure, kCPMacPlatform, nullptr));
}

TEST(XMD, ResourceSetsRoundTripAndMergeByID)
{
    CPMemoryResourceStorage sourceStorage;
    // The source holds 3 and -8, the target 3 and 4. The shared ID 3 takes the imported name, 4
    // stays and -8 is added, which makes three resources.
    EntrySet source(sourceStorage);
    source.AddResource(3, PStr("Loyer"), MakeEntry(750, 1, "avril"), nullptr);
    source.AddResource(-8, PStr("Eau <froide>"), MakeEntry(-20, 2, "a\rb"), nullptr);
    EntryStructure sourceStructure(&source);
    CPHandleStream stream(true, true);
    short depth = 1;
    CPXMD_ExportResourceSet(stream, &depth, 'ENTR', sourceStructure, kCPWindowsPlatform);
    EXPECT_EQ(depth, 1);
    std::string content = HandleStreamText(stream);
    // Only the first 41 characters are compared (9 + 20 + 12 for the three lines), so the check
    // does not depend on which resource is written first.
    EXPECT_EQ(content.substr(0, 41), "\t<ENTR>\r\n\t\t<COUNT>2</COUNT>\r\n\t\t<RESOURCE>");

    CPMemoryResourceStorage targetStorage;
    EntrySet target(targetStorage);
    target.AddResource(3, PStr("Ancien"), MakeEntry(1, 1, "x"), nullptr);
    target.AddResource(4, PStr("Autre"), MakeEntry(4, 4, "y"), nullptr);
    EntryStructure targetStructure(&target);
    stream.SetMarker(0, kCPFromStart);
    // The set import expects the opening <ENTR> line to be consumed already, and it leaves the
    // closing line for the caller to read.
    ASSERT_TRUE(ReadLine(stream, kCPWindowsPlatform).isSection);
    bool atEnd = false;
    ASSERT_TRUE(CPXMD_ImportResourceSet(stream, targetStructure, kCPWindowsPlatform, &atEnd));
    ParsedLine close = ReadLine(stream, kCPWindowsPlatform);
    EXPECT_TRUE(close.isEnd && close.name == "ENTR" && close.atEnd);

    EXPECT_EQ(target.GetResourcesCount(), 3);
    PStr name;
    EXPECT_EQ(Bytes(target.GetResourceName(3, name)), "Loyer");
    EXPECT_EQ(Bytes(target.GetResourceName(-8, name)), "Eau <froide>");
    EXPECT_EQ(Bytes(target.GetResourceName(4, name)), "Autre");
    Entry read;
    target.GetResource(-8, &read);
    EXPECT_EQ(int(read.amount), -20);
    EXPECT_EQ(int(read.ref), 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(read.note + 1), read.note[0]), "a\rb");
}

TEST(XMD, AResourceListWithIDZeroIsRefused)
{
    CPMemoryResourceStorage storage;
    EntrySet set(storage);
    EntryStructure structure(&set);
    // The text begins at <COUNT>, as it would after the caller has read the opening line. The
    // refused resource must leave nothing behind in the set.
    TextStream text("<COUNT>1</COUNT>\r<RESOURCE>\r<ID>0</ID>\r<DATA>\r</DATA>\r</RESOURCE>\r");
    EXPECT_FALSE(CPXMD_ImportResourceSet(text.stream, structure, kCPMacPlatform, nullptr));
    EXPECT_EQ(set.GetResourcesCount(), 0);
}

}  // namespace

namespace {

// The count does not have to be met: with two billion announced and one resource present, the
// import ends with the stream, succeeds and keeps what it read.
TEST(XMD, AResourceListCountBeyondItsItemsStopsAtTheEndOfTheFile)
{
    CPMemoryResourceStorage storage;
    EntrySet set(storage);
    EntryStructure structure(&set);
    TextStream text("<COUNT>2000000000</COUNT>\r<RESOURCE>\r<ID>7</ID>\r<DATA>\r</DATA>\r</RESOURCE>\r");
    bool atEnd = false;
    EXPECT_TRUE(CPXMD_ImportResourceSet(text.stream, structure, kCPMacPlatform, &atEnd));
    EXPECT_TRUE(atEnd);
    EXPECT_EQ(set.GetResourcesCount(), 1);
    EXPECT_TRUE(set.ResourceExists(7));
}

}  // namespace
