/*
 * Runs the securities portfolio of one account: its period, its table, its window, its printing
 * and the ways its quotes are brought up to date. Commands enter through GetCommandState and
 * DoCommand, which try the shared period functions first, then their own switch, then the view
 * commands of the base. A changed period refreshes the table before the PeriodChanged hook runs.
 * Settings are read in the constructor, live in mPrefs and mPeriod meanwhile, and return to the
 * account in ModuleEnding, for a registered module alone. The free functions take their view,
 * period or table as arguments and keep no state of their own.
 */
#include "app/account/treasury/ORVCompteTitres.h"

#include <array>

#include "app/account/actions/ORVCompteListNoteActions.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVCompteViews.h"
#include "app/account/document/ORVSecurityQuotes.h"
#include "app/account/document/ORVViewSettings.h"
#include "app/account/document/ORVCompteFileSpecAlias.h"
#include "app/account/treasury/ORVCompteTitresTable.h"
#include "app/account/treasury/ORVTitresUpdateAssistant.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/details/ORVDetail.h"
#include "app/details/ORVDetailFilter.h"
#include "app/displays/ORVPageBands.h"
#include "app/displays/ORVPeriodPrompts.h"
#include "app/records/ORVTitre.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPTextFiles.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kTitresWindowTitles = 360;
constexpr short kTitresWindowTitle = 13;
constexpr short kTitresAlerts = 351;
constexpr short kTitresLinkFailed = 14;
constexpr short kTitresRatesFileError = 15;
constexpr short kTitresFileNames = 365;
constexpr short kTitresRatesFileName = 17;

// Indexed by the command number minus kTitresLengthFirstCommand: 9113 gives index 3, so 12 months.
// The entries must stay as many as the commands from first to last, since the range test on the
// command is the sole bounds check.
constexpr std::array<short, 5> kTitresPeriodLengths = {3, 6, 9, 12, 24};

// "Ajouter un titre…" of the portfolio's menu.
constexpr unsigned long kTitresAddCommand = 3250;

// A new security of the set, typed in its editor under the set's name for
// a new record; nothing is added when the editor is cancelled.
void AddTitre(CPResourceSet& titres)
{
    unsigned char name[256] = {0};
    titres.GetNewResourceName(name);
    short id = 0;
    short position = 0;
    titres.AddNewResource(&id, name, &position);
}

}  // namespace

// The three parts are built on *mTable, so the table must stay declared before them in the class:
// members are initialised in declaration order and destroyed in reverse, which also keeps the
// table alive until its parts are gone.
ORVCompteTitres::ORVCompteTitres(ORVCompte& compte, bool registered)
    : ORVTitresModule(ORVCompteModuleHostOf(compte), kModuleID),
      mCompte(&compte),
      mTable(std::make_unique<ORVCompteTitresTable>(compte, *this)),
      mTopLeft(std::make_unique<ORVCompteTitresTopLeft>(*mTable)),
      mColumns(std::make_unique<ORVCompteTitresColumns>(*mTable, *this)),
      mRows(std::make_unique<ORVCompteTitresRows>(*mTable, ORVCompteStoreOf(compte).GetTitres())),
      mRegistered(registered)
{
    if (mRegistered)
        ORVCompteViewsOf(compte).Set(ORVCompteViewSlot::Titres, this, this);
    // The record must be loaded before its dates are copied. From here on mPeriod holds the live
    // period, and the dates in mPrefs are out of date until ModuleEnding copies them back.
    ORVViewSettingsOf(compte).Get(&mPrefs);
    mPeriod.SetBeginDate(mPrefs.period.begin);
    mPeriod.SetEndDate(mPrefs.period.end);
    // During construction a virtual call stops at this class, whose PeriodChanged is empty; an
    // override in a subclass does not run from here.
    PeriodChanged();
}

ORVCompteTitres::~ORVCompteTitres()
{
    if (mRegistered) {
        ORVCompteViews& views = ORVCompteViewsOf(*mCompte);
        // Another module may have taken the slot since; clearing it without this test would
        // unregister that one.
        if (views.Get<ORVCompteTitres>(ORVCompteViewSlot::Titres) == this)
            views.Clear(ORVCompteViewSlot::Titres);
    }
}

