/*
 * Shows the sales tables, by article or by customer, in a main window. The display is at once the
 * sales model M and a window display: it owns the strip and the table view, and the strip's
 * controls send their commands to the model. Changes of mode, period or currency come back through
 * overridden methods that bring the controls into line. Construction goes from container to strip
 * to table to model set-up, and the destructor cuts the links between them before it deletes the
 * views. The display's state holds the table's place when the user leaves.
 */
#include "app/business/displays/ORVMainWindowGroupeVentesDisplays.h"

#include "app/account/displays/ORVCompteDisplayJumps.h"
#include "app/business/displays/ORVMainWindowGroupeArticlesDisplay.h"
#include "app/details/ORVDetailDisplayParts.h"
#include "app/displays/ORVTableSubViews.h"
#include "app/displays/ORVTableView.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPLifeControler.h"
#include "framework/core/CPMenuBar.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr long kVentesControlWidth = 150;
// The width the two segmented controls are created with; AddVentesSegments then brings them to
// kVentesControlWidth.
constexpr long kVentesItemWidth = 250;
constexpr long kVentesKeepsItsPlace = 12;
constexpr long kVentesFollowsWidth = 16;
constexpr long kVentesFollowsBoth = 48;
constexpr long kVentesToolbarHeight = 34;
// Used as the id of the container that exists only in the display by customer. The table of the
// display by article has the same number, directly in the window's container.
constexpr unsigned int kVentesContentPane = 2;
constexpr unsigned int kVentesItemsPane = 1;
constexpr unsigned int kVentesSizesPane = 4;
constexpr unsigned long kVentesSizesCommand = 909;
constexpr short kVentesMenuDescription = kVentesMenu;
constexpr long kVentesMenuBefore = 3;

struct VentesSegment {
    const char* label;
    unsigned long command;
};
// The order counts: the two tables below refer to these segments by position from 1, so moving an
// entry here means changing the numbers there.
constexpr VentesSegment kAmountsSegments[] = {
    {"M", kVentesMontantsCommand}, {"Q", kVentesQuantitesCommand}, {"M/Q", kVentesMontantsQuantitesCommand}};
constexpr VentesSegment kYearsSegments[] = {
    {"N", kVentesPeriodeNCommand}, {"N/N-1", kVentesPeriodesN1Command}, {"N/N-2", kVentesPeriodesN2Command}};
// The segment of each display mode 1 to 7.
constexpr short kAmountsSegmentOf[] = {1, 2, 3, 1, 2, 1, 2};
// Read together, the two tables split a mode into its two choices. Mode 5 gives amounts segment 2
// and years segment 2, that is "Q" with "N/N-1"; mode 3 gives 3 and 1, "M/Q" with "N". "M/Q"
// appears with "N" alone, so there are seven modes and not nine.
constexpr short kYearsSegmentOf[] = {1, 1, 1, 2, 2, 3, 3};

// Taking the array by reference with its size makes the compiler refuse a table that has not
// exactly three segments.
void AddVentesSegments(CPSegmentedControl& control, const VentesSegment (&segments)[3])
{
    control.ResizeTo(kVentesControlWidth, control.GetHeight(), true);
    // Holds the longest Pascal string, a length byte and 255 characters; the one buffer is
    // rewritten for each label.
    unsigned char label[256];
    for (const VentesSegment& segment : segments)
        control.AddTextSegment(CPUtf8ToPString(segment.label, label), segment.command, true);
}

void SelectVentesSegment(CPSegmentedControl& control, const short (&segmentOf)[7], short mode)
{
    // Modes count from 1 and the array from 0, hence the subtraction. A mode outside 1 to 7 leaves
    // the current segment selected and never reads past the table.
    if (mode >= 1 && mode <= 7)
        control.SelectSegment(segmentOf[mode - 1]);
}

}  // namespace

// The mode controls ---------------------------------------------------------------------------

ORVVentesLinesMQSegmentedControl::ORVVentesLinesMQSegmentedControl(
    CPCommandHandler* handler, CPBroadcaster* broadcaster, CPPaneContainer* window, CPPane* parent,
    unsigned int paneId, long left, long top, long width, long height, long resizing, CPSegmentedControlSelectionMode,
    CPSegmentedControlStyle, CPControlStyle style)
    : CPSegmentedControl(handler, broadcaster, window, parent, paneId, left, top, width, height, resizing, 1, 0, style)
{
    // The selection mode and segment style parameters are unnamed and unused: the base always gets
    // 1 and 0. Segments are added in the body, when the base control is complete.
    AddVentesSegments(*this, kAmountsSegments);
}

