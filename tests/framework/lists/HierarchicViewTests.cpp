/*
 * Tests a hierarchic list view by building small outlines and checking refs, visible lines,
 * searches, saved expansion state and stored bytes. The fixture installs a recording host factory
 * before a test body creates its Outline and puts the former one back once that outline is gone.
 * User actions enter through the recording host and come out as entries in the outline's click
 * list. The stored-form test needs no view: it writes states to memory streams and reads them back
 * in both byte orders.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/CPDataEncoding.h"
#include "framework/lists/CPHierarchicView.h"
#include "framework/persistence/CPStream.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

// Builds an item from a C string by way of a Pascal string: "Banque" becomes the byte 6 followed
// by its six letters, with no terminating zero.
CPHierarchicViewItem Item(long id, const char* name, bool selectable = true)
{
    unsigned char text[256];
    // The length has to fit in one byte, so a name may have at most 255 characters; that also
    // keeps the copy below inside the 256-byte buffer.
    text[0] = static_cast<unsigned char>(std::char_traits<char>::length(name));
    std::char_traits<char>::copy(reinterpret_cast<char*>(text + 1), name, text[0]);
    return CPHierarchicViewItem(id, text, selectable ? 1 : 0, selectable);
}

// Stores clicks instead of acting on them, so a test can compare refs and double-click flags
// afterwards.
class Outline : public CPHierarchicView {
public:
    Outline() : CPHierarchicView(nullptr, nullptr, 1, 0, 0, 200, 300, 0) {}
    void ClickInItem(long ref, bool doubleClick, short) override { clicks.emplace_back(ref, doubleClick); }
    // The cast to a reference throws std::bad_cast if the host is of another kind, so an Outline
    // must be created while the fixture's factory is installed.
    CPRecordingOutlineViewHost& Recording() { return dynamic_cast<CPRecordingOutlineViewHost&>(*Host()); }
    std::vector<std::pair<long, bool>> clicks;
};

class OutlineTest : public ::testing::Test {
protected:
    void SetUp() override { previous = CPSetHostFactory(&hosts); }
    void TearDown() override { CPSetHostFactory(previous); }

    // A member rather than a local of SetUp, because the installed pointer must stay valid until
    // TearDown has put the previous factory back.
    CPRecordingHostFactory hosts;
    CPHostFactory* previous = nullptr;
};

// Collects the names of the visible lines, counting from 1 until GetNthItem reports that there is
// no such line. What lies inside a collapsed group is therefore missing, and a space shows up as
// an empty name.
std::vector<std::string> Lines(Outline& outline)
{
    std::vector<std::string> names;
    CPHierarchicViewItem item;
    for (long line = 1; outline.GetNthItem(line, &item, nullptr, nullptr, nullptr); ++line)
        names.emplace_back(reinterpret_cast<const char*>(item.name + 1), item.name[0]);
    return names;
}

TEST_F(OutlineTest, RefsOnlyGrowAndIndexesPlaceEntries)
{
    Outline outline;
    long ref = 0;
    ASSERT_TRUE(outline.AddItem(0, Item(10, "a"), &ref));
    EXPECT_EQ(ref, 1);
    // Removes the sole entry, yet the next insertion gets ref 2: a freed ref is not handed out
    // again.
    EXPECT_TRUE(outline.DeleteItem(1));
    ASSERT_TRUE(outline.AddItem(0, Item(11, "b"), &ref));
    EXPECT_EQ(ref, 2);
    // The refs here follow creation and not position: "first" gets 3 although it stands before
    // "b", which has 2.
    ASSERT_TRUE(outline.InsertItem(0, 1, Item(12, "first"), &ref));
    ASSERT_TRUE(outline.InsertItem(0, 9, Item(13, "past"), &ref));  // past the children: appended
    ASSERT_TRUE(outline.AddSpace(0, 8, &ref));
    EXPECT_EQ(Lines(outline), (std::vector<std::string>{"first", "b", "past", ""}));
    EXPECT_EQ(outline.Recording().SpaceHeight(ref), 8);

    // An unlikely starting value shows that a refused insertion leaves the caller's variable
    // untouched.
    long none = -5;
    EXPECT_FALSE(outline.AddItem(2, Item(14, "in an item"), &none));  // ref 2 is an item
    EXPECT_FALSE(outline.AddGroup(99, Item(15, "nowhere"), &none));
    EXPECT_EQ(none, -5);
    ASSERT_TRUE(outline.AddItem(0, Item(16, "next"), &ref));
    EXPECT_EQ(ref, 6);  // the failed insertions handed out no ref
    // Ref 1 was deleted near the start, so a second deletion finds nothing.
    EXPECT_FALSE(outline.DeleteItem(1));
}

TEST_F(OutlineTest, CollapsedGroupsHideLinesButNotSearches)
{
    Outline outline;
    long group = 0;
    long inner = 0;
    long leaf = 0;
    long twin = 0;
    ASSERT_TRUE(outline.AddGroup(0, Item(1, "Comptes", false), &group));
    ASSERT_TRUE(outline.AddGroup(group, Item(2, "Banque"), &inner));
    ASSERT_TRUE(outline.AddItem(inner, Item(7, "Courant"), &leaf));
    ASSERT_TRUE(outline.AddItem(0, Item(7, "Twin"), &twin));

    // New groups start collapsed, so the four entries give two lines: "Comptes" and "Twin".
    EXPECT_EQ(outline.GetNbOfItems(), 2);
    long ref = 0;
    long line = -1;
    ASSERT_TRUE(outline.FindItemByID(7, &ref, &line));
    EXPECT_EQ(ref, leaf);  // depth first: inside the collapsed group comes before the later twin
    EXPECT_EQ(line, 0);
    // The length byte stands in a literal of its own because a hex escape takes in as many hex
    // digits as follow it; a name starting with a letter from A to F would otherwise change the
    // byte.
    unsigned char name[] =
        "\x07"
        "Courant";
    ASSERT_TRUE(outline.FindItemByName(name, &ref, &line));
    EXPECT_EQ(ref, leaf);

    ASSERT_TRUE(outline.SelectItemByRef(twin));
    // ID 7 belongs to two items and the search meets the hidden leaf first. The call returns true
    // although the result is an empty selection, so its result does not prove that something is
    // selected.
    EXPECT_TRUE(outline.SelectItemByID(7));  // hidden: the selection is cleared
    EXPECT_FALSE(outline.GetSelectedItemRef(&ref, nullptr));

    EXPECT_TRUE(outline.ExpandItem(group, true));
    // Returns false when the group is already open, and below also for ref 0, the top level, which
    // is no group that can be opened.
    EXPECT_FALSE(outline.ExpandItem(group, true));
    EXPECT_FALSE(outline.ExpandItem(0, true));
    EXPECT_EQ(outline.GetNbOfItems(), 3);
    // The false does not mean that nothing happened: "Banque" opens and the count goes from 3 to
    // 4.
    EXPECT_FALSE(outline.ExpandAllItems(0, true));
    EXPECT_EQ(outline.GetNbOfItems(), 4);
    EXPECT_TRUE(outline.ExpandAllItems(group, false));
    EXPECT_FALSE(outline.ExpandAllItems(99, true));
    EXPECT_EQ(outline.GetNbOfItems(), 2);

    long index = 0;
    // Child indexes count from 1 and include the collapsed group's own entry, so "Twin" is child 2
    // of the top level.
    EXPECT_TRUE(outline.GetChildIndexByRef(0, twin, &index, nullptr, nullptr));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(outline.GetChildIndexByID(group, 2, &index, nullptr, nullptr, &ref));
    EXPECT_EQ(ref, inner);
    EXPECT_EQ(outline.GetNbOfChildItems(99), 0);

    EXPECT_TRUE(outline.DeleteItem(group));  // with everything inside
    EXPECT_FALSE(outline.FindItemByRef(leaf, &line));
    EXPECT_EQ(Lines(outline), std::vector<std::string>{"Twin"});

    outline.Recording().UserSelectsRow(0);
    EXPECT_EQ(outline.clicks, (std::vector<std::pair<long, bool>>{{twin, false}}));
}

TEST_F(OutlineTest, StateSavesExpandedGroupsWithAnIdAndRestoresThem)
{
    Outline outline;
    long noId = 0;
    long a = 0;
    long b = 0;
    long c = 0;
    ASSERT_TRUE(outline.AddGroup(0, Item(0, "sans id"), &noId));
    ASSERT_TRUE(outline.AddGroup(noId, Item(100, "inside"), &a));
    ASSERT_TRUE(outline.AddGroup(0, Item(200, "b"), &b));
    ASSERT_TRUE(outline.AddGroup(b, Item(300, "c"), &c));
    // Opens the four groups, so the two entries found in the state below show what saving leaves
    // out, not what was closed.
    outline.ExpandAllItems(0, true);

    CPHierViewState state;
    outline.GetState(state);
    // "inside" has the ID 100 but is still left out, because saving does not descend into a group
    // whose own ID is 0. The entries kept are 200 and 300.
    ASSERT_EQ(state.GetNumItems(), 2u);  // nothing under the group without an id
    CPHierViewItemState first;
    state.GetArrayItem(1, &first);
    EXPECT_EQ(first.id, 200);

    // The groups are still open here, so this shows that restoring also closes groups the state
    // does not name; it does more than open the listed ones.
    outline.SetState(state);
    EXPECT_FALSE(outline.IsExpanded(noId));
    EXPECT_FALSE(outline.IsExpanded(a));
    EXPECT_TRUE(outline.IsExpanded(b));
    EXPECT_TRUE(outline.IsExpanded(c));

    CPHierViewState empty;
    outline.SetState(empty);
    EXPECT_FALSE(outline.IsExpanded(b));
    EXPECT_FALSE(outline.IsExpanded(c));
}

// Returns the stored form as plain bytes. They are copied while the stream still exists, so the
// result does not depend on who owns the handle.
std::vector<unsigned char> StoredBytes(CPHierViewState& state, const CPDataEncoding& encoding)
{
    CPHandleStream stream(true, true);
    state.PutTo(stream, encoding);
    const Handle handle = stream;
    const auto* bytes = reinterpret_cast<const unsigned char*>(*handle);
    return std::vector<unsigned char>(bytes, bytes + stream.GetLength());
}

TEST(HierViewState, StoredFormKeepsItsLayoutInBothByteOrders)
{
    CPHierViewState state;
    // The IDs are out of numeric order on purpose for the comparison: entries are stored in the
    // order they were added.
    for (std::int64_t id : {200, 100}) {
        CPHierViewItemState entry;
        entry.id = id;
        entry.extended = true;
        state.AddItem(entry);
    }
    const CPDataEncoding bigEndian(CPMacPowerPCEncoding{});
    const std::vector<unsigned char> bytes = StoredBytes(state, bigEndian);
    // The four bytes after an ID come from sign extension: 200 swapped as 32 bits is 0xC8000000,
    // which is negative and fills the upper half with 0xFF, while 100 gives 0x64000000 and zeros.
    // The 1 is the extended flag, followed by seven zero bytes that complete the 16-byte record.
    const std::vector<unsigned char> expected{
        0, 0, 0, 2,    0,    0,    0,    16,                            // count, size
        0, 0, 0, 0xC8, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0,  // ID 200
        0, 0, 0, 0x64, 0,    0,    0,    0,    1, 0, 0, 0, 0, 0, 0, 0,  // ID 100
    };
    EXPECT_EQ(bytes, expected);

    CPPtrStream in(const_cast<unsigned char*>(bytes.data()), unsigned(bytes.size()));
    CPHierViewState read;
    read.GetFrom(in, bigEndian);
    ASSERT_EQ(read.GetNumItems(), 2u);
    CPHierViewItemState entry;
    read.GetArrayItem(1, &entry);
    EXPECT_EQ(entry.id, 200);

    // Only the low 32 bits travel in the big-endian form, read back signed;
    // the little-endian form keeps all 64.
    CPHierViewState wide;
    CPHierViewItemState big;
    // The low half, 0x80000001, reads as -0x7FFFFFFF when taken as a signed 32-bit number, and the
    // 1 above it is lost. One value thus shows both the cut and the sign.
    big.id = 0x1'8000'0001LL;
    big.extended = true;
    wide.AddItem(big);
    for (const auto& [encoding, id] :
         {std::pair{CPDataEncoding(CPMacPowerPCEncoding{}), std::int64_t{-0x7FFFFFFF}},
          std::pair{CPDataEncoding(CPMacIntelEncoding{}), std::int64_t{0x1'8000'0001LL}}}) {
        std::vector<unsigned char> stored = StoredBytes(wide, encoding);
        CPPtrStream back(stored.data(), unsigned(stored.size()));
        CPHierViewState again;
        again.GetFrom(back, encoding);
        ASSERT_EQ(again.GetNumItems(), 1u);
        again.GetArrayItem(1, &entry);
        EXPECT_EQ(entry.id, id);
        EXPECT_TRUE(entry.extended);
    }
}

TEST_F(OutlineTest, AppearanceReachesTheHost)
{
    Outline outline;
    outline.SetBackGroundColor(RGBColor{65535, 32768, 0});
    // Components are divided by 65536, so 32768 gives exactly 0.5 but full intensity stays just
    // below 1. The line after pins that value down, since dividing by 65535 would give 1. The last
    // component is an opacity of 1.
    EXPECT_EQ(outline.Recording().Background(), (std::vector<double>{65535 / 65536.0, 0.5, 0, 1}));
    EXPECT_NEAR(outline.Recording().Background()[0], 0.9999847, 1e-7);
    unsigned char title[] =
        "\x08"
        "Comptes!";
    outline.SetHeaderName(title, kCPHJustifCenter);
    outline.SetHeaderName(title, static_cast<CPHJustif>(5));
    EXPECT_EQ(outline.Recording().HeaderTitle(), "Comptes!");
    EXPECT_EQ(outline.Recording().HeaderAlignment(), 3);
    CPHierViewIconListItem icons[2] = {{1, "doc.png", false}, {2, "display.tiff", false}};
    outline.SetIconesList(icons, 2);
    EXPECT_EQ(outline.Recording().IconNames(), (std::vector<std::string>{"doc.png", "display.tiff"}));
    // 12 is the size in force before SetTextSize has been called.
    EXPECT_EQ(outline.Recording().TextSize(), 12);
    outline.SetTextSize(10);
    EXPECT_EQ(outline.Recording().TextSize(), 10);
}

}  // namespace
