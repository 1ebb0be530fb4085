#include "framework/persistence/CPSameName.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// For each Mac Roman character, the characters the comparison takes it for,
// spelt with the lowest character of each class: equal names then give
// equal keys. Taken from the comparison itself, once: a character may stand
// for nothing (ignored), for one character or, as a ligature, for two.
std::array<std::string, 256> BuildRepresentatives()
{
    std::array<std::string, 256> table;
    const unsigned char nothing[1] = {0};
    for (int c = 0; c < 256; ++c) {
        const unsigned char one[2] = {1, static_cast<unsigned char>(c)};
        if (CPStrEqual(one, nothing, false))
            continue;
        table[c] = std::string(1, static_cast<char>(c));
        bool found = false;
        for (int b = 0; b < c && !found; ++b) {
            const unsigned char other[2] = {1, static_cast<unsigned char>(b)};
            if (!table[b].empty() && CPStrEqual(one, other, false)) {
                table[c] = table[b];
                found = true;
            }
        }
        // A ligature is compared as its two letters, spelt before it.
        for (const char* pair : {"ae", "oe", "ss", "fi", "fl"}) {
            if (found || c < 0x80)
                break;
            const unsigned char letters[3] = {2, static_cast<unsigned char>(pair[0]),
                                              static_cast<unsigned char>(pair[1])};
            if (CPStrEqual(one, letters, false)) {
                table[c] = table[static_cast<unsigned char>(pair[0])] + table[static_cast<unsigned char>(pair[1])];
                found = true;
            }
        }
    }
    return table;
}

const std::array<std::string, 256>& Representatives()
{
    static const std::array<std::string, 256> table = BuildRepresentatives();
    return table;
}

bool ExactMatch(CPResourceSet& set, const unsigned char* name, short* id)
{
    if (!set.ResourceExists(name))
        return false;
    *id = set.GetResourceID(name);
    return *id != 0;
}

}  // namespace

std::string CPSameNameKey(const unsigned char* name)
{
    const auto& table = Representatives();
    std::string key;
    key.reserve(name[0]);
    for (int k = 1; k <= name[0]; ++k)
        key += table[name[k]];
    return key;
}

short CPFindSameName(CPResourceSet& set, const unsigned char* name)
{
    short id = 0;
    if (ExactMatch(set, name, &id))
        return id;
    // Names are compared by key, the comparison confirming a key that agrees.
    const std::string key = CPSameNameKey(name);
    unsigned char candidate[256];
    for (short n = 1, count = set.GetResourcesCount(); n <= count; ++n) {
        short nth = set.GetNthResource(n, true);
        if (nth == 0)
            continue;
        set.GetResourceName(nth, candidate);
        if (CPSameNameKey(candidate) == key && CPStrEqual(name, candidate, false))
            return nth;
    }
    return 0;
}

CPSameNameLookup::CPSameNameLookup(CPResourceSet& set) : mSet(&set)
{
    unsigned char name[256];
    const short count = set.GetResourcesCount();
    mByFoldedName.reserve(static_cast<std::size_t>(std::max<short>(count, 0)));
    for (short n = 1; n <= count; ++n) {
        short id = set.GetNthResource(n, true);
        if (id != 0)
            mByFoldedName[CPSameNameKey(set.GetResourceName(id, name))].push_back(id);
    }
}

short CPSameNameLookup::Find(const unsigned char* name) const
{
    short id = 0;
    if (ExactMatch(*mSet, name, &id))
        return id;
    auto found = mByFoldedName.find(CPSameNameKey(name));
    if (found == mByFoldedName.end())
        return 0;
    unsigned char candidate[256];
    for (short each : found->second)
        if (CPStrEqual(name, mSet->GetResourceName(each, candidate), false))
            return each;
    return 0;
}
