/*
 * Builds the month and cross tables of receipts, expenses and the result, and registers a maker
 * for each of their display ids. When a display is asked for, its maker finds the group, then
 * creates the concrete class, whose constructor passes fixed settings and list ids to one of two
 * shared templates. The template constructs the common business table base, keeps the list ids for
 * its commands, and calls Build last. The explicit instantiations name each model once, although
 * ORVUserSubBilan serves both receipts and expenses, because a second instantiation of the same
 * template would be an error.
 */
#include "app/business/displays/ORVBusinessTables.h"

#include "app/mainwindow/ORVGroupeDisplayIDs.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "app/group/document/ORVUserPreferencesOf.h"

namespace {

// The month tables: the balance sheets' table settings and layout record,
// "Suivi" (5100) and its edit items (5101), the divider at two thirds.
constexpr ORVGroupeTableDisplayValues kBilanParMoisValues{
    kORVUserBilanPrintFormat, 5100, 5101, 34, 2, 3, true, 0, false, true};
// The cross tables' "Suivi" (6600) and edit items (6601).
constexpr short kSuiviCroiseMenu = 6600;
// Both ids go to all the cross tables through SuiviCroiseValues, so they are not repeated in the
// per-table values below.
constexpr short kSuiviCroiseEditItems = 6601;

// The aliases serve two roles: the month table's category list and the rows of the cross tables.
// Changing this one moves the list command of the receipts month table and of the three receipts
// cross tables together.
constexpr short kRecettesCategories = kORVGroupeListeRecettesDisplay;
constexpr short kDepensesCategories = kORVGroupeListeDepensesDisplay;
// The result's tables use this list for their rows, not the receipts or the expenses list.
constexpr short kCategories = kORVGroupeListeCategoriesDisplay;
constexpr short kAffectations = kORVGroupeListeAffectationsDisplay;
constexpr short kAffaires = kORVGroupeListeAffairesDisplay;
constexpr short kClients = kORVGroupeListeClientsDisplay;
constexpr short kFournisseurs = kORVGroupeListeFournisseursDisplay;

// Receipts and expenses share their table settings and make their table
// area two thirds high; the result's tables lay out as the month tables.
constexpr ORVSuiviCroiseDisplayValues kRecettesAffectations{1035, 1049, true, kRecettesCategories, kAffectations};
// Values go by position: settings, layout, area flag, rows, columns. The last two are both plain
// shorts, so swapping them compiles and makes commands 4610 and 4612 open each other's list.
constexpr ORVSuiviCroiseDisplayValues kRecettesAffaires{1035, 1049, true, kRecettesCategories, kAffaires};
constexpr ORVSuiviCroiseDisplayValues kRecettesClients{1035, 1049, true, kRecettesCategories, kClients};
// Expenses keep settings 1035 but use layout record 1050 where receipts use 1049; the three
// expenses tables share that record id.
constexpr ORVSuiviCroiseDisplayValues kDepensesAffectations{1035, 1050, true, kDepensesCategories, kAffectations};
constexpr ORVSuiviCroiseDisplayValues kDepensesAffaires{1035, 1050, true, kDepensesCategories, kAffaires};
constexpr ORVSuiviCroiseDisplayValues kDepensesFournisseurs{1035, 1050, true, kDepensesCategories, kFournisseurs};
constexpr ORVSuiviCroiseDisplayValues kResultatAffectations{1034, 1051, false, kCategories, kAffectations};
// The two result tables share layout record 1051 but not their settings: 1034 by assignment, 1023
// by deal.
constexpr ORVSuiviCroiseDisplayValues kResultatAffaires{1023, 1051, false, kCategories, kAffaires};

// Widens a cross table's short record into the full table values by adding the menu, edit items
// and divider they have in common. The list ids are left out, which is why the display keeps its
// own copy of the record.
ORVGroupeTableDisplayValues SuiviCroiseValues(const ORVSuiviCroiseDisplayValues& values)
{
    // For receipts by customer this gives {1035, 6600, 6601, 34, 2, 3, true, 1049, true}. The
    // month tables set a tenth value to true; it is omitted here and takes its default.
    return {values.settingsID, kSuiviCroiseMenu, kSuiviCroiseEditItems, 34, 2, 3, true, values.layoutID,
            values.areaInstead};
}

// Registers one maker for the ids from first to last, both included: the calls below pass the same
// id twice to cover a single display. Receipts need two calls, since a range from 3080 to 3082
// would claim 3081 as well.
template <class Display>
void RegisterTable(ORVMainWindowRegistry& registry, short first, short last)
{
    // The lambda captures nothing; the class to create comes from the template parameter and the
    // rest from the arguments of each request.
    registry.RegisterDisplays(first, last, [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
        // The group is looked up when a display is made, not at registration, so the tables can be
        // registered before any group is open. Without a group the maker returns null, and no
        // display is created.
        auto* group = ORVUserPreferencesOf(args.group);
        if (!group)
            return nullptr;
        // The id passed on is the one requested, not the start of the range, so a table can tell
        // its section id from its segment id. The caller receives the new object as a raw pointer.
        return new Display(&args.window, args.documentID, args.displayID, args.container, *group);
    });
}

}  // namespace

