/*
 * Stores records, known by type and ID and optionally named, in one stream laid out as a header, a
 * sorted index and the data blocks. The constructor loads the index into memory, and lookups work
 * on that copy. A change to a record's data writes the block first, then updates the index and
 * ends in Save, which rewrites the header and index at the front after moving blocks out of their
 * way. Space given up by a record stays in the index as an entry of type 0, which later writes may
 * reuse. A storage marked read-only refuses changes through CheckWritable.
 */
#include "framework/persistence/CPStreamResourceSet.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPEncodableArray.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPResourceErrors.h"
#include "framework/persistence/CPStream.h"
#include "system/TickCount.h"

namespace {

constexpr std::uint32_t kHeaderSize = sizeof(CPStreamResStorageHeader);
// Count and entry size in front of the entries.
constexpr std::uint32_t kIndexPrefixSize = 8;

// Orders by type, then by ID. Entries of one type therefore stand together and free blocks, being
// type 0, come before the records; FirstOfType, FindFreeBlock and GetNthResource depend on this,
// so a change to the key of an entry means deleting and inserting it again.
std::int64_t CompareEntries(const CPStreamResIndex& key, const CPStreamResIndex& item, unsigned int, void*)
{
    if (key.fType != item.fType)
        return key.fType < item.fType ? -1 : 1;
    return std::int64_t(key.fID) - std::int64_t(item.fID);
}

CPStreamResIndex MakeEntry(unsigned int type, short id, const unsigned char* name)
{
    CPStreamResIndex entry;
    // Clears the whole entry, so the bytes behind a short name and the fields not set below hold
    // zeros instead of leftover memory.
    std::memset(&entry, 0, sizeof entry);
    entry.fMarker = kCPStreamResIndexMarker;
    entry.fCreationDate = entry.fModificationDate = CPGetDate();
    entry.fType = type;
    entry.fID = id;
    if (name)
        CPStrCopy(name, entry.fName, kCPStreamResNameLength);
    return entry;
}

void MarkChanged(CPStreamResIndex& entry)
{
    entry.fModificationDate = CPGetDate();
    entry.fChanged = 1;
}

unsigned char* Text(const std::string& text, unsigned char* out)
{
    // A length byte cannot count past 255, so a text of 300 characters keeps its first 255; `out`
    // needs room for 256 bytes.
    out[0] = static_cast<unsigned char>(std::min<std::size_t>(text.size(), 255));
    std::memcpy(out + 1, text.data(), out[0]);
    return out;
}

}  // namespace

CPStreamResourceStorage::CPStreamResourceStorage(CPStream& stream) : mStream(stream), mIndex(5)
{
    mStream.SetMarker(0, kCPFromStart);
    // A stream holding no more than a header counts as new and is given a header and an empty
    // index right away.
    if (mStream.GetLength() < kHeaderSize + 1) {
        mHeader.fDataOffset = kHeaderSize + kIndexPrefixSize;
        mStream.WriteData(&mHeader, kHeaderSize);
        CPPutArrayTo(mIndex, mStream, CPDataEncoding());
        if (mStream.GetLength() != mHeader.fDataOffset)
            mHeader.fDataOffset = mStream.GetLength();
        return;
    }
    mStream.ReadData(&mHeader, kHeaderSize);
    // The index is left empty, so lookups in such a storage find nothing and changes are refused.
    if (mHeader.fVersion > kCPStreamResStorageVersion) {
        mReadOnly = true;
        return;
    }
    std::uint32_t prefix[2] = {0, 0};
    unsigned int count = sizeof prefix;
    // Peeked, because CPGetArrayFrom below reads the same count and entry size again from the same
    // position.
    mStream.PeekData(prefix, &count);
    if (count == sizeof prefix && prefix[1] != sizeof(CPStreamResIndex)) {
        // Entries of another layout: nothing here can be read or rewritten.
        mReadOnly = true;
        return;
    }
    CPGetArrayFrom(mIndex, mStream, CPDataEncoding());
    // A name's length byte is taken at its word only within the entry's
    // name field.
    for (unsigned int i = 1; i <= mIndex.GetNumItems(); ++i)
        Entry(i).fName[0] = std::min<unsigned char>(Entry(i).fName[0], kCPStreamResNameLength);
    // The next change writes into the blocks the index names: one that does
    // not lie in the stream, past the index, would have it write far beyond
    // the data or over the index. The records stay readable.
    if (!IndexFitsStream())
        mReadOnly = true;
}

