/*
 * Keeps a resource file's map in memory: reads it from bytes, finds resources by type and ID or
 * name, changes them, and writes the whole file out again. Parse checks each offset and length
 * against the file before building entries that view the image, which the map then holds. Every
 * lookup goes through TypeOf to one type's records, whose hashes are filed when first needed and
 * must follow each later change. Serialize measures everything, picks a layout that its 16- and
 * 24-bit offsets can reach, then writes; Fits estimates beforehand whether planned changes would
 * still go in. Changes that alter the map set mChanged.
 */
#include "platform/services/ResourceMap.h"

#include <algorithm>
#include <bit>
#include <type_traits>
#include <utility>
#include <cstring>
#include <functional>
#include <string_view>

#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "system/ByteOrder.h"

namespace {

// A type code as four characters for messages; unprintable bytes as "?".
std::string TypeText(ResourceType type)
{
    std::string text;
    // Takes the high byte first, the order a type code has in the file: 0x53545220 gives "STR ",
    // and 0x00415554 gives "?AUT" because its first byte is unprintable.
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((type >> shift) & 0xFF);
        text += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return text;
}

std::string ResourceText(ResourceType type, short id)
{
    return "'" + TypeText(type) + "' n\xC2\xB0 " + std::to_string(id);
}

[[noreturn]] void Refuse(short code, const std::string& utf8Message)
{
    // Room for the longest Pascal string: one length byte and 255 characters.
    unsigned char text[256];
    throw CPException(code, CPUtf8ToPString(utf8Message, text));
}

[[noreturn]] void RefuseDamaged(std::string_view origin, const std::string& reason)
{
    Refuse(kResourceMapDamagedError, "Le fichier de ressources \xC2\xAB " + std::string(origin) +
                                         " \xC2\xBB est endommag\xC3\xA9 : " + reason + ".");
}

[[noreturn]] void RefuseTooLarge(const std::string& reason)
{
    Refuse(kAddResourceFailedError, "Les ressources ne tiennent plus dans un fichier de ressources : " + reason + ".");
}

// A key's first position among a type's entries and how many bear it.
struct Holders {
    std::size_t first = 0;
    std::size_t count = 0;
};

// Keys to their holders in one block, open addressing with linear probing:
// filing a type's entries makes no allocation per entry. `Key` is what a
// slot keeps, `View` what a lookup passes (a name's view, an ID).
template <class Key, class View>
class FlatIndex {
public:
    void Clear()
    {
        mSlots.clear();
        mCount = 0;
    }
    // Room for `count` keys without growing.
    void Reserve(std::size_t count)
    {
        // Grows and never shrinks. Growing moves every slot, so a Holders pointer from Find or
        // Emplace must not be kept across a later Emplace.
        if (SlotsFor(count) > mSlots.size())
            Rehash(SlotsFor(count));
    }
    Holders* Find(View key)
    {
        // After Clear there are no slots at all, and the mask below would be computed from a size
        // of zero.
        if (mSlots.empty())
            return nullptr;
        const std::size_t mask = mSlots.size() - 1;
        // The loop has no other stop than a free slot, so the table must never be full; SlotsFor
        // leaves at least one free for any count it is given.
        for (std::size_t at = HashOf(key) & mask; mSlots[at].used; at = (at + 1) & mask)
            if (View(mSlots[at].key) == key)
                return &mSlots[at].holders;
        return nullptr;
    }
    // The key's holders, and whether they were added with `holders`.
    std::pair<Holders*, bool> Emplace(View key, Holders holders)
    {
        if (Holders* found = Find(key))
            return {found, false};
        // Grows before the probe, since a rehash changes the mask and with it the place found. An
        // existing key has already returned above, so it never causes growth.
        Reserve(mCount + 1);
        const std::size_t mask = mSlots.size() - 1;
        std::size_t at = HashOf(key) & mask;
        while (mSlots[at].used)
            at = (at + 1) & mask;
        mSlots[at].key = Key(key);
        mSlots[at].holders = holders;
        mSlots[at].used = true;
        ++mCount;
        return {&mSlots[at].holders, true};
    }
    // The slots after the key's move back over it, so that no probe stops
    // short of a key placed past it.
    void Erase(View key)
    {
        if (mSlots.empty())
            return;
        const std::size_t mask = mSlots.size() - 1;
        std::size_t at = HashOf(key) & mask;
        while (mSlots[at].used && View(mSlots[at].key) != key)
            at = (at + 1) & mask;
        if (!mSlots[at].used)
            return;
        // Walks the rest of the run up to the first free slot; beyond it no key can have been
        // pushed along by the erased one.
        for (std::size_t next = (at + 1) & mask; mSlots[next].used; next = (next + 1) & mask) {
            const std::size_t home = HashOf(View(mSlots[next].key)) & mask;
            // The key at `next` may fill the hole when its home is not
            // between the hole (excluded) and `next` (included).
            if (((next - home) & mask) >= ((next - at) & mask)) {
                mSlots[at] = std::move(mSlots[next]);
                at = next;
            }
        }
        // The hole left at the end is the slot last moved from, still marked used; clearing it
        // ends the run there.
        mSlots[at] = Slot();
        --mCount;
    }

private:
    struct Slot {
        Key key{};
        Holders holders;
        bool used = false;
    };

