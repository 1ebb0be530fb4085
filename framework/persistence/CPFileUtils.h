#pragma once
// File references and the operations on the file system. A CPFileSpec is a
// plain value holding an item's full path in UTF-8; it may name an item that
// does not exist, and a folder's path carries no trailing "/".
//
// Texts given as `const unsigned char*` are length-prefixed Mac Roman (the
// form of stored fields and string lists); every such operation also takes
// UTF-8 text, which alone reaches names Mac Roman cannot write. Texts given
// back as Mac Roman are for display: a character Mac Roman lacks shows as
// "?" and paths past 255 characters are cut; the UTF-8 forms are whole.
//
// A "file" is an existing item that is not a folder, a "folder" an existing
// directory (a package counts as a folder). A document's resource fork file
// and Finder info beside it follow it through copies, moves, renames,
// replacements and deletions, and stay out of listings. No operation throws
// or shows anything: each reports through its result (true when done).

#include "framework/core/CPDate.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class CPFileSpec {
public:
    CPFileSpec() = default;
    // The path as given (see CPFullPathToFileSpec for a normalised one).
    explicit CPFileSpec(std::filesystem::path path) : mPath(std::move(path)) {}

    const std::filesystem::path& GetPath() const { return mPath; }
    void SetPath(std::filesystem::path path) { mPath = std::move(path); }
    std::string GetUtf8Path() const { return mPath.string(); }
    bool IsEmpty() const { return mPath.empty(); }

    bool operator==(const CPFileSpec& other) const = default;

private:
    std::filesystem::path mPath;
};

// Lists of references. (A CPArray_T moves its items as raw bytes, which a
// path does not survive.)
using CPFileSpecArray = std::vector<CPFileSpec>;

// References and names ------------------------------------------------------

// A reference from a full path: "." parts, doubled and trailing "/" removed;
// a relative path is taken from the current folder. False for an empty text.
bool CPFullPathToFileSpec(const unsigned char* path, CPFileSpec* out);
bool CPFullPathToFileSpec(std::string_view utf8Path, CPFileSpec* out);
// The reference's normalised path; the folder flag changes nothing in it.
bool CPFileSpecToString(const CPFileSpec& spec, unsigned char* out, bool isFolder);
bool CPFileSpecToString(const CPFileSpec& spec, std::string* out, bool isFolder);
// The path (not a URL); true.
bool CPGetFileURL(const CPFileSpec& spec, unsigned char* out);
// Does nothing; false.
bool CPGetFolderURL(const CPFileSpec& spec, unsigned char* out);
// True when the two normalised paths are the same text.
bool CPEqualFileSpec(const CPFileSpec& a, const CPFileSpec& b);

// The last component; without the extension it is cut before the last "."
// (".dropbox" gives the empty text). False when the reference has no name.
bool CPGetFileName(const CPFileSpec& spec, unsigned char* out, bool withExtension);
bool CPGetFileName(const CPFileSpec& spec, std::string* out, bool withExtension);
// Replaces the last component; false for an empty name or reference.
bool CPSetFileName(CPFileSpec* spec, const unsigned char* name);
bool CPSetFileName(CPFileSpec* spec, std::string_view utf8Name);
// Whether the whole path ends with the suffix; case and diacritics count
// only when `sensitive`.
bool CPFileNameEndsWith(const CPFileSpec& spec, const unsigned char* suffix, bool sensitive);
bool CPFileNameEndsWith(const CPFileSpec& spec, std::string_view utf8Suffix, bool sensitive);
// Appends the text to the path.
void CPFileNameConcat(CPFileSpec* spec, const unsigned char* text);
void CPFileNameConcat(CPFileSpec* spec, std::string_view utf8Text);
// The name is longer than the extension and ends with "." and the extension,
// case and diacritics ignored.
bool CPFileExtensionIs(const CPFileSpec& spec, const unsigned char* extension);
bool CPFileExtensionIs(const CPFileSpec& spec, std::string_view utf8Extension);

