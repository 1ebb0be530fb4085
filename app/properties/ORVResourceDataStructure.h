#pragma once
// Descriptions of the records of one resource set, read from a table of
// properties. The record argument is the record's 16-bit ID; property 1 is
// its name, kept by the set. Every other property is read from, or written
// into, a copy of the whole record loaded from the set, and the copy is
// stored back after any write (a rename included).
//
// Besides the generic forms of CPDataStructure, a property may hold the ID
// of a record of another set, read and written by that record's name
// without ever creating one, or be computed by the description. Such
// properties are described as 'pstr' of 256 bytes (or as the computed
// value's type) but touch only the bytes they are stored in.

#include <span>
#include <vector>

#include "framework/persistence/CPDataStructure.h"

// The sets a reference property may name a record of.
enum class ORVReferenceSet : unsigned char {
    kCategories,
    kAffectations,
    kModes,
    kTargets,  // the account's transfer destinations
    kTVAs,
    kTiers,
    kAffaires,
};
inline constexpr int kORVReferenceSetCount = 7;

enum class ORVSetPropertyForm : unsigned char {
    kUndefined,  // '????': no value, an empty text, writes ignored
    kValue,      // the generic forms of its type at its offset and size
    kReference,  // a 16-bit ID at its offset, as the name in another set
    kComputed,   // read and written by the description itself
};

struct ORVSetPropertyDefinition {
    unsigned int identifier;
    unsigned int type;
    int offset;
    unsigned int size;
    ORVSetPropertyForm form;
    ORVReferenceSet set;  // for kReference
};

// The reference sets a description consults, by ORVReferenceSet; null for
// those it has none of.
struct ORVReferenceSets {
    CPResourceSet* sets[kORVReferenceSetCount] = {};

    CPResourceSet*& operator[](ORVReferenceSet which) { return sets[static_cast<int>(which)]; }
    CPResourceSet* operator[](ORVReferenceSet which) const { return sets[static_cast<int>(which)]; }
};

class ORVResourceDataStructure : public CPResourceStructure {
public:
    using CPResourceStructure::GetProperty;
    using CPResourceStructure::SetProperty;

    // `properties` describes indices 2 and up (index 1 is the name); the
    // count is one more. Names are the entries of string list `nameList`.
    // Records are `recordSize` bytes. The sets and the table must outlive
    // the description.
    ORVResourceDataStructure(CPResourceSet* set, std::span<const ORVSetPropertyDefinition> properties, int nameList,
                             unsigned int recordSize, const ORVReferenceSets& references = {});

    unsigned char* GetPropertyName(short index, unsigned char* name) const override;
    void GetPropertyInfos(short index, unsigned int* identifier, unsigned int* type, int* offset,
                          unsigned int* size) const override;
    void GetPropertyStorage(short index, unsigned int* type, int* offset, unsigned int* size) const override;

    void GetProperty(void* record, short index, void* value) const override;
    void SetProperty(void* record, short index, void* value) const override;

    // The generic binary forms on a field: a 'pstr' cut to size - 1
    // characters (and to 255), any other type `size` bytes.
    static void ReadField(const unsigned char* field, unsigned int type, unsigned int size, void* value);
    static void WriteField(unsigned char* field, unsigned int type, unsigned int size, const void* value);

protected:
    // A kComputed property on the copy of the record: the binary value into
    // `value` (at least 256 bytes for a text), or the binary value written
    // into the copy. A write answers whether the copy is to be stored back.
    virtual void GetComputedProperty(short id, const unsigned char* record, short index, void* value) const;
    virtual bool SetComputedProperty(short id, unsigned char* record, short index, const void* value) const;

    CPResourceSet* GetReferenceSet(ORVReferenceSet which) const { return mReferences[which]; }
    const ORVSetPropertyDefinition* Definition(short index) const;
    std::vector<unsigned char> LoadRecord(short id) const;
    void StoreRecord(short id, const std::vector<unsigned char>& record) const;

private:
    std::span<const ORVSetPropertyDefinition> mProperties;
    ORVReferenceSets mReferences;
    int mNameList;
    unsigned int mRecordSize;
};

// The record ID a description is handed.
short ORVRecordID(const void* record);
