#pragma once
// The register of an account shown in a main window ("Liste des
// opérations", display 2001): the balances strip, the in-view toolbar, the
// list with its corner button, the totals strip under it and the click-mode
// bar in the window's bottom band. The display is the register itself: its
// commands, broadcasts and panes are the register's, the display adds the
// layout, the menus, the saved state and the offer to adjust the
// reconciliation dates.
//
// While another display of the account is shown, the window records the
// operations added, changed and deleted; coming back, the display puts its
// kept lines back, replays those changes, then counts its totals again from
// its lines and the account, so they stay the account's.
//
// The sub-display is the same register in a host display's sub-view,
// without the balances and totals strips.

#include "app/account/displays/ORVMainWindowCompteDisplay.h"
#include "app/account/register/ORVCompteList.h"

#include <array>
#include <memory>

class CPContainerView;
class CPListView;
class CPMenuButton;
class CPPaneContainer;
class CPPushOnPushOffImageButton;
class CPViewToolbarView;
class ORVCompteListBottomView;
class ORVCompteListDisplayView;
class ORVCompteListSoldesView;
class ORVCompteListTotauxView;
class ORVCompteListView;
class ORVDisplayState;

// The register with the menus of its in-view toolbar, which its getters
// hand to the register: what the display and the sub-display share.
class ORVCompteListWithToolbar : public ORVCompteList {
public:
    explicit ORVCompteListWithToolbar(ORVCompte& compte);
    ~ORVCompteListWithToolbar() override;

    CPMenuControlController* GetDeviseMenuControl() override { return Control(kDeviseMenu); }
    CPMenu* GetDeviseMenu() override { return Menu(kDeviseMenu); }
    CPMenuControlController* GetSelectionsMenuControl() override { return Control(kSelectionsMenu); }
    CPMenu* GetSelectionsMenu() override { return Menu(kSelectionsMenu); }
    CPMenuControlController* GetColorsMenuControl() override { return Control(kColorsMenu); }
    CPMenu* GetColorsMenu() override { return Menu(kColorsMenu); }
    CPMenuControlController* GetNewOpMenuControl() override { return Control(kNewOpMenu); }
    CPMenu* GetNewOpMenu() override { return Menu(kNewOpMenu); }
    CPMenuControlController* GetNewSousOpMenuControl() override { return Control(kNewSousOpMenu); }
    CPMenu* GetNewSousOpMenu() override { return Menu(kNewSousOpMenu); }
    CPMenuControlController* GetNotesPopUpMenuControl() override { return Control(kNotesMenu); }
    CPMenu* GetNotesPopUpMenu() override { return Menu(kNotesMenu); }
    CPMenuControlController* GetEnclosuresPopUpMenuControl() override { return Control(kEnclosuresMenu); }
    CPMenu* GetEnclosuresPopUpMenu() override { return Menu(kEnclosuresMenu); }
    CPMenuControlController* GetActionsMenuControl() override { return Control(kActionsMenu); }

    CPPushOnPushOffImageButton* GetPointerButton() const { return mPointerButton; }

    // The payment files and payment notices of the settle action, which the
    // register alone cannot make: written and opened here through the
    // account's actions.
    bool CheckForTeletransmission(const CPArray_T<ListDataItem>& lines, std::uint8_t kind, bool alert) override;
    bool GenerateVirementsFile(const CPFileSpec& file, const CPArray_T<ListDataItem>& lines,
                               const unsigned char* reference, CPDate date) override;
    bool GeneratePrelevementsFile(const CPFileSpec& file, const CPArray_T<ListDataItem>& lines,
                                  const unsigned char* reference, CPDate date, std::uint8_t sequence) override;
    bool GenerateLCRFile(const CPFileSpec& file, const CPArray_T<ListDataItem>& lines, const unsigned char* reference,
                         CPDate date, CPDate dueDate) override;
    bool DisplaySendReglementsEmailsDialog(const CPArray_T<ListDataItem>& lines) override;

protected:
    enum ToolbarMenu {
        kSelectionsMenu,
        kColorsMenu,
        kNewOpMenu,
        kNewSousOpMenu,
        kNotesMenu,
        kEnclosuresMenu,
        kActionsMenu,
        kDeviseMenu,
        kToolbarMenus
    };

    // The seven menus on the left, the reconciliation button after them
    // when asked, then on the right the currency pop-up (when a group is
    // open) and the button that puts the columns back; panes numbered
    // from 1 in that order. `listView` refreshes the menus that act on the
    // selection and takes the columns' command.
    void AddRegisterToolbarItems(CPViewToolbarView& toolbar, CPPaneContainer* window, CPListView* listView,
                                 bool withPointer);
    // Forgets the controls before their toolbar goes.
    void ForgetToolbarItems();

private:
    CPMenuControlController* Control(ToolbarMenu menu) const { return mControls[menu].get(); }
    CPMenu* Menu(ToolbarMenu menu) const;

