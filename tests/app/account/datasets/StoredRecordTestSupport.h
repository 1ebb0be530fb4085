#pragma once
// Stored records for tests: the two byte orders a file may hold, a record's
// name, its bytes as they lie in the storage, and whether a text shows among
// them. The IDs of a set in its order are Order() of the resource set tests.

#include <algorithm>
#include <string>
#include <vector>

#include "app/application/ORVResourceSets.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/persistence/CPResourceSet.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/persistence/ResourceSetTestSupport.h"

inline const CPDataEncoding kLittle;
inline const CPMacPowerPCEncoding kBig;

inline std::string NameOf(CPResourceSet& set, short id)
{
    unsigned char name[256] = {0};
    return Bytes(set.GetResourceName(id, name));
}

// Whatever the set's record size, with the encoding it is stored in.
inline std::vector<unsigned char> StoredBytes(CPResourceSet& set, short id, CPDataEncoding* encoding)
{
    ORVStackResourceSize anyLength(&set);
    std::vector<unsigned char> bytes(set.CPResourceSet::GetResourceSize(id));
    set.CPResourceSet::GetResource(id, encoding, bytes.data(), static_cast<unsigned int>(bytes.size()));
    return bytes;
}

inline bool Holds(const std::vector<unsigned char>& bytes, const std::string& text)
{
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}
