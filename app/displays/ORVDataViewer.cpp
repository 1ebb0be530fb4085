/*
 * Keeps a list window's sort column, column layout and page setup between sessions, and turns menu
 * and toolbar commands into actions on its lines. The page setup is read during construction and
 * the other two by LoadPreferences; Ending writes all three back once, whichever of CloseAsked and
 * WindowClosed comes first. GetCommandState and DoCommand work as a pair: the line menu asks the
 * first about each command before adding it, and sends the user's choice to the second. Detail,
 * categories and VAT rates go through hooks that do nothing or return null here, for a derived
 * viewer to fill in.
 */
#include "app/displays/ORVDataViewer.h"

#include "app/application/ORVResourceSets.h"
#include "app/displays/ORVPageBands.h"
#include "app/records/ORVDisplayPrefs.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringTables.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPDataViewerDataProvider.h"
#include "framework/lists/CPListWithHeaderView.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPMenu.h"
#include "framework/ui/CPWindow.h"


namespace {

constexpr short kORVDataViewerStrings = 271;
constexpr short kORVDataDeselectAllEntry = 25;

}  // namespace

ORVDataViewer::ORVDataViewer(CPPlateformWindowOwnerSupervisor& supervisor, bool shared, ORVPageSetupSet* pageSetupSet,
                             short windowID, CPResourceSet& prefsSet, short prefsID, short columnsID)
    : CPDataViewer(supervisor),
      mShared(shared),
      mPageSetupSet(pageSetupSet),
      mWindowID(windowID),
      mPrefsSet(&prefsSet),
      mPrefsID(prefsID),
      mColumnsID(columnsID)
{
    // A virtual call made during construction runs this class's version, so an override of
    // InitPrintFormat or LoadPrintFormat in a derived viewer is not reached from here.
    InitPrintFormat();
    LoadPrintFormat();
}

ORVDataViewer::ORVDataViewer(CPPlateformWindowOwnerSupervisor& supervisor, bool shared, ORVPageSetupSet& pageSetupSet,
                             short windowID, CPResourceSet& prefsSet, short prefsID, short columnsID)
    : ORVDataViewer(supervisor, shared, &pageSetupSet, windowID, prefsSet, prefsID, columnsID)
{
}

ORVDataViewer::~ORVDataViewer() = default;

void ORVDataViewer::Ending()
{
    if (mEnded)
        return;
    // Set before the writes: a setting that fails is not tried again, and when CloseAsked has
    // already ended the viewer, the call from WindowClosed returns at once.
    mEnded = true;
    CPFirstFailure writes;
    writes.Try([this] { SaveColumnLayout(); });
    writes.Try([this] { SavePreferences(); });
    writes.Try([this] { SavePrintFormat(); });
    writes.Rethrow();
}

bool ORVDataViewer::CloseAsked()
{
    // A setting that cannot be written is no reason to keep the window.
    CPKeepingFailures([this] { Ending(); });
    return CPDataViewer::CloseAsked();
}

void ORVDataViewer::WindowClosed()
{
    // Covers a window that closes without CloseAsked having run first.
    CPKeepingFailures([this] { Ending(); });
    CPDataViewer::WindowClosed();
}

void ORVDataViewer::IDataViewer(CPWindow* window)
{
    CPDataViewer::IDataViewer(window);
    // Without a provider the name keeps its initial empty value.
    if (CPDataViewerDataProvider* provider = GetDataProvider())
        provider->GetName(mName);
}

void ORVDataViewer::SetContactItems(bool email, bool webSite, bool landline, bool cellPhone)
{
    mEmail = email;
    mWebSite = webSite;
    mLandline = landline;
    mCellPhone = cellPhone;
}

// Preferences.

