/*
 * Drives a dialog's host the way the window system would and checks what reaches the dialog, its
 * item wrappers and the caller of the modal session. A test queues steps with ScriptPass, then
 * RunModalSession runs them until one ends the pass and returns that step's stop code. Wrappers
 * built on the fixture's dialog record the values and keys they are handed. The active control and
 * the double-click flag live in the host and can be read after a pass, so the order of passes
 * inside a test matters.
 */
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogLog.h"
#include "tests/framework/dialogs/CPRecordingDialogHost.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kHostedDialog = 5001;

// Takes digits only and turns "a" into "b"; counts what it was asked.
class DigitsWrapper : public CPDialogItem {
public:
    using CPDialogItem::CPDialogItem;
    // The key is recorded as it arrived, before any rewrite, so `asked` holds 'a' even where the
    // text ends up with 'b'. A rewrite through the pointer changes the character that is inserted.
    bool CharFilter(short modifiers, unsigned char* key) override
    {
        asked.push_back(*key);
        lastModifiers = modifiers;
        if (*key == 'a') {
            *key = 'b';
            return true;
        }
        return std::isdigit(*key) != 0 || *key == 'b';
    }
    void UserValueChanged(int value) override { values.push_back(value); }

    std::vector<unsigned char> asked;
    // Starts at -1, a value no test passes, so that a later 0 proves the filter was called with 0.
    short lastModifiers = -1;
    std::vector<int> values;
};

// A check box 1, a radio button 2, a pop-up 3, a combo box 4, an edit
// field 5, a password field 6, a list 7, a button 8.
class DialogHostTest : public ::testing::Test {
protected:
    // The order counts: the table is installed and holds the description before the dialog is
    // built from its number. The log sink is swapped for one that drops its text.
    DialogHostTest()
    {
        mPreviousProvider = CPSetDialogDescriptionProvider(&table);
        mPreviousSink = CPSetDialogLogSink([](const std::string&) {});
        CPDialogDescription d;
        d.count = 8;
        const short kinds[] = {kItemTypeCheckBox, kItemTypeRadioButton,  kItemTypePopUpItem, kItemTypeComboItem,
                               kItemTypeEditText, kItemTypePasswordText, kItemTypeList,      kItemTypeButton};
        for (short n = 1; n <= 8; ++n) {
            CPDialogItemDescription item;
            item.index = n;
            item.type = kinds[n - 1];
            // Tops run from 30 to 240 with a height of 20, so the eight controls do not overlap.
            item.top = static_cast<short>(30 * n);
            item.width = 100;
            item.height = 20;
            d.items.push_back(item);
        }
        table.Add(kHostedDialog, d);
        dialog = std::make_unique<CPDialog>(kHostedDialog, nullptr, nullptr, 1, 2, 0, 0, 12);
        // A borrowed pointer, not deleted here; it is of no use once the dialog has been reset.
        host = static_cast<CPRecordingDialogHost*>(dialog->GetCocoaDialogController());
    }
    ~DialogHostTest() override
    {
        // The dialog goes first, while its description table and the silent sink are still
        // installed.
        dialog.reset();
        CPSetDialogDescriptionProvider(mPreviousProvider);
        CPSetDialogLogSink(mPreviousSink);
    }

    // Runs one step as a whole modal session and returns its stop code. The step has to end the
    // pass, otherwise the session throws.
    int Pass(std::function<void()> step)
    {
        host->ScriptPass(std::move(step));
        return host->RunModalSession();
    }

    CPDialogDescriptionTable table;
    std::unique_ptr<CPDialog> dialog;
    CPRecordingDialogHost* host = nullptr;

private:
    CPDialogDescriptionProvider* mPreviousProvider;
    CPDialogLogSink mPreviousSink;
};

