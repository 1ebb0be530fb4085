// The group's filters, selections and filter sheets: masks stored as
// selections named with the group's lists, edited with the group's flags.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/application/ORVResourceSets.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPException.h"
#include "tests/app/account/datasets/StoredRecordTestSupport.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

void AddStored(CPResourceSet& set, short id, const char* name, const std::vector<unsigned char>& bytes,
               const CPDataEncoding& encoding)
{
    ORVStackResourceSize anyLength(&set);
    PStr text(name);
    set.CPResourceSet::AddResource(id, encoding, text, bytes.data(), static_cast<unsigned int>(bytes.size()), nullptr);
}

std::vector<short> Sorted(std::vector<short> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

class GroupFilters : public ::testing::Test {
protected:
    void SetUp() override { ORVInstallApplicationStringTable(); }
};

TEST_F(GroupFilters, MasksAreStoredNamingTheGroupListsAndReadWithTheReadersIDs)
{
    CPMemoryResourceStorage bigEndian{CPMacPowerPCEncoding()};
    MemoryGroup writer(bigEndian);
    writer.GetCategories().AddResource(1, PStr("Loyer"), Categorie(), nullptr);
    writer.GetCategories().AddResource(2, PStr("EDF"), Categorie(), nullptr);
    writer.GetCategories().AddResource(3, PStr("Courses"), Categorie(), nullptr);
    ORVSelectionMask two;
    two.categories.SetIds({1, 2});
    two.montantMode = 6;
    ORVSelectionMask one;
    one.categories.SetIds({3});
    writer.GetFilters().AddResource(5, PStr("Fixes"), two, nullptr);
    writer.GetFilters().AddResource(6, PStr("Fixes"), one, nullptr);  // named uniquely
    writer.GetOpSelections().AddResource(1, PStr("Courses"), one, nullptr);

    CPDataEncoding encoding;
    const std::vector<unsigned char> stored = StoredBytes(writer.GetFilters(), 5, &encoding);
    EXPECT_TRUE(Holds(stored, "Loyer"));
    EXPECT_TRUE(Holds(stored, "EDF"));
    EXPECT_FALSE(Holds(stored, "Courses"));
    EXPECT_NE(stored.size(), kORVSelectionMaskRecordSize);
    EXPECT_NE(stored.size(), writer.GetFilters().CPResourceSet::GetResourceSize(6));
    EXPECT_EQ(writer.GetFilters().GetResourceSize(5), kORVSelectionMaskRecordSize);
    unsigned char name[256];
    EXPECT_NE(Bytes(writer.GetFilters().GetResourceName(6, name)), "Fixes");
    ORVSelectionMask read;
    writer.GetOpSelections().GetResource(1, &read);
    EXPECT_EQ(read.categories.GetIds(), std::vector<short>{3});

    // Another group, little-endian, numbers the same names otherwise.
    CPMemoryResourceStorage littleEndian;
    MemoryGroup reader(littleEndian);
    reader.GetCategories().AddResource(7, PStr("EDF"), Categorie(), nullptr);
    reader.GetCategories().AddResource(8, PStr("Loyer"), Categorie(), nullptr);
    AddStored(reader.GetFilters(), 5, "Fixes", stored, encoding);
    ASSERT_TRUE(reader.GetFilters().ReadResource(5, &read));
    EXPECT_EQ(Sorted(read.categories.GetIds()), (std::vector<short>{7, 8}));
    EXPECT_EQ(read.montantMode, 6);
}

TEST_F(GroupFilters, ADamagedRecordIsRefusedAndTheMaskKept)
{
    CPMemoryResourceStorage storage;
    MemoryGroup group(storage);
    AddStored(group.GetOpSelections(), 2, "Illisible", std::vector<unsigned char>(40, 0xEE), CPDataEncoding());
    ORVSelectionMask mask;
    mask.categories.SetIds({4});
    try {
        group.GetOpSelections().GetResource(2, &mask);
        ADD_FAILURE() << "a damaged record was read";
    } catch (const CPException& error) {
        EXPECT_EQ(error.GetError(), kORVBadStoredSelection);
    }
    EXPECT_FALSE(group.GetOpSelections().ReadResource(2, &mask));
    EXPECT_EQ(mask.categories.GetIds(), std::vector<short>{4});
}

TEST_F(GroupFilters, EditorsGetTheGroupAndTheirFlags)
{
    CPMemoryResourceStorage storage;
    MemoryGroup group(storage);
    ORVRecordingRecordDialogs dialogs;
    ORVRecordingRecordDialogs::Scope scope(dialogs);
    dialogs.selectionAnswers = {true, false};
    ORVSelectionMask mask;
    PStr name("Nom");
    EXPECT_TRUE(group.GetFilters().EditResource(name, &mask));
    EXPECT_FALSE(group.GetOpSelections().EditResource(name, &mask));
    ASSERT_EQ(dialogs.selectionDialogs.size(), 2u);
    const bool filterFlags[4] = {false, false, true, false};
    const bool selectionFlags[4] = {true, false, true, false};
    EXPECT_TRUE(std::equal(filterFlags, filterFlags + 4, dialogs.selectionDialogs[0].flags));
    EXPECT_TRUE(std::equal(selectionFlags, selectionFlags + 4, dialogs.selectionDialogs[1].flags));
    for (const auto& shown : dialogs.selectionDialogs) {
        EXPECT_EQ(shown.group, &group.AsUserDocument());
        EXPECT_EQ(shown.compte, nullptr);
        EXPECT_EQ(shown.mask, &mask);
    }
}

TEST_F(GroupFilters, TheBaseSheetIsNamedAndStaysAndANewSheetIsAskedByName)
{
    CPMemoryResourceStorage storage;
    MemoryGroup group(storage);
    ORVUserFiltersSetsSet& sheets = group.GetFiltersSets();
    EXPECT_EQ(sheets.GetSubResources(), &group.GetFilters());
    unsigned char text[256];
    EXPECT_EQ(Bytes(sheets.GetResourceName(0, text)), "Feuille de base");
    sheets.AddResource(4, PStr("Charges"), "", 1, nullptr);
    EXPECT_EQ(Bytes(sheets.GetResourceName(0, text)), "Feuille de base");
    EXPECT_EQ(Bytes(sheets.GetResourceName(4, text)), "Charges");
    EXPECT_FALSE(sheets.CanRemoveResource(0));
    EXPECT_TRUE(sheets.CanRemoveResource(4));

    CPRecordingDialogs recorder;
    CPRecordingDialogs::Scope scope(recorder);
    recorder.answers = {true};
    recorder.typed = {"Imp\x99ts"};
    PStr name("Nouvelle feuille de filtres");
    EXPECT_TRUE(sheets.EditResource(name, nullptr, 0));
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].kind, CPRecordingDialogs::Kind::Ask);
    EXPECT_EQ(recorder.shown[0].message, "Feuilles de filtres");
    EXPECT_EQ(name.Text(), "Imp\x99ts");
}

}  // namespace
