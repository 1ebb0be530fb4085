/*
 * Runs the group's securities portfolio: its period, its window, the editing of a security and the
 * fetching of quotes. The group's set, mTitres, lists securities by position, and TitreAt turns a
 * position into the account that holds the security and its number there. Edits and quote updates
 * go to that account, not to the group's set, which is rebuilt from the accounts. Commands reach
 * the period first, then the module's own cases, then the view.
 */
#include "app/group/planning/ORVUserTitres.h"

#include <vector>

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVSecurityQuotes.h"
#include "app/account/treasury/ORVCompteTitres.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/displays/ORVPeriodPrompts.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/group/document/ORVUserModuleRegistry.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/document/ORVUserTotaux.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/lists/ORVUserSetsOwner.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kUserTitresWindowTitles = 360;
constexpr short kUserTitresWindowTitle = 67;  // "^1 (Portefeuille global)"
constexpr short kUserTitresProgressList = 439;
constexpr short kUserTitresProgress = 15;  // "Récupération des cours sur Internet"

}  // namespace

// The corner and the headers are built on the table, so it has to exist before them. The period is
// restored from the saved record, and PeriodChanged is called directly, without the table refresh
// that PeriodWasChanged adds.
ORVUserTitres::ORVUserTitres(ORVUserPreferences& group, bool registered)
    : ORVTitresModule(group, kORVUserTitresKind, kORVUserTitresPrintFormat),
      mTitres(&ORVUserSetsOwnerOf(group).GetTitres()),
      mRegistered(registered),
      mTable(std::make_unique<ORVUserTitresTable>(group, *this)),
      mTopLeft(std::make_unique<CPTableTopLeft>(*mTable)),
      mColumns(std::make_unique<ORVUserTitresColumns>(*mTable, *this)),
      mRows(std::make_unique<ORVUserTitresRows>(*mTable, ORVUserSetsOwnerOf(group).GetTitres()))
{
    if (mRegistered)
        ORVGroupModuleRegistryOf(group).titres = this;
    ORVGroupPreferenceBlocksOf(group).Get(&mPrefs);
    mPeriod.SetBeginDate(mPrefs.period.begin);
    mPeriod.SetEndDate(mPrefs.period.end);
    PeriodChanged();
}

// Only the module still in the slot clears it, so one registered later is not lost.
ORVUserTitres::~ORVUserTitres()
{
    if (!mRegistered)
        return;
    ORVUserPreferences& group = GetUserPrefs();
    if (ORVGroupModuleRegistryOf(group).titres == this)
        ORVGroupModuleRegistryOf(group).titres = nullptr;
}

// The settings go to the group as the module ends; the destructor writes
// nothing.
void ORVUserTitres::ModuleEnding()
{
    if (!mRegistered)
        return;
    // The live dates are in mPeriod, so they are copied back into the record before it is stored;
    // otherwise the group would get the dates read at the start.
    mPrefs.period.begin = mPeriod.GetBeginDate();
    mPrefs.period.end = mPeriod.GetEndDate();
    ORVGroupPreferenceBlocksOf(GetUserPrefs()).Set(mPrefs);
}

// Only a window of the module's own is titled, placed and shown here; one handed in by the caller
// is left as it is.
void ORVUserTitres::IUserTitres(CPWindow* window)
{
    IUserModule(window);
    if (!window) {
        if (CPWindow* own = GetWindow()) {
            unsigned char title[256] = {0};
            unsigned char name[256] = {0};
            CPStrGet(kUserTitresWindowTitles, kUserTitresWindowTitle, title);
            ORVUserStoreOf(GetUserPrefs()).GetName(name);
            CPStrInsertVar(title, 1, name);
            own->SetName(title);
            own->LoadPosition();
            own->Show();
        }
    }
    // The group may have no totals object, in which case there is nothing to listen to.
    if (ORVUserTotaux* totaux = ORVGroupTotauxOf(GetUserPrefs()))
        totaux->AddListener(this, true);
}

// Period ---------------------------------------------------------------------------------

void ORVUserTitres::PeriodWasChanged(bool moved)
{
    // The table and headers are refreshed before PeriodChanged runs, so it finds them already set
    // for the new period.
    ORVTitresPeriodRefresh(*mTable, *mColumns, *mRows, moved);
    PeriodChanged();
}

