#include "app/files/ORV3Compte.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <stdexcept>
#include <utility>

#include "app/account/datasets/ORVNamedResourceSet.h"
#include "app/account/document/ORVCompteCommands.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/files/ORV3CompteBlocHeader.h"
#include "app/files/ORVFileErrors.h"
#include "app/files/ORVForkAccess.h"
#include "app/group/document/ORVComptePassword.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/records/ORVCompteDefaultValues.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/languages/CPSimpleScript.h"
#include "framework/persistence/CPResourceSetExchange.h"
#include "framework/persistence/CPResourceStorage.h"
#include "framework/persistence/CPEncodableArray.h"
#include "framework/persistence/CPStream.h"
#include "platform/services/MacFileStream.h"
#include "platform/services/ResourceMap.h"
#include "system/ByteOrder.h"
#include "system/FileSystem.h"

namespace {

constexpr short kLockedVolume = 10;
constexpr short kOpeningMessages = 353;
constexpr short kRepairQuestion = 27;
constexpr short kOpeningProgress = 76;
constexpr short kCompteQuestions = 432;
constexpr short kCorrectedCount = 1;
constexpr short kConvertedWarning = 5;

constexpr CPDate kImageLifetime = 2592000;  // 30 days
constexpr double kSumTolerance = 0.1;
constexpr double kAmountTolerance = 0.0001;
constexpr short kListGroupsID = 1083;
constexpr std::size_t kStatusOffset = offsetof(ORV3Operation, status);
constexpr std::size_t kMontantOffset = offsetof(ORV3Operation, montant);
constexpr std::size_t kLineOperationOffset = offsetof(ORV3SousOperation, operation);
// How far on the opening's walk of the file asks for the blocks it reads.
constexpr std::size_t kScanAhead = 16 * kORV3CompteDataBlocSize;

using ORVForkAccess::Cancel;
using ORVForkAccess::ReadAt;
using ORVForkAccess::WriteAt;
using ORVForkAccess::WriteBackup;

double BigEndianDouble(const std::uint8_t* bytes)
{
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = bits << 8 | bytes[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Whether a header record is an account's: marker and block type.
bool IsHeaderRecord(const ORV3CompteInfos& infos)
{
    return infos.header.marker == kCompteDataMarker && infos.header.type == 1;
}

// The header at `offset` of the live area, read over zeros when fewer than
// its 18 bytes are left.
ORV3CompteBlocHeader HeaderAt(const ORV3CompteDataArea& area, std::size_t offset)
{
    if (area.size() - offset >= sizeof(ORV3CompteDataHeader))
        return ORV3PeekBlocHeader(area.data() + offset);
    std::uint8_t bytes[sizeof(ORV3CompteDataHeader)] = {};
    std::memcpy(bytes, area.data() + offset, std::min(area.size() - offset, sizeof bytes));
    return ORV3PeekBlocHeader(bytes);
}

// Whether the `count` bytes at `bytes`, fewer than a block, are the start
// of an append a full disk or a killed process cut short: the start of a
// block header (its marker, then a block type an append writes).
bool IsCutAppend(const std::uint8_t* bytes, std::size_t count)
{
    std::uint8_t marker[4];
    ByteOrder::WriteBig32(marker, kCompteDataMarker);
    if (count == 0 || count >= kORV3CompteDataBlocSize ||
        std::memcmp(bytes, marker, std::min<std::size_t>(count, sizeof marker)) != 0)
        return false;
    return count <= 4 || bytes[4] == 2 || bytes[4] == 3 || bytes[4] == 4;
}

// The totals image as it is made: a stream over memory that grows by
// doubling (the image is written in many small pieces) from the size the
// last image had.
class ImageStream : public CPStream {
public:
    explicit ImageStream(std::size_t expected) { mBytes.reserve(expected); }

    using CPStream::ReadData;
    using CPStream::WriteData;

    void SetMarker(int offset, CPStreamFrom from) override
    {
        std::int64_t target = 0;
        switch (from) {
            case kCPFromStart: target = offset; break;
            case kCPFromEnd: target = std::int64_t(mBytes.size()) - offset; break;
            case kCPFromMarker: target = std::int64_t(mPosition) + offset; break;
            default: return;
        }
        // As a handle stream does: clamped to what 32 bits can reach.
        target = std::clamp<std::int64_t>(target, 0, UINT32_MAX);
        if (std::size_t(target) > mBytes.size())
            mBytes.resize(std::size_t(target), 0);
        mPosition = std::size_t(target);
    }
    unsigned int GetMarker() override { return static_cast<unsigned int>(mPosition); }
    void SetLength(unsigned int length) override
    {
        mBytes.resize(length, 0);
        mPosition = std::min<std::size_t>(mPosition, length);
    }
    unsigned int GetLength() override { return static_cast<unsigned int>(mBytes.size()); }
    void WriteData(const void* data, unsigned int* count) override
    {
        if (*count > UINT32_MAX - mPosition)
            throw CPException(kCPStreamEndError);  // 4 GB at most
        const std::size_t end = mPosition + *count;
        if (end > mBytes.size())
            mBytes.resize(end);
        if (*count > 0)
            std::memcpy(mBytes.data() + mPosition, data, *count);
        mPosition = end;
    }
    void ReadData(void* data, unsigned int* count) override
    {
        const std::size_t moved =
            mPosition < mBytes.size() ? std::min<std::size_t>(*count, mBytes.size() - mPosition) : 0;
        if (moved > 0)
            std::memcpy(data, mBytes.data() + mPosition, moved);
        mPosition += moved;
        *count = static_cast<unsigned int>(moved);
    }

    const std::vector<std::uint8_t>& Bytes() const { return mBytes; }

private:
    std::vector<std::uint8_t> mBytes;
    std::size_t mPosition = 0;
};

}  // namespace

ORV3Compte::ORV3Compte(ORVMacContainer& container, CPPlateformWindowOwnerSupervisor& supervisor, CPFileSpec& spec,
                       bool vatRepair, bool originRepair, bool, DeviseCode currencyOfOrigin, bool originClearing,
                       bool noTotalsImage)
    : ORVCarbonCompte(container, supervisor, spec),
      mVatRepair(vatRepair),
      mOriginRepair(originRepair),
      mCurrencyOfOrigin(currencyOfOrigin),
      mOriginClearing(originClearing),
      mNoTotalsImage(noTotalsImage)
{
    AddListener(&mBulkListener, true);
}

ORV3Compte::~ORV3Compte()
{
    // Writes nothing: the closing wrote what was to be kept, and an account
    // let go without it (its closing failed and the user went on without
    // saving, or its opening failed) is left as the disk holds it, its
    // sets' orders with it.
    CPKeepingFailures([this] { BroadcastIsBeingClosed(); });
    ForgetSetOrders();
    DeleteSets();
    SetFileStreams(nullptr, nullptr);
    mDataArea.Clear();
    mTail.clear();
}

CPFileSpec ORV3Compte::HeaderBackupOf(const CPFileSpec& file)
{
    CPFileSpec backup = file;
    CPFileNameConcat(&backup, std::string_view(".header"));
    return backup;
}

CPFileSpec ORV3Compte::CutBackupOf(const CPFileSpec& file)
{
    CPFileSpec backup = file;
    CPFileNameConcat(&backup, std::string_view(".cut"));
    return backup;
}

ORVCompteTotaux& ORV3Compte::Totaux() const
{
    ORVCompteTotaux* totaux = GetTotaux();
    if (!totaux)
        throw std::logic_error("the account has no totals");
    return *totaux;
}

// Opening ---------------------------------------------------------------------------------

void ORV3Compte::ICompte(bool newFile, bool noGroupUpdate, bool checkFile, bool fourth)
{
    // An exchange with the temporary file that a process stopped halfway
    // (a new history date) is finished or undone first.
    if (!newFile) {
        CPFileSpec file;
        GetFileSpec(&file);
        ORVRecoverCompteFileExchange(file);
    }
    OpenDataFork(newFile);
    if (newFile)
        NewCompteFile();
    else
        LoadCompteFile();
    // The scan asks the repair question and, once the opening is accepted,
    // makes its cuts: the first writes of an existing file.
    ScanCompteFile(checkFile);

    OpenResourceForks();
    MakeSets();
    LoadPreferences();
    WriteAcceptedOpening();
    ORVCompte::ICompte(newFile, noGroupUpdate, checkFile, fourth);
    LoadTotals(checkFile);
    if (mInfos.converted && !CPYesOrNotDialog(kCompteQuestions, kConvertedWarning))
        mInfos.converted = 0;
    WriteOpeningInformations();
    SetLoaded(true);
    DoUserShowListe(0);
}

void ORV3Compte::LoadTotals(bool checkFile)
{
    const CPDate now = CPGetDate();
    const bool imageFresh =
        checkFile && mInfos.reload == 0 && std::uint64_t(now) <= std::uint64_t(mInfos.lastReloadDate) + kImageLifetime;
    mTotalsWalkedOnOpening = false;
    if (!(imageFresh && LoadCompteStream())) {
        mTail.clear();
        // The image will not serve again: it goes before the check writes.
        CutKeptTail();
        mInfos.reload = 0;
        mInfos.lastReloadDate = now;
        // One pass: the preload's walk repairs each record as it reads it,
        // as the check would have before (a repair touches its operation
        // and its lines alone).
        CompteCheck check = StartCheck();
        mOpeningCheck = &check;
        mOpeningWalked = false;
        struct Walking {
            ORV3Compte& compte;
            ~Walking()
            {
                compte.mOpeningCheck = nullptr;
            }
        } walking{*this};
        Totaux().Reset();
        Totaux().Preload();
        if (mOpeningWalked) {
            EndCheck(check);
        } else {
            // A preload that walked no operation: the check by itself
            // first, then the totals again.
            mOpeningCheck = nullptr;
            CheckCompteData();
            Totaux().Reset();
            Totaux().Preload();
        }
        mTotalsWalkedOnOpening = true;
    }
}

const ORVTotaux* ORV3Compte::OwnWalkedTotaux()
{
    return mTotalsWalkedOnOpening ? GetTotaux() : nullptr;
}

bool ORV3Compte::OpenWithoutUI(bool checkFile)
{
    CPFileSpec file;
    GetFileSpec(&file);
    ORVRecoverCompteFileExchange(file);
    OpenDataFork(false);
    // The bytes are read before the password is asked, which reads none.
    ReadCompteHeader();
    ReadCompteData();
    mStagedCheck = checkFile;
    mStage = OpeningStage::kPassword;
    return RunOpeningStages(false);
}

void ORV3Compte::FinishOpening(bool noGroupUpdate)
{
    RunOpeningStages(true);
    JoinOpenComptes(false, noGroupUpdate);
    SetLoaded(true);
    DoUserShowListe(0);
}

bool ORV3Compte::RunOpeningStages(bool uiThread)
{
    for (;;) {
        switch (mStage) {
            case OpeningStage::kPassword:
                if (HasPassword()) {
                    if (!uiThread)
                        return false;
                    if (!TestPassword())
                        Cancel();
                }
                mScan = std::make_unique<BlockScan>(WalkCompteBlocks(false));
                mStage = OpeningStage::kRepair;
                break;
            case OpeningStage::kRepair:
                if (mScan->damaged && !uiThread)
                    return false;
                AcceptScan(*mScan, mStagedCheck);
                mScan.reset();
                mStage = OpeningStage::kSets;
                break;
            case OpeningStage::kSets:
                OpenResourceForks();
                MakeSets();
                LoadPreferences();
                WriteAcceptedOpening();
                mStage = OpeningStage::kTotals;
                break;
            case OpeningStage::kTotals: {
                // Another account's balances are read from it when it is
                // open: once the accounts before this one have joined. The
                // repairs' alert and the group's rates of a currency
                // repair are the UI thread's too.
                CPFileSpec linked;
                if (!uiThread && (mVatRepair || mOriginRepair || GetReportLink(&linked)))
                    return false;
                StartCompte();
                LoadTotals(mStagedCheck);
                mStage = OpeningStage::kConverted;
                break;
            }
            case OpeningStage::kConverted:
                if (mInfos.converted) {
                    if (!uiThread)
                        return false;
                    if (!CPYesOrNotDialog(kCompteQuestions, kConvertedWarning))
                        mInfos.converted = 0;
                }
                WriteOpeningInformations();
                mStage = OpeningStage::kDone;
                break;
            case OpeningStage::kDone: return true;
        }
    }
}

void ORV3Compte::OpenDataFork(bool newFile)
{
    CPFileSpec file;
    GetFileSpec(&file);
    auto data = std::make_unique<CMacFileStream>(file);
    if (data->VolumeIsLocked())
        throw CPException(kContainerMessages, kLockedVolume);
    if (newFile) {
        data->Create(kORV3CompteCreator, kORV3CompteFileType, false, true);
    } else if (data->Exists() && !CPIsFile(CPFileSpec(file.GetPath().string() + ".rsrc")) &&
               !data->HasResources(true)) {
        // Its lists and settings would be written back empty: the file is
        // not an account that can be read.
        RefuseBadCompteBlock();
    }
    // Opening for writing takes the document lock: -54 while another
    // process holds the file.
    data->Open(kCPReadWriteAccess);
    // Held here until the opening is accepted and the resource forks open.
    mOpening = std::move(data);
}

void ORV3Compte::WriteAcceptedOpening()
{
    // Every part of the account was read and accepted: what a killed save
    // left goes, then the cuts of the scan reach the file.
    CPFileSpec file;
    GetFileSpec(&file);
    DataStream().RemoveStaleTemporaries({HeaderBackupOf(file), CutBackupOf(file), GetAliasFileSpec(file)},
                                        {CutBackupOf(file)});
    if (!mPendingCutBytes.empty()) {
        WriteBackup(CutBackupOf(file), mPendingCutBytes.data(), mPendingCutBytes.size());
        mPendingCutBytes.clear();
    }
    if (mPendingLength) {
        SetFileLength(*mPendingLength);
        mPendingLength.reset();
    }
}

void ORV3Compte::OpenResourceForks()
{
    std::unique_ptr<CMacFileStream> data = std::move(mOpening);
    data->OpenResources(kCPReadWriteAccess);
    std::unique_ptr<CMacFileStream> side;
    CPFileSpec file;
    GetFileSpec(&file);
    const CPFileSpec sideFile = GetAliasFileSpec(file);
    try {
        if (CPIsFile(sideFile)) {
            side = std::make_unique<CMacFileStream>(sideFile);
            if (side->OpenResources(kCPReadWriteAccess) < 0)
                side.reset();
        }
    } catch (const CPException&) {
        side.reset();  // a side file that cannot be opened is ignored
    }
    SetFileStreams(std::move(data), std::move(side));
}

CMacFileStream& ORV3Compte::DataStream() const
{
    CMacFileStream* stream = mOpening ? mOpening.get() : GetFileStream();
    if (!stream)
        throw std::logic_error("the account file is not open");
    return *stream;
}

void ORV3Compte::NewCompteFile()
{
    mInfos = ORV3CompteInfos();
    if (ORVUserPreferences* group = ORVUserPreferencesOf(gUserPrefs))
        mInfos.devise = group->GetDeviseRef();
    mInfos.reload = 1;
    mDataArea.Clear();
    mHeldBytes = 0;
    mHeldRewrite.reset();
    WriteHeaderBackup();
    WriteInformations();
}

void ORV3Compte::LoadCompteFile()
{
    ReadCompteHeader();
    if (!TestPassword())
        Cancel();
    ReadCompteData();
}

void ORV3Compte::ReadCompteHeader()
{
    CMacFileStream& stream = DataStream();
    // Longer than an account can be: refused before its blocks are read.
    if (ORVForkAccess::ForkLength(stream) > ORVForkAccess::kLargestDataFork)
        RefuseBadCompteBlock();
    const std::uint32_t length = stream.GetLength();
    ORV3CompteHeaderBloc bloc;
    ReadAt(stream, 0, &bloc, std::min<std::uint32_t>(length, sizeof bloc));
    ORV3CompteInfos infos = bloc.Get(mEncoding);
    mStoredHeader.reset();
    if (length >= kORV3CompteHeaderBlocSize && IsHeaderRecord(infos))
        mStoredHeader = infos;
    if (length < kORV3CompteHeaderBlocSize || !IsHeaderRecord(infos)) {
        // A torn header: the copy of the last good one stands in for it,
        // its counts and sums made again by the scan after the question.
        CPFileSpec file;
        GetFileSpec(&file);
        std::ifstream copy(HeaderBackupOf(file).GetPath(), std::ios::binary);
        ORV3CompteHeaderBloc saved;
        if (!copy.read(reinterpret_cast<char*>(&saved), sizeof saved))
            RefuseBadCompteBlock();
        infos = saved.Get(mEncoding);
        if (!IsHeaderRecord(infos))
            RefuseBadCompteBlock();
        mHeaderRebuilt = true;
    }
    if (infos.fileVersion != kORV3CompteFileVersion)
        throw CPException(kContainerMessages, kCompteVersionRefused);
    if (infos.historiqueOffset % kORV3CompteDataBlocSize != 0 ||
        std::uint64_t(kORV3CompteHeaderBlocSize) + infos.historiqueOffset > std::max(length, kORV3CompteHeaderBlocSize))
        RefuseBadCompteBlock();
    mInfos = infos;
}

void ORV3Compte::ReadCompteData()
{
    CMacFileStream& stream = DataStream();
    const std::uint32_t length = stream.GetLength();
    const std::uint32_t start = LiveAreaStart();
    const std::uint32_t size = length > start ? length - start : 0;
    mDataArea.ReadFrom(stream, start, size);
}

void ORV3Compte::ScanCompteFile(bool keepTail)
{
    BlockScan scan = WalkCompteBlocks(true);
    AcceptScan(scan, keepTail);
}

ORV3Compte::BlockScan ORV3Compte::WalkCompteBlocks(bool dial)
{
    BlockScan scan;
    StoreIndex& index = scan.index;
    const std::size_t blocks = mDataArea.size() / kORV3CompteDataBlocSize;
    index.operations.reserve(blocks);
    // The blocks beyond the header's count of operations are mostly split
    // lines.
    index.lines.ReserveLines(blocks - std::min<std::size_t>(blocks, mInfos.nbOfOperations));
    // The header's counter is above every number given so far: the tables
    // take their size once (a damaged counter only sizes them otherwise).
    index.Reserve(std::size_t(mInfos.autoIncrement) + 1);

    const std::size_t size = mDataArea.size();
    std::size_t offset = 0;
    scan.cut = size;
    {
        std::optional<CPDialDialog> progress;
        if (dial)
            progress.emplace(kOpeningMessages, kOpeningProgress, 0, 3);
        short shown = -1;
        std::size_t nextPercent = dial ? 0 : SIZE_MAX;
        while (offset < size) {
            const ORV3CompteBlocHeader header = HeaderAt(mDataArea, offset);
            const bool marked = size - offset >= sizeof header && header.marker == kCompteDataMarker;
            if (marked && header.type == 4) {
                scan.cut = offset;
                break;
            }
            const bool whole = size - offset >= kORV3CompteDataBlocSize;
            const bool known = marked && (header.type == 2 || header.type == 3);
            if (!whole || !known) {
                // A bad block is only an interrupted append at the very end.
                if (whole && offset + kORV3CompteDataBlocSize < size)
                    RefuseBadCompteBlock();
                scan.cut = offset;
                scan.interrupted = true;
                break;
            }
            const std::uint8_t* block = mDataArea.data() + offset;
            // The file's blocks are read once, in order, and none is in the
            // processor's caches yet: the lines this walk reads of a block
            // some places on are asked of the memory while this one is read.
            if (kScanAhead + kORV3CompteDataBlocSize <= size - offset) {
                const std::uint8_t* ahead = block + kScanAhead;
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + kMontantOffset);
                __builtin_prefetch(ahead + kStatusOffset);
            }
            const auto at = static_cast<std::uint32_t>(offset);
            if (header.type == 2) {
                index.operations.push_back(at);
                if (header.deleted == 0 && header.dataID != 0) {
                    ++scan.count;
                    const unsigned char status = block[kStatusOffset];
                    if (status <= 2)
                        scan.sums[status] += BigEndianDouble(block + kMontantOffset);
                    index.AddNumber(header.dataID, at);
                    scan.largestNumber = std::max<unsigned int>(scan.largestNumber, +header.dataID);
                }
            } else {
                index.lines.Add(ByteOrder::ReadBig16(block + kLineOperationOffset), at);
            }
            offset += kORV3CompteDataBlocSize;
            // The dial moves by the percent: asked no more often than that,
            // and the percent worked out only when the next one is reached.
            if (offset >= nextPercent) {
                const auto percent = static_cast<short>(offset * 100 / size);
                if (percent != shown) {
                    progress->SetValue(percent);
                    shown = percent;
                }
                nextPercent = (std::size_t(percent) + 1) * size / 100;
            }
        }
        if (progress)
            progress->SetValue(100);
    }

    const MontantSet& headerTotal = mInfos.total;
    const auto counted = [&](unsigned int count, const double* sums) {
        return count == mInfos.nbOfOperations && std::fabs(sums[0] - headerTotal.prevu) <= kSumTolerance &&
               std::fabs(sums[1] - headerTotal.engage) <= kSumTolerance &&
               std::fabs(sums[2] - headerTotal.pointe) <= kSumTolerance;
    };
    // What an append cut short leaves (the start of a block, or of the end
    // block) is the file as it was before the append: cut off without a
    // word. Anything else in its place is damage.
    const bool cutAppend = scan.interrupted && IsCutAppend(mDataArea.data() + scan.cut, size - scan.cut);
    scan.damaged = (scan.interrupted && !cutAppend) || mHeaderRebuilt || !counted(scan.count, scan.sums);
    if (scan.damaged && !mHeaderRebuilt && (!scan.interrupted || cutAppend)) {
        // Blocks appended after the header's last write, which a process
        // stopped before it counted them: the header counts the blocks
        // before them, and the store they belong to is taken whole, as
        // the header written after them would have counted it.
        unsigned int count = scan.count;
        double sums[3] = {scan.sums[0], scan.sums[1], scan.sums[2]};
        for (std::size_t end = scan.cut; end >= kORV3CompteDataBlocSize; end -= kORV3CompteDataBlocSize) {
            const std::uint8_t* block = mDataArea.data() + end - kORV3CompteDataBlocSize;
            if (ByteOrder::ReadBig32(block + offsetof(ORV3CompteDataHeader, creation)) < mInfos.header.modification)
                break;
            const ORV3CompteBlocHeader header = ORV3PeekBlocHeader(block);
            if (header.type == 2 && header.deleted == 0 && header.dataID != 0) {
                --count;
                if (block[kStatusOffset] <= 2)
                    sums[block[kStatusOffset]] -= BigEndianDouble(block + kMontantOffset);
            }
            if (counted(count, sums)) {
                scan.damaged = false;
                break;
            }
        }
    }
    return scan;
}

void ORV3Compte::AcceptScan(BlockScan& scan, bool keepTail)
{
    if (scan.damaged && !CPYesOrNotDialog(kOpeningMessages, kRepairQuestion))
        Cancel();

    // Accepted: the cuts reach the file once the resource forks are read
    // too (WriteAcceptedOpening).
    const std::size_t size = mDataArea.size();
    const std::size_t cut = scan.cut;
    if (cut != size) {
        if (scan.interrupted) {
            mPendingCutBytes.assign(mDataArea.data() + cut, mDataArea.data() + size);
        } else if (keepTail) {
            mTail.assign(mDataArea.begin() + static_cast<std::ptrdiff_t>(cut), mDataArea.end());
            mImageSize = mTail.size();
        }
        mDataArea.Truncate(cut);
        // A whole end block and image stay in the file, which they still
        // describe, until the first write or a closing with another image.
        mTailKept = !scan.interrupted && keepTail && !mNoTotalsImage;
        if (!mTailKept)
            mPendingLength = LiveAreaStart() + static_cast<std::uint32_t>(cut);
    }
    mIndex = std::move(scan.index);
    mLargestLine = {};
    mRank = 0;
    mInfos.total = MontantSet(scan.sums[0], scan.sums[1], scan.sums[2]);
    mInfos.nbOfOperations = static_cast<std::uint16_t>(scan.count);
    // New numbers never meet one already in the file.
    if (scan.largestNumber != 0 && scan.largestNumber >= mInfos.autoIncrement)
        mInfos.autoIncrement = static_cast<std::uint16_t>(std::min<unsigned int>(scan.largestNumber + 1, 0xFFFF));
    mHeaderRebuilt = false;
}

void ORV3Compte::SetCopyHistory(CPDate historyDate, std::uint32_t liveStart, unsigned int count,
                                const MontantSet& total)
{
    const std::uint32_t start = LiveAreaStart();
    if (liveStart < start || liveStart - start > mDataArea.size() ||
        (liveStart - start) % kORV3CompteDataBlocSize != 0 || count > 0xFFFF)
        RefuseBadCompteBlock();
    WriteHeldBlocks();
    // The blocks before the live start leave the live area: the index is
    // made again over what stays, as the scan makes it.
    mDataArea.EraseFront(liveStart - start);
    StoreIndex index;
    for (std::size_t offset = 0; offset + kORV3CompteDataBlocSize <= mDataArea.size();
         offset += kORV3CompteDataBlocSize) {
        const ORV3CompteBlocHeader header = HeaderAt(mDataArea, offset);
        const auto at = static_cast<std::uint32_t>(offset);
        if (header.type == kOperationData) {
            index.operations.push_back(at);
            if (header.deleted == 0)
                index.AddNumber(header.dataID, at);
        } else if (header.type == kSousOperationData) {
            index.lines.Add(ByteOrder::ReadBig16(mDataArea.data() + offset + kLineOperationOffset), at);
        }
    }
    mIndex = std::move(index);
    mLargestLine = {};
    mWalk = 0;
    mLineWalk = 0;
    mRank = 0;
    mInfos.historiqueDate = historyDate;
    mInfos.historiqueOffset = liveStart - kORV3CompteHeaderBlocSize;
    mInfos.nbOfOperations = static_cast<std::uint16_t>(count);
    mInfos.total = total;
    WriteInformations();
}

void ORV3Compte::CopyHeaderInfos(const ORV3Compte& source, DeviseCode devise)
{
    const ORV3CompteInfos& from = source.mInfos;
    mInfos.crypt = from.crypt;
    std::memcpy(mInfos.passWord, from.passWord, sizeof mInfos.passWord);
    mInfos.autoGenerate = from.autoGenerate;
    mInfos.compteTVA = from.compteTVA;
    mInfos.compteTitres = from.compteTitres;
    mInfos.typeOfCompte = from.typeOfCompte;
    mInfos.lockDate = from.lockDate;
    mInfos.compteNoPiece = from.compteNoPiece;
    mInfos.devise = devise != 0 ? devise : from.devise;
    WriteInformations();
}

void ORV3Compte::MarkForReload()
{
    mInfos.reload = 1;
    WriteInformations();
}

void ORV3Compte::MarkConverted()
{
    mInfos.converted = 1;
    WriteInformations();
}

ORV3Compte::CompteCheck ORV3Compte::StartCheck() const
{
    CompteCheck check;
    check.group = ORVUserPreferencesOf(gUserPrefs);
    return check;
}

void ORV3Compte::CheckOperationAt(std::uint32_t opOffset, Operation& op, CompteCheck& check,
                                  std::vector<SousOperation>* lines)
{
    // Passes c, d and e, on an operation or a split line alike.
    auto repairAmounts = [&](auto& record) {
        bool changed = false;
        const double montant = record.montant;
        if (mVatRepair && record.tva == 0 && std::fabs(montant) >= kAmountTolerance &&
            std::fabs(montant - record.montantTva) < kAmountTolerance) {
            record.montantTva = 0;
            ++check.corrections;
            changed = true;
        }
        double origine = 0;
        if (mOriginRepair && record.deviseOrigine == 0 && check.group &&
            check.group->CalculateMontantOrigine(montant, mCurrencyOfOrigin, 'EUR ', &origine)) {
            record.montantOrigine = origine;
            record.deviseOrigine = mCurrencyOfOrigin;
            changed = true;
        }
        if (mOriginClearing && (record.montantOrigine != 0 || record.deviseOrigine != 0)) {
            record.montantOrigine = 0;
            record.deviseOrigine = 0;
            changed = true;
        }
        return changed;
    };

    bool changed = false;
    if (op.fictive && std::fabs(op.montant) >= kAmountTolerance) {
        op.montant = 0;
        op.montantOrigine = 0;
        op.deviseOrigine = 0;
        changed = true;
    }
    if (op.isATitre && op.titre == 0) {
        op.isATitre = 0;
        changed = true;
    }
    changed |= repairAmounts(op);

    if (lines)
        lines->clear();
    short count = 0;
    double montant = 0;
    double montantTva = 0;
    for (const std::uint32_t lineOffset : mIndex.lines.Find(static_cast<std::uint16_t>(op.header.dataID))) {
        SousOperation line;
        ORV3DecodeSousOperation(mDataArea.data() + lineOffset, &line, mEncoding);
        if (line.header.deleted)
            continue;
        // A line of an older operation of the same number is that
        // operation's to check.
        if (lineOffset >= opOffset) {
            if (repairAmounts(line)) {
                ORV3CompteDataBloc lineBloc;
                lineBloc.PutSousOperation(line, mEncoding);
                RewriteBloc(lineOffset, lineBloc, kORV3SousOperationBytes);
            }
            ++count;
            montant += line.montant;
            montantTva += line.montantTva;
        }
        if (lines)
            lines->push_back(line);
    }
    if (count != op.sousOpsNbr || montant != op.montantSousOp || montantTva != op.montantTvaSousOp) {
        op.sousOpsNbr = count;
        op.montantSousOp = montant;
        op.montantTvaSousOp = montantTva;
        changed = true;
    }
    if (changed) {
        ORV3CompteDataBloc bloc;
        bloc.PutOperation(op, mEncoding);
        RewriteBloc(opOffset, bloc, kORV3OperationBytes);
    }
}

void ORV3Compte::EndCheck(const CompteCheck& check)
{
    if (!mVatRepair)
        return;
    unsigned char pattern[256];
    CPString(kCompteQuestions, kCorrectedCount).GetString(pattern);
    std::string text(reinterpret_cast<const char*>(pattern + 1), pattern[0]);
    if (const std::size_t at = text.find("^1"); at != std::string::npos)
        text.replace(at, 2, std::to_string(check.corrections));
    CPAlertDialog(CPString(text.c_str()));
}

void ORV3Compte::CheckCompteData()
{
    CompteCheck check = StartCheck();
    const CPStackRecordClock clock;  // one reading for the records decoded below
    Operation op;
    for (const std::uint32_t opOffset : mIndex.operations) {
        if (!IsLiveOperationAt(opOffset))
            continue;
        ORV3DecodeOperation(mDataArea.data() + opOffset, &op, mEncoding);
        CheckOperationAt(opOffset, op, check, nullptr);
    }
    EndCheck(check);
}

bool ORV3Compte::LoadCompteStream()
{
    if (mTail.empty())
        return false;
    try {
        if (mTail.size() < kORV3CompteEndBlocSize)
            RefuseBadCompteBlock();
        CPPtrStream stream(mTail.data() + kORV3CompteEndBlocSize,
                           static_cast<unsigned int>(mTail.size() - kORV3CompteEndBlocSize));
        Totaux().GetFrom(stream, CPDataEncoding());
    } catch (...) {
        // Whatever the image's fault (another version throws a bare code),
        // the totals are rebuilt from the operations.
        mTail.clear();
        return false;
    }
    // Kept while the file holds it, to tell at the closing whether the
    // image changed.
    if (!mTailKept)
        mTail.clear();
    return true;
}

void ORV3Compte::SaveCompteStream()
{
    if (mNoTotalsImage)
        return;
    WriteHeldBlocks();
    // The end block and the image in one write at the end of the fork: a
    // write cut short leaves a bad last block, cut off at the next opening.
    ImageStream image(mImageSize + mImageSize / 8);
    ORV3CompteEndBloc end;
    end.Put(CPGetDate(), mEncoding);
    image.WriteData(end.data, sizeof end.data);
    Totaux().PutTo(image, CPDataEncoding());
    const std::vector<std::uint8_t>& bytes = image.Bytes();
    const std::uint32_t at = LiveAreaStart() + static_cast<std::uint32_t>(mDataArea.size());
    mImageSize = bytes.size();
    if (mTailKept && bytes.size() == mTail.size() &&
        std::equal(bytes.begin() + kORV3CompteEndBlocSize, bytes.end(), mTail.begin() + kORV3CompteEndBlocSize)) {
        // The file holds this image already: only the end block's dates
        // change, in place (a write cut short leaves an end block either way).
        const bool synced = !mUnsynced;
        WriteAt(WritableStream(false), at, bytes.data(), kORV3CompteEndBlocSize);
        if (synced)
            LetDateWriteGo();
        mTailKept = false;  // the closing's own image from here on
        return;
    }
    WriteAt(WritableStream(), at, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

void ORV3Compte::WriteInformations()
{
    WriteHeader(true);
}

void ORV3Compte::WriteHeader(bool cutTail)
{
    mInfos.header.type = 1;
    mInfos.header.deleted = 0;
    mInfos.header.modification = CPGetDate();
    mInfos.modificationAppVersion = kORV3CompteAppVersion;
    // Never a header that counts blocks the file does not hold yet.
    WriteHeldBlocks();
    ORV3WriteHeaderBloc(WritableStream(cutTail), mInfos, mEncoding);
    mStoredHeader = mInfos;
}

void ORV3Compte::WriteHeaderBackup()
{
    CPFileSpec file;
    GetFileSpec(&file);
    ORV3CompteHeaderBloc bloc;
    bloc.Put(mInfos, mEncoding);
    if (const int err = WriteFileAtomically(HeaderBackupOf(file).GetPath(), &bloc, sizeof bloc); err != 0)
        throw CPException(short(err));
}

void ORV3Compte::WriteChangedInformations()
{
    WriteHeaderBackup();
    WriteInformations();
    Flush();
}

void ORV3Compte::WriteOpeningInformations()
{
    // The copy beside the file follows the header as this opening leaves it,
    // unless it holds that already, or holds it with the marks of an older
    // check: taken for the header, such a copy only asks for a check sooner.
    if (!BackupHolds(mInfos))
        WriteHeaderBackup();
    // An opening that wrote nothing else and changed nothing in the header
    // but its date and the marks of the check it made leaves the header to
    // the next store or to the closing to put on disk: a crash before loses
    // only that date and those marks, and the next opening checks again
    // (the image of an earlier closing went before the check; the closing's
    // own image is put on disk with the header).
    const bool dateOnly = !mUnsynced && mStoredHeader && SameBesidesDate(*mStoredHeader, mInfos);
    // The image the opening read describes the file as this header does.
    WriteHeader(false);
    if (dateOnly)
        LetDateWriteGo();
    else
        Flush();
}

void ORV3Compte::LetDateWriteGo()
{
    // Lost in a crash, the write leaves the block it changed as it was,
    // with an older date: neither it nor the closing syncs for it.
    mUnsynced = false;
    DataStream().LetUnsyncedWritesGo();
}

bool ORV3Compte::BackupHolds(const ORV3CompteInfos& infos) const
{
    CPFileSpec file;
    GetFileSpec(&file);
    std::ifstream copy(HeaderBackupOf(file).GetPath(), std::ios::binary);
    ORV3CompteHeaderBloc saved;
    if (!copy.read(reinterpret_cast<char*>(&saved), sizeof saved))
        return false;
    const ORV3CompteInfos held = saved.Get(mEncoding);
    return IsHeaderRecord(held) && SameBesidesDate(held, infos);
}

bool ORV3Compte::SameBesidesDate(const ORV3CompteInfos& stored, const ORV3CompteInfos& infos) const
{
    // As WriteInformations would write `infos`, with the stored date.
    ORV3CompteInfos written = infos;
    written.header.type = 1;
    written.header.deleted = 0;
    written.header.modification = stored.header.modification;
    written.modificationAppVersion = kORV3CompteAppVersion;
    // The stored marks of the last check, when they are the more cautious
    // ones: a check made earlier, or one still asked for.
    if (stored.lastReloadDate <= infos.lastReloadDate)
        written.lastReloadDate = stored.lastReloadDate;
    if (stored.reload != 0 && infos.reload == 0)
        written.reload = stored.reload;
    ORV3CompteHeaderBloc a, b;
    a.Put(stored, mEncoding);
    b.Put(written, mEncoding);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

CMacFileStream& ORV3Compte::WritableStream(bool cutTail)
{
    // A file cut short under the mapped area: what the area holds is no
    // longer the file, and nothing is written over what is left of it.
    if (mDataArea.LostFileBytes())
        RefuseBadCompteBlock();
    if (cutTail)
        CutKeptTail();
    mUnsynced = true;
    return DataStream();
}

void ORV3Compte::SetFileLength(std::uint32_t length)
{
    WritableStream(false).SetLength(length);
}

void ORV3Compte::CutKeptTail()
{
    if (!mTailKept)
        return;
    // Before anything else changes the file: an image left behind a
    // change would be read back as the totals of a file it no longer
    // describes. Blocks held in memory are not in the file yet.
    SetFileLength(LiveAreaStart() + static_cast<std::uint32_t>(mDataArea.size() - mHeldBytes));
    mTailKept = false;
    // On disk before the change that follows, which the system could
    // otherwise put there first.
    Flush();
}

void ORV3Compte::Flush()
{
    // Nothing of this file to put on disk since the last time.
    if (!mUnsynced)
        return;
    DataStream().Flush();
    mUnsynced = false;
}

unsigned int ORV3Compte::PositionOf(std::size_t offset) const
{
    return ORV3CompteBlocPosition(mInfos.historiqueOffset, static_cast<unsigned int>(offset / kORV3CompteDataBlocSize));
}

void ORV3Compte::RewriteBloc(std::size_t offset, const ORV3CompteDataBloc& bloc, unsigned int count)
{
    // A held block changes in memory and is written with the others; an
    // older one after them, since it may count them. Inside a bulk bracket
    // the older one waits with them, so that an operation given thousands of
    // lines there is written once with the lines, not once a line; the one
    // that waited goes first when another older block changes.
    if (offset < mDataArea.size() - mHeldBytes) {
        if (mBulkDepth == 0) {
            WriteHeldBlocks();
            WriteAt(WritableStream(), PositionOf(offset), bloc.data, count);
        } else if (mHeldRewrite && mHeldRewrite->offset == offset) {
            mHeldRewrite->count = std::max(mHeldRewrite->count, count);
        } else {
            WriteHeldBlocks();
            mHeldRewrite = HeldRewrite{offset, count};
        }
    }
    std::memcpy(mDataArea.data() + offset, bloc.data, count);
}

// Closing ------------------------------------------------------------------------------------

bool ORV3Compte::CloseFile()
{
    if (mClosed)
        return true;
    if (CPScriptIsWaiting())
        return false;
    // The views go first, each saying what it warns of; the register hands
    // its lines to the totals.
    EndModules();
    BroadcastIsBeingClosed();
    if (IsLoaded()) {
        // A store that failed after its block may have left the header
        // behind, a bracket's end its held blocks: they go out before the
        // image.
        WriteHeldBlocks();
        if (mHeaderPending) {
            WriteInformations();
            mHeaderPending = false;
        }
        // A closing retried after a failure appends the image only once.
        if (!mImageWritten) {
            SaveCompteStream();
            Flush();
            mImageWritten = true;
        }
        SavePreferences();
    }
    // The sets' last records (their orders) and the forks are written
    // here, where a failure reaches the caller: the sets' destructors and
    // the account's have nothing left to write.
    SaveSetOrders();
    DeleteSets();
    WriteResourceFiles();
    mClosed = true;
    return true;
}

// Preference records ---------------------------------------------------------------------------

namespace {

// The records read at opening and written at closing, in that order.
constexpr short kLoadedPrefs[] = {900, 901, 1014, 1000, 1001, 1038, 1039, 1009, 1005, 1011, 1006, 1002, 1044};

}  // namespace

void ORV3Compte::LoadPreferences()
{
    ORVComptePreferencesSet& set = GetPreferences();
    mStoredPrefs.clear();
    for (const short id : kLoadedPrefs) {
        std::vector<std::uint8_t> record = PreferenceBytes(id);
        set.ReadResource(id, record.data(), static_cast<unsigned int>(record.size()));
        SetPreferenceBytes(id, record);
        mStoredPrefs[id] = PreferenceBytes(id);
    }
    ORVCompteDefaultValues values;
    GetDefaultValues(&values);
    if (values.mois == 0) {
        values.mois = -2;
        DefaultValues() = values;
    }
    Handle groups = nullptr;
    CPEncodableArray_T<ORVCompteListGroupPref> states(5);
    if (set.ReadResource(kListGroupsID, &groups)) {
        try {
            CPLoadArrayFromHandle(states, groups, mEncoding);
        } catch (const CPException&) {
            states.Clear();  // unreadable states: the register's defaults
        }
        CPDisposeHandle(groups);
    }
    SetPrefs(states);
    mStoredPrefs[kListGroupsID] = PreferenceBytes(kListGroupsID);
}

void ORV3Compte::TakePreferences(ORV3Compte& source)
{
    CPResourceSetCopyResources(source.GetPreferences(), GetPreferences(), false);
    // What was copied is what this account now has stored; the source's
    // settings in memory go on top and are written when this one is saved.
    LoadPreferences();
    for (const short id : kLoadedPrefs)
        SetPreferenceBytes(id, source.PreferenceBytes(id));
    CPEncodableArray_T<ORVCompteListGroupPref> groups(5);
    source.GetPrefs(&groups);
    SetPrefs(groups);
}

void ORV3Compte::SavePreferences()
{
    if (!HasSets())
        return;
    ORVComptePreferencesSet& set = GetPreferences();
    for (const short id : kLoadedPrefs) {
        std::vector<std::uint8_t> record = PreferenceBytes(id);
        const auto stored = mStoredPrefs.find(id);
        if (stored != mStoredPrefs.end() && stored->second == record && set.ResourceExists(id))
            continue;
        Str255 name = {};
        PreferenceName(id, name);
        set.WriteResource(id, name, record.data(), static_cast<unsigned int>(record.size()));
        mStoredPrefs[id] = std::move(record);
    }
    std::vector<std::uint8_t> groups = PreferenceBytes(kListGroupsID);
    const auto stored = mStoredPrefs.find(kListGroupsID);
    if (stored == mStoredPrefs.end() || stored->second != groups || !set.ResourceExists(kListGroupsID)) {
        Handle handle = CPNewHandle(groups.data(), static_cast<long>(groups.size()));
        Str255 name = {};
        PreferenceName(kListGroupsID, name);
        try {
            set.WriteResource(kListGroupsID, name, handle);
        } catch (...) {
            CPDisposeHandle(handle);
            throw;
        }
        CPDisposeHandle(handle);
        mStoredPrefs[kListGroupsID] = std::move(groups);
    }
    ORVCarbonCompte::SavePreferences();
}

void ORV3Compte::AddLaterRecords(std::vector<ResourceWrite>& records)
{
    if (HasSets()) {
        const unsigned int type = GetPreferences().GetType();
        const auto add = [&](short id) {
            Str255 name = {};
            PreferenceName(id, name);
            records.push_back(
                ResourceWrite{type, id, name[0] != 0 ? std::size_t(1) + name[0] : 0, PreferenceBytes(id).size()});
        };
        for (const short id : kLoadedPrefs)
            add(id);
        add(kListGroupsID);
        ForEachOtherSetToDelete([&records](const auto& set) { ORVAddSetOrderRecord(set, records); });
        mSets.AddOrderRecords(records);
    }
    ORVCompte::AddLaterRecords(records);
}

void ORV3Compte::PreferenceName(short id, unsigned char* name)
{
    name[0] = 0;
    if (const ORVPrefsEntry* entry = ORVFindPrefsEntry(ORVComptePrefsTable(), id))
        entry->GetName(name);
}

namespace {

template <class Record>
std::vector<std::uint8_t> BytesOf(const Record& record)
{
    std::vector<std::uint8_t> bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

template <class Record>
Record RecordOf(const std::vector<std::uint8_t>& bytes)
{
    Record record;
    std::memcpy(static_cast<void*>(&record), bytes.data(), std::min(bytes.size(), sizeof record));
    return record;
}

}  // namespace

std::vector<std::uint8_t> ORV3Compte::PreferenceBytes(short id)
{
    switch (id) {
        case 900: return BytesOf(BanqueInfos());
        case 901: return BytesOf(DefaultValues());
        case 1014: return BytesOf(UserAddress());
        case 1000: {
            ORVCompteListPrefs prefs;
            return BytesOf(*GetPrefs(&prefs));
        }
        case 1001: {
            ORVCompteBilanPrefs prefs;
            return BytesOf(*GetPrefs(TypeOfBilan(0), &prefs));
        }
        case 1038: {
            ORVCompteAffectationsPrefs prefs;
            return BytesOf(*GetPrefs(&prefs));
        }
        case 1039: {
            ORVCompteBilanCroisePrefs prefs;
            return BytesOf(*GetPrefs(&prefs));
        }
        case 1009: {
            ORVCompteFiltresPrefs prefs;
            return BytesOf(*GetPrefs(&prefs));
        }
        case 1005: {
            ORVCompteTresorPrefs prefs;
            return BytesOf(*GetPrefs(&prefs));
        }
        case 1011: {
            ORVCompteTitresPrefs prefs;
            return BytesOf(*GetPrefs(&prefs));
        }
        case 1006: {
            ORVCompteInternetPrefs prefs;
            return BytesOf(*GetPrefs(&prefs));
        }
        case 1002: {
            ORVCompteNotesPrefs prefs;
            return BytesOf(*GetPrefs(&prefs));
        }
        case 1044: {
            ORVCompteEcheancierPrefs prefs;
            return BytesOf(*GetPrefs(&prefs));
        }
        case kListGroupsID: {
            CPEncodableArray_T<ORVCompteListGroupPref> states(5);
            GetPrefs(&states);
            Handle handle = nullptr;
            CPSaveArrayToHandle(states, &handle, kCPArrayLongCount, mEncoding);
            std::vector<std::uint8_t> bytes(static_cast<std::size_t>(CPGetHandleSize(handle)));
            if (!bytes.empty())
                std::memcpy(bytes.data(), *handle, bytes.size());
            CPDisposeHandle(handle);
            return bytes;
        }
        default: throw std::logic_error("not a preference record of the account");
    }
}

void ORV3Compte::SetPreferenceBytes(short id, const std::vector<std::uint8_t>& bytes)
{
    switch (id) {
        case 900: BanqueInfos() = RecordOf<ORVCompteBanqueInfos>(bytes); break;
        case 901: DefaultValues() = RecordOf<ORVCompteDefaultValues>(bytes); break;
        case 1014: UserAddress() = RecordOf<ORVUserAddress>(bytes); break;
        case 1000: SetPrefs(RecordOf<ORVCompteListPrefs>(bytes)); break;
        case 1001: SetPrefs(TypeOfBilan(0), RecordOf<ORVCompteBilanPrefs>(bytes)); break;
        case 1038: SetPrefs(RecordOf<ORVCompteAffectationsPrefs>(bytes)); break;
        case 1039: SetPrefs(RecordOf<ORVCompteBilanCroisePrefs>(bytes)); break;
        case 1009: SetPrefs(RecordOf<ORVCompteFiltresPrefs>(bytes)); break;
        case 1005: SetPrefs(RecordOf<ORVCompteTresorPrefs>(bytes)); break;
        case 1011: SetPrefs(RecordOf<ORVCompteTitresPrefs>(bytes)); break;
        case 1006: SetPrefs(RecordOf<ORVCompteInternetPrefs>(bytes)); break;
        case 1002: SetPrefs(RecordOf<ORVCompteNotesPrefs>(bytes)); break;
        case 1044: SetPrefs(RecordOf<ORVCompteEcheancierPrefs>(bytes)); break;
        default: throw std::logic_error("not a preference record of the account");
    }
}

// Header accessors -----------------------------------------------------------------------------

DeviseCode ORV3Compte::GetCompteDevise() const
{
    if (mInfos.devise != 0)
        return mInfos.devise;
    if (const ORVUserPreferences* group = ORVUserPreferencesOf(gUserPrefs))
        return group->GetDeviseRef();
    return 0;
}

void ORV3Compte::SetCompteDevise(DeviseCode code)
{
    mInfos.devise = code;
    WriteChangedInformations();
    ORVCompte::SetCompteDevise(code);
}

void ORV3Compte::SetType(ORVTypeOfCompte type)
{
    mInfos.typeOfCompte = type;
    WriteChangedInformations();
    ORVCompte::SetType(type);
}

bool ORV3Compte::GetStoredPassword(unsigned char* stored, CPCryptStringVersion* version) const
{
    if (mInfos.passWord[0] == 0)
        return false;
    std::memcpy(stored, mInfos.passWord, std::size_t(mInfos.passWord[0]) + 1);
    *version = mInfos.crypt;
    return true;
}

bool ORV3Compte::GetPassword(unsigned char* text) const
{
    CPCryptStringVersion version{};
    if (!GetStoredPassword(text, &version)) {
        text[0] = 0;
        return false;
    }
    return true;
}

void ORV3Compte::SetPassword(bool set, const unsigned char* text)
{
    // Only the salted hash is kept; older files keep their scramble until
    // the password changes.
    Str255 stored = {};
    if (set && text && text[0] != 0 && !ORVHashComptePassword(text, 0, stored))
        throw CPException(short(-50));
    std::memcpy(mInfos.passWord, stored, sizeof stored);
    mInfos.crypt = kCPCryptScrambled;
    WriteChangedInformations();
}

void ORV3Compte::RehashPassword(const unsigned char* typed)
{
    // In the header in memory only: the next header write carries it, the
    // opening's when the check was the opening's, so that a refused opening
    // still writes nothing.
    Str255 stored = {};
    if (!ORVHashComptePassword(typed, 0, stored))
        return;
    std::memcpy(mInfos.passWord, stored, sizeof stored);
    mInfos.crypt = kCPCryptScrambled;
}

void ORV3Compte::SetReportValues(const MontantSet& values)
{
    const MontantSet previous = mInfos.report;
    mInfos.report = values;
    ORVCompte::SetReportValues(previous, values);
    WriteChangedInformations();
}

void ORV3Compte::SetHasTVA(bool hasTVA)
{
    mInfos.compteTVA = hasTVA;
    WriteChangedInformations();
}

void ORV3Compte::SetHasNoPiece(bool hasNoPiece)
{
    mInfos.compteNoPiece = hasNoPiece;
    WriteChangedInformations();
}

void ORV3Compte::SetHasTitres(bool hasTitres, bool announce)
{
    mInfos.compteTitres = hasTitres;
    WriteChangedInformations();
    ORVCompte::SetHasTitres(hasTitres, announce);
}

void ORV3Compte::SetGenerateOpAuto(bool generate)
{
    mInfos.autoGenerate = generate;
    WriteChangedInformations();
}

void ORV3Compte::SetLockDate(CPDate date)
{
    mInfos.lockDate = date;
    WriteChangedInformations();
    ORVCompte::SetLockDate(date);
}

void ORV3Compte::SetRemiseInfos(const RemiseInfos& infos)
{
    mRemiseInfos = infos;
    ORVCompte::SetRemiseInfos(infos);
}

// Reading the live area ---------------------------------------------------------------------------

bool ORV3Compte::BlocOffset(unsigned int position, CompteFileDataType type, std::size_t* offset) const
{
    const std::uint64_t start = LiveAreaStart();
    if (position < start || (position - start) % kORV3CompteDataBlocSize != 0 ||
        position - start + kORV3CompteDataBlocSize > mDataArea.size())
        return false;
    *offset = static_cast<std::size_t>(position - start);
    const ORV3CompteBlocHeader header = HeaderAt(mDataArea, *offset);
    return header.marker == kCompteDataMarker && header.type == type;
}

bool ORV3Compte::GetOperation(unsigned int position, Operation* op)
{
    std::size_t offset = 0;
    if (!BlocOffset(position, 2, &offset))
        return false;
    ORV3ReadOperation(mDataArea.data() + offset, op, mEncoding);
    return true;
}

bool ORV3Compte::GetOperationMontant(unsigned int position, double* montant)
{
    std::size_t offset = 0;
    if (!BlocOffset(position, 2, &offset))
        return false;
    *montant = Operation::DecodeMontant(mDataArea.data() + offset, mEncoding);
    return true;
}

void ORV3Compte::GetOperationMontants(const std::vector<unsigned int>& positions, std::vector<double>* montants)
{
    // The blocks a few places on are asked of the memory while this one is
    // read: in the register's order they lie anywhere in the file.
    constexpr std::size_t kAhead = 8;
    const std::uint64_t start = LiveAreaStart();
    montants->assign(positions.size(), 0.0);
    for (std::size_t at = 0; at < positions.size(); ++at) {
        if (at + kAhead < positions.size()) {
            const std::uint64_t ahead = positions[at + kAhead];
            if (ahead >= start && ahead - start + kORV3CompteDataBlocSize <= mDataArea.size())
                __builtin_prefetch(mDataArea.data() + (ahead - start));
        }
        GetOperationMontant(positions[at], &(*montants)[at]);
    }
}

bool ORV3Compte::GetSousOperation(unsigned int position, SousOperation* line)
{
    std::size_t offset = 0;
    if (!BlocOffset(position, 3, &offset))
        return false;
    ORV3ReadSousOperation(mDataArea.data() + offset, line, mEncoding);
    return true;
}

template <class Set>
Set& ORV3Compte::Made(const std::unique_ptr<Set>& set)
{
    if (!set)
        throw std::logic_error("an account set was asked for before the account file was opened");
    return *set;
}

class ORV3Compte::GuardedStorage : public CPResourceStoragePatcher {
public:
    GuardedStorage(CPResourceStorage& target, ORV3Compte& compte) : CPResourceStoragePatcher(target), mCompte(compte) {}

    void AddResource(unsigned long long ref, short id, const CPDataEncoding& encoding, const unsigned char* name,
                     const void* data, unsigned int size, short* position) override
    {
        mCompte.CutKeptTail();
        CPResourceStoragePatcher::AddResource(ref, id, encoding, name, data, size, position);
    }
    void AddResources(unsigned long long ref, const CPDataEncoding& encoding,
                      std::span<const CPStoredResource> records) override
    {
        mCompte.CutKeptTail();
        CPResourceStoragePatcher::AddResources(ref, encoding, records);
    }
    void RemoveResource(unsigned long long ref, short id) override
    {
        mCompte.CutKeptTail();
        CPResourceStoragePatcher::RemoveResource(ref, id);
    }
    void SetResource(unsigned long long ref, short id, const CPDataEncoding& encoding, const void* data,
                     unsigned int size) override
    {
        mCompte.CutKeptTail();
        CPResourceStoragePatcher::SetResource(ref, id, encoding, data, size);
    }
    void SetResourceName(unsigned long long ref, short id, const unsigned char* name) override
    {
        mCompte.CutKeptTail();
        CPResourceStoragePatcher::SetResourceName(ref, id, name);
    }

private:
    ORV3Compte& mCompte;
};

void ORV3Compte::MakeSets()
{
    mSetStorage = std::make_unique<GuardedStorage>(GetResourceStorage(), *this);
    CPResourceStorage& storage = *mSetStorage;
    ORVCompteSets::OtherSets others;
    others.afterSimulations = [&] { mPlacementsEmprunts = std::make_unique<ORVPlacementEmpruntSet>(storage); };
    others.afterListColumns = [&] {
        mModuleDisplayPrefs = std::make_unique<ORVModuleDisplayPrefsSet>(storage);
        mTablePrefs = std::make_unique<ORVTablePrefsSet>(storage);
        mPageSetup = std::make_unique<ORVPageSetupSet>(storage);
        mWindowPos = std::make_unique<ORVWindowPosSet>(storage);
        mTiers = std::make_unique<ORVCompteTiersSet>(AsSetsOwner(), storage);
        mAffaires = std::make_unique<ORVCompteAffairesSet>(AsSetsOwner(), storage);
    };
    try {
        mSets.Build(AsSetsOwner(), storage, others);
        mSmallNotesInfos = std::make_unique<ORVSmallNotesInfosSet>(storage);
        mSmallNotesText = std::make_unique<ORVSmallNotesTextSet>(storage);
        mSmallNotesStyle = std::make_unique<ORVSmallNotesStyleSet>(storage);
    } catch (...) {
        DeleteSets();
        throw;
    }
}

template <class Visit>
void ORV3Compte::ForEachOtherSetToDelete(Visit visit)
{
    // These go before the account's own sets, 'HIER' among them, which the
    // third parties and deals write their orders into.
    visit(mSmallNotesStyle);
    visit(mSmallNotesText);
    visit(mSmallNotesInfos);
    visit(mAffaires);
    visit(mTiers);
    visit(mWindowPos);
    visit(mPageSetup);
    visit(mTablePrefs);
    visit(mModuleDisplayPrefs);
    visit(mPlacementsEmprunts);
}

void ORV3Compte::SaveSetOrders()
{
    ForEachOtherSetToDelete([](const auto& set) { ORVSaveSetOrder(set); });
    mSets.SaveOrders();
}

void ORV3Compte::ForgetSetOrders()
{
    ForEachOtherSetToDelete([](const auto& set) { ORVForgetSetOrder(set); });
    mSets.ForgetOrders();
}

void ORV3Compte::DeleteSets()
{
    ForEachOtherSetToDelete([](auto& set) { set.reset(); });
    mSets.Delete();
    mSetStorage.reset();  // after the sets, which close their types through it
}

// Getters ------------------------------------------------------------------------------

CPResourceSet& ORV3Compte::GetResourcesIndexes() const
{
    return Made(mSets.mIndexes);
}

ORVComptePreferencesSet& ORV3Compte::GetPreferences() const
{
    return Made(mSets.mPreferences);
}

CPResourceSet& ORV3Compte::GetCategories() const
{
    return Made(mSets.mCategories);
}

CPResourceSet& ORV3Compte::GetAffectations() const
{
    return Made(mSets.mAffectations);
}

CPResourceSet& ORV3Compte::GetChequiers() const
{
    return Made(mSets.mChequiers);
}

CPResourceSet& ORV3Compte::GetTargets() const
{
    return Made(mSets.mTargets);
}

CPResourceSet& ORV3Compte::GetModes() const
{
    return Made(mSets.mModes);
}

CPResourceSet& ORV3Compte::GetOpAutomatiques() const
{
    return Made(mSets.mOpAutomatiques);
}

CPResourceSet& ORV3Compte::GetOpAutoGenerates() const
{
    return Made(mSets.mOpAutoGenerates);
}

CPResourceSet& ORV3Compte::GetOpAutoSousOps() const
{
    return Made(mSets.mOpAutoSousOps);
}

CPResourceSet& ORV3Compte::GetOpPredefinies() const
{
    return Made(mSets.mOpPredefinies);
}

CPResourceSet& ORV3Compte::GetOpPredSousOps() const
{
    return Made(mSets.mOpPredSousOps);
}

CPResourceSet& ORV3Compte::GetSousOpPredefinies() const
{
    return Made(mSets.mSousOpPredefinies);
}

CPResourceSet& ORV3Compte::GetDico() const
{
    return Made(mSets.mDico);
}

CPResourceSet& ORV3Compte::GetTitres() const
{
    return Made(mSets.mTitres);
}

CPResourceSet& ORV3Compte::GetLibelles() const
{
    return Made(mSets.mLibelles);
}

CPResourceSet& ORV3Compte::GetFilters() const
{
    return Made(mSets.mFilters);
}

CPResourceSet& ORV3Compte::GetFiltersSets() const
{
    return Made(mSets.mFiltersSets);
}

CPResourceSet& ORV3Compte::GetSelections() const
{
    return Made(mSets.mSelections);
}

CPResourceSet& ORV3Compte::GetVirementEvts() const
{
    return Made(mSets.mVirementEvts);
}

CPResourceSet& ORV3Compte::GetSimulations() const
{
    return Made(mSets.mSimulations);
}

ORVPlacementEmpruntSet& ORV3Compte::GetPlacementsEmprunts()
{
    return Made(mPlacementsEmprunts);
}

CPResourceSet& ORV3Compte::GetListColumns() const
{
    return Made(mSets.mListColumns);
}

ORVModuleDisplayPrefsSet& ORV3Compte::GetModuleDisplayPrefs() const
{
    return Made(mModuleDisplayPrefs);
}

CPResourceSet& ORV3Compte::GetTVAs() const
{
    return Made(mSets.mTVAs);
}

CPResourceSet& ORV3Compte::GetTiers() const
{
    return Made(mTiers);
}

CPResourceSet& ORV3Compte::GetAffaires() const
{
    return Made(mAffaires);
}

ORVTablePrefsSet& ORV3Compte::GetTablePrefs() const
{
    return Made(mTablePrefs);
}

ORVPageSetupSet& ORV3Compte::GetPageSetup() const
{
    return Made(mPageSetup);
}

ORVWindowPosSet& ORV3Compte::GetWindowPos() const
{
    return Made(mWindowPos);
}

CPResourceSet& ORV3Compte::GetCompteNotesText() const
{
    return Made(mSets.mNotesText);
}

CPResourceSet& ORV3Compte::GetSmallNotesText() const
{
    return Made(mSmallNotesText);
}

CPResourceSet& ORV3Compte::GetSmallNotesStyle() const
{
    return Made(mSmallNotesStyle);
}

ORVSmallNotesInfosSet& ORV3Compte::GetSmallNotesInfos() const
{
    return Made(mSmallNotesInfos);
}

CPResourceSet& ORV3Compte::GetCompteNotesStyle() const
{
    return Made(mSets.mNotesStyle);
}
