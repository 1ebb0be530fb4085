// The window side of the VAT statement: its rows, its commands, its window
// and its printing.

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteFacets.h"
#include "app/account/document/ORVPointingDates.h"
#include "app/application/ORVDevisePopUp.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/business/records/ORVDeclarationTvaDialog.h"
#include "app/business/vat/ORVUserTVA.h"
#include "app/business/vat/ORVUserTVATable.h"
#include "app/displays/ORVPageBands.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/group/document/ORVUserStore.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPWindow.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace {

constexpr short kTVAWindowTitles = 360;
constexpr short kTVAWindowTitle = 68;
constexpr short kTVAForecastWindowTitle = 69;
constexpr short kDeclarationsPane = 14;
constexpr short kAllBoxes = 29;
constexpr short kTVACommandTexts = 629;
constexpr short kChooseCompteText = 13;
constexpr short kCreateOperationText = 14;
constexpr short kModifyOperationText = 15;
constexpr short kGenerateText = 16;
constexpr short kPaymentRateName = 18;
constexpr short kOperationLabel = 19;
constexpr short kDatesNotAdjustedText = 20;
constexpr short kNotReconciledText = 21;
// Days of the month after the period: the planned payment's date and its
// expected reconciliation.
constexpr unsigned short kDeclarationPaymentDay = 16;
constexpr unsigned short kForecastPaymentDay = 19;
constexpr unsigned short kPaymentPointeDay = 11;

bool AwayFromNothing(double amount)
{
    return amount <= -0.0001 || amount >= 0.0001;
}

// Text `entry` of the commands' list with ^1 and ^2 put in.
void CommandText(short entry, const unsigned char* first, const unsigned char* second, unsigned char* text)
{
    CPStrGet(kTVACommandTexts, entry, text);
    if (first)
        CPStrInsertVar(text, 1, first);
    if (second)
        CPStrInsertVar(text, 2, second);
}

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
    ORVUserStoreOf(GetUserPrefs()).GetDeclarationsTVA().AddListener(this, true);
}

void ORVUserTVA::AdjustWindowName()
{
    CPWindow* window = GetWindow();
    if (!window)
        return;
    unsigned char title[256] = {0};
    unsigned char name[256] = {0};
    CPStrGet(kTVAWindowTitles, mPrefs.previsionnel ? kTVAForecastWindowTitle : kTVAWindowTitle, title);
    ORVUserStoreOf(GetUserPrefs()).GetName(name);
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
    CPResourceSet& set = ORVUserStoreOf(GetUserPrefs()).GetDeclarationsTVA();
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
        case kUserTVANewDeclarationCommand:
        case kUserTVADeviseCommand: *enabled = true; return true;
        case kUserTVAGeneratePrevisionnelCommand: *enabled = mPrefs.previsionnel != 0; return true;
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
        case kUserTVANewDeclarationCommand: DoCmdNewDeclaration(); return true;
        case kUserTVAGeneratePrevisionnelCommand: DoCmdGeneratePrevisionnel(); return true;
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
    ORVUserDocumentInterface& group = ORVUserDocumentOf(GetUserPrefs());
    group.SetDefaultPrefsPane(kDeclarationsPane);
    group.EditParametres(nullptr);
}

ORVCalculTVAItem ORVUserTVA::PeriodToDeclare() const
{
    const unsigned int count = GetNbOfTVAItems();
    ORVCalculTVAItem item;
    for (unsigned int i = count; i >= 1; --i) {
        GetTVAItem(i, &item);
        if (item.declarationID == 0)
            continue;
        if (i < count) {
            GetTVAItem(i + 1, &item);
            return item;
        }
        break;
    }
    // The period of the date a month ago, else the last one.
    unsigned short day = 0, month = 0, year = 0;
    CPGetDayMonthYear(CPGetDate(), &day, &month, &year);
    if (month == 1) {
        month = 12;
        --year;
    } else {
        --month;
    }
    const ORVCalculTVAItem lastMonth(mPrefs.frequence, year, month);
    for (unsigned int i = 1; i <= count; ++i) {
        GetTVAItem(i, &item);
        if (item.year == lastMonth.year && item.period == lastMonth.period)
            return item;
    }
    if (count > 0) {
        GetTVAItem(count, &item);
        return item;
    }
    return lastMonth;
}

