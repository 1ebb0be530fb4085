/*
 * Keeps a curve of daily balances in an array ordered by day, each relative to an opening balance
 * that is added only when a value is read. Amounts enter either live, shifting the later balances
 * at once, or silently, leaving plain daily sums until CumuleTresorItems turns them into running
 * values. Added and removed amounts widen the cached extremes or mark them stale, and the next
 * request for a stale extreme walks the items again. Reading from a stream replaces the curve only
 * after its checks pass. The last two functions round values for the graph's axis.
 */
#include "app/totals/ORVTresorCumul.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/records/ORVOperation.h"
#include "framework/core/CPDataEncoding.h"

namespace {

// The stream keeps the curve's doubles and items little-endian whatever the
// encoding, so they are read and written through these.
template <class T>
T LittleEndian(T value)
{
    if constexpr (std::endian::native == std::endian::big)
        return CPByteSwap(value);
    else
        return value;
}

TresorCumulItem ItemToStored(TresorCumulItem item)
{
    // `item` is a copy, so the curve's own item keeps the native byte order.
    item.date = LittleEndian(item.date);
    item.nbOfOperations = LittleEndian(item.nbOfOperations);
    item.cumul = LittleEndian(item.cumul);
    return item;
}
TresorCumulItem ItemFromStored(TresorCumulItem item)
{
    return ItemToStored(item);  // the same swap both ways
}

void Widen(double value, double& low, double& high)
{
    low = std::min(low, value);
    high = std::max(high, value);
}

}  // namespace

void TresorDay::Encode(const CPDataEncoding& to)
{
    day = CPEncodeNumber(day, to);
    item.date = CPEncodeNumber(item.date, to);
    item.nbOfOperations = CPEncodeNumber(item.nbOfOperations, to);
    item.cumul = CPEncodeNumber(item.cumul, to);
}

void TresorCumul::Clear()
{
    mDays.Clear();
    mReport = 0;
    mMinValue = 0;
    mMaxValue = 0;
    mMinMaxValid = true;
    mPeriodBegin = 0;
    mPeriodEnd = 0;
    mPeriodMin = 0;
    mPeriodMax = 0;
    mPeriodValid = false;
}

std::int32_t TresorCumul::DayOf(CPDate date) const
{
    // mLastKnown covers the first call: a date of 0 would otherwise match the initial mLastDate
    // and return a day never computed.
    if (!mLastKnown || date != mLastDate) {
        mLastDate = date;
        mLastDay = std::int32_t(CPGetDayNumber(date));
        mLastKnown = true;
    }
    return mLastDay;
}

std::size_t TresorCumul::LowerPlace(std::int32_t day) const
{
    std::span<const TresorDay> days = mDays.Group(0);
    const std::size_t count = days.size();
    // The first place whose day is not before `day`: the last one found or
    // the one after it, when they are.
    const auto fits = [&](std::size_t place) {
        // The test against `count` comes first to keep days[place] in bounds. A remembered place
        // is checked against the present items, so it needs no reset when they change. With days
        // 10, 12 and 15, day 12 gives 1, day 13 gives 2 and day 20 gives 3, the count.
        return place <= count && (place == count || days[place].day >= day) && (place == 0 || days[place - 1].day < day);
    };
    if (fits(mLastPlace))
        return mLastPlace;
    if (fits(mLastPlace + 1))
        return ++mLastPlace;
    mLastPlace = std::size_t(
        std::partition_point(days.begin(), days.end(), [day](const TresorDay& entry) { return entry.day < day; }) -
        days.begin());
    return mLastPlace;
}

void TresorCumul::AddOperation(const Operation& op, bool silent)
{
    AddMontant(op.GetDatePointe(), op.montant, silent);
}

void TresorCumul::RemoveOperation(const Operation& op)
{
    // `op` must still carry the date and amount it was added with, or the wrong balances are
    // lowered.
    RemoveMontant(op.GetDatePointe(), op.montant);
}

