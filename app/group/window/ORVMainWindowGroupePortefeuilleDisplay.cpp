/*
 * Shows the group's securities as a table over a lower pane that follows the table's selection. A
 * selection change becomes a sub-view number from 0 to 3, and MakeSubView turns that number into a
 * hint, a quote page on the web or a detail of operations. For a detail it has the table run a
 * view command, and the table's answer comes back through ViewCell or ViewHeader, which leave the
 * new display in mNewSubDisplay. The divider and the collapsed state are kept in the group, while
 * scroll position and selection travel in the window's display state. The table is used by the
 * toolbar and the securities module, so it is built before the toolbar's items and detached before
 * anything else is torn down.
 */
#include "app/group/window/ORVMainWindowGroupePortefeuilleDisplay.h"

#include <utility>

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVSecurityQuotes.h"
#include "app/application/ORVResourceSets.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/displays/ORVMainWindowWebDisplay.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/files/ORV3UserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/account/treasury/ORVCompteTitresTable.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"
#include "app/group/document/ORVUserPreferencesOf.h"

namespace {

constexpr long kPortefeuilleFollowsBoth = 48;
constexpr long kPortefeuilleFollowsWidth = 16;
constexpr long kPortefeuilleKeepsItsPlace = 12;
constexpr short kPortefeuilleToolbarHeight = 34;
constexpr unsigned int kPortefeuilleSubView = 2;
constexpr long kPortefeuilleEditMenu = 2;
constexpr short kPortefeuilleDefaultEditItems = 130;
constexpr short kPortefeuilleBeforeWindowsMenu = 3;
constexpr short kPortefeuilleDetailMenu = 9000;
// Lower bound for a restored divider. It has the same type as the local copy of the stored
// position, which std::max needs to deduce a single type.
constexpr std::int32_t kPortefeuilleLeastDivider = 50;
constexpr unsigned long kPortefeuilleUpdateAllCommand = 3203;
constexpr unsigned long kPortefeuilleDevisesCommand = 9200;
constexpr unsigned long kPortefeuilleSizesCommand = 909;
// Base of three consecutive commands: DrillDown adds the sub-view number less one, so their order
// must match the numbers chosen in SelectionChanged.
constexpr unsigned long kPortefeuilleViewCellCommand = 905;  // 906 column header, 907 line header
constexpr unsigned short kPortefeuilleMessageSize = 30;
constexpr short kPortefeuilleMessageWidth = 1024;
constexpr const char* kPortefeuilleHint = "Cliquez sur une ligne de titre\rpour afficher le cours sur Internet.";

// Lets the constructor and AddToolbarItems work without a main window; the panes then receive a
// null window.
CPWindow* PortefeuilleWindowOf(ORVMainWindow* window)
{
    return window ? window->GetWindow() : nullptr;
}

}  // namespace

