// The operation store of the account file: operations and split lines in
// 256-byte blocks appended to the live area, found by their position,
// rewritten in place and only ever marked deleted. Every change goes to the
// file at once and to the data area, which stays equal to the file's live
// area; then the account's bookkeeping runs.
//
// Crash safety without a change of format: a new block is written before
// the records and the header that count it, so an interrupted store leaves
// at worst a block the header does not count (the opening's repair counts
// it) or a partial block at the end (cut by the opening). A rewrite writes
// only the record's bytes, its marker and type the same, so a rewrite cut
// short never makes a block the scan refuses.
//
// Inside a bulk bracket the appended blocks are held in the data area and
// written as one run: a store there costs no system call. The order on the
// file stays the same: the held run goes before any other write (a rewrite
// of an older block, the header, the image) and before anything is appended
// outside the bracket. An older block rewritten there (the operation whose
// lines the bracket adds) waits with the run and is written right after it,
// once however often it changed; a rewrite of another older block writes
// both first.

#include "app/account/document/ORVCompteMessages.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/files/ORV3Compte.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>
#include <vector>

#include "app/records/ORVOperationAuto.h"
#include "app/files/ORVFileErrors.h"
#include "app/files/ORVForkAccess.h"
#include "app/totals/ORVTotaux.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "system/ByteOrder.h"

namespace {

constexpr std::uint32_t kLargestNumber = 0xFFFF;
constexpr std::size_t kDeletedOffset = offsetof(ORV3CompteDataHeader, deleted);
constexpr std::size_t kDataIDOffset = offsetof(ORV3CompteDataHeader, dataID);
// The most a bulk bracket holds before it writes: a crash loses no more than
// this of a long run of adds.
constexpr std::size_t kHeldLimit = std::size_t(1) << 20;

static_assert(kDeletedOffset == 5);

// A record of a walk, decoded as far as the walk reads: its keys, its
// numbers (`numbers`) or the whole of it (`whole`).
template <class Record>
void DecodeWalked(ORVWalkFields fields, const std::uint8_t* block, Record* record, const CPDataEncoding& encoding,
                  void (*numbers)(const unsigned char*, Record*, const CPDataEncoding&),
                  void (*whole)(const unsigned char*, Record*, const CPDataEncoding&))
{
    switch (fields) {
        case ORVWalkFields::kKeys: record->DecodeTotalsKeys(block, encoding); break;
        case ORVWalkFields::kNumbers: numbers(block, record, encoding); break;
        case ORVWalkFields::kWhole: whole(block, record, encoding); break;
    }
}
static_assert(kDataIDOffset == 14);

// A refused new operation: `text` (Mac Roman) with ^1 its label.
CPException AddRefusal(const Operation& op, const char* text)
{
    unsigned char message[256];
    const std::size_t length = std::min<std::size_t>(std::strlen(text), 255);
    message[0] = static_cast<unsigned char>(length);
    std::memcpy(message + 1, text, length);
    unsigned char label[256];
    CPStrCopy(op.libelle, label, static_cast<short>(sizeof op.libelle - 1));
    CPStrInsertVar(message, 1, label);
    return CPException(message);
}

constexpr const char* kNumberOutOfRange =
    "Impossible d'ajouter l'op\x8Eration ^1 : son num\x8Ero doit \x90tre compris entre 1 et 65535.";
constexpr const char* kNumberTaken =
    "Impossible d'ajouter l'op\x8Eration ^1 : son num\x8Ero est d\x8Ej\x88 celui d'une autre op\x8Eration.";
constexpr const char* kNoNumberLeft =
    "Impossible d'ajouter l'op\x8Eration ^1 : il ne reste plus de num\x8Ero d'op\x8Eration libre.";

}  // namespace

// The index --------------------------------------------------------------------------------

