#include "app/records/ORVRecordCompare.h"

// Dates more than two days apart fall on different local days in their own
// order whatever the time zone does between them, which spares the calendar
// on most comparisons of a long sort.
long ORVCompareDays(CPDate a, CPDate b)
{
    constexpr CPDate kTwoDays = 2 * kCPSecondsPerDay;
    if (a > b && a - b > kTwoDays)
        return 1;
    if (b > a && b - a > kTwoDays)
        return -1;
    return static_cast<long>(CPCompareDates(a, b, false));
}
