#pragma once
// The group's cross tables: each crosses two of the group's lists, whole or
// one kind of them (income or expense categories, customers, suppliers),
// with or without an undefined entry, under its title and print format. One
// template builds them all from a row of constants: the lists and their
// handlers are built before the table (which takes their sets) and go after
// it. Each reads the group's one record of the cross tables when built and,
// registered, takes its slot in the group and writes the record back as it
// ends, so that the next cross table opens where the last one closed.
//
// Each stays abstract (the currency pop-up is its display's).

#include <type_traits>

#include "app/group/analyses/ORVUserSuiviCroise.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/group/document/ORVUserModuleRegistry.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserBusinessSets.h"
#include "app/group/lists/ORVUserCategoryKindSets.h"
#include "app/group/lists/ORVUserResourceHandlers.h"

// The slots of the cross tables in the group's registry (the three of the
// deals window follow the eleven).
enum ORVUserSuiviCroiseSlot : int {
    kSuiviCroiseAffectationsCategories = 0,
    kSuiviCroiseAffectationsAffaires,
    kSuiviCroiseAffectationsTiers,
    kSuiviCroiseRecettesAffectations,
    kSuiviCroiseRecettesAffaires,
    kSuiviCroiseRecettesClients,
    kSuiviCroiseDepensesAffectations,
    kSuiviCroiseDepensesAffaires,
    kSuiviCroiseDepensesFournisseurs,
    kSuiviCroiseCategoriesAffectations,
    kSuiviCroiseCategoriesAffaires,
    kSuiviCroiseAffairesCategories,
    kSuiviCroiseAffairesAffectations,
    kSuiviCroiseAffairesTiers,
};
static_assert(kSuiviCroiseAffairesTiers < kORVUserSuiviCroiseSlots);

// What tells one cross table from another besides its lists.
struct ORVUserSuiviCroiseTraits {
    bool undefinedRow;
    bool undefinedColumn;
    short title;  // entry of list 360
    short printFormat;
    ORVUserSuiviCroiseSlot slot;
};

// A whole list of the group and its handler.
template <class Handler>
struct ORVUserWholeList {
    explicit ORVUserWholeList(ORVUserPreferences& group) : handler(ORVUserSetsOwnerOf(group)) {}
    Handler handler;
};

// One kind of a list of the group (a view over the whole set) and the
// handler over it.
template <class Kind, class Handler>
struct ORVUserKindList {
    explicit ORVUserKindList(ORVUserPreferences& group) : kind(Master(group)), handler(ORVUserSetsOwnerOf(group), kind)
    {
    }
    Kind kind;
    Handler handler;

private:
    static auto& Master(ORVUserPreferences& group)
    {
        if constexpr (std::is_base_of_v<CPSubResourceSet_T<UserTiers>, Kind>)
            return dynamic_cast<CPResourceSet_T<UserTiers>&>(ORVUserStoreOf(group).GetTiers());
        else
            return ORVUserStoreOf(group).GetCategories();
    }
};

// The rows' list, then the columns', built in that order.
template <class Rows, class Columns>
struct ORVUserSuiviCroiseLists {
    explicit ORVUserSuiviCroiseLists(ORVUserPreferences& group) : rows(group), columns(group) {}
    Rows rows;
    Columns columns;
};

template <class Rows, class Columns, const ORVUserSuiviCroiseTraits& Traits>
class ORVUserSuiviCroiseVariant_T : private ORVUserSuiviCroiseLists<Rows, Columns>, public ORVUserSuiviCroise {
    using Lists = ORVUserSuiviCroiseLists<Rows, Columns>;

public:
    // The settings before the slot, so that a failing count leaves no slot
    // behind.
    ORVUserSuiviCroiseVariant_T(ORVUserPreferences& group, bool registered)
        : Lists(group),
          ORVUserSuiviCroise(group, Lists::rows.handler, Traits.undefinedRow, Lists::columns.handler,
                             Traits.undefinedColumn, Traits.title, Traits.printFormat, registered)
    {
        ORVCompteBilanCroisePrefs prefs;
        ORVGroupPreferenceBlocksOf(group).Get(&prefs);
        LoadPrefs(prefs);
        if (registered)
            ORVGroupModuleRegistryOf(group).suiviCroise[Traits.slot] = this;
    }
    // Leaves the slot; nothing is written.
    ~ORVUserSuiviCroiseVariant_T() override
    {
        if (!IsRegistered())
            return;
        ORVUserModule*& slot = ORVGroupModuleRegistryOf(GetUserPrefs()).suiviCroise[Traits.slot];
        if (slot == this)
            slot = nullptr;
    }
    void ModuleEnding() override
    {
        if (IsRegistered())
            ORVGroupPreferenceBlocksOf(GetUserPrefs()).Set(SavedPrefs());
    }
    ORVUserSuiviCroiseVariant_T(const ORVUserSuiviCroiseVariant_T&) = delete;
    ORVUserSuiviCroiseVariant_T& operator=(const ORVUserSuiviCroiseVariant_T&) = delete;
};