void ORVDataViewer::LoadPreferences()
{
    // A columns id of 0 means that this viewer keeps no layout; SaveColumnLayout tests the same
    // value.
    if (mColumnsID != 0) {
        try {
            if (GetListHeader().LoadLayout(*mPrefsSet, mColumnsID))
                GetListHeader().CheckColumns();
        } catch (...) {
            // A damaged layout is left as stored: the declared columns stand.
        }
    }
    ORVDataViewerPrefs prefs;
    try {
        // The record is the raw bytes of ORVDataViewerPrefs, as SavePreferences writes them, so
        // changing that structure's fields changes the stored format.
        if (mPrefsSet->ResourceExists(mPrefsID))
            mPrefsSet->GetResource(mPrefsID, &prefs, sizeof prefs);
    } catch (...) {
        // The failed read may have filled part of the structure, so it is reset as a whole to its
        // defaults.
        prefs = ORVDataViewerPrefs();
    }
    // Only the primary column is stored; the secondary one restarts at 0, ascending. The call goes
    // through the virtual SetSortColumn, so whether lines can be moved is settled for the restored
    // column too.
    SetSortColumn(static_cast<unsigned short>(prefs.sortColumn), prefs.sortAscendant != 0, 0, true);
}

void ORVDataViewer::SavePreferences()
{
    // With no provider there is no list to describe, and the record already stored is left as it
    // is.
    if (GetDataProvider() == nullptr)
        return;
    unsigned short primary = 0, secondary = 0;
    bool ascending = true, secondaryAscending = true;
    GetSortColumn(&primary, &ascending, &secondary, &secondaryAscending);
    ORVDataViewerPrefs prefs;
    // The cast pairs with the one in LoadPreferences: a column of 40000 becomes -25536 here and
    // 40000 again when read. The manual order's column, 1024, fits without change.
    prefs.sortColumn = static_cast<short>(primary);
    prefs.sortAscendant = ascending ? 1 : 0;
    unsigned char name[256];
    CPStrCopy(mName, name);
    // An existing record gets its new content and then the current name; a missing one is created
    // with both at once.
    if (mPrefsSet->ResourceExists(mPrefsID)) {
        mPrefsSet->SetResource(mPrefsID, &prefs, sizeof prefs);
        mPrefsSet->SetResourceName(mPrefsID, name);
    } else {
        mPrefsSet->AddResource(mPrefsID, name, &prefs, sizeof prefs, nullptr);
    }
}

void ORVDataViewer::SaveColumnLayout()
{
    if (mColumnsID == 0 || GetDataProvider() == nullptr)
        return;
    unsigned char name[256] = {0};
    GetListHeader().SaveLayout(*mPrefsSet, mColumnsID, name);
}

void ORVDataViewer::SetSortColumn(unsigned short primary, bool ascending, unsigned short secondary,
                                  bool secondaryAscending)
{
    CPDataViewerDataProvider* provider = GetDataProvider();
    // With such a provider, sorting by column 3 turns line moving off and sorting by 1024 turns it
    // on. With any other provider the list's setting is not touched.
    if (provider && provider->HasCustomSortColumn()) {
        if (CPListWithHeaderView* list = GetListView())
            list->SetCanMoveSelection(primary == kORVDataCustomOrderColumn);
    }
    CPDataViewer::SetSortColumn(primary, ascending, secondary, secondaryAscending);
}

// Page setup.

void ORVDataViewer::InitPrintFormat() {}

void ORVDataViewer::LoadPrintFormat()
{
    if (mPageSetupSet && mWindowID != 0)
        mStoredFormat.Load(*mPageSetupSet, mWindowID, *this);
}

void ORVDataViewer::SavePrintFormat()
{
    // Save is given no window id, only Load is, so both must run under the same condition.
    if (mPageSetupSet && mWindowID != 0)
        mStoredFormat.Save(*mPageSetupSet, *this);
}

// Printing.

void ORVDataViewer::UpdatePrintInfos(Rect page, CPDataViewerPrintInfos* infos)
{
    // Both bands are set before the base class receives the infos, so it works from these
    // rectangles.
    ORVGetDefaultHeaderRect(page, &infos->headerRect);
    ORVGetDefaultFooterRect(page, &infos->footerRect);
    CPDataViewer::UpdatePrintInfos(page, infos);
}

void ORVDataViewer::PrintHeader(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect header)
{
    unsigned char title[256] = {0};
    if (CPWindow* window = GetWindow())
        window->GetName(title);
    ORVPrintDefaultHeader(doc, page, env, header, title, nullptr);
}

void ORVDataViewer::PrintFooter(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect footer)
{
    ORVPrintDefaultFooter(doc, page, env, footer);
}

// Commands.