// The settings go to the account as the module ends, before the account's
// closing writes them; the destructor writes nothing.
void ORVCompteTitres::ModuleEnding()
{
    // An unregistered portfolio leaves the account's settings alone, so a period or a link changed
    // in it lasts no longer than the module.
    if (!mRegistered)
        return;
    mPrefs.period.begin = mPeriod.GetBeginDate();
    mPrefs.period.end = mPeriod.GetEndDate();
    ORVViewSettingsOf(*mCompte).Set(mPrefs);
}

// Must run after construction, to bind the window. The title, position and showing are dealt with
// here just when the caller passes null and the base then provides a window; a window handed in
// keeps its own title and place.
void ORVCompteTitres::ICompteTitres(CPWindow* window)
{
    ICompteModule(window);
    CPWindow* shown = GetWindow();
    if (!window && shown) {
        unsigned char title[256] = {0};
        unsigned char name[256] = {0};
        CPStrGet(kTitresWindowTitles, kTitresWindowTitle, title);
        ORVCompteStoreOf(*mCompte).GetName(name);
        // The account's name replaces variable 1 of the title pattern: an account named "Courant"
        // gives "Courant (Portefeuille)".
        CPStrInsertVar(title, 1, name);
        shown->SetName(title);
        // The saved position is loaded before the window is shown, so that it does not appear in
        // one place and then jump to another.
        shown->LoadPosition();
        shown->Show();
    }
}

// Display --------------------------------------------------------------------------------

void ORVCompteTitres::MakeDetail(ORVDetailFilter* filter)
{
    if (!filter)
        return;
    // Both currencies are handed over, the account's own and the one this module displays, along
    // with the account's window position and page setup.
    ORVCompteStore& store = ORVCompteStoreOf(*mCompte);
    ORVDetail::sCreateDetail(*mCompte, static_cast<CPModelObject*>(this), *filter, store.GetCompteDevise(),
                             GetDeviseCode(), 1, store.GetWindowPos(), store.GetPageSetup(), true);
}

// Period ---------------------------------------------------------------------------------

bool ORVTitresPeriodCommandState(const CPMonthPeriod& period, unsigned long command, bool* enabled, bool* checked)
{
    // Command 9112 is index 2, so it is checked when the period lasts 9 months. A period of
    // another length, say 5 months, leaves the five entries unchecked.
    if (command >= kTitresLengthFirstCommand && command <= kTitresLengthLastCommand) {
        *enabled = true;
        *checked = period.GetNbOfMonths() == kTitresPeriodLengths[command - kTitresLengthFirstCommand];
        return true;
    }
    switch (command) {
        case kTitresPeriodBeginCommand:
        case kTitresPeriodLengthCommand:
        case kTitresPreviousPeriodCommand:
        // These commands carry no check mark, and checked is left as the caller set it.
        case kTitresNextPeriodCommand: *enabled = true; return true;
        default: return false;
    }
}

// The result says whether the command belongs to the period, not whether anything changed: a
// cancelled prompt or an unchanged length still returns true, which stops the caller from offering
// the command to its other handlers. The callback runs just when the helper reports a change.
bool ORVDoTitresPeriodCommand(CPMonthPeriod& period, unsigned long command,
                              const std::function<void(bool moved)>& changed)
{
    if (command >= kTitresLengthFirstCommand && command <= kTitresLengthLastCommand) {
        if (ORVSetPeriodLength(period, kTitresPeriodLengths[command - kTitresLengthFirstCommand]))
            changed(false);
        return true;
    }
    switch (command) {
        case kTitresPeriodBeginCommand:
            if (ORVAskAndSetPeriodBegin(period))
                changed(false);
            return true;
        case kTitresPeriodLengthCommand:
            if (ORVAskAndSetPeriodLength(period))
                changed(false);
            return true;
        case kTitresPreviousPeriodCommand:
            // Moving back or forward reports moved as true, which makes ORVTitresPeriodRefresh
            // renew the rows too; a new beginning or length reports false and renews the columns
            // and cells alone.
            if (ORVChangeMonthPeriod(period, ORVMoveToPreviousPeriod))
                changed(true);
            return true;
        case kTitresNextPeriodCommand:
            if (ORVChangeMonthPeriod(period, ORVMoveToNextPeriod))
                changed(true);
            return true;
        default: return false;
    }
}

