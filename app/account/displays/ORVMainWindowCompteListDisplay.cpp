/*
 * Puts an account's operations register on screen, either as a full display with balances and
 * totals or as a reduced list hosted by another display. Both share a base that builds the toolbar
 * and passes file and e-mail work to free functions with matching names. The register object takes
 * the commands, while the panes around it are views that hold references to it, so they are built
 * and torn down in a fixed order. When the window leaves the full display, GetState puts the lines
 * and list position aside; SetState brings them back and replays the changes recorded meanwhile.
 * User actions that can alter pointing dates end with a check that may offer to adjust them.
 */
#include "app/account/displays/ORVMainWindowCompteListDisplay.h"

#include "app/account/actions/ORVPaymentFiles.h"
#include "app/account/actions/ORVReglementEmails.h"
#include "app/account/displays/ORVCompteDisplayJumps.h"
#include "app/account/displays/ORVCompteDisplaySettings.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVOpeningEvents.h"
#include "app/account/document/ORVPointingDates.h"
#include "app/account/register/ORVCompteListBars.h"
#include "app/account/register/ORVCompteListHeader.h"
#include "app/account/register/ORVCompteListPanels.h"
#include "app/account/register/ORVCompteListView.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPStandardViews.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

#include <vector>

namespace {

// Resizing codes of the register's panes.
constexpr long kRegisterFollowsWidthAtTop = 20;
constexpr long kRegisterFollowsWidth = 16;
constexpr long kRegisterFollowsBoth = 48;
constexpr long kRegisterKeepsItsPlace = 12;
constexpr long kRegisterFollowsWidthAtBottom = 17;

// The toolbar starts at 50 and is 34 high, so it ends at 84 and kListTop is 83. Changing either
// height means changing kListTop too.
constexpr short kSoldesHeight = 50;
constexpr short kToolbarHeight = 34;
// One point above the toolbar's bottom edge.
constexpr short kListTop = 83;
constexpr short kTotauxHeight = 35;
constexpr short kBottomBarHeight = 16;
constexpr short kCornerSize = 16;
constexpr short kPullDownWidth = 46;
constexpr short kDevisesWidth = 80;

constexpr long kEditMenu = 2;
// These two item lists take turns in the edit menu: the first while the register's menus are
// installed, the second once they are removed.
constexpr short kRegisterEditItems = 2150;
constexpr short kEditItems = 130;
constexpr long kBeforeWindowMenu = 3;

constexpr unsigned long kPointingModeCommand = 3107;
constexpr unsigned long kAdjustDatesCommand = 3109;
constexpr unsigned long kDevisesCommand = 9200;
constexpr unsigned long kDefaultColumnsCommand = 600;

// One pull-down of the toolbar: `menu` is the menu it opens and `command` the number it sends to
// the register. The strings are UTF-8.
struct RegisterMenuItem {
    const char* image;
    const char* toolTip;
    short menu;
    unsigned long command;
    bool followsList;  // refreshed by the list view
};
// A row's position is its index in mButtons, which Menu reads with a ToolbarMenu value. The order
// therefore has to match that enumeration; a row moved here alone would make Menu return the wrong
// button.
constexpr RegisterMenuItem kRegisterMenuItems[] = {
    {"vtb_montrer_arrow.tiff", "Rechercher des opérations", 49, 3124, false},
    {"vtb_colors_arrow.tiff", "Choisir la couleur d'affichage des opérations", 43, 3125, false},
    {"vtb_newOp_arrow.tiff", "Ajouter de nouvelles opérations", 136, 3110, false},
    {"vtb_newSousOp_arrow.tiff", "Ajouter des sous-opérations aux opérations", 137, 3111, true},
    {"vtb_smallNote_arrow.tiff", "Associer des notes aux opérations", 141, 3117, true},
    {"vtb_enclosure_arrow.tiff", "Associer des pièces jointes aux opérations", 142, 3112, true},
    {"vtb_action_arrow.tiff", "Actions applicables aux opérations", 76, 3126, true},
};

// Lets a display be built without a main window: its panes then get a null window.
CPWindow* PaneWindowOf(ORVMainWindow* window)
{
    return window ? window->GetWindow() : nullptr;
}

CPPane* BottomBandOf(ORVMainWindow* window)
{
    return window ? window->GetBottomView() : nullptr;
}

// "Édition" of the register, then "Liste" before menu 3; its reference.
long InsertRegisterMenus(long listMenu)
{
    // Without a menu bar nothing changes and the caller stores 0 as its reference.
    if (!gMenuBar)
        return 0;
    ORVFillMenu(*gMenuBar, kEditMenu, kRegisterEditItems);
    return gMenuBar->InsertMenu(static_cast<short>(listMenu), listMenu, kBeforeWindowMenu);
}

// Undoes InsertRegisterMenus. The edit menu is refilled only if there is a menu bar, but the list
// menu's reference is handed on in both cases.
void RemoveRegisterMenus(long& listMenu)
{
    if (gMenuBar)
        ORVFillMenu(*gMenuBar, kEditMenu, kEditItems);
    ORVRemoveMenu(listMenu);
}

}  // namespace

