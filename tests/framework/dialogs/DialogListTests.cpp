/*
 * Exercises the list items of a dialog: row storage, sorting, selection modes, keyboard
 * navigation, type-to-select, moving rows, and lists that mirror a resource set. Calls go in
 * through the list item, and results are read back either from it or from the recording host's
 * rows beneath, so both layers are held to the same state. Typing depends on a tick counter that
 * the tests advance by hand. The resource-set tests also change the set while a list is attached,
 * and expect rows, selection and marks to follow.
 */
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialogKeys.h"
#include "framework/dialogs/CPDialogListHost.h"
#include "framework/dialogs/CPDialogLists.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/dialogs/ListTestSupport.h"
#include "tests/framework/persistence/ResourceSetTestSupport.h"
#include "system/SystemFeedback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Strings(std::initializer_list<const char*> texts)
{
    return std::vector<std::string>(texts.begin(), texts.end());
}

// The base classes are built before the members, so what ListDialogFixture sets up is ready when
// the dialog is constructed. The list wraps item 3 of that dialog and is declared after it, so it
// is destroyed first.
class DialogLists : public ::testing::Test, public ListDialogFixture {
protected:
    DialogLists() : dialog(kListDialog, nullptr, nullptr, 1, 2, 0, 0, 12), list(&dialog, 3) {}

    // Appends unsorted and does not clear: a test that fills twice has to remove the rows itself.
    void Fill(const std::vector<std::string>& texts)
    {
        for (const std::string& text : texts)
            list.AddStringRow(PStr(text), false);
    }
    std::vector<std::int64_t> Selected() { return Rows(dialog).SelectedRows(); }
    // Returns the first selected row after the key, or -1 when none is selected. Passing -1 as the
    // start means that no row is selected.
    std::int64_t Key(std::int64_t selected, unsigned char key, short modifiers = 0)
    {
        list.SelectOneRow(selected);
        list.HandleKeyDown(key, modifiers);
        std::int64_t r = -1;
        return list.GetFirstSelectedRow(&r) ? r : -1;
    }

    CPDialog dialog;
    CPDialogTextListItem list;
};

TEST_F(DialogLists, ANewTextListStartsWithoutDefaultRowOrHeaderAndKeepsSixteenBits)
{
    EXPECT_EQ(list.GetDefaultRow(), -1);
    EXPECT_EQ(list.GetHeaderHeight(), 0);
    EXPECT_EQ(list.GetSelectionMode(), 1);
    // The default row keeps the low 16 bits: 70000 - 65536 = 4464.
    list.SetDefaultRow(70000);
    EXPECT_EQ(list.GetDefaultRow(), 4464);
}

TEST_F(DialogLists, RowOperationsAnswerTheRowTheyMade)
{
    EXPECT_EQ(list.AddRow("x", 1), 0);
    EXPECT_EQ(list.AddRow("yz", 2), 1);
    // Adding several rows answers the last of them: rows 0 and 1 exist, the three new ones are 2
    // to 4.
    EXPECT_EQ(list.AddRows(3), 4);
    EXPECT_EQ(list.GetNbOfRows(), 5);
    EXPECT_EQ(list.InsertRow(2, "w", 1), 2);
    char buffer[1] = {};
    EXPECT_EQ(list.GetRow(2, buffer, 0), 1u);  // nothing copied, whole length told
    // The result is the row's full length, 2, although the buffer takes one byte. A caller can
    // thus compare it with the size it offered.
    EXPECT_EQ(list.GetRow(1, buffer, 1), 2u);
    EXPECT_EQ(buffer[0], 'y');
    // A text row reads as its UTF-8 bytes.
    list.SetStringRow(0, PStr("\x8E"));  // é in Mac Roman
    std::string utf8(4, '\0');
    EXPECT_EQ(list.GetRow(0, utf8.data(), 4), 2u);
    EXPECT_EQ(utf8.substr(0, 2), "\xC3\xA9");
    list.RemoveRows();
    EXPECT_EQ(list.GetNbOfRows(), 0);
}

