#pragma once
// What the displays build alike: an image button of their command strip,
// the place of a list (scroll position and selected lines) kept in a
// display state, and the parts of a detail shown as a display of a main
// window (its command strip and area, its state, the register it shows an
// operation in).

#include <memory>

class CPBroadcaster;
class CPCommandHandler;
class CPContainerView;
class CPControl;
class CPImageButton;
class CPImagePullDownButton;
class CPListView;
class CPPaneContainer;
class CPViewToolbarView;
class CPWindow;
class ORVCompte;
class ORVDetail;
class ORVDetailFilter;
class ORVDevisesPopUpButton;
class ORVDisplayState;
class ORVMainWindow;
class ORVUserDocumentInterface;

// A momentary image button of the strip at the strip's button metrics,
// keeping its place; not yet added to a group of the strip.
CPImageButton* ORVMakeToolbarImageButton(CPViewToolbarView& toolbar, CPPaneContainer* window, unsigned int paneID,
                                         const char* picture, const char* help, unsigned long command,
                                         CPCommandHandler* handler, CPBroadcaster* broadcaster);
// An image pull-down of local menu `menu`, 46 pixels wide, at the strip's
// pull-down metrics, keeping its place.
CPImagePullDownButton* ORVMakeToolbarPullDown(CPViewToolbarView& toolbar, CPPaneContainer* window, unsigned int paneID,
                                              const char* picture, const char* help, short menu, unsigned long command,
                                              CPCommandHandler* handler, CPBroadcaster* broadcaster);
void ORVStoreListPlace(CPListView& list, ORVDisplayState& state);
void ORVRestoreListPlace(CPListView& list, const ORVDisplayState& state);

// A detail's command strip (pane 1, 34 high, across the top of the
// display's container) and the area below it (pane 2) where the detail
// lays out its views. The detail's views go before the strip (the
// detail's DeleteAreaViews), the strip before the area.
class ORVDetailDisplayStrip {
public:
    static constexpr unsigned long kNewSearch = 4400;
    static constexpr unsigned long kNewWindow = 4401;

    ORVDetailDisplayStrip(CPWindow* shown, CPContainerView* container);
    ~ORVDetailDisplayStrip();
    ORVDetailDisplayStrip(const ORVDetailDisplayStrip&) = delete;
    ORVDetailDisplayStrip& operator=(const ORVDetailDisplayStrip&) = delete;

    // Into `toolbar`: from the left new search (4400) and new window (4401,
    // help text `newWindowHelp`; neither without one) refreshed by the
    // detail; from the right the currency pop-up of `group` (9200; none
    // without a group). The detail's first currency update reads the
    // pop-up: this comes before IDetail. The strip numbers its panes 1 to 6;
    // without the search buttons the pop-up takes pane 1 and "Présentation
    // d'origine" pane 4.
    void AddItems(CPViewToolbarView& toolbar, CPWindow* shown, ORVDetail& detail, ORVUserDocumentInterface* group,
                  const char* newWindowHelp);
    // Then, once IDetail has made the detail's list: the notes (9012) and
    // enclosures (9011) pull-downs refreshed by the list, and "Présentation
    // d'origine" (600) sent to it, left of the pop-up.
    void AddListItems(CPViewToolbarView& toolbar, CPWindow* shown, ORVDetail& detail);

    // 4400 and 4401, always enabled in a display (the detail alone
    // enables them once it has a search of its own); run as the detail's
    // new search and new window. False for another command.
    static bool GetSearchCommandState(unsigned long command, bool* enabled);
    static bool DoSearchCommand(ORVDetail& detail, unsigned long command);

    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    CPContainerView* GetArea() const { return mArea.get(); }
    CPControl* GetDevisesControl() const;
    CPControl* GetNotesControl() const;
    CPControl* GetEnclosuresControl() const;

private:
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<CPContainerView> mArea;
    CPImageButton* mSearchButton = nullptr;  // the strip's
    CPImageButton* mWindowButton = nullptr;
    CPImagePullDownButton* mNotesButton = nullptr;
    CPImagePullDownButton* mEnclosuresButton = nullptr;
    ORVDevisesPopUpButton* mDevises = nullptr;
    unsigned int mColumnsPane = 6;
};

// A filter that chooses no line until a search is made: amounts with VAT,
// every status, receipts and expenses, split lines apart when asked. The
// caller owns it.
ORVDetailFilter& ORVMakePlainDetailFilter(bool sousOpsSeparees);

// A detail display's state: its columns, the list's place, its criteria
// when it has a search of its own. The caller owns it.
ORVDisplayState* ORVMakeDetailDisplayState(ORVDetail& detail);
// The criteria when the state holds some (the search run again without a
// dialog), then the columns, the scroll position and the selection.
void ORVRestoreDetailDisplayState(ORVDetail& detail, ORVDisplayState& state);

// The account's register (display 2001) in `window`, the account's entry
// chosen in the documents view, then operation `operation` shown there; a
// beep when the account has no register. False, and nothing done, when
// `group` does not list the account or the window does not show it. The
// caller's display may be deleted by then: nothing of it may be read
// afterwards.
bool ORVShowOperationInRegister(ORVMainWindow* window, ORVUserDocumentInterface* group, ORVCompte& compte,
                                unsigned int operation);
