#include "app/account/analyses/ORVCompteBilan.h"

#include <array>

#include "app/account/analyses/ORVAnalysisCells.h"
#include "app/account/analyses/ORVCompteBilanTable.h"
#include "app/account/document/ORVCompte.h"
#include "app/application/ORVDevisePopUp.h"
#include "app/application/ORVWindow.h"
#include "app/displays/ORVPageBands.h"
#include "app/displays/ORVPeriodPrompts.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPAskDialogs.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kWindowTitles = 360;
constexpr short kFirstKindTitle = 5;  // entries 5 to 8: kinds 0 to 3

constexpr std::array<long, 4> kKindViewIDs = {2000, 2001, 2002, 2004};
constexpr std::array<unsigned int, 4> kKindModuleTypes = {'eBil', 'eBiD', 'eBiR', 'eBiE'};
constexpr std::array<short, 5> kPeriodLengths = {3, 6, 9, 12, 24};

bool KnownKind(TypeOfBilan kind)
{
    return kind <= kBilanEpargne;
}

}  // namespace

ORVCompteBilan::ORVCompteBilan(ORVCompte& compte, TypeOfBilan kind, CPResourceSet_T<Categorie>& rows, bool registered)
    : ORVCompteModule(compte, kModuleID),
      mCompte(&compte),
      mType(kind),
      mRowsSet(&rows),
      mTable(std::make_unique<ORVCompteBilanTable>(compte, *this)),
      mTopLeft(std::make_unique<ORVCompteBilanTopLeft>(*mTable)),
      mColumns(std::make_unique<ORVCompteBilanColumns>(*mTable, *this)),
      mRows(std::make_unique<ORVCompteBilanRows>(*mTable, rows)),
      mRegistered(registered)
{
    compte.GetPrefs(kind, &mPrefs);
    mPeriod.SetBeginDate(mPrefs.period.begin);
    mPeriod.SetEndDate(mPrefs.period.end);
    PeriodChanged();
    if (mRegistered && KnownKind(kind))
        compte.SetView(static_cast<ORVCompteViewSlot>(kind), this, this);
}

ORVCompteBilan::~ORVCompteBilan()
{
    if (mRegistered) {
        mPrefs.period.begin = mPeriod.GetBeginDate();
        mPrefs.period.end = mPeriod.GetEndDate();
        mPrefs.pad1 = 0;
        mCompte->SetPrefs(mType, mPrefs);
        if (KnownKind(mType) && mCompte->GetCompteBilan(mType) == this)
            mCompte->SetView(static_cast<ORVCompteViewSlot>(mType), nullptr, nullptr);
    }
}

void ORVCompteBilan::ICompteBilan(CPWindow* window)
{
    ICompteModule(window);
    if (CPWindow* shown = GetWindow(); shown && KnownKind(mType)) {
        unsigned char title[256] = {0};
        unsigned char name[256] = {0};
        CPStrGet(kWindowTitles, static_cast<short>(kFirstKindTitle + mType), title);
        mCompte->GetName(name);
        CPStrInsertVar(title, 1, name);
        shown->SetName(title);
        if (auto* placed = dynamic_cast<ORVWindow*>(shown))
            placed->SetShowViewID(kKindViewIDs[mType]);
        if (!window) {
            shown->LoadPosition();
            shown->Show();
        }
    }
    CheckCategories();
    SetDisplayMode(mPrefs.displayMode);
}

// Display ---------------------------------------------------------------------------

void ORVCompteBilan::SetTableView(CPTableView* view)
{
    if (mTableView && mTableView != view)
        mTableView->RemoveListener(this);
    mTableView = view;
    if (!view)
        return;
    view->AddListener(this, true);
    view->SetNbOfLines(ORVAnalysisLinesOfMode(mPrefs.displayMode));
}

void ORVCompteBilan::SetDisplayMode(short mode)
{
    mPrefs.displayMode = mode;
    if (mTableView)
        mTableView->SetNbOfLines(ORVAnalysisLinesOfMode(mode));
    mTable->CellsChanged();
    DisplayModeChanged();
}

void ORVCompteBilan::SetShowObjectifs(bool show)
{
    mPrefs.showObjectifs = show ? 1 : 0;
    mTable->NbOfHeadersChanged(*mColumns);
    mTable->CellsChanged();
}

