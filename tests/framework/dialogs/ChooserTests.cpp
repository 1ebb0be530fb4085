/*
 * Runs the list choosers against a scripted host, with no real windows or user. The tests queue a
 * script in the factory and then open a chooser; its steps play the clicks and keys, one step per
 * pass of the dialog. A step can look at the list before it acts, which is how a test learns what
 * the dialog opened on. What was chosen comes back through the IDs, handles, arrays and flags the
 * test passed in. A script must be queued before the chooser that uses it, and successive choosers
 * take the scripts in order.
 */
#include "framework/core/CPDialogs.h"
#include "framework/core/CPMemory.h"
#include "framework/dialogs/CPChooseItemDialogs.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/dialogs/ListTestSupport.h"
#include "tests/framework/persistence/ResourceSetTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Step = ScriptedHostFactory::Step;

// Item 3 is the list, and its rows count from 0. The row is captured by value because the step
// runs after this function has returned.
Step ClickRow(std::int64_t r)
{
    return [r](CPRecordingDialogHost& h) { h.Item(3)->UserClickRow(r); };
}
Step DoubleClickRow(std::int64_t r)
{
    return [r](CPRecordingDialogHost& h) { h.Item(3)->UserDoubleClickRow(r); };
}
Step Key(unsigned char key, short modifiers = 0)
{
    return [key, modifiers](CPRecordingDialogHost& h) { h.Item(3)->UserListKey(key, modifiers); };
}
// Looks at the list as the pass starts, then runs `then`.
Step Check(std::function<void(CPRecordingDialogHost&)> look, Step then)
{
    // `look` runs first, so it sees what the previous step left behind, or the opening state when
    // this is the first step.
    return [look, then](CPRecordingDialogHost& h) {
        look(h);
        then(h);
    };
}

// Gives each test a new set of three records: 128 Alpha, 129 Beta and 130 Gamma. Without the extra
// row they fill rows 0 to 2. With it, row 0 stands for ID 0 and the records move down to rows 1 to
// 3.
class Choosers : public ::testing::Test, public ListDialogFixture {
protected:
    Choosers()
    {
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            set.AddResource(nextID++, PStr(name), TestRecord(), nullptr);
    }

    // Declared before `set`, which is built from it, so that it is constructed first and destroyed
    // last.
    CPMemoryResourceStorage storage;
    TestRecordSet set{storage};
    // Initialised before the constructor body runs, so the loop there starts at 128.
    short nextID = 128;
};

TEST_F(Choosers, AResourceChooserWithTheExtraRow)
{
    std::vector<std::string> shown;
    std::vector<std::int64_t> preselected;
    factory.scripts.push_back({Check(
        [&](CPRecordingDialogHost& h) {
            shown = h.Item(3)->list->Texts();
            preselected = h.Item(3)->list->SelectedRows();
            EXPECT_EQ(h.WindowTitle(),
                      "Cat\x8E"
                      "gories");
        },
        DoubleClickRow(0))});
    CPChooseResourceSetDialog chooser(PStr("Cat\x8E"
                                           "gories"),
                                      nullptr, &set, true, nullptr, false);
    // Beta is the second record, but the extra row above it puts it on row 2, the row expected in
    // `preselected`. The double-click then accepts row 0 without a press on OK, so the ID changes
    // from 129 to 0.
    short id = 129;
    Point where{100, 120};
    ASSERT_TRUE(chooser.ChooseOneItem(&id, &where));
    EXPECT_EQ(chooser.GetListItem()->GetNbOfRows(), 4);
    EXPECT_EQ(preselected, (std::vector<std::int64_t>{2}));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(where.v, 100);
    EXPECT_EQ(where.h, 120);

    // An ID the set no longer holds preselects the extra row.
    EXPECT_EQ(chooser.ItemToRow(555), 0);
    EXPECT_EQ(chooser.ItemToRow(130), 3);
    EXPECT_EQ(chooser.RowToItem(3), 130);
    // The rows end at 3, so row 9 stands for nothing and gives 0, the same value as the extra row.
    EXPECT_EQ(chooser.RowToItem(9), 0);
}

