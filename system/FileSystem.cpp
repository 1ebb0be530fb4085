/*
 * Works on items in the file system as a main file with up to two companions, a ".rsrc" file and a
 * "._" sidecar, so that a copy, move, replacement, deletion or trip to the trash takes them along.
 * Type, creator and flags come from the Finder info in the sidecar, and the type falls back on the
 * name and then the content. New content goes to a hidden temporary beside its target before a
 * rename. Descriptor calls return the same error codes, mapped from errno, and document locks use
 * a lock file that Qt's QLockFile can also read.
 */
#include "system/FileSystem.h"

#include "system/AppleDouble.h"
#include "system/ByteOrder.h"
#include "system/FileAccess.h"
#include "system/InstalledService.h"
#include "system/SaveFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>

#include <algorithm>
#include <array>
#include <chrono>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string_view>
#include <thread>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// ListFolder cuts these affixes off by length: 5 for ".rsrc", and 6 for the leading dot plus
// ".lock". A change to one of the strings needs the same change to those numbers.
constexpr const char* kRsrcSuffix = ".rsrc";
constexpr const char* kAppleDoublePrefix = "._";
constexpr const char* kLockSuffix = ".lock";

// The first bytes of a file, at most `limit`.
std::optional<std::vector<unsigned char>> ReadFileHead(const fs::path& file, std::size_t limit)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    // A file shorter than the limit sets the stream's fail and end bits, which is no error here,
    // so only bad() is tested and gcount() tells what came. A 100-byte file read with a limit of
    // 512 gives 100 bytes; an empty file gives an empty vector, not nullopt.
    std::vector<unsigned char> bytes(limit);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
    if (in.bad())
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// An entry shorter than the full Finder info counts as missing, so callers can read at the fixed
// offsets without checking a length. What a longer entry holds past that size is ignored.
std::optional<std::array<unsigned char, kFinderInfoSize>> ReadFinderInfo(const fs::path& item)
{
    const auto entry = ReadAppleDoubleEntry(AppleDoublePath(item), kAppleDoubleFinderInfoEntry);
    if (!entry || entry->size() < kFinderInfoSize)
        return std::nullopt;
    std::array<unsigned char, kFinderInfoSize> info{};
    std::copy_n(entry->begin(), kFinderInfoSize, info.begin());
    return info;
}

// Rewrites the Finder info of "._N" with `change` applied to its 32 bytes,
// keeping every other entry and whatever the entry holds past them.
template <class Change>
int ChangeFinderInfo(const fs::path& item, Change change)
{
    std::error_code ec;
    // Without this check, a change to an item that is not there would leave a sidecar belonging to
    // nothing.
    if (!fs::exists(fs::symlink_status(item, ec)))
        return kFileNotFoundError;
    const fs::path sidecar = AppleDoublePath(item);
    std::vector<unsigned char> info =
        ReadAppleDoubleEntry(sidecar, kAppleDoubleFinderInfoEntry).value_or(std::vector<unsigned char>());
    // A missing or short entry is filled up with zeros so that `change` can write at its fixed
    // offset. A longer one keeps its tail, since the whole vector is written back.
    if (info.size() < kFinderInfoSize)
        info.resize(kFinderInfoSize, 0);
    change(info.data());
    return WriteAppleDoubleEntry(sidecar, kAppleDoubleFinderInfoEntry, info);
}

uint32_t TypeCodeFromContent(const fs::path& item)
{
    std::error_code ec;
    // Folders, pipes and devices are turned away before anything is opened; opening a pipe could
    // wait for a writer.
    if (!fs::is_regular_file(item, ec))
        return 0;
    const auto head = ReadFileHead(item, 512);
    if (!head || head->empty())
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(head->data()), head->size());
    // The signatures are tried before the text test because an XML file, and often the head of a
    // PDF, would pass as plain text too.
    if (text.starts_with("%PDF-"))
        return 'PDF ';
    if (text.starts_with("PK\x03\x04"))
        return 'ZIP ';
    if (text.starts_with("<?xml") || text.starts_with("\xEF\xBB\xBF<?xml"))
        return 'XML ';
    // Only control characters count against text. Bytes from 0x80 up pass, so accented letters in
    // UTF-8 or Latin-1 still give 'TEXT', while one zero byte, as UTF-16 text in Latin letters
    // has, gives 0. Just the first 512 bytes are judged.
    const bool printable = std::all_of(head->begin(), head->end(), [](unsigned char c) {
        return c >= 0x20 || c == '\t' || c == '\r' || c == '\n' || c == '\f';
    });
    return printable ? 'TEXT' : 0;
}

std::string NameOf(const fs::path& item)
{
    return item.filename().string();
}

// The names of the ".hidden" file of a folder, one a line.
std::vector<std::string> HiddenNames(const fs::path& folder)
{
    std::vector<std::string> names;
    std::ifstream in(folder / ".hidden");
    std::string line;
    while (std::getline(in, line)) {
        // A list with CR LF line ends would otherwise give names ending in '\r' that match no
        // item. A missing list reads as an empty one.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            names.push_back(line);
    }
    return names;
}

int FileErrorFromErrorCode(const std::error_code& ec)
{
    return ec ? FileErrorFromErrno(ec.value()) : kFileNoError;
}

