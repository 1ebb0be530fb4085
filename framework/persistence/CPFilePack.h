#pragma once
// File containers and file packs.
//
// A container is the place that included files (sub-scripts, pictures,
// templates) are named from: a folder on disk, a folder inside a file pack,
// or a base web address to which names are appended.
//
// A file pack is one file holding a tree of folders and files:
//
//   offset 0   4 bytes   version, 1
//   offset 4   4 bytes   position of the item table from the start
//   offset 8   …         the files' bytes, each at its item's offset
//   table      …         the item table in the stream form of arrays: item
//                        count, item size 296, then the encoded items in
//                        depth-first order (a folder is followed by
//                        everything inside it before its next sibling)
//
// The header integers are in the writer's byte order; a version whose low
// 16 bits read as 0 marks a big-endian pack. Loaded items are kept in
// memory handles while used and dropped least recently loaded first when
// the memory budget is exceeded.

#include "framework/core/CPCollections.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPString.h"
#include "framework/persistence/CPDataUtils.h"
#include "framework/persistence/CPEncodableArray.h"
#include "framework/persistence/CPFileUtils.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CPFilesPack;
class CPFileStream;

typedef unsigned char CPFilesPackItemKind;
inline constexpr CPFilesPackItemKind kCPFilesPackFolder = 1;
inline constexpr CPFilesPackItemKind kCPFilesPackFile = 2;  // any value but 1 is a file

inline constexpr std::uint32_t kCPFilesPackVersion = 1;

// One entry of the item table, the same 296 bytes in memory and in the file.
struct CPFilesPackItem {
    CPFilesPackItem();

    // The name and the date through the text and date encodings; level,
    // offset, length and the lock count swapped when the order needs it.
    void Encode(const CPDataEncoding& encoding);
    void Decode(const CPDataEncoding& encoding);
    void ByteSwap();

    unsigned char name[256];  // length-prefixed
    CPFilesPackItemKind kind;
    unsigned char pad1;
    std::int16_t level;    // 1 at the top, parent's + 1 below
    std::uint32_t type;    // four-character type of a file
    std::uint32_t offset;  // of the file's bytes from the start of the pack
    std::uint32_t length;  // of the file's bytes
    Handle handle;         // the loaded bytes; meaningless in the file
    CPDate lastUse;        // tick count of the last load
    std::uint32_t pad2;
    std::int64_t lockCount;  // users of the loaded handle
};
static_assert(sizeof(CPFilesPackItem) == 296);
static_assert(offsetof(CPFilesPackItem, kind) == 256);
static_assert(offsetof(CPFilesPackItem, level) == 258);
static_assert(offsetof(CPFilesPackItem, type) == 260);
static_assert(offsetof(CPFilesPackItem, offset) == 264);
static_assert(offsetof(CPFilesPackItem, length) == 268);
static_assert(offsetof(CPFilesPackItem, handle) == 272);
static_assert(offsetof(CPFilesPackItem, lastUse) == 280);
static_assert(offsetof(CPFilesPackItem, lockCount) == 288);

// A loaded, unlocked item that may be dropped to free memory.
struct CPFilesPackFree {
    std::int16_t index;
    std::int64_t lastUse;
    // Oldest first.
    static std::int64_t sCompare(const CPFilesPackFree& a, const CPFilesPackFree& b, unsigned int = 0, void* = nullptr);
};
static_assert(sizeof(CPFilesPackFree) == 16);

enum CPFileContainerKind : unsigned char {
    kCPNoContainer = 0,
    kCPFolderContainer = 1,
    kCPAddressContainer = 2,
    kCPPackContainer = 3,
};

// A plain value; a pack container does not own its pack, which must outlive it.
class CPFileContainer {
public:
    CPFileContainer();
    explicit CPFileContainer(const CPFileSpec& folder);
    CPFileContainer(CPFilesPack* pack, short folderIndex);
    explicit CPFileContainer(const unsigned char* address);
    // The container `name` inside `parent`, of the parent's kind: the
    // sub-folder, the pack folder of that name (the top level when there is
    // none), or the parent's address followed directly by the name.
    CPFileContainer(const CPFileContainer* parent, const unsigned char* name);

    CPFileContainerKind GetKind() const { return mKind; }
    const CPFileSpec& GetFolder() const { return mFolder; }
    CPFilesPack* GetPack() const { return mPack; }
    short GetFolderIndex() const { return mFolderIndex; }
    const CPString& GetAddress() const { return mAddress; }

