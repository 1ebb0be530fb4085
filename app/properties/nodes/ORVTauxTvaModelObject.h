#pragma once
// The node of one VAT rate of an account ('Ttva'), described by
// ORVTauxTVADataStructure, with the four constructors of the record nodes
// (ORVResourceModelObjects.h).

#include "app/properties/ORVTauxTVADataStructure.h"
#include "app/properties/nodes/ORVResourceModelObjects.h"

inline constexpr unsigned int kORVTauxTvaType = 'Ttva';

class ORVTauxTvaModelObject : public ORVResourceNode_T<ORVTauxTVADataStructure> {
public:
    ORVTauxTvaModelObject(CPModelObject* parent, CPResourceSet* tvas)
        : ORVResourceNode_T(parent, tvas, ORVNewRecord{}, kORVTauxTvaType, tvas)
    {
    }
    template <ORVRecordChoice Choice>
    ORVTauxTvaModelObject(CPModelObject* parent, CPResourceSet* tvas, Choice choice)
        : ORVResourceNode_T(parent, tvas, choice, kORVTauxTvaType, tvas)
    {
    }
};
