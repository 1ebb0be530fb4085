/*
 * Runs the account's treasury module: its window, the scale of its graph, its settings, its
 * simulation, and the commands that open details or adjust operations. The constructor reads the
 * saved settings and period, ICompteTresor then sets up the window and draws for the first time,
 * and ModuleEnding writes the settings back. Calibrate is the centre of the drawing: it gathers
 * zoom, statuses, period and simulation, asks the totals for the drawing data and passes a unit to
 * the views. Keys and commands are offered to the shared graph part first, then to this class or
 * its module base. mSimuCumul follows each operation added, modified or deleted, so that the
 * simulation stays in step with the account.
 */
#include "app/account/treasury/ORVCompteTresor.h"

#include <array>
#include <cmath>
#include <memory>

#include "app/account/actions/ORVCompteOperationActions.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/account/document/ORVCompteViews.h"
#include "app/account/document/ORVViewSettings.h"
#include "app/account/treasury/ORVCompteTresorSimuViews.h"
#include "app/account/treasury/ORVCompteTresorViews.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupCurrencies.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "app/details/ORVDetail.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPAskDialogs.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kWindowTitles = 360;
constexpr short kTresorTitle = 12;

// The statuses shown by the detail pop-up's items: 1 in bank, 2 real, 3 all.
unsigned short DetailMask(CPMenuControlController* popUp)
{
    // The masks are sums of status bits, each item widening the one before: 4, then 4 + 2 = 6,
    // then 4 + 2 + 1 = 7. Without a pop-up the value is 0 and all statuses are listed.
    switch (popUp ? popUp->GetValue() : 0) {
        case 1: return 4;
        case 2: return 6;
        default: return 7;
    }
}

}  // namespace

// Above zero the scale grows in proportion to the zoom; from zero down it becomes a shrinking
// fraction that stays positive. Zoom 4 gives 0.002, zoom 2 gives 0.001, zoom 0 gives 1/2 of
// 0.0005, which is 0.00025, and zoom -2 gives 1/4 of it, 0.000125.
double ORVTresorVerticalScale(short vertZoom)
{
    if (vertZoom > 0)
        return vertZoom * 0.5 / 1000;
    return (1.0 / (2 - vertZoom)) * 0.5 / 1000;
}

ORVCompteTresor::ORVCompteTresor(ORVCompte& compte, bool ownTreasury)
    : ORVCompteModule(ORVCompteModuleHostOf(compte), kModuleID),
      ORVTresorGraph(static_cast<ORVModule&>(*this)),
      mCompte(&compte),
      mOwnTreasury(ownTreasury),
      mSimuPeriod(0, 0),
      mSimuHeader(std::make_unique<ORVCompteTresorSimuHeader>(compte, *this))
{
    // The simulation starts from the account's final figures and is then kept up to date by the
    // operation methods below. Without totals it starts from its default state.
    if (ORVTotaux* totaux = ORVCompteTotauxOf(compte))
        mSimuCumul = totaux->GetFinalTresorCumul();
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    store.GetSimulations().AddListener(this, true);
    store.GetOpAutomatiques().AddListener(this, true);
    store.GetCategories().AddListener(this, true);
    // Only the account's own treasury takes the slot among the account's views; another instance
    // leaves it alone.
    if (mOwnTreasury)
        ORVCompteViewsOf(compte).Set(ORVCompteViewSlot::Tresor, this, this);
    // The settings must be read before the period is set from them, and PeriodChanged comes after
    // both dates so that it does not see a half-changed period.
    ORVViewSettingsOf(compte).Get(&mPrefs);
    mPeriod.SetBeginDate(mPrefs.period.begin);
    mPeriod.SetEndDate(mPrefs.period.end);
    PeriodChanged();
}

ORVCompteTresor::~ORVCompteTresor()
{
    if (mOwnTreasury) {
        ORVCompteViews& views = ORVCompteViewsOf(*mCompte);
        // The slot is cleared only if it still points to this object, so that a view registered
        // there since is not lost.
        if (views.Get<ORVCompteTresor>(ORVCompteViewSlot::Tresor) == this)
            views.Clear(ORVCompteViewSlot::Tresor);
    }
}