TEST_F(DialogLists, ATextRowShowsAtMost254CharactersAndAByteRowNoText)
{
    CPDialogListHost& rows = Rows(dialog);
    // Added through the host because a Pascal string, with its one length byte, cannot carry 300
    // characters. Reading it back as a Pascal string and as shown text both cut it to 254.
    rows.AddRow(CPDialogListRow::Text(std::string(300, 'a')));
    list.AddRow("abc", 3);
    unsigned char text[256];
    EXPECT_EQ(list.GetStringRow(0, text)[0], 254);
    EXPECT_EQ(CPDialogListShownText(*HostOf(dialog)->Item(3), 0), std::string(254, 'a'));
    EXPECT_EQ(list.GetStringRow(1, text)[0], 0);
}

TEST_F(DialogLists, SortingComparesInCharacterCodeOrder)
{
    // Upper case sorts before lower case, as 'B' is 66, 'a' is 97 and 'b' is 98.
    Fill(Strings({"b", "B", "a"}));
    Rows(dialog).SortRows();
    EXPECT_EQ(Rows(dialog).Texts(), Strings({"B", "a", "b"}));
    // A sorted add answers the last row, not where the text went.
    EXPECT_EQ(list.AddStringRow(PStr("A"), true), 3);
    EXPECT_EQ(Rows(dialog).Texts(), Strings({"A", "B", "a", "b"}));
}

TEST_F(DialogLists, SelectionModes)
{
    Fill(Strings({"0", "1", "2", "3", "4", "5"}));
    // Mode 0 lets several rows be selected, mode 1 a single one. Going to mode 1 keeps the first
    // selected row and scrolls to it; going back to mode 0 does not restore the others, so row 5
    // is selected anew.
    list.SetSelectionMode(0);
    list.SelectRow(2, true);
    list.SelectRow(5, true);
    EXPECT_EQ(Selected(), (std::vector<std::int64_t>{2, 5}));
    list.SetSelectionMode(1);
    EXPECT_EQ(Selected(), (std::vector<std::int64_t>{2}));
    EXPECT_EQ(Rows(dialog).scrolledTo, 2);
    list.SetSelectionMode(0);
    list.SelectRow(5, true);
    EXPECT_EQ(Selected(), (std::vector<std::int64_t>{2, 5}));

    // Command-A: every row in mode 0, nothing in mode 1.
    list.HandleKeyDown('a', 0x100);
    EXPECT_EQ(Selected().size(), 6u);
    list.SetSelectionMode(1);
    list.SelectOneRow(3);
    list.HandleKeyDown('A', 0x100);
    EXPECT_EQ(Selected(), (std::vector<std::int64_t>{3}));
}

TEST_F(DialogLists, NavigationKeys)
{
    for (int i = 0; i < 30; ++i)
        list.AddStringRow(PStr("row " + std::to_string(i)), false);
    // Keys 11 and 12 move ten rows up and down and stop at the ends: 3 goes to 0, 27 to 29. With
    // nothing selected they count from row 0, giving 0 and 10, while the arrows 30 and 31 select
    // nothing. Keys 1 and 4 go to the first and last row.
    struct Case {
        std::int64_t selected;
        unsigned char key;
        std::int64_t expected;
    } const cases[] = {
        {15, 11, 5},  {15, 12, 25}, {3, 11, 0},   {27, 12, 29}, {-1, 11, 0}, {-1, 12, 10}, {0, 30, 0},
        {29, 31, 29}, {-1, 30, -1}, {-1, 31, -1}, {7, 1, 0},    {7, 4, 29},  {7, 30, 6},   {7, 31, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.selected << " key " << int(c.key));
        EXPECT_EQ(Key(c.selected, c.key), c.expected);
    }
}

