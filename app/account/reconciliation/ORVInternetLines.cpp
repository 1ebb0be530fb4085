#include "app/account/reconciliation/ORVInternetLines.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <new>

#include "app/account/reconciliation/ORVShortCopy.h"

namespace {

std::shared_ptr<std::string> NewTexts()
{
    // Offset 0: the empty text.
    return std::make_shared<std::string>(1, '\0');
}

// A length-prefixed text made whole into `out` (`max` bytes after its
// length), the bytes after it zero.
void CopyText(const unsigned char* text, unsigned char* out, std::size_t max)
{
    const std::size_t length = std::min<std::size_t>(text[0], max);
    out[0] = static_cast<unsigned char>(length);
    std::memcpy(out + 1, text + 1, length);
}

std::string_view TextView(const unsigned char* text, std::size_t max)
{
    return {reinterpret_cast<const char*>(text + 1), std::min<std::size_t>(text[0], max)};
}

}  // namespace

ORVInternetLines::ORVInternetLines(unsigned int blockSize)
    : CPBroadcastArray(sizeof(Packed), blockSize), mTexts(NewTexts())
{
}

ORVInternetLines::ORVInternetLines(const ORVInternetLines& other) : CPBroadcastArray(other), mTexts(other.mTexts) {}

ORVInternetLines& ORVInternetLines::operator=(const ORVInternetLines& other)
{
    if (this != &other) {
        CPStackArrayLoad load(*this);
        CPBroadcastArray::operator=(other);
        mTexts = other.mTexts;
    }
    return *this;
}

ORVInternetLines::ORVInternetLines(ORVInternetLines&& other)
    : CPBroadcastArray(other.GetItemSize(), other.GetBlockSize()), mTexts(other.mTexts)
{
    // The other's block is taken, not copied.
    CPArray::TakeItems(other);
    other.Clear();
}

ORVInternetLines& ORVInternetLines::operator=(ORVInternetLines&& other)
{
    TakeLines(other);
    return *this;
}

ORVInternetLines::~ORVInternetLines() = default;

void ORVInternetLines::GetArrayItem(unsigned int index, ORVInternetDataItem* line) const
{
    CheckIndex(index);
    const Packed& packed = PackedAt(index);
    *line = ORVInternetDataItem();
    line->deleted = HasFlag(packed, kDeleted);
    line->marked = HasFlag(packed, kMarked);
    line->forgotten = HasFlag(packed, kForgotten);
    line->added = HasFlag(packed, kAdded);
    line->id = packed.id;
    line->kind = packed.kind;
    line->date = packed.date;
    line->amount = packed.amount;
    CopyText(Text(packed.number), line->number, kORVInternetNumberMax);
    CopyText(Text(packed.label), line->label, kORVInternetLabelMax);
    CopyText(Text(packed.label2), line->label2, kORVInternetLabelMax);
}

ORVInternetDataItem ORVInternetLines::GetLine(unsigned int index) const
{
    ORVInternetDataItem line;
    GetArrayItem(index, &line);
    return line;
}

std::uint32_t ORVInternetLines::AddText(std::string_view text, std::size_t max)
{
    text = text.substr(0, std::min(max, std::size_t{255}));
    if (text.empty())
        return 0;
    const std::size_t offset = mTexts->size();
    if (offset + 1 + text.size() > UINT32_MAX)
        throw std::bad_alloc();
    mTexts->push_back(static_cast<char>(text.size()));
    mTexts->append(text);
    return static_cast<std::uint32_t>(offset);
}

