/*
 * Runs dialogs without a screen by scripting what happens during each pass of their loop. The
 * fixture registers three descriptions and opens the large one with default item 1 and cancel item
 * 2; Wait queues a step and returns the item hit, which a test may then pass to
 * HandleDefaultAction as a real caller would. Item wrappers are mostly locals that register in
 * their constructor and unregister in their destructor, so scopes decide which wrapper the dialog
 * sees. The last tests cover splash dialogs, which run passes or wait out a time, and the guards
 * that own a dialog and keep its position.
 */
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogLog.h"
#include "framework/dialogs/CPSplashDialog.h"
#include "framework/dialogs/CPStackDialog.h"
#include "system/RunLoop.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/dialogs/CPRecordingDialogHost.h"
#include "tests/framework/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// These numbers are keys into the fixture's table, so they only have to differ from one another.
constexpr int kLoopDialog = 5101;
constexpr int kSingleEditDialog = 5102;
constexpr int kTabDialog = 5103;
constexpr int kMissingDialog = 5199;  // no description

// Item kinds of the loop dialog, by number: default button 1, cancel
// button 2, button 3, check box 4, radio button 5, static text 6, edit
// fields 7, 13 and 35, user items 8 to 12, radio buttons 19 and 20, static
// texts elsewhere.
short LoopKind(short n)
{
    // Edit fields sit in the middle and at the very end, number 35, so that a focus search has to
    // wrap and a validation that stops one item early is noticed.
    switch (n) {
        case 1: return kItemTypeDefaultButton;
        case 2: return kItemTypeCancelButton;
        case 3: return kItemTypeButton;
        case 4: return kItemTypeCheckBox;
        case 5:
        case 19:
        case 20: return kItemTypeRadioButton;
        case 7:
        case 13:
        case 35: return kItemTypeEditText;
        default: return n >= 8 && n <= 12 ? kItemTypeUserItem : kItemTypeStaticText;
    }
}

// Refuses its content while `valid` is false; counts the questions.
class Checked : public CPDialogItem {
public:
    using CPDialogItem::CPDialogItem;
    // Fills the message as a Pascal string, here a length byte of 19 followed by the text, and
    // only when it refuses.
    bool IsValid(unsigned char* message) override
    {
        // Counted before the answer, so accepted questions count as well.
        ++asked;
        if (valid)
            return true;
        const std::string text = "Montant incorrect !";
        message[0] = static_cast<unsigned char>(text.size());
        text.copy(reinterpret_cast<char*>(message + 1), text.size());
        return false;
    }
    bool valid = true;
    int asked = 0;
};

class Focusable : public CPDialogItem {
public:
    // Puts an item into the focus search that is not an edit field and would otherwise be passed
    // over.
    Focusable(CPDialog* dialog, short item) : CPDialogItem(dialog, item) { SetCanGetFocus(true); }
};

class DialogLoop : public ::testing::Test {
protected:
    // The table must be installed and filled before the dialog at the end is built, because a
    // dialog loads its description while it is constructed.
    DialogLoop()
    {
        mPreviousProvider = CPSetDialogDescriptionProvider(&table);
        mPreviousSink = CPSetDialogLogSink([](const std::string&) {});

        CPDialogDescription loop;
        loop.count = 35;
        loop.width = 400;
        loop.height = 300;
        // Item n lies at left 10, top 20 × n, and is 100 by 20. The geometry tests count on this:
        // item 6 starts at 120, item 7 at 140, item 9 at 180.
        for (short n = 1; n <= 35; ++n)
            loop.items.push_back(Item(n, LoopKind(n), 10, static_cast<short>(20 * n), 100, 20));
        table.Add(kLoopDialog, loop);

        CPDialogDescription single;
        single.count = 2;
        // A single edit field, so a focus search finds no other candidate.
        single.items = {Item(1, kItemTypeDefaultButton, 10, 10, 80, 20), Item(2, kItemTypeEditText, 10, 40, 80, 20)};
        table.Add(kSingleEditDialog, single);

        CPDialogDescription tabs;
        tabs.count = 7;
        tabs.items.push_back(Item(1, kItemTypeTabView, 0, 0, 300, 200));
        const char* const titles[] = {"Un", "Deux", "Trois"};
        // Page t uses numbers 2 + 2t and 3 + 2t, giving 2 and 3, 4 and 5, 6 and 7; with the tab
        // view as item 1 that makes the count of 7.
        for (short t = 0; t < 3; ++t) {
            CPDialogItemDescription begin =
                Item(static_cast<short>(2 + 2 * t), kItemTypeTabItemBegin, 0, 0, 0, 0, titles[t]);
            CPDialogItemDescription end = Item(static_cast<short>(3 + 2 * t), kItemTypeTabItemEnd, 0, 0, 0, 0);
            // All three tabs refer to item 1, the tab view.
            end.tab = 1;
            tabs.items.push_back(begin);
            tabs.items.push_back(end);
        }
        table.Add(kTabDialog, tabs);

        dialog = std::make_unique<CPDialog>(kLoopDialog, nullptr, nullptr, 1, 2, 0, 0, 12);
        // Borrowed from the dialog and not to be used once the dialog is reset.
        host = HostOf(*dialog);
    }
    ~DialogLoop() override
    {
        // The dialog goes first, while the fixture's table and sink are still installed; otherwise
        // anything it asks for or logs while closing would reach the earlier ones.
        dialog.reset();
        CPSetDialogDescriptionProvider(mPreviousProvider);
        CPSetDialogLogSink(mPreviousSink);
    }

