#include "platform/qt/lists/NSIndexSetEnumerator.h"

NSIndexSetEnumerator::NSIndexSetEnumerator(const std::set<std::uint64_t>& indexSet)
    : mIndexes(indexSet.begin(), indexSet.end())
{
}

NSIndexSetEnumerator::NSIndexSetEnumerator(const std::set<std::uint64_t>& indexSet, NSRange range)
{
    // Compared as offsets from the start so that a range reaching past the
    // largest index cannot wrap around.
    for (auto it = indexSet.lower_bound(range.location); it != indexSet.end() && *it - range.location < range.length;
         ++it)
        mIndexes.push_back(*it);
}

bool NSIndexSetEnumerator::nextIndex(std::uint64_t* index)
{
    // Stops one past the end rather than growing without bound.
    if (mCurrentPosition == kBeforeFirst || mCurrentPosition < mIndexes.size())
        ++mCurrentPosition;
    if (mCurrentPosition >= mIndexes.size())
        return false;
    *index = mIndexes[mCurrentPosition];
    return true;
}

std::uint64_t NSIndexSetEnumerator::indexAtIndex(std::uint64_t position) const
{
    return position < mIndexes.size() ? mIndexes[position] : NSNotFound;
}

void NSIndexSetEnumerator::reset()
{
    mCurrentPosition = kBeforeFirst;
}