// Checks free blocks as well as records, since both may be written into by a later change.
bool CPStreamResourceStorage::IndexFitsStream()
{
    // The sums are made in 64 bits: an offset of 4294967290 with a capacity of 10 would wrap to 4
    // in 32 bits and seem to fit.
    const std::uint64_t length = EndOfStream();
    const std::uint64_t indexEnd =
        kHeaderSize + kIndexPrefixSize + std::uint64_t(mIndex.GetNumItems()) * sizeof(CPStreamResIndex);
    for (unsigned int i = 1; i <= mIndex.GetNumItems(); ++i) {
        const CPStreamResIndex& entry = Entry(i);
        const std::uint64_t offset = entry.fOffset;
        const std::uint32_t size = entry.fSize;
        const std::uint32_t capacity = entry.fCapacity;
        if (size > capacity || offset < indexEnd || offset + capacity > length)
            return false;
    }
    return true;
}

// Places count from 1. The reference points into the array's own storage, so an insertion or
// deletion may make it stale; methods that delete or insert work on a copy of the entry.
CPStreamResIndex& CPStreamResourceStorage::Entry(unsigned int n)
{
    return *static_cast<CPStreamResIndex*>(mIndex.ItemAddress(n));
}

const CPStreamResIndex& CPStreamResourceStorage::Entry(unsigned int n) const
{
    return *static_cast<const CPStreamResIndex*>(mIndex.ItemAddress(n));
}

CPStreamResIndex CPStreamResourceStorage::GetIndexEntry(unsigned int n) const
{
    CPStreamResIndex entry;
    mIndex.GetArrayItem(n, &entry);
    return entry;
}

// Returns the place in the index, or 0 when there is none. The search also yields a place when the
// key is absent, hence the separate `exact` flag.
unsigned int CPStreamResourceStorage::Find(unsigned int type, short id) const
{
    CPStreamResIndex key{};
    key.fType = type;
    key.fID = id;
    unsigned int place = 0;
    bool exact = false;
    if (!mIndex.FindSortedItem(key, nullptr, &CompareEntries, &place, &exact) || !exact)
        return 0;
    return place;
}

// Find for callers that cannot go on without the record: the place it returns is at least 1.
unsigned int CPStreamResourceStorage::Require(unsigned int type, short id) const
{
    unsigned int place = Find(type, id);
    if (place == 0)
        throw kCPNoSuchRecord;
    return place;
}

namespace {

// The place of the first entry of the type (the array's count + 1 when
// every entry sorts before it).
unsigned int FirstOfType(const CPArray_T<CPStreamResIndex>& index, unsigned int type)
{
    CPStreamResIndex key{};
    key.fType = type;
    // The lowest possible ID, so the search stops in front of the type's first entry. When the
    // type has no entries the place may belong to another type, which is why callers test fType.
    key.fID = SHRT_MIN;
    unsigned int place = 0;
    if (!index.FindSortedItem(key, nullptr, &CompareEntries, &place, nullptr))
        return index.GetNumItems() + 1;
    return place;
}

}  // namespace

// Takes the first block that is large enough, not the best fit: among free capacities of 40, 200
// and 100, a size of 90 gets the 200. A size of 0 is met by the first free block of whatever
// capacity.
unsigned int CPStreamResourceStorage::FindFreeBlock(unsigned int size) const
{
    // Free blocks sort first.
    for (unsigned int i = 1; i <= mIndex.GetNumItems() && Entry(i).fType == 0; ++i)
        if (Entry(i).fCapacity >= size)
            return i;
    return 0;
}

// Walks the type's entries in ID order, so among names that compare equal the lowest ID wins.
unsigned int CPStreamResourceStorage::FindByName(unsigned int type, const unsigned char* name) const
{
    for (unsigned int i = FirstOfType(mIndex, type); i <= mIndex.GetNumItems() && Entry(i).fType == type; ++i)
        if (CPStrEqual(Entry(i).fName, name, false))
            return i;
    return 0;
}