using ORVUserAffectationsList = ORVUserWholeList<ORVUserAffectationHandler>;
using ORVUserCategoriesList = ORVUserWholeList<ORVUserCategorieHandler>;
using ORVUserAffairesList = ORVUserWholeList<ORVUserAffairesHandler>;
using ORVUserTiersList = ORVUserWholeList<ORVUserTiersHandler>;
using ORVUserRecettesList = ORVUserKindList<ORVUserRecettesCategoriesSet, ORVUserCategorieHandler>;
using ORVUserDepensesList = ORVUserKindList<ORVUserDepensesCategoriesSet, ORVUserCategorieHandler>;
using ORVUserClientsList = ORVUserKindList<ORVUserClientsSet, ORVUserTiersHandler>;
using ORVUserFournisseursList = ORVUserKindList<ORVUserFournisseursSet, ORVUserTiersHandler>;

// undefined row, undefined column, title, print format, slot.
inline constexpr ORVUserSuiviCroiseTraits kAffectationsCategoriesTraits{false, false, 45, 1034,
                                                                        kSuiviCroiseAffectationsCategories};
inline constexpr ORVUserSuiviCroiseTraits kAffectationsAffairesTraits{false, false, 46, 1034,
                                                                      kSuiviCroiseAffectationsAffaires};
inline constexpr ORVUserSuiviCroiseTraits kAffectationsTiersTraits{false, true, 47, 1034,
                                                                   kSuiviCroiseAffectationsTiers};
inline constexpr ORVUserSuiviCroiseTraits kRecettesAffectationsTraits{false, true, 50, 1049,
                                                                      kSuiviCroiseRecettesAffectations};
inline constexpr ORVUserSuiviCroiseTraits kRecettesAffairesTraits{false, true, 51, 1049, kSuiviCroiseRecettesAffaires};
inline constexpr ORVUserSuiviCroiseTraits kRecettesClientsTraits{false, false, 52, 1049, kSuiviCroiseRecettesClients};
inline constexpr ORVUserSuiviCroiseTraits kDepensesAffectationsTraits{false, true, 55, 1050,
                                                                      kSuiviCroiseDepensesAffectations};
inline constexpr ORVUserSuiviCroiseTraits kDepensesAffairesTraits{false, true, 56, 1050, kSuiviCroiseDepensesAffaires};
inline constexpr ORVUserSuiviCroiseTraits kDepensesFournisseursTraits{false, false, 57, 1050,
                                                                      kSuiviCroiseDepensesFournisseurs};
inline constexpr ORVUserSuiviCroiseTraits kCategoriesAffectationsTraits{true, true, 61, 1051,
                                                                        kSuiviCroiseCategoriesAffectations};
inline constexpr ORVUserSuiviCroiseTraits kCategoriesAffairesTraits{true, true, 62, 1051,
                                                                    kSuiviCroiseCategoriesAffaires};

#define ORV_USER_SUIVI_CROISE(Name, Rows, Columns, Traits)                                     \
    class Name : public ORVUserSuiviCroiseVariant_T<Rows, Columns, Traits> {                   \
    public:                                                                                    \
        using ORVUserSuiviCroiseVariant_T<Rows, Columns, Traits>::ORVUserSuiviCroiseVariant_T; \
    }

ORV_USER_SUIVI_CROISE(ORVUserAffectationsCategoriesSuiviCroise, ORVUserAffectationsList, ORVUserCategoriesList,
                      kAffectationsCategoriesTraits);
ORV_USER_SUIVI_CROISE(ORVUserAffectationsAffairesSuiviCroise, ORVUserAffectationsList, ORVUserAffairesList,
                      kAffectationsAffairesTraits);
ORV_USER_SUIVI_CROISE(ORVUserAffectationsTiersSuiviCroise, ORVUserAffectationsList, ORVUserTiersList,
                      kAffectationsTiersTraits);
ORV_USER_SUIVI_CROISE(ORVUserRecettesAffectationsSuiviCroise, ORVUserRecettesList, ORVUserAffectationsList,
                      kRecettesAffectationsTraits);
ORV_USER_SUIVI_CROISE(ORVUserRecettesAffairesSuiviCroise, ORVUserRecettesList, ORVUserAffairesList,
                      kRecettesAffairesTraits);
ORV_USER_SUIVI_CROISE(ORVUserRecettesClientsSuiviCroise, ORVUserRecettesList, ORVUserClientsList,
                      kRecettesClientsTraits);
ORV_USER_SUIVI_CROISE(ORVUserDepensesAffectationsSuiviCroise, ORVUserDepensesList, ORVUserAffectationsList,
                      kDepensesAffectationsTraits);
ORV_USER_SUIVI_CROISE(ORVUserDepensesAffairesSuiviCroise, ORVUserDepensesList, ORVUserAffairesList,
                      kDepensesAffairesTraits);
ORV_USER_SUIVI_CROISE(ORVUserDepensesFournisseursSuiviCroise, ORVUserDepensesList, ORVUserFournisseursList,
                      kDepensesFournisseursTraits);
ORV_USER_SUIVI_CROISE(ORVUserCategoriesAffectationsSuiviCroise, ORVUserCategoriesList, ORVUserAffectationsList,
                      kCategoriesAffectationsTraits);
ORV_USER_SUIVI_CROISE(ORVUserCategoriesAffairesSuiviCroise, ORVUserCategoriesList, ORVUserAffairesList,
                      kCategoriesAffairesTraits);

#undef ORV_USER_SUIVI_CROISE
