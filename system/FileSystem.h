#pragma once

// The file system as the framework needs it beyond the standard library:
// items that travel together, Finder type and creator codes, visibility and
// package marks, dates, standard folders, the desktop's file browser and
// default applications, open files by descriptor, document locks and atomic
// whole-file writes. Paths are UTF-8.
//
// A document N keeps its resource fork in the file "N.rsrc" beside it, and
// may carry Finder info (and, when it comes from macOS, a resource fork) in
// the AppleDouble file "._N" (whose entries AppleDouble.h reads and writes).
// Both are its companions: they are copied, moved, replaced and deleted with
// it and left out of folder listings while N is there. A document open for
// writing also has a lock file ".N.lock".

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FileAccess;

// Classic file-system result codes, what callers of the framework see when
// an operation on a file fails; 0 is success.
inline constexpr int kFileNoError = 0;
inline constexpr int kFileDiskFullError = -34;
inline constexpr int kFileIOError = -36;
inline constexpr int kFileEndError = -39;
inline constexpr int kFilePositionError = -40;
inline constexpr int kFileNotFoundError = -43;
inline constexpr int kFileWriteProtectedError = -44;
inline constexpr int kFileBusyError = -47;
inline constexpr int kFileDuplicateNameError = -48;
inline constexpr int kFilePermissionError = -54;
inline constexpr int kFileBoundsError = -1309;
// The folder, not the file, refuses: no file may be made, renamed or
// removed in it (a folder the user may not write in).
inline constexpr int kFolderPermissionError = -5000;

// The code of an errno value.
int FileErrorFromErrno(int error);
// The same for an operation on the folder's entries (making, renaming or
// removing a file), where a refused permission is the folder's.
int FolderErrorFromErrno(int error);

// ---------------------------------------------------------------------------
// Companions and listing

std::filesystem::path ResourceForkPath(const std::filesystem::path& item);
std::filesystem::path AppleDoublePath(const std::filesystem::path& item);
std::filesystem::path LockFilePath(const std::filesystem::path& item);

struct FolderItem {
    std::filesystem::path path;
    bool isFolder = false;
};

// The items of a folder in the byte order of their names, hidden ones
// included, without the companions and lock files of the items present;
// nothing when the folder cannot be read. The order is the names', never the
// one the file system happens to give, so that a list built from a folder
// (the account models, the mode sets) reads the same on every machine.
std::optional<std::vector<FolderItem>> ListFolder(const std::filesystem::path& folder);

// ---------------------------------------------------------------------------
// Changing the file system. Each returns 0 or a classic code; companions
// follow their item, and nothing ever replaces an existing item unless said.

// Creates the folder and its missing parents (0 when it already is one).
int CreateFolder(const std::filesystem::path& folder);
// A new empty file; kFileDuplicateNameError when the name is taken.
int CreateEmptyFile(const std::filesystem::path& file);
// Copies a file with its companions, data, permissions and modification
// time. Each copy is written under a temporary name and then given its
// name, so no half-written file ever stands under `to`.
int CopyItem(const std::filesystem::path& from, const std::filesystem::path& to);
// Renames a file or folder with its companions, within one file system.
int MoveItem(const std::filesystem::path& from, const std::filesystem::path& to);
// Removes a file, or a folder with everything in it, and its companions;
// kFileNotFoundError when there is no such item. Links are removed, never
// followed.
int DeleteItem(const std::filesystem::path& item);
// Puts the file `replacement` in the place of the file `target` in one
// rename: afterwards target's name holds replacement's content and
// companions, and replacement's name is gone.
int ReplaceItem(const std::filesystem::path& target, const std::filesystem::path& replacement);
// Writes the whole file through a temporary file in the same folder that is
// synced and renamed over the old one (which stays intact on any failure);
// SaveFile.h does the same for a content written piece by piece.
// The file access given (FileAccess.h), or the thread's current one.
int WriteFileAtomically(const std::filesystem::path& file, const void* data, std::size_t size);
int WriteFileAtomically(const std::filesystem::path& file, const void* data, std::size_t size, FileAccess& access);

// Building blocks: a new file with a unique hidden name beside `beside`,
// open for writing (its path and descriptor given back); a plain rename
// that never replaces what stands at `to`.
int CreateTemporaryFileBeside(const std::filesystem::path& beside, std::filesystem::path* path, int* descriptor);
// The start of the name of every temporary file made beside `file`
// (".N.tmp-"), which six letters or digits end.
std::string TemporaryPrefixOf(const std::filesystem::path& file);
// Removes the temporary files beside `file` that a save killed before its
// rename left: only names of that file's exact temporary form, nothing
// else. 0, or the first failure (the others still removed).
int RemoveStaleTemporaries(const std::filesystem::path& file);
// The same for `file` and for every numbered copy of it ("N.2", "N.3" …,
// as a backup that must not overwrite an earlier one of its name is
// saved): their temporaries (".N.2.tmp-" and six letters or digits) go too.
int RemoveStaleTemporariesOfNumberedCopies(const std::filesystem::path& file);
// Both at once for several files, each folder read once: the files (with
// `numbered`, their numbered copies too), in any folders.
struct StaleTemporariesOf {
    std::filesystem::path file;
    bool numbered = false;
};
int RemoveStaleTemporaries(const std::vector<StaleTemporariesOf>& files);
// The files beside `file` whose names are of its exact temporary form, as
// RemoveStaleTemporaries would take them (their own companions, named
// after them, are not listed); none when the folder cannot be read.
std::vector<std::filesystem::path> TemporariesOf(const std::filesystem::path& file);
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// ---------------------------------------------------------------------------
// Attributes