// The register with its toolbar menus ----------------------------------------------

ORVCompteListWithToolbar::ORVCompteListWithToolbar(ORVCompte& compte) : ORVCompteList(compte) {}

ORVCompteListWithToolbar::~ORVCompteListWithToolbar() = default;

bool ORVCompteListWithToolbar::CheckForTeletransmission(const CPArray_T<ListDataItem>& lines, std::uint8_t kind,
                                                        bool alert)
{
    // The leading :: is required: the member of the same name hides the free function. The other
    // forwarding methods below need it for the same reason.
    return ::CheckForTeletransmission(GetCompte(), lines, kind, alert);
}

bool ORVCompteListWithToolbar::GenerateVirementsFile(const CPFileSpec& file, const CPArray_T<ListDataItem>& lines,
                                                     const unsigned char* reference, CPDate date)
{
    return ::GenerateVirementsFile(GetCompte(), file, lines, reference, date);
}

bool ORVCompteListWithToolbar::GeneratePrelevementsFile(const CPFileSpec& file, const CPArray_T<ListDataItem>& lines,
                                                        const unsigned char* reference, CPDate date,
                                                        std::uint8_t sequence)
{
    return ::GeneratePrelevementsFile(GetCompte(), file, lines, reference, date, sequence);
}

bool ORVCompteListWithToolbar::GenerateLCRFile(const CPFileSpec& file, const CPArray_T<ListDataItem>& lines,
                                               const unsigned char* reference, CPDate date, CPDate dueDate)
{
    return ::GenerateLCRFile(GetCompte(), file, lines, reference, date, dueDate);
}

bool ORVCompteListWithToolbar::DisplaySendReglementsEmailsDialog(const CPArray_T<ListDataItem>& lines)
{
    // Passes the register itself, where the file generators pass its account.
    return ::DisplaySendReglementsEmailsDialog(*this, lines);
}

// The entry is null once ForgetToolbarItems has run, and the currency entry is not filled when
// there is no current user document, so callers have to allow for null.
CPMenu* ORVCompteListWithToolbar::Menu(ToolbarMenu menu) const
{
    return mButtons[menu];
}