void ORVTitresPeriodRefresh(CPTable& table, CPTableHeader& columns, CPTableHeader& rows, bool moved)
{
    table.NbOfHeadersChanged(columns);
    if (moved)
        table.NbOfHeadersChanged(rows);
    // The cells come last, once the table has taken in its new headers.
    table.CellsChanged();
}

int ORVSelectedTitrePosition(CPTableView* view, int count)
{
    // No view, no selection and an empty selection give the same answer, 0, which can't be
    // mistaken for a security because positions start at 1.
    CPTableSelection* selection = view ? view->GetSelection() : nullptr;
    if (!selection || selection->GetNbOfItems() < 1)
        return 0;
    // The securities may run down the rows or across the columns; this decides which coordinate of
    // the selection names the security.
    const bool rowsDown = view->GetMainHeaderKind() == kCPTableRowHeaderKind;
    const CPTableSelectionKind kind = selection->GetSelectionKind();
    // A single cell will do, or whole lines along the securities' direction. With the securities
    // down, selected columns name no security and give 0.
    if (kind != kCPTableCellSelection && kind != (rowsDown ? kCPTableRowsSelection : kCPTableColumnsSelection))
        return 0;
    CPTableSelectionItem item;
    // With several items selected, the first one decides.
    selection->GetNthItem(1, &item);
    const int position = rowsDown ? item.fRow : item.fColumn;
    // The total line falls outside the range: with 4 securities, row 4 gives 4 and row 5 gives 0.
    return position >= 1 && position <= count ? position : 0;
}

// The caller's pointer is taken by reference and replaced. The module leaves the former view
// before the pointer changes, as otherwise that view would keep it as a listener with no way left
// to reach it here. A null view simply detaches.
void ORVSetTitresTableView(CPListener& module, CPTableView*& current, CPTableView* view)
{
    if (current && current != view)
        current->RemoveListener(&module);
    current = view;
    if (view)
        view->AddListener(&module, true);
}

void ORVKeepTitresShowStatus(ORVCompteTitresPrefs& prefs, bool planned, bool committed, bool reconciled)
{
    prefs.showPrevu = planned ? 1 : 0;
    prefs.showEngage = committed ? 1 : 0;
    prefs.showPointe = reconciled ? 1 : 0;
}

bool ORVTitresTableViewMessage(CPTableView* view, CPBroadcaster* sender, unsigned int message, unsigned int code,
                               const std::function<void()>& selectionChanged)
{
    // The view is cast to its broadcaster base so that the same base pointer is compared on both
    // sides. Messages from other senders return false and stay for the caller to handle.
    if (!view || sender != static_cast<CPBroadcaster*>(view) || message != kCPTableViewMessage)
        return false;
    if (code == kCPTableViewSelectionChanged)
        selectionChanged();
    // Every table view message of this view counts as handled, even when its code is not a
    // selection change.
    return true;
}

void ORVPaginateTitres(CPTableView* view, Rect pageRect, short* hPages, short* vPages, bool* acrossFirst)
{
    // Without a view the page counts and the page order stay as the caller set them. The body area
    // used here has to match the one ORVPrintTitres gets from the bands, or the page breaks would
    // not fit the printed pages.
    if (view)
        view->Paginate(ORVGetDefaultBodyRect(pageRect), hPages, vPages, acrossFirst);
}

void ORVPrintTitres(CPTableView* view, CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect,
                    const unsigned char* name)
{
    // The bands are drawn even without a view; drawing them also yields the area left for the
    // table.
    const Rect body = ORVPrintDefaultBands(doc, page, env, rect, name);
    if (view)
        view->PrintContents(doc, page, env, body);
}

