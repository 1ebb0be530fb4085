/*
 * Tests pop-ups and combo boxes by comparing two views of one item: the wrapper, and the recording
 * control behind Field. The wrapper counts entries from 1 and keeps 0 for no choice, while the
 * control counts from 0, so wrapper value 2 is control value 1. A user's pick reaches the control
 * first and marks the wrapper dirty; the wrapper's value follows only when the pick is taken over.
 * The tests also pin down which entries are left when a wrapper clears its list or is destroyed.
 */
#include "framework/dialogs/CPDialogPopUpItems.h"
#include "tests/framework/dialogs/ItemTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using PopUpItems = ItemDialog;

const std::vector<std::string> kABC = {"A", "B", "C"};

TEST_F(PopUpItems, APopUpKeepsItsFixedEntriesAndRemovesTheProgramsOnes)
{
    {
        CPDialogPopUpItem popUp(dialog.get(), kPopUp, kMenuABC, 2);
        EXPECT_EQ(EntryTitles(Field(kPopUp)), kABC);
        EXPECT_EQ(popUp.GetNbOfFixedItems(), 3);
        EXPECT_EQ(popUp.GetValue(), 2);
        EXPECT_EQ(Field(kPopUp).GetValue(), 1);

        popUp.AddItem(PStr("D"));
        // A null title adds a separator, which EntryTitles shows as "-".
        popUp.AddItem(nullptr);
        // The new entry takes number 5 and pushes the separator to 6.
        popUp.InsertItem(5, PStr("E"));
        EXPECT_EQ(EntryTitles(Field(kPopUp)), (std::vector<std::string>{"A", "B", "C", "D", "E", "-"}));
        popUp.ClearPopUpItem();
        EXPECT_EQ(EntryTitles(Field(kPopUp)), kABC);

        popUp.AddItem(PStr("D"));
        popUp.AddItem(PStr("E"));
        popUp.AddItem(PStr("F"));
        EXPECT_EQ(popUp.GetLastItem(), 6);
        // Entry 4 is D, the first of the added ones; E and F move up and are still there when the
        // wrapper ends.
        popUp.DeleteItem(4);
        EXPECT_EQ(EntryTitles(Field(kPopUp)), (std::vector<std::string>{"A", "B", "C", "E", "F"}));
    }
    // The destructor took E and F away, and the wrapper has left the dialog.
    EXPECT_EQ(EntryTitles(Field(kPopUp)), kABC);
    EXPECT_EQ(dialog->GetDialogItem(kPopUp), nullptr);
}

TEST_F(PopUpItems, EntryOperationsPastTheLastEntryChangeNothing)
{
    CPDialogPopUpItem popUp(dialog.get(), kPopUp, kMenuABC, 1);
    // With three entries, 0 lies before the first, 4 is the first past the end and 40 is far
    // beyond.
    for (short n : {short{0}, short{4}, short{40}}) {
        SCOPED_TRACE(n);
        popUp.SetItem(n, PStr("Z"));
        popUp.SetItemEnable(n, false);
        PStr buffer("unchanged");
        EXPECT_EQ(Bytes(popUp.GetItem(n, buffer)), "unchanged");
        EXPECT_EQ(EntryTitles(Field(kPopUp)), kABC);
        for (const auto& entry : Field(kPopUp).entries)
            EXPECT_TRUE(entry.enabled);
    }
    popUp.SetItem(3, PStr("Z"));
    popUp.SetItemEnable(3, false);
    unsigned char title[256];
    EXPECT_EQ(Bytes(popUp.GetItem(3, title)), "Z");
    // The control's index 2 is the wrapper's entry 3.
    EXPECT_FALSE(Field(kPopUp).IsEntryEnabled(2));
    EXPECT_EQ(Bytes(popUp.GetValue(title)), "A");
}

