#include "app/business/parties/ORVProUserTiers.h"

#include <array>

#include "app/application/ORVWindow.h"
#include "app/displays/ORVPeriodPrompts.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserTotaux.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/persistence/CPSameName.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kTiersMessages = 611;
constexpr short kTiersPrefsPane = 16;

struct KindFacts {
    long showViewID;
    unsigned int moduleType;
    short title;  // entry of list 360
};
// By kind of third party, 0 (all) to 5.
constexpr std::array<KindFacts, 6> kKinds = {{
    {2015, 'eTie', 31},
    {2016, 'eTiC', 27},
    {2017, 'eTiF', 29},
    {2018, 0, 33},
    {2020, 'eTiO', 37},
    {2019, 'eTiA', 35},
}};

const KindFacts* FactsOf(TypeOfTiers kind)
{
    return kind < kKinds.size() ? &kKinds[kind] : nullptr;
}

}  // namespace

// The window -----------------------------------------------------------------------------

ORVUserTiers::ORVUserTiers(ORVUserPreferences& group, TypeOfTiers kind, CPResourceSet_T<UserTiers>& rows,
                           bool registered)
    : ORVBilanSheet_T(kBilanResultat, rows, group, kORVUserTiersSuiviModule, kORVUserTiersPrintFormat),
      mKind(kind),
      mRegistered(registered)
{
    mTable = std::make_unique<ORVUserTiersTable>(group, *this);
    mTopLeft = std::make_unique<ORVUserTiersTopLeft>(*mTable);
    mColumns = std::make_unique<ORVUserTiersColumns>(*mTable, *this);
    mRows = std::make_unique<ORVUserTiersRows>(*mTable, rows);
    InstallFrame(*mTable, *mColumns, *mRows);
    ORVUserTiersPrefs prefs;
    group.GetPrefs(&prefs);
    UsePrefs(prefs);
    if (mRegistered && FactsOf(mKind))
        group.GetModuleRegistry().tiers[mKind] = this;
}

ORVUserTiers::~ORVUserTiers()
{
    if (!mRegistered || !FactsOf(mKind))
        return;
    ORVUserPreferences& group = GetUserPrefs();
    group.SetPrefs(PrefsToSave());
    if (group.GetModuleRegistry().tiers[mKind] == this)
        group.GetModuleRegistry().tiers[mKind] = nullptr;
}

void ORVUserTiers::IUserTiers(CPWindow* window)
{
    IUserModule(window);
    if (const KindFacts* facts = FactsOf(mKind))
        if (auto* placed = dynamic_cast<ORVWindow*>(GetWindow()))
            placed->SetShowViewID(facts->showViewID);
    CheckTiers();
    SetDisplayMode(GetDisplayMode());
    SetDisplayTTC(GetDisplayTTC());
    if (!window) {
        if (CPWindow* own = GetWindow()) {
            own->LoadPosition();
            own->Show();
        }
    }
}

void ORVUserTiers::SetDisplayTTC(bool ttc)
{
    mPrefs.display_ttc = ttc ? 1 : 0;
    if (ORVTotaux* totaux = GetUserPrefs().GetTotaux())
        totaux->SetTiersTTC(ttc);
    UpdateWindowTitle();
}

void ORVUserTiers::UpdateWindowTitle()
{
    CPWindow* window = GetWindow();
    if (!window)
        return;
    unsigned char title[256] = {0};
    if (const KindFacts* facts = FactsOf(mKind)) {
        unsigned char name[256] = {0};
        CPStrGet(360, facts->title, title);
        GetUserPrefs().GetName(name);
        CPStrInsertVar(title, 1, name);
    } else {
        window->GetName(title);
    }
    unsigned char suffix[256] = {0};
    CPStrConcat(title, CPString(" - "));
    CPStrGet(375, GetDisplayTTC() ? 50 : 48, suffix);  // "TTC", "HT"
    CPStrConcat(title, suffix);
    window->SetName(title);
}

