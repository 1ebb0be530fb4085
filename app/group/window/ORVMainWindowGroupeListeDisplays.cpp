/*
 * Describes each group list with a constant table of values, chooses the table at compile time
 * from the list module's type, and passes it to the shared template constructor. At run time the
 * registry calls a small maker function, which resolves the group's preferences and creates the
 * display for the requested id. Only the currencies need a class of their own, because their
 * commands try the group routing before the list. The explicit instantiations at the end emit the
 * template code for the six lists.
 */
#include "app/group/window/ORVMainWindowGroupeListeDisplays.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"
#include "app/group/window/ORVMainWindowGroupeListeDisplayDefs.h"

#include <type_traits>

#include "app/account/displays/ORVCompteDisplayJumps.h"
#include "app/account/displays/ORVCompteDisplaySettings.h"
#include "app/details/ORVDetailFilter.h"
#include "app/details/ORVUserDetailFilters.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/group/analyses/ORVUserAffectationDetailFilters.h"
#include "app/group/analyses/ORVUserCategorieDetailFilters.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/group/document/ORVUserListsAccess.h"
#include "app/group/lists/ORVUserListViews.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "app/records/ORVRecordLayout.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMenuBar.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/ui/CPView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"
#include "app/group/document/ORVUserPreferencesOf.h"

namespace {

// Only the budget items carry 9202, which goes with their longer hint; the other five tables carry
// 9201.
constexpr short kGroupeListeEditItems = 9201;
constexpr short kGroupeListePostesEditItems = 9202;
constexpr const char* kGroupeListeHint = "Cliquez sur une ligne pour voir les opérations associées.";
// Adjacent literals join into one string, and each \r starts a new line, so the hint shows as
// three lines.
constexpr const char* kGroupeListePostesHint =
    "Cliquez sur une ligne pour voir les opérations associées.\rDouble cliquez dans la colonne Catégories pour "
    "modifier\rla liste des catégories associées à un poste.";

// The group parameter is unnamed because a plain view has no use for it. It stays in the signature
// so that this function and the GroupeView instances fit the same pointer slot of the tables. The
// caller owns the returned view.
std::unique_ptr<CPDataViewerListView> PlainView(ORVUserPreferences&, CPDataViewer& viewer, CPPaneContainer* window,
                                                CPPane* parent, unsigned int paneID, long top, CPListHeader* header)
{
    return std::make_unique<CPDataViewerListView>(viewer, window, parent, paneID, 0, top, -1, -1,
                                                  ORVGroupeListeParts::kFollowsBoth, header);
}

// Stored in the categories' table. `record` is the entry whose operations are wanted, and the
// caller owns the filter.
std::unique_ptr<ORVDetailFilter> CategorieFilter(ORVUserPreferences& group, short record)
{
    return std::make_unique<ORVUserCategorieDetailFilter>(group, record);
}

// Differs from AffectationFilter only in the filter class. The remaining arguments are the same in
// both, so changing one here alone makes the two lower panes select operations by different rules.
std::unique_ptr<ORVDetailFilter> PosteFilter(ORVUserPreferences& group, short record)
{
    return std::make_unique<ORVUserPosteDetailFilter>(group, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC,
                                                      record);
}

std::unique_ptr<ORVDetailFilter> AffectationFilter(ORVUserPreferences& group, short record)
{
    return std::make_unique<ORVUserAffectationDetailFilter>(group, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC,
                                                            record);
}

// Fills the extra button's place in the five tables that have none; only the currencies define a
// real one.
constexpr ORVListeButton kNoButton{nullptr, nullptr, 0};

// The only table with an extra button, whose command goes through the two-step routing of
// ORVMainWindowGroupeDevisesDisplay. The last two entries, filter and hint, are null together, as
// for the other lists shown without a lower pane.
const ORVGroupeListeDisplayValues kDevisesValues{
    {"Ajouter une nouvelle devise", "Supprimer une devise", "Modifier une devise", true,
     {"vtb_update_devises.tiff", "Mettre à jour le cours des devises", kORVUserUpdateDevisesCommand},
     6},
    kGroupeListeEditItems, "Devises", 1, 2, &PlainView, nullptr, nullptr};
const ORVGroupeListeDisplayValues kModesValues{
    {"Ajouter un nouveau mode de paiement", "Supprimer un mode de paiement", "Modifier un mode de paiement", true,
     kNoButton, 5},
    kGroupeListeEditItems, "Modes", 21, 22, &ORVGroupeListeParts::GroupeView<ORVUserModesListView>, nullptr, nullptr};
// Filter and hint are set together: the hint is for the moment when no single entry is selected,
// the filter for when one is.
const ORVGroupeListeDisplayValues kCategoriesValues{
    {"Ajouter une nouvelle catégorie", "Supprimer une catégorie", "Modifier une catégorie", true, kNoButton, 5},
    kGroupeListeEditItems, "Catégories", 21, 22, &ORVGroupeListeParts::GroupeView<ORVUserCategoriesListView>, &CategorieFilter,
    kGroupeListeHint};
// Differs from the categories and assignments in its false flag, its menu items and its hint,
// which also explains the double click in the Catégories column.
const ORVGroupeListeDisplayValues kPostesValues{
    {"Ajouter un nouveau poste budgétaire", "Supprimer un poste budgétaire", "Modifier un poste budgétaire", false,
     kNoButton, 5},
    kGroupeListePostesEditItems, "Postes", 1, 2, &ORVGroupeListeParts::GroupeView<ORVUserPostesListView>, &PosteFilter,
    kGroupeListePostesHint};
const ORVGroupeListeDisplayValues kAffectationsValues{
    {"Ajouter une nouvelle affectation", "Supprimer une affectation", "Modifier une affectation", true, kNoButton, 5},
    kGroupeListeEditItems, "Affectations", 21, 22, &ORVGroupeListeParts::GroupeView<ORVUserAffectationsListView>, &AffectationFilter,
    kGroupeListeHint};
// No texts and no name, hence the null pointers: code that reads these fields of a table has to
// accept null.
const ORVGroupeListeDisplayValues kColorsValues{{nullptr, nullptr, nullptr, false, kNoButton, 4},
                                                kGroupeListeEditItems,
                                                nullptr,
                                                1,
                                                2,
                                                &ORVGroupeListeParts::GroupeView<ORVUserColorsListView>,
                                                nullptr,
                                                nullptr};

// Returns a reference to an object of static storage, which meets the constructor's demand that
// the values outlive the display.
template <class L>
const ORVGroupeListeDisplayValues& ValuesOf()
{
    // The comparison is on the exact type, so a class derived from a list module does not match
    // its branch. ORVUserPostesListe, for example, fails the first three tests and gets
    // kPostesValues. Any type without a branch ends at the colours' table with no compile error,
    // so a new list needs its branch before the last else.
    if constexpr (std::is_same_v<L, ORVUserDevisesListe>)
        return kDevisesValues;
    else if constexpr (std::is_same_v<L, ORVUserModesListe>)
        return kModesValues;
    else if constexpr (std::is_same_v<L, ORVUserListeAllCategories>)
        return kCategoriesValues;
    else if constexpr (std::is_same_v<L, ORVUserPostesListe>)
        return kPostesValues;
    else if constexpr (std::is_same_v<L, ORVUserAffectationsListe>)
        return kAffectationsValues;
    else
        return kColorsValues;
}

}  // namespace

