/*
 * Turns an entry of the object model into a record node. Each Make method gathers the leading
 * constructor arguments (the parent, the totals engine where the node takes one, the group's set)
 * and passes them with the entry to ORVMakeSubModelNode, which appends the position or the name,
 * or nothing for a new record. The result is null for a name entry without a name, so callers must
 * test it. The methods keep no state, so one shared factory is enough.
 */
#include "app/properties/nodes/ORVUserRecordNodeFactory.h"

#include "app/group/document/ORVUserServices.h"
#include "app/group/lists/ORVUserFiltersSets.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/properties/nodes/ORVResourceModelObjects.h"
#include "app/properties/nodes/ORVSubModelNodes.h"
#include "app/totals/ORVTotaux.h"

namespace {

// The group's engine as a totals engine, when it is one.
ORVTotaux* TotauxOf(ORVUserTotaux* totaux)
{
    // The cast gives null both for a null engine and for an engine of another class, so the nodes
    // built with it can receive a null engine.
    return dynamic_cast<ORVTotaux*>(totaux);
}

}  // namespace

std::unique_ptr<CPModelObject> ORVUserRecordNodeFactory::MakeCategorie(CPModelObject& parent, ORVUserTotaux* totaux,
                                                                       ORVUserCategoriesSet& categories,
                                                                       const ORVSubModelEntry& entry)
{
    // The order is that of the node's constructor: an entry by position 3 builds the node from
    // parent, engine, set, 3.
    return ORVMakeSubModelNode<ORVCategorieModelObject>(entry, &parent, TotauxOf(totaux),
                                             static_cast<CPResourceSet*>(&categories));
}

std::unique_ptr<CPModelObject> ORVUserRecordNodeFactory::MakeCompteRef(CPModelObject& parent,
                                                                       ORVUserComptesSet& comptes,
                                                                       const ORVSubModelEntry& entry)
{
    return ORVMakeSubModelNode<ORVCompteRefModelObject>(entry, &parent, static_cast<CPResourceSet*>(&comptes));
}

std::unique_ptr<CPModelObject> ORVUserRecordNodeFactory::MakeDevise(CPModelObject& parent, ORVUserDevisesSet& devises,
                                                                    const ORVSubModelEntry& entry)
{
    return ORVMakeSubModelNode<ORVDeviseModelObject>(entry, &parent, static_cast<CPResourceSet*>(&devises));
}

std::unique_ptr<CPModelObject> ORVUserRecordNodeFactory::MakeFiltresSet(CPModelObject& parent, ORVUserTotaux* totaux,
                                                                        ORVUserFiltersSetsSet& filtersSets,
                                                                        ORVUserFiltersSet& filters,
                                                                        const ORVSubModelEntry& entry)
{
    // Both sets are passed as plain CPResourceSet pointers, so the compiler can't tell them apart:
    // swapped, they would still build but reach the node in each other's place.
    return ORVMakeSubModelNode<ORVFiltresSetModelObject>(entry, &parent, TotauxOf(totaux),
                                              static_cast<CPResourceSet*>(&filtersSets),
                                              static_cast<CPResourceSet*>(&filters));
}

std::unique_ptr<CPModelObject> ORVUserRecordNodeFactory::MakeMode(CPModelObject& parent, ORVUserModesSet& modes,
                                                                  const ORVSubModelEntry& entry)
{
    return ORVMakeSubModelNode<ORVUserModeModelObject>(entry, &parent, static_cast<CPResourceSet*>(&modes));
}

std::unique_ptr<CPModelObject> ORVUserRecordNodeFactory::MakePoste(CPModelObject& parent, ORVUserTotaux* totaux,
                                                                   ORVUserPostesSet& postes,
                                                                   const ORVSubModelEntry& entry)
{
    return ORVMakeSubModelNode<ORVPosteModelObject>(entry, &parent, TotauxOf(totaux), static_cast<CPResourceSet*>(&postes));
}

ORVUserRecordNodeFactory& ORVGetUserRecordNodeFactory()
{
    // Built on the first call and kept until the program ends; callers share this object and must
    // not delete it.
    static ORVUserRecordNodeFactory factory;
    return factory;
}
