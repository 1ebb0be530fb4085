#include "app/group/analyses/ORVUserBilan.h"

#include <array>

#include "app/group/analyses/ORVUserBilanTable.h"
#include "app/group/lists/ORVUserResourceHandlers.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVPeriodUtils.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/languages/CPFormule.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPSameName.h"

namespace {

constexpr short kFirstKindTitle = 18;  // entries 18 to 21 of list 360: kinds 0 to 3
constexpr short kCategoryMessages = 354;
constexpr short kAskNewName = 1;
constexpr short kAskJoin = 2;
constexpr short kAskObjectif = 58;
constexpr short kObjectifQuestions = 353;
// The months CheckCategories sums.
constexpr int kCheckedMonths = 24;

constexpr std::array<long, 4> kKindViewIDs = {2010, 2011, 2012, 2014};
constexpr std::array<unsigned long, 4> kKindWindowCommands = {2012, 2017, 2018, 2019};

}  // namespace

ORVUserBilan::ORVUserBilan(ORVUserPreferences& group, TypeOfBilan kind, CPResourceSet_T<Categorie>& rows,
                           bool registered)
    : ORVBilanSheet_T<ORVUserModule>(kind, rows, group, kORVUserBilanKind, kORVUserBilanPrintFormat),
      mTable(std::make_unique<ORVUserBilanTable>(group, *this)),
      mTopLeft(std::make_unique<ORVUserBilanTopLeft>(*mTable)),
      mColumns(std::make_unique<ORVUserBilanColumns>(*mTable, *this)),
      mRows(std::make_unique<ORVUserBilanRows>(*mTable, rows)),
      mHandler(std::make_unique<ORVUserCategorieHandler>(group, rows)),
      mRegistered(registered)
{
    InstallFrame(*mTable, *mColumns, *mRows);
    ORVCompteBilanPrefs prefs;
    group.GetPrefs(kind, &prefs);
    UsePrefs(prefs);
    if (mRegistered && KnownKind())
        group.GetModuleRegistry().bilans[kind] = this;
}

ORVUserBilan::~ORVUserBilan()
{
    if (!mRegistered)
        return;
    ORVUserPreferences& group = GetUserPrefs();
    group.SetPrefs(mType, PrefsToSave());
    if (KnownKind() && group.GetModuleRegistry().bilans[mType] == this)
        group.GetModuleRegistry().bilans[mType] = nullptr;
}

void ORVUserBilan::IUserBilan(CPWindow* window)
{
    IUserModule(window);
    if (!window) {
        unsigned char name[256] = {0};
        GetUserPrefs().GetName(name);
        TitleWindow(kFirstKindTitle, name, kKindViewIDs, true);
    }
    if (ORVTotaux* totaux = GetUserPrefs().GetTotaux())
        totaux->LoadBilan();
    CheckCategories();
    SetDisplayMode(GetDisplayMode());
}

void ORVUserBilan::CheckCategories()
{
    ORVTotaux* totaux = GetUserPrefs().GetTotaux();
    if (!totaux)
        return;
    // From the current month of the year before last, month by month.
    const CPDate today = CPGetDate();
    const int first = (CPGetYear(today) - 2) * 12 + (CPGetMonth(today) - 1);
    CPResourceSet_T<Categorie>& set = GetRowsSet();
    for (short n = 1, count = set.GetResourcesCount(); n <= count; ++n) {
        const short id = set.GetNthResource(n, true);
        Categorie categorie;
        set.GetResource(id, &categorie);
        if (categorie.type != 0)
            continue;
        double sum = 0;
        for (int m = first; m < first + kCheckedMonths; ++m) {
            ExtMontantSet amounts;
            totaux->GetCategorieTotaux(id, static_cast<unsigned short>(m % 12 + 1), static_cast<unsigned short>(m / 12),
                                       &amounts);
            sum += double(amounts);
        }
        categorie.type = sum > 0 ? 2 : 1;
        set.SetResource(id, categorie);
    }
}

// Categories -------------------------------------------------------------------------

void ORVUserBilan::DoCmdEdit()
{
    if (short id = 0; GetSelectedCategorie(&id))
        mHandler->EditResource(id);
}