// Pane numbers run on from 1: the seven pull-downs take 1 to 7, the pointing button 8, the
// currency pop-up 9 and the columns button 10. Without the pointing button the last two become 8
// and 9.
void ORVCompteListWithToolbar::AddRegisterToolbarItems(CPViewToolbarView& toolbar, CPPaneContainer* window,
                                                       CPListView* listView, bool withPointer)
{
    CPCommandHandler* handler = this;
    unsigned int pane = 1;
    unsigned char image[256];
    unsigned char toolTip[256];
    for (std::size_t n = 0; n < std::size(kRegisterMenuItems); ++n) {
        const RegisterMenuItem& item = kRegisterMenuItems[n];
        auto* button = new CPImagePullDownButton(
            CPUtf8ToPString(item.image, image), CPUtf8ToPString(item.toolTip, toolTip), item.menu, handler,
            item.followsList ? listView : nullptr, item.command, window, &toolbar, pane++, 0,
            CPViewToolbarPullDownButtonTop(), kPullDownWidth, CPViewToolbarPullDownButtonHeight(), kRegisterKeepsItsPlace, 0, 0);
        toolbar.AddControl(button, kORVViewToolbarLeft);
        mButtons[n] = button;
        // The controller wraps the button's platform control, so it must be released before the
        // toolbar that holds the button is deleted.
        mControls[n] = std::make_unique<CPMenuControlController>(button->GetPlatformMenuControl());
    }
    if (withPointer) {
        mPointerButton = new CPPushOnPushOffImageButton(
            CPUtf8ToPString("vtb_pointer.tiff", image),
            CPUtf8ToPString("Basculer du mode Édition au mode Pointage", toolTip), handler, this, kPointingModeCommand,
            window, &toolbar, pane++, 0, CPViewToolbarButtonTop(), CPViewToolbarImageButtonWidth(),
            CPViewToolbarButtonHeight(), kRegisterKeepsItsPlace, kCPPushOnPushOffButton, nullptr, 0);
        toolbar.AddControl(mPointerButton, kORVViewToolbarLeft);
    }
    // The currencies belong to the current user document; without one the pop-up is left out.
    if (ORVUserDocumentInterface* group = ORVCurrentUserDocument()) {
        auto* devises = new ORVDevisesPopUpButton(*group, handler, nullptr, kDevisesCommand, window, &toolbar, pane, 0,
                                                  CPViewToolbarPopUpButtonTop(), kDevisesWidth, CPViewToolbarPopUpButtonHeight(),
                                                  kRegisterKeepsItsPlace, 0, 0);
        toolbar.AddControl(devises, kORVViewToolbarRight);
        mButtons[kDeviseMenu] = devises;
        mControls[kDeviseMenu] = std::make_unique<CPMenuControlController>(devises->GetPlatformMenuControl());
        // Runs once the button and its controller are stored, to bring the new pop-up in line with
        // the register's currency.
        SetMenuDevise(GetDeviseCode());
    }
    // Advances even when the pop-up was left out, so the columns button keeps the same number in
    // both cases.
    ++pane;
    // Unlike the other buttons, this one addresses its command to the list view, not to the
    // register.
    auto* columns =
        new CPImageButton(CPUtf8ToPString("vtb_list_default_columns.tiff", image),
                          CPUtf8ToPString("Présentation d'origine", toolTip), listView, nullptr, kDefaultColumnsCommand,
                          window, &toolbar, pane, 0, CPViewToolbarButtonTop(), CPViewToolbarImageButtonWidth(),
                          CPViewToolbarButtonHeight(), kRegisterKeepsItsPlace, kCPMomentaryButton, nullptr, 0);
    toolbar.AddControl(columns, kORVViewToolbarRight);
}

// Has to run before the toolbar is deleted. The controllers are owned here and are released, while
// the buttons are plain pointers to controls added to the toolbar and are only cleared.
void ORVCompteListWithToolbar::ForgetToolbarItems()
{
    for (auto& control : mControls)
        control.reset();
    mButtons.fill(nullptr);
    mPointerButton = nullptr;
}

// Showing another account's operation -----------------------------------------------

bool ORVShowCompteOperation(ORVMainWindow& window, ORVCompte& compte, unsigned int opId)
{
    // The account's display has to be up before its list is asked for. False means the display
    // could not be shown or the account has no list; true does not tell whether the operation was
    // found.
    if (!ORVShowCompteDisplay(window, compte, ORVMainWindowCompteListDisplay::kDisplayID))
        return false;
    ORVCompteList* list = ORVCompteDocumentOf(compte).GetCompteList();
    if (!list)
        return false;
    list->ShowOperation(opId, false);
    return true;
}

// The display ------------------------------------------------------------------------