TEST_F(PopUpItems, APickIsSeenAtOnceAndTakenOverByTheDialogsHandling)
{
    CPDialogPopUpItem popUp(dialog.get(), kPopUp, kMenuABC, 1);
    EXPECT_FALSE(popUp.IsDirty());
    // Index 2 of the control is entry 3, the value expected once the pick is taken over.
    EXPECT_EQ(Wait([&] { Field(kPopUp).UserSetValue(2); }), kPopUp);
    EXPECT_TRUE(popUp.IsDirty());
    EXPECT_EQ(popUp.GetValue(), 1);
    // Returns false and yet takes the pick over: the value goes from 1 to 3.
    EXPECT_FALSE(dialog->HandleDefaultAction(kPopUp));
    EXPECT_EQ(popUp.GetValue(), 3);
    popUp.SetValue(2);
    // Setting a value from the program clears the mark left by the pick and moves the control too.
    EXPECT_FALSE(popUp.IsDirty());
    EXPECT_EQ(Field(kPopUp).GetValue(), 1);

    // Without a description the pop-up keeps what it has.
    CPDialogPopUpItem bare(dialog.get(), kPopUp, 999, 0);
    // No menu 999 is in the table, so the three entries already in the control count as the fixed
    // ones.
    EXPECT_EQ(bare.GetNbOfFixedItems(), 3);
    EXPECT_EQ(bare.GetValue(), 0);
}

TEST_F(PopUpItems, SizesPopUpFindsItsSizeOrFallsBackToNine)
{
    CPMenuDescription sizes;
    sizes.id = 302;
    for (const char* title : {"9", "10", "12"})
        sizes.items.push_back(CPMenuDescriptionItem{0, "line", title});
    menus.Add(sizes);
    CPDialogSizesPopUpItem twelve(dialog.get(), kPopUp, 302, 12);
    EXPECT_EQ(twelve.GetValue(), 3);
    EXPECT_EQ(twelve.GetSize(), 12);
    EXPECT_TRUE(twelve.SetSize(10));
    EXPECT_EQ(twelve.GetSize(), 10);
    // No entry reads 11, so the call fails and the size stays at 10.
    EXPECT_FALSE(twelve.SetSize(11));
    EXPECT_EQ(twelve.GetSize(), 10);
}

TEST_F(PopUpItems, AComboBoxReadsUndefinedWhileItsControlShowsTheFirstEntry)
{
    CPDialogComboItem combo(dialog.get(), kCombo, 0, kMenuABC, 2, nullptr, false);
    EXPECT_EQ(EntryTitles(Field(kCombo)), kABC);
    EXPECT_EQ(combo.GetValue(), 2);
    combo.SetValue(0);
    EXPECT_EQ(combo.GetValue(), 0);
    EXPECT_TRUE(combo.IsUndefined());
    // Index 0 stands for the first entry here, so the control alone cannot tell an undefined combo
    // from one set to 1.
    EXPECT_EQ(Field(kCombo).GetValue(), 0);
    combo.SetUndefined(false);
    // Clearing the flag takes up the entry the control shows: index 0, thus entry 1.
    EXPECT_EQ(combo.GetValue(), 1);
    combo.SetUndefined(true);
    EXPECT_EQ(combo.GetValue(), 0);

    // A pick not taken over yet becomes the value when the flag is cleared.
    EXPECT_EQ(Wait([&] { Field(kCombo).UserSetValue(2); }), kCombo);
    EXPECT_TRUE(combo.IsDirty());
    EXPECT_EQ(combo.GetValue(), 0);
    // The control stands at index 2 after the pick, so the value goes from 0 to 3.
    combo.SetDirty(false);
    EXPECT_EQ(combo.GetValue(), 3);
    EXPECT_FALSE(combo.IsDirty());
}

TEST_F(PopUpItems, ComboKeysChooseEntriesAndNeverReachTheText)
{
    CPDialogComboItem combo(dialog.get(), kCombo, 0, kMenuABC, 1, nullptr, false);
    Field(kCombo).SetText("A");

    unsigned char key = 'a';
    EXPECT_FALSE(combo.CharFilter(0x0100, &key));
    // The filter rewrites the key through the pointer, here to upper case, and leaves the choice
    // alone.
    EXPECT_EQ(key, 'A');
    EXPECT_EQ(combo.GetValue(), 1);

    // Key 30 steps back one entry and 31 forward, stopping at 1 and 3. Key 8 goes to the first
    // entry from anywhere, and 'x' changes nothing.
    struct Case {
        short from;
        unsigned char key;
        short to;
    } const cases[] = {
        {1, 30, 1}, {1, 31, 2}, {2, 30, 1}, {3, 31, 3}, {3, 8, 1}, {1, 8, 1}, {2, 'x', 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << int(c.key));
        combo.SetValue(c.from);
        // False means the control did not take the key as text, even when the key changed the
        // choice.
        EXPECT_FALSE(Field(kCombo).UserKey(c.key));
        EXPECT_EQ(combo.GetValue(), c.to);
    }
    // Typed text is refused too.
    EXPECT_FALSE(Field(kCombo).UserType("B"));
    EXPECT_EQ(Field(kCombo).Text(), "A");
}