bool ORVDataViewer::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    if (GetDataProvider()) {
        switch (command) {
            case kORVDataOpenDetailCommand: {
                long row = 0;
                CPListWithHeaderView* list = GetListView();
                // Callers may pass null for enabled. The answer needs a list view with at least
                // one selected line; the row found is not used, and checked is left as the caller
                // set it.
                if (enabled)
                    *enabled = list && list->GetFirstSelectedLine(&row);
                return true;
            }
            case kORVDataCopyToComptesCommand:
                // Returning true while disabled keeps the item in the line menu but grayed, since
                // that menu drops only the commands whose state is not answered.
                if (enabled)
                    *enabled = false;
                return true;
            case kORVDataSearchCommand:
            case kORVDataSearchOtherCommand:
                if (enabled)
                    *enabled = true;
                return true;
            default: break;
        }
    }
    return CPDataViewer::GetCommandState(command, enabled, checked);
}

bool ORVDataViewer::DoCommand(unsigned long command)
{
    if (GetDataProvider()) {
        switch (command) {
            case kORVDataOpenDetailCommand: {
                CPArray_T<unsigned int> indexes(16);
                GetUserSelection(indexes);
                unsigned int index = 0;
                // CPArray_T counts from 1, so item 1 is the first selected line. With nothing
                // selected the command still counts as handled.
                if (indexes.GetNumItems() > 0) {
                    indexes.GetArrayItem(1, &index);
                    DoOpenDetail(index);
                }
                return true;
            }
            case kORVDataCopyToComptesCommand: return true;
            case kORVDataSearchCommand:
            case kORVDataSearchOtherCommand: {
                unsigned char text[256] = {0};
                if (CPWindow* window = GetWindow())
                    window->GetToolbarSearchString(text);
                SetQuickSearch(text);
                return true;
            }
            default: break;
        }
    }
    return CPDataViewer::DoCommand(command);
}

void ORVDataViewer::DoOpenDetail()
{
    CPArray_T<unsigned int> indexes(16);
    GetUserSelection(indexes);
    // The selection is turned into data references first, and each is turned back into an index
    // only when its turn comes. No index is thus carried over from before an earlier detail was
    // opened.
    CPArray_T<unsigned long long> refs(16);
    DataIndexToDataRef(indexes, refs);
    for (unsigned int n = 1; n <= refs.GetNumItems(); ++n) {
        unsigned long long ref = 0;
        refs.GetArrayItem(n, &ref);
        DoOpenDetail(DataRefToDataIndex(ref));
    }
}

// A derived class that overrides only this overload hides the one without argument from calls made
// through its own type, unless it adds a using declaration.
void ORVDataViewer::DoOpenDetail(unsigned int) {}

CPResourceSet* ORVDataViewer::GetCategories()
{
    // Null makes LongClickInLine leave out the categories sub-menu, and DoApplyCategorie is then
    // not called from there.
    return nullptr;
}

void ORVDataViewer::DoApplyCategorie(short) {}

CPResourceSet* ORVDataViewer::GetTauxTVA()
{
    return nullptr;
}

void ORVDataViewer::DoApplyTauxTVA(short) {}

// Line menu.

std::vector<ORVDataViewer::LineMenuItem> ORVDataViewer::LineMenuItems(bool withDetail) const
{
    std::vector<LineMenuItem> items{{kCPDataCopyCommand, "Copier"},
                                    {},
                                    {kCPDataModifyCommand, "Modifier…"},
                                    {kCPDataRenameCommand, "Renommer…"},
                                    {kCPDataDuplicateCommand, "Dupliquer…"},
                                    {kCPDataDeleteCommand, "Supprimer"}};
    bool grouped = false;  // a contact group already opened with its separator
    // Adds one contact item, preceded by a separator only if it is the first of its group. With a
    // web site and a cell phone but no email, the result is a separator, "Site web", "Appeler
    // portable".
    auto contact = [&](bool shown, unsigned long command, const char* text) {
        if (!shown)
            return;
        if (!grouped)
            items.push_back({});
        grouped = true;
        items.push_back({command, text});
    };
    if (mEmail) {
        items.push_back({});
        items.push_back({kORVDataSendEmailCommand, "Envoyer un email…"});
        items.push_back({});
        items.push_back({kORVDataNewEmailCommand, "Nouvel email"});
        // The email items have opened the group, so the web site and phone items follow them
        // without another separator.
        grouped = true;
    }
    contact(mWebSite, kORVDataWebSiteCommand, "Site web");
    contact(mLandline, kORVDataCallLandlineCommand, "Appeler fixe");
    contact(mCellPhone, kORVDataCallCellPhoneCommand, "Appeler portable");
    if (mShared) {
        items.push_back({});
        items.push_back({kORVDataCopyToComptesCommand, "Mettre à jour les comptes…"});
    }
    if (mHasSubLists) {
        // In a shared list this item joins the group opened just above; otherwise it opens its
        // own.
        if (!mShared)
            items.push_back({});
        items.push_back({kORVDataSubListsCommand, "Catégories associées"});
    }
    if (withDetail)
        items.push_back({kORVDataOpenDetailCommand, "Détail"});
    return items;
}

