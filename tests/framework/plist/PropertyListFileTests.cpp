/*
 * Tests property lists in their XML and binary forms against fixture files, files written here and
 * malformed input built by hand. SampleValues supplies the content expected from the fixtures and
 * the base of the round trip. Results are compared with CPPlistEqual, so it has a test of its own:
 * if it were too lenient, wrong results would pass elsewhere. BinaryPlistImage turns encoded
 * objects into a binary list. CPReadPropertyList takes either form, while CPReadBinaryPropertyList
 * is called where the binary reader alone is meant. A refused read must give a reason and leave
 * the caller's value as it was.
 */
#include "framework/plist/CPBinaryPropertyList.h"
#include "framework/plist/CPPropertyList.h"

#include "tests/framework/plist/BinaryPlistTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the line ends as they are on disk. A file that cannot be opened gives an empty
// string, which then fails the comparison in the test.
std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path Fixture(const char* name)
{
    // Without the variable the path is relative, so the tests must then run from the folder that
    // contains tests/fixtures.
    const char* root = std::getenv("ORV_FIXTURES");
    return fs::path(root ? root : "tests/fixtures") / "plist" / name;
}

CPPlistDictionaryRef SampleValues(bool withUID)
{
    // The content of the fixtures, which an independent writer made.
    auto dictionary = std::make_shared<CPPlistDictionary>();
    // The values name their exact types because the kind is part of equality: an integer has to be
    // std::int64_t, and a text a std::string rather than a character pointer.
    dictionary->Set("name", std::string("Caf\u00E9 \u20AC"));
    dictionary->Set("ascii", std::string("plain"));
    dictionary->Set("count", std::int64_t{42});
    dictionary->Set("negative", std::int64_t{-7});
    // 2^40 needs more than 32 bits, so a reader that narrows integers would be noticed.
    dictionary->Set("big", std::int64_t{1} << 40);
    dictionary->Set("ok", true);
    dictionary->Set("no", false);
    dictionary->Set("rate", 2.5);
    // Dates in memory count seconds from 1970, not from 2001 as the binary form does.
    dictionary->Set("when", CPPlistDate{1735642800});  // 2024-12-31 11:00:00 UTC
    dictionary->Set("blob", CPPlistData{0, 1, 2, 'p', 'a', 'y', 'l', 'o', 'a', 'd'});
    auto list = std::make_shared<CPPlistArray>();
    list->Append(std::int64_t{1});
    list->Append(std::string("a"));
    list->Append(std::make_shared<CPPlistArray>());
    list->Append(std::make_shared<CPPlistDictionary>());
    dictionary->Set("list", list);
    auto nested = std::make_shared<CPPlistDictionary>();
    nested->Set("inner", std::string(20, 'x'));
    dictionary->Set("nested", nested);
    // Only the binary fixture holds a UID; the XML one is compared without it.
    if (withUID)
        dictionary->Set("uid", CPPlistUID{7});
    return dictionary;
}

