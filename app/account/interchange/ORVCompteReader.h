#pragma once
// A reader of an account that is not open: its currency, opening balance and
// sums, its operations and split lines in file order, and its reference
// lists. Each file format gives its own reader.

#include "app/records/ORVMontant.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVRecordLayout.h"

class CPResourceSet;

class ORVCompteReader {
public:
    virtual ~ORVCompteReader() = default;

    // The account's currency as stored (0: the group's reference currency).
    virtual DeviseCode GetDevise() = 0;
    virtual void GetReportValues(MontantSet* values) = 0;
    virtual void GetSumValues(MontantSet* values) = 0;

    // The operations that are not deleted, in file order; `position` is
    // the operation's place in the file.
    virtual bool GetFirstOperation(Operation* op, unsigned int* position) = 0;
    virtual bool GetNextOperation(Operation* op, unsigned int* position) = 0;
    // The split lines, not deleted, of the operation numbered `opNumber`.
    virtual bool GetFirstSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* linePosition) = 0;
    virtual bool GetNextSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* linePosition) = 0;

    virtual CPResourceSet& GetCategories() = 0;
    virtual CPResourceSet& GetAffectations() = 0;
    virtual CPResourceSet& GetModes() = 0;
    virtual CPResourceSet& GetTitres() = 0;
    virtual CPResourceSet& GetAffaires() = 0;
    virtual CPResourceSet& GetTiers() = 0;
};
