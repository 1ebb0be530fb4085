/*
 * Reads and writes the bytes of one file and carries out whole-file replacement. Error codes from
 * the system layer become a CPException through Check, or through CheckWrite where a failure must
 * also spoil a replacement under way. Create only records a replacement; Open for writing starts
 * it on a SaveFile whose descriptor then serves as mFileRef, and Close hands over to
 * CommitReplacement, which commits or discards it. A replacement recorded but never opened for
 * writing is carried out by SetFileSpec or the destructor. An mFileRef of -1 means closed.
 */
#include "framework/persistence/CPFileStream.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "system/FileAccess.h"
#include "system/FileSystem.h"
#include "system/SaveFile.h"

#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>

namespace {

constexpr short kUnusableReferenceError = 11;
constexpr short kUnusableFolderError = 12;

[[noreturn]] void Fail(int code)
{
    throw CPException(static_cast<short>(code));
}

void Check(int code)
{
    if (code != kFileNoError)
        Fail(code);
}

// Lengths and markers are 32-bit in the stream interface while the file access works in 64 bits. A
// value that does not fit throws instead of wrapping: 4294967296 would otherwise come back as 0.
unsigned int ToUnsigned32(int64_t value)
{
    if (value < 0 || value > int64_t(UINT32_MAX))
        Fail(kFileBoundsError);
    return static_cast<unsigned int>(value);
}

// An empty resource fork in its flattened form: a classic resource map with
// no types. Header (big-endian): data offset 256, map offset 256, data
// length 0, map length 30, then 240 reserved bytes; the map repeats the
// header, keeps 8 bytes for the system, and gives the type list offset (28),
// the name list offset (30) and the type count minus one (0xFFFF).
std::array<unsigned char, 286> EmptyResourceFork()
{
    std::array<unsigned char, 286> fork{};
    const unsigned char header[16] = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 30};
    std::copy(std::begin(header), std::end(header), fork.begin());
    std::copy(std::begin(header), std::end(header), fork.begin() + 256);
    const unsigned char tail[6] = {0, 28, 0, 30, 0xFF, 0xFF};
    // The map starts at 256; its 16-byte header copy and the 8 system bytes end at 280, so these 6
    // bytes fill the array exactly to 286.
    std::copy(std::begin(tail), std::end(tail), fork.begin() + 280);
    return fork;
}

}  // namespace

CPFileStream::CPFileStream() = default;

CPFileStream::CPFileStream(const CPFileSpec& spec) : mSpec(spec) {}

// No lock is taken for a reference given open, so Close has only the descriptor to sync and close.
CPFileStream::CPFileStream(const CPFileSpec& spec, int fileRef)
    : mSpec(spec), mFileRef(fileRef), mWritable(true), mUnsynced(true)
{
}

CPFileStream::CPFileStream(const CPFileSpec& folder, const unsigned char* name)
{
    // The result is ignored on purpose of use: mSpec is filled even when no such file exists yet,
    // which lets Create make it afterwards.
    CPGetSubFile(folder, name, &mSpec);
}

CPFileStream::CPFileStream(const CPFileSpec& folder, const unsigned char* name, int fileRef)
    : mFileRef(fileRef), mWritable(true), mUnsynced(true)
{
    CPGetSubFile(folder, name, &mSpec);
}

CPFileStream::CPFileStream(int fileRef) : mFileRef(fileRef), mWritable(true), mUnsynced(true) {}

CPFileStream::~CPFileStream()
{
    // Compares with the count taken when the replacement began, not with zero. A stream used
    // inside a destructor during unwinding starts at 1 and ends at 1, which is no new error, so
    // its replacement still goes through.
    const bool unwinding = std::uncaught_exceptions() > mExceptionsInFlight;
    try {
        // Data written up to an error are not a whole file.
        if (mReplacement && unwinding && mReplacementFailure == kFileNoError)
            mReplacementFailure = kFileIOError;
        // With a failure recorded just above, this Close ends in CommitReplacement discarding the
        // temporary file.
        if (mFileRef != -1)
            Close();
        if (!unwinding)
            CarryOutUnwrittenReplacement();
    } catch (...) {
        // Nothing can report from a destructor; the data went through Close's
        // own checks for callers who close explicitly, and a replacement that
        // failed left the old file as it was.
    }
}

// Byte channel ---------------------------------------------------------------

int64_t CPFileStream::Position()
{
    int64_t position = 0;
    Check(FileChannelPosition(mFileRef, &position));
    return position;
}

// Works in 64 bits, so marker plus offset cannot overflow. From the end, offset 10 in a 100-byte
// file gives 90. An unknown origin leaves the marker where it is.
void CPFileStream::SetMarker(int offset, CPStreamFrom from)
{
    int64_t target = 0;
    switch (from) {
        case kCPFromStart: target = offset; break;
        case kCPFromEnd: target = int64_t(GetLength()) - offset; break;
        case kCPFromMarker: target = Position() + offset; break;
        default: return;
    }
    Check(SeekFileChannel(mFileRef, target));
}