void TresorCumul::AddMontant(CPDate date, double amount, bool silent)
{
    const std::int32_t day = DayOf(date);
    const std::size_t count = mDays.GetNumItems();
    const std::size_t place = LowerPlace(day);
    const std::int32_t position = std::int32_t(place) + 1;
    if (place < count && mDays.Group(0)[place].day == day) {
        TresorCumulItem& item = mDays.Group(0)[place].item;
        item.nbOfOperations += 1;
        item.cumul += amount;
        // The day's own balance has already moved, so the shift starts at the next position. The
        // call is needed even for the last day, because it also marks the extremes stale.
        if (!silent)
            CumuleTresorItem(position + 1, amount);
    } else if (place < count) {
        TresorDay entry{day, {date, 1, amount}};
        // A new day starts from the balance of the day before it; in a silent load it holds its
        // amount alone.
        if (!silent && place > 0)
            entry.item.cumul += mDays.Group(0)[place - 1].item.cumul;
        mDays.FindOrInsert(entry);
        if (!silent)
            CumuleTresorItem(position + 1, amount);
    } else {
        TresorDay entry{day, {date, 1, amount}};
        if (!silent && count > 0)
            entry.item.cumul += mDays.Group(0)[count - 1].item.cumul;
        mDays.FindOrInsert(entry);
        if (!silent) {
            // No balance follows a new last day and none has moved, so the extremes can only
            // widen: -80 after a balance of 50 adds -30 to the range.
            if (mMinMaxValid)
                Widen(entry.item.cumul, mMinValue, mMaxValue);
            // A last day before the period replaces the balance carried into
            // it, which widening cannot express.
            if (mPeriodValid && day < DayOf(mPeriodBegin))
                mPeriodValid = false;
            else if (mPeriodValid && day <= DayOf(mPeriodEnd))
                Widen(entry.item.cumul, mPeriodMin, mPeriodMax);
        }
    }
    if (silent) {
        mMinMaxValid = false;
        mPeriodValid = false;
    }
}

void TresorCumul::RemoveMontant(CPDate date, double amount)
{
    if (mDays.IsEmpty())
        return;
    const std::int32_t day = DayOf(date);
    const std::size_t place = LowerPlace(day);
    if (place >= mDays.GetNumItems())
        return;
    TresorDay& entry = mDays.Group(0)[place];
    // The count drops only if the day has an item. If the item stays, the position passed below is
    // the day itself, so its balance falls too. With balances 10, 30 and 35, taking the second
    // day's only amount, 20, deletes that day and leaves 10 and 15.
    if (entry.day == day && --entry.item.nbOfOperations <= 0)
        mDays.Remove(entry);  // the place now names the next day
    CumuleTresorItem(std::int32_t(place) + 1, -amount);
}

void TresorCumul::CumuleTresorItem(std::int32_t from, double delta)
{
    std::span<TresorDay> days = mDays.Group(0);
    for (std::size_t i = std::size_t(std::max<std::int32_t>(from, 1)) - 1; i < days.size(); ++i)
        days[i].item.cumul += delta;
    // Done even when `from` is past the last item, since AddMontant changes a day's balance before
    // calling.
    mMinMaxValid = false;
    mPeriodValid = false;
}

void TresorCumul::CumuleTresorItems()
{
    // Run this once per silent load: sums of 10 and 20 become 10 and 30, and a second run would
    // make them 10 and 40.
    double running = 0;
    for (TresorDay& entry : mDays.Group(0)) {
        running += entry.item.cumul;
        entry.item.cumul = running;
    }
    CalculateTresorMinAndMax();
}

void TresorCumul::AddSilentDaysOf(const TresorCumul& other)
{
    // Both curves must still hold plain daily sums, and CumuleTresorItems has to follow to give
    // balances and extremes.
    mDays.MergeFrom(other.mDays, [](TresorDay& mine, const TresorDay& theirs) {
        mine.item.nbOfOperations += theirs.item.nbOfOperations;
        mine.item.cumul += theirs.item.cumul;
    });
}

