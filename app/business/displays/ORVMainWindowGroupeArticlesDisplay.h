#pragma once
// The group's article catalogue in a main window: the "Articles" segment
// of the invoices' bar (3013) or the same list alone (3200: the group
// settings' "Articles" and command 2152). The strip and the list stand in
// a content container; "Édition" holds the list's items but the account
// update and the detail, "Articles" stands before menu 3, and the detail
// (9050) stays off. A request of the list for invoices goes to the main
// window, which shows them in its invoices display.

#include <memory>

#include "app/business/invoicing/ORVUserListeArticles.h"
#include "app/group/window/ORVMainWindowGroupeDisplay.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"

class CPContainerView;
class CPDataViewerDisplayView;
class CPDataViewerListView;
class CPViewToolbarView;
class ORVMainWindowRegistry;

// The invoice-detail request left in `window`, then its invoices display
// (3012) asked for at its next idle time; nothing without a window.
void ORVRequestFacturesDisplay(ORVMainWindow* window, EtatFacture kind, bool fromDevis, bool unpaid, bool overdue,
                               short article, short client, bool bySalesMonth, unsigned short year,
                               unsigned short month, unsigned short endYear, unsigned short endMonth);
// The group's layout record `recordID` of a display without a lower pane:
// not shown, no divider. Its outcome is not looked at.
void ORVStoreNoSubViewPrefs(ORVUserPreferences& group, short recordID);

class ORVMainWindowGroupeArticlesDisplay : public ORVUserListeArticles,
                                           public ORVMainWindowGroupeDisplay_T<ORVUserListeArticles> {
public:
    static constexpr short kSegmentDisplayID = kORVGroupeArticlesSegmentDisplay;
    static constexpr short kDisplayID = kORVGroupeListeArticlesDisplay;
    static constexpr short kFacturesDisplayID = kORVGroupeFacturesDisplay;
    static constexpr unsigned long kDetailCommand = 9050;
    static constexpr unsigned long kUpdateComptesCommand = 9051;

    ORVMainWindowGroupeArticlesDisplay(ORVMainWindow* window, short documentID, short displayID,
                                       CPContainerView* container, ORVUserPreferences& group);
    // The panes go before the list.
    ~ORVMainWindowGroupeArticlesDisplay() override;
    // The display leaves the window: the list ends (its columns, sort and
    // page setup written).
    void DisplayEnding() override { ORVUserListeArticles::Ending(); }

    using ORVMainWindowGroupeDisplay_T<ORVUserListeArticles>::HandleKeyDown;
    using ORVMainWindowGroupeDisplay_T<ORVUserListeArticles>::GetName;

    // The request in the main window, then its invoices display.
    void ShowFactures(EtatFacture kind, bool fromDevis, bool unpaid, bool overdue, short article, short client,
                      bool bySalesMonth, unsigned short year, unsigned short month, unsigned short endYear,
                      unsigned short endMonth) override;
    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    void InstallMenus() override;
    void UninstallMenus() override;
    void UserSelectionChanged() override;
    // Nothing: the list shows what the viewer loaded.
    void DefaultState() override;
    // The list's scroll position, then its selection.
    void SetState(ORVDisplayState& state) override;
    // Writes the group's record 1045 every time, then the list's place.
    ORVDisplayState* GetState() override;
    // 9050 disabled and inert; the rest is the group's, then the list's.
    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override;
    bool DoCommand(unsigned long command) override;

    CPContainerView* GetContentContainer() const { return mContent.get(); }
    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    CPDataViewerListView* GetListView() const { return mList.get(); }
    CPDataViewerDisplayView* GetCornerView() const { return mCorner.get(); }
    long GetArticlesMenu() const { return mArticlesMenu; }

private:
    std::unique_ptr<CPContainerView> mContent;
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<CPDataViewerListView> mList;
    std::unique_ptr<CPDataViewerDisplayView> mCorner;
    long mArticlesMenu = 0;
};

// The display's maker for 3013 and 3200.
void ORVRegisterGroupeArticlesDisplay(ORVMainWindowRegistry& registry);
