#pragma once
// The classic resource map: a whole resource fork as one block of bytes, all
// numbers big-endian.
//
//   offset 0    fork header (16 bytes), then reserved bytes up to the data
//   data        for each resource: its length (4 bytes), then its bytes
//   map         a copy of the fork header, 12 bytes the system keeps in
//               memory, the file attributes, the type list offset and the
//               name list offset (both from the start of the map); then
//   type list   the type count minus one (0xFFFF: none), one 8-byte entry a
//               type: code, resource count minus one, offset of its
//               reference list from the start of the type list
//   references  12 bytes a resource: ID, name offset in the name list
//               (0xFFFF: no name), attributes, 24-bit offset of its data in
//               the data section, 4 bytes the system keeps in memory
//   names       a length byte and the Mac Roman characters
//
// ResourceMap reads such an image, refusing every offset, length or count
// that does not fit the image, keeps the resources in memory and writes the
// map back compactly: the header, the reserved bytes as read, the data in
// type order, then the map with its type list, reference lists and names.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// ---------------------------------------------------------------------------
// The stored layout. Every field is a big-endian byte array.

#pragma pack(push, 1)
struct ResourceForkHeader {
    unsigned char dataOffset[4];
    unsigned char mapOffset[4];
    unsigned char dataLength[4];
    unsigned char mapLength[4];
};
struct ResourceMapHeader {
    ResourceForkHeader headerCopy;
    unsigned char nextMap[4];  // kept in memory by the system; written as 0
    unsigned char fileRef[2];  // the same
    unsigned char attributes[2];
    unsigned char typeListOffset[2];
    unsigned char nameListOffset[2];
};
struct ResourceTypeEntry {
    unsigned char type[4];
    unsigned char countMinusOne[2];
    unsigned char referenceListOffset[2];
};
struct ResourceReferenceEntry {
    unsigned char id[2];
    unsigned char nameOffset[2];
    unsigned char attributes;
    unsigned char dataOffset[3];
    unsigned char handle[4];  // kept in memory by the system; written as 0
};
#pragma pack(pop)

static_assert(sizeof(ResourceForkHeader) == 16);
static_assert(offsetof(ResourceForkHeader, mapOffset) == 4);
static_assert(offsetof(ResourceForkHeader, mapLength) == 12);
static_assert(sizeof(ResourceMapHeader) == 28);
static_assert(offsetof(ResourceMapHeader, attributes) == 22);
static_assert(offsetof(ResourceMapHeader, typeListOffset) == 24);
static_assert(offsetof(ResourceMapHeader, nameListOffset) == 26);
static_assert(sizeof(ResourceTypeEntry) == 8);
static_assert(offsetof(ResourceTypeEntry, referenceListOffset) == 6);
static_assert(sizeof(ResourceReferenceEntry) == 12);
static_assert(offsetof(ResourceReferenceEntry, attributes) == 4);
static_assert(offsetof(ResourceReferenceEntry, dataOffset) == 5);

inline constexpr std::size_t kResourceDataStart = 256;     // where writing puts the data
inline constexpr std::size_t kResourceReservedSize = 240;  // bytes between header and data
inline constexpr std::size_t kResourceDataLengthSize = 4;  // length word before each resource
inline constexpr uint16_t kResourceNoName = 0xFFFF;
inline constexpr uint32_t kResourceMaxDataOffset = 0xFFFFFF;  // 24 bits
inline constexpr std::size_t kResourceMaxPerType = 32767;     // counts are answered as 16 bits
// Above every byte a map's 16-bit list offsets can reach (type list and
// name list each within 64 KB of the map, reference lists within 64 KB of
// the type list, each at most 65,536 references long).
inline constexpr uint64_t kResourceMaxMapLength = uint64_t(1) << 20;
// Attributes that only mean something while a map is in memory.
inline constexpr uint16_t kResourceMapTransientAttributes = 0x0060;  // compact, changed
inline constexpr unsigned char kResourceChangedAttribute = 0x02;
// The size of a map holding no resource.
inline constexpr std::size_t kEmptyResourceForkSize = kResourceDataStart + sizeof(ResourceMapHeader) + 2;