// Construction -----------------------------------------------------------------------------------

template <class L, class M>
ORVMainWindowGroupeListeDisplay_T<L, M>::ORVMainWindowGroupeListeDisplay_T(ORVMainWindow* window, short documentID,
                                                                           short displayID,
                                                                           CPContainerView* container,
                                                                           ORVUserPreferences& group)
    : ORVMainWindowGroupeListeDisplay_T(ValuesOf<L>(), window, documentID, displayID, container, group)
{
}

// Currencies -------------------------------------------------------------------------------------

ORVMainWindowGroupeDevisesDisplay::ORVMainWindowGroupeDevisesDisplay(ORVMainWindow* window, short documentID,
                                                                     short displayID, CPContainerView* container,
                                                                     ORVUserPreferences& group)
    : ORVMainWindowGroupeListeDisplay_T<ORVUserDevisesListe, ORVUserDataViewer>(window, documentID, displayID,
                                                                               container, group)
{
}

// Asks in the same order as DoCommand, so a button's state comes from the side that would also run
// its command. When the group routing answers, the list is not asked and `enabled` and `marked`
// stay as the group left them.
bool ORVMainWindowGroupeDevisesDisplay::GetCommandState(unsigned long command, bool* enabled, bool* marked)
{
    // The class name makes this a direct call; an unqualified call would come back to this
    // override and recurse.
    if (ORVMainWindowGroupeDisplay::GetCommandState(command, enabled, marked))
        return true;
    return ORVUserDataViewer::GetCommandState(command, enabled, marked);
}