ORVInternetLines::Packed ORVInternetLines::Pack(const ORVInternetDataItem& line, const Packed* keep) const
{
    Packed packed;
    packed.amount = line.amount;
    packed.id = line.id;
    packed.date = line.date;
    packed.kind = line.kind;
    packed.flags = static_cast<std::uint8_t>((line.deleted ? kDeleted : 0) | (line.marked ? kMarked : 0) |
                                             (line.forgotten ? kForgotten : 0) | (line.added ? kAdded : 0));
    auto* self = const_cast<ORVInternetLines*>(this);
    // A text that did not change keeps its place.
    auto text = [&](const unsigned char* given, std::size_t max, std::uint32_t held) {
        const std::string_view wanted = TextView(given, max);
        if (keep && TextView(Text(held), max) == wanted)
            return held;
        return self->AddText(wanted, max);
    };
    packed.number = text(line.number, kORVInternetNumberMax, keep ? keep->number : 0);
    packed.label = text(line.label, kORVInternetLabelMax, keep ? keep->label : 0);
    packed.label2 = text(line.label2, kORVInternetLabelMax, keep ? keep->label2 : 0);
    return packed;
}

void ORVInternetLines::SetArrayItem(unsigned int index, const ORVInternetDataItem& line)
{
    CheckIndex(index);
    const Packed packed = Pack(line, &PackedAt(index));
    CPBroadcastArray::SetArrayItem(index, &packed);
}

void ORVInternetLines::SetFlag(unsigned int index, Flag flag, bool state)
{
    CheckIndex(index);
    Packed packed = PackedAt(index);
    packed.flags = static_cast<std::uint8_t>(state ? packed.flags | flag : packed.flags & ~flag);
    CPBroadcastArray::SetArrayItem(index, &packed);
}

void ORVInternetLines::SetId(unsigned int index, std::int32_t id)
{
    CheckIndex(index);
    PackedPlace(index)->id = id;
}

void ORVInternetLines::AddItem(const ORVInternetDataItem& line, unsigned int* index)
{
    const Packed packed = Pack(line, nullptr);
    CPBroadcastArray::AddItem(&packed, index);
}

void ORVInternetLines::InsertItem(unsigned int index, const ORVInternetDataItem& line)
{
    const Packed packed = Pack(line, nullptr);
    CPBroadcastArray::InsertItem(index, &packed);
}

void ORVInternetLines::InsertSortedItem(const ORVInternetDataItem& line, void* context, CompareFunc compare,
                                        unsigned int* index)
{
    // The array's own placement: after the last item not after the line.
    const unsigned int count = GetNumItems();
    unsigned int place = count + 1;
    ORVInternetDataItem item;
    if (count != 0) {
        GetArrayItem(count, &item);
        if (compare(line, item, count, context) <= 0) {
            unsigned int low = 1;
            unsigned int high = count;  // compare(line, item high) <= 0
            GetArrayItem(1, &item);
            const std::int64_t first = compare(line, item, 1, context);
            if (first <= 0) {
                high = 1;
            } else {
                while (high > low + 1) {
                    const unsigned int middle = low + (high - low) / 2;
                    GetArrayItem(middle, &item);
                    if (compare(line, item, middle, context) <= 0)
                        high = middle;
                    else
                        low = middle;
                }
            }
            // high: the first item not before the line; after it when equal.
            GetArrayItem(high, &item);
            place = compare(line, item, high, context) == 0 ? high + 1 : high;
        }
    }
    if (place > count)
        AddItem(line, &place);
    else
        InsertItem(place, line);
    if (index)
        *index = place;
}

void ORVInternetLines::LoadItems(unsigned int count, const ORVInternetDataItem* lines)
{
    CPStackArrayLoad load(*this);
    Reserve(count, 0);
    for (unsigned int n = 0; n < count; ++n) {
        const Packed packed = Pack(lines[n], nullptr);
        CPBroadcastArray::LoadItems(1, &packed);
    }
}

void ORVInternetLines::SaveItems(ORVInternetDataItem* lines) const
{
    for (unsigned int index = 1; index <= GetNumItems(); ++index)
        GetArrayItem(index, &lines[index - 1]);
}