// The link itself is examined, not what it points to, so a dangling link still occupies its name.
// An item whose status cannot be read counts as absent.
bool Exists(const fs::path& p)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// The order is part of the contract: CopyItem, MoveItem and ReplaceItem build one list for each
// side and pair the entries by index.
std::vector<fs::path> CompanionsOf(const fs::path& item)
{
    return {ResourceForkPath(item), AppleDoublePath(item)};
}

// Copies into a temporary in the target's folder and renames it at the end, so `to` never shows a
// half-written file. The temporary is unlinked after a failure at any step, and a `to` that has
// appeared in the meantime is refused by the rename.
int CopyFileContent(const fs::path& from, const fs::path& to)
{
    int in = -1;
    if (int err = OpenFileChannel(from, kFileChannelRead, &in))
        return err;
    fs::path temporary;
    int out = -1;
    int err = CreateTemporaryFileBeside(to, &temporary, &out);
    if (err == kFileNoError) {
        std::vector<unsigned char> buffer(1 << 16);
        for (;;) {
            std::size_t got = 0;
            if ((err = ReadFileChannel(in, buffer.data(), buffer.size(), &got)) || got == 0)
                break;
            std::size_t put = 0;
            if ((err = WriteFileChannel(out, buffer.data(), got, &put)))
                break;
        }
        // mkstemp makes the file readable by its owner alone, so the source's mode is put on it.
        // The times are set after the last write, which would otherwise move the modification time
        // again. A failure of either call does not fail the copy.
        struct stat info {};
        if (err == kFileNoError && ::fstat(in, &info) == 0) {
            ::fchmod(out, info.st_mode & 07777);
            const struct timespec times[2] = {info.st_atim, info.st_mtim};
            ::futimens(out, times);
        }
        // The content is flushed before the rename gives it its final name. The close runs even
        // after an error, but an earlier error is the one reported.
        const int closeErr = CloseFileChannel(out, true);
        if (err == kFileNoError)
            err = closeErr;
        if (err == kFileNoError)
            err = RenameNoReplace(temporary, to);
        if (err != kFileNoError)
            ::unlink(temporary.c_str());
    }
    CloseFileChannel(in, false);
    return err;
}

}  // namespace

// Differs from FileErrorFromErrno only for a refused permission, which has its own code for
// folders.
int FolderErrorFromErrno(int error)
{
    return error == EACCES || error == EPERM ? kFolderPermissionError : FileErrorFromErrno(error);
}

// Several errno values share one code: ENOTDIR, where part of the path is not a folder, is
// reported as not found just like ENOENT. A value not listed becomes the general input/output
// error, so a failure never comes out as success.
int FileErrorFromErrno(int error)
{
    switch (error) {
        case 0: return kFileNoError;
        case ENOENT:
        case ENOTDIR: return kFileNotFoundError;
        case EACCES:
        case EPERM: return kFilePermissionError;
        case EEXIST:
        case ENOTEMPTY: return kFileDuplicateNameError;
        case ENOSPC:
        case EDQUOT: return kFileDiskFullError;
        case EROFS: return kFileWriteProtectedError;
        case EBUSY:
        case ETXTBSY: return kFileBusyError;
        case EFBIG:
        case EOVERFLOW: return kFileBoundsError;
        case EINVAL: return kFilePositionError;
        default: return kFileIOError;
    }
}

fs::path ResourceForkPath(const fs::path& item)
{
    return item.parent_path() / (NameOf(item) + kRsrcSuffix);
}

fs::path AppleDoublePath(const fs::path& item)
{
    return item.parent_path() / (kAppleDoublePrefix + NameOf(item));
}

fs::path LockFilePath(const fs::path& item)
{
    return item.parent_path() / ("." + NameOf(item) + kLockSuffix);
}

// Lists a folder without the files that merely accompany another entry. With "Plan", "Plan.rsrc",
// "._Plan" and ".Plan.lock" present, only "Plan" is returned. "Old.rsrc" is listed when there is
// no "Old", so an orphan stays visible.
std::optional<std::vector<FolderItem>> ListFolder(const fs::path& folder)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return std::nullopt;
    std::vector<FolderItem> all;
    // All names are gathered before one is judged, since the system gives entries in no fixed
    // order and a companion may come before its main file.
    std::set<std::string> names;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            return std::nullopt;
        std::error_code typeError;
        all.push_back({it->path(), it->is_directory(typeError)});
        names.insert(NameOf(it->path()));
    }
    // A failed increment turns the iterator into the end iterator and leaves the loop, so the
    // error has to be looked at once more here; otherwise a partial list would pass as complete.
    if (ec)
        return std::nullopt;
    auto servesAnother = [&](const std::string& name) {
        auto present = [&](std::string_view other) { return !other.empty() && names.count(std::string(other)); };
        const std::string_view n(name);
        if (n.size() > 5 && n.ends_with(kRsrcSuffix) && present(n.substr(0, n.size() - 5)))
            return true;
        if (n.starts_with(kAppleDoublePrefix) && present(n.substr(2)))
            return true;
        // For ".Plan.lock", 10 characters long, this takes 4 characters from position 1, which is
        // "Plan".
        return n.size() > 6 && n.starts_with(".") && n.ends_with(kLockSuffix) && present(n.substr(1, n.size() - 6));
    };
    std::vector<FolderItem> items;
    for (auto& item : all)
        if (!servesAnother(NameOf(item.path)))
            items.push_back(std::move(item));
    // Sorted by the plain order of the characters, not by the user's language: "Zoo" comes before
    // "apple".
    std::sort(items.begin(), items.end(),
              [](const FolderItem& a, const FolderItem& b) { return a.path.filename() < b.path.filename(); });
    return items;
}