ORVMainWindowCompteListDisplay::ORVMainWindowCompteListDisplay(ORVMainWindow* window, short documentID, short displayID,
                                                               CPContainerView* container, ORVCompte& account)
    : ORVCompteListWithToolbar(account),
      ORVMainWindowCompteDisplay_T<ORVCompteList>(window, documentID, displayID, container, &account, this),
      mAccount(account)
{
    CPWindow* shown = PaneWindowOf(window);
    // Given to the register before the views are created, since each of them receives a reference
    // to it.
    SetWindow(shown);
    mSoldes = std::make_unique<ORVCompteListSoldesView>(account, *this, shown, container, 1, 0, 0, -1, kSoldesHeight,
                                                        kRegisterFollowsWidthAtTop);
    mToolbar = std::make_unique<CPViewToolbarView>(shown, container, 2, 0, kSoldesHeight, -1, kToolbarHeight,
                                                   kRegisterFollowsWidth, true);
    // The list and the register share one header object, which the register supplies.
    mList = std::make_unique<ORVCompteListView>(account, *this, shown, container, 3, 0, kListTop, -1, -1,
                                                kRegisterFollowsBoth, &GetHeader());
    // Created after the list, whose pointer it takes.
    mCorner = std::make_unique<ORVCompteListDisplayView>(account, *this, mList.get(), shown, container, 4, 0, 0,
                                                         kCornerSize, kCornerSize, kRegisterKeepsItsPlace);
    mTotaux = std::make_unique<ORVCompteListTotauxView>(account, *this, shown, container, 5, 0, 0, -1, kTotauxHeight,
                                                        kRegisterFollowsWidthAtBottom);
    // Lives in the window's bottom band, outside the container that holds the other panes.
    mBottom = std::make_unique<ORVCompteListBottomView>(account, *this, shown, BottomBandOf(window), 6, 0, 0, -1,
                                                        kBottomBarHeight, kRegisterFollowsBoth, false);

    // The totals strip takes the list's last 35 points.
    short left = 0;
    short top = 0;
    mList->GetPosition(&left, &top);
    // For a list at 83 and 600 high, the list shrinks to 565 and the strip moves to 648, ending at
    // 683 where the list used to end.
    const short height = static_cast<short>(mList->GetHeight() - kTotauxHeight);
    mList->ResizeTo(mList->GetWidth(), height, false);
    mTotaux->MoveTo(left, static_cast<short>(top + height), false);

    // Needs mList, which the buttons take as a target. Called from a constructor, it runs this
    // class's own version.
    AddToolbarItems(*mToolbar);
    ICompteList(shown);
    // Not offered until the dates have once been seen adjusted.
    mOfferAdjustment = false;
}

ORVMainWindowCompteListDisplay::~ORVMainWindowCompteListDisplay()
{
    // The offer's button sends its command to this register: it goes too.
    if (mMainWindow && mMainWindow->MessageVisible() && mMainWindow->GetMessageID() == kDatesMessage)
        mMainWindow->HideMessage();
    ORVRemoveMenu(mListMenu);
    // The corner goes before the list it points to, and every view goes before the register they
    // all refer to.
    ORVDetachAndDelete(mBottom);
    ORVDetachAndDelete(mTotaux);
    ORVDetachAndDelete(mCorner);
    ORVDetachAndDelete(mList);
    ORVDetachAndDelete(mSoldes);
    // The menu controllers refer to controls inside the toolbar, so they are dropped just before
    // it.
    ForgetToolbarItems();
    ORVDetachAndDelete(mToolbar);
}

void ORVMainWindowCompteListDisplay::AddToolbarItems(CPViewToolbarView& toolbar)
{
    AddRegisterToolbarItems(toolbar, PaneWindowOf(mMainWindow), mList.get(), true);
}

// The common menus go in first and the register's after them; UninstallMenus takes them out in
// reverse. An account with securities gets its own version of the list menu.
void ORVMainWindowCompteListDisplay::InstallMenus()
{
    ORVMainWindowCompteDisplay::InstallMenus();
    mListMenu = InsertRegisterMenus(ORVCompteStoreOf(mAccount).HasTitres() ? kTitresListMenu : kListMenu);
}

void ORVMainWindowCompteListDisplay::UninstallMenus()
{
    RemoveRegisterMenus(mListMenu);
    ORVMainWindowCompteDisplay::UninstallMenus();
}

// Ownership of the returned state passes to the caller.
ORVDisplayState* ORVMainWindowCompteListDisplay::GetState()
{
    auto state = std::make_unique<ORVDisplayState>();
    // Read first: handing the lines over gives folded groups their lines
    // back, which reloads the list and loses its selection. The restored
    // lines are folded again as they were.
    ORVStoreListPlace(mList.get(), &state->listScroll, state->listSelection);
    SaveListContent();
    return state.release();
}

