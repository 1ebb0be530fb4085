#include "app/group/interchange/ORVUserListStructures.h"

#include <cstdio>
#include <cstring>

#include "app/business/records/ORVBusinessDataStructures.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/lists/ORVUserFiltersSets.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/properties/ORVListDataStructures.h"
#include "app/properties/ORVModeDataStructures.h"
#include "app/properties/ORVSelectionDataStructure.h"
#include "app/properties/ORVTauxTVADataStructure.h"
#include "app/properties/ORVTitreDataStructure.h"

namespace {

ORVMaskSets UserMaskSets(ORVUserPreferences& group)
{
    ORVMaskSets masks;
    masks.categories = &group.GetCategories();
    masks.affectations = &group.GetAffectations();
    masks.modes = &group.GetModes();
    masks.tvas = &group.GetTVAs();
    masks.tiers = &group.GetTiers();
    masks.affaires = &group.GetAffaires();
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
    switch (type) {
        case 'DEVI': return std::make_unique<ORVDeviseDataStructure>(&group.GetDevises());
        case 'FCAT': return std::make_unique<ORVCatFamilyDataStructure>(&group.GetCatFamilies());
        case 'CATE': return std::make_unique<ORVCategorieDataStructure>(&group.GetCategories());
        case 'AFFE': return std::make_unique<ORVAffectationDataStructure>(&group.GetAffectations());
        case 'MODE': return std::make_unique<ORVUserModeDataStructure>(&group.GetModes());
        case 'TITR': return std::make_unique<ORVTitreDataStructure>(&group.GetTitres());
        case 'COLO': return std::make_unique<ORVColorDataStructure>(&group.GetColors());
        case 'TIER': return std::make_unique<ORVDicoDataStructure>(&group.GetDico());
        case 'EXTL': return std::make_unique<ORVExternLinkDataStructure>(&group.GetExternLinks());
        case 'CLFO': return std::make_unique<ORVTiersDataStructure>(&group.AsUserDocument(), &group.GetTiers());
        case 'AFFA': return std::make_unique<ORVAffaireDataStructure>(&group.GetAffaires());
        case 'TVA ': return std::make_unique<ORVTauxTVADataStructure>(&group.GetTVAs());
        case 'DTVA':
            if (!sets.declarationsTVA)
                return nullptr;
            return std::make_unique<NamedDeclarationTVAStructure>(sets.declarationsTVA);
        case 'ARTI':
            return std::make_unique<ORVArticleDataStructure>(&group.GetArticles(), &group.GetCategories(),
                                                             &group.GetTVAs());
        case 'IMMO':
            if (!sets.immobilisations)
                return nullptr;
            return std::make_unique<ORVImmobilisationDataStructure>(sets.immobilisations);
        case 'SEL ': return std::make_unique<ORVSelectionDataStructure>(&group.GetOpSelections(), UserMaskSets(group));
        case 'FLTS': return std::make_unique<ORVFilterSetDataStructure>(&group.GetFiltersSets());
        case 'FLTR':
            return std::make_unique<ORVFilterDataStructure>(&group.GetFilters(), &group.GetFiltersSets(),
                                                            UserMaskSets(group));
        default: return nullptr;
    }
}