void TresorCumul::CalculateTresorMinAndMax()
{
    mMinValue = 0;
    mMaxValue = 0;
    for (const TresorDay& entry : mDays.Group(0))
        Widen(entry.item.cumul, mMinValue, mMaxValue);
    mMinMaxValid = true;
    // The period cache follows the same items; without a period there is
    // nothing to keep.
    if (mPeriodBegin != 0 || mPeriodEnd != 0)
        WalkPeriod();
    else
        mPeriodValid = false;
}

void TresorCumul::CalculateTresorMinAndMax(const CPPeriod& period)
{
    if (mPeriodValid && period.GetBeginDate() == mPeriodBegin && period.GetEndDate() == mPeriodEnd)
        return;
    mPeriodBegin = period.GetBeginDate();
    mPeriodEnd = period.GetEndDate();
    WalkPeriod();
}

void TresorCumul::WalkPeriod()
{
    mPeriodMin = 0;
    mPeriodMax = 0;
    std::int32_t from = 0;
    GetTresorDateIndex(mPeriodBegin, &from);
    const std::int32_t endDay = DayOf(mPeriodEnd);
    std::span<const TresorDay> days = mDays.Group(0);
    // Starts at the item whose balance is carried into the period, or at the first item when
    // `from` is 0. With balances 50, -30 and 80 on days 5, 10 and 20, a period of days 12 to 18
    // counts only -30, giving extremes of -30 and 0.
    for (std::size_t i = std::size_t(std::max<std::int32_t>(from, 1)) - 1; i < days.size() && days[i].day <= endDay;
         ++i)
        Widen(days[i].item.cumul, mPeriodMin, mPeriodMax);
    mPeriodValid = true;
}

double TresorCumul::GetTresorMinValue()
{
    if (!mMinMaxValid)
        CalculateTresorMinAndMax();
    // The opening balance is added here and not cached, so SetReport need not invalidate the
    // extremes.
    return mReport + mMinValue;
}

double TresorCumul::GetTresorMaxValue()
{
    if (!mMinMaxValid)
        CalculateTresorMinAndMax();
    return mReport + mMaxValue;
}

double TresorCumul::GetTresorMinValue(const CPPeriod& period)
{
    CalculateTresorMinAndMax(period);
    return mReport + mPeriodMin;
}

double TresorCumul::GetTresorMaxValue(const CPPeriod& period)
{
    CalculateTresorMinAndMax(period);
    return mReport + mPeriodMax;
}

void TresorCumul::GetTresorDateIndex(CPDate date, std::int32_t* index) const
{
    // The number of items up to and including this day is also the 1-based position of the last of
    // them: with days 5, 10 and 20, day 12 gives 2 and day 3 gives 0.
    const std::int32_t day = DayOf(date);
    std::span<const TresorDay> days = mDays.Group(0);
    *index = std::int32_t(
        std::partition_point(days.begin(), days.end(), [day](const TresorDay& entry) { return entry.day <= day; }) -
        days.begin());
}

bool TresorCumul::GetTresorDate(std::int32_t index, CPDate* date) const
{
    if (index < 1 || index > GetNumItems())
        return false;
    *date = GetItem(index).date;
    return true;
}

bool TresorCumul::GetTresorValue(std::int32_t index, double* value) const
{
    if (index < 0 || index > GetNumItems())
        return false;
    *value = index == 0 ? mReport : mReport + GetItem(index).cumul;
    return true;
}

double TresorCumul::GetTresorValueAt(CPDate date) const
{
    std::int32_t index = 0;
    GetTresorDateIndex(date, &index);
    double value = mReport;
    GetTresorValue(index, &value);
    return value;
}

const TresorCumulItem& TresorCumul::GetItem(std::int32_t index) const
{
    return mDays.Group(0)[std::size_t(index - 1)].item;
}