bool ORVMainWindowGroupeDevisesDisplay::DoCommand(unsigned long command)
{
    // The window may replace this display while the routing runs: nothing
    // of it is read afterwards.
    if (ORVMainWindowGroupeDisplay::DoCommand(command))
        return true;
    // Reached only when the group routing has declined the command.
    return ORVUserDataViewer::DoCommand(command);
}

// Registration ---------------------------------------------------------------------------------------

namespace {

// D is fixed at compile time and the lambda captures nothing, so the registry can call it long
// after this function has returned; all it needs comes in `args`.
template <class D>
void RegisterGroupeListe(ORVMainWindowRegistry& registry, short first, short last)
{
    registry.RegisterDisplays(first, last, [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
        // A group that yields no preferences gives no display, and the registry's caller receives
        // null.
        auto* group = ORVUserPreferencesOf(args.group);
        if (!group)
            return nullptr;
        // Ownership of the new display passes to the caller. The group is passed by reference and
        // must outlive it.
        return new D(&args.window, args.documentID, args.displayID, args.container, *group);
    });
}

}  // namespace

// Nine ids share six classes: the categories appear under three ids and the budget items under
// two. Each call passes its id as both first and last, a range of one.
void ORVRegisterGroupeListeDisplays(ORVMainWindowRegistry& registry)
{
    RegisterGroupeListe<ORVMainWindowGroupeDevisesDisplay>(registry, kORVGroupePrefsDevisesDisplay,
                                                           kORVGroupePrefsDevisesDisplay);
    RegisterGroupeListe<ORVMainWindowGroupeCategoriesDisplay>(registry, kORVGroupePrefsCategoriesDisplay,
                                                              kORVGroupePrefsCategoriesDisplay);
    RegisterGroupeListe<ORVMainWindowGroupePostesDisplay>(registry, kORVGroupePrefsPostesDisplay,
                                                          kORVGroupePrefsPostesDisplay);
    RegisterGroupeListe<ORVMainWindowGroupeModesDisplay>(registry, kORVGroupePrefsModesDisplay,
                                                         kORVGroupePrefsModesDisplay);
    RegisterGroupeListe<ORVMainWindowGroupeColorsDisplay>(registry, kORVGroupePrefsColorsDisplay,
                                                          kORVGroupePrefsColorsDisplay);
    RegisterGroupeListe<ORVMainWindowGroupeAffectationsDisplay>(registry, kORVGroupeListeAffectationsDisplay,
                                                                kORVGroupeListeAffectationsDisplay);
    // Same class as for the preferences id above; the instance can tell them apart only by the
    // displayID handed to its constructor.
    RegisterGroupeListe<ORVMainWindowGroupeCategoriesDisplay>(registry, kORVGroupeListeCategoriesDisplay,
                                                              kORVGroupeListeCategoriesDisplay);
    RegisterGroupeListe<ORVMainWindowGroupeCategoriesDisplay>(registry, kORVGroupeBudgetCategoriesDisplay,
                                                              kORVGroupeBudgetCategoriesDisplay);
    RegisterGroupeListe<ORVMainWindowGroupePostesDisplay>(registry, kORVGroupeBudgetPostesDisplay,
                                                          kORVGroupeBudgetPostesDisplay);
}

// These lines must stay below ValuesOf and the constructor template, since an explicit
// instantiation emits only members already defined at that point. This one serves as the base of
// ORVMainWindowGroupeDevisesDisplay.
template class ORVMainWindowGroupeListeDisplay_T<ORVUserDevisesListe, ORVUserDataViewer>;
template class ORVMainWindowGroupeListeDisplay_T<ORVUserModesListe, ORVUserDataViewer>;
// Categories and assignments name their own module as the command class M, while the other four
// name ORVUserDataViewer. The pair must match the alias or base in the header, or the display
// would use a different instantiation.
template class ORVMainWindowGroupeListeDisplay_T<ORVUserListeAllCategories, ORVUserListeAllCategories>;
template class ORVMainWindowGroupeListeDisplay_T<ORVUserPostesListe, ORVUserDataViewer>;
template class ORVMainWindowGroupeListeDisplay_T<ORVUserAffectationsListe, ORVUserAffectationsListe>;
template class ORVMainWindowGroupeListeDisplay_T<ORVUserColorsListe, ORVUserDataViewer>;