void ORVInternetLines::Clear()
{
    CPBroadcastArray::Clear();
    mTexts = NewTexts();
}

void ORVInternetLines::Reserve(std::size_t lines, std::size_t textBytes)
{
    const std::size_t wanted = std::size_t(GetNumItems()) + lines;
    if (wanted > UINT32_MAX)
        throw std::bad_alloc();
    // Grown to the count wanted, then back: the room stays.
    const unsigned int count = GetNumItems();
    if (wanted > GetCapacity()) {
        CPArray::SetNumItemsForOverwrite(static_cast<unsigned int>(wanted));
        CPArray::SetNumItems(count);
    }
    if (textBytes != 0)
        mTexts->reserve(mTexts->size() + textBytes);
}

void ORVInternetLines::AddPacked(const Packed& line)
{
    CPBroadcastArray::AddItem(&line, nullptr);
}

void ORVInternetLines::AddLine(Packed line, std::string_view label, std::string_view label2, std::string_view number)
{
    AddLine(line.id, line.kind, line.date, line.amount, line.flags, label, label2, number);
}

void ORVInternetLines::AddLine(std::int32_t id, std::uint32_t kind, CPDate date, double amount, std::uint8_t flags,
                               std::string_view label, std::string_view label2, std::string_view number)
{
    label = label.substr(0, std::min<std::size_t>(kORVInternetLabelMax, 255));
    label2 = label2.substr(0, std::min<std::size_t>(kORVInternetLabelMax, 255));
    number = number.substr(0, std::min<std::size_t>(kORVInternetNumberMax, 255));
    // The texts are written in their place at once: one line is added in
    // the time of a few copies, for a reading or a load of many. (Made
    // beside and copied, they would be read back before their stores are
    // done, and wait for them.)
    const std::size_t offset = mTexts->size();
    if (offset + label.size() + label2.size() + number.size() + 3 > UINT32_MAX)
        throw std::bad_alloc();
    const auto room = [](std::string_view text) { return text.empty() ? 0 : text.size() + 1; };
    const std::size_t size = room(label) + room(label2) + room(number);
    // Grown by doubling: a run of lines added one by one is amortised.
    if (offset + size > mTexts->capacity())
        mTexts->reserve(std::max(offset + size, 2 * mTexts->capacity()));
    mTexts->resize(offset + size);
    char* out = mTexts->data() + offset;
    const auto put = [&](std::string_view text) -> std::uint32_t {
        if (text.empty())
            return 0;
        const auto at = static_cast<std::uint32_t>(out - mTexts->data());
        *out = static_cast<char>(text.size());
        ORVCopyShort(out + 1, text.data(), text.size());
        out += text.size() + 1;
        return at;
    };
    const std::uint32_t labelAt = put(label);
    const std::uint32_t label2At = put(label2);
    const std::uint32_t numberAt = put(number);
    // The array grows by its block otherwise; doubled, its block is copied
    // a few times only.
    const unsigned int count = CPCollection::GetNumItems();
    if (count == GetCapacity())
        Reserve(std::max(count, GetBlockSize()), 0);
    // Each field is stored once, in its place.
    const auto place = [&] {
        CPArray::SetNumItemsForOverwrite(count + 1);
        Packed* line = PackedPlace(count + 1);
        line->amount = amount;
        line->id = id;
        line->date = date;
        line->kind = kind;
        line->number = numberAt;
        line->label = labelAt;
        line->label2 = label2At;
        line->flags = flags;
    };
    // Within a load (a reading's lines are one), nothing more is announced.
    if (IsLoading()) {
        place();
        return;
    }
    CPStackArrayLoad load(*this);
    place();
}

void ORVInternetLines::TakeLines(ORVInternetLines& other)
{
    if (&other == this)
        return;
    CPStackArrayLoad load(*this);
    CPBroadcastArray::Clear();
    // The other's block is taken, not copied: the records are the same size.
    if (other.GetNumItems() != 0)
        CPArray::TakeItems(other);
    mTexts = other.mTexts;
    other.Clear();
}

