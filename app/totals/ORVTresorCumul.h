#pragma once
// A treasury curve: one item per calendar day that carries amounts, holding
// the balance reached at the end of that day relative to the curve's opening
// balance (`report`). The totals engine keeps three of them (in bank, real,
// final); the treasury view works on a copy of the final one.
//
// Curve item, 20 bytes, packed, the same in memory and in a stream:
//   offset 0   4 bytes  date of the first amount of that day (CPDate)
//   offset 4   8 bytes  number of amounts recorded on that day
//   offset 12  8 bytes  IEEE double: the balance at the end of the day minus
//                       `report`; during a silent load, before
//                       CumuleTresorItems, that day's amounts alone
//
// Stream form of a curve:
//   8 bytes   minValue, IEEE double, little-endian whatever the encoding
//   8 bytes   maxValue, the same
//   1 byte    minMaxValid, 0 or 1
//   4 bytes   item count, unsigned, in the encoding's byte order
//   4 bytes   item size (20), unsigned, in the encoding's byte order
//   count x 20 bytes  the items, each field little-endian whatever the
//                     encoding
// `report` and the period cache are not stored. A count the data does not
// hold, an item size other than 20, a flag other than 0 or 1, or days out of
// order refuse the section (kORVDamagedTotals) and leave the curve as it was.
//
// Positions are 1-based and 32-bit; 0 means "before the first item".

#include <cstddef>
#include <cstdint>

#include "app/records/ORVRecordLayout.h"
#include "app/totals/ORVGroupedArray.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPPeriod.h"
#include "framework/persistence/CPStream.h"

struct Operation;

#pragma pack(push, 1)
struct TresorCumulItem {
    CPDate date = 0;
    std::int64_t nbOfOperations = 0;
    double cumul = 0;
};
#pragma pack(pop)
static_assert(sizeof(TresorCumulItem) == 20);
static_assert(offsetof(TresorCumulItem, nbOfOperations) == 4);
static_assert(offsetof(TresorCumulItem, cumul) == 12);

// A curve's item with its local day number, so that finding a day never asks
// the time zone again.
struct TresorDay {
    std::int32_t day = 0;
    TresorCumulItem item;

    // The grouped array's own stream form asks for these; the curve writes
    // its items in the form above instead.
    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from) { Encode(from); }
};
struct TresorDayKey {
    static short Group(const TresorDay&) { return 0; }
    static std::uint32_t Order(const TresorDay& entry) { return std::uint32_t(entry.day) ^ 0x80000000u; }
};

class TresorCumul : public CPPersistent {
public:
    TresorCumul() { Clear(); }
    TresorCumul(const TresorCumul&) = default;
    TresorCumul& operator=(const TresorCumul&) = default;

    // No items; report, extremes and period 0; extremes valid, period not.
    void Clear();

    // The effective date (reconciliation date, else date) and the whole
    // amount, VAT included.
    void AddOperation(const Operation& op, bool silent);
    void RemoveOperation(const Operation& op);

    // Running (not silent): every later balance moves at once. Silent: the
    // day's item only sums its amounts, and the extremes wait for
    // CumuleTresorItems.
    void AddMontant(CPDate date, double amount, bool silent);
    // Takes an amount away from the day's item (deleted with its last amount)
    // and from every later balance; an amount on a day without item still
    // lowers the later balances; a day after the last item changes nothing.
    void RemoveMontant(CPDate date, double amount);

    // Adds `delta` to the items from position `from` to the last.
    void CumuleTresorItem(std::int32_t from, double delta);
    // Turns the per-day sums of a silent load into running values.
    void CumuleTresorItems();
    // Adds the per-day sums of another curve's silent load to this one's,
    // as if its amounts had come after this curve's: a day both hold keeps
    // this curve's first date.
    void AddSilentDaysOf(const TresorCumul& other);
    void CalculateTresorMinAndMax();
    // The extremes within a period, the balance carried into it included;
    // kept while the period is unchanged.
    void CalculateTresorMinAndMax(const CPPeriod& period);

