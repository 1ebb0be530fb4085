/*
 * Provides four list displays of third parties that differ in their list model, their labels and
 * their buttons but share the rest. Selecting a party leads to GetFilter, which in each class
 * builds the same detail filter for that party's operations. For customers and suppliers, the
 * statement command turns a list index into a party id, stores it in the window and requests the
 * statement display. One registration template makes all four for their ranges of display ids.
 */
#include "app/business/displays/ORVMainWindowGroupeTiersDisplays.h"

#include "app/mainwindow/ORVGroupeDisplayIDs.h"
#include "app/business/parties/ORVUserTiersFilters.h"
#include "app/group/window/ORVMainWindowGroupeListeDisplayDefs.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "app/group/document/ORVUserPreferencesOf.h"

namespace {

// Three of the lists use this set of edit items; the other parties use 9201, the same number as
// the directories' list.
constexpr short kTiersListeEditItems = 9204;
constexpr short kAutresTiersEditItems = 9201;
constexpr unsigned int kTiersListeToolbarPane = 21;
constexpr unsigned int kTiersListeListPane = 22;
constexpr unsigned long kTiersListeMailCommand = 603;
// Shared by all four records, so a change of wording shows in each list.
constexpr const char* kTiersListeHint = "Cliquez sur une ligne pour voir les opérations associées.";
constexpr ORVListeButton kTiersListeMail{"vtb_mail.tiff", "Envoyer un email", kTiersListeMailCommand};

// The button part stops after the mail button, so the members that follow, among them the
// statement's label and command, keep their defaults and this list offers no statement.
const ORVGroupeListeDisplayValues kAllTiersValues{
    {"Ajouter un nouveau tiers", "Supprimer un tiers", "Modifier un tiers", true, kTiersListeMail},
    kTiersListeEditItems,
    "Tiers",
    kTiersListeToolbarPane,
    kTiersListeListPane,
    &ORVGroupeListeParts::GroupeView<ORVUserTiersListView>,
    nullptr,
    kTiersListeHint};
// The 0 after the mail button stands where the directories' record gives its columns pane. It has
// to be written out because the statement's label and command come after it in this positional
// initializer.
const ORVGroupeListeDisplayValues kClientsValues{
    {"Ajouter un nouveau client", "Supprimer un client", "Modifier un client", true, kTiersListeMail, 0,
     "Extrait de compte", kORVUserTiersExtraitCommand},
    kTiersListeEditItems,
    "Clients",
    kTiersListeToolbarPane,
    kTiersListeListPane,
    &ORVGroupeListeParts::GroupeView<ORVUserTiersListView>,
    nullptr,
    kTiersListeHint};
// Same layout as the customers' record with other labels. Both send the same statement command,
// and the class that receives it decides which statement display opens.
const ORVGroupeListeDisplayValues kFournisseursValues{
    {"Ajouter un nouveau fournisseur", "Supprimer un fournisseur", "Modifier un fournisseur", true, kTiersListeMail, 0,
     "Extrait de compte", kORVUserTiersExtraitCommand},
    kTiersListeEditItems,
    "Fournisseurs",
    kTiersListeToolbarPane,
    kTiersListeListPane,
    &ORVGroupeListeParts::GroupeView<ORVUserTiersListView>,
    nullptr,
    kTiersListeHint};
// The other parties' buttons share their panes as the categories' do.
const ORVGroupeListeDisplayValues kAutresTiersValues{{"Ajouter un nouveau tiers",
                                                      "Supprimer un tiers",
                                                      "Modifier un tiers",
                                                      true,
                                                      {nullptr, nullptr, 0},
                                                      4,
                                                      nullptr,
                                                      0,
                                                      {1, 1, 1, 4}},
                                                     kAutresTiersEditItems,
                                                     "Autres tiers",
                                                     kTiersListeToolbarPane,
                                                     kTiersListeListPane,
                                                     &ORVGroupeListeParts::GroupeView<ORVUserTiersListView>,
                                                     nullptr,
                                                     kTiersListeHint};

// One party's lines of every status, sign and kind of line, split lines
// apart, with the running balance.
ORVDetailFilter* TiersListeFilter(ORVUserPreferences& group, short tiersID)
{
    // The party id is the last argument and the one thing that changes between two selections; the
    // group comes from the calling display. The filter is allocated afresh on each call and no
    // pointer to it is kept here, so it passes wholly to the caller.
    auto* filter = new ORVUserTiersTiersDetailFilter(group, kORVUserTiersSuiviModule, false, true, kORVStatusAll,
                                                     kMontantBoth, kTvaFilterTTC, tiersID);
    // The running balance is asked for separately from the constructor's arguments, before the
    // filter is handed over.
    filter->SetShowSolde(true);
    return filter;
}

// The party of `index` as the window's current id, then `displayID` at
// the window's next idle time; nothing for an index outside the list.
void OpenTiersExtrait(ORVMainWindow* window, CPResourceSet_T<UserTiers>& shown, unsigned int index, short displayID)
{
    // Indexes count from 1 and 0 means no row. With three parties shown, 1 to 3 pass while 0 and 4
    // return without touching the window.
    if (!window || index == 0 || index > static_cast<unsigned int>(shown.GetResourcesCount()))
        return;
    // The test above has bounded the index by the list's count, so it can be narrowed to short
    // here. The index is a place in the shown list and not an id, hence the lookup.
    const short id = shown.GetNthResource(static_cast<short>(index), true);
    // An id of 0 is taken as no party; returning here keeps the window's current id and display as
    // they were.
    if (id == 0)
        return;
    // The id is stored before the change of display is requested, because the statement display is
    // told its party through the window's current id and not through an argument.
    window->SetCurrentID(id);
    window->SetNextDocumentAndDisplay(0, displayID, false);
}

// D is fixed at compile time, so the lambda captures nothing and takes all it needs from the
// arguments. Any D must offer the same five-parameter constructor as the four list classes.
template <class D>
void RegisterTiersListe(ORVMainWindowRegistry& registry, short first, short last)
{
    registry.RegisterDisplays(first, last, [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
        auto* group = ORVUserPreferencesOf(args.group);
        // The displays take the group by reference, so a missing group has to be turned away
        // before one is built.
        if (!group)
            return nullptr;
        return new D(&args.window, args.documentID, args.displayID, args.container, *group);
    });
}

}  // namespace

