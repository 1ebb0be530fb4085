/*
 * Lays out a split view with a toolbar and the statements table above and one replaceable
 * sub-display below. SelectionChanged picks the kind of lower pane and MakeSubView builds it.
 * Hints, PDF pages and messages are returned directly, while details and charts take a detour: the
 * table is told to open something, calls back into ViewCell or ViewHeader, and these leave the new
 * display in mNewSubDisplay. Scroll position and selection travel in ORVDisplayState, but the
 * split view's layout is kept in the account's module preferences.
 */
#include "app/account/displays/ORVMainWindowCompteRelevesDisplay.h"

#include <string>

#include "app/account/displays/ORVCompteDisplayJumps.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/treasury/ORVCompteRelevesTable.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVMainWindowWebDisplay.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr long kRelFollowsWidth = 16;
constexpr long kRelFollowsBoth = 48;
constexpr long kRelKeepsItsPlace = 12;
constexpr short kRelToolbarHeight = 34;
constexpr short kRelPullDownWidth = 46;
constexpr short kRelDevisesWidth = 80;
constexpr short kRelDocumentMenu = 148;
constexpr unsigned int kRelSubView = 2;
constexpr short kRelMessageSize = 30;
constexpr short kRelButtonOffset = 100;

constexpr short kRelRelevesEditItems = 2801;
constexpr long kRelBeforeWindowMenu = 3;
constexpr short kRelDetailMenu = 9000;
constexpr short kRelGraphMenu = 133;

constexpr unsigned long kRelDevisesCommand = 9200;

// "file://" and the path, every byte but the unreserved ones and "/"
// escaped: a name of the folder never reads as part of the address.
std::string RelFileAddress(const CPFileSpec& file)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string address = "file://";
    // Bytes are taken as unsigned: as a signed char, a byte of 0x80 or more would be negative and
    // c >> 4 would index before the start of kHex.
    for (const unsigned char c : file.GetPath().string()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~' || c == '/';
        if (plain) {
            address += static_cast<char>(c);
        } else {
            address += '%';
            // High four bits first, then the low four: a space is 0x20 and gives "%20", a percent
            // sign is 0x25 and gives "%25", so a name that already contains "%20" is not mistaken
            // for an escape.
            address += kHex[c >> 4];
            address += kHex[c & 15];
        }
    }
    return address;
}

}  // namespace

// mTableSettings is declared ahead of mTableView, so the settings handed to the table exist before
// it and outlast it. The bases are complete before the body runs, which lets the body ask the
// module for its table, columns and rows.
ORVMainWindowCompteRelevesDisplay::ORVMainWindowCompteRelevesDisplay(ORVMainWindow* window, short documentID,
                                                                     short displayID, CPContainerView* container,
                                                                     ORVCompte* account)
    : ORVCompteReleves(*account, true),
      ORVMainWindowCompteDisplay_T<ORVCompteReleves>(window, documentID, displayID, container, account, this),
      ORVMainWindowCellViewer(this),
      mTableSettings(*account)
{
    CPWindow* shown = ORVDisplayWindowOf(window);
    SetWindow(shown);
    mSplitView = std::make_unique<ORVMainWindowSplitView>(*this, shown, container, 1, 0, 0, -1, -1, kRelFollowsBoth, true,
                                                          2);
    Rect frame{};
    mSplitView->GetContainerFrame(&frame);
    mTop = std::make_unique<CPContainerView>(shown, mSplitView.get(), 2, 0, 0, -1, -1, kRelFollowsWidth);
    mToolbar = std::make_unique<CPViewToolbarView>(shown, mTop.get(), 21, 0, 0, -1, kRelToolbarHeight, kRelFollowsWidth,
                                                   false);
    mTableView = std::make_unique<ORVMainWindowTableView>(
        this, *this, GetTable(), mTableSettings.Get(), kModuleID, ORVCompteStoreOf(*account).GetWindowPos(),
        ORVCompteStoreOf(*account).GetPageSetup(), GetTopLeft(), GetColumns(), GetRows(), shown, mTop.get(), 1, 0,
        kRelToolbarHeight, -1, -1, kRelFollowsBoth);
    mSubViewHost = std::make_unique<CPContainerView>(shown, mSplitView.get(), 4, 0, 0, -1, -1, kRelFollowsBoth);
    mSubViewContainer = std::make_unique<CPContainerView>(shown, mSubViewHost.get(), 5, 0, 0, -1, -1, kRelFollowsBoth);
    // Passes two thirds of the container's height as the divider position, in whole units: a
    // height of 500 gives 1000 / 3 = 333.
    mSplitView->SetPosition(1, static_cast<short>(2 * (frame.bottom - frame.top) / 3));

    mTableView->ITableView();
    // The toolbar items take mTableView as a command target, so the table must exist by now. The
    // module is initialised before it is given the table, and SelectionChanged comes last to fill
    // the lower pane from the finished parts.
    AddToolbarItems(*mToolbar);
    ICompteReleves(shown);
    SetTableView(mTableView.get());
    SelectionChanged();
}