    std::array<CPMenuButton*, kToolbarMenus> mButtons{};  // the toolbar's
    std::array<std::unique_ptr<CPMenuControlController>, kToolbarMenus> mControls;
    CPPushOnPushOffImageButton* mPointerButton = nullptr;  // the toolbar's
};

class ORVMainWindowCompteListDisplay : public ORVCompteListWithToolbar,
                                       public ORVMainWindowCompteDisplay_T<ORVCompteList> {
public:
    static constexpr short kDisplayID = 2001;
    static constexpr short kDatesMessage = 1;
    static constexpr long kListMenu = 2100;
    static constexpr long kTitresListMenu = 2110;

    // Builds the panes in `container` and the bottom bar in the window's
    // bottom band, then the toolbar, then the register's lines.
    ORVMainWindowCompteListDisplay(ORVMainWindow* window, short documentID, short displayID, CPContainerView* container,
                                   ORVCompte& account);
    // Takes its offer to adjust the dates out of the window with it.
    ~ORVMainWindowCompteListDisplay() override;

    // Each does the register's work, then offers to adjust the
    // reconciliation dates when the change left them unadjusted.
    void DoUserEdit() override;
    void DoUserPasteOperations() override;
    void DoUserDropFile(const CPFileSpec& file) override;
    void DoUserDuplicate() override;
    void DoUserAddOperations(short predefined) override;
    void DoUserAddTitresOperations() override;
    using ORVCompteList::DoUserImport;
    void DoUserImport(const CPFileSpec& file, bool flag) override;
    // Shows the account and then the operation in the window; false when
    // the account is not a member the window lists, or has no register.
    bool DoUserShowVirement(ORVCompte& compte, unsigned int opId) override;
    // Every operation, and the window's search field emptied.
    void DoUserShowAll() override;
    // Hides or shows the balances strip, the toolbar and the list moving
    // up or down by its height.
    void DoUserSwitchSoldes() override;
    // Posts the adjustment and takes the offer away.
    void DoUserAdjustDatesPointe() override;

    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    // The account displays' menus, the register's "Édition", then "Liste"
    // (its securities form for an account with securities) before menu 3.
    void InstallMenus() override;
    void UninstallMenus() override;
    void DefaultState() override;
    void SetState(ORVDisplayState& state) override;
    ORVDisplayState* GetState() override;

    // Shows the window's message 1 when the reconciliation dates became
    // unadjusted since they were last seen adjusted; hides it once they
    // are adjusted again.
    void CheckDatesPointage();

    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    ORVCompteListSoldesView* GetSoldesStrip() const { return mSoldes.get(); }
    ORVCompteListView* GetListPane() const { return mList.get(); }
    ORVCompteListDisplayView* GetCornerView() const { return mCorner.get(); }
    ORVCompteListTotauxView* GetTotauxStrip() const { return mTotaux.get(); }
    ORVCompteListBottomView* GetBottomBar() const { return mBottom.get(); }
    long GetListMenu() const { return mListMenu; }

private:
    // Puts the operations changed while the register was not shown into
    // its lines, each list emptied once replayed.
    void ReplayChanges(ORVDisplayState& state);
    // Once in a run for each account, the events due today.
    void HandleTodayEvents();

    ORVCompte& mAccount;
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<ORVCompteListSoldesView> mSoldes;
    std::unique_ptr<ORVCompteListView> mList;
    std::unique_ptr<ORVCompteListDisplayView> mCorner;
    std::unique_ptr<ORVCompteListTotauxView> mTotaux;
    std::unique_ptr<ORVCompteListBottomView> mBottom;
    long mListMenu = 0;
    bool mOfferAdjustment = true;
};

class ORVMainWindowCompteListSubDisplay : public ORVCompteListWithToolbar,
                                          public ORVMainWindowCompteSubDisplay_T<ORVCompteList> {
public:
    // The toolbar, the list and its corner button in `container`, the
    // bottom bar in the window's bottom band; the host's toolbar items come
    // before the register's.
    ORVMainWindowCompteListSubDisplay(ORVMainWindow* window, short documentID, short displayID,
                                      CPContainerView* container, ORVCompte& account, ORVMainWindowDisplay* host);
    ~ORVMainWindowCompteListSubDisplay() override;

    bool DoUserShowVirement(ORVCompte& compte, unsigned int opId) override;

    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    // The account displays' menus, the register's "Édition" and "Liste".
    void InstallMenus() override;
    void UninstallMenus() override;
    // Scroll position and selection only, in the state's sub-view fields.
    void SetState(ORVDisplayState& state) override;
    ORVDisplayState* GetState() override;

    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    ORVCompteListView* GetListPane() const { return mList.get(); }

private:
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<ORVCompteListView> mList;
    std::unique_ptr<ORVCompteListDisplayView> mCorner;
    std::unique_ptr<ORVCompteListBottomView> mBottom;
    long mListMenu = 0;
};

// Shows `opId` of `compte` in the window: the account's document, its
// register, then the operation. False when the account is not a member of
// the open group that the window lists, or has no register.
bool ORVShowCompteOperation(ORVMainWindow& window, ORVCompte& compte, unsigned int opId);