// The order of construction matters: split view, top container, toolbar, table, then the lower
// containers, because each pane is created with a pointer to its parent. The securities module is
// the first base, so it is already built when the display base receives `this`.
ORVMainWindowGroupePortefeuilleDisplay::ORVMainWindowGroupePortefeuilleDisplay(ORVMainWindow* window, short documentID,
                                                                               short displayID,
                                                                               CPContainerView* container,
                                                                               ORVUserPreferences& group)
    : ORVUserTitres(group, true),
      ORVMainWindowGroupeDisplay_T<ORVUserTitres>(window, documentID, displayID, container, &group.AsUserDocument(),
                                                  this),
      ORVMainWindowCellViewer(this)
{
    CPWindow* shown = PortefeuilleWindowOf(window);
    ORVUserTitres::SetWindow(shown);
    mSplitView = std::make_unique<ORVMainWindowSplitView>(*this, shown, mContainerView, 1, 0, 0, -1, -1,
                                                          kPortefeuilleFollowsBoth, true, 2);
    // Read once here and used below to place the divider.
    Rect frame{};
    mSplitView->GetContainerFrame(&frame);
    mTopContainer =
        std::make_unique<CPContainerView>(shown, mSplitView.get(), 2, 0, 0, -1, -1, kPortefeuilleFollowsWidth);
    mToolbar = std::make_unique<CPViewToolbarView>(shown, mTopContainer.get(), 21, 0, 0, -1,
                                                   kPortefeuilleToolbarHeight, kPortefeuilleFollowsWidth, false);
    // Borrowed pointer to whichever set applies. A group stored as ORV3UserPreferences lends its
    // own table settings; any other group gets a set in memory that lasts only as long as this
    // display. The storage is created first because the set is built on it, and both are members
    // so that they outlive the constructor.
    CPResourceSet_T<CPTableDisplayInfos>* settings = nullptr;
    if (auto* stored = dynamic_cast<ORV3UserPreferences*>(&group)) {
        settings = &stored->GetTablePrefs();
    } else {
        mTableSettingsStorage = std::make_unique<CPMemoryResourceStorage>();
        mTableSettings = std::make_unique<ORVTablePrefsSet>(*mTableSettingsStorage);
        settings = mTableSettings.get();
    }
    // The table is built from the securities module's own data: table, corner, columns and rows.
    // Its top equals the toolbar height, so it begins right under the strip, and changing that
    // height moves both.
    mTable = std::make_unique<ORVMainWindowTableView>(
        this, *this, GetTable(), *settings, kORVUserTitresPrintFormat, group.GetWindowPos(), group.GetPageSetup(),
        GetTopLeft(), GetColumns(), GetRows(), shown, mTopContainer.get(), 1, 0, kPortefeuilleToolbarHeight, -1, -1,
        kPortefeuilleFollowsBoth);
    // The lower half is two nested containers, the host being the split view's child and the inner
    // one the host's.
    mSubViewHost =
        std::make_unique<CPContainerView>(shown, mSplitView.get(), 4, 0, 0, -1, -1, kPortefeuilleFollowsBoth);
    mSubViewContainer =
        std::make_unique<CPContainerView>(shown, mSubViewHost.get(), 5, 0, 0, -1, -1, kPortefeuilleFollowsBoth);
    // Starts the divider at a third of the height, in whole units: a frame 601 high gives 200.
    // DefaultState replaces this when the group has a record.
    mSplitView->SetPosition(1, static_cast<short>((frame.bottom - frame.top) / 3));
    mTable->ITableView();
    // Has to follow the creation of mTable, because the column size button takes the table itself
    // as its command handler.
    AddToolbarItems(*mToolbar);
    IUserTitres(shown);
    SetTableView(mTable.get());
    // Comes last because it reads the table's selection to choose the first content of the lower
    // pane.
    SelectionChanged();
}

// Runs before the base classes are destroyed, so the securities module is still alive and must
// first be told that its table view is going; otherwise it would keep a pointer to a deleted
// table.
ORVMainWindowGroupePortefeuilleDisplay::~ORVMainWindowGroupePortefeuilleDisplay()
{
    ORVRemoveMenu(mDisplayMenu);
    if (mTable) {
        SetTableView(nullptr);
        ORVDetachAndDelete(mTable);
    }
    // The controller was built on the pop-up's platform control, so it goes before the toolbar
    // that holds the pop-up. The raw pointers below are only cleared: the controls were handed to
    // the toolbar, and DevisesChanged and PeriodChanged test for null.
    mDevisesControl.reset();
    mDevises = nullptr;
    mPeriodControl = nullptr;
    mPeriodText = nullptr;
    mUpdateButton = nullptr;
    // Child before parent: the toolbar sits inside the top container.
    ORVDetachAndDelete(mToolbar);
    ORVDetachAndDelete(mTopContainer);
}

bool ORVMainWindowGroupePortefeuilleDisplay::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    // Named explicitly because the securities module is a command handler too; this sends the
    // question to the display's routing, as DoCommand does for the command itself.
    return ORVMainWindowGroupeDisplay_T<ORVUserTitres>::GetCommandState(command, enabled, checked);
}

bool ORVMainWindowGroupePortefeuilleDisplay::DoCommand(unsigned long command)
{
    return ORVMainWindowGroupeDisplay_T<ORVUserTitres>::DoCommand(command);
}

// Toolbar -----------------------------------------------------------------------------

