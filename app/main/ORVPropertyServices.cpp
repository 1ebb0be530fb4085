/*
 * Installs five hooks of the property layer: a function that makes the categories' data structure,
 * and the addresses of four objects that other folders return by reference and that must outlive
 * their use through the hooks.
 */
#include "app/main/ORVPropertyServices.h"

#include <memory>

#include "app/account/datasets/ORVSelectionMaskAccess.h"
#include "app/application/ORVCategorieDataStructure.h"
#include "app/group/document/ORVUserCategorieGroup.h"
#include "app/properties/ORVListDataStructures.h"
#include "app/properties/nodes/ORVCompteNodeFactory.h"
#include "app/properties/nodes/ORVUserRecordNodeFactory.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

std::unique_ptr<CPResourceStructure> MakeCategorieDataStructure(CPResourceSet& categories)
{
    // The structure gets the address of the container that asks, not a copy.
    return std::make_unique<ORVCategorieDataStructure>(&categories);
}

}  // namespace

void ORVInstallPropertyServices()
{
    ORVSetCategorieDataStructureMaker(&MakeCategorieDataStructure);
    ORVSetCategorieGroup(&ORVCurrentGroupCategories());
    ORVSetMaskAccess(&ORVSelectionMaskAccess());
    ORVSetUserSubModelFactory(&ORVGetUserRecordNodeFactory());
    ORVSetCompteSubModelFactory(&ORVGetCompteNodeFactory());
}