void ORVUserTiers::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    unsigned char title[256] = {0};
    GetUserPrefs().GetName(title);
    GetFrame().PrintContents(doc, page, env, rect, title, nullptr);
}

unsigned int ORVUserTiers::GetModuleType() const
{
    const KindFacts* facts = FactsOf(mKind);
    return facts ? facts->moduleType : 0;
}

void ORVUserTiers::DoCmdDelete()
{
    unsigned char where[256] = {0};
    GetUserPrefs().GetName(where);
    short id = 0;
    if (!GetSelectedTiers(&id))
        return;
    if (GetUserPrefs().TiersIsUsed(id, where)) {
        unsigned char alert[256] = {0};
        CPStrGet(kTiersMessages, 3, alert);  // "Impossible de supprimer ce tiers, il est utilisé dans ^1 !"
        CPStrInsertVar(alert, 1, where);
        CPAlertDialog(alert);
        return;
    }
    unsigned char name[256] = {0};
    unsigned char question[256] = {0};
    GetRowsSet().GetResourceName(id, name);
    CPStrGet(kTiersMessages, 4, question);  // "Confirmez-vous la suppression du tiers ^1 ?"
    CPStrInsertVar(question, 1, name);
    if (CPYesOrNotDialog(question))
        GetRowsSet().RemoveResource(id);
}

void ORVUserTiers::DoCmdEdit()
{
    short id = 0;
    if (!GetSelectedTiers(&id))
        return;
    short position = 0;
    GetRowsSet().ModifyResource(id, nullptr, &position);
}

void ORVUserTiers::DoCmdRename()
{
    short id = 0;
    if (!GetSelectedTiers(&id))
        return;
    unsigned char name[256] = {0};
    GetRowsSet().GetResourceName(id, name);
    if (!CPAskDialog(kTiersMessages, 1, name) || name[0] == 0)
        return;
    if (CPFindSameName(GetRowsSet(), name) != 0 && !CPYesOrNotDialog(kTiersMessages, 2))
        return;
    GetUserPrefs().RenameTiers(id, name);
}

void ORVUserTiers::DoCmdGroup()
{
    const std::vector<short> ids = GetSelectedCategories();
    if (ids.empty())
        return;
    unsigned char prompt[256] = {0};
    CPStrGet(kTiersMessages, 5, prompt);  // "Regrouper avec quelle tiers ?"
    Point position = GetUserPrefs().GetEnumerationPos();
    short target = 0;
    if (!CPChooseResource(prompt, GetRowsSet(), &target, false, &position) || target == 0)
        return;
    for (const short id : ids) {
        if (id == target)
            continue;
        // The set refuses a party an account still uses: that one stays,
        // with its invoices, named in the set's alert.
        unsigned char where[256] = {0};
        if (GetUserPrefs().TiersIsUsedByComptes(id, where)) {
            unsigned char name[256] = {0};
            unsigned char alert[256] = {0};
            GetRowsSet().GetResourceName(id, name);
            CPStrGet(258, 6, alert);  // "Impossible de supprimer ^1 !"
            CPStrInsertVar(alert, 1, name);
            CPAlertDialog(alert);
            continue;
        }
        GetUserPrefs().ChangeTiers(id, target);
        GetRowsSet().RemoveResource(id);
    }
}

void ORVUserTiers::DoCmdTiers()
{
    GetUserPrefs().SetDefaultPrefsPane(kTiersPrefsPane);
    GetUserPrefs().EditParametres(nullptr);
}

void ORVUserTiers::DoCmdSort()
{
    GetRowsSet().SortResources();
}

