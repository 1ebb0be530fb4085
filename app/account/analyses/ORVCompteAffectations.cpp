#include "app/account/analyses/ORVCompteAffectations.h"

#include <algorithm>

#include "app/account/analyses/ORVAnalysisCells.h"
#include "app/account/analyses/ORVCompteRowCommands.h"
#include "app/account/document/ORVCompte.h"
#include "app/application/ORVModule.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPWindow.h"

namespace {

// "^1 (Suivi des affectations)", then " - " and "HT" or "TTC".
constexpr short kAffectationsTitles = 360;
constexpr short kAffectationsTitle = 9;
constexpr short kAffectationsWords = 375;
constexpr short kHTWord = 48;
constexpr short kTTCWord = 50;
// The account's settings pane of its assignments.
constexpr short kAffectationsPane = 5;

}  // namespace

// Totals ----------------------------------------------------------------------------

ORVCompteAffectationsTotaux::ORVCompteAffectationsTotaux(ORVCompte& compte) : ORVCompteOperationTotalizer_T(compte)
{
    SetResourceSet(&compte.GetAffectations());
}

short ORVCompteAffectationsTotaux::GetResourceID(ORVTotauxCompteInterface&, const Operation& op)
{
    return op.affectation;
}

short ORVCompteAffectationsTotaux::GetResourceID(ORVTotauxCompteInterface&, const Operation&, const SousOperation& sous)
{
    return sous.affectation;
}

// Module ------------------------------------------------------------------------------

ORVCompteAffectations::ORVCompteAffectations(ORVCompte& compte, bool registered)
    : ORVCompteAnalysisFrame(compte, kModuleID),
      mCompte(&compte),
      mAffectations(&compte.GetAffectations()),
      mTotaux(compte),
      mTable(compte, *this),
      mTopLeft(mTable),
      mColumns(mTable, *this),
      mRows(mTable, compte.GetAffectations()),
      mRegistered(registered)
{
    ORVCompteAffectationsPrefs stored;
    compte.GetPrefs(&stored);
    mPrefs = stored;
    mTotaux.SetTotalTTC(GetDisplayTTC());
    UsePrefsPeriod();
    if (mRegistered)
        compte.SetView(ORVCompteViewSlot::Affectations, this, this);
}

ORVCompteAffectations::~ORVCompteAffectations()
{
    if (!mRegistered)
        return;
    KeepPeriodInPrefs();
    ORVCompteAffectationsPrefs stored;
    GetPrefs(&stored);
    mCompte->SetPrefs(stored);
    if (mCompte->GetCompteAffectations() == this)
        mCompte->SetView(ORVCompteViewSlot::Affectations, nullptr, nullptr);
}

void ORVCompteAffectations::GetPrefs(ORVCompteAffectationsPrefs* prefs) const
{
    static_cast<ORVCompteTotalsViewPrefs&>(*prefs) = mPrefs;
}

void ORVCompteAffectations::ICompteAffectations(CPWindow* window)
{
    ICompteModule(window);
    SetDisplayMode(mPrefs.displayMode);
    SetDisplayTTC(GetDisplayTTC());
    UpdateWindowTitle();
    if (CPWindow* shown = GetWindow(); shown && !window) {
        shown->LoadPosition();
        shown->Show();
    }
}

void ORVCompteAffectations::UpdateWindowTitle()
{
    CPWindow* window = GetWindow();
    if (!window)
        return;
    unsigned char title[256] = {0};
    unsigned char name[256] = {0};
    unsigned char word[256] = {0};
    CPStrGet(kAffectationsTitles, kAffectationsTitle, title);
    mCompte->GetName(name);
    CPStrInsertVar(title, 1, name);
    unsigned char separator[] = "\x03 - ";
    CPStrConcat(title, separator);
    CPStrConcat(title, CPStrGet(kAffectationsWords, GetDisplayTTC() ? kTTCWord : kHTWord, word));
    window->SetName(title);
}

void ORVCompteAffectations::SetDisplayTTC(bool ttc)
{
    mPrefs.display_ttc = ttc ? 1 : 0;
    mTotaux.SetTotalTTC(ttc);
    UpdateWindowTitle();
}

// Selection and commands ------------------------------------------------------------------

