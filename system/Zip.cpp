/*
 * Packs files into zip archives, unpacks archives into a folder and reads single entries, all
 * through minizip. An archive is written to a temporary file beside its final place and renamed
 * over it after a successful close, so a failed run leaves an earlier archive untouched. Reading
 * goes over the archive twice: once to list the entries, then again from the first to fetch data.
 * In that second pass the index into the list and minizip's own cursor have to advance together.
 */
#include "system/Zip.h"

#include "system/FileSystem.h"
#include "system/LateBinding.h"

#include <unzip.h>
#include <zip.h>

#include <ctime>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// minizip is mapped with the first archive written or read, never at start
// (system/LateBinding.h): its functions are called through this table. The
// file the dynamic loader knows it by is that of the ABI its headers describe.
constexpr const char* kMinizipLibrary = "libminizip.so.1";

// A minizip function used below has to be named here, since the calls go through the table built
// from this list.
#define ORV_MINIZIP_FUNCTIONS(F) \
    F(unzClose)                  \
    F(unzCloseCurrentFile)       \
    F(unzGetCurrentFileInfo64)   \
    F(unzGoToFirstFile)          \
    F(unzGoToNextFile)           \
    F(unzOpen64)                 \
    F(unzOpenCurrentFile)        \
    F(unzReadCurrentFile)        \
    F(zipClose)                  \
    F(zipCloseFileInZip)         \
    F(zipOpen64)                 \
    F(zipOpenNewFileInZip4_64)   \
    F(zipWriteInFileInZip)

ORV_LATE_BOUND_TABLE(MinizipFunctions, Minizip, kMinizipLibrary, ORV_MINIZIP_FUNCTIONS)
#undef ORV_MINIZIP_FUNCTIONS

constexpr unsigned long kUtf8NamesFlag = 1u << 11;
// The high byte 3 names Unix as the host system and the low byte 20 stands for version 2.0 of the
// format, together 788. The host tells readers to take the upper half of the external attributes
// as a Unix mode.
constexpr unsigned long kMadeByUnix = 3u << 8 | 20u;
constexpr int kDeflateMemoryLevel = 8;
constexpr std::size_t kChunk = 1 << 16;

// ---------------------------------------------------------------------------
// Writing

class ArchiveWriter {
public:
    // A failure cannot be returned from here, so it shows as a null `mZip`: callers test IsOpen
    // before Add or Commit. The descriptor is closed at once because minizip opens the file by its
    // path.
    explicit ArchiveWriter(const fs::path& archive) : mArchive(archive)
    {
        int fd = -1;
        if (CreateTemporaryFileBeside(archive, &mTemporary, &fd) != kFileNoError)
            return;
        ::close(fd);
        if (Minizip().error.empty())
            mZip = Minizip().zipOpen64(mTemporary.c_str(), APPEND_STATUS_CREATE);
    }
    // Cleans up what Commit did not finish. After a successful Commit both members are empty and
    // nothing happens here; otherwise the half-written temporary file is removed.
    ~ArchiveWriter()
    {
        if (mZip)
            Minizip().zipClose(mZip, nullptr);
        if (!mTemporary.empty())
            ::unlink(mTemporary.c_str());
    }

    bool IsOpen() const { return mZip != nullptr; }

