#pragma once
// Ready-made group details over the business member accounts (those whose
// `pro` flag is set, group module kind 12): every line of one group
// category in every status, and the outstanding income, expenses and
// savings, the planned lines whose category is of that kind. Amounts are
// taken as recorded, VAT included, split lines judged on their own.

#include "app/details/ORVUserDetailFilters.h"

// The group module kind of the business member accounts.
inline constexpr ModuleGlobal kORVUserProComptesModule = 12;

enum : short {
    kORVUserEncoursFilterKind = 32,
    kORVUserCategorieFilterKind = 38,
};

// Every line of the group category `categorieID` (0: the lines without
// category), in every status; it follows the category's renames.
class ORVUserCategorieDetailFilter : public ORVUserCategorieFilterAddOn, public ORVUserModuleDetailFilter {
public:
    ORVUserCategorieDetailFilter(ORVUserPreferences& group, short categorieID);
};

// The planned lines of a category of one kind, with the category column
// shown; named after the group.
class ORVUserEncoursDetailFilter : public ORVUserTypeOfCategorieFilterAddOn, public ORVUserModuleDetailFilter {
public:
    // "^1 (Encours ...)" with the group's name.
    unsigned char* GetName(unsigned char* name) override;

protected:
    // `nameEntry`: the entry of list 627 that names the detail.
    ORVUserEncoursDetailFilter(ORVUserPreferences& group, ModuleGlobal module, TypeOfCategorie kind, short nameEntry);

private:
    short mNameEntry;
};

class ORVUserEncoursRecettesDetailFilter : public ORVUserEncoursDetailFilter {
public:
    ORVUserEncoursRecettesDetailFilter(ORVUserPreferences& group, ModuleGlobal module);
};

class ORVUserEncoursDepensesDetailFilter : public ORVUserEncoursDetailFilter {
public:
    ORVUserEncoursDepensesDetailFilter(ORVUserPreferences& group, ModuleGlobal module);
};

class ORVUserEncoursEpargneDetailFilter : public ORVUserEncoursDetailFilter {
public:
    ORVUserEncoursEpargneDetailFilter(ORVUserPreferences& group, ModuleGlobal module);
};
