/*
 * Shows the group's account list above a sub-view, in a split view with a command strip at the
 * top. The display is the accounts module and the main window display in one object, so commands,
 * keys and currency changes reach the same place, which keeps the list, the pop-ups and the
 * sub-view in step. The sub-view comes from a factory that has to be installed beforehand. Segment
 * commands choose the sub-display number, the pane layout is saved in the group's store, and the
 * list's place travels in a display state.
 */
#include "app/group/window/ORVMainWindowGroupeComptesDisplay.h"

#include "app/application/ORVResourceSets.h"
#include "app/details/ORVDetailDisplayParts.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/group/document/ORVUserStore.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowViews.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "app/records/ORVProPrefs.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMenuBar.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPStandardViews.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

#include <algorithm>
#include <vector>

namespace {

constexpr long kFollowsBoth = 48;
constexpr long kFollowsWidth = 16;
constexpr long kKeepsItsPlace = 12;
constexpr long kToEdge = -1;
constexpr short kToolbarHeight = 34;
constexpr short kCornerSize = 16;
constexpr short kPullDownWidth = 46;
constexpr short kDevisesWidth = 80;
constexpr short kMinimumDivider = 50;

constexpr long kEditMenu = 2;
constexpr short kStandardEditItems = 130;
constexpr long kBeforeMenu = 3;

constexpr unsigned long kNewCompte = 2;
constexpr unsigned long kAddCompte = 2000;
constexpr unsigned long kSortPullDown = 3022;
constexpr unsigned long kActionsPullDown = 3023;
constexpr unsigned long kShopInvoices = 2031;
constexpr unsigned long kDevisesPopUp = 9200;
constexpr unsigned long kDefaultColumns = 600;
// The segment commands run parallel to the display numbers: 2050 stands for 1001, 2051 for 1002
// and 2052 for 1003. Both ranges must keep the same length and order.
constexpr unsigned long kFirstSegment = 2050;
constexpr unsigned long kLastSegment = 2052;

constexpr unsigned int kSegmentsPane = 210;

ORVGroupeSyntheseFactory& SyntheseFactory()
{
    // A local static is built at first use, so the factory can be set from another file's static
    // initialiser whatever the order.
    static ORVGroupeSyntheseFactory factory;
    return factory;
}

CPWindow* WindowOf(ORVMainWindow* window)
{
    return window ? window->GetWindow() : nullptr;
}

}  // namespace

ORVGroupeSyntheseFactory ORVSetGroupeSyntheseFactory(ORVGroupeSyntheseFactory factory)
{
    // The former factory is handed back, so a caller can reinstall it later. After an empty one is
    // set, MakeSubView returns null.
    return std::exchange(SyntheseFactory(), std::move(factory));
}

bool ORVHasGroupeSyntheseFactory()
{
    return static_cast<bool>(SyntheseFactory());
}

// The list ------------------------------------------------------------------------------------

ORVMainWindowGroupeComptesList::ORVMainWindowGroupeComptesList(ORVMainWindowGroupeComptesDisplay& display,
                                                               CPPaneContainer* window, CPPane* parent,
                                                               unsigned int paneId, long left, long top, long width,
                                                               long height, long resizing, CPListHeader* header)
    : ORVUserComptesListView(display, window, parent, paneId, left, top, width, height, resizing, header),
      mDisplay(&display)
{
}

void ORVMainWindowGroupeComptesList::SelectionChanged()
{
    // The display hears of the change before the base view handles it. The pointer comes from a
    // reference, so it needs no null test.
    mDisplay->SelectionChanged(false);
    ORVUserComptesListView::SelectionChanged();
}

// The display ---------------------------------------------------------------------------------

