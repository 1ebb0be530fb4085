/*
 * Checks the pop-up and combo items that let a user choose a record of a resource set inside a
 * dialog. The fixture builds a dialog over a set with the records 128 (R1) and 129 (R2), and
 * installs a menu provider and a beep counter that it later puts back. Tests wrap one dialog item,
 * then change the set or play a user's pick, and compare the recorded menu entries with the
 * wrapper's value. That value is a record number, 0 when none is chosen, whereas menu positions
 * count from 1.
 */
#include "framework/core/CPMenuDescription.h"
#include "framework/dialogs/CPResourceSetDialogItems.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "system/SystemFeedback.h"
#include "tests/framework/dialogs/ListTestSupport.h"
#include "tests/framework/persistence/DataStructureTestSupport.h"
#include "tests/framework/ui/FeedbackTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Step = ScriptedHostFactory::Step;

// A set whose editor answers from the test and that can be sorted.
class CommandSet : public EntrySet {
public:
    using EntrySet::EditResource;
    using EntrySet::EntrySet;
    // Sorting has to be allowed here for the pop-up with all its commands to offer "Trier...".
    bool CanSortResources() override { return true; }
    // Stands in for the user's editor: false is a cancelled edit, true an accepted one. A failure
    // is thrown before the answer is looked at, so failEdit wins over acceptEdit.
    bool EditResource(unsigned char*, Entry*) override
    {
        if (failEdit)
            throw std::runtime_error("editor failed");
        return acceptEdit;
    }
    bool acceptEdit = true;
    bool failEdit = false;
};

class ResourceSetItems : public ::testing::Test, public ListDialogFixture {
protected:
    static constexpr int kDialog = 5301;
    static constexpr short kPopUp = 3, kCombo = 4, kField = 5;
    static constexpr short kFixedMenu = 400;

    ResourceSetItems()
    {
        CPDialogDescription d;
        d.count = 5;
        d.width = 400;
        d.height = 200;
        d.items = {Item(1, kItemTypeDefaultButton, 300, 160, 80, 20, "OK"),
                   Item(2, kItemTypeCancelButton, 200, 160, 80, 20, "Annuler"),
                   Item(kPopUp, kItemTypePopUpItem, 10, 10, 150, 20), Item(kCombo, kItemTypeComboItem, 10, 40, 150, 20),
                   Item(kField, kItemTypeEditText, 10, 70, 150, 20)};
        table.Add(kDialog, d);
        // The fixed entries X and None, which a pop-up shows between its commands and the records.
        CPMenuDescription fixed;
        fixed.id = kFixedMenu;
        for (const char* title : {"X", "None"})
            fixed.items.push_back(CPMenuDescriptionItem{0, "line", title});
        menus.Add(fixed);
        mPreviousMenus = CPSetMenuDescriptionProvider(&menus);
        mPreviousFeedback = InstallSystemFeedback(std::make_unique<CountedBeeps>(beeps));

        set.AddResource(128, PStr("R1"), Entry(), nullptr);
        set.AddResource(129, PStr("R2"), Entry(), nullptr);
        // Built last, when the menus, the feedback and the records are all in place.
        dialog = std::make_unique<CPDialog>(kDialog, nullptr, nullptr, 1, 2, 0, 0, 0);
    }
    ~ResourceSetItems() override
    {
        // The dialog goes first, while the set and the menu provider it may use still exist. Only
        // then are the previous feedback and provider put back.
        dialog.reset();
        InstallSystemFeedback(std::move(mPreviousFeedback));
        CPSetMenuDescriptionProvider(mPreviousMenus);
    }

    CPRecordingDialogItem& Field(short n) { return *HostOf(*dialog)->Item(n); }

    // The user picks entry n (1-based) and the dialog hands over the hit.
    void Pick(short item, short n)
    {
        // The recorded field counts its entries from 0, the wrapper from 1, hence n - 1.
        HostOf(*dialog)->ScriptPass([this, item, n] { Field(item).UserSetValue(n - 1); });
        const short hit = dialog->WaitForAction();
        ASSERT_EQ(hit, item);
        // False means that the hit does not end the dialog. The call must still be made, since it
        // lets the wrapper act on the pick.
        EXPECT_FALSE(dialog->HandleDefaultAction(hit));
    }

    CPMemoryResourceStorage storage;
    // Built on the storage, which therefore has to be declared before it.
    CommandSet set{storage};
    CPMenuDescriptionTable menus;
    int beeps = 0;
    std::unique_ptr<CPDialog> dialog;

private:
    CPMenuDescriptionProvider* mPreviousMenus;
    std::unique_ptr<SystemFeedback> mPreviousFeedback;
};