int RenameNoReplace(const fs::path& from, const fs::path& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return kFileNoError;
    // These three values are taken to mean that the flag or the call is not supported, and lead to
    // the fallback below. Any other error, such as EEXIST for a taken name, is the final answer.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return FileErrorFromErrno(errno);
    // A file system without the no-replace rename: link where it can.
    if (Exists(to))
        return kFileDuplicateNameError;
    return ::rename(from.c_str(), to.c_str()) == 0 ? kFileNoError : FileErrorFromErrno(errno);
}

// The spelling must agree with IsStaleTemporaryName, and the six X's that
// CreateTemporaryFileBeside adds with IsTemporarySuffix. If they drift apart, temporaries left
// behind are no longer recognised.
std::string TemporaryPrefixOf(const fs::path& file)
{
    return (file.parent_path() / ("." + NameOf(file) + ".tmp-")).string();
}

namespace {

bool IsTemporarySuffix(std::string_view rest)
{
    // mkstemp fills its six places with ASCII letters and digits, so a name with another length or
    // character there is left alone.
    return rest.size() == 6 && std::all_of(rest.begin(), rest.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

// Whether `name` is the exact name of a temporary of ".N", or with
// `numbered` of ".N.k" for a copy number k from 2, written without a
// leading zero.
bool IsStaleTemporaryName(std::string_view name, const std::string& base, bool numbered)
{
    constexpr std::string_view kTemporary = ".tmp-";
    // The length test comes first because it makes the front() and substr() calls after it valid.
    // For the base "Plan" the shortest match is 1 + 4 + 5 + 6 = 16 characters, as in
    // ".Plan.tmp-a1B2c3".
    if (name.size() < base.size() + 1 + kTemporary.size() + 6 || name.front() != '.' ||
        name.substr(1, base.size()) != base)
        return false;
    std::string_view rest = name.substr(1 + base.size());
    // From ".Plan.12.tmp-a1B2c3" the rest is ".12.tmp-a1B2c3"; the number is "12", so three
    // characters are dropped and ".tmp-a1B2c3" is tested. With ".1" the number stays in place and
    // the name fails the final test, as does one starting with zero.
    if (numbered && rest.size() > 1 && rest.front() == '.' && rest[1] >= '1' && rest[1] <= '9') {
        std::size_t end = 1;
        while (end < rest.size() && rest[end] >= '0' && rest[end] <= '9')
            ++end;
        const std::string_view number = rest.substr(1, end - 1);
        if (number.size() > 1 || number.front() >= '2')
            rest.remove_prefix(end);
    }
    return rest.starts_with(kTemporary) && IsTemporarySuffix(rest.substr(kTemporary.size()));
}

// Each folder of the files read once: every entry is held against each
// file of its folder.
int RemoveStaleTemporariesIn(const std::vector<StaleTemporariesOf>& files)
{
    std::map<fs::path, std::vector<std::pair<std::string, bool>>> byFolder;
    // An empty parent path becomes ".", because iterating over an empty path fails. It also brings
    // "a" and "./a" under one key, so their folder is read once.
    for (const StaleTemporariesOf& of : files)
        byFolder[of.file.parent_path().empty() ? fs::path(".") : of.file.parent_path()].emplace_back(NameOf(of.file),
                                                                                                   of.numbered);
    int result = kFileNoError;
    // Keeps the first error and lets the work go on: one unreadable folder or one file that cannot
    // be removed does not stop the rest. An empty error code is ignored.
    const auto failed = [&result](const std::error_code& ec) {
        if (ec && result == kFileNoError)
            result = FileErrorFromErrorCode(ec);
    };
    for (const auto& [folder, bases] : byFolder) {
        std::error_code ec;
        fs::directory_iterator entry(folder, ec);
        if (ec) {
            failed(ec);
            continue;
        }
        for (; entry != fs::directory_iterator(); entry.increment(ec)) {
            const std::string name = entry->path().filename().string();
            // Only a hidden name can be a temporary's.
            if (name.empty() || name.front() != '.')
                continue;
            const bool stale = std::any_of(bases.begin(), bases.end(), [&name](const auto& base) {
                return IsStaleTemporaryName(name, base.first, base.second);
            });
            // Links and folders of that name are not the writer's.
            std::error_code typeError;
            if (!stale || !fs::is_regular_file(entry->symlink_status(typeError)))
                continue;
            std::error_code removeError;
            // remove() also gives false, with no error set, when the file has already gone;
            // `failed` then records nothing.
            if (!fs::remove(entry->path(), removeError))
                failed(removeError);
        }
        // Catches an error from increment(), which ends the loop as if the folder had been read
        // through.
        failed(ec);
    }
    return result;
}

}  // namespace

int RemoveStaleTemporaries(const fs::path& file)
{
    return RemoveStaleTemporariesIn({{file, false}});
}

int RemoveStaleTemporariesOfNumberedCopies(const fs::path& file)
{
    return RemoveStaleTemporariesIn({{file, true}});
}

int RemoveStaleTemporaries(const std::vector<StaleTemporariesOf>& files)
{
    return RemoveStaleTemporariesIn(files);
}

// Uses the same test as the removal, without numbered copies, and deletes nothing. An error is not
// reported: the result is whatever was found up to then, and empty for a folder that cannot be
// read.
std::vector<fs::path> TemporariesOf(const fs::path& file)
{
    std::vector<fs::path> found;
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const std::string base = NameOf(file);
    std::error_code ec;
    for (fs::directory_iterator entry(folder, ec); !ec && entry != fs::directory_iterator(); entry.increment(ec)) {
        std::error_code typeError;
        if (IsStaleTemporaryName(entry->path().filename().string(), base, false) &&
            fs::is_regular_file(entry->symlink_status(typeError)))
            found.push_back(entry->path());
    }
    return found;
}

int CreateTemporaryFileBeside(const fs::path& beside, fs::path* path, int* descriptor)
{
    // mkstemp writes the chosen characters into `pattern` itself, which then holds the real path.
    // Both results are set only on success, and from then on the caller must close the descriptor
    // and rename or unlink the file.
    std::string pattern = TemporaryPrefixOf(beside) + "XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return FileErrorFromErrno(errno);
    *path = pattern;
    *descriptor = fd;
    return kFileNoError;
}

int CreateFolder(const fs::path& folder)
{
    return CurrentFileAccess().CreateFolder(folder);
}

int CreateEmptyFile(const fs::path& file)
{
    // O_EXCL makes the test for an existing file and the creation one step: a name already taken,
    // even by a dangling link, gives the duplicate-name error and nothing is truncated.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return FileErrorFromErrno(errno);
    ::close(fd);
    return kFileNoError;
}

// Copies the main file first and then the companions that exist. All target names are checked
// before the first copy, including those of companions the source lacks, because a stray one would
// attach itself to the new file.
int CopyItem(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    if (!fs::is_regular_file(from, ec))
        return kFileNotFoundError;
    std::vector<std::pair<fs::path, fs::path>> parts{{from, to}};
    const auto sources = CompanionsOf(from);
    const auto targets = CompanionsOf(to);
    for (std::size_t i = 0; i < sources.size(); ++i)
        if (Exists(sources[i]))
            parts.emplace_back(sources[i], targets[i]);
    if (Exists(to) || std::any_of(targets.begin(), targets.end(), Exists))
        return kFileDuplicateNameError;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (int err = CopyFileContent(parts[i].first, parts[i].second)) {
            // Parts before `i` were completed by this call, so they are removed again; part `i`
            // has cleaned up after itself in CopyFileContent.
            for (std::size_t j = 0; j < i; ++j)
                fs::remove(parts[j].second, ec);
            return err;
        }
    }
    return kFileNoError;
}

int MoveItem(const fs::path& from, const fs::path& to)
{
    if (!Exists(from))
        return kFileNotFoundError;
    const auto sources = CompanionsOf(from);
    const auto targets = CompanionsOf(to);
    // Only the companions' names need a check beforehand. The main name is refused by
    // RenameNoReplace, before anything has moved.
    if (std::any_of(targets.begin(), targets.end(), Exists))
        return kFileDuplicateNameError;
    if (int err = RenameNoReplace(from, to))
        return err;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (!Exists(sources[i]))
            continue;
        if (int err = RenameNoReplace(sources[i], targets[i])) {
            // Put back what moved so the item stays whole under its old name.
            for (std::size_t j = 0; j < i; ++j)
                if (Exists(targets[j]))
                    RenameNoReplace(targets[j], sources[j]);
            RenameNoReplace(to, from);
            return err;
        }
    }
    return kFileNoError;
}

