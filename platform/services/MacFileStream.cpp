/*
 * Gives a file stream a second part, its resources, which can lie in the fork entry of the
 * AppleDouble file "._N", in a companion file or in the file itself. Opening looks for the
 * companion before the fork; flattening moves the fork into the companion and unflattening moves
 * it back, for one file or a whole folder tree. mResourcesRef holds the object's open resource
 * file, and data writes first send its pending changes to disk. Result codes of the system layer
 * become CPException through Check.
 */
#include "platform/services/MacFileStream.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>

#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "system/AppleDouble.h"
#include "system/FileSystem.h"

namespace fs = std::filesystem;

namespace {

// 11 is thrown when the file or its folder is not there, 12 when a path is empty or names no
// parent folder, and 1 when resources are closed while none are open.
constexpr short kUnusableReferenceError = 11;
constexpr short kUnusableFolderError = 12;
constexpr short kResourcesNotOpenError = 1;

// The data blocks of documents open with a block header: a marker, then the
// block type (1 for the header block of both kinds of document). An account's
// header block is 512 bytes long, a group's 2048.
constexpr unsigned char kDataMarker[4] = {0xA5, 0xB1, 0xC9, 0x1D};
constexpr std::size_t kAccountHeaderBlockSize = 512;
constexpr std::size_t kGroupHeaderBlockSize = 2048;

// Lets steps stand one after the other: the first that fails throws its code, and those after it
// do not run.
void Check(int code)
{
    if (code != kFileNoError)
        throw CPException(static_cast<short>(code));
}

// The fork entry of "._N"; nothing when it is missing or empty.
std::optional<std::vector<unsigned char>> ReadFork(const fs::path& item)
{
    auto fork = ReadAppleDoubleEntry(AppleDoublePath(item), kAppleDoubleResourceForkEntry);
    // A fork of zero bytes counts as none, so a file has no resources once FlattenFile has written
    // an empty fork.
    if (!fork || fork->empty())
        return std::nullopt;
    return fork;
}

// Rewrites "._N" with `fork` as its resource fork (empty: none), keeping every
// other entry.
int WriteFork(const fs::path& item, const std::vector<unsigned char>& fork)
{
    return WriteAppleDoubleEntry(AppleDoublePath(item), kAppleDoubleResourceForkEntry, fork);
}

// A new resource file holds this serialized map without resources, not zero bytes.
std::vector<unsigned char> EmptyResourceMap()
{
    return ResourceMap().Serialize();
}

void WriteWhole(const fs::path& file, const std::vector<unsigned char>& bytes)
{
    Check(WriteFileAtomically(file, bytes.data(), bytes.size()));
}

// 'CPT3' or 'SOC3' when the data open like a document's; 0 otherwise.
unsigned int DocumentTypeFromContent(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return 0;
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec)
        return 0;
    // The size is tested before reading because a read past the end would leave the stream failed
    // for the later probes. Five bytes must be there, the marker and the block type: a probe at
    // 512 needs a file of at least 517 bytes.
    auto markerAt = [&](std::size_t offset) {
        std::array<unsigned char, 5> head{};
        if (offset + head.size() > size)
            return false;
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(reinterpret_cast<char*>(head.data()), head.size());
        return bool(in) && std::equal(std::begin(kDataMarker), std::end(kDataMarker), head.begin());
    };
    if (!markerAt(0))
        return 0;
    in.seekg(4);
    if (in.get() != 1)
        return 0;
    // A document that is only a header block ends exactly at the block's size; a longer one must
    // show a marker where its second block starts. The account is tried first, so a 2048-byte file
    // is an account if a marker stands at 512 and a group otherwise.
    if (size == kAccountHeaderBlockSize || markerAt(kAccountHeaderBlockSize))
        return 'CPT3';
    if (size == kGroupHeaderBlockSize || markerAt(kGroupHeaderBlockSize))
        return 'SOC3';
    return 0;
}

}  // namespace

CMacFileStream::CMacFileStream(const CPFileSpec& spec) : CPFileStream(spec) {}

CMacFileStream::CMacFileStream(const CPFileSpec& spec, int fileRef) : CPFileStream(spec, fileRef) {}

