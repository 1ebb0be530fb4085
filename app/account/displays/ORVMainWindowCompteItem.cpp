/*
 * Fills an account's part of the displays column from static tables, with the account type
 * deciding which entries appear. Install adds the rows, applies the saved expansion and registers
 * the item as a later writer; Uninstall reads the outline back, saves it and clears the row
 * references. The filter rows are built from the account's filter sets and can be rebuilt alone
 * while the rest stays. The account pointer becomes null when the account closes, so code reached
 * after that has to test it first.
 */
#include "app/account/displays/ORVMainWindowCompteItem.h"

#include <exception>

#include "app/account/datasets/ORVComptePreferencesSet.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/application/ORVContainer.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowViews.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "platform/services/ResourceMap.h"

namespace {

// The two account types that IsShown singles out; any other type passes both of its type tests.
constexpr short kCashCompte = 5;
constexpr short kNonBankCompte = 7;
constexpr short kFiltersGroupID = 2200;
// Identifies the base sheet, or the lone "Filtres" entry. Filter sheet n gets this value plus n,
// so the first sheet is 2202 and the third 2204.
constexpr short kFiltersDisplayID = 2201;
constexpr short kDetailDisplayID = 2300;
constexpr unsigned int kFiltersIcon = 16;
constexpr short kFiltersStrings = 359;
constexpr short kBaseSheetString = 50;

// Which accounts show an entry.
enum class Shown { kAlways, kNotNonBank, kBank, kTitres };

// One row of the column. `id` is also the display's number, and `title` is UTF-8 that has to
// become a Pascal string before the view gets it.
struct CompteEntry {
    short id;
    const char* title;
    unsigned int icon;
    Shown shown;
};

// Table order is the order of the rows on screen.
constexpr CompteEntry kSuiviEntries[] = {
    {2001, "Liste des opérations", 6, Shown::kAlways},   {2002, "Courbe de trésorerie", 7, Shown::kNotNonBank},
    {2003, "Site web de la banque", 3, Shown::kBank},     {2004, "Rapprochement Internet", 8, Shown::kBank},
    {2005, "Relevés bancaires", 9, Shown::kBank},         {2400, "Portefeuille", 20, Shown::kTitres},
    {2500, "Notes", 18, Shown::kAlways},
};
// AddFilters finds its place by looking for this entry, so without a "Détail" row no filter rows
// are added.
constexpr CompteEntry kAnalyseEntries[] = {{kDetailDisplayID, "Détail", 19, Shown::kAlways}};
constexpr CompteEntry kSettingsEntries[] = {
    {2901, "Préférences", 25, Shown::kAlways},
    {2902, "Catégories", 25, Shown::kAlways},
    {2905, "Modes de paiement", 25, Shown::kNotNonBank},
    {2904, "Chéquiers", 25, Shown::kNotNonBank},
    {2922, "Tiers", 25, Shown::kAlways},
    {2909, "Destinations de virements", 25, Shown::kAlways},
    {2906, "Opérations automatiques", 25, Shown::kAlways},
    {2907, "Opérations prédéfinies", 25, Shown::kAlways},
    {2910, "Libellés bancaires", 25, Shown::kBank},
    {2401, "Titres", 25, Shown::kTitres},
};

// The group's displays that an account display stands for.
constexpr std::pair<short, short> kGroupCounterparts[] = {
    {1001, 2001}, {1005, 2002}, {1201, 2101}, {1202, 2102}, {1203, 2103}, {1204, 2104},
    {1205, 2105}, {1206, 2106}, {1301, 2201}, {1500, 2300}, {1600, 2400}, {1900, 2900},
    {1903, 2902}, {1904, 2903}, {1907, 2905}, {3000, 2920}, {3001, 2921}, {3051, 2922},
};

// Type 5 passes kNotNonBank but fails kBank, type 7 fails both, and type 1 passes both. kTitres
// ignores the type and depends on `titres` alone.
bool IsShown(Shown shown, short type, bool titres)
{
    switch (shown) {
    case Shown::kAlways:
        return true;
    case Shown::kNotNonBank:
        return type != kNonBankCompte;
    case Shown::kBank:
        return type != kCashCompte && type != kNonBankCompte;
    case Shown::kTitres:
        return titres;
    }
    // Reached only by a value outside the enumerators; such an entry stays hidden.
    return false;
}

// N is deduced from the table passed, so a table can grow without a count to update.
template <std::size_t N>
void AddCompteEntries(CPHierarchicView& column, long group, const CompteEntry (&entries)[N], short type, bool titres)
{
    unsigned char title[256];
    for (const CompteEntry& entry : entries) {
        if (IsShown(entry.shown, type, titres))
            column.AddItem(group, CPHierarchicViewItem(entry.id, CPUtf8ToPString(entry.title, title), entry.icon, true),
                           nullptr);
    }
}

// Adds a heading at the root (parent 0), with no icon and with the last flag false where real
// entries pass true. `ref` receives the row's reference, which Uninstall needs to delete it.
void AddCompteHeading(CPHierarchicView& column, short id, const char* title, long* ref)
{
    unsigned char name[256];
    column.AddGroup(0, CPHierarchicViewItem(id, CPUtf8ToPString(title, name), 0, false), ref);
}

}  // namespace