// The settings and columns go to the account as the module ends; the
// destructor writes nothing.
void ORVCompteTresor::ModuleEnding()
{
    if (mOwnTreasury) {
        // mPeriod is the period in use while mPrefs still holds the dates read at the start, so
        // they are copied back before writing.
        mPrefs.period.begin = mPeriod.GetBeginDate();
        mPrefs.period.end = mPeriod.GetEndDate();
        ORVViewSettingsOf(*mCompte).Set(mPrefs);
    }
    // The columns are saved for any instance, not just the account's own treasury.
    mSimuHeader->SaveColumns();
}

// A null window means that the module shows its own: only then does it set the title, restore the
// position and show the window at the end. A window passed in keeps its title, place and
// visibility.
void ORVCompteTresor::ICompteTresor(CPWindow* window)
{
    ICompteModule(window);
    CPWindow* shown = GetWindow();
    if (!window && shown) {
        unsigned char title[256] = {0};
        unsigned char name[256] = {0};
        CPStrGet(kWindowTitles, kTresorTitle, title);
        ORVCompteStoreOf(*mCompte).GetName(name);
        CPStrInsertVar(title, 1, name);
        shown->SetName(title);
        shown->LoadPosition();
    }
    // The divider and columns are put back before Calibrate, so that the first drawing finds the
    // layout in place.
    if (mDivider)
        mDivider->SetPosition(1, mPrefs.simuOffset);
    mSimuHeader->CheckColumns();
    Calibrate();
    // Moves to today once Calibrate has given the views their scale; SelectionChanged follows so
    // that it works from the new cursor.
    if (mMainView)
        mMainView->MoveCursorToDate(CPGetDate());
    SelectionChanged();
    if (!window && shown)
        shown->Show();
}

// The divider's position is read first, while the window that holds it still exists. A window that
// is not owned is left open, but the module lets go of it in both cases.
void ORVCompteTresor::CloseCompteTresor()
{
    if (mDivider)
        mPrefs.simuOffset = mDivider->GetPosition(1);
    ORVViewSettingsOf(*mCompte).Set(mPrefs);
    if (OwnsWindow()) {
        if (CPWindow* window = GetWindow())
            window->Kill();
    }
    SetWindow(nullptr);
}

// Geometry ------------------------------------------------------------------------------

void ORVCompteTresor::Calibrate()
{
    mCalibrate.vScale = ORVTresorVerticalScale(mPrefs.vertZoom);
    mCalibrate.hZoom = mPrefs.horizZoom;
    mCalibrate.showPrevu = ShowPrevu();
    mCalibrate.showEngage = ShowEngage();
    mCalibrate.showPointe = ShowPointe();
    mCalibrate.period = &mPeriod;
    // A null pointer here means that no simulation is drawn. The address stays in mCalibrate, so
    // it has to be set again at each call.
    mCalibrate.extraCumul = HasSimulation() ? &mSimuCumul : nullptr;
    // Without totals mDrawing keeps its previous contents, and the unit below is worked out from
    // those.
    if (ORVTotaux* totaux = ORVCompteTotauxOf(*mCompte))
        totaux->GetTresorDrawingData(&mCalibrate, &mDrawing);
    // A tenth of an axis step, in image units, cut to a whole number and at least 1. A scale of
    // 0.0005 with a step of 50,000 gives 25 / 10 = 2.5, so 2; a step of 10,000 gives 0.5, raised
    // to 1.
    double unit = mDrawing.vScale * mDrawing.axisStep / 10;
    if (unit <= 1)
        unit = 1;
    CalibrateViews(long(unit));
}

// Tries the zoom that Taller would set and checks the height of the resulting image. From zoom 2
// the next is 4, so a range of 1,000,000 would need a height of 2,000.
bool ORVCompteTresor::CanHeighten() const
{
    const double range = mDrawing.axisTop - mDrawing.axisBottom;
    const double next = ORVTresorVerticalScale(static_cast<short>(mPrefs.vertZoom + 2)) * range;
    // 0x7FFD is 32,765: below it, adding 2 still fits in a short, whose largest value is 32,767.
    // Beyond it the height just computed is ignored.
    return mPrefs.vertZoom < 0x7FFD && next <= kTresorMaxImageHeight;
}

