/*
 * Drives buttons, check boxes, segmented controls and menu wrappers through recording hosts, then
 * checks which commands reach the handler and what the controls show. A test scripts the answers
 * in handler, clicks the host as a user would, and reads the commands sent, in order, from
 * handler.done. Broadcasts from owner reach the controls built with it; others are refreshed by
 * calling UpdateState. Lambdas in handler.onCommand run in the middle of a control's action, so a
 * test can read the state seen at that moment, throw, or delete the control. Segment and menu
 * values count from one, host indexes from zero.
 */
#include "framework/core/CPException.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPControl.h"

#include "framework/ui/CPView.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "tests/framework/ui/ControlTestSupport.h"
#include "tests/framework/ui/UiTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ControlTest : public RecordingHostsTest {
protected:
    // Controls get a plain pointer to this handler. As a fixture member it outlives the controls
    // that a test body makes as locals.
    ScriptedHandler handler;
    CPBroadcaster owner;
    CPView parent{nullptr, nullptr, 1, 0, 0, 400, 300, 0};

    // Without a broadcaster the button hears no command messages, and a test has to call
    // UpdateState itself to refresh it.
    std::unique_ptr<CPButton> MakeButton(unsigned long command, CPBroadcaster* broadcaster = nullptr)
    {
        return std::make_unique<CPButton>(&handler, broadcaster, command, nullptr, &parent, 2, 10, 10, 80, 20, 0,
                                          kCPMomentaryButton, PString("OK"), 0);
    }
    std::unique_ptr<CPSegmentedControl> MakeSegments(CPSegmentedControlSelectionMode mode)
    {
        // The width starts at 10, far too narrow for the titles, so that a later growth shows.
        // Adding with false leaves it at 10.
        auto control =
            std::make_unique<CPSegmentedControl>(&handler, nullptr, nullptr, &parent, 3, 0, 0, 10, 24, 0, mode, 0, 0);
        // Segment n gets command 100 + n, so a command in handler.done tells which segment sent
        // it.
        control->AddTextSegment(PString("Un"), 101, false);
        control->AddTextSegment(PString("Deux"), 102, false);
        control->AddTextSegment(PString("Trois"), 103, false);
        return control;
    }
};

// A pane shell over a pop-up or pull-down host, as the menu controls will
// make them.
class PopUpShell : public CPControl {
public:
    PopUpShell(CPCommandHandler* handler, bool pullsDown)
        : CPControl(handler, nullptr, nullptr, nullptr, 0, 0, 0, 120, 24, 0, 0)
    {
        // Both callbacks capture this: the first runs the control's action on a choice, the second
        // tells the host whether its face is enabled.
        auto host = CPGetHostFactory().MakePopUpButtonHost(
            *this, CPHostRect{0, 0, 120, 24}, pullsDown, [this] { DoControlAction(); },
            [this] { return GetControlState(); });
        // The raw pointer has to be taken before the move below, which leaves host empty. The
        // control owns the host from then on, so button is valid as long as the shell lives.
        button = static_cast<CPRecordingPopUpButtonHost*>(host.get());
        AttachControlHost(std::move(host));
    }
    CPRecordingPopUpButtonHost* button;
};

TEST_F(ControlTest, ARefreshFollowsTheCommandOnlyOnCmdn1)
{
    // The answer says disabled and checked before the button exists, yet the button starts enabled
    // and off: building it does not ask the handler.
    handler.answers[7] = CommandAnswer{true, false, true};
    auto button = MakeButton(7, &owner);
    ASSERT_TRUE(button->IsEnabled());
    ASSERT_EQ(button->GetState(), kCPButtonOff);

    // Near misses: the right message with another parameter, then another message with parameter
    // 1. Neither may refresh the button.
    owner.BroadcastMessage(kCPCommandsChangedMessage, 2, nullptr);
    owner.BroadcastMessage('OTHR', 1, nullptr);
    EXPECT_TRUE(button->IsEnabled());
    EXPECT_EQ(button->GetState(), kCPButtonOff);

    owner.BroadcastMessage(kCPCommandsChangedMessage, kCPCommandStatesChanged, nullptr);
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_EQ(button->GetState(), kCPButtonOn);
    // The command is checked but disabled, and the answer is false: GetControlState follows the
    // enabled flag, not the check mark.
    EXPECT_FALSE(button->GetControlState());
}

