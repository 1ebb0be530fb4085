/*
 * Exercises form views, their items, the arranger that places them, sub-forms and dialogs, with
 * recording doubles for the platform, the dialogs and the animator. A sample form builds its items
 * in its constructor, and the tests drive it from BeginEdition through typing, clicks and
 * commands. Events go from an item to its form and on to the outer form, while the state of the OK
 * command follows from whether the form is changed and valid. The fixture installs its platform
 * for the length of a test and then puts the previous one back. Panes, and logs written by items,
 * are declared before the arrangers and forms that use them, since items still reach them while
 * being deleted.
 */
#include "framework/core/CPString.h"
#include "framework/forms/CPFormView.h"
#include "framework/forms/CPFormViewPlatform.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/forms/CPRecordingFormViewPlatform.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "tests/framework/ui/CPRecordingHosts.h"
#include "tests/framework/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

Rect PositionOf(CPPane& pane)
{
    Rect r;
    pane.GetPosition(&r);
    return r;
}

// A form of a value and a number of 1 to 10, with the OK and cancel
// buttons; it notes the events it hears and keeps its data in two fields.
class SampleForm : public CPFormView {
public:
    SampleForm(CPWindow* window, CPPane* parentPane, unsigned int paneID, long left, long top, long width, long height,
               long resizing, CPFormView* parentForm)
        : CPFormView(window, parentPane, paneID, left, top, width, height, resizing, parentForm)
    {
        // The order of creation matters: the codes used below place an item relative to the one
        // created just before it. The number follows the box on its line, OK goes below the number
        // with their right edges aligned, and cancel goes to the left of OK.
        box = new CPFormViewCheckBox(this, this, CPString("Actif"), false, 10, kCPLeftMargin, kCPTopFirstLine, 200,
                                     kCPSizeDefault, 12);
        // Starts at 0, outside its own range of 1 to 10, so the form is not valid until LoadData
        // or a test puts another number in.
        number = new CPFormViewMinMaxLongField(this, this, 0, 1, 10, 11, kCPLeftAfterPrevious, kCPTopSameLine, 40,
                                               kCPSizeDefault, 12);
        ok = new CPFormViewButton(this, this, nullptr, kCPFormOKCommand, kCPPushButton, CPString("OK"), 1,
                                  kCPLeftRightOnPrevious, kCPTopBelowPrevious, 120, kCPSizeDefault, 12);
        cancel = new CPFormViewButton(this, this, nullptr, kCPFormCancelCommand, kCPPushButton, CPString("Annuler"), 2,
                                      kCPLeftBeforePrevious, kCPTopSameAsPrevious, 120, kCPSizeDefault, 12);
    }

    // Copies the stored fields into the items. Reverting comes back here, which is how a typed or
    // default value is replaced by the stored one.
    void LoadData() override
    {
        CPFormView::LoadData();
        box->SetValue(storedBox);
        number->SetLong(storedNumber);
        ++loads;
    }
    // The counter lets a test tell a command that was refused from one that saved the same values
    // again.
    void SaveData() override
    {
        CPFormView::SaveData();
        storedBox = box->IsTicked();
        storedNumber = number->GetLong();
        ++saves;
    }
    // Changes the item and not storedNumber; as 5 differs from the stored 3, the form then reads
    // as changed.
    void LoadDefault() override { number->SetLong(5); }
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override
    {
        // Noted before the base class handles the event, so the log keeps the order of arrival
        // even if handling it leads to more events.
        events.push_back(event);
        forms.push_back(form);
        CPFormView::HandleItemEvent(form, item, event);
    }

    bool storedBox = false;
    long storedNumber = 3;
    int loads = 0;
    int saves = 0;
    std::vector<CPFormViewEvent> events;
    std::vector<CPFormView*> forms;  // the form argument of each event
    // These pointers give the tests access to the items; the form deletes the items through its
    // arranger.
    CPFormViewCheckBox* box;
    CPFormViewMinMaxLongField* number;
    CPFormViewButton* ok;
    CPFormViewButton* cancel;
};

// Notes every 'CMDN' 1 it hears, and from whom, in a log shared by several.
class BroadcastLog : public CPListener {
public:
    explicit BroadcastLog(std::vector<CPBroadcaster*>& log) : mLog(log) {}
    // Other messages and codes are dropped, so a test can compare the whole log with the
    // broadcasters it expects, in order.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*) override
    {
        if (message == kCPCommandsChangedMessage && code == 1)
            mLog.push_back(from);
    }

private:
    // Held by reference, so the vector must outlive the listener.
    std::vector<CPBroadcaster*>& mLog;
};

// An item without a pane that answers validity as told and notes, in a
// shared log, each time it is asked and when it goes.
class ProbeItem : public CPFormViewItem {
public:
    // The log is also written by the destructor, so it must outlive the arranger that holds the
    // item, not just the last call made by the test.
    ProbeItem(CPFormViewItemsArranger* arranger, unsigned int id, std::vector<std::string>& log, bool valid = true)
        : CPFormViewItem(nullptr, arranger, id, kCPFormItemNone), mLog(log), mValid(valid)
    {
    }
    ~ProbeItem() override
    {
        // Whether the pane of the arranger that holds it still stands.
        CPFormViewItemsArranger* holder = GetArranger();
        // The checks run in this order because an item may have no arranger, and an arranger may
        // have no pane. A controller that can still be reached is taken as the sign that the pane
        // stands.
        const bool paneAlive = holder && holder->GetPane() && holder->GetPane()->GetCocoaController();
        mLog.push_back("deleted " + std::to_string(GetID()) + (paneAlive ? " in its pane" : ""));
    }
    // The reason is appended to message, not assigned, so the caller must pass a buffer that
    // already holds a valid string, such as a zeroed one.
    bool IsValid(unsigned char* message) override
    {
        mLog.push_back("asked " + std::to_string(GetID()));
        if (!mValid)
            CPStrConcat(message, CPString(("item " + std::to_string(GetID())).c_str()));
        return mValid;
    }

private:
    std::vector<std::string>& mLog;
    bool mValid;
};

