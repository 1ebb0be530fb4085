// The toolbar strip of a display: the look it gives its controls, its
// layout, ownership of the controls, its background; and the page-tabs pane.

#include "framework/ui/CPButtons.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPTextControls.h"
#include "framework/ui/CPViewToolbarView.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"

#include "tests/framework/ui/ControlTestSupport.h"
#include "tests/framework/ui/UiTestSupport.h"

#include <memory>
#include <tuple>

namespace {

// A button that tells when it is deleted.
class WatchedButton : public CPButton {
public:
    // The flag must outlive the button, because the destructor writes through the pointer whenever
    // the deletion comes.
    WatchedButton(CPPane* parent, long left, long top, long width, bool* deleted)
        : CPButton(nullptr, nullptr, 0, nullptr, parent, 1, left, top, width, 20, 0, kCPMomentaryButton, nullptr, 0),
          mDeleted(deleted)
    {
    }
    ~WatchedButton() override { *mDeleted = true; }

private:
    bool* mDeleted;
};

using Frame = std::tuple<double, double, double, double>;  // x, y, width, height

// Turns the rectangle into a tuple, so that a single EXPECT_EQ compares all four sides.
Frame FrameTuple(CPPane& pane)
{
    const CPHostRect r = FrameOf(pane);
    return {r.x, r.y, r.width, r.height};
}

// Controls come back as raw pointers already parented to the strip, and keep the frame they were
// made with until AddControl lays them out. A strip deletes what it still lists, so a test takes
// over a control only after removing it with false.
class ViewToolbarTest : public RecordingHostsTest {
protected:
    // The height is 34 throughout, so only the width and the raising vary between tests.
    std::unique_ptr<CPViewToolbarView> Strip(long width, bool raise = false)
    {
        return std::make_unique<CPViewToolbarView>(nullptr, nullptr, 1, 0, 0, width, 34, 0x10, raise);
    }
    CPButton* Button(CPViewToolbarView& strip, long left, long top, long width)
    {
        return new CPButton(&handler, nullptr, 5, nullptr, &strip, 2, left, top, width, 20, 0, kCPMomentaryButton,
                            nullptr, 0);
    }
    CPTextField* Field(CPViewToolbarView& strip, long left, long top, long width)
    {
        return new CPTextField(&handler, nullptr, 6, nullptr, &strip, 3, left, top, width, 22, 0, nullptr, false, 255,
                               false, 0);
    }