TEST(PropertyListValues, EqualityComparesKindsAndContents)
{
    auto dictionary = [](CPPlistValue value) {
        auto made = std::make_shared<CPPlistDictionary>();
        made->Set("k", std::move(value));
        return made;
    };
    // Builds new containers on each call, so two results with the same items share no pointer and
    // equality has to look inside.
    auto array = [](std::vector<CPPlistValue> items) {
        auto made = std::make_shared<CPPlistArray>();
        for (CPPlistValue& item : items)
            made->Append(std::move(item));
        return made;
    };
    // Separate containers with equal contents are equal.
    EXPECT_TRUE(CPPlistEqual(dictionary(array({std::int64_t{1}, std::string("a")})),
                             dictionary(array({std::int64_t{1}, std::string("a")}))));
    // Two null references are equal, yet a null reference and an empty array are not, as the table
    // below shows.
    EXPECT_TRUE(CPPlistEqual(CPPlistArrayRef(), CPPlistArrayRef()));

    struct Case {
        const char* what;
        CPPlistValue a, b;
    };
    // The first rows hold the same number under different kinds, such as 1 and 1.0, which must not
    // compare equal. The later rows differ in one value, key, item or length.
    const Case different[] = {
        {"integer and double", std::int64_t{1}, 1.0},
        {"boolean and integer", true, std::int64_t{1}},
        {"date and double", CPPlistDate{5}, 5.0},
        {"UID and integer", CPPlistUID{5}, std::int64_t{5}},
        {"texts", std::string("a"), std::string("b")},
        {"data", CPPlistData{1, 2}, CPPlistData{1, 2, 3}},
        {"a value inside", dictionary(std::int64_t{1}), dictionary(std::int64_t{2})},
        {"a key", dictionary(std::int64_t{1}),
         [] {
             // Built on the spot because the helper above can only make the key k.
             auto other = std::make_shared<CPPlistDictionary>();
             other->Set("j", std::int64_t{1});
             return other;
         }()},
        {"an item inside", array({std::int64_t{1}, std::int64_t{2}}), array({std::int64_t{1}, std::int64_t{3}})},
        {"array lengths", array({std::int64_t{1}}), array({std::int64_t{1}, std::int64_t{1}})},
        {"null and empty array", CPPlistArrayRef(), array({})},
        {"array and dictionary", array({}), std::make_shared<CPPlistDictionary>()},
    };
    for (const Case& c : different) {
        EXPECT_FALSE(CPPlistEqual(c.a, c.b)) << c.what;
        // Both directions are tried, since a comparison that walks only its first argument would
        // find {1} equal to {1, 1} but not the reverse.
        EXPECT_FALSE(CPPlistEqual(c.b, c.a)) << c.what;
    }
}

// Brings in the temporary folder as root. Tests that declare a local root for the value they read
// hide that folder.
class PropertyListFileTest : public TemporaryFolderTest {};

TEST_F(PropertyListFileTest, ReadsTheXMLAndBinaryFormsOfAnotherWriter)
{
    CPPlistValue binary, xml;
    std::string error;
    ASSERT_TRUE(CPReadPropertyListFile(Fixture("sample.bplist"), &binary, &error)) << error;
    ASSERT_TRUE(CPReadPropertyListFile(Fixture("sample.plist"), &xml, &error)) << error;
    EXPECT_TRUE(CPPlistEqual(binary, SampleValues(true)));
    EXPECT_TRUE(CPPlistEqual(xml, SampleValues(false)));
}