void ORVCompteTresor::Taller()
{
    if (!CanHeighten())
        return;
    // The zoom moves in steps of 2, the same step that CanHeighten tries; the two must agree for
    // the height limit to hold.
    mPrefs.vertZoom = static_cast<short>(mPrefs.vertZoom + 2);
    Calibrate();
}

void ORVCompteTresor::Shorter()
{
    if (!CanShorten())
        return;
    mPrefs.vertZoom = static_cast<short>(mPrefs.vertZoom - 2);
    Calibrate();
}

bool ORVCompteTresor::HandleKeyDown(unsigned char key, short modifiers)
{
    return HandleTresorKey(key, modifiers) || ORVCompteModule::HandleKeyDown(key, modifiers);
}

// Settings ---------------------------------------------------------------------------------

void ORVCompteTresor::SetShowStatus(bool planned, bool committed, bool reconciled)
{
    SetTresorShowStatus(planned, committed, reconciled);
}

void ORVCompteTresor::SetDeviseCode(unsigned int code)
{
    SetTresorDevise(code);
}

ORVTotaux* ORVCompteTresor::GetTresorTotaux() const
{
    return ORVCompteTotauxOf(*mCompte);
}

// The display currency when it is set and differs from the account's.
bool ORVCompteTresor::IsForeignDevise()
{
    const unsigned int devise = GetDeviseCode();
    return devise != 0 && devise != ORVCompteStoreOf(*mCompte).GetCompteDevise();
}

double ORVCompteTresor::ToDisplayDevise(double amount)
{
    return LocalDeviseToDevise(ORVCompteStoreOf(*mCompte).GetCompteDevise(), amount, 0, 0.0);
}

unsigned char* ORVCompteTresor::GetDisplayDeviseSymbol(unsigned char* text)
{
    // Emptied first, so that without a group or a display currency the caller gets an empty
    // string.
    text[0] = 0;
    if (ORVUserPreferences* group = ORVCurrentGroup(); group && GetDeviseCode() != 0)
        ORVGroupCurrenciesOf(*group).GetDeviseSymbol(GetDeviseCode(), text);
    return text;
}

unsigned char* ORVCompteTresor::GetTresorTitle(unsigned char* title)
{
    ORVCompteStoreOf(*mCompte).GetName(title);
    return title;
}

void ORVCompteTresor::SetTextFont(unsigned short font)
{
    mListFont = font;
    // Font and size send the same code without data, so a listener has to take both again.
    BroadcastMessage(kORVTresorMessage, kTresorListFontChanged, nullptr);
}

void ORVCompteTresor::SetTextSize(unsigned short size)
{
    mListSize = size;
    BroadcastMessage(kORVTresorMessage, kTresorListFontChanged, nullptr);
}

// Detail and actions ------------------------------------------------------------------------

void ORVCompteTresor::DoCmdDetail(bool dayOnly)
{
    const unsigned short mask = DetailMask(GetDetailMenuControl());
    CPDate first = 0;
    CPDate second = 0;
    const bool range = GetSelection(&first, &second);
    std::unique_ptr<ORVDetailFilter> filter;
    // A day, or a selection that is no range, uses the constructor that takes a date and a bool; a
    // range uses the one that takes two dates.
    if (dayOnly || !range)
        filter = std::make_unique<ORVCompteTresorDetailFilter>(*mCompte, false, false, mask, kMontantBoth, first, true);
    else
        filter =
            std::make_unique<ORVCompteTresorDetailFilter>(*mCompte, false, false, mask, kMontantBoth, first, second);
    // The local pointer gives up the filter here, so nothing in this method may use it afterwards.
    MakeDetail(filter.release());
}

void ORVCompteTresor::MakeDetail(ORVDetailFilter* filter)
{
    if (!filter)
        return;
    ORVCompteStore& store = ORVCompteStoreOf(*mCompte);
    // Both currencies are passed on: the account's, and the module's display currency.
    ORVDetail::sCreateDetail(*mCompte, static_cast<CPModelObject*>(this), *filter, store.GetCompteDevise(),
                             GetDeviseCode(), 1, store.GetWindowPos(), store.GetPageSetup(), true);
}