// Chooses entry 2 on "b", then moves on as a Tab would.
class ChoosingCombo : public CPDialogComboItem {
public:
    using CPDialogComboItem::CPDialogComboItem;
    // All three arguments are in and out. On true the caller goes on with the entry, modifiers and
    // key left here; key 9 is the Tab that moves the focus. On false they stay untouched.
    bool ChooseItem(short* n, short* modifiers, unsigned char* key) override
    {
        if (*key != 'b')
            return false;
        *n = 2;
        *modifiers = 0;
        *key = 9;
        return true;
    }
};

TEST_F(PopUpItems, AChosenEntryMovesTheFocusOnOrSelectsTheText)
{
    ChoosingCombo combo(dialog.get(), kCombo, 0, kMenuABC, 1, nullptr, false);
    const int selected = Field(kCombo).selectCount;
    unsigned char key = 'b';
    // The focus leaves the combo, item 10, and comes round to the text field, item 3.
    EXPECT_EQ(Wait([&] { combo.CharFilter(0, &key); }), kText);
    EXPECT_EQ(combo.GetValue(), 2);
    // An unchanged count shows that the combo's text is not selected when the focus moves on.
    EXPECT_EQ(Field(kCombo).selectCount, selected);

    // Tab alone: backwards with Shift, and nothing for other keys.
    EXPECT_FALSE(combo.GoToNextFocusItem(0, 'b'));
    // Backwards from item 10 the focus lands on field 8, passing over the pop-up, item 9.
    EXPECT_EQ(Wait([&] { EXPECT_TRUE(combo.GoToNextFocusItem(0x0200, 9)); }), kAuto);
}

TEST_F(PopUpItems, MonthsComboChoosesAMonthByItsDigit)
{
    CPMonthsComboItem months(dialog.get(), kMonths, 0, kMenuMonths, 3, nullptr, false);
    unsigned char key = '7';
    EXPECT_FALSE(months.CharFilter(0, &key));
    EXPECT_EQ(months.GetValue(), 7);
    // Neither digit changes the choice: it stays at 7, set by the key before.
    for (unsigned char digit : {'0', '1'}) {
        key = digit;
        EXPECT_FALSE(months.CharFilter(0, &key));
        EXPECT_EQ(months.GetValue(), 7);
    }
}

TEST_F(PopUpItems, AComboBoxLeavesItsEntriesBehind)
{
    {
        CPDialogComboItem combo(dialog.get(), kCombo, 0, kMenuABC, 1, nullptr, false);
        combo.AddItem(PStr("D"));
        combo.InsertItem(1, PStr("Z"));
        combo.SetItem(2, PStr("a"));
        unsigned char title[256];
        EXPECT_EQ(Bytes(combo.GetItem(2, title)), "a");
        EXPECT_EQ(EntryTitles(Field(kCombo)), (std::vector<std::string>{"Z", "a", "B", "C", "D"}));
        // Clearing keeps the first three entries by position, not by origin: the inserted Z stays
        // while C, which came from the menu, goes along with D.
        combo.ClearComboItem();
        EXPECT_EQ(EntryTitles(Field(kCombo)), (std::vector<std::string>{"Z", "a", "B"}));
        combo.AddItem(PStr("E"));
    }
    // Unlike a pop-up, the combo's destructor removes nothing, so E is still in the control.
    EXPECT_EQ(EntryTitles(Field(kCombo)), (std::vector<std::string>{"Z", "a", "B", "E"}));
}

}  // namespace
