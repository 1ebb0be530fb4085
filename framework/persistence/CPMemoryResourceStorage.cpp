#include "framework/persistence/CPMemoryResourceStorage.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/CPException.h"
#include "framework/persistence/CPResourceErrors.h"

namespace {

// GetResourcesCount answers a signed 16-bit count.
constexpr std::size_t kMaxRecords = 32767;

std::string NameKey(const unsigned char* name)
{
    if (name == nullptr)
        return {};
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

// The storage order: records take slots in the order they are added; a
// removed record leaves an empty slot, and a Fenwick tree over the slots
// counts the records before any place, so finding the n-th record and
// removing one are O(log n). Empty slots are squeezed out once they
// outnumber the records.
class SlotOrder {
public:
    std::size_t Count() const { return mLive; }

    std::size_t Append(short id)
    {
        mSlots.push_back(id);
        std::size_t i = mSlots.size();
        // The new node covers (i - lowbit(i), i]: its own record and the
        // counts of the nodes below it.
        int covered = 1 + Prefix(i - 1) - Prefix(i - (i & (~i + 1)));
        mTree.push_back(covered);
        ++mLive;
        return i;
    }

    void Remove(std::size_t slot)
    {
        mSlots[slot - 1] = 0;
        for (std::size_t i = slot; i <= mSlots.size(); i += i & (~i + 1))
            --mTree[i - 1];
        --mLive;
    }

    // The ID of the n-th record (1-based, n <= Count()).
    short Nth(std::size_t n) const
    {
        std::size_t place = 0;
        std::size_t step = 1;
        while (step * 2 <= mSlots.size())
            step *= 2;
        for (; step; step /= 2) {
            if (place + step <= mSlots.size() && std::size_t(mTree[place + step - 1]) < n) {
                place += step;
                n -= std::size_t(mTree[place - 1]);
            }
        }
        return mSlots[place];
    }

    bool NeedsSqueezing() const { return mSlots.size() > 64 && mLive * 2 < mSlots.size(); }

    // Drops the empty slots; `moved(id, slot)` learns each record's new slot.
    template <class Moved>
    void Squeeze(Moved moved)
    {
        std::vector<short> live;
        live.reserve(mLive);
        for (short id : mSlots)
            if (id != 0)
                live.push_back(id);
        mSlots.clear();
        mTree.clear();
        mLive = 0;
        for (short id : live)
            moved(id, Append(id));
    }

private:
    int Prefix(std::size_t i) const
    {
        int sum = 0;
        for (; i > 0; i -= i & (~i + 1))
            sum += mTree[i - 1];
        return sum;
    }

    std::vector<short> mSlots;  // 0: a removed record
    std::vector<int> mTree;
    std::size_t mLive = 0;
};

}  // namespace

// One type's records: lookups by ID and by name are hashed, places in the
// storage order come from the slot order.
class CPMemoryResourceStorage::Table {
public:
    struct Record {
        std::size_t slot = 0;
        std::uint64_t sequence = 0;
        std::string name;
        std::vector<unsigned char> data;
        CPDataEncoding encoding;
    };

    Record& Find(short id)
    {
        auto it = mRecords.find(id);
        if (it == mRecords.end())
            throw kCPNoSuchRecord;
        return it->second;
    }

    bool Exists(short id) const { return mRecords.count(id) != 0; }
    bool Exists(const std::string& name) const { return mNames.count(name) != 0; }

    short IDOf(const std::string& name) const
    {
        auto it = mNames.find(name);
        if (it == mNames.end())
            throw kCPNoSuchRecord;
        return it->second.front();  // the first added of equal names
    }

    short Count() const { return static_cast<short>(mOrder.Count()); }

    short Nth(short n) const
    {
        if (n < 1 || static_cast<std::size_t>(n) > mOrder.Count())
            throw kCPNoSuchRecord;
        return mOrder.Nth(static_cast<std::size_t>(n));
    }

    short Add(short id, const CPDataEncoding& encoding, const unsigned char* name, const void* data, unsigned int size)
    {
        if (id == 0)
            throw CPException(kCPDuplicateRecord, 258, 4);
        if (Exists(id))
            throw kCPDuplicateRecord;
        if (mOrder.Count() >= kMaxRecords)
            throw CPException(kCPDuplicateRecord, 258, 4);
        Record record;
        record.sequence = mNextSequence++;
        record.name = NameKey(name);
        const auto* bytes = static_cast<const unsigned char*>(data);
        record.data.assign(bytes, bytes + (data ? size : 0));
        record.encoding = encoding;
        record.slot = mOrder.Append(id);
        mNames[record.name].push_back(id);
        mRecords.emplace(id, std::move(record));
        return Count();
    }

    void Remove(short id)
    {
        Record& record = Find(id);
        mOrder.Remove(record.slot);
        ForgetName(record.name, id);
        mRecords.erase(id);
        if (mOrder.NeedsSqueezing())
            mOrder.Squeeze([this](short moved, std::size_t slot) { mRecords.at(moved).slot = slot; });
    }