void ORVMainWindowCompteRelevesDisplay::ModuleEnding()
{
    ORVCompteReleves::ModuleEnding();
    if (mTableView)
        mTableView->Ending();
}

// The module lets go of the table before the table is deleted, and the menu controllers go before
// the toolbar controls they were built on. The raw control pointers are only cleared, because the
// controls belong to the toolbar. Table and toolbar go before mTop, which contains them, and the
// sub-display before its container.
ORVMainWindowCompteRelevesDisplay::~ORVMainWindowCompteRelevesDisplay()
{
    ORVRemoveMenu(mRelevesMenu);
    SetTableView(nullptr);
    ORVDetachAndDelete(mTableView);
    mDeviseControl.reset();
    mDocumentControl.reset();
    mDevisePopUp = nullptr;
    mDocumentPullDown = nullptr;
    ORVDetachAndDelete(mToolbar);
    ORVDetachAndDelete(mTop);
    // The lower pane goes before the module it shows.
    mSubDisplay.reset();
    ORVDetachAndDelete(mSubViewContainer);
}

void ORVMainWindowCompteRelevesDisplay::AddToolbarItems(CPViewToolbarView& toolbar)
{
    CPPaneContainer* window = ORVDisplayWindowOf(mMainWindow);
    CPCommandHandler* module = static_cast<ORVCompteReleves*>(this);
    unsigned char image[256];
    unsigned char toolTip[256];
    mDocumentPullDown = new CPImagePullDownButton(
        CPUtf8ToPString("vtb_releve_arrow.tiff", image), CPUtf8ToPString("Relevés PDF", toolTip), kRelDocumentMenu,
        module, mTableView.get(), kRelevesDocumentActionCommand, window, &toolbar, 1, 0,
        CPViewToolbarPullDownButtonTop(), kRelPullDownWidth, CPViewToolbarPullDownButtonHeight(), kRelKeepsItsPlace, 0, 0);
    toolbar.AddControl(mDocumentPullDown, kORVViewToolbarLeft);
    mDocumentControl = std::make_unique<CPMenuControlController>(mDocumentPullDown->GetPlatformMenuControl());
    // With no open user document the pop-up is left out and GetDeviseMenuControl returns null,
    // which its callers must expect.
    if (ORVUserDocumentInterface* group = ORVCurrentUserDocument()) {
        mDevisePopUp = new ORVDevisesPopUpButton(*group, module, nullptr, kRelDevisesCommand, window, &toolbar, 2, 0,
                                                 CPViewToolbarPopUpButtonTop(), kRelDevisesWidth,
                                                 CPViewToolbarPopUpButtonHeight(), kRelKeepsItsPlace, 0, 0);
        toolbar.AddControl(mDevisePopUp, kORVViewToolbarRight);
        mDeviseControl = std::make_unique<CPMenuControlController>(mDevisePopUp->GetPlatformMenuControl());
    }
    // The table view is given as this button's target, where the two menus name the module.
    auto* sizes = new CPImageButton(CPUtf8ToPString("vtb_table_default_presentation.tiff", image),
                                    CPUtf8ToPString("Ajuster les colonnes et les lignes", toolTip), mTableView.get(),
                                    nullptr, kCPTableDefaultSizesCommand, window, &toolbar, 3, 0,
                                    CPViewToolbarButtonTop(), CPViewToolbarImageButtonWidth(),
                                    CPViewToolbarButtonHeight(), kRelKeepsItsPlace, kCPMomentaryButton, nullptr, 0);
    toolbar.AddControl(sizes, kORVViewToolbarRight);
}