TEST_F(DialogLists, MovingSelectedRows)
{
    // The selected rows are gathered, in their order, in front of the row that stood at the
    // target. In the first case B and G go before F; taking B out from above shifts F from 5 to 4,
    // so B lands in row 4 and not in row 5. The selection is empty afterwards.
    struct Case {
        std::vector<std::string> rows;
        std::vector<std::int64_t> selected;
        std::int64_t target;
        std::vector<std::string> expected;
    } const cases[] = {
        {Strings({"A", "B", "C", "D", "E", "F", "G"}), {1, 6}, 5, Strings({"A", "C", "D", "E", "B", "G", "F"})},
        {Strings({"A", "B", "C", "D", "E"}), {0, 4}, 2, Strings({"B", "A", "E", "C", "D"})},
        {Strings({"A", "B", "C", "D", "E"}), {0, 2}, 4, Strings({"B", "D", "A", "C", "E"})},
    };
    for (const Case& c : cases) {
        list.RemoveRows();
        Fill(c.rows);
        list.SetSelectionMode(0);
        for (std::int64_t r : c.selected)
            list.SelectRow(r, true);
        list.MoveCellsTo(c.target);
        EXPECT_EQ(Rows(dialog).Texts(), c.expected);
        EXPECT_TRUE(Selected().empty());
    }
}

TEST_F(DialogLists, RowsPastSixteenBitsSelectAndMove)
{
    CPDialogListHost& rows = Rows(dialog);
    // 40000 rows go past 32767, the largest signed 16-bit number, so a row number squeezed into a
    // short anywhere on the way would come back wrong.
    rows.AddRows(40000);
    list.SetStringRow(39998, PStr("before last"));
    list.SetStringRow(39999, PStr("last"));
    list.SetSelectionMode(0);
    list.SelectRow(39998, true);
    list.SelectRow(39999, true);
    std::int64_t r = 0;
    ASSERT_TRUE(list.GetFirstSelectedRow(&r));
    EXPECT_EQ(r, 39998);
    // r goes in holding the row just found, 39998, and comes back as the next selected one.
    ASSERT_TRUE(list.GetNextSelectedRow(&r));
    EXPECT_EQ(r, 39999);
    // Both moved rows lie below the target, so nothing above it is removed and they land exactly
    // at 35000 and 35001.
    list.MoveCellsTo(35000);
    unsigned char text[256];
    EXPECT_EQ(Bytes(list.GetStringRow(35000, text)), "before last");
    EXPECT_EQ(Bytes(list.GetStringRow(35001, text)), "last");
    EXPECT_EQ(list.GetNbOfRows(), 40000);
    list.SetSelectionMode(1);
    list.HandleKeyDown(4, 0);
    ASSERT_TRUE(list.GetFirstSelectedRow(&r));
    EXPECT_EQ(r, 39999);
}

TEST_F(DialogLists, TypeToSelect)
{
    Fill(Strings({"Alpha", "beta", "B\x90ta 2", "Gamma"}));  // Bêta
    // Advances the clock by `after` ticks before the key. A gap of 30 ticks still extends the
    // prefix, one of 61 starts a new one.
    auto typed = [&](unsigned char key, std::uint32_t after) {
        ticks += after;
        list.HandleKeyDown(key, 0);
        std::int64_t r = -1;
        return list.GetFirstSelectedRow(&r) ? r : -1;
    };
    EXPECT_EQ(typed('b', 0), 1);
    EXPECT_EQ(typed('e', 30), 1);
    EXPECT_EQ(list.TypedPrefix(), "be");
    EXPECT_EQ(typed('g', 61), 3);
    // No text starts with "3", so the prefix is read as a row number counted from 1, which is row
    // 2 here.
    EXPECT_EQ(typed('3', 61), 2);
    // Cleared first, because a key without a match leaves the selection alone and the old row
    // would hide that nothing was found.
    list.ClearSelection();
    EXPECT_EQ(typed('9', 61), -1);
    // The left and right arrows are typed characters too, and Tab is not.
    EXPECT_EQ(typed(9, 61), -1);
    EXPECT_EQ(list.TypedPrefix(), "9");

    // Backspace goes back to the first row and forgets the prefix.
    EXPECT_EQ(typed(8, 1), 0);
    EXPECT_EQ(list.TypedPrefix(), "");
}