    // Opening balance plus the lowest (highest) running value, 0 included.
    double GetTresorMinValue();
    double GetTresorMaxValue();
    double GetTresorMinValue(const CPPeriod& period);
    double GetTresorMaxValue(const CPPeriod& period);

    // The last item on or before the day of `date`; 0 when none.
    void GetTresorDateIndex(CPDate date, std::int32_t* index) const;
    // False (output unchanged) for a position out of range.
    bool GetTresorDate(std::int32_t index, CPDate* date) const;
    // `report` for position 0, else `report` plus the item's running value.
    bool GetTresorValue(std::int32_t index, double* value) const;
    // The balance at the end of the day of `date`.
    double GetTresorValueAt(CPDate date) const;

    std::int32_t GetNumItems() const { return std::int32_t(mDays.GetNumItems()); }
    // The item at a position, 1 to GetNumItems().
    const TresorCumulItem& GetItem(std::int32_t index) const;

    double GetReport() const { return mReport; }
    void SetReport(double report) { mReport = report; }
    // The stored extremes, without report and without recomputing.
    double GetMinValue() const { return mMinValue; }
    double GetMaxValue() const { return mMaxValue; }
    bool IsMinMaxValid() const { return mMinMaxValid; }

    void PutTo(CPStream& stream, const CPDataEncoding& encoding) override;
    void GetFrom(CPStream& stream, const CPDataEncoding& encoding) override;

    // Order of the items: calendar day.
    static std::int64_t sCompareCumulItems(const TresorCumulItem& a, const TresorCumulItem& b, unsigned int index,
                                           void* context);

private:
    using Days = ORVGroupedArray_T<TresorDay, TresorDayKey>;

    std::int32_t DayOf(CPDate date) const;
    // 0-based place of the first item whose day is not before `day`.
    std::size_t LowerPlace(std::int32_t day) const;
    void WalkPeriod();

    Days mDays;
    double mReport = 0;
    double mMinValue = 0;
    double mMaxValue = 0;
    bool mMinMaxValid = true;
    CPDate mPeriodBegin = 0;
    CPDate mPeriodEnd = 0;
    double mPeriodMin = 0;
    double mPeriodMax = 0;
    bool mPeriodValid = false;
    // The last date asked for its day: the walks of a load repeat dates.
    mutable CPDate mLastDate = 0;
    mutable std::int32_t mLastDay = 0;
    mutable bool mLastKnown = false;
    // The place LowerPlace found last: a walk in date order asks for the
    // same day or the next one, tried before a bisection.
    mutable std::size_t mLastPlace = 0;
};

// What a treasury view asks for: its scale, zoom, shown curves and period;
// width and height come back.
struct TresorCalibrateData {
    double vScale = 0;  // pixels per currency unit
    short hZoom = 0;    // pixels per day
    bool showPrevu = false;
    bool showEngage = false;
    bool showPointe = false;
    std::int32_t width = 0;
    std::int32_t height = 0;
    const CPPeriod* period = nullptr;
    TresorCumul* extraCumul = nullptr;  // a simulation to include, or null
};

// What the views draw from. Pixel counts are 32-bit (40 pixels a day over
// a few years pass 16 bits), held within that range.
struct TresorDrawingData {
    double vScale = 0;
    short hZoom = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t zeroOffset = 0;  // pixels from the top to the value 0
    double minValue = 0;
    double maxValue = 0;
    double axisTop = 0;
    double axisBottom = 0;
    double axisStep = 0;
    CPDate beginDate = 0;
    CPDate endDate = 0;
};

// The rounding of the treasury graph's axis: `x` rounded up (away from zero)
// to one significant digit, and that leading digit (1 to 10); 0 for 0.
double GetGraphMax(double x);
double GetCoefficient(double x);
