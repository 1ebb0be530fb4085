/*
 * Lays out the matching of downloaded statement lines with an account's operations, and joins the
 * online statements module and its window display in one object. The constructor builds the lists,
 * then the pane tree, then the toolbar, and only then starts the module, which can so rely on all
 * of them. The module's view changes are overridden to add or remove the card pop-up before the
 * module does its own work. The lower pane plays the part of the sub-view, and its divider is kept
 * in the account's preferences while the places in the lists travel in the display state.
 */
#include "app/account/displays/ORVMainWindowCompteInternetDisplay.h"

#include "app/account/displays/ORVCompteDisplayJumps.h"
#include "app/account/displays/ORVCompteDisplaySettings.h"
#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/reconciliation/ORVInternetLists.h"
#include "app/account/reconciliation/ORVInternetPaneTree.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/lists/CPListView.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPStandardViews.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr long kTelKeepsItsPlace = 12;
constexpr short kTelPullDownWidth = 46;
constexpr short kTelCartesWidth = 150;
constexpr short kTelColorsMenu = 43;
constexpr short kTelInternetEditItems = 2401;

constexpr unsigned long kTelColorsCommand = 3419;
constexpr unsigned long kTelCartesCommand = 9202;
constexpr unsigned long kTelDefaultColumnsCommand = 600;
constexpr unsigned int kTelOperationsPane = 2;

struct TelTelButton {
    const char* image;
    const char* toolTip;
    unsigned long command;
    bool pushOnPushOff;
};
// Rows are in the order the buttons are added to the toolbar. The table of pane ids below is read
// with the same index, so a row added, moved or removed here needs the same change there.
constexpr TelTelButton kTelTelButtons[] = {
    {"vtb_search.tiff", "Chercher la première opération associée à l'écriture de la banque", 3404, false},
    {"vtb_search_next.tiff", "Chercher l'opération suivante associée à l'écriture de la banque", 3405, false},
    {"vtb_search_no.tiff", "Ne pas rapprocher/Rapprocher cette écriture", 3422, true},
    {"vtb_add.tiff", "Ajouter l'écriture de la banque à mes opérations", 3400, false},
    {"vtb_pointer.tiff", "Pointer l'opération avec l'écriture de la banque", 3402, false},
    {"vtb_remember.tiff", "Mémoriser l'écriture de la banque dans les libellés bancaires", 3403, false},
    {"vtb_consultation_encours.tiff", "Consulter l'encours carte bancaire", 3411, true},
    {"vtb_pointage_encours.tiff", "Pointer l'encours carte bancaire", 3412, true},
    {"vtb_download_releve.tiff", "Charger le fichier du relevé Internet", 3418, false},
};
// The pane ids of the buttons: the forget button shares the colours'.
constexpr unsigned int kTelTelButtonPanes[] = {2, 3, 1, 4, 5, 6, 7, 8, 9};

}  // namespace

// The module is the first base, so it is fully built when the display template receives the
// pointer to it. The account is dereferenced at once and must not be null.
ORVMainWindowCompteInternetDisplay::ORVMainWindowCompteInternetDisplay(ORVMainWindow* window, short documentID,
                                                                       short displayID, CPContainerView* container,
                                                                       ORVCompte* account)
    : ORVCompteTel(*account),
      ORVMainWindowCompteDisplay_T<ORVCompteTel>(window, documentID, displayID, container, account, this)
{
    CPWindow* shown = ORVDisplayWindowOf(window);
    SetWindow(shown);
    // The lists come before the pane tree, which is given a reference to them. The members are
    // declared in the same order, so the tree is also destroyed before the lists.
    mLists = std::make_unique<ORVInternetLists>(*account, *this);
    mPanes = std::make_unique<ORVInternetPaneTree>(*account, *this, *this, shown, *container,
                                                   window ? window->GetBottomView() : nullptr, *mLists);
    // The toolbar is filled before the module starts, so GetColorsPullDownButton already has a
    // button to give.
    AddToolbarItems(mPanes->GetToolbar());
    ICompteTel(shown);
    // Without a divider of its own yet, the module would close the lower
    // pane: the two lists start at equal heights.
    ORVCompteInternetPrefs prefs;
    GetPrefs(&prefs);
    // A stored position that reaches the least one is left alone. Otherwise the divider goes to
    // half the height of the split view: a frame from 0 to 601 puts it at 300, the division
    // dropping the remainder.
    if (prefs.dividerPos < ORVInternetPaneTree::kLeastDividerPosition) {
        Rect frame{};
        mPanes->GetSplitView().GetContainerFrame(&frame);
        mPanes->GetSplitView().SetPosition(1, static_cast<short>((frame.bottom - frame.top) / 2));
    }
}

