// Pointing dates: the day a payment mode's rule gives an operation, the
// last pointing date of the account and whether the operations not yet
// pointed all come after it. Days are local calendar days.

#include "app/account/document/ORVPointingDates.h"

#include <cstdint>

#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVPointageBounds.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPDate.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

constexpr unsigned char kModeTypeImmediate = 0;

// Day `day` of month `month` (which may pass 12) of `year`, or the month's
// last day when it has fewer.
CPDate DayOfMonthOrLast(short day, unsigned short month, unsigned short year)
{
    while (month > 12) {
        month = static_cast<unsigned short>(month - 12);
        ++year;
    }
    // A day past the month's end rolls into the next month: try the day
    // before until the date falls on the day tried.
    for (short tried = day > 31 ? 31 : day; tried >= 1; --tried) {
        const CPDate date = CPGetDate(static_cast<unsigned short>(tried), month, year);
        if (CPGetDayOfMonth(date) == static_cast<unsigned short>(tried))
            return date;
    }
    return 0;
}

ORVPointageBounds ReadBounds(ORVCompteStore& store)
{
    ORVPointageBounds bounds;
    Operation op;
    unsigned int position = 0;
    for (bool more = store.GetFirstOperation(&op, &position); more; more = store.GetNextOperation(&op, &position))
        bounds.Add(op);
    return bounds;
}

}  // namespace

unsigned int ORVPointingDates::DateToDatePointe(unsigned int date, ModeTypeInfo rule)
{
    switch (rule.ModeType) {
        case kModeTypeImmediate: return date;
        case kModeTypeDelta: {
            const std::int64_t moved = static_cast<std::int64_t>(date) +
                                       static_cast<std::int64_t>(rule.Types.Delta.DeltaDay) * kCPSecondsPerDay;
            if (moved <= 0 || moved > static_cast<std::int64_t>(UINT32_MAX))
                return date;
            return static_cast<unsigned int>(moved);
        }
        case kModeTypeDiffered: {
            const short monthDay = rule.Types.Differed.MonthDay;
            const short stopDay = rule.Types.Differed.StopDay;
            const unsigned short day = CPGetDayOfMonth(date);
            unsigned short month = CPGetMonth(date);
            unsigned short year = CPGetYear(date);
            try {
                if (monthDay == -1) {
                    if (day > stopDay)
                        ++month;
                    if (month > 12) {
                        month = 1;
                        ++year;
                    }
                    return CPGetLastJourOuvreOfMonth(CPGetDate(1, month, year));
                }
                if (monthDay < 1)
                    return date;
                if (day > stopDay)
                    ++month;
                if (stopDay >= monthDay)
                    ++month;
                const CPDate pointe = DayOfMonthOrLast(monthDay, month, year);
                return pointe != 0 ? pointe : date;
            } catch (const CPDateOutOfRange&) {
                return date;
            }
        }
        default: return date;
    }
}

bool ORVPointingDates::DateToDatePointe(unsigned int date, short modeID, MontantType kind, unsigned int* pointingDate)
{
    *pointingDate = date;
    Mode mode;
    if (modeID == 0 || !mStore.GetModes().ReadResource(modeID, &mode, sizeof mode))
        return false;
    if (kind == kMontantDebit && mode.debitModeType.Enabled)
        *pointingDate = DateToDatePointe(date, mode.debitModeType);
    else if (kind == kMontantCredit && mode.creditModeType.Enabled)
        *pointingDate = DateToDatePointe(date, mode.creditModeType);
    return true;
}

bool ORVPointingDates::GetLastDatePointe(unsigned int* date)
{
    const ORVPointageBounds bounds = ReadBounds(mStore);
    if (!bounds.LastPointe())
        return false;
    *date = *bounds.LastPointe();
    return true;
}

bool ORVPointingDates::DatesPointageAjustees()
{
    return ReadBounds(mStore).Ajustees();
}

bool ORVPointingDates::PointageFaitEnDateDu(unsigned int date)
{
    return ReadBounds(mStore).FaitEnDateDu(date);
}

void ORVPointingDates::GetPointageState(unsigned int date, bool* ajustees, bool* faitEnDateDu)
{
    const ORVPointageBounds bounds = ReadBounds(mStore);
    *ajustees = bounds.Ajustees();
    *faitEnDateDu = bounds.FaitEnDateDu(date);
}

// The local day of a date lies within a day of the day of the date alone,
// the local offset being less than a day: a date whose own day is before
// the latest pointed day (after the earliest other day) cannot move that
// bound, and its local day is not worked out.
void ORVPointageBounds::Add(const Operation& op)
{
    const CPDate date = op.GetDatePointe();
    const long plainDay = static_cast<long>(date / kCPSecondsPerDay);
    if (op.status == kOpPointee) {
        if (date == 0 || (mLastPointeDay && plainDay < *mLastPointeDay))
            return;
        const long day = CPGetDayNumber(date);
        if (!mLastPointeDay || day > *mLastPointeDay) {
            mLastPointe = date;
            mLastPointeDay = day;
        }
    } else {
        if (mFirstNonPointeDay && plainDay > *mFirstNonPointeDay)
            return;
        const long day = CPGetDayNumber(date);
        if (!mFirstNonPointeDay || day < *mFirstNonPointeDay)
            mFirstNonPointeDay = day;
    }
}

bool ORVPointageBounds::Ajustees() const
{
    if (!mLastPointeDay || !mFirstNonPointeDay)
        return true;
    return *mFirstNonPointeDay > *mLastPointeDay;
}

bool ORVPointageBounds::FaitEnDateDu(CPDate date) const
{
    const long day = CPGetDayNumber(date);
    if (mLastPointeDay && *mLastPointeDay >= day)
        return true;
    return !mFirstNonPointeDay || *mFirstNonPointeDay > day;
}