void ORV3Compte::StoreIndex::LineLists::Add(std::uint16_t number, std::uint32_t offset)
{
    std::uint32_t& slot = mSlot.At(number);
    if (slot == 0) {
        mRuns.push_back({static_cast<std::uint32_t>(mOffsets.size()), 0, 0});
        slot = static_cast<std::uint32_t>(mRuns.size());
    }
    Run& run = mRuns[slot - 1];
    if (run.size == run.room) {
        if (run.start + run.room == mOffsets.size()) {
            // The last run grows in place: the scan adds an operation's
            // lines one after the other.
            mOffsets.push_back(offset);
            ++run.size;
            ++run.room;
            return;
        }
        // Most split operations have a few lines: room for them at once.
        const std::uint32_t room = std::max<std::uint32_t>(4, run.room * 2);
        const auto start = static_cast<std::uint32_t>(mOffsets.size());
        mOffsets.resize(std::size_t(start) + room);
        std::copy_n(mOffsets.begin() + run.start, run.size, mOffsets.begin() + start);
        run.start = start;
        run.room = room;
    }
    mOffsets[std::size_t(run.start) + run.size] = offset;
    ++run.size;
}

void ORV3Compte::StoreIndex::LineLists::ReserveLines(std::size_t lines)
{
    mOffsets.reserve(lines);
    // No more lists than lines, nor than operation numbers.
    mRuns.reserve(std::min<std::size_t>(lines, std::size_t(1) << 16));
}

bool ORV3Compte::StoreIndex::FirstOf(std::uint32_t number, std::uint32_t* offset) const
{
    if (number <= kLargestNumber) {
        if (firstOf[number] == 0)
            return false;
        *offset = firstOf[number] - 1;
        return true;
    }
    const auto found = largeNumbers.find(number);
    if (found == largeNumbers.end())
        return false;
    *offset = found->second;
    return true;
}

void ORV3Compte::StoreIndex::AddNumber(std::uint32_t number, std::uint32_t offset)
{
    if (number == 0)
        return;
    if (number <= kLargestNumber) {
        ++numberUse.At(static_cast<std::uint16_t>(number));
        std::uint32_t& first = firstOf.At(static_cast<std::uint16_t>(number));
        if (first == 0 || offset < first - 1)
            first = offset + 1;
        return;
    }
    const auto [entry, added] = largeNumbers.emplace(number, offset);
    if (!added && offset < entry->second)
        entry->second = offset;
}

template <class IsLive>
void ORV3Compte::StoreIndex::RemoveNumber(std::uint32_t number, std::uint32_t offset, IsLive isLive)
{
    if (number == 0)
        return;
    bool shared = number > kLargestNumber;
    if (number <= kLargestNumber && numberUse[number] > 0) {
        shared = --numberUse.At(static_cast<std::uint16_t>(number)) > 0;
        if (!shared)
            freeFrom = std::min(freeFrom, number);
    }
    std::uint32_t first = 0;
    if (!FirstOf(number, &first) || first != offset)
        return;
    if (number <= kLargestNumber)
        firstOf.At(static_cast<std::uint16_t>(number)) = 0;
    else
        largeNumbers.erase(number);
    if (!shared)
        return;
    // Only a damaged file has two live operations of one number.
    for (const std::uint32_t other : operations)
        if (other != offset && isLive(other, number)) {
            if (number <= kLargestNumber)
                firstOf.At(static_cast<std::uint16_t>(number)) = other + 1;
            else
                largeNumbers.emplace(number, other);
            return;
        }
}

bool ORV3Compte::IsLiveOperationAt(std::size_t offset) const
{
    const std::uint8_t* block = mDataArea.data() + offset;
    return block[kDeletedOffset] == 0 && ByteOrder::ReadBig32(block + kDataIDOffset) != 0;
}

// Scopes and brackets ------------------------------------------------------------------------

ORV3Compte::StoreScope::StoreScope(ORV3Compte& compte) : mCompte(compte)
{
    ++mCompte.mStoreDepth;
    mCompte.mRank = 0;  // the ranks may change
}

ORV3Compte::StoreScope::~StoreScope()
{
    --mCompte.mStoreDepth;
}

void ORV3Compte::StoreScope::Done()
{
    // Inside a bulk bracket the header waits with the blocks it counts.
    if (mCompte.mStoreDepth != 1 || mCompte.mBulkDepth > 0)
        return;
    mCompte.PutOnDisk();
}

