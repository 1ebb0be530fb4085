#include "app/properties/ORVTauxTVADataStructure.h"

#include <cstddef>

#include "app/records/ORVCompteRecords.h"

namespace {

constexpr int kTauxTVANames = 620;

constexpr ORVSetPropertyDefinition Value(unsigned int identifier, unsigned int type, std::size_t offset,
                                         unsigned int size)
{
    return {identifier, type, static_cast<int>(offset), size, ORVSetPropertyForm::kValue, ORVReferenceSet::kCategories};
}

constexpr ORVSetPropertyDefinition kTauxTVAProperties[] = {
    Value('taux', kCPNumProperty, offsetof(TauxTVA, taux), 8),
    Value('cpt ', kCPPStringProperty, offsetof(TauxTVA, noCompte), sizeof(CPComptaNoCompte)),
    Value('affe', kCPEnumProperty, offsetof(TauxTVA, affectation), 1),
    Value('tyTx', kCPEnumProperty, offsetof(TauxTVA, typeOfTaux), 1),
    Value('tTVA', kCPEnumProperty, offsetof(TauxTVA, typeOfTVA), 1),
    Value('immo', kCPBoolProperty, offsetof(TauxTVA, immobilisation), 1),
};
static_assert(sizeof(TauxTVA) == 30 && sizeof(CPComptaNoCompte) == 15);
static_assert(offsetof(TauxTVA, affectation) == 10 && offsetof(TauxTVA, typeOfTaux) == 11);
static_assert(offsetof(TauxTVA, typeOfTVA) == 12 && offsetof(TauxTVA, immobilisation) == 13);
static_assert(offsetof(TauxTVA, noCompte) == 14);

}  // namespace

ORVTauxTVADataStructure::ORVTauxTVADataStructure(CPResourceSet* tvas)
    : ORVResourceDataStructure(tvas, kTauxTVAProperties, kTauxTVANames, sizeof(TauxTVA))
{
}
