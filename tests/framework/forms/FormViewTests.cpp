#include "framework/core/CPRecordingDialogs.h"
#include "framework/core/CPString.h"
#include "framework/forms/CPFormView.h"
#include "framework/ui/CPRecordingHosts.h"
#include "tests/framework/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Bytes(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// A form of a value and a number of 1 to 10, with the three buttons; it
// notes the events it hears and keeps its data in two fields.
class SampleForm : public CPFormView {
public:
    SampleForm(CPWindow* window, CPPane* parentPane, unsigned int paneID, long left, long top, long width, long height,
               long resizing, CPFormView* parentForm)
        : CPFormView(window, parentPane, paneID, left, top, width, height, resizing, parentForm)
    {
        box = new CPFormViewCheckBox(this, this, CPString("Actif"), false, 10, kCPLeftMargin, kCPTopFirstLine, 200,
                                     kCPSizeDefault, 12);
        number = new CPFormViewMinMaxLongField(this, this, 0, 1, 10, 11, kCPLeftAfterPrevious, kCPTopSameLine, 40,
                                               kCPSizeDefault, 12);
        ok = new CPFormViewButton(this, this, nullptr, kCPFormOKCommand, kCPPushButton, CPString("OK"), 1,
                                  kCPLeftRightOnPrevious, kCPTopBelowPrevious, 120, kCPSizeDefault, 12);
        cancel = new CPFormViewButton(this, this, nullptr, kCPFormCancelCommand, kCPPushButton, CPString("Annuler"), 2,
                                      kCPLeftBeforePrevious, kCPTopSameAsPrevious, 120, kCPSizeDefault, 12);
    }

    void LoadData() override
    {
        box->SetValue(storedBox);
        number->SetLong(storedNumber);
    }
    void SaveData() override
    {
        storedBox = box->IsTicked();
        storedNumber = number->GetLong();
        ++saves;
    }
    void LoadDefault() override { number->SetLong(5); }
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override
    {
        events.push_back(event);
        CPFormView::HandleItemEvent(form, item, event);
    }

    bool storedBox = false;
    long storedNumber = 3;
    int saves = 0;
    std::vector<CPFormViewEvent> events;
    CPFormViewCheckBox* box;
    CPFormViewMinMaxLongField* number;
    CPFormViewButton* ok;
    CPFormViewButton* cancel;
};

class BroadcastCounter : public CPListener {
public:
    int heard = 0;
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        if (message == kCPCommandsChangedMessage && code == 1)
            ++heard;
    }
};

class FormTest : public RecordingHostsTest {
protected:
    bool Enabled(CPCommandHandler& handler, unsigned long command)
    {
        bool enabled = false;
        bool checked = true;
        EXPECT_TRUE(handler.GetCommandState(command, &enabled, &checked));
        EXPECT_TRUE(checked) << "the check mark is left alone";
        return enabled;
    }

    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
};

// An arranger over a pane of a given width, for the placement rules alone.
class PaneArranger : public CPFormViewItemsArranger {
public:
    explicit PaneArranger(CPPane& pane) : CPFormViewItemsArranger(nullptr), mPane(pane) {}
    ~PaneArranger() override { RemoveItems(true); }
    CPPane* GetPane() override { return &mPane; }

private:
    CPPane& mPane;
};

}  // namespace

TEST_F(FormTest, PlacementCodesFollowThePreviousItemAndTheLine)
{
    CPContainerView pane(nullptr, nullptr, 1, 0, 0, 400, 300, 0);
    PaneArranger arranger(pane);
    struct Case {
        const char* what;
        CPFormViewItemType type;
        short left, top, width, height;
        Rect expected;  // top, left, bottom, right
        short line;     // the current line afterwards
    };
    // Each case is placed after the one before it.
    const Case cases[] = {
        {"text field on the first line", kCPFormItemTextField, -10, -10, -10, -10, {17, 15, 39, 95}, 20},
        {"button after a text field", kCPFormItemButton, -12, -15, -10, -10, {16, 110, 40, 210}, 20},
        {"button after a button", kCPFormItemButton, -12, -15, -10, -10, {16, 215, 40, 315}, 20},
        {"check box on the next line", kCPFormItemCheckBox, -10, -14, 100, -10, {51, 15, 71, 115}, 52},
        {"static text below, centred", kCPFormItemStaticText, -17, -12, 100, -10, {86, 135, 103, 235}, 86},
        {"text field after a static text", kCPFormItemTextField, -12, -15, 50, -11, {83, 245, 127, 295}, 86},
        {"button right-aligned on it", kCPFormItemButton, -15, -12, 120, -10, {142, 175, 166, 295}, 142},
        {"button before it, same top", kCPFormItemButton, -16, -11, 120, -10, {142, 50, 166, 170}, 142},
        {"absolute values", kCPFormItemButton, 7, 300, 20, 30, {300, 7, 330, 27}, 142},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const short x = arranger.GetItemLeft(c.type, c.left, c.width);
        const short y = arranger.GetItemTop(c.type, c.top, c.height);
        const short w = arranger.GetItemWidth(c.type, c.width, c.left);
        const short h = arranger.GetItemHeight(c.type, c.height, c.top);
        const Rect placed{y, x, static_cast<short>(y + h), static_cast<short>(x + w)};
        EXPECT_EQ(placed.top, c.expected.top);
        EXPECT_EQ(placed.left, c.expected.left);
        EXPECT_EQ(placed.bottom, c.expected.bottom);
        EXPECT_EQ(placed.right, c.expected.right);
        EXPECT_EQ(arranger.GetLastTopLine(), c.line);
        arranger.SetLastItemRect(c.type, placed);
    }
}