std::vector<short> ORVCompteAffectations::GetSelectedAffectations()
{
    std::vector<short> ids;
    CPTableView* view = GetFrontTableView();
    CPTableSelection* selection = view ? view->GetSelection() : nullptr;
    if (!selection)
        return ids;
    const bool rowsDown = view->GetMainHeaderKind() == kCPTableRowHeaderKind;
    if (selection->GetSelectionKind() != (rowsDown ? kCPTableRowsSelection : kCPTableColumnsSelection))
        return ids;
    const int count = mAffectations->GetResourcesCount();
    for (short n = 1, items = selection->GetNbOfItems(); n <= items; ++n) {
        CPTableSelectionItem item;
        selection->GetNthItem(n, &item);
        const int index = rowsDown ? item.fRow : item.fColumn;
        if (index < 1 || index > count)
            continue;
        const short id = mAffectations->GetNthResource(static_cast<short>(index), true);
        if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    return ids;
}

bool ORVCompteAffectations::GetSelectedAffectation(short* id)
{
    // The first selected line decides.
    CPTableView* view = GetFrontTableView();
    CPTableSelection* selection = view ? view->GetSelection() : nullptr;
    if (!selection || selection->GetNbOfItems() < 1)
        return false;
    const bool rowsDown = view->GetMainHeaderKind() == kCPTableRowHeaderKind;
    if (selection->GetSelectionKind() != (rowsDown ? kCPTableRowsSelection : kCPTableColumnsSelection))
        return false;
    CPTableSelectionItem item;
    selection->GetNthItem(1, &item);
    const int index = rowsDown ? item.fRow : item.fColumn;
    if (index < 1 || index > mAffectations->GetResourcesCount())
        return false;
    if (id)
        *id = mAffectations->GetNthResource(static_cast<short>(index), true);
    return true;
}

void ORVCompteAffectations::DoCmdEdit()
{
    short id = 0;
    if (GetSelectedAffectation(&id))
        ORVEditRowRecord(*mAffectations, id);
}

void ORVCompteAffectations::DoCmdRename()
{
    short id = 0;
    if (GetSelectedAffectation(&id))
        ORVRenameRowRecord(*mCompte, *mAffectations, id, kORVCompteAffectationsRows);
}

void ORVCompteAffectations::DoCmdDelete()
{
    short id = 0;
    if (GetSelectedAffectation(&id))
        ORVDeleteRowRecord(*mCompte, *mAffectations, id, kORVCompteAffectationsRows);
}

void ORVCompteAffectations::DoCmdGroup()
{
    ORVGroupRowRecords(*mCompte, *mAffectations, GetSelectedAffectations(), kORVCompteAffectationsRows);
}

void ORVCompteAffectations::DoCmdSort()
{
    mAffectations->SortResources();
}

void ORVCompteAffectations::DoCmdAffectations()
{
    mCompte->SetDefaultPrefsPane(kAffectationsPane);
    mCompte->EditParametres(nullptr);
}

bool ORVCompteAffectations::GetModuleCommandState(unsigned long command, bool* enabled, bool* checked)
{
    switch (command) {
        case kBilanDeleteCommand:
        case kBilanEditCommand:
        case kBilanRenameCommand:
        case kBilanGroupCommand: *enabled = AffectationSelected(); return true;
        case kBilanSettingsCommand:
        case kBilanSortCommand: *enabled = true; return true;
        default: return GetVatCommandState(command, kAffectationsShowCommand, enabled, checked);
    }
}

bool ORVCompteAffectations::DoModuleCommand(unsigned long command)
{
    switch (command) {
        case kBilanDeleteCommand: DoCmdDelete(); return true;
        case kBilanEditCommand: DoCmdEdit(); return true;
        case kBilanRenameCommand: DoCmdRename(); return true;
        case kBilanGroupCommand: DoCmdGroup(); return true;
        case kBilanSettingsCommand: DoCmdAffectations(); return true;
        case kBilanSortCommand: DoCmdSort(); return true;
        default: return DoVatCommand(command);
    }
}

// Table ------------------------------------------------------------------------------

ORVCompteAffectationsTable::ORVCompteAffectationsTable(ORVCompte& compte, ORVCompteAffectations& module)
    : mCompte(&compte), mModule(&module)
{
    module.AddListener(this, true);
    module.GetTotaux().AddListener(this, true);
}

short ORVCompteAffectationsTable::GetAnalysisMode()
{
    return mModule->GetDisplayMode();
}

double ORVCompteAffectationsTable::GetNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                                              CPHJustif* justif)
{
    ReadyBuffer();
    const int extra = ORVAnalysisExtraColumn(column, mModule->GetPeriod().GetNbOfMonths());
    return Styled(CPTable::GetNumData(row, column, line, color, face, justif), line,
                  extra == kAnalysisTotalColumn || extra == kAnalysisEcartColumn, color, face);
}

double ORVCompteAffectationsTable::GetNumTotal(int column, short line, RGBColor* color, unsigned char* face,
                                               CPHJustif* justif)
{
    ReadyBuffer();
    return Styled(CPTable::GetNumTotal(column, line, color, face, justif), line, true, color, face);
}