void ORVUserTiers::EditObjectif(short id)
{
    CPResourceSet_T<UserTiers>& set = GetRowsSet();
    if (id == 0 || !set.ResourceExists(id))
        return;
    UserTiers record;
    set.GetResource(id, &record);
    ORVUserPreferences& group = GetUserPrefs();
    unsigned char name[256] = {0};
    unsigned char question[256] = {0};
    unsigned char answer[256] = {0};
    set.GetResourceName(id, name);
    CPStrGet(353, 58, question);  // "Objectif mensuel pour ^1 (ex: -1000) ?"
    CPStrInsertVar(question, 1, name);
    MacNumToStr(record.objectif, answer, group.GetDecimals(), group.GetThousands());
    if (!CPAskDialog(question, answer))
        return;
    double value = 0;
    if (!MacStrToNum(answer, &value)) {
        CPBeep();
        return;
    }
    record.objectif = value;
    set.SetResource(id, record);
}

void ORVUserTiers::DoCmdAskPeriodLength()
{
    int months = 0;
    if (!ORVAskPeriodLength(GetPeriod(), &months))
        return;
    if (months < 1 || months > kORVUserTiersMaxMonths) {
        CPBeep();
        return;
    }
    DoCmdDefinePeriodLength(static_cast<short>(months));
}

bool ORVUserTiers::GetModuleCommandState(unsigned long command, bool* enabled, bool* checked)
{
    switch (command) {
        case kUserTiersDeleteCommand:
        case kUserTiersEditCommand:
        case kUserTiersRenameCommand:
        case kUserTiersGroupCommand: *enabled = TiersSelected(); return true;
        case kUserTiersSettingsCommand:
        case kUserTiersSortCommand: *enabled = true; return true;
        case kUserTiersHTCommand:
        case kUserTiersTTCCommand:
            *enabled = true;
            *checked = GetDisplayTTC() == (command == kUserTiersTTCCommand);
            return true;
        case kUserTiersWindowCommand: {
            // The group runs it.
            CPWindow* window = GetWindow();
            *enabled = true;
            *checked = window && window->IsInFront();
            return false;
        }
        default: return false;
    }
}

bool ORVUserTiers::DoModuleCommand(unsigned long command)
{
    switch (command) {
        case kUserTiersDeleteCommand: DoCmdDelete(); return true;
        case kUserTiersEditCommand: DoCmdEdit(); return true;
        case kUserTiersRenameCommand: DoCmdRename(); return true;
        case kUserTiersGroupCommand: DoCmdGroup(); return true;
        case kUserTiersSettingsCommand: DoCmdTiers(); return true;
        case kUserTiersSortCommand: DoCmdSort(); return true;
        case kUserTiersHTCommand:
        case kUserTiersTTCCommand: SetDisplayTTC(command == kUserTiersTTCCommand); return true;
        case kBilanPeriodLengthCommand: DoCmdAskPeriodLength(); return true;
        default: return false;
    }
}

// The window of one kind -------------------------------------------------------------------

ORVUserSubTiers::ORVUserSubTiers(ORVUserPreferences& group, TypeOfTiers kind, bool registered)
    : ORVUserSubTiersResourceSet(group, kind), ORVUserTiers(group, kind, *this, registered)
{
    mMembers.CheckArray();
}

void ORVUserSubTiers::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (from != static_cast<CPBroadcaster*>(mMaster)) {
        ORVUserTiers::ListenTo(from, message, code, data);
        return;
    }
    ORVUserSubTiersResourceSet::ListenTo(from, message, code, data);
    if (message == kCPResourceMessage)
        KeepMembersCurrent(code);
}

// The table --------------------------------------------------------------------------------

ORVUserTiersTable::ORVUserTiersTable(ORVUserPreferences& group, ORVUserTiers& window)
    : ORVBilanPeriodTable(window, window, group.GetTotaux()), mGroup(&group), mWindow(&window)
{
    group.AddListener(this, true);
}

ORVUserTiersTable::~ORVUserTiersTable() = default;

void ORVUserTiersTable::GetNumContext(short* decimals, bool* thousands)
{
    if (decimals)
        *decimals = mGroup->GetResultsDecimals();
    if (thousands)
        *thousands = mGroup->GetThousands();
}

void ORVUserTiersTable::GetColor(short id, RGBColor* color)
{
    mGroup->GetColor(id, color, nullptr);
}