void ORV3Compte::BulkListener::ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*)
{
    if (message != kORVCompteMessage)
        return;
    if (code == kORVCompteLoadStarts) {
        ++mCompte.mBulkDepth;
    } else if (code == kORVCompteLoadEnds && mCompte.mBulkDepth > 0) {
        --mCompte.mBulkDepth;
        // The bracket's stores go on disk as it ends. A failure here
        // reaches whoever ends the bracket; what could not be written stays
        // held, and the next store or the closing writes it again.
        if (mCompte.mOpening || mCompte.GetFileStream())
            mCompte.PutOnDisk();
    }
}

void ORV3Compte::PutOnDisk()
{
    WriteHeldBlocks();
    if (mHeaderPending) {
        WriteInformations();
        mHeaderPending = false;
    }
    Flush();
}

void ORV3Compte::SetSumsValues(MontantSet& values)
{
    mInfos.total = values;
    if (mStoreDepth > 0 || mBulkDepth > 0)
        mHeaderPending = true;
    else
        WriteInformations();
}

// Checks -----------------------------------------------------------------------------------------

std::size_t ORV3Compte::CheckedBloc(unsigned int position, CompteFileDataType type, bool live) const
{
    std::size_t offset = 0;
    if (!BlocOffset(position, type, &offset))
        RefuseBadCompteBlock();
    if (live && mDataArea[offset + kDeletedOffset] != 0)
        RefuseBadCompteBlock();
    return offset;
}

std::size_t ORV3Compte::CheckedLine(unsigned int linePosition, std::size_t opOffset) const
{
    const std::size_t offset = CheckedBloc(linePosition, 3, false);
    // A line follows its operation and carries its number's low 16 bits.
    const std::uint8_t* op = mDataArea.data() + opOffset;
    const std::uint8_t* line = mDataArea.data() + offset;
    const std::size_t numberAt = offsetof(ORV3SousOperation, operation);
    const auto number = static_cast<std::uint16_t>(ByteOrder::ReadBig32(op + kDataIDOffset));
    const auto carried = static_cast<std::uint16_t>(line[numberAt] << 8 | line[numberAt + 1]);
    if (offset < opOffset || carried != number)
        RefuseBadCompteBlock();
    return offset;
}

// Numbers ----------------------------------------------------------------------------------------

std::uint32_t ORV3Compte::NextOperationNumber()
{
    const std::uint32_t next = std::uint32_t(mInfos.autoIncrement) + 1;
    if (next <= kLargestNumber && mIndex.numberUse[next] == 0)
        return next;
    // Past the last number: the lowest one free of the live operations and
    // of the occurrences waiting for confirmation ('GNRT').
    std::vector<std::uint16_t> waiting;
    if (HasSets()) {
        CPResourceSet& generates = GetOpAutoGenerates();
        const short count = generates.GetResourcesCount();
        for (short n = 1; n <= count; ++n) {
            GenerateAuto record;
            if (generates.ReadResource(generates.GetNthResource(n, false), &record, sizeof record))
                waiting.push_back(static_cast<std::uint16_t>(record.dataID));
        }
        std::sort(waiting.begin(), waiting.end());
    }
    std::uint32_t& from = mIndex.freeFrom;
    while (from <= kLargestNumber && mIndex.numberUse[from] != 0)
        ++from;
    for (std::uint32_t number = from; number <= kLargestNumber; ++number)
        if (mIndex.numberUse[number] == 0 &&
            !std::binary_search(waiting.begin(), waiting.end(), static_cast<std::uint16_t>(number)))
            return number;
    return 0;
}

// Writing ------------------------------------------------------------------------------------------

std::size_t ORV3Compte::AppendBloc(const ORV3CompteDataBloc& bloc)
{
    const std::size_t offset = mDataArea.size();
    const unsigned int position = PositionOf(offset);  // throws past 32 bits
    if (mBulkDepth == 0) {
        WriteHeldBlocks();
        ORVForkAccess::WriteAt(WritableStream(), position, bloc.data, kORV3CompteDataBlocSize);
    } else if (mHeldBytes + kORV3CompteDataBlocSize > kHeldLimit) {
        // Written before this store changes anything, so that the header
        // written with them counts what the file holds.
        WriteHeldBlocks();
        if (mHeaderPending) {
            WriteInformations();
            mHeaderPending = false;
        }
    }
    mDataArea.Append(bloc.data, kORV3CompteDataBlocSize);
    if (mBulkDepth > 0)
        mHeldBytes += kORV3CompteDataBlocSize;
    return offset;
}

