#pragma once
// A range of dates from a first to a last day, both included; a month period
// also keeps its first and last month and year, so tables laid out by month
// are sized and walked without recomputing dates. The stored form (8 bytes)
// is read and written by framework/persistence/CPPeriodStorage.h.

#include "framework/core/CPDate.h"

#include <cstdint>

class CPPeriod {
public:
    // Both dates now, with the time of day.
    CPPeriod();
    CPPeriod(const CPPeriod& other);
    CPPeriod(CPDate begin, CPDate end);
    virtual ~CPPeriod() = default;
    CPPeriod& operator=(const CPPeriod& other) = default;

    // Set or read a date as it is: no rounding to noon, no order check.
    virtual void SetBeginDate(CPDate date);
    virtual CPDate GetBeginDate() const;
    virtual void SetEndDate(CPDate date);
    virtual CPDate GetEndDate() const;
    // Whole days from begin to end in local wall-clock time, cut toward
    // zero (noon to noon of the next day is 1 even across a clock change);
    // 0 when the end lies before the begin.
    virtual uint32_t GetNbOfDays() const;
    // Compared by local calendar day, both ends included.
    virtual bool IsInPeriod(CPDate date) const;
    virtual bool IsBeforePeriod(CPDate date) const;
    virtual bool IsAfterPeriod(CPDate date) const;

    // Both dates as read from a stored form: nothing derived from them is
    // refreshed.
    void SetStoredDates(CPDate begin, CPDate end);

protected:
    CPDate mBeginDate;
    CPDate mEndDate;
};

// Equal when both begin dates and both end dates are exactly equal.
bool operator==(const CPPeriod& a, const CPPeriod& b);
bool operator!=(const CPPeriod& a, const CPPeriod& b);

class CPMonthPeriod : public CPPeriod {
public:
    CPMonthPeriod();
    CPMonthPeriod(const CPPeriod& other);
    // The other's dates and its month fields as they are.
    CPMonthPeriod(const CPMonthPeriod& other) = default;
    CPMonthPeriod(CPDate begin, CPDate end);
    // Noon of the first day of the begin month to noon of the last day of
    // the end month.
    CPMonthPeriod(unsigned short beginMonth, unsigned short beginYear, unsigned short endMonth, unsigned short endYear);
    CPMonthPeriod& operator=(const CPMonthPeriod& other) = default;

    // Set the date, then the month and year from it.
    void SetBeginDate(CPDate date) override;
    void SetEndDate(CPDate date) override;

    virtual void SetBeginMonthYear(unsigned short month, unsigned short year);
    virtual void GetBeginMonthYear(unsigned short* month, unsigned short* year) const;
    virtual void SetEndMonthYear(unsigned short month, unsigned short year);
    virtual void GetEndMonthYear(unsigned short* month, unsigned short* year) const;
    using CPPeriod::IsAfterPeriod;
    using CPPeriod::IsBeforePeriod;
    using CPPeriod::IsInPeriod;
    virtual bool IsInPeriod(unsigned short month, unsigned short year) const;
    virtual bool IsBeforePeriod(unsigned short month, unsigned short year) const;
    virtual bool IsAfterPeriod(unsigned short month, unsigned short year) const;

    // Months from the begin month to the end month, both counted.
    int GetNbOfMonths() const;
    // Moves the end so the period spans `count` months from its begin month.
    void SetNbOfMonths(int count);

private:
    unsigned short mBeginMonth;
    unsigned short mBeginYear;
    unsigned short mEndMonth;
    unsigned short mEndYear;
};