ORVMainWindowGroupeComptesDisplay::ORVMainWindowGroupeComptesDisplay(ORVMainWindow* window, short documentID,
                                                                     short displayID, CPContainerView* container,
                                                                     ORVUserPreferences& group)
    : ORVUserComptes(group),
      ORVMainWindowGroupeDisplay_T<ORVUserComptes>(window, documentID, displayID, container, &ORVUserDocumentOf(group),
                                                   this),
      mGroupe(group),
      mCurrentSubDisplay(displayID)
{
    // The window owns the display: it goes with the window's display,
    // which the window lets go before the group closes.
    ORVGroupLifeOf(group).RemoveLifeDependant(this);
    CPWindow* shown = WindowOf(window);
    // Set before the strip is filled, because AddToolbarItems asks GetWindow for the window of its
    // controls.
    SetWindow(shown);
    // The split view holds mUpper and mSubViewHost; the strip, the list and the corner lie in
    // mUpper. Parents are made first, since each child is given its parent's pointer.
    mSplitView = std::make_unique<ORVMainWindowSplitView>(*this, shown, container, 1, 0, 0, kToEdge, kToEdge,
                                                          kFollowsBoth, true, 2);
    mUpper = std::make_unique<CPContainerView>(shown, mSplitView.get(), 2, 0, 0, kToEdge, kToEdge, kFollowsWidth);
    mToolbar = std::make_unique<CPViewToolbarView>(shown, mUpper.get(), 21, 0, 0, kToEdge, kToolbarHeight,
                                                   kFollowsWidth, false);
    mList = std::make_unique<ORVMainWindowGroupeComptesList>(*this, shown, mUpper.get(), 22, 0, kToolbarHeight,
                                                             kToEdge, kToEdge, kFollowsBoth, &GetHeader());
    mCorner = std::make_unique<ORVUserComptesDisplayView>(*this, mList.get(), shown, mUpper.get(), 23, 0, 0,
                                                          kCornerSize, kCornerSize, kKeepsItsPlace);
    mSubViewHost = std::make_unique<CPContainerView>(shown, mSplitView.get(), 4, 0, 0, kToEdge, kToEdge, kFollowsBoth);
    Rect frame{};
    mSplitView->GetFrame(&frame);
    // The divider starts at a third of the height: a frame 600 high puts it at 200. DefaultState
    // moves it when a layout was saved.
    mSplitView->SetPosition(1, static_cast<short>((frame.bottom - frame.top) / 3));
    // Needs the list already made, as the default columns button has the list as its handler and
    // not the module.
    AddToolbarItems(*mToolbar);
    IUserComptes(shown);
    SetSubView(kFirstDisplayID, true);
}

ORVMainWindowGroupeComptesDisplay::~ORVMainWindowGroupeComptesDisplay()
{
    ORVRemoveMenu(mComptesMenu);
    // The controllers were made on the platform menu controls of the strip's buttons, so they go
    // before the strip and its buttons.
    mSortControl.reset();
    mActionsControl.reset();
    mDeviseControl.reset();
    // Plain pointers to controls of the strip. Cleared ahead of the views, so that DevisesChanged
    // or RemoveSubViewToolbarItems, if called during teardown, finds null and does not touch a
    // deleted control.
    mSortButton = nullptr;
    mActionsButton = nullptr;
    mDevises = nullptr;
    mSegments = nullptr;
    // From here on children go before their parents: the corner before the list it was given, and
    // mUpper and mSubViewHost before the split view that holds them.
    ORVDetachAndDelete(mCorner);
    ORVDetachAndDelete(mList);
    ORVDetachAndDelete(mToolbar);
    mSubDisplay.reset();
    ORVDetachAndDelete(mSubViewContainer);
    ORVDetachAndDelete(mSubViewHost);
    ORVDetachAndDelete(mUpper);
    ORVDetachAndDelete(mSplitView);
}

bool ORVMainWindowGroupeComptesDisplay::GetCommandState(unsigned long command, bool* enabled, bool* marked)
{
    // The segments are enabled at any time, and marked is left as the caller set it. Commands
    // outside 2050 to 2052 go to the base.
    if (command >= kFirstSegment && command <= kLastSegment) {
        *enabled = true;
        return true;
    }
    return ORVMainWindowGroupeDisplay_T<ORVUserComptes>::GetCommandState(command, enabled, marked);
}

bool ORVMainWindowGroupeComptesDisplay::DoCommand(unsigned long command)
{
    if (command >= kFirstSegment && command <= kLastSegment) {
        // Command 2051 gives 1001 + (2051 - 2050) = 1002. The command counts as handled even when
        // SubDisplayChanged finds nothing to do.
        SubDisplayChanged(static_cast<short>(kFirstDisplayID + (command - kFirstSegment)));
        return true;
    }
    return ORVMainWindowGroupeDisplay_T<ORVUserComptes>::DoCommand(command);
}

bool ORVMainWindowGroupeComptesDisplay::HandleKeyDown(unsigned char key, short modifiers)
{
    return ORVUserComptes::HandleKeyDown(key, modifiers);
}

void ORVMainWindowGroupeComptesDisplay::SubDisplayChanged(short displayID)
{
    // Choosing the current segment again does nothing, and neither does a change while the guard
    // is 0 or its pointer null. mCurrentSubDisplay then keeps its old value too.
    if (displayID != mCurrentSubDisplay && mSubDisplayGuard != 0 && mSubDisplayGuardPointer != nullptr) {
        // Updated before the sub-view is replaced, because AddSubViewToolbarItems reads it to
        // select the segment.
        mCurrentSubDisplay = displayID;
        SetSubView(displayID, true);
    }
}

void ORVMainWindowGroupeComptesDisplay::InstallMenus()
{
    // The base installs first here and uninstalls last in UninstallMenus, so this display's
    // changes sit on top of the base's menus.
    ORVMainWindowGroupeDisplay::InstallMenus();
    if (!gMenuBar)
        return;
    ORVFillMenu(*gMenuBar, kEditMenu, kEditItems);
    mComptesMenu = gMenuBar->InsertMenu(static_cast<short>(kComptesMenu), kComptesMenu, kBeforeMenu);
}

