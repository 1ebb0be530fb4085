// The controls of the display toolbars: the period chooser and its arrows,
// the balance-sheet line modes, the text of the period and the currency
// pop-up.

#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPPeriod.h"
#include "system/Calendar.h"
#include "tests/app/mainwindow/MainWindowTestSupport.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"

#include <gtest/gtest.h>

#include <iterator>
#include <utility>

namespace {

// Checks toolbar controls placed in the display container of a real main window, reading them back
// through recording hosts and a target that notes the commands sent. The fixture opens the window
// before each test and deletes it after. The controls are locals of the tests, so each is detached
// from the container before its scope ends and the window goes.
class ToolbarControlsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        window = Open();
        parent = window->GetDisplayContainer();
    }
    void TearDown() override
    {
        delete window;
        MainWindowFixture::TearDown();
    }
    static CPRecordingSegmentedControlHost& Host(CPSegmentedControl& control)
    {
        // A cast to a reference throws if the control has some other host, so a wrong set-up fails
        // here instead of giving false readings.
        return dynamic_cast<CPRecordingSegmentedControlHost&>(*control.GetPlatformSegmentedControl());
    }

    NotingTarget notes;
    ORVMainWindow* window = nullptr;
    CPContainerView* parent = nullptr;
};

TEST_F(ToolbarControlsTest, ThePeriodChooserSelectsItsLengthAndTheArrowsLeaveItSelected)
{
    ORVPeriodSegmentedControl periods(&notes, nullptr, window->GetWindow(), parent, 1, 0, 0, 100, 26, 0, 2, 1, 0);
    CPRecordingSegmentedControlHost& host = Host(periods);
    // The host counts its segments from 0 and the control from 1: the "..." at index 6 is the
    // control's segment 7.
    ASSERT_EQ(host.Segments().size(), 8u);
    EXPECT_EQ(host.Segments()[0].imageName, "vtb_nav_previous.png");
    EXPECT_EQ(host.Segments()[6].label, "...");
    EXPECT_EQ(host.SelectionMode(), 1);
    EXPECT_FALSE(host.IsTopOfView());

    // Neither 1 nor 36 months has a segment of its own, so both fall on "...". Selecting 12 first
    // moves the selection away, so the second round cannot pass on what the first one left.
    for (short months : {1, 36}) {
        periods.SelectPeriod(12);
        periods.SelectPeriod(months);
        EXPECT_EQ(periods.GetSelectedSegment(), 7) << months;
    }
    periods.SelectPeriod(6);
    // Index 0 is the previous arrow. It sends its command, and the selection then returns to
    // segment 3, the one for 6 months.
    host.Click(0);
    EXPECT_EQ(notes.commands, (std::vector<unsigned long>{9108}));
    EXPECT_EQ(periods.GetSelectedSegment(), 3) << "the period's length, not the arrow";

    // The segment selected already is not selected again: a segment the
    // user clicked meanwhile stays.
    host.Click(4);
    periods.SelectSegment(3);
    EXPECT_EQ(periods.GetSelectedSegment(), 5);

    ORVBilanLinesSegmentedControl lines(&notes, nullptr, window->GetWindow(), parent, 2, 0, 0, 100, 26, 0, 2, 1, 0);
    ASSERT_EQ(Host(lines).Segments().size(), 5u);
    EXPECT_EQ(Host(lines).Segments()[3].label, "N/N-1");
    lines.SelectDisplay(4);
    // The last of the five segments, index 4, sends 9104.
    Host(lines).Click(4);
    EXPECT_EQ(notes.commands.back(), 9104u);
    // Both controls are taken out of the container while it and they still exist.
    periods.DetachFromParent();
    lines.DetachFromParent();

    // The toolbars take the places of the newer systems, whatever the
    // kernel's version: each kind of control at its top, with its height.
    const std::pair<short, short> places[] = {
        {CPViewToolbarButtonTop(), CPViewToolbarButtonHeight()},
        {CPViewToolbarSegmentedControlTop(), CPViewToolbarSegmentedControlHeight()},
        {CPViewToolbarPullDownButtonTop(), CPViewToolbarPullDownButtonHeight()},
        {CPViewToolbarPopUpButtonTop(), CPViewToolbarPopUpButtonHeight()},
        {CPViewToolbarStaticTextTop(), CPViewToolbarStaticTextHeight()},
        {CPViewToolbarTextFieldTop(), CPViewToolbarTextFieldHeight()},
    };
    // Listed in the same order as places, as top then height. The lowest reaches 7 + 26 = 33,
    // which leaves one pixel of the strip.
    const std::pair<short, short> expected[] = {{3, 26}, {5, 26}, {2, 28}, {3, 26}, {7, 26}, {4, 26}};
    for (std::size_t n = 0; n < std::size(places); ++n) {
        EXPECT_EQ(places[n], expected[n]) << "control kind " << n;
        EXPECT_LE(places[n].first + places[n].second, 34) << "inside the 34-pixel strip, kind " << n;
    }
    EXPECT_EQ(CPViewToolbarImageButtonWidth(), 50);
}

TEST_F(ToolbarControlsTest, ThePeriodTextShowsTheDatesOnceUpdatedAndAGroupWithoutCurrenciesGivesAnEmptyPopUp)
{
    // The locale is fixed so that the dates come out day first whatever the machine's settings.
    SetCalendarLocaleForTesting("fr_FR");
    CPPeriod period(CPGetDate(1, 1, 2024), CPGetDate(31, 12, 2024));
    CPMainWindowPeriodStaticText text(period, nullptr, nullptr, 0, window->GetWindow(), parent, 1, 0, 0, 300, 20, 0,
                                      nullptr, 0);
    text.Update();
    unsigned char shown[256];
    EXPECT_EQ(CPPStringToUtf8(text.GetTitle(shown)), "Période du 01/01/24 au 31/12/24");
    // The control was given the period itself, so this assignment is enough to change what it will
    // show; the title keeps the old dates until the next Update.
    period = CPPeriod(CPGetDate(1, 2, 2024), CPGetDate(31, 3, 2024));
    EXPECT_EQ(CPPStringToUtf8(text.GetTitle(shown)), "Période du 01/01/24 au 31/12/24");
    text.Update();
    EXPECT_EQ(CPPStringToUtf8(text.GetTitle(shown)), "Période du 01/02/24 au 31/03/24");
    SetCalendarLocaleForTesting("");

    // A strip makes its period text empty, which sizes it to nothing; each
    // period shown then takes the width its whole text needs.
    unsigned char empty[1] = {0};
    CPMainWindowPeriodStaticText made(period, nullptr, nullptr, 0, window->GetWindow(), parent, 3, 0, 0, 1024, 20, 0,
                                      empty, 0);
    // Taken before Update, as the width to compare with; the full text must add more than 140
    // pixels to it.
    const short emptyWidth = made.GetWidth();
    made.Update();
    EXPECT_GT(made.GetWidth(), emptyWidth + 7 * 20) << "the period's text is cut to its first letters";
    made.DetachFromParent();

    TestGroup group;
    ORVDevisesPopUpButton devises(group, &notes, nullptr, 9200, window->GetWindow(), parent, 2, 0, 0, 80, 20, 0, 0, 0);
    // A group with no currencies must give a pop-up that is built without trouble and has no
    // items, not even a blank one.
    EXPECT_EQ(devises.GetNbOfItems(), 0);
    text.DetachFromParent();
    devises.DetachFromParent();
}

}  // namespace