TEST_F(ControlTest, UpdateStateWithoutBroadcasterAndItsNoOps)
{
    auto button = MakeButton(7);
    handler.answers[7] = CommandAnswer{true, false, false};
    button->UpdateState();
    EXPECT_FALSE(button->IsEnabled());

    // An unknown command, or none, leaves the control as it is.
    handler.answers[7] = CommandAnswer{false, true, true};
    // With known false, GetCommandState returns false and writes neither flag, so the enabled
    // value of true stored beside it must not reach the button.
    button->UpdateState();
    EXPECT_FALSE(button->IsEnabled());
    button->SetCommand(0);
    EXPECT_EQ(button->GetCommand(), 0u);
    // Command 0 means no command. The handler would answer enabled here, so a button that stays
    // disabled shows that the answer was not used.
    handler.answers[0] = CommandAnswer{true, true, true};
    button->UpdateState();
    EXPECT_FALSE(button->IsEnabled());
}

TEST_F(ControlTest, AClickSendsTheCommandWithoutAskingItsState)
{
    // The handler calls command 7 disabled, but nothing has refreshed the button, so it still
    // takes the click and sends the command.
    handler.answers[7] = CommandAnswer{true, false, false};
    auto button = MakeButton(7);
    CPRecordingButtonHostOf(*button)->Click();
    EXPECT_THAT(handler.done, ElementsAre(7u));
    EXPECT_TRUE(button->DoControlAction());

    CPButton orphan(nullptr, nullptr, 8, nullptr, nullptr, 0, 0, 0, 10, 10, 0, 0, nullptr, 0);
    bool enabled = true;
    // One variable serves as both the enabled and the checked output. It starts true and stays
    // true, so without a handler neither flag is written.
    EXPECT_FALSE(orphan.GetCommandState(8, &enabled, &enabled));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(orphan.DoControlAction());
    EXPECT_EQ(FromPString(PString("")), "");
}

TEST_F(ControlTest, TheBaseHasNoRangeAndAStateOnlyForButtons)
{
    auto button = MakeButton(7);
    button->SetMinValue(5);
    button->SetMaxValue(9);
    EXPECT_EQ(button->GetMinValue(), 0);
    EXPECT_EQ(button->GetMaxValue(), 0);

    struct Case {
        int set;
        CPButtonState expected;
    };
    // 2 and 3 both read back as mixed, while 1 and 200 read back as on. The 0 comes last because
    // the host check after the loop expects the state it leaves behind.
    for (const Case& c : {Case{2, kCPButtonMixed}, Case{3, kCPButtonMixed}, Case{1, kCPButtonOn},
                          Case{200, kCPButtonOn}, Case{0, kCPButtonOff}}) {
        button->SetState(static_cast<CPButtonState>(c.set));
        EXPECT_EQ(button->GetState(), c.expected) << c.set;
    }
    EXPECT_EQ(CPRecordingButtonHostOf(*button)->State(), 0);
    button->SetState(kCPButtonMixed);
    EXPECT_EQ(CPRecordingButtonHostOf(*button)->State(), kCPPlatformMixedState);
}

TEST_F(ControlTest, ButtonTypesAndKeys)
{
    auto button = MakeButton(7);
    auto* host = CPRecordingButtonHostOf(*button);
    button->SetType(kCPPushOnPushOffButton);
    EXPECT_EQ(host->ButtonType(), kCPPlatformPushOnPushOffButton);
    // An unknown type is ignored and the host keeps the push-on/push-off type set just before,
    // which the click at the end of this test relies on.
    button->SetType(5);
    EXPECT_EQ(host->ButtonType(), kCPPlatformPushOnPushOffButton);

    button->SetDefaultButton(true);
    EXPECT_EQ(host->KeyEquivalent(), "\r");
    button->SetDefaultButton(false);
    EXPECT_EQ(host->KeyEquivalent(), "");
    button->SetEscapeButton(true);
    EXPECT_EQ(host->KeyEquivalent(), "\x1b");

    // A push-on/push-off button flips before the handler reads its state.
    CPButtonState seen = kCPButtonMixed;
    // seen starts as mixed, which the click cannot produce from off, so reading on proves that the
    // flip came before the command.
    handler.onCommand = [&](unsigned long) { seen = button->GetState(); };
    host->Click();
    EXPECT_EQ(seen, kCPButtonOn);
}