ORVMainWindowCompteItem::ORVMainWindowCompteItem(ORVMainWindow& window, ORVMainWindowDisplayView& displays,
                                                 ORVCompte* account)
    : ORVMainWindowDocumentItem(window, displays), mCompte(account)
{
    // Listening is what lets ListenTo clear mCompte before it can point at a closed account.
    if (gContainer)
        gContainer->AddListener(this, false);
}

ORVMainWindowCompteItem::~ORVMainWindowCompteItem()
{
    // Covers an item destroyed while still registered, so that the account does not keep a writer
    // that is gone. After a close mCompte is null and there is nothing to withdraw from.
    if (mCompte)
        mCompte->RemoveLaterWriter(*this);
}

// Announces the one array Uninstall would write, sized from the outline as it stands now. mCompte
// is used without a test because Install registers this writer only when there is an account.
void ORVMainWindowCompteItem::AddLaterRecords(std::vector<ResourceWrite>& records)
{
    CPHierViewState state;
    mDisplayView.GetState(state);
    records.push_back(ResourceWrite{ORVCompteStoreOf(*mCompte).GetPreferences().GetType(), kOutlineStateID, 0,
                                    CPResourceSet::ArraySaveSize(state)});
}

// The table is searched first, whatever the previous document: 1500 gives 2300. A display not in
// the table is kept if the previous document was numbered kFirstMember or higher, so 2300 stays
// 2300. Anything else, including 0, gives the operations list, 2001.
short ORVMainWindowCompteItem::FirstDisplay(short previousDocumentID, short previousDisplayID)
{
    for (const auto& [group, compte] : kGroupCounterparts) {
        if (group == previousDisplayID)
            return compte;
    }
    if (previousDocumentID > ORVMainWindow::kFirstMember - 1 && previousDisplayID != 0)
        return previousDisplayID;
    return 2001;
}

void ORVMainWindowCompteItem::Install(bool selectDisplay, short previousDocumentID, short previousDisplayID)
{
    // Without an account, type 1 shows everything but the kTitres entries.
    const short type = mCompte ? ORVCompteStoreOf(*mCompte).GetType() : 1;
    const bool titres = mCompte && ORVCompteStoreOf(*mCompte).HasTitres();

    mDisplayView.AddSpace(0, 2, &mFirstSpace);
    AddCompteHeading(mDisplayView, 2000, "Suivi de trésorerie", &mCompteGroup);
    AddCompteEntries(mDisplayView, mCompteGroup, kSuiviEntries, type, titres);
    mDisplayView.AddSpace(0, 10, &mSecondSpace);
    AddCompteHeading(mDisplayView, 2100, "Analyse", &mAnalyseGroup);
    AddCompteEntries(mDisplayView, mAnalyseGroup, kAnalyseEntries, type, titres);
    // Has to follow the "Analyse" entries, since the filter rows are placed relative to "Détail".
    AddFilters();
    mDisplayView.AddSpace(0, 10, &mThirdSpace);
    AddCompteHeading(mDisplayView, 2900, "Paramètres du compte", &mSettingsGroup);
    AddCompteEntries(mDisplayView, mSettingsGroup, kSettingsEntries, type, titres);

    // The order sets the priority: everything open, then the settings group as the window
    // remembers it, then the account's saved state over both if it can be loaded.
    mDisplayView.ExpandAllItems(0, true);
    mDisplayView.ExpandItem(mSettingsGroup, mMainWindow.GetSettingsExpanded());
    if (mCompte) {
        CPHierViewState state;
        if (ORVCompteStoreOf(*mCompte).GetPreferences().LoadArray(kOutlineStateID, state))
            mDisplayView.SetState(state);
        mCompte->AddLaterWriter(*this);
    }
    // Comes last, when the rows exist and the expansion is settled.
    if (selectDisplay)
        mMainWindow.SelectDisplay(FirstDisplay(previousDocumentID, previousDisplayID), true);
}