TEST_F(FormTest, ItemsArePlacedBeforeTheyCountAndHiddenOnesDoNot)
{
    CPContainerView pane(nullptr, nullptr, 1, 0, 0, 400, 300, 0);
    PaneArranger arranger(pane);
    auto* first = new CPFormViewCheckBox(nullptr, &arranger, CPString("a"), false, 1, 100, 40, 150, 20, 0);
    // Width -12 reaches the right edge of the items placed so far (250),
    // never counting the item being built.
    auto* second = new CPFormViewStaticText(nullptr, &arranger, CPString("b"), 2, 110, 80, kCPWidthToItemsRight,
                                            kCPSizeDefault, 0);
    EXPECT_EQ(second->GetRight(), 250);
    EXPECT_EQ(second->GetPlacement().width, kCPWidthToItemsRight);
    ASSERT_EQ(arranger.GetNbOfItems(), 2u);

    Rect all;
    arranger.GetAllItemsRect(&all);
    EXPECT_EQ(all.top, 40);
    EXPECT_EQ(all.left, 100);
    EXPECT_EQ(all.bottom, 97);
    first->Show(false);
    arranger.GetAllItemsRect(&all);
    // A hidden first item leaves the origin as a corner.
    EXPECT_EQ(all.top, 0);
    EXPECT_EQ(all.left, 0);
    EXPECT_EQ(all.right, 250);

    delete first;  // leaves the list, the other item stays
    EXPECT_EQ(arranger.GetNbOfItems(), 1u);
    EXPECT_EQ(arranger.GetItemByID(2), second);
}

TEST_F(FormTest, OkFollowsChangesAndValidity)
{
    SampleForm form(nullptr, nullptr, 1, 0, 0, 400, 300, 12, nullptr);
    BroadcastCounter counter;
    form.AddListener(&counter, true);

    form.BeginEdition();
    EXPECT_TRUE(form.IsEditing());
    EXPECT_EQ(form.number->GetLong(), 3);
    EXPECT_EQ(form.events, std::vector<CPFormViewEvent>{kCPFormEventInit});
    EXPECT_GE(counter.heard, 2);  // the reference state and the init event
    EXPECT_FALSE(Enabled(form, kCPFormOKCommand));
    EXPECT_TRUE(Enabled(form, kCPFormCancelCommand));
    EXPECT_TRUE(Enabled(form, kCPFormDefaultCommand));

    form.box->Click();
    EXPECT_TRUE(form.IsChanged());
    EXPECT_TRUE(Enabled(form, kCPFormOKCommand));
    form.box->Click();  // back as it was
    EXPECT_FALSE(Enabled(form, kCPFormOKCommand));

    // Changed but out of range: OK stays disabled, and the reason is given.
    form.number->EnterText(CPString("12"));
    EXPECT_TRUE(form.IsChanged());
    EXPECT_FALSE(Enabled(form, kCPFormOKCommand));
    unsigned char message[256] = {};
    EXPECT_FALSE(form.IsValid(message));
    EXPECT_EQ(Bytes(message), "Cette valeur doit \x90tre comprise entre 1 et 10.");

    form.number->EnterText(CPString("7"));
    EXPECT_TRUE(Enabled(form, kCPFormOKCommand));
    EXPECT_TRUE(form.DoCommand(kCPFormOKCommand));
    EXPECT_EQ(form.storedNumber, 7);

    EXPECT_FALSE(form.GetCommandState(802, nullptr, nullptr));
    EXPECT_FALSE(form.DoCommand(11));
    form.RemoveListener(&counter);
}

TEST_F(FormTest, DefaultsReachTheItemsOnlyAndCountAsAChange)
{
    SampleForm form(nullptr, nullptr, 1, 0, 0, 400, 300, 12, nullptr);
    form.BeginEdition();
    BroadcastCounter counter;
    form.AddListener(&counter, true);
    EXPECT_TRUE(form.DoCommand(kCPFormDefaultCommand));
    EXPECT_EQ(counter.heard, 1);
    EXPECT_EQ(form.number->GetLong(), 5);
    EXPECT_EQ(form.storedNumber, 3);
    EXPECT_EQ(form.saves, 0);
    EXPECT_TRUE(Enabled(form, kCPFormOKCommand));
    form.RemoveListener(&counter);
}

