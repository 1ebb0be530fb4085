#pragma once
// The reconciliation of an account's downloaded statement lines in a main
// window ("Rapprochement Internet", display 2004): the online statements
// module laid out as its pane tree (the balances and a toolbar above the
// downloaded lines, the account's operations below, the selection summary
// in the window's bottom bar), with an "Internet" menu and the
// reconciliation's "Édition". While a card's outstanding or deferred debits
// are shown, the toolbar holds the card pop-up.

#include <memory>

#include "app/account/displays/ORVMainWindowCompteDisplay.h"
#include "app/account/reconciliation/ORVCompteTel.h"

class CPImagePullDownButton;
class CPViewToolbarView;
class ORVInternetLists;
class ORVInternetPaneTree;

class ORVMainWindowCompteInternetDisplay : public ORVCompteTel, public ORVMainWindowCompteDisplay_T<ORVCompteTel> {
public:
    static constexpr short kDisplayID = 2004;
    static constexpr short kInternetMenu = 2400;

    ORVMainWindowCompteInternetDisplay(ORVMainWindow* window, short documentID, short displayID,
                                       CPContainerView* container, ORVCompte* account);
    ~ORVMainWindowCompteInternetDisplay() override;

    CPPopUpButton* GetCartesPopUpButton() override { return mCartesPopUp; }
    CPPullDownButton* GetColorsPullDownButton() override;
    // The card pop-up goes with the operations view, comes with a card view.
    bool ShowOperations() override;
    bool ShowEncours() override;
    bool ShowDebitDiffere(unsigned int position) override;
    // The register of the account, scrolled to the operation.
    void DoUserShowInList(unsigned int operation) override;
    // The account's bank labels list (display 2910), not the settings.
    void DoUserShowLibellesBancaires() override;

    // The operations pane is the sub-view: the window's one-view and
    // two-views commands hide and show it, and its saved flag says which.
    // The pane tree's split view holds no sub-display to animate.
    bool HasSubView() override { return true; }
    bool IsSubViewVisible() override;
    void ShowSubView(bool show) override;

    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    void InstallMenus() override;
    void UninstallMenus() override;
    void DefaultState() override;
    void SetState(ORVDisplayState& state) override;
    ORVDisplayState* GetState() override;

    using ORVCompteTel::DoCommand;
    using ORVCompteTel::GetCommandState;
    using ORVCompteTel::HandleKeyDown;
    using ORVMainWindowCompteDisplay_T<ORVCompteTel>::GetName;
    ORVInternetPaneTree& GetPaneTree() const { return *mPanes; }
    long GetInternetMenu() const { return mInternetMenu; }

private:
    void AddCartesPopUp();

    std::unique_ptr<ORVInternetLists> mLists;
    std::unique_ptr<ORVInternetPaneTree> mPanes;
    CPImagePullDownButton* mColorsPullDown = nullptr;  // the toolbar's
    CPPopUpButton* mCartesPopUp = nullptr;  // the toolbar's, while a card view is shown
    long mInternetMenu = 0;
};