    static CPRecordingDialogHost* HostOf(CPDialog& d)
    {
        return static_cast<CPRecordingDialogHost*>(d.GetCocoaDialogController());
    }

    // One pass of the dialog's loop running `step`.
    short Wait(std::function<void()> step)
    {
        // The step has to be queued before WaitForAction, which plays it back as the events of
        // that pass.
        host->ScriptPass(std::move(step));
        return dialog->WaitForAction();
    }

    CPDialogDescriptionTable table;
    CPRecordingDialogs alerts;
    // Declared after alerts, so it is built once the recorder exists and is gone before the
    // recorder is destroyed.
    CPRecordingDialogs::Scope alertScope{alerts};
    std::unique_ptr<CPDialog> dialog;
    CPRecordingDialogHost* host = nullptr;

private:
    CPDialogDescriptionProvider* mPreviousProvider;
    CPDialogLogSink mPreviousSink;
};

// Return stands for the default item and Escape for the cancel item, while a button yields its own
// number. Only the continue code gives -1, which tells the caller to ask again.
TEST_F(DialogLoop, WaitForActionMapsTheStopCodes)
{
    struct Case {
        const char* what;
        std::function<void(CPRecordingDialogHost&)> step;
        short hit;
    } const cases[] = {
        {"Return", [](CPRecordingDialogHost& h) { h.DidReceiveReturn(); }, 1},
        {"Escape", [](CPRecordingDialogHost& h) { h.DidReceiveEscape(); }, 2},
        {"platform code 0", [](CPRecordingDialogHost& h) { h.DidReceiveQuit(0); }, 2},
        // A stopped or aborted pass cancels: "nothing to handle" would have
        // the caller ask again for ever.
        {"stop", [](CPRecordingDialogHost& h) { h.DidReceiveQuit(-1000); }, 2},
        {"abort", [](CPRecordingDialogHost& h) { h.DidReceiveQuit(-1001); }, 2},
        {"continue", [](CPRecordingDialogHost& h) { h.DidReceiveQuit(-1002); }, -1},
        {"button 3", [](CPRecordingDialogHost& h) { h.ButtonClick(*h.Item(3)); }, 3},
    };
    // The cases share one dialog, so a code that left something behind would spoil the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Wait([&] { c.step(*host); }), c.hit);
    }
}

// A whole nested dialog runs inside one pass of the outer one. Its hit belongs to the nested
// caller alone, and the outer pass ends with -1.
TEST_F(DialogLoop, APassOfANestedDialogLeavesTheOuterPassWithoutAHit)
{
    short inner = 0;
    EXPECT_EQ(Wait([&] {
                  CPDialog nested(kSingleEditDialog, nullptr, nullptr, 1, 0, 0, 0, 12);
                  HostOf(nested)->ScriptPass([&] { HostOf(nested)->DidReceiveReturn(); });
                  inner = nested.WaitForAction();
                  // Return reaches the outer host after the nested dialog has finished, and still
                  // does not count in this pass.
                  host->DidReceiveReturn();
              }),
              -1);
    EXPECT_EQ(inner, 1);
    // The next pass of the outer dialog counts again.
    EXPECT_EQ(Wait([&] { host->DidReceiveReturn(); }), 1);
}