TEST_F(ResourceSetItems, APopUpListsCommandsFixedEntriesThenRecords)
{
    {
        // The five flags ask in turn for the add, modify, list and sort commands, and for the last
        // fixed entry to serve as the empty choice.
        CPResourceSetPopUpItem popUp(dialog.get(), kPopUp, &set, kFixedMenu, 0, true, true, true, true, true);
        EXPECT_EQ(EntryTitles(Field(kPopUp)), (std::vector<std::string>{"Sans-nom...", "Modifier...", "Ressources...",
                                                                        "Trier...", "-", "X", "None", "R1", "R2"}));
        // Four commands and the separator take positions 1 to 5 and X is 6, so None, the empty
        // choice, is 7 and R1 is 8.
        EXPECT_EQ(popUp.GetEmptyChoicePosition(), 7);
        EXPECT_EQ(popUp.GetFirstResourcePosition(), 8);
        EXPECT_EQ(popUp.GetFirstItem(), 7);
        EXPECT_EQ(popUp.GetLastItem(), 9);

        // Nothing chosen reads as the empty choice.
        EXPECT_EQ(popUp.CPDialogPopUpItem::GetValue(), 7);
        EXPECT_EQ(popUp.GetValue(), 0);
        popUp.SetValue(129);
        // The qualified call reads the plain menu position, 9 for R2. The field below counts from
        // 0 and holds 8, and the wrapper's own GetValue gives the record number 129.
        EXPECT_EQ(popUp.CPDialogPopUpItem::GetValue(), 9);
        EXPECT_EQ(Field(kPopUp).GetValue(), 8);
        EXPECT_EQ(popUp.GetValue(), 129);
        // No record has this number, so the pop-up falls back to the empty choice.
        popUp.SetValue(555);
        EXPECT_EQ(popUp.GetValue(), 0);
        EXPECT_EQ(popUp.CPDialogPopUpItem::GetValue(), 7);
    }
    // Ending the wrapper takes its commands and records away.
    EXPECT_EQ(EntryTitles(Field(kPopUp)), (std::vector<std::string>{"X", "None"}));
}

TEST_F(ResourceSetItems, ReloadsRebuildTheSameEntriesAndKeepTheChosenNumber)
{
    CPResourceSetPopUpItem popUp(dialog.get(), kPopUp, &set, 0, 129, false, false, true, false, false);
    EXPECT_EQ(EntryTitles(Field(kPopUp)), (std::vector<std::string>{"Ressources...", "-", "R1", "R2"}));
    EXPECT_EQ(popUp.GetValue(), 129);

    // Renaming a record is enough to rebuild the entries; the test makes no reload call of its
    // own.
    set.SetResourceName(128, PStr("R0"));
    EXPECT_EQ(EntryTitles(Field(kPopUp)), (std::vector<std::string>{"Ressources...", "-", "R0", "R2"}));

    set.AddResource(130, PStr("R3"), Entry(), nullptr);
    EXPECT_EQ(EntryTitles(Field(kPopUp)), (std::vector<std::string>{"Ressources...", "-", "R0", "R2", "R3"}));
    // The choice follows the record and not a stale position: after the list command, the
    // separator and R0, R2 is entry 4.
    EXPECT_EQ(popUp.CPDialogPopUpItem::GetValue(), 4);
    EXPECT_EQ(Field(kPopUp).GetValue(), 3);
    EXPECT_EQ(popUp.GetEditListEntry().position, 1);
    EXPECT_EQ(popUp.GetFirstResourcePosition(), 3);
}

TEST_F(ResourceSetItems, TheModifyEntryNamesTheRecordChosenBeforeThePick)
{
    CPResourceSetPopUpItem popUp(dialog.get(), kPopUp, &set, kFixedMenu, 0, false, true, false, false, true);
    // Modify, separator, X, None, R1, R2.
    const short r1 = popUp.GetFirstResourcePosition();
    // The entries are Modify, separator, X, None, R1 and R2, so this picks position 5.
    Pick(kPopUp, r1);
    EXPECT_EQ(popUp.GetValue(), 128);
    EXPECT_TRUE(popUp.IsDirty());
    // Nothing was chosen before this pick, so the entry has no record to name and stays disabled,
    // although 128 is now the value.
    EXPECT_EQ(Field(kPopUp).entries[0].title, "Modifier...");
    EXPECT_FALSE(Field(kPopUp).entries[0].enabled);

    Pick(kPopUp, static_cast<short>(r1 + 1));
    // The entry names R1, the record held before the pick, while the value has already moved on to
    // R2.
    EXPECT_EQ(Field(kPopUp).entries[0].title, "Modifier R1...");
    EXPECT_TRUE(Field(kPopUp).entries[0].enabled);
    EXPECT_EQ(popUp.GetValue(), 129);
}