ORVMainWindowCompteInternetDisplay::~ORVMainWindowCompteInternetDisplay()
{
    // The module's ending saved its downloaded lines and its lists'
    // settings while its panes were there; this only lets go.
    ORVRemoveMenu(mInternetMenu);
    // Both controls belong to the toolbar inside the pane tree. Their pointers are cleared before
    // the tree goes, so the getters answer null and not a deleted control.
    mColorsPullDown = nullptr;
    mCartesPopUp = nullptr;
    // The tree is released here, while the lists and the module it was built on still exist.
    mPanes.reset();
}

CPPullDownButton* ORVMainWindowCompteInternetDisplay::GetColorsPullDownButton()
{
    return mColorsPullDown;
}

void ORVMainWindowCompteInternetDisplay::AddToolbarItems(CPViewToolbarView& toolbar)
{
    CPPaneContainer* window = ORVDisplayWindowOf(mMainWindow);
    // Two bases of this class answer commands, so the cast names the one the buttons must talk to:
    // the module. The next line goes through ORVModule as well, to settle which broadcaster base
    // is meant.
    CPCommandHandler* module = static_cast<ORVCompteTel*>(this);
    CPBroadcaster* broadcaster = static_cast<ORVModule*>(static_cast<ORVCompteTel*>(this));
    // Two buffers are needed because the image name and the tool tip are used in the same
    // constructor call. They are filled again for each button.
    unsigned char image[256];
    unsigned char toolTip[256];
    mColorsPullDown = new CPImagePullDownButton(
        CPUtf8ToPString("vtb_colors_arrow.tiff", image),
        CPUtf8ToPString("Choisir la couleur d'affichage des opérations", toolTip), kTelColorsMenu, module, broadcaster,
        kTelColorsCommand, window, &toolbar, 1, 0, CPViewToolbarPullDownButtonTop(), kTelPullDownWidth,
        CPViewToolbarPullDownButtonHeight(), kTelKeepsItsPlace, 0, 0);
    toolbar.AddControl(mColorsPullDown, kORVViewToolbarLeft);
    for (std::size_t n = 0; n < std::size(kTelTelButtons); ++n) {
        // The third row, command 3422, takes pane 1 like the colours button, and the rows after it
        // take 4 to 9. That leaves 10 for the columns button.
        const TelTelButton& item = kTelTelButtons[n];
        CPImageButton* button = nullptr;
        // Commands 3422, 3411 and 3412 switch something on and off, so their buttons are of the
        // kind that stays pressed. The others are momentary.
        if (item.pushOnPushOff) {
            button = new CPPushOnPushOffImageButton(
                CPUtf8ToPString(item.image, image), CPUtf8ToPString(item.toolTip, toolTip), module, broadcaster,
                item.command, window, &toolbar, kTelTelButtonPanes[n], 0, CPViewToolbarButtonTop(),
                CPViewToolbarImageButtonWidth(), CPViewToolbarButtonHeight(), kTelKeepsItsPlace, kCPPushOnPushOffButton,
                nullptr, 0);
        } else {
            button = new CPImageButton(CPUtf8ToPString(item.image, image), CPUtf8ToPString(item.toolTip, toolTip),
                                       module, broadcaster, item.command, window, &toolbar, kTelTelButtonPanes[n], 0,
                                       CPViewToolbarButtonTop(), CPViewToolbarImageButtonWidth(),
                                       CPViewToolbarButtonHeight(), kTelKeepsItsPlace, kCPMomentaryButton, nullptr, 0);
        }
        toolbar.AddControl(button, kORVViewToolbarLeft);
    }
    // This button acts on the downloaded lines' list directly: the list is its command handler,
    // not the module, and it is given no broadcaster.
    auto* columns = new CPImageButton(CPUtf8ToPString("vtb_list_default_columns.tiff", image),
                                      CPUtf8ToPString("Présentation d'origine", toolTip), &mPanes->GetDataList(),
                                      nullptr, kTelDefaultColumnsCommand, window, &toolbar, 10, 0,
                                      CPViewToolbarButtonTop(), CPViewToolbarImageButtonWidth(),
                                      CPViewToolbarButtonHeight(), kTelKeepsItsPlace, kCPMomentaryButton, nullptr, 0);
    toolbar.AddControl(columns, kORVViewToolbarRight);
}