void CPStreamResourceStorage::Insert(const CPStreamResIndex& entry)
{
    mIndex.InsertSortedItem(entry, nullptr, &CompareEntries, nullptr);
}

unsigned int CPStreamResourceStorage::WriteBlock(std::uint32_t offset, const void* data, unsigned int size)
{
    // An empty record leaves the stream as it is, and `data` is not looked at. Its entry may then
    // share its offset with the next block appended.
    if (size == 0)
        return 0;
    mStream.SetMarker(static_cast<int>(offset), kCPFromStart);
    mStream.WriteData(data, size);
    return size;
}

std::uint32_t CPStreamResourceStorage::EndOfStream()
{
    return mStream.GetLength();
}

// Called at the top of the changing methods, before the index or the stream is touched.
void CPStreamResourceStorage::CheckWritable() const
{
    if (mReadOnly)
        throw kCPUnsupportedVersion;
}

unsigned long long CPStreamResourceStorage::OpenResourceSet(unsigned int type)
{
    // The reference is the type itself. No state is kept per open set, so closing one has nothing
    // to release.
    return type;
}

void CPStreamResourceStorage::CloseResourceSet(unsigned long long) {}

short CPStreamResourceStorage::GetUniqueID(unsigned long long ref)
{
    const auto type = static_cast<unsigned int>(ref);
    // Starts at a place that varies with the clock. Values above 32767 become negative IDs: 40000
    // turns into -25536.
    short candidate = static_cast<short>(TickCount() % 65535);
    // Every 16-bit value but 0 is visited once before the search gives up.
    for (int tries = 0; tries <= 65536; ++tries) {
        if (candidate != 0 && Find(type, candidate) == 0)
            return candidate;
        // After 32767 the sum 32768 is cast to -32768, and -1 is followed by 0, which the test
        // above passes over; the walk thus covers negative and positive IDs.
        candidate = static_cast<short>((candidate + 1) % 65535);
    }
    throw CPException(kCPDuplicateRecord, 258, 4);
}

bool CPStreamResourceStorage::ResourceExists(unsigned long long ref, short id)
{
    return Find(static_cast<unsigned int>(ref), id) != 0;
}

bool CPStreamResourceStorage::ResourceExists(unsigned long long ref, const unsigned char* name)
{
    return FindByName(static_cast<unsigned int>(ref), name) != 0;
}

// Refuses a duplicate before anything changes, then places the data in a free block or at the end
// of the stream. The encoding and the last argument are not used.
void CPStreamResourceStorage::AddResource(unsigned long long ref, short id, const CPDataEncoding&,
                                          const unsigned char* name, const void* data, unsigned int size, short*)
{
    CheckWritable();
    const auto type = static_cast<unsigned int>(ref);
    // Type 0 marks free blocks and ID 0 names no record: such an entry would
    // be taken for free space and overwritten.
    if (type == 0 || id == 0)
        throw CPException(kCPDuplicateRecord, 258, 4);
    if (Find(type, id) != 0)
        throw kCPDuplicateRecord;
    CPStreamResIndex entry = MakeEntry(type, id, name);
    if (unsigned int free = FindFreeBlock(size)) {
        // Copied, because the entry is deleted below while its offset and capacity are still
        // needed.
        const CPStreamResIndex block = Entry(free);
        entry.fSize = WriteBlock(block.fOffset, data, size);
        entry.fOffset = block.fOffset;
        // The whole capacity goes to the record: 30 bytes put in a block of 100 can later grow to
        // 100 in place.
        entry.fCapacity = block.fCapacity;
        // The new entry takes over the block; leaving the free one would let a later write reuse
        // space that is occupied.
        mIndex.DeleteItem(free);
    } else {
        entry.fOffset = EndOfStream();
        entry.fSize = entry.fCapacity = WriteBlock(entry.fOffset, data, size);
    }
    MarkChanged(entry);
    Insert(entry);
    Save();
}