void ORVMainWindowGroupePortefeuilleDisplay::AddToolbarItems(CPViewToolbarView& toolbar)
{
    // The casts below go through ORVUserTitres to pick that base as command handler and
    // broadcaster, as the display inherits from more than one class.
    CPWindow* shown = PortefeuilleWindowOf(mMainWindow);
    CPCommandHandler* handler = static_cast<ORVUserTitres*>(this);
    CPBroadcaster* module = static_cast<ORVUserTitres*>(this);
    // Pascal strings hold a length byte and at most 255 characters, hence 256 bytes. Both buffers
    // are filled again for the last button.
    unsigned char image[256];
    unsigned char toolTip[256];
    mUpdateButton = new CPImageButton(CPUtf8ToPString("vtb_update_devises.tiff", image),
                                      CPUtf8ToPString("Mettre à jour les cours des titres", toolTip), handler, module,
                                      kPortefeuilleUpdateAllCommand, shown, &toolbar, 1, 0, CPViewToolbarButtonTop(),
                                      CPViewToolbarImageButtonWidth(), CPViewToolbarButtonHeight(),
                                      kPortefeuilleKeepsItsPlace, kCPMomentaryButton, nullptr, 0);
    toolbar.AddControl(mUpdateButton, kORVViewToolbarLeft);
    mPeriodControl = new ORVPeriodSegmentedControl(handler, nullptr, shown, &toolbar, 2, 0,
                                                   CPViewToolbarSegmentedControlTop(), 250,
                                                   CPViewToolbarSegmentedControlHeight(), kPortefeuilleKeepsItsPlace,
                                                   1, 0, 0);
    toolbar.AddControl(mPeriodControl, kORVViewToolbarLeft);
    // Shows the period already in force, so the control agrees with the table from the start.
    mPeriodControl->SelectPeriod(static_cast<short>(GetPeriod().GetNbOfMonths()));
    // An empty Pascal string is a single zero length byte.
    unsigned char empty[1] = {0};
    mPeriodText = new CPMainWindowPeriodStaticText(GetPeriod(), handler, nullptr, 0, shown, &toolbar, 3, 0,
                                                   CPViewToolbarStaticTextTop(), 1024, CPViewToolbarStaticTextHeight(),
                                                   kPortefeuilleKeepsItsPlace, empty, 0);
    toolbar.AddControl(mPeriodText, kORVViewToolbarLeft);
    mDevises = new ORVDevisesPopUpButton(GetUserPrefs(), handler, nullptr, kPortefeuilleDevisesCommand, shown,
                                         &toolbar, 4, 0, CPViewToolbarPopUpButtonTop(), 80,
                                         CPViewToolbarPopUpButtonHeight(), kPortefeuilleKeepsItsPlace, 0, 0);
    toolbar.AddControl(mDevises, kORVViewToolbarRight);
    // Needs the pop-up's platform control, so it can only follow the creation of mDevises.
    mDevisesControl = std::make_unique<CPMenuControlController>(mDevises->GetPlatformMenuControl());
    // Its handler is the table, not the securities module as for the other controls, so the
    // command reaches the table directly. No member keeps this button because nothing updates it
    // later.
    auto* sizes = new CPImageButton(CPUtf8ToPString("vtb_table_default_presentation.tiff", image),
                                    CPUtf8ToPString("Ajuster les colonnes et les lignes", toolTip), mTable.get(),
                                    nullptr, kPortefeuilleSizesCommand, shown, &toolbar, 5, 0,
                                    CPViewToolbarButtonTop(), CPViewToolbarImageButtonWidth(),
                                    CPViewToolbarButtonHeight(), kPortefeuilleKeepsItsPlace, kCPMomentaryButton,
                                    nullptr, 0);
    toolbar.AddControl(sizes, kORVViewToolbarRight);
}

void ORVMainWindowGroupePortefeuilleDisplay::DevisesChanged()
{
    // The pop-up reloads its currencies before the module reacts, so both work from the new list.
    // The pointer is null once the destructor has cleared it.
    if (mDevises)
        mDevises->LoadDevises();
    ORVUserTitres::DevisesChanged();
}

void ORVMainWindowGroupePortefeuilleDisplay::PeriodChanged()
{
    // The module goes first; the segmented control and the text then read the period as it has
    // left it. DefaultState also calls this to bring the controls in line.
    ORVUserTitres::PeriodChanged();
    if (mPeriodControl)
        mPeriodControl->SelectPeriod(static_cast<short>(GetPeriod().GetNbOfMonths()));
    if (mPeriodText)
        mPeriodText->Update();
}

// Menus -------------------------------------------------------------------------------

