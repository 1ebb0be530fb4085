/*
 * Lets the framework create its platform objects through two abstract factory interfaces, while
 * the concrete Qt classes are named only in the implementation. Each Make method gives the caller
 * sole ownership through a unique_ptr. One flag is the only state, and it bears on web panes
 * alone: it is read when such a pane's host is made, so it has to be set before the first one to
 * delay the engine.
 */
#pragma once
// The hosts of the panes on Qt widgets; the program's wiring installs the
// factory at start-up.

#include "framework/lists/CPTableViewHost.h"
#include "framework/ui/CPPaneHost.h"

// One object answers for both interfaces, so a single instance can be installed for each. It keeps
// no record of the hosts it has made, and changing the flag does not reach those already handed
// out.
class QtHostFactory final : public CPHostFactory, public CPTableViewHostFactory {
public:
    // When set, a web pane made while the web engine is not loaded yet shows
    // its place at once and loads the engine after that place was first
    // painted (QtDeferredWebViewHost.h); the program starts so. Unset, the
    // first web pane loads the engine as it is made.
    void SetWebEngineAfterFirstPaint(bool after) { mWebEngineAfterFirstPaint = after; }
    // Tells what was asked for, not whether the engine is loaded: it stays true after the load.
    bool WebEngineAfterFirstPaint() const { return mWebEngineAfterFirstPaint; }

    std::unique_ptr<CPCustomViewHost> MakeCustomViewHost(CPView& view, const CPHostRect& frame) override;
    std::unique_ptr<CPContainerViewHost> MakeContainerViewHost(CPPane& pane, const CPHostRect& frame) override;
    std::unique_ptr<CPBoxViewHost> MakeBoxViewHost(CPPane& pane, const CPHostRect& frame, int type) override;
    std::unique_ptr<CPTabViewHost> MakeTabViewHost(CPPane& pane, const CPHostRect& frame,
                                                   std::function<void()> selectionChanged) override;
    std::unique_ptr<CPTextViewHost> MakeTextViewHost(CPPane& pane, const CPHostRect& frame) override;
    std::unique_ptr<CPScrollerViewHost> MakeScrollerViewHost(CPPane& pane, const CPHostRect& frame) override;
    std::unique_ptr<CPSplitViewHost> MakeSplitViewHost(CPPane& pane, const CPHostRect& frame, bool stacked) override;
    std::unique_ptr<CPPaneHost> MakePageTabsViewHost(CPPane& pane, const CPHostRect& frame) override;
    // Throws std::runtime_error when the web module is missing, or when it has to be loaded here
    // and cannot be. A deferred host can be returned and still fail to load its engine later.
    std::unique_ptr<CPWebViewHost> MakeWebViewHost(CPWebView& pane, const CPHostRect& frame) override;
    // Takes no frame, unlike the pane hosts; the window's kind and attributes are given instead.
    std::unique_ptr<CPWindowHost> MakeWindowHost(CPWindow& window, CPWindowKind kind, long attributes) override;
    std::unique_ptr<CPListViewHost> MakeListViewHost(CPPane& pane, CPListViewClient& client, const CPHostRect& frame,
                                                     bool withHeader) override;
    std::unique_ptr<CPOutlineViewHost> MakeOutlineViewHost(CPPane& pane, CPOutlineViewClient& client,
                                                           const CPHostRect& frame) override;
    std::unique_ptr<CPTableViewHost> MakeTableViewHost(CPPane& pane, CPTableViewClient& client,
                                                       const CPHostRect& frame) override;
    // Controls and menus.
    std::unique_ptr<CPButtonHost> MakeButtonHost(CPPane& control, const CPHostRect& frame, const std::string& title,
                                                 std::function<void()> click) override;
    // With `radio` true the same host class makes a radio button.
    std::unique_ptr<CPControlHost> MakeCheckBoxHost(CPPane& control, const CPHostRect& frame, const std::string& title,
                                                    bool value, bool radio,
                                                    std::function<void()> valueChanged) override;
    std::unique_ptr<CPSegmentedControlHost> MakeSegmentedControlHost(CPPane& control, const CPHostRect& frame,
                                                                     int selectionMode, int style,
                                                                     std::function<void(short)> selection) override;
    std::unique_ptr<CPPopUpButtonHost> MakePopUpButtonHost(CPPane& control, const CPHostRect& frame, bool pullsDown,
                                                           std::function<void()> faceAction,
                                                           std::function<bool()> faceState) override;
    std::unique_ptr<CPStaticTextHost> MakeStaticTextHost(CPPane& control, const CPHostRect& frame) override;
    // Text entry.
    std::unique_ptr<CPTextEntryHost> MakeTextFieldHost(CPPane& control, const CPHostRect& frame, bool secure,
                                                       CPTextEntryEvents events) override;
    std::unique_ptr<CPTextEntryHost> MakeEditFieldHost(CPPane& control, const CPHostRect& frame,
                                                       CPTextEntryEvents events) override;
    // Needs no platform menu; the overload below throws std::invalid_argument when its menu is not
    // a Qt one.
    std::unique_ptr<CPMenuHost> MakeMenuHost(CPMenu& menu) override;
    // `platformMenu` must be a QtPlatformMenu.
    std::unique_ptr<CPMenuHost> MakeMenuHost(CPMenu& menu, CPPlatformMenu& platformMenu) override;
    // The names are in Mac Roman, not UTF-8, so they must be converted before they go back to Qt.
    std::vector<std::string> AvailableFontFamilies() override;

private:
    // Looked at on each call of MakeWebViewHost; once the web module is loaded its value no longer
    // matters.
    bool mWebEngineAfterFirstPaint = false;
};
