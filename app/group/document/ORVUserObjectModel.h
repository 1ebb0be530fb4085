#pragma once
// The makers of the group's sub-model objects: one model object over one
// entry of a group set, found by position (1-based; 0 or past the last
// entry stands for no entry), by name, or standing for a new entry. The
// record property layer installs them; the group asks them for its answers
// to GetSubModelByAbsolutePosition, GetSubModelByName and MakeNewObject.
// Every object made is the caller's, and refers to the group's sets and
// totals, so it must not outlive the group.
//
// The group's sub-models: categories 'Cate', member accounts 'CptA',
// currencies 'Devi', filter sets 'FFil', payment modes 'Mode', budget items
// 'Post' and open modules 'Modu'. Categories, filter sets and payment modes
// count one place more, standing for no entry. Modules are handed out as
// they are; member accounts cannot be made, modules not found by name.

#include <memory>

class CPModelObject;
class ORVUserCategoriesSet;
class ORVUserComptesSet;
class ORVUserDevisesSet;
class ORVUserFiltersSet;
class ORVUserFiltersSetsSet;
class ORVUserModesSet;
class ORVUserPostesSet;
class ORVUserTotaux;

// Which entry a sub-model object stands for.
struct ORVSubModelEntry {
    enum Kind { kByPosition, kByName, kNew };
    Kind kind = kNew;
    unsigned int position = 0;            // kByPosition
    const unsigned char* name = nullptr;  // kByName, length-prefixed

    static ORVSubModelEntry AtPosition(unsigned int position) { return {kByPosition, position, nullptr}; }
    static ORVSubModelEntry Named(const unsigned char* name) { return {kByName, 0, name}; }
    static ORVSubModelEntry NewEntry() { return {}; }
};

class ORVUserSubModelFactory {
public:
    virtual ~ORVUserSubModelFactory() = default;

    // Each answers null when it cannot make the object.
    virtual std::unique_ptr<CPModelObject> MakeCategorie(CPModelObject& parent, ORVUserTotaux* totaux,
                                                         ORVUserCategoriesSet& categories,
                                                         const ORVSubModelEntry& entry) = 0;
    virtual std::unique_ptr<CPModelObject> MakeCompteRef(CPModelObject& parent, ORVUserComptesSet& comptes,
                                                         const ORVSubModelEntry& entry) = 0;
    virtual std::unique_ptr<CPModelObject> MakeDevise(CPModelObject& parent, ORVUserDevisesSet& devises,
                                                      const ORVSubModelEntry& entry) = 0;
    virtual std::unique_ptr<CPModelObject> MakeFiltresSet(CPModelObject& parent, ORVUserTotaux* totaux,
                                                          ORVUserFiltersSetsSet& filtersSets,
                                                          ORVUserFiltersSet& filters,
                                                          const ORVSubModelEntry& entry) = 0;
    virtual std::unique_ptr<CPModelObject> MakeMode(CPModelObject& parent, ORVUserModesSet& modes,
                                                    const ORVSubModelEntry& entry) = 0;
    virtual std::unique_ptr<CPModelObject> MakePoste(CPModelObject& parent, ORVUserTotaux* totaux,
                                                     ORVUserPostesSet& postes, const ORVSubModelEntry& entry) = 0;
};

// The installed factory (not owned), or null; without one the group makes
// no sub-model object and answers false, though it still counts.
void ORVSetUserSubModelFactory(ORVUserSubModelFactory* factory);
ORVUserSubModelFactory* ORVGetUserSubModelFactory();