CMacFileStream::CMacFileStream(const CPFileSpec& spec, int fileRef, ResFileRefNum resourcesRef)
    : CPFileStream(spec, fileRef), mResourcesRef(resourcesRef)
{
}

CMacFileStream::~CMacFileStream()
{
    if (mResourcesRef == kNoResourceFile)
        return;
    try {
        CloseResources();
    } catch (...) {
        // A destructor cannot report; callers who care close explicitly.
    }
}

CPFileSpec CMacFileStream::Spec() const
{
    CPFileSpec spec;
    GetFileSpec(&spec);
    return spec;
}

// Without a name this is the standard companion path; with one, a file of that name in the same
// folder. OpenResources and the folder walk pass no name, so they do not look for a companion
// named otherwise.
CPFileSpec CMacFileStream::CompanionOf(const unsigned char* companionName) const
{
    const fs::path path = Spec().GetPath();
    if (companionName == nullptr)
        return CPFileSpec(ResourceForkPath(path));
    return CPFileSpec(path.parent_path() / CPPStringToUtf8(companionName));
}

// A type known to the base class wins; the content is read only when that gives 0.
unsigned int CMacFileStream::GetFileType(bool flag)
{
    if (const unsigned int type = CPFileStream::GetFileType(flag))
        return type;
    return DocumentTypeFromContent(Spec().GetPath());
}

// Resources -------------------------------------------------------------------------

ResFileRefNum CMacFileStream::OpenResources(CPFileAccess access)
{
    // An object refers to one resource file at a time. If this close fails, its exception goes to
    // the caller and nothing new is opened.
    if (mResourcesRef != kNoResourceFile)
        CloseResources();
    try {
        // A flat file's companion is opened as a plain resource file. Otherwise the general search
        // runs, which still takes a companion first when both it and a fork exist.
        if (IsFlatten(nullptr))
            return OpenResourcesFile(CompanionOf(nullptr), access, false);
        return OpenResourcesFile(Spec(), access, true);
    } catch (...) {
        mResourcesRef = kNoResourceFile;
        throw;
    }
}

void CMacFileStream::CloseResources()
{
    if (mResourcesRef == kNoResourceFile)
        throw CPException(kResourcesNotOpenError);
    const short code = CloseResFile(mResourcesRef);
    // Cleared before the code is checked, so that after a failed close the object does not go on
    // using, or close again, a reference already given up.
    mResourcesRef = kNoResourceFile;
    Check(code);
}

void CMacFileStream::RemoveStaleTemporaries(const std::vector<CPFileSpec>& companions,
                                            const std::vector<CPFileSpec>& numberedBackups)
{
    std::vector<fs::path> files = {Spec().GetPath()};
    for (const CPFileSpec& companion : companions)
        files.push_back(companion.GetPath());
    // One reading of the folder for all of them.
    std::vector<StaleTemporariesOf> stale;
    // Each file can have temporaries under three names: its own, its companion's and its "._N"
    // file's. This file and one companion thus give six entries, to which the backups are added
    // with their flag set.
    for (const fs::path& path : files)
        for (const fs::path& item : {path, ResourceForkPath(path), AppleDoublePath(path)})
            stale.push_back({item, false});
    for (const CPFileSpec& backup : numberedBackups)
        stale.push_back({backup.GetPath(), true});
    ::RemoveStaleTemporaries(stale);
}

// Does nothing when no resource file is open, so callers need not ask first.
void CMacFileStream::WriteResources()
{
    if (mResourcesRef != kNoResourceFile)
        Check(UpdateResFile(mResourcesRef));
}

void CMacFileStream::WriteResourcesBeforeData()
{
    if (mResourcesRef != kNoResourceFile)
        Check(UpdateResFileBeforeData(mResourcesRef));
}

// Resource changes go first; if writing them fails, Check throws and the data are left untouched.
// SetLength keeps the same order.
void CMacFileStream::WriteData(const void* data, unsigned int* count)
{
    WriteResourcesBeforeData();
    CPFileStream::WriteData(data, count);
}

void CMacFileStream::SetLength(unsigned int length)
{
    WriteResourcesBeforeData();
    CPFileStream::SetLength(length);
}