    // A fixture member, so it outlives the strips and controls that the test bodies create and
    // that point to it.
    ScriptedHandler handler;
};

// The gaps are 5 pixels. At 400 the left group ends at 5 + 60 + 5 + 80 = 150, so the field starts
// at 155; the right control starts at 345, so the field ends at 340 and is 185 wide. At 250 the
// same sum gives 190 - 155 = 35. At 180 it gives 120 - 155 = -35, and the field is left alone.
TEST_F(ViewToolbarTest, GroupsPackFromBothEdgesAndOneFieldStretchesBetween)
{
    // Left controls 60 and 80 wide, a right one 50 wide, a stretched field
    // made at x 10, 100 wide. The field gets what lies between the groups
    // while that is at least one pixel.
    struct Case {
        long stripWidth;
        Frame field;
    };
    const Case cases[] = {
        {400, {155, 6, 185, 22}},
        {250, {155, 6, 35, 22}},
        {180, {10, 6, 100, 22}},  // 35 short: the field keeps its frame
    };
    for (const Case& c : cases) {
        auto strip = Strip(c.stripWidth);
        CPButton* first = Button(*strip, 0, 4, 60);
        CPButton* second = Button(*strip, 0, 5, 80);
        CPButton* right = Button(*strip, 0, 4, 50);
        CPTextField* field = Field(*strip, 10, 6, 100);
        // The order within a group matters: the first control added on the left sits at the edge
        // and the next one follows it.
        strip->AddControl(first, kORVViewToolbarLeft);
        strip->AddControl(second, kORVViewToolbarLeft);
        strip->AddControl(right, kORVViewToolbarRight);
        strip->AddControl(field, kORVViewToolbarStretched);

        // The layout moves controls sideways and keeps their own tops, here 4 and 5.
        EXPECT_EQ(FrameTuple(*first), Frame(5, 4, 60, 20)) << c.stripWidth;
        EXPECT_EQ(FrameTuple(*second), Frame(70, 5, 80, 20)) << c.stripWidth;
        EXPECT_EQ(FrameTuple(*right), Frame(c.stripWidth - 55, 4, 50, 20)) << c.stripWidth;
        EXPECT_EQ(FrameTuple(*field), c.field) << c.stripWidth;
        EXPECT_EQ(first->GetResizing(), 12);
        EXPECT_EQ(right->GetResizing(), 2);
        // A field that found no room keeps its resizing as well as its frame, hence the 0 it was
        // made with.
        EXPECT_EQ(field->GetResizing(), c.stripWidth == 180 ? 0 : 16);
    }
}

// Alone, a stretched control takes the room from 5 + 60 + 5 = 70 to 400 - 5 = 395, hence 325 wide.
// Once a second one is listed, the first must be left untouched by the layout.
TEST_F(ViewToolbarTest, OfTwoStretchedControlsOnlyTheLastMoves)
{
    auto strip = Strip(400);
    CPTextField* first = Field(*strip, 200, 6, 40);
    CPTextField* second = Field(*strip, 300, 6, 40);
    strip->AddControl(Button(*strip, 0, 4, 60), kORVViewToolbarLeft);
    strip->AddControl(first, kORVViewToolbarStretched);
    ASSERT_EQ(FrameTuple(*first), Frame(70, 6, 325, 22));
    // The first layout already stretched this field, so its frame and resizing are put back by
    // hand. Any later change to them would then come from a layout that still treats it as the
    // stretched one.
    first->MoveTo(200, 6, false);
    first->ResizeTo(40, 22, false);
    first->SetResizing(0);

    strip->AddControl(second, kORVViewToolbarStretched);
    // A further explicit layout must choose the same control as the one AddControl ran.
    strip->RepositionItems();
    EXPECT_EQ(FrameTuple(*first), Frame(200, 6, 40, 22));
    EXPECT_EQ(first->GetResizing(), 0);
    EXPECT_EQ(FrameTuple(*second), Frame(70, 6, 325, 22));
    EXPECT_EQ(second->GetResizing(), 16);
}

// Raising takes 2 pixels off the top, 6 becoming 4, when the control is added. Were it part of the
// layout, the three layouts that follow (an addition, a removal and an explicit one) would bring
// the top down to -2.
TEST_F(ViewToolbarTest, ARaisingStripLiftsEachControlOnceAndLayoutsKeepTheHeight)
{
    auto raising = Strip(400, true);
    CPButton* first = Button(*raising, 0, 6, 60);
    raising->AddControl(first, kORVViewToolbarLeft);
    EXPECT_EQ(FrameTuple(*first), Frame(5, 4, 60, 20));

    CPButton* second = Button(*raising, 0, 6, 60);
    raising->AddControl(second, kORVViewToolbarRight);
    raising->RemoveControl(second, true);
    raising->RepositionItems();
    EXPECT_EQ(FrameTuple(*first), Frame(5, 4, 60, 20));

    auto plain = Strip(400);
    CPButton* level = Button(*plain, 0, 6, 60);
    plain->AddControl(level, kORVViewToolbarLeft);
    EXPECT_EQ(FrameTuple(*level), Frame(5, 6, 60, 20));
}

TEST_F(ViewToolbarTest, RemovingAControlDetachesItAndLaysTheRestOutAgain)
{
    auto strip = Strip(400);
    CPButton* first = Button(*strip, 0, 4, 60);
    CPButton* second = Button(*strip, 0, 4, 80);
    strip->AddControl(first, kORVViewToolbarLeft);
    strip->AddControl(second, kORVViewToolbarLeft);

    strip->RemoveControl(first, false);
    // After a removal with false the strip no longer deletes the control, so the test must.
    std::unique_ptr<CPButton> givenBack(first);
    EXPECT_EQ(first->GetParent(), nullptr);
    EXPECT_EQ(strip->GetNbOfItems(), 1u);
    EXPECT_EQ(strip->GetSubPanesCount(), 1u);
    // The remaining control moves from 70 to 5, into the place of the one removed.
    EXPECT_EQ(FrameTuple(*second), Frame(5, 4, 80, 20));

    // A control that is not listed changes nothing but the layout runs.
    second->MoveTo(200, 4, false);
    // The true asks for deletion, yet a control that is not listed must survive: givenBack still
    // owns it and would delete it a second time. Moving the other control to 200 beforehand makes
    // the layout visible, since it returns to 5.
    strip->RemoveControl(first, true);
    EXPECT_EQ(FrameTuple(*second), Frame(5, 4, 80, 20));
    EXPECT_EQ(strip->GetNbOfItems(), 1u);
}

TEST_F(ViewToolbarTest, RemoveControlsWithoutDeletingLeavesThemAliveAndDetached)
{
    auto strip = Strip(400);
    bool deleted[2] = {false, false};
    auto* a = new WatchedButton(strip.get(), 0, 4, 60, &deleted[0]);
    auto* b = new WatchedButton(strip.get(), 0, 4, 60, &deleted[1]);
    strip->AddControl(a, kORVViewToolbarLeft);
    strip->AddControl(b, kORVViewToolbarRight);

    strip->RemoveControls(false);
    // Declared after the flags, these owners delete the buttons while the flags can still be
    // written.
    std::unique_ptr<CPButton> ownA(a), ownB(b);
    EXPECT_EQ(strip->GetNbOfItems(), 0u);
    EXPECT_EQ(strip->GetSubPanesCount(), 0u);
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(b->GetParent(), nullptr);
    EXPECT_FALSE(deleted[0] || deleted[1]);
    // Still usable panes of their own.
    a->MoveTo(1, 2, false);
    EXPECT_EQ(FrameTuple(*a), Frame(1, 2, 60, 20));

    // A strip that dies deletes what it still lists, not what it gave back.
    bool listedDeleted = false;
    strip->AddControl(new WatchedButton(strip.get(), 0, 4, 60, &listedDeleted), kORVViewToolbarLeft);
    // The strip was declared before listedDeleted and would otherwise die after it, so it is
    // destroyed here, while the button can still set its flag.
    strip.reset();
    EXPECT_TRUE(listedDeleted);
    EXPECT_FALSE(deleted[0] || deleted[1]);
}

TEST_F(ViewToolbarTest, EachControlGetsItsToolbarLook)
{
    auto strip = Strip(600);
    CPButton* button = Button(*strip, 0, 4, 60);
    // Made 10 wide on purpose, far too narrow for its titles, so that the fitting shows in the
    // layout.
    auto* segments =
        new CPSegmentedControl(&handler, nullptr, nullptr, strip.get(), 4, 0, 4, 10, 20, 0, kCPSegmentSelectOne, 0, 0);
    segments->AddTextSegment(PString("Jour"), 10, false);
    segments->AddTextSegment(PString("Mois"), 11, false);
    auto* popUp = new CPPopUpButton(&handler, nullptr, 7, nullptr, strip.get(), 5, 0, 4, 90, 20, 0, 0, 0);
    auto* pullDown = new CPPullDownButton(&handler, nullptr, 8, nullptr, strip.get(), 6, 0, 4, 90, 20, 0, 0, 0);
    auto* label = new CPStaticText(&handler, nullptr, 0, nullptr, strip.get(), 7, 0, 6, 80, 18, 0, nullptr, 0);
    CPTextField* field = Field(*strip, 0, 6, 100);

    CPRecordingStaticTextHost* labelHost = CPRecordingStaticTextHostOf(*label);
    // The hosts are first put in the opposite state to the one expected, so that the checks below
    // prove AddControl set each property and did not merely find it there.
    labelHost->SetEnabled(false);
    labelHost->SetSelectable(true);
    labelHost->SetFont(true, 11);
    CPRecordingTextEntryHost* fieldHost = CPRecordingTextEntryHostOf(*field);
    fieldHost->SetEnabled(false);
    CPRecordingPopUpButtonHost* popUpHost = CPRecordingPopUpButtonHostOf(*popUp);
    CPRecordingPopUpButtonHost* pullDownHost = CPRecordingPopUpButtonHostOf(*pullDown);
    // These two starting values differ from those expected after AddControl; without that the
    // later checks would prove nothing.
    ASSERT_EQ(popUpHost->ArrowPosition(), 1);
    ASSERT_EQ(fieldHost->BezelStyle(), 0);

    strip->AddControl(button, kORVViewToolbarLeft);
    strip->AddControl(segments, kORVViewToolbarLeft);
    strip->AddControl(popUp, kORVViewToolbarLeft);
    strip->AddControl(pullDown, kORVViewToolbarRight);
    strip->AddControl(label, kORVViewToolbarRight);
    strip->AddControl(field, kORVViewToolbarStretched);

    EXPECT_EQ(CPRecordingButtonHostOf(*button)->BezelStyle(), kCPTexturedRoundedBezel);
    CPRecordingSegmentedControlHost* segmentsHost = CPRecordingSegmentedControlHostOf(*segments);
    EXPECT_EQ(segmentsHost->Fittings(), 1);
    // Fitted before the layout used its width.
    EXPECT_EQ(FrameOf(*segments).width, 7.0 * 8 + 2 * 16);
    // The pop-up starts at 163. Had the layout run before the fitting, with segments still 10
    // wide, it would start at 85.
    EXPECT_EQ(FrameOf(*popUp).x, 5 + 60 + 5 + 88 + 5);
    for (CPRecordingPopUpButtonHost* menuButton : {popUpHost, pullDownHost}) {
        EXPECT_EQ(menuButton->BezelStyle(), kCPTexturedRoundedBezel);
        EXPECT_EQ(menuButton->ArrowPosition(), 0);
    }
    EXPECT_TRUE(labelHost->IsEnabled());
    EXPECT_FALSE(labelHost->IsSelectable());
    EXPECT_FALSE(labelHost->IsBold());
    EXPECT_EQ(labelHost->FontSize(), 14);
    EXPECT_EQ(fieldHost->BezelStyle(), 1);
    EXPECT_TRUE(fieldHost->IsEnabled());
    EXPECT_EQ(strip->GetNbOfItems(), 6u);
}

TEST_F(ViewToolbarTest, TheBackgroundPictureFillsTheStripExceptInDarkMode)
{
    auto strip = Strip(400);
    CPRecordingGraphicEnv light;
    CPHostDrawView(*strip, &light, 400, 34);
    // The rectangle reads top, left, bottom, right, so the picture covers the full 34 by 400 of
    // the strip.
    EXPECT_EQ(light.Calls({"DrawPicture"}),
              std::vector<std::string>{"DrawPicture(\"viewtoolbar_background.png\",0,0,34,400)"});

    CPRecordingViewOf(*strip)->SetDarkMode(true);
    CPRecordingGraphicEnv dark(Rect{0, 0, 34, 400}, true);
    strip->DrawContents(&dark, Rect{0, 0, 34, 400}, Rect{0, 0, 34, 400});
    // The whole log is compared, so in dark mode a plain fill in place of the picture would fail
    // too.
    EXPECT_TRUE(dark.Log().empty());
}

// The pane takes its frame, resizing and handler as given, but AddTab answers 0 and creates no
// sub-pane.
TEST_F(ViewToolbarTest, PageTabsKeepTheirHandlerAndAddNoTab)
{
    CPContainerView parent(nullptr, nullptr, 1, 0, 0, 500, 300, 0);
    auto tabs = std::make_unique<CPPageTabsView>(nullptr, &parent, 9, 10, 20, 300, 24, 0x10, &handler);
    EXPECT_EQ(tabs->GetCommandHandler(), &handler);
    EXPECT_EQ(tabs->GetParent(), &parent);
    EXPECT_EQ(FrameTuple(*tabs), Frame(10, 20, 300, 24));
    EXPECT_EQ(tabs->GetResizing(), 0x10);
    EXPECT_EQ(tabs->AddTab(PString("Page 1"), 1), 0);
    EXPECT_EQ(tabs->GetSubPanesCount(), 0u);

    EXPECT_NE(CPRecordingHostOf(*tabs), nullptr);
    // Deleting the child while the parent lives shows that it takes itself off the parent's list.
    tabs.reset();
    EXPECT_EQ(parent.GetSubPanesCount(), 0u);
}

}  // namespace