    // A power of two at least 4/3 of the keys.
    static std::size_t SlotsFor(std::size_t count)
    {
        // Rounds up so that a mask can replace a modulo, and keeps a quarter or so of the slots
        // free to hold probes short. 11 keys ask for 11 + 3 + 1 = 15 and get 16 slots; 12 ask for
        // 12 + 4 + 1 = 17 and get 32.
        return std::bit_ceil(std::max<std::size_t>(16, count + count / 3 + 1));
    }
    static std::size_t HashOf(View key)
    {
        // Going through uint16_t keeps a negative ID from being sign-extended: -1 counts as 65535.
        // The shift brings higher bits of the product down to where the mask picks the slot, so
        // neighbouring IDs spread out.
        if constexpr (std::is_integral_v<View>)
            return (std::size_t(std::uint16_t(key)) * 0x9E3779B97F4A7C15u) >> 20;
        else
            return std::hash<View>{}(key);
    }
    void Rehash(std::size_t size)
    {
        // The new size must be a power of two, as the mask relies on it. Keys are placed without
        // comparing them, because the old table already held each one once; mCount therefore stays
        // as it is.
        std::vector<Slot> old = std::exchange(mSlots, std::vector<Slot>(size));
        const std::size_t mask = size - 1;
        for (Slot& slot : old) {
            if (!slot.used)
                continue;
            std::size_t at = HashOf(View(slot.key)) & mask;
            while (mSlots[at].used)
                at = (at + 1) & mask;
            mSlots[at] = std::move(slot);
        }
    }

    std::vector<Slot> mSlots;
    std::size_t mCount = 0;
};

}  // namespace

// One type's resources in map order. Lookups by ID and by name go through
// hashes of first positions, each filed at its first lookup (a file read
// whole and looked up only by ID never files its names) and rebuilt after
// a removal; additions and changes of ID or name keep them up to date,
// counting the entries that bear each key so that a key whose first holder
// changes is found again without a pass over the entries (a new pass only
// when another entry bears it too).
struct ResourceMap::TypeRecords {
    using IdIndex = FlatIndex<short, short>;
    using NameIndex = FlatIndex<std::string, std::string_view>;

    // An entry added alone goes with its removal; one of those a file's
    // reading gives the type, all in one block, is emptied then, its place
    // kept until the map goes.
    struct Disposal {
        bool alone = true;
        // The assignment for a block entry frees its name and drops its data at once, though the
        // memory of the entry itself belongs to the block and cannot be deleted singly.
        void operator()(ResourceEntry* entry) const
        {
            if (alone)
                delete entry;
            else
                *entry = ResourceEntry();
        }
    };
    using EntryPtr = std::unique_ptr<ResourceEntry, Disposal>;

    ResourceType type = 0;
    std::vector<std::unique_ptr<ResourceEntry[]>> blocks;  // before the entries, which go first
    std::vector<EntryPtr> entries;
    // These four are mutable because const lookups file the hashes on demand: a Find on a const
    // map may still write here. While a flag is false its hash may hold stale positions and must
    // not be read.
    mutable IdIndex byId;
    mutable NameIndex byName;
    mutable bool indexed = false;       // byId
    mutable bool namesIndexed = false;  // byName
    // Where UniqueID starts its search. It belongs to the records, so a type that loses its last
    // entry and is added again starts over at 1.
    short nextCandidate = 1;

    void Index() const
    {
        if (indexed)
            return;
        FileAll(byId, [](const ResourceEntry& entry) { return &entry.id; });
        indexed = true;
    }

    void IndexNames() const
    {
        if (namesIndexed)
            return;
        // An entry without a name is left out, while one with an empty name is filed under the
        // empty key.
        FileAll(byName, [](const ResourceEntry& entry) { return entry.name ? &*entry.name : nullptr; });
        namesIndexed = true;
    }

    // Every entry into the hash of a key, under the key `keyOf` gives it
    // (none when it answers null).
    template <class Index, class KeyOf>
    void FileAll(Index& index, KeyOf keyOf) const
    {
        index.Clear();
        // Reserving for every entry up front means no rehash while filing, even when all the keys
        // differ.
        index.Reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (const auto* key = keyOf(*entries[i]))
                Claim(index, *key, i);
    }

    // The entry at `position` joins the hashes filed so far.
    void Note(std::size_t position) const
    {
        // Must run after the entry is in `entries` with its final ID and name. A hash not yet
        // filed is left alone, since its first lookup will take in this entry with the rest.
        const ResourceEntry& entry = *entries[position];
        if (indexed)
            Claim(byId, entry.id, position);
        if (namesIndexed && entry.name)
            Claim(byName, *entry.name, position);
    }

    // The entry at `position` now bears `key`.
    template <class Index, class Key>
    static void Claim(Index& index, const Key& key, std::size_t position)
    {
        // A new key enters with a count of 0 so that the increment below serves both cases. If
        // entries 0 and 3 both bear ID 128, the key ends as first 0, count 2, whichever was
        // claimed first.
        const auto [holders, added] = index.Emplace(key, Holders{position, 0});
        ++holders->count;
        if (!added && position < holders->first)
            holders->first = position;
    }
    // The entry at `position` no longer bears `key`; false when the key's
    // first holder is to be found again among the others.
    template <class Index, class Key>
    static bool Release(Index& index, const Key& key, std::size_t position)
    {
        Holders* held = index.Find(key);
        if (!held)
            return false;
        // With first 0 and count 2 for entries 0 and 3, releasing 3 leaves first 0 valid and
        // answers true. Releasing 0 answers false: entry 3 now comes first, but the hash does not
        // record its position, so the caller must have the hash filed again.
        if (--held->count == 0) {
            index.Erase(key);
            return true;
        }
        return held->first != position;
    }

