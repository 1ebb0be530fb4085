/*
 * Lets model objects read and write described records: a property identifier is looked up in a
 * data structure, and its type decides how the bytes pass between a scratch buffer and the
 * caller's long cell. The resource variants pass the address of an ID where a record is expected,
 * and leave names, positions and removal to a resource set. That set is held by plain pointer and
 * must outlive the objects that use it. The sub-record variant takes its positions from the parent
 * set instead.
 */
#include "framework/persistence/CPRecordModelObject.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPResourceSet.h"

CPModelObjectStructure::CPModelObjectStructure(CPObjectStructure& structure, void* value)
    : CPCustomModelObject(structure.GetModelObject(), structure.GetObjectType()), mStructure(structure), mValue(value)
{
}

// ---------------------------------------------------------------------------

CPDataStructureModelObject::CPDataStructureModelObject(CPModelObject* parent, CPDataStructure* structure,
                                                       unsigned int type)
    : CPTempModelObject(parent, type), mStructure(structure)
{
}

namespace {

struct Found {
    short index = 0;
    unsigned int type = 0;
    unsigned int size = 0;
};

// Answers true just for the six types a long cell can carry. `found` may already be filled when
// the answer is false for another type, so callers test the result before using it.
bool FindModelProperty(const CPDataStructure& structure, unsigned int property, Found* found)
{
    unsigned int index = 0;
    if (!structure.FindProperty(property, &index))
        return false;
    unsigned int identifier = 0;
    int offset = 0;
    found->index = static_cast<short>(index);
    structure.GetPropertyInfos(found->index, &identifier, &found->type, &offset, &found->size);
    switch (found->type) {
        case kCPBoolProperty:
        case kCPDateProperty:
        case kCPLongProperty:
        case kCPNumProperty:
        case kCPPStringProperty:
        case kCPShortProperty: return true;
        default: return false;
    }
}

// Copies instead of casting the pointer, so the bytes need no particular type or alignment. The
// buffer must hold at least sizeof(T) bytes; both callers allocate 264 or more.
template <class T>
T ReadValue(const std::vector<unsigned char>& buffer)
{
    T value;
    std::memcpy(&value, buffer.data(), sizeof value);
    return value;
}

template <class T>
void WriteValue(std::vector<unsigned char>& buffer, T value)
{
    std::memcpy(buffer.data(), &value, sizeof value);
}

}  // namespace

bool CPDataStructureModelObject::GetDataProperty(void* record, unsigned int property, long& value) const
{
    Found found;
    if (!mStructure || !FindModelProperty(*mStructure, property, &found))
        return false;
    // At least 256 bytes, the most a length-prefixed text can take, plus 8 spare: a 4-byte number
    // gets 264 bytes and a 300-byte property gets 308.
    std::vector<unsigned char> buffer(std::max<unsigned int>(found.size, 256) + 8, 0);
    // For these two types the incoming value is an input, the address of the caller's double or
    // text buffer, and must be set before the call. For the other types it is simply overwritten.
    if ((found.type == kCPNumProperty || found.type == kCPPStringProperty) && value == 0)
        return false;  // no buffer to read into
    mStructure->GetProperty(record, found.index, static_cast<void*>(buffer.data()));
    switch (found.type) {
        case kCPBoolProperty: value = ReadValue<unsigned char>(buffer) != 0; break;
        // Read as unsigned so that, where long is wider than 32 bits, a date with its top bit set
        // does not turn negative.
        case kCPDateProperty: value = ReadValue<unsigned int>(buffer); break;
        case kCPLongProperty: value = ReadValue<int>(buffer); break;
        case kCPShortProperty: value = ReadValue<short>(buffer); break;
        case kCPNumProperty: *CPModelCellAddress<double>(value) = ReadValue<double>(buffer); break;
        case kCPPStringProperty: CPStrCopy(buffer.data(), CPModelCellAddress<unsigned char>(value)); break;
    }
    return true;
}