void ORVCompteTitres::PeriodWasChanged(bool moved)
{
    // The table is refreshed before the hook, so an override of PeriodChanged finds the headers
    // already renewed.
    ORVTitresPeriodRefresh(*mTable, *mColumns, *mRows, moved);
    PeriodChanged();
}

void ORVCompteTitres::DoCmdDefinePeriodLength(short months)
{
    if (ORVSetPeriodLength(mPeriod, months))
        PeriodWasChanged(false);
}

// Selection and securities ------------------------------------------------------------------

bool ORVCompteTitres::GetSelectedTitre(short* id)
{
    // The selected position is used directly as a rank in the account's set, which holds as long
    // as the rows list the securities in the order of GetNthResource.
    CPResourceSet& titres = ORVCompteStoreOf(*mCompte).GetTitres();
    const int position = ORVSelectedTitrePosition(mTableView, titres.GetResourcesCount());
    if (position == 0)
        return false;
    // A null id is allowed: TitreSelected passes one to ask merely whether there is a selection.
    if (id)
        *id = titres.GetNthResource(static_cast<short>(position), true);
    return true;
}

void ORVCompteTitres::EditTitre(short id)
{
    // An id of 0, or one whose security is gone from the set, is ignored without a message.
    CPResourceSet& titres = ORVCompteStoreOf(*mCompte).GetTitres();
    if (id == 0 || !titres.ResourceExists(id))
        return;
    unsigned char name[256] = {0};
    titres.GetResourceName(id, name);
    Titre titre;
    titres.GetResource(id, &titre, sizeof titre);
    // The dialog works on local copies of the name and the record, so cancelling leaves the set
    // untouched.
    if (!ORVCompteTitreDialog(&ORVCompteInterfaceOf(*mCompte), name, &titre, true))
        return;
    titres.SetResource(id, &titre, sizeof titre);
    titres.SetResourceName(id, name);
}

void ORVCompteTitres::DoCmdTitreEdit()
{
    short id = 0;
    if (GetSelectedTitre(&id))
        EditTitre(id);
}

void ORVCompteTitres::DoCmdTitreInfosOnInternet()
{
    short id = 0;
    if (GetSelectedTitre(&id))
        ORVSecurityQuotesOf(*mCompte).DisplayTitreInfosOnInternet(id, nullptr, nullptr);
}

// Success is silent. After a failure the security is read again, and the message is shown just
// when it has a code to look a quote up with.
void ORVCompteTitres::DoCmdUpdateRateOnInternet()
{
    short id = 0;
    if (!GetSelectedTitre(&id))
        return;
    unsigned char error[256] = {0};
    if (ORVSecurityQuotesOf(*mCompte).UpdateRateOnInternet(id, error))
        return;
    Titre titre;
    ORVCompteStoreOf(*mCompte).GetTitres().GetResource(id, &titre, sizeof titre);
    if (!ORVTitreHasCode(titre))
        return;  // a security without a code fails silently
    ORVReportQuotesUpdate(1, error);
}

void ORVCompteTitres::DoCmdUpdateRatesOnInternet()
{
    ORVSecurityQuotesOf(*mCompte).UpdateRatesOnInternet();
}

void ORVCompteTitres::DoCmdTitres()
{
    ORVCompteDocumentInterface& document = ORVCompteDocumentOf(*mCompte);
    // The pane is chosen before the settings open, as EditParametres is not told which one to
    // show.
    document.SetDefaultPrefsPane(kSettingsPane);
    document.EditParametres(nullptr);
}

// Rates files -----------------------------------------------------------------------------------

void ORVCompteTitres::DoCmdUpdateRatesByFile()
{
    DisplayTitresUpdateAssistantForm(*this);
}

