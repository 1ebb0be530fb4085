/*
 * Builds a chart and its legend as panes of a split view, in a window of its own or in a pane of
 * another window, and carries the look of the chart to and from the settings of the current group.
 * IGraph does the building: each registering pane puts its own address in the chart as it is
 * constructed and takes it out as it is destroyed, so the order of creation matters.
 * LoadPreferences then sets up the finished panes, and SavePreferences reads them back while they
 * still exist. Commands and printing go through the chart to its view.
 */
#include "app/displays/ORVGraph.h"

#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVWindow.h"
#include "app/displays/ORVPageBands.h"
#include "app/displays/ORVPrintPreviewDisplay.h"
#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "framework/core/CPString.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPView.h"
#include "framework/ui/CPWindow.h"

#include <cstring>

namespace {

constexpr short kChartMenuDescription = 133;
constexpr long kChartMenuBefore = 3;
constexpr unsigned long kChartHelpCommand = 100;
constexpr CPWindowKind kChartWindowKind = 1;
constexpr long kChartWindowAttributes = 14;
constexpr short kChartWindowMinWidth = 1000;
constexpr short kChartWindowMinHeight = 500;
constexpr long kChartFollowsBoth = 48;
constexpr long kChartKeepsItsPlace = 12;
constexpr unsigned int kChartSplitPane = 1;
constexpr unsigned int kChartViewPane = 2;
constexpr unsigned int kLegendContainerPane = 3;
constexpr unsigned int kLegendListPane = 4;
constexpr unsigned int kLegendCornerPane = 5;
constexpr short kLegendCornerSize = 16;
// Parts of the split view count from 1: the chart view is the first, the legend container the
// second.
constexpr unsigned int kLegendPart = 2;

// Takes the chart's own pointer by reference and clears it before the pane goes. A destructor that
// compares the chart's pointer with itself then finds null and leaves it alone. The legend
// container is a plain CPContainerView that never unregisters, so for it this is the only place
// the pointer is cleared.
template <class Pane>
void DetachAndDeletePane(Pane*& pane)
{
    if (!pane)
        return;
    Pane* gone = pane;
    pane = nullptr;
    gone->DetachFromParent();
    delete gone;
}

// A stored chart type or colour mode the chart does not know reads as the
// default one.
ORVGraphViewPrefs CheckedPrefs(ORVGraphViewPrefs prefs)
{
    const ORVGraphViewPrefs defaults;
    if (prefs.type > kCPGraphPie)
        prefs.type = defaults.type;
    if (prefs.color > kCPGraphModelColors)
        prefs.color = defaults.color;
    return prefs;
}

}  // namespace

// Panes of the chart ----------------------------------------------------------

ORVGraphView::ORVGraphView(ORVGraph& chart, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                           long top, long width, long height, long resizing)
    : CocoaGraphView(&chart, window, parent, paneId, left, top, width, height, resizing), mChart(&chart)
{
    mChart->SetGraphView(this);
}

ORVGraphView::~ORVGraphView()
{
    // Clears the pointer only if it still names this view: a view built later may have taken the
    // place, and must stay registered. The chart has to outlive its panes, because each of these
    // destructors calls it.
    if (mChart->GetGraphView() == this)
        mChart->SetGraphView(nullptr);
}

ORVGraphLegendHeader::ORVGraphLegendHeader(CPGraph& graph) : CPGraphLegendHeader(graph)
{
    SetAutoTruncateNames(false);
}

ORVGraphLegendListView::ORVGraphLegendListView(ORVGraph& chart, CPAbstractGraphView& view,
                                               CPGraphLegendHeader& header, CPPaneContainer* window, CPPane* parent,
                                               unsigned int paneId, long left, long top, long width, long height,
                                               long resizing, CPListHeader* listHeader)
    : CPGraphLegendListView(chart, view, header, window, parent, paneId, left, top, width, height, resizing,
                            listHeader),
      mChart(&chart)
{
    mChart->SetLegendList(this);
}

ORVGraphLegendListView::~ORVGraphLegendListView()
{
    if (mChart->GetLegendList() == this)
        mChart->SetLegendList(nullptr);
}

ORVGraphLegendDisplayView::ORVGraphLegendDisplayView(ORVGraph& chart, CPAbstractGraphView& view,
                                                     CPGraphLegendHeader& header, CPGraphLegendListView& list,
                                                     CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                                     long left, long top, long width, long height, long resizing)
    : CPGraphLegendListDisplayView(chart, view, header, list, window, parent, paneId, left, top, width, height,
                                   resizing),
      mChart(&chart)
{
    mChart->SetLegendDisplay(this);
}