int DeleteItem(const fs::path& item)
{
    std::error_code ec;
    // The status is that of the link itself, so a link to a folder is removed as a link and the
    // folder it points to keeps its contents.
    const auto status = fs::symlink_status(item, ec);
    if (!fs::exists(status))
        return kFileNotFoundError;
    if (fs::is_directory(status))
        fs::remove_all(item, ec);
    else
        fs::remove(item, ec);
    if (ec)
        return FileErrorFromErrorCode(ec);
    // The companions go last; one left behind would give its old type and flags to a later item of
    // the same name.
    for (const auto& companion : CompanionsOf(item)) {
        if (Exists(companion) && !fs::remove(companion, ec))
            return FileErrorFromErrorCode(ec);
    }
    return kFileNoError;
}

int ReplaceItem(const fs::path& target, const fs::path& replacement)
{
    std::error_code ec;
    if (!fs::is_regular_file(target, ec) || !fs::is_regular_file(replacement, ec))
        return kFileNotFoundError;
    // A plain rename is wanted here, since it puts the new file in the place of the old one in a
    // single step. Both must be on the same file system.
    if (::rename(replacement.c_str(), target.c_str()) != 0)
        return FileErrorFromErrno(errno);
    const auto sources = CompanionsOf(replacement);
    const auto targets = CompanionsOf(target);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        // The replacement's companions take the place of the target's. Where it has none, the
        // target's old one is deleted, so that the new content does not inherit a resource fork or
        // Finder info from the file it replaced.
        if (Exists(sources[i])) {
            if (::rename(sources[i].c_str(), targets[i].c_str()) != 0)
                return FileErrorFromErrno(errno);
        } else if (Exists(targets[i]) && !fs::remove(targets[i], ec)) {
            return FileErrorFromErrorCode(ec);
        }
    }
    return kFileNoError;
}