void ORVCompteBilan::SetShowStatus(bool planned, bool committed, bool reconciled)
{
    mPrefs.showPrevu = planned ? 1 : 0;
    mPrefs.showEngage = committed ? 1 : 0;
    mPrefs.showPointe = reconciled ? 1 : 0;
    ORVModule::SetShowStatus(planned, committed, reconciled);
    mTable->CellsChanged();
}

void ORVCompteBilan::SetDeviseCode(unsigned int code)
{
    mPrefs.devise = code;
    ORVModule::SetDeviseCode(code);
    SetMenuDevise(code);
}

unsigned int ORVCompteBilan::GetMenuDevise()
{
    return ORVGetDevisePopUp(GetDeviseMenuControl());
}

void ORVCompteBilan::SetMenuDevise(unsigned int code)
{
    ORVSetDevisePopUp(GetDeviseMenuControl(), code);
}

// Period ------------------------------------------------------------------------------

void ORVCompteBilan::PeriodWasChanged()
{
    mTable->NbOfHeadersChanged(*mColumns);
    mTable->NbOfHeadersChanged(*mRows);
    mTable->CellsChanged();
    PeriodChanged();
}

void ORVCompteBilan::GoToPrevPeriod()
{
    if (ORVChangeMonthPeriod(mPeriod, ORVMoveToPreviousPeriod))
        PeriodWasChanged();
}

void ORVCompteBilan::GoToNextPeriod()
{
    if (ORVChangeMonthPeriod(mPeriod, ORVMoveToNextPeriod))
        PeriodWasChanged();
}

void ORVCompteBilan::DoCmdDefinePeriodBegin()
{
    const int months = mPeriod.GetNbOfMonths();
    CPDate begin = 0;
    if (!ORVAskPeriodBegin(mPeriod, &begin))
        return;
    const bool changed = ORVChangeMonthPeriod(mPeriod, [&](CPMonthPeriod& period) {
        period.SetBeginDate(begin);
        period.SetNbOfMonths(months);
    });
    if (changed) {
        mTable->NbOfHeadersChanged(*mColumns);
        mTable->CellsChanged();
        PeriodChanged();
    }
}

void ORVCompteBilan::DoCmdDefinePeriodLength()
{
    int months = 0;
    if (ORVAskPeriodLength(mPeriod, &months))
        SetPeriodLength(months);
}

void ORVCompteBilan::DoCmdDefinePeriodLength(short months)
{
    SetPeriodLength(months);
}

void ORVCompteBilan::SetPeriodLength(int months)
{
    const bool changed = ORVChangeMonthPeriod(mPeriod, [&](CPMonthPeriod& period) { period.SetNbOfMonths(months); });
    if (changed) {
        mTable->NbOfHeadersChanged(*mColumns);
        mTable->CellsChanged();
        PeriodChanged();
    }
}

// Selection and printing -------------------------------------------------------------

bool ORVCompteBilan::GetSelectedCategorie(short* id)
{
    CPTableSelection* selection = mTableView ? mTableView->GetSelection() : nullptr;
    if (!selection || selection->GetNbOfItems() < 1)
        return false;
    const bool rowsDown = mTableView->GetMainHeaderKind() == kCPTableRowHeaderKind;
    const CPTableSelectionKind wanted = rowsDown ? kCPTableRowsSelection : kCPTableColumnsSelection;
    if (selection->GetSelectionKind() != wanted)
        return false;
    CPTableSelectionItem item;
    selection->GetNthItem(1, &item);
    const int found = mRows->GetHeaderID(rowsDown ? item.fRow : item.fColumn);
    if (found == 0)
        return false;
    if (id)
        *id = static_cast<short>(found);
    return true;
}

bool ORVCompteBilan::CategorieSelected()
{
    return GetSelectedCategorie(nullptr);
}

void ORVCompteBilan::Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst)
{
    Rect header{}, footer{};
    ORVGetDefaultHeaderRect(pageRect, &header);
    ORVGetDefaultFooterRect(pageRect, &footer);
    pageRect.top = header.bottom;
    pageRect.bottom = footer.top;
    if (mTableView)
        mTableView->Paginate(pageRect, hPages, vPages, acrossFirst);
}

void ORVCompteBilan::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    Rect header{}, footer{};
    ORVGetDefaultHeaderRect(rect, &header);
    ORVGetDefaultFooterRect(rect, &footer);
    unsigned char title[256] = {0};
    if (CPWindow* window = GetWindow())
        window->GetName(title);
    ORVPrintDefaultHeader(doc, page, env, header, title, nullptr);
    Rect contents = rect;
    contents.top = header.bottom;
    contents.bottom = footer.top;
    if (mTableView)
        mTableView->PrintContents(doc, page, env, contents);
    ORVPrintDefaultFooter(doc, page, env, footer);
}