ORVGraphLegendDisplayView::~ORVGraphLegendDisplayView()
{
    if (mChart->GetLegendDisplay() == this)
        mChart->SetLegendDisplay(nullptr);
}

ORVGraphSplitView::ORVGraphSplitView(ORVGraph& chart, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                     long left, long top, long width, long height, long resizing, bool horizontal,
                                     short dividerArgument)
    : CPSplitView(window, parent, paneId, left, top, width, height, resizing, horizontal, dividerArgument),
      mChart(&chart),
      mWidth(0)
{
    // Read back from the base class because IGraph passes -1 as the width, and SizeChanged needs
    // the real starting width to work out the first change.
    mWidth = GetWidth();
    mChart->SetSplitView(this);
}

ORVGraphSplitView::~ORVGraphSplitView()
{
    if (mChart->GetSplitView() == this)
        mChart->SetSplitView(nullptr);
}

// The whole change of width goes to the chart. With a width of 1000 and the divider at 780,
// growing to 1200 moves the divider to 780 + 1200 - 1000 = 980, which leaves the same 220 pixels
// to its right.
void ORVGraphSplitView::SizeChanged(short width, short)
{
    const short moved = static_cast<short>(GetPosition(1) + width - mWidth);
    // Stored before the divider moves, so a call that came back here with the same width would add
    // no second shift.
    mWidth = width;
    SetPosition(1, moved);
}

ORVGraphViewDivider::ORVGraphViewDivider(ORVGraph& chart, CPPaneContainer* window, CPPane* parent,
                                         unsigned int paneId, long left, long top, long width, long height,
                                         long resizing)
    : CPOldSplitView(window, parent, paneId, left, top, width, height, resizing, false, 2), mChart(&chart)
{
    mChart->SetSplitView(this);
}

ORVGraphViewDivider::~ORVGraphViewDivider()
{
    if (mChart->GetSplitView() == this)
        mChart->SetSplitView(nullptr);
}

short ORVGraphViewDivider::GetMinimumSize(unsigned int subView)
{
    return subView == 1 ? 1000 : 100;
}

// The chart -------------------------------------------------------------------

ORVGraph::ORVGraph(CPPlateformWindowOwnerSupervisor& supervisor, CPTableView& table, CPTableHeaderKind,
                   CPGraphicType, const unsigned char* title, ORVWindowPosSet& positions)
    : CPPrintableWindowOwner(supervisor), CPLifeControler(), CPTableGraph(table), mPositions(&positions)
{
    mTitle[0] = 0;
    // Byte 0 of a Pascal string is its length, so a title of 5 characters copies 6 bytes. The
    // longest, 255, copies 256 and just fills mTitle. A null title leaves it empty.
    if (title)
        std::memcpy(mTitle, title, std::size_t(title[0]) + 1);
    // Made here rather than in IGraph, so GetLegendHeader has something to answer before any pane
    // exists.
    mLegendHeader = std::make_unique<ORVGraphLegendHeader>(*this);
}

ORVGraph::~ORVGraph()
{
    // Has to happen in the body: the legend panes were built on a reference to mLegendHeader,
    // which is freed with the other members once the body ends.
    DeleteViews();
    // The window of its own goes with the window owner (KillWindowOnDelete).
}

bool ORVGraph::CloseAsked()
{
    // A setting that cannot be written is no reason to keep the window.
    CPKeepingFailures([this] { SavePreferences(); });
    return CPPrintableWindowOwner::CloseAsked();
}

void ORVGraph::WindowClosed()
{
    // Covers a window that closes without CloseAsked. After an earlier save it writes the settings
    // again, and with the chart view gone it writes nothing. It comes before the base class call,
    // which may end the chart.
    CPKeepingFailures([this] { SavePreferences(); });
    CPPrintableWindowOwner::WindowClosed();
}

void ORVGraph::DeleteViews()
{
    // Inner panes go before the panes that hold them: the two legend panes before their container,
    // then the container and the chart view before the split view. Null pointers are skipped, so a
    // chart on which IGraph was never called passes straight through.
    DetachAndDeletePane(mLegendDisplay);
    DetachAndDeletePane(mLegendList);
    DetachAndDeletePane(mLegendContainer);
    DetachAndDeletePane(mGraphView);
    DetachAndDeletePane(mSplitView);
}