int WriteFileAtomically(const fs::path& file, const void* data, std::size_t size)
{
    return WriteFileAtomically(file, data, size, CurrentFileAccess());
}

// Nothing is committed unless the whole write succeeded: an error from Write discards the save and
// is returned as it is. A failure of Commit is the caller's to handle too.
int WriteFileAtomically(const fs::path& file, const void* data, std::size_t size, FileAccess& access)
{
    SaveFile out(file, access);
    if (int err = out.Open())
        return err;
    std::size_t moved = 0;
    if (int err = access.Write(out.Descriptor(), data, size, &moved)) {
        out.Discard();
        return err;
    }
    return out.Commit();
}

uint32_t FileTypeCodeForName(const fs::path& item)
{
    // The extension is the part from the last dot, and a name that only starts with a dot has
    // none: ".txt" alone gives 0. Lower case is compared, so "A.TXT" is found. The lambda takes
    // unsigned char because tolower is undefined for negative values.
    std::string ext = item.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    static const std::pair<const char*, uint32_t> kTypes[] = {
        {".cpt", 'CPT3'}, {".soc", 'SOC3'}, {".grp", 'SOC3'}, {".txt", 'TEXT'}, {".csv", 'TEXT'},
        {".tsv", 'TEXT'}, {".tab", 'TEXT'}, {".qif", 'TEXT'}, {".ofx", 'TEXT'}, {".sql", 'TEXT'},
        {".xml", 'XML '}, {".xmd", 'XMDF'}, {".pdf", 'PDF '}, {".zip", 'ZIP '},
    };
    for (const auto& [extension, type] : kTypes)
        if (ext == extension)
            return type;
    return 0;
}

// The sources run from the explicit to the guessed: a non-zero type in the Finder info, then the
// extension, then the content. A stored type of 0 means none was set. The file itself is opened
// only when the first two give nothing.
uint32_t FileTypeCode(const fs::path& item)
{
    if (const auto info = ReadFinderInfo(item)) {
        if (const uint32_t type = ByteOrder::ReadBig32(info->data() + kFinderInfoTypeOffset))
            return type;
    }
    if (!Exists(item))
        return 0;
    if (const uint32_t type = FileTypeCodeForName(item))
        return type;
    return TypeCodeFromContent(item);
}

uint32_t FileCreatorCode(const fs::path& item)
{
    const auto info = ReadFinderInfo(item);
    return info ? ByteOrder::ReadBig32(info->data() + kFinderInfoCreatorOffset) : 0;
}

int SetFileTypeCode(const fs::path& item, uint32_t type)
{
    // Compares with the type as found by any route, so giving "notes.txt" the type 'TEXT' writes
    // no sidecar when the name already says so.
    if (Exists(item) && FileTypeCode(item) == type)
        return kFileNoError;
    return ChangeFinderInfo(item,
                            [type](unsigned char* info) { ByteOrder::WriteBig32(info + kFinderInfoTypeOffset, type); });
}

int SetFileCreatorCode(const fs::path& item, uint32_t creator)
{
    if (Exists(item) && FileCreatorCode(item) == creator)
        return kFileNoError;
    return ChangeFinderInfo(
        item, [creator](unsigned char* info) { ByteOrder::WriteBig32(info + kFinderInfoCreatorOffset, creator); });
}

namespace {

uint16_t FinderFlags(const fs::path& item)
{
    const auto info = ReadFinderInfo(item);
    return info ? ByteOrder::ReadBig16(info->data() + kFinderInfoFlagsOffset) : 0;
}

int SetFinderFlag(const fs::path& item, uint16_t flag, bool on)
{
    // Nothing is written when the flag already has the wanted state, so clearing one on an item
    // without a sidecar does not create it. A missing item reads as having no flags, hence the
    // check of its existence.
    if (((FinderFlags(item) & flag) != 0) == on)
        return Exists(item) ? kFileNoError : kFileNotFoundError;
    return ChangeFinderInfo(item, [flag, on](unsigned char* info) {
        // The flags are read again from the buffer being changed, so the other bits in the same
        // 16-bit field are kept.
        uint16_t flags = ByteOrder::ReadBig16(info + kFinderInfoFlagsOffset);
        flags = on ? (flags | flag) : (flags & ~flag);
        ByteOrder::WriteBig16(info + kFinderInfoFlagsOffset, flags);
    });
}

}  // namespace

// Any one of three marks hides an item: a leading dot, a line in the folder's ".hidden" file, or
// the invisible flag. SetHiddenItem has to undo the last two to show an item again.
bool IsHiddenItem(const fs::path& item)
{
    const std::string name = NameOf(item);
    if (name.starts_with("."))
        return true;
    const auto hidden = HiddenNames(item.parent_path());
    if (std::find(hidden.begin(), hidden.end(), name) != hidden.end())
        return true;
    return (FinderFlags(item) & kFinderInvisibleFlag) != 0;
}