    // The entry at `position` takes `id` and `name` in place of its own.
    void Rename(std::size_t position, short id, const std::optional<std::string>& name)
    {
        // The entry keeps its old ID and name until the end, because Release needs them as the
        // keys to give up. Its position does not change, so no other entry's filing is touched.
        ResourceEntry& entry = *entries[position];
        if (indexed && entry.id != id) {
            const bool found = Release(byId, entry.id, position);
            Claim(byId, id, position);
            // When Release could not settle the old key, the flag drops and the next lookup files
            // everything afresh, which also discards the claim just made.
            indexed = found;
        }
        // The comparison is between optionals, so going from no name to an empty one counts as a
        // change.
        if (namesIndexed && entry.name != name) {
            bool found = true;
            if (entry.name)
                found = Release(byName, *entry.name, position);
            if (name)
                Claim(byName, *name, position);
            namesIndexed = found;
        }
        entry.id = id;
        entry.name = name;
    }

    std::size_t PositionOf(const ResourceEntry* entry) const
    {
        // The ID is read through `entry`, so the pointer must still be alive. The hash answers at
        // once when the entry is the first with its ID; one that shares its ID with an earlier
        // entry is found by the scan. An entry of another type gives entries.size(), which callers
        // take as "not here".
        Index();
        const Holders* held = byId.Find(entry->id);
        if (held && entries[held->first].get() == entry)
            return held->first;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].get() == entry)
                return i;
        return entries.size();
    }
};

// These are defaulted here, where TypeRecords is complete, because destroying the unique_ptrs in
// mTypes needs its definition. A move keeps the raw pointers in mTypeIndex valid, since the
// records stay where they are on the heap.
ResourceMap::ResourceMap() = default;
ResourceMap::~ResourceMap() = default;
ResourceMap::ResourceMap(ResourceMap&&) noexcept = default;
ResourceMap& ResourceMap::operator=(ResourceMap&&) noexcept = default;

ResourceMap::TypeRecords* ResourceMap::TypeOf(ResourceType type) const
{
    // Repeated calls for one type skip the hash lookup. The remembered pointer must be cleared
    // before its records are destroyed, which Remove does; a type that is not found leaves it
    // unchanged.
    if (mLastType.records && mLastType.records->type == type)
        return mLastType.records;
    auto it = mTypeIndex.find(type);
    if (it == mTypeIndex.end())
        return nullptr;
    mLastType.records = it->second;
    return it->second;
}

ResourceMap::TypeRecords& ResourceMap::TypeFor(ResourceType type)
{
    if (TypeRecords* records = TypeOf(type))
        return *records;
    auto records = std::make_unique<TypeRecords>();
    // A new type joins the end of the list, and that order is the one Serialize writes. The index
    // holds a plain pointer to records owned by mTypes; growing that vector moves the unique_ptrs,
    // not the records.
    records->type = type;
    mTypeIndex[type] = records.get();
    mTypes.push_back(std::move(records));
    return *mTypes.back();
}

void ResourceMap::Changed(TypeRecords& records)
{
    // For a removal: every entry after the erased one moves down by one, so the positions in both
    // hashes are wrong from there on.
    records.indexed = false;
    records.namesIndexed = false;
    mChanged = true;
}

// Reading ---------------------------------------------------------------------

uint64_t ResourceMap::DeclaredLength(std::span<const unsigned char> header, uint64_t forkSize,
                                     std::string_view origin)
{
    // Only the header's bytes are needed here, with the fork's full size given apart, so the
    // length can be learned before the rest is read.
    if (header.size() < sizeof(ResourceForkHeader) || forkSize < sizeof(ResourceForkHeader))
        RefuseDamaged(origin, "il est trop court pour contenir un en-t\xC3\xAAte");
    const unsigned char* bytes = header.data();
    // Held in 64 bits so that the sums below cannot wrap: offset 0xFFFFFFF0 with length 0x20 gives
    // 0x100000010 and is refused, where 32 bits would give 0x10 and pass.
    const uint64_t dataOffset = ByteOrder::ReadBig32(bytes);
    const uint64_t mapOffset = ByteOrder::ReadBig32(bytes + 4);
    const uint64_t dataLength = ByteOrder::ReadBig32(bytes + 8);
    const uint64_t mapLength = ByteOrder::ReadBig32(bytes + 12);
    if (dataOffset < sizeof(ResourceForkHeader) || dataOffset + dataLength > forkSize)
        RefuseDamaged(origin,
                      "sa section de donn\xC3\xA9"
                      "es sort du fichier");
    if (mapOffset < sizeof(ResourceForkHeader) || mapOffset + mapLength > forkSize)
        RefuseDamaged(origin, "sa carte sort du fichier");
    // The 2 extra bytes are the type count that opens the type list, present even in a map without
    // types.
    if (mapLength < sizeof(ResourceMapHeader) + 2)
        RefuseDamaged(origin, "sa carte est trop courte");
    if (mapLength > kResourceMaxMapLength)
        RefuseDamaged(origin, "sa carte est plus longue que le format ne le permet");
    // The sections may come in either order, so the end is that of whichever reaches further.
    // Bytes beyond it are not part of the resource file.
    return std::max(dataOffset + dataLength, mapOffset + mapLength);
}

