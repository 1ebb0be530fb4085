#pragma once
// A sorted array of fixed-size records keyed by (group, order): the month
// totals of one identifier, the days of one curve, the months of one filter.
//
// Seen from outside it is one array in key order with one entry per key:
// lookups by bisection, a forward walk from a key, a count, and the stream
// form of CPEncodableArray_T (count, item size, the items in key order).
// Underneath every group keeps its own sorted vector, found in constant
// time. The totals are loaded by walking operations in date order while the
// keys sort by group first, so a single flat array would move every later
// group's bytes for each new key; here a new key moves only the later
// entries of its own group, and the walk mostly appends to them.
//
// `Key` gives, for an item, `static short Group(const Item&)` and
// `static std::uint32_t Order(const Item&)`; groups compare as signed 16-bit
// values, orders as unsigned 32-bit values.
//
// A curve keeps all its days in one group and reaches them by place through
// Group(); places shift when a day is inserted or removed before them.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "framework/core/CPException.h"
#include "framework/core/CPTextConverter.h"
#include "framework/persistence/CPEncodableArray.h"
#include "framework/persistence/CPStream.h"

// Raised when a stored array holds two entries of one key or entries out of
// key order: a damaged totals cache, to be rebuilt from the operations.
inline constexpr short kORVDamagedTotals = 8;

[[noreturn]] inline void ORVThrowDamagedTotals()
{
    const char message[] = "Les totaux enregistrés sont endommagés.";
    unsigned char text[256];
    text[0] = static_cast<unsigned char>(sizeof message - 1);
    std::memcpy(text + 1, message, sizeof message - 1);
    throw CPException(kORVDamagedTotals, CPUTF8ToMac(text));
}

template <class Item, class Key>
class ORVGroupedArray_T : public CPPersistent {
public:
    ORVGroupedArray_T() = default;
    ORVGroupedArray_T(const ORVGroupedArray_T& other) : mGroups(other.mGroups), mCount(other.mCount)
    {
        for (std::size_t i = 0; i < mPages.size(); ++i)
            if (other.mPages[i])
                mPages[i] = std::make_unique<Page>(*other.mPages[i]);
    }
    ORVGroupedArray_T& operator=(const ORVGroupedArray_T& other)
    {
        if (this != &other) {
            ORVGroupedArray_T copy(other);
            mPages.swap(copy.mPages);
            mGroups.swap(copy.mGroups);
            mCount = copy.mCount;
        }
        return *this;
    }

    unsigned int GetNumItems() const { return mCount; }
    bool IsEmpty() const { return mCount == 0; }
    void Clear()
    {
        for (auto& page : mPages)
            page.reset();
        mGroups.clear();
        mCount = 0;
    }

    // The entry with the key of `key`, or null.
    Item* Find(const Item& key)
    {
        std::vector<Item>* items = GroupOf(Key::Group(key));
        if (!items)
            return nullptr;
        auto at = LowerBound(*items, Key::Order(key));
        return at != items->end() && Key::Order(*at) == Key::Order(key) ? &*at : nullptr;
    }
    const Item* Find(const Item& key) const { return const_cast<ORVGroupedArray_T*>(this)->Find(key); }

    // The entry with the key of `key`, made as a copy of `key` when missing.
    Item& FindOrInsert(const Item& key, bool* inserted = nullptr)
    {
        std::vector<Item>& items = MakeGroup(Key::Group(key));
        const std::uint32_t order = Key::Order(key);
        // The load walk goes in date order: most keys are the group's last
        // or come after it.
        if (items.empty() || Key::Order(items.back()) < order) {
            items.push_back(key);
            return Inserted(items.back(), inserted);
        }
        // Else mostly the key before it (a month either side of the date's).
        auto at = items.end() - 1;
        if (Key::Order(*at) != order)
            at = items.size() > 1 && Key::Order(*(at - 1)) == order ? at - 1 : LowerBound(items, order);
        if (Key::Order(*at) == order) {
            if (inserted)
                *inserted = false;
            return *at;
        }
        return Inserted(*items.insert(at, key), inserted);
    }

