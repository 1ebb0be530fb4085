/*
 * Supplies the fallback behaviour of the model tree: the base class declines lookups, writes,
 * creation and deletion, so a subclass overrides only what it supports. The generic property read
 * is the exception. It builds its answers from the virtual ID, index and name getters, so
 * overriding those is enough to make the three common properties work.
 */
#include "framework/core/CPModelObject.h"

#include "framework/core/CPStringUtils.h"

CPNullObject::CPNullObject(CPNullObject*, unsigned int) {}

unsigned int CPModelObject::GetObjectType() const
{
    return 0;
}

unsigned char* CPModelObject::GetObjectName(unsigned char* name)
{
    return CPStrClear(name);
}

bool CPModelObject::GetObjectID(unsigned int*) const
{
    return false;
}

bool CPModelObject::GetObjectIndex(unsigned int*) const
{
    return false;
}

bool CPModelObject::GetSubModelCount(unsigned int, unsigned int*)
{
    return false;
}

bool CPModelObject::GetSubModelByAbsolutePosition(unsigned int, unsigned int, CPModelObject**)
{
    return false;
}

bool CPModelObject::GetSubModelByName(unsigned int, unsigned char*, CPModelObject**)
{
    return false;
}

bool CPModelObject::SetObjectProperty(unsigned int, const long&)
{
    return false;
}

bool CPModelObject::GetObjectProperty(unsigned int property, long& value)
{
    unsigned int number = 0;
    switch (property) {
        case kCPObjectIDProperty:
            if (!GetObjectID(&number))
                return false;
            // The cast through int carries the sign into the 64-bit cell: ID 0xFFFFFFFF reads as
            // -1, while the same index below reads as 4294967295.
            value = static_cast<int>(number);
            return true;
        case kCPObjectIndexProperty:
            if (!GetObjectIndex(&number))
                return false;
            value = number;
            return true;
        case kCPObjectNameProperty: {
            // The name goes to a local buffer first, so the getter has somewhere to write even
            // when the cell holds a null address.
            unsigned char name[256];
            GetObjectName(name);
            if (unsigned char* out = CPModelCellAddress<unsigned char>(value))
                CPStrCopy(name, out);
            return true;
        }
        default: return false;
    }
}

bool CPModelObject::GetObjectProperty(unsigned int, CPModelObject**)
{
    return false;
}

bool CPModelObject::MakeNewObject(unsigned int, CPModelObject**)
{
    return false;
}

bool CPModelObject::DeleteMySelf()
{
    return false;
}

CPCustomModelObject::CPCustomModelObject(CPModelObject* parent, unsigned int type)
    : CPNullObject(parent ? parent->GetPlatformModelObject() : nullptr, type)
{
}

CPNullObject* CPCustomModelObject::GetPlatformModelObject() const
{
    return const_cast<CPCustomModelObject*>(this);
}
