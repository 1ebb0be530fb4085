// The window side of the VAT statement: its rows, its commands, its window
// and its printing.

#include "app/application/ORVDevisePopUp.h"
#include "app/business/records/ORVDeclarationTvaDialog.h"
#include "app/business/vat/ORVUserTVA.h"
#include "app/business/vat/ORVUserTVATable.h"
#include "app/displays/ORVPageBands.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/records/ORVComptaRecords.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kTVAWindowTitles = 360;
constexpr short kTVAWindowTitle = 68;
constexpr short kTVAForecastWindowTitle = 69;
constexpr short kDeclarationsPane = 14;
constexpr short kAllBoxes = 29;

}  // namespace

// Rows --------------------------------------------------------------------------------------------

short ORVUserTVA::GetNbOfLines() const
{
    short count = kAllBoxes;
    if (!mPrefs.showTaux)
        count = short(count - 2);
    if (!DisplayDOM())
        count = short(count - 6);
    else if (!mPrefs.showTaux)
        count = short(count - 2);
    return count;
}

short ORVUserTVA::LineToIndex(short line) const
{
    short index = line;
    if (!mPrefs.showTaux) {
        if (index >= 9)
            ++index;
        if (index >= 12)
            ++index;
    }
    if (!DisplayDOM()) {
        if (index >= 13)
            index = short(index + 6);
    } else if (!mPrefs.showTaux) {
        if (index >= 15)
            ++index;
        if (index >= 18)
            ++index;
    }
    return index;
}

bool ORVUserTVA::IndexToLine(short index, short* line) const
{
    if (index < 1 || index > kAllBoxes)
        return false;
    if ((ORVUserTVAIsRateBox(index) && !mPrefs.showTaux) || (ORVUserTVAIsDOMBox(index) && !DisplayDOM()))
        return false;
    for (short row = 1, count = GetNbOfLines(); row <= count; ++row)
        if (LineToIndex(row) == index) {
            *line = row;
            return true;
        }
    return false;
}

void ORVUserTVA::AdjustNbOfLines()
{
    if (mTableView)
        mTableView->SetNbOfLines(short(1 + (mPrefs.showDeclarations ? 1 : 0) + (mPrefs.showEncours ? 1 : 0)));
    // The rows shown follow the rates and the overseas boxes.
    if (mTableModel && mRowHeader)
        mTableModel->NbOfHeadersChanged(*mRowHeader);
    if (mTable)
        mTable->CellsChanged();
}

// Window ------------------------------------------------------------------------------------------

void ORVUserTVA::SetTableView(CPTableView* view)
{
    if (mTableView && mTableView != view)
        mTableView->RemoveListener(this);
    mTableView = view;
    if (view) {
        view->AddListener(this, true);
        AdjustNbOfLines();
    }
}

void ORVUserTVA::IUserTVA(CPWindow* window)
{
    IUserModule(window);
    if (!window) {
        if (CPWindow* own = GetWindow()) {
            AdjustWindowName();
            own->LoadPosition();
            own->Show();
        }
    }
    Update();
    AdjustNbOfLines();
    GetUserPrefs().GetDeclarationsTVA().AddListener(this, true);
}

void ORVUserTVA::AdjustWindowName()
{
    CPWindow* window = GetWindow();
    if (!window)
        return;
    unsigned char title[256] = {0};
    unsigned char name[256] = {0};
    CPStrGet(kTVAWindowTitles, mPrefs.previsionnel ? kTVAForecastWindowTitle : kTVAWindowTitle, title);
    GetUserPrefs().GetName(name);
    CPStrInsertVar(title, 1, name);
    window->SetName(title);
}

// The selected period -------------------------------------------------------------------------------

bool ORVUserTVA::GetSelectedPeriod(ORVCalculTVAItem* item, unsigned int* index) const
{
    if (!mTableView)
        return false;
    CPTableSelection* selection = mTableView->GetSelection();
    if (!selection || selection->GetSelectionKind() != kCPTableColumnsSelection || selection->GetNbOfItems() < 1)
        return false;
    CPTableSelectionItem first;
    selection->GetNthItem(1, &first);
    const int column = first.GetRange(kCPTableColumnsSelection);
    if (column < 1 || static_cast<unsigned int>(column) > GetNbOfTVAItems())
        return false;
    ORVCalculTVAItem period;
    GetTVAItem(static_cast<unsigned int>(column), &period);
    if (item)
        *item = period;
    if (index)
        *index = static_cast<unsigned int>(column);
    return true;
}

