#pragma once
// The account-group document: one open at a time, it owns the group's sets
// from the opening of its file to its closing and hands each out through
// its getter (none transfers ownership). The group file class supplies the
// getters of the file-backed sets and of the colours, which it builds over
// its storage and its header; the securities list is the document's own,
// built with it and empty until the group first rebuilds it.

#include <memory>

#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/lists/ORVUserSetsOwner.h"
#include "app/records/ORVUserInterface.h"

class ORVUserPreferences : public ORVUserInterface, public ORVUserSetsOwner {
public:
    ~ORVUserPreferences() override;
    ORVUserPreferences(const ORVUserPreferences&) = delete;
    ORVUserPreferences& operator=(const ORVUserPreferences&) = delete;

    // The getters, in the order of the group's interface.
    ORVUserResIndexesSet& GetResourcesIndexes() const override = 0;
    ORVUserPreferencesSet& GetPreferences() const override = 0;
    ORVUserColorsSet& GetColors() const override = 0;
    ORVUserComptesSet& GetComptes() const override = 0;
    ORVUserComptesEventsSet& GetComptesEvents() const override = 0;
    ORVUserDevisesSet& GetDevises() const override = 0;
    ORVUserCategoriesSet& GetCategories() const override = 0;
    ORVUserAffectationsSet& GetAffectations() const override = 0;
    ORVUserModesSet& GetModes() const override = 0;
    ORVUserPostesSet& GetPostes() const override = 0;
    ORVUserPostesExtraSet& GetPostesExtra() const override = 0;
    ORVUserFiltersSet& GetFilters() const override = 0;
    ORVUserFiltersSetsSet& GetFiltersSets() const override = 0;
    ORVUserTitresSet& GetTitres() const override;
    ORVUserDicoSet& GetDico() const override = 0;
    ORVUserOpSelectionsSet& GetOpSelections() const override = 0;
    ORVUserColumnsSet& GetUserColumns() const override = 0;
    ORVUserListColumnsSet& GetListColumns() const override = 0;

protected:
    ORVUserPreferences();

private:
    std::unique_ptr<ORVUserTitresSet> mTitres;
};