bool CPDataStructureModelObject::SetDataProperty(void* record, unsigned int property, const long& value)
{
    Found found;
    if (!mStructure || !FindModelProperty(*mStructure, property, &found))
        return false;
    std::vector<unsigned char> buffer(std::max<unsigned int>(found.size, 256) + 8, 0);
    // The casts keep only the low bits: 70000 written to a short property is stored as 4464.
    // Callers keep values within the property's range.
    switch (found.type) {
        case kCPBoolProperty: WriteValue<unsigned char>(buffer, value != 0); break;
        case kCPDateProperty: WriteValue(buffer, static_cast<unsigned int>(value)); break;
        case kCPLongProperty: WriteValue(buffer, static_cast<int>(value)); break;
        case kCPShortProperty: WriteValue(buffer, static_cast<short>(value)); break;
        case kCPNumProperty:
            if (value == 0)
                return false;
            WriteValue(buffer, *CPModelCellAddress<double>(value));
            break;
        case kCPPStringProperty:
            if (value == 0)
                return false;
            CPStrCopy(CPModelCellAddress<unsigned char>(value), buffer.data());
            break;
    }
    mStructure->SetProperty(record, found.index, static_cast<void*>(buffer.data()));
    return true;
}

// ---------------------------------------------------------------------------

short CPResourceModelObject::AddNewRecord(CPResourceSet& set)
{
    // The ID is obtained first because the default content may depend on it. Nothing is in the set
    // until AddResource, so a throw before that leaves the set as it was.
    short id = set.GetUniqueID();
    unsigned int size = set.GetDefaultSize();
    // One byte at least, so that data() points to real memory even when the default size is 0;
    // AddResource still receives the true size.
    std::vector<unsigned char> record(std::max(size, 1u), 0);
    set.GetDefaultResource(id, record.data());
    unsigned char name[256];
    set.GetNewResourceName(name);
    set.MakeUniqueName(name);
    set.AddResource(id, name, record.data(), size, nullptr);
    return id;
}

// The record is added while the object is being built, so `set` must not be null, and an exception
// from the set means no object is made.
CPResourceModelObject::CPResourceModelObject(CPModelObject* parent, CPResourceSet* set, CPDataStructure* structure,
                                             unsigned int type)
    : CPDataStructureModelObject(parent, structure, type), mSet(set), mID(AddNewRecord(*set))
{
}

CPResourceModelObject::CPResourceModelObject(CPModelObject* parent, CPResourceSet* set, short id,
                                             CPDataStructure* structure, unsigned int type)
    : CPDataStructureModelObject(parent, structure, type), mSet(set), mID(id)
{
}

CPResourceModelObject::CPResourceModelObject(CPModelObject* parent, CPResourceSet* set, unsigned int position,
                                             CPDataStructure* structure, unsigned int type)
    : CPDataStructureModelObject(parent, structure, type), mSet(set), mID(0)
{
    // The count is raised to 0 before it becomes unsigned; a negative one would turn into a huge
    // limit and let any position through. With 3 records, positions 1 to 3 pass and 0 or 4 leave
    // the ID at 0.
    if (position >= 1 && position <= static_cast<unsigned int>(std::max<short>(set->GetResourcesCount(), 0)))
        mID = set->GetNthResource(static_cast<short>(position), true);
}

CPResourceModelObject::CPResourceModelObject(CPModelObject* parent, CPResourceSet* set, unsigned char* name,
                                             CPDataStructure* structure, unsigned int type)
    : CPDataStructureModelObject(parent, structure, type), mSet(set), mID(0)
{
    // Asked first because looking up the ID of an absent name may throw, whereas here an absent
    // name just means no record.
    if (set->ResourceExists(name))
        mID = set->GetResourceID(name);
}

bool CPResourceModelObject::RecordExists() const
{
    return mID != 0 && mSet->ResourceExists(mID);
}

unsigned char* CPResourceModelObject::GetObjectName(unsigned char* name)
{
    if (mID == 0)
        return mSet->GetUndefinedName(name);
    if (mSet->ResourceExists(mID))
        return mSet->GetResourceName(mID, name);
    return CPStrClear(name);
}

// The ID is sign-extended before it becomes unsigned: -2 answers 4294967294, and a cast back to
// short restores it. The answer is true even for ID 0 or a removed record.
bool CPResourceModelObject::GetObjectID(unsigned int* id) const
{
    *id = static_cast<unsigned int>(static_cast<int>(mID));
    return true;
}