// The two scripts are used in turn: the first chooser gets OK, the second Cancel. Both start from
// 130 and click row 1, which is 129 here as there is no extra row. The different starting ID is
// what shows that Cancel leaves the caller's value alone.
TEST_F(Choosers, OKWithARowChoosesItCancelChoosesNothing)
{
    factory.scripts.push_back({ClickRow(1), Press(1)});
    factory.scripts.push_back({ClickRow(1), Press(2)});
    for (bool expected : {true, false}) {
        CPChooseResourceSetDialog chooser(nullptr, PStr("Fermer"), &set, false, nullptr, false);
        EXPECT_EQ(ListDialogFixture::HostOf(chooser)->Item(2)->Title(), "Fermer");
        short id = 130;
        EXPECT_EQ(chooser.ChooseOneItem(&id, nullptr), expected);
        EXPECT_EQ(id, expected ? 129 : 130);
    }
}

// Each Check looks before its own click, so the first one sees the Delete button as the click on
// row 0 left it, and the second as the click on row 2 left it. Row 2 is Beta, since the extra row
// comes first. The dialog stays open after the deletion and ends with Cancel, which does not bring
// the record back.
TEST_F(Choosers, DeletingFromAnEditableChooserTakesExactlyThatRow)
{
    std::vector<bool> deleteEnabled;
    factory.scripts.push_back({
        ClickRow(0),
        Check([&](CPRecordingDialogHost& h) { deleteEnabled.push_back(h.Item(7)->IsEnabled()); }, ClickRow(2)),
        Check([&](CPRecordingDialogHost& h) { deleteEnabled.push_back(h.Item(7)->IsEnabled()); }, Press(7)),
        Check([&](CPRecordingDialogHost& h) { EXPECT_EQ(h.Item(3)->list->Count(), 3); }, Press(2)),
    });
    CPChooseResourceSetDialog chooser(nullptr, nullptr, &set, true, nullptr, true);
    short id = 0;
    EXPECT_FALSE(chooser.ChooseOneItem(&id, nullptr));
    // The extra row stands for no record: nothing to delete there.
    EXPECT_EQ(deleteEnabled, (std::vector<bool>{false, true}));
    EXPECT_FALSE(set.ResourceExists(129));
    EXPECT_TRUE(set.ResourceExists(128));
    EXPECT_TRUE(set.ResourceExists(130));
    unsigned char text[256];
    // After the deletion the rows are the extra one, Alpha and Gamma, so Gamma has moved up from
    // row 3 to row 2.
    EXPECT_EQ(Bytes(chooser.GetResourceList()->GetStringRow(2, text)), "Gamma");
}

// Tab closes the chooser like OK when a row is selected, and hands the key and its modifiers back
// to the caller. With nothing selected it still closes, but reports no choice and a key of 0.
TEST_F(Choosers, LeavingWithTab)
{
    // One scripted dialog and the result it must give: the return value, then the key and
    // modifiers handed back. The back-tab case needs the press on OK to end, because that key does
    // not close the dialog; the key handed back is then 0.
    struct Case {
        std::vector<Step> script;
        bool chosen;
        unsigned char key;
        short modifiers;
    } const cases[] = {
        {{ClickRow(1), Key(9, 0x800)}, true, 9, 0x800},
        {{ClickRow(1), Key(9)}, true, 9, 0},
        {{[](CPRecordingDialogHost& h) { h.Item(3)->list->DeselectAll(); }, Key(9)}, false, 0, 0},
        // Shift-Tab comes as the back-tab character, which the list keeps.
        {{ClickRow(2), Key(25, 0x200), Press(1)}, true, 0, 0},
    };
    for (const Case& c : cases) {
        factory.scripts.push_back(c.script);
        CPChooseResourceSetDialog chooser(nullptr, nullptr, &set, false, nullptr, false);
        short id = -5;
        unsigned char key = 0;
        short modifiers = 0;
        EXPECT_EQ(chooser.ChooseOneItem(&id, &key, &modifiers, nullptr), c.chosen);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(modifiers, c.modifiers);
    }
}

// The key passed in acts as if typed once the list is open: 'g' selects Gamma on row 2, so OK
// alone gives 130. Matching ignores case, and the key variable still holds 'g' afterwards.
TEST_F(Choosers, TheStartupKeyIsTypedIntoTheList)
{
    std::vector<std::int64_t> selected;
    factory.scripts.push_back(
        {Check([&](CPRecordingDialogHost& h) { selected = h.Item(3)->list->SelectedRows(); }, Press(1))});
    CPChooseResourceSetDialog chooser(nullptr, nullptr, &set, false, nullptr, false);
    short id = 0;
    unsigned char key = 'g';
    short modifiers = 0;
    EXPECT_TRUE(chooser.ChooseOneItem(&id, &key, &modifiers, nullptr));
    EXPECT_EQ(selected, (std::vector<std::int64_t>{2}));
    EXPECT_EQ(id, 130);
    EXPECT_EQ(key, 'g');
}