TEST_F(DialogLoop, CancelEndsAtOnceAndAcceptValidatesUpToTheLastItem)
{
    Checked last(dialog.get(), 35);
    last.valid = false;

    // Cancel may close the dialog whatever the fields contain, so no wrapper is asked.
    EXPECT_TRUE(dialog->HandleDefaultAction(2));
    EXPECT_EQ(last.asked, 0);
    EXPECT_TRUE(alerts.shown.empty());

    // The refusal is shown as a warning, and the field's text is selected.
    EXPECT_FALSE(dialog->HandleDefaultAction(1));
    EXPECT_EQ(last.asked, 1);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].message, "Montant incorrect !");
    EXPECT_EQ(alerts.shown[0].style, CPAlertStyle::Warning);
    EXPECT_EQ(host->Item(35)->selectCount, 1);

    last.valid = true;
    EXPECT_TRUE(dialog->HandleDefaultAction(1));
    // A plain button that is neither default nor cancel, a hit of nothing.
    EXPECT_FALSE(dialog->HandleDefaultAction(3));
    EXPECT_FALSE(dialog->HandleDefaultAction(-1));

    last.valid = false;
    const int before = last.asked;
    // Both bounds are included: 6 to 34 leaves the refusing item 35 out, and 6 to 35 asks it
    // exactly once.
    EXPECT_TRUE(dialog->IsValidDialog(6, 34));
    EXPECT_EQ(last.asked, before);
    EXPECT_FALSE(dialog->IsValidDialog(6, 35));
    EXPECT_EQ(last.asked, before + 1);
}

TEST_F(DialogLoop, ARefusingWrapperStopsTheValidationOfLaterItems)
{
    Checked first(dialog.get(), 6);
    Checked later(dialog.get(), 13);
    first.valid = false;
    // Items are asked in ascending order and the first refusal ends the round, so item 13 is not
    // reached after item 6 refuses.
    EXPECT_FALSE(dialog->IsValidDialog());
    EXPECT_EQ(later.asked, 0);
    // Not an edit field: nothing to select.
    EXPECT_EQ(host->Item(6)->selectCount, 0);
}

// Candidates are the edit fields 7, 13 and 35. From 35 forwards the search comes round to 7, and
// from 7 backwards to 35; the start, as with item 1, need not be a candidate itself.
TEST_F(DialogLoop, FocusSearchWrapsAroundAndNeverChoosesTheStart)
{
    struct Case {
        short from;
        bool backwards;
        short found;
    } const cases[] = {{35, false, 7}, {7, false, 13}, {13, false, 35}, {7, true, 35}, {13, true, 7}, {1, false, 7}};
    for (const Case& c : cases) {
        // The variable is both start and result, so each case needs a fresh copy.
        short item = c.from;
        EXPECT_TRUE(dialog->FindNextFocusItem(&item, c.backwards)) << c.from;
        EXPECT_EQ(item, c.found) << c.from;
    }

    // A wrapper that takes the focus is a candidate too.
    Focusable list(dialog.get(), 20);
    short item = 13;
    EXPECT_TRUE(dialog->FindNextFocusItem(&item, false));
    EXPECT_EQ(item, 20);

    CPDialog single(kSingleEditDialog, nullptr, nullptr, 1, 0, 0, 0, 12);
    item = 2;
    // Coming back to the start counts as finding nothing: the answer is false and the number is
    // left at 2.
    EXPECT_FALSE(single.FindNextFocusItem(&item, false));
    EXPECT_FALSE(single.FindNextFocusItem(&item, true));
    EXPECT_EQ(item, 2);
}

TEST_F(DialogLoop, ANextFocusItemAskedDuringAPassIsTheNextHit)
{
    // No event occurs in this pass; the requested item itself becomes the hit, and since 13 is an
    // edit field its text is selected.
    EXPECT_EQ(Wait([&] { dialog->SetNextFocusItem(13); }), 13);
    EXPECT_EQ(host->Item(13)->selectCount, 1);
    // Taking the request resets it to -1, otherwise each later pass would report 13 again.
    EXPECT_EQ(dialog->GetNextFocusItem(), -1);
    // The item need not be an edit field: button 3 is returned just the same.
    EXPECT_EQ(Wait([&] { dialog->SetNextFocusItem(3); }), 3);
    // The request is used up.
    EXPECT_EQ(Wait([&] { host->DidReceiveEscape(); }), 2);
}

