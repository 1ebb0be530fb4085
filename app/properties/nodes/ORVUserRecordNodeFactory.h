#pragma once
// The group's maker of record nodes (ORVUserObjectModel.h): categories,
// member accounts, currencies, filter sheets, payment modes and budget
// items of the group, each over the group's own set. The years of totals
// of categories, filter sheets' filters and budget items are those of the
// group's totals engine when it keeps them; otherwise those nodes have no
// years. The application installs the maker at start-up.

#include "app/group/document/ORVUserObjectModel.h"

class ORVUserRecordNodeFactory : public ORVUserSubModelFactory {
public:
    std::unique_ptr<CPModelObject> MakeCategorie(CPModelObject& parent, ORVUserTotaux* totaux,
                                                 ORVUserCategoriesSet& categories,
                                                 const ORVSubModelEntry& entry) override;
    std::unique_ptr<CPModelObject> MakeCompteRef(CPModelObject& parent, ORVUserComptesSet& comptes,
                                                 const ORVSubModelEntry& entry) override;
    std::unique_ptr<CPModelObject> MakeDevise(CPModelObject& parent, ORVUserDevisesSet& devises,
                                              const ORVSubModelEntry& entry) override;
    std::unique_ptr<CPModelObject> MakeFiltresSet(CPModelObject& parent, ORVUserTotaux* totaux,
                                                  ORVUserFiltersSetsSet& filtersSets, ORVUserFiltersSet& filters,
                                                  const ORVSubModelEntry& entry) override;
    std::unique_ptr<CPModelObject> MakeMode(CPModelObject& parent, ORVUserModesSet& modes,
                                            const ORVSubModelEntry& entry) override;
    std::unique_ptr<CPModelObject> MakePoste(CPModelObject& parent, ORVUserTotaux* totaux, ORVUserPostesSet& postes,
                                             const ORVSubModelEntry& entry) override;
};

// The one maker the application installs.
ORVUserRecordNodeFactory& ORVGetUserRecordNodeFactory();
