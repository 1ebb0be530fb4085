#pragma once
// The group's tables following its deals across another of its lists: one
// line per deal of the group (in the set's order; no line for the lines
// without a deal, nor for a deal only a member knows), one column per
// category, assignment or third party; the table by third party ends with
// the column "Non défini" of the deal's lines without a third party. They
// share the deal window's print format and, with every cross table, the
// group's one record of settings. The main window's deal displays host
// them.

#include "app/group/analyses/ORVUserSuiviCroiseVariants.h"
#include "app/group/document/ORVUserCommandServices.h"

inline constexpr short kORVUserAffairesSuiviCroisePrintFormat = 1023;

// undefined row, undefined column, title, print format, slot.
inline constexpr ORVUserSuiviCroiseTraits kAffairesCategoriesTraits{
    false, false, 40, kORVUserAffairesSuiviCroisePrintFormat, kSuiviCroiseAffairesCategories};
inline constexpr ORVUserSuiviCroiseTraits kAffairesAffectationsTraits{
    false, false, 41, kORVUserAffairesSuiviCroisePrintFormat, kSuiviCroiseAffairesAffectations};
inline constexpr ORVUserSuiviCroiseTraits kAffairesTiersTraits{false, true, 42, kORVUserAffairesSuiviCroisePrintFormat,
                                                               kSuiviCroiseAffairesTiers};

class ORVUserAffairesCategoriesSuiviCroise
    : public ORVUserSuiviCroiseVariant_T<ORVUserAffairesList, ORVUserCategoriesList, kAffairesCategoriesTraits> {
public:
    using ORVUserSuiviCroiseVariant_T::ORVUserSuiviCroiseVariant_T;
};

class ORVUserAffairesAffectationsSuiviCroise
    : public ORVUserSuiviCroiseVariant_T<ORVUserAffairesList, ORVUserAffectationsList, kAffairesAffectationsTraits> {
public:
    using ORVUserSuiviCroiseVariant_T::ORVUserSuiviCroiseVariant_T;
};

class ORVUserAffairesTiersSuiviCroise
    : public ORVUserSuiviCroiseVariant_T<ORVUserAffairesList, ORVUserTiersList, kAffairesTiersTraits> {
public:
    using ORVUserSuiviCroiseVariant_T::ORVUserSuiviCroiseVariant_T;
};

// The group's registered table of the kind, or null.
ORVUserSuiviCroise* ORVGetUserAffairesSuiviCroise(ORVUserPreferences& group, ORVUserSuiviAffairesKind kind);