// Turns the record's entry into a free block that keeps its offset and capacity. The type and ID
// form the sort key, so the entry is taken out and inserted again among the free blocks.
void CPStreamResourceStorage::RemoveResource(unsigned long long ref, short id)
{
    CheckWritable();
    const unsigned int place = Require(static_cast<unsigned int>(ref), id);
    CPStreamResIndex entry = Entry(place);
    mIndex.DeleteItem(place);
    entry.fType = 0;
    entry.fID = 0;
    // With size 0, Save has no bytes to carry should this block have to move.
    entry.fSize = 0;
    MarkChanged(entry);
    Insert(entry);
    Save();
}

short CPStreamResourceStorage::GetResourcesCount(unsigned long long ref)
{
    const auto type = static_cast<unsigned int>(ref);
    short count = 0;
    for (unsigned int i = FirstOfType(mIndex, type); i <= mIndex.GetNumItems() && Entry(i).fType == type; ++i)
        ++count;
    return count;
}

unsigned int CPStreamResourceStorage::GetResourceSize(unsigned long long ref, short id)
{
    return HeldSize(Entry(Require(static_cast<unsigned int>(ref), id)));
}

std::uint32_t CPStreamResourceStorage::HeldSize(const CPStreamResIndex& entry)
{
    // Callers size their buffers by it: a damaged entry (its storage is
    // read-only) may claim bytes the stream does not hold.
    const std::uint32_t size = entry.fSize;
    // An offset of 900 with a size of 200 throws in a stream of 1000 bytes. The sum is 64 bits
    // wide so that a damaged offset cannot wrap past the test.
    if (std::uint64_t(entry.fOffset) + size > EndOfStream())
        throw CPException(kCPStreamEndError);
    return size;
}

// Copies at most `length` bytes and returns how many: a record of 40 bytes read into a buffer of
// 100 gives 40, and a shorter buffer gets the beginning of the record. The encoding handed back is
// the default one, whatever was passed when the record was stored.
unsigned int CPStreamResourceStorage::GetResource(unsigned long long ref, short id, CPDataEncoding* encoding,
                                                  void* buffer, unsigned int length)
{
    const CPStreamResIndex& entry = Entry(Require(static_cast<unsigned int>(ref), id));
    if (encoding)
        *encoding = CPDataEncoding();
    // A local: std::min must not bind a reference to a packed member.
    const std::uint32_t size = HeldSize(entry);
    const unsigned int count = std::min(length, size);
    if (count == 0)
        return 0;
    mStream.SetMarker(static_cast<int>(entry.fOffset), kCPFromStart);
    mStream.ReadData(buffer, count);
    return count;
}

unsigned char* CPStreamResourceStorage::GetResourceName(unsigned long long ref, short id, unsigned char* name)
{
    // ID 0 names no record and gives an empty name, where an unknown ID throws.
    if (id == 0) {
        name[0] = 0;
        return name;
    }
    return CPStrCopy(Entry(Require(static_cast<unsigned int>(ref), id)).fName, name);
}

// Throws when the name is absent; ResourceExists by name answers the same search without throwing.
short CPStreamResourceStorage::GetResourceID(unsigned long long ref, const unsigned char* name)
{
    const unsigned int place = FindByName(static_cast<unsigned int>(ref), name);
    if (place == 0)
        throw kCPNoSuchRecord;
    return Entry(place).fID;
}

short CPStreamResourceStorage::GetNthResource(unsigned long long ref, short n)
{
    const auto type = static_cast<unsigned int>(ref);
    if (n < 1)
        throw kCPNoSuchRecord;
    // The type's entries are contiguous, so the nth is found by counting on from the first. If
    // they fill places 5 to 7, n = 3 gives 7, while n = 4 gives 8, which is another type or past
    // the end and throws.
    const unsigned int place = FirstOfType(mIndex, type) + static_cast<unsigned int>(n) - 1;
    if (place > mIndex.GetNumItems() || Entry(place).fType != type)
        throw kCPNoSuchRecord;
    return Entry(place).fID;
}