TEST_F(ControlTest, TitlesAndStyles)
{
    auto button = MakeButton(7);
    // Room for the largest Pascal string: one length byte and 255 characters.
    unsigned char title[256];
    EXPECT_EQ(FromPString(button->GetTitle(title)), "OK");
    button->SetTitle(PString("Annuler"));
    EXPECT_EQ(FromPString(button->GetTitle(title)), "Annuler");

    CPButton untitled(&handler, nullptr, 1, nullptr, nullptr, 0, 0, 0, 10, 10, 0, 0, nullptr, 0);
    EXPECT_EQ(FromPString(untitled.GetTitle(title)), "");

    CPViewHeaderButton header(&handler, nullptr, 9, nullptr, &parent, 4, 0, 0, 60, 18, 0, 0, PString("Tri"), 0);
    auto* host = CPRecordingButtonHostOf(header);
    EXPECT_FALSE(host->IsBold());
    EXPECT_EQ(host->FontSize(), 10);
    EXPECT_EQ(host->BezelStyle(), kCPRoundRectBezel);
    EXPECT_EQ(FrameOf(header).width, 60);

    button->SetStyle(true, 12, true);
    EXPECT_TRUE(CPRecordingButtonHostOf(*button)->IsBold());
    // 7 letters at 7 each plus 20 make 69, replacing the width of 80 the button was made with.
    EXPECT_EQ(FrameOf(*button).width, 7 * 7 + 20);  // "Annuler" fitted
}

TEST_F(ControlTest, ImageButtons)
{
    // The answer has to be in place before the constructor runs, since this kind of button reads
    // its command state while being built. No broadcaster or UpdateState call is involved.
    handler.answers[20] = CommandAnswer{true, true, true};
    CPPushOnPushOffImageButton pushed(PString("loupe.tiff"), PString("Chercher"), &handler, nullptr, 20, nullptr,
                                      &parent, 5, 0, 0, 24, 24, 0, 0, nullptr, 0);
    auto* host = CPRecordingButtonHostOf(pushed);
    EXPECT_EQ(host->ImageName(), "loupe.tiff");
    EXPECT_EQ(host->ToolTip(), "Chercher");
    EXPECT_EQ(host->ButtonType(), kCPPlatformPushOnPushOffButton);
    EXPECT_EQ(pushed.GetState(), kCPButtonOn);  // refreshed at construction

    CPPictureButton picture(PString("logo"), nullptr, &handler, nullptr, 21, nullptr, &parent, 6, 0, 0, 24, 24, 0, 0,
                            nullptr, 0);
    EXPECT_EQ(CPRecordingButtonHostOf(picture)->ButtonType(), kCPPlatformToggleButton);
    EXPECT_FALSE(CPRecordingButtonHostOf(picture)->IsBordered());
    pushed.SetBordered(false);
    EXPECT_FALSE(host->IsBordered());
}

TEST_F(ControlTest, ACheckBoxFollowsOnlyTheEnabledFlag)
{
    // Disabled and checked at once: the refresh must take over the first flag and leave the box's
    // value at 0.
    handler.answers[30] = CommandAnswer{true, false, true};
    CPCheckBox box(&handler, &owner, 30, nullptr, &parent, 7, 0, 0, 10, 18, 0, PString("Actif"), false, 0);
    owner.BroadcastMessage(kCPCommandsChangedMessage, kCPCommandStatesChanged, nullptr);
    EXPECT_EQ(box.GetValue(), 0);
    EXPECT_EQ(box.GetState(), kCPButtonOff);
    EXPECT_FALSE(box.IsEnabled());

    // The refresh left the box disabled, so it is enabled by hand before the click. The value has
    // already flipped to 1 when the handler runs.
    box.SetEnabled(true);
    int seen = -1;
    handler.onCommand = [&](unsigned long) { seen = box.GetValue(); };
    CPRecordingCheckBoxHostOf(box)->Click();
    EXPECT_EQ(seen, 1);
    EXPECT_THAT(handler.done, ElementsAre(30u));
}

