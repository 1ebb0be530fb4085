#pragma once
// The web site of an account's bank shown in a main window ("Site web de la
// banque", display 2003): the bank web-site module's page under a
// navigation toolbar with the address field, its status strip in the
// window's bottom bar and a "Site web" menu. A downloaded statement that
// the user reconciles at once leads to the account's online statements.

#include <memory>

#include "app/account/displays/ORVMainWindowCompteDisplay.h"
#include "app/account/reconciliation/ORVCompteWeb.h"

class CPTextField;
class CPViewToolbarView;

// The navigation toolbar's controls: the two arrows, home, remember,
// reload, stop, with `readers` the login and balance buttons, the address
// field stretched between the groups, larger and smaller text and the
// browser, each sending to the module and following the page; answers
// the address field.
CPTextField* ORVAddWebToolbarItems(CPViewToolbarView& toolbar, ORVCompteWeb& module, CPBroadcaster* page,
                                   CPPaneContainer* window, bool readers);
// The field's text, at most 255 characters (empty without a field), and
// an address written into it.
unsigned char* ORVGetWebAddressField(CPTextField* field, unsigned char* text);
void ORVSetWebAddressField(CPTextField* field, const unsigned char* text);

class ORVMainWindowCompteWebDisplay : public ORVCompteWeb, public ORVMainWindowCompteDisplay_T<ORVCompteWeb> {
public:
    static constexpr short kDisplayID = 2003;
    static constexpr short kWebMenu = 3100;

    ORVMainWindowCompteWebDisplay(ORVMainWindow* window, short documentID, short displayID,
                                  CPContainerView* container, ORVCompte* account);
    ~ORVMainWindowCompteWebDisplay() override;

    // The address field's text, at most 255 characters.
    unsigned char* GetURLEditField(unsigned char* text) override;
    void DisplayURL(const unsigned char* text) override;
    // The same account's online statements (display 2004).
    void GoToRapprochementInternet() override;

    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    void InstallMenus() override;
    void UninstallMenus() override;
    // The page shown, unless its address may have been cut.
    ORVDisplayState* GetState() override;
    void SetState(ORVDisplayState& state) override;

    using ORVCompteWeb::DoCommand;
    using ORVCompteWeb::GetCommandState;
    using ORVMainWindowCompteDisplay_T<ORVCompteWeb>::GetName;
    CPTextField* GetAddressField() const { return mAddress; }
    ORVCompteWebView* GetPageView() const { return mWebView.get(); }

private:
    std::unique_ptr<CPViewToolbarView> mToolbar;
    CPTextField* mAddress = nullptr;  // the toolbar's
    std::unique_ptr<ORVCompteWebView> mWebView;
    std::unique_ptr<ORVCompteWebBottomView> mStatus;
    long mWebMenu = 0;
};

// The same page in a host display's lower pane, without the status strip
// and the login and balance buttons; its state is the sub-display part of
// the host's.
class ORVMainWindowCompteWebSubDisplay : public ORVCompteWeb, public ORVMainWindowCompteSubDisplay_T<ORVCompteWeb> {
public:
    ORVMainWindowCompteWebSubDisplay(ORVMainWindow* window, short documentID, short displayID,
                                     CPContainerView* container, ORVCompte* account, ORVMainWindowDisplay* host);
    ~ORVMainWindowCompteWebSubDisplay() override;

    unsigned char* GetURLEditField(unsigned char* text) override { return ORVGetWebAddressField(mAddress, text); }
    void DisplayURL(const unsigned char* text) override { ORVSetWebAddressField(mAddress, text); }
    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    void InstallMenus() override;
    void UninstallMenus() override;
    ORVDisplayState* GetState() override;
    void SetState(ORVDisplayState& state) override;

    using ORVCompteWeb::DoCommand;
    using ORVCompteWeb::GetCommandState;
    using ORVMainWindowCompteSubDisplay_T<ORVCompteWeb>::GetName;
    CPTextField* GetAddressField() const { return mAddress; }
    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }

private:
    std::unique_ptr<CPViewToolbarView> mToolbar;
    CPTextField* mAddress = nullptr;  // the toolbar's
    std::unique_ptr<ORVCompteWebView> mWebView;
    long mWebMenu = 0;
};