// Chooses among three places for the new data: the record's own block, a free block, or the end of
// the stream. When the record moves, its old block is kept in the index as free space.
void CPStreamResourceStorage::SetResource(unsigned long long ref, short id, const CPDataEncoding&, const void* data,
                                          unsigned int size)
{
    CheckWritable();
    const unsigned int place = Require(static_cast<unsigned int>(ref), id);
    CPStreamResIndex entry = Entry(place);
    // Kept because `entry` is redirected to the new block below, while the free entry needs the
    // old offset, size and capacity.
    const CPStreamResIndex old = entry;
    MarkChanged(entry);
    // The capacity stays as it was: 60 bytes written over a block of 100 leave room to grow back.
    if (size <= entry.fCapacity) {
        entry.fSize = WriteBlock(entry.fOffset, data, size);
        Entry(place) = entry;
    } else if (unsigned int free = FindFreeBlock(size)) {
        CPStreamResIndex block = Entry(free);
        // Written before either index entry changes, so a write that throws leaves the record on
        // its old block.
        entry.fSize = WriteBlock(block.fOffset, data, size);
        entry.fOffset = block.fOffset;
        entry.fCapacity = block.fCapacity;
        // The two entries swap blocks but keep their types and IDs, so both stay at their places
        // and need no sorting.
        block.fOffset = old.fOffset;
        block.fSize = old.fSize;
        block.fCapacity = old.fCapacity;
        MarkChanged(block);
        Entry(place) = entry;
        Entry(free) = block;
    } else {
        entry.fOffset = EndOfStream();
        entry.fSize = entry.fCapacity = WriteBlock(entry.fOffset, data, size);
        // Stored before the insertion below: the new free entry sorts in front of the records and
        // shifts them, after which `place` no longer names this one.
        Entry(place) = entry;
        CPStreamResIndex block = MakeEntry(0, 0, nullptr);
        block.fOffset = old.fOffset;
        block.fSize = old.fSize;
        block.fCapacity = old.fCapacity;
        MarkChanged(block);
        Insert(block);
    }
    Save();
}

// The name is not part of the sort key, so the entry is edited where it stands. A null name clears
// it.
void CPStreamResourceStorage::SetResourceName(unsigned long long ref, short id, const unsigned char* name)
{
    CheckWritable();
    CPStreamResIndex& entry = Entry(Require(static_cast<unsigned int>(ref), id));
    entry.fName[0] = 0;
    if (name)
        CPStrCopy(name, entry.fName, kCPStreamResNameLength);
    entry.fModificationDate = CPGetDate();
    Save();
}

// Writes the header and the index at the front of the stream. The index has no reserved room, so
// blocks lying where it must now reach are first copied to the end.
void CPStreamResourceStorage::Save()
{
    CheckWritable();
    const unsigned int count = mIndex.GetNumItems();
    const std::uint32_t indexEnd = kHeaderSize + kIndexPrefixSize + count * sizeof(CPStreamResIndex);
    auto lowest = [&] {
        unsigned int place = 1;
        for (unsigned int i = 2; i <= count; ++i)
            if (Entry(i).fOffset < Entry(place).fOffset)
                place = i;
        return place;
    };
    if (count > 0) {
        bool anyCapacity = false;
        for (unsigned int i = 1; i <= count; ++i)
            anyCapacity = anyCapacity || Entry(i).fCapacity > 0;
        // No entry holds space in the stream, so nothing has to be copied. The offsets are set to
        // the index end because IndexFitsStream rejects a lower one at the next opening.
        if (!anyCapacity) {
            for (unsigned int i = 1; i <= count; ++i)
                Entry(i).fOffset = indexEnd;
            mHeader.fDataOffset = indexEnd;
        } else {
            // The index grows into the space of the blocks it would overlap:
            // each moves to the end of the stream, lowest first.
            unsigned int place = lowest();
            mHeader.fDataOffset = Entry(place).fOffset;
            std::vector<unsigned char> bytes;
            // Suppose the stream ends at 40, a first record of 30 bytes is appended there and the
            // index must reach 140. The record moves to 70, 100, 130 and then 160, where the loop
            // stops. A non-empty block lengthens the stream with each move, so it gets past the
            // index in the end.
            while (indexEnd > mHeader.fDataOffset) {
                CPStreamResIndex& entry = Entry(place);
                // Empty records and blocks freed by RemoveResource come here. A block outgrown in
                // SetResource keeps its old size and is copied like a record.
                if (entry.fSize == 0) {
                    // Nothing to carry: placed past both ends, so the walk
                    // always moves forward.
                    entry.fOffset = std::max(EndOfStream(), indexEnd);
                } else {
                    // A damaged entry may claim more than the stream holds.
                    if (std::uint64_t(entry.fOffset) + entry.fSize > EndOfStream())
                        throw CPException(kCPStreamEndError);
                    // The bytes are held in memory between the read and the write, as both use the
                    // stream's single position.
                    bytes.resize(entry.fSize);
                    mStream.SetMarker(static_cast<int>(entry.fOffset), kCPFromStart);
                    mStream.ReadData(bytes.data(), entry.fSize);
                    entry.fOffset = EndOfStream();
                    WriteBlock(entry.fOffset, bytes.data(), entry.fSize);
                }
                // The copy has no spare room: a block of capacity 100 holding 30 bytes ends with
                // capacity 30, and an empty one with 0.
                entry.fCapacity = entry.fSize;
                // Searched again after each move, because the block just moved is usually no
                // longer the lowest.
                place = lowest();
                mHeader.fDataOffset = Entry(place).fOffset;
            }
        }
    }
    // Comes after the moves, since the header and index overwrite the space the moved blocks have
    // left.
    mStream.SetMarker(0, kCPFromStart);
    mStream.WriteData(&mHeader, kHeaderSize);
    CPPutArrayTo(mIndex, mStream, CPDataEncoding());
}

