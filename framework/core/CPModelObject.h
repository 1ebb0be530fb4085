#pragma once
// Model objects: one generic way to address the program's data as a tree.
// An object has a four-character type, a name, an ID and an index; it offers
// typed sub-objects by position or name, properties by four-character code,
// the making of a new sub-object and its own deletion. A class answers what
// it knows and false for the rest; outputs are left alone on false.
//
// Property values travel in a signed 64-bit cell (long). Integers, booleans
// and dates are the cell's value; a text or a double travels as the address
// of the caller's buffer (a 256-byte length-prefixed text or a double),
// which a read fills and a write takes its value from: see CPModelCellOf.

// Properties every model object answers.
inline constexpr unsigned int kCPObjectIDProperty = 'ID  ';
inline constexpr unsigned int kCPObjectIndexProperty = 'pidx';
inline constexpr unsigned int kCPObjectNameProperty = 'pnam';

// The platform's counterpart of a model object. On this platform it is an
// empty base that keeps nothing.
class CPNullObject {
public:
    CPNullObject(CPNullObject* parent, unsigned int type);
    virtual ~CPNullObject() = default;
};

class CPModelObject {
public:
    virtual ~CPModelObject() = default;

    virtual CPNullObject* GetPlatformModelObject() const = 0;
    // 0 here.
    virtual unsigned int GetObjectType() const;
    // The empty text here.
    virtual unsigned char* GetObjectName(unsigned char* name);
    virtual bool GetObjectID(unsigned int* id) const;
    virtual bool GetObjectIndex(unsigned int* index) const;
    virtual bool GetSubModelCount(unsigned int type, unsigned int* count);
    virtual bool GetSubModelByAbsolutePosition(unsigned int type, unsigned int position, CPModelObject** out);
    virtual bool GetSubModelByName(unsigned int type, unsigned char* name, CPModelObject** out);
    virtual bool SetObjectProperty(unsigned int property, const long& value);
    // 'ID  ' and 'pidx' when GetObjectID and GetObjectIndex answer (the ID
    // sign-extended); 'pnam' always, the name written to the cell's buffer
    // when it holds one.
    virtual bool GetObjectProperty(unsigned int property, long& value);
    virtual bool GetObjectProperty(unsigned int property, CPModelObject** out);
    virtual bool MakeNewObject(unsigned int type, CPModelObject** out);
    virtual bool DeleteMySelf();
};

// Objects that supply their own platform counterpart.
class CPDefinedModelObject : public CPModelObject {};

// An object of the given type below `parent` (which may be null); it is its
// own platform counterpart.
class CPCustomModelObject : public CPModelObject, public CPNullObject {
public:
    CPCustomModelObject(CPModelObject* parent, unsigned int type);

    CPNullObject* GetPlatformModelObject() const override;
};

// An object made on demand, deleted by whoever asked for it.
class CPTempModelObject : public CPCustomModelObject {
public:
    using CPCustomModelObject::CPCustomModelObject;
};

// The cell of a text or a double: the address of the caller's buffer.
inline long CPModelCellOf(unsigned char* text)
{
    return reinterpret_cast<long>(text);
}
inline long CPModelCellOf(double* number)
{
    return reinterpret_cast<long>(number);
}
template <class T>
T* CPModelCellAddress(long cell)
{
    return reinterpret_cast<T*>(cell);
}
