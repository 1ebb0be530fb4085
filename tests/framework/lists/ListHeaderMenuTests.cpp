/*
 * Checks the menu part that offers stored column layouts, and the editor dialog behind it. The
 * fixture fills two layout sets in memory, using a single header as a scratch pad that it resets
 * between saves. Tests then pass item numbers to HandleHeaderMenuChoice, counted from 1 in the
 * order SetupHeaderMenuManager adds the items, and compare the resulting columns as short strings.
 * Answers and typed names must be queued in the dialog recorder before the call that asks for
 * them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/lists/CPListHeader.h"
#include "framework/lists/CPListHeaderMenu.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPMenu.h"
#include "system/SystemFeedback.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/dialogs/ListTestSupport.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "tests/framework/ui/CPRecordingHosts.h"
#include "tests/framework/ui/FeedbackTestSupport.h"

namespace {

// A header without a list, whose CheckColumns supplies four columns. ClearColumns on this class
// therefore ends with the original "1 2 3 4" and not with an empty header, which the tests use as
// their reset.
class PlainHeader : public CPListHeader {
public:
    CPListView* GetList() override { return nullptr; }
    void CheckColumns() override
    {
        // The false says the column need not be visible, so a layout may hide it; the true shows
        // it when it is first created. The three numbers after them are width, minimum and
        // maximum.
        CheckColumn(1, false, true, 40, 10, 60, PStr("Date"), 0, 0);
        CheckColumn(2, false, true, 50, 10, 100, PStr("Libell\x8E"), 0, 0);
        CheckColumn(3, false, true, 30, 10, 60, PStr("Pointage"), 0, 0);
        CheckColumn(4, false, true, 40, 10, 100, PStr("Solde"), 0, 0);
    }
};

// The columns in order, hidden ones marked with a minus.
std::string State(CPListHeader& header)
{
    std::string out;
    for (unsigned int p = 1; p <= header.GetNbOfColumns(); ++p) {
        if (!out.empty())
            out += ' ';
        out += (header.ColumnIsVisible(p) ? "" : "-") + std::to_string(header.ColumnToId(p));
    }
    return out;
}

// Gives a resource set a fixed display name, which the menu shows in the set's heading and the
// editor uses as its window title.
class LayoutSet : public CPResourceSet {
public:
    LayoutSet(CPResourceStorage& storage, unsigned int type, const char* name)
        : CPResourceSet(storage, type, kCPVariableSize), mName(name)
    {
    }
    unsigned char* GetResourceSetName(unsigned char* name) override { return SetPascal(name, 256, mName); }

private:
    std::string mName;
};

// Two layout sets: "Mises en page" with "Sans solde" (Solde hidden) and
// "Compact" (Pointage first), "Modèles" with "Large" (Libellé hidden).
class LayoutMenuTest : public ::testing::Test, public ListDialogFixture {
protected:
    void SetUp() override
    {
        previousHosts = CPSetHostFactory(&hosts);
        // The header has no columns until this call, so it must come before the first change and
        // save.
        header.CheckColumns();
        header.ShowColumn(4, false);
        header.SaveLayout(set1, 128, PStr("Sans solde"));
        header.ClearColumns();
        // Moves position 3 to position 1, turning "1 2 3 4" into "3 1 2 4". Without the
        // ClearColumns before it, the hidden column of the first layout would be saved here too.
        header.MoveColumn(3, 1);
        header.SaveLayout(set1, 129, PStr("Compact"));
        header.ClearColumns();
        header.ShowColumn(2, false);
        header.SaveLayout(set2, 128, PStr("Large"));
        header.ClearColumns();
    }
    void TearDown() override { CPSetHostFactory(previousHosts); }

    // Loads the layout into a header of its own, so that looking at a stored layout leaves the
    // columns of the tested header alone.
    std::string Layout(CPResourceSet& set, short id)
    {
        PlainHeader other;
        other.LoadLayout(set, id);
        return State(other);
    }

    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts = nullptr;
    // Declaration order matters from here on: the sets are built on the storage and the scope on
    // the dialogs, so each must be declared after what it refers to and is then destroyed before
    // it.
    CPMemoryResourceStorage storage;
    // The two sets share one storage but differ in type, which is why both can hold a layout with
    // the ID 128.
    LayoutSet set1{storage, 'LAY1', "Mises en page"};
    LayoutSet set2{storage, 'LAY2', "Mod\x8Fles"};
    PlainHeader header;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogScope{dialogs};
};

TEST_F(LayoutMenuTest, MenuPartListsTheOriginalLayoutThenEachSet)
{
    CPMenu menu(false);
    SetupHeaderMenuManager(&menu, &set1, &set2);
    std::vector<std::string> titles;
    for (const auto& item : static_cast<CPRecordingPlatformMenu&>(CPRecordingMenuHostOf(menu)->PlatformMenu()).items)
        titles.push_back(item.separator ? "-" : item.title);
    // Counted from 1, these places are the item numbers used in the other tests: 2 is the original
    // layout, 4 opens the first set's editor, 5 and 6 are its layouts, and 9 is the layout of the
    // second set, whose heading is 8.
    EXPECT_EQ(titles, (std::vector<std::string>{"-", "Pr\x8Esentation d'origine", "-", "Mises en page\xC9",
                                                "Sans solde", "Compact", "-", "Mod\x8Fles\xC9", "Large"}));
}

TEST_F(LayoutMenuTest, ChoicesApplyTheLayoutOfTheirSet)
{
    struct Case {
        short item;
        bool handled;
        bool reset;
        std::string state;
    } const cases[] = {
        {2, true, true, "1 2 3 4"},    // Présentation d'origine
        {5, true, false, "1 2 3 -4"},  // Sans solde
        {6, true, false, "3 1 2 4"},   // Compact
        {9, true, false, "1 -2 3 4"},  // Large, after the first set's items
        {1, false, false, "1 2 3 4"},  // separators and items past the part
        {3, false, false, "1 2 3 4"}, {7, false, false, "1 2 3 4"}, {10, false, false, "1 2 3 4"},
    };
    for (const Case& c : cases) {
        // Starts each case from "1 2 3 4"; otherwise an unhandled item would show the layout
        // applied by the case before it.
        header.ClearColumns();
        // Starts as the opposite of the expected value, so a handled choice that forgets to set it
        // fails.
        bool reset = !c.reset;
        EXPECT_EQ(HandleHeaderMenuChoice(header, &set1, &set2, c.item, nullptr, &reset, nullptr), c.handled)
            << "item " << c.item;
        if (c.handled) {
            EXPECT_EQ(reset, c.reset) << "item " << c.item;
        }
        EXPECT_EQ(State(header), c.state) << "item " << c.item;
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(LayoutMenuTest, OptionChoosingALayoutOverwritesItAfterConfirmation)
{
    // Keeps the Option key down for the rest of the test, which turns a choice from "apply" into
    // "overwrite".
    KeysHeld option(kModifierOption);
    // Makes the header differ from the stored "3 1 2 4", so that it is visible which of the two
    // was written.
    header.ShowColumn(1, false);
    bool reset = true;
    dialogs.answers = {false, true};

    // Answering no still counts as a handled choice; the stored layout is what must stay the same.
    EXPECT_TRUE(HandleHeaderMenuChoice(header, &set1, &set2, 6, nullptr, &reset, nullptr));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message,
              "Etes-vous s\x9Er de vouloir modifier \xD2"
              "Compact\xD3\xCA?");
    EXPECT_EQ(Layout(set1, 129), "3 1 2 4");

    EXPECT_TRUE(HandleHeaderMenuChoice(header, &set1, &set2, 6, nullptr, &reset, nullptr));
    EXPECT_FALSE(reset);
    EXPECT_EQ(Layout(set1, 129), "-1 2 3 4");
    EXPECT_EQ(State(header), "-1 2 3 4");  // the header keeps its columns
}

TEST_F(LayoutMenuTest, EditorItemAppliesTheLayoutChosenInIt)
{
    using Step = ScriptedHostFactory::Step;
    std::vector<std::string> titles;
    // Item 3 is the list and its rows count from 0, so row 1 is "Compact", the second layout. The
    // step keeps a reference to titles, which must outlive the scripts.
    const Step pickCompact = [&titles](CPRecordingDialogHost& h) {
        titles.push_back(h.WindowTitle());
        h.Item(3)->UserClickRow(1);
    };
    const Step ok = [](CPRecordingDialogHost& h) { h.ButtonClick(*h.Item(1)); };
    const Step cancel = [](CPRecordingDialogHost& h) { h.ButtonClick(*h.Item(2)); };
    // One script is used per opened dialog, in order: the first cancels after picking a row, the
    // second confirms the same pick.
    factory.scripts = {{pickCompact, cancel}, {pickCompact, ok}};
    bool reset = true;

    // Cancelling returns false, unlike a refused confirmation in the Option case, and the picked
    // row has no effect on the header.
    EXPECT_FALSE(HandleHeaderMenuChoice(header, &set1, &set2, 4, nullptr, &reset, nullptr));
    EXPECT_EQ(State(header), "1 2 3 4");
    EXPECT_TRUE(HandleHeaderMenuChoice(header, &set1, &set2, 4, nullptr, &reset, nullptr));
    EXPECT_EQ(State(header), "3 1 2 4");
    EXPECT_EQ(titles, (std::vector<std::string>{"Mises en page", "Mises en page"}));
}

TEST_F(LayoutMenuTest, EditorButtonsSaveTheCurrentColumns)
{
    const PStr proposed("Sans solde");
    CPEditListHeaderColumnsDialog editor(PStr("Mises en page"), header, set1, proposed, nullptr);
    // Done after the editor was built, so the saves below show that it reads the header's columns
    // at the moment of each action and keeps no early copy.
    header.MoveColumn(4, 1);  // "4 1 2 3"

    // Add under an existing name overwrites that layout; a new name makes one.
    dialogs.answers = {true, true};
    dialogs.typed = {"Sans solde", "Nouvelle"};
    editor.AddItem();
    // Still 2, because the typed name already exists and its layout was replaced under the same
    // ID.
    EXPECT_EQ(set1.GetResourcesCount(), 2);
    EXPECT_EQ(Layout(set1, 128), "4 1 2 3");
    editor.AddItem();
    ASSERT_EQ(set1.GetResourcesCount(), 3);
    const short added = set1.GetResourceID(PStr("Nouvelle"));
    // An ID of 0 is the answer for a name that is not in the set.
    ASSERT_NE(added, 0);
    EXPECT_EQ(Layout(set1, added), "4 1 2 3");
    EXPECT_EQ(dialogs.shown[0].answer, "Sans solde");  // the proposed name

    // Modify and delete ask first; "no" leaves the set alone.
    dialogs.shown.clear();
    dialogs.answers = {false, true, false, true};
    // Taken after both additions and reused for four calls; that works because the one deletion
    // that goes through is the last of them.
    const std::int64_t compactRow = editor.ItemToRow(129);
    editor.ModifyItem(compactRow);
    EXPECT_EQ(Layout(set1, 129), "3 1 2 4");
    editor.ModifyItem(compactRow);
    EXPECT_EQ(Layout(set1, 129), "4 1 2 3");
    editor.DeleteItem(compactRow);
    EXPECT_TRUE(set1.ResourceExists(129));
    editor.DeleteItem(compactRow);
    EXPECT_FALSE(set1.ResourceExists(129));
    ASSERT_EQ(dialogs.shown.size(), 4u);
    // Index 2 is the third question, the first of the two about deleting.
    EXPECT_EQ(dialogs.shown[2].message,
              "Etes-vous s\x9Er de vouloir supprimer \xD2"
              "Compact\xD3\xCA?");

    // Duplicate asks for the copy's name; the copy takes the columns.
    header.ClearColumns();
    dialogs.answers = {true};
    dialogs.typed = {"Copie"};
    editor.DuplicateItem(editor.ItemToRow(128));
    // The copy shows "1 2 3 4", the header's columns after the reset, and not the "4 1 2 3" of the
    // layout it was duplicated from. Only the starting row comes from the original.
    const short copy = set1.GetResourceID(PStr("Copie"));
    ASSERT_NE(copy, 0);
    EXPECT_EQ(Layout(set1, copy), "1 2 3 4");
    EXPECT_EQ(Layout(set1, 128), "4 1 2 3");
}

}  // namespace