void ORV3Compte::WriteHeldBlocks()
{
    if (mHeldBytes > 0) {
        const std::size_t offset = mDataArea.size() - mHeldBytes;
        ORVForkAccess::WriteAt(WritableStream(), PositionOf(offset), mDataArea.data() + offset,
                               static_cast<std::uint32_t>(mHeldBytes));
        mHeldBytes = 0;
    }
    // After the blocks it may count.
    if (mHeldRewrite) {
        const HeldRewrite rewrite = *mHeldRewrite;
        ORVForkAccess::WriteAt(WritableStream(), PositionOf(rewrite.offset), mDataArea.data() + rewrite.offset,
                               rewrite.count);
        mHeldRewrite.reset();
    }
}

void ORV3Compte::ExpectBlocks(std::size_t count)
{
    // A hint only: no more than the positions can reach.
    count = std::min<std::size_t>(count, 0xFFFFFFFFu / kORV3CompteDataBlocSize);
    mDataArea.Reserve(mDataArea.size() + count * kORV3CompteDataBlocSize);
}

void ORV3Compte::StoreOperationAt(std::size_t offset, Operation& op)
{
    op.header.marker = kCompteDataMarker;
    op.header.type = 2;
    op.header.modification = CPGetDate();
    ORV3Operation record;
    FromOperation(op, &record);
    ORV3CompteDataBloc bloc;
    bloc.PutOperation(record, mEncoding);
    RewriteBloc(offset, bloc, kORV3OperationBytes);
}

void ORV3Compte::StoreSousOperationAt(std::size_t offset, SousOperation& line)
{
    line.header.marker = kCompteDataMarker;
    line.header.type = 3;
    line.header.modification = CPGetDate();
    ORV3SousOperation record;
    FromSousOperation(line, &record);
    ORV3CompteDataBloc bloc;
    bloc.PutSousOperation(record, mEncoding);
    RewriteBloc(offset, bloc, kORV3SousOperationBytes);
}

// Operations -----------------------------------------------------------------------------------------

void ORV3Compte::AddOperation(Operation& op, unsigned int* position, bool keepNumber)
{
    if (!CanAddOperation(op))
        throw LockedOperationError(kORVLockedAdd, op);
    AddOperationParam param;
    param.compte = this;
    param.operation = &op;
    param.position = position;
    param.keepNumber = keepNumber;
    ProtectedAddOperation(param);
    if (param.error != 0 || param.errorText[0] != 0) {
        if (param.errorText[0] != 0)
            throw CPException(param.error, param.errorText);
        throw CPException(param.error);
    }
}

void ORV3Compte::ProtectedAddOperation(AddOperationParam& param)
{
    param.error = 0;
    param.errorText[0] = 0;
    try {
        StoreScope scope(*this);
        Operation& op = *param.operation;
        std::uint32_t number = op.header.dataID;
        if (param.keepNumber) {
            if (number == 0 || number > kLargestNumber)
                throw AddRefusal(op, kNumberOutOfRange);
            if (mIndex.numberUse[number] != 0)
                throw AddRefusal(op, kNumberTaken);
        } else {
            number = NextOperationNumber();
            if (number == 0)
                throw AddRefusal(op, kNoNumberLeft);
        }

        const CPDate now = CPGetDate();
        op.header.marker = kCompteDataMarker;
        op.header.type = 2;
        op.header.deleted = 0;
        op.header.creation = now;
        op.header.modification = now;
        op.header.dataID = number;
        op.sousOpsNbr = 0;
        op.montantSousOp = 0;
        op.montantTvaSousOp = 0;
        ORV3Operation record;
        FromOperation(op, &record);
        ORV3CompteDataBloc bloc;
        bloc.PutOperation(record, mEncoding);
        const std::size_t offset = AppendBloc(bloc);
        unsigned int at = PositionOf(offset);

        // Counted only once the block is in the file.
        std::uint32_t counter = std::max<std::uint32_t>(mInfos.autoIncrement, number);
        counter = std::min(counter + 1, kLargestNumber);
        mInfos.autoIncrement = static_cast<std::uint16_t>(counter);
        mInfos.nbOfOperations = static_cast<std::uint16_t>(mInfos.nbOfOperations + 1);
        mHeaderPending = true;
        mIndex.operations.push_back(static_cast<std::uint32_t>(offset));
        mIndex.AddNumber(number, static_cast<std::uint32_t>(offset));
        if (param.position)
            *param.position = at;

        ORVCompte::AddOperation(op, &at, false);
        scope.Done();
    } catch (const CPException& error) {
        if (error.GetError() == 0)
            throw;
        param.error = error.GetError();
        CPStrCopy(error.GetErrorStr(), param.errorText);
    } catch (short code) {
        if (code == 0)
            throw;
        param.error = code;
    }
}