std::uint32_t ORVInternetLines::TakeTexts(const ORVInternetLines& other)
{
    // Offset k of the other's texts (past its empty text) lands at base + k.
    if (other.mTexts == mTexts)
        return 0;
    const std::size_t base = mTexts->size() - 1;
    if (mTexts->size() + other.mTexts->size() > UINT32_MAX)
        throw std::bad_alloc();
    mTexts->append(*other.mTexts, 1, std::string::npos);
    return static_cast<std::uint32_t>(base);
}

namespace {

ORVInternetLines::Packed Rebased(ORVInternetLines::Packed line, std::uint32_t base)
{
    for (std::uint32_t* offset : {&line.number, &line.label, &line.label2})
        if (*offset != 0)
            *offset += base;
    return line;
}

// The lines' days, when every date falls at the same time of its day within
// a span a count by day covers: each line's day after the first day, in
// `days`, and the first day's date. A statement dates its lines so.
constexpr CPDate kCountedDays = 1 << 16;
bool LinesOnTheirDays(const ORVInternetLines::Packed* lines, std::size_t count, std::uint32_t* days, CPDate* low,
                      std::size_t* spanned)
{
    CPDate first = lines[0].date, last = first;
    const CPDate timeOfDay = first % kCPSecondsPerDay;
    for (std::size_t n = 0; n < count; ++n) {
        const CPDate date = lines[n].date;
        if (date % kCPSecondsPerDay != timeOfDay)
            return false;
        days[n] = date;
        first = std::min(first, date);
        last = std::max(last, date);
    }
    if ((last - first) / kCPSecondsPerDay >= kCountedDays)
        return false;
    for (std::size_t n = 0; n < count; ++n)
        days[n] = (days[n] - first) / kCPSecondsPerDay;
    *low = first;
    *spanned = (last - first) / kCPSecondsPerDay + 1;
    return true;
}

}  // namespace

void ORVInternetLines::AppendLines(const ORVInternetLines& other)
{
    const unsigned int count = other.GetNumItems();
    if (count == 0 || &other == this)
        return;
    const std::uint32_t base = TakeTexts(other);
    Reserve(count, 0);
    CPStackArrayLoad load(*this);
    for (unsigned int index = 1; index <= count; ++index)
        AddPacked(Rebased(other.PackedAt(index), base));
}

void ORVInternetLines::AppendLinesByDate(const ORVInternetLines& other)
{
    MergeLinesByDate(other, nullptr);
}

void ORVInternetLines::AppendLinesByDate(ORVInternetLines&& other)
{
    if (&other == this)
        return;
    MergeLinesByDate(other, &other);
    other.Clear();
}

void ORVInternetLines::AppendLinesByDate(ORVInternetLines&& other, std::vector<std::uint32_t>& placed)
{
    placed.clear();
    if (&other == this)
        return;
    MergeLinesByDate(other, &other, &placed);
    other.Clear();
}

