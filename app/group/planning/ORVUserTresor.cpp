/*
 * Drives the group's treasury graph: the settings read from the group are turned into a scale, the
 * group totals compute the drawing data for it, and the views are calibrated from the result. The
 * constructor loads the record, IUserTresor binds the window and calibrates for the first time,
 * and ModuleEnding writes the record back. Changing the vertical zoom goes through Calibrate
 * again, which may lower what was asked for. Keys and commands are offered to the shared graph
 * first, then to the module's base.
 */
#include "app/group/planning/ORVUserTresor.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/account/treasury/ORVTresorViews.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/details/ORVDetailFilter.h"
#include "app/group/document/ORVUserCommandServices.h"
#include "app/details/ORVUserDetailFilters.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupCurrencies.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/group/document/ORVUserModuleRegistry.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/document/ORVUserTotaux.h"
#include "app/totals/ORVTotaux.h"
#include "app/group/planning/ORVUserTresorViews.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kWindowTitles = 360;
constexpr short kTresorTitle = 66;  // "^1 (Trésorerie globale)"
constexpr short kReferenceDevise = 1;

// Pixels per currency unit: the default zoom 50 gives 1000 units to 12.5
// pixels.
double UserTresorScale(short vertZoom)
{
    return vertZoom * 0.25 / 1000;
}

// The statuses the detail pop-up's items explain: 1 all, 2 committed and
// reconciled, 3 reconciled.
unsigned short UserDetailMask(CPMenuControlController* popUp)
{
    // The masks add up bits: 4 for reconciled, 2 for committed, 1 for the remaining status.
    // Without a pop-up the value is 0, which falls to the default and lists all three.
    switch (popUp ? popUp->GetValue() : 0) {
        case 2: return 6;
        case 3: return 4;
        default: return 7;
    }
}

}  // namespace

ORVUserTresor::ORVUserTresor(ORVUserPreferences& group, bool registered)
    : ORVUserModule(group, kORVUserTresorKind, kORVUserTresorPrintFormat),
      ORVTresorGraph(static_cast<ORVModule&>(*this)),
      mRegistered(registered)
{
    if (mRegistered)
        ORVGroupModuleRegistryOf(group).tresor = this;
    ORVGroupPreferenceBlocksOf(group).Get(&mPrefs);
    mPeriod.SetBeginDate(mPrefs.period.begin);
    mPeriod.SetEndDate(mPrefs.period.end);
    // Called during construction, so a derived display's override does not run here; this class's
    // own version does. The period must already be filled from the record.
    PeriodChanged();
}

ORVUserTresor::~ORVUserTresor()
{
    if (!mRegistered)
        return;
    ORVUserPreferences& group = GetUserPrefs();
    // The slot is cleared only while it still points here, so that a module registered later is
    // not dropped by the end of an earlier one.
    if (ORVGroupModuleRegistryOf(group).tresor == this)
        ORVGroupModuleRegistryOf(group).tresor = nullptr;
}

// The settings go to the group as the module ends; the destructor writes
// nothing.
void ORVUserTresor::ModuleEnding()
{
    if (!mRegistered)
        return;
    // The live period is kept in mPeriod and has to be copied into the record first. The zooms are
    // changed directly in mPrefs and need no copying.
    mPrefs.period.begin = mPeriod.GetBeginDate();
    mPrefs.period.end = mPeriod.GetEndDate();
    ORVGroupPreferenceBlocksOf(GetUserPrefs()).Set(mPrefs);
}

void ORVUserTresor::IUserTresor(CPWindow* window)
{
    IUserModule(window);
    // Null when the caller supplied the window; its title, position and showing are then left to
    // the caller.
    CPWindow* own = window ? nullptr : GetWindow();
    if (own) {
        unsigned char title[256] = {0};
        unsigned char name[256] = {0};
        CPStrGet(kWindowTitles, kTresorTitle, title);
        ORVUserStoreOf(GetUserPrefs()).GetName(name);
        CPStrInsertVar(title, 1, name);
        own->SetName(title);
        own->LoadPosition();
    }
    Calibrate();
    if (mMainView)
        mMainView->MoveCursorToDate(CPGetDate());
    SelectionChanged();
    // Shown last, so that the window appears with its graph calibrated and its cursor placed.
    if (own)
        own->Show();
}

// Geometry -----------------------------------------------------------------------------------