void ORV3Compte::ModifyOperation(unsigned int position, Operation& op)
{
    StoreScope scope(*this);
    const std::size_t offset = CheckedBloc(position, 2, false);
    Operation stored;
    ORV3ReadOperation(mDataArea.data() + offset, &stored, mEncoding);
    if (!CanModifyOperation(stored, op))
        throw LockedOperationError(kORVLockedModify, op);

    const bool wasLive = IsLiveOperationAt(offset);
    StoreOperationAt(offset, op);
    const bool isLive = IsLiveOperationAt(offset);
    // Counted as the scan counts: not deleted and numbered.
    if (wasLive != isLive) {
        mInfos.nbOfOperations = static_cast<std::uint16_t>(mInfos.nbOfOperations + (isLive ? 1 : -1));
        mHeaderPending = true;
    }

    const auto at = static_cast<std::uint32_t>(offset);
    const std::uint32_t oldNumber = stored.header.dataID;
    const std::uint32_t newNumber = op.header.dataID;
    if (wasLive && (!isLive || oldNumber != newNumber))
        mIndex.RemoveNumber(oldNumber, at, [&](std::uint32_t other, std::uint32_t number) {
            return IsLiveOperationAt(other) && ByteOrder::ReadBig32(mDataArea.data() + other + kDataIDOffset) == number;
        });
    if (isLive && (!wasLive || oldNumber != newNumber))
        mIndex.AddNumber(newNumber, at);

    ORVCompte::ModifyOperation(position, stored, op);
    scope.Done();
}

bool ORV3Compte::ModifyOperation(const Operation& operation)
{
    unsigned int position = 0;
    Operation stored;
    if (!FindOperation(operation.header.dataID, &stored, &position))
        RefuseBadCompteBlock();
    if (!CanModifyOperation(stored, operation))
        return false;
    Operation changed = operation;
    ModifyOperation(position, changed);
    return true;
}

void ORV3Compte::DeleteOperation(unsigned int position, bool keepResources)
{
    StoreScope scope(*this);
    const std::size_t offset = CheckedBloc(position, 2, false);
    Operation stored;
    ORV3ReadOperation(mDataArea.data() + offset, &stored, mEncoding);
    if (!CanDeleteOperation(stored))
        throw LockedOperationError(kORVLockedDelete, stored);
    if (stored.header.deleted)
        return;

    if (!keepResources)
        KillRecordResources(stored, position);
    // Its live lines, listed before any is deleted.
    std::vector<unsigned int> lines;
    const bool wasLive = IsLiveOperationAt(offset);
    if (wasLive)
        for (const std::uint32_t lineOffset : mIndex.lines.Find(static_cast<std::uint16_t>(stored.header.dataID)))
            if (lineOffset > offset && mDataArea[lineOffset + kDeletedOffset] == 0)
                lines.push_back(PositionOf(lineOffset));
    for (const unsigned int linePosition : lines)
        DeleteSousOperation(position, linePosition, keepResources);

    // Its split count and sums have changed.
    ORV3ReadOperation(mDataArea.data() + offset, &stored, mEncoding);
    ORVCompte::DeleteOperation(position, stored);

    stored.header.deleted = 1;
    StoreOperationAt(offset, stored);
    if (wasLive) {
        mInfos.nbOfOperations = static_cast<std::uint16_t>(mInfos.nbOfOperations - 1);
        mHeaderPending = true;
        mIndex.RemoveNumber(stored.header.dataID, static_cast<std::uint32_t>(offset),
                            [&](std::uint32_t other, std::uint32_t number) {
                                return IsLiveOperationAt(other) &&
                                       ByteOrder::ReadBig32(mDataArea.data() + other + kDataIDOffset) == number;
                            });
    }
    scope.Done();
}