// Nothing is refreshed when ORVSetPeriodLength returns false.
void ORVUserTitres::DoCmdDefinePeriodLength(short months)
{
    if (ORVSetPeriodLength(mPeriod, months))
        PeriodWasChanged(false);
}

// Selection and securities ------------------------------------------------------------------

bool ORVUserTitres::TitreAt(short position, ORVCompte** compte, short* id)
{
    ORVCompteInterface* holder = nullptr;
    short inAccount = 0;
    // A position without a holding account, or with number 0 inside it, is refused, and the
    // caller's outputs are then left untouched. Both outputs are optional.
    if (!mTitres->GetTitreInfos(position, &holder, &inAccount) || !holder || inAccount == 0)
        return false;
    auto* found = ORVCompteOf(holder);
    if (!found)
        return false;
    if (compte)
        *compte = found;
    if (id)
        *id = inAccount;
    return true;
}

// The id given back is the position in the group's list, not the number inside the account.
// Callers pass it through TitreAt before they touch the account.
bool ORVUserTitres::GetSelectedTitre(ORVCompte** compte, short* id)
{
    const int position = ORVSelectedTitrePosition(mTableView, mTitres->GetResourcesCount());
    if (position == 0)
        return false;
    ORVCompteInterface* holder = nullptr;
    if (!mTitres->GetCompte(static_cast<short>(position), &holder) || !holder)
        return false;
    if (compte)
        *compte = ORVCompteOf(holder);
    if (id)
        *id = static_cast<short>(position);
    return true;
}

// Here id is a position in the group's list; inAccount is the number used for the account's own
// set.
bool ORVUserTitres::EditTitre(short id)
{
    ORVCompte* compte = nullptr;
    short inAccount = 0;
    if (!TitreAt(id, &compte, &inAccount))
        return false;
    CPResourceSet& titres = ORVCompteStoreOf(*compte).GetTitres();
    if (!titres.ResourceExists(inAccount))
        return false;
    unsigned char name[256] = {0};
    titres.GetResourceName(inAccount, name);
    Titre titre;
    titres.GetResource(inAccount, &titre, sizeof titre);
    // The dialog works on local copies of the name and the record, so a false result leaves the
    // account unchanged.
    if (!ORVCompteTitreDialog(&ORVCompteInterfaceOf(*compte), name, &titre, true))
        return false;
    // The account's set tells the group's, which rebuilds its list.
    titres.SetResource(inAccount, &titre, sizeof titre);
    // The name is stored apart from the record and needs its own write. Using inAccount stays
    // right even if the group's list was rebuilt by the write above, since that number belongs to
    // the account.
    titres.SetResourceName(inAccount, name);
    return true;
}

void ORVUserTitres::DoCmdTitreEdit()
{
    short id = 0;
    if (GetSelectedTitre(nullptr, &id))
        EditTitre(id);
}

// The selection gives a position, which TitreAt then resolves; if either step fails, nothing
// happens.
void ORVUserTitres::DoCmdTitreInfosOnInternet()
{
    short position = 0, id = 0;
    ORVCompte* compte = nullptr;
    if (GetSelectedTitre(nullptr, &position) && TitreAt(position, &compte, &id))
        ORVSecurityQuotesOf(*compte).DisplayTitreInfosOnInternet(id, nullptr, nullptr);
}

void ORVUserTitres::DoCmdUpdateRateOnInternet()
{
    short position = 0, id = 0;
    ORVCompte* compte = nullptr;
    if (!GetSelectedTitre(nullptr, &position) || !TitreAt(position, &compte, &id))
        return;
    Titre titre;
    ORVCompteStoreOf(*compte).GetTitres().GetResource(id, &titre, sizeof titre);
    unsigned char error[256] = {0};
    if (ORVSecurityQuotesOf(*compte).UpdateRateOnInternet(id, error))
        return;
    // A failed update is reported only if the security has a code to ask for; without one, the
    // command ends silently.
    if (ORVTitreHasCode(titre))
        ORVReportQuotesUpdate(1, error);
}