    // After a false return the entry may be missing or cut short, so the caller drops the writer
    // instead of committing it.
    bool Add(const fs::path& file, const std::string& name)
    {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return false;
        struct stat info {};
        if (::stat(file.c_str(), &info) != 0)
            return false;
        zip_fileinfo zi{};
        std::tm local{};
        const std::time_t modified = info.st_mtim.tv_sec;
        // `tm_year` counts from 1900 while minizip is given the full year: 124 becomes 2024.
        // Months run from 0 to 11 in both. When the conversion fails, the date stays zeroed.
        if (localtime_r(&modified, &local)) {
            zi.tmz_date.tm_sec = local.tm_sec;
            zi.tmz_date.tm_min = local.tm_min;
            zi.tmz_date.tm_hour = local.tm_hour;
            zi.tmz_date.tm_mday = local.tm_mday;
            zi.tmz_date.tm_mon = local.tm_mon;
            zi.tmz_date.tm_year = local.tm_year + 1900;
        }
        // The Unix mode belongs in the upper 16 bits: a regular file with mode 0644 has st_mode
        // 0x81A4, stored as 0x81A40000.
        zi.external_fa = static_cast<uLong>(info.st_mode & 0xFFFF) << 16;
        // Has to be settled before the data are written, because it decides the form of the
        // entry's header. A file of 4294967295 bytes gets the zip64 form, one a byte shorter does
        // not.
        const int zip64 = info.st_size >= 0xFFFFFFFFLL ? 1 : 0;
        // Negative window bits ask zlib for a raw deflate stream without its own header, which is
        // what a zip entry holds.
        if (Minizip().zipOpenNewFileInZip4_64(mZip, name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                              Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, kDeflateMemoryLevel,
                                              Z_DEFAULT_STRATEGY, nullptr, 0, kMadeByUnix, kUtf8NamesFlag,
                                              zip64) != ZIP_OK)
            return false;
        std::vector<char> buffer(kChunk);
        bool ok = true;
        while (ok && in) {
            // The last read usually comes up short and sets the stream's fail state, yet `gcount`
            // still tells how many bytes arrived. They are written before the loop tests the
            // stream again.
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            const auto got = in.gcount();
            if (got > 0)
                ok = Minizip().zipWriteInFileInZip(mZip, buffer.data(), static_cast<unsigned>(got)) == ZIP_OK;
        }
        // Reaching the end also stops the loop, so `bad` is what separates a read error from a
        // normal finish.
        ok = ok && !in.bad();
        return Minizip().zipCloseFileInZip(mZip) == ZIP_OK && ok;
    }

    // Closes the archive and puts it in place.
    bool Commit()
    {
        const int closed = Minizip().zipClose(mZip, nullptr);
        // zipClose releases the handle even when it reports an error; clearing it keeps the
        // destructor from closing it twice.
        mZip = nullptr;
        if (closed != ZIP_OK)
            return false;
        std::error_code ec;
        fs::rename(mTemporary, mArchive, ec);
        if (ec)
            return false;
        // The temporary name no longer exists after the rename, so the destructor must not unlink
        // it.
        mTemporary.clear();
        return true;
    }

private:
    fs::path mArchive;
    fs::path mTemporary;
    zipFile mZip = nullptr;
};

// ---------------------------------------------------------------------------
// Reading

class ArchiveReader {
public:
    explicit ArchiveReader(const fs::path& archive)
        : mZip(Minizip().error.empty() ? Minizip().unzOpen64(archive.c_str()) : nullptr)
    {
    }
    ~ArchiveReader()
    {
        if (mZip)
            Minizip().unzClose(mZip);
    }
    bool IsOpen() const { return mZip != nullptr; }

    struct Entry {
        std::string name;
        ZPOS64_T size = 0;
    };