void ORVMainWindowGroupePortefeuilleDisplay::InstallMenus()
{
    // The group's menus come first. Without a menu bar nothing else is installed and mDisplayMenu
    // keeps its value.
    ORVMainWindowGroupeDisplay::InstallMenus();
    if (!gMenuBar)
        return;
    ORVFillMenu(*gMenuBar, kPortefeuilleEditMenu, kEditItems);
    // The result is kept because UninstallMenus and the destructor need it to remove the menu.
    mDisplayMenu = gMenuBar->InsertMenu(kTrackingMenu, kTrackingMenu, kPortefeuilleBeforeWindowsMenu);
}

void ORVMainWindowGroupePortefeuilleDisplay::UninstallMenus()
{
    // Puts the standard items back in the menu that InstallMenus refilled, so the next display
    // does not inherit the portfolio's.
    if (gMenuBar)
        ORVFillMenu(*gMenuBar, kPortefeuilleEditMenu, kPortefeuilleDefaultEditItems);
    ORVRemoveMenu(mDisplayMenu);
    // This menu is not added by InstallMenus but by ViewCell, when a detail is first shown. Both
    // menus go before the group's own, the reverse of installation.
    ORVRemoveMenu(mSubViewMenu);
    ORVMainWindowGroupeDisplay::UninstallMenus();
}

// State -------------------------------------------------------------------------------

void ORVMainWindowGroupePortefeuilleDisplay::DefaultState()
{
    ORVModuleDisplayPrefs prefs;
    // Uses the same record id as GetState writes. Without a record, the divider stays at the
    // constructor's third and the pane is not collapsed.
    if (GetUserPrefs().GetModuleDisplayPrefs().ReadResource(kORVUserTitresPrintFormat, &prefs, sizeof(prefs))) {
        const std::int32_t divider = prefs.dividerPos;  // a packed field: read by value
        // A stored 20 becomes 50, while 180 stays 180, so the table's half cannot be restored too
        // small to use.
        mSplitView->SetPosition(1, static_cast<short>(std::max(divider, kPortefeuilleLeastDivider)));
        if (prefs.showSecondPane == 0)
            mSplitView->CollapseSubView(kPortefeuilleSubView, false);
    }
    // Runs with or without a record, as the period does not depend on it.
    PeriodChanged();
}

void ORVMainWindowGroupePortefeuilleDisplay::SetState(ORVDisplayState& state)
{
    // The divider and the collapsed pane come first, so that scrolling and selection are applied
    // to the table in its final layout.
    DefaultState();
    if (mTable) {
        mTable->ScrollToOrigin(state.tableScroll.h, state.tableScroll.v);
        if (CPTableSelection* selection = mTable->GetSelection())
            selection->LoadSelection(state.tableSelection, state.tableSelectionItem);
    }
}

ORVDisplayState* ORVMainWindowGroupePortefeuilleDisplay::GetState()
{
    // Asking for the state also writes the group's record, so the divider and the collapsed pane
    // are saved for the next DefaultState, apart from the state object returned.
    ORVModuleDisplayPrefs prefs;
    prefs.showSecondPane = mSplitView->IsSubViewCollapsed(kPortefeuilleSubView) ? 0 : 1;
    prefs.dividerPos = mSplitView->GetDividerPosition();
    unsigned char noName[1] = {0};
    GetUserPrefs().GetModuleDisplayPrefs().WriteResource(kORVUserTitresPrintFormat, noName, &prefs, sizeof(prefs));
    auto state = std::make_unique<ORVDisplayState>();
    if (mTable) {
        mTable->GetScrollOrigin(&state->tableScroll.h, &state->tableScroll.v);
        if (CPTableSelection* selection = mTable->GetSelection())
            selection->SaveSelection(state->tableSelection, &state->tableSelectionItem);
    }
    // Ownership passes to the caller. Until here the unique_ptr frees the state if something
    // throws.
    return state.release();
}

// Sub-view ----------------------------------------------------------------------------

void ORVMainWindowGroupePortefeuilleDisplay::SelectionChanged()
{
    // Turns the selection into the number that MakeSubView understands: 1 for cells, 2 for
    // columns, 3 for rows. It stays 0, which leads to the hint, when the pane is hidden, the table
    // is missing, nothing is selected or the selection is of another kind.
    CPTableSelection* selection = mTable ? mTable->GetSelection() : nullptr;
    short kind = 0;
    if (IsSubViewVisible() && selection && selection->GetNbOfItems() > 0) {
        switch (selection->GetSelectionKind()) {
            case kCPTableCellSelection: kind = 1; break;
            case kCPTableColumnsSelection: kind = 2; break;
            case kCPTableRowsSelection: kind = 3; break;
            default: break;
        }
    }
    // The second argument is true for any real selection; with kind 0 it is true only once
    // mDisplayInited is set.
    SetSubView(kind, kind != 0 || mDisplayInited);
}