// Card views -------------------------------------------------------------------------------------

void ORVMainWindowCompteInternetDisplay::AddCartesPopUp()
{
    // Going from one card view to another keeps the pop-up already there. Without a pane tree
    // there is no toolbar to put it in.
    if (mCartesPopUp || !mPanes)
        return;
    CPViewToolbarView& toolbar = mPanes->GetToolbar();
    mCartesPopUp = new CPPopUpButton(static_cast<ORVCompteTel*>(this), nullptr, kTelCartesCommand,
                                     ORVDisplayWindowOf(mMainWindow), &toolbar, 1, 0, CPViewToolbarPopUpButtonTop(),
                                     kTelCartesWidth, CPViewToolbarPopUpButtonHeight(), kTelKeepsItsPlace, 0, 0);
    // The toolbar takes the control; mCartesPopUp only remembers it until ShowOperations removes
    // it.
    toolbar.AddControl(mCartesPopUp, kORVViewToolbarLeft);
}

bool ORVMainWindowCompteInternetDisplay::ShowEncours()
{
    // The pop-up is added first, so that GetCartesPopUpButton answers it while the module sets up
    // its card view.
    AddCartesPopUp();
    return ORVCompteTel::ShowEncours();
}

bool ORVMainWindowCompteInternetDisplay::ShowDebitDiffere(unsigned int position)
{
    // Same order as in ShowEncours: the pop-up must be there before the module shows the deferred
    // debit at this position.
    AddCartesPopUp();
    return ORVCompteTel::ShowDebitDiffere(position);
}

bool ORVMainWindowCompteInternetDisplay::ShowOperations()
{
    // Removal comes before the module's own change of view, during which GetCartesPopUpButton
    // therefore answers null. Clearing the pointer is also what lets AddCartesPopUp make a new
    // pop-up the next time.
    if (mCartesPopUp && mPanes) {
        mPanes->GetToolbar().RemoveControl(mCartesPopUp, true);
        mCartesPopUp = nullptr;
    }
    return ORVCompteTel::ShowOperations();
}

// Jumps -------------------------------------------------------------------------------------------

void ORVMainWindowCompteInternetDisplay::DoUserShowInList(unsigned int operation)
{
    // The window may replace this display: only copies are used after.
    ORVMainWindow* window = mMainWindow;
    // The account is fetched before the switch, because GetCompteDocument is a call on this
    // object, which may be gone afterwards.
    ORVCompte& compte = GetCompteDocument();
    if (!window || !ORVShowCompteDisplay(*window, compte, ORVMainWindowCompteListDisplay::kDisplayID))
        return;
    // The list is asked of the account only after the switch, when the register display has been
    // shown. If the account has no list even then, a beep tells the user that the jump did not
    // reach the operation.
    if (ORVCompteList* list = ORVCompteDocumentOf(compte).GetCompteList())
        list->ShowOperation(operation, false);
    else
        CPBeep();
}