TEST_F(DialogLoop, TheLaterWrapperOfAnItemIsTheOneRegistered)
{
    // Held by pointer so that it can be destroyed at a chosen moment, after the later wrapper has
    // gone.
    auto earlier = std::make_unique<Checked>(dialog.get(), 7);
    {
        Checked later(dialog.get(), 7);
        EXPECT_EQ(host->GetCPDialogItemAtIndex(7), &later);
        later.valid = false;
        // Only the registered wrapper is asked; the one it covers is neither asked nor able to
        // overrule it.
        EXPECT_FALSE(dialog->IsValidDialog());
        EXPECT_EQ(earlier->asked, 0);
    }
    EXPECT_EQ(host->GetCPDialogItemAtIndex(7), earlier.get());
    earlier.reset();
    // With the last wrapper gone the slot is empty and no longer points to a destroyed object.
    EXPECT_EQ(host->GetCPDialogItemAtIndex(7), nullptr);
}

TEST_F(DialogLoop, AClickInARadioGroupTurnsTheOthersOff)
{
    // The two numbers after the item are the bounds of the group, 19 to 20, and the last argument
    // is the starting value, which is passed on to the platform's button.
    CPDialogRadioButton first(dialog.get(), 19, 19, 20, true);
    CPDialogRadioButton second(dialog.get(), 20, 19, 20, false);
    EXPECT_EQ(host->Item(19)->GetValue(), 1);

    // The platform switches on only the button clicked. At this point 19 is still on as well, and
    // handling the hit is what turns it off.
    const short hit = Wait([&] { host->Item(20)->UserSetValue(1); });
    ASSERT_EQ(hit, 20);
    // False because a radio button never closes the dialog; the call is made for its effect on the
    // group.
    EXPECT_FALSE(dialog->HandleDefaultAction(hit));
    EXPECT_FALSE(first.GetValue());
    EXPECT_TRUE(second.GetValue());
    EXPECT_TRUE(second.IsDirty());
    EXPECT_EQ(host->Item(19)->GetValue(), 0);
    EXPECT_EQ(host->Item(20)->GetValue(), 1);

    // Without wrappers the clicked button alone is turned on.
    host->Item(19)->SetValue(1);
    // Button 5 is set to 0 first, so the 1 below must come from handling the hit. Having no
    // wrapper it has no group bounds, and 19 keeps its 1.
    host->Item(5)->SetValue(0);
    EXPECT_FALSE(dialog->HandleDefaultAction(5));
    EXPECT_EQ(host->Item(5)->GetValue(), 1);
    EXPECT_EQ(host->Item(19)->GetValue(), 1);
}

TEST_F(DialogLoop, AClickedCheckBoxTakesTheClickAsItsValue)
{
    {
        CPDialogCheckBox box(dialog.get(), 4, false);
        // The platform has already changed the box from 0 to 1 by the time the hit is handled. The
        // wrapper must adopt that 1; toggling once more would undo the click.
        const short hit = Wait([&] { host->Item(4)->UserSetValue(1); });
        EXPECT_FALSE(dialog->HandleDefaultAction(hit));
        EXPECT_TRUE(box.GetValue());
        // Unlike the clicked radio button above, a clicked check box does not become dirty.
        EXPECT_FALSE(box.IsDirty());
        // Called by the program and not the user, so here the wrapper does toggle, from 1 to 0,
        // and passes the result on to the platform.
        box.SwitchValue();
        EXPECT_EQ(host->Item(4)->GetValue(), 0);
    }
    // Without a wrapper the click stands.
    const short hit = Wait([&] { host->Item(4)->UserSetValue(1); });
    EXPECT_FALSE(dialog->HandleDefaultAction(hit));
    EXPECT_EQ(host->Item(4)->GetValue(), 1);
    // A new wrapper takes the box as it is.
    CPDialogCheckBox again(dialog.get(), 4);
    // Built without a starting value, the wrapper reads the 1 left by the click instead of
    // resetting the box.
    EXPECT_TRUE(again.GetValue());
}

