#pragma once
// What the group's displays build alike: an image button of their command
// strip, and the place of a list (scroll position and selected lines) kept
// in a display state.

class CPBroadcaster;
class CPCommandHandler;
class CPImageButton;
class CPImagePullDownButton;
class CPListView;
class CPPaneContainer;
class CPViewToolbarView;
class ORVDisplayState;

// A momentary image button of the strip at the strip's button metrics,
// keeping its place; not yet added to a group of the strip.
CPImageButton* ORVMakeToolbarImageButton(CPViewToolbarView& toolbar, CPPaneContainer* window, unsigned int paneID,
                                         const char* picture, const char* help, unsigned long command,
                                         CPCommandHandler* handler, CPBroadcaster* broadcaster);
// An image pull-down of local menu `menu`, 46 pixels wide, at the strip's
// pull-down metrics, keeping its place.
CPImagePullDownButton* ORVMakeToolbarPullDown(CPViewToolbarView& toolbar, CPPaneContainer* window,
                                              unsigned int paneID, const char* picture, const char* help, short menu,
                                              unsigned long command, CPCommandHandler* handler,
                                              CPBroadcaster* broadcaster);
void ORVStoreListPlace(CPListView& list, ORVDisplayState& state);
void ORVRestoreListPlace(CPListView& list, const ORVDisplayState& state);
