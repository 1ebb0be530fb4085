#pragma once
// Model objects over described records and over the records of resource
// sets. A resource model object refers to its record by ID only: the record
// may be removed behind it, so every operation checks that it still exists
// and otherwise gives the plain model object's answer.

#include "framework/core/CPModelObject.h"

class CPDataStructure;
class CPObjectStructure;
class CPResourceSet;

// A model object made from an object description (its model object and
// type), keeping the description and a value.
class CPModelObjectStructure : public CPCustomModelObject {
public:
    CPModelObjectStructure(CPObjectStructure& structure, void* value);

    CPObjectStructure& GetStructure() const { return mStructure; }
    void* GetValue() const { return mValue; }

private:
    CPObjectStructure& mStructure;
    void* mValue;
};

// Reads and writes record properties by their identifier, for the types
// 'bool', 'date', 'long', 'num ', 'pstr' and 'shrt' (see CPModelObject.h
// for the cell of a text or a double). False for an identifier the
// description lacks or another type.
class CPDataStructureModelObject : public CPTempModelObject {
public:
    CPDataStructureModelObject(CPModelObject* parent, CPDataStructure* structure, unsigned int type);

    virtual bool GetDataProperty(void* record, unsigned int property, long& value) const;
    virtual bool SetDataProperty(void* record, unsigned int property, const long& value);

protected:
    CPDataStructure* Structure() const { return mStructure; }

private:
    CPDataStructure* mStructure;  // not owned
};

// One record of a resource set; ID 0 stands for no record. The record
// argument given to the description is the address of the ID.
class CPResourceModelObject : public CPDataStructureModelObject {
public:
    // A new record, added at once (unique ID, default content, the set's
    // new-record name made unique).
    CPResourceModelObject(CPModelObject* parent, CPResourceSet* set, CPDataStructure* structure, unsigned int type);
    // The record of that ID (not checked).
    CPResourceModelObject(CPModelObject* parent, CPResourceSet* set, short id, CPDataStructure* structure,
                          unsigned int type);
    // The record at that 1-based position, or none.
    CPResourceModelObject(CPModelObject* parent, CPResourceSet* set, unsigned int position, CPDataStructure* structure,
                          unsigned int type);
    // The record of that name, or none.
    CPResourceModelObject(CPModelObject* parent, CPResourceSet* set, unsigned char* name, CPDataStructure* structure,
                          unsigned int type);

    using CPModelObject::GetObjectProperty;

    CPResourceSet* GetResourceSet() const { return mSet; }
    short GetResourceID() const { return mID; }

    // The record's name; the set's undefined name without a record; empty
    // when the record is gone.
    unsigned char* GetObjectName(unsigned char* name) override;
    bool GetObjectID(unsigned int* id) const override;
    // Without a record: the record count + 1.
    bool GetObjectIndex(unsigned int* index) const override;
    bool GetObjectProperty(unsigned int property, long& value) override;
    // 'pnam' renames the record (made unique); other codes write the record.
    bool SetObjectProperty(unsigned int property, const long& value) override;
    // Removes the record when the set allows it; the object stays for its
    // owner to delete.
    bool DeleteMySelf() override;

protected:
    // Makes a new record of `set` and answers its ID.
    static short AddNewRecord(CPResourceSet& set);
    bool RecordExists() const;

    CPResourceSet* mSet;  // not owned
    short mID;
};

// A record that is a sub-record of a parent record of a hierarchic set.
class CPSubResourceModelObject : public CPResourceModelObject {
public:
    CPSubResourceModelObject(CPModelObject* parent, CPResourceSet* parentSet, short parentID, CPResourceSet* set,
                             CPDataStructure* structure, unsigned int type);
    CPSubResourceModelObject(CPModelObject* parent, CPResourceSet* parentSet, short parentID, CPResourceSet* set,
                             short id, CPDataStructure* structure, unsigned int type);
    // The parent's sub-record at that 1-based position, or none.
    CPSubResourceModelObject(CPModelObject* parent, CPResourceSet* parentSet, short parentID, CPResourceSet* set,
                             unsigned int position, CPDataStructure* structure, unsigned int type);
    CPSubResourceModelObject(CPModelObject* parent, CPResourceSet* parentSet, short parentID, CPResourceSet* set,
                             unsigned char* name, CPDataStructure* structure, unsigned int type);

    // The place among the parent's sub-records; false when not among them.
    bool GetObjectIndex(unsigned int* index) const override;

private:
    CPResourceSet* mParentSet;  // not owned
    short mParentID;
};