bool ORVUserTVA::CheckReconciliation(CPDate lastDay)
{
    ORVGroupMembers& members = ORVGroupMembersOf(GetUserPrefs());
    for (short n = 1, count = GetNbOfComptes(); n <= count; ++n) {
        short position = 0;
        ORVGroupCompteInterface* open = nullptr;
        if (!GetNthCompte(n, &position) || !members.GetNthCompte(position, &open, false) || !open)
            continue;
        auto* compte = ORVCompteOf(open);
        if (!compte || compte->IsBeingClosed())
            continue;
        unsigned char name[256] = {0};
        compte->GetName(name);
        unsigned char text[256];
        if (!compte->PointingDates().DatesPointageAjustees()) {
            CommandText(kDatesNotAdjustedText, name, nullptr, text);
            if (!CPYesOrNotDialog(text))
                return false;
        }
        if (!compte->PointingDates().PointageFaitEnDateDu(lastDay)) {
            unsigned char date[256];
            CommandText(kNotReconciledText, name, CPDateToStr(lastDay, date), text);
            if (!CPYesOrNotDialog(text))
                return false;
        }
    }
    return true;
}

bool ORVUserTVA::ChoosePaymentCompte(ORVCompte** chosen, short* rateID)
{
    ORVGroupMembers& members = ORVGroupMembersOf(GetUserPrefs());
    unsigned char title[256];
    CPStrGet(kTVACommandTexts, kChooseCompteText, title);
    short id = 0;
    ORVGroupCompteInterface* open = nullptr;
    if (!members.ChooseCompte(title, &id) || !members.GetCompte(id, &open, true) || !open)
        return false;
    auto* compte = ORVCompteOf(open);
    if (!compte)
        return false;
    CPResourceSet& rates = compte->GetTVAs();
    for (short n = 1, count = rates.GetResourcesCount(); n <= count; ++n) {
        const short rate = rates.GetNthResource(n, true);
        TauxTVA record;
        if (rates.ReadResource(rate, &record, sizeof record) && record.affectation == kTVAPaiement) {
            *chosen = compte;
            *rateID = rate;
            return true;
        }
    }
    // No payment rate yet: one made, and the payment goes on with it.
    TauxTVA record;
    record.affectation = kTVAPaiement;
    unsigned char name[256];
    CPStrGet(kTVACommandTexts, kPaymentRateName, name);
    const short made = rates.GetUniqueID();
    rates.AddResource(made, name, &record, sizeof record, nullptr);
    if (!rates.ResourceExists(made))
        return false;
    *chosen = compte;
    *rateID = made;
    return true;
}

bool ORVUserTVA::PlanPayment(ORVCompte& compte, short rateID, const ORVCalculTVAItem& period, double amount,
                             bool ask, unsigned short dateDay, unsigned short pointeDay)
{
    // The planned payments of the period, by position, the last first: a
    // deletion leaves the positions before it as they were.
    std::vector<std::pair<unsigned int, Operation>> planned;
    Operation op;
    unsigned int position = 0;
    for (bool more = compte.GetFirstOperation(&op, &position); more; more = compte.GetNextOperation(&op, &position)) {
        if (op.status != kOpPrevue || op.tva != rateID)
            continue;
        const unsigned short year = MonthDateToYear(op.mois, op.date);
        if (period.IsConcerned(op.mois, year))
            planned.emplace_back(position, op);
    }
    bool changed = false;
    unsigned char text[256];
    CPStrGet(kTVACommandTexts, kModifyOperationText, text);
    for (auto it = planned.rbegin(); it != planned.rend(); ++it) {
        if (ask && !CPYesOrNotDialog(text))
            continue;
        if (AwayFromNothing(amount)) {
            it->second.montant = -amount;
            compte.ModifyOperation(it->first, it->second);
        } else {
            compte.DeleteOperation(it->first);
        }
        changed = true;
    }
    // A planned payment the user kept as it was is not doubled by another.
    if (planned.empty() && AwayFromNothing(amount) && amount > 0) {
        unsigned short day = 0, month = 0, year = 0;
        CPGetDayMonthYear(period.GetFirstNextDay(), &day, &month, &year);
        unsigned short lastDay = 0, lastMonth = 0, lastYear = 0;
        CPGetDayMonthYear(period.GetLastDay(), &lastDay, &lastMonth, &lastYear);
        Operation payment;
        payment.status = kOpPrevue;
        payment.tva = rateID;
        payment.date = CPGetDate(dateDay, month, year);
        payment.datePointe = CPGetDate(pointeDay, month, year);
        payment.mois = static_cast<CPMonth>(lastMonth);
        payment.montant = -amount;
        unsigned char number[256];
        unsigned char yearText[256];
        CommandText(kOperationLabel, MacNumToStr(period.period, number, 0, false),
                    MacNumToStr(period.year, yearText, 0, false), text);
        CPStrCopy(text, payment.libelle, sizeof payment.libelle - 1);
        unsigned int added = 0;
        compte.AddOperation(payment, &added, false);
        changed = true;
    }
    if (changed)
        compte.BringToFront();
    return changed;
}