TEST_F(ControlTest, RadioButtonsAreNotGrouped)
{
    CPRadioButton first(&handler, nullptr, 40, nullptr, &parent, 8, 0, 0, 10, 18, 0, PString("A"), true, 0);
    CPRadioButton second(&handler, nullptr, 41, nullptr, &parent, 9, 0, 20, 10, 18, 0, PString("B"), false, 0);
    // Both buttons share a parent, yet setting the second leaves the first set. Exclusive choice
    // is therefore up to the code that uses them. A further click on a set button does not clear
    // it.
    CPRecordingCheckBoxHostOf(second)->Click();
    EXPECT_EQ(first.GetValue(), 1);
    EXPECT_EQ(second.GetValue(), 1);
    CPRecordingCheckBoxHostOf(second)->Click();
    EXPECT_EQ(second.GetValue(), 1);
    second.SetTitle(PString("Beaucoup"));
    // 8 letters at 7 each plus 22 make 78: a new title refits the button, which was made 10 wide.
    EXPECT_EQ(FrameOf(second).width, 7 * 8 + 22);
}

TEST_F(ControlTest, SelectSegmentIgnoresNumbersOutsideTheControl)
{
    auto control = MakeSegments(1);
    control->SelectSegment(3);
    // With three segments the valid numbers are 1 to 3. These lie just past either end, and the
    // selection must stay on 3.
    for (short n : {4, 0, -1}) {
        control->SelectSegment(n);
        EXPECT_EQ(control->GetSelectedSegment(), 3) << n;
    }
    EXPECT_EQ(control->GetCommand(2), 102u);
    control->SetCommand(2, 202);
    // Setting a command on a segment that does not exist is ignored, and reading one gives 0.
    control->SetCommand(9, 909);
    EXPECT_EQ(control->GetCommand(2), 202u);
    EXPECT_EQ(control->GetCommand(9), 0u);
    // Without a segment number this is the command of the control as a whole, which stays 0; the
    // commands live on the segments.
    EXPECT_EQ(control->GetCommand(), 0u);
    EXPECT_FALSE(control->HandleSegmentSelection(0));
    EXPECT_THAT(handler.done, IsEmpty());
}

TEST_F(ControlTest, AClickOnASegmentSendsItsCommand)
{
    struct Case {
        CPSegmentedControlSelectionMode mode;
        short selectedAfter;
    };
    // Host index 1 is segment 2, which carries command 102. In all three modes the handler sees
    // segment 2 selected; in mode 0 the selection is dropped again once the command has run, hence
    // the final 0.
    for (const Case& c : {Case{1, 2}, Case{2, 2}, Case{0, 0}}) {
        handler.done.clear();
        auto control = MakeSegments(c.mode);
        short seen = -1;
        handler.onCommand = [&](unsigned long) { seen = control->GetSelectedSegment(); };
        CPRecordingSegmentedControlHostOf(*control)->Click(1);
        EXPECT_THAT(handler.done, ElementsAre(102u)) << int(c.mode);
        EXPECT_EQ(seen, 2) << int(c.mode);
        EXPECT_EQ(control->GetSelectedSegment(), c.selectedAfter) << int(c.mode);
        // The lambda refers to this round's control and seen, so it is removed before they go out
        // of scope.
        handler.onCommand = nullptr;
    }
}

TEST_F(ControlTest, ModeTwoKeepsSeveralSegmentsAndReportsNoneWhenTheLastGoes)
{
    auto control = MakeSegments(2);
    auto* host = CPRecordingSegmentedControlHostOf(*control);
    // The selected segments go from {1} to {1, 3}, back to {1}, then to none. The third click
    // deselects segment 3 and sends 101, the command of the segment still selected, not 103.
    host->Click(0);
    host->Click(2);
    EXPECT_TRUE(host->IsSegmentSelected(0));
    EXPECT_EQ(control->GetSelectedSegment(), 3);
    host->Click(2);
    EXPECT_EQ(control->GetSelectedSegment(), 1);
    host->Click(0);
    EXPECT_EQ(control->GetSelectedSegment(), 0);
    // The click that left nothing selected sent nothing.
    EXPECT_THAT(handler.done, ElementsAre(101u, 103u, 101u));
}

TEST_F(ControlTest, AddTextSegmentGrowsTheControlOnlyWhenAsked)
{
    auto control = MakeSegments(1);
    EXPECT_EQ(FrameOf(*control).width, 10);
    EXPECT_EQ(control->GetNbOfSegments(), 3);
    control->AddTextSegment(PString("Quatre"), 104, true);
    // 17 letters at 7 each plus 16 for each of the four segments make 119 + 64 = 183. The fit
    // covers the whole control, including the three segments added without growing it.
    EXPECT_EQ(FrameOf(*control).width, (2 + 4 + 5 + 6) * 7 + 4 * 16);
    control->AddImageSegment(PString("loupe"), 105, false);
    EXPECT_EQ(CPRecordingSegmentedControlHostOf(*control)->Segments()[4].imageName, "loupe");
    EXPECT_EQ(control->GetCommand(5), 105u);
}