    // Deletes the entry with the key of `key`; false when there is none.
    bool Remove(const Item& key)
    {
        std::vector<Item>* items = GroupOf(Key::Group(key));
        if (!items)
            return false;
        auto at = LowerBound(*items, Key::Order(key));
        if (at == items->end() || Key::Order(*at) != Key::Order(key))
            return false;
        items->erase(at);
        --mCount;
        return true;
    }

    // Every entry of one group, in key order; changes through it must keep
    // each entry's key.
    std::span<Item> Group(short group)
    {
        std::vector<Item>* items = GroupOf(group);
        return items ? std::span<Item>(*items) : std::span<Item>();
    }
    std::span<const Item> Group(short group) const { return const_cast<ORVGroupedArray_T*>(this)->Group(group); }

    // The entries of the group of `key` from its key on, in key order.
    std::span<const Item> From(const Item& key) const
    {
        const std::vector<Item>* items = const_cast<ORVGroupedArray_T*>(this)->GroupOf(Key::Group(key));
        if (!items)
            return {};
        auto at = LowerBound(*items, Key::Order(key));
        return std::span<const Item>(*items).subspan(std::size_t(at - items->begin()));
    }

    // Adds the entries of `other` (another array) to these: `add(mine,
    // theirs)` for a key both hold, a copy for a key only `other` holds;
    // each group merged in one pass.
    template <class Add>
    void MergeFrom(const ORVGroupedArray_T& other, Add&& add)
    {
        std::vector<Item> merged;
        for (std::size_t page = 0; page < other.mPages.size(); ++page) {
            if (!other.mPages[page])
                continue;
            for (std::size_t slot = 0; slot < 256; ++slot) {
                const std::int32_t index = (*other.mPages[page])[slot];
                if (index < 0 || other.mGroups[std::size_t(index)].empty())
                    continue;
                const std::vector<Item>& theirs = other.mGroups[std::size_t(index)];
                std::vector<Item>& mine = MakeGroup(short(std::int32_t(page * 256 + slot) - 32768));
                merged.clear();
                merged.reserve(mine.size() + theirs.size());
                auto a = mine.cbegin();
                auto b = theirs.cbegin();
                while (a != mine.cend() || b != theirs.cend()) {
                    if (b == theirs.cend() || (a != mine.cend() && Key::Order(*a) < Key::Order(*b))) {
                        merged.push_back(*a++);
                    } else if (a == mine.cend() || Key::Order(*b) < Key::Order(*a)) {
                        merged.push_back(*b++);
                        ++mCount;
                    } else {
                        merged.push_back(*a++);
                        add(merged.back(), *b++);
                    }
                }
                mine.swap(merged);
            }
        }
    }

    // Every entry in key order.
    template <class Visit>
    void ForEach(Visit&& visit) const
    {
        for (const auto& page : mPages)
            if (page)
                for (std::int32_t group : *page)
                    if (group >= 0)
                        for (const Item& item : mGroups[std::size_t(group)])
                            visit(item);
    }

    // Deletes, in key order, every entry `drop` answers true for. Each group
    // is asked whole before it changes, so a throwing `drop` leaves every
    // group either checked or untouched.
    template <class Drop>
    unsigned int RemoveIf(Drop&& drop)
    {
        unsigned int removed = 0;
        std::vector<char> marks;
        for (const auto& page : mPages) {
            if (!page)
                continue;
            for (std::int32_t group : *page) {
                if (group < 0)
                    continue;
                std::vector<Item>& items = mGroups[std::size_t(group)];
                marks.assign(items.size(), 0);
                for (std::size_t i = 0; i < items.size(); ++i)
                    marks[i] = drop(items[i]) ? 1 : 0;
                std::size_t kept = 0;
                for (std::size_t i = 0; i < items.size(); ++i)
                    if (!marks[i])
                        items[kept++] = items[i];
                removed += unsigned(items.size() - kept);
                mCount -= unsigned(items.size() - kept);
                items.resize(kept);
            }
        }
        return removed;
    }

