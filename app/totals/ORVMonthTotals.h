#pragma once
// What every keeper of month totals shares: the budget year of a month seen
// from a date, and the steps over sorted month totals keyed by (identifier,
// year, month): order, lookup, clean-up and the series of a run of months.
// `Item` gives GetID(), `year`, `month`, `montant` (ExtMontantSet) and a
// constructor (month, year, identifier).

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>

#include "app/records/ORVMontant.h"
#include "app/records/ORVOperation.h"
#include "app/totals/ORVGroupedArray.h"
#include "framework/core/CPCollections.h"
#include "framework/persistence/CPResourceSet.h"

// MonthDateToYear asks the time zone for the date's month and year; an
// operation and its split lines share one date, and a walk meets each date
// many times over, so the last date's month and year are asked once and
// the years of its budget months kept.
class ORVBudgetYears {
public:
    unsigned short Year(unsigned short month, CPDate date)
    {
        if (month < 1 || month > 12)
            return MonthDateToYear(month, date);
        if (date != mDate || !mDateKnown) {
            unsigned short day = 0;
            CPGetDayMonthYear(date, &day, &mDateMonth, &mDateYear);
            mDate = date;
            mDateKnown = true;
            std::fill(std::begin(mYears), std::end(mYears), 0);
        }
        if (mYears[month - 1] == 0)
            mYears[month - 1] = MonthDateToYear(month, mDateMonth, mDateYear);
        return mYears[month - 1];
    }

private:
    CPDate mDate = 0;
    bool mDateKnown = false;
    unsigned short mDateMonth = 0, mDateYear = 0;
    unsigned short mYears[12] = {};  // 0: not asked yet
};

// Amounts of zero or more count as receipts, the others as expenses.
inline bool ORVIsReceipt(double montant)
{
    return montant >= 0;
}

// Identifier (signed), year, month: the difference of the first field that
// differs.
template <class Item>
std::int64_t ORVCompareMonthTotals(const Item& a, const Item& b)
{
    if (a.GetID() != b.GetID())
        return std::int64_t(a.GetID()) - b.GetID();
    if (a.year != b.year)
        return std::int64_t(a.year) - b.year;
    return std::int64_t(a.month) - b.month;
}

template <class Item>
bool ORVSameMonthTotal(const Item& a, const Item& b)
{
    return a.month == b.month && a.year == b.year && a.GetID() == b.GetID();
}

// Null entries go; so do those of records `set` no longer holds, except
// identifier 0 (operations without one). The set is asked once per
// identifier.
template <class Item>
void ORVCheckMonthTotals(ORVGroupedArray_T<Item, ORVMonthTotalKey>& totals, CPResourceSet* set)
{
    short lastID = 0;
    bool lastExists = true;
    bool asked = false;
    totals.RemoveIf([&](const Item& entry) {
        if (entry.montant.IsNull())
            return true;
        const short id = entry.GetID();
        if (id == 0)
            return false;
        if (!asked || id != lastID) {
            lastExists = set && set->ResourceExists(id);
            lastID = id;
            asked = true;
        }
        return !lastExists;
    });
}

template <class Item>
void ORVGetMonthTotal(const ORVGroupedArray_T<Item, ORVMonthTotalKey>& totals, short id, unsigned short month,
                      unsigned short year, ExtMontantSet* out)
{
    const Item* entry = totals.Find(Item(month, year, id));
    if (entry)
        *out = entry->montant;
    else
        out->Clear();
}

// The months from (firstMonth, firstYear) to (lastMonth, lastYear), one
// entry each: the stored one when there is one, else an empty one. `entries`
// are the identifier's entries from the first month on, in key order.
template <class Item, class Append>
void ORVWalkMonths(std::span<const Item> entries, unsigned short firstMonth, unsigned short firstYear,
                   unsigned short lastMonth, unsigned short lastYear, Append&& append)
{
    std::size_t i = 0;
    unsigned int month = firstMonth;
    unsigned int year = firstYear;
    while (year < lastYear || (year == lastYear && month <= lastMonth)) {
        const std::uint32_t key = year << 16 | month;
        // Skips anything that sorts before this month (a month the calendar
        // does not have), so one stray entry cannot hide the later ones.
        while (i < entries.size() && (std::uint32_t(entries[i].year) << 16 | entries[i].month) < key)
            ++i;
        if (i < entries.size() && entries[i].year == year && entries[i].month == month)
            append(&entries[i++], month, year);
        else
            append(nullptr, month, year);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

template <class Item>
void ORVMonthTotalsToArray(const ORVGroupedArray_T<Item, ORVMonthTotalKey>& totals, short id, unsigned short firstMonth,
                           unsigned short firstYear, unsigned short lastMonth, unsigned short lastYear,
                           CPArray_T<Item>& out, ExtMontantSet* sum)
{
    out.Clear();
    ExtMontantSet total;
    ORVWalkMonths(totals.From(Item(firstMonth, firstYear, id)), firstMonth, firstYear, lastMonth, lastYear,
                  [&](const Item* entry, unsigned int month, unsigned int year) {
                      if (entry) {
                          out.AddItem(*entry);
                          total = total + entry->montant;
                      } else
                          out.AddItem(Item(month, year, id));
                  });
    if (sum)
        *sum = total;
}