bool ORVDataViewer::LongClickInLine(long, Point where)
{
    CPListWithHeaderView* list = GetListView();
    if (!list || !list->IsActive())
        return true;
    bool detail = false, checked = false;
    const bool withDetail = GetCommandState(kORVDataOpenDetailCommand, &detail, &checked) && detail;

    CPMenu menu(false);
    // Each item, separator or sub-menu added to the menu must push exactly one entry here, or
    // every later choice would run the wrong command. Position 1 is commands[0], position 3 is
    // commands[2].
    std::vector<unsigned long> commands;  // by menu position; 0 for separators and the sub-menu
    auto addCommand = [&](unsigned long command, const unsigned char* title) {
        bool enabled = false, marked = false;
        // A command that GetCommandState does not answer is left out of both the menu and the
        // list, which keeps the two in step.
        if (!GetCommandState(command, &enabled, &marked))
            return;
        unsigned char text[256];
        CPStrCopy(title, text);
        menu.AddItem(text, enabled, marked, false);
        commands.push_back(command);
    };
    auto addSeparator = [&] {
        menu.AddSeparator(false);
        commands.push_back(0);
    };
    unsigned char title[256];
    for (const LineMenuItem& item : LineMenuItems(withDetail)) {
        if (item.command == 0)
            addSeparator();
        else
            addCommand(item.command, CPUtf8ToPString(item.text, title));
    }
    CPSubMenu categoriesMenu;
    short categoriesPosition = 0;
    CPResourceSet* categories = GetCategories();
    if (categories) {
        addSeparator();
        categories->GetResourceSetName(title);
        categoriesMenu.AddResources(*categories, false);
        categoriesPosition = menu.AddSubMenuItem(title, true, categoriesMenu);
        commands.push_back(0);
    }
    // The VAT rates, for a list that applies them, under the categories.
    CPSubMenu ratesMenu;
    short ratesPosition = 0;
    CPResourceSet* rates = GetTauxTVA();
    if (rates) {
        // Rates share the group of the categories when there are any, and open their own
        // otherwise.
        if (!categories)
            addSeparator();
        rates->GetResourceSetName(title);
        ratesMenu.AddResources(*rates, false);
        ratesPosition = menu.AddSubMenuItem(title, true, ratesMenu);
        commands.push_back(0);
    }
    addSeparator();
    addCommand(kCPDataDeselectAllCommand, CPStrGet(kORVDataViewerStrings, kORVDataDeselectAllEntry, title));

    short subTag = 0, subItem = 0;
    const short chosen = menu.ChooseItem(0, *list, where, &subTag, &subItem);
    if (chosen <= 0)
        return true;
    if (categories && chosen == categoriesPosition) {
        // The sub-item's position serves as the rank in the set, which relies on AddResources
        // having filled the sub-menu in the order GetNthResource counts, with the same false
        // argument.
        if (subItem > 0)
            DoApplyCategorie(categories->GetNthResource(subItem, false));
        return true;
    }
    if (rates && chosen == ratesPosition) {
        if (subItem > 0)
            DoApplyTauxTVA(rates->GetNthResource(subItem, false));
        return true;
    }
    if (static_cast<std::size_t>(chosen) > commands.size())
        return true;
    const unsigned long command = commands[static_cast<std::size_t>(chosen - 1)];
    bool enabled = false, marked = false;
    // The state is asked again after the menu closes, so a disabled command is not run, and the 0
    // of a separator never reaches DoCommand.
    if (command != 0 && GetCommandState(command, &enabled, &marked) && enabled)
        DoCommand(command);
    return true;
}
