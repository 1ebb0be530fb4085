#include "app/properties/nodes/ORVUserRecordNodeFactory.h"

#include "app/group/document/ORVUserServices.h"
#include "app/group/lists/ORVUserFiltersSets.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/properties/nodes/ORVResourceModelObjects.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPStringUtils.h"

namespace {

// The node of `Node` for the entry asked, built over `args`.
template <class Node, class... Args>
std::unique_ptr<CPModelObject> MakeNode(const ORVSubModelEntry& entry, Args... args)
{
    switch (entry.kind) {
        case ORVSubModelEntry::kNew: return std::make_unique<Node>(args...);
        case ORVSubModelEntry::kByPosition: return std::make_unique<Node>(args..., entry.position);
        case ORVSubModelEntry::kByName: {
            if (!entry.name)
                return nullptr;
            unsigned char name[256];
            CPStrCopy(entry.name, name);
            return std::make_unique<Node>(args..., name);
        }
    }
    return nullptr;
}

// The group's engine as a totals engine, when it is one.
ORVTotaux* TotauxOf(ORVUserTotaux* totaux)
{
    return dynamic_cast<ORVTotaux*>(totaux);
}

}  // namespace

std::unique_ptr<CPModelObject> ORVUserRecordNodeFactory::MakeCategorie(CPModelObject& parent, ORVUserTotaux* totaux,
                                                                       ORVUserCategoriesSet& categories,
                                                                       const ORVSubModelEntry& entry)
{
    return MakeNode<ORVCategorieModelObject>(entry, &parent, TotauxOf(totaux),
                                             static_cast<CPResourceSet*>(&categories));
}

std::unique_ptr<CPModelObject> ORVUserRecordNodeFactory::MakeCompteRef(CPModelObject& parent,
                                                                       ORVUserComptesSet& comptes,
                                                                       const ORVSubModelEntry& entry)
{
    return MakeNode<ORVCompteRefModelObject>(entry, &parent, static_cast<CPResourceSet*>(&comptes));
}

std::unique_ptr<CPModelObject> ORVUserRecordNodeFactory::MakeDevise(CPModelObject& parent, ORVUserDevisesSet& devises,
                                                                    const ORVSubModelEntry& entry)
{
    return MakeNode<ORVDeviseModelObject>(entry, &parent, static_cast<CPResourceSet*>(&devises));
}

std::unique_ptr<CPModelObject> ORVUserRecordNodeFactory::MakeFiltresSet(CPModelObject& parent, ORVUserTotaux* totaux,
                                                                        ORVUserFiltersSetsSet& filtersSets,
                                                                        ORVUserFiltersSet& filters,
                                                                        const ORVSubModelEntry& entry)
{
    return MakeNode<ORVFiltresSetModelObject>(entry, &parent, TotauxOf(totaux),
                                              static_cast<CPResourceSet*>(&filtersSets),
                                              static_cast<CPResourceSet*>(&filters));
}

std::unique_ptr<CPModelObject> ORVUserRecordNodeFactory::MakeMode(CPModelObject& parent, ORVUserModesSet& modes,
                                                                  const ORVSubModelEntry& entry)
{
    return MakeNode<ORVUserModeModelObject>(entry, &parent, static_cast<CPResourceSet*>(&modes));
}

std::unique_ptr<CPModelObject> ORVUserRecordNodeFactory::MakePoste(CPModelObject& parent, ORVUserTotaux* totaux,
                                                                   ORVUserPostesSet& postes,
                                                                   const ORVSubModelEntry& entry)
{
    return MakeNode<ORVPosteModelObject>(entry, &parent, TotauxOf(totaux), static_cast<CPResourceSet*>(&postes));
}

ORVUserRecordNodeFactory& ORVGetUserRecordNodeFactory()
{
    static ORVUserRecordNodeFactory factory;
    return factory;
}