int SetHiddenItem(const fs::path& item, bool hidden)
{
    if (!Exists(item))
        return kFileNotFoundError;
    const std::string name = NameOf(item);
    // A name with a dot is hidden by itself, and showing the item would take a rename, so that
    // request is refused.
    if (name.starts_with("."))
        return hidden ? kFileNoError : kFilePermissionError;
    auto names = HiddenNames(item.parent_path());
    const auto found = std::find(names.begin(), names.end(), name);
    // Hiding is done when the name is listed, whatever the flag says. Showing is done only when
    // the name is not listed and the flag is clear: an unlisted item with the flag set goes on, to
    // have it cleared at the end.
    if (hidden == (found != names.end()) && (hidden || (FinderFlags(item) & kFinderInvisibleFlag) == 0))
        return kFileNoError;
    if (hidden)
        names.push_back(name);
    else if (found != names.end())
        names.erase(found);
    std::string text;
    for (const auto& n : names)
        text += n + "\n";
    if (int err = WriteFileAtomically(item.parent_path() / ".hidden", text.data(), text.size()))
        return err;
    return hidden ? kFileNoError : SetFinderFlag(item, kFinderInvisibleFlag, false);
}

bool IsPackageFolder(const fs::path& folder)
{
    std::error_code ec;
    return fs::is_directory(folder, ec) && (FinderFlags(folder) & kFinderBundleFlag) != 0;
}

int SetPackageFolder(const fs::path& folder, bool isPackage)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return kFileNotFoundError;
    return SetFinderFlag(folder, kFinderBundleFlag, isPackage);
}

std::optional<int64_t> ItemCreationTime(const fs::path& item)
{
    // The birth time is invalid where the file system or the system does not record one, which is
    // told apart from a real time by nullopt.
    const QDateTime time = QFileInfo(QString::fromStdString(item.string())).birthTime();
    if (!time.isValid())
        return std::nullopt;
    return time.toSecsSinceEpoch();
}

std::optional<int64_t> ItemModificationTime(const fs::path& item)
{
    const QFileInfo info(QString::fromStdString(item.string()));
    if (!info.exists())
        return std::nullopt;
    const QDateTime time = info.lastModified();
    if (!time.isValid())
        return std::nullopt;
    return time.toSecsSinceEpoch();
}

// ---------------------------------------------------------------------------
// Standard folders and the desktop

std::optional<fs::path> StandardFolderPath(StandardFolder folder)
{
    auto located = [](QStandardPaths::StandardLocation location) -> std::optional<fs::path> {
        const QString path = QStandardPaths::writableLocation(location);
        if (path.isEmpty())
            return std::nullopt;
        return fs::path(path.toStdString());
    };
    switch (folder) {
        case StandardFolder::Home: {
            const QString home = QDir::homePath();
            if (home.isEmpty())
                return std::nullopt;
            return fs::path(home.toStdString());
        }
        case StandardFolder::Documents: return located(QStandardPaths::DocumentsLocation);
        case StandardFolder::Desktop: return located(QStandardPaths::DesktopLocation);
        case StandardFolder::ApplicationData: return located(QStandardPaths::GenericDataLocation);
        case StandardFolder::Preferences: return located(QStandardPaths::GenericConfigLocation);
        case StandardFolder::Caches: return located(QStandardPaths::GenericCacheLocation);
        case StandardFolder::Temporary: return located(QStandardPaths::TempLocation);
        case StandardFolder::Applications: {
            // The last of the places searched is the machine's own.
            const QStringList all = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
            // The list starts with the user's own folder, so the last entry is taken; last() must
            // not be called on an empty list.
            if (all.isEmpty())
                return std::nullopt;
            return fs::path(all.last().toStdString());
        }
    }
    return std::nullopt;
}

std::optional<fs::path> StandardFolderPath(StandardFolder folder, bool* made)
{
    *made = false;
    std::optional<fs::path> path = StandardFolderPath(folder);
    if (!path)
        return path;
    std::error_code ec;
    // The return value of create_directories is false for a folder that was already there, so it
    // is not used. `made` says whether the folder exists now, and the path is returned even if it
    // could not be created.
    fs::create_directories(*path, ec);
    *made = fs::is_directory(*path, ec);
    return path;
}

std::optional<fs::path> ApplicationFilePath()
{
    // Qt can tell the path only once an application object exists. Before that, or if Qt gives an
    // empty path, the link that Linux keeps for the running program is read.
    if (QCoreApplication::instance()) {
        const QString path = QCoreApplication::applicationFilePath();
        if (!path.isEmpty())
            return fs::path(path.toStdString());
    }
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::nullopt;
    return self;
}

namespace {

// The freedesktop.org trash of the item's volume.
class DesktopTrash : public Trash {
public:
    int MoveToTrash(const fs::path& item) override
    {
        if (!Exists(item))
            return kFileNotFoundError;
        const std::array<fs::path, 2> companions{ResourceForkPath(item), AppleDoublePath(item)};
        if (!QFile::moveToTrash(QString::fromStdString(item.string())))
            return kFileIOError;
        // A companion left behind would be taken by a new item of that name.
        std::error_code ec;
        // The item is already in the trash by now, so a companion that cannot follow does not turn
        // the result into an error.
        for (const fs::path& companion : companions)
            if (fs::exists(fs::symlink_status(companion, ec)))
                QFile::moveToTrash(QString::fromStdString(companion.string()));
        return kFileNoError;
    }
};

// MoveItemToTrash asks this holder each time, so a trash put in with InstallTrash takes the place
// of the desktop's for every later call.
InstalledService<Trash> gTrash([]() -> std::unique_ptr<Trash> { return std::make_unique<DesktopTrash>(); });

}  // namespace

