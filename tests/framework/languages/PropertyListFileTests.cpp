/*
 * Saves a property list to a file in a temporary folder, reads it back through a second list, and
 * checks that files which cannot be used are refused without losing the dictionary already loaded.
 */
#include "framework/languages/CPPropertyList.h"

#include "framework/persistence/CPFileUtils.h"
#include "framework/plist/CPPropertyList.h"
#include "tests/framework/core/StringTestSupport.h"

#include "tests/system/FileSystemTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class PropertyListFileTest : public TemporaryFolderTest {};

TEST_F(PropertyListFileTest, OpenExistingAndSaveWorkOnFiles)
{
    CPFileSpec file(root / "scales.plist");
    CPPropertyList empty;
    // No root has been made yet, so there is nothing to write, and the failed opening must not
    // create one either.
    EXPECT_FALSE(empty.Save(file)) << "nothing to save";
    EXPECT_EQ(empty.OpenExisting(file), nullptr) << "no such file";
    EXPECT_EQ(empty.GetRoot(), nullptr);

    CPPropertyList writer;
    CPPlistDictionaryRef top = writer.MakeNew();
    writer.AddValue(top, PStr("version"), short{3});
    writer.AddValue(top, PStr("seuil"), 72600.0);
    writer.AddValue(top, PStr("libell\x8E"), PStr("Bar\x8Ame"));
    ASSERT_TRUE(writer.Save(file));

    // A separate list does the reading, so the values can only come from the file and not from the
    // writer's memory.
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
    const fs::path arrayFile = root / "array.plist";
    // The array file must really exist; otherwise the refusal below would only prove that a
    // missing file is refused.
    ASSERT_TRUE(CPWritePropertyListFile(arrayFile, std::make_shared<CPPlistArray>()));
    CPFileSpec arraySpec(arrayFile);
    EXPECT_EQ(reader.OpenExisting(arraySpec), nullptr);
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is opened. Its key has no value, which makes the list invalid.
    std::ofstream(root / "broken.plist") << "<plist><dict><key>a</key></dict></plist>";
    CPFileSpec broken(root / "broken.plist");
    EXPECT_EQ(reader.OpenExisting(broken), nullptr);
    EXPECT_EQ(reader.GetRoot(), read);

    // The folder "missing" is never created, and Save does not make it.
    CPFileSpec unwritable(root / "missing" / "x.plist");
    EXPECT_FALSE(writer.Save(unwritable));
}

}  // namespace