TEST_F(Choosers, Months)
{
    std::vector<std::int64_t> opened;
    std::vector<std::string> names;
    const auto look = [&](CPRecordingDialogHost& h) {
        opened = h.Item(3)->list->SelectedRows();
        names = h.Item(3)->list->Texts();
    };
    // All twelve flags go in as true both times. Without `keepAll` the list opens with nothing
    // selected, and OK then clears every flag yet still returns true. With it, all twelve rows
    // open selected and the flags come back set.
    for (bool keepAll : {false, true}) {
        factory.scripts.push_back({Check(look, Press(1))});
        CPChooseMonthDialog chooser(nullptr, nullptr);
        bool months[12];
        std::fill(months, months + 12, true);
        EXPECT_TRUE(chooser.ChooseMonths(months, 0, keepAll, nullptr, nullptr, nullptr));
        EXPECT_EQ(names.size(), 12u);
        EXPECT_EQ(opened.size(), keepAll ? 12u : 0u);
        EXPECT_EQ(std::count(months, months + 12, true), keepAll ? 12 : 0);
    }
    EXPECT_EQ(names.front(), "Janvier");

    factory.scripts.push_back({Press(2)});
    CPChooseMonthDialog chooser(nullptr, nullptr);
    bool months[12] = {false, true};
    EXPECT_FALSE(chooser.ChooseMonths(months, 0, false, nullptr, nullptr, nullptr));
    EXPECT_TRUE(months[1]);
    // Months count from 1 and rows from 0, so month 3 is on row 2.
    EXPECT_EQ(chooser.ItemToRow(3), 2);
    EXPECT_EQ(chooser.RowToItem(2), 3);
}

// The handle holds a 16-bit count and that many 16-bit items.
std::vector<short> HandleItems(Handle h)
{
    // Copied out with memcpy, since the block is plain bytes with no promise of alignment for a
    // 16-bit read.
    std::int16_t count = 0;
    std::memcpy(&count, *h, 2);
    std::vector<short> items(static_cast<std::size_t>(count));
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!items.empty())
        std::memcpy(items.data(), *h + 2, items.size() * 2);
    return items;
}

// Builds the block that HandleItems reads: three items give 2 + 3 * 2 = 8 bytes, and no items give
// the 2-byte count alone. The caller has to dispose of the handle.
Handle MakeHandle(const std::vector<short>& items)
{
    std::vector<std::int16_t> block{static_cast<std::int16_t>(items.size())};
    block.insert(block.end(), items.begin(), items.end());
    return CPNewHandle(block.data(), static_cast<long>(block.size() * 2));
}