bool ORVUserTVA::SelectedTVAHasDeclaration(ORVCalculTVAItem* item) const
{
    ORVCalculTVAItem period;
    if (!GetSelectedPeriod(&period) || period.declarationID == 0)
        return false;
    if (item)
        *item = period;
    return true;
}

bool ORVUserTVA::TVASelected() const
{
    if (!mTableView)
        return false;
    CPTableSelection* selection = mTableView->GetSelection();
    if (!selection)
        return false;
    const CPTableHeaderKind kind = mTableView->GetMainHeaderKind();
    return (kind == kCPTableRowHeaderKind && selection->GetSelectionKind() == kCPTableRowsSelection) ||
           (kind == kCPTableColumnHeaderKind && selection->GetSelectionKind() == kCPTableColumnsSelection);
}

bool ORVUserTVA::GetSelectedTVAIndex(short* index) const
{
    if (!TVASelected() || mTableView->GetSelection()->GetNbOfItems() < 1)
        return false;
    CPTableSelectionItem first;
    mTableView->GetSelection()->GetNthItem(1, &first);
    const int range = first.GetRange(mTableView->GetSelection()->GetSelectionKind());
    if (range < 1 || static_cast<unsigned int>(range) > GetNbOfTVAItems())
        return false;
    *index = static_cast<short>(range);
    return true;
}

short ORVUserTVA::FindDeclaration(const ORVCalculTVAItem& period, DeclarationTVA* declaration) const
{
    CPResourceSet& set = GetUserPrefs().GetDeclarationsTVA();
    for (short n = 1, count = set.GetResourcesCount(); n <= count; ++n) {
        const short id = set.GetNthResource(n, true);
        DeclarationTVA stored;
        if (!set.ReadResource(id, &stored, sizeof stored))
            continue;
        if (stored.annee == period.year && stored.periode == period.period) {
            *declaration = stored;
            return id;
        }
    }
    return 0;
}

// Commands ----------------------------------------------------------------------------------------

bool ORVUserTVA::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    switch (command) {
        case kUserTVAWindowCommand: {
            *enabled = true;
            CPWindow* window = GetWindow();
            *checked = window && window->IsInFront();
            return true;
        }
        case kUserTVAShowDeclarationsCommand:
            *enabled = true;
            *checked = mPrefs.showDeclarations != 0;
            return true;
        case kUserTVAShowEncoursCommand:
            *enabled = true;
            *checked = mPrefs.showEncours != 0;
            return true;
        case kUserTVAShowTauxCommand:
            *enabled = true;
            *checked = mPrefs.showTaux != 0;
            return true;
        case kUserTVAPrevisionnelCommand:
            *enabled = true;
            *checked = mPrefs.previsionnel != 0;
            return true;
        case kUserTVAEditDeclarationsCommand:
        case kUserTVADeviseCommand: *enabled = true; return true;
        case kUserTVAEditDeclarationCommand: *enabled = SelectedTVAHasDeclaration(nullptr); return true;
        case kUserTVAJustificationCommand: *enabled = GetSelectedPeriod(nullptr); return true;
        case kUserTVADoNotReportEcartCommand: {
            ORVCalculTVAItem period;
            *enabled = SelectedTVAHasDeclaration(&period);
            *checked = *enabled && period.declared.doNotReportEcart;
            return true;
        }
        default: break;
    }
    if (mTableView && mTableView->GetCommandState(command, enabled, checked))
        return true;
    return ORVUserModule::GetCommandState(command, enabled, checked);
}

bool ORVUserTVA::DoCommand(unsigned long command)
{
    switch (command) {
        case kUserTVAWindowCommand: return false;  // the group's
        case kUserTVAShowDeclarationsCommand: DoCmdShowDeclarations(); return true;
        case kUserTVAShowEncoursCommand: DoCmdShowEncours(); return true;
        case kUserTVAEditDeclarationsCommand: DoCmdEditDeclarations(); return true;
        case kUserTVAShowTauxCommand: DoCmdShowTaux(); return true;
        case kUserTVAEditDeclarationCommand: DoCmdEditDeclaration(); return true;
        case kUserTVAPrevisionnelCommand: DoCmdPrevisionnel(); return true;
        case kUserTVAJustificationCommand: DoCmdJustification(); return true;
        case kUserTVADoNotReportEcartCommand: DoCmdDoNotReportEcart(); return true;
        case kUserTVADeviseCommand: SetDeviseCode(GetMenuDevise()); return true;
        default: break;
    }
    if (mTableView && mTableView->DoCommand(command))
        return true;
    return ORVUserModule::DoCommand(command);
}

