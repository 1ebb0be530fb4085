#pragma once
// Making a record node for an entry of the object model: a new record, the
// record at a position, or the record of a name.

#include <memory>

#include "app/group/document/ORVUserObjectModel.h"
#include "framework/core/CPStringUtils.h"

// The node of `Node` for the entry asked, built over `args`; null for a
// name entry without a name.
template <class Node, class... Args>
std::unique_ptr<CPModelObject> ORVMakeSubModelNode(const ORVSubModelEntry& entry, Args... args)
{
    switch (entry.kind) {
        case ORVSubModelEntry::kNew: return std::make_unique<Node>(args...);
        case ORVSubModelEntry::kByPosition: return std::make_unique<Node>(args..., entry.position);
        case ORVSubModelEntry::kByName: {
            if (!entry.name)
                return nullptr;
            unsigned char name[256];
            CPStrCopy(entry.name, name);
            return std::make_unique<Node>(args..., name);
        }
    }
    return nullptr;
}