// Defined here rather than in the header, so only code in this source file can instantiate it; a
// month table written elsewhere would not link. The trailing arguments are forwarded untouched to
// the base, letting the result pass one more than receipts and expenses.
template <class M>
template <class... ModuleArgs>
ORVMainWindowGroupeBilanParMoisDisplay_T<M>::ORVMainWindowGroupeBilanParMoisDisplay_T(
    short categoriesDisplay, ORVMainWindow* window, short documentID, short displayID, CPContainerView* container,
    ORVUserPreferences& group, ModuleArgs&&... moduleArgs)
    : ORVMainWindowGroupeBusinessTableDisplay_T<M>(kBilanParMoisValues, window, documentID, displayID, container,
                                                   group, std::forward<ModuleArgs>(moduleArgs)...),
      mCategoriesDisplay(categoriesDisplay)
{
    // Build runs once the base and mCategoriesDisplay are set. Virtual calls made during it reach
    // this class's InitModule, which they would not if the base constructor called Build. An
    // override in a concrete class would still be missed, as that part is not constructed yet.
    this->Build();
}

// The base gets the widened values and a single module argument, true; the model is chosen by the
// template argument alone.
template <class M>
ORVMainWindowGroupeSuiviCroiseDisplay_T<M>::ORVMainWindowGroupeSuiviCroiseDisplay_T(
    const ORVSuiviCroiseDisplayValues& values, ORVMainWindow* window, short documentID, short displayID,
    CPContainerView* container, ORVUserPreferences& group)
    : ORVMainWindowGroupeBusinessTableDisplay_T<M>(SuiviCroiseValues(values), window, documentID, displayID,
                                                   container, group, true),
      mLists(values)
{
    // Called here for the same reason as in the month tables: InitModule must already resolve to
    // the version that calls IUserSuiviCroise.
    this->Build();
}

// The base is named without template arguments, so its model, ORVUserSubBilan, comes from the
// class declaration. kBilanRecettes is what sets this table apart from the expenses, which use the
// same model.
ORVMainWindowGroupeRecettesParMoisDisplay::ORVMainWindowGroupeRecettesParMoisDisplay(ORVMainWindow* window,
                                                                                     short documentID,
                                                                                     short displayID,
                                                                                     CPContainerView* container,
                                                                                     ORVUserPreferences& group)
    : ORVMainWindowGroupeBilanParMoisDisplay_T(kRecettesCategories, window, documentID, displayID, container, group,
                                               kBilanRecettes, true)
{
}

