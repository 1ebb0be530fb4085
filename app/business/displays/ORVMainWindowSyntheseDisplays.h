#pragma once
// The micro-entrepreneur's pages in a main window: the summary (turnover
// against the ceilings, contributions, next declaration) in the lower pane
// of the group's accounts list, whose declaration link switches the window
// to the online declaration; and the online declaration ("Déclaration",
// display 3902): the declaration site under its web toolbar (navigation,
// the identity and amounts typed into the page, the contributions
// operation, the text size, the default browser), its loading status in
// the window's bottom band and the "Déclaration" menu.

#include "app/business/microenterprise/ORVUserDeclarationWeb.h"
#include "app/business/microenterprise/ORVUserSynthese.h"
#include "app/group/window/ORVMainWindowGroupeDisplay.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"

#include <memory>

class CPContainerView;
class CPImageButton;
class CPSegmentedControl;
class CPTextField;
class CPViewToolbarView;
class CPWebStatusView;
class ORVMainWindowRegistry;
class ORVUserPreferences;
class ORVUserSyntheseView;

// The summary: no toolbar items, no menu, no state of its own.
class ORVMainWindowSyntheseDisplay : public ORVUserSynthese, public ORVMainWindowGroupeDisplay_T<ORVUserSynthese> {
public:
    static constexpr unsigned int kSynthesePane = 2;

    ORVMainWindowSyntheseDisplay(ORVMainWindow* window, short documentID, short displayID,
                                 CPContainerView* container, ORVUserPreferences& group);
    ~ORVMainWindowSyntheseDisplay() override;

    // The declaration display, at the window's next idle time: the click
    // that asks it returns before this display is replaced.
    void DoGoToDeclaration() override;

    // Shown under the accounts list, it answers the group routing and its
    // window owner's commands only: what its group and the application
    // would answer stays with the accounts list above it.
    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override;
    bool DoCommand(unsigned long command) override;

    ORVUserSyntheseView* GetSyntheseView() const { return mView.get(); }

private:
    std::unique_ptr<ORVUserSyntheseView> mView;
};

class ORVMainWindowDeclarationWebDisplay : public ORVUserDeclarationWeb,
                                           public ORVMainWindowGroupeDisplay_T<ORVUserDeclarationWeb> {
public:
    static constexpr short kDisplayID = kORVGroupeDeclarationWebDisplay;
    static constexpr short kDeclarationMenu = 6800;

    ORVMainWindowDeclarationWebDisplay(ORVMainWindow* window, short documentID, short displayID,
                                       CPContainerView* container, ORVUserPreferences& group);
    // The toolbar with its controls, the status line, then the web view.
    ~ORVMainWindowDeclarationWebDisplay() override;

    // The address field's text, at most 255 characters; empty without a
    // field.
    unsigned char* GetURLEditField(unsigned char* text) override;
    // The address of the page that starts loading, in the field when there
    // is one, and kept as the page shown.
    void DisplayURL(const unsigned char* text) override;

    // "Groupe", the plain "Édition" and "Déclaration" before menu 3.
    void InstallMenus() override;
    // The navigation, home, reload, stop, the typing buttons ("Ventes" and
    // "Presta." only for the activities the group exercises), "Opérat.",
    // the address field, then on the right larger and smaller text and the
    // browser.
    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    void UninstallMenus() override;
    // The page shown (the last one that started loading, else the one the
    // web view was asked for), loaded again when the display comes back.
    ORVDisplayState* GetState() override;
    void SetState(ORVDisplayState& state) override;

    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    CPTextField* GetAddressField() const { return mAddressField; }
    CPSegmentedControl* GetNavigationControl() const { return mNavigationControl; }
    CPImageButton* GetBrowserButton() const { return mBrowserButton; }
    long GetDeclarationMenu() const { return mDeclarationMenu; }

private:
    std::unique_ptr<CPViewToolbarView> mToolbar;
    // The toolbar's controls, owned by the toolbar.
    CPSegmentedControl* mNavigationControl = nullptr;
    CPImageButton* mHomeButton = nullptr;
    CPImageButton* mReloadButton = nullptr;
    CPImageButton* mStopButton = nullptr;
    CPImageButton* mLargerButton = nullptr;
    CPImageButton* mSmallerButton = nullptr;
    CPTextField* mAddressField = nullptr;
    CPImageButton* mBrowserButton = nullptr;
    long mDeclarationMenu = 0;
    unsigned char mPageAddress[256] = {0};  // length-prefixed
    std::unique_ptr<ORVUserDeclarationWebView> mWebView;
    std::unique_ptr<CPWebStatusView> mStatusView;
};

// The declaration display (3902).
void ORVRegisterDeclarationWebDisplay(ORVMainWindowRegistry& registry);
// The summary as the lower pane of the group's accounts list.
void ORVInstallGroupeSyntheseFactory();