void ORVInternetLines::MergeLinesByDate(const ORVInternetLines& other, ORVInternetLines* movable,
                                        std::vector<std::uint32_t>* placed)
{
    std::shared_ptr<std::string>* otherTexts = movable ? &movable->mTexts : nullptr;
    const unsigned int held = GetNumItems();
    const unsigned int count = other.GetNumItems();
    const auto byDate = [](const Packed& a, const Packed& b) { return a.date < b.date; };
    // Whether these are in date order; asked for the places, the highest id
    // of these is told on the way.
    bool inOrder = held != 0 && count != 0 && &other != this;
    std::int32_t highestId = 0;
    if (inOrder && placed) {
        const Packed* these = PackedPlace(1);
        highestId = these[0].id;
        for (unsigned int n = 1; n < held && inOrder; ++n) {
            inOrder = !(these[n].date < these[n - 1].date);
            highestId = std::max(highestId, these[n].id);
        }
    } else if (inOrder) {
        inOrder = std::is_sorted(PackedPlace(1), PackedPlace(1) + held, byDate);
    }
    if (!inOrder) {
        AppendLines(other);
        StableSortByDate();
        return;
    }
    if (std::size_t(held) + count > UINT32_MAX)
        throw std::bad_alloc();
    const Packed* added = &other.PackedAt(1);
    // Where there is room for all the lines in the other's block, they are
    // merged there (below); otherwise, with the other's lines on their days,
    // each line goes straight to its place in these grown, found from the
    // count of the other's lines by day: none is read through an order.
    const bool intoTheirs = movable && movable->GetCapacity() >= held + count;
    // Every place of these lists is written before it is read.
    std::unique_ptr<std::uint32_t[]> order = std::make_unique_for_overwrite<std::uint32_t[]>(count);
    CPDate firstDay = 0;
    std::size_t spanned = 0;
    const bool byDays = !intoTheirs && LinesOnTheirDays(added, count, order.get(), &firstDay, &spanned);
    if (!byDays) {
        std::iota(order.get(), order.get() + count, std::uint32_t{0});
        if (!std::is_sorted(added, added + count, byDate))
            SortPlacesByDate(added, order.get(), order.get() + count);
    }
    // Made before anything moves: the places are told only of lines placed
    // by their days.
    if (placed && byDays)
        placed->resize(count);
    CPStackArrayLoad load(*this);
    std::uint32_t base = 0;
    const std::string& theirs = *other.mTexts;
    if (otherTexts && other.mTexts != mTexts && theirs.capacity() - theirs.size() >= mTexts->size() - 1) {
        // These texts fit in the room left after the other's: they join
        // them there, nothing grows, and the other's buffer is this one's.
        if (theirs.size() + mTexts->size() > UINT32_MAX)
            throw std::bad_alloc();
        const auto moveBy = static_cast<std::uint32_t>(theirs.size() - 1);
        (*otherTexts)->append(*mTexts, 1, std::string::npos);
        Packed* line = PackedPlace(1);
        for (unsigned int n = 0; n < held; ++n, ++line)
            *line = Rebased(*line, moveBy);
        mTexts = std::move(*otherTexts);
    } else {
        base = TakeTexts(other);
        // The other's records alone are read below.
        if (otherTexts)
            otherTexts->reset();
    }
    if (byDays) {
        if (!PlaceByDays(added, count, order.get(), firstDay, spanned, base, placed ? placed->data() : nullptr,
                         highestId) &&
            placed)
            placed->clear();
        return;
    }
    // The lines merged where there is room for all of them: in the other's
    // block, its lines put in date order first (the merge below, from the
    // end, then writes each place after the line it reads from it), so that
    // a large reading is not held twice while these grow to take it.
    if (intoTheirs) {
        movable->MoveToOrder(order.get(), count);
        movable->CPArray::SetNumItemsForOverwrite(held + count);
    } else {
        // Each new place is written below.
        CPArray::SetNumItemsForOverwrite(held + count);
    }
    Packed* first = intoTheirs ? movable->PackedPlace(1) : PackedPlace(1);
    const Packed* these = PackedPlace(1);
    // From the end: a line of these goes after the lines of `other` of an
    // earlier date only, so lines of one date keep these before `other`'s.
    std::size_t from = held;
    for (std::size_t to = std::size_t(held) + count, next = count; next != 0;) {
        const Packed& line = added[order[next - 1]];
        if (from != 0 && these[from - 1].date > line.date) {
            first[--to] = these[--from];
        } else {
            first[--to] = Rebased(line, base);
            --next;
        }
    }
    if (intoTheirs) {
        std::copy(these, these + from, first);
        CPArray::TakeItems(*movable);
    }
}

