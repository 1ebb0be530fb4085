#include "framework/languages/CPBinaryPropertyList.h"
#include "framework/languages/CPPropertyList.h"

#include "framework/persistence/CPFileUtils.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path Fixture(const char* name)
{
    const char* root = std::getenv("ORV_FIXTURES");
    return fs::path(root ? root : "tests/fixtures") / "plist" / name;
}

// A binary property list of the given objects (each already encoded),
// with one-byte offsets and references.
std::string Binary(const std::vector<std::string>& objects, unsigned char top = 0)
{
    std::string out = "bplist00";
    std::string table;
    for (const std::string& object : objects) {
        table += static_cast<char>(out.size());
        out += object;
    }
    const std::size_t tableOffset = out.size();
    out += table;
    out += std::string(6, '\0');
    out += '\x01';  // offset width
    out += '\x01';  // reference width
    for (const std::uint64_t value : {std::uint64_t(objects.size()), std::uint64_t(top), std::uint64_t(tableOffset)})
        for (int shift = 56; shift >= 0; shift -= 8)
            out += static_cast<char>((value >> shift) & 0xFF);
    return out;
}

CPPlistDictionaryRef SampleValues(bool withUID)
{
    // The content of the fixtures, which an independent writer made.
    auto dictionary = std::make_shared<CPPlistDictionary>();
    dictionary->Set("name", std::string("Caf\u00E9 \u20AC"));
    dictionary->Set("ascii", std::string("plain"));
    dictionary->Set("count", std::int64_t{42});
    dictionary->Set("negative", std::int64_t{-7});
    dictionary->Set("big", std::int64_t{1} << 40);
    dictionary->Set("ok", true);
    dictionary->Set("no", false);
    dictionary->Set("rate", 2.5);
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
    if (withUID)
        dictionary->Set("uid", CPPlistUID{7});
    return dictionary;
}

class PropertyListFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() /
                 ("plist-test-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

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
    dictionary->Set("markup", std::string("a < b & c\rline"));
    dictionary->Set("blank", std::string("  "));
    dictionary->Set("", std::string("empty key"));
    dictionary->Set("precise", 0.1 + 0.2);
    dictionary->Set("old", CPPlistDate{-2082844800});
    const fs::path file = folder / "values.plist";
    std::string error;
    ASSERT_TRUE(CPWritePropertyListFile(file, dictionary, &error)) << error;

    const std::string bytes = ReadBytes(file);
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC", 0), 0u) << bytes;
    EXPECT_NE(bytes.find("<plist version=\"1.0\">\n\t<dict>\n\t\t<key/>"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("<date>2024-12-31T11:00:00Z</date>"), std::string::npos);
    EXPECT_NE(bytes.find("<date>1904-01-01T00:00:00Z</date>"), std::string::npos);

    CPPlistValue back;
    ASSERT_TRUE(CPReadPropertyListFile(file, &back, &error)) << error;
    EXPECT_TRUE(CPPlistEqual(back, dictionary));
}

TEST_F(PropertyListFileTest, OpenExistingAndSaveWorkOnFiles)
{
    CPFileSpec file(folder / "scales.plist");
    CPPropertyList empty;
    EXPECT_FALSE(empty.Save(file)) << "nothing to save";
    EXPECT_EQ(empty.OpenExisting(file), nullptr) << "no such file";
    EXPECT_EQ(empty.GetRoot(), nullptr);

    CPPropertyList writer;
    CPPlistDictionaryRef root = writer.MakeNew();
    writer.AddValue(root, PStr("version"), short{3});
    writer.AddValue(root, PStr("seuil"), 72600.0);
    writer.AddValue(root, PStr("libell\x8E"), PStr("Bar\x8Ame"));
    ASSERT_TRUE(writer.Save(file));

    CPPropertyList reader;
    CPPlistDictionaryRef read = reader.OpenExisting(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(reader.GetRoot(), read);
    short version = 0;
    double threshold = 0;
    PStr text;
    EXPECT_TRUE(reader.GetDictionaryValue(read, PStr("version"), &version));
    EXPECT_TRUE(reader.GetDictionaryValue(read, PStr("seuil"), &threshold));
    EXPECT_TRUE(reader.GetDictionaryValue(read, PStr("libell\x8E"), text));
    EXPECT_EQ(version, 3);
    EXPECT_EQ(threshold, 72600.0);
    EXPECT_EQ(Bytes(text), "Bar\x8Ame");

    // A list whose root is not a dictionary, or a damaged file, gives none
    // and leaves the root as it was.
    const fs::path arrayFile = folder / "array.plist";
    ASSERT_TRUE(CPWritePropertyListFile(arrayFile, std::make_shared<CPPlistArray>()));
    CPFileSpec arraySpec(arrayFile);
    EXPECT_EQ(reader.OpenExisting(arraySpec), nullptr);
    std::ofstream(folder / "broken.plist") << "<plist><dict><key>a</key></dict></plist>";
    CPFileSpec broken(folder / "broken.plist");
    EXPECT_EQ(reader.OpenExisting(broken), nullptr);
    EXPECT_EQ(reader.GetRoot(), read);

    CPFileSpec unwritable(folder / "missing" / "x.plist");
    EXPECT_FALSE(writer.Save(unwritable));
}

TEST_F(PropertyListFileTest, MalformedXMLIsRefusedWithAReason)
{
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
        CPPlistValue root = std::string("untouched");
        std::string error;
        EXPECT_FALSE(CPReadPropertyList(document, std::strlen(document), &root, &error)) << document;
        EXPECT_FALSE(error.empty()) << document;
        EXPECT_TRUE(CPPlistEqual(root, std::string("untouched"))) << document;
    }
    const std::string bare = "<dict><key>a</key><real> -1.5e3 </real></dict>";
    CPPlistValue root;
    ASSERT_TRUE(CPReadPropertyList(bare.data(), bare.size(), &root));
    const auto& dictionary = std::get<CPPlistDictionaryRef>(root);
    EXPECT_TRUE(CPPlistEqual(*dictionary->Find("a"), -1500.0)) << "a value without <plist> is read too";
}

TEST_F(PropertyListFileTest, MalformedBinaryIsRefusedWithAReason)
{
    const std::string good = Binary({"\xA1\x01", "\x10\x05"});
    CPPlistValue root;
    ASSERT_TRUE(CPReadPropertyList(good.data(), good.size(), &root));
    EXPECT_EQ(std::get<CPPlistArrayRef>(root)->Count(), 1u);

    auto withTrailerByte = [&](std::size_t fromEnd, char value) {
        std::string bytes = good;
        bytes[bytes.size() - fromEnd] = value;
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() - 1)},
        {"only the magic", "bplist00"},
        {"offset width 0", withTrailerByte(26, 0)},
        {"reference width 9", withTrailerByte(25, 9)},
        {"top out of range", withTrailerByte(9, 5)},
        {"table past the data", withTrailerByte(1, 120)},
        {"object offset past the table", Binary({"\xA1\x01", "\x10\x05"}).replace(12, 1, "\x30")},
        {"reference out of range", Binary({"\xA1\x07", "\x10\x05"})},
        {"array contains itself", Binary({"\xA1\x00"})},
        {"indirect cycle", Binary({"\xA1\x01", "\xA1\x00"})},
        {"key is not a text", Binary({"\xD1\x01\x02", "\x10\x05", "\x10\x06"})},
        {"count runs past the data", Binary({std::string("\xAF\x12\x7F\xFF\xFF\xFF", 6)})},
        {"string runs past the data", Binary({"\x5F\x10\x40"})},
        {"integer too wide", Binary({"\x15\x00"})},
        {"null object", Binary({std::string("\x00", 1)})},
        {"unknown kind", Binary({"\x90"})},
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
    const int levels = 40;
    for (int i = 0; i < levels; ++i)
        objects.push_back(std::string("\xA2") + static_cast<char>(i + 1) + static_cast<char>(i + 1));
    objects.push_back("\x10\x01");
    const std::string bytes = Binary(objects);

    CPPlistValue root;
    std::string error;
    ASSERT_TRUE(CPReadBinaryPropertyList(bytes.data(), bytes.size(), &root, &error)) << error;
    const auto& top = std::get<CPPlistArrayRef>(root);
    ASSERT_EQ(top->Count(), 2u);
    EXPECT_EQ(std::get<CPPlistArrayRef>(top->At(0)), std::get<CPPlistArrayRef>(top->At(1)));
}

TEST_F(PropertyListFileTest, BinaryTextsAndNumbers)
{
    const std::string bytes = Binary({
        "\xA6\x01\x02\x03\x04\x05\x06",
        std::string("\x62\xD8\x3D\xDE\x00", 5),  // U+1F600 as a surrogate pair
        "\x13\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFE",     // -2
        std::string("\x22\x40\x20\x00\x00", 5),     // float 2.5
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
    EXPECT_TRUE(CPPlistEqual(items->At(3), CPPlistDate{978307200.0 + 720044544.0}));
    EXPECT_TRUE(CPPlistEqual(items->At(4), CPPlistUID{0x102}));
    EXPECT_TRUE(CPPlistEqual(items->At(5), std::int64_t{9}));
}

}  // namespace
