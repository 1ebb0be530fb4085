#pragma once
// Reading the scripting nodes in tests: a node's name and the sub-nodes it
// hands out by position or by name, owned by the caller.

#include <memory>
#include <string>

#include "framework/core/CPModelObject.h"
#include "tests/framework/core/StringTestSupport.h"

inline std::string Name(CPModelObject& node)
{
    unsigned char name[256];
    return Bytes(node.GetObjectName(name));
}

// Null when the node has none there.
inline std::unique_ptr<CPModelObject> Sub(CPModelObject& node, unsigned int type, unsigned int position)
{
    CPModelObject* out = nullptr;
    if (!node.GetSubModelByAbsolutePosition(type, position, &out))
        return nullptr;
    return std::unique_ptr<CPModelObject>(out);
}

inline std::unique_ptr<CPModelObject> Named(CPModelObject& node, unsigned int type, const char* name)
{
    CPModelObject* out = nullptr;
    if (!node.GetSubModelByName(type, PStr(name), &out))
        return nullptr;
    return std::unique_ptr<CPModelObject>(out);
}