double ORVUserTresor::DaysOfPeriod() const
{
    // Dates count seconds. They become doubles before the subtraction, so the difference is not
    // taken in the date's own type. Two equal times on 1 and 31 January give 30.
    return (double(mPeriod.GetEndDate()) - double(mPeriod.GetBeginDate())) / kCPSecondsPerDay;
}

void ORVUserTresor::FitZooms()
{
    mPrefs.horizZoom = std::clamp<short>(mPrefs.horizZoom, 1, kTresorMaxHorizZoom);
    const double days = DaysOfPeriod();
    // The width is pixels a day times days: zoom 4 over 365 days needs 1460. The loop stops at 1
    // even when that is still too wide, since a day cannot take less than one pixel.
    while (mPrefs.horizZoom > 1 && mPrefs.horizZoom * days > kTresorMaxImageHeight)
        --mPrefs.horizZoom;
    // Calibrate relies on this lower bound: 0 would give a scale of 0, and its clamp needs an
    // upper limit of at least 1.
    if (mPrefs.vertZoom < 1)
        mPrefs.vertZoom = 1;
}

void ORVUserTresor::Calibrate()
{
    FitZooms();
    ORVTotaux* totaux = GetTresorTotaux();
    // Asks the totals for the drawing data at a given scale. Without totals, mDrawing keeps what
    // it held. mCalibrate keeps a pointer to mPeriod, not a copy.
    auto calibrate = [&](double scale) {
        mCalibrate.vScale = scale;
        mCalibrate.hZoom = mPrefs.horizZoom;
        mCalibrate.showPrevu = ShowPrevu();
        mCalibrate.showEngage = ShowEngage();
        mCalibrate.showPointe = ShowPointe();
        mCalibrate.period = &mPeriod;
        mCalibrate.extraCumul = nullptr;
        if (totaux)
            totaux->GetTresorDrawingData(&mCalibrate, &mDrawing);
    };
    calibrate(UserTresorScale(mPrefs.vertZoom));
    // The range does not depend on the scale: the highest zoom whose height
    // fits, and for balances so far apart that even the lowest zoom does
    // not, the scale that fits them.
    const double range = mDrawing.axisTop - mDrawing.axisBottom;
    if (totaux && mDrawing.height > kTresorMaxImageHeight && range > 0) {
        // One zoom step is 0.00025 pixel per unit, so a range of 2,000,000 costs 500 pixels a
        // step, and the height limit divided by 500 gives the highest zoom. It is clamped as a
        // double, before the cast, so it fits a short and never exceeds the current zoom.
        const double highest = std::floor(kTresorMaxImageHeight / UserTresorScale(1) / range);
        short zoom = static_cast<short>(std::clamp(highest, 1.0, double(mPrefs.vertZoom)));
        // Catches a division that rounding left one step too high.
        while (zoom > 1 && UserTresorScale(zoom) * range > kTresorMaxImageHeight)
            --zoom;
        mPrefs.vertZoom = zoom;
        // Reached with zoom 1 still too tall: the scale then puts the range one pixel under the
        // limit, while the stored zoom stays 1.
        const double scale = UserTresorScale(zoom) * range > kTresorMaxImageHeight
                                 ? (kTresorMaxImageHeight - 1) / range
                                 : UserTresorScale(zoom);
        calibrate(scale);
    }
    // Cut to whole pixels but never below 1: 12.7 gives 12, and 0.4 gives 1.
    const double step = mDrawing.vScale * mDrawing.axisStep;
    CalibrateViews(step >= 1 ? long(step) : 1);
}

bool ORVUserTresor::CanHeighten() const
{
    const double range = mDrawing.axisTop - mDrawing.axisBottom;
    // Taller adds 2, so the zoom may be at most 32765 for the sum to fit a short; that is tested
    // before the cast. The range is the one left by the last Calibrate.
    return mPrefs.vertZoom <= 0x7FFF - 2 && UserTresorScale(short(mPrefs.vertZoom + 2)) * range <= kTresorMaxImageHeight;
}

bool ORVUserTresor::CanWiden() const
{
    return (mPrefs.horizZoom + 1) * DaysOfPeriod() <= kTresorMaxImageHeight;
}

void ORVUserTresor::Taller()
{
    if (!CanHeighten())
        return;
    mPrefs.vertZoom = static_cast<short>(mPrefs.vertZoom + 2);
    Calibrate();
}