void ORVUserTVA::DoCmdShowDeclarations()
{
    const bool was = mPrefs.showDeclarations != 0;
    mPrefs.showDeclarations = !was;
    if (was)
        mPrefs.showEncours = 0;
    AdjustNbOfLines();
}

void ORVUserTVA::DoCmdShowEncours()
{
    const bool was = mPrefs.showEncours != 0;
    mPrefs.showEncours = !was;
    if (!was)
        mPrefs.showDeclarations = 1;
    AdjustNbOfLines();
}

void ORVUserTVA::DoCmdShowTaux()
{
    mPrefs.showTaux = !mPrefs.showTaux;
    Reset();
    Preload();
}

void ORVUserTVA::DoCmdPrevisionnel()
{
    mPrefs.previsionnel = !mPrefs.previsionnel;
    Reset();
    Preload();
    AdjustWindowName();
}

void ORVUserTVA::DoCmdEditDeclarations()
{
    ORVUserPreferences& group = GetUserPrefs();
    group.SetDefaultPrefsPane(kDeclarationsPane);
    group.EditParametres(nullptr);
}

void ORVUserTVA::DoCmdEditDeclaration()
{
    ORVCalculTVAItem period;
    if (!GetSelectedPeriod(&period))
        return;
    ORVUserPreferences& group = GetUserPrefs();
    CPResourceSet& set = group.GetDeclarationsTVA();
    DeclarationTVA declaration;
    const short id = FindDeclaration(period, &declaration);
    unsigned char name[256] = {0};
    if (id != 0) {
        set.GetResourceName(id, name);
        if (ORVDeclarationTvaDialog(group, &declaration, name)) {
            set.SetResource(id, &declaration, sizeof declaration);
            set.SetResourceName(id, name);
        }
        return;
    }
    // The set changed since the command was enabled: a declaration of the
    // period, the rest as a new one.
    declaration = DeclarationTVA();
    declaration.annee = period.year;
    declaration.periode = period.period;
    if (ORVDeclarationTvaDialog(group, &declaration, name)) {
        const short added = set.GetUniqueID();
        set.AddResource(added, name, &declaration, sizeof declaration, nullptr);
    }
}

void ORVUserTVA::DoCmdDoNotReportEcart()
{
    ORVCalculTVAItem period;
    if (!GetSelectedPeriod(&period))
        return;
    DeclarationTVA declaration;
    const short id = FindDeclaration(period, &declaration);
    if (id == 0)
        return;
    declaration.doNotReportEcart = !declaration.doNotReportEcart;
    GetUserPrefs().GetDeclarationsTVA().SetResource(id, &declaration, sizeof declaration);
    Update();
    if (mTable)
        mTable->CellsChanged();
}

void ORVUserTVA::DoCmdJustification()
{
    ORVCalculTVAItem period;
    if (!GetSelectedPeriod(&period))
        return;
    ORVTVAReportInfos infos;
    infos.debut = period.GetFirstDay();
    infos.fin = period.GetLastDay();
    infos.whichComptes = 1;
    infos.sortByDateTva = 1;
    DoCmdJustification(infos);
}

void ORVUserTVA::DoCmdJustification(ORVTVAReportInfos& infos)
{
    GetUserPrefs().DoUserTVAReport(infos);
}

// Currency ----------------------------------------------------------------------------------------

void ORVUserTVA::SetDeviseCode(unsigned int code)
{
    mPrefs.devise = code;
    ORVUserModule::SetDeviseCode(code);
    SetMenuDevise(code);
}

unsigned int ORVUserTVA::GetMenuDevise()
{
    return ORVGetDevisePopUp(GetDeviseMenuControl());
}

void ORVUserTVA::SetMenuDevise(unsigned int code)
{
    ORVSetDevisePopUp(GetDeviseMenuControl(), code);
}

// Printing ----------------------------------------------------------------------------------------

void ORVUserTVA::Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst)
{
    if (mTableView)
        mTableView->Paginate(ORVGetDefaultBodyRect(pageRect), hPages, vPages, acrossFirst);
}

void ORVUserTVA::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    unsigned char name[256] = {0};
    GetUserPrefs().GetName(name);
    const Rect body = ORVPrintDefaultBands(doc, page, env, rect, name);
    if (mTableView)
        mTableView->PrintContents(doc, page, env, body);
}