ORVMainWindowGroupeDepensesParMoisDisplay::ORVMainWindowGroupeDepensesParMoisDisplay(ORVMainWindow* window,
                                                                                     short documentID,
                                                                                     short displayID,
                                                                                     CPContainerView* container,
                                                                                     ORVUserPreferences& group)
    : ORVMainWindowGroupeBilanParMoisDisplay_T(kDepensesCategories, window, documentID, displayID, container, group,
                                               kBilanDepenses, true)
{
}

// The result's model is ORVUserBilan and also takes the group's categories. They are read from the
// constructor's parameter, before any base exists, so no inherited member may be used in this
// list.
ORVMainWindowGroupeResultatParMoisDisplay::ORVMainWindowGroupeResultatParMoisDisplay(ORVMainWindow* window,
                                                                                     short documentID,
                                                                                     short displayID,
                                                                                     CPContainerView* container,
                                                                                     ORVUserPreferences& group)
    : ORVMainWindowGroupeBilanParMoisDisplay_T(kCategories, window, documentID, displayID, container, group,
                                               kBilanResultat, group.GetCategories(), true)
{
}

// One macro fits all the cross tables, whatever their model, because the inherited template name
// already stands for the right specialization inside each class.
#define ORV_SUIVI_CROISE_DISPLAY_CTOR(Name, Values)                                                           \
    Name::Name(ORVMainWindow* window, short documentID, short displayID, CPContainerView* container,            \
               ORVUserPreferences& group)                                                                      \
        : ORVMainWindowGroupeSuiviCroiseDisplay_T(Values, window, documentID, displayID, container, group)     \
    {                                                                                                          \
    }

// The values must match the model given in the header: the compiler checks neither the list ids
// nor the settings against it.
ORV_SUIVI_CROISE_DISPLAY_CTOR(ORVMainWindowGroupeRecettesParAffectationsDisplay, kRecettesAffectations)
ORV_SUIVI_CROISE_DISPLAY_CTOR(ORVMainWindowGroupeRecettesParAffairesDisplay, kRecettesAffaires)
ORV_SUIVI_CROISE_DISPLAY_CTOR(ORVMainWindowGroupeDepensesParAffectationsDisplay, kDepensesAffectations)
ORV_SUIVI_CROISE_DISPLAY_CTOR(ORVMainWindowGroupeDepensesParAffairesDisplay, kDepensesAffaires)
ORV_SUIVI_CROISE_DISPLAY_CTOR(ORVMainWindowGroupeResultatParAffectationsDisplay, kResultatAffectations)
ORV_SUIVI_CROISE_DISPLAY_CTOR(ORVMainWindowGroupeResultatParAffairesDisplay, kResultatAffaires)
ORV_SUIVI_CROISE_DISPLAY_CTOR(ORVMainWindowGroupeRecettesParClientsDisplay, kRecettesClients)
ORV_SUIVI_CROISE_DISPLAY_CTOR(ORVMainWindowGroupeDepensesParFournisseursDisplay, kDepensesFournisseurs)

#undef ORV_SUIVI_CROISE_DISPLAY_CTOR

// Each table's shared parts, once.
#define ORV_BUSINESS_TABLE_PARTS(M)                                                        \
    template class ORVMainWindowTableDisplay_T<M, ORVMainWindowGroupeDisplay_T<M>>;        \
    template class ORVMainWindowGroupeTableDisplay_T<M>;

ORV_BUSINESS_TABLE_PARTS(ORVUserSubBilan)
ORV_BUSINESS_TABLE_PARTS(ORVUserBilan)
ORV_BUSINESS_TABLE_PARTS(ORVUserRecettesAffectationsSuiviCroise)
ORV_BUSINESS_TABLE_PARTS(ORVUserRecettesAffairesSuiviCroise)
ORV_BUSINESS_TABLE_PARTS(ORVUserDepensesAffectationsSuiviCroise)
ORV_BUSINESS_TABLE_PARTS(ORVUserDepensesAffairesSuiviCroise)
ORV_BUSINESS_TABLE_PARTS(ORVUserCategoriesAffectationsSuiviCroise)
ORV_BUSINESS_TABLE_PARTS(ORVUserCategoriesAffairesSuiviCroise)
ORV_BUSINESS_TABLE_PARTS(ORVUserRecettesClientsSuiviCroise)
ORV_BUSINESS_TABLE_PARTS(ORVUserDepensesFournisseursSuiviCroise)