    // An address container sounds the alert and answers false.
    bool SubItemExists(const unsigned char* name) const;
    bool SubItemIsVisible(const unsigned char* name) const;
    // The n-th item (1-based) of the container.
    bool GetSubFileName(short n, unsigned char* out, bool* outIsFolder) const;
    bool GetSubFileSpec(short n, CPFileSpec* out, bool* outIsFolder) const;
    bool GetSubFileSpec(const unsigned char* name, CPFileSpec* out) const;

private:
    CPFileContainerKind mKind = kCPNoContainer;
    CPFileSpec mFolder;
    CPFilesPack* mPack = nullptr;
    short mFolderIndex = 0;
    CPString mAddress;
};

class CPFilesPack {
public:
    // Opens the pack file for reading; a version other than 1 gives a pack
    // with no items. A table that does not fit the file throws.
    CPFilesPack(const CPFileSpec& file, unsigned int kilobytes);
    CPFilesPack(const CPFileSpec& folder, const unsigned char* name, unsigned int kilobytes);
    // Disposes every loaded handle, whoever still holds it.
    virtual ~CPFilesPack();
    CPFilesPack(const CPFilesPack&) = delete;
    CPFilesPack& operator=(const CPFilesPack&) = delete;

    // Folder index 0 is the top level. Names match ignoring case and
    // diacritics; false when the folder index is not a folder or nothing matches.
    bool GetSubFile(short folderIndex, const unsigned char* name, short* outIndex, bool* outIsFolder) const;
    // The n-th direct child (1-based), in table order.
    bool GetSubFile(short folderIndex, short n, short* outIndex, bool* outIsFolder) const;
    bool GetSubFile(short folderIndex, short n, unsigned char* outName, bool* outIsFolder) const;
    bool SubItemExists(short folderIndex, const unsigned char* name) const;
    // The folder holding the item (0 at the top level).
    bool GetFolder(short index, short* outFolderIndex) const;
    unsigned int GetType(short index) const;

    // The file's bytes, loaded when needed and locked once more; the pack
    // keeps the handle. Null for an index below 1, a folder or a failed load.
    Handle GetHandle(short index);
    Handle GetHandle(short folderIndex, const unsigned char* name, short* outIndex);
    // Unlocks once; the bytes stay loaded.
    void FreeHandle(short index, Handle handle);
    // Drops loaded, unlocked items, least recently loaded first, until
    // `bytes` were released; true when they were.
    bool FreeMemory(std::uint32_t bytes);

    // The item's loose copy beside the pack file (folders on the way
    // included); index 0 or below gives the folder holding the pack.
    bool GetFileSpec(short index, CPFileSpec* out) const;

    const CPDataEncoding& GetEncoding() const { return mEncoding; }
    short GetItemCount() const { return mItemCount; }
    // A copy of item `index` (1-based; throws 7 outside the table).
    CPFilesPackItem GetItem(short index) const;
    std::uint32_t GetMemoryUsed() const { return mMemoryUsed; }

private:
    void Open(const CPFileSpec& file);
    void CheckTable(std::uint32_t fileLength, std::uint32_t tablePosition) const;
    bool IsFolder(short index) const;
    short LevelOf(short index) const;

    std::unique_ptr<CPFileStream> mPackFile;
    CPDataEncoding mEncoding;
    CPEncodableArray_T<CPFilesPackItem> mItems;
    short mItemCount = 0;
    std::uint32_t mMemoryBudget;
    std::uint32_t mMemoryUsed = 0;
};

// Writes the folder's content at the stream's position: each file's bytes,
// then its item (folders before what they hold, depth first, names in
// order) appended to `items` at `level`. A file too large for the format
// throws.
void CPMakeFilesPack(const CPFileSpec& folder, CPEncodableArray_T<CPFilesPackItem>& items, short level,
                     CPStream& stream);
// Writes the whole pack of `folder` into the file `pack` (replaced as a
// whole, never left half-written) in the given encoding, and gives it the
// creator and type codes (when not 0). False when the folder cannot be read
// or the file cannot be written.
bool CPMakeFilesPack(const CPFileSpec& folder, const CPFileSpec& pack, unsigned int creator, unsigned int type,
                     const CPDataEncoding& encoding = CPDataEncoding());
// Asks the user for a file of the folder to pack (any type), then for the
// pack's place under `defaultName` (length-prefixed), and writes the pack
// there in the default encoding. False when either panel is cancelled,
// which writes nothing, or when the pack cannot be written, which the user
// is told.
bool CPMakeFilesPack(unsigned int creator, unsigned int type, const unsigned char* defaultName);