// The user item 12 stands in for edit field 7 while text is disabled: it moves onto the field, and
// exactly one of the two is visible as long as the wrapper lives.
TEST_F(DialogLoop, ADisabledTextFrameTakesTheFieldsPlace)
{
    Rect edit;
    dialog->GetItemRect(7, &edit);
    {
        CPDialogDisabledTextItem frame(dialog.get(), 12, 7);
        Rect placed;
        // Item 12 was described at top 240; once wrapped it has the field's rectangle, 140 to 160
        // down and 10 to 110 across.
        dialog->GetItemRect(12, &placed);
        EXPECT_EQ(placed.top, edit.top);
        EXPECT_EQ(placed.left, edit.left);
        EXPECT_EQ(placed.bottom, edit.bottom);
        EXPECT_EQ(placed.right, edit.right);
        EXPECT_FALSE(host->Item(7)->IsHidden());
        EXPECT_TRUE(host->Item(12)->IsHidden());
        frame.EnableText(false);
        EXPECT_TRUE(host->Item(7)->IsHidden());
        EXPECT_FALSE(host->Item(12)->IsHidden());
    }
    // Destruction brings the field back even though text was still disabled, and shows the frame's
    // item again too.
    EXPECT_FALSE(host->Item(7)->IsHidden());
    EXPECT_FALSE(host->Item(12)->IsHidden());
}

TEST_F(DialogLoop, EnablingReachesEveryItemWithOrWithoutAWrapper)
{
    // Items without a wrapper, with a control wrapper and with a plain one.
    CPDialogButton button(dialog.get(), 1);
    Checked plain(dialog.get(), 7);
    for (short n : {1, 3, 4, 5, 7, 19}) {
        SCOPED_TRACE(n);
        for (bool on : {false, true}) {
            dialog->SetItemEnable(n, on);
            EXPECT_EQ(host->Item(n)->IsEnabled(), on);
            EXPECT_EQ(dialog->GetItemEnable(n), on);
            // Takes the opposite value, so this call has to act by itself and cannot pass on the
            // strength of SetItemEnable.
            dialog->SetButtonState(n, !on);
            EXPECT_EQ(dialog->GetButtonState(n), !on);
        }
    }
    // Both ends of the range are included; number 20 was not part of the loop above.
    dialog->SetItemsEnable(19, 20, false);
    EXPECT_FALSE(host->Item(19)->IsEnabled());
    EXPECT_FALSE(host->Item(20)->IsEnabled());
}

TEST_F(DialogLoop, AnItemsViewIsItsItemObjectsViewOrNothing)
{
    CPHostView* view = dialog->GetCocoaDialogItemView(3);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view, host->Item(3)->ItemView());
    // Moving the item by number must show in the view obtained earlier, 10 + 5 = 15, so the view
    // is the live one.
    dialog->MoveItem(3, 5, 0);
    EXPECT_EQ(view->Frame().x, 15);
    CPDialogButton button(dialog.get(), 3);
    EXPECT_EQ(button.GetCocoaDialogItemView(), view);

    // No item object of that number: nothing, from the dialog and from a
    // wrapper.
    EXPECT_EQ(dialog->GetCocoaDialogItemView(36), nullptr);
    CPDialog empty(kMissingDialog, nullptr, nullptr, 0, 0, 0, 0, 12);
    // Gives the dialog a slot for number 1 without any item object behind it; without the slot the
    // wrapper's constructor would throw.
    empty.SetNbOfItems(1);
    CPDialogItem orphan(&empty, 1);
    EXPECT_EQ(orphan.GetCocoaDialogItemView(), nullptr);

    // A tab item has an item object but no view of its own.
    CPDialog tabs(kTabDialog, nullptr, nullptr, 0, 0, 0, 0, 12);
    // Number 3 is the end marker of the first page, under which the tab object is filed.
    ASSERT_NE(tabs.GetCocoaDialogItem(3), nullptr);
    EXPECT_EQ(tabs.GetCocoaDialogItemView(3), nullptr);
    EXPECT_NE(tabs.GetCocoaDialogItemView(1), nullptr);
}