bool CPResourceModelObject::GetObjectIndex(unsigned int* index) const
{
    if (mID == 0) {
        *index = static_cast<unsigned int>(mSet->GetResourcesCount()) + 1;
        return true;
    }
    // The index lookup may throw for an ID it cannot find, so a removed record is answered with
    // false here and `index` stays as it was.
    if (!mSet->ResourceExists(mID))
        return false;
    *index = static_cast<unsigned int>(mSet->GetResourceIndex(mID));
    return true;
}

bool CPResourceModelObject::GetObjectProperty(unsigned int property, long& value)
{
    // The description receives a non-const address, so it gets a copy of the ID and cannot alter
    // the object's own.
    short id = mID;
    if (RecordExists() && GetDataProperty(&id, property, value))
        return true;
    return CPModelObject::GetObjectProperty(property, value);
}

bool CPResourceModelObject::SetObjectProperty(unsigned int property, const long& value)
{
    if (!RecordExists())
        return CPModelObject::SetObjectProperty(property, value);
    // Handled before the description is asked, so a name never goes through SetDataProperty while
    // the record exists.
    if (property == kCPObjectNameProperty) {
        const unsigned char* given = CPModelCellAddress<unsigned char>(value);
        if (!given)
            return false;
        // MakeUniqueName rewrites its argument in place; the copy keeps the caller's text
        // unchanged.
        unsigned char name[256];
        CPStrCopy(given, name);
        mSet->MakeUniqueName(name);
        mSet->SetResourceName(mID, name);
        return true;
    }
    short id = mID;
    if (SetDataProperty(&id, property, value))
        return true;
    return CPModelObject::SetObjectProperty(property, value);
}

bool CPResourceModelObject::DeleteMySelf()
{
    if (!RecordExists() || !mSet->CanRemoveResource(mID))
        return false;
    // The position is worked out before the record goes, because the set reports it in the message
    // sent after removal. The ID is kept, so later calls see through RecordExists that the record
    // is gone.
    mSet->RemoveResource(mID, mSet->GetResourceIndex(mID));
    return true;
}

// ---------------------------------------------------------------------------

CPSubResourceModelObject::CPSubResourceModelObject(CPModelObject* parent, CPResourceSet* parentSet, short parentID,
                                                   CPResourceSet* set, CPDataStructure* structure, unsigned int type)
    : CPResourceModelObject(parent, set, structure, type), mParentSet(parentSet), mParentID(parentID)
{
}

CPSubResourceModelObject::CPSubResourceModelObject(CPModelObject* parent, CPResourceSet* parentSet, short parentID,
                                                   CPResourceSet* set, short id, CPDataStructure* structure,
                                                   unsigned int type)
    : CPResourceModelObject(parent, set, id, structure, type), mParentSet(parentSet), mParentID(parentID)
{
}

// short(0) selects the base constructor that takes an ID; a plain 0 would fit the ID, position and
// name overloads equally well. The object starts without a record, and the body then looks in the
// parent's list, not in the whole of `set`.
CPSubResourceModelObject::CPSubResourceModelObject(CPModelObject* parent, CPResourceSet* parentSet, short parentID,
                                                   CPResourceSet* set, unsigned int position,
                                                   CPDataStructure* structure, unsigned int type)
    : CPResourceModelObject(parent, set, short(0), structure, type), mParentSet(parentSet), mParentID(parentID)
{
    // A parent set without an index counts 0 sub-records, so GetNthSubResource, which throws
    // without an index, is not reached.
    short count = parentSet->GetSubResourcesCount(parentID);
    if (position >= 1 && count > 0 && position <= static_cast<unsigned int>(count))
        mID = parentSet->GetNthSubResource(parentID, static_cast<short>(position));
}

CPSubResourceModelObject::CPSubResourceModelObject(CPModelObject* parent, CPResourceSet* parentSet, short parentID,
                                                   CPResourceSet* set, unsigned char* name, CPDataStructure* structure,
                                                   unsigned int type)
    : CPResourceModelObject(parent, set, name, structure, type), mParentSet(parentSet), mParentID(parentID)
{
}

// Unlike the base, ID 0 answers false here and not a place past the end. With a nonzero ID, a
// parent set that has no index throws kCPNoSuchRecord.
bool CPSubResourceModelObject::GetObjectIndex(unsigned int* index) const
{
    short position = 0;
    if (mID == 0 || !mParentSet->GetSubResourceIndex(mParentID, mID, &position))
        return false;
    *index = static_cast<unsigned int>(position);
    return true;
}
