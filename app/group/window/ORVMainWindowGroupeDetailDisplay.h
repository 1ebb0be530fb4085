#pragma once
// The group's detail ("Détail", display 1500) and operation search
// ("Recherche d'opérations", 1501) in a main window: a group detail under a
// command strip (new search, new window, notes, enclosures, then on the
// right the display currency and the original columns), its status line in
// the window's bottom band, the detail's "Édition" and "Détail" menus. The
// first showing for a group asks for the criteria at once; coming back
// restores the criteria, columns, scroll position and selection.

#include "app/group/window/ORVMainWindowGroupeDisplay.h"
#include "app/group/window/ORVUserDetail.h"

#include <memory>

class CPContainerView;
class CPImageButton;
class CPImagePullDownButton;
class CPViewToolbarView;
class ORVDevisesPopUpButton;

class ORVMainWindowGroupeDetailDisplay : public ORVUserDetail, public ORVMainWindowGroupeDisplay_T<ORVUserDetail> {
public:
    static constexpr short kDisplayID = 1500;
    static constexpr short kRegisterDisplay = 2001;

    // Over `filter`, owned when asked, in the group's reference currency.
    ORVMainWindowGroupeDetailDisplay(ORVMainWindow* window, short documentID, short displayID,
                                     CPContainerView* container, ORVUserPreferences& group, ORVDetailFilter& filter,
                                     bool ownsFilter, const char* newWindowHelp = "Ouvrir une nouvelle fenêtre de Détail");
    ~ORVMainWindowGroupeDetailDisplay() override;

    // 4400 and 4401 are always enabled here; the rest goes through the
    // group routing, the display, then the detail.
    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override;
    bool DoCommand(unsigned long command) override;
    bool HandleKeyDown(unsigned char key, short modifiers) override;

    CPControl* GetDeviseMenuControl() override;
    CPControl* GetNotesPopUpMenuControl() override;
    CPControl* GetEnclosuresPopUpMenuControl() override;
    // The account's register in this window, showing the operation; a
    // beep without a register, nothing for an account the window does not
    // list as a member.
    using ORVDetail::DoUserShowLine;
    void DoUserShowLine(ORVCompte& compte, unsigned int operation) override;

    void InstallMenus() override;
    void UninstallMenus() override;
    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    // The criteria asked at once.
    void DefaultState() override;
    // Criteria, columns, scroll position and selection.
    ORVDisplayState* GetState() override;
    void SetState(ORVDisplayState& state) override;

    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    CPContainerView* GetContent() const { return mContent.get(); }

private:
    const char* mNewWindowHelp;
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<CPContainerView> mContent;
    CPImageButton* mSearchButton = nullptr;  // the strip's
    CPImageButton* mWindowButton = nullptr;
    CPImagePullDownButton* mNotesButton = nullptr;
    CPImagePullDownButton* mEnclosuresButton = nullptr;
    ORVDevisesPopUpButton* mDevises = nullptr;
};

// The same over whole operations, the search of the group.
class ORVMainWindowGroupeFindDisplay : public ORVMainWindowGroupeDetailDisplay {
public:
    static constexpr short kDisplayID = 1501;

    ORVMainWindowGroupeFindDisplay(ORVMainWindow* window, short documentID, short displayID,
                                   CPContainerView* container, ORVUserPreferences& group, ORVDetailFilter& filter,
                                   bool ownsFilter);
};
