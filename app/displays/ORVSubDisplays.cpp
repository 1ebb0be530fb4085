/*
 * Builds the panes shown in a table display's sub-view, each set inside the container its
 * constructor receives and released by the matching destructor through ORVDetachAndDelete. The
 * chart class is both an ORVGraph and a main window display: its constructor gives the graph the
 * main window's window, stacks a toolbar over a chart container, starts the graph there and then
 * fills the toolbar from the graph's view. Its chart menu is tracked in mGraphMenu, which
 * InstallMenus and UninstallMenus share. The button class extends the message class and places its
 * button from the frame of the message view that its base has already made.
 */
#include "app/displays/ORVSubDisplays.h"

#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPControlHosts.h"
#include "framework/ui/CPStandardViews.h"
#include "framework/ui/CPView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr unsigned int kSubToolbarPane = 1;
constexpr unsigned int kSubChartPane = 2;
constexpr long kSubFollowsWidth = 16;
constexpr long kSubFollowsBoth = 48;
constexpr long kSubKeepsItsPlace = 12;
constexpr long kSubKeepsCentred = 15;
constexpr short kChartTypesWidth = 80;
constexpr long kSubEditMenu = 2;
constexpr short kSubEditMenuItems = 130;
constexpr short kSubChartMenu = 133;
constexpr long kSubMenuBefore = 3;
// These repeat the chart's pane numbers 1 and 2, so a number identifies a pane only within one
// kind of sub-display.
constexpr unsigned int kMessagePane = 1;
constexpr unsigned int kButtonPane = 2;

// The chart types in the order of their segments.
constexpr struct {
    const char* image;
    // The rows must keep the order of the chart type values, because AddToolbarItems selects a
    // segment by computing type + 1.
    unsigned long command;
} kChartTypeSegments[] = {
    {"vtb_graph_lines.tiff", kCPCmdGraphLines},   {"vtb_graph_aires.tiff", kCPCmdGraphAreas},
    {"vtb_graph_pointslies.tiff", 912},           {"vtb_graph_points.tiff", 913},
    {"vtb_graph_histo.tiff", kCPCmdGraphBars},    {"vtb_graph_secteurs.tiff", kCPCmdGraphPie},
};

CPWindow* WindowOf(ORVMainWindow* window)
{
    return window ? window->GetWindow() : nullptr;
}

}  // namespace

// Chart -----------------------------------------------------------------------

ORVMainWindowGraphSubDisplay::ORVMainWindowGraphSubDisplay(ORVMainWindow* window, short documentID, short displayID,
                                                           CPContainerView* container,
                                                           CPPlateformWindowOwnerSupervisor& supervisor,
                                                           CPTableView& table, CPTableHeaderKind kind,
                                                           CPGraphicType type, unsigned char* name,
                                                           ORVWindowPosSet& positions)
    : ORVGraph(supervisor, table, kind, type, name, positions),
      ORVMainWindowDisplay_T<ORVGraph>(window, documentID, displayID, container, this)
{
    CPWindow* shown = WindowOf(window);
    SetWindow(shown);
    // The window is borrowed from the main window, so it must outlive this chart.
    KillWindowOnDelete(false);
    Rect frame{0, 0, 0, 0};
    container->GetFrame(&frame);
    // The chart gets what the toolbar leaves: a container 300 high gives 266. One only 33 high
    // would give -1, the value that elsewhere here makes a pane fill its container, so anything
    // not above 0 is passed as 0.
    const long height = frame.bottom - frame.top - kToolbarHeight;
    mToolbar = std::make_unique<CPViewToolbarView>(shown, container, kSubToolbarPane, 0, 0, -1, kToolbarHeight,
                                                   kSubFollowsWidth, false);
    mGraphContainer = std::make_unique<CPContainerView>(shown, container, kSubChartPane, 0, kToolbarHeight, -1,
                                                        height > 0 ? height : 0, kSubFollowsBoth);
    // This comes before the toolbar is filled, since AddToolbarItems passes GetGraphView() to the
    // control and reads the current type from it.
    IGraph(shown, mGraphContainer.get());
    // Called during construction, this runs this class's own version, even if a derived class
    // overrides it.
    AddToolbarItems(*mToolbar);
}

ORVMainWindowGraphSubDisplay::~ORVMainWindowGraphSubDisplay()
{
    // The chart's panes go first, while the container given to IGraph still exists.
    DeleteViews();
    ORVDetachAndDelete(mGraphContainer);
    ORVDetachAndDelete(mToolbar);
}

void ORVMainWindowGraphSubDisplay::DisplayEnding()
{
    SavePreferences();
}

