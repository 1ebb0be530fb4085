/*
 * Implements date ranges and their month-based variant. The base class compares and counts by
 * date; the month variant keeps month and year fields beside the two inherited dates and answers
 * its month questions from those fields alone. Its setters therefore update a date and its fields
 * together, and code that writes the dates by another route leaves the fields behind. Month
 * arithmetic goes through one running month number, which makes year boundaries disappear.
 */
#include "framework/core/CPPeriod.h"

#include "system/Calendar.h"

namespace {

// Numbers months consecutively: December 2023 gives 2023 * 12 + 11 = 24287 and January 2024 gives
// 24288, so order and distance are plain integer operations.
long monthIndex(unsigned short month, unsigned short year)
{
    return static_cast<long>(year) * 12 + month - 1;
}

int64_t wallClock(CPDate date)
{
    int64_t instant = CPDateToUnixSeconds(date);
    return instant + LocalOffsetAt(instant);
}

}  // namespace

// The clock is read once and the end copies the begin, which works because mBeginDate is declared,
// and so initialised, first.
CPPeriod::CPPeriod() : mBeginDate(CPGetDate()), mEndDate(mBeginDate) {}

CPPeriod::CPPeriod(const CPPeriod& other) : mBeginDate(other.GetBeginDate()), mEndDate(other.GetEndDate()) {}

CPPeriod::CPPeriod(CPDate begin, CPDate end) : mBeginDate(begin), mEndDate(end) {}

void CPPeriod::SetBeginDate(CPDate date)
{
    mBeginDate = date;
}

CPDate CPPeriod::GetBeginDate() const
{
    return mBeginDate;
}

void CPPeriod::SetEndDate(CPDate date)
{
    mEndDate = date;
}

CPDate CPPeriod::GetEndDate() const
{
    return mEndDate;
}

// Noon to noon over a 23-hour day is 82800 elapsed seconds but 86400 on the wall clock, giving 1.
// Negative spans return 0 before the cast, which would otherwise wrap to a huge unsigned count.
uint32_t CPPeriod::GetNbOfDays() const
{
    // Wall-clock time, so a day of 23 or 25 hours still counts as one.
    int64_t seconds = wallClock(mEndDate) - wallClock(mBeginDate);
    return seconds <= 0 ? 0 : static_cast<uint32_t>(seconds / kCPSecondsPerDay);
}

bool CPPeriod::IsInPeriod(CPDate date) const
{
    return CPCompareDates(date, mBeginDate, false) >= 0 && CPCompareDates(date, mEndDate, false) <= 0;
}

bool CPPeriod::IsBeforePeriod(CPDate date) const
{
    return CPCompareDates(date, mBeginDate, false) < 0;
}

bool CPPeriod::IsAfterPeriod(CPDate date) const
{
    return CPCompareDates(date, mEndDate, false) > 0;
}

// On a month period the month tests and GetNbOfMonths keep answering from the earlier months until
// a date or month setter runs.
void CPPeriod::SetStoredDates(CPDate begin, CPDate end)
{
    mBeginDate = begin;
    mEndDate = end;
}

bool operator==(const CPPeriod& a, const CPPeriod& b)
{
    return a.GetBeginDate() == b.GetBeginDate() && a.GetEndDate() == b.GetEndDate();
}

bool operator!=(const CPPeriod& a, const CPPeriod& b)
{
    return !(a == b);
}

CPMonthPeriod::CPMonthPeriod() : CPMonthPeriod(CPPeriod()) {}

CPMonthPeriod::CPMonthPeriod(const CPPeriod& other) : CPMonthPeriod(other.GetBeginDate(), other.GetEndDate()) {}

CPMonthPeriod::CPMonthPeriod(CPDate begin, CPDate end)
    : CPPeriod(begin, end),
      mBeginMonth(CPGetMonth(begin)),
      mBeginYear(CPGetYear(begin)),
      mEndMonth(CPGetMonth(end)),
      mEndYear(CPGetYear(end))
{
}

CPMonthPeriod::CPMonthPeriod(unsigned short beginMonth, unsigned short beginYear, unsigned short endMonth,
                             unsigned short endYear)
    : CPPeriod(CPGetDate(1, beginMonth, beginYear), CPGetLastDayOfMonth(CPGetDate(1, endMonth, endYear))),
      mBeginMonth(beginMonth),
      mBeginYear(beginYear),
      mEndMonth(endMonth),
      mEndYear(endYear)
{
}

void CPMonthPeriod::SetBeginDate(CPDate date)
{
    mBeginDate = date;
    mBeginMonth = CPGetMonth(date);
    mBeginYear = CPGetYear(date);
}

void CPMonthPeriod::SetEndDate(CPDate date)
{
    mEndDate = date;
    mEndMonth = CPGetMonth(date);
    mEndYear = CPGetYear(date);
}

void CPMonthPeriod::SetBeginMonthYear(unsigned short month, unsigned short year)
{
    // CPGetDate can throw CPDateOutOfRange; running it before the assignments leaves the period
    // unchanged in that case.
    mBeginDate = CPGetDate(1, month, year);
    mBeginMonth = month;
    mBeginYear = year;
}

void CPMonthPeriod::GetBeginMonthYear(unsigned short* month, unsigned short* year) const
{
    *month = mBeginMonth;
    *year = mBeginYear;
}

void CPMonthPeriod::SetEndMonthYear(unsigned short month, unsigned short year)
{
    mEndDate = CPGetLastDayOfMonth(CPGetDate(1, month, year));
    mEndMonth = month;
    mEndYear = year;
}

void CPMonthPeriod::GetEndMonthYear(unsigned short* month, unsigned short* year) const
{
    *month = mEndMonth;
    *year = mEndYear;
}

bool CPMonthPeriod::IsInPeriod(unsigned short month, unsigned short year) const
{
    return !IsBeforePeriod(month, year) && !IsAfterPeriod(month, year);
}

bool CPMonthPeriod::IsBeforePeriod(unsigned short month, unsigned short year) const
{
    return monthIndex(month, year) < monthIndex(mBeginMonth, mBeginYear);
}

bool CPMonthPeriod::IsAfterPeriod(unsigned short month, unsigned short year) const
{
    return monthIndex(month, year) > monthIndex(mEndMonth, mEndYear);
}

// November 2023 to January 2024 gives 24288 - 24286 + 1 = 3; an end month before the begin month
// gives 0 or less.
int CPMonthPeriod::GetNbOfMonths() const
{
    return static_cast<int>(monthIndex(mEndMonth, mEndYear) - monthIndex(mBeginMonth, mBeginYear) + 1);
}

void CPMonthPeriod::SetNbOfMonths(int count)
{
    unsigned short month = 0, year = 0;
    // The begin month itself counts, hence count - 1: from November 2023 a count of 3 adds two
    // months and ends in January 2024.
    CPAddMonthsToMonthYear(mBeginMonth, mBeginYear, count - 1, &month, &year);
    SetEndMonthYear(month, year);
}