unsigned int CPFileStream::GetMarker()
{
    return ToUnsigned32(Position());
}

void CPFileStream::SetLength(unsigned int length)
{
    // Set before the call, because a call that fails may still have changed the file.
    mUnsynced = true;
    CheckWrite(GetFileAccess().SetLength(mFileRef, length));
    // After a cut the marker may lie past the new end; it is pulled back so that the next write
    // does not leave a gap.
    if (Position() > int64_t(length))
        Check(SeekFileChannel(mFileRef, length));
}

unsigned int CPFileStream::GetLength()
{
    int64_t size = 0;
    Check(FileChannelSize(mFileRef, &size));
    return ToUnsigned32(size);
}

void CPFileStream::WriteData(const void* data, unsigned int* count)
{
    mUnsynced = true;
    std::size_t moved = 0;
    // The count moved is stored in *count before the error is checked, so a caller that catches
    // the exception knows how much was written.
    const int err = GetFileAccess().Write(mFileRef, data, *count, &moved);
    *count = static_cast<unsigned int>(moved);
    CheckWrite(err);
}

void CPFileStream::Flush()
{
    if (mFileRef == -1)
        return;
    int err = GetFileAccess().Sync(mFileRef);
    // The sync's own error comes first; an earlier write-back failure is told only when the sync
    // itself succeeds.
    if (err == kFileNoError)
        err = mWriteBackFailure;
    // Cleared before CheckWrite can throw, so one failure is told once. If it does throw,
    // mUnsynced stays true and Close syncs again.
    mWriteBackFailure = kFileNoError;
    CheckWrite(err);
    mUnsynced = false;
}

// Never throws for a failed start: the first error is kept, for CommitReplacement when a
// replacement is being written, otherwise for the next Flush or Close that syncs.
void CPFileStream::StartWriteBack()
{
    if (mFileRef == -1 || !mWritable || !mUnsynced)
        return;
    const int err = GetFileAccess().StartWriteBack(mFileRef);
    if (err == kFileNoError)
        return;
    // A replacement that may not be on disk must not take the file's place.
    if (mReplacement) {
        if (mReplacementFailure == kFileNoError)
            mReplacementFailure = err;
    } else if (mWriteBackFailure == kFileNoError) {
        mWriteBackFailure = err;
    }
}

// A real read error goes before the short-read error. Asking for 100 bytes with 40 left sets
// *count to 40 and then throws kCPStreamEndError.
void CPFileStream::ReadData(void* data, unsigned int* count)
{
    const unsigned int asked = *count;
    std::size_t moved = 0;
    const int err = GetFileAccess().Read(mFileRef, data, asked, &moved);
    *count = static_cast<unsigned int>(moved);
    Check(err);
    if (moved < asked)
        Fail(kCPStreamEndError);
}

// Keeps the first write failure of a replacement. Later writes that succeed do not clear it, so a
// caller that swallows the exception still cannot get a damaged file committed.
void CPFileStream::CheckWrite(int code)
{
    if (code != kFileNoError && mReplacement && mReplacementFailure == kFileNoError)
        mReplacementFailure = code;
    Check(code);
}

// The file -------------------------------------------------------------------

void CPFileStream::Create(unsigned int creator, unsigned int type, bool replace, bool resourceFork)
{
    if (mSpec.IsEmpty())
        Fail(kUnusableReferenceError);
    CPFileSpec folder;
    if (!CPGetDirectory(mSpec, &folder))
        Fail(kUnusableFolderError);
    // Without `replace`, or with no file there yet, control falls through to plain creation below.
    if (replace && CPIsFile(mSpec)) {
        if (IsOpen())
            Fail(kFileBusyError);  // never pull a document from under its holder
        // The old file stays whole until new data take its place.
        mPendingReplacement = PendingReplacement{creator, type, resourceFork};
        // Taken here as well as in Open, since the destructor may have to judge a replacement that
        // was never opened.
        mExceptionsInFlight = std::uncaught_exceptions();
        return;
    }
    Check(CreateEmptyFile(mSpec.GetPath()));
    FinishFile(creator, type, resourceFork);
}

// Serves both a newly created file and one just replaced. When the name already tells the type,
// the creator is not recorded either.
void CPFileStream::FinishFile(unsigned int creator, unsigned int type, bool resourceFork)
{
    // The companions go through the stream's file access too.
    const FileAccessScope scope(GetFileAccess());
    const auto& path = mSpec.GetPath();
    // A name that tells the type needs no Finder info beside the file.
    if (FileTypeCodeForName(path) != type) {
        Check(SetFileCreatorCode(path, creator));
        Check(SetFileTypeCode(path, type));
    }
    if (resourceFork) {
        const auto fork = EmptyResourceFork();
        Check(WriteFileAtomically(ResourceForkPath(path), fork.data(), fork.size(), GetFileAccess()));
    }
}