ResourceMap ResourceMap::Parse(std::span<const unsigned char> image, std::string_view origin)
{
    // Checked before the copy, so that a file that is no resource file is
    // refused without copying it.
    DeclaredLength(image, image.size(), origin);
    auto copy = std::make_unique_for_overwrite<unsigned char[]>(std::max<std::size_t>(image.size(), 1));
    if (!image.empty())
        std::memcpy(copy.get(), image.data(), image.size());
    return Parse(std::move(copy), image.size(), origin);
}

ResourceMap ResourceMap::Parse(std::unique_ptr<unsigned char[]> image, std::size_t imageSize, std::string_view origin)
{
    const uint64_t size = imageSize;
    DeclaredLength(std::span<const unsigned char>(image.get(), imageSize), size, origin);
    const unsigned char* bytes = image.get();
    const uint64_t dataOffset = ByteOrder::ReadBig32(bytes);
    const uint64_t mapOffset = ByteOrder::ReadBig32(bytes + 4);
    const uint64_t dataLength = ByteOrder::ReadBig32(bytes + 8);
    const uint64_t mapLength = ByteOrder::ReadBig32(bytes + 12);

    ResourceMap map;
    // The reserved bytes run from the header to the usual data start, but a file may place either
    // section earlier; copying stops there so that section bytes are not taken for reserved ones.
    // Both offsets were checked to lie past the header, so the range cannot run backwards.
    const uint64_t reservedEnd = std::min<uint64_t>({kResourceDataStart, dataOffset, mapOffset});
    std::copy(bytes + sizeof(ResourceForkHeader), bytes + reservedEnd, map.mReserved.begin());

    const unsigned char* mapBytes = bytes + mapOffset;
    const unsigned char* dataBytes = bytes + dataOffset;
    // Flags that have a meaning only while a map is in use are dropped on reading, so Serialize
    // does not write them back.
    map.mAttributes = ByteOrder::ReadBig16(mapBytes + offsetof(ResourceMapHeader, attributes)) &
                      static_cast<uint16_t>(~kResourceMapTransientAttributes);
    const uint64_t typeListOffset = ByteOrder::ReadBig16(mapBytes + offsetof(ResourceMapHeader, typeListOffset));
    const uint64_t nameListOffset = ByteOrder::ReadBig16(mapBytes + offsetof(ResourceMapHeader, nameListOffset));
    if (nameListOffset > mapLength)
        RefuseDamaged(origin, "sa liste de noms sort de la carte");
    if (typeListOffset + 2 > mapLength)
        RefuseDamaged(origin, "sa liste de types sort de la carte");
    const unsigned char* typeList = mapBytes + typeListOffset;
    const uint64_t typeListSpace = mapLength - typeListOffset;
    // The file stores the count less one, and 0xFFFF stands for none: 0xFFFF + 1 masked to 16 bits
    // is 0. A stored 2 means 3 types.
    const uint64_t typeCount = (ByteOrder::ReadBig16(typeList) + 1u) & 0xFFFFu;
    if (2 + typeCount * sizeof(ResourceTypeEntry) > typeListSpace)
        RefuseDamaged(origin, "sa liste de types sort de la carte");

    for (uint64_t t = 0; t < typeCount; ++t) {
        const unsigned char* typeEntry = typeList + 2 + t * sizeof(ResourceTypeEntry);
        const ResourceType type = ByteOrder::ReadBig32(typeEntry);
        // Also stored less one, but here without the wrap: a listed type has at least 1 resource,
        // and 0xFFFF means 65536.
        const uint64_t count = uint64_t(ByteOrder::ReadBig16(typeEntry + 4)) + 1;
        // Counted from the start of the type list, its count word included, and not from the start
        // of the map.
        const uint64_t referencesOffset = ByteOrder::ReadBig16(typeEntry + 6);
        if (referencesOffset + count * sizeof(ResourceReferenceEntry) > typeListSpace)
            RefuseDamaged(origin,
                          "les r\xC3\xA9"
                          "f\xC3\xA9rences du type '" +
                              TypeText(type) + "' sortent de la carte");
        // A type listed twice in the file ends up in one set of records, which is why the limit is
        // tested on the sum with what is already there.
        TypeRecords& records = map.TypeFor(type);
        if (records.entries.size() + count > kResourceMaxPerType)
            RefuseDamaged(origin, "il a trop de ressources du type '" + TypeText(type) + "'");
        records.entries.reserve(records.entries.size() + count);
        // One allocation for all of the type's entries. The pointers filed below carry
        // Disposal{false}, so removing one does not try to free memory inside the block.
        ResourceEntry* block = records.blocks.emplace_back(std::make_unique<ResourceEntry[]>(count)).get();
        for (uint64_t r = 0; r < count; ++r) {
            const unsigned char* reference = typeList + referencesOffset + r * sizeof(ResourceReferenceEntry);
            ResourceEntry* entry = block + r;
            entry->id = static_cast<short>(ByteOrder::ReadBig16(reference));
            entry->attributes = reference[4] & static_cast<unsigned char>(~kResourceChangedAttribute);
            const uint16_t nameOffset = ByteOrder::ReadBig16(reference + 2);
            if (nameOffset != kResourceNoName) {
                const uint64_t at = nameListOffset + nameOffset;
                // The first test must precede the second, which reads the length byte at that
                // place. A name of 5 bytes needs 6 in all, its length byte included.
                if (at >= mapLength || at + 1 + mapBytes[at] > mapLength)
                    RefuseDamaged(origin,
                                  "le nom de la ressource " + ResourceText(type, entry->id) + " sort de la carte");
                entry->name.emplace(reinterpret_cast<const char*>(mapBytes + at + 1), mapBytes[at]);
            }
            const uint64_t at = ByteOrder::ReadBig24(reference + 5);
            // The first test guarantees room for the length word, so the subtraction in the second
            // cannot wrap below zero. Comparing the stored length with what remains keeps a huge
            // value from passing.
            if (at + kResourceDataLengthSize > dataLength ||
                ByteOrder::ReadBig32(dataBytes + at) > dataLength - at - kResourceDataLengthSize)
                RefuseDamaged(origin,
                              "les donn\xC3\xA9"
                              "es de la ressource " +
                                  ResourceText(type, entry->id) + " sortent du fichier");
            const unsigned char* start = dataBytes + at + kResourceDataLengthSize;
            entry->data = ResourceData::Viewing(start, ByteOrder::ReadBig32(dataBytes + at));
            records.entries.emplace_back(entry, TypeRecords::Disposal{false});
        }
    }
    // The entries' data refers to bytes of this block, so the map takes the block itself; moving
    // the unique_ptr does not change the address they point to.
    map.mImage = std::move(image);
    return map;
}

