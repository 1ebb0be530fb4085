/*
 * Fills the displays column of a main window with an open group's sections and entries, and takes
 * them out again. Install builds the rows from constant tables, restores which sections were open
 * and can then select a starting display; Uninstall saves that state before removing the rows. The
 * row numbers kept in between hold only until RemoveRows. When the group announces its closing,
 * the state is saved at that point and the group pointer dropped, so that later saves do nothing.
 */
#include "app/group/window/ORVMainWindowGroupeItem.h"

#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowViews.h"
#include "app/records/ORVProPrefs.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPResourceSet.h"

#include <exception>
#include <iterator>
#include <span>

namespace {

// id is a display number; title is UTF-8 and is converted to a Pascal string when the row is
// added.
struct Entry {
    short id;
    const char* title;
    unsigned int icon;
};

struct Section {
    short id;
    const char* title;
    int spaceBefore;
    bool webShop;  // shown while the group's web shop link is on
    std::span<const Entry> entries;
};

constexpr Entry kComptes[] = {
    {kORVGroupeComptesDisplay, "Liste des comptes", 4},
    {kORVGroupeEcheancierDisplay, "Echéancier", 21},
    {kORVGroupeTresorGlobaleDisplay, "Courbe de trésorerie", 7},
    {kORVGroupeTitresGlobauxDisplay, "Portefeuille", 20},
    {kORVGroupeDetailDisplay, "Détail", 19},
    {kORVGroupeFindDisplay, "Recherche d'opérations", 27},
};
constexpr Entry kFacturation[] = {{kORVGroupeFacturesSectionDisplay, "Devis / BL / Factures", 27},
                                  {kORVGroupeVentesSectionDisplay, "Ventes", 27}};
constexpr Entry kSiteMarchand[] = {{kORVGroupeWebShopDisplay, "ÜGAL - Site web", 28},
                                   {kORVGroupeWebShopAdminDisplay, "ÜGAL - Admin", 28}};
constexpr Entry kActivite[] = {{kORVGroupeRecettesSectionDisplay, "Recettes", 27},
                               {kORVGroupeDepensesSectionDisplay, "Dépenses", 27},
                               {kORVGroupeResultatSectionDisplay, "Résultat", 27}};
constexpr Entry kTiers[] = {{kORVGroupeClientsSectionDisplay, "Clients", 27},
                            {kORVGroupeFournisseursSectionDisplay, "Fournisseurs", 27},
                            {kORVGroupeAutresTiersSectionDisplay, "Autres", 27}};
constexpr Entry kDeclaration[] = {{kORVGroupeDeclarationWebDisplay, "URSSAF", 27}};
constexpr Entry kImpressions[] = {{kORVGroupeLivreRecettesDisplay, "Livre des recettes", 22},
                                  {kORVGroupeLivreDepensesDisplay, "Livre des achats", 22}};
constexpr Entry kParametres[] = {
    {kORVGroupePrefsDisplay, "Préférences", 25},
    {kORVGroupePrefsDevisesDisplay, "Devises", 25},
    {kORVGroupePrefsModesDisplay, "Modes de paiement", 25},
    {kORVGroupePrefsCategoriesDisplay, "Catégories", 25},
    {kORVGroupeListeTiersDisplay, "Tiers", 25},
    {kORVGroupeListeArticlesDisplay, "Articles", 25},
    {kORVGroupePrefsColorsDisplay, "Couleurs", 25},
};

// Install compares section ids with these two to remember their rows, whose open state it sets
// separately.
constexpr short kComptesGroup = 1000;
constexpr short kSettingsGroup = 1900;
constexpr Section kSections[] = {
    {kComptesGroup, "Comptes", 2, false, kComptes},     {3010, "Facturation", 10, false, kFacturation},
    {3150, "Site marchand", 10, true, kSiteMarchand},    {1200, "Activité", 10, false, kActivite},
    {3050, "Tiers", 10, false, kTiers},                   {3120, "Déclaration", 10, false, kDeclaration},
    {1700, "Impressions", 10, false, kImpressions},       {kSettingsGroup, "Paramètres du groupe", 10, false, kParametres},
};

// The account displays and the group display of the same kind.
constexpr std::pair<short, short> kFromCompte[] = {
    {2001, 1001}, {2002, 1005}, {2101, 1201}, {2102, 1202}, {2103, 1203}, {2104, 1204}, {2105, 1205},
    {2106, 1206}, {2201, 1301}, {2300, 1500}, {2400, 1600}, {2900, 1900}, {2902, 1903}, {2903, 1904},
    {2905, 1907}, {2920, 3000}, {2921, 3001}, {2922, 3051},
    // The group's third parties list comes back as 3001, from wherever.
    {3051, 3001},
};

constexpr short kFiltersDisplay = kORVGroupeFiltresGlobauxDisplay;

}  // namespace

ORVMainWindowGroupeItem::ORVMainWindowGroupeItem(ORVMainWindow& window, ORVMainWindowDisplayView& displays,
                                                 ORVUserPreferences* group)
    : ORVMainWindowDocumentItem(window, displays), mGroupe(group)
{
    // The group may be null: the item then does not listen to one, saves nothing and leaves out
    // the web shop section.
    if (mGroupe)
        ORVGroupBroadcasterOf(*mGroupe).AddListener(this, true);
}

ORVMainWindowGroupeItem::~ORVMainWindowGroupeItem() = default;