TEST_F(ControlTest, ActionsAreGuardedAgainstThrowsAndDeletion)
{
    auto button = MakeButton(7);
    // The exception must stop inside the control: Click returns normally, and the command is on
    // record because DoCommand notes it before calling onCommand.
    handler.onCommand = [](unsigned long) { throw std::runtime_error("refusé"); };
    CPRecordingButtonHostOf(*button)->Click();
    EXPECT_THAT(handler.done, ElementsAre(7u));

    // A handler that deletes the control it came from.
    auto control = MakeSegments(0);
    // Mode 0 still has a selection to drop after the command, so this is the case where work
    // remains once the control is gone. The lambda itself lives in handler and survives the
    // deletion.
    handler.onCommand = [&](unsigned long) { control.reset(); };
    CPRecordingSegmentedControlHostOf(*control)->Click(1);
    EXPECT_EQ(control, nullptr);

    auto doomed = MakeButton(8);
    handler.onCommand = [&](unsigned long) { doomed.reset(); };
    CPRecordingButtonHostOf(*doomed)->Click();
    EXPECT_EQ(doomed, nullptr);
}

// What a control's action throws is told the way the program tells
// errors, once a click; a silent cancellation tells nothing, and the
// control goes on taking clicks.
TEST_F(ControlTest, WhatAnActionThrowsIsToldOnceAndTheControlGoesOn)
{
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope{dialogs};
    // Code 0 is a cancellation, whether it comes as a CPException or as a bare short, and expects
    // no message. A bare 7 gets the general sentence after its number, and the text of a standard
    // exception is not shown.
    const struct {
        const char* what;
        std::function<void()> toThrow;
        std::vector<std::string> told;
    } cases[] = {
        {"a refusal with its text",
         [] { throw CPException(short(1), PString("Le trousseau refuse le mot de passe")); },
         {"Erreur : 1, Le trousseau refuse le mot de passe"}},
        {"a bare code", [] { throw short(7); }, {"Erreur : 7, Une erreur est intervenue\xCA!"}},
        {"anything else", [] { throw std::runtime_error("refusé"); }, {"Une erreur est intervenue\xCA!"}},
        {"a cancellation", [] { throw CPException(0); }, {}},
        {"a bare cancellation", [] { throw short(0); }, {}},
    };
    auto button = MakeButton(7);
    auto box = std::make_unique<CPCheckBox>(&handler, nullptr, 9, nullptr, &parent, 4, 10, 40, 80, 20, 0,
                                            PString("Case"), false, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        handler.onCommand = [&c](unsigned long) { c.toThrow(); };
        for (auto click : {std::function<void()>([&] { CPRecordingButtonHostOf(*button)->Click(); }),
                           std::function<void()>([&] { CPRecordingCheckBoxHostOf(*box)->Click(); })}) {
            // Cleared before each click, so that a message shown twice for one click would fail
            // the comparison.
            dialogs.shown.clear();
            click();
            std::vector<std::string> told;
            for (const CPRecordingDialogs::Shown& shown : dialogs.shown)
                told.push_back(shown.message);
            EXPECT_EQ(told, c.told);
        }
    }
    handler.onCommand = nullptr;
    // DoCommand recorded the throwing clicks too, ten of them for five cases and two controls, so
    // the list is emptied before the ordinary click.
    handler.done.clear();
    dialogs.shown.clear();
    CPRecordingButtonHostOf(*button)->Click();
    EXPECT_THAT(handler.done, ElementsAre(7u));
    EXPECT_THAT(dialogs.shown, IsEmpty());
}