// With the old lines back, the recorded changes are replayed, the totals recounted and the
// position restored last, when the list has its final lines. If they cannot be restored, the list
// is loaded afresh, which already reflects the changes, so only the scroll is restored and not the
// selection.
void ORVMainWindowCompteListDisplay::SetState(ORVDisplayState& state)
{
    if (RestoreListContent()) {
        ReplayChanges(state);
        RecountTotaux();
        ORVRestoreListPlace(mList.get(), state.listScroll, &state.listSelection);
    } else {
        ShowAll();
        ORVRestoreListPlace(mList.get(), state.listScroll, nullptr);
    }
    CheckDatesPointage();
    HandleTodayEvents();
}

// Used when there is no state to return to: no changes are replayed, and the list opens at its
// end.
void ORVMainWindowCompteListDisplay::DefaultState()
{
    if (!RestoreListContent())
        ShowAll();
    if (mList)
        mList->ScrollToBottom();
    HandleTodayEvents();
}

// Each kind of change is cleared once replayed, so applying the same state twice does not count it
// twice. Items are numbered from 1.
void ORVMainWindowCompteListDisplay::ReplayChanges(ORVDisplayState& state)
{
    // Additions and modifications pass the operation as the account holds
    // it now, so the register's running totals move by what really
    // changed; a deleted operation is no longer there to read.
    if (state.addedOperations) {
        const ORVMainWindowOpChanges& added = *state.addedOperations;
        for (unsigned int n = 1; n <= added.GetNumItems(); ++n) {
            ORVMainWindowOpChange change;
            added.GetArrayItem(n, &change);
            Operation now;
            // Skips an operation already listed, and one deleted since it was added. For an
            // operation both added and deleted while away, this pass adds nothing and the last
            // pass finds nothing to remove.
            if (!FindOperation(change.index, nullptr) && ORVCompteStoreOf(mAccount).GetOperation(change.index, &now) &&
                !now.header.deleted)
                AddOperation(change.index, now);
        }
        state.addedOperations.reset();
    }
    if (state.modifiedOperations) {
        const ORVMainWindowOpChanges& modified = *state.modifiedOperations;
        for (unsigned int n = 1; n <= modified.GetNumItems(); ++n) {
            ORVMainWindowOpChange change;
            modified.GetArrayItem(n, &change);
            Operation now;
            // An operation not in the register's lines is left out: there is no line to change.
            if (FindOperation(change.index, nullptr) && ORVCompteStoreOf(mAccount).GetOperation(change.index, &now) &&
                !now.header.deleted)
                ModifyOperation(change.index, change.operation, now);
        }
        state.modifiedOperations.reset();
    }
    if (state.deletedOperations) {
        const ORVMainWindowOpChanges& deleted = *state.deletedOperations;
        for (unsigned int n = 1; n <= deleted.GetNumItems(); ++n) {
            ORVMainWindowOpChange change;
            deleted.GetArrayItem(n, &change);
            // The recorded copy stands in for the operation, and only a line still in the register
            // is removed.
            if (FindOperation(change.index, nullptr))
                DeleteOperation(change.index, change.operation);
        }
        state.deletedOperations.reset();
    }
}

// Does nothing when the account reports the day's events as already displayed. Both callers fill
// the list first.
void ORVMainWindowCompteListDisplay::HandleTodayEvents()
{
    if (!ORVOpeningEventsOf(mAccount).TodayEventsDisplayed(true))
        DoUserHandleTodayEvents(true);
}

