/*
 * Builds and serves the views around a reference list: a toolbar strip, the list below it, its
 * column corner, and either a split view with a lower pane or a status bar. A display calls one of
 * the two Build methods first and AddToolbarItems afterwards, because one button takes the list as
 * its handler. SelectedRecord then turns the list's selection into a record number, and
 * ORVListeFollowSelection turns that number into the sub-view to show below. The split view and
 * the lower host go to the caller's pointers, while the other views stay with the panes object.
 */
#include "app/account/displays/ORVListeDisplayParts.h"

#include <vector>

#include "app/account/displays/ORVCompteDisplaySettings.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "framework/core/CPBridge.h"
#include "framework/lists/CPDataViewer.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPView.h"
#include "framework/ui/CPViewToolbarView.h"

namespace {

constexpr long kPartsFollowsWidth = 16;
constexpr long kPartsFollowsBoth = 48;
constexpr long kPartsKeepsItsPlace = 12;
constexpr short kPartsToolbarHeight = 34;
constexpr short kPartsTextButtonWidth = 120;
constexpr short kPartsStatusHeight = 16;
constexpr short kPartsCornerSize = 16;
constexpr unsigned int kPartsTopPane = 2;
constexpr unsigned int kPartsLowerPane = 4;
// The corner and the lower pane can both be 4 because their parents differ in a split: the upper
// pane for one, the split view for the other.
constexpr unsigned int kPartsCornerPane = 4;
constexpr unsigned int kPartsStatusPane = 6;
constexpr unsigned long kPartsAddCommand = 950;
constexpr unsigned long kPartsModifyCommand = 951;
constexpr unsigned long kPartsDeleteCommand = 952;
constexpr unsigned long kPartsSortCommand = 955;
constexpr unsigned long kPartsDefaultColumnsCommand = 600;
constexpr unsigned short kPartsHintSize = 30;
constexpr short kPartsHintWidth = 1024;
// ORVListeFollowSelection returns one of these two numbers, or -1 for no change, so -1 can't
// become the number of a sub-view.
constexpr short kPartsMessageSubView = 0;
constexpr short kPartsDetailSubView = 1;

void AddPartsButton(CPViewToolbarView& toolbar, CPPaneContainer* window, CPCommandHandler* handler,
                    CPBroadcaster* broadcaster, const char* image, const char* toolTip, unsigned long command,
                    unsigned int pane, bool left)
{
    unsigned char imageName[256];
    // Zeroed so that a null toolTip leaves a Pascal string of length 0 rather than uninitialised
    // bytes.
    unsigned char tip[256] = {0};
    if (toolTip)
        CPUtf8ToPString(toolTip, tip);
    auto* button = new CPImageButton(CPUtf8ToPString(image, imageName), tip, handler, broadcaster, command, window,
                                     &toolbar, pane, 0, CPViewToolbarButtonTop(), CPViewToolbarImageButtonWidth(),
                                     CPViewToolbarButtonHeight(), kPartsKeepsItsPlace, kCPMomentaryButton, nullptr, 0);
    toolbar.AddControl(button, left ? kORVViewToolbarLeft : kORVViewToolbarRight);
}

}  // namespace

ORVListeDisplayPanes::ORVListeDisplayPanes() = default;

ORVListeDisplayPanes::~ORVListeDisplayPanes()
{
    // Children go before the pane that holds them, so mTopPane is last. The split view, container
    // or bottom band supplied by the caller must still exist here, since the views are taken from
    // their parents. One pointer is empty in either layout: mStatus after BuildSplit, mTopPane
    // after BuildSinglePane.
    ORVDetachAndDelete(mStatus);
    ORVDetachAndDelete(mCorner);
    ORVDetachAndDelete(mList);
    ORVDetachAndDelete(mToolbar);
    ORVDetachAndDelete(mTopPane);
}