TEST_F(ControlTest, MenuControlControllerCountsChoosableItemsFromOne)
{
    PopUpShell popUp(&handler, false);
    {
        // The wrapper lives just for this block. The items it adds stay in the button, as the
        // selection made after the block shows.
        CPMenuControlController wrapper(popUp.button);
        for (const char* title : {"A", "B", "C"})
            wrapper.GetMenu()->AddItem(PString(title), true, false, false);
        EXPECT_EQ(wrapper.GetValue(), 0);
        // Its plain menu knows no states: opened, the items are disabled.
        ASSERT_TRUE(popUp.button->Items().autoenables);
        EXPECT_FALSE(popUp.button->Choose(2));
    }
    popUp.button->SelectItemAtIndex(2);
    CPMenuControlController wrapper(popUp.button);
    EXPECT_EQ(wrapper.GetValue(), 3);
    // With three items, 0, -4 and 9 lie outside 1 to 3 and leave the value at 3.
    wrapper.SetValue(0);
    wrapper.SetValue(-4);
    wrapper.SetValue(9);
    EXPECT_EQ(wrapper.GetValue(), 3);
    wrapper.SetValue(1);
    EXPECT_EQ(popUp.button->SelectedIndex(), 0);

    PopUpShell pullDown(&handler, true);
    CPMenuControlController pulled(pullDown.button);
    // With automatic enabling off, the items keep the enabled flag they are added with, so Choose
    // works here where it failed on the pop-up.
    pulled.GetMenu()->GetMenuHost()->SetAutoenablesItems(false);
    for (const char* title : {"Un", "Deux", "Trois"})
        pulled.GetMenu()->AddItem(PString(title), true, false, false);
    // A pull-down's item 0 is its face and is not counted. Value 1 is therefore index 1 here,
    // while on the pop-up above it was index 0.
    EXPECT_EQ(pulled.GetMenu()->GetNbOfItems(), 3);
    EXPECT_TRUE(pullDown.button->Choose(3));
    EXPECT_EQ(pulled.GetValue(), 3);
    pulled.SetValue(0);
    EXPECT_EQ(pulled.GetValue(), 3);
    pulled.SetValue(1);
    EXPECT_EQ(pullDown.button->SelectedIndex(), 1);
}

TEST_F(ControlTest, APullDownsFaceRunsAndValidatesTheControlsCommand)
{
    PopUpShell pullDown(&handler, true);
    pullDown.SetCommand(60);
    pullDown.button->SetTitle("Actions");
    EXPECT_EQ(pullDown.button->Items().items.front().title, "Actions");
    // Opening the menu asks the control for its command state, so the face is greyed while command
    // 60 is disabled. Once the answer changes, choosing the face sends the command.
    handler.answers[60] = CommandAnswer{true, false, false};
    pullDown.button->Items().Open();
    EXPECT_FALSE(pullDown.button->Items().items.front().enabled);
    handler.answers[60] = CommandAnswer{true, true, false};
    EXPECT_TRUE(pullDown.button->Choose(0));
    EXPECT_THAT(handler.done, ElementsAre(60u));

    PopUpShell popUp(&handler, false);
    // A pop-up has no separate face to carry a title, so setting one adds no item.
    popUp.button->SetTitle("rien");
    EXPECT_EQ(popUp.button->NumberOfItems(), 0);
}

TEST_F(ControlTest, ControllersOverOtherControlsAreInert)
{
    auto button = MakeButton(7);
    CPButtonController wrapper(button->GetPlatformButton());
    wrapper.SetValue(4);
    wrapper.SetCommand(9);
    // A ready Pascal string, length byte 3 and then the letters. Getting it back as abc shows that
    // GetTitle leaves the buffer alone.
    unsigned char title[256] = {3, 'a', 'b', 'c'};
    EXPECT_EQ(FromPString(wrapper.GetTitle(title)), "abc");
    EXPECT_EQ(wrapper.GetValue(), 0);
    EXPECT_EQ(button->GetCommand(), 7u);
    // What does pass through is the wrapped control itself: the wrapper hands out the button's own
    // platform objects.
    EXPECT_EQ(wrapper.GetPlatformControl(), button->GetPlatformControl());
    EXPECT_EQ(wrapper.GetCocoaView(), button->GetCocoaView());
}

TEST_F(ControlTest, ABevelButtonShowsNothing)
{
    CPBevelButton bevel(nullptr, &parent, 10, 0, 0, 30, 30, 0);
    EXPECT_EQ(bevel.GetCocoaController(), nullptr);
    // The button is given a parent but does not attach to it, and has no host either.
    EXPECT_EQ(bevel.GetParent(), nullptr);
    Rect region{1, 2, 3, 4};
    // The region goes in non-empty and comes back with its bottom at 0.
    bevel.UpdateCursor(Point{}, &region);
    EXPECT_EQ(region.bottom, 0);
}

}  // namespace