void ORVUserBilan::DoCmdRename()
{
    short id = 0;
    if (!GetSelectedCategorie(&id))
        return;
    unsigned char name[256] = {0};
    GetRowsSet().GetResourceName(id, name);
    if (!CPAskDialog(kCategoryMessages, kAskNewName, name) || name[0] == 0)
        return;
    // The group's whole set: a category of another kind may bear the name.
    if (CPFindSameName(GetUserPrefs().GetCategories(), name) != 0 && !CPConfirmDialog(kCategoryMessages, kAskJoin))
        return;
    mHandler->RenameResource(id, name);
}

void ORVUserBilan::DoCmdDelete()
{
    if (short id = 0; GetSelectedCategorie(&id))
        mHandler->DeleteResource(id);
}

void ORVUserBilan::DoCmdGroup()
{
    const std::vector<short> selected = GetSelectedCategories();
    CPArray_T<short> ids;
    for (short id : selected)
        ids.AddItem(id);
    if (ids.GetNumItems() > 0)
        mHandler->GroupResources(ids);
}

void ORVUserBilan::DoCmdSort()
{
    mHandler->SortResources();
}

void ORVUserBilan::DoCmdCategories()
{
    mHandler->EditResources();
}

void ORVUserBilan::EditObjectif(short id)
{
    if (id == 0 || !GetRowsSet().ResourceExists(id))
        return;
    Categorie categorie;
    GetRowsSet().GetResource(id, &categorie);
    ORVUserPreferences& group = GetUserPrefs();
    unsigned char name[256] = {0};
    unsigned char question[256] = {0};
    unsigned char answer[256] = {0};
    GetRowsSet().GetResourceName(id, name);
    CPStrGet(kObjectifQuestions, kAskObjectif, question);
    CPStrInsertVar(question, 1, name);
    MacNumToStr(categorie.objectif, answer, group.GetDecimals(), group.GetThousands());
    if (!CPAskDialog(question, answer))
        return;
    CPStandardFunctions functions;
    double value = 0;
    if (!CPEvaluateFormule(answer, &functions, &value, nullptr, nullptr, nullptr)) {
        CPBeep();
        return;
    }
    categorie.objectif = value;
    GetRowsSet().SetResource(id, categorie);
}

// Commands ------------------------------------------------------------------------------

bool ORVUserBilan::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    switch (command) {
        case kUserBilanDeleteCommand:
        case kUserBilanEditCommand:
        case kUserBilanRenameCommand:
        case kUserBilanGroupCommand: *enabled = CategorieSelected(); return true;
        case kUserBilanCategoriesCommand:
        case kUserBilanSortCommand: *enabled = true; return true;
        default: break;
    }
    for (std::size_t kind = 0; kind < kKindWindowCommands.size(); ++kind) {
        if (command == kKindWindowCommands[kind]) {
            // The group runs the window item; the sheet only marks its own.
            *enabled = kind == mType;
            CPWindow* window = GetWindow();
            *checked = *enabled && window && window->IsInFront();
            return false;
        }
    }
    return ORVBilanSheet_T<ORVUserModule>::GetCommandState(command, enabled, checked);
}

bool ORVUserBilan::DoCommand(unsigned long command)
{
    switch (command) {
        case kUserBilanDeleteCommand: DoCmdDelete(); return true;
        case kUserBilanEditCommand: DoCmdEdit(); return true;
        case kUserBilanRenameCommand: DoCmdRename(); return true;
        case kUserBilanGroupCommand: DoCmdGroup(); return true;
        case kUserBilanCategoriesCommand: DoCmdCategories(); return true;
        case kUserBilanSortCommand: DoCmdSort(); return true;
        default: break;
    }
    return ORVBilanSheet_T<ORVUserModule>::DoCommand(command);
}

// The sheets of one kind of category ------------------------------------------------------

ORVUserSubBilan::ORVUserSubBilan(ORVUserPreferences& group, TypeOfBilan kind, bool registered)
    : ORVSubBilan_T<ORVUserBilan>(group.GetCategories(), group, kind, registered)
{
}