void ORVListeDisplayPanes::BuildSplit(ORVMainWindowDisplay& display, CPDataViewer& viewer, CPPaneContainer* window,
                                      CPContainerView* container, unsigned int toolbarPane, unsigned int listPane,
                                      const ListMaker& makeList, std::unique_ptr<ORVMainWindowSplitView>& split,
                                      std::unique_ptr<CPContainerView>& host, int numerator, int denominator)
{
    split = std::make_unique<ORVMainWindowSplitView>(display, window, container, 1, 0, 0, -1, -1, kPartsFollowsBoth,
                                                     true, 2);
    Rect frame{};
    split->GetContainerFrame(&frame);
    mTopPane = std::make_unique<CPContainerView>(window, split.get(), kPartsTopPane, 0, 0, -1, -1, kPartsFollowsWidth);
    mToolbar = std::make_unique<CPViewToolbarView>(window, mTopPane.get(), toolbarPane, 0, 0, -1, kPartsToolbarHeight,
                                                   kPartsFollowsWidth, false);
    // The strip's height is passed as the list's top, so the list starts at 34, just under the
    // strip. makeList must hold a callable, as an empty std::function throws when called.
    mList = makeList(mTopPane.get(), listPane, kPartsToolbarHeight);
    mCorner = std::make_unique<CPDataViewerDisplayView>(viewer, window, mTopPane.get(), kPartsCornerPane, 0, 0,
                                                        kPartsCornerSize, kPartsCornerSize, kPartsKeepsItsPlace);
    host = std::make_unique<CPContainerView>(window, split.get(), kPartsLowerPane, 0, 0, -1, -1, kPartsFollowsBoth);
    // The product is taken before the division to keep the fraction: a height of 500 at 1/3 gives
    // 500 / 3 = 166, whereas 1 / 3 first would give 0. The denominator must not be 0. The divider
    // is set once both panes exist.
    split->SetPosition(1, static_cast<short>((frame.bottom - frame.top) * numerator / denominator));
}

void ORVListeDisplayPanes::BuildSinglePane(CPDataViewer& viewer, CPPaneContainer* window, CPContainerView* container,
                                           CPPane* bottom, unsigned int toolbarPane, unsigned int listPane,
                                           const ListMaker& makeList)
{
    // With no upper pane in this layout, the strip, list and corner sit directly in the container
    // and GetTopPane stays null.
    mToolbar = std::make_unique<CPViewToolbarView>(window, container, toolbarPane, 0, 0, -1, kPartsToolbarHeight,
                                                   kPartsFollowsWidth, false);
    mList = makeList(container, listPane, kPartsToolbarHeight);
    mCorner = std::make_unique<CPDataViewerDisplayView>(viewer, window, container, kPartsCornerPane, 0, 0,
                                                        kPartsCornerSize, kPartsCornerSize, kPartsKeepsItsPlace);
    mStatus = std::make_unique<CPDataViewerBottomView>(viewer, window, bottom, kPartsStatusPane, 0, 0, -1,
                                                       kPartsStatusHeight, kPartsFollowsBoth);
}