TEST_F(DialogLists, TheTypedPrefixStopsAt31CharactersWithTheAlertSound)
{
    // Counts into a variable of the test, so it must be uninstalled before that variable goes out
    // of scope.
    struct CountingFeedback : SystemFeedback {
        explicit CountingFeedback(int& count) : beeps(count) {}
        void AlertSound() override { ++beeps; }
        unsigned short KeyModifiers() override { return 0; }
        int& beeps;
    };
    int beeps = 0;
    auto previous = InstallSystemFeedback(std::make_unique<CountingFeedback>(beeps));
    Fill(Strings({"x"}));
    std::vector<int> beepsAfter;
    // The keys come 10 ticks apart, close enough to build one prefix. None of them makes it match
    // the row "x", yet the first 31 are silent; the 32nd sounds the alert and is not added.
    for (int i = 0; i < 32; ++i) {
        ticks += 10;
        list.HandleKeyDown(static_cast<unsigned char>('a' + i % 26), 0);
        beepsAfter.push_back(beeps);
    }
    InstallSystemFeedback(std::move(previous));
    EXPECT_EQ(beepsAfter[30], 0);
    EXPECT_EQ(beepsAfter[31], 1);
    EXPECT_EQ(list.TypedPrefix().size(), 31u);
    EXPECT_EQ(list.TypedPrefix().substr(0, 3), "abc");
}