void ORVUserTVA::DoCmdNewDeclaration()
{
    const ORVCalculTVAItem period = PeriodToDeclare();
    if (!CheckReconciliation(period.GetLastDay()))
        return;
    ORVUserDocumentInterface& group = ORVUserDocumentOf(GetUserPrefs());
    const unsigned short decimals = static_cast<unsigned short>(group.GetDecimals());
    DeclarationTVA proposal = period.outstanding;
    proposal.annee = period.year;
    proposal.periode = period.period;
    for (ORVTVAField field : {offsetof(DeclarationTVA, baseN), offsetof(DeclarationTVA, tvaN),
                              offsetof(DeclarationTVA, baseR), offsetof(DeclarationTVA, tvaR),
                              offsetof(DeclarationTVA, baseN_dom), offsetof(DeclarationTVA, tvaN_dom),
                              offsetof(DeclarationTVA, baseR_dom), offsetof(DeclarationTVA, tvaR_dom),
                              offsetof(DeclarationTVA, tvaAcquisitionCEE),
                              offsetof(DeclarationTVA, tvaAchatPrestationCEE), offsetof(DeclarationTVA, tvaDedImmo),
                              offsetof(DeclarationTVA, tvaDed)})
        ORVTVASet(proposal, field, CPArrondi(ORVTVAGet(proposal, field), decimals, false));
    if (proposal.tvaCredit < 0)
        proposal.tvaCredit = 0;
    unsigned char name[256] = {0};
    if (!ORVDeclarationTvaDialog(group, &proposal, name))
        return;
    CPResourceSet& set = ORVUserStoreOf(GetUserPrefs()).GetDeclarationsTVA();
    set.AddResource(set.GetUniqueID(), name, &proposal, sizeof proposal, nullptr);

    const double due = proposal.tvaDue;
    if (!(due > 0) || !CPYesOrNotDialog(kTVACommandTexts, kCreateOperationText))
        return;
    ORVCompte* compte = nullptr;
    short rateID = 0;
    if (!ChoosePaymentCompte(&compte, &rateID))
        return;
    PlanPayment(*compte, rateID, period, proposal.tvaAReverser, true, kDeclarationPaymentDay, kPaymentPointeDay);
}

void ORVUserTVA::DoCmdGeneratePrevisionnel()
{
    if (!CPConfirmDialog(kTVACommandTexts, kGenerateText))
        return;
    ORVCompte* compte = nullptr;
    short rateID = 0;
    if (!ChoosePaymentCompte(&compte, &rateID))
        return;
    // The periods first: the payments planned change the statement.
    std::vector<ORVCalculTVAItem> forecasts;
    for (unsigned int i = 1, count = GetNbOfTVAItems(); i <= count; ++i) {
        ORVCalculTVAItem item;
        GetTVAItem(i, &item);
        if (item.forecast)
            forecasts.push_back(item);
    }
    for (const ORVCalculTVAItem& period : forecasts)
        PlanPayment(*compte, rateID, period, period.declared.tvaAReverser, false, kForecastPaymentDay,
                    kPaymentPointeDay);
}

void ORVUserTVA::DoCmdEditDeclaration()
{
    ORVCalculTVAItem period;
    if (!GetSelectedPeriod(&period))
        return;
    ORVUserDocumentInterface& group = ORVUserDocumentOf(GetUserPrefs());
    CPResourceSet& set = ORVUserStoreOf(GetUserPrefs()).GetDeclarationsTVA();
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
    ORVUserStoreOf(GetUserPrefs()).GetDeclarationsTVA().SetResource(id, &declaration, sizeof declaration);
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
    ORVGroupCommandsOf(GetUserPrefs()).DoUserTVAReport(infos);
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
    ORVUserStoreOf(GetUserPrefs()).GetName(name);
    const Rect body = ORVPrintDefaultBands(doc, page, env, rect, name);
    if (mTableView)
        mTableView->PrintContents(doc, page, env, body);
}
