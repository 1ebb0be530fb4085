/*
 * Walks the fixed-size blocks of an account file held in one buffer and decodes operations and
 * their split lines on demand. Load fills the buffer and sets mEnd, the bound that later steps
 * test before they touch a block. The Next methods find a position, then hand it to the matching
 * At method, which checks the block again and decodes it. Callers keep the cursor themselves, so
 * several walks can run over the same load. The line index is built lazily from the buffer and
 * lasts until the next Load.
 */
#include "app/files/ORV3CompteBlocWalk.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "app/files/ORV3CompteBlocHeader.h"
#include "app/files/ORVFileErrors.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPStream.h"

namespace {

constexpr std::size_t kBloc = kORV3CompteDataBlocSize;
constexpr std::size_t kLineNumberOffset = offsetof(ORV3SousOperation, operation);

bool IsRecord(const ORV3CompteBlocHeader& header, CompteFileDataType type)
{
    return header.marker == kCompteDataMarker && header.type == type && header.deleted == 0;
}

bool IsEnd(const ORV3CompteBlocHeader& header)
{
    // Unlike IsRecord, the deleted flag plays no part here: a flagged end block still stops the
    // walk.
    return header.marker == kCompteDataMarker && header.type == kEndOfData;
}

}  // namespace

// A file cut short under the walk: what it still holds is not the file the
// walk began on, and a copy or a reader must not pass that off as whole.
void ORV3CompteBlocWalk::CheckWhole() const
{
    if (mBuffer.LostFileBytes())
        throw CPException(kContainerMessages, kCompteReadProblem);
}

void ORV3CompteBlocWalk::Load(CPStream& stream)
{
    // The old index and bound go before the read, so a read that throws leaves mEnd at 0 and no
    // stale positions.
    mBuffer.Reset(0);
    mLineStart.clear();
    mLinePositions.clear();
    mLinesIndexed = false;
    mEnd = 0;
    const unsigned int length = stream.GetLength();
    // The lengths are unsigned: without this test, a file shorter than the header would wrap to a
    // huge size.
    if (length > kORV3CompteHeaderBlocSize) {
        const std::uint32_t size = length - kORV3CompteHeaderBlocSize;
        mBuffer.ReadFrom(stream, kORV3CompteHeaderBlocSize, size);
    }
    // The walk ends at the end block, which need not be a whole block, or
    // at the last whole block.
    std::size_t offset = 0;
    while (offset + kORV3CompteEndBlocSize <= mBuffer.size()) {
        if (IsEnd(ORV3PeekBlocHeader(mBuffer.data() + offset)) || offset + kBloc > mBuffer.size())
            break;
        offset += kBloc;
    }
    // A multiple of kBloc in each case, since offset advances by whole blocks only.
    mEnd = offset;
}

bool ORV3CompteBlocWalk::OffsetOf(unsigned int position, std::size_t* offset) const
{
    // The lower bound is tested first because the subtraction is unsigned. Position 1024 gives
    // offset 512; 1000 falls inside a block and is refused.
    if (position < kORV3CompteHeaderBlocSize || (position - kORV3CompteHeaderBlocSize) % kBloc != 0)
        return false;
    const std::size_t at = position - kORV3CompteHeaderBlocSize;
    if (at + kBloc > mEnd)
        return false;
    *offset = at;
    return true;
}

bool ORV3CompteBlocWalk::FirstOperation(Operation* op, unsigned int* position)
{
    *position = kPositionBeforeFirst;
    return NextOperation(op, position);
}

