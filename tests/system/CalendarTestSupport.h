#pragma once
// Puts the calendar in a known state for a test: a time zone, a locale and,
// when given, today's date; everything returns to the system's at the end.

#include "system/Calendar.h"

#include <gtest/gtest.h>

class CalendarFixture : public ::testing::Test {
protected:
    // Set in the constructor, so that members of a derived fixture are built
    // under the fixed zone as well.
    CalendarFixture()
    {
        SetTimeZoneForTesting("Europe/Paris");
        SetCalendarLocaleForTesting("fr_FR");
    }
    ~CalendarFixture() override
    {
        SetTimeZoneForTesting("");
        SetCalendarLocaleForTesting("");
        SetClockForTesting(std::nullopt);
    }
    // Today becomes the given day at 09:15 local time.
    static void SetToday(int day, int month, int year) { SetClockForTesting(LocalInstant(year, month, day, 9, 15, 0)); }
};