// The offer is made once per lapse. An account opened with unadjusted dates gets no message; once
// the dates have been seen adjusted the offer is armed, the next edit that upsets them shows it,
// and further edits stay silent until the dates are adjusted again.
void ORVMainWindowCompteListDisplay::CheckDatesPointage()
{
    if (!mMainWindow)
        return;
    if (ORVPointingDatesOf(mAccount).DatesPointageAjustees()) {
        if (mMainWindow->MessageVisible() && mMainWindow->GetMessageID() == kDatesMessage)
            mMainWindow->HideMessage();
        mOfferAdjustment = true;
        return;
    }
    // Another message is not replaced. mOfferAdjustment keeps its value, so the offer can still be
    // made at a later check.
    if (mMainWindow->MessageVisible())
        return;
    if (mOfferAdjustment) {
        unsigned char text[256];
        unsigned char button[256];
        CPUtf8ToPString("Les dates de pointage du compte ne sont pas ajustées, voulez-vous les ajuster ?", text);
        CPUtf8ToPString("Ajuster", button);
        // The button's command goes to the register, whose DoUserAdjustDatesPointe hides the
        // message again.
        mMainWindow->ShowMessage(kDatesMessage, text, button, static_cast<ORVCompteList*>(this), kAdjustDatesCommand);
    }
    mOfferAdjustment = false;
}

// The base class acts first, so that the check sees the dates as the action left them. The
// overrides down to DoUserImport keep the same order.
void ORVMainWindowCompteListDisplay::DoUserEdit()
{
    ORVCompteList::DoUserEdit();
    CheckDatesPointage();
}

void ORVMainWindowCompteListDisplay::DoUserPasteOperations()
{
    ORVCompteList::DoUserPasteOperations();
    CheckDatesPointage();
}

void ORVMainWindowCompteListDisplay::DoUserDropFile(const CPFileSpec& file)
{
    ORVCompteList::DoUserDropFile(file);
    CheckDatesPointage();
}

void ORVMainWindowCompteListDisplay::DoUserDuplicate()
{
    ORVCompteList::DoUserDuplicate();
    CheckDatesPointage();
}

void ORVMainWindowCompteListDisplay::DoUserAddOperations(short predefined)
{
    ORVCompteList::DoUserAddOperations(predefined);
    CheckDatesPointage();
}

void ORVMainWindowCompteListDisplay::DoUserAddTitresOperations()
{
    ORVCompteList::DoUserAddTitresOperations();
    CheckDatesPointage();
}

void ORVMainWindowCompteListDisplay::DoUserImport(const CPFileSpec& file, bool flag)
{
    ORVCompteList::DoUserImport(file, flag);
    CheckDatesPointage();
}

bool ORVMainWindowCompteListDisplay::DoUserShowVirement(ORVCompte& compte, unsigned int opId)
{
    // The window may replace this display meanwhile; it deletes it later.
    return mMainWindow && ORVShowCompteOperation(*mMainWindow, compte, opId);
}

// Clears the window's search field as well, so it does not keep a text the full list no longer
// answers to.
void ORVMainWindowCompteListDisplay::DoUserShowAll()
{
    ORVCompteList::DoUserShowAll();
    if (CPWindow* window = PaneWindowOf(mMainWindow))
        window->ClearToolbarSearchString();
}

void ORVMainWindowCompteListDisplay::DoUserSwitchSoldes()
{
    if (!mSoldes)
        return;
    // One point less than the height, matching the overlap in the layout: a 50-point strip moves
    // the panes by 49.
    const short h = static_cast<short>(mSoldes->GetHeight() - 1);
    // Read before the strip is toggled, because the direction of the move and the stored
    // preference both depend on it.
    const bool hiding = mSoldes->IsVisible();
    const short dv = hiding ? static_cast<short>(-h) : h;
    if (hiding)
        mSoldes->Hide();
    else
        mSoldes->Show();
    for (CPPane* pane : {static_cast<CPPane*>(mToolbar.get()), GetHeaderView(), static_cast<CPPane*>(mList.get())}) {
        if (pane)
            pane->MoveBy(0, dv, true);
    }
    // Hiding moves the list up 49 and makes it 49 taller; showing does the opposite. Its bottom
    // edge, and so the totals strip, stays put.
    if (mList)
        mList->ResizeBy(0, static_cast<short>(-dv), true);
    GetPrefs().showSoldes = hiding ? 0 : 1;
}

