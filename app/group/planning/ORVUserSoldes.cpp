/*
 * Computes and shows the balance figures of a group's accounts as a table, with the module holding
 * the settings and the view, and the table and its headers working from them. Before a row is
 * valued, BeforeEvaluatingData loads its amounts and currency into shared members; EvaluateNumData
 * then picks the column and line from them and converts to the display currency. SetShowStatus
 * decides between one and three lines per cell, and the table asks the module for that mode when
 * it values, colours or names a line. Messages from the accounts, the group and the module lead to
 * CellsChanged when a figure may have moved.
 */
#include "app/group/planning/ORVUserSoldes.h"

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteFacets.h"
#include "app/account/document/ORVCompteMessages.h"
#include "app/application/ORVDevisePopUp.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "app/displays/ORVPageBands.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/document/ORVUserModuleRegistry.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPControl.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kSoldesWindowTitles = 360;
constexpr short kSoldesWindowTitle = 17;  // "^1 (Solde global)"
constexpr short kSoldesTexts = 350;
// The columns' titles in list 350, and the colours of their headers (0:
// the default).
constexpr short kSoldesColumnTitles[kSoldesColumns] = {40, 42, 44, 46, 50, 52, 54};
// The last three match kSoldesLineColors, so the bank, real and final balances share the colours
// of the reconciled, committed and planned lines.
constexpr short kSoldesColumnColors[kSoldesColumns] = {0, 0, 0, 0, 5, 4, 3};
// The status lines: "Pointé", "Engagé", "Prévu", and "Montant" alone.
constexpr short kSoldesLineTitles[3] = {28, 25, 22};
constexpr short kSoldesLineColors[3] = {5, 4, 3};
constexpr unsigned char kSoldesLineSymbols[3] = {0xC3, 0xA5, '?'};
constexpr short kSoldesSingleLineTitle = 1;
constexpr short kSoldesColorNegative = 1;
constexpr short kSoldesColorPositive = 2;
// The stored value of mPrefs.display that stands for split cells, not the number of lines, which
// is three. GetShowStatus compares the setting with 2, so the two must stay equal.
constexpr short kSoldesStatusLines = 2;
// The statuses of a detail: reconciled 4, committed 2, planned 1.
constexpr unsigned short kSoldesLineMasks[3] = {4, 2, 1};
// Balances are cumulative: bank takes 4, real 4 + 2 = 6, final 4 + 2 + 1 = 7. These masks must
// follow the running sums made in BeforeEvaluatingData, or a detail would not match the cell it
// opens from.
constexpr unsigned short kSoldesBalanceMasks[3] = {4, 6, 7};
constexpr unsigned short kSoldesAllStatuses = 7;
constexpr unsigned long kSoldesDeviseCommand = 9200;

// The statuses by line: reconciled, committed, planned.
double StatusOf(const MontantSet& set, short line)
{
    switch (line) {
        case 1: return set.pointe;
        case 2: return set.engage;
        case 3: return set.prevu;
        default: return 0;
    }
}

}  // namespace

// The module -------------------------------------------------------------------------------

ORVUserSoldes::ORVUserSoldes(ORVUserPreferences& group, bool registered)
    : ORVUserModule(group, kORVUserSoldesKind, kORVUserSoldesPrintFormat),
      mRegistered(registered),
      mTable(std::make_unique<ORVUserSoldesTable>(group, *this)),
      mTopLeft(std::make_unique<CPTableTopLeft>(*mTable)),
      mColumns(std::make_unique<ORVUserSoldesColumns>(*mTable, group)),
      mRows(std::make_unique<ORVUserSoldesRows>(*mTable, group))
{
    // The registry keeps a plain pointer to this module, which the destructor takes back. An
    // unregistered module stays out of the slot and does not save its settings in ModuleEnding.
    if (mRegistered)
        ORVGroupModuleRegistryOf(group).soldes = this;
    // The settings are read once the table and the headers exist, so the constructors of those
    // parts must not ask the module for its display mode or currency.
    ORVGroupPreferenceBlocksOf(group).Get(&mPrefs);
}

