#pragma once
// What the totals engine asks of an account beyond the records' needs: a
// walk over its operations and their split lines, its opening balances and
// the test of an operation against a saved selection. The account document
// implements it, the tests through the account's selection masks.

#include <functional>

#include "app/records/ORVCompteInterface.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPMemory.h"

class ORVTotaux;
struct CPDataEncoding;
struct MontantSet;
struct Operation;
struct SousOperation;

// What the records of a walk over an account's operations hold.
enum class ORVWalkFields : unsigned char {
    // Only what the totals by key read (Operation::DecodeTotalsKeys); the
    // other fields are unspecified.
    kKeys,
    // Every field, each text's length within its field, the bytes after a
    // text unspecified: for the walks that read no text.
    kNumbers,
    // Every field, as the account's readers give the records.
    kWhole,
};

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
    // The operations in the account's order, each followed by its split
    // lines when its split count is above zero, as the walks above give
    // them, holding at least the `fields` asked.
    virtual void ForEachOperation(ORVWalkFields fields, const std::function<void(const Operation&)>& operation,
                                  const std::function<void(const Operation&, const SousOperation&)>& line)
    {
        (void)fields;
        Operation op(*this, false);
        SousOperation sous;
        unsigned int id = 0;
        unsigned int position = 0;
        for (bool more = GetFirstOperation(&op, &id); more; more = GetNextOperation(&op, &id)) {
            operation(op);
            if (op.sousOpsNbr <= 0)
                continue;
            for (bool more_line = GetFirstSousOperation(op, &sous, &position); more_line;
                 more_line = GetNextSousOperation(op, &sous, &position))
                line(op, sous);
        }
    }
    // The opening (carried-forward) balances by status.
    virtual void GetReportValues(MontantSet* report) = 0;
    // The account's own totals when its opening made them by walking its
    // operations, kept since as they change: what a walk of the account
    // would give now, keyed by the account's IDs and in its currency. Null
    // when they came from elsewhere (a totals image) or there are none.
    virtual const ORVTotaux* OwnWalkedTotaux() { return nullptr; }
    // Whether the operation (the split line, with its operation) satisfies
    // the criteria of `selection`; false for a block that cannot be read.
    virtual bool OperationIsSelected(const Operation& op, Handle selection, const CPDataEncoding& encoding) = 0;
    virtual bool SousOperationIsSelected(const Operation& op, const SousOperation& sous, Handle selection,
                                         const CPDataEncoding& encoding) = 0;
};