TEST_F(ResourceSetItems, TheAddEntryChoosesTheNewRecordOrPutsTheChoiceBack)
{
    CPResourceSetPopUpItem popUp(dialog.get(), kPopUp, &set, 0, 129, true, false, false, false, false);
    ASSERT_EQ(popUp.GetAddEntry().position, 1);

    set.acceptEdit = false;
    Pick(kPopUp, 1);
    // A cancelled edit restores 129. Without that the pop-up would be left standing on its own
    // command entry.
    EXPECT_EQ(popUp.GetValue(), 129);
    EXPECT_EQ(set.GetResourcesCount(), 2);

    set.failEdit = true;
    Pick(kPopUp, 1);
    EXPECT_EQ(popUp.GetValue(), 129);
    // The editor's exception does not reach the dialog's caller: the user hears one beep and the
    // choice is put back.
    EXPECT_EQ(beeps, 1);

    set.failEdit = false;
    set.acceptEdit = true;
    Pick(kPopUp, 1);
    ASSERT_EQ(set.GetResourcesCount(), 3);
    const short added = set.GetNthResource(3, true);
    // The new record is chosen at once, under the number that the set gave it.
    EXPECT_EQ(popUp.GetValue(), added);
    EXPECT_EQ(EntryTitles(Field(kPopUp)).back(), "Sans-nom");
}

TEST_F(ResourceSetItems, AComboWithoutFixedEntriesIsUndefinedUntilARecordIsChosen)
{
    Point where{40, 50};
    CPResourceSetComboItem combo(dialog.get(), kCombo, 0, 0, &set, 0, false, false, false, false, &where, false);
    EXPECT_EQ(EntryTitles(Field(kCombo)), (std::vector<std::string>{"R1", "R2"}));
    // Without a fixed menu there is no entry that could mean "none", so position 0 and the
    // undefined state stand for it.
    EXPECT_EQ(combo.GetUndefinedPosition(), 0);
    EXPECT_TRUE(combo.IsUndefined());
    EXPECT_EQ(combo.GetValue(), 0);
    combo.SetValue(129);
    EXPECT_FALSE(combo.IsUndefined());
    EXPECT_EQ(combo.GetValue(), 129);
    // Going back to undefined drops the record number too, although R2 is still in the list.
    combo.SetUndefined(true);
    EXPECT_TRUE(combo.IsUndefined());
    EXPECT_EQ(combo.GetValue(), 0);
}

TEST_F(ResourceSetItems, ATypedLetterOpensTheChooser)
{
    // Chooser rows: the extra "no record" row, R1, R2.
    const Step pressCancel = [](CPRecordingDialogHost& h) { h.ButtonClick(*h.Item(2)); };
    // Rows count from 0 and the extra row is 0, so R1 is row 1 and R2 is row 2.
    const Step clickR2 = [](CPRecordingDialogHost& h) { h.Item(3)->UserClickRow(2); };
    const Step pressOK = [](CPRecordingDialogHost& h) { h.ButtonClick(*h.Item(1)); };
    const Step clickR1 = [](CPRecordingDialogHost& h) { h.Item(3)->UserClickRow(1); };
    // Key 9 is the tab character, typed while the list has the keyboard.
    const Step tab = [](CPRecordingDialogHost& h) { h.Item(3)->UserListKey(9); };
    // One script for each chooser, in the order in which the typed letters open them.
    factory.scripts = {{pressCancel}, {clickR2, pressOK}, {clickR1, tab}};

    Point where{40, 50};
    CPResourceSetComboItem combo(dialog.get(), kCombo, 0, 0, &set, 128, false, false, false, false, &where, false);
    // CharFilter returns false because the letter is used up by opening the chooser and must not
    // be typed into the field.
    const auto type = [&](unsigned char key) { EXPECT_FALSE(combo.CharFilter(0, &key)); };

    type('r');
    // Cancel leaves the earlier record, and the focus is not sent anywhere.
    EXPECT_EQ(combo.GetValue(), 128);
    EXPECT_EQ(dialog->GetNextFocusItem(), -1);

    type('r');
    EXPECT_EQ(combo.GetValue(), 129);
    EXPECT_EQ(dialog->GetNextFocusItem(), -1);

    type('r');
    EXPECT_EQ(combo.GetValue(), 128);
    // Tab accepts the row as OK does, and also moves the focus on to the field after the combo.
    EXPECT_EQ(dialog->GetNextFocusItem(), kField);
    // The fixture's dialog and the three choosers make four hosts.
    EXPECT_EQ(factory.hosts.size(), 4u);
}

}  // namespace