// The slot is cleared only while it still points here, so a module registered later keeps its
// place.
ORVUserSoldes::~ORVUserSoldes()
{
    if (!mRegistered)
        return;
    ORVUserPreferences& group = GetUserPrefs();
    if (ORVGroupModuleRegistryOf(group).soldes == this)
        ORVGroupModuleRegistryOf(group).soldes = nullptr;
}

// The settings go to the group as the module ends; the destructor writes
// nothing.
void ORVUserSoldes::ModuleEnding()
{
    if (mRegistered)
        ORVGroupPreferenceBlocksOf(GetUserPrefs()).Set(mPrefs);
}

// SetTableView has to come first: the stored display is pushed to the view at the end, and without
// a view the number of lines is not set. For a window of the module's own, the group's name
// replaces ^1 in the title pattern; a window handed in is neither titled nor moved here.
void ORVUserSoldes::ISoldeGlobal(CPWindow* window)
{
    IUserModule(window);
    if (!window) {
        if (CPWindow* own = GetWindow()) {
            unsigned char title[256] = {0};
            unsigned char name[256] = {0};
            CPStrGet(kSoldesWindowTitles, kSoldesWindowTitle, title);
            ORVUserStoreOf(GetUserPrefs()).GetName(name);
            CPStrInsertVar(title, 1, name);
            own->SetName(title);
            own->LoadPosition();
            own->Show();
        }
    }
    // This sends the stored mode to the view, which has not been told of it yet. A stored value
    // other than 2 reads as off and is written back as 1.
    SetShowStatus(GetShowStatus());
}

// The setting is written before the table is told, because the table reads it back through
// GetShowStatus whenever it values a cell.
void ORVUserSoldes::SetShowStatus(bool on)
{
    mPrefs.display = on ? kSoldesStatusLines : 1;
    if (mTableView)
        mTableView->SetNbOfLines(on ? 3 : 1);
    mTable->CellsChanged();
}

// The view is borrowed, and the module listens to it to learn of selection changes. A view being
// replaced is left first, so that its messages no longer arrive; null simply detaches the module.
void ORVUserSoldes::SetTableView(CPTableView* view)
{
    if (mTableView && mTableView != view)
        mTableView->RemoveListener(this);
    mTableView = view;
    if (view)
        view->AddListener(this, true);
}

// The setting changes first because GetDeviseCode answers from it, so code run by the base class
// already sees the new currency. The pop-up is set last and follows even when the change did not
// come from the menu.
void ORVUserSoldes::SetDeviseCode(unsigned int code)
{
    mPrefs.devise = code;
    ORVUserModule::SetDeviseCode(code);
    SetMenuDevise(code);
}

unsigned int ORVUserSoldes::GetMenuDevise()
{
    return ORVGetDevisePopUp(GetDeviseMenuControl());
}

void ORVUserSoldes::SetMenuDevise(unsigned int code)
{
    ORVSetDevisePopUp(GetDeviseMenuControl(), code);
}

// Only the listening is set up here; unlike CompteOpened, nothing marks the cells as changed.
void ORVUserSoldes::PreloadCompte(ORVGroupCompteInterface& compte)
{
    compte.GetBroadcaster().AddListener(this, true);
}

void ORVUserSoldes::CompteOpened(ORVGroupCompteInterface& compte)
{
    compte.GetBroadcaster().AddListener(this, true);
    mTable->CellsChanged();
}

// Ends the listening begun in CompteOpened or PreloadCompte. The cells are marked because the row
// now takes its figures from the member entry, or shows none if the account has a password.
void ORVUserSoldes::CompteClosed(ORVGroupCompteInterface& compte)
{
    compte.GetBroadcaster().RemoveListener(this);
    mTable->CellsChanged();
}

// Pages are counted on the default body rectangle and not on the whole page, since PrintContents
// gives the table only the body left by the bands. Without a view the counts are left as the
// caller set them.
void ORVUserSoldes::Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst)
{
    if (mTableView)
        mTableView->Paginate(ORVGetDefaultBodyRect(pageRect), hPages, vPages, acrossFirst);
}