// Split lines -----------------------------------------------------------------------------------------

void ORV3Compte::AddSousOperation(unsigned int opPosition, SousOperation& line, unsigned int* linePosition)
{
    StoreScope scope(*this);
    const std::size_t opOffset = CheckedBloc(opPosition, 2, true);
    Operation op;
    ORV3ReadOperation(mDataArea.data() + opOffset, &op, mEncoding);

    // The largest number among the operation's lines, deleted ones too, so
    // that no two of its lines ever share one.
    const auto opNumber = static_cast<std::uint16_t>(op.header.dataID);
    const std::span<const std::uint32_t> listed = mIndex.lines.Find(opNumber);
    std::size_t from = 0;
    std::uint32_t largest = 0;
    const LargestLineNumber& known = mLargestLine;
    if (known.lines > 0 && known.opOffset == opOffset && known.lines <= listed.size() &&
        listed[known.lines - 1] == known.lastLine) {
        from = known.lines;
        largest = known.largest;
    }
    for (const std::uint32_t lineOffset : listed.subspan(from))
        if (lineOffset > opOffset)
            largest = std::max(largest, ByteOrder::ReadBig32(mDataArea.data() + lineOffset + kDataIDOffset));

    const CPDate now = CPGetDate();
    line.header.marker = kCompteDataMarker;
    line.header.type = 3;
    line.header.deleted = 0;
    line.header.dataID = largest + 1;
    line.header.creation = now;
    line.header.modification = now;
    line.operation = opNumber;
    ORV3SousOperation record;
    FromSousOperation(line, &record);
    ORV3CompteDataBloc bloc;
    bloc.PutSousOperation(record, mEncoding);
    const std::size_t offset = AppendBloc(bloc);
    mIndex.lines.Add(opNumber, static_cast<std::uint32_t>(offset));
    {
        const std::span<const std::uint32_t> now = mIndex.lines.Find(opNumber);
        mLargestLine = {opOffset, now.size(), now.empty() ? 0 : now.back(), line.header.dataID};
    }
    unsigned int at = PositionOf(offset);
    if (linePosition)
        *linePosition = at;

    // The operation counts the line once the line is in the file.
    op.sousOpsNbr = static_cast<short>(op.sousOpsNbr + 1);
    op.montantSousOp = op.montantSousOp + line.montant;
    op.montantTvaSousOp = op.montantTvaSousOp + line.montantTva;
    StoreOperationAt(opOffset, op);

    ORVCompte::AddSousOperation(opPosition, line, &at);
    scope.Done();
}

void ORV3Compte::ModifySousOperation(unsigned int opPosition, SousOperation& line, unsigned int linePosition)
{
    StoreScope scope(*this);
    const std::size_t opOffset = CheckedBloc(opPosition, 2, true);
    const std::size_t offset = CheckedLine(linePosition, opOffset);

    ORVCompte::ModifySousOperation(opPosition, line, linePosition);

    Operation op;
    ORV3ReadOperation(mDataArea.data() + opOffset, &op, mEncoding);
    SousOperation stored;
    ORV3ReadSousOperation(mDataArea.data() + offset, &stored, mEncoding);
    line.operation = stored.operation;
    StoreSousOperationAt(offset, line);

    if (!stored.header.deleted) {
        op.sousOpsNbr = static_cast<short>(op.sousOpsNbr - 1);
        op.montantSousOp = op.montantSousOp - stored.montant;
        op.montantTvaSousOp = op.montantTvaSousOp - stored.montantTva;
    }
    if (!line.header.deleted) {
        op.sousOpsNbr = static_cast<short>(op.sousOpsNbr + 1);
        op.montantSousOp = op.montantSousOp + line.montant;
        op.montantTvaSousOp = op.montantTvaSousOp + line.montantTva;
    }
    StoreOperationAt(opOffset, op);
    scope.Done();
}