// Making and reading a file each have a plain and a linked form that differ by one flag: choice 1
// makes a file, choice 2 makes it and then links it; 3 and 4 do the same for reading.
void ORVCompteTitres::DoCmdUpdateRatesByFile(short choice)
{
    switch (choice) {
        case kTitresMakeRatesFile: DoCmdMakeRatesFile(false); break;
        case kTitresMakeLinkedRatesFile: DoCmdMakeRatesFile(true); break;
        case kTitresReadRatesFile: DoCmdChooseRatesFile(false); break;
        case kTitresReadLinkedRatesFile: DoCmdChooseRatesFile(true); break;
        case kTitresUpdateLinkedRatesFile: DoCmdUpdateLinkedRatesFile(); break;
        case kTitresKillLinkedRatesFile: DoCmdKillLinkedRatesFile(); break;
        case kTitresOpenLinkedRatesFile: DoCmdOpenLinkedRatesFile(); break;
        default: break;
    }
}

void ORVCompteTitres::LinkRatesFile(const CPFileSpec& chosen)
{
    CPFileSpec file = chosen;
    CPFileSpec base;
    // The base file makes the alias relative. Where the account has none, null is passed instead
    // of an unfilled spec.
    const bool hasBase = ORVCompteStoreOf(*mCompte).GetAliasRelativeFileSpec(&base);
    bool linked = false;
    // autoFileRefID means something only while autoUpdate is set. An existing link keeps its alias
    // record and points it to the new file; if that record has disappeared, a new alias is made.
    // The id is read back in both cases.
    if (mPrefs.autoUpdate) {
        ORVCompteFileSpecAlias alias(ORVCompteStoreOf(*mCompte), mPrefs.autoFileRefID);
        linked = alias.AliasIsPresent() ? alias.UpdateAlias(hasBase ? &base : nullptr, file)
                                        : alias.MakeAlias(hasBase ? &base : nullptr, file);
        if (linked)
            mPrefs.autoFileRefID = alias.GetID();
    } else {
        ORVCompteFileSpecAlias alias(ORVCompteStoreOf(*mCompte));
        linked = alias.MakeAlias(hasBase ? &base : nullptr, file);
        if (linked)
            mPrefs.autoFileRefID = alias.GetID();
    }
    // The flag follows the outcome: after a failure the settings count as unlinked, even if a link
    // existed before. The change stays in mPrefs until ModuleEnding.
    mPrefs.autoUpdate = linked ? 1 : 0;
    if (!linked)
        CPAlertDialog(kTitresAlerts, kTitresLinkFailed);
}

void ORVCompteTitres::DoCmdMakeRatesFile(bool link)
{
    unsigned char name[256];
    CPStrGet(kTitresFileNames, kTitresRatesFileName, name);
    CPFileSpec file;
    bool replace = false;
    // Cancelling the save dialog ends the command with nothing written and the link unchanged.
    if (!CPStandardSaveFile(nullptr, name, nullptr, kCPTextFileType, &file, &replace, GetWindow()))
        return;
    // The file is made before it is linked, since the alias has to refer to a file on disk.
    ORVSecurityQuotesOf(*mCompte).MakeTitresRatesFile(file);
    if (link)
        LinkRatesFile(file);
}

void ORVCompteTitres::DoCmdChooseRatesFile(bool link)
{
    unsigned int types[] = {kCPTextFileType};
    CPFileSpec file;
    if (!CPStandardOpenFile(nullptr, nullptr, types, 1, false, nullptr, &file, GetWindow()))
        return;
    // A false result and a CPException lead to the same alert, so the user sees one message for a
    // bad file, whether it failed on opening or on reading.
    bool read = false;
    try {
        read = ORVSecurityQuotesOf(*mCompte).UpdateTitresRates(file);
    } catch (const CPException&) {
        read = false;  // a file that cannot be opened reads as a bad one
    }
    if (!read) {
        CPAlertDialog(kTitresAlerts, kTitresRatesFileError);
        return;
    }
    // Linking waits until the quotes have been read, so a file that failed never replaces the
    // current link.
    if (link)
        LinkRatesFile(file);
}

void ORVCompteTitres::DoCmdUpdateLinkedRatesFile()
{
    // The live settings are passed, so a link made or removed during this session counts at once,
    // before it is stored in the account.
    ORVSecurityQuotesOf(*mCompte).AutoUpdateTitres(mPrefs);
}