void ORVMainWindowCompteItem::Uninstall()
{
    // Read while the settings row still exists; the reference is deleted and zeroed below.
    mMainWindow.SetSettingsExpanded(mDisplayView.IsExpanded(mSettingsGroup));
    // The rows go whatever the save does; a failure then reaches the
    // caller, but for an expansion the account has no room left for, given
    // up as the account's other layouts are.
    std::exception_ptr failure;
    if (mCompte) {
        // The save below writes the same array, so the announced record is withdrawn first.
        mCompte->RemoveLaterWriter(*this);
        CPHierViewState state;
        mDisplayView.GetState(state);
        unsigned char name[1] = {0};
        try {
            ORVCompteStoreOf(*mCompte).GetPreferences().SaveArray(kOutlineStateID, name, state);
        } catch (const CPException& refused) {
            // Only this error is absorbed, and the account is told. Any other exception is kept
            // until the rows are gone, then rethrown at the end.
            if (refused.GetError() == kAddResourceFailedError)
                mCompte->TellLayoutGivenUp();
            else
                failure = std::current_exception();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // References are zeroed as their rows go, so a second pass over them deletes nothing.
    for (long* row : {&mFirstSpace, &mCompteGroup, &mSecondSpace, &mAnalyseGroup, &mThirdSpace, &mSettingsGroup}) {
        if (*row != 0)
            mDisplayView.DeleteItem(*row);
        *row = 0;
    }
    // This row lies under "Analyse" and is not deleted by itself; only its reference needs
    // clearing.
    mFiltersEntry = 0;
    if (failure)
        std::rethrow_exception(failure);
}

void ORVMainWindowCompteItem::RefreshSubDisplayList(short displayID, short selectID)
{
    // The rows follow the sheets and the sheet shown is marked; the display
    // showing it stays.
    mDisplayView.ChangeWithoutSwitching([&] {
        // The rebuild deletes and recreates the filter rows, so it has to precede the selection,
        // which would otherwise be lost with the old row.
        if (displayID == kFiltersDisplayID)
            RefreshFilters(selectID);
        if (selectID != 0)
            mDisplayView.SelectItemByID(selectID);
    });
}

// The filters take one of two forms, a group (2200) or a single entry (2201), and the lookup tries
// both in that order. The lookup also yields the position and expansion, so the new rows take the
// old place even when the form changes, as when the first sheet is created.
void ORVMainWindowCompteItem::RefreshFilters(short selectID)
{
    long index = 0;
    long ref = 0;
    bool expanded = false;
    CPHierarchicViewItem row;
    if (mAnalyseGroup == 0 ||
        (!mDisplayView.GetChildIndexByID(mAnalyseGroup, kFiltersGroupID, &index, &row, &expanded, &ref) &&
         !mDisplayView.GetChildIndexByID(mAnalyseGroup, kFiltersDisplayID, &index, &row, &expanded, &ref)))
        return;
    // The row found is the one to replace, whoever put it there.
    mDisplayView.DeleteItem(ref);
    mFiltersEntry = 0;
    // A sheet to be selected has to be visible, so the group opens for it even if it was folded.
    InsertFilters(index, selectID != 0 || expanded);
}

void ORVMainWindowCompteItem::AddFilters()
{
    // After "Détail", the last entry of "Analyse".
    long index = 0;
    long ref = 0;
    bool expanded = false;
    CPHierarchicViewItem row;
    if (mAnalyseGroup == 0 || !mDisplayView.GetChildIndexByID(mAnalyseGroup, kDetailDisplayID, &index, &row, &expanded, &ref))
        return;
    InsertFilters(index + 1, false);
}

// With no sheets this adds the single entry 2201. With three sheets it adds group 2200 holding the
// base sheet 2201 and then 2202, 2203 and 2204.
void ORVMainWindowCompteItem::InsertFilters(long index, bool expand)
{
    if (!mCompte)
        return;
    CPResourceSet& sets = ORVCompteStoreOf(*mCompte).GetFiltersSets();
    const short count = sets.GetResourcesCount();
    unsigned char title[256];
    if (count == 0) {
        mDisplayView.InsertItem(mAnalyseGroup, index,
                                CPHierarchicViewItem(kFiltersDisplayID, CPUtf8ToPString("Filtres", title),
                                                     kFiltersIcon, true),
                                &mFiltersEntry);
        return;
    }
    mDisplayView.InsertGroup(mAnalyseGroup, index,
                             CPHierarchicViewItem(kFiltersGroupID, CPUtf8ToPString("Filtres", title), 0, false),
                             &mFiltersEntry);
    // Reuses the buffer: the base sheet's title comes from the string list, not from the account.
    CPStrGet(kFiltersStrings, kBaseSheetString, title);
    mDisplayView.AddItem(mFiltersEntry, CPHierarchicViewItem(kFiltersDisplayID, title, kFiltersIcon, true), nullptr);
    // Sets are numbered from 1, which keeps n = 0 free for the base sheet's own number.
    for (short n = 1; n <= count; ++n) {
        sets.GetNthResource(n, title);
        mDisplayView.AddItem(mFiltersEntry,
                             CPHierarchicViewItem(static_cast<short>(kFiltersDisplayID + n), title, kFiltersIcon, true),
                             nullptr);
    }
    if (expand)
        mDisplayView.ExpandItem(mFiltersEntry, true);
}

// `data` is compared with this account's document, so other accounts closing leave mCompte alone.
// Once it is null, Uninstall removes the rows without saving. The base class receives every
// message, including this one.
void ORVMainWindowCompteItem::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (message == kORVContainerMessage && code == kORVCompteClosed && mCompte &&
        data == static_cast<void*>(&ORVCompteDocumentOf(*mCompte)))
        mCompte = nullptr;
    ORVMainWindowDocumentItem::ListenTo(from, message, code, data);
}
