#pragma once

// AppleDouble files: what macOS writes as "._N" beside a file N on a disk
// that has no room for forks and Finder info. All numbers are big-endian.
//
//   offset 0   magic (4), version (4), 16 filler bytes, entry count (2)
//   26         one 12-byte descriptor an entry: ID, offset of its bytes
//              from the start of the file, length
//   then       the entries' bytes
//
// The entries used here are the resource fork (2) and the Finder info (9):
// 32 bytes holding the type at 0, the creator at 4 and the Finder flags at 8
// (for a folder, the same flags at 8). macOS writes the Finder info first
// and the resource fork last, and the Finder info may run on past its 32
// bytes with extended attributes that give absolute offsets.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

class FileAccess;

inline constexpr uint32_t kAppleDoubleMagic = 0x00051607;
inline constexpr uint32_t kAppleDoubleVersion = 0x00020000;
inline constexpr std::size_t kAppleDoubleHeaderSize = 26;
inline constexpr std::size_t kAppleDoubleCountOffset = 24;
inline constexpr std::size_t kAppleDoubleDescriptorSize = 12;

inline constexpr uint32_t kAppleDoubleResourceForkEntry = 2;
inline constexpr uint32_t kAppleDoubleFinderInfoEntry = 9;

inline constexpr std::size_t kFinderInfoSize = 32;
inline constexpr std::size_t kFinderInfoTypeOffset = 0;
inline constexpr std::size_t kFinderInfoCreatorOffset = 4;
inline constexpr std::size_t kFinderInfoFlagsOffset = 8;
inline constexpr uint16_t kFinderInvisibleFlag = 0x4000;
inline constexpr uint16_t kFinderBundleFlag = 0x2000;

struct AppleDoubleDescriptor {
    uint32_t id = 0;
    uint32_t offset = 0;
    uint32_t length = 0;
};

// The descriptors of an AppleDouble image, each checked to lie inside it;
// nothing when the image is not one or an entry runs past its end.
std::optional<std::vector<AppleDoubleDescriptor>> ParseAppleDouble(const std::vector<unsigned char>& image);

// The bytes of one entry of the AppleDouble file; nothing when the file or
// the entry is missing or the file is malformed.
std::optional<std::vector<unsigned char>> ReadAppleDoubleEntry(const std::filesystem::path& appleDouble,
                                                               uint32_t entryId);

// Rewrites the AppleDouble file with entry `entryId` holding `bytes`,
// keeping every other entry; the file is written whole through a temporary
// file. New bytes of the length of the old entry are put where it stands, so
// nothing else moves; otherwise the entries are laid out again, Finder info
// first and resource fork last. A file that cannot be read as AppleDouble is
// never written over (kFileIOError); one left with nothing but empty entries
// is removed (or not made). 0 or a classic code. Written through the file
// access given, or the thread's current one (FileAccess.h).
int WriteAppleDoubleEntry(const std::filesystem::path& appleDouble, uint32_t entryId,
                          const std::vector<unsigned char>& bytes);
int WriteAppleDoubleEntry(const std::filesystem::path& appleDouble, uint32_t entryId,
                          const std::vector<unsigned char>& bytes, FileAccess& access);
