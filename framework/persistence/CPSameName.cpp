#include "framework/persistence/CPSameName.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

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

// A character's representative: nothing, one character or two.
struct Representative {
    unsigned char length = 0;
    char letters[2] = {0, 0};
};

const std::array<Representative, 256>& Representatives()
{
    static const std::array<Representative, 256> table = [] {
        std::array<Representative, 256> representatives;
        const std::array<std::string, 256> spelt = BuildRepresentatives();
        for (std::size_t c = 0; c < spelt.size(); ++c) {
            Representative& each = representatives[c];
            each.length = static_cast<unsigned char>(std::min<std::size_t>(spelt[c].size(), 2));
            std::copy_n(spelt[c].data(), each.length, each.letters);
        }
        return representatives;
    }();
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
    // Spelt in place first: a key is at most two characters a character.
    const auto& table = Representatives();
    char spelt[2 * 255];
    char* out = spelt;
    for (int k = 1; k <= name[0]; ++k) {
        const Representative& each = table[name[k]];
        out[0] = each.letters[0];
        out[1] = each.letters[1];
        out += each.length;
    }
    return std::string(spelt, static_cast<std::size_t>(out - spelt));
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
    const std::size_t count = static_cast<std::size_t>(std::max<short>(set.GetResourcesCount(), 0));
    mEntries.reserve(count);
    mChains.reserve(count);
    for (short n = 1; n <= static_cast<short>(count); ++n) {
        short id = set.GetNthResource(n, true);
        if (id != 0)
            Add(id, set.GetResourceName(id, name));
    }
}

void CPSameNameLookup::Add(short id, const unsigned char* name)
{
    const int position = static_cast<int>(mEntries.size());
    mEntries.push_back({std::string(reinterpret_cast<const char*>(name), std::size_t(name[0]) + 1), id, -1});
    Chain& chain = mChains[CPSameNameKey(name)];
    if (chain.last >= 0)
        mEntries[static_cast<std::size_t>(chain.last)].next = position;
    else
        chain.first = position;
    chain.last = position;
}

short CPSameNameLookup::Find(const unsigned char* name) const
{
    // The exact spelling is among the entries of the same folded name.
    const auto found = mChains.find(CPSameNameKey(name));
    if (found == mChains.end())
        return 0;
    const Chain& chain = found->second;
    const std::string_view sought(reinterpret_cast<const char*>(name), std::size_t(name[0]) + 1);
    const Entry* exact = nullptr;
    const Entry* first = nullptr;
    bool several = false;
    for (int k = chain.first; k >= 0; k = mEntries[static_cast<std::size_t>(k)].next) {
        const Entry& entry = mEntries[static_cast<std::size_t>(k)];
        if (entry.name == sought) {
            if (exact) {
                several = true;
                break;
            }
            exact = &entry;
            first = first ? first : &entry;
        } else if (!first && CPStrEqual(name, reinterpret_cast<const unsigned char*>(entry.name.data()), false)) {
            first = &entry;
        }
    }
    // Of several spelt exactly alike, the one the set answers for the name.
    short id = 0;
    if (several && ExactMatch(*mSet, name, &id))
        return id;
    if (exact && !several)
        return exact->id;
    return first ? first->id : 0;
}