// An arranger over a given pane, for the placement rules alone.
class PaneArranger : public CPFormViewItemsArranger {
public:
    explicit PaneArranger(CPPane& pane) : CPFormViewItemsArranger(nullptr), mPane(pane) {}
    // The items are removed here and not left to the base destructor, because by then GetPane
    // would no longer resolve to this class and mPane would be gone.
    ~PaneArranger() override { RemoveItems(true); }
    CPPane* GetPane() override { return &mPane; }

private:
    CPPane& mPane;
};

// An animator that keeps what it was asked to animate.
class RecordingAnimator : public CPFormItemAnimator {
public:
    // Nothing is applied to the panes, so a test can check that the form left them alone. One call
    // adds one run, whatever the number of parts.
    void Animate(const std::vector<CPFormItemAnimation>& parts) override { runs.push_back(parts); }
    std::vector<std::vector<CPFormItemAnimation>> runs;
};

// The platform in force is a global setting, so the fixture exchanges it when built and restores
// it when destroyed; a test must not leave its own behind.
class FormTest : public RecordingHostsTest {
protected:
    // The call returns the platform it replaces. mPreviousPlatform is declared after platform, so
    // platform is already built when its address is handed over.
    FormTest() : mPreviousPlatform(CPSetFormViewPlatform(&platform)) {}
    ~FormTest() override { CPSetFormViewPlatform(mPreviousPlatform); }

    // checked starts as true so that a handler writing to it would be noticed. An unknown command
    // fails the expectation, which keeps "disabled" apart from "not handled".
    bool Enabled(CPCommandHandler& handler, unsigned long command)
    {
        bool enabled = false;
        bool checked = true;
        EXPECT_TRUE(handler.GetCommandState(command, &enabled, &checked)) << command;
        EXPECT_TRUE(checked) << "the check mark is left alone";
        return enabled;
    }

    CPRecordingFormViewPlatform platform;
    CPRecordingDialogs dialogs;
    // Declared after dialogs, so it is destroyed first and never refers to a recorder that is
    // gone.
    CPRecordingDialogs::Scope dialogsScope{dialogs};

private:
    CPFormViewPlatform* mPreviousPlatform;
};

// A container at a fixed place in an arranger, for items placed by hand.
CPFormViewContainerItem* Block(CPFormViewItemsArranger& arranger, unsigned int id, short left, short top, short right,
                               short bottom)
{
    // Takes edges and passes sizes on: left 10, top 20, right 60, bottom 40 becomes a width of 50
    // and a height of 20. The arranger holds the new item, which is why callers do not delete it.
    return new CPFormViewContainerItem(nullptr, &arranger, id, left, top, right - left, bottom - top, 0);
}

// Arranger -------------------------------------------------------------------------

TEST_F(FormTest, PlacementCodesFollowThePreviousItemAndTheLine)
{
    CPContainerView pane(nullptr, nullptr, 1, 0, 0, 400, 300, 0);
    PaneArranger arranger(pane);
    struct Case {
        const char* what;
        CPFormViewItemType type;
        short left, top, width, height;
        // Note the order: it differs from the left, top, width, height of the inputs.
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
        {"pop-up back on the first line", kCPFormItemPopUp, -13, -13, -10, -10, {16, 200, 42, 280}, 20},
        {"absolute values", kCPFormItemButton, 7, 300, 20, 30, {300, 7, 330, 27}, 20},
    };
    // The first line is at 20: a text field starts 3 above it, at 17, and a button 4 above, at 16.
    // The next line is 32 lower, at 52, where the check box starts at 51. It ends at 71, and the
    // static text 15 below that moves the line to 86.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rect placed = CPFormViewItem::Place(&arranger, c.type, c.left, c.top, c.width, c.height);
        EXPECT_EQ(placed.top, c.expected.top);
        EXPECT_EQ(placed.left, c.expected.left);
        EXPECT_EQ(placed.bottom, c.expected.bottom);
        EXPECT_EQ(placed.right, c.expected.right);
        EXPECT_EQ(arranger.GetLastTopLine(), c.line);
        // Place reports a rectangle without recording it as the last item. Without this step the
        // following case would be measured from the wrong neighbour.
        arranger.SetLastItemRect(c.type, placed);
    }
}