// Writes a readable table of the storage: three header lines, a blank one, the column titles, then
// a row for each index entry, free blocks included.
void CPStreamResourceStorage::PutTo(CPFormattedStream& stream)
{
    unsigned char text[256];
    auto line = [&](const char* label, std::uint32_t value) {
        stream.WriteField(Text(label, text), false);
        stream.WriteField(Text(std::to_string(value), text), true);
    };
    line("Version :", mHeader.fVersion);
    line("Data Offset :", mHeader.fDataOffset);
    line("Index Size :", mIndex.GetNumItems());
    stream.WriteField(Text("", text), true);
    // The titles follow the order of the row below: ten values from `fields`, then the name.
    const char* titles[] = {"No",       "Marker", "Type",    "ID",   "Begin", "Size",
                            "BlocSize", "End",    "Changed", "Val1", "Name"};
    for (std::size_t i = 0; i < std::size(titles); ++i)
        stream.WriteField(Text(titles[i], text), i + 1 == std::size(titles));
    const std::uint32_t length = EndOfStream();
    for (unsigned int i = 1; i <= mIndex.GetNumItems(); ++i) {
        const CPStreamResIndex entry = Entry(i);
        std::int16_t first = 0;
        // The Val1 column shows the block's first two bytes as a signed number, or 0 where the
        // stream does not hold them.
        if (std::uint64_t(entry.fOffset) + sizeof first <= length) {
            mStream.SetMarker(static_cast<int>(entry.fOffset), kCPFromStart);
            mStream.ReadData(&first, sizeof first);
        }
        const std::string type = entry.fType == 0 ? std::string("Empty") : [&] {
            CPDataTypeString code(entry.fType);
            return std::string(reinterpret_cast<const char*>(&code[1]), code.GetLength());
        }();
        // The End column adds the capacity, not the size, to the offset, in 64 bits so that a
        // damaged entry shows its true sum.
        const std::string fields[] = {std::to_string(i),
                                      "?",
                                      type,
                                      std::to_string(entry.fID),
                                      std::to_string(entry.fOffset),
                                      std::to_string(entry.fSize),
                                      std::to_string(entry.fCapacity),
                                      std::to_string(std::uint64_t(entry.fOffset) + entry.fCapacity),
                                      entry.fChanged ? "Y" : "N",
                                      std::to_string(first)};
        for (const std::string& field : fields)
            stream.WriteField(Text(field, text), false);
        stream.WriteField(entry.fName, true);
    }
}