    void Rename(short id, const unsigned char* name)
    {
        Record& record = Find(id);
        std::string key = NameKey(name);
        if (key == record.name)
            return;
        ForgetName(record.name, id);
        record.name = std::move(key);
        // Keeps the list of equal names in storage order.
        std::vector<short>& ids = mNames[record.name];
        auto at = std::lower_bound(
            ids.begin(), ids.end(), record.sequence,
            [this](short other, std::uint64_t sequence) { return mRecords.at(other).sequence < sequence; });
        ids.insert(at, id);
    }

    short UniqueID()
    {
        short candidate = mNextCandidate;
        for (int tries = 0; tries < 65536; ++tries) {
            if (candidate != 0 && !Exists(candidate)) {
                mNextCandidate = candidate;
                return candidate;
            }
            candidate = static_cast<short>(candidate + 1);
        }
        throw CPException(kCPDuplicateRecord, 258, 4);
    }

private:
    void ForgetName(const std::string& name, short id)
    {
        auto it = mNames.find(name);
        if (it == mNames.end())
            return;
        std::vector<short>& ids = it->second;
        ids.erase(std::find(ids.begin(), ids.end(), id));
        if (ids.empty())
            mNames.erase(it);
    }

    std::unordered_map<short, Record> mRecords;
    SlotOrder mOrder;
    std::unordered_map<std::string, std::vector<short>> mNames;
    std::uint64_t mNextSequence = 1;
    short mNextCandidate = 1;
};

CPMemoryResourceStorage::CPMemoryResourceStorage(const CPDataEncoding& encoding) : mEncoding(encoding) {}

CPMemoryResourceStorage::~CPMemoryResourceStorage() = default;

CPMemoryResourceStorage::Table& CPMemoryResourceStorage::TableOf(unsigned long long ref)
{
    std::unique_ptr<Table>& table = mTables[static_cast<unsigned int>(ref)];
    if (!table)
        table = std::make_unique<Table>();
    return *table;
}

unsigned long long CPMemoryResourceStorage::OpenResourceSet(unsigned int type)
{
    TableOf(type);
    ++mOpenSets;
    return type;
}

void CPMemoryResourceStorage::CloseResourceSet(unsigned long long)
{
    --mOpenSets;
}

void CPMemoryResourceStorage::GetEncoding(CPDataEncoding* encoding)
{
    *encoding = mEncoding;
}

short CPMemoryResourceStorage::GetUniqueID(unsigned long long ref)
{
    return TableOf(ref).UniqueID();
}

bool CPMemoryResourceStorage::ResourceExists(unsigned long long ref, short id)
{
    return TableOf(ref).Exists(id);
}

bool CPMemoryResourceStorage::ResourceExists(unsigned long long ref, const unsigned char* name)
{
    return TableOf(ref).Exists(NameKey(name));
}

void CPMemoryResourceStorage::AddResource(unsigned long long ref, short id, const CPDataEncoding& encoding,
                                          const unsigned char* name, const void* data, unsigned int size,
                                          short* position)
{
    short count = TableOf(ref).Add(id, encoding, name, data, size);
    if (position)
        *position = count;
}

void CPMemoryResourceStorage::RemoveResource(unsigned long long ref, short id)
{
    TableOf(ref).Remove(id);
}

short CPMemoryResourceStorage::GetResourcesCount(unsigned long long ref)
{
    return TableOf(ref).Count();
}

unsigned int CPMemoryResourceStorage::GetResourceSize(unsigned long long ref, short id)
{
    return static_cast<unsigned int>(TableOf(ref).Find(id).data.size());
}

unsigned int CPMemoryResourceStorage::GetResource(unsigned long long ref, short id, CPDataEncoding* encoding,
                                                  void* buffer, unsigned int length)
{
    const Table::Record& record = TableOf(ref).Find(id);
    std::size_t count = std::min<std::size_t>(length, record.data.size());
    if (count)
        std::memcpy(buffer, record.data.data(), count);
    if (encoding)
        *encoding = record.encoding;
    return static_cast<unsigned int>(count);
}

unsigned char* CPMemoryResourceStorage::GetResourceName(unsigned long long ref, short id, unsigned char* name)
{
    const std::string& stored = TableOf(ref).Find(id).name;
    name[0] = static_cast<unsigned char>(stored.size());
    std::memcpy(name + 1, stored.data(), stored.size());
    return name;
}

short CPMemoryResourceStorage::GetResourceID(unsigned long long ref, const unsigned char* name)
{
    return TableOf(ref).IDOf(NameKey(name));
}

short CPMemoryResourceStorage::GetNthResource(unsigned long long ref, short n)
{
    return TableOf(ref).Nth(n);
}

void CPMemoryResourceStorage::SetResource(unsigned long long ref, short id, const CPDataEncoding& encoding,
                                          const void* data, unsigned int size)
{
    Table::Record& record = TableOf(ref).Find(id);
    const auto* bytes = static_cast<const unsigned char*>(data);
    record.data.assign(bytes, bytes + (data ? size : 0));
    record.encoding = encoding;
}

void CPMemoryResourceStorage::SetResourceName(unsigned long long ref, short id, const unsigned char* name)
{
    TableOf(ref).Rename(id, name);
}
