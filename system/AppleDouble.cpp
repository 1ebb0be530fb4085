/*
 * Reads and rewrites single entries of AppleDouble files. A read seeks to the header, the
 * descriptor table and the wanted entry in turn; a write loads the whole file, changes it in
 * memory and hands the complete image to WriteFileAtomically. Both paths go through
 * ParseDescriptors, whose bounds check lets the code after it use offsets and lengths without
 * testing them again.
 */
#include "system/AppleDouble.h"

#include "system/ByteOrder.h"
#include "system/FileAccess.h"
#include "system/FileSystem.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

namespace fs = std::filesystem;

namespace {

using EntryBytes = std::pair<uint32_t, std::vector<unsigned char>>;

std::optional<std::vector<unsigned char>> ReadAllBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration. The stream buffer iterators take every byte as it is, whitespace included.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

// An image holding the entries in the given order, one after another behind
// the descriptors.
std::vector<unsigned char> LayOutAppleDouble(const std::vector<EntryBytes>& entries)
{
    // Offset where the next entry's bytes will go, starting just behind the table. With two
    // entries it starts at 26 + 2 * 12 = 50; if the first holds 32 bytes, the second lands at 82.
    std::size_t at = kAppleDoubleHeaderSize + entries.size() * kAppleDoubleDescriptorSize;
    // Zero-filled, so the 16 filler bytes of the header need no write of their own.
    std::vector<unsigned char> image(at, 0);
    ByteOrder::WriteBig32(image.data(), kAppleDoubleMagic);
    ByteOrder::WriteBig32(image.data() + 4, kAppleDoubleVersion);
    ByteOrder::WriteBig16(image.data() + kAppleDoubleCountOffset, static_cast<uint16_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Computed afresh on each pass, because the insert at the end of the loop may move the
        // image's storage.
        unsigned char* descriptor = image.data() + kAppleDoubleHeaderSize + i * kAppleDoubleDescriptorSize;
        const auto& [id, bytes] = entries[i];
        ByteOrder::WriteBig32(descriptor, id);
        ByteOrder::WriteBig32(descriptor + 4, static_cast<uint32_t>(at));
        ByteOrder::WriteBig32(descriptor + 8, static_cast<uint32_t>(bytes.size()));
        image.insert(image.end(), bytes.begin(), bytes.end());
        at += bytes.size();
    }
    return image;
}

// The descriptors at the head of `head`, each checked to lie inside a file
// of `fileSize` bytes; nothing when the head is no AppleDouble header.
std::optional<std::vector<AppleDoubleDescriptor>> ParseDescriptors(const std::vector<unsigned char>& head,
                                                                   uint64_t fileSize)
{
    // The size test must come first: the magic and the count are read from these 26 bytes.
    if (head.size() < kAppleDoubleHeaderSize || ByteOrder::ReadBig32(head.data()) != kAppleDoubleMagic)
        return std::nullopt;
    const std::size_t count = ByteOrder::ReadBig16(head.data() + kAppleDoubleCountOffset);
    if (kAppleDoubleHeaderSize + count * kAppleDoubleDescriptorSize > head.size())
        return std::nullopt;
    std::vector<AppleDoubleDescriptor> descriptors;
    descriptors.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* p = head.data() + kAppleDoubleHeaderSize + i * kAppleDoubleDescriptorSize;
        const AppleDoubleDescriptor d{ByteOrder::ReadBig32(p), ByteOrder::ReadBig32(p + 4),
                                      ByteOrder::ReadBig32(p + 8)};
        // Added in 64 bits: offset 0xFFFFFFF0 with length 0x20 would wrap to 0x10 in 32 bits and
        // pass. An entry that ends exactly at the end of the file is accepted.
        if (uint64_t(d.offset) + d.length > fileSize)
            return std::nullopt;
        descriptors.push_back(d);
    }
    return descriptors;
}

}  // namespace

std::optional<std::vector<AppleDoubleDescriptor>> ParseAppleDouble(const std::vector<unsigned char>& image)
{
    return ParseDescriptors(image, image.size());
}