bool CMacFileStream::HasResources(bool checkFork)
{
    return HasResources(Spec(), checkFork);
}

// With checkFork set, only the fork in "._N" counts, not a companion; IsFlatten relies on that
// difference. Without it, any existing file gives true.
bool CMacFileStream::HasResources(const CPFileSpec& spec, bool checkFork)
{
    if (!CPIsFile(spec))
        return false;
    return !checkFork || ReadFork(spec.GetPath()).has_value();
}

void CMacFileStream::CreateResourcesFile(bool inFork)
{
    CreateResourcesFile(Spec(), inFork);
}

void CMacFileStream::CreateResourcesFile(const CPFileSpec& spec, bool inFork)
{
    if (spec.IsEmpty() || !spec.GetPath().has_parent_path())
        throw CPException(kUnusableFolderError);
    if (!CPIsFolder(CPFileSpec(spec.GetPath().parent_path())))
        throw CPException(kUnusableReferenceError);
    const fs::path& path = spec.GetPath();
    Check(CreateEmptyFile(path));
    // For a fork, the file itself is made by the call above and the map goes to the companion;
    // otherwise the map becomes the content of the file.
    WriteWhole(inFork ? ResourceForkPath(path) : path, EmptyResourceMap());
}

ResFileRefNum CMacFileStream::OpenResourcesFile(CPFileAccess access, bool inFork)
{
    return OpenResourcesFile(Spec(), access, inFork);
}

ResFileRefNum CMacFileStream::OpenResourcesFile(const CPFileSpec& spec, CPFileAccess access, bool inFork)
{
    if (!CPIsFile(spec))
        throw CPException(kUnusableReferenceError);
    const bool writable = (access & kCPWriteAccess) != 0;
    const fs::path& path = spec.GetPath();
    const fs::path companion = ResourceForkPath(path);
    std::error_code ec;
    ResFileRefNum file = kNoResourceFile;
    // Outside the fork the file itself is the resource file. Inside it the companion is tried
    // before "._N", because it holds the later changes; a fork is opened from its bytes in memory,
    // with the companion's path passed along.
    if (!inFork)
        file = OpenResourceFile(path, writable);
    else if (fs::is_regular_file(companion, ec))
        file = OpenResourceFile(companion, writable);
    else if (auto fork = ReadFork(path))
        file = OpenResourceImage(*fork, AppleDoublePath(path).filename().string(), companion, writable);
    else
        throw CPException(kResourceFileNotFoundError);
    // Reached only after a successful open, so an exception above leaves the reference as it was.
    mResourcesRef = file;
    return file;
}

// For a fork, an existing companion is an error and is not overwritten. For the file itself, the
// map is written only when the file has zero bytes; one with content, or whose size cannot be
// read, is left alone without an error.
void CMacFileStream::CreateResourcesFork(bool inFork)
{
    const CPFileSpec spec = Spec();
    if (!CPIsFile(spec))
        throw CPException(kUnusableReferenceError);
    const fs::path& path = spec.GetPath();
    std::error_code ec;
    if (inFork) {
        if (fs::exists(ResourceForkPath(path), ec))
            throw CPException(static_cast<short>(kFileDuplicateNameError));
        WriteWhole(ResourceForkPath(path), EmptyResourceMap());
    } else if (fs::file_size(path, ec) == 0 && !ec) {
        WriteWhole(path, EmptyResourceMap());
    }
}

// Copies and flattening ---------------------------------------------------------------

void CMacFileStream::CopyResourcesFork(const CPFileSpec& target, bool fromFork, bool toFork)
{
    // The source is read whole before the target is touched, so a missing fork throws while the
    // target is still unchanged. The two flags choose each side separately: from the fork or the
    // file's content, to the fork or the file's content.
    const fs::path path = Spec().GetPath();
    std::vector<unsigned char> bytes;
    if (fromFork) {
        auto fork = ReadFork(path);
        if (!fork)
            throw CPException(kResourceFileNotFoundError);
        bytes = std::move(*fork);
    } else {
        bytes = ReadWholeFile(path);
    }
    if (toFork) {
        // The fork is stored beside the target, in its "._N", so the target itself is created
        // first if it is missing.
        if (!CPIsFile(target))
            Check(CreateEmptyFile(target.GetPath()));
        Check(WriteFork(target.GetPath(), bytes));
    } else {
        WriteWhole(target.GetPath(), bytes);
    }
}