void ORVMainWindowCompteRelevesDisplay::InstallMenus()
{
    ORVMainWindowCompteDisplay::InstallMenus();
    mRelevesMenu = ORVInsertDisplayMenus(kRelRelevesEditItems, kRelevesMenu);
}

// Undoes InstallMenus in reverse: the statements menu goes first, then those of the account
// display.
void ORVMainWindowCompteRelevesDisplay::UninstallMenus()
{
    ORVRemoveDisplayMenus(mRelevesMenu);
    ORVMainWindowCompteDisplay::UninstallMenus();
}

// The lower pane ----------------------------------------------------------------------------

void ORVMainWindowCompteRelevesDisplay::SelectionChanged()
{
    if (!mTableView || !mSplitView)
        return;
    CPTableSelection* selection = mTableView->GetSelection();
    // A collapsed pane gets the hint whatever is selected, so no detail or chart is built out of
    // sight. When SubViewUncollapsed calls again with the pane shown, the same selection yields
    // its real content: a selected cell goes from kHintPane to kCellPane.
    const bool shown = !mSplitView->IsSubViewCollapsed(kRelSubView);
    if (shown && selection && selection->GetNbOfItems() > 0) {
        switch (selection->GetSelectionKind()) {
            case kCPTableRowsSelection: SetSubView(kRelevePane, true); return;
            case kCPTableColumnsSelection: SetSubView(kChartPane, true); return;
            case kCPTableCellSelection: SetSubView(kCellPane, true); return;
            default: break;
        }
    }
    // Reached for a collapsed pane, an empty or missing selection, and a selection kind the switch
    // does not name.
    SetSubView(kHintPane, IsDisplayInited());
}

ORVMainWindowDisplay* ORVMainWindowCompteRelevesDisplay::MakeHint(CPContainerView& container)
{
    unsigned char message[256];
    CPUtf8ToPString(
        "Cliquez sur une ligne pour afficher\rle détail du relevé et dans la colonne PDF\rpour afficher le relevé "
        "dématérialisé.",
        message);
    return new ORVMainWindowMessageSubDisplay(mMainWindow, mDocumentID, 0, &container, message, kRelMessageSize, 0);
}