void ORV3Compte::DeleteSousOperation(unsigned int opPosition, unsigned int linePosition, bool keepResources)
{
    StoreScope scope(*this);
    const std::size_t opOffset = CheckedBloc(opPosition, 2, true);
    const std::size_t offset = CheckedLine(linePosition, opOffset);
    Operation op;
    ORV3ReadOperation(mDataArea.data() + opOffset, &op, mEncoding);
    SousOperation stored;
    ORV3ReadSousOperation(mDataArea.data() + offset, &stored, mEncoding);
    if (stored.header.deleted)
        return;

    if (!keepResources)
        KillRecordResources(stored, opPosition, linePosition);
    stored.header.deleted = 1;
    StoreSousOperationAt(offset, stored);

    op.sousOpsNbr = static_cast<short>(op.sousOpsNbr - 1);
    op.montantSousOp = op.montantSousOp - stored.montant;
    op.montantTvaSousOp = op.montantTvaSousOp - stored.montantTva;
    StoreOperationAt(opOffset, op);

    ORVCompte::DeleteSousOperation(opPosition, linePosition, keepResources);
    scope.Done();
}

// Walks ---------------------------------------------------------------------------------------------------

std::size_t ORV3Compte::NextLiveEntry(std::size_t index) const
{
    while (index < mIndex.operations.size() && !IsLiveOperationAt(mIndex.operations[index]))
        ++index;
    return index;
}

bool ORV3Compte::FindOperationAt(std::size_t index, Operation* op, unsigned int* position)
{
    index = NextLiveEntry(index);
    if (index >= mIndex.operations.size())
        return false;
    const std::uint32_t offset = mIndex.operations[index];
    ORV3ReadOperation(mDataArea.data() + offset, op, mEncoding);
    *position = PositionOf(offset);
    mWalk = index + 1;
    return true;
}

bool ORV3Compte::GetFirstOperation(Operation* op, unsigned int* position)
{
    return FindOperationAt(0, op, position);
}

bool ORV3Compte::GetNextOperation(Operation* op, unsigned int* position)
{
    // The entry after the given position: the walk's own when it goes on,
    // else looked up, so that walks may interleave.
    const std::vector<std::uint32_t>& operations = mIndex.operations;
    std::size_t index = 0;
    if (mWalk > 0 && mWalk <= operations.size() && PositionOf(operations[mWalk - 1]) == *position) {
        index = mWalk;
    } else if (*position >= LiveAreaStart()) {
        const std::uint32_t after = *position - LiveAreaStart();
        index = static_cast<std::size_t>(std::upper_bound(operations.begin(), operations.end(), after) -
                                         operations.begin());
    }
    return FindOperationAt(index, op, position);
}

bool ORV3Compte::GetNthOperation(unsigned int n, Operation* op, unsigned int* position)
{
    const unsigned int rank = std::max(n, 1u);
    // On from the last rank asked when the walk goes forward.
    unsigned int at = 1;
    std::size_t entry = 0;
    if (mRank != 0 && mRank <= rank) {
        at = mRank;
        entry = mRankEntry;
    } else {
        entry = NextLiveEntry(0);
    }
    for (; at < rank && entry < mIndex.operations.size(); ++at)
        entry = NextLiveEntry(entry + 1);
    if (entry >= mIndex.operations.size())
        return false;
    mRank = rank;
    mRankEntry = entry;
    return FindOperationAt(entry, op, position);
}

bool ORV3Compte::FindOperation(unsigned int number, Operation* out, unsigned int* position)
{
    if (number == 0)
        return false;
    std::uint32_t offset = 0;
    if (!mIndex.FirstOf(number, &offset))
        return false;
    if (out)
        ORV3ReadOperation(mDataArea.data() + offset, out, mEncoding);
    if (position)
        *position = PositionOf(offset);
    return true;
}

bool ORV3Compte::GetFirstSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* position)
{
    mLineWalk = 0;
    mLineWalkNumber = static_cast<std::uint16_t>(opNumber);
    const std::span<const std::uint32_t> lines = mIndex.lines.Find(mLineWalkNumber);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::uint32_t offset = lines[index];
        if (mDataArea[offset + kDeletedOffset] != 0)
            continue;
        ORV3ReadSousOperation(mDataArea.data() + offset, line, mEncoding);
        *position = PositionOf(offset);
        mLineWalk = index + 1;
        return true;
    }
    return false;
}

