#pragma once
// The downloaded lines as the reconciliation module holds them in memory
// (all of them, the shown ones, a reading of the downloaded-data file):
// each line a packed record of 40 bytes over one buffer of texts, where its
// number and labels stand length-prefixed (offset 0 is the empty text).
// The buffer is shared by the arrays loaded from this one and only grows
// while any of them holds it, so an offset stays good; a cleared array
// starts a buffer of its own.
//
// Callers see an array of ORVInternetDataItem records: an item read is
// made whole into the caller's record, an item written is packed again,
// its texts kept in place when they did not change. Every change is
// announced as the broadcasting array announces it. Nothing of this is
// stored: the downloaded-data file holds the lines as text.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "app/account/reconciliation/ORVInternetDataItem.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPDate.h"

// What the lines are ordered by, read in place.
struct ORVInternetLineKeys {
    CPDate date = 0;
    double amount = 0;
    std::int32_t id = 0;
    const unsigned char* number = nullptr;  // length-prefixed
    const unsigned char* label = nullptr;
};

class ORVInternetLines : public CPBroadcastArray {
public:
    struct Packed {
        double amount = 0;
        std::int32_t id = 0;
        CPDate date = 0;
        std::uint32_t kind = 0;
        // Offsets of the texts in the buffer.
        std::uint32_t number = 0;
        std::uint32_t label = 0;
        std::uint32_t label2 = 0;
        std::uint8_t flags = 0;
    };
    enum Flag : std::uint8_t { kDeleted = 1, kMarked = 2, kForgotten = 4, kAdded = 8 };
    using CompareFunc = std::int64_t (*)(const ORVInternetDataItem& key, const ORVInternetDataItem& item,
                                         unsigned int index, void* context);

    explicit ORVInternetLines(unsigned int blockSize = 64);
    // A copy has the items and shares the texts; it has no listeners.
    ORVInternetLines(const ORVInternetLines& other);
    ORVInternetLines& operator=(const ORVInternetLines& other);
    // A move takes the items and the texts, not the listeners; the array
    // moved from is left empty.
    ORVInternetLines(ORVInternetLines&& other);
    ORVInternetLines& operator=(ORVInternetLines&& other);
    ~ORVInternetLines() override;

    // Items, 1-based as the array's.
    void GetArrayItem(unsigned int index, ORVInternetDataItem* line) const;
    ORVInternetDataItem GetLine(unsigned int index) const;
    void SetArrayItem(unsigned int index, const ORVInternetDataItem& line);
    void AddItem(const ORVInternetDataItem& line, unsigned int* index = nullptr);
    void InsertItem(unsigned int index, const ORVInternetDataItem& line);
    // After the items that `compare` finds equal, as the array places them.
    void InsertSortedItem(const ORVInternetDataItem& line, void* context, CompareFunc compare, unsigned int* index);
    void LoadItems(unsigned int count, const ORVInternetDataItem* lines);
    void SaveItems(ORVInternetDataItem* lines) const;
    // Empty, over a new buffer of texts.
    void Clear() override;

    // The records in place.
    const Packed& PackedAt(unsigned int index) const { return *static_cast<const Packed*>(ItemAddress(index)); }
    // A text of the buffer, length-prefixed.
    const unsigned char* Text(std::uint32_t offset) const
    {
        return reinterpret_cast<const unsigned char*>(mTexts->data()) + offset;
    }
    ORVInternetLineKeys KeysAt(unsigned int index) const
    {
        const Packed& line = PackedAt(index);
        return {line.date, line.amount, line.id, Text(line.number), Text(line.label)};
    }
    static ORVInternetLineKeys KeysOf(const ORVInternetDataItem& line)
    {
        return {line.date, line.amount, line.id, line.number, line.label};
    }
    static bool HasFlag(const Packed& line, Flag flag) { return (line.flags & flag) != 0; }
    // The flags of the item at `index` set or cleared, announced as an
    // item replaced.
    void SetFlag(unsigned int index, Flag flag, bool state);
    // The id of the item at `index` changed in place, unannounced: its
    // record moved in the file, and nothing a view shows changes.
    void SetId(unsigned int index, std::int32_t id);

    // Building --------------------------------------------------------------------------------------

    // Room for `lines` more lines and `textBytes` more bytes of texts.
    void Reserve(std::size_t lines, std::size_t textBytes);
    // A text put in the buffer, cut to `max` bytes; its offset.
    std::uint32_t AddText(std::string_view text, std::size_t max);
    // A line whose text offsets are the buffer's, added at the end.
    void AddPacked(const Packed& line);
    // A line added at the end with its texts put in the buffer, each cut as
    // AddText cuts it (the label, the second label, then the number): the
    // room for the texts and the line is made once. Announced as a load.
    void AddLine(Packed line, std::string_view label, std::string_view label2, std::string_view number);
    // The same from the line's fields (its flags those of Flag), each
    // stored once in its place: a record made beside the line and copied
    // whole would be read back before its fields' stores are done, and wait
    // for them. The texts are copied after the buffer grows: they must not
    // be views of this array's own texts.
    void AddLine(std::int32_t id, std::uint32_t kind, CPDate date, double amount, std::uint8_t flags,
                 std::string_view label, std::string_view label2, std::string_view number);
    // The items and the texts of `other` in place of these, `other` left
    // empty; the listeners of this one hear a clear within a load.
    void TakeLines(ORVInternetLines& other);
    // The items of `other` added at the end, their texts copied in.
    void AppendLines(const ORVInternetLines& other);
    // The same, then the whole in the order StableSortByDate gives: where
    // these items are in date order already, those of `other` are sorted
    // alone and merged in from the end, each written once.
    void AppendLinesByDate(const ORVInternetLines& other);
    // The same, `other` left empty. Where its texts have room left for
    // these, these join them there and its buffer becomes this one's;
    // otherwise its texts go once copied in, before these grow. Where its
    // block has room for both, the lines are merged there and it becomes
    // this one's.
    void AppendLinesByDate(ORVInternetLines&& other);
    // The same; where each line of `other` went straight to its place, their
    // ids growing and above those of these, `placed` holds each one's place
    // (from 0) in their order; otherwise it is left empty.
    void AppendLinesByDate(ORVInternetLines&& other, std::vector<std::uint32_t>& placed);
    // In place of the items, `lines`, whose texts are those of `source`,
    // whose buffer this one then shares.
    void LoadPacked(const std::vector<Packed>& lines, const ORVInternetLines& source);
    // The same with lines[placeOf(n)] at the n-th place, each copied once.
    template <class PlaceOf>
    void LoadPacked(const std::vector<Packed>& lines, PlaceOf placeOf, const ORVInternetLines& source);
    // The same with lineAt(n), of `count` lines, at the n-th place; the
    // lines are not this array's own.
    template <class LineAt>
    void LoadLines(std::size_t count, LineAt lineAt, const ORVInternetLines& source);
    // Into the order of `less` over records, lines that tie keeping their
    // order; a list already in that order is left as it is, otherwise each
    // record moves once. Announced as a load.
    template <class Less>
    void StableSort(Less less);
    // The same for the order of the dates alone, sorted by their bytes.
    void StableSortByDate();