void ORVMainWindowGroupePortefeuilleDisplay::SubViewCollapsed()
{
    // The choice depends on whether the pane is visible, so it is made again whenever the pane
    // opens or closes.
    SelectionChanged();
}

void ORVMainWindowGroupePortefeuilleDisplay::SubViewBeingUncollapsed()
{
    SelectionChanged();
}

void ORVMainWindowGroupePortefeuilleDisplay::SubViewUncollapsed()
{
    // The base reacts to the opened pane before the content is chosen again.
    ORVMainWindowGroupeDisplay_T<ORVUserTitres>::SubViewUncollapsed();
    SelectionChanged();
}

// Gets its display by a detour: the table runs the view command on its selection and calls back
// ViewCell or ViewHeader, which store the result in mNewSubDisplay.
ORVMainWindowDisplay* ORVMainWindowGroupePortefeuilleDisplay::DrillDown(short subViewID)
{
    if (subViewID < 1 || subViewID > 3 || !mTable)
        return nullptr;
    // Sub-view 1 gives 905 for a cell, 2 gives 906 for a column header and 3 gives 907 for a line
    // header. The check above keeps other numbers from reaching unrelated commands.
    mTable->DoCommand(kPortefeuilleViewCellCommand + static_cast<unsigned long>(subViewID - 1));
    return mNewSubDisplay;
}

ORVMainWindowDisplay* ORVMainWindowGroupePortefeuilleDisplay::MakeHint(CPContainerView& container)
{
    // Converted to a Pascal string for the message display; the \r in the text splits it into two
    // lines. The caller owns the result.
    unsigned char message[256] = {0};
    CPUtf8ToPString(kPortefeuilleHint, message);
    return new ORVMainWindowMessageSubDisplay(mMainWindow, mDocumentID, 0, &container, message,
                                              kPortefeuilleMessageSize, kPortefeuilleMessageWidth);
}

ORVMainWindowDisplay* ORVMainWindowGroupePortefeuilleDisplay::MakeQuotePage(CPContainerView& container)
{
    short position = 0;
    ORVCompteInterface* holder = nullptr;
    short id = 0;
    // Goes from the selected line to the account that holds the security and its id there. Each
    // failure returns null before the page is allocated, so there is nothing to free, and the
    // callers show the hint instead.
    if (!GetSelectedTitre(nullptr, &position) || !GetTitres().GetTitreInfos(position, &holder, &id))
        return nullptr;
    auto* compte = ORVCompteOf(holder);
    if (!compte)
        return nullptr;
    unsigned char noPage[1] = {0};
    // Opened on an empty address, because the page must exist before the quotes can load into its
    // web view.
    auto* page = new ORVMainWindowWebDisplay(mMainWindow, mDocumentID, 0, &container, ORVUserTitres::GetSupervisor(),
                                             noPage, true);
    unsigned char error[256] = {0};
    ORVSecurityQuotesOf(*compte).DisplayTitreInfosOnInternet(id, page->GetWebView(), error);
    return page;
}

ORVMainWindowDisplay* ORVMainWindowGroupePortefeuilleDisplay::MakeSubView(short subViewID,
                                                                          CPContainerView& container)
{
    // Never returns null: whatever cannot be shown ends at the hint. Only cells are sorted by
    // column first; column and row selections go straight to DrillDown.
    if (subViewID == 1) {
        int column = 0;
        CPTableSelection* selection = mTable ? mTable->GetSelection() : nullptr;
        // Only a single selected cell names a column. With several cells `column` stays 0 when it
        // reaches the switch.
        if (selection && selection->GetSelectionKind() == kCPTableCellSelection && selection->GetNbOfItems() == 1) {
            CPTableSelectionItem item;
            selection->GetNthItem(1, &item);
            // The table can be shown turned, so the kind of security data lies along fColumn or
            // fRow. For a cell with fRow 2 and fColumn 5, the result is 5 when the main headers
            // are row headers and 2 otherwise.
            column = mTable->GetMainHeaderKind() == kCPTableRowHeaderKind ? item.fColumn : item.fRow;
        }
        switch (column) {
            // These five columns go to the hint at once, without asking the table for a detail.
            case kTitresColQteInitiale:
            case kTitresColPampInitial:
            case kTitresColGainFiscal:
            case kTitresColGainFiscalPercent:
            case kTitresColPampFinal: return MakeHint(container);
            // The quote and the values and gains that go with it open the web page; if the
            // security or its account cannot be found, the hint takes its place.
            case kTitresColCours:
            case kTitresColValorisation:
            case kTitresColGainLatent:
            case kTitresColGainLatentPercent: {
                ORVMainWindowDisplay* page = MakeQuotePage(container);
                return page ? page : MakeHint(container);
            }
            default: break;
        }
    }
    // Number 0 skips this and gets the hint, as does a drill-down that made nothing.
    if (subViewID >= 1 && subViewID <= 3)
        if (ORVMainWindowDisplay* made = DrillDown(subViewID))
            return made;
    return MakeHint(container);
}