// The type (creator) code from the Finder info of "._N" when it holds one,
// else the type from the name's extension (.cpt 'CPT3', .soc and .grp
// 'SOC3', .txt, .csv, .qif … 'TEXT', .xml 'XML ' …), else from the first
// bytes (PDF, XML, zip, plain text); 0 when nothing tells it.
uint32_t FileTypeCode(const std::filesystem::path& item);
uint32_t FileCreatorCode(const std::filesystem::path& item);
// The type the name's extension alone tells; 0 when it tells none.
uint32_t FileTypeCodeForName(const std::filesystem::path& item);
// Records the code in the Finder info of "._N", keeping what else the file
// holds; nothing is written when the item already reports that code.
int SetFileTypeCode(const std::filesystem::path& item, uint32_t type);
int SetFileCreatorCode(const std::filesystem::path& item, uint32_t creator);

// Hidden: a name beginning with ".", a name listed in the folder's ".hidden"
// file (what the desktop's file browsers honour), or the Finder's invisible
// flag. Hiding adds the name to ".hidden"; showing removes it from there and
// clears the flag, and fails for a name beginning with ".".
bool IsHiddenItem(const std::filesystem::path& item);
int SetHiddenItem(const std::filesystem::path& item, bool hidden);

// A package is a folder whose Finder info carries the bundle flag.
bool IsPackageFolder(const std::filesystem::path& folder);
int SetPackageFolder(const std::filesystem::path& folder, bool isPackage);

// Seconds since 1970 UTC; nothing when the file system does not tell.
std::optional<int64_t> ItemCreationTime(const std::filesystem::path& item);
std::optional<int64_t> ItemModificationTime(const std::filesystem::path& item);

// ---------------------------------------------------------------------------
// Standard folders and the desktop

enum class StandardFolder {
    Home,
    Documents,
    Desktop,
    ApplicationData,  // the user's data folder shared by applications (~/.local/share)
    Preferences,      // the user's configuration folder (~/.config)
    Applications,     // where the machine's applications are declared
    Caches,           // the user's cache folder (~/.cache)
    Temporary,
};

std::optional<std::filesystem::path> StandardFolderPath(StandardFolder folder);
// The same folder, made with its parents when it is missing (the documents
// folder of a new home, say); `made` tells whether the folder is there now.
std::optional<std::filesystem::path> StandardFolderPath(StandardFolder folder, bool* made);
// The running program's own file.
std::optional<std::filesystem::path> ApplicationFilePath();

// Each needs a running GUI application and returns false without one.
bool OpenInFileBrowser(const std::filesystem::path& folder);
bool OpenWithDefaultApplication(const std::filesystem::path& item);
// Hands what those two would give the desktop to `opener` instead, which
// answers in their place (they still check that the item exists first);
// null gives them back to the desktop.
void SetDesktopOpenerForTesting(std::function<bool(const std::filesystem::path&)> opener);
// Plays the sound file through the system's player without waiting; false
// when the file is missing or no player is installed.
bool PlaySoundFile(const std::filesystem::path& file);

// The desktop's trash, where an item goes to be recovered by the user rather
// than destroyed; its companions go with it.
class Trash {
public:
    virtual ~Trash() = default;
    // 0 or a classic code (kFileNotFoundError for a missing item).
    virtual int MoveToTrash(const std::filesystem::path& item) = 0;
};

int MoveItemToTrash(const std::filesystem::path& item);
// Puts a trash in place of the desktop's (null: the desktop's again);
// returns the one installed before.
std::unique_ptr<Trash> InstallTrash(std::unique_ptr<Trash> trash);

// ---------------------------------------------------------------------------
// Open files by descriptor. Each returns 0 or a classic code.

enum FileChannelAccess { kFileChannelRead = 1, kFileChannelWrite = 2, kFileChannelReadWrite = 3 };

int OpenFileChannel(const std::filesystem::path& file, int access, int* descriptor);
// Syncs to disk first when asked.
int CloseFileChannel(int descriptor, bool sync);
// Puts the file's data (and its length) on disk before returning.
int SyncFileChannel(int descriptor);
int SeekFileChannel(int descriptor, int64_t position);
int FileChannelPosition(int descriptor, int64_t* position);
int FileChannelSize(int descriptor, int64_t* size);
int ResizeFileChannel(int descriptor, int64_t size);
// Move up to `count` bytes, retrying short transfers; `moved` gives the
// count done (fewer only at the end of the file for reads).
int ReadFileChannel(int descriptor, void* data, std::size_t count, std::size_t* moved);
int WriteFileChannel(int descriptor, const void* data, std::size_t count, std::size_t* moved);

// ---------------------------------------------------------------------------
// Document locks: the lock file ".N.lock" beside document N records which
// process on which machine holds it and since when. A lock whose process has
// died on this machine is taken over.

class DocumentLock {
public:
    enum class Outcome { Acquired, HeldByOther, Unavailable };
    struct Holder {
        int64_t processId = 0;
        std::string hostName;
        std::string applicationName;
        int64_t since = 0;  // seconds since 1970 UTC
    };

    explicit DocumentLock(const std::filesystem::path& document);
    DocumentLock(const DocumentLock&) = delete;
    DocumentLock& operator=(const DocumentLock&) = delete;
    ~DocumentLock();  // releases the lock when held

    // Unavailable when the lock file cannot be made (a read-only folder).
    Outcome TryLock();
    void Unlock();
    bool IsLocked() const;
    // Who holds the document now, when anyone does.
    std::optional<Holder> CurrentHolder() const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};
