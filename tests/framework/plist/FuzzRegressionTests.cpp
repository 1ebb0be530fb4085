// The inputs the property-list fuzz target once failed on, replayed through
// the reader documents use: each is read or refused with a reason, and what
// is read writes in both forms and reads again, or, holding texts the XML
// form cannot carry, is refused by the XML file writer.

#include "framework/plist/CPBinaryPropertyList.h"
#include "framework/plist/CPPropertyList.h"
#include "tests/framework/plist/BinaryPlistTestSupport.h"
#include "tests/system/FuzzInputsSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(FuzzRegression, PropertyListInputsAreReadOrRefusedAndWhatIsReadWritesBack)
{
    // Dates the binary form holds beyond what the XML form can write come out
    // as the nearer end; dates that are not finite and five-digit years are
    // refused.
    const std::map<std::string, std::string> refused = {
        {"date-infinite.bplist", "date"},
        {"date-not-a-number.bplist", "date"},
        {"date-year-five-digits.plist", "date"},
        {"reference-beyond-32-bits.bplist", "reference"},
    };
    const std::map<std::string, std::vector<std::string>> written = {
        {"dates-beyond-the-forms.bplist", {"<date>9999-12-31T23:59:59Z</date>", "<date>0000-01-01T00:00:00Z</date>"}},
    };
    const std::set<std::string> unfitForXML = {"text-beyond-xml.bplist"};
    for (const FuzzInput& input : FuzzInputs("plist_fuzz")) {
        SCOPED_TRACE(input.name);
        CPPlistValue root = false;
        std::string error;
        const bool read = CPReadPropertyList(input.bytes.data(), input.bytes.size(), &root, &error);
        if (const auto reason = refused.find(input.name); reason != refused.end()) {
            EXPECT_FALSE(read);
            EXPECT_NE(error.find(reason->second), std::string::npos) << error;
            EXPECT_TRUE(CPPlistEqual(root, false));
        }
        if (!read) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        const std::vector<unsigned char> binary = CPWriteBinaryPropertyList(root);
        CPPlistValue again;
        EXPECT_TRUE(CPReadPropertyList(binary.data(), binary.size(), &again, &error)) << error;
        const std::string xml = CPPropertyListToXML(root);
        const fs::path file = fs::temp_directory_path() / ("orv-fuzz-regression-" + input.name + ".plist");
        fs::remove(file);
        const bool fits = CPPlistFitsXML(root);
        EXPECT_EQ(fits, !unfitForXML.count(input.name));
        // A list the XML form cannot carry is never written to a file.
        EXPECT_EQ(CPWritePropertyListFile(file, root, &error), fits) << error;
        EXPECT_EQ(fs::exists(file), fits);
        if (fits) {
            EXPECT_TRUE(CPReadPropertyList(xml.data(), xml.size(), &again, &error)) << error << "\n" << xml;
            EXPECT_TRUE(CPReadPropertyListFile(file, &again, &error)) << error;
        } else {
            EXPECT_NE(error.find("U+FFFF"), std::string::npos) << error;
        }
        fs::remove(file);
        if (const auto texts = written.find(input.name); texts != written.end()) {
            for (const std::string& text : texts->second)
                EXPECT_NE(xml.find(text), std::string::npos) << xml;
        }
    }
}

TEST(FuzzRegression, OnlyTextsTheXMLFormCarriesFitIt)
{
    const struct {
        std::string key, value;
        const char* unfit;  // the character named, or null when the list fits
    } cases[] = {
        {"tab", "a\tb\nc\rd", nullptr},
        {"replacement", "\xEF\xBF\xBD \xC3\xA9", nullptr},
        {"control", std::string("a\x01", 2), "U+0001"},
        {"nul", std::string("\0", 1), "U+0000"},
        {std::string("key\x1F"), "value", "U+001F"},
        {"noncharacter", "\xEF\xBF\xBE", "U+FFFE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto dictionary = std::make_shared<CPPlistDictionary>();
        auto array = std::make_shared<CPPlistArray>();
        array->Append(c.value);
        dictionary->Set(c.key, array);
        std::string reason;
        EXPECT_EQ(CPPlistFitsXML(CPPlistValue(dictionary), &reason), c.unfit == nullptr);
        if (c.unfit) {
            EXPECT_NE(reason.find(c.unfit), std::string::npos) << reason;
        }
    }
}

TEST(FuzzRegression, ArchiveReferencesHoldThirtyTwoBitsAndWriteReadableXML)
{
    CPPlistValue root;
    std::string error;
    const std::string widest = BinaryPlistImage({std::string("\x83\xFF\xFF\xFF\xFF", 5)});
    ASSERT_TRUE(CPReadPropertyList(widest.data(), widest.size(), &root, &error)) << error;
    EXPECT_TRUE(CPPlistEqual(root, CPPlistUID{0xFFFFFFFF}));
    const std::string xml = CPPropertyListToXML(root);
    CPPlistValue fromXML;
    EXPECT_TRUE(CPReadPropertyList(xml.data(), xml.size(), &fromXML, &error)) << error << "\n" << xml;

    for (const std::string& object :
         {std::string("\x84\x01\x02\x03\x04\x05", 6), std::string("\x87\x87\x87\x87\x87\x87\x87\x87\x87", 9)}) {
        const std::string bytes = BinaryPlistImage({object});
        CPPlistValue kept = true;
        EXPECT_FALSE(CPReadPropertyList(bytes.data(), bytes.size(), &kept, &error));
        EXPECT_NE(error.find("reference"), std::string::npos) << error;
        EXPECT_TRUE(CPPlistEqual(kept, true));
    }
}

}  // namespace
