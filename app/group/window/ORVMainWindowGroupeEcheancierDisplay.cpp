/*
 * Shows the group's schedule as a month grid under a strip of navigation controls, inside one
 * container. The object is both the window's display and the schedule module: the strip's buttons
 * send their commands to the module side, while the display side handles menus and saved state.
 * The grid holds the current date, and the month text in the strip is derived from it, so code
 * here that changes the date has to refresh that text afterwards. Saving and restoring a state
 * goes through the grid as well.
 */
#include "app/group/window/ORVMainWindowGroupeEcheancierDisplay.h"

#include "app/account/displays/ORVCompteDisplayJumps.h"
#include "app/details/ORVDetailDisplayParts.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPTextControls.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr long kEcheancierFollowsWidth = 16;
constexpr long kEcheancierFollowsBoth = 48;
constexpr long kEcheancierKeepsItsPlace = 12;
// Used both as the strip's height and as the top of the grid, so the two stay flush when it
// changes.
constexpr short kEcheancierStripHeight = 34;
constexpr short kEcheancierMonthsWidth = 200;
constexpr short kEcheancierMonthTextWidth = 200;
constexpr short kEcheancierPlainEditItems = 130;

}  // namespace

ORVMainWindowGroupeEcheancierDisplay::ORVMainWindowGroupeEcheancierDisplay(ORVMainWindow* window, short documentID,
                                                                           short displayID, CPContainerView* container,
                                                                           ORVUserPreferences& group)
    : ORVUserEcheancier(group, true),
      ORVMainWindowGroupeDisplay_T<ORVUserEcheancier>(window, documentID, displayID, container,
                                                      &ORVUserDocumentOf(group), this)
{
    // The window owns the display: it goes with the window's display,
    // which the window lets go before the group closes.
    ORVGroupLifeOf(group).RemoveLifeDependant(this);
    // Set before the strip is filled, because AddToolbarItems takes its window from GetWindow().
    CPWindow* shown = ORVDisplayWindowOf(window);
    SetWindow(shown);
    mContainer = std::make_unique<CPContainerView>(shown, container, 1, 0, 0, -1, -1, kEcheancierFollowsBoth);
    mToolbar = std::make_unique<CPViewToolbarView>(shown, mContainer.get(), 1, 0, 0, -1, kEcheancierStripHeight,
                                                   kEcheancierFollowsWidth, false);
    // The grid starts on today's month, no day selected.
    mGrid = std::make_unique<ORVUserEcheancierView>(*this, shown, mContainer.get(), 2, 0, kEcheancierStripHeight, -1,
                                                    -1, kEcheancierFollowsBoth);
    AddToolbarItems(*mToolbar);
    IUserEcheancier(shown);
    // Needs both the grid and the month text, so it comes after they are made; earlier it would
    // return without writing anything.
    UpdateDateDisplay();
}

// Children go before their parents: the grid and the strip lie in the container, which is released
// last. The three control pointers are only cleared, not deleted, and this happens before the
// strip holding the controls goes, so none is left dangling.
ORVMainWindowGroupeEcheancierDisplay::~ORVMainWindowGroupeEcheancierDisplay()
{
    ORVRemoveMenu(mEcheancierMenu);
    ORVDetachAndDelete(mGrid);
    mMonths = nullptr;
    mCalendarButton = nullptr;
    mMonthText = nullptr;
    ORVDetachAndDelete(mToolbar);
    ORVDetachAndDelete(mContainer);
}

void ORVMainWindowGroupeEcheancierDisplay::AddToolbarItems(CPViewToolbarView& toolbar)
{
    // Picks the module's command handler, the same part of this object that the display base
    // keeps.
    CPCommandHandler* module = static_cast<ORVUserEcheancier*>(this);
    CPWindow* window = GetWindow();
    unsigned char text[256];
    mMonths = new CPSegmentedControl(module, nullptr, window, &toolbar, 1, 0, CPViewToolbarSegmentedControlTop(),
                                     kEcheancierMonthsWidth, CPViewToolbarSegmentedControlHeight(),
                                     kEcheancierKeepsItsPlace, 0, 0, 0);
    mMonths->AddImageSegment(CPUtf8ToPString("vtb_nav_previous.png", text), kEcheancierPreviousMonthCommand, true);
    mMonths->AddTextSegment(CPUtf8ToPString("Mois courant", text), kEcheancierCurrentMonthCommand, true);
    mMonths->AddImageSegment(CPUtf8ToPString("vtb_nav_next.png", text), kEcheancierNextMonthCommand, true);
    toolbar.AddControl(mMonths, kORVViewToolbarLeft);
    mCalendarButton = ORVMakeToolbarImageButton(toolbar, window, 2, "vtb_calendar.tiff", "Synchroniser avec iCal™",
                                                kEcheancierSynchronizeCommand, module, nullptr);
    toolbar.AddControl(mCalendarButton, kORVViewToolbarLeft);
    // A Pascal string of length zero: the text stays blank until UpdateDateDisplay fills it.
    unsigned char empty[1] = {0};
    mMonthText = new CPStaticText(nullptr, nullptr, 0, window, &toolbar, 4, 0, CPViewToolbarStaticTextTop(),
                                  kEcheancierMonthTextWidth, CPViewToolbarStaticTextHeight(),
                                  kEcheancierKeepsItsPlace, empty, 0);
    toolbar.AddControl(mMonthText, kORVViewToolbarRight);
}

void ORVMainWindowGroupeEcheancierDisplay::UpdateDateDisplay()
{
    if (!mGrid || !mMonthText)
        return;
    const CPDate date = mGrid->GetDate();
    unsigned char text[256] = {0};
    unsigned char year[32] = {0};
    CPGetMonthName(CPGetMonth(date), text);
    // Byte 0 holds the length, so inserting at length + 1 appends. With a four-letter month and
    // the year 2024, the space goes in at 5, the year at 6, and the length ends at 9.
    CPStrInsert(text, short(text[0] + 1), ' ');
    CPStrInsert(text, short(text[0] + 1), CPLongToString(CPGetYear(date), year));
    mMonthText->SetText(text, true);
    if (mToolbar)
        mToolbar->RepositionItems();
}

void ORVMainWindowGroupeEcheancierDisplay::InstallMenus()
{
    // The base clears the whole menu bar, so this display's own menu can only be added after it;
    // removal runs in the opposite order.
    ORVMainWindowGroupeDisplay::InstallMenus();
    mEcheancierMenu = ORVInsertDisplayMenus(kEcheancierPlainEditItems, kEcheancierMenu);
}

void ORVMainWindowGroupeEcheancierDisplay::UninstallMenus()
{
    ORVRemoveDisplayMenus(mEcheancierMenu);
    ORVMainWindowGroupeDisplay::UninstallMenus();
}

void ORVMainWindowGroupeEcheancierDisplay::SetState(ORVDisplayState& state)
{
    if (mGrid) {
        // The date goes in first, so that the day is selected in the restored month.
        mGrid->SetDate(state.calendarDate);
        mGrid->SelectDay(state.calendarDay);
    }
    UpdateDateDisplay();
}

ORVDisplayState* ORVMainWindowGroupeEcheancierDisplay::GetState()
{
    // The caller receives ownership of the state. Without a grid it is still a valid object, with
    // its calendar fields left as constructed.
    auto state = std::make_unique<ORVDisplayState>();
    if (mGrid) {
        state->calendarDate = mGrid->GetDate();
        state->calendarDay = mGrid->GetSelectedDay();
    }
    return state.release();
}