// Writing ---------------------------------------------------------------------

std::vector<unsigned char> ResourceMap::Serialize() const
{
    uint64_t dataLength = 0;
    uint64_t referenceCount = 0;
    uint64_t namesLength = 0;
    for (const auto& records : mTypes) {
        referenceCount += records->entries.size();
        for (const auto& entry : records->entries) {
            // What must fit the 24-bit offset is where a record starts, so the test comes before
            // its own size is added. The last record may therefore run past the limit.
            if (dataLength > kResourceMaxDataOffset)
                RefuseTooLarge(
                    "plus de 16 Mo de donn\xC3\xA9"
                    "es");
            dataLength += kResourceDataLengthSize + entry->data.size();
            // A name costs its length byte and at most 255 bytes, since longer ones are cut when
            // written: 300 bytes count as 256. The three places that apply this cut must agree, or
            // names would overrun the space reserved for them.
            if (entry->name)
                namesLength += 1 + std::min<std::size_t>(entry->name->size(), 255);
        }
    }
    const uint64_t typeListLength = 2 + mTypes.size() * sizeof(ResourceTypeEntry);
    const uint64_t referencesLength = referenceCount * sizeof(ResourceReferenceEntry);
    // Only the start of each reference list needs a 16-bit offset, so the last type's references
    // do not count. With 8-byte type entries and 12-byte references, two types of 3 and 5
    // resources put the last list at 2 + 16 + 36 = 54.
    const uint64_t lastListOffset =
        typeListLength +
        (referenceCount - (mTypes.empty() ? 0 : mTypes.back()->entries.size())) * sizeof(ResourceReferenceEntry);
    if (mTypes.size() > 0xFFFF || lastListOffset > 0xFFFF)
        RefuseTooLarge("trop de ressources");
    // A first, loose bound: the last name may start near the end of the 16-bit range and take 256
    // bytes more. The exact test is made on each name's offset as it is written.
    if (namesLength > 0xFFFF + 256u)
        RefuseTooLarge("trop de noms");

    // The names follow the reference lists as usual; when that puts them
    // beyond a 16-bit offset, they come first, before the type list.
    uint64_t typeListOffset = sizeof(ResourceMapHeader);
    uint64_t nameListOffset = typeListOffset + typeListLength + referencesLength;
    if (nameListOffset > 0xFFFF) {
        // Reference list offsets count from the type list, so they hold in both layouts, and the
        // map's total length is the same. Only the type list's own start, now after the names,
        // needs checking again.
        nameListOffset = sizeof(ResourceMapHeader);
        typeListOffset = nameListOffset + namesLength;
        if (typeListOffset > 0xFFFF)
            RefuseTooLarge("trop de noms");
    }
    const uint64_t mapLength = sizeof(ResourceMapHeader) + typeListLength + referencesLength + namesLength;
    const uint64_t total = kResourceDataStart + dataLength + mapLength;
    if (total > UINT32_MAX)
        RefuseTooLarge("plus de 4 Go");

    // The data section is written as it is appended, never cleared first;
    // the header's reserved bytes and the map are cleared before they are
    // filled.
    std::vector<unsigned char> image;
    // With the whole size reserved, the appends below do not move the buffer.
    image.reserve(total);
    image.resize(kResourceDataStart);
    unsigned char* header = image.data();
    ByteOrder::WriteBig32(header, kResourceDataStart);
    ByteOrder::WriteBig32(header + 4, static_cast<uint32_t>(kResourceDataStart + dataLength));
    ByteOrder::WriteBig32(header + 8, static_cast<uint32_t>(dataLength));
    ByteOrder::WriteBig32(header + 12, static_cast<uint32_t>(mapLength));
    std::copy(mReserved.begin(), mReserved.end(), header + sizeof(ResourceForkHeader));
    for (const auto& records : mTypes) {
        for (const auto& entry : records->entries) {
            unsigned char length[kResourceDataLengthSize];
            ByteOrder::WriteBig32(length, static_cast<uint32_t>(entry->data.size()));
            image.insert(image.end(), length, length + kResourceDataLengthSize);
            image.insert(image.end(), entry->data.begin(), entry->data.end());
        }
    }
    // Adds the map's bytes as zeros. The fields that nothing below fills, such as the tail of each
    // reference, rely on that.
    image.resize(total);
    header = image.data();

    unsigned char* map = header + kResourceDataStart + dataLength;
    // The map opens with a copy of the file header, so the four header fields must already be
    // written.
    std::memcpy(map, header, sizeof(ResourceForkHeader));
    ByteOrder::WriteBig16(map + offsetof(ResourceMapHeader, attributes), mAttributes);
    ByteOrder::WriteBig16(map + offsetof(ResourceMapHeader, typeListOffset), static_cast<uint16_t>(typeListOffset));
    ByteOrder::WriteBig16(map + offsetof(ResourceMapHeader, nameListOffset), static_cast<uint16_t>(nameListOffset));

    unsigned char* typeList = map + typeListOffset;
    ByteOrder::WriteBig16(typeList, static_cast<uint16_t>(mTypes.size() - 1));  // 0xFFFF when there is none
    uint64_t dataAt = 0;
    uint64_t nameAt = 0;
    // The first reference list comes right after the type entries, and each type's list follows
    // the one before.
    uint64_t referencesAt = typeListLength;
    for (std::size_t t = 0; t < mTypes.size(); ++t) {
        const TypeRecords& records = *mTypes[t];
        unsigned char* typeEntry = typeList + 2 + t * sizeof(ResourceTypeEntry);
        ByteOrder::WriteBig32(typeEntry, records.type);
        // Needs at least one entry, or 0 - 1 would be stored as 0xFFFF and read back as 65536.
        // Remove keeps to this by dropping a type with its last entry, and AddAll by returning
        // early when given nothing.
        ByteOrder::WriteBig16(typeEntry + 4, static_cast<uint16_t>(records.entries.size() - 1));
        ByteOrder::WriteBig16(typeEntry + 6, static_cast<uint16_t>(referencesAt));
        for (const auto& entry : records.entries) {
            unsigned char* reference = typeList + referencesAt;
            referencesAt += sizeof(ResourceReferenceEntry);
            ByteOrder::WriteBig16(reference, static_cast<uint16_t>(entry->id));
            reference[4] = entry->attributes & static_cast<unsigned char>(~kResourceChangedAttribute);
            // This pass must visit types and entries in the same order as the loop that appended
            // the data, as dataAt is counted again rather than remembered.
            ByteOrder::WriteBig24(reference + 5, static_cast<uint32_t>(dataAt));
            if (entry->name) {
                // A name may not start at kResourceNoName or beyond, because that value in the
                // reference means "no name".
                if (nameAt >= kResourceNoName)
                    RefuseTooLarge("trop de noms");
                ByteOrder::WriteBig16(reference + 2, static_cast<uint16_t>(nameAt));
                const std::size_t length = std::min<std::size_t>(entry->name->size(), 255);
                unsigned char* name = map + nameListOffset + nameAt;
                name[0] = static_cast<unsigned char>(length);
                std::memcpy(name + 1, entry->name->data(), length);
                nameAt += 1 + length;
            } else {
                ByteOrder::WriteBig16(reference + 2, kResourceNoName);
            }
            dataAt += kResourceDataLengthSize + entry->data.size();
        }
    }
    return image;
}

