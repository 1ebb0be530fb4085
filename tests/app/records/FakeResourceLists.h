#pragma once
// What the record tests' fakes of an account and of a group share: an
// in-memory storage for their reference lists and a way to fill them.

#include <cstring>
#include <string_view>

#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSet.h"

class FakeResourceLists {
public:
    // Adds a named record (of two zero bytes) to one of the lists.
    static void AddNamed(CPResourceSet& set, short id, std::string_view name)
    {
        unsigned char text[256] = {};
        text[0] = static_cast<unsigned char>(name.size());
        std::memcpy(text + 1, name.data(), name.size());
        const unsigned char record[2] = {};
        set.AddResource(id, text, record, sizeof record, nullptr);
    }

protected:
    // The lists of a derived fake are resource sets of this storage.
    mutable CPMemoryResourceStorage mStorage;
};