// Takes all replacement state into locals and resets the members before anything can throw, so the
// stream is closed whatever the outcome and a second Close does nothing. Locals die in reverse
// order: the lock, declared first, is released last.
void CPFileStream::CommitReplacement()
{
    // The lock is held until the companions are done too.
    const std::unique_ptr<DocumentLock> lock = std::move(mLock);
    const std::unique_ptr<SaveFile> replacement = std::move(mReplacement);
    const PendingReplacement pending = mPendingReplacement.value_or(PendingReplacement{});
    const int failure = mReplacementFailure;
    mPendingReplacement.reset();
    mReplacementFailure = kFileNoError;
    mFileRef = -1;
    if (failure != kFileNoError) {
        replacement->Discard();
        Fail(failure);
    }
    // The old companions are removed only after this succeeds; a failed commit leaves them with
    // the old file.
    Check(replacement->Commit());
    // A replaced file starts afresh, as a new one would: the old Finder info
    // and resource fork go.
    const auto& path = mSpec.GetPath();
    Check(GetFileAccess().Remove(AppleDoublePath(path)));
    // When a fork was asked for, FinishFile writes the new one over the old, so removal is not
    // needed.
    if (!pending.resourceFork)
        Check(GetFileAccess().Remove(ResourceForkPath(path)));
    FinishFile(pending.creator, pending.type, pending.resourceFork);
}

// Commits a SaveFile into which nothing was written, leaving an empty file with the recorded
// codes. Callers must have closed the stream, as CommitReplacement clears mFileRef.
void CPFileStream::CarryOutUnwrittenReplacement()
{
    if (!mPendingReplacement)
        return;
    // Another stream may have opened the file since Create made the same test.
    if (IsOpen())
        Fail(kFileBusyError);
    mReplacement = MakeSaveFile();
    const int err = mReplacement->Open();
    if (err != kFileNoError) {
        // Dropping the request keeps the destructor from trying the same failing replacement
        // again.
        mReplacement.reset();
        mPendingReplacement.reset();
        Fail(err);
    }
    mReplacementFailure = kFileNoError;
    CommitReplacement();
}

bool CPFileStream::Delete()
{
    if (mReplacement)
        return false;  // being written in the file's place
    // Otherwise the destructor would carry the replacement out and bring the deleted file back.
    mPendingReplacement.reset();
    return CPDeleteFile(mSpec);
}

// Works on locals and sets the members at the end, so a failure leaves the stream closed and
// releases the lock. A stream already open is closed first, which may commit its replacement or
// throw.
int CPFileStream::Open(CPFileAccess access)
{
    if (mFileRef != -1)
        Close();
    if (mSpec.IsEmpty())
        Fail(kUnusableReferenceError);
    const bool writing = (access & kCPWriteAccess) != 0;
    std::unique_ptr<DocumentLock> lock;
    if (writing) {
        lock = std::make_unique<DocumentLock>(mSpec.GetPath());
        const auto outcome = lock->TryLock();
        if (outcome == DocumentLock::Outcome::HeldByOther)
            Fail(kFilePermissionError);
        if (outcome == DocumentLock::Outcome::Unavailable)
            lock.reset();  // a folder where no lock can be made: open unguarded
    }
    int descriptor = -1;
    // A read-only open with a replacement recorded reads the old file; the request stays for a
    // later open for writing.
    if (writing && mPendingReplacement) {
        auto replacement = MakeSaveFile();
        Check(replacement->Open());
        descriptor = replacement->Descriptor();
        mReplacement = std::move(replacement);
        mReplacementFailure = kFileNoError;
        mExceptionsInFlight = std::uncaught_exceptions();
    } else {
        Check(GetFileAccess().Open(mSpec.GetPath(), access, &descriptor));
    }
    mFileRef = descriptor;
    mWritable = writing;
    mUnsynced = false;
    mWriteBackFailure = kFileNoError;
    mLock = std::move(lock);
    return mFileRef;
}