bool ORVInternetLines::PlaceByDays(const Packed* added, std::uint32_t count, const std::uint32_t* days,
                                   CPDate firstDay, std::size_t spanned, std::uint32_t base, std::uint32_t* placed,
                                   std::int32_t above)
{
    const unsigned int held = GetNumItems();
    // starts[d]: the place of the first added line of day d, counted first
    // over the added lines of the days before it.
    std::vector<std::uint32_t> starts(spanned + 1);
    for (std::uint32_t n = 0; n < count; ++n)
        ++starts[days[n] + 1];
    for (std::size_t day = 1; day <= spanned; ++day)
        starts[day] += starts[day - 1];
    CPArray::SetNumItemsForOverwrite(held + count);
    Packed* first = PackedPlace(1);
    // The room the lines grew by is written through once, in order: its
    // memory is then in the cache for the scattered writes below, which
    // would otherwise each wait for it (a large load's scatter takes half
    // as long so).
    std::fill_n(first + held, count, Packed{});
    // The held lines from the last, each moved up past the added lines of
    // earlier days (over no held line still to move); a day's added lines
    // go after the held lines of its date. Those before every added line
    // stay where they are.
    const auto dateOfDay = [&](std::size_t day) { return std::uint64_t(firstDay) + day * kCPSecondsPerDay; };
    std::size_t later = spanned;  // the days from `later` on are not before the line's date
    std::uint32_t addedBefore = count;  // the added lines of the days before `later`
    for (unsigned int n = held; n-- > 0 && addedBefore != 0;) {
        const CPDate date = first[n].date;
        while (later != 0 && dateOfDay(later - 1) >= date) {
            addedBefore = starts[--later];
            starts[later] += n + 1;
        }
        first[n + addedBefore] = first[n];
    }
    if (!placed) {
        for (std::uint32_t n = 0; n < count; ++n)
            first[starts[days[n]]++] = Rebased(added[n], base);
        return false;
    }
    // The places first, in a pass of their own: written beside the lines,
    // each would wait for the last (the lists could overlap).
    for (std::uint32_t n = 0; n < count; ++n)
        placed[n] = starts[days[n]]++;
    bool growing = true;
    for (std::uint32_t n = 0; n < count; ++n) {
        first[placed[n]] = Rebased(added[n], base);
        growing = growing && added[n].id > above;
        above = added[n].id;
    }
    return growing;
}

void ORVInternetLines::ShareTextsOf(const ORVInternetLines& source)
{
    CPStackArrayLoad load(*this);
    ClearOver(source);
}

void ORVInternetLines::ClearOver(const ORVInternetLines& source)
{
    const std::shared_ptr<std::string> texts = source.mTexts;
    CPBroadcastArray::Clear();
    mTexts = texts;
}

void ORVInternetLines::MoveToOrder(std::uint32_t* order, std::uint32_t count)
{
    Packed* first = PackedPlace(1);
    for (std::uint32_t start = 0; start < count; ++start) {
        if (order[start] == start)
            continue;
        const Packed held = first[start];
        std::uint32_t to = start;
        for (std::uint32_t from = order[to]; from != start; from = order[to]) {
            first[to] = first[from];
            order[to] = to;
            to = from;
        }
        first[to] = held;
        order[to] = to;
    }
}