// A branch either creates a display and returns it, or makes the table open something and returns
// mNewSubDisplay, which ViewCell or ViewHeader fills during that call. Both of these refuse to
// build when mNewSubViewContainer is not set.
ORVMainWindowDisplay* ORVMainWindowCompteRelevesDisplay::MakeSubView(short subViewID, CPContainerView& container)
{
    CPTableSelection* selection = mTableView ? mTableView->GetSelection() : nullptr;
    const short items = selection ? selection->GetNbOfItems() : 0;
    const CPTableSelectionKind kind = selection ? selection->GetSelectionKind() : kCPTableNoSelection;
    CPTableSelectionItem first;
    // Items count from 1, and first is filled only for a non-empty selection, so the branches
    // below test items before they read it.
    if (items > 0)
        selection->GetNthItem(1, &first);
    switch (subViewID) {
        case kCellPane: {
            if (kind == kCPTableCellSelection && items == 1) {
                // The view's rows are the statements, its columns the figures.
                if (first.fColumn == kRelevesColumnPDF) {
                    ORVReleveItem item;
                    CPFileSpec file;
                    // The selection gives only a row number, so the list is updated before the row
                    // is looked up in it. The order of the two tests matters too: GetDocument
                    // needs the item that GetReleveItem fills in.
                    Update();
                    if (GetReleveItem(static_cast<unsigned int>(first.fRow), &item) && GetDocument(item, &file)) {
                        const std::string address = RelFileAddress(file);
                        // The length must fit the single leading byte of a Pascal string. Each
                        // escaped byte counts three times: 60 of them already take 180 of the 255.
                        // A longer address is not handed over, and control goes on to the message
                        // below.
                        if (address.size() <= 255) {
                            unsigned char page[256];
                            page[0] = static_cast<unsigned char>(address.size());
                            address.copy(reinterpret_cast<char*>(page + 1), address.size());
                            return new ORVMainWindowWebDisplay(mMainWindow, mDocumentID, 0, &container,
                                                               ORVCompteWindowOwnerOf(GetRelevesCompte()), page, true);
                        }
                    }
                    unsigned char message[256];
                    unsigned char button[256];
                    // Common end for a row with no item, a statement with no document and an
                    // address that does not fit. The button sends kRelevesSetDocumentCommand to
                    // the module.
                    CPUtf8ToPString("Aucun relevé PDF n'est disponible pour ce relevé.", message);
                    CPUtf8ToPString("Charger un relevé PDF…", button);
                    CPCommandHandler* module = static_cast<ORVCompteReleves*>(this);
                    return new ORVMainWindowMessageWithButtonSubDisplay(
                        mMainWindow, mDocumentID, 0, &container, message, button, module,
                        static_cast<ORVCompteReleves*>(this), kRelevesSetDocumentCommand, kRelButtonOffset,
                        kRelMessageSize, 0);
                }
                if (first.fColumn == kRelevesColumnDebut || first.fColumn == kRelevesColumnFin)
                    return MakeHint(container);
            }
            // Also reached when several cells are selected. The table answers the command through
            // ViewCell, so the result is read from mNewSubDisplay and not from the command.
            mTableView->DoCommand(kCPTableOpenCellCommand);
            return mNewSubDisplay;
        }
        case kChartPane:
            mTableView->DoCommand(kCPTableOpenColumnCommand);
            return mNewSubDisplay;
        case kRelevePane:
            if (kind == kCPTableRowsSelection && items > 0) {
                // A whole statement is shown through its Total cell. With several rows selected
                // only the first item counts. The final false keeps the detail in the pane, where
                // OpenHeader passes true for a window.
                mTableView->ViewCell(kRelevesColumnTotal, first.fRow, 1, false);
                return mNewSubDisplay;
            }
            return MakeHint(container);
        default: return MakeHint(container);
    }
}

// Without a container no pane is being filled, and false tells the caller that nothing was shown
// here. Otherwise the detail waits in mNewSubDisplay until MakeSubView returns it.
bool ORVMainWindowCompteRelevesDisplay::ViewCell(CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model,
                                                 ORVDetailFilter& filter, DeviseCode mainCurrency, DeviseCode currency,
                                                 ListTotauxViewMode mode, ORVWindowPosSet& positions,
                                                 ORVPageSetupSet& pageSetups, bool flag)
{
    if (!mNewSubViewContainer)
        return false;
    // The pointer is cleared before the old display is deleted, so it never points at a dead
    // object, and a repeated call replaces the earlier result instead of leaking it.
    delete std::exchange(mNewSubDisplay, nullptr);
    mNewSubDisplay =
        new ORVMainWindowDetailSubDisplay(mMainWindow, mDocumentID, 0, mNewSubViewContainer.get(), supervisor, model,
                                          filter, mainCurrency, currency, mode, positions, pageSetups, flag);
    // The menu goes in once: a non-zero mSubViewMenu means that one is already present. A hidden
    // pane adds none.
    if (IsSubViewVisible() && mSubViewMenu == 0 && gMenuBar)
        mSubViewMenu = gMenuBar->InsertMenu(kRelDetailMenu, kRelDetailMenu, kRelBeforeWindowMenu);
    return true;
}