void CPFileStream::Close()
{
    if (mFileRef == -1)
        return;
    if (mReplacement) {
        CommitReplacement();
        return;
    }
    // The descriptor is released even when closing reports an error, so the
    // reference is cleared before that error is thrown.
    const int descriptor = mFileRef;
    mFileRef = -1;
    // Held in a local, so that other writers stay out until the descriptor is closed, on the
    // throwing paths too.
    const std::unique_ptr<DocumentLock> lock = std::move(mLock);
    int err = kFileNoError;
    const int writeBackFailure = mWriteBackFailure;
    mWriteBackFailure = kFileNoError;
    try {
        // Nothing written since the last sync: nothing to put on disk.
        if (mWritable && mUnsynced) {
            err = GetFileAccess().Sync(descriptor);
            if (err == kFileNoError)
                err = writeBackFailure;
        }
    } catch (...) {
        GetFileAccess().Close(descriptor);
        throw;
    }
    const int closeErr = GetFileAccess().Close(descriptor);
    Check(err != kFileNoError ? err : closeErr);
}

bool CPFileStream::Exists()
{
    return CPIsFile(mSpec);
}

// Tries to take the lock and lets it go on return. Where no lock can be made the answer is false,
// the same case in which Open goes on unguarded.
bool CPFileStream::IsOpen()
{
    if (mSpec.IsEmpty())
        Fail(kUnusableReferenceError);
    if (!CPIsFile(mSpec))
        return false;
    DocumentLock probe(mSpec.GetPath());
    return probe.TryLock() == DocumentLock::Outcome::HeldByOther;
}

// The lock belongs to a path, so a moved file needs a new one. If that cannot be had, the stream
// stays open without a lock.
void CPFileStream::Relock(const CPFileSpec& spec)
{
    mSpec = spec;
    if (!mLock)
        return;
    mLock = std::make_unique<DocumentLock>(mSpec.GetPath());
    if (mLock->TryLock() != DocumentLock::Outcome::Acquired)
        mLock.reset();
}

void CPFileStream::Rename(const unsigned char* name)
{
    Rename(CPPStringToUtf8(name));
}

void CPFileStream::Rename(std::string_view utf8Name)
{
    if (mSpec.IsEmpty())
        Fail(kUnusableReferenceError);
    if (utf8Name.empty())
        Fail(kUnusableReferenceError);
    // The SaveFile was made for the present path and would still commit there after the file had
    // moved.
    if (mReplacement)
        Fail(kFileBusyError);
    const CPFileSpec renamed(mSpec.GetPath().parent_path() / std::string(utf8Name));
    Check(MoveItem(mSpec.GetPath(), renamed.GetPath()));
    Relock(renamed);
}

void CPFileStream::Move(const CPFileSpec& folder)
{
    if (mSpec.IsEmpty() || !CPIsFolder(folder))
        Fail(kUnusableReferenceError);
    if (mReplacement)
        Fail(kFileBusyError);
    const CPFileSpec moved(folder.GetPath() / mSpec.GetPath().filename());
    Check(MoveItem(mSpec.GetPath(), moved.GetPath()));
    Relock(moved);
}

void CPFileStream::SetFileSpec(const CPFileSpec& spec)
{
    if (mFileRef != -1)
        Fail(kFileBusyError);
    // Must come before mSpec changes, because the replacement is written to the path in mSpec.
    CarryOutUnwrittenReplacement();
    mSpec = spec;
}

unsigned int CPFileStream::GetFileType(bool flag)
{
    return CPGetFileType(mSpec, flag);
}

void CPFileStream::SetFileType(unsigned int type)
{
    Check(SetFileTypeCode(mSpec.GetPath(), type));
}

unsigned int CPFileStream::GetFileCreator()
{
    return CPGetFileCreator(mSpec);
}

void CPFileStream::SetFileCreator(unsigned int creator)
{
    Check(SetFileCreatorCode(mSpec.GetPath(), creator));
}

CPDate CPFileStream::GetCreationDate()
{
    return CPGetFileCreationDate(mSpec);
}

CPDate CPFileStream::GetModificationDate()
{
    return CPGetFileModificationDate(mSpec);
}

bool CPFileStream::IsTextFile()
{
    return GetFileType(false) == 'TEXT' || CPFileNameEndsWith(mSpec, ".txt", false);
}

bool CPFileStream::IsXMLFile()
{
    return GetFileType(false) == 'XML ' || CPFileNameEndsWith(mSpec, ".xml", false);
}

void CPFileStream::GetDisplayName(unsigned char* name)
{
    CPGetFileName(mSpec, name, false);
}

void CPFileStream::GetDisplayName(std::string* name)
{
    CPGetFileName(mSpec, name, false);
}

std::unique_ptr<SaveFile> CPFileStream::MakeSaveFile() const
{
    if (mAccess)
        return std::make_unique<SaveFile>(mSpec.GetPath(), *mAccess);
    return std::make_unique<SaveFile>(mSpec.GetPath());
}

// Keeps only a pointer: the access must outlive the stream, whose destructor may still close
// through it. Changing it while open would hand a descriptor of one access to another.
void CPFileStream::UseFileAccess(FileAccess& access)
{
    if (mFileRef != -1)
        Fail(kFileBusyError);
    mAccess = &access;
}