void ORVInternetLines::SortPlacesByDate(const Packed* first, std::uint32_t* begin, std::uint32_t* end)
{
    // Each pass below keeps the order of equal keys, so lines of one date
    // keep theirs.
    if (end - begin < 2)
        return;
    const auto count = static_cast<std::size_t>(end - begin);
    // The dates read from the records once, into a list of their own that
    // every pass then reads in place of the records (a tenth of their bytes).
    // Every place of these lists is written before it is read.
    auto dates = std::make_unique_for_overwrite<CPDate[]>(count);
    CPDate low = first[*begin].date, high = low;
    // Whether every date falls at the same time of its day as the first.
    const CPDate timeOfDay = low % kCPSecondsPerDay;
    bool onTheirDays = true;
    for (std::size_t n = 0; n < count; ++n) {
        const CPDate date = first[begin[n]].date;
        dates[n] = date;
        low = std::min(low, date);
        high = std::max(high, date);
        onTheirDays = onTheirDays && date % kCPSecondsPerDay == timeOfDay;
    }
    const auto other = std::make_unique_for_overwrite<std::uint32_t[]>(count);
    // Dates of a statement are days at one time of day, within a few years:
    // counted by their day in one pass.
    constexpr CPDate kCountedDays = 1 << 16;
    if (onTheirDays && (high - low) / kCPSecondsPerDay < kCountedDays) {
        std::vector<std::uint32_t> counts((high - low) / kCPSecondsPerDay + 2);
        // Each date's day in place of the date.
        for (std::size_t n = 0; n < count; ++n) {
            dates[n] = (dates[n] - low) / kCPSecondsPerDay;
            ++counts[dates[n] + 1];
        }
        for (std::size_t n = 1; n < counts.size(); ++n)
            counts[n] += counts[n - 1];
        for (std::size_t n = 0; n < count; ++n)
            other[counts[dates[n]]++] = begin[n];
        std::copy(other.get(), other.get() + count, begin);
        return;
    }
    // Otherwise a byte of the date at a time, from the lowest, the dates
    // moved with their places; a byte all of them share needs no pass.
    auto otherDates = std::make_unique_for_overwrite<CPDate[]>(count);
    for (unsigned int shift = 0; shift < 32; shift += 8) {
        std::size_t counts[257] = {};
        for (std::size_t n = 0; n < count; ++n)
            ++counts[(dates[n] >> shift & 0xFF) + 1];
        if (counts[(dates[0] >> shift & 0xFF) + 1] == count)
            continue;
        for (std::size_t n = 1; n <= 256; ++n)
            counts[n] += counts[n - 1];
        for (std::size_t n = 0; n < count; ++n) {
            const std::size_t to = counts[dates[n] >> shift & 0xFF]++;
            other[to] = begin[n];
            otherDates[to] = dates[n];
        }
        std::copy(other.get(), other.get() + count, begin);
        dates.swap(otherDates);
    }
}

void ORVInternetLines::StableSortByDate()
{
    const unsigned int count = GetNumItems();
    if (count < 2)
        return;
    const Packed* first = PackedPlace(1);
    const auto byDate = [](const Packed& a, const Packed& b) { return a.date < b.date; };
    const auto sortedUntil = static_cast<std::uint32_t>(std::is_sorted_until(first, first + count, byDate) - first);
    if (sortedUntil == count)
        return;
    CPStackArrayLoad load(*this);
    // Every place of the order is written before it is read.
    const auto order = std::make_unique_for_overwrite<std::uint32_t[]>(count);
    std::iota(order.get(), order.get() + count, std::uint32_t{0});
    // The rest sorted alone, then merged with the lines in order before it.
    std::uint32_t* rest = order.get() + sortedUntil;
    SortPlacesByDate(first, rest, order.get() + count);
    const auto byRecord = [&](std::uint32_t a, std::uint32_t b) { return first[a].date < first[b].date; };
    std::inplace_merge(order.get(), rest, order.get() + count, byRecord);
    MoveToOrder(order.get(), count);
}

void ORVInternetLines::LoadPacked(const std::vector<Packed>& lines, const ORVInternetLines& source)
{
    CPStackArrayLoad load(*this);
    ClearOver(source);
    if (!lines.empty())
        CPBroadcastArray::LoadItems(static_cast<unsigned int>(lines.size()), lines.data());
}

std::size_t ORVInternetLines::MemoryBytes() const
{
    return std::size_t(GetCapacity()) * sizeof(Packed) + mTexts->capacity();
}
