/*
 * Builds the description of one account list from its four-character record type, wiring it to the
 * sets the store hands out. ORVMakeCompteListStructure makes the choice; descriptions that refer
 * to several other sets get them bundled by ORVTemplateSetsOf or MaskSetsOf. Only addresses of the
 * store's sets are passed on and no record is read or copied here, so the store has to be fully
 * set up first.
 */
#include "app/account/document/ORVCompteListStructures.h"

#include "app/account/document/ORVCompteStore.h"
#include "app/business/records/ORVBusinessDataStructures.h"
#include "app/properties/ORVListDataStructures.h"
#include "app/properties/ORVModeDataStructures.h"
#include "app/properties/ORVSelectionDataStructure.h"
#include "app/properties/ORVTauxTVADataStructure.h"
#include "app/properties/ORVTitreDataStructure.h"

namespace compte_lists {

// The bundle for selections and filters. It carries neither the targets nor the split lines, which
// only the template bundle has.
ORVMaskSets MaskSetsOf(ORVCompteStore& compte)
{
    ORVMaskSets masks;
    masks.categories = &compte.GetCategories();
    masks.affectations = &compte.GetAffectations();
    masks.modes = &compte.GetModes();
    masks.tvas = &compte.GetTVAs();
    masks.tiers = &compte.GetTiers();
    masks.affaires = &compte.GetAffaires();
    return masks;
}

}  // namespace compte_lists

// `lists` must match the records described: 'PDEF' passes GetOpPredSousOps, while 'SPDF', 'AUTO'
// and 'LIBM' pass GetOpAutoSousOps. With the wrong one, split-line ids would be looked up in
// another set.
ORVTemplateSets ORVTemplateSetsOf(ORVCompteStore& compte, CPResourceSet& lists)
{
    ORVTemplateSets sets;
    sets.lists = &lists;
    sets.sousOps = &compte.GetSousOpPredefinies();
    sets.categories = &compte.GetCategories();
    sets.affectations = &compte.GetAffectations();
    sets.modes = &compte.GetModes();
    sets.targets = &compte.GetTargets();
    sets.tvas = &compte.GetTVAs();
    sets.tiers = &compte.GetTiers();
    sets.affaires = &compte.GetAffaires();
    return sets;
}

std::unique_ptr<CPResourceStructure> ORVMakeCompteListStructure(ORVCompteStore& compte, unsigned int type)
{
    // The codes are compared as whole integers, so case and padding count: 'TVA ' and 'SEL ' need
    // their trailing space.
    switch (type) {
        // 'TIER' is the dictionary; the set returned by GetTiers goes under 'CLFO' below.
        case 'TIER': return std::make_unique<ORVDicoDataStructure>(&compte.GetDico());
        case 'CATE': return std::make_unique<ORVCategorieDataStructure>(&compte.GetCategories());
        case 'AFFE': return std::make_unique<ORVAffectationDataStructure>(&compte.GetAffectations());
        case 'DEST': return std::make_unique<ORVDestinationDataStructure>(&compte.GetTargets());
        case 'CHQS': return std::make_unique<ORVChequierDataStructure>(&compte.GetChequiers());
        case 'MODE':
            return std::make_unique<ORVModeDataStructure>(&compte.GetModes(), &compte.GetChequiers(),
                                                          &compte.GetTargets());
        case 'TVA ': return std::make_unique<ORVTauxTVADataStructure>(&compte.GetTVAs());
        case 'CLFO': return std::make_unique<ORVTiersDataStructure>(&compte.GetTiers());
        case 'AFFA': return std::make_unique<ORVAffaireDataStructure>(&compte.GetAffaires());
        case 'SPDF':
            return std::make_unique<ORVSousOpPredDataStructure>(&compte.GetSousOpPredefinies(),
                                                                ORVTemplateSetsOf(compte, compte.GetOpAutoSousOps()));
        case 'AUTO':
            return std::make_unique<ORVOpAutoDataStructure>(&compte.GetOpAutomatiques(),
                                                            ORVTemplateSetsOf(compte, compte.GetOpAutoSousOps()));
        case 'PDEF':
            return std::make_unique<ORVOpPredDataStructure>(&compte.GetOpPredefinies(),
                                                            ORVTemplateSetsOf(compte, compte.GetOpPredSousOps()));
        case 'TITR': return std::make_unique<ORVTitreDataStructure>(&compte.GetTitres());
        case 'LIBM':
            return std::make_unique<ORVLibelleTelDataStructure>(&compte.GetLibelles(),
                                                                ORVTemplateSetsOf(compte, compte.GetOpAutoSousOps()));
        case 'SIMU': return std::make_unique<ORVSimulationDataStructure>(&compte.GetSimulations());
        case 'SEL ':
            return std::make_unique<ORVSelectionDataStructure>(&compte.GetSelections(),
                                                               compte_lists::MaskSetsOf(compte));
        case 'FLTS': return std::make_unique<ORVFilterSetDataStructure>(&compte.GetFiltersSets());
        case 'FLTR':
            // A filter needs the filter groups as well as its own set, and the same masks as a
            // selection.
            return std::make_unique<ORVFilterDataStructure>(&compte.GetFilters(), &compte.GetFiltersSets(),
                                                            compte_lists::MaskSetsOf(compte));
        // An unknown type is an ordinary result and not an error, so callers must test for null.
        default: return nullptr;
    }
}