ORVGraph* ORVGraph::IGraph(CPWindow* window, CPPane* parent)
{
    ORVWindow* own = nullptr;
    if (window) {
        SetWindow(window);
        // The window belongs to someone else here and must outlive the chart.
        KillWindowOnDelete(false);
    } else {
        own = new ORVWindow(*mPositions, kGraphWindowID, *this, kChartWindowKind, nullptr, kChartWindowAttributes,
                            nullptr);
        SetWindow(own);
        KillWindowOnDelete(true);
        own->SetMinimumSize(kChartWindowMinWidth, kChartWindowMinHeight);
    }
    CPWindow* shown = GetWindow();
    auto* split = new ORVGraphSplitView(*this, shown, parent, kChartSplitPane, 0, 0, -1, -1, kChartFollowsBoth, false,
                                        2);
    // The panes are placed from the width the split view really got. At 1000 the chart covers 0 to
    // 780, the divider takes pixel 780 and the legend the 219 pixels from 781 to 1000.
    const short width = split->GetWidth();
    // The result is not kept because the constructor registers the view in mGraphView, which the
    // next panes dereference. This one therefore has to be built first.
    new ORVGraphView(*this, shown, split, kChartViewPane, 0, 0, width - (kLegendWidth + 1), -1, kChartFollowsBoth);
    mLegendContainer =
        new CPContainerView(shown, split, kLegendContainerPane, width - kLegendWidth, 0, kLegendWidth, -1,
                            kChartFollowsBoth);
    auto* list = new ORVGraphLegendListView(*this, *mGraphView, *mLegendHeader, shown, mLegendContainer,
                                            kLegendListPane, 0, 0, -1, -1, kChartFollowsBoth, mLegendHeader.get());
    new ORVGraphLegendDisplayView(*this, *mGraphView, *mLegendHeader, *list, shown, mLegendContainer,
                                  kLegendCornerPane, 0, 0, kLegendCornerSize, kLegendCornerSize, kChartKeepsItsPlace);
    // The divider stands where the chart ends, a pixel before the legend.
    split->SetPosition(1, static_cast<short>(width - (kLegendWidth + 1)));
    // Needs all the panes: without the split view and the legend container, ShowValuesList would
    // note the choice but collapse nothing.
    LoadPreferences();
    if (!own) {
        mOwnWindow = false;
        return this;
    }
    // The window is shown last, once its contents, name and position are set.
    own->SetName(mTitle);
    own->LoadPosition();
    own->Show();
    return this;
}

void ORVGraph::LoadPreferences()
{
    ORVGraphViewPrefs prefs;
    if (ORVUserDocumentInterface* group = ORVCurrentUserDocument())
        prefs = CheckedPrefs(*group->GetPrefs(&prefs));
    if (mGraphView) {
        mGraphView->SetGraphicType(static_cast<CPGraphicType>(prefs.type));
        mGraphView->SetColorMode(static_cast<CPGraphicColor>(prefs.color));
        mGraphView->ShowGrid(prefs.showGrid != 0);
        mGraphView->ShowLegend(prefs.showLegend != 0);
        // Loaded before the values and percentages are set: a chart view
        // loaded after them would show its own defaults instead.
        mGraphView->LoadGraph();
        mGraphView->ShowItemValue(prefs.showValue != 0);
        mGraphView->ShowValueAsPerCent(prefs.showPerCent != 0);
    }
    // Outside the test above, so the choice is remembered even without a chart view.
    ShowValuesList(prefs.showValues != 0);
}

void ORVGraph::SavePreferences()
{
    // Without a view there is no look to read, and writing would replace the stored settings with
    // defaults.
    if (!mGraphView)
        return;
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    if (!group)
        return;
    ORVGraphViewPrefs prefs;
    // Starts from the stored settings, so a field not set below would keep its value.
    group->GetPrefs(&prefs);
    prefs.type = mGraphView->GetGraphicType();
    prefs.color = mGraphView->GetColorMode();
    prefs.showGrid = mGraphView->GridVisible();
    prefs.showLegend = mGraphView->LegendVisible();
    prefs.showValue = mGraphView->ItemValueVisible();
    prefs.showPerCent = mGraphView->ValueAsPerCent();
    prefs.showValues = ValuesListVisible();
    group->SetPrefs(prefs);
}