    // Empty, over the texts of `source`: the lines added next put their
    // texts after those of `source`, so that they join its lines
    // (AppendLinesByDate) without a text copied.
    void ShareTextsOf(const ORVInternetLines& source);

    // The bytes the lines and their texts take.
    std::size_t MemoryBytes() const;
    // The bytes their texts take.
    std::size_t TextBytes() const { return mTexts->size(); }

private:
    Packed Pack(const ORVInternetDataItem& line, const Packed* keep) const;
    Packed* PackedPlace(unsigned int index) { return static_cast<Packed*>(ItemAddress(index)); }
    // The texts of `other` made this one's: the amount its offsets move by.
    std::uint32_t TakeTexts(const ORVInternetLines& other);
    // AppendLinesByDate; `movable`, when given, is `other`, whose texts are
    // let go once taken and whose block, when it has room for both, holds
    // the merged lines in place of this one's grown.
    void MergeLinesByDate(const ORVInternetLines& other, ORVInternetLines* movable,
                          std::vector<std::uint32_t>* placed = nullptr);
    // The `count` lines of `added`, the n-th on day days[n] after `firstDay`
    // (of `spanned` days), put among these, which are in date order: the
    // whole in date order, these first among lines of one date, each line
    // copied once to its place, the added ones' text offsets moved by `base`.
    // With `placed`, each added line's place (from 0) goes there, and true
    // comes back when their ids grow from above `above`.
    bool PlaceByDays(const Packed* added, std::uint32_t count, const std::uint32_t* days, CPDate firstDay,
                     std::size_t spanned, std::uint32_t base, std::uint32_t* placed = nullptr,
                     std::int32_t above = 0);
    // Empty, over the texts of `source`, within a load.
    void ClearOver(const ORVInternetLines& source);
    // Moves each record once: order[i] is the place of the record that goes
    // to i, for the `count` records. `order` is left as the identity.
    void MoveToOrder(std::uint32_t* order, std::uint32_t count);
    // Places of records from `first`, in [begin, end), into the order of
    // their dates, places of one date keeping theirs.
    static void SortPlacesByDate(const Packed* first, std::uint32_t* begin, std::uint32_t* end);

    std::shared_ptr<std::string> mTexts;
};

static_assert(sizeof(ORVInternetLines::Packed) == 40, "a line packs into 40 bytes");

template <class PlaceOf>
void ORVInternetLines::LoadPacked(const std::vector<Packed>& lines, PlaceOf placeOf, const ORVInternetLines& source)
{
    CPStackArrayLoad load(*this);
    ClearOver(source);
    if (lines.empty())
        return;
    CPArray::SetNumItemsForOverwrite(static_cast<unsigned int>(lines.size()));
    Packed* first = PackedPlace(1);
    for (std::size_t n = 0; n < lines.size(); ++n)
        first[n] = lines[placeOf(n)];
}

template <class LineAt>
void ORVInternetLines::LoadLines(std::size_t count, LineAt lineAt, const ORVInternetLines& source)
{
    CPStackArrayLoad load(*this);
    ClearOver(source);
    if (count == 0)
        return;
    CPArray::SetNumItemsForOverwrite(static_cast<unsigned int>(count));
    Packed* first = PackedPlace(1);
    for (std::size_t n = 0; n < count; ++n)
        first[n] = lineAt(n);
}

template <class Less>
void ORVInternetLines::StableSort(Less less)
{
    const unsigned int count = GetNumItems();
    if (count < 2)
        return;
    Packed* first = PackedPlace(1);
    // The lines in order from the start (those held, say, before the lines
    // a load appended) are merged with the rest once it is sorted.
    const auto sortedUntil = static_cast<std::uint32_t>(std::is_sorted_until(first, first + count, less) - first);
    if (sortedUntil == count)
        return;
    CPStackArrayLoad load(*this);
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), std::uint32_t{0});
    const auto byRecord = [&](std::uint32_t a, std::uint32_t b) { return less(first[a], first[b]); };
    std::stable_sort(order.begin() + sortedUntil, order.end(), byRecord);
    std::inplace_merge(order.begin(), order.begin() + sortedUntil, order.end(), byRecord);
    MoveToOrder(order.data(), count);
}
