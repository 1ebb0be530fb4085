#pragma once

// Sort keys of records. A record's key for one or more sort orders is made
// once, as a byte string whose order (CPCompareSortKeys) is exactly the order
// the records' own comparisons give; sorting many records then compares
// bytes, instead of reading reference names, converting texts and taking
// dates apart on every comparison.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/CPDate.h"

class CPResourceSet;

class ORVSortKey {
public:
    // The local calendar day, the time of day not counting (ORVCompareDays).
    void AddDay(CPDate date);
    void AddNumber(std::int64_t value);
    // Expenses first by increasing magnitude, then the others in increasing
    // order (Operation::sCompare of two amounts).
    void AddAmount(double value);
    // A length-prefixed text by code point (CPStrCompare).
    void AddText(const unsigned char* text);
    // A reference by the name of its record; an id without a record counts
    // as none, and none sorts first (Operation::sCompare of two references).
    void AddReference(CPResourceSet& set, short id);

    const std::string& Bytes() const { return mBytes; }
    void Clear() { mBytes.clear(); }

private:
    void AddUnsigned(std::uint64_t value);

    std::string mBytes;
};

// The positions 0 to count - 1 in the order of the keys `addKeys(i, key)`
// gives them; equal keys keep their positions' order. Each key is made once,
// and all of them lie in one buffer that the sort reads in place.
template <class AddKeys>
std::vector<std::size_t> ORVSortedOrder(std::size_t count, AddKeys addKeys)
{
    std::string keys;
    std::vector<std::size_t> ends(count);
    ORVSortKey key;
    for (std::size_t i = 0; i < count; ++i) {
        key.Clear();
        addKeys(i, key);
        keys += key.Bytes();
        ends[i] = keys.size();
    }
    struct Entry {
        std::string_view key;
        std::size_t index;
    };
    std::vector<Entry> entries(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t begin = i == 0 ? 0 : ends[i - 1];
        entries[i] = {std::string_view(keys).substr(begin, ends[i] - begin), i};
    }
    // string_view compares its bytes as unsigned values, as CPCompareSortKeys does.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = entries[i].index;
    return order;
}
