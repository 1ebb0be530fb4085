/*
 * Implements the file and folder operations on CPFileSpec paths: naming, listing, attributes,
 * copying, deleting, archives and standard folders. Overloads taking Pascal strings convert them
 * to UTF-8 and call the UTF-8 overload or a shared helper, so the rules live in one place.
 * Functions here check their arguments, build a path with Child or Normalised, call the system
 * layer and mostly reduce its error code to a bool. The larger operations, such as CPCopyFolder
 * and CPUnzipFileTo, are built from the smaller ones. No state is kept between calls.
 */
#include "framework/persistence/CPFileUtils.h"

#include "framework/core/CPBridge.h"
#include "system/FileSystem.h"
#include "system/SystemInfo.h"
#include "system/UnicodeText.h"
#include "system/Zip.h"

#include <algorithm>
#include <cstring>

namespace fs = std::filesystem;

namespace {

std::string Utf8(const unsigned char* macRoman)
{
    return CPPStringToUtf8(macRoman);
}

// Looks at the item itself and does not follow a link, so a link whose target is gone still counts
// as existing. CPIsFile follows links and says no for the same path.
bool Exists(const fs::path& p)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// The path without "." parts, doubled or trailing separators, made absolute
// from the current folder, as a file URL would give it.
fs::path Normalised(const fs::path& path)
{
    // An empty path stays empty; made absolute, it would turn into the current folder and an unset
    // reference would pass for a real one.
    if (path.empty())
        return path;
    fs::path absolute = path;
    if (!absolute.is_absolute()) {
        std::error_code ec;
        absolute = fs::current_path(ec) / path;
    }
    // Works on the text alone and resolves no links: "/a/./b//c/" becomes "/a/b/c". Normalising
    // "/a/b/.." leaves "/a/", hence the trimming after it; the size test keeps "/" itself.
    std::string text = absolute.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// Trailing separators go first, because the filename of "/a/b/" is empty while that of "/a/b" is
// "b". The root and an empty reference both give an empty name, which callers use as a refusal.
std::string NameOf(const CPFileSpec& spec)
{
    std::string text = spec.GetUtf8Path();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return fs::path(text).filename().string();
}

// Cuts at the last dot only: "a.tar.gz" gives "a.tar". A name whose one dot comes first, such as
// ".profile", gives an empty string.
std::string WithoutExtension(const std::string& name)
{
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Only builds the path; whether the item exists is left to the caller.
CPFileSpec Child(const CPFileSpec& folder, std::string_view name)
{
    return CPFileSpec(folder.GetPath() / fs::path(std::string(name)));
}

// A date of 0 stands for no date: a missing time and one that cannot be converted both end there,
// so the date functions do not throw for them.
CPDate ToCPDate(const std::optional<int64_t>& seconds)
{
    if (!seconds)
        return 0;
    try {
        return CPDateFromUnixSeconds(*seconds);
    } catch (...) {
        return 0;  // outside what a CPDate holds
    }
}

bool Succeeded(int code)
{
    return code == kFileNoError;
}

// Whether `inner` is `outer` or lies below it.
bool IsWithin(const fs::path& inner, const fs::path& outer)
{
    std::error_code ec;
    // Links are resolved in the part of the path that exists, so a destination not yet made can be
    // compared. An outer path that cannot be resolved comes back empty and then counts as
    // containing everything, which makes CPCopyFolder refuse.
    const fs::path a = fs::weakly_canonical(inner, ec);
    const fs::path b = fs::weakly_canonical(outer, ec);
    // Compares whole path components. "/a/bc" is not within "/a/b", though a plain text prefix
    // test would say so.
    auto [endB, endA] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return endB == b.end();
}

// Serves files and folders alike and keeps the item in its parent folder. *out may be null and is
// written only after the move succeeded, so a caller may pass the same reference as source and
// result.
bool Rename(const CPFileSpec& spec, std::string_view name, CPFileSpec* out)
{
    if (spec.IsEmpty() || name.empty())
        return false;
    const CPFileSpec renamed(spec.GetPath().parent_path() / fs::path(std::string(name)));
    if (!Succeeded(MoveItem(spec.GetPath(), renamed.GetPath())))
        return false;
    if (out)
        *out = renamed;
    return true;
}

bool FromStandardFolder(StandardFolder which, CPFileSpec* out)
{
    const auto path = StandardFolderPath(which);
    if (!path)
        return false;
    *out = CPFileSpec(*path);
    return true;
}

// Reduces a comparison result of whatever size to -1, 0 or 1.
int64_t Sign(int value)
{
    return (value > 0) - (value < 0);
}

}  // namespace

// References and names -------------------------------------------------------

bool CPFullPathToFileSpec(const unsigned char* path, CPFileSpec* out)
{
    return CPFullPathToFileSpec(Utf8(path), out);
}

bool CPFullPathToFileSpec(std::string_view utf8Path, CPFileSpec* out)
{
    // A path with a NUL inside is refused, since system calls taking C strings would stop there
    // and act on a shorter path.
    if (utf8Path.empty() || utf8Path.find('\0') != std::string_view::npos)
        return false;
    *out = CPFileSpec(Normalised(fs::path(std::string(utf8Path))));
    return true;
}

// The output is written even on failure, when it becomes an empty string.
bool CPFileSpecToString(const CPFileSpec& spec, unsigned char* out, bool isFolder)
{
    std::string text;
    const bool done = CPFileSpecToString(spec, &text, isFolder);
    CPUtf8ToPString(text, out);
    return done;
}

// The folder flag has no effect: a folder's path gets no trailing separator.
bool CPFileSpecToString(const CPFileSpec& spec, std::string* out, bool)
{
    *out = Normalised(spec.GetPath()).string();
    return !out->empty();
}

// Gives the plain absolute path as CPFileSpecToString does. The result is true even for an empty
// reference, whose text is empty.
bool CPGetFileURL(const CPFileSpec& spec, unsigned char* out)
{
    CPFileSpecToString(spec, out, false);
    return true;
}

bool CPGetFolderURL(const CPFileSpec&, unsigned char*)
{
    return false;
}

// Compares normalised text, so "/a/./b/" equals "/a/b" and neither needs to exist. Two paths that
// reach one file through a link are different here.
bool CPEqualFileSpec(const CPFileSpec& a, const CPFileSpec& b)
{
    return Normalised(a.GetPath()) == Normalised(b.GetPath());
}

// The result tells whether there was a name before the extension was cut: ".profile" without
// extension gives an empty text and still true.
bool CPGetFileName(const CPFileSpec& spec, std::string* out, bool withExtension)
{
    const std::string name = NameOf(spec);
    *out = withExtension ? name : WithoutExtension(name);
    return !name.empty();
}

bool CPGetFileName(const CPFileSpec& spec, unsigned char* out, bool withExtension)
{
    std::string name;
    const bool done = CPGetFileName(spec, &name, withExtension);
    CPUtf8ToPString(name, out);
    return done;
}

bool CPSetFileName(CPFileSpec* spec, const unsigned char* name)
{
    return CPSetFileName(spec, Utf8(name));
}

// Changes the reference only; CPRenameFile is what touches the disk.
bool CPSetFileName(CPFileSpec* spec, std::string_view utf8Name)
{
    if (spec->IsEmpty() || utf8Name.empty())
        return false;
    // Normalised first, because the parent of "/a/b/" would be "/a/b" and the new name would land
    // one level too deep.
    fs::path parent = fs::path(Normalised(spec->GetPath())).parent_path();
    spec->SetPath(parent / fs::path(std::string(utf8Name)));
    return true;
}

bool CPFileNameEndsWith(const CPFileSpec& spec, const unsigned char* suffix, bool sensitive)
{
    return CPFileNameEndsWith(spec, Utf8(suffix), sensitive);
}

// Tests the end of the whole path, not of the name alone. The sensitive form compares bytes; the
// other folds both texts in the same way before comparing.
bool CPFileNameEndsWith(const CPFileSpec& spec, std::string_view utf8Suffix, bool sensitive)
{
    const std::string path = spec.GetUtf8Path();
    if (sensitive)
        return std::string_view(path).ends_with(utf8Suffix);
    return FoldText(path, true, true).ends_with(FoldText(utf8Suffix, true, true));
}

void CPFileNameConcat(CPFileSpec* spec, const unsigned char* text)
{
    CPFileNameConcat(spec, Utf8(text));
}

// Appends to the path text without adding a separator: "/a/b.zip" with "_1" becomes "/a/b.zip_1".
// CPUnzipFileTo relies on this to name its work folder.
void CPFileNameConcat(CPFileSpec* spec, std::string_view utf8Text)
{
    spec->SetPath(spec->GetUtf8Path() + std::string(utf8Text));
}

bool CPFileExtensionIs(const CPFileSpec& spec, const unsigned char* extension)
{
    return CPFileExtensionIs(spec, Utf8(extension));
}

// The extension is given without its dot and may hold dots itself: "a.tar.gz" matches both "gz"
// and "tar.gz". The name ".txt" matches "txt" as well.
bool CPFileExtensionIs(const CPFileSpec& spec, std::string_view utf8Extension)
{
    const std::string name = FoldText(NameOf(spec), true, true);
    const std::string extension = FoldText(utf8Extension, true, true);
    return name.size() > extension.size() && name.ends_with("." + extension);
}

// *out is filled before the folder is tested, so after false it may name a parent that does not
// exist. It stays untouched only for an empty reference.
bool CPGetDirectory(const CPFileSpec& spec, CPFileSpec* out)
{
    if (spec.IsEmpty())
        return false;
    *out = CPFileSpec(fs::path(Normalised(spec.GetPath())).parent_path());
    return CPIsFolder(*out);
}

bool CPGetSubDirectory(const CPFileSpec& folder, const unsigned char* name, CPFileSpec* out)
{
    return CPGetSubDirectory(folder, Utf8(name), out);
}

bool CPGetSubDirectory(const CPFileSpec& folder, std::string_view utf8Name, CPFileSpec* out)
{
    *out = Child(folder, utf8Name);
    return CPIsFolder(*out);
}

bool CPGetSubFile(const CPFileSpec& folder, const unsigned char* name, CPFileSpec* out, unsigned int flags)
{
    return CPGetSubFile(folder, Utf8(name), out, flags);
}

// *out is set even when the result is false. CPFileStream depends on that to name a file it has
// yet to create. The flags are ignored.
bool CPGetSubFile(const CPFileSpec& folder, std::string_view utf8Name, CPFileSpec* out, unsigned int)
{
    *out = Child(folder, utf8Name);
    return CPIsFile(*out);
}

// Judges the text alone and never looks at the disk. Without `path` the name must be a single
// component, so a '/' refuses it; with `path` each part between separators is tested. "a/b" passes
// as a path, while "a/../b", "/a" and "a/" are refused, the last two for an empty part.
bool CPNameStaysInFolder(std::string_view utf8Name, bool path)
{
    if (utf8Name.empty() || utf8Name.find('\0') != std::string_view::npos)
        return false;
    for (std::size_t start = 0;;) {
        // When no separator is left, find gives npos and min turns it into the end of the name,
        // which marks the last part.
        const std::size_t end = path ? std::min(utf8Name.find('/', start), utf8Name.size()) : utf8Name.size();
        const std::string_view part = utf8Name.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.find('/') != std::string_view::npos)
            return false;
        if (end == utf8Name.size())
            return true;
        start = end + 1;
    }
}

bool CPIsFolder(const CPFileSpec& spec)
{
    std::error_code ec;
    return !spec.IsEmpty() && fs::is_directory(spec.GetPath(), ec);
}

// Whatever exists and is not a folder counts as a file. Links are followed, so a link to a folder
// is not a file.
bool CPIsFile(const CPFileSpec& spec)
{
    std::error_code ec;
    return !spec.IsEmpty() && fs::exists(spec.GetPath(), ec) && !fs::is_directory(spec.GetPath(), ec);
}

// Listing --------------------------------------------------------------------

namespace {

// The n-th item (1-based) of the folder that passes `keep`.
template <class Keep>
bool NthItem(const CPFileSpec& folder, long n, Keep keep, CPFileSpec* out, bool* outIsFolder)
{
    if (n < 1 || folder.IsEmpty())
        return false;
    // The folder is listed afresh on each call. A caller stepping through n = 1, 2, 3 pays for a
    // full listing each time, and a change in between may shift the numbering; CPGetDirectoryItems
    // takes it all at once.
    const auto items = ListFolder(folder.GetPath());
    if (!items)
        return false;
    for (const auto& item : *items) {
        // The count goes down only for items that pass `keep`. With n = 2 and files wanted from
        // folder A, file b, file c: A is skipped, b brings n to 1, c brings it to 0 and is
        // returned.
        if (!keep(item) || --n > 0)
            continue;
        *out = CPFileSpec(item.path);
        if (outIsFolder)
            *outIsFolder = item.isFolder;
        // The item may have gone since the listing; the result is then false although *out has
        // been set.
        return Exists(item.path);
    }
    return false;
}

}  // namespace

bool CPGetNthDirectoryItem(const CPFileSpec& folder, long n, CPFileSpec* out, bool* outIsFolder)
{
    return NthItem(
        folder, n, [](const FolderItem&) { return true; }, out, outIsFolder);
}

bool CPGetNthDirectoryFileItem(const CPFileSpec& folder, long n, CPFileSpec* out)
{
    return NthItem(
        folder, n, [](const FolderItem& item) { return !item.isFolder; }, out, nullptr);
}

bool CPGetNthDirectoryFolderItem(const CPFileSpec& folder, long n, CPFileSpec* out)
{
    return NthItem(
        folder, n, [](const FolderItem& item) { return item.isFolder; }, out, nullptr);
}

bool CPGetDirectoryItems(const CPFileSpec& folder, CPFileSpecArray* array, bool includeFolders, bool sort)
{
    // Cleared first, so that a failure leaves an empty array and no entries of an earlier call.
    array->clear();
    const auto items = folder.IsEmpty() ? std::nullopt : ListFolder(folder.GetPath());
    if (!items)
        return false;
    for (const auto& item : *items)
        if (includeFolders || !item.isFolder)
            array->emplace_back(item.path);
    // Without `sort` the items stay in the order in which ListFolder gives them.
    if (sort)
        std::sort(array->begin(), array->end(),
                  [](const CPFileSpec& a, const CPFileSpec& b) { return CPCompareFileSpecByName(a, b) < 0; });
    return true;
}

// Only the last path components are compared, so items of the same name in different folders
// compare as 0.
std::int64_t CPCompareFileSpecByName(const CPFileSpec& a, const CPFileSpec& b, unsigned int, void*)
{
    const std::string nameA = NameOf(a);
    const std::string nameB = NameOf(b);
    if (const int order = CompareText(nameA, nameB, false, false))
        return Sign(order);
    return Sign(nameA.compare(nameB));  // texts the collation holds equal still sort one way
}

// A file without a known creation date takes part with date 0.
std::int64_t CPCompareFileSpecByCreationDate(const CPFileSpec& a, const CPFileSpec& b, unsigned int, void*)
{
    return CPCompareDates(CPGetFileCreationDate(a), CPGetFileCreationDate(b), false);
}

std::int64_t CPCompareFileSpecByModificationDate(const CPFileSpec& a, const CPFileSpec& b, unsigned int, void*)
{
    return CPCompareDates(CPGetFileModificationDate(a), CPGetFileModificationDate(b), false);
}

// Attributes -----------------------------------------------------------------

bool CPFileIsVisible(const CPFileSpec& spec)
{
    // An empty reference or a missing item counts as visible; only an existing hidden item gives
    // false.
    return spec.IsEmpty() || !Exists(spec.GetPath()) || !IsHiddenItem(spec.GetPath());
}

bool CPSetFileVisible(const CPFileSpec& spec, bool visible)
{
    return !spec.IsEmpty() && Succeeded(SetHiddenItem(spec.GetPath(), !visible));
}

// 0 stands for no type, as for an empty reference. The flag has no effect.
unsigned int CPGetFileType(const CPFileSpec& spec, bool)
{
    return spec.IsEmpty() ? 0 : FileTypeCode(spec.GetPath());
}

unsigned int CPGetFileCreator(const CPFileSpec& spec)
{
    return spec.IsEmpty() ? 0 : FileCreatorCode(spec.GetPath());
}

bool CPSetFileType(const CPFileSpec& spec, unsigned int type)
{
    return !spec.IsEmpty() && Succeeded(SetFileTypeCode(spec.GetPath(), type));
}

bool CPSetFileCreator(const CPFileSpec& spec, unsigned int creator)
{
    return !spec.IsEmpty() && Succeeded(SetFileCreatorCode(spec.GetPath(), creator));
}

CPDate CPGetFileCreationDate(const CPFileSpec& spec)
{
    return spec.IsEmpty() ? 0 : ToCPDate(ItemCreationTime(spec.GetPath()));
}

CPDate CPGetFileModificationDate(const CPFileSpec& spec)
{
    return spec.IsEmpty() ? 0 : ToCPDate(ItemModificationTime(spec.GetPath()));
}

// Changing the file system ---------------------------------------------------

bool CPMakeDirectory(const CPFileSpec& spec)
{
    return !spec.IsEmpty() && Succeeded(CreateFolder(spec.GetPath()));
}

// Does the same as CPMakeDirectory but keeps the error code for callers that must tell failures
// apart. An empty reference gives kFileNotFoundError without touching the disk.
short CPMakeDirectoryCode(const CPFileSpec& spec)
{
    return spec.IsEmpty() ? short(kFileNotFoundError) : static_cast<short>(CreateFolder(spec.GetPath()));
}

// *out repeats the given reference whether or not the folder could be made.
bool CPMakeDirectory(const CPFileSpec& spec, CPFileSpec* out)
{
    *out = spec;
    return CPMakeDirectory(spec);
}

bool CPMakeDirectory(const CPFileSpec& folder, const unsigned char* name, CPFileSpec* out)
{
    return CPMakeDirectory(folder, Utf8(name), out);
}

bool CPMakeDirectory(const CPFileSpec& folder, std::string_view utf8Name, CPFileSpec* out)
{
    if (folder.IsEmpty() || utf8Name.empty())
        return false;
    const CPFileSpec target = Child(folder, utf8Name);
    // A folder already there counts as success, which lets CPCopyFolder copy into an existing
    // folder. *out is set only once the folder is known to stand.
    if (!CPIsFolder(target) && !CPMakeDirectory(target))
        return false;
    *out = target;
    return true;
}

bool CPCopyFile(const CPFileSpec& src, const CPFileSpec& destFolder, const unsigned char* name)
{
    return CPCopyFile(src, destFolder, Utf8(name));
}

bool CPCopyFile(const CPFileSpec& src, const CPFileSpec& destFolder, std::string_view utf8Name)
{
    // The destination folder is not created here; it must exist already.
    if (src.IsEmpty() || utf8Name.empty() || !CPIsFolder(destFolder))
        return false;
    return Succeeded(CopyItem(src.GetPath(), Child(destFolder, utf8Name).GetPath()));
}

bool CPMoveFile(const CPFileSpec& src, const CPFileSpec& destFolder)
{
    // An empty source has an empty name, so the test below refuses it too.
    const std::string name = NameOf(src);
    if (name.empty() || !CPIsFolder(destFolder))
        return false;
    return Succeeded(MoveItem(src.GetPath(), Child(destFolder, name).GetPath()));
}

bool CPRenameFile(const CPFileSpec& spec, const unsigned char* name, CPFileSpec* out)
{
    return Rename(spec, Utf8(name), out);
}

bool CPRenameFile(const CPFileSpec& spec, std::string_view utf8Name, CPFileSpec* out)
{
    return Rename(spec, utf8Name, out);
}

bool CPRenameFolder(const CPFileSpec& spec, const unsigned char* name, CPFileSpec* out)
{
    return Rename(spec, Utf8(name), out);
}

bool CPRenameFolder(const CPFileSpec& spec, std::string_view utf8Name, CPFileSpec* out)
{
    return Rename(spec, utf8Name, out);
}

bool CPSwapFiles(const CPFileSpec& a, const CPFileSpec& b)
{
    return CPIsFile(a) && CPIsFile(b) && Succeeded(ReplaceItem(a.GetPath(), b.GetPath()));
}

// Refuses a folder, as CPDeleteFolder refuses a file, so a mistaken kind of reference deletes
// nothing.
bool CPDeleteFile(const CPFileSpec& spec)
{
    return CPIsFile(spec) && Succeeded(DeleteItem(spec.GetPath()));
}

bool CPDeleteFolder(const CPFileSpec& spec)
{
    return CPIsFolder(spec) && Succeeded(DeleteItem(spec.GetPath()));
}

// Empties the folder but keeps it. The first item that cannot be deleted ends the loop, and the
// items deleted before it stay deleted.
bool CPDeleteFolderContent(const CPFileSpec& folder)
{
    if (!CPIsFolder(folder))
        return false;
    const auto items = ListFolder(folder.GetPath());
    if (!items)
        return false;
    for (const auto& item : *items)
        if (Exists(item.path) && !Succeeded(DeleteItem(item.path)))
            return false;
    return true;
}

bool CPCopyFolder(const CPFileSpec& src, const CPFileSpec& destFolder, const unsigned char* name)
{
    return CPCopyFolder(src, destFolder, Utf8(name));
}

bool CPCopyFolder(const CPFileSpec& src, const CPFileSpec& destFolder, std::string_view utf8Name)
{
    // A copy inside its own source would copy itself without end.
    if (!CPIsFolder(src) || utf8Name.empty() || IsWithin(Child(destFolder, utf8Name).GetPath(), src.GetPath()))
        return false;
    // Listed before the destination is made, so an unreadable source leaves no empty folder
    // behind.
    const auto items = ListFolder(src.GetPath());
    CPFileSpec copy;
    if (!items || !CPMakeDirectory(destFolder, utf8Name, &copy))
        return false;
    for (const auto& item : *items) {
        const CPFileSpec spec(item.path);
        const std::string name = NameOf(spec);
        // Each subfolder goes through the whole function again, with the new folder as its
        // destination. The first failure stops the copy at every level, and what was copied by
        // then stays on disk.
        const bool done = item.isFolder ? CPCopyFolder(spec, copy, name) : CPCopyFile(spec, copy, name);
        if (!done)
            return false;
    }
    return true;
}

bool CPIsPackage(const CPFileSpec& spec)
{
    return !spec.IsEmpty() && IsPackageFolder(spec.GetPath());
}

bool CPMakePackage(const CPFileSpec& spec, bool isPackage)
{
    return CPIsFolder(spec) && Succeeded(SetPackageFolder(spec.GetPath(), isPackage));
}

bool CPCopyPackage(const CPFileSpec& src, const CPFileSpec& destFolder, const unsigned char* name)
{
    return CPCopyPackage(src, destFolder, Utf8(name));
}

bool CPCopyPackage(const CPFileSpec& src, const CPFileSpec& destFolder, std::string_view utf8Name)
{
    // The mark comes second because CPMakePackage needs an existing folder. If marking fails the
    // result is false, but the copied folder remains.
    return CPCopyFolder(src, destFolder, utf8Name) && CPMakePackage(Child(destFolder, utf8Name), true);
}

bool CPDeletePackage(const CPFileSpec& spec)
{
    return CPDeleteFolder(spec);
}

// Workspace ------------------------------------------------------------------

bool CPShowFile(const CPFileSpec& spec)
{
    if (!spec.IsEmpty())
        OpenInFileBrowser(spec.GetPath().parent_path());
    return false;
}

bool CPShowFolderContent(const CPFileSpec& spec)
{
    return !spec.IsEmpty() && OpenInFileBrowser(spec.GetPath());
}

bool CPOpenFile(const CPFileSpec& spec, bool, bool)
{
    return !spec.IsEmpty() && OpenWithDefaultApplication(spec.GetPath());
}

bool CPPlayAudio(const CPFileSpec& spec)
{
    return !spec.IsEmpty() && PlaySoundFile(spec.GetPath());
}

// Archives -------------------------------------------------------------------

bool CPZipFolderTo(const CPFileSpec& folder, const CPFileSpec& destFolder, const unsigned char* name)
{
    return CPZipFolderTo(folder, destFolder, Utf8(name));
}

bool CPZipFolderTo(const CPFileSpec& folder, const CPFileSpec& destFolder, std::string_view utf8Name)
{
    if (folder.IsEmpty() || destFolder.IsEmpty() || utf8Name.empty())
        return false;
    return ZipFolderFlat(folder.GetPath(), Child(destFolder, utf8Name).GetPath());
}

bool CPZipFileTo(const CPFileSpec& file, const CPFileSpec& zipFile)
{
    return CPIsFile(file) && !zipFile.IsEmpty() && ZipOneFile(file.GetPath(), zipFile.GetPath());
}

bool CPUnzipFolderTo(const CPFileSpec& zipFile, const CPFileSpec& destFolder)
{
    return CPIsFile(zipFile) && !destFolder.IsEmpty() && UnzipArchive(zipFile.GetPath(), destFolder.GetPath(), false);
}

// Unpacks into a work folder beside the archive, copies the first plain file found at its top
// level to the destination, and removes the work folder again. Subfolders are not searched.
bool CPUnzipFileTo(const CPFileSpec& zipFile, const CPFileSpec& destFolder, CPFileSpec* out)
{
    if (!CPIsFile(zipFile))
        return false;
    CPFileSpec work;
    // Looks for a free name so that the final deletion cannot hit a folder that was there before:
    // "b.zip_1" is tried first, then "b.zip_2", and so on.
    for (long counter = 1;; ++counter) {
        work = zipFile;
        CPFileNameConcat(&work, "_" + std::to_string(counter));
        if (!Exists(work.GetPath()))
            break;
    }
    if (!CPMakeDirectory(work))
        return false;
    bool done = false;
    CPFileSpec first;
    // The outcome is judged by whether a file can be found and copied afterwards.
    UnzipArchive(zipFile.GetPath(), work.GetPath(), true);
    if (CPGetNthDirectoryFileItem(work, 1, &first)) {
        const std::string name = NameOf(first);
        if (CPCopyFile(first, destFolder, name)) {
            *out = Child(destFolder, name);
            done = CPIsFile(*out);
        }
    }
    // Reached whether or not the copy succeeded, so the work folder is not left behind on failure.
    DeleteItem(work.GetPath());
    return done;
}

// The file is placed in the folder that holds the archive.
bool CPUnzipFile(const CPFileSpec& zipFile, CPFileSpec* out)
{
    CPFileSpec folder;
    return CPGetDirectory(zipFile, &folder) && CPUnzipFileTo(zipFile, folder, out);
}

bool CPExtractFileFromZip(const CPFileSpec& zipFile, const unsigned char* entryName, const CPFileSpec& destFolder,
                          const unsigned char* destName)
{
    return CPExtractFileFromZip(zipFile, Utf8(entryName), destFolder, Utf8(destName));
}

bool CPExtractFileFromZip(const CPFileSpec& zipFile, std::string_view entryName, const CPFileSpec& destFolder,
                          std::string_view utf8DestName)
{
    if (!CPIsFile(zipFile) || !CPIsFolder(destFolder) || utf8DestName.empty())
        return false;
    const auto bytes = ReadZipEntry(zipFile.GetPath(), entryName);
    // An entry of zero bytes is treated like a missing one: nothing is written and the result is
    // false.
    if (!bytes || bytes->empty())
        return false;
    return Succeeded(WriteFileAtomically(Child(destFolder, utf8DestName).GetPath(), bytes->data(), bytes->size()));
}

// Standard folders -----------------------------------------------------------

bool CPGetApplicationFileSpec(CPFileSpec* out)
{
    const auto path = ApplicationFilePath();
    if (!path)
        return false;
    *out = CPFileSpec(*path);
    return true;
}

bool CPGetUserFolder(CPFileSpec* out)
{
    return FromStandardFolder(StandardFolder::Home, out);
}

bool CPGetDocumentsFolder(CPFileSpec* out)
{
    return FromStandardFolder(StandardFolder::Documents, out);
}

// The meaning of the result depends on `create`. Without it, true means the folder was found; with
// it, the result is what StandardFolderPath reported in `made`, and *out may be set although the
// result is false.
bool CPGetDocumentsFolder(CPFileSpec* out, bool create)
{
    if (!create)
        return CPGetDocumentsFolder(out);
    bool made = false;
    const auto path = StandardFolderPath(StandardFolder::Documents, &made);
    if (path)
        *out = CPFileSpec(*path);
    return made;
}

bool CPGetDesktopFolder(CPFileSpec* out)
{
    return FromStandardFolder(StandardFolder::Desktop, out);
}

bool CPGetApplicationsDataFolder(CPFileSpec* out)
{
    return FromStandardFolder(StandardFolder::ApplicationData, out);
}

bool CPGetApplicationDataFolder(CPFileSpec* out, bool)
{
    // The folder is made when missing, whatever the caller asks: the
    // application always needs it.
    CPFileSpec data;
    const auto identifier = ApplicationIdentifier();
    // An empty identifier would make Child name the shared data folder itself, and the
    // application's files would end up among those of others.
    if (!identifier || identifier->empty() || !CPGetApplicationsDataFolder(&data))
        return false;
    const CPFileSpec folder = Child(data, *identifier);
    // Any item of that name stops the creation, even a plain file. The last test then gives false,
    // with *out already set.
    if (!Exists(folder.GetPath()))
        CPMakeDirectory(folder);
    *out = folder;
    return CPIsFolder(folder);
}

bool CPGetPreferencesFolder(CPFileSpec* out)
{
    return FromStandardFolder(StandardFolder::Preferences, out);
}

bool CPGetApplicationsFolder(CPFileSpec* out)
{
    return FromStandardFolder(StandardFolder::Applications, out);
}

// Unlike CPGetApplicationDataFolder, this does not make the folder: true means only that the path
// is known, and the caller must be ready for it not to exist.
bool CPGetCacheFolder(CPFileSpec* out)
{
    CPFileSpec caches;
    const auto identifier = ApplicationIdentifier();
    if (!identifier || identifier->empty() || !FromStandardFolder(StandardFolder::Caches, &caches))
        return false;
    *out = Child(caches, *identifier);
    return true;
}

bool CPGetTemporaryFolder(CPFileSpec* out)
{
    return FromStandardFolder(StandardFolder::Temporary, out);
}