// Arms the offer again, so a later lapse is reported, and takes down only the dates message, not
// some other one.
void ORVMainWindowCompteListDisplay::DoUserAdjustDatesPointe()
{
    ORVCompteList::DoUserAdjustDatesPointe();
    mOfferAdjustment = true;
    if (mMainWindow && mMainWindow->MessageVisible() && mMainWindow->GetMessageID() == kDatesMessage)
        mMainWindow->HideMessage();
}

// The sub-display ---------------------------------------------------------------------

ORVMainWindowCompteListSubDisplay::ORVMainWindowCompteListSubDisplay(ORVMainWindow* window, short documentID,
                                                                     short displayID, CPContainerView* container,
                                                                     ORVCompte& account, ORVMainWindowDisplay* host)
    : ORVCompteListWithToolbar(account),
      ORVMainWindowCompteSubDisplay_T<ORVCompteList>(window, documentID, displayID, container, &account, host, this)
{
    CPWindow* shown = PaneWindowOf(window);
    SetWindow(shown);
    // With no balances strip above it, the toolbar starts at 0 and the list directly below it at
    // 34. There is no totals strip to make room for either.
    mToolbar = std::make_unique<CPViewToolbarView>(shown, container, 1, 0, 0, -1, kToolbarHeight, kRegisterFollowsWidth,
                                                   false);
    mList = std::make_unique<ORVCompteListView>(account, *this, shown, container, 2, 0, kToolbarHeight, -1, -1,
                                                kRegisterFollowsBoth, &GetHeader());
    mCorner = std::make_unique<ORVCompteListDisplayView>(account, *this, mList.get(), shown, container, 3, 0, 0,
                                                         kCornerSize, kCornerSize, kRegisterKeepsItsPlace);
    mBottom = std::make_unique<ORVCompteListBottomView>(account, *this, shown, BottomBandOf(window), 1, 0, 0, -1, -1,
                                                        kRegisterFollowsBoth, false);
    // The host's items go in first, so they precede the register's own on the shared toolbar.
    if (host)
        host->AddSubViewToolbarItems(*mToolbar);
    AddToolbarItems(*mToolbar);
    ICompteList(shown);
}

ORVMainWindowCompteListSubDisplay::~ORVMainWindowCompteListSubDisplay()
{
    ORVRemoveMenu(mListMenu);
    // Same dependencies as in the full display: the corner before its list, the toolbar controls
    // before their toolbar.
    ORVDetachAndDelete(mBottom);
    ORVDetachAndDelete(mCorner);
    ORVDetachAndDelete(mList);
    ForgetToolbarItems();
    ORVDetachAndDelete(mToolbar);
}

void ORVMainWindowCompteListSubDisplay::AddToolbarItems(CPViewToolbarView& toolbar)
{
    // The last argument leaves out the pointing mode button, so mPointerButton is not set here.
    AddRegisterToolbarItems(toolbar, PaneWindowOf(mMainWindow), mList.get(), false);
}

void ORVMainWindowCompteListSubDisplay::InstallMenus()
{
    ORVMainWindowCompteDisplay::InstallMenus();
    // Uses the ordinary list menu even for an account with securities, unlike the full display.
    mListMenu = InsertRegisterMenus(ORVMainWindowCompteListDisplay::kListMenu);
}

void ORVMainWindowCompteListSubDisplay::UninstallMenus()
{
    RemoveRegisterMenus(mListMenu);
    ORVMainWindowCompteDisplay::UninstallMenus();
}

// Writes only the subList fields, leaving the ones the full display uses untouched. The lines
// themselves are not put aside, just the scroll and selection.
ORVDisplayState* ORVMainWindowCompteListSubDisplay::GetState()
{
    auto state = std::make_unique<ORVDisplayState>();
    ORVStoreListPlace(mList.get(), &state->subListScroll, state->subListSelection);
    return state.release();
}

void ORVMainWindowCompteListSubDisplay::SetState(ORVDisplayState& state)
{
    ORVRestoreListPlace(mList.get(), state.subListScroll, &state.subListSelection);
}

bool ORVMainWindowCompteListSubDisplay::DoUserShowVirement(ORVCompte& compte, unsigned int opId)
{
    // Without a main window the answer is false and nothing is shown.
    return mMainWindow && ORVShowCompteOperation(*mMainWindow, compte, opId);
}
