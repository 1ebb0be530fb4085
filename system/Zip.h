#pragma once

// Zip archives, written and read in this process. Entry names are UTF-8.
// Every archive is written under a temporary name and then renamed into
// place, so a failure leaves no partial archive behind.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// A new archive (replacing one of that name) holding every file of the
// folder's tree, hidden ones included, each under its own name without its
// folders. The archive itself, when it lies in the folder, is left out.
// False when the folder cannot be read, when two files share a name or when
// anything cannot be read or written.
bool ZipFolderFlat(const std::filesystem::path& folder, const std::filesystem::path& archive);

// A new archive (replacing one of that name) holding the one file under its
// own name.
bool ZipOneFile(const std::filesystem::path& file, const std::filesystem::path& archive);

// Extracts every entry into the destination folder (made when missing).
// An archive that cannot be read, or that holds an entry whose name is
// absolute or climbs out of the destination with "..", is refused before
// anything is written. No entry is written outside the destination, even
// through a link found inside it; an existing file is replaced only with
// `replaceExisting` (the entry is skipped otherwise). Each file is written
// under a temporary name and renamed into place. True when every entry was
// extracted.
bool UnzipArchive(const std::filesystem::path& archive, const std::filesystem::path& destination, bool replaceExisting);

// The most bytes an entry read into memory may hold (64 MiB).
inline constexpr std::size_t kZipEntryLimit = std::size_t(64) << 20;

enum class ZipEntryFailure {
    None,
    Unreadable,  // the archive cannot be read, or the entry is damaged
    Missing,     // no entry of that name
    TooLarge,    // the entry holds more than the limit (said or found)
};

// The bytes of the entry of that exact name; nothing when the archive cannot
// be read, holds no such entry, the entry is damaged or it holds more than
// `limit` bytes (refused before reading when its size says so, and as soon
// as its data pass the limit otherwise), `failure` telling which.
std::optional<std::vector<unsigned char>> ReadZipEntry(const std::filesystem::path& archive, std::string_view entryName,
                                                       ZipEntryFailure* failure = nullptr,
                                                       std::size_t limit = kZipEntryLimit);
