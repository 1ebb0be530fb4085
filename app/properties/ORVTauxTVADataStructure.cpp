/*
 * Describes TauxTVA records to the generic property code: each table row gives a field's type,
 * offset and size, and the constructor passes the table, the string list of names and the record
 * size to the base class.
 */
#include "app/properties/ORVTauxTVADataStructure.h"

#include <cstddef>

#include "app/properties/ORVSetPropertyTable.h"
#include "app/records/ORVCompteRecords.h"

namespace {

constexpr int kTauxTVANames = 620;

constexpr ORVSetPropertyDefinition kTauxTVAProperties[] = {
    ORVSetValueProperty('taux', kCPNumProperty, offsetof(TauxTVA, taux), 8),
    ORVSetValueProperty('cpt ', kCPPStringProperty, offsetof(TauxTVA, noCompte), sizeof(CPComptaNoCompte)),
    ORVSetValueProperty('affe', kCPEnumProperty, offsetof(TauxTVA, affectation), 1),
    ORVSetValueProperty('tyTx', kCPEnumProperty, offsetof(TauxTVA, typeOfTaux), 1),
    ORVSetValueProperty('tTVA', kCPEnumProperty, offsetof(TauxTVA, typeOfTVA), 1),
    ORVSetValueProperty('immo', kCPBoolProperty, offsetof(TauxTVA, immobilisation), 1),
};
// The rows address raw bytes, so a field that moves has to stop the build. noCompte fills bytes 14
// to 28 of the 30.
static_assert(sizeof(TauxTVA) == 30 && sizeof(CPComptaNoCompte) == 15);
static_assert(offsetof(TauxTVA, affectation) == 10 && offsetof(TauxTVA, typeOfTaux) == 11);
static_assert(offsetof(TauxTVA, typeOfTVA) == 12 && offsetof(TauxTVA, immobilisation) == 13);
static_assert(offsetof(TauxTVA, noCompte) == 14);

}  // namespace

ORVTauxTVADataStructure::ORVTauxTVADataStructure(CPResourceSet* tvas)
    : ORVResourceDataStructure(tvas, kTauxTVAProperties, kTauxTVANames, sizeof(TauxTVA))
{
}