void ORVVentesLinesMQSegmentedControl::SelectDisplay(short mode)
{
    // Takes the full display mode, not a segment number; the table reduces it to the amounts part.
    // The years control is given the same mode, and so the two stay consistent.
    SelectVentesSegment(*this, kAmountsSegmentOf, mode);
}

ORVVentesLinesPeriodSegmentedControl::ORVVentesLinesPeriodSegmentedControl(
    CPCommandHandler* handler, CPBroadcaster* broadcaster, CPPaneContainer* window, CPPane* parent,
    unsigned int paneId, long left, long top, long width, long height, long resizing, CPSegmentedControlSelectionMode,
    CPSegmentedControlStyle, CPControlStyle style)
    : CPSegmentedControl(handler, broadcaster, window, parent, paneId, left, top, width, height, resizing, 1, 0, style)
{
    // Built like the amounts control, with the same fixed 1 and 0 for the base; only the segment
    // table differs.
    AddVentesSegments(*this, kYearsSegments);
}

void ORVVentesLinesPeriodSegmentedControl::SelectDisplay(short mode)
{
    SelectVentesSegment(*this, kYearsSegmentOf, mode);
}

// Construction --------------------------------------------------------------------------------

template <class M>
ORVMainWindowGroupeVentesDisplay_T<M>::ORVMainWindowGroupeVentesDisplay_T(ORVMainWindow* window, short documentID,
                                                                          short displayID, CPContainerView* container,
                                                                          ORVUserPreferences& group)
    : M(group, true),
      ORVMainWindowGroupeDisplay_T<M>(window, documentID, displayID, container, &ORVUserDocumentOf(group), this)
{
    // The window owns the display: it goes with the window's display,
    // which the window lets go before the group closes.
    ORVGroupLifeOf(group).RemoveLifeDependant(this);
    CPWindow* shown = ORVDisplayWindowOf(window);
    // The model learns its window before any view is made, and the views below are then created in
    // that same window.
    M::SetWindow(shown);
    CPPane* parent = container;
    unsigned int toolbarPane = 1;
    unsigned int tablePane = 2;
    // By customer, strip and table sit in a container of their own, with pane ids 21 and 22 inside
    // pane 2. By article they go straight into the window's container as 1 and 2, and mContent
    // stays empty.
    if constexpr (M::kByClient) {
        mContent = std::make_unique<CPContainerView>(shown, container, kVentesContentPane, 0, 0, -1, -1,
                                                     kVentesFollowsBoth);
        parent = mContent.get();
        toolbarPane = 21;
        tablePane = 22;
    }
    mToolbar = std::make_unique<CPViewToolbarView>(shown, parent, toolbarPane, 0, 0, -1, kVentesToolbarHeight,
                                                   kVentesFollowsWidth, false);
    ORVUserStore& store = ORVUserStoreOf(group);
    // The table starts at the strip's height, so kVentesToolbarHeight sets both the strip's size
    // and the table's top. The print format identifies the presentation settings used for this
    // model.
    mTable = std::make_unique<ORVTableView>(*this, M::GetTable(), store.GetTablePrefs(), M::kPrintFormat,
                                            store.GetWindowPos(), store.GetPageSetup(), M::GetTopLeft(),
                                            M::GetColumns(), M::GetRows(), shown, parent, tablePane, 0,
                                            kVentesToolbarHeight, -1, -1, kVentesFollowsBoth);
    // The model's front table view from here: its mode sets the lines per
    // row of the view.
    M::SetTableView(mTable.get());
    mTable->ITableView();
    // Has to follow the creation of the table view, because the strip's sizes button takes that
    // view as its target.
    AddToolbarItems(*mToolbar);
    // The model's own set-up comes last, so that any notice it sends during it finds the table
    // view and the controls in place. The branch is chosen at compile time, since each model has
    // only its own set-up method.
    if constexpr (M::kByClient)
        M::IUserVentesParClients(shown);
    else
        M::IUserVentesParArticles(shown);
}

template <class M>
ORVMainWindowGroupeVentesDisplay_T<M>::~ORVMainWindowGroupeVentesDisplay_T()
{
    ORVRemoveMenu(mVentesMenu);
    // The model is a base class and outlives this destructor's body, so it must drop its pointer
    // before the view is deleted.
    M::SetTableView(nullptr);
    ORVDetachAndDelete(mTable);
    // The controller was made on the pop-up's platform control, so it goes first, while the strip
    // that holds the pop-up still exists.
    mDevisesControl.reset();
    // The control pointers do not own their controls, which belong to the strip. Clearing them
    // makes the null tests in the reaction methods skip the controls if a notice arrives while the
    // strip is being deleted.
    mDevises = nullptr;
    mPeriodControl = nullptr;
    mAmounts = nullptr;
    mYears = nullptr;
    mPeriodText = nullptr;
    ORVDetachAndDelete(mToolbar);
    // The container goes after the strip and the table, its children. By article there is none and
    // the pointer is empty.
    ORVDetachAndDelete(mContent);
}