double ORVCompteAffectationsTable::GetNumCumul(int column, short line, RGBColor* color, unsigned char* face,
                                               CPHJustif* justif)
{
    ReadyBuffer();
    const bool month = ORVAnalysisExtraColumn(column, mModule->GetPeriod().GetNbOfMonths()) == 0;
    return Styled(month ? CPTable::GetNumCumul(column, line, color, face, justif) : 0.0, line, true, color, face);
}

void ORVCompteAffectationsTable::BeforeEvaluatingData(int row)
{
    CPResourceSet& rows = mModule->GetRowsSet();
    const int count = rows.GetResourcesCount();
    mRowID = row >= 1 && row <= count ? rows.GetNthResource(static_cast<short>(row), true) : 0;

    const CPMonthPeriod& period = mModule->GetPeriod();
    unsigned short beginMonth = 0, beginYear = 0, endMonth = 0, endYear = 0;
    period.GetBeginMonthYear(&beginMonth, &beginYear);
    period.GetEndMonthYear(&endMonth, &endYear);
    mNbOfMonths = period.GetNbOfMonths();
    mMode = mModule->GetDisplayMode();
    const int years = mMode >= 4 ? 3 : 1;
    for (int back = 0; back < 3; ++back) {
        mMonths[back].Clear();
        mTotals[back].Clear();
        if (back < years)
            mModule->GetTotaux().TotauxToArray(mRowID, beginMonth, static_cast<unsigned short>(beginYear - back),
                                               endMonth, static_cast<unsigned short>(endYear - back), mMonths[back],
                                               &mTotals[back]);
    }
    // The account's currency: a display currency converts from it.
    ORVUserPreferences* group = ORVCurrentGroup();
    mRowDevise = group ? group->GetCompteDeviseCode(*mCompte) : mCompte->GetCompteDevise();
    mDecimals = 2;
    GetNumContext(&mDecimals, nullptr);
    mRowObjectif = 0;
    if (mRowID != 0 && rows.ResourceExists(mRowID)) {
        Affectation affectation;
        rows.GetResource(mRowID, &affectation, sizeof affectation);
        mRowObjectif = affectation.objectif;
    }
}

double ORVCompteAffectationsTable::EvaluateNumData(int, int column, short line, RGBColor*, unsigned char*, CPHJustif*)
{
    const MontantSet amounts = ORVAnalysisCellAmounts(mMode, line, column, mNbOfMonths, mMonths, mTotals, mRowObjectif);
    // Without a display currency the amounts stay as the account holds
    // them; a chosen one converts from the account's currency.
    return ORVAnalysisShownValue(*mModule, amounts, mDecimals, mModule->GetDeviseCode() == 0 ? 0 : mRowDevise);
}

void ORVCompteAffectationsTable::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    if (message == kORVTotauxMessage && from == static_cast<CPBroadcaster*>(&mModule->GetTotaux())) {
        if (code == kTotalizerReset)
            CellsCleared();
        else if (code == kTotalizerPreloadDone || code == kTotalizerCompteChanged || code == kTotalizerTotalChanged)
            CellsChanged();
    } else if (message == kORVModuleMessage && from == static_cast<CPBroadcaster*>(mModule)) {
        if (code == kORVModuleDeviseChanged || code == kORVModuleStatusChanged)
            CellsChanged();
    }
}

bool ORVCompteAffectationsTable::CellToData(const CPCell& cell, short yearOffset, unsigned short* month,
                                            unsigned short* year, short* id)
{
    if (cell.fColumn < 1)
        return false;
    const bool inPeriod = ORVAnalysisColumnMonth(mModule->GetPeriod(), cell.fColumn, yearOffset, month, year);
    CPResourceSet& rows = mModule->GetRowsSet();
    const int count = rows.GetResourcesCount();
    if (cell.fRow < 1 || cell.fRow > count + 1)
        return false;
    *id = cell.fRow <= count ? rows.GetNthResource(static_cast<short>(cell.fRow), true) : 0;
    return inPeriod;
}

// Columns ------------------------------------------------------------------------------

ORVCompteAffectationsColumns::ORVCompteAffectationsColumns(CPTable& table, ORVCompteAnalysisFrame& module)
    : CPTableHeader(table, false), mModule(&module)
{
}

int ORVCompteAffectationsColumns::GetNbOfDataHeaders()
{
    return std::max(mModule->GetPeriod().GetNbOfMonths(), 0);
}

int ORVCompteAffectationsColumns::GetNbOfHeaders()
{
    return GetNbOfDataHeaders() + (mModule->GetShowObjectifs() ? 4 : 1);
}

unsigned char* ORVCompteAffectationsColumns::GetHeaderName(int index, unsigned char* name, unsigned char* face,
                                                           RGBColor*)
{
    return ORVAnalysisColumnName(mModule->GetPeriod(), index, name, face);
}