TEST_F(DialogHostTest, UserChangesReachTheWrapperOnceAndEndThePass)
{
    struct Case {
        short item;
        // Pop-up and combo box values count from 0 in the control but from 1 in what the wrapper
        // is told: choosing entry 2 of the pop-up reports 3. Check box and radio button values
        // pass through unchanged.
        long value;
        int told;
    } const cases[] = {{1, 1, 1}, {1, 0, 0}, {2, 1, 1}, {3, 2, 3}, {4, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // A fresh wrapper for each case, in place before the change happens, so the vector
        // compared below holds the reports of this one change.
        DigitsWrapper wrapper(dialog.get(), c.item);
        EXPECT_EQ(Pass([&] { host->Item(c.item)->UserSetValue(c.value); }), c.item);
        EXPECT_EQ(wrapper.values, std::vector<int>{c.told});
    }
}

TEST_F(DialogHostTest, ValuesSetByTheProgramAreNotReported)
{
    DigitsWrapper box(dialog.get(), 1);
    DigitsWrapper combo(dialog.get(), 4);
    host->Item(1)->SetValue(1);
    // A value of -1, no entry, is not kept by the combo box: reading it back gives 0.
    host->Item(4)->SetValue(-1);
    EXPECT_TRUE(box.values.empty());
    EXPECT_EQ(host->Item(4)->GetValue(), 0);  // a combo box takes its first entry
    // Outside a modal pass a user change tells nobody either.
    host->Item(1)->UserSetValue(0);
    EXPECT_TRUE(box.values.empty());
}

TEST_F(DialogHostTest, StopCodesOfTheEventMethods)
{
    CPDialogItemHost& edit = *host->Item(5);
    CPDialogItemHost& list = *host->Item(7);
    EXPECT_EQ(Pass([&] { host->DidReceiveReturn(); }), 1);
    EXPECT_EQ(Pass([&] { host->DidReceiveEscape(); }), 2);
    // The code handed to DidReceiveQuit comes back unchanged as the result of the session.
    EXPECT_EQ(Pass([&] { host->DidReceiveQuit(-1); }), -1);
    EXPECT_EQ(Pass([&] { host->ButtonClick(*host->Item(8)); }), 8);
    EXPECT_EQ(Pass([&] { host->EditFieldDidChange(edit); }), 5);

    // Gaining the focus ends the pass with the item; losing it ends nothing.
    EXPECT_EQ(Pass([&] { host->EditFieldGetFocus(edit); }), 5);
    EXPECT_EQ(host->ActiveControl(), &edit);
    // Two steps are queued for one session. The first must leave the pass running, or the second
    // would not be reached and the result would not be 6.
    host->ScriptPass([&] { host->EditFieldLostFocus(edit); });
    host->ScriptPass([&] { host->PasswordFieldGetFocus(*host->Item(6)); });
    EXPECT_EQ(host->RunModalSession(), 6);
    EXPECT_EQ(host->ActiveControl(), host->Item(6));

    EXPECT_EQ(Pass([&] { host->ListDoubleClick(list); }), 7);
    // The flag outlives the pass that set it, so a caller can ask after the session has returned.
    EXPECT_TRUE(host->DoubleClick());
    EXPECT_EQ(Pass([&] { host->ListSelectionChanged(list); }), 7);
    EXPECT_FALSE(host->DoubleClick());  // cleared at each pass's start
}

TEST_F(DialogHostTest, EveryInsertedCharacterGoesThroughTheFilter)
{
    DigitsWrapper wrapper(dialog.get(), 5);
    CPDialogItemHost& edit = *host->Item(5);

    std::string text = "12";
    EXPECT_TRUE(host->ShouldChangeText(text));  // no active control yet
    EXPECT_TRUE(wrapper.asked.empty());

    // The pass is needed for its side effect: the edit field becomes the active control and stays
    // so afterwards, which is how ShouldChangeText finds the wrapper to ask.
    Pass([&] { host->EditFieldGetFocus(edit); });
    struct Case {
        const char* inserted;
        bool accepted;
        const char* result;
    } const cases[] = {
        {"7", true, "7"}, {"123", true, "123"}, {"12x", false, "12x"}, {"1a", true, "1b"}, {"", true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inserted);
        wrapper.asked.clear();
        std::string inserted = c.inserted;
        EXPECT_EQ(host->ShouldChangeText(inserted), c.accepted);
        EXPECT_EQ(inserted, c.result);
    }
    EXPECT_EQ(wrapper.lastModifiers, 0);

    unsigned char key = 'x';
    // Here the caller's modifiers reach the filter, whereas the inserted text above was filtered
    // with 0.
    EXPECT_FALSE(host->EditFieldDidKeyPressed(edit, &key, 0x100));
    EXPECT_EQ(wrapper.lastModifiers, 0x100);
    key = '4';
    // The combo box method ends in the same filter; the item passed in decides which wrapper is
    // asked.
    EXPECT_TRUE(host->ComboBoxDidKeyPressed(edit, &key, 0));
}

TEST_F(DialogHostTest, AKeyWithoutWrapperIsAccepted)
{
    Pass([&] { host->EditFieldGetFocus(*host->Item(5)); });
    unsigned char key = 'x';
    std::string text = "abc";
    EXPECT_TRUE(host->EditFieldDidKeyPressed(*host->Item(5), &key, 0));
    EXPECT_TRUE(host->ShouldChangeText(text));
}

TEST_F(DialogHostTest, ADetachedDialogIsNeverCalledButPassesStillEnd)
{
    DigitsWrapper wrapper(dialog.get(), 1);
    // Without its dialog the host finds no wrappers, yet the control's change still yields stop
    // code 1. The dialog is attached again at the end, before wrapper and fixture are torn down.
    host->SetCPDialog(nullptr);
    EXPECT_EQ(host->GetCPDialogItemAtIndex(1), nullptr);
    EXPECT_EQ(Pass([&] { host->Item(1)->UserSetValue(1); }), 1);
    EXPECT_TRUE(wrapper.values.empty());
    host->SetCPDialog(dialog.get());
}

TEST_F(DialogHostTest, APassThatIsNeverEndedIsATestError)
{
    // The one queued step ends nothing. With no step left the session throws instead of waiting
    // forever.
    host->ScriptPass([] {});
    EXPECT_THROW(host->RunModalSession(), std::logic_error);
}

TEST_F(DialogHostTest, GeometryConversions)
{
    // Rect lists top, left, bottom, right, while the host rectangle has x, y, width, height: 120 -
    // 20 gives the width 100 and 40 - 10 the height 30.
    const CPHostRect frame = CPRectToDialogRect(Rect{10, 20, 40, 120});
    EXPECT_EQ(frame.x, 20);
    EXPECT_EQ(frame.y, 10);
    EXPECT_EQ(frame.width, 100);
    EXPECT_EQ(frame.height, 30);
    // Edges are added up before the fraction is cut: 20.7 + 99.9 = 120.6 gives 120. Cutting each
    // number first would give 20 + 99 = 119.
    const Rect back = CPDialogRectToRect(CPHostRect{20.7, 10.2, 99.9, 30.5});
    EXPECT_EQ(back.left, 20);
    EXPECT_EQ(back.top, 10);
    EXPECT_EQ(back.right, 120);
    EXPECT_EQ(back.bottom, 40);

    // The content view's frame: top and left its origin, bottom and right
    // its size.
    host->SetWindowSize(400, 113);
    const Rect f = host->Frame();
    EXPECT_EQ(f.top, 0);
    EXPECT_EQ(f.left, 0);
    EXPECT_EQ(f.bottom, 113);
    EXPECT_EQ(f.right, 400);
}

}  // namespace