void ORVMainWindowCompteInternetDisplay::DoUserShowLibellesBancaires()
{
    // The jump is the last thing done, so no member is used after the window may have replaced
    // this display.
    if (mMainWindow)
        ORVShowCompteDisplay(*mMainWindow, GetCompteDocument(), kORVLibellesDisplay);
}

// Lower pane ------------------------------------------------------------------------------------

bool ORVMainWindowCompteInternetDisplay::IsSubViewVisible()
{
    // The pane always exists in the split view; hidden means collapsed.
    return !mPanes->GetSplitView().IsSubViewCollapsed(kTelOperationsPane);
}

void ORVMainWindowCompteInternetDisplay::ShowSubView(bool show)
{
    ORVMainWindowSplitView& split = mPanes->GetSplitView();
    // Nothing is done when the pane is already as asked. With show true and the pane collapsed,
    // the test compares true with false and goes on to open it.
    if (show == !split.IsSubViewCollapsed(kTelOperationsPane))
        return;
    if (show)
        split.UncollapseSubView(kTelOperationsPane, false);
    else
        split.CollapseSubView(kTelOperationsPane, false);
}

// Menus and state -------------------------------------------------------------------------------

void ORVMainWindowCompteInternetDisplay::InstallMenus()
{
    // The base class must come first: it clears the whole menu bar, and would take the Internet
    // menu away if that were already in.
    ORVMainWindowCompteDisplay::InstallMenus();
    mInternetMenu = ORVInsertDisplayMenus(kTelInternetEditItems, kInternetMenu);
}

void ORVMainWindowCompteInternetDisplay::UninstallMenus()
{
    // Menus are taken out in the reverse order of InstallMenus, this display's own before those of
    // every account display.
    ORVRemoveDisplayMenus(mInternetMenu);
    ORVMainWindowCompteDisplay::UninstallMenus();
}

void ORVMainWindowCompteInternetDisplay::DefaultState()
{
    // With no saved state only the split view is set, from the account's preferences for this
    // module; the lists are left as they are.
    ORVApplyModuleDisplayPrefs(GetCompteDocument(), kModuleID, mPanes->GetSplitView());
}

void ORVMainWindowCompteInternetDisplay::SetState(ORVDisplayState& state)
{
    // The divider is placed before the lists, so that both panes have their heights when the
    // scroll positions are put back.
    ORVApplyModuleDisplayPrefs(GetCompteDocument(), kModuleID, mPanes->GetSplitView());
    ORVRestoreListPlace(&mPanes->GetDataList(), state.listScroll, &state.listSelection);
    ORVRestoreListPlace(&mPanes->GetOpList(), state.subListScroll, &state.subListSelection);
}

ORVDisplayState* ORVMainWindowCompteInternetDisplay::GetState()
{
    // This call is more than a read: it also writes the split view's layout into the account's
    // preferences, where SetState and DefaultState find it again. The returned state carries only
    // the scroll positions and selections.
    ORVStoreModuleDisplayPrefs(GetCompteDocument(), kModuleID, mPanes->GetSplitView());
    auto state = std::make_unique<ORVDisplayState>();
    // The downloaded lines use the list fields and the operations the sub-list fields; SetState
    // must read them back in the same pairing.
    ORVStoreListPlace(&mPanes->GetDataList(), &state->listScroll, state->listSelection);
    ORVStoreListPlace(&mPanes->GetOpList(), &state->subListScroll, state->subListSelection);
    // The caller takes over the state and must delete it. Until this point the smart pointer frees
    // it if a step above throws.
    return state.release();
}
