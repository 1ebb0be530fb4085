#pragma once
// The nodes of one operation and of one split line of an account. They
// keep only the account's store, where they read, its storing path, where
// they change and delete, its records for the descriptor, and the positions
// of the records, and read the record afresh for every query. A write reads
// the record into a working copy, changes one property through the
// descriptor and hands the whole record to the storing path.
//
// Changes go through the storing path to the account's storage directly,
// so the nodes apply the account's lock rules themselves first and answer
// false when they refuse: an operation by CanModifyOperation and
// CanDeleteOperation; a split line by its operation's rules (a changed line by the change it makes to its
// operation's totals, a new or deleted line only while its operation could
// be deleted).
//
// A node whose record is gone answers its identifier and an empty name,
// and false to its index, its property reads, writes and deletion.

#include "app/properties/ORVOpDataStructure.h"
#include "framework/persistence/CPRecordModelObject.h"

class ORVCompteInterface;
class ORVCompteStore;
class ORVCompteStoring;
struct Operation;
struct SousOperation;

inline constexpr unsigned int kORVOperationType = 'Oper';
inline constexpr unsigned int kORVSousOperationType = 'SsOp';

class ORVOperationModelObject : public ORVOpDataStructure, public CPDataStructureModelObject {
public:
    // `store`, `storing` and `records` are the account's and must outlive
    // the node; `operation` is the operation's position in the account.
    ORVOperationModelObject(CPModelObject* parent, ORVCompteStore& store, ORVCompteStoring& storing,
                            ORVCompteInterface& records, unsigned int operation);

    using CPModelObject::GetObjectProperty;
    unsigned char* GetObjectName(unsigned char* name) override;
    bool GetObjectID(unsigned int* id) const override;
    // The 1-based place in the account's own walk of its operations.
    bool GetObjectIndex(unsigned int* index) const override;
    // 'SsOp': the operation's stored split-line count.
    bool GetSubModelCount(unsigned int type, unsigned int* count) override;
    // 'SsOp': the split line at that 1-based place of the account's walk.
    bool GetSubModelByAbsolutePosition(unsigned int type, unsigned int position, CPModelObject** out) override;
    bool GetObjectProperty(unsigned int property, long& value) override;
    bool SetObjectProperty(unsigned int property, const long& value) override;
    // 'SsOp': adds a default split line to the operation and makes its node.
    bool MakeNewObject(unsigned int type, CPModelObject** out) override;
    bool DeleteMySelf() override;

private:
    bool ReadOperation(Operation* op) const;

    ORVCompteStore& mStore;        // not owned
    ORVCompteStoring& mStoring;    // not owned
    ORVCompteInterface& mRecords;  // not owned
    unsigned int mOperation;
};

class ORVSousOpModelObject : public ORVSousOpDataStructure, public CPDataStructureModelObject {
public:
    // `operation` and `sousOperation` are the positions of the owning
    // operation and of the line in the account.
    ORVSousOpModelObject(CPModelObject* parent, ORVCompteStore& store, ORVCompteStoring& storing,
                         ORVCompteInterface& records, unsigned int operation, unsigned int sousOperation);

    using CPModelObject::GetObjectProperty;
    unsigned char* GetObjectName(unsigned char* name) override;
    bool GetObjectID(unsigned int* id) const override;
    // The 1-based place among its operation's split lines.
    bool GetObjectIndex(unsigned int* index) const override;
    bool GetObjectProperty(unsigned int property, long& value) override;
    bool SetObjectProperty(unsigned int property, const long& value) override;
    bool DeleteMySelf() override;

private:
    // The live line and its operation; false when either is gone or the
    // line is not the operation's.
    bool ReadSousOperation(Operation* op, SousOperation* line) const;

    ORVCompteStore& mStore;      // not owned
    ORVCompteStoring& mStoring;  // not owned
    unsigned int mOperation;
    unsigned int mSousOperation;
};