void TresorCumul::PutTo(CPStream& stream, const CPDataEncoding& encoding)
{
    stream.WriteDouble(LittleEndian(mMinValue));
    stream.WriteDouble(LittleEndian(mMaxValue));
    // The extremes are written even when stale; a flag of 0 makes the reading curve recompute them
    // when asked.
    const unsigned char valid = mMinMaxValid ? 1 : 0;
    stream.WriteData(&valid, 1);
    std::span<const TresorDay> days = mDays.Group(0);
    stream.WriteLong(CPEncodeNumber(std::uint32_t(days.size()), encoding));
    stream.WriteLong(CPEncodeNumber(std::uint32_t(sizeof(TresorCumulItem)), encoding));
    std::vector<TresorCumulItem> items;
    items.reserve(days.size());
    for (const TresorDay& entry : days)
        items.push_back(ItemToStored(entry.item));
    if (!items.empty())
        stream.WriteData(items.data(), unsigned(items.size() * sizeof(TresorCumulItem)));
}

void TresorCumul::GetFrom(CPStream& stream, const CPDataEncoding& encoding)
{
    double minValue = 0;
    double maxValue = 0;
    unsigned char valid = 0;
    std::uint32_t count = 0;
    std::uint32_t size = 0;
    stream.ReadDouble(&minValue);
    stream.ReadDouble(&maxValue);
    stream.ReadData(&valid, 1);
    stream.ReadLong(&count);
    stream.ReadLong(&size);
    count = CPDecodeNumber(count, encoding);
    size = CPDecodeNumber(size, encoding);
    // The min keeps a marker beyond the end from wrapping to a huge remainder. The product below
    // is taken in 64 bits, as 300,000,000 items of 20 bytes would not fit 32, and is checked
    // before memory is reserved for the items.
    const std::uint64_t left = stream.GetLength() - std::min(stream.GetLength(), stream.GetMarker());
    if (valid > 1 || size != sizeof(TresorCumulItem) || std::uint64_t(count) * size > left)
        ORVThrowDamagedTotals();
    std::vector<TresorCumulItem> items(count);
    if (count > 0)
        stream.ReadData(items.data(), unsigned(count * sizeof(TresorCumulItem)));

    Days days;
    std::int32_t previous = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const TresorCumulItem item = ItemFromStored(items[i]);
        const std::int32_t day = DayOf(item.date);
        // The first item is exempt because `previous` is still only its initial 0, and day numbers
        // are signed.
        if (i > 0 && day <= previous)
            ORVThrowDamagedTotals();  // two items of one day, or out of order
        previous = day;
        days.FindOrInsert(TresorDay{day, item});
    }
    // Placed after the last check, so a refused stream leaves the curve intact. It also sets the
    // opening balance to 0, which the caller has to supply again.
    Clear();
    mDays = std::move(days);
    mMinValue = LittleEndian(minValue);
    mMaxValue = LittleEndian(maxValue);
    mMinMaxValid = valid == 1;
}

std::int64_t TresorCumul::sCompareCumulItems(const TresorCumulItem& a, const TresorCumulItem& b, unsigned int, void*)
{
    return CPCompareDates(a.date, b.date, false);
}

double GetGraphMax(double x)
{
    if (x == 0)
        return 0;
    if (x < 0)
        return -GetGraphMax(-x);
    // The power of ten at or below x: 1010 has unit 1000 and rounds to 2000, 0.034 has unit 0.01
    // and rounds to 0.04. Zero is handled above because its logarithm is not finite.
    const double unit = std::pow(10.0, std::floor(std::log10(x)));
    return std::ceil(x / unit) * unit;
}

double GetCoefficient(double x)
{
    if (x == 0)
        return 0;
    if (x < 0)
        x = -x;
    // An unrounded 9595 gives 10, but 10000, its rounded form, gives 1, so the axis step is then
    // the full 10000.
    return std::ceil(x / std::pow(10.0, std::floor(std::log10(x))));
}