void ORVMainWindowGroupeComptesDisplay::UninstallMenus()
{
    // Puts the standard Edit items back, so those loaded by InstallMenus do not stay behind.
    if (gMenuBar)
        ORVFillMenu(*gMenuBar, kEditMenu, kStandardEditItems);
    ORVRemoveMenu(mComptesMenu);
    ORVMainWindowGroupeDisplay::UninstallMenus();
}

void ORVMainWindowGroupeComptesDisplay::AddToolbarItems(CPViewToolbarView& toolbar)
{
    CPCommandHandler* handler = static_cast<ORVUserComptes*>(this);
    CPBroadcaster* broadcaster = static_cast<ORVUserComptes*>(this);
    CPWindow* window = GetWindow();
    const auto button = [&](unsigned int id, const char* picture, const char* help, unsigned long command,
                            CPCommandHandler* target, CPBroadcaster* from) {
        return ORVMakeToolbarImageButton(toolbar, window, id, picture, help, command, target, from);
    };
    const auto pullDown = [&](unsigned int id, const char* picture, const char* help, short menu,
                              unsigned long command) {
        return ORVMakeToolbarPullDown(toolbar, window, id, picture, help, menu, command, handler, nullptr);
    };
    toolbar.AddControl(button(1, "vtb_add.tiff", "Assistant de création de compte", kNewCompte, handler, broadcaster),
                       kORVViewToolbarLeft);
    toolbar.AddControl(button(2, "vtb_comptes_add.tiff", "Ajouter un compte existant à la liste", kAddCompte,
                              handler, broadcaster),
                       kORVViewToolbarLeft);
    mSortButton = pullDown(3, "vtb_sort_arrow.tiff", "Choisir le critère de classement des comptes", 74, kSortPullDown);
    toolbar.AddControl(mSortButton, kORVViewToolbarLeft);
    mSortControl = std::make_unique<CPMenuControlController>(mSortButton->GetPlatformMenuControl());
    mActionsButton = pullDown(4, "vtb_action_arrow.tiff", "Actions applicables aux comptes", 75, kActionsPullDown);
    toolbar.AddControl(mActionsButton, kORVViewToolbarLeft);
    mActionsControl = std::make_unique<CPMenuControlController>(mActionsButton->GetPlatformMenuControl());
    toolbar.AddControl(button(5, "vtb_update_devises.tiff", "Mettre à jour le cours des devises",
                              kORVUserUpdateDevisesCommand, handler, broadcaster),
                       kORVViewToolbarLeft);
    // Read while the strip is being filled, so the choice is fixed from then on. When the button
    // is left out, pane 6 stays unused and 7 and 8 keep their numbers.
    ORVUserSiteMarchandPrefs shop;
    ORVGroupPreferenceBlocksOf(mGroupe).Get(&shop);
    if (shop.divu && !shop.divuFactures)
        toolbar.AddControl(button(6, "vtb_divu.tiff", "Récupérer les factures DIVU", kShopInvoices, handler, broadcaster),
                           kORVViewToolbarLeft);
    mDevises = new ORVDevisesPopUpButton(ORVUserDocumentOf(mGroupe), handler, nullptr, kDevisesPopUp, window, &toolbar,
                                         7, 0, CPViewToolbarPopUpButtonTop(), kDevisesWidth,
                                         CPViewToolbarPopUpButtonHeight(), kKeepsItsPlace, 0, 0);
    toolbar.AddControl(mDevises, kORVViewToolbarRight);
    mDeviseControl = std::make_unique<CPMenuControlController>(mDevises->GetPlatformMenuControl());
    toolbar.AddControl(button(8, "vtb_list_default_columns.tiff", "Présentation d'origine", kDefaultColumns,
                              mList.get(), nullptr),
                       kORVViewToolbarRight);
    UpdateActionsPopUp();
}

void ORVMainWindowGroupeComptesDisplay::DefaultState()
{
    ORVModuleDisplayPrefs prefs;
    // With nothing saved, the divider and both panes stay as they are.
    if (!ORVUserStoreOf(mGroupe).GetModuleDisplayPrefs().ReadResource(kPrefsID, &prefs, sizeof(prefs)))
        return;
    const std::int32_t divider = prefs.dividerPos;  // a packed field: read by value
    // A saved 20 becomes 50 and a saved 180 stays 180, so the divider is not put back above 50.
    mSplitView->SetPosition(1, static_cast<short>(std::max<std::int32_t>(divider, kMinimumDivider)));
    if (prefs.showSecondPane == 0)
        mSplitView->CollapseSubView(2, false);
}

