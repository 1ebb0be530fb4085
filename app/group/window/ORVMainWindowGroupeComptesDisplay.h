#pragma once
// The group's accounts list in a main window ("Liste des comptes",
// displays 1001 to 1003): the accounts list itself under its toolbar strip
// (new account, add an existing one, classification, actions, currency
// update, the web shop's invoices when the shop link asks for it, then on
// the right the display currency and the original columns), the "Comptes"
// menu beside "Groupe", and a lower pane for the group's summary, which a
// factory installed by the business displays makes (empty until then).
// Opening an account row switches the window to that account.

#include "app/group/window/ORVMainWindowGroupeDisplay.h"
#include "app/group/window/ORVUserComptes.h"
#include "app/group/window/ORVUserComptesViews.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"

#include <functional>
#include <memory>

class CPContainerView;
class CPImageButton;
class CPImagePullDownButton;
class CPSegmentedControl;
class CPViewToolbarView;
class ORVDevisesPopUpButton;
class ORVMainWindowGroupeComptesDisplay;

// The summary shown under the accounts list: (window, document id, the
// container of the lower pane, the group); null for none.
using ORVGroupeSyntheseFactory = std::function<ORVMainWindowDisplay*(ORVMainWindow& window, short documentID,
                                                                     CPContainerView& container,
                                                                     ORVUserDocumentInterface* group)>;
// The factory installed before; an empty one removes it.
ORVGroupeSyntheseFactory ORVSetGroupeSyntheseFactory(ORVGroupeSyntheseFactory factory);
bool ORVHasGroupeSyntheseFactory();

// The list of the display: its selection tells the display, then the
// module's actions pop-up.
class ORVMainWindowGroupeComptesList : public ORVUserComptesListView {
public:
    ORVMainWindowGroupeComptesList(ORVMainWindowGroupeComptesDisplay& display, CPPaneContainer* window,
                                   CPPane* parent, unsigned int paneId, long left, long top, long width, long height,
                                   long resizing, CPListHeader* header);
    void SelectionChanged() override;

private:
    ORVMainWindowGroupeComptesDisplay* mDisplay;  // not owned
};

class ORVMainWindowGroupeComptesDisplay : public ORVUserComptes,
                                          public ORVMainWindowGroupeDisplay_T<ORVUserComptes> {
public:
    static constexpr short kFirstDisplayID = kORVGroupeComptesDisplay;
    static constexpr short kLastDisplayID = kORVGroupeLastComptesDisplay;
    static constexpr short kPrefsID = 1014;  // its 'MODD' record
    static constexpr long kComptesMenu = 1100;
    static constexpr short kEditItems = 1101;

    ORVMainWindowGroupeComptesDisplay(ORVMainWindow* window, short documentID, short displayID,
                                      CPContainerView* container, ORVUserPreferences& group);
    ~ORVMainWindowGroupeComptesDisplay() override;

    // 2050 to 2052 (the segments) are always enabled and taken; every
    // other command goes to the group routing, the display, then the list.
    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override;
    bool DoCommand(unsigned long command) override;
    bool HandleKeyDown(unsigned char key, short modifiers) override;

    void InstallMenus() override;
    void UninstallMenus() override;
    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    // The divider and the lower pane as the group keeps them ('MODD' 1014).
    void DefaultState() override;
    void SetState(ORVDisplayState& state) override;
    ORVDisplayState* GetState() override;
    ORVMainWindowDisplay* MakeSubView(short subViewID, CPContainerView& container) override;
    void AddSubViewToolbarItems(CPViewToolbarView& toolbar) override;
    void RemoveSubViewToolbarItems(CPViewToolbarView& toolbar) override;
    // The segments change nothing yet: no sub-display is set for them.
    void SubDisplayChanged(short displayID);
    void SelectionChanged(bool) {}

    CPMenuControlController* GetDeviseMenuControl() override { return mDeviseControl.get(); }
    CPMenuControlController* GetClassementMenuControl() override { return mSortControl.get(); }
    CPMenuControlController* GetActionsMenuControl() override { return mActionsControl.get(); }
    void DevisesChanged() override;
    void SetSortOrder(UserComptesSortOrder order) override;
    // The module's opening first when asked, then the window switches to
    // the first selected account row.
    void DoUserOpenComptes(bool flag) override;

    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    ORVMainWindowGroupeComptesList* GetList() const { return mList.get(); }
    ORVUserComptesDisplayView* GetCorner() const { return mCorner.get(); }
    CPSegmentedControl* GetSegments() const { return mSegments; }
    short GetCurrentSubDisplay() const { return mCurrentSubDisplay; }

private:
    ORVUserPreferences& mGroupe;
    short mCurrentSubDisplay;
    short mSubDisplayGuard = 0;
    void* mSubDisplayGuardPointer = nullptr;
    std::unique_ptr<CPContainerView> mUpper;
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<ORVMainWindowGroupeComptesList> mList;
    std::unique_ptr<ORVUserComptesDisplayView> mCorner;
    CPSegmentedControl* mSegments = nullptr;  // the sub-view strip's while shown
    CPImagePullDownButton* mSortButton = nullptr;
    CPImagePullDownButton* mActionsButton = nullptr;
    ORVDevisesPopUpButton* mDevises = nullptr;
    std::unique_ptr<CPMenuControlController> mSortControl;
    std::unique_ptr<CPMenuControlController> mActionsControl;
    std::unique_ptr<CPMenuControlController> mDeviseControl;
    long mComptesMenu = 0;
};