void ORVUserTiersTable::GetRowTotals(short id, unsigned short firstMonth, unsigned short firstYear,
                                     unsigned short lastMonth, unsigned short lastYear,
                                     std::vector<ExtMontantSet>* months, ExtMontantSet* total)
{
    ORVTotaux* totaux = GetTotaux();
    if (!totaux)
        return;
    CPArray_T<TiersTotalItem> items;
    totaux->TiersTotauxToArray(id, firstMonth, firstYear, lastMonth, lastYear, items, total);
    ORVAppendMonths(items, months);
}

bool ORVUserTiersTable::ChangesCells(unsigned int code)
{
    return code == kTotauxPreloadDone || code == kTotauxCompteLoaded || code == kTotauxTiersChanged;
}

bool ORVUserTiersTable::CellToData(const CPCell& cell, short yearShift, unsigned short* month, unsigned short* year,
                                   short* id)
{
    if (mWindow->GetTypeOfTiers() == kTiersTous && cell.fRow == mWindow->GetNbOfRecords() + 1) {
        if (!ORVPeriodMonthOfColumn(mWindow->GetPeriod(), cell.fColumn, yearShift, month, year))
            return false;
        *id = 0;
        return true;
    }
    return ORVBilanPeriodTable::CellToData(cell, yearShift, month, year, id);
}

bool ORVUserTiersTable::DataToCell(unsigned short month, unsigned short year, short id, CPCell* cell)
{
    if (id != 0)
        return ORVBilanPeriodTable::DataToCell(month, year, id, cell);
    int column = 0;
    if (mWindow->GetTypeOfTiers() != kTiersTous || !ORVPeriodColumnOfMonth(mWindow->GetPeriod(), month, year, &column))
        return false;
    *cell = CPCell(column, mWindow->GetNbOfRecords() + 1);
    return true;
}

std::unique_ptr<CPCellViewer> ORVUserTiersTable::OpenCell(int row, int column, short line, bool)
{
    using Row = ORVBilanCellTarget::Row;
    using Column = ORVBilanCellTarget::Column;
    const ORVBilanCellTarget t = TargetOf(column, row, line);
    const unsigned short mask = t.opening.statusMask;
    const MontantType amounts = t.opening.montantType;
    const bool ttc = mWindow->GetDisplayTTC();
    const bool ht = !ttc;
    const TvaFilter vat = ttc ? 2 : 0;
    const TypeOfTiers kind = mWindow->GetTypeOfTiers();
    switch (t.row) {
        case Row::kRecord:
            if (t.column == Column::kMonth)
                return std::make_unique<ORVUserTiersTiersMonthDetailFilter>(*mGroup, ht, mask, amounts, vat, t.id,
                                                                            t.month, t.year);
            if (t.column == Column::kSummary)
                return std::make_unique<ORVUserTiersTiersMonthsDetailFilter>(
                    *mGroup, ht, mask, amounts, vat, t.id, t.firstMonth, t.firstYear, t.lastMonth, t.lastYear);
            if (t.column == Column::kObjectif)
                mWindow->EditObjectif(t.id);
            return nullptr;
        case Row::kTotal:
            if (t.column == Column::kMonth)
                return std::make_unique<ORVUserTiersAllTiersMonthDetailFilter>(*mGroup, ht, mask, amounts, vat, kind,
                                                                               t.month, t.year);
            if (t.column == Column::kSummary)
                return std::make_unique<ORVUserTiersAllTiersMonthsDetailFilter>(
                    *mGroup, ht, mask, amounts, vat, t.firstMonth, t.firstYear, t.lastMonth, t.lastYear, kind);
            return nullptr;
        case Row::kCumul:
            if (t.column == Column::kMonth)
                return std::make_unique<ORVUserTiersAllTiersMonthsDetailFilter>(
                    *mGroup, ht, mask, amounts, vat, t.firstMonth, t.firstYear, t.month, t.year, kind);
            return nullptr;
        default: return nullptr;
    }
}