void ORVUserTresor::Shorter()
{
    if (!CanShorten())
        return;
    // Zoom 2 would fall to 0 and is held at 1; zoom 3 reaches 1 exactly.
    mPrefs.vertZoom = std::max<short>(static_cast<short>(mPrefs.vertZoom - 2), 1);
    Calibrate();
}

// Settings and currency ------------------------------------------------------------------------

void ORVUserTresor::SetShowStatus(bool planned, bool committed, bool reconciled)
{
    SetTresorShowStatus(planned, committed, reconciled);
}

void ORVUserTresor::SetDeviseCode(unsigned int code)
{
    SetTresorDevise(code);
}

ORVTotaux* ORVUserTresor::GetTresorTotaux() const
{
    return ORVGroupTotauxOf(GetUserPrefs());
}

bool ORVUserTresor::IsForeignDevise()
{
    // ID 0 counts as the reference currency, not as a foreign one.
    const short id = GetDeviseID();
    return id != 0 && id != kReferenceDevise;
}

double ORVUserTresor::ToDisplayDevise(double amount)
{
    return ORVUserDocumentOf(GetUserPrefs()).MontantToDevise(mPrefs.devise, amount);
}

unsigned char* ORVUserTresor::GetDisplayDeviseSymbol(unsigned char* text)
{
    // Emptied first, so that the caller gets a valid empty string if the lookup writes nothing.
    text[0] = 0;
    ORVUserPreferences& group = GetUserPrefs();
    // The record's 0 is replaced by the group's main currency for this lookup only; the record
    // itself is unchanged.
    const DeviseCode devise = mPrefs.devise != 0 ? mPrefs.devise : ORVUserDocumentOf(group).GetDeviseRef();
    return ORVGroupCurrenciesOf(group).GetDeviseSymbol(devise, text);
}

unsigned char* ORVUserTresor::GetTresorTitle(unsigned char* title)
{
    return ORVUserStoreOf(GetUserPrefs()).GetName(title);
}

// Detail -----------------------------------------------------------------------------------------

void ORVUserTresor::DoCmdDetail(bool oneDay)
{
    const unsigned short mask = UserDetailMask(GetDetailMenuControl());
    CPDate first = 0;
    CPDate second = 0;
    const bool range = GetSelection(&first, &second);
    ORVUserPreferences& group = GetUserPrefs();
    std::unique_ptr<ORVDetailFilter> filter;
    // A single day is used when asked for or when no range is selected. With 3 to 9 March
    // selected, oneDay explains 3 March alone.
    if (oneDay || !range)
        filter = std::make_unique<ORVUserTresorDetailFilter>(group, *this, false, false, mask, kMontantBoth, first, true);
    else
        filter =
            std::make_unique<ORVUserTresorDetailFilter>(group, *this, false, false, mask, kMontantBoth, first, second);
    // MakeDetail takes a raw pointer and owns it from here on; an override has to take it over
    // too.
    MakeDetail(filter.release());
}

void ORVUserTresor::MakeDetail(ORVDetailFilter* filter)
{
    if (!filter)
        return;
    // Holds the filter until the window has accepted it. If there are no services, or the opening
    // returns false, it is deleted on return.
    std::unique_ptr<ORVDetailFilter> owned(filter);
    ORVUserCommandServices* services = ORVGetUserCommandServices();
    if (services && services->OpenUserDetail(GetUserPrefs(), *this, *owned))
        owned.release();
}

// Keys, printing and commands ------------------------------------------------------------------

bool ORVUserTresor::HandleKeyDown(unsigned char key, short modifiers)
{
    // The base sees only the keys that the graph did not take.
    return HandleTresorKey(key, modifiers) || ORVUserModule::HandleKeyDown(key, modifiers);
}

void ORVUserTresor::Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst)
{
    PaginateTresor(pageRect, hPages, vPages, acrossFirst);
}

void ORVUserTresor::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    PrintTresor(doc, page, env, rect);
}

bool ORVUserTresor::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    if (GetTresorCommandState(command, enabled, checked))
        return true;
    // Enabled whatever the module's state; the check mark tells whether its window is in front.
    if (command == kORVUserShowTresorGlobaleCommand) {
        *enabled = true;
        *checked = IsInFront();
        return true;
    }
    return ORVUserModule::GetCommandState(command, enabled, checked);
}

bool ORVUserTresor::DoCommand(unsigned long command)
{
    // A command handled by the graph stops here, so the base does not run it a second time.
    return DoTresorCommand(command) || ORVUserModule::DoCommand(command);
}