TEST_F(FormTest, SpacingDependsOnTheKindsAndThePaneWidth)
{
    CPContainerView pane(nullptr, nullptr, 1, 0, 0, 400, 300, 0);
    PaneArranger arranger(pane);
    struct Case {
        const char* what;
        CPFormViewItemType lastType;
        CPFormViewItemType type;
        short left, top, width;
        short expectedLeft, expectedTop;
    };
    // The last item is at (top 100, left 200, bottom 150, right 300).
    const Case cases[] = {
        {"a box below a box", kCPFormItemBox, kCPFormItemBox, 0, -12, 10, 0, 155},
        {"a list (placed as a box) below a list", kCPFormItemList, kCPFormItemBox, 0, -12, 10, 0, 165},
        {"a sub-form below anything", kCPFormItemButton, kCPFormItemSubForm, 0, -12, 10, 0, 150},
        {"centred, width 100", kCPFormItemButton, kCPFormItemButton, -17, 0, 100, 135, 0},
        {"centred, wider than the pane", kCPFormItemButton, kCPFormItemButton, -17, 0, 500, 0, 0},
        {"right-aligned, width to the margin", kCPFormItemButton, kCPFormItemButton, -15, 0, -11, 285, 0},
        {"before it, default width", kCPFormItemButton, kCPFormItemButton, -16, 0, -10, 200 - 5 - 100, 0},
        {"at the pane's right margin", kCPFormItemButton, kCPFormItemButton, -14, 0, -10, 385, 0},
        {"a tab after it", kCPFormItemButton, kCPFormItemStaticText, -13, 0, -10, 330, 0},
        {"-16 as a top is a pixel row", kCPFormItemButton, kCPFormItemButton, 0, -16, 10, 0, -16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for each case, so that unlike in the previous test the cases do not depend on
        // their order.
        arranger.SetLastItemRect(c.lastType, Rect{100, 200, 150, 300});
        // From the last item's right edge at 300 a tab of 30 gives 330. Its left edge at 200, less
        // a gap of 5 and a default width of 100, gives 95. An item wider than the pane is held at
        // 0.
        EXPECT_EQ(arranger.GetItemLeft(c.type, c.left, c.width), c.expectedLeft);
        // The gap below the bottom at 150 depends on the kinds: 5 between boxes, 15 after a list,
        // none before a sub-form.
        EXPECT_EQ(arranger.GetItemTop(c.type, c.top, 22), c.expectedTop);
    }

    // A line is 32 high, so half a line from 20 leads to 36. Going back a whole line leads to -12,
    // which is not held at zero.
    arranger.SetLastTopLine(20);
    arranger.JumpNextLine(0.5);
    EXPECT_EQ(arranger.GetLastTopLine(), 36);
    arranger.SetLastTopLine(20);
    arranger.JumpNextLine(-1);
    EXPECT_EQ(arranger.GetLastTopLine(), -12);
}

TEST_F(FormTest, WidthToTheItemsRightCountsVisibleItemsOnly)
{
    CPContainerView pane(nullptr, nullptr, 1, 0, 0, 400, 300, 0);
    PaneArranger arranger(pane);
    Block(arranger, 1, 100, 40, 250, 60);
    CPFormViewContainerItem* hidden = Block(arranger, 2, 20, 70, 380, 90);
    hidden->Hide();
    // The rightmost visible edge is 250, and 250 - 110 is 140. Were the hidden item counted, its
    // edge at 380 would give 270.
    EXPECT_EQ(arranger.GetItemWidth(kCPFormItemButton, -12, 110), 140);
    // The item being built takes no part in its own placement.
    auto* measured = new CPFormViewContainerItem(nullptr, &arranger, 4, 110, 130, -12, 20, 0);
    EXPECT_EQ(measured->GetRight() - measured->GetLeft(), 140);

    // A hidden first item leaves the origin as a corner of all the items.
    CPContainerView other(nullptr, nullptr, 1, 0, 0, 400, 300, 0);
    PaneArranger second(other);
    Block(second, 1, 50, 40, 90, 60)->Hide();
    Block(second, 2, 100, 80, 200, 120);
    Rect all;
    // The bottom and right edges come from the visible item; the hidden one adds none of its own
    // edges.
    second.GetAllItemsRect(&all);
    EXPECT_EQ(all.top, 0);
    EXPECT_EQ(all.left, 0);
    EXPECT_EQ(all.bottom, 120);
    EXPECT_EQ(all.right, 200);
}

TEST_F(FormTest, AContainerFitsItsItemsAndTheWindowFitsThePane)
{
    CPContainerView pane(nullptr, nullptr, 1, 0, 0, 600, 400, 0);
    PaneArranger arranger(pane);
    auto* container = new CPFormViewContainerItem(nullptr, &arranger, 1, 15, 40, 50, 50, 0);
    // The container is an arranger itself, so these edges are relative to it and not to the outer
    // pane.
    Block(*container, 2, 10, 10, 300, 60);
    Block(*container, 3, 20, 70, 120, 120);
    // The items reach 300 and 120; a margin of 15 makes the container 315 by 135. From its corner
    // at left 15, top 40 it then ends at 330 and 175.
    container->AdjustSize(true);
    const Rect fitted = PositionOf(*container);
    EXPECT_EQ(fitted.left, 15);
    EXPECT_EQ(fitted.top, 40);
    EXPECT_EQ(fitted.right, 330);
    EXPECT_EQ(fitted.bottom, 175);
    // Fitting the container also moves the outer arranger's line to the new bottom, so that what
    // is placed next starts from the final size and not from the first 50 by 50.
    EXPECT_EQ(arranger.GetLastTopLine(), 175);
    EXPECT_EQ(arranger.GetLastItemType(), kCPFormItemNone);

    CPPlateformWindowOwnerSupervisor supervisor;
    CPWindowOwner owner(supervisor);
    owner.KillWindowOnDelete(true);
    CPWindowPos position{100, 200, 400, 600, {}};
    auto* window = new CPWindow(owner, 1, CPString("Essai"), 0, &position);
    owner.SetWindow(window);  // killed with the owner
    CPContainerView sized(nullptr, nullptr, 1, 0, 0, 300, 200, 0);
    PaneArranger sizedArranger(sized);
    // The window keeps its top left corner and takes the pane's width of 300. Its height is the
    // pane's 200 and 20 more, which puts the bottom at 320.
    sizedArranger.AdjustWindowSize(*window);
    Rect frame;
    window->GetPosition(&frame);
    EXPECT_EQ(frame.top, 100);
    EXPECT_EQ(frame.left, 200);
    EXPECT_EQ(frame.bottom, 320);
    EXPECT_EQ(frame.right, 500);
}

TEST_F(FormTest, RemovingItemsWithoutDeletingLeavesThemDetached)
{
    CPContainerView pane(nullptr, nullptr, 1, 0, 0, 400, 300, 0);
    PaneArranger arranger(pane);
    CPFormViewContainerItem* first = Block(arranger, 1, 10, 10, 50, 50);
    CPFormViewContainerItem* second = Block(arranger, 2, 60, 10, 90, 50);
    EXPECT_EQ(pane.GetSubPanesCount(), 2u);
    // With false the arranger lets go of the items without deleting them, and their panes leave
    // the parent pane. From here on the test must delete them itself.
    arranger.RemoveItems(false);
    EXPECT_EQ(arranger.GetNbOfItems(), 0u);
    EXPECT_EQ(pane.GetSubPanesCount(), 0u);
    EXPECT_EQ(first->GetParent(), nullptr);
    EXPECT_EQ(second->GetID(), 2u);  // alive
    delete first;
    delete second;
}

// Items ----------------------------------------------------------------------------

TEST_F(FormTest, AnItemWithoutArrangerIsListedNowhere)
{
    SampleForm form(nullptr, nullptr, 1, 0, 0, 400, 300, 12, nullptr);
    const unsigned int before = form.GetNbOfItems();
    {
        // Can live on the stack because no arranger holds it and would delete it as well. The
        // inner block ends its life early, so that the count can be checked once more afterwards.
        CPFormViewItem bare(&form, nullptr, 0, kCPFormItemNone);
        EXPECT_EQ(form.GetNbOfItems(), before);
        EXPECT_EQ(bare.GetPane(), nullptr);
        unsigned char message[256] = {};
        EXPECT_TRUE(bare.IsValid(message));
        EXPECT_EQ(message[0], 0);
        EXPECT_FALSE(bare.IsChanged());
    }
    EXPECT_EQ(form.GetNbOfItems(), before);
}

TEST_F(FormTest, TurningOnARadioButtonSwitchesItsGroupOffAtEveryDepth)
{
    SampleForm form(nullptr, nullptr, 1, 0, 0, 400, 300, 12, nullptr);
    auto* box = new CPFormViewContainerItem(&form, &form, 20, 10, 100, 200, 100, 0);
    auto* inBox = new CPFormViewRadioButton(&form, box, 2, CPString("a"), true, 21, 10, 10, 80, 20, 0);
    auto* top1 = new CPFormViewRadioButton(&form, &form, 2, CPString("b"), false, 22, 10, 220, 80, 20, 0);
    auto* top2 = new CPFormViewRadioButton(&form, &form, 2, CPString("c"), true, 23, 100, 220, 80, 20, 0);
    auto* other = new CPFormViewRadioButton(&form, &form, 3, CPString("d"), true, 24, 200, 220, 80, 20, 0);
    // A check box shares the class of values that can be on or off but belongs to no radio group,
    // so switching group 2 must not touch it.
    form.box->SetValue(1);  // group 0

    // The group covers the buttons inside the container as well as those directly on the form:
    // inBox and top2 go off together, while the button of group 3 stays on.
    top1->Click();
    EXPECT_EQ(inBox->GetValue(), 0);
    EXPECT_EQ(top1->GetValue(), 1);
    EXPECT_EQ(top2->GetValue(), 0);
    EXPECT_EQ(other->GetValue(), 1);
    EXPECT_EQ(form.box->GetValue(), 1);
    // The buttons switched off on the way report nothing: one click gives one event.
    EXPECT_EQ(form.events, std::vector<CPFormViewEvent>{kCPFormEventValueChanged});

    // Set by the program: the group follows, the form hears nothing.
    inBox->SetValue(1);
    EXPECT_EQ(top1->GetValue(), 0);
    EXPECT_EQ(form.events.size(), 1u);
}

TEST_F(FormTest, ValidityStopsAtTheFirstInvalidSubItem)
{
    std::vector<std::string> log;  // outlives the form's items
    SampleForm form(nullptr, nullptr, 1, 0, 0, 400, 300, 12, nullptr);
    auto* container = new CPFormViewContainerItem(&form, &form, 20, 10, 100, 200, 100, 0);
    new ProbeItem(container, 1, log);
    new ProbeItem(container, 2, log, false);
    new ProbeItem(container, 3, log);
    unsigned char message[256] = {};
    // The container asks its items in order and stops at the second, so the message holds one
    // reason and the third item is not asked.
    EXPECT_FALSE(container->IsValid(message));
    EXPECT_EQ(Bytes(message), "item 2");
    EXPECT_EQ(log, (std::vector<std::string>{"asked 1", "asked 2"}));
    log.clear();
    // The number field comes before the container and starts at 0, below its minimum. Without a
    // valid value here the form would stop at the field and give that reason instead.
    form.number->SetLong(5);
    // A new buffer, because reasons are appended: the one used above already holds "item 2".
    unsigned char formMessage[256] = {};
    EXPECT_FALSE(form.IsValid(formMessage));  // the form asks its top-level items in order
    EXPECT_EQ(Bytes(formMessage), "item 2");
}

TEST_F(FormTest, AContainerDeletesItsSubItemsLastFirstBeforeItsPane)
{
    CPContainerView pane(nullptr, nullptr, 1, 0, 0, 400, 300, 0);
    PaneArranger arranger(pane);
    std::vector<std::string> log;
    auto* container = new CPFormViewContainerItem(nullptr, &arranger, 1, 10, 10, 200, 100, 0);
    new ProbeItem(container, 2, log);
    new ProbeItem(container, 3, log);
    EXPECT_EQ(container->GetType(), kCPFormItemContainer);
    // Deleting the container takes it out of the arranger and its pane out of the parent. Its
    // items go first, while its pane still stands, so an item may use that pane in its own
    // destructor.
    delete container;
    EXPECT_EQ(log, (std::vector<std::string>{"deleted 3 in its pane", "deleted 2 in its pane"}));
    EXPECT_EQ(arranger.GetNbOfItems(), 0u);
    EXPECT_EQ(pane.GetSubPanesCount(), 0u);
}

// Form -----------------------------------------------------------------------------

TEST_F(FormTest, CommandStatesFollowTheEditingCycle)
{
    SampleForm form(nullptr, nullptr, 1, 0, 0, 400, 300, 12, nullptr);
    EXPECT_FALSE(form.IsEditing());
    EXPECT_EQ(form.GetScale(), 100);
    // The command is known before editing starts, but disabled.
    EXPECT_FALSE(Enabled(form, kCPFormOKCommand));
    EXPECT_FALSE(Enabled(form, kCPFormApplyCommand));

    form.BeginEdition();
    EXPECT_TRUE(form.IsEditing());
    EXPECT_EQ(form.number->GetLong(), 3);
    // Loading the values into the items raises no events of its own; the log holds the init event
    // alone.
    EXPECT_EQ(form.events, std::vector<CPFormViewEvent>{kCPFormEventInit});
    EXPECT_EQ(platform.KeyViewLoops(), 0);  // no window

    // Plain numbers instead of the named constants, so a change in a constant's value shows up
    // here.
    for (const unsigned long command : {8ul, 9ul, 801ul, 804ul, 807ul, 808ul, 891ul, 892ul})
        EXPECT_TRUE(Enabled(form, command)) << command;
    // Known and disabled, unlike command 11 at the end of the test, which the form does not
    // handle.
    for (const unsigned long command : {800ul, 802ul, 803ul, 805ul, 806ul})
        EXPECT_FALSE(Enabled(form, command)) << command;

    // Typed back to its old value, the field reads unchanged.
    form.number->EnterText(CPString("8"));
    EXPECT_TRUE(Enabled(form, kCPFormApplyCommand));
    EXPECT_TRUE(Enabled(form, kCPFormRevertCommand));
    form.number->EnterText(CPString("3"));
    // Whether an item is changed is found by comparing it with the loaded value, not by
    // remembering that something was typed.
    EXPECT_FALSE(form.IsChanged());

    // Marks the form itself as changed, though no item differs from its loaded value. Applying
    // clears the mark and saves once.
    form.SetChanged();
    EXPECT_TRUE(form.IsChanged());
    EXPECT_TRUE(form.DoCommand(kCPFormApplyCommand));
    EXPECT_FALSE(form.IsChanged());
    EXPECT_EQ(form.saves, 1);

    // The defaults differ: changed, and saved by nothing until asked.
    EXPECT_TRUE(form.DoCommand(kCPFormDefaultCommand));
    EXPECT_EQ(form.number->GetLong(), 5);
    EXPECT_TRUE(form.IsChanged());
    EXPECT_EQ(form.saves, 1);
    // Reverting drops the default of 5 and goes back to the stored 3, as nothing has been saved
    // since the default was loaded.
    EXPECT_TRUE(form.DoCommand(kCPFormRevertCommand));
    EXPECT_EQ(form.number->GetLong(), 3);
    EXPECT_FALSE(form.IsChanged());

    // An unknown command is refused before the two result pointers are needed, so null is accepted
    // for them.
    EXPECT_FALSE(form.GetCommandState(11, nullptr, nullptr));
    EXPECT_FALSE(form.DoCommand(11));
}

TEST_F(FormTest, ButtonsBoundToCommandsFollowTheForm)
{
    SampleForm form(nullptr, nullptr, 1, 0, 0, 400, 300, 12, nullptr);
    form.BeginEdition();
    // OK needs a form that is both changed and valid. Here the number 3 is valid, but nothing has
    // changed yet.
    EXPECT_FALSE(form.ok->IsEnabled());
    EXPECT_TRUE(form.cancel->IsEnabled());
    // Pushing a disabled button answers false, so a caller can tell that its command did not run.
    EXPECT_FALSE(form.ok->Push());

    form.box->Click();
    EXPECT_TRUE(form.ok->IsEnabled());
    form.box->Click();  // back as it was
    EXPECT_FALSE(form.ok->IsEnabled());

    // Changed but out of range: OK stays disabled, and the reason is given.
    form.number->EnterText(CPString("12"));
    EXPECT_TRUE(form.IsChanged());
    EXPECT_FALSE(form.ok->IsEnabled());
    unsigned char message[256] = {};
    EXPECT_FALSE(form.IsValid(message));
    EXPECT_EQ(Bytes(message), "Cette valeur doit \x90tre comprise entre 1 et 10.");

    form.number->EnterText(CPString("7"));
    // 7 is in range and differs from the stored 3, which meets both conditions for OK.
    EXPECT_TRUE(form.ok->IsEnabled());
    EXPECT_TRUE(form.ok->Push());
    EXPECT_EQ(form.storedNumber, 7);

    // Without a command the form hears of the click.
    auto* plain = new CPFormViewButton(&form, &form, kCPPushButton, CPString("?"), 30, kCPLeftMargin, kCPTopNextLine,
                                       kCPSizeDefault, kCPSizeDefault, 12);
    // The earlier clicks and typing are dropped, so that the comparison below covers the push
    // alone.
    form.events.clear();
    EXPECT_TRUE(plain->Push());
    EXPECT_EQ(form.events, std::vector<CPFormViewEvent>{kCPFormEventButtonClicked});
}

TEST_F(FormTest, IntegerFieldKeepsWhatIsTypedAndReadsThirtyTwoBits)
{
    SampleForm form(nullptr, nullptr, 1, 0, 0, 400, 300, 12, nullptr);
    CPFormViewLongField& field = *form.number;
    struct Case {
        const char* typed;
        long value;
        bool number;
    };
    // Typing is not filtered: the text stays as typed and the check refuses
    // what is not a 32-bit whole number.
    const Case cases[] = {
        {"42", 42, true},
        {" -17 ", -17, true},
        {"", 0, true},
        {"4a2", 0, false},
        {"-", 0, false},
        {"1-2", 0, false},
        {"2147483647", 2147483647, true},
        {"99999999999", 2147483647, false},
        {"-99999999999", -2147483648L, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field.EnterText(CPString(c.typed));
        EXPECT_EQ(field.GetText(), c.typed);
        // A text that is no number reads as 0, as does an empty one, so GetLong alone cannot tell
        // them apart; HoldsNumber must be asked too. A number out of range is held at the nearest
        // 32-bit limit and still refused.
        EXPECT_EQ(field.GetLong(), c.value);
        EXPECT_EQ(field.HoldsNumber(), c.number);
    }
    // Nine texts give nine events, the refused ones included. The parentheses matter: they build a
    // vector of that many equal events, where braces would list two elements.
    EXPECT_EQ(form.events, std::vector<CPFormViewEvent>(std::size(cases), kCPFormEventTextChanged));
}

TEST_F(FormTest, LeavingAnInvalidFieldShowsWhyAndTellsTheFormNothing)
{
    SampleForm form(nullptr, nullptr, 1, 0, 0, 400, 300, 12, nullptr);
    EXPECT_EQ(form.GetFirstTextField(), form.number);
    form.number->EnterText(CPString("0"));
    // Typing has already raised a text event; clearing it lets the empty log below prove that the
    // refused exit raised none.
    form.events.clear();
    // The field refuses to end editing and shows the reason itself, so the form never hears of an
    // end that did not happen.
    EXPECT_FALSE(form.number->EndEditing());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, "Cette valeur doit \x90tre comprise entre 1 et 10.");
    EXPECT_TRUE(form.events.empty());

    // The limits belong to the range: 10 is accepted, as 1 would be.
    form.number->EnterText(CPString("10"));
    EXPECT_TRUE(form.number->EndEditing());
    EXPECT_EQ(form.events.back(), kCPFormEventEndEditing);
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// Sub-forms ------------------------------------------------------------------------

class Tabs : public CPFormView {
public:
    Tabs(CPWindow* window, CPPane* parentPane, unsigned int paneID, long left, long top, long width, long height,
         long resizing, CPFormView* parentForm)
        : CPFormView(window, parentPane, paneID, left, top, width, height, resizing, parentForm)
    {
        // The two sub-forms are instances of the same class, so a test can tell them apart by
        // their address in the form argument of an event.
        first = new CPFormViewSubForm_T<SampleForm>(this, this, 40, kCPLeftMargin, kCPTopFirstLine, 300, 100, 12);
        second = new CPFormViewSubForm_T<SampleForm>(this, this, 41, kCPLeftMargin, kCPTopBelowPrevious, 300, 100, 12);
    }
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override
    {
        events.push_back(event);
        forms.push_back(form);
        CPFormView::HandleItemEvent(form, item, event);
    }

    CPFormViewSubForm_T<SampleForm>* first;
    CPFormViewSubForm_T<SampleForm>* second;
    std::vector<CPFormViewEvent> events;
    std::vector<CPFormView*> forms;
};

TEST_F(FormTest, SubFormsLoadSaveAndReportThroughTheirParent)
{
    Tabs tabs(nullptr, nullptr, 1, 0, 0, 400, 400, 12, nullptr);
    ASSERT_EQ(tabs.GetNbOfSubForms(), 2u);
    SampleForm& one = *tabs.first->GetSubForm();
    SampleForm& two = *tabs.second->GetSubForm();
    // The sub-form below starts where the first one ends.
    EXPECT_EQ(tabs.second->GetTop(), tabs.first->GetBottom());

    tabs.BeginEdition();
    EXPECT_EQ(one.loads, 1);
    EXPECT_EQ(two.loads, 1);
    // The init event reaches each sub-form with the outer form, and goes up
    // from each to the outer form as every event does.
    EXPECT_EQ(one.forms, std::vector<CPFormView*>{&tabs});
    EXPECT_EQ(two.forms, std::vector<CPFormView*>{&tabs});
    // One event is the outer form's own, and one comes up from each of the two sub-forms.
    EXPECT_EQ(tabs.events, std::vector<CPFormViewEvent>(3, kCPFormEventInit));

    std::vector<CPBroadcaster*> log;
    // The two listeners share one log, so the order between the outer form and the sub-form can be
    // checked, not just that both were told.
    BroadcastLog outer(log);
    BroadcastLog inner(log);
    tabs.AddListener(&outer, true);
    two.AddListener(&inner, true);
    two.number->EnterText(CPString("9"));
    EXPECT_EQ(tabs.forms.back(), &two);
    EXPECT_EQ(tabs.events.back(), kCPFormEventTextChanged);
    // Typing in the sub-form makes the outer form announce the change of commands first, then the
    // sub-form.
    EXPECT_EQ(log, (std::vector<CPBroadcaster*>{&tabs, &two}));
    // The listeners are local and declared after the forms, so they would be destroyed first; they
    // are taken off while both sides exist.
    tabs.RemoveListener(&outer);
    two.RemoveListener(&inner);

    EXPECT_TRUE(tabs.IsChanged());
    EXPECT_TRUE(Enabled(tabs, kCPFormOKCommand));
    bool enabled = false;
    // OK and cancel belong to the outermost form. A sub-form answers that it does not handle them,
    // so that part of the whole cannot be closed or saved on its own.
    EXPECT_FALSE(two.GetCommandState(kCPFormOKCommand, &enabled, nullptr));
    EXPECT_FALSE(two.DoCommand(kCPFormCancelCommand));

    // Only the sub-form with a change is saved: the first one keeps its count of 0.
    EXPECT_TRUE(tabs.DoCommand(kCPFormOKCommand));
    EXPECT_EQ(one.saves, 0);
    EXPECT_EQ(two.saves, 1);
    EXPECT_EQ(two.storedNumber, 9);
}

// Zoom and sizing ------------------------------------------------------------------

TEST_F(FormTest, ZoomIsHeldWithinItsLimitsAndScalesTheViewBack)
{
    SampleForm form(nullptr, nullptr, 1, 0, 0, 400, 300, 12, nullptr);
    struct Case {
        short from;
        unsigned long command;  // 0: SetScale(to) straight
        short to;
        short expected;
    };
    // One zoom step is 10, held between 10 and 1000: 995 would become 1005 and stops at 1000,
    // while 15 would become 5 and stops at 10. SetScale is held within the same limits.
    const Case cases[] = {
        {995, kCPFormZoomInCommand, 0, 1000}, {15, kCPFormZoomOutCommand, 0, 10}, {100, 0, 5, 10}, {100, 0, 5000, 1000},
        {100, kCPFormZoomInCommand, 0, 110},
    };
    for (const Case& c : cases) {
        // Each case sets its own starting scale, so the result of one does not carry into the
        // next.
        form.SetScale(c.from);
        if (c.command)
            EXPECT_TRUE(form.DoCommand(c.command));
        else
            form.SetScale(c.to);
        EXPECT_EQ(form.GetScale(), c.expected) << c.from << " " << c.command << " " << c.to;
    }

    SampleForm fresh(nullptr, nullptr, 1, 0, 0, 400, 300, 12, nullptr);
    fresh.SetScale(110);
    // The platform takes the scale as a factor, 110 / 100 = 1.1. The comparison allows a small
    // error because the factor is a floating-point number.
    EXPECT_NEAR(platform.ViewScale(fresh), 1.1, 1e-6);
    const int requests = platform.ScaleRequests();
    fresh.SetScale(110);  // the same scale: nothing
    EXPECT_EQ(platform.ScaleRequests(), requests);
    // Going back to 100 must give a factor of 1 again, not one multiplied onto the earlier 1.1.
    fresh.SetScale(100);
    EXPECT_NEAR(platform.ViewScale(fresh), 1.0, 1e-6);
}

TEST_F(FormTest, TheImageIsTheFittedFrameAtTheZoom)
{
    CPFormView form(nullptr, nullptr, 1, 0, 0, 50, 50, 12, nullptr);
    Block(form, 1, 10, 10, 285, 185);
    form.SetScale(150);
    // The item reaches 285 and 185, and margins of 15 give a frame of 300 by 200. The zoom leaves
    // that frame alone and applies to the image: 300 * 1.5 is 450 and 200 * 1.5 is 300.
    form.AdjustSize(true);
    Rect frame;
    form.GetFrame(&frame);
    EXPECT_EQ(frame.bottom, 200);
    EXPECT_EQ(frame.right, 300);
    Rect image;
    form.GetImageFrame(&image);
    EXPECT_EQ(image.top, 0);
    EXPECT_EQ(image.left, 0);
    EXPECT_EQ(image.bottom, 300);
    EXPECT_EQ(image.right, 450);
}

// Item display ---------------------------------------------------------------------

TEST_F(FormTest, ItemsMoveAndResizeAtOnceWithoutAnimation)
{
    CPFormView form(nullptr, nullptr, 1, 0, 0, 400, 300, 12, nullptr);
    CPFormViewContainerItem* a = Block(form, 1, 10, 20, 60, 40);
    CPFormViewContainerItem* b = Block(form, 2, 10, 52, 60, 72);
    CPFormViewContainerItem* c = Block(form, 3, 100, 52, 160, 72);

    // A null item in the list is skipped and does not end it: b, which comes after it, still grows
    // by 20, from 72 to 92.
    form.ResizeItems(0, 20, false, a, nullptr, b);
    EXPECT_EQ(a->GetBottom(), 60);
    EXPECT_EQ(b->GetBottom(), 92);
    EXPECT_EQ(c->GetBottom(), 72);

    form.MoveItems(0, 20, false);  // no item: nothing moves
    EXPECT_EQ(a->GetTop(), 20);
    // The distance runs from the first item to the second and keeps its sign: 52 - 20 is 32, and
    // the other way round -32.
    EXPECT_EQ(form.GetDeltaVPosBetweenItems(a, b), 32);
    EXPECT_EQ(form.GetDeltaVPosBetweenItems(b, a), -32);
    EXPECT_EQ(form.GetDeltaHPosBetweenItems(a, c), 90);

    // Growing one item pushes the others by as much.
    form.ResizeItemAndMoveItems(0, 20, false, a, b, c);
    // The first item keeps its top and grows from 60 to 80; the others keep their size and move
    // from 52 to 72.
    EXPECT_EQ(a->GetBottom(), 80);
    EXPECT_EQ(b->GetTop(), 72);
    EXPECT_EQ(c->GetTop(), 72);

    // The first item is hidden and the second is left showing.
    form.SwapItems(a, b, false);
    EXPECT_FALSE(a->IsVisible());
    EXPECT_TRUE(b->IsVisible());
    form.ShowItem(a, true, true);  // no animator: at once
    EXPECT_TRUE(a->IsVisible());
}

TEST_F(FormTest, AnimatedOperationsGoToTheAnimatorAsOneRun)
{
    RecordingAnimator animator;
    CPFormItemAnimator* previous = CPSetFormItemAnimator(&animator);
    CPFormView form(nullptr, nullptr, 1, 0, 0, 400, 300, 12, nullptr);
    CPFormViewContainerItem* a = Block(form, 1, 10, 20, 60, 40);
    CPFormViewContainerItem* b = Block(form, 2, 10, 52, 60, 72);
    a->Hide();

    form.ShowItem(a, true, true);
    form.ResizeItemAndMoveItems(0, 20, true, a, b);
    // Restored before the first assertion: a failed ASSERT leaves the test at once, and the global
    // setting would then point to a local animator that no longer exists.
    CPSetFormItemAnimator(previous);

    ASSERT_EQ(animator.runs.size(), 2u);
    ASSERT_EQ(animator.runs[0].size(), 1u);
    EXPECT_EQ(animator.runs[0][0].target, a);
    EXPECT_EQ(animator.runs[0][0].effect, CPFormItemAnimation::Effect::fadeIn);
    // Growing a and moving b are two parts of one run, so the animator receives them together and
    // can play them at the same time.
    ASSERT_EQ(animator.runs[1].size(), 2u);
    EXPECT_EQ(animator.runs[1][0].endFrame.height, animator.runs[1][0].startFrame.height + 20);
    EXPECT_EQ(animator.runs[1][1].target, b);
    EXPECT_EQ(animator.runs[1][1].endFrame.y, 72);
    // The panes themselves are left to the animation.
    EXPECT_FALSE(a->IsVisible());
    EXPECT_EQ(b->GetTop(), 52);
}

// Dialog ---------------------------------------------------------------------------

TEST_F(FormTest, DialogFitsItsFormAndEndsItselfOnOk)
{
    CPPlateformWindowOwnerSupervisor supervisor;
    // The dialog deletes itself when it ends, so the test holds a plain pointer and must not
    // delete it.
    auto* dialog = new CPFormViewDialog_T<SampleForm>(supervisor, CPString("Essai"), nullptr);
    SampleForm* form = dialog->GetForm();
    CPWindow* window = dialog->GetWindow();
    ASSERT_TRUE(window);
    unsigned char title[256];
    EXPECT_EQ(Bytes(window->GetName(title)), "Essai");

    // The form takes its items with its margins, the window the form's
    // size and 20 more in height.
    Rect all;
    form->GetAllItemsRect(&all);
    const Rect position = PositionOf(*form);
    // The items' rectangle starts at the origin, and the form adds a margin of 15 to its right and
    // bottom edges.
    EXPECT_EQ(position.right - position.left, all.right + 15);
    EXPECT_EQ(position.bottom - position.top, all.bottom + 15);
    Rect frame;
    window->GetPosition(&frame);
    EXPECT_EQ(frame.right - frame.left, all.right + 15);
    EXPECT_EQ(frame.bottom - frame.top, all.bottom + 15 + 20);

    dialog->BeginEdition();
    EXPECT_EQ(CPWindow::sModalWindow, window);
    // The platform is asked once to set up the key view loop, because here, unlike in the test of
    // the editing cycle, the form has a window.
    EXPECT_EQ(platform.KeyViewLoops(), 1);
    EXPECT_FALSE(form->ok->Push());  // disabled: nothing runs
    EXPECT_EQ(CPWindow::sModalWindow, window);

    form->number->EnterText(CPString("9"));
    EXPECT_TRUE(form->ok->IsEnabled());
    // After this push dialog, form and window are dangling pointers, so what follows may look at
    // the static modal window and at nothing reached through them.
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

    // Cancel does not ask for valid values, so the dialog can be left with the refused 0 still in
    // its field. The pointers to the dialog and its form must not be used after this.
    EXPECT_TRUE(form->cancel->Push());
    EXPECT_EQ(CPWindow::sModalWindow, nullptr);
}

}  // namespace