int MoveItemToTrash(const fs::path& item)
{
    return gTrash.Get().MoveToTrash(item);
}

std::unique_ptr<Trash> InstallTrash(std::unique_ptr<Trash> trash)
{
    return gTrash.Install(std::move(trash));
}

bool PlaySoundFile(const fs::path& file)
{
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return false;
    // The first player found is used, and a failed start does not move on to the next. True means
    // that the player was started, not that the sound was heard. The path goes as its own
    // argument, with no shell to quote it for.
    for (const char* player : {"pw-play", "paplay", "aplay"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(player));
        if (!program.isEmpty())
            return QProcess::startDetached(program, {QString::fromStdString(file.string())});
    }
    return false;
}

// ---------------------------------------------------------------------------
// Open files

int OpenFileChannel(const fs::path& file, int access, int* descriptor)
{
    int flags = O_CLOEXEC;
    switch (access) {
        case kFileChannelRead: flags |= O_RDONLY; break;
        case kFileChannelWrite: flags |= O_WRONLY; break;
        case kFileChannelReadWrite: flags |= O_RDWR; break;
        default: return kFilePermissionError;
    }
    std::error_code ec;
    // Linux opens a folder for reading without complaint and fails only at the first read, so
    // folders are turned away here.
    if (fs::is_directory(file, ec))
        return kFileNotFoundError;
    const int fd = ::open(file.c_str(), flags);
    if (fd < 0)
        return FileErrorFromErrno(errno);
    *descriptor = fd;
    return kFileNoError;
}

int CloseFileChannel(int descriptor, bool sync)
{
    int err = kFileNoError;
    // EINVAL means that the descriptor is of a kind that cannot be synced, such as a pipe, and is
    // no failure. The descriptor is closed whatever the sync gave, so the caller must not use it
    // again.
    if (sync && ::fsync(descriptor) != 0 && errno != EINVAL)
        err = FileErrorFromErrno(errno);
    if (::close(descriptor) != 0 && err == kFileNoError)
        err = FileErrorFromErrno(errno);
    return err;
}

int SyncFileChannel(int descriptor)
{
    // fdatasync also flushes metadata needed to read the data back, such as a changed size, but
    // may leave out the times, which makes it cheaper than the fsync in CloseFileChannel.
    if (::fdatasync(descriptor) != 0 && errno != EINVAL)
        return FileErrorFromErrno(errno);
    return kFileNoError;
}

int SeekFileChannel(int descriptor, int64_t position)
{
    if (position < 0)
        return kFilePositionError;
    return ::lseek(descriptor, position, SEEK_SET) < 0 ? FileErrorFromErrno(errno) : kFileNoError;
}

int FileChannelPosition(int descriptor, int64_t* position)
{
    const off_t at = ::lseek(descriptor, 0, SEEK_CUR);
    if (at < 0)
        return FileErrorFromErrno(errno);
    *position = at;
    return kFileNoError;
}

int FileChannelSize(int descriptor, int64_t* size)
{
    struct stat info {};
    if (::fstat(descriptor, &info) != 0)
        return FileErrorFromErrno(errno);
    *size = info.st_size;
    return kFileNoError;
}

int ResizeFileChannel(int descriptor, int64_t size)
{
    if (size < 0)
        return kFilePositionError;
    return ::ftruncate(descriptor, size) != 0 ? FileErrorFromErrno(errno) : kFileNoError;
}

// Goes on after short reads and interrupted calls until `count` bytes are there or the file ends.
// The end of the file is not an error: the caller knows it by `*moved` being less than `count`.
// After an error `*moved` still tells how much arrived.
int ReadFileChannel(int descriptor, void* data, std::size_t count, std::size_t* moved)
{
    *moved = 0;
    auto* bytes = static_cast<unsigned char*>(data);
    while (*moved < count) {
        const ssize_t got = ::read(descriptor, bytes + *moved, count - *moved);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return FileErrorFromErrno(errno);
        }
        if (got == 0)
            break;
        *moved += static_cast<std::size_t>(got);
    }
    return kFileNoError;
}

// A single write may take only part of the data, so the loop continues from where it stopped. On
// success `*moved` equals `count`; after an error it tells how much had been accepted.
int WriteFileChannel(int descriptor, const void* data, std::size_t count, std::size_t* moved)
{
    *moved = 0;
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (*moved < count) {
        const ssize_t put = ::write(descriptor, bytes + *moved, count - *moved);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return FileErrorFromErrno(errno);
        }
        *moved += static_cast<std::size_t>(put);
    }
    return kFileNoError;
}

// ---------------------------------------------------------------------------
// Document locks

namespace {

// What a lock file holds, as Qt's lock files write it (the holder's process
// ID, its program's name, the host, the machine's and the boot's IDs, one a
// line): any reader of lock files tells a live holder from a dead one by
// them.
QByteArray LockFileContent()
{
    const qint64 pid = QCoreApplication::applicationPid();
    QString program;
    std::error_code ec;
    std::string self = fs::read_symlink("/proc/self/exe", ec).string();
    // A program replaced while it runs still names its old file.
    constexpr std::string_view kDeleted = " (deleted)";
    // Linux appends these 10 characters to the link's target: "/opt/app (deleted)" becomes
    // "/opt/app", and the name written is "app". When the link cannot be read the name's line
    // stays empty, so the lines after it keep their places.
    if (self.size() > kDeleted.size() && self.compare(self.size() - kDeleted.size(), kDeleted.size(), kDeleted) == 0)
        self.resize(self.size() - kDeleted.size());
    if (!ec)
        program = QFileInfo(QString::fromStdString(self)).fileName();
    return QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n' +
           QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
}

}  // namespace