bool ORV3Compte::GetNextSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* position)
{
    const auto number = static_cast<std::uint16_t>(opNumber);
    const std::span<const std::uint32_t> lines = mIndex.lines.Find(number);
    std::size_t index = 0;
    if (number == mLineWalkNumber && mLineWalk > 0 && mLineWalk <= lines.size() &&
        PositionOf(lines[mLineWalk - 1]) == *position) {
        index = mLineWalk;
    } else if (*position >= LiveAreaStart()) {
        const std::uint32_t after = *position - LiveAreaStart();
        index = static_cast<std::size_t>(std::upper_bound(lines.begin(), lines.end(), after) - lines.begin());
    }
    for (; index < lines.size(); ++index) {
        const std::uint32_t offset = lines[index];
        if (mDataArea[offset + kDeletedOffset] != 0)
            continue;
        ORV3ReadSousOperation(mDataArea.data() + offset, line, mEncoding);
        *position = PositionOf(offset);
        mLineWalk = index + 1;
        mLineWalkNumber = number;
        return true;
    }
    return false;
}

void ORV3Compte::ForEachOperation(ORVWalkFields fields, const std::function<void(const Operation&)>& operation,
                                  const std::function<void(const Operation&, const SousOperation&)>& line)
{
    if (mOpeningCheck) {
        CheckingWalk(fields, operation, line);
        return;
    }
    Operation op;
    SousOperation sous;
    const std::vector<std::uint32_t>& operations = mIndex.operations;
    for (std::size_t index = NextLiveEntry(0); index < operations.size(); index = NextLiveEntry(index + 1)) {
        DecodeWalked(fields, mDataArea.data() + operations[index], &op, mEncoding, &ORV3DecodeOperation,
                     &ORV3ReadOperation);
        operation(op);
        if (op.sousOpsNbr <= 0)
            continue;
        // The lines GetFirstSousOperation and GetNextSousOperation give.
        for (const std::uint32_t offset : mIndex.lines.Find(static_cast<std::uint16_t>(op.header.dataID))) {
            if (mDataArea[offset + kDeletedOffset] != 0)
                continue;
            DecodeWalked(fields, mDataArea.data() + offset, &sous, mEncoding, &ORV3DecodeSousOperation,
                         &ORV3ReadSousOperation);
            line(op, sous);
        }
    }
}

void ORV3Compte::CheckingWalk(ORVWalkFields fields, const std::function<void(const Operation&)>& operation,
                              const std::function<void(const Operation&, const SousOperation&)>& line)
{
    CompteCheck& check = *mOpeningCheck;
    // The split lines the check decodes take their default dates from one
    // reading of the clock, not one each.
    const CPStackRecordClock clock;
    mOpeningWalked = true;
    Operation op;
    std::vector<SousOperation> lines;
    const std::vector<std::uint32_t>& operations = mIndex.operations;
    // The operations come in the file's order, their split lines near
    // them: the file's bytes up to the operation some places on are asked
    // of the memory while this one is decoded.
    constexpr std::size_t kAhead = 12;
    constexpr std::size_t kCacheLine = 64;
    std::size_t asked = 0;
    for (std::size_t index = NextLiveEntry(0); index < operations.size(); index = NextLiveEntry(index + 1)) {
        const std::uint32_t offset = operations[index];
        const std::size_t last = operations[std::min(index + kAhead, operations.size() - 1)];
        const std::size_t until = std::min<std::size_t>(mDataArea.size(), last + kORV3CompteDataBlocSize);
        for (asked = std::max<std::size_t>(asked, offset); asked < until; asked += kCacheLine)
            __builtin_prefetch(mDataArea.data() + asked);
        ORV3DecodeOperation(mDataArea.data() + offset, &op, mEncoding);
        // What the file holds once the check is done with it.
        CheckOperationAt(offset, op, check, &lines);
        if (fields == ORVWalkFields::kWhole) {
            ORV3LimitTexts(op);
            for (SousOperation& sous : lines)
                ORV3LimitTexts(sous);
        }
        operation(op);
        if (op.sousOpsNbr <= 0)
            continue;
        for (const SousOperation& sous : lines)
            line(op, sous);
    }
}