// The bands are drawn first because they return the rectangle that remains for the table. They are
// drawn even without a view, and with an empty name if there is no window.
void ORVUserSoldes::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    unsigned char name[256] = {0};
    if (CPWindow* window = GetWindow())
        window->GetName(name);
    const Rect body = ORVPrintDefaultBands(doc, page, env, rect, name);
    if (mTableView)
        mTableView->PrintContents(doc, page, env, body);
}

// Commands are answered in order: the module's own, then the table view's, then the base class's.
// For the currency command, checked is left untouched.
bool ORVUserSoldes::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    switch (command) {
        case kORVUserShowSoldeGlobalCommand: {
            *enabled = true;
            CPWindow* window = GetWindow();
            *checked = window && window->IsInFront();
            return true;
        }
        case kUserSoldesStatusLinesCommand:
            *enabled = true;
            *checked = GetShowStatus();
            return true;
        case kSoldesDeviseCommand: *enabled = true; return true;
        default: break;
    }
    if (mTableView && mTableView->GetCommandState(command, enabled, checked))
        return true;
    return ORVUserModule::GetCommandState(command, enabled, checked);
}

bool ORVUserSoldes::DoCommand(unsigned long command)
{
    switch (command) {
        // GetCommandState answers for this command, yet false is returned at once here, without
        // trying the view or the base class, so that the caller can pass it on.
        case kORVUserShowSoldeGlobalCommand: return false;  // the group's
        case kUserSoldesStatusLinesCommand: SetShowStatus(!GetShowStatus()); return true;
        case kSoldesDeviseCommand: SetDeviseCode(GetMenuDevise()); return true;
        default: break;
    }
    if (mTableView && mTableView->DoCommand(command))
        return true;
    return ORVUserModule::DoCommand(command);
}

void ORVUserSoldes::ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data)
{
    // Messages from the view stop here. Others, including the account changes handled below, still
    // go on to the base class.
    if (mTableView && sender == static_cast<CPBroadcaster*>(mTableView) && message == kCPTableViewMessage) {
        if (code == kCPTableViewSelectionChanged)
            SelectionChanged();
        return;
    }
    // The sender is not examined: a change in one account marks the whole table, as its total rows
    // depend on each account.
    if (message == kORVCompteMessage &&
        (code == kORVCompteOperationAdded || code == kORVCompteOperationModified ||
         code == kORVCompteOperationDeleted || code == kORVCompteReportValuesChanged ||
         code == kORVComptePlusValuesChanged))
        mTable->CellsChanged();
    ORVUserModule::ListenTo(sender, message, code, data);
}

// The table --------------------------------------------------------------------------------

ORVUserSoldesTable::ORVUserSoldesTable(ORVUserPreferences& group, ORVUserSoldes& module)
    : mGroup(&group), mModule(&module)
{
    // The module is still inside its own constructor here. Its base part is complete, so it can be
    // listened to, but its settings cannot be relied on yet.
    ORVGroupBroadcasterOf(group).AddListener(this, true);
    static_cast<CPBroadcaster&>(module).AddListener(this, true);
    UseBuffer(&mBuffer);
}

// Either pointer may be null when the caller wants only one of the two. The format comes from the
// group, so accounts share it whatever their own settings.
void ORVUserSoldesTable::GetNumContext(short* decimals, bool* thousands)
{
    if (decimals)
        *decimals = ORVUserDocumentOf(*mGroup).GetDecimals();
    if (thousands)
        *thousands = ORVUserDocumentOf(*mGroup).GetThousands();
}