TEST_F(FormTest, IntegerFieldKeepsDigitsAndMinusAndHoldsToThirtyTwoBits)
{
    SampleForm form(nullptr, nullptr, 1, 0, 0, 400, 300, 12, nullptr);
    CPFormViewLongField& field = *form.number;
    struct Case {
        const char* typed;
        const char* kept;
        long value;
        bool number;
    };
    const Case cases[] = {
        {"42", "42", 42, true},
        {"4a2 ", "42", 42, true},
        {"-17", "-17", -17, true},
        {"", "", 0, false},
        {"-", "-", 0, false},
        {"1-2", "1-2", 0, false},
        {"99999999999", "99999999999", 2147483647, true},
        {"-99999999999", "-99999999999", -2147483648L, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field.EnterText(CPString(c.typed));
        EXPECT_EQ(field.GetText(), c.kept);
        EXPECT_EQ(field.GetLong(), c.value);
        EXPECT_EQ(field.HoldsNumber(), c.number);
    }
    EXPECT_EQ(form.events, std::vector<CPFormViewEvent>(std::size(cases), kCPFormEventTextChanged));
}

TEST_F(FormTest, LeavingAnInvalidFieldShowsWhyAndTellsTheFormNothing)
{
    SampleForm form(nullptr, nullptr, 1, 0, 0, 400, 300, 12, nullptr);
    EXPECT_EQ(form.GetFirstTextField(), form.number);
    form.number->EnterText(CPString("0"));
    form.events.clear();
    EXPECT_FALSE(form.number->EndEditing());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, "Cette valeur doit \x90tre comprise entre 1 et 10.");
    EXPECT_TRUE(form.events.empty());

    form.number->EnterText(CPString("10"));
    EXPECT_TRUE(form.number->EndEditing());
    EXPECT_EQ(form.events.back(), kCPFormEventEndEditing);
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(FormTest, ASubFormLeavesCommandsToItsParentAndPassesEventsUp)
{
    SampleForm parent(nullptr, nullptr, 1, 0, 0, 400, 300, 12, nullptr);
    SampleForm child(nullptr, &parent, 2, 0, 0, 200, 100, 12, &parent);
    bool enabled = false;
    EXPECT_FALSE(child.GetCommandState(kCPFormCancelCommand, &enabled, nullptr));
    EXPECT_FALSE(child.DoCommand(kCPFormCancelCommand));
    child.box->Click();
    EXPECT_EQ(parent.events, std::vector<CPFormViewEvent>{kCPFormEventValueChanged});
}

TEST_F(FormTest, DialogFitsItsFormAndEndsItselfOnOk)
{
    CPPlateformWindowOwnerSupervisor supervisor;
    auto* dialog = new CPFormViewDialog_T<SampleForm>(supervisor, CPString("Essai"), nullptr);
    SampleForm* form = dialog->GetForm();
    CPWindow* window = dialog->GetWindow();
    ASSERT_TRUE(window);
    unsigned char title[256];
    EXPECT_EQ(Bytes(window->GetName(title)), "Essai");

    // The items end at right 270 and bottom 78: the form takes them with
    // its margins, the window the form's size and 20 more in height.
    Rect position;
    form->GetPosition(&position);
    EXPECT_EQ(position.right - position.left, 270 + 15);
    EXPECT_EQ(position.bottom - position.top, 78 + 15);
    Rect frame;
    window->GetPosition(&frame);
    EXPECT_EQ(frame.right - frame.left, 285);
    EXPECT_EQ(frame.bottom - frame.top, 93 + 20);

    dialog->BeginEdition();
    EXPECT_EQ(CPWindow::sModalWindow, window);
    EXPECT_FALSE(form->ok->IsEnabled());
    EXPECT_FALSE(form->ok->Push());  // disabled: nothing runs
    EXPECT_EQ(CPWindow::sModalWindow, window);

    form->number->EnterText(CPString("9"));
    EXPECT_TRUE(form->ok->IsEnabled());
    EXPECT_TRUE(form->ok->Push());  // the dialog, its form and window are gone
    EXPECT_EQ(CPWindow::sModalWindow, nullptr);
}

TEST_F(FormTest, DialogRefusesAnInvalidOkAndCancelsWithoutSaving)
{
    CPPlateformWindowOwnerSupervisor supervisor;
    auto* dialog = new CPFormViewDialog_T<SampleForm>(supervisor, CPString("Essai"), nullptr);
    SampleForm* form = dialog->GetForm();
    dialog->BeginEdition();
    form->number->EnterText(CPString("0"));
    // Straight to the command, past its state: nothing is saved and the
    // dialog stays.
    EXPECT_TRUE(dialog->DoCommand(kCPFormOKCommand));
    EXPECT_EQ(form->saves, 0);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(CPWindow::sModalWindow, dialog->GetWindow());

    EXPECT_TRUE(form->cancel->Push());
    EXPECT_EQ(CPWindow::sModalWindow, nullptr);
}
