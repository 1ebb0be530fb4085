/*
 * Describes three list displays as constant value tables and registers a maker for each. The
 * behaviour lives in the shared list template; what differs here is the title, the button texts,
 * the view factory and the filter factory that turns a selected record into the lower pane's
 * detail. A maker resolves the group and constructs the display, whose constructor does no more
 * than pass its table to the template.
 */
#include "app/business/displays/ORVMainWindowGroupeRecettesDisplays.h"

#include "app/business/parties/ORVUserAffairesFilters.h"
#include "app/group/analyses/ORVUserCategorieDetailFilters.h"
#include "app/group/window/ORVMainWindowGroupeListeDisplayDefs.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "app/group/document/ORVUserPreferencesOf.h"

namespace {

constexpr short kRecettesEditItems = 9201;
// The three displays use the same pane ids for strip and list, so code that looks a pane up by id
// works alike on all of them.
constexpr unsigned int kRecettesToolbarPane = 21;
constexpr unsigned int kRecettesListPane = 22;
// Used by the deals table alone; the categories table gives 4 in the same position.
constexpr unsigned int kRecettesColumnsPane = 5;
constexpr const char* kRecettesHint = "Cliquez sur une ligne pour voir les opérations associées.";
// Null texts and a zero number fill the place of a button that these strips do not have.
constexpr ORVListeButton kRecettesNoButton{nullptr, nullptr, 0};

// Its address goes into the tables, so the signature must match the one below. The unique_ptr
// hands the new filter to the caller; receipts and expenses share this function, as record alone
// says which category is meant.
std::unique_ptr<ORVDetailFilter> RecettesCategorieFilter(ORVUserPreferences& group, short record)
{
    return std::make_unique<ORVUserCategorieDetailFilter>(group, record);
}

// A deal's lines of every status and sign, with their VAT lines, amounts
// with VAT.
std::unique_ptr<ORVDetailFilter> RecettesAffaireFilter(ORVUserPreferences& group, short record)
{
    return std::make_unique<ORVUserAffaireDetailFilter>(group, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC,
                                                        record);
}

// The categories' buttons share their panes: the three editing ones 1, the
// sort and the original columns 4.
const ORVListeToolbarValues kCategoriesToolbar{"Ajouter une nouvelle catégorie",
                                               "Supprimer une catégorie",
                                               "Modifier une catégorie",
                                               true,
                                               kRecettesNoButton,
                                               4,
                                               nullptr,
                                               0,
                                               {1, 1, 1, 4}};

// Copies kCategoriesToolbar, which therefore has to stay defined above: objects of one source file
// are initialized in the order of their definitions.
const ORVGroupeListeDisplayValues kRecettesValues{
    kCategoriesToolbar,
    kRecettesEditItems,
    "Recettes",
    kRecettesToolbarPane,
    kRecettesListPane,
    &ORVGroupeListeParts::GroupeView<ORVUserCategoriesListView>,
    &RecettesCategorieFilter,
    kRecettesHint};
// Differs from the receipts table in its title only. That expenses are listed comes from the list
// type in the class's template arguments, not from this table.
const ORVGroupeListeDisplayValues kDepensesValues{
    kCategoriesToolbar,
    kRecettesEditItems,
    "Dépenses",
    kRecettesToolbarPane,
    kRecettesListPane,
    &ORVGroupeListeParts::GroupeView<ORVUserCategoriesListView>,
    &RecettesCategorieFilter,
    kRecettesHint};
// The strip's values stop after the pane number and the remaining members take their defaults. The
// module at the end is given for deals alone; the two category tables leave it out.
const ORVGroupeListeDisplayValues kAffairesValues{
    {"Ajouter une nouvelle affaire", "Supprimer une affaire", "Modifier une affaire", true, kRecettesNoButton,
     kRecettesColumnsPane},
    kRecettesEditItems,
    "Affaires",
    kRecettesToolbarPane,
    kRecettesListPane,
    &ORVGroupeListeParts::GroupeView<ORVUserAffairesListView>,
    &RecettesAffaireFilter,
    kRecettesHint,
    kORVUserAffairesModule};

// D must offer a static kDisplayID and a constructor taking the group by reference, last.
template <class D>
void RegisterRecettesListe(ORVMainWindowRegistry& registry)
{
    registry.RegisterDisplays(D::kDisplayID, D::kDisplayID, [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
        auto* group = ORVUserPreferencesOf(args.group);
        // Tested before the dereference below, since the constructor takes a reference and has no
        // way to refuse a missing group.
        if (!group)
            return nullptr;
        return new D(&args.window, args.documentID, args.displayID, args.container, *group);
    });
}

}  // namespace

// The base name can stand without template arguments because inside the class it means the very
// base this class derives from.
ORVMainWindowGroupeRecettesDisplay::ORVMainWindowGroupeRecettesDisplay(ORVMainWindow* window, short documentID,
                                                                       short displayID, CPContainerView* container,
                                                                       ORVUserPreferences& group)
    : ORVMainWindowGroupeListeDisplay_T(kRecettesValues, window, documentID, displayID, container, group)
{
}

ORVMainWindowGroupeDepensesDisplay::ORVMainWindowGroupeDepensesDisplay(ORVMainWindow* window, short documentID,
                                                                       short displayID, CPContainerView* container,
                                                                       ORVUserPreferences& group)
    : ORVMainWindowGroupeListeDisplay_T(kDepensesValues, window, documentID, displayID, container, group)
{
}

ORVMainWindowGroupeAffairesDisplay::ORVMainWindowGroupeAffairesDisplay(ORVMainWindow* window, short documentID,
                                                                       short displayID, CPContainerView* container,
                                                                       ORVUserPreferences& group)
    : ORVMainWindowGroupeListeDisplay_T(kAffairesValues, window, documentID, displayID, container, group)
{
}

void ORVRegisterGroupeRecettesDisplays(ORVMainWindowRegistry& registry)
{
    // A new list needs a table, a class with its own kDisplayID and one more line here; without
    // that line no maker is known for its id.
    RegisterRecettesListe<ORVMainWindowGroupeRecettesDisplay>(registry);
    RegisterRecettesListe<ORVMainWindowGroupeDepensesDisplay>(registry);
    RegisterRecettesListe<ORVMainWindowGroupeAffairesDisplay>(registry);
}
