#include "app/files/ORV3CompteBlocWalk.h"

#include <algorithm>
#include <cstring>

#include "app/files/ORVForkAccess.h"

namespace {

constexpr std::size_t kBloc = kORV3CompteDataBlocSize;

bool IsRecord(const ORV3CompteDataHeader& header, CompteFileDataType type)
{
    return header.marker == kCompteDataMarker && header.type == type && header.deleted == 0;
}

bool IsEnd(const ORV3CompteDataHeader& header)
{
    return header.marker == kCompteDataMarker && header.type == kEndOfData;
}

}  // namespace

void ORV3CompteBlocWalk::Load(CPStream& stream)
{
    mBuffer.Clear();
    mLines.clear();
    mLinesIndexed = false;
    mEnd = 0;
    const unsigned int length = stream.GetLength();
    if (length > kORV3CompteHeaderBlocSize) {
        // Read straight into the buffer, which is not zero-filled first.
        const std::uint32_t size = length - kORV3CompteHeaderBlocSize;
        ORVForkAccess::ReadAt(stream, kORV3CompteHeaderBlocSize, mBuffer.Reset(size), size);
    }
    // The walk ends at the end block, which need not be a whole block, or
    // at the last whole block.
    std::size_t offset = 0;
    while (offset + kORV3CompteEndBlocSize <= mBuffer.size()) {
        if (IsEnd(HeaderAt(offset)) || offset + kBloc > mBuffer.size())
            break;
        offset += kBloc;
    }
    mEnd = offset;
}

ORV3CompteDataHeader ORV3CompteBlocWalk::HeaderAt(std::size_t offset) const
{
    return ORV3ReadBlocHeader(mBuffer.data() + offset, mEncoding);
}

bool ORV3CompteBlocWalk::OffsetOf(unsigned int position, std::size_t* offset) const
{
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
    for (std::size_t offset = *position - kPositionBeforeFirst; offset + kBloc <= mEnd; offset += kBloc) {
        const ORV3CompteDataHeader header = HeaderAt(offset);
        if (IsRecord(header, kOperationData) && header.dataID != 0) {
            *position = static_cast<unsigned int>(offset + kORV3CompteHeaderBlocSize);
            return OperationAt(*position, op);
        }
    }
    return false;
}

bool ORV3CompteBlocWalk::OperationAt(unsigned int position, Operation* op) const
{
    std::size_t offset = 0;
    if (!OffsetOf(position, &offset) || !IsRecord(HeaderAt(offset), kOperationData))
        return false;
    ORV3CompteDataBloc bloc;
    std::memcpy(bloc.data, mBuffer.data() + offset, kBloc);
    ToOperation(bloc.GetOperation(mEncoding), op);
    return true;
}

bool ORV3CompteBlocWalk::SousOperationAt(unsigned int position, SousOperation* line) const
{
    std::size_t offset = 0;
    if (!OffsetOf(position, &offset) || !IsRecord(HeaderAt(offset), kSousOperationData))
        return false;
    ORV3CompteDataBloc bloc;
    std::memcpy(bloc.data, mBuffer.data() + offset, kBloc);
    ToSousOperation(bloc.GetSousOperation(mEncoding), line);
    return true;
}

void ORV3CompteBlocWalk::IndexLines()
{
    mLines.clear();
    ORV3CompteDataBloc bloc;
    for (std::size_t offset = 0; offset + kBloc <= mEnd; offset += kBloc) {
        if (!IsRecord(HeaderAt(offset), kSousOperationData))
            continue;
        std::memcpy(bloc.data, mBuffer.data() + offset, kBloc);
        const std::uint16_t number = bloc.GetSousOperation(mEncoding).operation;
        mLines[number].push_back(static_cast<std::uint32_t>(offset + kORV3CompteHeaderBlocSize));
    }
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
    const auto found = mLines.find(static_cast<std::uint16_t>(opNumber));
    if (found == mLines.end())
        return false;
    const auto& positions = found->second;
    const auto next = std::upper_bound(positions.begin(), positions.end(), *position);
    if (next == positions.end())
        return false;
    *position = *next;
    return SousOperationAt(*position, line);
}