TEST_F(PropertyListFileTest, WrittenFilesReadBackIdentically)
{
    auto dictionary = SampleValues(false);
    // Holds the characters that need care in XML: < and & would be taken for markup, and a bare CR
    // would come back as LF, because XML parsers normalize line ends.
    dictionary->Set("markup", std::string("a < b & c\rline"));
    // A text of blanks alone must survive, although blanks between elements mean nothing.
    dictionary->Set("blank", std::string("  "));
    dictionary->Set("", std::string("empty key"));
    // The sum is 0.30000000000000004 and not 0.3, so it reads back equal only if the writer gives
    // enough digits, up to 17.
    dictionary->Set("precise", 0.1 + 0.2);
    // A date before 1970 is a negative number of seconds; this one is the first instant of 1904.
    dictionary->Set("old", CPPlistDate{-2082844800});
    const fs::path file = root / "values.plist";
    std::string error;
    ASSERT_TRUE(CPWritePropertyListFile(file, dictionary, &error)) << error;

    const std::string bytes = ReadBytes(file);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC", 0), 0u) << bytes;
    // The empty key was set after the sample values but is expected first, so the file does not
    // follow the order of the Set calls.
    EXPECT_NE(bytes.find("<plist version=\"1.0\">\n\t<dict>\n\t\t<key/>"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("<date>2024-12-31T11:00:00Z</date>"), std::string::npos);
    EXPECT_NE(bytes.find("<date>1904-01-01T00:00:00Z</date>"), std::string::npos);

    CPPlistValue back;
    ASSERT_TRUE(CPReadPropertyListFile(file, &back, &error)) << error;
    EXPECT_TRUE(CPPlistEqual(back, dictionary));
}

TEST_F(PropertyListFileTest, MalformedXMLIsRefusedWithAReason)
{
    // Among these are a key without a value, a text where a key belongs, an integer beyond 64
    // bits, a decimal comma and two values at the top. Numbers must be used up to their last
    // character, so 12x is refused and not read as 12.
    const char* const documents[] = {
        "",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><string>a</string><string>b</string></dict></plist>",
        "<plist><integer>12x</integer></plist>",
        "<plist><integer>99999999999999999999</integer></plist>",
        "<plist><real>1,5</real></plist>",
        "<plist><date>31/12/2024</date></plist>",
        "<plist><unknown/></plist>",
        "<plist><array>text<string>a</string></array></plist>",
        "<plist><string>a</string><string>b</string></plist>",
        "<plist><string>a</plist>",
    };
    for (const char* document : documents) {
        // A value that no document yields, so a reader that stores a partial result before failing
        // is caught.
        CPPlistValue root = std::string("untouched");
        std::string error;
        EXPECT_FALSE(CPReadPropertyList(document, std::strlen(document), &root, &error)) << document;
        EXPECT_FALSE(error.empty()) << document;
        EXPECT_TRUE(CPPlistEqual(root, std::string("untouched"))) << document;
    }
    // Blanks around a number are accepted, and so is an exponent: -1.5e3 gives -1500.
    const std::string bare = "<dict><key>a</key><real> -1.5e3 </real></dict>";
    CPPlistValue root;
    ASSERT_TRUE(CPReadPropertyList(bare.data(), bare.size(), &root));
    const auto& dictionary = std::get<CPPlistDictionaryRef>(root);
    EXPECT_TRUE(CPPlistEqual(*dictionary->Find("a"), -1500.0)) << "a value without <plist> is read too";
}

TEST_F(PropertyListFileTest, MalformedBinaryIsRefusedWithAReason)
{
    // An array whose single item is object 1, the integer 5. The bytes are the magic at 0 to 7,
    // the objects at 8 and 10, the offset table at 12 and 13 and a trailer of 32 bytes, 46 in all.
    // It must read first, so that the altered copies below fail because of their alteration.
    const std::string good = BinaryPlistImage({"\xA1\x01", "\x10\x05"});
    CPPlistValue root;
    ASSERT_TRUE(CPReadPropertyList(good.data(), good.size(), &root));
    EXPECT_EQ(std::get<CPPlistArrayRef>(root)->Count(), 1u);

    // Changes one byte in a copy, counted from the end because the trailer has a fixed layout: 26
    // is the offset width, 25 the reference width, 9 the lowest byte of the root's reference and 1
    // the lowest byte of the table offset. Setting that last byte to 120 points far beyond the 46
    // bytes.
    auto withTrailerByte = [&](std::size_t fromEnd, char value) {
        std::string bytes = good;
        bytes[bytes.size() - fromEnd] = value;
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Two rows announce more than they hold: the array's count is 7FFFFFFF in four bytes, and the
    // string's is 40, or 64 characters. The reader has to compare such a count with the remaining
    // bytes before relying on it. In the row that replaces byte 12, the offset of object 0 changes
    // from 8 to 48.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() - 1)},
        {"only the magic", "bplist00"},
        {"offset width 0", withTrailerByte(26, 0)},
        {"reference width 9", withTrailerByte(25, 9)},
        {"top out of range", withTrailerByte(9, 5)},
        {"table past the data", withTrailerByte(1, 120)},
        {"object offset past the table", BinaryPlistImage({"\xA1\x01", "\x10\x05"}).replace(12, 1, "\x30")},
        {"reference out of range", BinaryPlistImage({"\xA1\x07", "\x10\x05"})},
        {"array contains itself", BinaryPlistImage({"\xA1\x00"})},
        {"indirect cycle", BinaryPlistImage({"\xA1\x01", "\xA1\x00"})},
        {"key is not a text", BinaryPlistImage({"\xD1\x01\x02", "\x10\x05", "\x10\x06"})},
        {"count runs past the data", BinaryPlistImage({std::string("\xAF\x12\x7F\xFF\xFF\xFF", 6)})},
        {"string runs past the data", BinaryPlistImage({"\x5F\x10\x40"})},
        {"integer too wide", BinaryPlistImage({"\x15\x00"})},
        {"null object", BinaryPlistImage({std::string("\x00", 1)})},
        {"unknown kind", BinaryPlistImage({"\x90"})},
        {"reference wider than 64 bits", BinaryPlistImage({std::string("\x88") + std::string(9, '\x01')})},
    };
    for (const Case& c : cases) {
        CPPlistValue untouched = true;
        std::string error;
        EXPECT_FALSE(CPReadBinaryPropertyList(c.bytes.data(), c.bytes.size(), &untouched, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_TRUE(CPPlistEqual(untouched, true)) << c.what;
    }
}

TEST_F(PropertyListFileTest, SharedBinaryObjectsAreReadOnce)
{
    // Each array holds the next one twice: expanded as a tree it would have
    // 2^40 leaves.
    std::vector<std::string> objects;
    // The image has one-byte offsets, which limits the depth. With 3 bytes for each array the last
    // object starts at 8 + 3 * 40 = 128; above 82 levels its offset would no longer fit.
    const int levels = 40;
    for (int i = 0; i < levels; ++i)
        objects.push_back(std::string("\xA2") + static_cast<char>(i + 1) + static_cast<char>(i + 1));
    // The innermost object, the integer 1, which ends the chain.
    objects.push_back("\x10\x01");
    const std::string bytes = BinaryPlistImage(objects);

    CPPlistValue root;
    std::string error;
    ASSERT_TRUE(CPReadBinaryPropertyList(bytes.data(), bytes.size(), &root, &error)) << error;
    const auto& top = std::get<CPPlistArrayRef>(root);
    ASSERT_EQ(top->Count(), 2u);
    // Compares the pointers and not the contents: both items must be the same array in memory.
    // Comparing contents here would walk the expanded tree.
    EXPECT_EQ(std::get<CPPlistArrayRef>(top->At(0)), std::get<CPPlistArrayRef>(top->At(1)));
}

TEST_F(PropertyListFileTest, BinaryTextsAndNumbers)
{
    // The first object is the root, an array referring to objects 1 to 6, so item i below is
    // object i + 1. Objects containing a zero byte are given with their length, because a string
    // made from a bare literal ends at the first zero. The last one is a 16-byte integer, accepted
    // since its value 9 fits in 64 bits.
    const std::string bytes = BinaryPlistImage({
        "\xA6\x01\x02\x03\x04\x05\x06",
        std::string("\x62\xD8\x3D\xDE\x00", 5),  // U+1F600 as a surrogate pair
        "\x13\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFE",  // -2
        std::string("\x22\x40\x20\x00\x00", 5),  // float 2.5
        std::string("\x33\x41\xC5\x75\x81\x00\x00\x00\x00", 9),
        "\x81\x01\x02",
        std::string("\x14\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x09", 17),
    });
    CPPlistValue root;
    std::string error;
    ASSERT_TRUE(CPReadBinaryPropertyList(bytes.data(), bytes.size(), &root, &error)) << error;
    const auto& items = std::get<CPPlistArrayRef>(root);
    ASSERT_EQ(items->Count(), 6u);
    EXPECT_TRUE(CPPlistEqual(items->At(0), std::string("\U0001F600")));
    EXPECT_TRUE(CPPlistEqual(items->At(1), std::int64_t{-2}));
    EXPECT_TRUE(CPPlistEqual(items->At(2), 2.5));
    // The file counts from 2001 and memory from 1970, so the reader adds the 978307200 seconds
    // between them to the stored 720044544.
    EXPECT_TRUE(CPPlistEqual(items->At(3), CPPlistDate{978307200.0 + 720044544.0}));
    // The bytes 01 02 are big-endian: 1 * 256 + 2 = 258.
    EXPECT_TRUE(CPPlistEqual(items->At(4), CPPlistUID{0x102}));
    EXPECT_TRUE(CPPlistEqual(items->At(5), std::int64_t{9}));
}

// A date of the binary form: the marker and the big-endian double.
std::string BinaryDate(double secondsFrom2001)
{
    // Copies the bits of the double unchanged; a cast would convert the number instead. The loop
    // then takes the highest byte first, so 1.0 becomes 3F F0 and six zero bytes after the marker.
    std::uint64_t bits;
    std::memcpy(&bits, &secondsFrom2001, 8);
    std::string object = "\x33";
    for (int shift = 56; shift >= 0; shift -= 8)
        object += static_cast<char>((bits >> shift) & 0xFF);
    return object;
}

TEST_F(PropertyListFileTest, BinaryDatesThatAreNotNumbersAreRefused)
{
    // The dates are placed inside an array, so the refusal of an inner object must fail the whole
    // read.
    for (const double seconds : {std::numeric_limits<double>::quiet_NaN(), HUGE_VAL, -HUGE_VAL}) {
        SCOPED_TRACE(seconds);
        const std::string bytes = BinaryPlistImage({"\xA1\x01", BinaryDate(seconds)});
        CPPlistValue root = true;
        std::string error;
        EXPECT_FALSE(CPReadPropertyList(bytes.data(), bytes.size(), &root, &error));
        EXPECT_NE(error.find("date"), std::string::npos) << error;
        EXPECT_TRUE(CPPlistEqual(root, true));
    }
}

TEST_F(PropertyListFileTest, DatesBeyondWhatTheFormsHoldAreWrittenAsTheNearerEnd)
{
    // 1e300 and its opposite read from a binary list; instants only memory
    // holds (infinite or not a number) written by us.
    const std::string bytes = BinaryPlistImage({"\xA2\x01\x02", BinaryDate(1e300), BinaryDate(-1e300)});
    CPPlistValue read;
    std::string error;
    ASSERT_TRUE(CPReadPropertyList(bytes.data(), bytes.size(), &read, &error)) << error;
    const auto& items = std::get<CPPlistArrayRef>(read);
    // Reading does not clamp: the huge date arrives as it is, and the nearer end is chosen only
    // when writing.
    EXPECT_TRUE(CPPlistEqual(items->At(0), CPPlistDate{1e300 + kCPBinaryPropertyListDateOffset}));
    // items refers to the array held by read, so what is appended here is part of what gets
    // written below.
    items->Append(CPPlistDate{HUGE_VAL});
    items->Append(CPPlistDate{-HUGE_VAL});
    // Comparisons with a NaN are false, so it has no nearer end; the writers are expected to give
    // the earliest date for it.
    items->Append(CPPlistDate{std::numeric_limits<double>::quiet_NaN()});
    items->Append(CPPlistDate{kCPPlistLatestDate});  // the ends themselves stay as they are
    items->Append(CPPlistDate{kCPPlistEarliestDate});

    const double latest = kCPPlistLatestDate, earliest = kCPPlistEarliestDate;
    // In the order of the items: the two dates read, the two infinities, the NaN and the two ends.
    const CPPlistDate expected[] = {{latest}, {earliest}, {latest}, {earliest}, {earliest}, {latest}, {earliest}};

    const std::string xml = CPPropertyListToXML(read);
    EXPECT_NE(xml.find("<date>9999-12-31T23:59:59Z</date>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<date>0000-01-01T00:00:00Z</date>"), std::string::npos) << xml;
    const std::vector<unsigned char> binary = CPWriteBinaryPropertyList(read);
    // Both forms go through the same reader and must give the same seven dates, so neither writer
    // may clamp differently from the other.
    for (const std::string& written : {xml, std::string(binary.begin(), binary.end())}) {
        CPPlistValue back;
        ASSERT_TRUE(CPReadPropertyList(written.data(), written.size(), &back, &error)) << error;
        const auto& dates = std::get<CPPlistArrayRef>(back);
        ASSERT_EQ(dates->Count(), std::size(expected));
        for (std::size_t i = 0; i < std::size(expected); ++i)
            EXPECT_TRUE(CPPlistEqual(dates->At(i), expected[i])) << i;
    }
}

}  // namespace