// The parent folder; true when it is a folder.
bool CPGetDirectory(const CPFileSpec& spec, CPFileSpec* out);
// folder/name; true when it is a folder (resp. a file). The flags are unused.
bool CPGetSubDirectory(const CPFileSpec& folder, const unsigned char* name, CPFileSpec* out);
bool CPGetSubDirectory(const CPFileSpec& folder, std::string_view utf8Name, CPFileSpec* out);
bool CPGetSubFile(const CPFileSpec& folder, const unsigned char* name, CPFileSpec* out, unsigned int flags = 0);
bool CPGetSubFile(const CPFileSpec& folder, std::string_view utf8Name, CPFileSpec* out, unsigned int flags = 0);
// Whether a name read from a file, which stands for an item of a folder,
// stays in it once joined: not empty, neither "." nor "..", without "/" or
// a zero byte. With `path`, a relative path below the folder whose every
// part is such a name ("Pièces/facture.pdf"), never one that starts with
// "/". A reference that may lie anywhere (a member account's) is no such
// name.
bool CPNameStaysInFolder(std::string_view utf8Name, bool path = false);
bool CPIsFolder(const CPFileSpec& spec);
bool CPIsFile(const CPFileSpec& spec);

// Listing -------------------------------------------------------------------

// Item n (1-based) of the folder in the file system's order, hidden items
// included, with whether it is a folder (the last argument may be null).
bool CPGetNthDirectoryItem(const CPFileSpec& folder, long n, CPFileSpec* out, bool* outIsFolder);
// The n-th file (resp. folder) in listing order.
bool CPGetNthDirectoryFileItem(const CPFileSpec& folder, long n, CPFileSpec* out);
bool CPGetNthDirectoryFolderItem(const CPFileSpec& folder, long n, CPFileSpec* out);
// Empties the array, then appends the folder's items (folders only when
// asked), sorted by name when asked. False when the folder cannot be listed.
bool CPGetDirectoryItems(const CPFileSpec& folder, CPFileSpecArray* array, bool includeFolders, bool sort);

// Comparisons in the form of array comparison functions (index and context
// unused): names case- and diacritic-sensitively; dates to the calendar day.
std::int64_t CPCompareFileSpecByName(const CPFileSpec& a, const CPFileSpec& b, unsigned int index = 0,
                                     void* context = nullptr);
std::int64_t CPCompareFileSpecByCreationDate(const CPFileSpec& a, const CPFileSpec& b, unsigned int index = 0,
                                             void* context = nullptr);
std::int64_t CPCompareFileSpecByModificationDate(const CPFileSpec& a, const CPFileSpec& b, unsigned int index = 0,
                                                 void* context = nullptr);

// Attributes ----------------------------------------------------------------

// False only when the item is known to be hidden.
bool CPFileIsVisible(const CPFileSpec& spec);
bool CPSetFileVisible(const CPFileSpec& spec, bool visible);
// Four-character codes (0 when none); the flag is unused.
unsigned int CPGetFileType(const CPFileSpec& spec, bool flag = false);
unsigned int CPGetFileCreator(const CPFileSpec& spec);
bool CPSetFileType(const CPFileSpec& spec, unsigned int type);
bool CPSetFileCreator(const CPFileSpec& spec, unsigned int creator);
// 0 when unreadable.
CPDate CPGetFileCreationDate(const CPFileSpec& spec);
CPDate CPGetFileModificationDate(const CPFileSpec& spec);

// Changing the file system --------------------------------------------------

// Creates the folder and any missing parents.
bool CPMakeDirectory(const CPFileSpec& spec);
// The same, answering the system's code: 0 when the folder is there, else
// why it could not be made.
short CPMakeDirectoryCode(const CPFileSpec& spec);
bool CPMakeDirectory(const CPFileSpec& spec, CPFileSpec* out);
// folder/name, made when it is not a folder yet; `out` set on success.
bool CPMakeDirectory(const CPFileSpec& folder, const unsigned char* name, CPFileSpec* out);
bool CPMakeDirectory(const CPFileSpec& folder, std::string_view utf8Name, CPFileSpec* out);
// Copies the file to destFolder/name; fails, changing nothing, when that
// name is taken.
bool CPCopyFile(const CPFileSpec& src, const CPFileSpec& destFolder, const unsigned char* name);
bool CPCopyFile(const CPFileSpec& src, const CPFileSpec& destFolder, std::string_view utf8Name);
// Moves the item into destFolder under its own name (never replacing).
bool CPMoveFile(const CPFileSpec& src, const CPFileSpec& destFolder);
// Gives the item a new name in its folder (never replacing); `out`, when
// given, names the renamed item.
bool CPRenameFile(const CPFileSpec& spec, const unsigned char* name, CPFileSpec* out);
bool CPRenameFile(const CPFileSpec& spec, std::string_view utf8Name, CPFileSpec* out);
bool CPRenameFolder(const CPFileSpec& spec, const unsigned char* name, CPFileSpec* out);
bool CPRenameFolder(const CPFileSpec& spec, std::string_view utf8Name, CPFileSpec* out);
// Both must be files: b's content takes a's name in one step and b's name
// is gone.
bool CPSwapFiles(const CPFileSpec& a, const CPFileSpec& b);
bool CPDeleteFile(const CPFileSpec& spec);
// The folder with everything in it.
bool CPDeleteFolder(const CPFileSpec& spec);
// Deletes every item of the folder; false at the first that resists.
bool CPDeleteFolderContent(const CPFileSpec& folder);
// Makes destFolder/name (or takes it when it is a folder), then copies every
// item of src into it, folders recursively; false at the first failure.
bool CPCopyFolder(const CPFileSpec& src, const CPFileSpec& destFolder, const unsigned char* name);
bool CPCopyFolder(const CPFileSpec& src, const CPFileSpec& destFolder, std::string_view utf8Name);
bool CPIsPackage(const CPFileSpec& spec);
// For a folder; false for anything else.
bool CPMakePackage(const CPFileSpec& spec, bool isPackage);
bool CPCopyPackage(const CPFileSpec& src, const CPFileSpec& destFolder, const unsigned char* name);
bool CPCopyPackage(const CPFileSpec& src, const CPFileSpec& destFolder, std::string_view utf8Name);
bool CPDeletePackage(const CPFileSpec& spec);

