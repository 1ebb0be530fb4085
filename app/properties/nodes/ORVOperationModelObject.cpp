/*
 * Serves operations and their split lines by reading the record at a kept position, checking that
 * it is live, then acting on local copies. ReadOperation and ReadSousOperation are the gates that
 * nearly all the other methods pass first. Reads go from the store to the descriptor, while
 * changes go to the storing path once its Can... rules have agreed. An operation node makes line
 * nodes that carry both positions, because a line's changes are judged against its operation.
 */
#include "app/properties/nodes/ORVOperationModelObject.h"

#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVCompteStoring.h"
#include "app/records/ORVCompteInterface.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPStringUtils.h"

namespace {

// The split-line count is the account's to keep, as lines are added and
// deleted; written by hand it would no longer match the lines.
constexpr unsigned int kSousOpsCountProperty = 'ssop';

// The number by which the store walks an operation's split lines.
unsigned int OpNumber(const Operation& op)
{
    // This is the record's dataID, not the position kept in mOperation. The split-line walks take
    // this number, while the storing calls take the position, so the two must not be swapped.
    return static_cast<unsigned int>(op.header.dataID);
}

}  // namespace

// Operation -------------------------------------------------------------------

ORVOperationModelObject::ORVOperationModelObject(CPModelObject* parent, ORVCompteStore& store,
                                                 ORVCompteStoring& storing, ORVCompteInterface& records,
                                                 unsigned int operation)
    : ORVOpDataStructure(records),
      CPDataStructureModelObject(parent, static_cast<ORVOpDataStructure*>(this), kORVOperationType),
      mStore(store),
      mStoring(storing),
      mRecords(records),
      mOperation(operation)
{
}

bool ORVOperationModelObject::ReadOperation(Operation* op) const
{
    // The store can still return a record marked deleted, so a successful read alone does not
    // prove that the operation is live.
    return mStore.GetOperation(mOperation, op) && !op->header.deleted;
}

unsigned char* ORVOperationModelObject::GetObjectName(unsigned char* name)
{
    Operation op;
    if (!ReadOperation(&op))
        return CPStrClear(name);
    return CPStrCopy(op.libelle, name, static_cast<short>(sizeof op.libelle - 1));
}

bool ORVOperationModelObject::GetObjectID(unsigned int* id) const
{
    *id = mOperation;
    return true;
}

bool ORVOperationModelObject::GetObjectIndex(unsigned int* index) const
{
    Operation op;
    unsigned int position = 0;
    unsigned int place = 1;
    // The walk reports each operation's position, and that is what is compared; the contents read
    // into op are not used. For an operation the walk does not reach, index stays as it was.
    for (bool more = mStore.GetFirstOperation(&op, &position); more;
         more = mStore.GetNextOperation(&op, &position), ++place) {
        if (position == mOperation) {
            *index = place;
            return true;
        }
    }
    return false;
}

// The count comes from the record, without walking the lines. A negative stored count is answered
// as 0, since cast to a 32-bit unsigned value -1 would read as 4294967295.
bool ORVOperationModelObject::GetSubModelCount(unsigned int type, unsigned int* count)
{
    Operation op;
    if (type != kORVSousOperationType || !ReadOperation(&op))
        return false;
    *count = op.sousOpsNbr > 0 ? static_cast<unsigned int>(op.sousOpsNbr) : 0;
    return true;
}

bool ORVOperationModelObject::GetSubModelByAbsolutePosition(unsigned int type, unsigned int position,
                                                            CPModelObject** out)
{
    Operation op;
    // Places start at 1. Position 0 is refused here, because the loop below would otherwise step
    // through all the lines looking for it.
    if (type != kORVSousOperationType || position == 0 || !ReadOperation(&op))
        return false;
    SousOperation line;
    unsigned int linePosition = 0;
    if (!mStore.GetFirstSousOperation(OpNumber(op), &line, &linePosition))
        return false;
    // The first line is already read, so place 3 needs two more steps. A walk that ends early
    // means there is no such place, and out is left untouched.
    for (unsigned int place = 1; place != position; ++place)
        if (!mStore.GetNextSousOperation(OpNumber(op), &line, &linePosition))
            return false;
    *out = new ORVSousOpModelObject(this, mStore, mStoring, mRecords, mOperation, linePosition);
    return true;
}

bool ORVOperationModelObject::GetObjectProperty(unsigned int property, long& value)
{
    Operation op;
    if (!ReadOperation(&op))
        return false;
    if (GetDataProperty(&op, property, value))
        return true;
    // The descriptor has the first say; codes it does not know get the generic answer.
    // SetObjectProperty has no such fallback and answers false for them.
    return CPModelObject::GetObjectProperty(property, value);
}

bool ORVOperationModelObject::SetObjectProperty(unsigned int property, const long& value)
{
    Operation stored;
    if (property == kSousOpsCountProperty || !ReadOperation(&stored))
        return false;
    // Both versions are kept because CanModifyOperation judges the change by comparing the record
    // before and after it.
    Operation changed = stored;
    // The descriptor must run first, so that the rule sees the changed record. If either refuses,
    // the copy is dropped and nothing is stored.
    if (!SetDataProperty(&changed, property, value) || !mStoring.CanModifyOperation(stored, changed))
        return false;
    mStoring.ModifyOperation(mOperation, changed);
    return true;
}