std::optional<std::vector<unsigned char>> ReadAppleDoubleEntry(const fs::path& appleDouble, uint32_t entryId)
{
    // Only the header, the descriptors and the one entry are read: the file
    // may be far larger than what anyone asks of it.
    std::error_code ec;
    if (!fs::is_regular_file(appleDouble, ec))
        return std::nullopt;
    const uint64_t size = fs::file_size(appleDouble, ec);
    if (ec)
        return std::nullopt;
    std::ifstream in(appleDouble, std::ios::binary);
    if (!in)
        return std::nullopt;
    auto readAt = [&in](uint64_t offset, std::vector<unsigned char>& into) {
        in.clear();
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(reinterpret_cast<char*>(into.data()), static_cast<std::streamsize>(into.size()));
        // A short read counts as failure, for instance when the file has shrunk since its size was
        // taken.
        return in.gcount() == static_cast<std::streamsize>(into.size());
    };
    if (size < kAppleDoubleHeaderSize)
        return std::nullopt;
    std::vector<unsigned char> head(kAppleDoubleHeaderSize);
    if (!readAt(0, head))
        return std::nullopt;
    // The count is used here before the magic has been checked; ParseDescriptors does that below,
    // and until then the table's size is only held against the file's size.
    const std::size_t count = ByteOrder::ReadBig16(head.data() + kAppleDoubleCountOffset);
    const uint64_t tableEnd = kAppleDoubleHeaderSize + uint64_t(count) * kAppleDoubleDescriptorSize;
    if (tableEnd > size)
        return std::nullopt;
    head.resize(static_cast<std::size_t>(tableEnd));
    // Read again from 0, since ParseDescriptors wants the header and the table in one buffer.
    if (!readAt(0, head))
        return std::nullopt;
    const auto descriptors = ParseDescriptors(head, size);
    if (!descriptors)
        return std::nullopt;
    // With duplicate IDs the first descriptor wins.
    for (const auto& d : *descriptors)
        if (d.id == entryId) {
            std::vector<unsigned char> bytes(d.length);
            // An entry of length 0 gives an empty vector, which callers can tell from the nullopt
            // of a missing entry.
            if (!bytes.empty() && !readAt(d.offset, bytes))
                return std::nullopt;
            return bytes;
        }
    return std::nullopt;
}

int WriteAppleDoubleEntry(const fs::path& appleDouble, uint32_t entryId, const std::vector<unsigned char>& bytes)
{
    return WriteAppleDoubleEntry(appleDouble, entryId, bytes, CurrentFileAccess());
}

int WriteAppleDoubleEntry(const fs::path& appleDouble, uint32_t entryId, const std::vector<unsigned char>& bytes,
                          FileAccess& access)
{
    std::error_code ec;
    // The status of the link itself, not of its target: a dangling symbolic link counts as
    // existing, so the read below fails with kFileIOError and no new file is made in its place.
    const bool exists = fs::exists(fs::symlink_status(appleDouble, ec));
    std::vector<unsigned char> image;
    std::vector<AppleDoubleDescriptor> descriptors;
    if (exists) {
        auto read = ReadAllBytes(appleDouble);
        if (!read)
            return kFileIOError;
        auto parsed = ParseAppleDouble(*read);
        if (!parsed)
            return kFileIOError;  // never overwrite what we cannot read
        image = std::move(*read);
        descriptors = std::move(*parsed);
    }

    const auto found = std::find_if(descriptors.begin(), descriptors.end(),
                                    [entryId](const AppleDoubleDescriptor& d) { return d.id == entryId; });
    // Same length: only the entry's bytes change, and the descriptors, filler and any gaps stay as
    // they were read.
    if (found != descriptors.end() && found->length == bytes.size()) {
        std::copy(bytes.begin(), bytes.end(), image.begin() + found->offset);
        return WriteFileAtomically(appleDouble, image.data(), image.size(), access);
    }

    std::vector<EntryBytes> entries;
    for (const auto& d : descriptors)
        if (d.id != entryId)
            entries.emplace_back(
                d.id, std::vector<unsigned char>(image.begin() + d.offset, image.begin() + d.offset + d.length));
    // Added even when empty, so a cleared entry keeps a descriptor of length 0 as long as another
    // entry holds bytes.
    entries.emplace_back(entryId, bytes);
    if (std::all_of(entries.begin(), entries.end(), [](const EntryBytes& e) { return e.second.empty(); }))
        return exists ? access.Remove(appleDouble) : kFileNoError;
    // Finder info first and resource fork last; the others keep their order.
    auto rank = [](const EntryBytes& e) {
        // For IDs 2, 5 and 9 the ranks are 2, 1 and 0, which gives the order 9, 5, 2.
        return e.first == kAppleDoubleFinderInfoEntry ? 0 : e.first == kAppleDoubleResourceForkEntry ? 2 : 1;
    };
    // The sort must be stable, as all entries of rank 1 compare equal.
    std::stable_sort(entries.begin(), entries.end(),
                     [&rank](const EntryBytes& a, const EntryBytes& b) { return rank(a) < rank(b); });
    // Offsets are computed anew here; filler bytes and gaps of the old file are not carried over.
    const std::vector<unsigned char> laidOut = LayOutAppleDouble(entries);
    return WriteFileAtomically(appleDouble, laidOut.data(), laidOut.size(), access);
}