#undef ORV_BUSINESS_TABLE_PARTS

void ORVRegisterGroupeBusinessTables(ORVMainWindowRegistry& registry)
{
    // The section id and the segment id make the same class, so opening the section shows the
    // month table at once.
    RegisterTable<ORVMainWindowGroupeRecettesParMoisDisplay>(registry, kORVGroupeRecettesSectionDisplay,
                                                             kORVGroupeRecettesSectionDisplay);
    RegisterTable<ORVMainWindowGroupeRecettesParMoisDisplay>(registry, kORVGroupeBilanRecettesDisplay,
                                                             kORVGroupeBilanRecettesDisplay);
    RegisterTable<ORVMainWindowGroupeDepensesParMoisDisplay>(registry, kORVGroupeDepensesSectionDisplay,
                                                             kORVGroupeDepensesSectionDisplay);
    RegisterTable<ORVMainWindowGroupeDepensesParMoisDisplay>(registry, kORVGroupeBilanDepensesDisplay,
                                                             kORVGroupeBilanDepensesDisplay);
    // As for receipts and expenses, 3100 and 3102 both lead to the month table.
    RegisterTable<ORVMainWindowGroupeResultatParMoisDisplay>(registry, kORVGroupeResultatSectionDisplay,
                                                             kORVGroupeResultatSectionDisplay);
    RegisterTable<ORVMainWindowGroupeResultatParMoisDisplay>(registry, kORVGroupeBilanResultatDisplay,
                                                             kORVGroupeBilanResultatDisplay);
    // Cross tables have no section id of their own, so each is registered once, under its
    // segment's id.
    RegisterTable<ORVMainWindowGroupeRecettesParAffectationsDisplay>(
        registry, kORVGroupeSuiviRecettesAffectationsDisplay, kORVGroupeSuiviRecettesAffectationsDisplay);
    RegisterTable<ORVMainWindowGroupeRecettesParAffairesDisplay>(registry, kORVGroupeSuiviRecettesAffairesDisplay,
                                                                 kORVGroupeSuiviRecettesAffairesDisplay);
    RegisterTable<ORVMainWindowGroupeRecettesParClientsDisplay>(registry, kORVGroupeSuiviRecettesClientsDisplay,
                                                                kORVGroupeSuiviRecettesClientsDisplay);
    RegisterTable<ORVMainWindowGroupeDepensesParAffectationsDisplay>(
        registry, kORVGroupeSuiviDepensesAffectationsDisplay, kORVGroupeSuiviDepensesAffectationsDisplay);
    RegisterTable<ORVMainWindowGroupeDepensesParAffairesDisplay>(registry, kORVGroupeSuiviDepensesAffairesDisplay,
                                                                 kORVGroupeSuiviDepensesAffairesDisplay);
    // Suppliers appear only with expenses, as customers do only with receipts; the result has
    // cross tables by assignment and by deal alone.
    RegisterTable<ORVMainWindowGroupeDepensesParFournisseursDisplay>(
        registry, kORVGroupeSuiviDepensesFournisseursDisplay, kORVGroupeSuiviDepensesFournisseursDisplay);
    RegisterTable<ORVMainWindowGroupeResultatParAffectationsDisplay>(
        registry, kORVGroupeSuiviResultatAffectationsDisplay, kORVGroupeSuiviResultatAffectationsDisplay);
    RegisterTable<ORVMainWindowGroupeResultatParAffairesDisplay>(registry, kORVGroupeSuiviResultatAffairesDisplay,
                                                                 kORVGroupeSuiviResultatAffairesDisplay);
}