// The strip -----------------------------------------------------------------------------------

template <class M>
void ORVMainWindowGroupeVentesDisplay_T<M>::AddToolbarItems(CPViewToolbarView& toolbar)
{
    CPWindow* shown = ORVDisplayWindowOf(this->mMainWindow);
    // Straight to the model: a segment's command skips the command state.
    CPCommandHandler* model = static_cast<M*>(this);
    mAmounts = new ORVVentesLinesMQSegmentedControl(model, nullptr, shown, &toolbar, kVentesItemsPane, 0,
                                                    CPViewToolbarSegmentedControlTop(), kVentesItemWidth,
                                                    CPViewToolbarSegmentedControlHeight(), kVentesKeepsItsPlace, 1, 0,
                                                    0);
    toolbar.AddControl(mAmounts, kORVViewToolbarLeft);
    // Each control is set to the model's mode as soon as it is added, so the strip agrees with the
    // table before the user touches it.
    mAmounts->SelectDisplay(M::GetDisplayMode());
    mYears = new ORVVentesLinesPeriodSegmentedControl(model, nullptr, shown, &toolbar, kVentesItemsPane, 0,
                                                      CPViewToolbarSegmentedControlTop(), kVentesItemWidth,
                                                      CPViewToolbarSegmentedControlHeight(), kVentesKeepsItsPlace, 1,
                                                      0, 0);
    toolbar.AddControl(mYears, kORVViewToolbarLeft);
    mYears->SelectDisplay(M::GetDisplayMode());
    ORVUserPreferences& group = M::GetUserPrefs();
    const ORVPeriodAndCurrencyItems items =
        ORVAddPeriodAndCurrencyItems(toolbar, shown, model, M::GetPeriod(), &ORVUserDocumentOf(group), kVentesItemsPane);
    // The returned pointers are kept for later updates: the period's text when the period changes,
    // the pop-up when the currencies do.
    mPeriodControl = items.period;
    mPeriodText = items.text;
    mDevises = items.devises;
    // The currency pop-up may be absent, in which case no controller is made and
    // GetDeviseMenuControl returns null.
    if (mDevises)
        mDevisesControl = std::make_unique<CPMenuControlController>(mDevises->GetPlatformMenuControl());
    // Left of the pop-up, sent to the table view.
    toolbar.AddControl(ORVMakeToolbarImageButton(toolbar, shown, kVentesSizesPane,
                                                 "vtb_table_default_presentation.tiff",
                                                 "Ajuster les colonnes et les lignes", kVentesSizesCommand,
                                                 mTable.get(), nullptr),
                       kORVViewToolbarRight);
}

template <class M>
CPMenuControlController* ORVMainWindowGroupeVentesDisplay_T<M>::GetDeviseMenuControl()
{
    // The display keeps ownership; the pointer is valid until the destructor resets the
    // controller.
    return mDevisesControl.get();
}

// Reactions -----------------------------------------------------------------------------------

template <class M>
void ORVMainWindowGroupeVentesDisplay_T<M>::DevisesChanged()
{
    // The pop-up reloads its currencies before the model reacts, so the list is current if the
    // model then consults it.
    if (mDevises)
        mDevises->LoadDevises();
    M::DevisesChanged();
}

template <class M>
void ORVMainWindowGroupeVentesDisplay_T<M>::DisplayModeChanged()
{
    // Used when the mode has already changed in the model: it is read back and shown, not set. The
    // null tests cover a notice that comes before the strip is filled.
    const short mode = M::GetDisplayMode();
    if (mAmounts)
        mAmounts->SelectDisplay(mode);
    if (mYears)
        mYears->SelectDisplay(mode);
}

template <class M>
void ORVMainWindowGroupeVentesDisplay_T<M>::SetDisplayMode(short mode)
{
    // The model takes the mode first, then both controls receive the same value, because one mode
    // settles both choices. Passing 4 selects "M" and "N/N-1", whichever control the user clicked.
    M::SetDisplayMode(mode);
    if (mAmounts)
        mAmounts->SelectDisplay(mode);
    if (mYears)
        mYears->SelectDisplay(mode);
}

template <class M>
void ORVMainWindowGroupeVentesDisplay_T<M>::PeriodChanged()
{
    // The model goes first, so that the text is redrawn after it has taken in the new period.
    M::PeriodChanged();
    if (mPeriodText)
        mPeriodText->Update();
}

