#pragma once
// Description of VAT rates (TauxTVA), of an account or of the group: the
// name, then "Taux", "No de compte", "Affectation", "Type de taux", "Type de
// TVA" and "Immobilisation" (string list 620), each read from its field.

#include "app/properties/ORVResourceDataStructure.h"

class ORVTauxTVADataStructure : public ORVResourceDataStructure {
public:
    explicit ORVTauxTVADataStructure(CPResourceSet* tvas);
};