// Works as ViewCell does, with the same container test and handover, but makes a chart and inserts
// the chart menu.
bool ORVMainWindowCompteRelevesDisplay::ViewHeader(CPPlateformWindowOwnerSupervisor& supervisor, CPTableView& table,
                                                   CPTableHeaderKind kind, CPGraphicType type, unsigned char* name,
                                                   ORVWindowPosSet& positions)
{
    if (!mNewSubViewContainer)
        return false;
    delete std::exchange(mNewSubDisplay, nullptr);
    mNewSubDisplay = new ORVMainWindowGraphSubDisplay(mMainWindow, mDocumentID, 0, mNewSubViewContainer.get(),
                                                      supervisor, table, kind, type, name, positions);
    if (IsSubViewVisible() && mSubViewMenu == 0 && gMenuBar)
        mSubViewMenu = gMenuBar->InsertMenu(kRelGraphMenu, kRelGraphMenu, kRelBeforeWindowMenu);
    return true;
}

// For a row header the current selection decides what opens, not the arguments: a missing, empty
// or different kind of selection returns false.
bool ORVMainWindowCompteRelevesDisplay::OpenHeader(CPPlateformWindowOwnerSupervisor& supervisor, CPTableView& table,
                                                   CPTableHeaderKind kind, CPGraphicType type, unsigned char* name,
                                                   ORVWindowPosSet& positions)
{
    if (kind != kCPTableRowHeaderKind)
        return ORVMainWindowCellViewer::OpenHeader(supervisor, table, kind, type, name, positions);
    CPTableSelection* selection = mTableView ? mTableView->GetSelection() : nullptr;
    if (!selection || selection->GetSelectionKind() != kCPTableRowsSelection || selection->GetNbOfItems() < 1)
        return false;
    CPTableSelectionItem first;
    selection->GetNthItem(1, &first);
    return mTableView->ViewCell(kRelevesColumnTotal, first.fRow, 1, true) != 0;
}

void ORVMainWindowCompteRelevesDisplay::DoCmdShowModes()
{
    // Switching displays can delete this object, so nothing of it may be used after the call.
    if (mMainWindow)
        ORVShowCompteDisplay(*mMainWindow, GetRelevesCompte(), kORVModesDisplay);
}

// State ---------------------------------------------------------------------------------------

void ORVMainWindowCompteRelevesDisplay::DefaultState()
{
    if (mSplitView)
        ORVApplyModuleDisplayPrefs(GetRelevesCompte(), kModuleID, *mSplitView);
    if (mTableView && mTableView->GetSelection())
        mTableView->GetSelection()->SelectAll();
}

// The layout comes from the account's preferences and not from the state, so it is applied even
// when there is no table to scroll or select in.
void ORVMainWindowCompteRelevesDisplay::SetState(ORVDisplayState& state)
{
    if (mSplitView)
        ORVApplyModuleDisplayPrefs(GetRelevesCompte(), kModuleID, *mSplitView);
    if (!mTableView)
        return;
    mTableView->ScrollToOrigin(state.tableScroll.h, state.tableScroll.v);
    if (CPTableSelection* selection = mTableView->GetSelection())
        selection->LoadSelection(state.tableSelection, state.tableSelectionItem);
}

// Besides returning the state, this writes the split view's layout to the account's preferences,
// where SetState and DefaultState read it back. The caller takes ownership of the result; until
// release the unique_ptr frees it if something throws.
ORVDisplayState* ORVMainWindowCompteRelevesDisplay::GetState()
{
    if (mSplitView)
        ORVStoreModuleDisplayPrefs(GetRelevesCompte(), kModuleID, *mSplitView);
    auto state = std::make_unique<ORVDisplayState>();
    if (mTableView) {
        mTableView->GetScrollOrigin(&state->tableScroll.h, &state->tableScroll.v);
        if (CPTableSelection* selection = mTableView->GetSelection())
            selection->SaveSelection(state->tableSelection, &state->tableSelectionItem);
    }
    return state.release();
}
