#pragma once
// Walks the indexes of an index set one by one: the indexes lying in a range
// are copied, in ascending order, when the enumerator is made, so later
// changes of the set do not reach it. Positions count from 0.

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

// What indexAtIndex answers for a position that holds no index.
inline constexpr std::uint64_t NSNotFound = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

struct NSRange {
    std::uint64_t location = 0;
    std::uint64_t length = 0;
};

class NSIndexSetEnumerator {
public:
    // Every index of the set.
    explicit NSIndexSetEnumerator(const std::set<std::uint64_t>& indexSet);
    // The set's indexes from range.location on, fewer than range.length
    // past it.
    NSIndexSetEnumerator(const std::set<std::uint64_t>& indexSet, NSRange range);

    // The next index and true; false once every index has been given, until
    // reset.
    bool nextIndex(std::uint64_t* index);
    // The index at that position, NSNotFound when position >= count().
    std::uint64_t indexAtIndex(std::uint64_t position) const;
    // The next nextIndex gives the first index again.
    void reset();
    std::uint64_t count() const { return mIndexes.size(); }

private:
    static constexpr std::uint64_t kBeforeFirst = std::numeric_limits<std::uint64_t>::max();

    // Position of the last index given out; kBeforeFirst before the first.
    std::uint64_t mCurrentPosition = kBeforeFirst;
    std::vector<std::uint64_t> mIndexes;
};