TEST_F(DialogLoop, ItemsByNumberWithAndWithoutWrappers)
{
    // The last number is included, so 23 is hidden along with 21 and 22.
    dialog->ShowHideItems(21, 23, false);
    EXPECT_TRUE(host->Item(23)->IsHidden());
    dialog->ShowItem(23);
    EXPECT_FALSE(host->Item(23)->IsHidden());

    // Offsets are horizontal, then vertical: left 10 + 5 = 15 and top 120 - 3 = 117, with the size
    // unchanged.
    dialog->MoveItem(6, 5, -3);
    Rect r;
    dialog->GetItemRect(6, &r);
    EXPECT_EQ(r.left, 15);
    EXPECT_EQ(r.top, 117);
    EXPECT_EQ(r.right, 115);
    EXPECT_EQ(r.bottom, 137);
    // Measured from the first item to the second: 15 - 10 = 5 across and 117 - 140 = -23 down.
    EXPECT_EQ(dialog->GetItemsDeltaHPos(7, 6), 5);
    EXPECT_EQ(dialog->GetItemsDeltaVPos(7, 6), -23);
    // Sets the size to 50 by 10 and then adds 1 and 2, so right is 15 + 51 = 66 and bottom 117 +
    // 12 = 129.
    dialog->SetItemSize(6, 50, 10);
    dialog->ChangeItemSize(6, 1, 2);
    dialog->GetItemRect(6, &r);
    EXPECT_EQ(r.right, 66);
    EXPECT_EQ(r.bottom, 129);
    dialog->SwapItems(6, 7);
    dialog->GetItemRect(7, &r);
    EXPECT_EQ(r.left, 15);

    // The literal is split because B is a hexadecimal digit: written in one piece, the escape
    // would swallow it and give a length byte of 0x7B.
    unsigned char text[] =
        "\x07"
        "Bonjour";
    dialog->SetStaticItemText(14, text);
    EXPECT_EQ(host->Item(14)->Text(), "Bonjour");

    EXPECT_FALSE(dialog->CanGetFocus(-1));
    // Without a wrapper even an edit field answers false, although the focus search does find it.
    EXPECT_FALSE(dialog->CanGetFocus(7));
    // A temporary wrapper needs a slot.
    try {
        // Calls by number make a wrapper for the moment if there is none. Number 36 lies beyond
        // the 35 slots, so this ends in error 7.
        dialog->HideItem(36);
        ADD_FAILURE() << "no exception";
    } catch (const CPException& e) {
        EXPECT_EQ(static_cast<short>(e), 7);
    }
}

TEST_F(DialogLoop, ActivationReachesTheLastItemsWrapper)
{
    struct Activated : CPDialogItem {
        using CPDialogItem::CPDialogItem;
        void Activate(bool on) override { calls.push_back(on); }
        std::vector<bool> calls;
    } last(dialog.get(), 35);
    // Item 35 is watched because a loop that stopped before the last number would leave its list
    // of calls empty.
    dialog->ActivateItems();
    dialog->DeactivateItems();
    EXPECT_EQ(last.calls, (std::vector<bool>{true, false}));
}

TEST_F(DialogLoop, WrapperGeometry)
{
    CPDialogCustomItem item(dialog.get(), 8);
    item.SetRect(Rect{30, 20, 50, 120});
    Rect r;
    // The same size moved to the origin: height 50 - 30 = 20 and width 120 - 20 = 100.
    item.GetDrawingRect(&r);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.bottom, 20);
    EXPECT_EQ(r.right, 100);

    // Width comes before height, and the top left corner stays: right 20 + 40 = 60, bottom 30 + 10
    // = 40.
    item.ResizeTo(40, 10);
    item.GetRect(&r);
    EXPECT_EQ(r.top, 30);
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.bottom, 40);
    EXPECT_EQ(r.right, 60);
    item.ResizeBy(-10, -5);
    item.GetRect(&r);
    EXPECT_EQ(r.bottom, 35);
    EXPECT_EQ(r.right, 50);

    // The image's rectangle follows its item.
    CPDialogImageItem image(dialog.get(), 9);
    image.SetRect(Rect{0, 0, 20, 40});
    image.Move(5, 6);
    image.GetImageRect(&r);
    // Item 9 began at left 10, top 180, and ends at 5, 6. The image's rectangle has been shifted
    // by the same distance, -5 across and -174 down.
    EXPECT_EQ(r.left, 5 - 10);
    EXPECT_EQ(r.top, 6 - 180);
}

TEST_F(DialogLoop, StaticTextsKeepTheirLookAndShowNumbers)
{
    {
        CPDialogStaticTextItem shown(dialog.get(), 15, true);
        // Wrapping a text as enabled must not touch its colour.
        EXPECT_EQ(host->Item(15)->colourChanges, 0);
        shown.SetEnabled(false);
        shown.SetEnabled(false);
        // The second call changes nothing, so the platform is told once and not twice.
        EXPECT_EQ(host->Item(15)->colourChanges, 1);
        EXPECT_TRUE(host->Item(15)->grey);
    }
    unsigned char text[] = "\x04Gris";
    CPDialogStaticTextItem grey(dialog.get(), 16, text, false);
    EXPECT_TRUE(host->Item(16)->grey);
    unsigned char read[256];
    grey.GetText(read);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(read + 1), read[0]), "Gris");

    CPDialogNumStaticItem number(dialog.get(), 17, 1234.5, 2, false);
    unsigned char expected[256];
    // Expected text comes from the same conversion with the same arguments, so this checks that
    // the wrapper passes them on, not how numbers are formatted.
    MacNumToStr(1234.5, expected, 2, false);
    EXPECT_EQ(host->Item(17)->Text(), std::string(reinterpret_cast<char*>(expected + 1), expected[0]));
    // The number is kept beside its text, not parsed back from it.
    EXPECT_EQ(number.GetNum(), 1234.5);
    // The justification reaches the platform's text.
    EXPECT_EQ(host->Item(17)->justification, kCPHJustifLeft);
    number.SetJustification(kCPHJustifRight);
    EXPECT_EQ(host->Item(17)->justification, kCPHJustifRight);
}