// Loads one row for EvaluateNumData, which ignores its row argument and reads these members.
// Clearing them first matters: each early return below then leaves empty amounts instead of those
// of the row valued before.
void ORVUserSoldesTable::BeforeEvaluatingData(int row)
{
    mReports.Clear();
    mSums.Clear();
    mPlusValues.Clear();
    mTotal.Clear();
    mSoldes.Clear();
    mDevise = 0;
    const short position = static_cast<short>(row);
    ORVGroupMembers& members = ORVGroupMembersOf(*mGroup);
    UserCompte entry;
    // Rows outside 1 to the number of accounts stay empty, and so does an account whose entry has
    // solde off, even when it is open.
    if (row < 1 || row > ORVUserDocumentOf(*mGroup).GetNbOfComptes() || !members.GetCompteInfos(position, &entry) ||
        !entry.solde)
        return;
    ORVGroupCompteInterface* open = nullptr;
    // An account that is being closed counts as closed already, so its row falls through to the
    // figures kept in the entry.
    if (members.GetNthCompte(position, &open, false) && open && !open->IsBeingClosed()) {
        if (auto* compte = ORVCompteOf(open)) {
            compte->GetReportValues(&mReports);
            compte->GetSumsValues(&mSums);
            compte->GetPlusValues(&mPlusValues);
            compte->GetTotauxValues(&mTotal);
            compte->GetSoldesValues(&mSoldes);
            mDevise = compte->GetCompteDevise();
            return;
        }
    }
    if (entry.hasPassword)
        return;  // a protected account shows nothing until it is open
    mReports = entry.reports;
    mSums = entry.sums;
    mPlusValues = entry.plusValues;
    mTotal = mReports + mSums + mPlusValues;
    mSoldes = mTotal;
    // Turns separate amounts into running balances, and the order matters: prevu must add an
    // engage that already holds pointe. With pointe 100, engage -30 and prevu 50, engage becomes
    // 70 and prevu 120, which are the bank, real and final balances 100, 70 and 120.
    mSoldes.engage += mSoldes.pointe;
    mSoldes.prevu += mSoldes.engage;
    mDevise = members.GetCompteDeviseCode(position);
}

// Works only on the row that BeforeEvaluatingData loaded last. The three balance columns share one
// set and differ in the status they read from it.
double ORVUserSoldesTable::EvaluateNumData(int, int column, short line, RGBColor*, unsigned char*, CPHJustif*)
{
    const MontantSet* set = nullptr;
    switch (column) {
        case kSoldesColReport: set = &mReports; break;
        case kSoldesColSomme: set = &mSums; break;
        case kSoldesColPlusValue: set = &mPlusValues; break;
        case kSoldesColTotal: set = &mTotal; break;
        case kSoldesColBanque:
        case kSoldesColReel:
        case kSoldesColFinal: set = &mSoldes; break;
        default: return 0;
    }
    MontantSet shown;
    // Each status is converted from the row's own currency before anything is added or returned,
    // so that rows of accounts in different currencies can be totalled together.
    shown.prevu = mModule->LocalDeviseToDevise(mDevise, set->prevu, 0, 0);
    shown.engage = mModule->LocalDeviseToDevise(mDevise, set->engage, 0, 0);
    shown.pointe = mModule->LocalDeviseToDevise(mDevise, set->pointe, 0, 0);
    const bool lines = mModule->GetShowStatus();
    if (column <= kSoldesColTotal) {
        if (!lines)
            return line == 1 ? shown.Total() : 0;
        return StatusOf(shown, line);
    }
    // A balance stands on its own status's line only.
    const short own = static_cast<short>(column - kSoldesColBanque + 1);
    if (lines ? line != own : line != 1)
        return 0;
    return StatusOf(shown, own);
}

// The range check protects the colour arrays, which are indexed with line - 1 and column - 1. A
// null colour means the caller does not want one.
void ORVUserSoldesTable::SetupCellStyle(int column, short line, double value, RGBColor* color, unsigned char*,
                                        CPHJustif*)
{
    if (!color || column < 1 || column > kSoldesColumns || line < 1 || line > 3)
        return;
    const bool lines = mModule->GetShowStatus();
    short entry = 0;
    // Split cells take the colour of their status; single ones go by sign, with zero counted as
    // positive. A balance below takes its column's colour, on its own line when cells are split.
    if (column <= kSoldesColTotal)
        entry = lines ? kSoldesLineColors[line - 1] : (value >= 0 ? kSoldesColorPositive : kSoldesColorNegative);
    else if (!lines || line == column - kSoldesColBanque + 1)
        entry = kSoldesColumnColors[column - 1];
    if (entry != 0)
        ORVUserDocumentOf(*mGroup).GetColor(entry, color, nullptr);
}

