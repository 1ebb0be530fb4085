#pragma once
// What the totals engine asks of an account beyond the records' needs: a
// walk over its operations and their split lines, and its opening balances.
// The account document implements it.

#include "app/records/ORVCompteInterface.h"

struct MontantSet;
struct Operation;
struct SousOperation;

class ORVTotauxCompteInterface : public ORVCompteInterface {
public:
    // The operations in the account's order: each call fills the record and
    // its id; false after the last (and for an account without operations).
    virtual bool GetFirstOperation(Operation* out, unsigned int* id) = 0;
    virtual bool GetNextOperation(Operation* out, unsigned int* id) = 0;
    // The split lines of `op` in their order, each with its place; false
    // after the last.
    virtual bool GetFirstSousOperation(Operation& op, SousOperation* out, unsigned int* position) = 0;
    virtual bool GetNextSousOperation(Operation& op, SousOperation* out, unsigned int* position) = 0;
    // The opening (carried-forward) balances by status.
    virtual void GetReportValues(MontantSet* report) = 0;
};