struct DocumentLock::Impl {
    explicit Impl(const fs::path& document) : path(LockFilePath(document)), lock(QString::fromStdString(path.string()))
    {
        // A live holder keeps its lock however long the document stays open.
        lock.setStaleLockTime(0);
    }

    // Makes the lock file when there is none and writes this process in.
    // It is not put on disk: a lock file never outlives the system that
    // made it (after a crash it is either missing, empty, which is taken
    // over below, or whole, naming a holder of another boot). False, with
    // errno, when the file exists or cannot be made.
    bool Make()
    {
        // O_EXCL decides the race: of several processes trying at once, one creates the file and
        // the others get EEXIST, which sends TryLock on to look at the holder.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            return false;
        const QByteArray content = LockFileContent();
        std::size_t moved = 0;
        if (WriteFileChannel(fd, content.constData(), std::size_t(content.size()), &moved) != kFileNoError) {
            // TryLock reads errno to choose its outcome, and close or unlink could overwrite it,
            // so the error of the write is kept across them.
            const int err = errno;
            ::close(fd);
            ::unlink(path.c_str());
            errno = err;
            return false;
        }
        // Marks the lock as held by way of Make. The QLockFile knows nothing of it, which is why
        // IsLocked and Unlock look at both.
        descriptor = fd;
        return true;
    }

    fs::path path;
    QLockFile lock;
    int descriptor = -1;  // the lock file Make made, held open
};

DocumentLock::DocumentLock(const fs::path& document) : mImpl(std::make_unique<Impl>(document)) {}

DocumentLock::~DocumentLock()
{
    Unlock();
}

// The quick way is tried first: Make succeeds when no lock file is there. Otherwise Qt's lock file
// decides, and only a file that names no holder even after the wait is removed by force. Calling
// this while the lock is already held changes nothing.
DocumentLock::Outcome DocumentLock::TryLock()
{
    if (IsLocked())
        return Outcome::Acquired;
    if (mImpl->Make())
        return Outcome::Acquired;
    // errno is still the one Make left, so no call may come between. Only EEXIST means a rival; a
    // folder that cannot be written to or a full disk makes locking unavailable.
    if (errno != EEXIST)
        return Outcome::Unavailable;
    // Another lock file is there: whether its holder still lives is told
    // by Qt's lock file, which takes a dead holder's over.
    if (mImpl->lock.tryLock(0))
        return Outcome::Acquired;
    if (mImpl->lock.error() != QLockFile::LockFailedError)
        return Outcome::Unavailable;
    // A lock file that names no holder was left by a process that died
    // between making it and writing itself in (its maker fills it at once):
    // after a short wait for a live maker, it is taken over.
    qint64 pid = 0;
    QString host;
    QString application;
    // Ten tries 10 ms apart give a live maker about a tenth of a second to write itself in. As
    // soon as the file names a holder, the lock is theirs.
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (mImpl->lock.getLockInfo(&pid, &host, &application))
            return Outcome::HeldByOther;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The file went away during the wait, so its maker let go of it: one more try is enough, and
    // there is nothing to remove.
    if (!QFileInfo::exists(mImpl->lock.fileName()))
        return mImpl->lock.tryLock(0) ? Outcome::Acquired : Outcome::HeldByOther;
    mImpl->lock.removeStaleLockFile();
    // Another process may take the lock just after the removal, so the outcome still depends on
    // this try.
    return mImpl->lock.tryLock(0) ? Outcome::Acquired : Outcome::HeldByOther;
}

void DocumentLock::Unlock()
{
    // Does nothing when no lock is held, which lets the destructor call it every time. Setting the
    // descriptor to -1 keeps a second call from closing a number the system has since given to
    // another file, or from unlinking a lock file that is now someone else's.
    if (mImpl->descriptor >= 0) {
        ::unlink(mImpl->path.c_str());
        ::close(mImpl->descriptor);
        mImpl->descriptor = -1;
    }
    if (mImpl->lock.isLocked())
        mImpl->lock.unlock();
}

bool DocumentLock::IsLocked() const
{
    return mImpl->descriptor >= 0 || mImpl->lock.isLocked();
}

// Reads the lock file rather than this object's state, so it names this process when the lock is
// its own. An absent file, or one not yet filled in, gives nullopt.
std::optional<DocumentLock::Holder> DocumentLock::CurrentHolder() const
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!mImpl->lock.getLockInfo(&pid, &host, &application))
        return std::nullopt;
    Holder holder;
    holder.processId = pid;
    holder.hostName = host.toStdString();
    holder.applicationName = application.toStdString();
    // The lock file is written once, when the lock is taken, so its modification time serves as
    // the start of the hold.
    holder.since = QFileInfo(mImpl->lock.fileName()).lastModified().toSecsSinceEpoch();
    return holder;
}