// The style is applied after the base call because the colour of a single-line cell depends on the
// sign of the value returned.
double ORVUserSoldesTable::GetNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                                      CPHJustif* justif)
{
    const double value = CPTable::GetNumData(row, column, line, color, face, justif);
    SetupCellStyle(column, line, value, color, face, justif);
    return value;
}

// The sign tested for the colour is that of the total itself, which may differ from that of its
// rows. The bold face is set last.
double ORVUserSoldesTable::GetNumTotal(int column, short line, RGBColor* color, unsigned char* face,
                                       CPHJustif* justif)
{
    const double value = CPTable::GetNumTotal(column, line, color, face, justif);
    SetupCellStyle(column, line, value, color, face, justif);
    if (face)
        *face = kCPTableBoldFace;
    return value;
}

double ORVUserSoldesTable::GetNumCumul(int column, short line, RGBColor* color, unsigned char* face,
                                       CPHJustif* justif)
{
    const double value = CPTable::GetNumCumul(column, line, color, face, justif);
    SetupCellStyle(column, line, value, color, face, justif);
    if (face)
        *face = kCPTableBoldFace;
    return value;
}

// Single-line mode and lines outside 1 to 3 share the plain title and colour entry 0, which also
// keeps line - 1 inside the arrays.
unsigned char* ORVUserSoldesTable::GetLineName(short line, unsigned char* name, RGBColor* color)
{
    if (!mModule->GetShowStatus() || line < 1 || line > 3) {
        CPStrGet(kSoldesTexts, kSoldesSingleLineTitle, name);
        if (color)
            ORVUserDocumentOf(*mGroup).GetColor(0, color, nullptr);
        return name;
    }
    CPStrGet(kSoldesTexts, kSoldesLineTitles[line - 1], name);
    if (color)
        ORVUserDocumentOf(*mGroup).GetColor(kSoldesLineColors[line - 1], color, nullptr);
    return name;
}

// A blank is returned when cells are not split, and the caller's colour is then left alone.
unsigned char ORVUserSoldesTable::GetLineSymbol(short line, RGBColor* color)
{
    if (!mModule->GetShowStatus() || line < 1 || line > 3)
        return ' ';
    if (color)
        ORVUserDocumentOf(*mGroup).GetColor(kSoldesLineColors[line - 1], color, nullptr);
    return kSoldesLineSymbols[line - 1];
}