    // The entries as one array in key order.
    void ToArray(CPArray_T<Item>& out) const
    {
        out.Clear();
        ForEach([&](const Item& item) { out.AddItem(item); });
    }

    // The stream form of CPEncodableArray_T.
    void PutTo(CPStream& stream, const CPDataEncoding& encoding) override
    {
        CPEncodableArray_T<Item> array;
        ToArray(array);
        array.PutTo(stream, encoding);
    }
    // Replaces the entries with the stored ones. A stream that ends early or
    // entries out of key order (or twice the same key) throw, and the
    // entries stay as they were; an item size other than ours reads as no
    // entries, as for any encodable array.
    void GetFrom(CPStream& stream, const CPDataEncoding& encoding) override
    {
        CPEncodableArray_T<Item> array;
        array.GetFrom(stream, encoding);
        const unsigned int count = array.GetNumItems();
        for (unsigned int i = 2; i <= count; ++i)
            if (!Before(*static_cast<const Item*>(array.ItemAddress(i - 1)),
                        *static_cast<const Item*>(array.ItemAddress(i))))
                ThrowDamaged();
        Clear();
        for (unsigned int i = 1; i <= count; ++i) {
            const Item& item = *static_cast<const Item*>(array.ItemAddress(i));
            MakeGroup(Key::Group(item)).push_back(item);
        }
        mCount = count;
    }

private:
    // Groups are found through a table of 256 pages of 256 places, in the
    // order of the signed identifiers; a page exists once one of its
    // identifiers has entries. A place holds the group's index in mGroups,
    // or -1.
    using Page = std::array<std::int32_t, 256>;
    static unsigned int PlaceOf(short group) { return unsigned(std::int32_t(group) + 32768); }

    std::vector<Item>* GroupOf(short group)
    {
        const unsigned int place = PlaceOf(group);
        const auto& page = mPages[place >> 8];
        if (!page || (*page)[place & 0xFF] < 0)
            return nullptr;
        return &mGroups[std::size_t((*page)[place & 0xFF])];
    }
    std::vector<Item>& MakeGroup(short group)
    {
        const unsigned int place = PlaceOf(group);
        auto& page = mPages[place >> 8];
        if (!page) {
            page = std::make_unique<Page>();
            page->fill(-1);
        }
        std::int32_t& index = (*page)[place & 0xFF];
        if (index < 0) {
            index = std::int32_t(mGroups.size());
            mGroups.emplace_back();
        }
        return mGroups[std::size_t(index)];
    }

    static typename std::vector<Item>::const_iterator LowerBound(const std::vector<Item>& items, std::uint32_t order)
    {
        return std::partition_point(items.begin(), items.end(),
                                    [order](const Item& item) { return Key::Order(item) < order; });
    }
    static typename std::vector<Item>::iterator LowerBound(std::vector<Item>& items, std::uint32_t order)
    {
        return std::partition_point(items.begin(), items.end(),
                                    [order](const Item& item) { return Key::Order(item) < order; });
    }
    static bool Before(const Item& a, const Item& b)
    {
        if (Key::Group(a) != Key::Group(b))
            return Key::Group(a) < Key::Group(b);
        return Key::Order(a) < Key::Order(b);
    }
    Item& Inserted(Item& item, bool* inserted)
    {
        ++mCount;
        if (inserted)
            *inserted = true;
        return item;
    }
    [[noreturn]] static void ThrowDamaged() { ORVThrowDamagedTotals(); }

    std::array<std::unique_ptr<Page>, 256> mPages;
    std::vector<std::vector<Item>> mGroups;  // in the order groups first came
    unsigned int mCount = 0;
};

// The key of the month totals: identifier, then year and month.
struct ORVMonthTotalKey {
    template <class Item>
    static short Group(const Item& item)
    {
        return item.GetID();
    }
    template <class Item>
    static std::uint32_t Order(const Item& item)
    {
        return std::uint32_t(item.year) << 16 | item.month;
    }
};