TEST_F(Choosers, TheHandleForm)
{
    std::vector<std::int64_t> opened;
    factory.scripts.push_back(
        {Check([&](CPRecordingDialogHost& h) { opened = h.Item(3)->list->SelectedRows(); }, Press(1))});
    CPChooseResourceSetDialog chooser(nullptr, nullptr, &set, false, nullptr, false);
    Handle items = MakeHandle({128, 129, 130});
    ASSERT_TRUE(chooser.ChooseItems(&items, 0, true, nullptr));
    EXPECT_EQ(opened, (std::vector<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(CPGetHandleSize(items), 3 * 2 + 2);
    EXPECT_EQ(HandleItems(items), (std::vector<short>{128, 129, 130}));
    CPDisposeHandle(items);

    // No handle: one is made.
    factory.scripts.push_back({ClickRow(1), Press(1)});
    CPChooseResourceSetDialog second(nullptr, nullptr, &set, false, nullptr, false);
    Handle made = nullptr;
    ASSERT_TRUE(second.ChooseItems(&made, 1, false, nullptr));
    // The block has room for three items although one was chosen. The count at its start, not the
    // handle's size, tells how many are valid.
    EXPECT_EQ(CPGetHandleSize(made), 8);
    EXPECT_EQ(HandleItems(made), (std::vector<short>{129}));
    CPDisposeHandle(made);
}

TEST_F(Choosers, AHandleThatCannotGrowIsAFailureWithItsContentsKept)
{
    factory.scripts.push_back({ClickRow(1), Press(1)});
    CPChooseResourceSetDialog chooser(nullptr, nullptr, &set, false, nullptr, false);
    // Only the 2-byte count of 0, so storing even one chosen ID would need a larger block.
    Handle items = MakeHandle({});
    CPLockHandle(items);  // a locked block cannot move to grow
    EXPECT_FALSE(chooser.ChooseItems(&items, 1, false, nullptr));
    EXPECT_EQ(CPGetHandleSize(items), 2);
    EXPECT_TRUE(HandleItems(items).empty());
    CPUnlockHandle(items);
    CPDisposeHandle(items);
}

TEST_F(Choosers, TheArrayFormAndCPChooseResources)
{
    std::vector<std::int64_t> opened;
    factory.scripts.push_back({Check([&](CPRecordingDialogHost& h) { opened = h.Item(3)->list->SelectedRows(); },
                                     [](CPRecordingDialogHost& h) {
                                         // Selects Gamma on top of the rows already selected, 0
                                         // and 2. OK therefore gives three IDs, with 0 for the
                                         // extra row.
                                         h.Item(3)->list->SelectRow(3);
                                         h.ButtonClick(*h.Item(1));
                                     })});
    CPArray_T<short> ids;
    ids.AddItem(0);
    ids.AddItem(129);
    Point where{-1, -1};
    ASSERT_TRUE(CPChooseResources(PStr("Choix"), set, ids, true, &where));
    EXPECT_EQ(opened, (std::vector<std::int64_t>{0, 2}));
    std::vector<short> chosen;
    // Array items count from 1, so the loop includes the last number.
    for (unsigned i = 1; i <= ids.GetNumItems(); ++i) {
        short id = 0;
        ids.GetArrayItem(i, &id);
        chosen.push_back(id);
    }
    EXPECT_EQ(chosen, (std::vector<short>{0, 129, 130}));
}

TEST_F(Choosers, CPChooseResourceRunsTheInstalledChooser)
{
    // The service is shared by the whole program, so the previous one is put back at the end. The
    // checks in between are EXPECTs, which let the test go on to that line when they fail.
    CPResourceChooserService* previous = CPSetResourceChooserService(&CPDialogResourceChooser());
    std::vector<bool> editButtons;
    // Item 7 exists only in the editing form of the dialog, so its presence tells which form was
    // opened.
    const auto look = [&](CPRecordingDialogHost& h) { editButtons.push_back(h.Item(7) != nullptr); };
    factory.scripts.push_back({ClickRow(2), Check(look, Press(1))});
    factory.scripts.push_back({Check(look, Press(2))});
    short id = 0;
    Point where{-1, -1};
    EXPECT_TRUE(CPChooseResource(PStr("Cat"), set, &id, false, &where));
    EXPECT_EQ(id, 130);
    EXPECT_FALSE(CPChooseAndEditResource(PStr("Cat"), set, &id, true, &where));
    EXPECT_EQ(id, 130);
    EXPECT_EQ(editButtons, (std::vector<bool>{false, true}));
    CPSetResourceChooserService(previous);
}

TEST_F(Choosers, TheChoiceList)
{
    std::vector<std::int64_t> opened;
    std::string title;
    factory.scripts.push_back({Check(
        [&](CPRecordingDialogHost& h) {
            opened = h.Item(3)->list->SelectedRows();
            title = h.WindowTitle();
        },
        DoubleClickRow(1))});
    // With -1 no row is selected when the list opens. The answer is a row number counted from 0,
    // so the double-click on "Epargne" gives 1.
    int chosen = -1;
    EXPECT_TRUE(CPChooseItemInListDialog(PStr("Compte ?"), {"Courant", "Epargne"}, nullptr, &chosen));
    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(title, "Compte ?");
    // With no items there is nothing to choose, and the call returns false without a script having
    // been queued for it.
    EXPECT_FALSE(CPChooseItemInListDialog(PStr("Vide"), {}, nullptr, &chosen));

    // A row named on entry is the one the list opens on, and OK takes it.
    factory.scripts.push_back(
        {Check([&](CPRecordingDialogHost& h) { opened = h.Item(3)->list->SelectedRows(); }, Press(1))});
    chosen = 1;
    EXPECT_TRUE(CPChooseItemInListDialog(PStr("Compte ?"), {"Courant", "Epargne", "Livret"}, nullptr, &chosen));
    EXPECT_EQ(opened, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(chosen, 1);
}

}  // namespace