std::unique_ptr<CPCellViewer> ORVUserSoldesTable::OpenCell(int row, int column, short line, bool)
{
    const bool lines = mModule->GetShowStatus();
    const unsigned short mask = lines && line >= 1 && line <= 3 ? kSoldesLineMasks[line - 1] : kSoldesAllStatuses;
    const bool balance = column >= kSoldesColBanque && column <= kSoldesColFinal;
    const unsigned short balanceMask = balance ? kSoldesBalanceMasks[column - kSoldesColBanque] : 0;
    if (row >= 1 && row <= ORVUserDocumentOf(*mGroup).GetNbOfComptes()) {
        ORVGroupCompteInterface* open = nullptr;
        auto* compte = ORVGroupMembersOf(*mGroup).GetNthCompte(static_cast<short>(row), &open, false) && open
                           ? ORVCompteOf(open)
                           : nullptr;
        // The figures kept for a closed account have no operations loaded behind them, so there is
        // nothing to open. The false passed to GetNthCompte goes with taking only an account that
        // is already there.
        if (!compte || compte->IsBeingClosed()) {
            CPBeep();
            return nullptr;
        }
        switch (column) {
            // These two columns have no detail filter: the account shows its own panel, and null
            // tells the caller that no viewer follows.
            case kSoldesColReport: compte->DoUserShowListe(1); return nullptr;
            case kSoldesColPlusValue: compte->DoUserShowListe(3); return nullptr;
            case kSoldesColSomme:
                return std::make_unique<ORVCompteSumDetailFilter>(*compte, true, false, mask, kMontantBoth);
            case kSoldesColTotal:
                return std::make_unique<ORVCompteTotalDetailFilter>(*compte, true, false, mask, kMontantBoth);
            default:
                if (balance)
                    return std::make_unique<ORVCompteSoldeDetailFilter>(*compte, true, false, balanceMask,
                                                                        kMontantBoth);
                return nullptr;
        }
    }
    // The total sits just after the last account: with 5 accounts it is row 6. Carried-forward
    // amounts and capital gains have no group detail, so their totals return null.
    if (!GetFirstHeader() || row != ORVUserDocumentOf(*mGroup).GetNbOfComptes() + 1)
        return nullptr;
    switch (column) {
        case kSoldesColSomme: return std::make_unique<ORVUserSumDetailFilter>(*mGroup, true, mask, kMontantBoth);
        case kSoldesColTotal: return std::make_unique<ORVUserTotalDetailFilter>(*mGroup, true, mask, kMontantBoth);
        default:
            if (balance)
                return std::make_unique<ORVUserSoldeDetailFilter>(*mGroup, true, balanceMask, kMontantBoth);
            return nullptr;
    }
}

// Messages from the module end in the first branch, whatever their code. A new display currency
// changes the converted figures and also the title of the pop-up, if the owner supplied one.
void ORVUserSoldesTable::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    if (message == kORVModuleMessage && from == static_cast<CPBroadcaster*>(mModule)) {
        if (code != kORVModuleDeviseChanged)
            return;
        CellsChanged();
        if (CPMenuControlController* control = mModule->GetDeviseMenuControl()) {
            unsigned char name[256] = {0};
            mModule->GetDeviseName(name);
            control->SetTitle(name);
        }
        return;
    }
    // Opening or closing an account switches its row between live figures and kept ones, so the
    // cells must be valued again.
    if (message == kORVUserMessage && (code == kORVUserCompteOpened || code == kORVUserCompteBeingClosed))
        CellsChanged();
}

// The headers ---------------------------------------------------------------------------------

ORVUserSoldesColumns::ORVUserSoldesColumns(CPTable& table, ORVUserPreferences& group)
    : CPTableHeader(table, false), mGroup(&group)
{
}

// An index outside the columns gives an empty name. Where the colour entry is 0, the caller's
// colour is left as it was.
unsigned char* ORVUserSoldesColumns::GetHeaderName(int index, unsigned char* name, unsigned char*, RGBColor* color)
{
    if (index < 1 || index > kSoldesColumns) {
        name[0] = 0;
        return name;
    }
    CPStrGet(kSoldesTexts, kSoldesColumnTitles[index - 1], name);
    if (color && kSoldesColumnColors[index - 1] != 0)
        ORVUserDocumentOf(*mGroup).GetColor(kSoldesColumnColors[index - 1], color, nullptr);
    return name;
}

ORVUserSoldesRows::ORVUserSoldesRows(CPTable& table, ORVUserPreferences& group)
    : CPResourceTableHeader(table, ORVUserStoreOf(group).GetComptes(), true), mGroup(&group)
{
}

// The base class fills in the name first; only the face is then changed. The index check keeps the
// total row, which has no account behind it, out of the lookup.
unsigned char* ORVUserSoldesRows::GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color)
{
    CPResourceTableHeader::GetHeaderName(index, name, face, color);
    ORVGroupCompteInterface* open = nullptr;
    if (face && index >= 1 && index <= ORVUserDocumentOf(*mGroup).GetNbOfComptes() &&
        ORVGroupMembersOf(*mGroup).GetNthCompte(static_cast<short>(index), &open, false) && open)
        *face = kCPTableBoldFace;
    return name;
}
