#include "app/group/interchange/ORVUserListStructures.h"

#include <cstdio>
#include <cstring>

#include "app/business/records/ORVBusinessDataStructures.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/lists/ORVUserFiltersSets.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/lists/ORVUserSetsOwner.h"
#include "app/properties/ORVListDataStructures.h"
#include "app/properties/ORVModeDataStructures.h"
#include "app/properties/ORVSelectionDataStructure.h"
#include "app/properties/ORVTauxTVADataStructure.h"
#include "app/properties/ORVTitreDataStructure.h"

namespace {

ORVMaskSets UserMaskSets(ORVUserStore& store)
{
    ORVMaskSets masks;
    masks.categories = &store.GetCategories();
    masks.affectations = &store.GetAffectations();
    masks.modes = &store.GetModes();
    masks.tvas = &store.GetTVAs();
    masks.tiers = &store.GetTiers();
    masks.affaires = &store.GetAffaires();
    return masks;
}

// The VAT returns with a name for every property.
class NamedDeclarationTVAStructure : public ORVDeclarationTVADataStructure {
public:
    using ORVDeclarationTVADataStructure::ORVDeclarationTVADataStructure;

    unsigned char* GetPropertyName(short index, unsigned char* name) const override
    {
        ORVDeclarationTVADataStructure::GetPropertyName(index, name);
        if (name[0] == 0) {
            char text[32];
            // "Propriété n", é in Mac Roman.
            const int n = std::snprintf(text, sizeof text, "Propri\x8Et\x8E %d", index);
            name[0] = static_cast<unsigned char>(n);
            std::memcpy(name + 1, text, static_cast<std::size_t>(n));
        }
        return name;
    }
};

}  // namespace

std::unique_ptr<CPResourceStructure> ORVMakeUserListStructure(ORVUserPreferences& group, unsigned int type,
                                                              const ORVUserBusinessSets& sets)
{
    ORVUserStore& store = ORVUserStoreOf(group);
    switch (type) {
        case 'DEVI': return std::make_unique<ORVDeviseDataStructure>(&store.GetDevises());
        case 'FCAT': return std::make_unique<ORVCatFamilyDataStructure>(&store.GetCatFamilies());
        case 'CATE': return std::make_unique<ORVCategorieDataStructure>(&store.GetCategories());
        case 'AFFE': return std::make_unique<ORVAffectationDataStructure>(&store.GetAffectations());
        case 'MODE': return std::make_unique<ORVUserModeDataStructure>(&store.GetModes());
        case 'TITR': return std::make_unique<ORVTitreDataStructure>(&ORVUserSetsOwnerOf(group).GetTitres());
        case 'COLO': return std::make_unique<ORVColorDataStructure>(&store.GetColors());
        case 'TIER': return std::make_unique<ORVDicoDataStructure>(&store.GetDico());
        case 'EXTL': return std::make_unique<ORVExternLinkDataStructure>(&store.GetExternLinks());
        case 'CLFO': return std::make_unique<ORVTiersDataStructure>(&ORVUserDocumentOf(group), &store.GetTiers());
        case 'AFFA': return std::make_unique<ORVAffaireDataStructure>(&store.GetAffaires());
        case 'TVA ': return std::make_unique<ORVTauxTVADataStructure>(&store.GetTVAs());
        case 'DTVA':
            if (!sets.declarationsTVA)
                return nullptr;
            return std::make_unique<NamedDeclarationTVAStructure>(sets.declarationsTVA);
        case 'ARTI':
            return std::make_unique<ORVArticleDataStructure>(&store.GetArticles(), &store.GetCategories(),
                                                             &store.GetTVAs());
        case 'IMMO':
            if (!sets.immobilisations)
                return nullptr;
            return std::make_unique<ORVImmobilisationDataStructure>(sets.immobilisations);
        case 'SEL ': return std::make_unique<ORVSelectionDataStructure>(&store.GetOpSelections(), UserMaskSets(store));
        case 'FLTS': return std::make_unique<ORVFilterSetDataStructure>(&store.GetFiltersSets());
        case 'FLTR':
            return std::make_unique<ORVFilterDataStructure>(&store.GetFilters(), &store.GetFiltersSets(),
                                                            UserMaskSets(store));
        default: return nullptr;
    }
}