void ORVListeDisplayPanes::AddToolbarItems(CPViewToolbarView& toolbar, CPPaneContainer* window,
                                           CPCommandHandler* viewer, CPBroadcaster* broadcaster,
                                           const ORVListeToolbarValues& values)
{
    unsigned int next = 1;
    // Button `n` (0 add to 3 sort) in its own pane or the next one.
    const auto paneOf = [&](std::size_t n) {
        // The counter moves on even when the display gives its own pane id. With buttonPanes {7,
        // 8, 9, 0} and all four buttons, sort still gets 4; with no add tool tip the first three
        // are skipped and sort gets 1.
        const unsigned int pane = values.buttonPanes[n] != 0 ? values.buttonPanes[n] : next;
        ++next;
        return pane;
    };
    if (values.addToolTip) {
        AddPartsButton(toolbar, window, viewer, broadcaster, "vtb_add.tiff", values.addToolTip, kPartsAddCommand,
                       paneOf(0), true);
        AddPartsButton(toolbar, window, viewer, broadcaster, "vtb_delete.tiff", values.deleteToolTip,
                       kPartsDeleteCommand, paneOf(1), true);
        AddPartsButton(toolbar, window, viewer, broadcaster, "vtb_edit.tiff", values.editToolTip, kPartsModifyCommand,
                       paneOf(2), true);
    }
    if (values.sort)
        AddPartsButton(toolbar, window, viewer, broadcaster, "vtb_sort_alpha.tiff", "Trier par ordre alphabétique",
                       kPartsSortCommand, paneOf(3), true);
    if (values.extra.image)
        AddPartsButton(toolbar, window, viewer, broadcaster, values.extra.image, values.extra.toolTip,
                       values.extra.command, next++, true);
    if (values.textTitle) {
        unsigned char title[256];
        auto* button = new CPButton(viewer, broadcaster, values.textCommand, window, &toolbar, next++, 0,
                                    CPViewToolbarButtonTop(), kPartsTextButtonWidth, CPViewToolbarButtonHeight(),
                                    kPartsKeepsItsPlace, kCPMomentaryButton, CPUtf8ToPString(values.textTitle, title),
                                    0);
        toolbar.AddControl(button, kORVViewToolbarLeft);
    }
    // The handler is the list as it stands now, so the list must be built before this call. The
    // button comes last and leaves the counter alone: after add, delete, edit, sort, one extra and
    // a text button, it gets pane 7 unless columnsPane is set.
    AddPartsButton(toolbar, window, mList.get(), nullptr, "vtb_list_default_columns.tiff", "Présentation d'origine",
                   kPartsDefaultColumnsCommand, values.columnsPane != 0 ? values.columnsPane : next, false);
}

short ORVListeDisplayPanes::SelectedRecord(CPDataViewer& viewer, CPResourceSet& set) const
{
    if (!mList)
        return 0;
    std::vector<long> rows;
    mList->GetSelection(rows);
    // The host's rows count from 0, the viewer's lines from 1.
    const long line = rows.size() == 1 ? rows.front() + 1 : 0;
    if (line <= 0 || static_cast<unsigned long>(line) > viewer.GetLines().GetNumItems())
        return 0;
    const unsigned int index = viewer.ListToDataIndex(line);
    // Indexes into the set count from 1, so 0 is refused along with anything past the last record.
    if (index == 0 || index > static_cast<unsigned int>(set.GetResourcesCount()))
        return 0;
    return set.GetNthResource(static_cast<short>(index), true);
}

void ORVListeDisplayPanes::StorePlace(ORVDisplayState& state) const
{
    ORVStoreListPlace(mList.get(), &state.listScroll, state.listSelection);
}

void ORVListeDisplayPanes::RestorePlace(const ORVDisplayState& state) const
{
    ORVRestoreListPlace(mList.get(), state.listScroll, &state.listSelection);
}

short ORVListeFollowSelection(short record, short& shown, short currentSubView)
{
    if (record != 0) {
        // The same record again needs no change. A different one returns the detail sub-view even
        // if it is already showing, so that the caller can refill it: going from 12 to 15 sets
        // shown to 15 and returns 1.
        if (record == shown)
            return -1;
        shown = record;
        return kPartsDetailSubView;
    }
    // Cleared even when the message is already up and -1 is returned; otherwise selecting the
    // former record again would pass for no change and its operations would not come back.
    shown = 0;
    return currentSubView != kPartsMessageSubView ? kPartsMessageSubView : -1;
}

ORVMainWindowDisplay* ORVMakeListeHint(ORVMainWindow* window, short documentID, CPContainerView& container,
                                       const char* text)
{
    // A Pascal string has one length byte, so this buffer has room for 255 bytes of text.
    unsigned char message[256];
    return new ORVMainWindowMessageSubDisplay(window, documentID, 0, &container, CPUtf8ToPString(text, message),
                                              kPartsHintSize, kPartsHintWidth);
}