template <class M>
void ORVMainWindowGroupeVentesDisplay_T<M>::ShowFactures(EtatFacture kind, bool fromDevis, bool unpaid, bool overdue,
                                                         short article, short client, bool bySalesMonth,
                                                         unsigned short year, unsigned short month,
                                                         unsigned short endYear, unsigned short endMonth)
{
    // The model knows which invoices a figure stands for but not where to show them; the display
    // adds its window and forwards the request unchanged.
    ORVRequestFacturesDisplay(this->mMainWindow, kind, fromDevis, unpaid, overdue, article, client, bySalesMonth,
                              year, month, endYear, endMonth);
}

template <class M>
void ORVMainWindowGroupeVentesDisplay_T<M>::ShowNext(short displayID)
{
    if (this->mMainWindow)
        this->mMainWindow->SetNextDocumentAndDisplay(0, displayID, false);
}

// Menus ---------------------------------------------------------------------------------------

template <class M>
void ORVMainWindowGroupeVentesDisplay_T<M>::InstallMenus()
{
    // The common menus are installed before the sales menu, which is then inserted ahead of menu
    // 3.
    ORVMainWindowGroupeDisplay::InstallMenus();
    // Without a menu bar nothing is inserted and mVentesMenu keeps its value.
    if (gMenuBar)
        mVentesMenu = gMenuBar->InsertMenu(kVentesMenuDescription, kVentesMenuDescription, kVentesMenuBefore);
}

template <class M>
void ORVMainWindowGroupeVentesDisplay_T<M>::UninstallMenus()
{
    // Undone in the reverse order of InstallMenus. The destructor makes the same call, which
    // covers a display deleted with its menu still installed.
    ORVRemoveMenu(mVentesMenu);
    ORVMainWindowGroupeDisplay::UninstallMenus();
}

// State ---------------------------------------------------------------------------------------

template <class M>
void ORVMainWindowGroupeVentesDisplay_T<M>::DefaultState()
{
    // A first showing starts with no selection. Like SetState, it ends with PeriodChanged, so the
    // model and the period's text are refreshed whichever way the display opens.
    ORVEmptyTableSelection(mTable.get());
    PeriodChanged();
}

template <class M>
void ORVMainWindowGroupeVentesDisplay_T<M>::SetState(ORVDisplayState& state)
{
    // The table's place is restored before the period is refreshed, the same order as in
    // DefaultState.
    ORVRestoreTablePlace(mTable.get(), state);
    PeriodChanged();
}

template <class M>
ORVDisplayState* ORVMainWindowGroupeVentesDisplay_T<M>::GetState()
{
    ORVStoreNoSubViewPrefs(M::GetUserPrefs(), M::kPrintFormat);
    // Held by a smart pointer until the place is stored, so an exception on the way frees it;
    // release then hands ownership to the caller.
    auto state = std::make_unique<ORVDisplayState>();
    ORVStoreTablePlace(mTable.get(), *state);
    return state.release();
}

// The template's members are defined in this unit, so both models are instantiated here; another
// model would need its own line and a kByClient constant.
template class ORVMainWindowGroupeVentesDisplay_T<ORVUserVentesParArticles>;
template class ORVMainWindowGroupeVentesDisplay_T<ORVUserVentesParClients>;

// Registration --------------------------------------------------------------------------------

namespace {

// One maker serves both displays: D sets the class, the arguments supply the rest, and a missing
// group gives null instead of a display.
template <class D>
void RegisterVentes(ORVMainWindowRegistry& registry, short first, short last)
{
    registry.RegisterDisplays(first, last, [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
        auto* group = ORVUserPreferencesOf(args.group);
        if (!group)
            return nullptr;
        return new D(&args.window, args.documentID, args.displayID, args.container, *group);
    });
}

}  // namespace

void ORVRegisterGroupeVentesDisplays(ORVMainWindowRegistry& registry)
{
    // Sales by article answer to a range that starts at the section's id, so opening the section
    // shows this table.
    RegisterVentes<ORVMainWindowGroupeVentesParArticlesDisplay>(
        registry, ORVMainWindowGroupeVentesParArticlesDisplay::kSectionID,
        ORVMainWindowGroupeVentesParArticlesDisplay::kDisplayID);
    // Sales by customer have one id, given as both ends of the range.
    RegisterVentes<ORVMainWindowGroupeVentesParClientsDisplay>(
        registry, ORVMainWindowGroupeVentesParClientsDisplay::kDisplayID,
        ORVMainWindowGroupeVentesParClientsDisplay::kDisplayID);
}
