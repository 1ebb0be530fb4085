#pragma once
// The descriptions of an account's lists over its own sets, as its exchange
// file and its SQL export take them: each list by its record type, with the
// sets its references name records of.

#include <memory>

#include "app/properties/ORVTemplateDataStructures.h"

class ORVCompteStore;
class CPResourceSet;
class CPResourceStructure;

// The sets of the descriptions of scheduled and predefined operations, their
// split lines and the bank-label rules; `lists` holds the arrays of
// split-line IDs of the records described.
ORVTemplateSets ORVTemplateSetsOf(ORVCompteStore& compte, CPResourceSet& lists);

// The description of the account's list of that type: 'TIER' (the
// dictionary), 'CATE', 'AFFE', 'DEST', 'CHQS', 'MODE', 'TVA ', 'CLFO', 'AFFA',
// 'SPDF', 'AUTO', 'PDEF', 'TITR', 'LIBM', 'SIMU', 'SEL ', 'FLTS', 'FLTR'; null
// for any other.
std::unique_ptr<CPResourceStructure> ORVMakeCompteListStructure(ORVCompteStore& compte, unsigned int type);