// Tab numbers start at 1 in the wrapper and at 0 on the platform. A change is reported once,
// whether it comes from the program or from a click.
TEST_F(DialogLoop, TabsAreSelectedAndReportedOnce)
{
    CPDialog tabs(kTabDialog, nullptr, nullptr, 0, 0, 0, 0, 12);
    CPRecordingDialogHost* tabHost = HostOf(tabs);
    struct Counted : CPDialogTabItem {
        using CPDialogTabItem::CPDialogTabItem;
        void TabChanged(short tab) override
        {
            changes.push_back(tab);
            // The inherited method still has to run; the override only adds the record.
            CPDialogTabItem::TabChanged(tab);
        }
        std::vector<short> changes;
    } item(&tabs, 1);

    EXPECT_EQ(item.GetNbOfTabs(), 3);
    unsigned char label[256];
    item.GetTab(2, label);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(label + 1), label[0]), "Deux");

    // Panels are numbered 1 to 30. Numbers outside must be ignored, and the loop below confirms
    // that they did not mark any valid panel as used.
    for (short t : {0, 31, -1})
        item.SetTabItems(t, 4, 5, 5, 5, 6, -1, -1);
    for (short t = 1; t <= 30; ++t)
        EXPECT_FALSE(item.GetPanel(t).used) << t;
    item.SetTabItems(30, 4, 5, 5, 5, 6, -1, -1);
    EXPECT_TRUE(item.GetPanel(30).used);
    EXPECT_EQ(item.GetPanel(30).first, 4);
    EXPECT_EQ(item.GetPanel(30).last, 5);

    // Set by the program: reported at once, without a pass of the loop.
    item.SetValue(2);
    EXPECT_EQ(item.GetValue(), 2);
    EXPECT_EQ(item.changes, std::vector<short>{2});

    // The platform's index 2 is the third tab, which the wrapper reports as 3 when the hit is
    // handled.
    tabHost->ScriptPass([&] { tabHost->Item(1)->UserSelectTab(2); });
    const short hit = tabs.WaitForAction();
    ASSERT_EQ(hit, 1);
    EXPECT_FALSE(tabs.HandleDefaultAction(hit));
    EXPECT_EQ(item.changes, (std::vector<short>{2, 3}));
    EXPECT_EQ(item.GetCurrentTab(), 3);
}

TEST_F(DialogLoop, SavedPositionsAreKeptWithinTheScreen)
{
    // Position and size: the area runs from 0 to 1440 across and from 25 to 900 down.
    host->SetWindowsArea(CPHostRect{0, 25, 1440, 875});
    dialog->SetSize(400, 300);

    // A Point holds v first, then h. With both at -1 nothing has been saved and the dialog is
    // centred: (1440 - 400) / 2 = 520, and (875 - 300) / 2 = 287 with the half dropped, below the
    // 25 at the top.
    dialog->SetPosition(Point{-1, -1});
    EXPECT_EQ(dialog->GetPosition().h, 520);
    EXPECT_EQ(dialog->GetPosition().v, 25 + 287);

    // A single -1 is an ordinary coordinate, so h stays -1 and nothing is centred.
    dialog->SetPosition(Point{40, -1});
    EXPECT_EQ(dialog->GetPosition().h, -1);
    EXPECT_EQ(dialog->GetPosition().v, 40);

    // Saved on a larger screen: pulled back within reach.
    dialog->SetPosition(Point{2000, 3000});
    // Four pixels remain inside: 1440 - 4 = 1436 and 900 - 4 = 896.
    EXPECT_EQ(dialog->GetPosition().h, 1436);
    EXPECT_EQ(dialog->GetPosition().v, 896);
    dialog->SetPosition(Point{0, -900});
    // On the left the width counts too: -400 + 4 = -396. The top may not rise above the area, so v
    // becomes 25.
    EXPECT_EQ(dialog->GetPosition().h, -396) << "4 pixels stay within reach";
    EXPECT_EQ(dialog->GetPosition().v, 25);
}

