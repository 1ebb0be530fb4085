#include "app/account/analyses/ORVCompteAffectations.h"

#include <algorithm>

#include "app/account/analyses/ORVCompteRowCommands.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVCompteViews.h"
#include "app/application/ORVDocumentInterfaces.h"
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
    SetResourceSet(&ORVCompteStoreOf(compte).GetAffectations());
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
      mAffectations(&ORVCompteStoreOf(compte).GetAffectations()),
      mTotaux(compte),
      mTable(compte, *this),
      mTopLeft(mTable),
      mColumns(mTable, *this),
      mRows(mTable, ORVCompteStoreOf(compte).GetAffectations()),
      mRegistered(registered)
{
    InstallFrame(mTable, mColumns, mRows);
    OpenAnalysis<ORVCompteAffectationsPrefs>(compte, ORVCompteViewSlot::Affectations, this, mRegistered,
                                             [this](bool ttc) { mTotaux.SetTotalTTC(ttc); });
}

ORVCompteAffectations::~ORVCompteAffectations()
{
    if (!mRegistered)
        return;
    ORVCompteViews& views = ORVCompteViewsOf(*mCompte);
    if (views.Get<ORVCompteAffectations>(ORVCompteViewSlot::Affectations) == this)
        views.Clear(ORVCompteViewSlot::Affectations);
}

void ORVCompteAffectations::ModuleEnding()
{
    if (mRegistered)
        SaveAnalysis<ORVCompteAffectationsPrefs>(*mCompte);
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
    // In a main window the title stays the program's and the account's.
    CPWindow* window = GetWindow();
    if (!window || !OwnsWindow())
        return;
    unsigned char title[256] = {0};
    unsigned char name[256] = {0};
    unsigned char word[256] = {0};
    CPStrGet(kAffectationsTitles, kAffectationsTitle, title);
    ORVCompteStoreOf(*mCompte).GetName(name);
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
    return GetFrame().GetSelectedRows();
}

bool ORVCompteAffectations::GetSelectedAffectation(short* id)
{
    return GetFrame().GetSelectedRow(id);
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
    ORVCompteDocumentOf(*mCompte).SetDefaultPrefsPane(kAffectationsPane);
    ORVCompteDocumentOf(*mCompte).EditParametres(nullptr);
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
    : ORVCompteTable_T(module, module), mCompte(&compte), mModule(&module)
{
    module.GetTotaux().AddListener(this, true);
}

bool ORVCompteAffectationsTable::IsBoldColumn(int column)
{
    return ORVPeriodBoldColumn(column, GetNbOfMonths());
}

void ORVCompteAffectationsTable::BeforeEvaluatingData(int row)
{
    CPResourceSet& rows = mModule->GetRowsSet();
    const int count = rows.GetResourcesCount();
    mRow.id = row >= 1 && row <= count ? rows.GetNthResource(static_cast<short>(row), true) : 0;
    ORVCompteAffectationsTotaux& totaux = mModule->GetTotaux();
    mRow.ReadYears(mModule->GetPeriod(), mModule->GetDisplayMode(),
                   [&](unsigned short beginMonth, unsigned short beginYear, unsigned short endMonth,
                       unsigned short endYear, std::vector<ExtMontantSet>* months, ExtMontantSet* totals) {
                       CPArray_T<ORVResTimeTotalItem> items;
                       totaux.TotauxToArray(mRow.id, beginMonth, beginYear, endMonth, endYear, items, totals);
                       ORVAppendMonths(items, months);
                   });
    // The account's currency: a display currency converts from it.
    mRow.devise = ORVCompteAnalysisDevise(*mCompte);
    mRow.decimals = 2;
    GetNumContext(&mRow.decimals, nullptr);
    mRow.objectif = 0;
    if (mRow.id != 0 && rows.ResourceExists(mRow.id)) {
        Affectation affectation;
        rows.GetResource(mRow.id, &affectation, sizeof affectation);
        mRow.objectif = affectation.objectif;
    }
}

double ORVCompteAffectationsTable::EvaluateNumData(int, int column, short line, RGBColor*, unsigned char*, CPHJustif*)
{
    // Without a display currency the amounts stay as the account holds
    // them; a chosen one converts from the account's currency.
    return ShownValue(mRow.Amounts(line, column), mRow.decimals, mModule->GetDeviseCode() == 0 ? 0 : mRow.devise);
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
    const bool inPeriod = ORVPeriodMonthOfColumn(mModule->GetPeriod(), cell.fColumn, yearOffset, month, year);
    CPResourceSet& rows = mModule->GetRowsSet();
    const int count = rows.GetResourcesCount();
    if (cell.fRow < 1 || cell.fRow > count + 1)
        return false;
    *id = cell.fRow <= count ? rows.GetNthResource(static_cast<short>(cell.fRow), true) : 0;
    return inPeriod;
}
