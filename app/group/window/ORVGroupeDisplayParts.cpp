/*
 * Builds strip buttons at shared metrics, and carries a list's scroll position and selection into
 * a display state and back. The two makers turn UTF-8 names into Pascal strings and return a
 * button that the caller still has to place with the strip's AddControl. Storing and restoring
 * work on the same two fields, so a change to one needs the matching change in the other.
 */
#include "app/group/window/ORVGroupeDisplayParts.h"

#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "framework/core/CPBridge.h"
#include "framework/lists/CPListView.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPViewToolbarView.h"

#include <vector>

namespace {
constexpr long kButtonKeepsItsPlace = 12;
constexpr short kPullDownButtonWidth = 46;
}

CPImageButton* ORVMakeToolbarImageButton(CPViewToolbarView& toolbar, CPPaneContainer* window, unsigned int paneID,
                                         const char* picture, const char* help, unsigned long command,
                                         CPCommandHandler* handler, CPBroadcaster* broadcaster)
{
    // A Pascal string is a length byte and up to 255 characters, hence 256 bytes. Both buffers end
    // with this call.
    unsigned char image[256];
    unsigned char tip[256];
    return new CPImageButton(CPUtf8ToPString(picture, image), CPUtf8ToPString(help, tip), handler, broadcaster,
                             command, window, &toolbar, paneID, 0, CPViewToolbarButtonTop(),
                             CPViewToolbarImageButtonWidth(), CPViewToolbarButtonHeight(), kButtonKeepsItsPlace,
                             kCPMomentaryButton, nullptr, 0);
}

CPImagePullDownButton* ORVMakeToolbarPullDown(CPViewToolbarView& toolbar, CPPaneContainer* window,
                                              unsigned int paneID, const char* picture, const char* help, short menu,
                                              unsigned long command, CPCommandHandler* handler,
                                              CPBroadcaster* broadcaster)
{
    unsigned char image[256];
    unsigned char tip[256];
    return new CPImagePullDownButton(CPUtf8ToPString(picture, image), CPUtf8ToPString(help, tip), menu, handler,
                                     broadcaster, command, window, &toolbar, paneID, 0,
                                     CPViewToolbarPullDownButtonTop(), kPullDownButtonWidth,
                                     CPViewToolbarPullDownButtonHeight(), kButtonKeepsItsPlace, 0, 0);
}

void ORVStoreListPlace(CPListView& list, ORVDisplayState& state)
{
    state.listScroll = static_cast<std::int32_t>(list.GetScrollPosition());
    // Rows are appended to what listSelection already holds, so the state has to come in fresh, or
    // old rows would be restored too.
    std::vector<long> rows;
    list.GetSelection(rows);
    for (long row : rows)
        state.listSelection.AddItem(row);
}

void ORVRestoreListPlace(CPListView& list, const ORVDisplayState& state)
{
    list.ScrollTo(state.listScroll);
    std::vector<long> rows;
    // Items count from 1: rows 4 and 7 come back at n = 1 and n = 2. With no items the loop is
    // skipped and an empty selection is set.
    for (unsigned int n = 1; n <= state.listSelection.GetNumItems(); ++n) {
        long row = 0;
        state.listSelection.GetArrayItem(n, &row);
        rows.push_back(row);
    }
    list.SetSelection(rows);
}