TEST_F(DialogLists, FindStringRowByPrefixWholeTextOrRowNumber)
{
    Fill(Strings({"Alpha", "beta", "B\x90ta 2"}));
    // Without `whole` a key matches as a prefix, ignoring case and accents: "b\x90t" finds "beta".
    // If no text matches, digits are taken as a row number from 1, so "002" is row 1, while "0"
    // and "4" lie outside the three rows. The digits work with `whole` too. A failed search leaves
    // r at 0.
    struct Case {
        const char* key;
        bool whole;
        bool found;
        std::int64_t row;
    } const cases[] = {
        {"beta", true, true, 1}, {"bet", true, false, 0}, {"BET", false, true, 1}, {"b\x90t", false, true, 1},
        {"0", false, false, 0},  {"002", false, true, 1}, {"4", false, false, 0},  {"3", true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::int64_t r = 0;
        EXPECT_EQ(list.FindStringRow(PStr(c.key), &r, c.whole), c.found);
        EXPECT_EQ(r, c.row);
    }
}

TEST_F(DialogLists, ADoubleClickEndsTheDialogOnlyWhenTheListSaysSo)
{
    Fill(Strings({"a", "b"}));
    CPRecordingDialogHost* host = HostOf(dialog);
    // False at first because no double click has happened. After the pass the host remembers one,
    // but the answer stays false until QuitOnDoubleClick is switched on.
    EXPECT_FALSE(list.HandleMouseDown());
    host->ScriptPass([host] { host->Item(3)->UserDoubleClickRow(1); });
    EXPECT_EQ(dialog.WaitForAction(), 3);
    EXPECT_FALSE(list.HandleMouseDown());
    list.QuitOnDoubleClick(true);
    EXPECT_TRUE(list.HandleMouseDown());
}

// The platform list's key rules, through the recording list.
class KeyDialog : public CPDialog {
public:
    KeyDialog() : CPDialog(kListDialog, nullptr, nullptr, 1, 2, 0, 0, 12) {}
    // Claims 'q' and names item 7 as the hit, which becomes the result of WaitForAction. Returning
    // false leaves a key to the normal handling.
    bool FilterProc(unsigned char key, short, short* item) override
    {
        if (key != 'q')
            return false;
        *item = 7;
        return true;
    }
};

class KeyRecorder : public CPDialogTextListItem {
public:
    using CPDialogTextListItem::CPDialogTextListItem;
    // Records the key, then passes it on, so the list still behaves as usual.
    void HandleKeyDown(unsigned char key, short modifiers) override
    {
        keys.push_back(key);
        CPDialogTextListItem::HandleKeyDown(key, modifiers);
    }
    std::vector<int> keys;
};

TEST_F(DialogLists, ListKeysGoToTheDialogOrToTheListItem)
{
    // A dialog of its own, since the fixture's is a plain CPDialog without this filter. The
    // recorder comes after it and is destroyed first.
    KeyDialog keyed;
    KeyRecorder recorder(&keyed, 3);
    CPRecordingDialogHost* host = HostOf(keyed);
    CPRecordingDialogItem* item = host->Item(3);

    for (unsigned char arrow = 28; arrow <= 31; ++arrow)
        EXPECT_TRUE(item->UserListKey(arrow));
    EXPECT_EQ(recorder.keys, (std::vector<int>{28, 29, 30, 31}));

    struct Case {
        unsigned char key;
        short hit;
    } const cases[] = {{13, 1}, {27, 2}, {'q', 7}};
    for (const Case& c : cases) {
        // UserListKey answers false for keys the list does not take. These go to the dialog
        // instead and end the pass: Return with 1, Escape with 2, 'q' with the filter's 7. The
        // recorder's count stays at 4 to prove that none reached the list item.
        host->ScriptPass([item, c] { EXPECT_FALSE(item->UserListKey(c.key)); });
        EXPECT_EQ(keyed.WaitForAction(), c.hit);
    }
    EXPECT_EQ(recorder.keys.size(), 4u);
    EXPECT_FALSE(item->UserListKey(0));
}

TEST_F(DialogLists, InAPlainDialogTheListTakesArrowsAndTypedLetters)
{
    Fill(Strings({"alpha", "beta", "gamma"}));
    CPRecordingDialogItem* item = HostOf(dialog)->Item(3);
    struct Case {
        std::int64_t from;
        unsigned char key;
        std::int64_t row;
    } const cases[] = {{0, kCPKeyDownArrow, 1}, {2, kCPKeyUpArrow, 1}, {0, 'g', 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        list.SelectOneRow(c.from);
        // Taken by the list, so no pass ends.
        EXPECT_TRUE(item->UserListKey(c.key));
        EXPECT_EQ(Selected(), (std::vector<std::int64_t>{c.row}));
    }
}

// Resource-set lists ---------------------------------------------------------------

class ResourceSetLists : public DialogLists {
protected:
    // Gives Alpha, Beta and Delta the IDs 128, 129 and 130; nextID is then 131 for records added
    // by a test.
    ResourceSetLists()
    {
        for (const char* name : {"Alpha", "Beta", "Delta"})
            set.AddResource(nextID++, PStr(name), TestRecord(), nullptr);
    }
    std::vector<std::string> Shown(CPResourceSetListItem& l)
    {
        std::vector<std::string> texts;
        unsigned char text[256];
        for (std::int64_t r = 0; r < l.GetNbOfRows(); ++r)
            texts.push_back(Bytes(l.GetStringRow(r, text)));
        return texts;
    }
    std::vector<short> Ids(const CPArray_T<short>& ids)
    {
        std::vector<short> out;
        // CPArray_T counts its items from 1.
        for (unsigned i = 1; i <= ids.GetNumItems(); ++i) {
            short id = 0;
            ids.GetArrayItem(i, &id);
            out.push_back(id);
        }
        return out;
    }

    CPMemoryResourceStorage storage;
    TestRecordSet set{storage};
    short nextID = 128;
};

TEST_F(ResourceSetLists, TheExtraRowShowsItsNameOrTheUndefinedName)
{
    // A second dialog, because the fixture's list already wraps item 3 of `dialog`. The inner
    // block ends the first list before another one takes the same item.
    CPDialog other(kListDialog, nullptr, nullptr, 1, 2, 0, 0, 12);
    {
        CPResourceSetListItem rows(&other, &set, true, nullptr, 3, false);
        // The literal is split because a hex escape takes in every hex digit that follows, and the
        // 'f' of "fini" is one.
        EXPECT_EQ(Shown(rows), Strings({"Non d\x8E"
                                        "fini",
                                        "Alpha", "Beta", "Delta"}));
    }
    std::string name = "Aucun";
    auto named = std::make_unique<CPResourceSetListItem>(&other, &set, true, PStr(name), 3, false);
    name = "changed";  // the list keeps its own copy
    EXPECT_EQ(Shown(*named)[0], "Aucun");
}

TEST_F(ResourceSetLists, SelectionAsRecordIDs)
{
    CPDialog other(kListDialog, nullptr, nullptr, 1, 2, 0, 0, 12);
    CPResourceSetListItem rows(&other, &set, true, nullptr, 3, false);
    CPArray_T<short> ids;
    rows.SelectOneRow(0);
    rows.GetSelection(ids);
    EXPECT_EQ(Ids(ids), (std::vector<short>{0}));

    rows.SetSelectionMode(0);
    CPArray_T<short> wanted;
    // The extra row stands for ID 0 and pushes the records down by one, so 130 is row 3. The set
    // has no 999, and that ID is passed over without selecting anything.
    for (short id : {short(0), short(130), short(999)})
        wanted.AddItem(id);
    rows.SetSelection(wanted);
    EXPECT_EQ(Rows(other).SelectedRows(), (std::vector<std::int64_t>{0, 3}));
    rows.GetSelection(ids);
    EXPECT_EQ(Ids(ids), (std::vector<short>{0, 130}));

    // With marks, the IDs mark rows and the marks are the selection.
    rows.EnableMarks(true);
    rows.ClearSelection();
    // Row 2 is Beta, ID 129. SetSelection adds a mark for 130 to the one already there and clears
    // the selected row, hence the two IDs read back.
    rows.MarkRow(2, true);
    rows.SelectOneRow(1);
    CPArray_T<short> third;
    third.AddItem(130);
    rows.SetSelection(third);
    EXPECT_TRUE(Rows(other).SelectedRows().empty());
    rows.GetSelection(ids);
    EXPECT_EQ(Ids(ids), (std::vector<short>{129, 130}));
    // With marks on, a click toggles the row's mark. Row -1 stands for a click on no row and must
    // be tolerated.
    rows.SingleClick(2);
    EXPECT_FALSE(rows.RowIsMarked(2));
    rows.SingleClick(-1);
}

TEST_F(ResourceSetLists, TheListFollowsTheSet)
{
    CPDialog other(kListDialog, nullptr, nullptr, 1, 2, 0, 0, 12);
    // The second argument is the record's position in the set, counted from 1. Delta goes, which
    // leaves room for a new record at the end.
    set.RemoveResource(130, 3);
    CPResourceSetListItem rows(&other, &set, false, nullptr, 3, false);
    rows.SelectOneRow(0);
    const short id = nextID++;
    set.AddResource(id, PStr("Charlie"), TestRecord(), nullptr);
    // Position 3 in the set is row 2 in a list without the extra row. The new record is selected
    // and scrolled into view, replacing the earlier selection of row 0.
    ASSERT_EQ(set.GetResourceIndex(id), 3);
    EXPECT_EQ(rows.GetNbOfRows(), 3);
    EXPECT_EQ(Rows(other).SelectedRows(), (std::vector<std::int64_t>{2}));
    EXPECT_EQ(Rows(other).scrolledTo, 2);
    EXPECT_EQ(Shown(rows), Strings({"Alpha", "Beta", "Charlie"}));

    // A record's mark follows the record when another one goes.
    rows.MarkRow(2, true);
    // Beta leaves and Charlie moves up from row 2 to row 1, with its mark.
    set.RemoveResource(129, 2);
    EXPECT_EQ(Shown(rows), Strings({"Alpha", "Charlie"}));
    EXPECT_TRUE(rows.RowIsMarked(1));
    set.RemoveResource(id, 2);
    EXPECT_EQ(Shown(rows), Strings({"Alpha"}));
}

TEST_F(ResourceSetLists, AListThatEndsBeforeItsSetHearsNoMore)
{
    CPDialog other(kListDialog, nullptr, nullptr, 1, 2, 0, 0, 12);
    {
        CPResourceSetListItem rows(&other, &set, false, nullptr, 3, false);
    }
    set.AddResource(nextID++, PStr("Echo"), TestRecord(), nullptr);
    // The three rows stay in the dialog after their list item has ended. A count of 4 would mean
    // that the set still notified it.
    EXPECT_EQ(Rows(other).Count(), 3);
}

}  // namespace