bool ORVOperationModelObject::MakeNewObject(unsigned int type, CPModelObject** out)
{
    Operation op;
    if (type != kORVSousOperationType || !ReadOperation(&op) || !mStoring.CanDeleteOperation(op))
        return false;
    SousOperation line;
    unsigned int linePosition = 0;
    // The new node is built from the position this call leaves in linePosition, so the line has to
    // be added before its node is made.
    mStoring.AddSousOperation(mOperation, line, &linePosition);
    *out = new ORVSousOpModelObject(this, mStore, mStoring, mRecords, mOperation, linePosition);
    return true;
}

bool ORVOperationModelObject::DeleteMySelf()
{
    Operation op;
    if (!ReadOperation(&op) || !mStoring.CanDeleteOperation(op))
        return false;
    mStoring.DeleteOperation(mOperation);
    return true;
}

// Split line ------------------------------------------------------------------

ORVSousOpModelObject::ORVSousOpModelObject(CPModelObject* parent, ORVCompteStore& store, ORVCompteStoring& storing,
                                           ORVCompteInterface& records, unsigned int operation,
                                           unsigned int sousOperation)
    : ORVSousOpDataStructure(records),
      CPDataStructureModelObject(parent, static_cast<ORVSousOpDataStructure*>(this), kORVSousOperationType),
      mStore(store),
      mStoring(storing),
      mOperation(operation),
      mSousOperation(sousOperation)
{
}

bool ORVSousOpModelObject::ReadSousOperation(Operation* op, SousOperation* line) const
{
    // The operation is read first because its dataID is needed for the last test. That test
    // rejects a live line which belongs to another operation, even though it sits at the kept
    // position.
    return mStore.GetOperation(mOperation, op) && !op->header.deleted &&
           mStore.GetSousOperation(mSousOperation, line) && !line->header.deleted &&
           line->operation == static_cast<unsigned short>(op->header.dataID);
}

unsigned char* ORVSousOpModelObject::GetObjectName(unsigned char* name)
{
    Operation op;
    SousOperation line;
    if (!ReadSousOperation(&op, &line))
        return CPStrClear(name);
    return CPStrCopy(line.libelle, name, static_cast<short>(sizeof line.libelle - 1));
}

bool ORVSousOpModelObject::GetObjectID(unsigned int* id) const
{
    *id = mSousOperation;
    return true;
}

bool ORVSousOpModelObject::GetObjectIndex(unsigned int* index) const
{
    Operation op;
    SousOperation line;
    // Besides checking that the line is live, this read supplies the operation number for the
    // walk. The walk then reuses line as its buffer, and its contents no longer matter.
    if (!ReadSousOperation(&op, &line))
        return false;
    unsigned int position = 0;
    unsigned int place = 1;
    for (bool more = mStore.GetFirstSousOperation(OpNumber(op), &line, &position); more;
         more = mStore.GetNextSousOperation(OpNumber(op), &line, &position), ++place) {
        if (position == mSousOperation) {
            *index = place;
            return true;
        }
    }
    return false;
}

bool ORVSousOpModelObject::GetObjectProperty(unsigned int property, long& value)
{
    Operation op;
    SousOperation line;
    if (!ReadSousOperation(&op, &line))
        return false;
    // The descriptor is given the line alone; the operation was read just to confirm that the line
    // still belongs to it.
    if (GetDataProperty(&line, property, value))
        return true;
    return CPModelObject::GetObjectProperty(property, value);
}

bool ORVSousOpModelObject::SetObjectProperty(unsigned int property, const long& value)
{
    Operation op;
    SousOperation stored;
    if (!ReadSousOperation(&op, &stored))
        return false;
    SousOperation changed = stored;
    if (!SetDataProperty(&changed, property, value))
        return false;
    // The operation as the changed line leaves its split totals.
    Operation changedOp = op;
    // Takes the old line amount out of the total and puts the new one in: with a total of 100, a
    // line going from 30 to 45 gives 115. A change that leaves the amounts alone, such as a new
    // label, gives the rule the same totals.
    changedOp.montantSousOp = op.montantSousOp - stored.montant + changed.montant;
    changedOp.montantTvaSousOp = op.montantTvaSousOp - stored.montantTva + changed.montantTva;
    if (!mStoring.CanModifyOperation(op, changedOp))
        return false;
    // The line is what gets handed over. changedOp served the rule above and is dropped here.
    mStoring.ModifySousOperation(mOperation, changed, mSousOperation);
    return true;
}

bool ORVSousOpModelObject::DeleteMySelf()
{
    Operation op;
    SousOperation line;
    // The rule is asked about the whole operation as it stands, not about the totals it would have
    // without this line.
    if (!ReadSousOperation(&op, &line) || !mStoring.CanDeleteOperation(op))
        return false;
    mStoring.DeleteSousOperation(mOperation, mSousOperation);
    return true;
}
