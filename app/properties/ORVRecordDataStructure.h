#pragma once
// Descriptions of the records of one account held in memory (operations,
// split lines), read from a table of properties. Besides the generic forms
// of CPDataStructure, a property may name a record of one of the account's
// lists through its 16-bit ID, a budget month or an operation status by
// name, or be computed from the record. Such properties are described as
// 'pstr' of 256 bytes (or as the computed value's type) but touch only the
// bytes they are stored in, and tell the in-place conversions so.

#include <span>

#include "app/properties/ORVPropertyTexts.h"
#include "framework/persistence/CPDataStructure.h"

class CPResourceSet;
class ORVCompteInterface;

// How one property is held and read.
enum class ORVPropertyForm : unsigned char {
    kUndefined,  // '????': no value, an empty text, writes ignored
    kValue,      // the generic forms of its type at its offset and size
    kReference,  // a 16-bit record ID, read and written as the record's name
    kMonth,      // a 16-bit budget month, as the month's name
    kStatus,     // an 8-bit operation status, as the status's name
    kComputed,   // computed from the record at each read; writes ignored
};

struct ORVPropertyDefinition {
    unsigned int identifier;
    unsigned int type;
    int offset;
    unsigned int size;
    ORVPropertyForm form;
    ORVReferenceList list;  // for kReference
};

class ORVRecordDataStructure : public CPDataStructure {
public:
    using CPDataStructure::GetProperty;
    using CPDataStructure::SetProperty;

    // Names are the entries of string list `nameList`; `monthDigits` lets
    // a month be written as its number too. The account and the table must
    // outlive the description.
    ORVRecordDataStructure(ORVCompteInterface& compte, std::span<const ORVPropertyDefinition> properties, int nameList,
                           bool monthDigits);

    ORVCompteInterface& GetCompte() const { return *mCompte; }
    // The account's list whose records a reference property names; null for
    // any other property.
    CPResourceSet* GetReferenceSet(short index) const;

    unsigned char* GetPropertyName(short index, unsigned char* name) const override;
    void GetPropertyInfos(short index, unsigned int* identifier, unsigned int* type, int* offset,
                          unsigned int* size) const override;
    void GetPropertyStorage(short index, unsigned int* type, int* offset, unsigned int* size) const override;

    void GetProperty(void* record, short index, void* value) const override;
    unsigned char* GetProperty(void* record, short index, unsigned char* text) const override;
    void SetProperty(void* record, short index, void* value) const override;
    unsigned char* SetProperty(void* record, short index, unsigned char* text) const override;

protected:
    // The binary value of a kComputed property, `size` bytes into `value`.
    virtual void GetComputedProperty(const void* record, short index, void* value) const;

private:
    const ORVPropertyDefinition* Definition(short index) const;

    ORVCompteInterface* mCompte;  // not owned
    std::span<const ORVPropertyDefinition> mProperties;
    int mNameList;
    bool mMonthDigits;
};