void ORVMainWindowGroupeComptesDisplay::SetState(ORVDisplayState& state)
{
    // The layout comes from the group's store, while the state carries the list's place. Panes are
    // laid out first, so the list is scrolled after its height has been settled.
    DefaultState();
    ORVRestoreListPlace(*mList, state);
}

ORVDisplayState* ORVMainWindowGroupeComptesDisplay::GetState()
{
    // Asking for the state also writes the pane layout to the group's store under kPrefsID, where
    // DefaultState finds it again. Scroll position and selection go only into the returned state.
    ORVModuleDisplayPrefs prefs;
    prefs.showSecondPane = mSplitView->IsSubViewCollapsed(2) ? 0 : 1;
    prefs.dividerPos = mSplitView->GetDividerPosition();
    unsigned char noName[1] = {0};
    ORVUserStoreOf(mGroupe).GetModuleDisplayPrefs().WriteResource(kPrefsID, noName, &prefs, sizeof(prefs));
    // A new state each time, because ORVStoreListPlace appends its rows. The unique_ptr frees it
    // if storing throws, and release hands ownership to the caller.
    auto state = std::make_unique<ORVDisplayState>();
    ORVStoreListPlace(*mList, *state);
    return state.release();
}

ORVMainWindowDisplay* ORVMainWindowGroupeComptesDisplay::MakeSubView(short, CPContainerView& container)
{
    // The display number is unused, so the same factory serves all three segments. Without a
    // factory or a main window there is no sub-view.
    if (!SyntheseFactory() || !mMainWindow)
        return nullptr;
    return SyntheseFactory()(*mMainWindow, mDocumentID, container, &ORVUserDocumentOf(mGroupe));
}

void ORVMainWindowGroupeComptesDisplay::AddSubViewToolbarItems(CPViewToolbarView& toolbar)
{
    CPCommandHandler* handler = static_cast<ORVUserComptes*>(this);
    mSegments = new CPSegmentedControl(handler, nullptr, GetWindow(), &toolbar, kSegmentsPane, 10,
                                       CPViewToolbarSegmentedControlTop(), 200, CPViewToolbarSegmentedControlHeight(),
                                       kKeepsItsPlace, 1, 0, 0);
    unsigned char label[256];
    mSegments->AddTextSegment(CPUtf8ToPString("Liste", label), kFirstSegment, true);
    mSegments->AddTextSegment(CPUtf8ToPString("Web", label), kFirstSegment + 1, true);
    mSegments->AddTextSegment(CPUtf8ToPString("Trésorerie", label), kFirstSegment + 2, true);
    toolbar.AddControl(mSegments, kORVViewToolbarLeft);
    // Segments count from 1: sub-display 1003 gives 1003 - 1001 + 1 = 3. A number outside the
    // range selects none here.
    if (mCurrentSubDisplay >= kFirstDisplayID && mCurrentSubDisplay <= kLastDisplayID)
        mSegments->SelectSegment(static_cast<short>(mCurrentSubDisplay - kFirstDisplayID + 1));
}

void ORVMainWindowGroupeComptesDisplay::RemoveSubViewToolbarItems(CPViewToolbarView& toolbar)
{
    if (!mSegments)
        return;
    toolbar.RemoveControl(mSegments, true);
    // Cleared so that a second removal returns at once.
    mSegments = nullptr;
}

void ORVMainWindowGroupeComptesDisplay::DevisesChanged()
{
    if (mDevises)
        mDevises->LoadDevises();
    ORVUserComptes::DevisesChanged();
}

void ORVMainWindowGroupeComptesDisplay::SetSortOrder(UserComptesSortOrder order)
{
    // The module takes the order first and the pop-up is then updated from the same value, so an
    // order set from elsewhere shows in the menu too.
    ORVUserComptes::SetSortOrder(order);
    UpdateClassementPopUp(order);
}

void ORVMainWindowGroupeComptesDisplay::DoUserOpenComptes(bool flag)
{
    // Only a true flag runs the module's own opening; selecting the account in the window is tried
    // in both cases.
    if (flag)
        ORVUserComptes::DoUserOpenComptes(true);
    long line = 0;
    if (!mList || !mList->GetFirstSelectedLine(&line) || !mMainWindow)
        return;
    const ORVUserComptesItem item = GetRow(line + 1);
    short documentID = 0;
    // An id of 0, or an account for which the window finds no document, ends here with the display
    // unchanged.
    if (item.id == 0 || !mMainWindow->FindCompteDocumentID(item.id, &documentID))
        return;
    ORVMainWindow* window = mMainWindow;
    // Selecting the account replaces this display: nothing of it is read
    // after.
    if (window->SelectDocumentItem(documentID, false, true))
        if (ORVMainWindowDocumentsView* documents = window->GetDocumentsView())
            documents->SelectItemByID(documentID);
}
