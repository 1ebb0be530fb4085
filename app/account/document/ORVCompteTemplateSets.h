#pragma once
// The sets the descriptions of an account's scheduled and predefined
// operations, their split lines and its bank-label rules name records of.

#include "app/properties/ORVTemplateDataStructures.h"

class ORVCompte;
class CPResourceSet;

// `lists` holds the arrays of split-line IDs of the records described.
ORVTemplateSets ORVTemplateSetsOf(ORVCompte& compte, CPResourceSet& lists);