bool ResourceMap::Fits(std::span<const ResourceAddition> additions, std::span<const ResourceWrite> later) const
{
    // Signed sums, because a replacement may be smaller than what it replaces and take bytes away.
    const auto nameBytesOf = [](const ResourceEntry& entry) -> int64_t {
        return entry.name ? 1 + int64_t(std::min<std::size_t>(entry.name->size(), 255)) : 0;
    };
    int64_t dataLength = 0;
    int64_t referenceCount = 0;
    int64_t namesLength = 0;
    for (const auto& records : mTypes) {
        referenceCount += int64_t(records->entries.size());
        for (const auto& entry : records->entries) {
            dataLength += int64_t(kResourceDataLengthSize + entry->data.size());
            namesLength += nameBytesOf(*entry);
        }
    }
    // The counts the map would have, new types at the end of the list as
    // Add puts them.
    std::vector<std::pair<ResourceType, uint64_t>> counts;
    // Kept as an ordered list and not a hash, because the test on reference offsets leaves out the
    // type that comes last.
    for (const auto& records : mTypes)
        counts.emplace_back(records->type, records->entries.size());
    const auto countOf = [&](ResourceType type) -> uint64_t& {
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == type; });
        if (it == counts.end())
            it = counts.insert(counts.end(), {type, 0});
        return it->second;
    };
    for (const ResourceAddition& addition : additions) {
        // An empty addition must not reach countOf, which would append its type with a count of 0
        // and make it the last one.
        if (addition.count == 0)
            continue;
        countOf(addition.type) += addition.count;
        referenceCount += int64_t(addition.count);
        namesLength += int64_t(addition.nameBytes);
        dataLength += int64_t(addition.count * kResourceDataLengthSize + addition.dataBytes);
    }
    // A later record replaces the one of its type and ID, held or written
    // before it.
    std::unordered_map<uint64_t, std::pair<int64_t, int64_t>> written;
    for (const ResourceWrite& write : later) {
        // Type and ID share one key. The cast to uint16_t keeps a negative ID out of the type's
        // bits: type 0x53545220 with ID -1 gives 0x53545220FFFF.
        const uint64_t key = (uint64_t(write.type) << 16) | uint16_t(write.id);
        // The cap of 256 is a length byte and 255 characters, so the size given is taken to
        // include the length byte.
        const int64_t nameBytes = int64_t(std::min<std::size_t>(write.nameBytes, 256));
        const int64_t dataBytes = int64_t(kResourceDataLengthSize + write.dataBytes);
        // Earlier writes are looked at before the held entry, so that the held size is subtracted
        // once only. A held record of 100 bytes written with 40 and then 60 changes the total by
        // -60 and then +20, which is the right -40.
        if (auto it = written.find(key); it != written.end()) {
            namesLength += nameBytes - it->second.first;
            dataLength += dataBytes - it->second.second;
            it->second = {nameBytes, dataBytes};
        } else if (const ResourceEntry* held = Find(write.type, write.id)) {
            namesLength += nameBytes - nameBytesOf(*held);
            dataLength += dataBytes - int64_t(kResourceDataLengthSize + held->data.size());
            written.emplace(key, std::pair{nameBytes, dataBytes});
        } else {
            ++countOf(write.type);
            ++referenceCount;
            namesLength += nameBytes;
            dataLength += dataBytes;
            written.emplace(key, std::pair{nameBytes, dataBytes});
        }
    }
    for (const auto& [type, count] : counts)
        if (count > kResourceMaxPerType)
            return false;
    // Stricter than Serialize, which tests where each record starts: here the whole data section
    // must stay within the limit, the last record included. A false answer is thus possible for a
    // map that could still be written.
    if (counts.size() > 0xFFFF || dataLength > int64_t(kResourceMaxDataOffset))
        return false;
    const int64_t typeListLength = 2 + int64_t(counts.size() * sizeof(ResourceTypeEntry));
    const int64_t lastCount = counts.empty() ? 0 : int64_t(counts.back().second);
    if (typeListLength + (referenceCount - lastCount) * int64_t(sizeof(ResourceReferenceEntry)) > 0xFFFF)
        return false;
    // Each name starts below 0xFFFF wherever the names go: after the
    // reference lists, or before the type list when that puts the type list
    // itself past a 16-bit offset. The reach of the second is the smaller.
    return int64_t(sizeof(ResourceMapHeader)) + namesLength <= 0xFFFF;
}