    // Every entry in archive order; nothing when the directory is damaged.
    std::optional<std::vector<Entry>> Entries()
    {
        std::vector<Entry> entries;
        int status = Minizip().unzGoToFirstFile(mZip);
        while (status == UNZ_OK) {
            unz_file_info64 info{};
            // The first call fetches just the length of the name, the second fills a string of
            // that size.
            if (Minizip().unzGetCurrentFileInfo64(mZip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
                return std::nullopt;
            std::string name(info.size_filename, '\0');
            if (Minizip().unzGetCurrentFileInfo64(mZip, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0,
                                                  nullptr, 0) != UNZ_OK)
                return std::nullopt;
            entries.push_back({std::move(name), info.uncompressed_size});
            status = Minizip().unzGoToNextFile(mZip);
        }
        // The loop also stops on an error, so any status other than the end of the list discards
        // what was gathered.
        if (status != UNZ_END_OF_LIST_OF_FILE)
            return std::nullopt;
        return entries;
    }

    bool First() { return Minizip().unzGoToFirstFile(mZip) == UNZ_OK; }
    bool Next() { return Minizip().unzGoToNextFile(mZip) == UNZ_OK; }

    // Streams the current entry's bytes to `sink`; false on a damaged entry
    // (a CRC mismatch included).
    template <class Sink>
    bool ReadCurrent(Sink sink)
    {
        if (Minizip().unzOpenCurrentFile(mZip) != UNZ_OK)
            return false;
        std::vector<char> buffer(kChunk);
        bool ok = true;
        for (;;) {
            const int got = Minizip().unzReadCurrentFile(mZip, buffer.data(), static_cast<unsigned>(buffer.size()));
            if (got < 0) {
                ok = false;
                break;
            }
            if (got == 0)
                break;
            if (!sink(buffer.data(), static_cast<std::size_t>(got))) {
                ok = false;
                break;
            }
        }
        // minizip reports a CRC mismatch when the entry is closed, so this result counts as much
        // as the reads. The close stands first so that it runs after a failure too.
        return Minizip().unzCloseCurrentFile(mZip) == UNZ_OK && ok;
    }

private:
    unzFile mZip;
};

// The relative path of an entry below the destination, or nothing when its
// name is absolute or climbs out. Backslashes count as separators, as some
// archivers write them.
std::optional<fs::path> SafeRelativePath(std::string name)
{
    // "a\\b/./c.txt" gives "a/b/c.txt" and "docs/" gives "docs". "/x", "C:x" and "../x" are
    // refused, and so is "a/../b", although it would stay inside.
    for (char& c : name)
        if (c == '\\')
            c = '/';
    if (name.empty() || name.front() == '/' || (name.size() > 1 && name[1] == ':'))
        return std::nullopt;
    fs::path relative;
    for (const auto& part : fs::path(name)) {
        const std::string p = part.string();
        if (p == "..")
            return std::nullopt;
        if (p.empty() || p == ".")
            continue;
        relative /= part;
    }
    // A name such as "./" leaves no part at all and is refused as well.
    if (relative.empty())
        return std::nullopt;
    return relative;
}

bool IsLink(const fs::path& p)
{
    // Looks at the path itself without following it, so a link whose target is gone still counts
    // as a link.
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(p, ec));
}

// Makes the folders of `relative` below `root`, refusing any link on the way.
bool MakeFoldersBelow(const fs::path& root, const fs::path& relative)
{
    // For "a/b" the link test covers root/a and then root/a/b, each before anything is made
    // beneath it. `root` itself is not tested here; the caller does that. An empty `relative`
    // makes nothing and succeeds.
    fs::path at = root;
    for (const auto& part : relative) {
        at /= part;
        if (IsLink(at))
            return false;
        std::error_code ec;
        if (!fs::is_directory(at, ec) && !fs::create_directory(at, ec))
            return false;
    }
    return true;
}

bool ExtractCurrent(ArchiveReader& reader, const fs::path& target, bool replaceExisting)
{
    std::error_code ec;
    const bool exists = fs::exists(fs::symlink_status(target, ec));
    // A folder in the way is never replaced. If two entries share a name, the later one wins with
    // `replaceExisting`; without it the second fails and the first stays.
    if (exists && (!replaceExisting || fs::is_directory(fs::symlink_status(target, ec))))
        return false;
    fs::path temporary;
    int fd = -1;
    if (CreateTemporaryFileBeside(target, &temporary, &fd) != kFileNoError)
        return false;
    bool ok = reader.ReadCurrent([fd](const char* data, std::size_t size) {
        std::size_t moved = 0;
        return WriteFileChannel(fd, data, size, &moved) == kFileNoError;
    });
    // The close comes first in the expression so that the descriptor is released even after a
    // failed write, and a failed close counts as a failed extraction.
    ok = CloseFileChannel(fd, true) == kFileNoError && ok;
    if (ok && exists) {
        // A rename replaces a link itself, never what it points to.
        fs::rename(temporary, target, ec);
        ok = !ec;
    } else if (ok) {
        // The target was absent at the test above; if something has taken the name since, this
        // fails instead of overwriting it.
        ok = RenameNoReplace(temporary, target) == kFileNoError;
    }
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

}  // namespace

bool ZipFolderFlat(const fs::path& folder, const fs::path& archive)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return false;
    std::vector<fs::path> files;
    std::set<std::string> names;
    // The archive may lie inside the folder being packed, so an older copy of it is recognised by
    // its resolved path and left out.
    const fs::path archiveName = fs::weakly_canonical(archive, ec);
    for (fs::recursive_directory_iterator it(folder, ec), end; it != end; it.increment(ec)) {
        if (ec)
            return false;
        if (!it->is_regular_file(ec) || fs::weakly_canonical(it->path(), ec) == archiveName)
            continue;
        if (!names.insert(it->path().filename().string()).second)
            return false;  // stored without folders, two files would share one entry name
        files.push_back(it->path());
    }
    // On an error the iterator becomes the end iterator and the loop stops as if it were done;
    // this test tells the two apart.
    if (ec)
        return false;
    // Created after the listing is complete, so that its temporary file, which may be in the same
    // folder, is not packed.
    ArchiveWriter writer(archive);
    if (!writer.IsOpen())
        return false;
    for (const auto& file : files)
        if (!writer.Add(file, file.filename().string()))
            return false;
    return writer.Commit();
}