bool ORVMainWindowGroupePortefeuilleDisplay::ViewCell(CPPlateformWindowOwnerSupervisor& supervisor,
                                                      CPModelObject* model, ORVDetailFilter& filter,
                                                      DeviseCode mainCurrency, DeviseCode currency,
                                                      ListTotauxViewMode mode, ORVWindowPosSet& positions,
                                                      ORVPageSetupSet& pageSetups, bool flag)
{
    // Without a container being prepared there is nowhere to build the detail, so the request is
    // declined.
    if (!mNewSubViewContainer)
        return false;
    std::unique_ptr<ORVMainWindowDisplay> made = ORVGetDisplayDetailService().MakeDetailSubDisplay(
        mMainWindow, mDocumentID, 0, mNewSubViewContainer.get(), supervisor, model, filter, mainCurrency, currency,
        mode, positions, pageSetups, flag);
    // The member takes the new display before the old one is deleted, so it never points at a
    // destroyed object. Deleting is harmless when there was none, and a second request in a row
    // does not leak the first.
    delete std::exchange(mNewSubDisplay, made.release());
    // Inserted once: a nonzero mSubViewMenu means that it is already there, so later details do
    // not add a second copy.
    if (IsSubViewVisible() && mSubViewMenu == 0 && gMenuBar)
        mSubViewMenu = gMenuBar->InsertMenu(kPortefeuilleDetailMenu, kPortefeuilleDetailMenu,
                                            kPortefeuilleBeforeWindowsMenu);
    return true;
}

bool ORVMainWindowGroupePortefeuilleDisplay::ViewHeader(CPPlateformWindowOwnerSupervisor&, CPTableView&,
                                                        CPTableHeaderKind, CPGraphicType, unsigned char*,
                                                        ORVWindowPosSet&)
{
    if (!mNewSubViewContainer)
        return false;
    // Ignores the header it is given and works from the current selection, like MakeQuotePage. The
    // hint replaces a missing page, so a display is always stored before returning true.
    ORVMainWindowDisplay* made = MakeQuotePage(*mNewSubViewContainer);
    if (!made)
        made = MakeHint(*mNewSubViewContainer);
    delete std::exchange(mNewSubDisplay, made);
    return true;
}

bool ORVMainWindowGroupePortefeuilleDisplay::OpenHeader(CPPlateformWindowOwnerSupervisor&, CPTableView&,
                                                        CPTableHeaderKind, CPGraphicType, unsigned char*,
                                                        ORVWindowPosSet&)
{
    short position = 0;
    // Opens the selected security for editing, again from the selection and not from the
    // arguments. Without a selected security it returns false and edits nothing.
    if (!GetSelectedTitre(nullptr, &position))
        return false;
    EditTitre(position);
    return true;
}

// Registration ---------------------------------------------------------------------------

void ORVRegisterGroupePortefeuilleDisplay(ORVMainWindowRegistry& registry)
{
    // Registers a single id, given as both ends of the range.
    registry.RegisterDisplays(ORVMainWindowGroupePortefeuilleDisplay::kDisplayID,
                              ORVMainWindowGroupePortefeuilleDisplay::kDisplayID,
                              [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
                                  auto* group = ORVUserPreferencesOf(args.group);
                                  // A group without preferences gives no display; otherwise the
                                  // caller owns the one created.
                                  if (!group)
                                      return nullptr;
                                  return new ORVMainWindowGroupePortefeuilleDisplay(
                                      &args.window, args.documentID, args.displayID, args.container, *group);
                              });
}
