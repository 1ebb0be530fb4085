#pragma once

// A private view of part of an open file: its bytes straight from the
// system's file cache, with no read into fresh memory (which the system
// would first fill with zeros). A change made through the view stays in
// this process (copy on write); the file is never written through it.
//
// A file cut short by another process while it is mapped would otherwise
// kill this one at the first touch of a page past the new end (a bus
// error). Such a page reads as zeros instead, and the view says that it
// lost bytes, so that its owner can refuse to go on with what it holds.
//
// Writers of the user's data map through their FileAccess.

#include <cstddef>
#include <cstdint>

class FileMapping {
public:
    FileMapping() = default;
    FileMapping(FileMapping&& other) noexcept;
    FileMapping& operator=(FileMapping&& other) noexcept;
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;
    ~FileMapping();

    // `length` bytes (length > 0) of the file open for reading as
    // `descriptor`, from `offset`; what was mapped before is released.
    // False, with nothing mapped, when the system refuses.
    bool Map(int descriptor, std::uint64_t offset, std::size_t length);
    void Release();

    bool IsMapped() const { return mBytes != nullptr; }
    std::uint8_t* data() const { return mBytes; }
    std::size_t size() const { return mLength; }
    // Whether a page was found cut off the file and now reads as zeros.
    bool LostBytes() const;
    // What the view shows of a file cut short to `at` of its bytes while
    // mapped: zeros from there on, and LostBytes.
    void LoseBytesFrom(std::size_t at);

private:
    std::uint8_t* mBytes = nullptr;  // the byte at `offset`
    std::size_t mLength = 0;
    void* mBase = nullptr;  // the mapping, from the page that holds `offset`
    std::size_t mMapped = 0;
    int mSlot = -1;  // in the table the bus-error handler looks at
};