void ORVGraph::ShowValuesList(bool show)
{
    // Noted before the test for panes, since this flag, and not the state of the split view, is
    // what ValuesListVisible answers and SavePreferences writes.
    mValuesList = show;
    if (!mSplitView || !mLegendContainer)
        return;
    if (show)
        mSplitView->UncollapseSubView(kLegendPart, false);
    else
        mSplitView->CollapseSubView(kLegendPart, false);
}

bool ORVGraph::ValuesListVisible()
{
    return mValuesList;
}

void ORVGraph::InstallMenus()
{
    CPPrintableWindowOwner::InstallMenus();
    // A nonzero mGraphMenu means the menu is already in the bar, so installing twice adds no
    // second one.
    if (gMenuBar && mGraphMenu == 0)
        mGraphMenu = gMenuBar->InsertMenu(kChartMenuDescription, kGraphMenuID, kChartMenuBefore);
}

void ORVGraph::CleanUpMenus()
{
    ORVRemoveMenu(mGraphMenu);
    CPPrintableWindowOwner::CleanUpMenus();
}

CPPrintPreviewBase* ORVGraph::MakePrintPreview(CPPrintable& printable, CPPrintFormat& format)
{
    unsigned char title[256] = {0};
    // Uses the name of the window rather than mTitle, so a chart placed in another window is
    // previewed under that window's name.
    if (CPWindow* window = GetWindow())
        window->GetName(title);
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    // The preview dies with this chart at the latest.
    return new ORVPrintPreview(GetSupervisor(), *this, &printable, format, CPString(title),
                               group ? group->GetWindowPos() : *mPositions);
}

// One page whatever the paper size, so the page order is left as the caller set it.
void ORVGraph::Paginate(Rect, short* hPages, short* vPages, bool*)
{
    *hPages = 1;
    *vPages = 1;
}

void ORVGraph::PreparePrinting(CPPrintDoc& doc, CPPrintPage& page)
{
    CPPrintableWindowOwner::PreparePrinting(doc, page);
    if (mGraphView)
        mGraphView->PreparePrinting(doc, page);
}

void ORVGraph::PrintingDone(CPPrintDoc& doc)
{
    CPPrintableWindowOwner::PrintingDone(doc);
    if (mGraphView)
        mGraphView->PrintingDone(doc);
}

void ORVGraph::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r)
{
    Rect header;
    Rect footer;
    // Both bands are measured on the full rectangle before it is cut. With r from 0 to 800, a
    // header 40 high and a footer 30 high, the chart gets 40 to 770.
    ORVGetDefaultHeaderRect(r, &header);
    ORVGetDefaultFooterRect(r, &footer);
    r.top = static_cast<short>(r.top + (header.bottom - header.top));
    r.bottom = static_cast<short>(r.bottom - (footer.bottom - footer.top));
    unsigned char title[256] = {0};
    if (CPWindow* window = GetWindow())
        window->GetName(title);
    ORVPrintDefaultHeader(doc, page, env, header, title, nullptr);
    if (mGraphView)
        mGraphView->PrintContents(doc, page, env, r);
    ORVPrintDefaultFooter(doc, page, env, footer);
}

bool ORVGraph::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    // Help is answered first, then the chart view is asked, and the window owner gets what is
    // left; DoCommand keeps the same order, so a command is enabled by the object that will run
    // it.
    if (command == kChartHelpCommand) {
        *enabled = gContainer && gContainer->HelpAvailable(kHelpPage);
        return true;
    }
    if (mGraphView && mGraphView->GetCommandState(command, enabled, checked))
        return true;
    return CPPrintableWindowOwner::GetCommandState(command, enabled, checked);
}

bool ORVGraph::DoCommand(unsigned long command)
{
    if (command == kChartHelpCommand) {
        if (gContainer)
            gContainer->DisplayHelp(kHelpPage);
        // Counts as handled even with no container, so the command goes no further.
        return true;
    }
    if (mGraphView && mGraphView->DoCommand(command))
        return true;
    return CPPrintableWindowOwner::DoCommand(command);  // may delete this chart
}

ORVLifeDependantGraph::ORVLifeDependantGraph(CPLifeControler& controller, CPPlateformWindowOwnerSupervisor& supervisor,
                                             CPTableView& table, CPTableHeaderKind kind, CPGraphicType type,
                                             const unsigned char* title, ORVWindowPosSet& positions)
    : ORVGraph(supervisor, table, kind, type, title, positions), CPLifeDependant(controller)
{
}

void ORVLifeDependantGraph::DependantEnding()
{
    // Called while the panes still exist, which SavePreferences needs; the destructor that follows
    // saves nothing.
    SavePreferences();
}