ORVMainWindowGroupeTiersDisplay::ORVMainWindowGroupeTiersDisplay(ORVMainWindow* window, short documentID,
                                                                 short displayID, CPContainerView* container,
                                                                 ORVUserPreferences& group)
    : ORVMainWindowGroupeListeWithSubViewDisplay_T(kAllTiersValues, window, documentID, displayID, container, group)
{
}

ORVDetailFilter* ORVMainWindowGroupeTiersDisplay::GetFilter(short tiersID)
{
    // The filter does not depend on the kind of list; the four GetFilter methods differ only in
    // the class they belong to. A change in what the lower pane shows therefore belongs in
    // TiersListeFilter.
    return TiersListeFilter(GetGroupDocument(), tiersID);
}

ORVMainWindowGroupeClientsDisplay::ORVMainWindowGroupeClientsDisplay(ORVMainWindow* window, short documentID,
                                                                     short displayID, CPContainerView* container,
                                                                     ORVUserPreferences& group)
    : ORVMainWindowGroupeListeWithSubViewDisplay_T(kClientsValues, window, documentID, displayID, container, group)
{
}

ORVDetailFilter* ORVMainWindowGroupeClientsDisplay::GetFilter(short tiersID)
{
    return TiersListeFilter(GetGroupDocument(), tiersID);
}

void ORVMainWindowGroupeClientsDisplay::DoOpenExtraitCompte(unsigned int index)
{
    // The index is resolved against the list this display shows, so it must come from the same
    // list in its current order. An index kept from before a change could name another customer.
    OpenTiersExtrait(mMainWindow, GetShownTiers(), index, kExtraitDisplay);
}

ORVMainWindowGroupeFournisseursDisplay::ORVMainWindowGroupeFournisseursDisplay(ORVMainWindow* window,
                                                                               short documentID, short displayID,
                                                                               CPContainerView* container,
                                                                               ORVUserPreferences& group)
    : ORVMainWindowGroupeListeWithSubViewDisplay_T(kFournisseursValues, window, documentID, displayID, container,
                                                   group)
{
}

ORVDetailFilter* ORVMainWindowGroupeFournisseursDisplay::GetFilter(short tiersID)
{
    return TiersListeFilter(GetGroupDocument(), tiersID);
}

void ORVMainWindowGroupeFournisseursDisplay::DoOpenExtraitCompte(unsigned int index)
{
    // Same path as for customers; kExtraitDisplay here is this class's own constant and leads to
    // the supplier's statement.
    OpenTiersExtrait(mMainWindow, GetShownTiers(), index, kExtraitDisplay);
}

ORVMainWindowGroupeAutresTiersDisplay::ORVMainWindowGroupeAutresTiersDisplay(ORVMainWindow* window,
                                                                             short documentID, short displayID,
                                                                             CPContainerView* container,
                                                                             ORVUserPreferences& group)
    : ORVMainWindowGroupeListeWithSubViewDisplay_T(kAutresTiersValues, window, documentID, displayID, container,
                                                   group)
{
}

ORVDetailFilter* ORVMainWindowGroupeAutresTiersDisplay::GetFilter(short tiersID)
{
    return TiersListeFilter(GetGroupDocument(), tiersID);
}

void ORVRegisterGroupeTiersDisplays(ORVMainWindowRegistry& registry)
{
    // First and last are equal, as the list of all parties has a single id.
    RegisterTiersListe<ORVMainWindowGroupeTiersDisplay>(registry, kORVGroupeListeTiersDisplay,
                                                        kORVGroupeListeTiersDisplay);
    // The range runs from the section's id to the list's id, both ends included, so that opening
    // the section or the list makes the same class. The instance receives the id actually asked
    // for in args.displayID.
    RegisterTiersListe<ORVMainWindowGroupeClientsDisplay>(registry, kORVGroupeClientsSectionDisplay,
                                                          kORVGroupeListeClientsDisplay);
    RegisterTiersListe<ORVMainWindowGroupeFournisseursDisplay>(registry, kORVGroupeFournisseursSectionDisplay,
                                                               kORVGroupeListeFournisseursDisplay);
    // As with customers and suppliers, two ids lead to one list; the first must not be greater
    // than the last for the range to hold them.
    RegisterTiersListe<ORVMainWindowGroupeAutresTiersDisplay>(registry, kORVGroupeAutresTiersSectionDisplay,
                                                              kORVGroupeListeAutresTiersDisplay);
}