void ORVMainWindowGraphSubDisplay::AddToolbarItems(CPViewToolbarView& toolbar)
{
    CPWindow* shown = WindowOf(GetMainWindow());
    // The toolbar owns this control, so mChartTypeControl must not be used once the destructor has
    // released mToolbar.
    mChartTypeControl = new CPSegmentedControl(GetGraphView(), nullptr, shown, &toolbar, 1, 0,
                                               CPViewToolbarSegmentedControlTop(), kChartTypesWidth,
                                               CPViewToolbarSegmentedControlHeight(), kSubKeepsItsPlace,
                                               kCPSegmentSelectOne, 0, 0);
    unsigned char image[256];
    for (const auto& segment : kChartTypeSegments)
        mChartTypeControl->AddImageSegment(CPUtf8ToPString(segment.image, image), segment.command, false);
    toolbar.AddControl(mChartTypeControl, kORVViewToolbarLeft);
    // Without a graph view the type is -1, which fails the range test and leaves no segment
    // selected here. A type of value 3 selects segment 4.
    const int type = GetGraphView() ? GetGraphView()->GetGraphicType() : -1;
    if (type >= kCPGraphLines && type <= kCPGraphPie)
        mChartTypeControl->SelectSegment(static_cast<short>(type + 1));
}

void ORVMainWindowGraphSubDisplay::InstallMenus()
{
    ORVMainWindowDisplay::InstallMenus();
    if (!gMenuBar)
        return;
    ORVFillMenu(*gMenuBar, kSubEditMenu, kSubEditMenuItems);
    // Zero means no chart menu is installed, so a repeated call does not insert a second one.
    if (mGraphMenu == 0)
        mGraphMenu = gMenuBar->InsertMenu(kSubChartMenu, kSubChartMenu, kSubMenuBefore);
}

void ORVMainWindowGraphSubDisplay::UninstallMenus()
{
    // Removal runs in the reverse order of InstallMenus, which inserts the chart menu again only
    // if mGraphMenu is 0 by then.
    ORVRemoveMenu(mGraphMenu);
    ORVMainWindowDisplay::UninstallMenus();
}

// Messages --------------------------------------------------------------------

ORVMainWindowMessageSubDisplay::ORVMainWindowMessageSubDisplay(ORVMainWindow* window, short documentID,
                                                               short displayID, CPContainerView* container,
                                                               unsigned char* message, unsigned short textSize,
                                                               short textStyle)
    : ORVMainWindowDisplay(window, documentID, displayID, container)
{
    mMessageView = std::make_unique<CPMessageView>(WindowOf(window), container, kMessagePane, 0, 0, -1, -1,
                                                   kSubFollowsBoth, textSize, textStyle, message);
}

ORVMainWindowMessageSubDisplay::~ORVMainWindowMessageSubDisplay()
{
    ORVDetachAndDelete(mMessageView);
}

void ORVMainWindowMessageSubDisplay::SetMessage(const unsigned char* text)
{
    mMessageView->SetMessage(text);
    mMessageView->Refresh();
}

ORVMainWindowMessageWithButtonSubDisplay::ORVMainWindowMessageWithButtonSubDisplay(
    ORVMainWindow* window, short documentID, short displayID, CPContainerView* container, unsigned char* message,
    unsigned char* buttonTitle, CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command,
    short offset, unsigned short textSize, short textStyle)
    : ORVMainWindowMessageSubDisplay(window, documentID, displayID, container, message, textSize, textStyle)
{
    Rect frame{0, 0, 0, 0};
    GetMessageView()->GetFrame(&frame);
    // Halving the sum of opposite edges centres the button even when the frame does not start at
    // 0. For a frame 400 wide and 200 high at the origin, with an offset of 20, left is 80 and top
    // is 87 + 20 = 107. A frame narrower than 240 makes the button overhang both sides equally.
    const long left = (frame.left + frame.right - kButtonWidth) / 2;
    const long top = (frame.top + frame.bottom - kButtonHeight) / 2 + offset;
    // The button is a sibling of the message view in the container, not its child.
    mButton = std::make_unique<CPButton>(handler, broadcaster, command, WindowOf(window), container, kButtonPane, left,
                                         top, kButtonWidth, kButtonHeight, kSubKeepsCentred, kCPMomentaryButton,
                                         buttonTitle, 0);
    // The bezel is set only when the button has a platform host.
    if (CPButtonHost* host = mButton->GetPlatformButton())
        host->SetBezelStyle(kCPTexturedRoundedBezel);
}

ORVMainWindowMessageWithButtonSubDisplay::~ORVMainWindowMessageWithButtonSubDisplay()
{
    // This destructor runs before the base's, so the button goes before the message view.
    ORVDetachAndDelete(mButton);
}