// Classic result codes of resource operations.
inline constexpr short kResourceNotFoundError = -192;
inline constexpr short kResourceFileNotFoundError = -193;
inline constexpr short kAddResourceFailedError = -194;
inline constexpr short kRemoveResourceFailedError = -196;
inline constexpr short kResourceAttributeError = -198;
inline constexpr short kResourceMapDamagedError = -199;

// ---------------------------------------------------------------------------

using ResourceType = uint32_t;

// Resources a caller means to add to one type, named: how many, the bytes
// of their names (a length byte each and the characters) and of their data.
struct ResourceAddition {
    ResourceType type = 0;
    std::size_t count = 0;
    std::size_t nameBytes = 0;
    std::size_t dataBytes = 0;
};

// A record a writer writes later (a document's closing, a view's ending),
// under that type and ID, with a name of `nameBytes` (a length byte and the
// characters; 0 for none) and `dataBytes` of data: it replaces the record
// of that type and ID when the map holds one, else it is added after the
// resources a caller means to add.
struct ResourceWrite {
    ResourceType type = 0;
    short id = 0;
    std::size_t nameBytes = 0;
    std::size_t dataBytes = 0;
};
// A type no map holds (no resource is of type 0): a later write of it
// stands for the first record of a type the map has none of yet, after
// which every other type's references must stay within their reach.
inline constexpr ResourceType kResourceTypeNotHeld = 0;

// A resource's bytes: either its own or, for a resource read from a file and
// not changed since, a view into the bytes its map was read from, which the
// map keeps for as long as it lives. Reading a file then costs no allocation
// per resource; a change gives the resource bytes of its own.
class ResourceData {
public:
    ResourceData() = default;
    ResourceData(std::vector<unsigned char> bytes) : mOwned(std::move(bytes)) {}
    // Bytes held by the map, which must outlive the view.
    static ResourceData Viewing(const unsigned char* bytes, std::size_t size)
    {
        ResourceData view;
        view.mView = bytes;
        view.mViewSize = size;
        return view;
    }

    const unsigned char* data() const { return mView ? mView : mOwned.data(); }
    std::size_t size() const { return mView ? mViewSize : mOwned.size(); }
    bool empty() const { return size() == 0; }
    const unsigned char* begin() const { return data(); }
    const unsigned char* end() const { return data() + size(); }
    std::span<const unsigned char> Bytes() const { return {data(), size()}; }

    friend bool operator==(const ResourceData& a, const ResourceData& b) { return Same(a.Bytes(), b.Bytes()); }
    friend bool operator==(const ResourceData& a, const std::vector<unsigned char>& b) { return Same(a.Bytes(), b); }

private:
    static bool Same(std::span<const unsigned char> a, std::span<const unsigned char> b)
    {
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
    }

    std::vector<unsigned char> mOwned;
    const unsigned char* mView = nullptr;  // null: the bytes are mOwned
    std::size_t mViewSize = 0;
};

struct ResourceEntry {
    short id = 0;
    unsigned char attributes = 0;
    std::optional<std::string> name;  // Mac Roman; none is not the same as empty
    ResourceData data;
};

// A resource added with others of its type at once: `size` bytes from
// `bytes`, or that many zeros when there are none.
struct ResourceToAdd {
    short id = 0;
    std::optional<std::string> name;
    const unsigned char* bytes = nullptr;
    std::size_t size = 0;
};

class ResourceMap {
public:
    // A map without resources.
    ResourceMap();
    ~ResourceMap();
    ResourceMap(ResourceMap&&) noexcept;
    ResourceMap& operator=(ResourceMap&&) noexcept;
    ResourceMap(const ResourceMap&) = delete;
    ResourceMap& operator=(const ResourceMap&) = delete;

    // Reads a whole fork. A damaged image throws CPException
    // kResourceMapDamagedError saying what is wrong; `origin` names the file
    // in that message.
    static ResourceMap Parse(std::span<const unsigned char> image, std::string_view origin);
    // The same, keeping `image` (of `size` bytes), into which the resources'
    // bytes are views until they change: no copy of them is made.
    static ResourceMap Parse(std::unique_ptr<unsigned char[]> image, std::size_t size, std::string_view origin);
    // The bytes of a fork of `forkSize` bytes that its 16-byte `header`
    // declares: up to the end of its data or of its map, whichever comes
    // last. A header the fork cannot hold throws as Parse does, so that a
    // fork can be refused before anything past its header is read.
    static uint64_t DeclaredLength(std::span<const unsigned char> header, uint64_t forkSize,
                                   std::string_view origin);
    // The compact image. Throws CPException kAddResourceFailedError when the
    // resources no longer fit the format's 16- and 24-bit offsets.
    std::vector<unsigned char> Serialize() const;