short ORVMainWindowGroupeItem::FirstDisplay(short previousDocumentID, short previousDisplayID)
{
    // Only the first match counts and the result is not looked up again: 2922 becomes 3051 and
    // stays so, although 3051 on its own becomes 3001. A match also counts as a group display,
    // which lets it pass the test after the loop.
    for (const auto& [compte, groupe] : kFromCompte) {
        if (compte == previousDisplayID) {
            previousDisplayID = groupe;
            previousDocumentID = ORVMainWindow::kGroupDocument;
            break;
        }
    }
    if (previousDocumentID == ORVMainWindow::kGroupDocument && previousDisplayID != 0)
        return previousDisplayID;
    // Reached from an account display with no pair in the table, or when there was no display
    // before (0).
    return 1001;
}

void ORVMainWindowGroupeItem::Install(bool selectDisplay, short previousDocumentID, short previousDisplayID)
{
    // Installed again without leaving: the rows of before go first.
    RemoveRows();
    ORVUserSiteMarchandPrefs shop;
    if (mGroupe)
        ORVGroupPreferenceBlocksOf(*mGroupe).Get(&shop);
    // With no group the section stays hidden, whatever shop holds by default.
    const bool webShop = mGroupe && shop.divu;
    unsigned char title[256];
    for (const Section& section : kSections) {
        if (section.webShop && !webShop)
            continue;
        long space = 0;
        long group = 0;
        mDisplayView.AddSpace(0, section.spaceBefore, &space);
        // Spacer and group row are noted for RemoveRows; the entries are not, since they go with
        // their group row.
        mRows.push_back(space);
        mDisplayView.AddGroup(0, CPHierarchicViewItem(section.id, CPUtf8ToPString(section.title, title), 0, false),
                              &group);
        mRows.push_back(group);
        for (const Entry& entry : section.entries)
            mDisplayView.AddItem(group,
                                 CPHierarchicViewItem(entry.id, CPUtf8ToPString(entry.title, title), entry.icon, true),
                                 entry.id == kORVGroupeComptesDisplay ? &mComptesEntry : nullptr);
        if (section.id == kComptesGroup)
            mComptesGroup = group;
        if (section.id == kSettingsGroup)
            mSettingsGroup = group;
    }
    // Later steps override earlier ones: all closed, Comptes open, settings as the window last had
    // them, then the group's stored state if LoadArray finds one.
    mDisplayView.ExpandAllItems(0, false);
    mDisplayView.ExpandItem(mComptesGroup, true);
    mDisplayView.ExpandItem(mSettingsGroup, mMainWindow.GetGroupSettingsExpanded());
    if (mGroupe) {
        CPHierViewState state;
        if (ORVUserStoreOf(*mGroupe).GetPreferences().LoadArray(kOutlineStateID, state))
            mDisplayView.SetState(state);
    }
    // Comes last, when the rows are in place and their open state is settled.
    if (selectDisplay)
        mMainWindow.SelectDisplay(FirstDisplay(previousDocumentID, previousDisplayID), true);
}

void ORVMainWindowGroupeItem::SaveState()
{
    if (!mGroupe)
        return;
    CPHierViewState state;
    // Reads the state off the live outline, so the rows must still be there: Uninstall saves
    // before it removes them.
    mDisplayView.GetState(state);
    unsigned char name[1] = {0};
    ORVUserStoreOf(*mGroupe).GetPreferences().SaveArray(kOutlineStateID, name, state);
}

void ORVMainWindowGroupeItem::Uninstall()
{
    // 0 means that the settings row is not installed; the window's remembered value is then left
    // alone.
    if (mSettingsGroup != 0)
        mMainWindow.SetGroupSettingsExpanded(mDisplayView.IsExpanded(mSettingsGroup));
    // An outline state that cannot be written keeps no row: the window
    // moves on, and the failure is told where the action started.
    CPKeepingFailures([this] { SaveState(); });
    RemoveRows();
}

void ORVMainWindowGroupeItem::RemoveRows()
{
    // A group row goes with its entries.
    for (const long row : mRows)
        if (row != 0)
            mDisplayView.DeleteItem(row);
    // With the list emptied and the row numbers back to 0, a second call deletes nothing.
    mRows.clear();
    mComptesGroup = 0;
    mSettingsGroup = 0;
    mComptesEntry = 0;
}

// Takes 1301 with, say, 1304, the pair the filters display works out for a sheet at place 3;
// another display or a selectID of 0 changes nothing.
void ORVMainWindowGroupeItem::RefreshSubDisplayList(short displayID, short selectID)
{
    // The sheet shown is marked; the display showing it stays.
    if (displayID == kFiltersDisplay && selectID != 0)
        mDisplayView.ChangeWithoutSwitching([&] { mDisplayView.SelectItemByID(selectID); });
}

void ORVMainWindowGroupeItem::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    // The item lets go of a closing group whether or not its state could be
    // written; the failure then goes on to the closing. A group let go
    // unsaved is written no more.
    std::exception_ptr failure;
    // Other broadcasters and messages go straight to the base class; mGroupe is tested first
    // because the last comparison dereferences it.
    if (mGroupe && message == kORVUserMessage && code == kORVUserIsBeingClosed &&
        from == &ORVGroupBroadcasterOf(*mGroupe)) {
        try {
            if (!mGroupe->IsClosingUnsaved())
                SaveState();
        } catch (...) {
            failure = std::current_exception();
        }
        // Outside the try, so it runs after a failed save too. Clearing mGroupe then makes the
        // SaveState of a later Uninstall return at once.
        ORVGroupBroadcasterOf(*mGroupe).RemoveListener(this);
        mGroupe = nullptr;
    }
    ORVMainWindowDocumentItem::ListenTo(from, message, code, data);
    // Thrown only now, after the base class has had the message too.
    if (failure)
        std::rethrow_exception(failure);
}