void CMacFileStream::CreateDataFork(unsigned int creator, unsigned int type)
{
    Create(creator, type, false, false);
}

void CMacFileStream::CopyDataFork(const CPFileSpec& target)
{
    // Type and bytes are taken from the source before the copy is created. As GetFileType can fall
    // back on the content, a document without a recorded type passes the recognised one on to its
    // copy.
    const unsigned int creator = GetFileCreator();
    const unsigned int type = GetFileType(true);
    std::vector<unsigned char> bytes = ReadWholeFile(Spec().GetPath());
    CMacFileStream copy(target);
    copy.CreateDataFork(creator, type);
    WriteWhole(target.GetPath(), bytes);
}

// Flat means that the companion exists and the fork is gone. With both present, as after an
// interrupted flattening, the answer is false and FlattenFile can be run again to finish.
bool CMacFileStream::IsFlatten(const unsigned char* companionName)
{
    return CPIsFile(CompanionOf(companionName)) && !HasResources(true);
}

void CMacFileStream::FlattenFile(const unsigned char* companionName)
{
    const CPFileSpec companion = CompanionOf(companionName);
    const fs::path path = Spec().GetPath();
    if (!ReadFork(path)) {
        if (CPIsFile(companion))
            return;  // already flat
        throw CPException(kResourceFileNotFoundError);
    }
    // A companion already there holds what this program wrote last, newer
    // than the fork it was first read from: it stays.
    if (!CPIsFile(companion))
        CopyResourcesFork(companion, true, false);
    // The fork is emptied last, once the companion is on disk, so a failure before this leaves the
    // resources in at least one place. Other entries of "._N" stay.
    Check(WriteFork(path, {}));
}

void CMacFileStream::UnflattenFile(const unsigned char* companionName)
{
    const CPFileSpec companion = CompanionOf(companionName);
    if (!CPIsFile(companion))
        throw CPException(kUnusableReferenceError);
    // The fork is written before the companion is deleted. If the deletion fails both remain, and
    // opening goes on using the companion.
    CMacFileStream(companion).CopyResourcesFork(Spec(), false, true);
    if (!CPDeleteFile(companion))
        throw CPException(static_cast<short>(kFileIOError));
}

void CMacFileStream::FlattenFolder(short count, const unsigned int* types)
{
    WalkFolder(true, count, types);
}

void CMacFileStream::UnflattenFolder(short count, const unsigned int* types)
{
    WalkFolder(false, count, types);
}

// Goes down into subfolders by making a stream on each one. An exception from an item ends the
// whole walk, and the items already converted stay converted.
void CMacFileStream::WalkFolder(bool flatten, short count, const unsigned int* types)
{
    const CPFileSpec folder = Spec();
    if (!CPIsFolder(folder))
        return;
    CPFileSpecArray items;
    // The list is complete before any file changes, so companions created by the loop are not
    // visited in it. One deleted by unflattening may still be listed; it is no longer a file and
    // fails the test below.
    CPGetDirectoryItems(folder, &items, true, false);
    for (const CPFileSpec& item : items) {
        std::error_code ec;
        if (fs::is_symlink(item.GetPath(), ec))
            continue;  // a link may lead back up the tree
        CMacFileStream stream(item);
        if (CPIsFolder(item)) {
            flatten ? stream.FlattenFolder(count, types) : stream.UnflattenFolder(count, types);
            continue;
        }
        // Passes over files with nothing to convert, for which FlattenFile or UnflattenFile could
        // throw and stop the walk.
        if (!(flatten ? stream.HasResources(true) : stream.IsFlatten(nullptr)))
            continue;
        // A count of zero or less means every type, and `types` is then not read, so it may be
        // null.
        if (count > 0 && std::find(types, types + count, stream.GetFileType(true)) == types + count)
            continue;
        flatten ? stream.FlattenFile(nullptr) : stream.UnflattenFile(nullptr);
    }
}