bool ZipOneFile(const fs::path& file, const fs::path& archive)
{
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return false;
    ArchiveWriter writer(archive);
    return writer.IsOpen() && writer.Add(file, file.filename().string()) && writer.Commit();
}

bool UnzipArchive(const fs::path& archive, const fs::path& destination, bool replaceExisting)
{
    ArchiveReader reader(archive);
    if (!reader.IsOpen())
        return false;
    const auto entries = reader.Entries();
    if (!entries)
        return false;
    // Runs parallel to `entries`. All names are checked before anything is created, so one refused
    // name rejects the archive with the destination untouched.
    std::vector<std::optional<fs::path>> relatives;
    for (const auto& entry : *entries) {
        auto relative = SafeRelativePath(entry.name);
        if (!relative)
            return false;
        relatives.push_back(std::move(relative));
    }
    if (CreateFolder(destination) != kFileNoError || IsLink(destination))
        return false;

    if (!reader.First())
        return false;
    // An entry that cannot be extracted makes the result false but the rest are still tried.
    // Losing the cursor ends the run, as later entries could no longer be matched to their names.
    bool all = true;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        if (i > 0 && !reader.Next())
            return false;
        const fs::path& relative = *relatives[i];
        // The name has at least one character, since SafeRelativePath refuses the empty one.
        const char last = (*entries)[i].name.back();
        if (last == '/' || last == '\\') {
            // The call stands before `all` so that the folder is made even after an earlier entry
            // failed.
            all = MakeFoldersBelow(destination, relative) && all;
            continue;
        }
        // An archive need not list its folders, so the parents of a file are made from its own
        // path.
        if (!MakeFoldersBelow(destination, relative.parent_path()) ||
            !ExtractCurrent(reader, destination / relative, replaceExisting))
            all = false;
    }
    return all;
}

std::optional<std::vector<unsigned char>> ReadZipEntry(const fs::path& archive, std::string_view entryName,
                                                       ZipEntryFailure* failure, std::size_t limit)
{
    ZipEntryFailure ignored = ZipEntryFailure::None;
    ZipEntryFailure& why = failure ? *failure : ignored;
    // Set first so that the early returns below report it; the other outcomes overwrite it.
    why = ZipEntryFailure::Unreadable;
    ArchiveReader reader(archive);
    if (!reader.IsOpen())
        return std::nullopt;
    const auto entries = reader.Entries();
    if (!entries)
        return std::nullopt;
    if (!reader.First())
        return std::nullopt;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        if (i > 0 && !reader.Next())
            return std::nullopt;
        // The comparison is exact, with case and separators as stored, and the first match is the
        // one used.
        if ((*entries)[i].name != entryName)
            continue;
        // Refuses by the declared size before anything is unpacked; the reading below checks the
        // real size as well.
        if ((*entries)[i].size > limit) {
            why = ZipEntryFailure::TooLarge;
            return std::nullopt;
        }
        std::vector<unsigned char> bytes;
        bool tooLarge = false;
        // The room left is found by subtraction, which cannot wrap because `bytes` never grows
        // past `limit`. With a limit of 100000 and 65536 bytes held, a piece of up to 34464 is
        // accepted.
        const bool ok = reader.ReadCurrent([&](const char* data, std::size_t size) {
            // An entry whose data run past what its header says.
            if (size > limit - bytes.size()) {
                tooLarge = true;
                return false;
            }
            bytes.insert(bytes.end(), data, data + size);
            return true;
        });
        if (tooLarge)
            why = ZipEntryFailure::TooLarge;
        if (!ok)
            return std::nullopt;
        why = ZipEntryFailure::None;
        return bytes;
    }
    // Reached when the whole list was passed without a match, so the archive was readable but
    // lacks the name.
    why = ZipEntryFailure::Missing;
    return std::nullopt;
}
