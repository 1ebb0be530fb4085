#pragma once
// How a role of the account stores again the operations and split lines it
// changes, and the default values it rewrites: through the account's own
// storing path, so that the file class writes the records under the lock
// rule and the account's bookkeeping keeps the sums and sends the 'CPTE'
// messages, as for any other change. The account holds one over its own
// storing operations (ORVCompte::Storing()); a role that stores takes it
// beside the account's store, where it reads.

struct ORVCompteDefaultValues;
struct Operation;
struct SousOperation;

class ORVCompteStoring {
public:
    virtual ~ORVCompteStoring() = default;

    // Whether the lock rule lets `stored` become `changed`.
    virtual bool CanModifyOperation(const Operation& stored, const Operation& changed) const = 0;
    // Whether the lock rule lets `op` be deleted (or its split lines be
    // added or deleted).
    virtual bool CanDeleteOperation(const Operation& op) const = 0;
    // Stores the operation at `position` as `changed`; a refusal of the
    // lock rule is thrown and nothing is written.
    virtual void ModifyOperation(unsigned int position, Operation& changed) = 0;
    // Stores the split line at `linePosition` of the operation at
    // `opPosition` as `changed`.
    virtual void ModifySousOperation(unsigned int opPosition, SousOperation& changed, unsigned int linePosition) = 0;
    // Adds an operation (its position returned; with `keepNumber` it keeps
    // its number), deletes the one at `position`, and adds a split line to
    // the operation at `opPosition`; a refusal of the lock rule is thrown
    // and nothing is written.
    virtual void AddOperation(Operation& op, unsigned int* position, bool keepNumber) = 0;
    virtual void DeleteOperation(unsigned int position) = 0;
    virtual void AddSousOperation(unsigned int opPosition, SousOperation& line, unsigned int* linePosition) = 0;
    // Deletes the split line at `linePosition` of the operation at
    // `opPosition`, with the records that hang on it.
    virtual void DeleteSousOperation(unsigned int opPosition, unsigned int linePosition) = 0;
    // The account's default values, and their change (announced).
    virtual void GetDefaultValues(ORVCompteDefaultValues* out) const = 0;
    virtual void SetDefaultValues(const ORVCompteDefaultValues& values) = 0;
};