    // Whether the map would still serialize with those resources added:
    // their names within the name list's 16-bit reach, the references and
    // the data within theirs, each type's count within what a count answers.
    // Asked before a change of many records, so that one that cannot fit is
    // refused before anything is added. With `later`, the map must also
    // take what its owner writes afterwards, the records it replaces
    // counted at their new sizes, those it adds after the additions.
    bool Fits(std::span<const ResourceAddition> additions, std::span<const ResourceWrite> later = {}) const;

    // Set by every change, cleared by the owner once written.
    bool IsChanged() const { return mChanged; }
    void SetChanged(bool changed) { mChanged = changed; }
    uint16_t GetAttributes() const { return mAttributes; }

    // Types in map order.
    std::size_t TypeCount() const { return mTypes.size(); }
    ResourceType TypeAt(std::size_t index) const;

    // Resources of a type, in map order (0-based); null when absent.
    std::size_t Count(ResourceType type) const;
    const ResourceEntry* At(ResourceType type, std::size_t index) const;
    // The first of that ID, or of exactly that name.
    const ResourceEntry* Find(ResourceType type, short id) const;
    const ResourceEntry* FindNamed(ResourceType type, std::string_view name) const;
    // An ID no resource of the type uses, never 0: the smallest free one
    // from 1 upwards the first time, then on from the last one given,
    // wrapping through the negative IDs. 0 when all are taken.
    short UniqueID(ResourceType type);
    // The IDs UniqueID would give one after another were a resource of each
    // added in between, into `ids`; the count given, fewer when the type
    // runs out of IDs.
    std::size_t UniqueIDs(ResourceType type, std::span<short> ids);

    // Appends a resource at the end of its type (the type itself at the end
    // of the type list when new). Throws CPException kAddResourceFailedError
    // when the type already holds the most a count can answer.
    const ResourceEntry* Add(ResourceType type, short id, std::optional<std::string> name,
                             std::vector<unsigned char> data, unsigned char attributes = 0);
    // The same for each of `resources` in turn, their names taken, their
    // bytes copied into one block the map keeps: one allocation for all of
    // them. All are refused, as Add refuses one, before any is added when
    // the type cannot take them all.
    void AddAll(ResourceType type, std::span<ResourceToAdd> resources, unsigned char attributes = 0);
    // Whether the type can hold `count` more resources: Add refuses none of
    // them.
    bool HasRoomFor(ResourceType type, std::size_t count) const;
    // The entry must be one of this map's, of that type. A type left empty
    // leaves the type list.
    void Remove(ResourceType type, const ResourceEntry* entry);
    void SetData(ResourceType type, const ResourceEntry* entry, std::vector<unsigned char> data);
    void SetInfo(ResourceType type, const ResourceEntry* entry, short id, std::optional<std::string> name);

private:
    struct TypeRecords;
    TypeRecords* TypeOf(ResourceType type) const;
    TypeRecords& TypeFor(ResourceType type);
    void Changed(TypeRecords& records);

    std::unique_ptr<unsigned char[]> mImage;                    // the bytes read, which resources not changed view
    std::vector<std::unique_ptr<unsigned char[]>> mAddedBytes;  // those of resources added at once
    std::vector<std::unique_ptr<TypeRecords>> mTypes;
    std::unordered_map<ResourceType, TypeRecords*> mTypeIndex;
    // The type found last: calls come a type at a time. A map moved from
    // forgets it.
    struct LastType {
        TypeRecords* records = nullptr;
        LastType() = default;
        LastType(LastType&& other) noexcept { other.records = nullptr; }
        LastType& operator=(LastType&& other) noexcept
        {
            records = nullptr;
            other.records = nullptr;
            return *this;
        }
    };
    mutable LastType mLastType;
    std::array<unsigned char, kResourceReservedSize> mReserved{};
    uint16_t mAttributes = 0;
    bool mChanged = false;
};