void ORVCompteTresor::DoUserAdjustDatesPointe()
{
    // The change goes through the action handler as an action; nothing is modified directly here.
    GetActionHandler().PostToDoAction(std::make_unique<ORVCompteAdjustDatesPointageAction>(*mCompte));
}

void ORVCompteTresor::DoUserAdjustOpPrevues()
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVCompteAdjustOpPrevuesAction>(*mCompte));
}

void ORVCompteTresor::DoUserActionsPopUpMenu()
{
    CPMenuControlController* popUp = GetActionsMenuControl();
    // The items are turned into commands and sent through DoCommand, so that the pop-up and the
    // direct commands take the same path. Without a pop-up the value is 0 and nothing happens.
    switch (popUp ? popUp->GetValue() : 0) {
        case 1: DoCommand(kTresorAdjustDatesPointageCommand); break;
        case 2: DoCommand(kTresorAdjustOpPrevuesCommand); break;
        default: break;
    }
}

// Printing ----------------------------------------------------------------------------------

void ORVCompteTresor::Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst)
{
    PaginateTresor(pageRect, hPages, vPages, acrossFirst);
}

void ORVCompteTresor::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    PrintTresor(doc, page, env, rect);
}
// Operations ---------------------------------------------------------------------------------

void ORVCompteTresor::AddOperation(std::uint32_t id, Operation& op)
{
    ORVCompteModule::AddOperation(id, op);
    mSimuCumul.AddOperation(op, false);
}

void ORVCompteTresor::ModifyOperation(std::uint32_t id, Operation& old, Operation& changed)
{
    ORVCompteModule::ModifyOperation(id, old, changed);
    // The old state is taken out before the new one goes in: an operation going from 100 to 150
    // changes the simulation by 50, where adding alone would count it twice.
    mSimuCumul.RemoveOperation(old);
    mSimuCumul.AddOperation(changed, false);
}

void ORVCompteTresor::DeleteOperation(std::uint32_t id, Operation& op)
{
    ORVCompteModule::DeleteOperation(id, op);
    mSimuCumul.RemoveOperation(op);
}

// Commands -----------------------------------------------------------------------------------

bool ORVCompteTresor::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    // The returned bool says that the command is known, not that it can be used: that answer is in
    // *enabled, which may be false.
    if (GetTresorCommandState(command, enabled, checked))
        return true;
    switch (command) {
        case kTresorWindowCommand:
            *enabled = true;
            *checked = IsInFront();
            return true;
        case kTresorShowSimulationCommand:
            *enabled = true;
            *checked = HasSimulation();
            return true;
        case kTresorNewSimulationCommand: *enabled = HasSimulation(); return true;
        case kTresorDeleteSimulationCommand:
            *enabled = HasSimulation() && mSimuListView && mSimuListView->HasSelectedLines();
            return true;
        case kTresorAdjustDatesPointageCommand:
        case kTresorAdjustOpPrevuesCommand:
        case kTresorActionsCommand: *enabled = true; return true;
        default: break;
    }
    return ORVCompteModule::GetCommandState(command, enabled, checked);
}

bool ORVCompteTresor::DoCommand(unsigned long command)
{
    // The graph part comes first here as in GetCommandState, so that the same code answers for a
    // command's state and carries it out. A command with no case below goes on to the module base.
    if (DoTresorCommand(command))
        return true;
    switch (command) {
        case kTresorAdjustDatesPointageCommand: DoUserAdjustDatesPointe(); return true;
        case kTresorAdjustOpPrevuesCommand: DoUserAdjustOpPrevues(); return true;
        case kTresorShowSimulationCommand: DoShowSimulation(); return true;
        case kTresorNewSimulationCommand: DoNewSimulation(); return true;
        case kTresorDeleteSimulationCommand: DoDeleteSimulation(); return true;
        case kTresorActionsCommand: DoUserActionsPopUpMenu(); return true;
        default: break;
    }
    return ORVCompteModule::DoCommand(command);
}