// Splash and guards ------------------------------------------------------------

class CountingLoop : public MainRunLoop {
public:
    // Stands in for the main run loop and returns at once after calling the function, so a test
    // can go through a long wait without spending the time.
    explicit CountingLoop(std::function<void(unsigned long)> run) : mRun(std::move(run)) {}
    void RunFor(unsigned long milliseconds) override { mRun(milliseconds); }

private:
    std::function<void(unsigned long)> mRun;
};

TEST_F(DialogLoop, ASplashWithoutDurationEndsAtTheFirstHit)
{
    CPSplashDialog splash(kLoopDialog, 0);
    CPRecordingDialogHost* splashHost = HostOf(splash);
    // Neither code names an item, so the splash has to go on to another pass after each of them.
    for (int code : {-1002, -1})
        splashHost->ScriptPass([splashHost, code] { splashHost->DidReceiveQuit(static_cast<short>(code)); });
    splashHost->ScriptPass([splashHost] { splashHost->ButtonClick(*splashHost->Item(3)); });
    splash.Process();
    // Two passes without a hit and a third with the click on button 3, which ends it.
    EXPECT_EQ(splashHost->passCount, 3);
    EXPECT_TRUE(splashHost->Item(1)->IsHidden());
    EXPECT_EQ(splashHost->showCount, 1);
}

TEST_F(DialogLoop, ASplashWithADurationWaitsItOutWhateverIsClicked)
{
    CPSplashDialog splash(kLoopDialog, 240);
    CPRecordingDialogHost* splashHost = HostOf(splash);
    unsigned long waited = 0;
    // The loop captures locals by reference, so the previous one must be put back before this test
    // returns.
    auto previous = InstallMainRunLoop(std::make_unique<CountingLoop>([&](unsigned long ms) {
        splashHost->ButtonClick(*splashHost->Item(3));
        waited += ms;
    }));
    splash.Process();
    InstallMainRunLoop(std::move(previous));
    // The duration is in seconds and the loop counts milliseconds: 240 × 1000. Adding up the calls
    // lets the splash wait in one piece or in several.
    EXPECT_EQ(waited, 240000u);
    // A timed splash never runs the dialog's own loop, which is why the clicks have no effect.
    EXPECT_EQ(splashHost->passCount, 0);
    EXPECT_EQ(splashHost->closeCount, 0);  // still on screen until destroyed
}

TEST_F(DialogLoop, StackGuardsOwnAndPlaceTheirDialogs)
{
    try {
        // A guard without a dialog is refused with error 2 in its constructor.
        CPStackDialog guard(nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const CPException& e) {
        EXPECT_EQ(static_cast<short>(e), 2);
    }

    bool ended = false;
    struct Watched : CPDialog {
        Watched(bool* ended) : CPDialog(kSingleEditDialog, nullptr, nullptr, 1, 0, 0, 0, 12), mEnded(ended) {}
        // The flag lives outside the dialog, so it can still be read after the dialog has been
        // destroyed.
        ~Watched() override { *mEnded = true; }
        bool* mEnded;
    };
    // Declared outside the try block because the position guard writes to it while the block is
    // being left.
    Point saved{-1, -1};
    try {
        CPStackDialog owner(new Watched(&ended));
        CPRecordingDialogHost* watchedHost = HostOf(*owner.GetDialog());
        watchedHost->SetWindowsArea(CPHostRect{0, 0, 1000, 800});
        // The size is set before the position guard is built, since centring uses it: (1000 - 200)
        // / 2 = 400.
        owner.GetDialog()->SetSize(200, 100);
        // Declared after the owner and therefore destroyed first, which lets it read the window's
        // position while the dialog still exists.
        CPStackDialogPos place(owner.GetDialog(), &saved);
        EXPECT_EQ(owner.GetDialog()->GetPosition().h, 400);
        watchedHost->SetWindowOrigin(123, 45);
        // Leaves by an exception, so the dialog is destroyed and its position saved by unwinding
        // alone.
        throw 1;
    } catch (int) {
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(saved.h, 123);
    EXPECT_EQ(saved.v, 45);
}

}  // namespace