// Workspace -----------------------------------------------------------------

// Opens the item's folder in the file browser; false (the item cannot be
// shown selected).
bool CPShowFile(const CPFileSpec& spec);
bool CPShowFolderContent(const CPFileSpec& spec);
// Opens the item with its default application; false when the desktop
// could not (no such item, no application for it). The flags are unused:
// a document is printed through the print pipeline (CPPdfPrint.h).
bool CPOpenFile(const CPFileSpec& spec, bool flag1 = false, bool flag2 = false);
// Plays the sound file without waiting.
bool CPPlayAudio(const CPFileSpec& spec);

// Archives ------------------------------------------------------------------

// Zips every file of the folder's tree, without folder names, into the new
// archive destFolder/name.
bool CPZipFolderTo(const CPFileSpec& folder, const CPFileSpec& destFolder, const unsigned char* name);
bool CPZipFolderTo(const CPFileSpec& folder, const CPFileSpec& destFolder, std::string_view utf8Name);
// Zips the one file into the new archive zipFile.
bool CPZipFileTo(const CPFileSpec& file, const CPFileSpec& zipFile);
// Extracts the archive into the folder, keeping files that exist there
// already; true when every entry was extracted. An archive with an entry
// named by an absolute path or climbing out with ".." is refused whole.
bool CPUnzipFolderTo(const CPFileSpec& zipFile, const CPFileSpec& destFolder);
// Extracts the archive into a work folder beside it ("data.zip_1" …), copies
// the first file at its top into destFolder under its own name (`out` names
// the copy) and removes the work folder; true when the copy is a file.
bool CPUnzipFileTo(const CPFileSpec& zipFile, const CPFileSpec& destFolder, CPFileSpec* out);
// The same into the archive's own folder.
bool CPUnzipFile(const CPFileSpec& zipFile, CPFileSpec* out);
// Writes the entry's bytes atomically to destFolder/destName; false when the
// entry is missing, empty or damaged.
bool CPExtractFileFromZip(const CPFileSpec& zipFile, const unsigned char* entryName, const CPFileSpec& destFolder,
                          const unsigned char* destName);
bool CPExtractFileFromZip(const CPFileSpec& zipFile, std::string_view entryName, const CPFileSpec& destFolder,
                          std::string_view utf8DestName);

// Standard folders (false when the system gives none) ----------------------

// The running program's own file.
bool CPGetApplicationFileSpec(CPFileSpec* out);
bool CPGetUserFolder(CPFileSpec* out);
bool CPGetDocumentsFolder(CPFileSpec* out);
// With `create`, the folder is made when it is missing; false when it is
// still not there (`out` then names it when the system names one).
bool CPGetDocumentsFolder(CPFileSpec* out, bool create);
bool CPGetDesktopFolder(CPFileSpec* out);
// The user's folder of application data (shared by applications).
bool CPGetApplicationsDataFolder(CPFileSpec* out);
// Its sub-folder named by the application's identifier, made when missing.
bool CPGetApplicationDataFolder(CPFileSpec* out, bool create);
// The user's configuration folder.
bool CPGetPreferencesFolder(CPFileSpec* out);
bool CPGetApplicationsFolder(CPFileSpec* out);
// The user's cache folder / the application's identifier (not made here).
bool CPGetCacheFolder(CPFileSpec* out);
bool CPGetTemporaryFolder(CPFileSpec* out);
