#pragma once
// What the group's sets see of the group document that owns them: its sets,
// by the getters the document hands them out with, and how it shows amounts. The document implements
// it; a set keeps it as a plain reference and never owns the group.

class ORVUserResIndexesSet;
class ORVUserPreferencesSet;
class ORVUserColorsSet;
class ORVUserComptesSet;
class ORVUserComptesEventsSet;
class ORVUserDevisesSet;
class ORVUserCategoriesSet;
class ORVUserAffectationsSet;
class ORVUserModesSet;
class ORVUserPostesSet;
class ORVUserPostesExtraSet;
class ORVUserFiltersSet;
class ORVUserFiltersSetsSet;
class ORVUserTitresSet;
class ORVUserDicoSet;
class ORVUserOpSelectionsSet;
class ORVUserColumnsSet;
class ORVUserListColumnsSet;

class ORVUserSetsOwner {
public:
    virtual ~ORVUserSetsOwner() = default;

    // The order set: every ordered set asks for it while it is built.
    virtual ORVUserResIndexesSet& GetResourcesIndexes() const = 0;
    virtual ORVUserPreferencesSet& GetPreferences() const = 0;
    virtual ORVUserColorsSet& GetColors() const = 0;
    virtual ORVUserComptesSet& GetComptes() const = 0;
    virtual ORVUserComptesEventsSet& GetComptesEvents() const = 0;
    virtual ORVUserDevisesSet& GetDevises() const = 0;
    virtual ORVUserCategoriesSet& GetCategories() const = 0;
    virtual ORVUserAffectationsSet& GetAffectations() const = 0;
    virtual ORVUserModesSet& GetModes() const = 0;
    virtual ORVUserPostesSet& GetPostes() const = 0;
    virtual ORVUserPostesExtraSet& GetPostesExtra() const = 0;
    virtual ORVUserFiltersSet& GetFilters() const = 0;
    virtual ORVUserFiltersSetsSet& GetFiltersSets() const = 0;
    virtual ORVUserTitresSet& GetTitres() const = 0;
    virtual ORVUserDicoSet& GetDico() const = 0;
    virtual ORVUserOpSelectionsSet& GetOpSelections() const = 0;
    virtual ORVUserColumnsSet& GetUserColumns() const = 0;
    virtual ORVUserListColumnsSet& GetListColumns() const = 0;
    // Whether the group's amounts are shown with digit grouping.
    virtual bool GetThousands() const = 0;
};
