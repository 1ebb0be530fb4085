#pragma once
// Descriptions of an account's records that stand for operations not yet
// entered: scheduled operations (OperationAuto), predefined operations
// (OpPredefinie), predefined split lines (SousOpPredefinie), treasury
// simulations (Simulation) and bank-label rules (LibelleTelematique).
//
// Their references (payment mode, transfer destination, category,
// assignment, VAT rate, third party, deal) are read and written by name and
// never create a record: a name the set does not hold stores 0.
//
// "Filtres mois" is twelve letters, January first: "O" for an allowed month,
// "N" for the others; written, month m is allowed when the text has an m-th
// character other than "N".
//
// The split lines of a scheduled or predefined operation are the names of
// its predefined split lines, joined by ",": an array of their IDs kept in a
// list set under the record's sousOpsID. A record without a list yet gets
// one from the list set when a list is written to it.

#include "app/properties/ORVResourceDataStructure.h"

// The sets of the scheduled and predefined operations' descriptions; the
// list set holds the arrays of split-line IDs, `sousOps` the predefined
// split lines they name.
struct ORVTemplateSets {
    CPResourceSet* lists = nullptr;
    CPResourceSet* sousOps = nullptr;
    CPResourceSet* categories = nullptr;
    CPResourceSet* affectations = nullptr;
    CPResourceSet* modes = nullptr;
    CPResourceSet* targets = nullptr;
    CPResourceSet* tvas = nullptr;
    CPResourceSet* tiers = nullptr;
    CPResourceSet* affaires = nullptr;
};

class ORVOpAutoDataStructure : public ORVResourceDataStructure {
public:
    ORVOpAutoDataStructure(CPResourceSet* autos, const ORVTemplateSets& sets);

protected:
    void GetComputedProperty(short id, const unsigned char* record, short index, void* value) const override;
    bool SetComputedProperty(short id, unsigned char* record, short index, const void* value) const override;

private:
    CPResourceSet* mLists;    // not owned
    CPResourceSet* mSousOps;  // not owned
};

class ORVOpPredDataStructure : public ORVResourceDataStructure {
public:
    ORVOpPredDataStructure(CPResourceSet* preds, const ORVTemplateSets& sets);

protected:
    void GetComputedProperty(short id, const unsigned char* record, short index, void* value) const override;
    bool SetComputedProperty(short id, unsigned char* record, short index, const void* value) const override;

private:
    CPResourceSet* mLists;    // not owned
    CPResourceSet* mSousOps;  // not owned
};

// Of the sets, the categories, assignments, VAT rates, third parties and
// deals are used.
class ORVSousOpPredDataStructure : public ORVResourceDataStructure {
public:
    ORVSousOpPredDataStructure(CPResourceSet* sousOps, const ORVTemplateSets& sets);
};

class ORVSimulationDataStructure : public ORVResourceDataStructure {
public:
    explicit ORVSimulationDataStructure(CPResourceSet* simulations);

protected:
    void GetComputedProperty(short id, const unsigned char* record, short index, void* value) const override;
    bool SetComputedProperty(short id, unsigned char* record, short index, const void* value) const override;
};

// Of the sets, the categories, assignments, payment modes, VAT rates,
// third parties and deals are used. The label keeps at most 99 characters.
class ORVLibelleTelDataStructure : public ORVResourceDataStructure {
public:
    ORVLibelleTelDataStructure(CPResourceSet* libelles, const ORVTemplateSets& sets);
};
