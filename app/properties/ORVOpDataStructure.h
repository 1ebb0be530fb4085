#pragma once
// Descriptions of an account's operations and split lines: 23 properties
// each, named by one string list so that one column layout serves both
// kinds of line. The record argument is the Operation or SousOperation
// itself; referenced records (categories, assignments, third parties, deals,
// payment modes, VAT rates, securities) are named through the account, and
// writing a name the account lacks adds a record of that name.

#include "app/properties/ORVRecordDataStructure.h"

class ORVCompteInterface;

// An Operation: every property.
class ORVOpDataStructure : public ORVRecordDataStructure {
public:
    explicit ORVOpDataStructure(ORVCompteInterface& compte);
};

// The operation as the earlier exchange files name it: property 11 is "No
// pièce" like property 4, so that a name finds property 4.
class ORVOpData207Structure : public ORVOpDataStructure {
public:
    explicit ORVOpData207Structure(ORVCompteInterface& compte);

    unsigned char* GetPropertyName(short index, unsigned char* name) const override;
};

// A SousOperation: the properties a split line has (no dates, mode, cheque,
// status, statement or security); the others are undefined.
class ORVSousOpDataStructure : public ORVRecordDataStructure {
public:
    explicit ORVSousOpDataStructure(ORVCompteInterface& compte);
};

// The part of a split Operation its split lines leave: its label and
// references, and property 15, the operation's amount less its split lines'
// total, computed at each read and never written. A month is written by
// name only.
class ORVOpCompDataStructure : public ORVRecordDataStructure {
public:
    explicit ORVOpCompDataStructure(ORVCompteInterface& compte);

protected:
    void GetComputedProperty(const void* record, short index, void* value) const override;
};