void ORVCompteTitres::DoCmdKillLinkedRatesFile()
{
    // The alias record is deleted before its id is cleared, as the id is the way to find it. The
    // settings are then reset even if the record was already gone. The rates file itself is not
    // deleted.
    if (mPrefs.autoUpdate) {
        ORVCompteFileSpecAlias alias(ORVCompteStoreOf(*mCompte), mPrefs.autoFileRefID);
        if (alias.AliasIsPresent())
            alias.DeleteAlias();
    }
    mPrefs.autoUpdate = 0;
    mPrefs.autoFileRefID = 0;
}

void ORVCompteTitres::DoCmdOpenLinkedRatesFile()
{
    // Nothing opens, and no alert is shown from here, when there is no link, its alias record is
    // missing or the alias can't be resolved to a file.
    if (!mPrefs.autoUpdate)
        return;
    ORVCompteFileSpecAlias alias(ORVCompteStoreOf(*mCompte), mPrefs.autoFileRefID);
    if (!alias.AliasIsPresent())
        return;
    CPFileSpec base;
    const bool hasBase = ORVCompteStoreOf(*mCompte).GetAliasRelativeFileSpec(&base);
    unsigned int types[] = {kCPTextFileType};
    CPFileSpec file;
    if (!alias.ResolveAlias(true, nullptr, types, 1, hasBase ? &base : nullptr, &file))
        return;
    // A program is shown in its folder, never run.
    if (ORVEnclosureIsRunnable(file))
        CPShowFile(file);
    else
        CPOpenFile(file, false, true);
}

// Printing ----------------------------------------------------------------------------------

void ORVCompteTitres::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    unsigned char name[256] = {0};
    ORVCompteStoreOf(*mCompte).GetName(name);
    ORVPrintTitres(mTableView, doc, page, env, rect, name);
}

// Commands ------------------------------------------------------------------------------------

bool ORVCompteTitres::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    // The period commands are settled first; what neither they nor the switch recognise goes on to
    // the view's commands.
    if (ORVTitresPeriodCommandState(mPeriod, command, enabled, checked))
        return true;
    switch (command) {
        case kTitresWindowCommand:
            *enabled = true;
            *checked = IsInFront();
            return true;
        case kTitresUpdateByFileCommand:
        // Updating by file or updating all is offered on the account's registered portfolio alone.
        case kTitresUpdateAllCommand: *enabled = mRegistered; return true;
        case kTitresInfosCommand:
        case kTitresUpdateOneCommand:
        // These act on one security, so they need a selection; the total line does not count as
        // one.
        case kTitresEditCommand: *enabled = TitreSelected(); return true;
        case kTitresAddCommand:
        case kTitresSettingsCommand:
        case kTitresDeviseCommand: *enabled = true; return true;
        default: break;
    }
    return ViewCommandState(command, enabled, checked);
}

bool ORVCompteTitres::DoCommand(unsigned long command)
{
    // A true result ends the command here even if the period did not change; the callback has
    // already refreshed the table if it did.
    if (ORVDoTitresPeriodCommand(mPeriod, command, [this](bool moved) { PeriodWasChanged(moved); }))
        return true;
    switch (command) {
        case kTitresWindowCommand: return false;  // the account's
        case kTitresUpdateByFileCommand: DoCmdUpdateRatesByFile(); return true;
        case kTitresAddCommand: AddTitre(ORVCompteStoreOf(*mCompte).GetTitres()); return true;
        case kTitresSettingsCommand: DoCmdTitres(); return true;
        case kTitresUpdateAllCommand: DoCmdUpdateRatesOnInternet(); return true;
        case kTitresInfosCommand: DoCmdTitreInfosOnInternet(); return true;
        case kTitresUpdateOneCommand: DoCmdUpdateRateOnInternet(); return true;
        case kTitresEditCommand: DoCmdTitreEdit(); return true;
        // The currency is read from the menu at the moment the command runs.
        case kTitresDeviseCommand: SetDeviseCode(GetMenuDevise()); return true;
        default: break;
    }
    return DoViewCommand(command);
}