bool ORV3CompteBlocWalk::NextOperation(Operation* op, unsigned int* position)
{
    if (*position < kPositionBeforeFirst || (*position - kPositionBeforeFirst) % kBloc != 0)
        return false;
    // A block at position p has offset p - 512, so p - 256 is already the offset of the one after
    // it: 256 starts at 0, 512 at 256.
    for (std::size_t offset = *position - kPositionBeforeFirst; offset + kBloc <= mEnd; offset += kBloc) {
        const ORV3CompteBlocHeader header = ORV3PeekBlocHeader(mBuffer.data() + offset);
        if (IsRecord(header, kOperationData) && header.dataID != 0) {
            *position = static_cast<unsigned int>(offset + kORV3CompteHeaderBlocSize);
            return OperationAt(*position, op);
        }
    }
    // `*position` is left as it was when nothing more is found.
    CheckWhole();
    return false;
}

bool ORV3CompteBlocWalk::OperationAt(unsigned int position, Operation* op) const
{
    std::size_t offset = 0;
    if (!OffsetOf(position, &offset) || !IsRecord(ORV3PeekBlocHeader(mBuffer.data() + offset), kOperationData))
        return false;
    ORV3ReadOperation(mBuffer.data() + offset, op, mEncoding);
    // Checked after decoding, so that a loss noticed during the read also throws.
    CheckWhole();
    return true;
}

bool ORV3CompteBlocWalk::SousOperationAt(unsigned int position, SousOperation* line) const
{
    std::size_t offset = 0;
    if (!OffsetOf(position, &offset) || !IsRecord(ORV3PeekBlocHeader(mBuffer.data() + offset), kSousOperationData))
        return false;
    ORV3ReadSousOperation(mBuffer.data() + offset, line, mEncoding);
    CheckWhole();
    return true;
}

void ORV3CompteBlocWalk::IndexLines()
{
    // The lines in file order with their operation's number, then grouped
    // by number (a counting sort keeps the file order within a number).
    std::vector<std::pair<std::uint16_t, std::uint32_t>> lines;
    for (std::size_t offset = 0; offset + kBloc <= mEnd; offset += kBloc) {
        const std::uint8_t* block = mBuffer.data() + offset;
        if (!IsRecord(ORV3PeekBlocHeader(block), kSousOperationData))
            continue;
        const auto number = static_cast<std::uint16_t>(block[kLineNumberOffset] << 8 | block[kLineNumberOffset + 1]);
        lines.emplace_back(number, static_cast<std::uint32_t>(offset + kORV3CompteHeaderBlocSize));
    }
    // One slot for each 16-bit number plus one, so that number 65535 also has an end at n + 1.
    mLineStart.assign(0x10001, 0);
    for (const auto& line : lines)
        ++mLineStart[line.first + 1u];
    // Running totals turn counts into starts. Lines numbered 3, 5, 3 give mLineStart[3] = 0, [4] =
    // 2, [5] = 2 and [6] = 3.
    for (std::size_t n = 1; n < mLineStart.size(); ++n)
        mLineStart[n] += mLineStart[n - 1];
    mLinePositions.resize(lines.size());
    // A separate set of write cursors, as mLineStart must keep the starts for lookups.
    std::vector<std::uint32_t> next(mLineStart.begin(), mLineStart.end() - 1);
    for (const auto& line : lines)
        mLinePositions[next[line.first]++] = line.second;
    // Set last: if an allocation throws, the next call builds the index again.
    mLinesIndexed = true;
}

bool ORV3CompteBlocWalk::FirstSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* position)
{
    *position = kPositionBeforeFirst;
    return NextSousOperation(opNumber, line, position);
}

bool ORV3CompteBlocWalk::NextSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* position)
{
    if (!mLinesIndexed)
        IndexLines();
    const auto number = static_cast<std::uint16_t>(opNumber);
    const auto begin = mLinePositions.begin() + mLineStart[number];
    const auto end = mLinePositions.begin() + mLineStart[number + 1u];
    // Relies on positions rising within a number. 256 lies below them all, so it yields the first
    // line.
    const auto next = std::upper_bound(begin, end, *position);
    if (next == end) {
        CheckWhole();
        return false;
    }
    *position = *next;
    return SousOperationAt(*position, line);
}