void ORVUserTitres::DoCmdUpdateRatesOnInternet()
{
    // The set rebuilds as each account's quote changes: the entries are
    // taken first, in their order.
    struct Entry {
        ORVCompte* compte;
        short id;
    };
    std::vector<Entry> entries;
    // Positions that no longer resolve are skipped. The entries hold borrowed account pointers, so
    // the accounts must stay alive until the loop below is done.
    const short count = mTitres->GetResourcesCount();
    for (short n = 1; n <= count; ++n) {
        ORVCompte* compte = nullptr;
        short id = 0;
        if (TitreAt(n, &compte, &id))
            entries.push_back({compte, id});
    }
    int failures = 0;
    unsigned char lastError[256] = {0};
    {
        // The inner block ends the life of the progress dialog before the result is reported.
        CPDialDialog progress(kUserTitresProgressList, kUserTitresProgress, 0, 0);
        for (std::size_t j = 0; j < entries.size(); ++j) {
            const Entry& entry = entries[j];
            Titre titre;
            ORVCompteStoreOf(*entry.compte).GetTitres().GetResource(entry.id, &titre, sizeof titre);
            unsigned char error[256] = {0};
            // A security without any code is not asked for: no failure.
            if (!ORVSecurityQuotesOf(*entry.compte).UpdateRateOnInternet(entry.id, error) && ORVTitreHasCode(titre)) {
                ++failures;
                // Only the latest error text is kept, while the count covers all the failures.
                CPStrCopy(error, lastError);
            }
            // With 3 entries the dial shows 33, 66 and 100. An empty list never gets here, so
            // there is no division by zero.
            progress.SetValue(static_cast<short>((j + 1) * 100 / entries.size()));
        }
    }
    ORVReportQuotesUpdate(failures, lastError);
}

// Printing ----------------------------------------------------------------------------------

void ORVUserTitres::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    unsigned char name[256] = {0};
    ORVUserStoreOf(GetUserPrefs()).GetName(name);
    ORVPrintTitres(mTableView, doc, page, env, rect, name);
}

// Commands ------------------------------------------------------------------------------------

bool ORVUserTitres::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    // The period commands are tried first; those they do not recognise go on to the cases below
    // and finally to the view.
    if (ORVTitresPeriodCommandState(mPeriod, command, enabled, checked))
        return true;
    switch (command) {
        case kORVUserShowTitresGlobauxCommand: {
            *enabled = true;
            CPWindow* window = GetWindow();
            *checked = window && window->IsInFront();
            return true;
        }
        // Updating from a file is never offered here, and DoCommand takes the command without
        // doing anything.
        case kTitresUpdateByFileCommand: *enabled = false; return true;
        // Updating all quotes belongs to the registered module; DoCommand tests the same flag
        // again, so a command sent without asking for its state has no effect elsewhere.
        case kTitresUpdateAllCommand: *enabled = mRegistered; return true;
        case kTitresInfosCommand:
        case kTitresUpdateOneCommand:
        case kTitresEditCommand: *enabled = TitreSelected(); return true;
        case kTitresDeviseCommand: *enabled = true; return true;
        default: break;
    }
    return ViewCommandState(command, enabled, checked);
}

bool ORVUserTitres::DoCommand(unsigned long command)
{
    // The callback refreshes the table when a period command changes the dates, with moved passed
    // on to the refresh.
    if (ORVDoTitresPeriodCommand(mPeriod, command, [this](bool moved) { PeriodWasChanged(moved); }))
        return true;
    switch (command) {
        case kORVUserShowTitresGlobauxCommand: return false;  // the group's
        case kTitresUpdateByFileCommand: return true;
        case kTitresUpdateAllCommand:
            if (mRegistered)
                DoCmdUpdateRatesOnInternet();
            return true;
        case kTitresInfosCommand: DoCmdTitreInfosOnInternet(); return true;
        case kTitresUpdateOneCommand: DoCmdUpdateRateOnInternet(); return true;
        case kTitresEditCommand: DoCmdTitreEdit(); return true;
        case kTitresDeviseCommand: SetDeviseCode(GetMenuDevise()); return true;
        default: break;
    }
    return DoViewCommand(command);
}

