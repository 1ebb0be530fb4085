#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/persistence/CPKeyedArchive.h"
#include "framework/plist/CPBinaryPropertyList.h"
#include "framework/plist/CPPropertyList.h"

namespace {

CPPlistDictionaryRef AsDictionary(const CPPlistValue& value)
{
    const auto* dictionary = std::get_if<CPPlistDictionaryRef>(&value);
    return dictionary ? *dictionary : nullptr;
}

CPStringDictionary ManyEntries(int count)
{
    CPStringDictionary dictionary;
    for (int i = 0; i < count; ++i)
        dictionary["key " + std::to_string(i)] = "value " + std::to_string(i);
    return dictionary;
}

}  // namespace

TEST(KeyedArchive, ArchivesReadBackToTheSameDictionary)
{
    const CPStringDictionary cases[] = {
        {},
        {{"relativeTo", "baseURL"}, {"baseURL", "/A/B"}, {"URL", "C/file.pdf"}},
        {{"URL", "/home/élise/Relevés/mars 2024 — €.pdf"}, {"emoji", "\xF0\x9F\x93\x8E"}, {"", ""}},
        {{"long", std::string(300, 'x')}, {"fifteen chars!!", "exactly 15 char"}},
        ManyEntries(200),  // more than 255 objects: two-byte references
    };
    for (const CPStringDictionary& dictionary : cases) {
        SCOPED_TRACE(dictionary.size());
        const std::vector<unsigned char> archive = CPArchiveStringDictionary(dictionary);
        ASSERT_TRUE(CPIsBinaryPropertyList(archive.data(), archive.size()));
        CPStringDictionary back{{"stale", "entry"}};
        ASSERT_TRUE(CPUnarchiveStringDictionary(archive.data(), archive.size(), &back));
        EXPECT_EQ(back, dictionary);
    }
}

TEST(KeyedArchive, TheArchiveHasTheKeyedArchiverLayout)
{
    const std::vector<unsigned char> archive = CPArchiveStringDictionary({{"URL", "/x"}});
    CPPlistValue root;
    std::string error;
    ASSERT_TRUE(CPReadBinaryPropertyList(archive.data(), archive.size(), &root, &error)) << error;
    const CPPlistDictionaryRef top = AsDictionary(root);
    ASSERT_TRUE(top);
    EXPECT_TRUE(CPPlistEqual(*top->Find("$archiver"), std::string("NSKeyedArchiver")));
    EXPECT_TRUE(CPPlistEqual(*top->Find("$version"), std::int64_t(100000)));
    EXPECT_TRUE(CPPlistEqual(*AsDictionary(*top->Find("$top"))->Find("root"), CPPlistUID{1}));

    const auto objects = std::get<CPPlistArrayRef>(*top->Find("$objects"));
    ASSERT_EQ(objects->Count(), 5u);
    EXPECT_TRUE(CPPlistEqual(objects->At(0), std::string("$null")));
    const CPPlistDictionaryRef dictionary = AsDictionary(objects->At(1));
    const auto keys = std::get<CPPlistArrayRef>(*dictionary->Find("NS.keys"));
    const auto values = std::get<CPPlistArrayRef>(*dictionary->Find("NS.objects"));
    EXPECT_TRUE(CPPlistEqual(objects->At(std::get<CPPlistUID>(keys->At(0)).value), std::string("URL")));
    EXPECT_TRUE(CPPlistEqual(objects->At(std::get<CPPlistUID>(values->At(0)).value), std::string("/x")));
    const CPPlistDictionaryRef classInfo =
        AsDictionary(objects->At(std::get<CPPlistUID>(*dictionary->Find("$class")).value));
    EXPECT_TRUE(CPPlistEqual(*classInfo->Find("$classname"), std::string("NSDictionary")));
}

TEST(KeyedArchive, ArchivedStringObjectsAreRead)
{
    // A value kept as a string object {"NS.string": ...}, as archives of
    // mutable strings have it; here in the XML form.
    auto keys = std::make_shared<CPPlistArray>();
    keys->Append(CPPlistUID{2});
    auto values = std::make_shared<CPPlistArray>();
    values->Append(CPPlistUID{3});
    auto dictionary = std::make_shared<CPPlistDictionary>();
    dictionary->Set("NS.keys", keys);
    dictionary->Set("NS.objects", values);
    auto stringObject = std::make_shared<CPPlistDictionary>();
    stringObject->Set("NS.string", std::string("/tmp/a.pdf"));
    auto objects = std::make_shared<CPPlistArray>();
    objects->Append(std::string("$null"));
    objects->Append(dictionary);
    objects->Append(std::string("URL"));
    objects->Append(stringObject);
    auto top = std::make_shared<CPPlistDictionary>();
    top->Set("root", CPPlistUID{1});
    auto root = std::make_shared<CPPlistDictionary>();
    root->Set("$objects", objects);
    root->Set("$top", top);
    const std::string xml = CPPropertyListToXML(root);

    CPStringDictionary back;
    ASSERT_TRUE(CPUnarchiveStringDictionary(xml.data(), xml.size(), &back));
    EXPECT_EQ(back, (CPStringDictionary{{"URL", "/tmp/a.pdf"}}));

    // A reference past the object table is refused and changes nothing.
    keys->Append(CPPlistUID{40});
    values->Append(CPPlistUID{3});
    const std::string broken = CPPropertyListToXML(root);
    EXPECT_FALSE(CPUnarchiveStringDictionary(broken.data(), broken.size(), &back));
    EXPECT_EQ(back, (CPStringDictionary{{"URL", "/tmp/a.pdf"}}));
}

TEST(KeyedArchive, AnythingElseIsRefused)
{
    std::vector<unsigned char> truncated = CPArchiveStringDictionary({{"URL", "/x"}});
    truncated.resize(truncated.size() - 10);
    const std::string notAnArchive = CPPropertyListToXML(std::make_shared<CPPlistDictionary>());
    const std::string garbage = "bplist00 and nothing more";
    CPStringDictionary out{{"kept", "yes"}};
    EXPECT_FALSE(CPUnarchiveStringDictionary(truncated.data(), truncated.size(), &out));
    EXPECT_FALSE(CPUnarchiveStringDictionary(notAnArchive.data(), notAnArchive.size(), &out));
    EXPECT_FALSE(CPUnarchiveStringDictionary(garbage.data(), garbage.size(), &out));
    EXPECT_FALSE(CPUnarchiveStringDictionary(nullptr, 0, &out));
    EXPECT_EQ(out, (CPStringDictionary{{"kept", "yes"}}));
}