// Looking up ------------------------------------------------------------------

ResourceType ResourceMap::TypeAt(std::size_t index) const
{
    return index < mTypes.size() ? mTypes[index]->type : 0;
}

std::size_t ResourceMap::Count(ResourceType type) const
{
    const TypeRecords* records = TypeOf(type);
    return records ? records->entries.size() : 0;
}

const ResourceEntry* ResourceMap::At(ResourceType type, std::size_t index) const
{
    const TypeRecords* records = TypeOf(type);
    if (!records || index >= records->entries.size())
        return nullptr;
    return records->entries[index].get();
}

const ResourceEntry* ResourceMap::Find(ResourceType type, short id) const
{
    const TypeRecords* records = TypeOf(type);
    if (!records)
        return nullptr;
    records->Index();
    const Holders* held = records->byId.Find(id);
    // When several entries share an ID, the one earliest in map order answers; the others can be
    // reached through At.
    return held ? records->entries[held->first].get() : nullptr;
}

const ResourceEntry* ResourceMap::FindNamed(ResourceType type, std::string_view name) const
{
    const TypeRecords* records = TypeOf(type);
    if (!records)
        return nullptr;
    records->IndexNames();
    // Names are compared byte for byte, so case matters.
    const Holders* held = records->byName.Find(name);
    return held ? records->entries[held->first].get() : nullptr;
}

short ResourceMap::UniqueID(ResourceType type)
{
    TypeRecords* records = TypeOf(type);
    if (!records)
        return 1;
    short candidate = records->nextCandidate;
    // The 0x10000 tries cover every 16-bit ID once, the cast wrapping from 32767 to -32768. 0 is
    // passed over, which leaves it free to mean that no ID is left.
    for (int tries = 0; tries < 0x10000; ++tries, candidate = static_cast<short>(candidate + 1)) {
        if (candidate != 0 && !Find(type, candidate)) {
            // Stores the ID itself and not the one after it: asked again before a resource is
            // added, the method gives the same answer.
            records->nextCandidate = candidate;
            return candidate;
        }
    }
    return 0;
}

std::size_t ResourceMap::UniqueIDs(ResourceType type, std::span<short> ids)
{
    // The IDs given count as taken: each would have been added before the
    // next is asked for. Without a resource of the type the first is 1, as
    // UniqueID answers.
    TypeRecords* records = TypeOf(type);
    short candidate = records ? records->nextCandidate : short(1);
    // One flag for each 16-bit ID, indexed by its unsigned value so that negative IDs have a place
    // too.
    std::vector<bool> given(0x10000, false);
    std::size_t count = 0;
    for (int tries = 0; count < ids.size() && tries < 0x10000; ++tries, candidate = static_cast<short>(candidate + 1)) {
        if (candidate == 0 || given[static_cast<uint16_t>(candidate)] || (records && Find(type, candidate)))
            continue;
        ids[count++] = candidate;
        given[static_cast<uint16_t>(candidate)] = true;
        // The next search starts at the one just given, as UniqueID's does
        // after that resource is added.
        tries = -1;
    }
    if (records && count > 0)
        records->nextCandidate = ids[count - 1];
    // Less than ids.size() when the IDs run out; the places after that are left as they were.
    return count;
}