// Commands ------------------------------------------------------------------------------

bool ORVCompteBilan::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    if (command >= kBilanModeFirstCommand && command <= kBilanModeLastCommand) {
        *enabled = true;
        *checked = GetDisplayMode() == static_cast<short>(command - kBilanModeFirstCommand + 1);
        return true;
    }
    if (command >= kBilanLengthFirstCommand && command <= kBilanLengthLastCommand) {
        *enabled = true;
        *checked = mPeriod.GetNbOfMonths() == kPeriodLengths[command - kBilanLengthFirstCommand];
        return true;
    }
    switch (command) {
        case kBilanObjectifsCommand:
            *enabled = true;
            *checked = GetShowObjectifs();
            return true;
        case kBilanPeriodBeginCommand:
        case kBilanPeriodLengthCommand:
        case kBilanPreviousPeriodCommand:
        case kBilanNextPeriodCommand:
        case kBilanDeviseCommand: *enabled = true; return true;
        default: break;
    }
    if (GetCategorieCommandState(command, enabled, checked))
        return true;
    if (mTableView && mTableView->GetCommandState(command, enabled, checked))
        return true;
    return ORVCompteModule::GetCommandState(command, enabled, checked);
}

bool ORVCompteBilan::DoCommand(unsigned long command)
{
    if (command >= kBilanModeFirstCommand && command <= kBilanModeLastCommand) {
        SetDisplayMode(static_cast<short>(command - kBilanModeFirstCommand + 1));
        return true;
    }
    if (command >= kBilanLengthFirstCommand && command <= kBilanLengthLastCommand) {
        DoCmdDefinePeriodLength(kPeriodLengths[command - kBilanLengthFirstCommand]);
        return true;
    }
    switch (command) {
        case kBilanPeriodBeginCommand: DoCmdDefinePeriodBegin(); return true;
        case kBilanPeriodLengthCommand: DoCmdDefinePeriodLength(); return true;
        case kBilanObjectifsCommand: SetShowObjectifs(!GetShowObjectifs()); return true;
        case kBilanPreviousPeriodCommand: GoToPrevPeriod(); return true;
        case kBilanNextPeriodCommand: GoToNextPeriod(); return true;
        case kBilanDeviseCommand: SetDeviseCode(GetMenuDevise()); return true;
        default: break;
    }
    if (DoCategorieCommand(command))
        return true;
    if (mTableView && mTableView->DoCommand(command))
        return true;
    return ORVCompteModule::DoCommand(command);
}

unsigned int ORVCompteBilan::GetModuleType() const
{
    return KnownKind(mType) ? kKindModuleTypes[mType] : 0;
}

void ORVCompteBilan::ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data)
{
    if (mTableView && sender == static_cast<CPBroadcaster*>(mTableView) && message == kCPTableViewMessage) {
        if (code == kCPTableViewSelectionChanged)
            SelectionChanged();
        return;
    }
    ORVCompteModule::ListenTo(sender, message, code, data);
}

// The sheets of one kind of category ------------------------------------------------------

namespace {

CPResourceSet_T<Categorie>& CategoriesOf(ORVCompte& compte)
{
    return dynamic_cast<CPResourceSet_T<Categorie>&>(compte.GetCategories());
}

}  // namespace

ORVCompteSubBilan::ORVCompteSubBilan(ORVCompte& compte, TypeOfBilan kind, bool registered)
    : CPSubResourceSet_T<Categorie>(CategoriesOf(compte)),
      ORVCompteBilan(compte, kind, *this, registered),
      mCategorieType(TypeOfBilan2Categorie(kind))
{
    mMembers.CheckArray();
}

bool ORVCompteSubBilan::IsConcerned(const unsigned char*, const Categorie& record)
{
    return record.type == mCategorieType;
}

void ORVCompteSubBilan::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (from != static_cast<CPBroadcaster*>(mMaster)) {
        ORVCompteBilan::ListenTo(from, message, code, data);
        return;
    }
    CPSubResourceSet_T<Categorie>::ListenTo(from, message, code, data);
    if (message == kCPResourceMessage)
        KeepMembersCurrent(code);
}