// Changing --------------------------------------------------------------------

bool ResourceMap::HasRoomFor(ResourceType type, std::size_t count) const
{
    return Count(type) + count <= kResourceMaxPerType;
}

const ResourceEntry* ResourceMap::Add(ResourceType type, short id, std::optional<std::string> name,
                                      std::vector<unsigned char> data, unsigned char attributes)
{
    // Tested before TypeFor, so that a refusal does not leave a type without entries in the map.
    if (Count(type) >= kResourceMaxPerType)
        RefuseTooLarge("trop de ressources du type '" + TypeText(type) + "'");
    TypeRecords& records = TypeFor(type);
    auto entry = std::make_unique<ResourceEntry>();
    entry->id = id;
    entry->attributes = attributes;
    entry->name = std::move(name);
    entry->data = std::move(data);
    // An ID already in use is accepted: the entry goes last and Find keeps answering with the
    // earlier one. `entries` holds pointers, so the address returned below outlasts growth of the
    // vector and ends with the entry's removal.
    records.entries.push_back(TypeRecords::EntryPtr(entry.release(), TypeRecords::Disposal{true}));
    records.Note(records.entries.size() - 1);
    mChanged = true;
    return records.entries.back().get();
}

void ResourceMap::AddAll(ResourceType type, std::span<ResourceToAdd> resources, unsigned char attributes)
{
    if (resources.empty())
        return;
    if (!HasRoomFor(type, resources.size()))
        RefuseTooLarge("trop de ressources du type '" + TypeText(type) + "'");
    std::size_t total = 0;
    for (const ResourceToAdd& resource : resources)
        total += resource.size;
    // One buffer takes the bytes of all the resources. It stays in mAddedBytes while entries view
    // it, and removing an entry does not give its share back.
    unsigned char* bytes =
        mAddedBytes.emplace_back(std::make_unique_for_overwrite<unsigned char[]>(std::max<std::size_t>(total, 1)))
            .get();
    TypeRecords& records = TypeFor(type);
    records.entries.reserve(records.entries.size() + resources.size());
    ResourceEntry* block = records.blocks.emplace_back(std::make_unique<ResourceEntry[]>(resources.size())).get();
    mChanged = true;
    for (std::size_t i = 0; i < resources.size(); ++i) {
        ResourceToAdd& resource = resources[i];
        // Sizes 10, 0 and 6 are laid out at 0, 10 and 10 in a buffer of 16. A null source with a
        // size gives that many zero bytes.
        if (resource.size > 0) {
            if (resource.bytes)
                std::memcpy(bytes, resource.bytes, resource.size);
            else
                std::memset(bytes, 0, resource.size);
        }
        ResourceEntry* entry = block + i;
        entry->id = resource.id;
        entry->attributes = attributes;
        // The names are moved out of the caller's span, which should not be relied on for them
        // afterwards.
        entry->name = std::move(resource.name);
        entry->data = ResourceData::Viewing(bytes, resource.size);
        bytes += resource.size;
        records.entries.emplace_back(entry, TypeRecords::Disposal{false});
        records.Note(records.entries.size() - 1);
    }
}

void ResourceMap::Remove(ResourceType type, const ResourceEntry* entry)
{
    TypeRecords* records = TypeOf(type);
    if (!records || !entry)
        return;
    // An entry that is not among this type's is ignored without an error, here as in SetData and
    // SetInfo.
    const std::size_t position = records->PositionOf(entry);
    if (position >= records->entries.size())
        return;
    // Disposal runs here, so `entry` must not be used below: the object is deleted or emptied.
    records->entries.erase(records->entries.begin() + static_cast<std::ptrdiff_t>(position));
    Changed(*records);
    if (records->entries.empty()) {
        // The remembered type and the index both point to the records without owning them, so they
        // are cleared first; the erase from mTypes then destroys the records.
        if (mLastType.records == records)
            mLastType.records = nullptr;
        mTypeIndex.erase(type);
        mTypes.erase(std::find_if(mTypes.begin(), mTypes.end(), [&](const auto& r) { return r.get() == records; }));
    }
}

void ResourceMap::SetData(ResourceType type, const ResourceEntry* entry, std::vector<unsigned char> data)
{
    TypeRecords* records = TypeOf(type);
    if (!records || !entry)
        return;
    const std::size_t position = records->PositionOf(entry);
    if (position >= records->entries.size())
        return;
    // The same bytes again change nothing: the file is not rewritten for a
    // record saved unchanged (an order or a setting kept at every closing).
    if (records->entries[position]->data == data)
        return;
    // The entry keeps its address and position, and neither hash depends on the data, so nothing
    // is filed again.
    records->entries[position]->data = std::move(data);
    mChanged = true;
}

void ResourceMap::SetInfo(ResourceType type, const ResourceEntry* entry, short id, std::optional<std::string> name)
{
    TypeRecords* records = TypeOf(type);
    if (!records || !entry)
        return;
    const std::size_t position = records->PositionOf(entry);
    if (position >= records->entries.size())
        return;
    // Nothing stops the new ID or name from matching another entry's; the one earlier in map order
    // then answers lookups. The change is flagged even when both values are the same as before.
    records->Rename(position, id, name);
    mChanged = true;
}
